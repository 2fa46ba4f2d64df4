/*
 * Sets a rectangle's fields and tests two rectangles for overlap on both axes with strict
 * comparisons.
 */
#include "Vireo/Rect.h"

namespace Vireo {

void Rect::Set(int newX, int newY, int newW, int newH) {
    x = newX;
    y = newY;
    w = newW;
    h = newH;
}

bool Rect::Intersects(const Rect& other) const {
    return other.y < y + h && y < other.y + other.h && other.x < x + w && x < other.x + other.w;
}

}  // namespace Vireo
