#pragma once

#include "Vireo/Color.h"
#include "Vireo/GUIButton.h"

namespace Tessaly {

// The game's caption-only buttons (menu, result panel): orange text in the large font that
// turns red under the pointer, with no fill and no outline, and the button sound when pressed.
const Vireo::Color CAPTION_COLOR(255, 122, 0, 255);
const Vireo::Color CAPTION_HOVER_COLOR(255, 0, 0, 255);

void StyleCaptionButton(Vireo::GUIButton& button, const Vireo::WideString& caption);

}  // namespace Tessaly
