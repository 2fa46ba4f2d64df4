/*
 * Holds an RGB image in memory, paints clipped rectangles into it and writes it out as a PNG file.
 * The constructor decides whether the image gets any pixels, and the other methods test for an
 * empty buffer before they touch it. Save checks the image, has Encode build the whole file in a
 * string from the compressed scanlines, and passes that string to WriteFileAtomically, so nothing
 * is written when encoding fails.
 */
#include "Vireo/PngWriter.h"

#include <zlib.h>  // Required for: compress2(), compressBound(), crc32()

#include <algorithm>
#include <new>  // Required for: std::bad_alloc

#include "Vireo/AtomicWrite.h"

namespace Vireo {

namespace {

constexpr std::size_t BYTES_PER_PIXEL = 3;
constexpr char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t BIT_DEPTH = 8;
constexpr std::uint8_t COLOUR_TYPE_RGB = 2;
constexpr std::uint8_t FILTER_NONE = 0;

// PNG stores every number big-endian, whatever the machine.
void AppendBigEndian(std::string& out, std::uint32_t value) {
    // Each cast keeps the low 8 bits: a width of 640, 0x00000280, is written as 00 00 02 80.
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

// Length, type, data, and a CRC that covers the type as well as the data.
void AppendChunk(std::string& png, const char (&type)[5], const std::string& data) {
    // The length counts the data alone, without the type or the CRC.
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    png.append(type, 4);
    png += data;
    // Passing the first result into the second call continues the same CRC, as if type and data
    // were one block.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    AppendBigEndian(png, static_cast<std::uint32_t>(crc));
}

// The 13 bytes of IHDR data, in the order PNG fixes: two 4-byte sides, then five single bytes.
std::string Header(int width, int height) {
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(BIT_DEPTH);
    header += static_cast<char>(COLOUR_TYPE_RGB);
    // Compression method 0 (deflate), filter method 0, no interlace.
    header.append(3, '\0');
    return header;
}

std::string Describe(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

// A refused image keeps its width and height, so that Save can name them in its reason.
PngWriter::PngWriter(int imageWidth, int imageHeight) : width(imageWidth), height(imageHeight) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BYTES_PER_PIXEL;
    // Divided rather than multiplied, so the check itself cannot overflow.
    if (rowBytes > MAX_PIXEL_BYTES / static_cast<std::size_t>(height)) {
        return;
    }
    try {
        pixels.assign(rowBytes * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        pixels.clear();
    }
}

void PngWriter::Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (pixels.empty() || w <= 0 || h <= 0) {
        return;
    }
    // In 64 bits: x + w may pass INT_MAX for a rectangle that reaches far beyond the image.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    // The right and bottom edges are exclusive. With x = -2 and w = 5, left is 0 and right is 3,
    // so columns 0 to 2 are painted.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + w, width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + h, height);
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::size_t first = static_cast<std::size_t>(row * width + left);
        std::uint8_t* at = &pixels[first * BYTES_PER_PIXEL];
        for (std::int64_t column = left; column < right; ++column) {
            *at++ = r;
            *at++ = g;
            *at++ = b;
        }
    }
}

PngWriter::Rgb PngWriter::Pixel(int x, int y) const {
    if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    const std::uint8_t* at =
        &pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) *
                BYTES_PER_PIXEL];
    return {at[0], at[1], at[2]};
}

bool PngWriter::Save(const std::string& path, std::string& error) const {
    // Tested before the empty buffer, since a side of 0 or less also leaves no pixels and would be
    // reported as too large.
    if (width <= 0 || height <= 0) {
        error = "The image is empty (" + Describe(width, height) + " pixels)";
        return false;
    }
    if (pixels.empty()) {
        error = "The image is too large to hold in memory (" + Describe(width, height) + " pixels)";
        return false;
    }
    std::string png;
    if (!Encode(png, error)) {
        return false;
    }
    bool openFailed = false;
    return WriteFileAtomically(path, png, error, openFailed);
}

bool PngWriter::Encode(std::string& png, std::string& error) const {
    try {
        const std::string raw = Scanlines();
        // compressBound gives the worst-case size, so compress2 has room even for data that does
        // not shrink. It sets packedSize to the bytes really used, and the resize below drops the
        // rest.
        std::string packed(compressBound(raw.size()), '\0');
        uLongf packedSize = packed.size();
        const int result = compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                                     reinterpret_cast<const Bytef*>(raw.data()), raw.size(),
                                     Z_DEFAULT_COMPRESSION);
        if (result != Z_OK) {
            error = std::string("Compressing the image failed: ") + zError(result);
            return false;
        }
        packed.resize(packedSize);
        // The size less one leaves out the literal's terminating zero, which is not part of the
        // signature.
        png.assign(SIGNATURE, sizeof SIGNATURE - 1);
        AppendChunk(png, "IHDR", Header(width, height));
        AppendChunk(png, "IDAT", packed);
        AppendChunk(png, "IEND", "");
        return true;
    } catch (const std::bad_alloc&) {
        error = "Not enough memory to encode the image (" + Describe(width, height) + " pixels)";
        return false;
    }
}

// Indexes the pixels without a check, so the image must have some; Save makes sure of that before
// it calls Encode.
std::string PngWriter::Scanlines() const {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BYTES_PER_PIXEL;
    std::string raw;
    // One extra byte per row for the filter: a 2 x 2 image gives 2 * (6 + 1) = 14 bytes.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        raw += static_cast<char>(FILTER_NONE);
        raw.append(reinterpret_cast<const char*>(&pixels[row * rowBytes]), rowBytes);
    }
    return raw;
}

}  // namespace Vireo
