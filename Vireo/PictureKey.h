#pragma once

#include <cstdint>
#include <vector>

#include "Vireo/Rect.h"

namespace Vireo {

// What a screen's picture depends on, as a list of numbers: two equal keys draw the same
// picture. A screen builds one from its state and keeps the key of the frame it drew last, so
// that the main loop can leave an unchanged picture on the window instead of drawing it again.
// Whatever a draw reads must go in, rounded as the draw rounds it (whole pixels, whole alpha
// steps), or a change too small to see would still draw.
class PictureKey {
public:
    PictureKey& Add(std::int64_t value) {
        values.push_back(value);
        return *this;
    }
    PictureKey& Add(const Rect& rect) { return Add(rect.x).Add(rect.y).Add(rect.w).Add(rect.h); }

    bool operator==(const PictureKey& other) const { return values == other.values; }
    bool operator!=(const PictureKey& other) const { return values != other.values; }

private:
    std::vector<std::int64_t> values;
};

}  // namespace Vireo
