#pragma once

#include <SDL_rect.h>  // Required for: SDL_Rect

#include "Vireo/Rect.h"

namespace Vireo {

// The rectangle as SDL takes it. Kept out of Rect.h so that the rules of play and the map
// tools, which use Rects but draw nothing, build without SDL's headers.
inline SDL_Rect ToSDLRect(const Rect& rect) {
    return SDL_Rect{rect.x, rect.y, rect.w, rect.h};
}

}  // namespace Vireo
