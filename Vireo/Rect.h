#pragma once

namespace Vireo {

// An axis-aligned rectangle in pixels: (x, y) is the top-left corner. Tiles, the player, the
// camera, glyphs, widget boxes and the pointer are all Rects.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    Rect() = default;
    Rect(int left, int top, int width, int height) : x(left), y(top), w(width), h(height) {}

    void Set(int newX, int newY, int newW, int newH);

    // The open overlap test: rectangles that only touch do not intersect, and an empty
    // rectangle intersects nothing.
    bool Intersects(const Rect& other) const;

    bool operator==(const Rect& other) const {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
    bool operator!=(const Rect& other) const { return !(*this == other); }
};

}  // namespace Vireo
