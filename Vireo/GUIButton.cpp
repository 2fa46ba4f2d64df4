/*
 * Lays out, hit-tests and draws a button with a caption. Update first computes box and textOrigin
 * from position, offset and the font, then sets hovered and clicked from the mouse; Draw uses
 * these results, so Update should run before it. A caption too wide for a fixed-size button widens
 * box but not position, so each layout starts again from the set size.
 */
#include "Vireo/GUIButton.h"

#include <SDL_mouse.h>  // Required for: SDL_BUTTON_LEFT

#include <algorithm>

#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"

namespace Vireo {

namespace {

// Looks a font up without the registry's error line: a button checks every frame, and a
// missing font is reported by Draw.
Font* FindFont(Engine& engine, std::int32_t key) {
    // Without this check the cast would turn -1 into a huge key.
    if (key < 0) {
        return nullptr;
    }
    return engine.fonts.PeekFont(static_cast<std::uint32_t>(key));
}

}  // namespace

void GUIButton::SetRect(Rect rect) {
    position = rect;
    box = Rect(position.x + offset.x, position.y + offset.y, position.w, position.h);
    // Not yet raised by half a line, as no font is at hand here; Layout does that at the next
    // Update.
    textOrigin = Rect(box.x + box.w / 2, box.y + box.h / 2, 0, 0);
}

void GUIButton::Update(Engine& engine) {
    // Comes first, so that the mouse is tested against the box as it will be drawn, including any
    // widening for the caption.
    Layout(engine);
    hovered = false;
    clicked = false;
    if (enabled && engine.mouse.cursor.Intersects(box)) {
        hovered = true;
        // A tap sends the press and the release together, so the button is never seen held;
        // the press alone must count too, or a touchpad tap or a quick click does nothing.
        clicked = engine.mouse.IsButtonHeld(SDL_BUTTON_LEFT) ||
                  engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT);
        // pressSounded is shared through the engine, so when several buttons lie under the cursor
        // only the first one updated sounds.
        if (pressSound != nullptr && engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT) &&
            !engine.pressSounded) {
            engine.pressSounded = true;
            engine.audio.PlaySoundEffect(pressSound);
        }
    }
}

void GUIButton::Layout(Engine& engine) {
    Font* font = FindFont(engine, fontKey);
    if (autoSize && font != nullptr) {
        const Rect size = font->GetTextSize(text);
        position.w = size.w;
        position.h = size.h;
    }
    box = Rect(position.x + offset.x, position.y + offset.y, position.w, position.h);
    narrowed = false;
    if (!autoSize && font != nullptr && engine.display != nullptr) {
        FitCaption(engine, engine.display->GetWindowWidth());
        // Looked up again because FitCaption may have set narrowed; the lift below must come from
        // the font that Draw will use.
        font = FindFont(engine, DrawnFontKey());
    }
    // Raises the origin so that a single line is centred: for a box at y 100, 40 tall, and a line
    // height of 27, the text starts at 120 - 13 = 107.
    const int lift = font != nullptr ? font->lineHeight / 2 : 0;
    textOrigin = Rect(box.x + box.w / 2, box.y + box.h / 2 - lift, 0, 0);
}

// Needs the font of fontKey to exist, which Layout checks before the call. In a window 800 wide, a
// box at x 700, 80 wide, whose caption wants 200, has its centre at 740; it would start at 640 and
// is moved to 600 to end at the window's edge.
void GUIButton::FitCaption(Engine& engine, int windowWidth) {
    const int wanted = FindFont(engine, fontKey)->GetTextSize(text).w + 2 * CAPTION_MARGIN;
    if (wanted <= box.w) {
        return;
    }
    const int centre = box.x + box.w / 2;
    const int width = windowWidth > 0 ? std::min(wanted, windowWidth) : wanted;
    box.x = centre - width / 2;
    box.w = width;
    // Kept inside the window: a caption near an edge grows away from it.
    if (windowWidth > 0) {
        // The width was capped to the window above, so the upper bound is never below 0, as
        // std::clamp requires.
        box.x = std::clamp(box.x, 0, windowWidth - box.w);
    }
    Font* narrow = FindFont(engine, narrowFontKey);
    // Only true when the window itself was too narrow for the caption.
    if (wanted > box.w && narrow != nullptr) {
        narrowed = true;
    }
}

const Color& GUIButton::CurrentTextColor() const {
    // A click outranks hover and focus. Focus changes the text colour only; the background ignores
    // it.
    return clicked ? textClickColor : (hovered || focused) ? textHoverColor : textColor;
}

const Color& GUIButton::CurrentBackgroundColor() const {
    return clicked ? backgroundClickColor : hovered ? backgroundHoverColor : backgroundColor;
}

void GUIButton::Draw(Engine& engine) {
    Display& display = *engine.display;
    // Buttons live in window coordinates.
    const CameraOff windowPixels(display);
    if (visible) {
        DrawBox(display);
        if (focused) {
            DrawFocusFrame(display);
        }
        const std::int32_t key = DrawnFontKey();
        // GetFont, unlike the lookup in Layout, logs why a font is missing.
        Font* font = key >= 0 ? engine.fonts.GetFont(static_cast<std::uint32_t>(key)) : nullptr;
        if (font != nullptr) {
            display.captionOwner = &box;
            display.DrawText(font, text, textOrigin, CurrentTextColor(), ALIGN_CENTER);
            // Cleared right after the call, so the display keeps no pointer into a button that may
            // be destroyed.
            display.captionOwner = nullptr;
        } else {
            LOG_ERROR("Couldn't use font in button, Font key: " + std::to_string(fontKey));
            LOG_ERROR("It's probably not loaded with that key and size combination!");
        }
    }
}

void GUIButton::DrawFocusFrame(Display& display) {
    for (int ring = 0; ring < FOCUS_THICKNESS; ++ring) {
        const int margin = FOCUS_MARGIN + ring;
        // A margin of 3 around a 100 by 40 box at (50, 50) gives 106 by 46 at (47, 47); each
        // further ring lies one pixel farther out.
        display.OutlineRect(
            Rect(box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin),
            focusColor);
    }
}

void GUIButton::DrawBox(Display& display) {
    if (drawBackground) {
        display.FillRect(box, CurrentBackgroundColor());
    }
    if (drawBorder) {
        display.OutlineRect(box, borderColor);
    }
}

}  // namespace Vireo
