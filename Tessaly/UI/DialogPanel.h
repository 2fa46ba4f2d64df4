#pragma once

#include "Vireo/Color.h"
#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

namespace Vireo {
class Display;
class Engine;
class GUIButton;
}  // namespace Vireo

namespace Tessaly {

// What the editor's dialogs share: their look, their panel, how their buttons fire, and the
// line that tells the designer why a dialog refused.

// The editor's palette, which its preview square and status line share with the dialogs.
namespace DialogLook {
inline const Vireo::Color PANEL_COLOR(238, 238, 242);
// Outlines, labels and questions.
inline const Vireo::Color INK_COLOR(0, 0, 0);
inline const Vireo::Color WHITE(255, 255, 255);
// A chosen row of the open list, and the darkness switch while it is on.
inline const Vireo::Color CHOSEN_COLOR(0, 122, 204);
// A row, or the darkness switch while it is off, under the pointer.
inline const Vireo::Color HOVER_COLOR(201, 222, 245);
inline const Vireo::Color NOTICE_COLOR(196, 30, 30);

constexpr int PANEL_WIDTH = 300;
// The panel of the dialogs that ask one thing: Save, New, the unsaved work and the recovery.
constexpr int SHORT_PANEL_HEIGHT = 160;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 25;
}  // namespace DialogLook

// A panel PANEL_WIDTH wide and height tall, centred on the window's centre.
Vireo::Rect CentredPanel(int halfWidth, int halfHeight, int height);

// The two buttons of a pair under a dialog (confirm on the left), their tops at top.
Vireo::Rect LeftButtonRect(int halfWidth, int top);
Vireo::Rect RightButtonRect(int halfWidth, int top);

// The grey panel with its black outline, in window coordinates.
void DrawPanel(Vireo::Display& display, const Vireo::Rect& panel);

// A dialog button fires when the left button comes up over it, so that the press that opened
// a dialog cannot also confirm it.
bool IsActivated(const Vireo::GUIButton& button, const Vireo::Engine& engine);

// A short red line centred on centerX with its top at top, in the small font; nothing when
// the text is empty.
void DrawNotice(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top);

// A black line of the small font centred on centerX with its top at top: the question a
// dialog asks.
void DrawQuestion(Vireo::Engine& engine, const Vireo::WideString& text, int centerX, int top);

// Where a point lies in a rectangle the way the editor tests it: left and top edges in, right
// and bottom edges out.
bool Contains(const Vireo::Rect& area, int x, int y);

}  // namespace Tessaly
