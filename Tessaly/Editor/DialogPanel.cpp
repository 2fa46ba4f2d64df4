/*
 * Draws the panel and centred text lines that dialogs are made of, and answers two mouse
 * questions: whether a button was just clicked and whether a point lies in a rectangle. Nothing is
 * kept between calls. Display settings changed for drawing are put back before returning, so
 * callers can draw on without resetting them.
 */
#include "Tessaly/Editor/DialogPanel.h"

#include <SDL_mouse.h>   // Required for: SDL_BUTTON_LEFT
#include <SDL_render.h>  // Required for: SDL_RenderFillRect(), SDL_RenderDrawRect()

#include "Tessaly/AssetKeys.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/GUIButton.h"

namespace Tessaly {

namespace {

using AssetKeys::SMALL_FONT;
const Vireo::Color PANEL_COLOR(238, 238, 242);
const Vireo::Color OUTLINE_COLOR(0, 0, 0);
const Vireo::Color NOTICE_COLOR(196, 30, 30, 255);
const Vireo::Color QUESTION_COLOR(0, 0, 0, 255);
}  // namespace

void DrawPanel(Vireo::Display& display, const Vireo::Rect& panel) {
    const SDL_Rect area = panel.ToSDLRect();
    display.PushRenderColor();
    display.SetRenderColor(PANEL_COLOR);
    // Fill before outline: both use the same rectangle, so a later fill would paint over the
    // border.
    SDL_RenderFillRect(display.renderer, &area);
    display.PopRenderColor();
    display.PushRenderColor();
    display.SetRenderColor(OUTLINE_COLOR);
    SDL_RenderDrawRect(display.renderer, &area);
    display.PopRenderColor();
}

bool IsActivated(const Vireo::GUIButton& button, const Vireo::Engine& engine) {
    return button.hovered && engine.mouse.IsButtonReleased(SDL_BUTTON_LEFT);
}

namespace {

void DrawLine(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top,
              const Vireo::Color& color) {
    Vireo::Display& display = *engine.display;
    const bool cameraWasOn = display.useCamera;
    // The line is placed in window coordinates, so the camera is off for this one call; its
    // earlier value is restored, not assumed.
    display.useCamera = false;
    display.DrawText(engine.fonts.GetFont(SMALL_FONT), text, Vireo::Rect(centerX, top, 0, 0), color,
                     Vireo::ALIGN_CENTER);
    display.useCamera = cameraWasOn;
}

}  // namespace

void DrawNotice(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top) {
    if (text.empty()) {
        return;
    }
    DrawLine(engine, text, centerX, top, NOTICE_COLOR);
}

void DrawQuestion(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top) {
    DrawLine(engine, text, centerX, top, QUESTION_COLOR);
}

bool Contains(const Vireo::Rect& area, int x, int y) {
    // An area at x 10 with w 5 takes 10 to 14 and leaves out 15, so areas side by side share no
    // point.
    return area.x <= x && x < area.x + area.w && area.y <= y && y < area.y + area.h;
}

}  // namespace Tessaly
