#pragma once

#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

namespace Vireo {
class Display;
class Engine;
class GUIButton;
}  // namespace Vireo

namespace Tessaly {

// What the editor's dialogs share: their panel, how their buttons fire, and the line that
// tells the designer why a dialog refused.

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
