#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vireo {

// An RGB picture drawn from filled rectangles and saved as a PNG file, for programs that must
// not load SDL or its image library (the map tool's route picture). It uses only zlib, so it
// stays usable wherever the engine's SDL parts are not linked.
class PngWriter {
public:
    // The most pixel bytes (width * height * 3) an image may hold. It keeps the single IDAT
    // chunk, and the scanlines it is compressed from, under the 2^31 - 1 bytes a PNG chunk may
    // hold, and turns away a size that would take the machine's memory before anything is drawn.
    static constexpr std::size_t MAX_PIXEL_BYTES = std::size_t{1} << 30;

    struct Rgb {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        bool operator==(const Rgb& other) const {
            return r == other.r && g == other.g && b == other.b;
        }
        bool operator!=(const Rgb& other) const { return !(*this == other); }
    };

    // A black image of imageWidth by imageHeight pixels. A side of 0 or less, or a size over
    // MAX_PIXEL_BYTES (or one the system has no memory for), makes an image that holds no
    // pixels: Fill then draws nothing and Save refuses it with the reason.
    PngWriter(int imageWidth, int imageHeight);

    int Width() const { return width; }
    int Height() const { return height; }
    // False for an image that was refused its pixels; Save says why.
    bool HasPixels() const { return !pixels.empty(); }

    // Paints the rectangle at (x, y), w wide and h high, cut to the image: the parts outside it
    // are skipped, and a rectangle with a width or height of 0 or less paints nothing.
    void Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    // The colour at (x, y); black outside the image.
    Rgb Pixel(int x, int y) const;

    // Writes the image as an 8-bit RGB PNG through the engine's safe save, so a failed save
    // leaves any earlier file at path as it was and no partial file behind. False, with a
    // short reason in error, when the image holds no pixels, cannot be encoded or the file
    // cannot be written. Logs nothing: the caller says where the picture was going.
    bool Save(const std::string& path, std::string& error) const;

private:
    // The PNG file's bytes; false with the reason in error when zlib fails or memory runs out.
    bool Encode(std::string& png, std::string& error) const;
    // The pixels as PNG scanlines: each row behind a filter byte of 0 (none).
    std::string Scanlines() const;

    int width = 0;
    int height = 0;
    // Row-major, three bytes (r, g, b) for each pixel; empty for a refused image.
    std::vector<std::uint8_t> pixels;
};

}  // namespace Vireo
