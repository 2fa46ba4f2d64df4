// Answers the window tests' questions about PNG screenshots, so that they need no image tools
// of their own:
//   png-probe FILE                    "<width>x<height> <distinct colours>": drawn or blank?
//   png-probe FILE X Y [X Y ...]      "<r> <g> <b>" of each pixel, a line each: one decode
//                                     answers a whole screen check
//   png-probe --diff A B X Y W H      how many pixels of that region differ between A and B
//   png-probe --count FILE R G B X Y W H
//                                     how many pixels of that region have exactly that colour:
//                                     is a caption of a known colour drawn there at all?
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

SDL_Surface* LoadArgb(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded == nullptr) {
        std::fprintf(stderr, "%s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr) {
        std::fprintf(stderr, "%s: %s\n", path, SDL_GetError());
    }
    return image;
}

// Alpha is ignored: screenshots carry whatever the renderer left in it.
Uint32 PixelAt(const SDL_Surface* image, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                      y * image->pitch);
    return row[x] | 0xFF000000u;
}

bool Inside(const SDL_Surface* image, int x, int y) {
    return x >= 0 && y >= 0 && x < image->w && y < image->h;
}

int CountColours(const char* path) {
    SDL_Surface* image = LoadArgb(path);
    if (image == nullptr) {
        return 1;
    }
    std::unordered_set<Uint32> colours;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            colours.insert(PixelAt(image, x, y));
        }
    }
    std::printf("%dx%d %zu\n", image->w, image->h, colours.size());
    SDL_FreeSurface(image);
    return 0;
}

int PrintPixels(const char* path, int count, char* coordinates[]) {
    SDL_Surface* image = LoadArgb(path);
    if (image == nullptr) {
        return 1;
    }
    int status = 0;
    for (int index = 0; index + 1 < count; index += 2) {
        const int x = std::atoi(coordinates[index]);
        const int y = std::atoi(coordinates[index + 1]);
        if (!Inside(image, x, y)) {
            std::fprintf(stderr, "(%d, %d) is outside the %dx%d image\n", x, y, image->w,
                         image->h);
            status = 1;
            break;
        }
        const Uint32 pixel = PixelAt(image, x, y);
        std::printf("%u %u %u\n", (pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu);
    }
    SDL_FreeSurface(image);
    return status;
}

int CountDifferences(const char* first, const char* second, int x, int y, int w, int h) {
    SDL_Surface* a = LoadArgb(first);
    SDL_Surface* b = LoadArgb(second);
    int status = 1;
    if (a != nullptr && b != nullptr) {
        if (w <= 0 || h <= 0 || !Inside(a, x, y) || !Inside(a, x + w - 1, y + h - 1) ||
            !Inside(b, x, y) || !Inside(b, x + w - 1, y + h - 1)) {
            std::fprintf(stderr, "region %d %d %d %d is not inside both images\n", x, y, w, h);
        } else {
            long differing = 0;
            for (int row = y; row < y + h; ++row) {
                for (int column = x; column < x + w; ++column) {
                    differing += PixelAt(a, column, row) != PixelAt(b, column, row);
                }
            }
            std::printf("%ld\n", differing);
            status = 0;
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return status;
}

int CountColour(const char* path, Uint32 colour, int x, int y, int w, int h) {
    SDL_Surface* image = LoadArgb(path);
    if (image == nullptr) {
        return 1;
    }
    int status = 1;
    if (w <= 0 || h <= 0 || !Inside(image, x, y) || !Inside(image, x + w - 1, y + h - 1)) {
        std::fprintf(stderr, "region %d %d %d %d is not inside the image\n", x, y, w, h);
    } else {
        long matching = 0;
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) {
                matching += PixelAt(image, column, row) == colour;
            }
        }
        std::printf("%ld\n", matching);
        status = 0;
    }
    SDL_FreeSurface(image);
    return status;
}

Uint32 OpaqueColour(const char* red, const char* green, const char* blue) {
    const auto channel = [](const char* text) {
        return static_cast<Uint32>(std::atoi(text)) & 0xFFu;
    };
    return 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2) {
        return CountColours(argv[1]);
    }
    if (argc == 8 && std::strcmp(argv[1], "--diff") == 0) {
        return CountDifferences(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]),
                                std::atoi(argv[6]), std::atoi(argv[7]));
    }
    if (argc == 10 && std::strcmp(argv[1], "--count") == 0) {
        return CountColour(argv[2], OpaqueColour(argv[3], argv[4], argv[5]), std::atoi(argv[6]),
                           std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]));
    }
    if (argc >= 4 && argc % 2 == 0 && std::strncmp(argv[1], "--", 2) != 0) {
        return PrintPixels(argv[1], argc - 2, argv + 2);
    }
    std::fprintf(stderr,
                 "Usage: png-probe FILE.png\n"
                 "       png-probe FILE.png X Y [X Y ...]\n"
                 "       png-probe --diff A.png B.png X Y W H\n"
                 "       png-probe --count FILE.png R G B X Y W H\n");
    return 2;
}
