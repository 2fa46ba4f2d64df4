#pragma once

#include <cstdint>

#include "Vireo/Color.h"
#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

namespace Vireo {

class Display;
class Engine;

// The engine's clickable widget, used immediate-mode: each frame the owner places it, calls
// Update, reads hovered and clicked, and later calls Draw. It remembers nothing between frames,
// and clicked is a level, not an edge: it holds in every frame the left button is down over the
// button, and in the frame it went down even if it came up again in the same frame (a tap).
// Owners that must act once guard against the following frames themselves. A focused button
// (the one a keyboard or pad would press) is drawn in a frame, its caption in the hover colour;
// its fill stays, so that the pointer over another button is not mistaken for the focus.
class GUIButton {
public:
    // The frame around a focused button: this far outside its box, this thick.
    static constexpr int FOCUS_MARGIN = 6;
    static constexpr int FOCUS_THICKNESS = 2;

    GUIButton() = default;

    // Stores the position and recomputes the box and the text origin.
    void SetRect(Rect rect);
    void SetText(WideString caption) { text = std::move(caption); }
    WideString GetText() const { return text; }

    // Sizes the button to its caption (with autoSize) or widens it for a caption that does not
    // fit (see FitCaption), recomputes the box and the text origin, and tests the pointer (when
    // enabled).
    void Update(Engine& engine);
    // What Update does but for the pointer: the box and the caption placed for the window. For
    // a button shown but not pressable this tick, behind a dialog that waits for an answer.
    void Layout(Engine& engine);

    // Draws the fill, the outline and the centred caption in window coordinates, in the colours
    // of the latest Update. Leaves the draw colour and the camera switch as it found them.
    void Draw(Engine& engine);

    // The sound effect played (through the engine's audio manager) in the frame the left button
    // goes down over an enabled button, once per press; none when null.
    const char* pressSound = nullptr;
    bool autoSize = false;
    // A caption wider than the box, less CAPTION_MARGIN on each side, widens the box about its
    // centre, as far as the window allows; one wider still is drawn in narrowFontKey, when that
    // is set. Translations run longer than the words a layout was drawn for.
    static constexpr int CAPTION_MARGIN = 6;
    std::int32_t narrowFontKey = -1;
    // The font of the caption as the latest Update fitted it: fontKey, or narrowFontKey.
    std::int32_t DrawnFontKey() const { return narrowed ? narrowFontKey : fontKey; }
    bool enabled = true;
    bool visible = true;
    bool hovered = false;
    bool clicked = false;
    // Set by the owner; Update leaves it alone.
    bool focused = false;
    Rect position{0, 0, 100, 30};
    // Only x and y count: added to the position.
    Rect offset;
    Rect box{0, 0, 100, 30};
    std::int32_t fontKey = 0;
    Rect textOrigin{50, 15, 0, 0};
    WideString text;
    Color textColor{0, 0, 0, 255};
    Color textHoverColor{0, 0, 0, 255};
    Color textClickColor{0, 0, 0, 255};
    bool drawBackground = true;
    bool drawBorder = true;
    Color borderColor{0, 0, 0, 255};
    Color backgroundColor{238, 238, 242, 255};
    Color backgroundHoverColor{201, 222, 245, 255};
    Color backgroundClickColor{0, 122, 204, 255};
    Color focusColor{0, 122, 204, 255};

private:
    bool narrowed = false;

    // Widens box for the caption within a window windowWidth wide, and chooses the font.
    void FitCaption(Engine& engine, int windowWidth);
    const Color& CurrentTextColor() const;
    const Color& CurrentBackgroundColor() const;
    void DrawBox(Display& display);
    void DrawFocusFrame(Display& display);
};

}  // namespace Vireo
