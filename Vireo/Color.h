#pragma once

#include <cstdint>

namespace Vireo {

// Red, green, blue and alpha, each 0 to 255. SDL receives the low 8 bits of each component.
struct Color {
    std::uint16_t r = 0;
    std::uint16_t g = 0;
    std::uint16_t b = 0;
    std::uint16_t a = 0;

    Color() = default;
    Color(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
        : r(red), g(green), b(blue), a(255) {}
    Color(std::uint16_t red, std::uint16_t green, std::uint16_t blue, std::uint16_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    bool operator==(const Color& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color& other) const { return !(*this == other); }
};

}  // namespace Vireo
