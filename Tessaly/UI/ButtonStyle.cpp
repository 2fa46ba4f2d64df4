/*
 * Gives a button the shared caption-only look and its press sound in one call.
 */
#include "Tessaly/UI/ButtonStyle.h"

#include "Tessaly/UI/AssetKeys.h"
namespace Tessaly {

namespace {

using AssetKeys::LARGE_FONT;
}

void StyleCaptionButton(Vireo::GUIButton& button, const Vireo::WideString& caption) {
    button.SetText(caption);
    button.fontKey = LARGE_FONT;
    button.drawBackground = false;
    button.drawBorder = false;
    button.textColor = CAPTION_COLOR;
    button.textHoverColor = CAPTION_HOVER_COLOR;
    button.textClickColor = CAPTION_HOVER_COLOR;
    button.focusColor = CAPTION_HOVER_COLOR;
    // Styling also enables and shows the button, so a caller that wants it disabled or hidden must
    // set that afterwards.
    button.enabled = true;
    button.visible = true;
    button.pressSound = AssetKeys::BUTTON_SOUND;
}

}  // namespace Tessaly
