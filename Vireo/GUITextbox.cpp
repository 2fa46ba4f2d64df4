#include "Vireo/GUITextbox.h"

#include <SDL_clipboard.h>  // Required for: SDL_SetClipboardText()
#include <SDL_mouse.h>      // Required for: SDL_BUTTON_LEFT
#include <SDL_render.h>     // Required for: SDL_RenderFillRect(), SDL_RenderDrawLine()

#include <algorithm>  // Required for: std::min(), std::max()
#include <string>

#include "Vireo/CameraOff.h"
#include "Vireo/Color.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Font.h"
#include "Vireo/Log.h"
#include "Vireo/SdlRect.h"
#include "Vireo/Timer.h"

namespace Vireo {

namespace {

// The text starts this far right of the box's left edge.
constexpr int TEXT_INDENT = 9;
// A restarted blink begins just past the hidden half, so the caret shows on the next draw.
constexpr double BLINK_RESTART_MARGIN = 0.001;

}  // namespace

GUITextBox::GUITextBox() : lastBlink(GetTime()) {}

std::size_t GUITextBox::Clamp(std::int32_t index) const {
    if (index < 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(index), text.size());
}

void GUITextBox::RestartBlink() {
    lastBlink = GetTime() - (blinkInterval + BLINK_RESTART_MARGIN);
}

int GUITextBox::BlinkPhase(double now) const {
    if (!focused) {
        return 0;
    }
    const double elapsed = now - lastBlink;
    return elapsed <= blinkInterval ? 0 : elapsed <= 2 * blinkInterval ? 1 : 2;
}

void GUITextBox::DeleteSelection() {
    if (HasSelection()) {
        const std::size_t lo = Clamp(std::min(selectionStart, selectionEnd));
        const std::size_t hi = Clamp(std::max(selectionStart, selectionEnd));
        text.erase(lo, hi - lo);
        caret = static_cast<std::int32_t>(lo);
    }
    selectionStart = 0;
    selectionEnd = 0;
}

void GUITextBox::CopySelection() const {
    const std::size_t lo = Clamp(std::min(selectionStart, selectionEnd));
    const std::size_t hi = Clamp(std::max(selectionStart, selectionEnd));
    SDL_SetClipboardText(WideToUtf8(text.substr(lo, hi - lo)).c_str());
}

void GUITextBox::Update(Engine& engine) {
    box = Rect(position.x + offset.x, position.y + offset.y, position.w, position.h);
    const int mx = engine.mouse.x;
    const int my = engine.mouse.y;
    // The focus moves before typing, so a press elsewhere keeps the tick's text out of this box.
    TakeFocus(engine, mx, my);
    if (focused) {
        TypeText(engine);
        Font* font = engine.fonts.GetFont(fontKey);
        if (font != nullptr) {
            PlaceCaret(engine, *font, mx, my);
        }
        ApplyShortcuts(engine);
        ApplyEditingKeys(engine);
    }
    // Also unfocused, so that a text set too long is cut before anyone reads it again.
    if (text.size() > maxLength) {
        text.resize(maxLength);
    }
}

void GUITextBox::TakeFocus(Engine& engine, int mx, int my) {
    if (!engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT)) {
        return;
    }
    focused = box.x <= mx && mx < box.x + box.w && box.y <= my && my < box.y + box.h;
}

void GUITextBox::TypeText(Engine& engine) {
    const std::string& input = engine.textInput.text;
    // A digit is one byte in UTF-8 and no byte of a longer character looks like one, so the
    // digits can be picked out before anything is converted; no more are gathered than could
    // ever fit, but at least one, which replaces a selection even in a full box.
    std::string digits;
    if (digitsOnly) {
        const std::size_t wanted = std::max<std::size_t>(maxLength, 1);
        for (auto byte = input.begin(); byte != input.end() && digits.size() < wanted; ++byte) {
            if (*byte >= '0' && *byte <= '9') {
                digits += *byte;
            }
        }
    }
    const std::string& kept = digitsOnly ? digits : input;
    if (!kept.empty() && HasSelection()) {
        DeleteSelection();
    }
    // Only what fits is converted: a paste of a whole file would otherwise be turned into
    // UTF-16 in every tick that Ctrl+V repeats, to keep a few characters of it.
    const std::size_t room = text.size() < maxLength ? maxLength - text.size() : 0;
    const WideString typed = Utf8ToWide(kept.substr(0, Utf8PrefixFitting(kept, room)));
    const std::size_t at = Clamp(caret);
    text.insert(at, typed);
    caret = static_cast<std::int32_t>(at + typed.size());
}

