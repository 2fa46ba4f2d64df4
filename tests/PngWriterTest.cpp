// The engine's own PNG files, read back by the image library the game loads its pictures with.
#include <SDL.h>
#include <SDL_image.h>  // Required for: IMG_Load()
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Vireo/PngWriter.h"
#include "tests/TestSupport.h"

namespace Vireo {
inline void PrintTo(const PngWriter::Rgb& colour, std::ostream* out) {
    *out << "Rgb(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ")";
}
}  // namespace Vireo

namespace {

using Rgb = Vireo::PngWriter::Rgb;
using testing::HasSubstr;
using testing::IsEmpty;
using TestSupport::TemporaryDirectory;

// A PNG file as the image library reads it, row-major, or the library's reason in error.
struct LoadedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    std::string error;
};

LoadedImage Load(const std::string& path) {
    LoadedImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgb =
        loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    if (rgb == nullptr) {
        image.error = SDL_GetError();
        SDL_FreeSurface(loaded);
        return image;
    }
    image.width = rgb->w;
    image.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x) {
            image.pixels.push_back({row[x * 3], row[x * 3 + 1], row[x * 3 + 2]});
        }
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    return image;
}

// Where the file read back first differs from the image written; empty when nowhere.
std::string FirstDifference(const Vireo::PngWriter& written, const LoadedImage& read) {
    for (int y = 0; y < written.Height(); ++y) {
        for (int x = 0; x < written.Width(); ++x) {
            const Rgb wrote = written.Pixel(x, y);
            const Rgb got = read.pixels[static_cast<size_t>(y) * read.width + x];
            if (wrote != got) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): wrote " +
                       testing::PrintToString(wrote) + ", read " + testing::PrintToString(got);
            }
        }
    }
    return "";
}

// A colour of its own for nearly every pixel, with every byte value in long rows, so that a
// swapped channel, a shifted row or a dropped byte shows.
Rgb PatternAt(int x, int y) {
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 67 + (x >> 8) * 29),
            static_cast<std::uint8_t>(255 - x - y)};
}

struct RoundTripCase {
    const char* name;
    int width;
    int height;
};

TEST(PngWriterRoundTripTest, TheImageLibraryReadsBackEveryPixelAsWritten) {
    const RoundTripCase cases[] = {
        {"small, taller than wide", 5, 7},
        {"rows longer than 255 pixels", 300, 3},
        {"a single pixel", 1, 1},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vireo::PngWriter image(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const Rgb colour = PatternAt(x, y);
                image.Fill(x, y, 1, 1, colour.r, colour.g, colour.b);
            }
        }
        ASSERT_EQ(PatternAt(c.width - 1, c.height - 1), image.Pixel(c.width - 1, c.height - 1));
        TemporaryDirectory directory;
        const std::string path = directory.File("picture.png");
        std::string error;
        ASSERT_TRUE(image.Save(path, error)) << error;

        const LoadedImage read = Load(path);
        ASSERT_THAT(read.error, IsEmpty());
        ASSERT_EQ(c.width, read.width);
        ASSERT_EQ(c.height, read.height);
        EXPECT_EQ("", FirstDifference(image, read));
    }
}

// The image as text: '#' where the fill colour is, '.' where the black it started as is.
std::vector<std::string> Picture(const Vireo::PngWriter& image, Rgb paint) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb at = image.Pixel(x, y);
            row += at == paint ? '#' : at == Rgb{} ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct ClipCase {
    const char* name;
    int x, y, w, h;
    std::vector<std::string> expected;
};

// A write past a row's end lands at the start of the next row, so the whole picture is
// compared, not only the rectangle.
TEST(PngWriterFillTest, ARectangleIsCutToTheImage) {
    const std::vector<std::string> blank{"......", "......", "......", "......"};
    const ClipCase cases[] = {
        {"inside", 1, 1, 2, 2, {"......", ".##...", ".##...", "......"}},
        {"past the left edge", -2, 1, 3, 2, {"......", "#.....", "#.....", "......"}},
        {"past the right edge", 4, 0, 5, 1, {"....##", "......", "......", "......"}},
        {"past the top edge", 2, -3, 1, 4, {"..#...", "......", "......", "......"}},
        {"past the bottom edge", 0, 2, 2, 9, {"......", "......", "##....", "##...."}},
        {"past every edge", -5, -5, 20, 20, {"######", "######", "######", "######"}},
        {"ending beyond the largest int",
         3,
         1,
         INT_MAX,
         1,
         {"......", "...###", "......", "......"}},
        {"wholly to the right", 6, 0, 2, 4, blank},
        {"wholly above, ending at the edge", 0, -3, 6, 3, blank},
        {"wholly to the left, from the smallest int", INT_MIN, 0, INT_MAX, 4, blank},
        {"of width 0", 1, 1, 0, 3, blank},
        {"of negative height", 1, 3, 2, -2, blank},
    };
    const Rgb paint{200, 40, 90};
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vireo::PngWriter image(6, 4);
        image.Fill(c.x, c.y, c.w, c.h, paint.r, paint.g, paint.b);
        EXPECT_EQ(c.expected, Picture(image, paint));
    }
}

TEST(PngWriterSaveTest, AFolderThatIsNotThereFailsWithAReasonAndWritesNothing) {
    TemporaryDirectory directory;
    Vireo::PngWriter image(4, 3);
    std::string error;
    EXPECT_FALSE(image.Save(directory.File("missing/picture.png"), error));
    EXPECT_THAT(error, HasSubstr("No such file or directory"));
    EXPECT_THAT(TestSupport::ListDirectory(directory.Path()), IsEmpty());
}

struct RefusedCase {
    int width;
    int height;
    const char* reason;
};

// The too-large sizes must be turned away before any memory is asked for: taking them would
// exhaust the machine, and width * height * 3 of the largest sides overflows 32 bits.
TEST(PngWriterSaveTest, AnImageWithNoPixelsOrTooManyIsRefused) {
    const RefusedCase cases[] = {
        {0, 4, "empty"},
        {4, 0, "empty"},
        {-3, 2, "empty"},
        {100000, 100000, "too large"},
        {INT_MAX, INT_MAX, "too large"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TemporaryDirectory directory;
        Vireo::PngWriter image(c.width, c.height);
        image.Fill(0, 0, 1, 1, 255, 255, 255);
        EXPECT_FALSE(image.HasPixels());
        std::string error;
        EXPECT_FALSE(image.Save(directory.File("picture.png"), error));
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_THAT(TestSupport::ListDirectory(directory.Path()), IsEmpty());
    }
}

}  // namespace
