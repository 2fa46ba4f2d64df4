#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

namespace Vireo {

class Display;
class Engine;
class Font;

// The engine's one-line text entry field, used immediate-mode like GUIButton: each tick the
// owner places it, calls Update in its update step and Draw in its draw step, and reads or
// writes the text. While focused it takes the tick's typed and pasted text, the editing keys
// and Ctrl+A / Ctrl+C / Ctrl+X; the mouse places the caret and drags a selection.
//
// Indices (caret and both selection ends) count UTF-16 units, as maxLength does, so a
// character outside the Basic Multilingual Plane takes two and backspace removes one of them.
// Every index is clamped to the text before use: owners may shorten the text with SetText or
// set the indices directly without risk.
class GUITextBox {
public:
    // Starts a blink cycle now, so a fresh box shows its caret only after blinkInterval.
    GUITextBox();

    // Replaces the position; box and textOrigin follow on the next Update and Draw.
    void SetRect(Rect rect) { position = rect; }
    bool IsFocused() const { return focused; }
    // Used by owners to move the focus with Tab and to drop it when a dialog closes.
    void SetFocused(bool focus) { focused = focus; }
    WideString GetText() const { return text; }
    // Leaves the caret and the selection where they were; a text longer than maxLength is cut
    // by the next Update.
    void SetText(WideString newText) { text = std::move(newText); }

    // Takes the tick's input: focus from a left press, then (only while focused) typing,
    // caret placement and dragging, the Ctrl shortcuts and the editing keys; last, whether
    // focused or not, cuts the text to maxLength. Never draws.
    void Update(Engine& engine);

    // Draws the box, the selection, the caret and the text in window coordinates, and moves the
    // blink cycle on. Without the font it logs two error lines and draws nothing. Leaves the
    // draw colour and the camera switch as it found them.
    void Draw(Engine& engine);

    // Where the caret's blink stands at time now (GetTime's clock), as Draw would show it:
    // 0 hidden, 1 shown, 2 shown with the cycle due to start again, which the next Draw does.
    // Always 0 in a box without focus. Owners that skip unchanged frames draw when it changes.
    int BlinkPhase(double now) const;

    // Erases the selected units, if any, putting the caret where they began; always leaves
    // nothing selected. Called by Update.
    void DeleteSelection();

    // Seconds on GetTime's clock at which the current blink cycle began.
    double lastBlink;
    // Half a blink period: the caret is hidden this long, then shown this long.
    double blinkInterval = 0.53;
    // The caret stands before text[caret].
    std::int32_t caret = 0;
    // Where a drag began and where it is now, in either order; equal means nothing is selected.
    std::int32_t selectionStart = 0;
    std::int32_t selectionEnd = 0;
    // Only 0 to 9 are taken from typed text.
    bool digitsOnly = false;
    Rect position{0, 0, 200, 30};
    // Only x and y count: added to the position.
    Rect offset;
    // position moved by offset: the area hit-tested and drawn, recomputed by every Update.
    Rect box{0, 0, 200, 30};
    bool focused = false;
    std::uint32_t fontKey = 0;
    WideString text;
    // In UTF-16 units.
    std::uint32_t maxLength = 20;
    // Top-left corner of the text (w and h stay 0). Recomputed at the end of Draw, so the
    // selection and caret use the previous draw's value and Update measures the mouse from it.
    Rect textOrigin{9, 15, 0, 0};

private:
    void TakeFocus(Engine& engine, int mx, int my);
    void TypeText(Engine& engine);
    void PlaceCaret(Engine& engine, const Font& font, int mx, int my);
    void ApplyShortcuts(Engine& engine);
    void ApplyEditingKeys(Engine& engine);
    // Shows the caret at once and keeps it shown for just under blinkInterval.
    void RestartBlink();
    bool HasSelection() const { return selectionStart != selectionEnd; }
    // An index brought into [0, length of text].
    std::size_t Clamp(std::int32_t index) const;
    // Puts the selected units on the system clipboard as UTF-8.
    void CopySelection() const;
    void DrawSelection(Display& display, const Font& font);
    void DrawCaret(Display& display, const Font& font);
};

}  // namespace Vireo