void GUITextBox::PlaceCaret(Engine& engine, const Font& font, int mx, int my) {
    const int dx = mx - textOrigin.x;
    const int dy = my - textOrigin.y;
    if (engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT)) {
        selectionStart = font.GetLetterAt(text, dx, dy);
        selectionEnd = selectionStart;
        RestartBlink();
    }
    // Held includes the press's own tick; the drag follows the mouse even outside the box.
    if (engine.mouse.IsButtonHeld(SDL_BUTTON_LEFT)) {
        caret = font.GetLetterAt(text, dx, dy);
        selectionEnd = caret;
    }
}

void GUITextBox::ApplyShortcuts(Engine& engine) {
    const Keyboard& keys = engine.keyboard;
    if (!keys.IsKeyHeld(SDLK_LCTRL) && !keys.IsKeyHeld(SDLK_RCTRL)) {
        return;
    }
    // Held, not pressed: each acts again in every tick the keys stay down. The order lets
    // Ctrl+A and Ctrl+X held together select everything and cut it in one tick.
    if (keys.IsKeyHeld(SDLK_c) && HasSelection()) {
        CopySelection();
    }
    if (keys.IsKeyHeld(SDLK_a)) {
        selectionStart = 0;
        caret = static_cast<std::int32_t>(text.size());
        selectionEnd = caret;
    }
    if (keys.IsKeyHeld(SDLK_x) && HasSelection()) {
        CopySelection();
        DeleteSelection();
    }
}

void GUITextBox::ApplyEditingKeys(Engine& engine) {
    const TextInput& input = engine.textInput;
    if (input.left && caret > 0) {
        --caret;
        RestartBlink();
    }
    if (input.right && Clamp(caret) < text.size()) {
        caret = static_cast<std::int32_t>(Clamp(caret) + 1);
        RestartBlink();
    }
    if (input.backspace && !text.empty() && (caret > 0 || HasSelection())) {
        if (HasSelection()) {
            DeleteSelection();
        } else {
            const std::size_t at = Clamp(caret);
            text.erase(at - 1, 1);
            caret = static_cast<std::int32_t>(at - 1);
        }
    }
}

void GUITextBox::Draw(Engine& engine) {
    Display& display = *engine.display;
    // The box lives in window coordinates, whatever the camera shows.
    const CameraOff windowPixels(display);
    Font* font = engine.fonts.GetFont(fontKey);
    if (font == nullptr) {
        LOG_ERROR("Couldn't use font in textbox, Font key: " + std::to_string(fontKey));
        LOG_ERROR("It's probably not loaded with that key and size combination!");
        return;
    }

    display.FillRect(box, Color(255, 255, 255));
    display.OutlineRect(box, Color(0, 0, 0));
    display.PushRenderColor();
    if (focused) {
        DrawSelection(display, *font);
    }
    display.SetRenderColor(0, 0, 0);
    if (focused) {
        DrawCaret(display, *font);
    }
    display.PopRenderColor();

    // Computed after the selection and caret, which therefore use the previous draw's origin.
    textOrigin = Rect(box.x + TEXT_INDENT, box.y + box.h / 2 - font->lineHeight / 2, 0, 0);
    if (!text.empty()) {
        display.DrawText(font, text, textOrigin, Color(0, 0, 0, 255), ALIGN_LEFT);
    }
}

void GUITextBox::DrawSelection(Display& display, const Font& font) {
    display.SetRenderColor(173, 214, 255);
    if (!HasSelection()) {
        return;
    }
    const std::size_t lo = Clamp(std::min(selectionStart, selectionEnd));
    const std::size_t hi = Clamp(std::max(selectionStart, selectionEnd));
    const Rect selected = font.GetTextSize(text.substr(lo, hi - lo));
    const int x = textOrigin.x + font.GetTextSize(text.substr(0, lo)).w;
    const SDL_Rect area = ToSDLRect(Rect(x, textOrigin.y, selected.w, selected.h));
    SDL_RenderFillRect(display.renderer, &area);
}

void GUITextBox::DrawCaret(Display& display, const Font& font) {
    const double now = GetTime();
    const double elapsed = now - lastBlink;
    if (elapsed <= blinkInterval) {
        return;
    }
    const int x = textOrigin.x + font.GetTextSize(text.substr(0, Clamp(caret))).w;
    SDL_RenderDrawLine(display.renderer, x, textOrigin.y, x, textOrigin.y + font.lineHeight);
    if (elapsed > 2 * blinkInterval) {
        lastBlink = now;
    }
}

}  // namespace Vireo
