/*
 * Lays out and draws the common parts of a dialog and answers its pointer tests. The rectangle
 * helpers work from half the window's size, so a dialog stays centred when they are called again
 * after a resize. Notices and questions share DrawLine and differ in colour, and in that an empty
 * notice draws nothing.
 */
#include "Tessaly/UI/DialogPanel.h"

#include <SDL_mouse.h>  // Required for: SDL_BUTTON_LEFT

#include "Tessaly/UI/AssetKeys.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/GUIButton.h"

namespace Tessaly {

namespace {

using AssetKeys::SMALL_FONT;
// Where a pair of buttons starts left and right of the centre.
constexpr int LEFT_BUTTON_OFFSET = -100;
// With buttons 80 wide the pair spans -100 to -20 and 20 to 100, even about the centre with a gap
// of 40.
constexpr int RIGHT_BUTTON_OFFSET = 20;
}  // namespace

Vireo::Rect CentredPanel(int halfWidth, int halfHeight, int height) {
    return Vireo::Rect(halfWidth - DialogLook::PANEL_WIDTH / 2, halfHeight - height / 2,
                       DialogLook::PANEL_WIDTH, height);
}

Vireo::Rect LeftButtonRect(int halfWidth, int top) {
    return Vireo::Rect(halfWidth + LEFT_BUTTON_OFFSET, top, DialogLook::BUTTON_WIDTH,
                       DialogLook::BUTTON_HEIGHT);
}

Vireo::Rect RightButtonRect(int halfWidth, int top) {
    return Vireo::Rect(halfWidth + RIGHT_BUTTON_OFFSET, top, DialogLook::BUTTON_WIDTH,
                       DialogLook::BUTTON_HEIGHT);
}

void DrawPanel(Vireo::Display& display, const Vireo::Rect& panel) {
    display.FillRect(panel, DialogLook::PANEL_COLOR);
    display.OutlineRect(panel, DialogLook::INK_COLOR);
    display.NotePanel(panel);
}

// Looks at the release alone, so a press begun elsewhere and let go over the button fires it too.
bool IsActivated(const Vireo::GUIButton& button, const Vireo::Engine& engine) {
    return button.hovered && engine.mouse.IsButtonReleased(SDL_BUTTON_LEFT);
}

namespace {

void DrawLine(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top,
              const Vireo::Color& color) {
    Vireo::Display& display = *engine.display;
    // Needs its name: an unnamed temporary would be destroyed before DrawText runs.
    const Vireo::CameraOff windowPixels(display);
    display.DrawText(engine.fonts.GetFont(SMALL_FONT), text, Vireo::Rect(centerX, top, 0, 0), color,
                     Vireo::ALIGN_CENTER);
}

}  // namespace

void DrawNotice(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top) {
    if (text.empty()) {
        return;
    }
    DrawLine(engine, text, centerX, top, DialogLook::NOTICE_COLOR);
}

void DrawQuestion(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top) {
    DrawLine(engine, text, centerX, top, DialogLook::INK_COLOR);
}

// With x 10 and w 5 the columns 10 to 14 are in and 15 is out, so touching rectangles never share
// a point and an empty one holds none.
bool Contains(const Vireo::Rect& area, int x, int y) {
    return area.x <= x && x < area.x + area.w && area.y <= y && y < area.y + area.h;
}

}  // namespace Tessaly
