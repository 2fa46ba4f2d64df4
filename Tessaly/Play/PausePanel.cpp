/*
 * Lays out, updates and draws the pause panel, and turns a tick's input into a single PauseChoice
 * that the caller carries out. Update sizes and places the buttons around the window's centre and
 * then lets the focus take its turn; Draw uses the sizes Update left, so it should follow at least
 * one Update. The dimmed background, box, title and note are measured from the same centre, so the
 * panel moves with the window's size.
 */
#include "Tessaly/Play/PausePanel.h"

#include <SDL_render.h>  // Required for: SDL_RenderFillRect(), SDL_RenderDrawRect()

#include <algorithm>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::LARGE_FONT;

// Black at this opacity leaves the level readable behind the panel.
constexpr int DIM_ALPHA = 170;
// Distances from the window's centre, lifts upwards and drops downwards. Five rows 60 apart
// starting at -90 fall at -90, -30, 30, 90 and 150, which leaves the note at 186 below the last
// one. A further row would land on the note.
constexpr int TITLE_LIFT = 170;
constexpr int FIRST_ROW_LIFT = 90;
constexpr int ROW_SPACING = 60;
constexpr int NOTE_DROP = 186;
// The box behind the panel, around its centre, so the captions read over a bright level.
constexpr int BOX_HALF_WIDTH = 200;
// With the height below, the box runs from 200 above the centre to 220 under it: from 40 to 460 in
// a window 480 high.
constexpr int BOX_TOP_LIFT = 200;
// Within a 480-pixel window.
constexpr int BOX_HEIGHT = 420;
const Vireo::Color BOX_COLOR(20, 20, 24, 235);

void StylePanelButton(Vireo::GUIButton& button, const Vireo::WideString& caption) {
    StyleCaptionButton(button, caption);
    button.autoSize = true;
}

// Blending is switched on because SDL ignores a colour's alpha under SDL_BLENDMODE_NONE, and the
// dimming would then come out solid black. The blend mode and the colour are put back afterwards,
// so other drawing is not affected.
void FillBlended(Vireo::Display& display, const SDL_Rect& area, const Vireo::Color& color) {
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(display.renderer, &previous);
    SDL_SetRenderDrawBlendMode(display.renderer, SDL_BLENDMODE_BLEND);
    display.PushRenderColor();
    display.SetRenderColor(color);
    SDL_RenderFillRect(display.renderer, &area);
    display.PopRenderColor();
    SDL_SetRenderDrawBlendMode(display.renderer, previous);
}

// Between the widest line and the box's side.
constexpr int BOX_MARGIN = 20;

// Painted from back to front: the dimming over the whole window, the box on it, then the box's
// outline. Another order would darken the box or cover its outline.
void DimWindowUnderABox(Vireo::Display& display, int boxHalfWidth) {
    const int width = display.GetWindowWidth();
    const int height = display.GetWindowHeight();
    FillBlended(display, SDL_Rect{0, 0, width, height}, Vireo::Color(0, 0, 0, DIM_ALPHA));
    const SDL_Rect box{width / 2 - boxHalfWidth, height / 2 - BOX_TOP_LIFT, 2 * boxHalfWidth,
                       BOX_HEIGHT};
    FillBlended(display, box, BOX_COLOR);
    display.NotePanel(Vireo::Rect(box.x, box.y, box.w, box.h));
    display.PushRenderColor();
    display.SetRenderColor(CAPTION_COLOR);
    SDL_RenderDrawRect(display.renderer, &box);
    display.PopRenderColor();
}

}  // namespace

PausePanel::PausePanel() {
    StylePanelButton(resumeButton, Vireo::Tr("Resume"));
    StylePanelButton(restartButton, Vireo::Tr("Restart"));
    StylePanelButton(levelsButton, Vireo::Tr("Levels"));
    StylePanelButton(mainMenuButton, Vireo::Tr("Main Menu"));
    StylePanelButton(showWayButton, Vireo::Tr("Show a way"));
    // Resuming has a sound of its own, which the play screen gives it.
    resumeButton.pressSound = nullptr;
}

// The one list behind placing, updating, focus and drawing, from the top row down. A button added
// here also needs its own test in Update, or pressing it does nothing.
std::vector<Vireo::GUIButton*> PausePanel::Buttons() {
    return {&resumeButton, &restartButton, &levelsButton, &mainMenuButton, &showWayButton};
}

void PausePanel::PlaceButtons(int centerX, int centerY) {
    ButtonFocus::PlaceColumn(Buttons(), centerX, centerY - FIRST_ROW_LIFT, ROW_SPACING);
}

void PausePanel::UpdateButtons(Vireo::Engine& engine) {
    for (Vireo::GUIButton* button : Buttons()) {
        button->Update(engine);
    }
}

PauseChoice PausePanel::Update(Vireo::Engine& engine) {
    // Once to take each caption's size, once more so the hit boxes follow the centred places.
    UpdateButtons(engine);
    PlaceButtons(engine.display->GetWindowWidth() / 2, engine.display->GetWindowHeight() / 2);
    UpdateButtons(engine);
    focus.Update(engine, Buttons());
    // Tested first, so Back resumes even in a tick where another button was clicked too.
    if (resumeButton.clicked || engine.actions.IsPressed(ACTION_BACK)) {
        return PauseChoice::RESUME;
    }
    if (restartButton.clicked) {
        return PauseChoice::RESTART;
    }
    if (levelsButton.clicked) {
        return PauseChoice::LEVELS;
    }
    if (mainMenuButton.clicked) {
        return PauseChoice::MAIN_MENU;
    }
    if (showWayButton.clicked) {
        return PauseChoice::SHOW_A_WAY;
    }
    return PauseChoice::NONE;
}

// The box holds its widest line, as the translation in use words it, within the window.
int PausePanel::BoxHalfWidth(Vireo::Engine& engine) {
    // The widths are those the last Update gave the buttons' boxes.
    int widest = 0;
    for (const Vireo::GUIButton* button : Buttons()) {
        widest = std::max(widest, button->box.w);
    }
    // While the small font is not there to measure with, the note is left out of the width.
    if (const Vireo::Font* small = engine.fonts.PeekFont(AssetKeys::SMALL_FONT)) {
        widest = std::max(widest, small->GetTextSize(Vireo::Tr(note.c_str())).w);
    }
    // A widest line of 300 gives 150 + 20 = 170, so the minimum of 200 holds; one of 500 gives
    // 270, cut to 240 in a window 480 wide.
    const int half = std::max(BOX_HALF_WIDTH, widest / 2 + BOX_MARGIN);
    return std::min(half, engine.display->GetWindowWidth() / 2);
}

void PausePanel::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    // The panel is placed in window pixels, so the camera is off while it draws; the caller's
    // setting is restored at the end.
    const bool cameraWasOn = display.useCamera;
    display.useCamera = false;
    DimWindowUnderABox(display, BoxHalfWidth(engine));
    const Vireo::Rect title(display.GetWindowWidth() / 2,
                            display.GetWindowHeight() / 2 - TITLE_LIFT, 0, 0);
    display.DrawText(engine.fonts.GetFont(LARGE_FONT), Vireo::Tr("Paused"), title, CAPTION_COLOR,
                     Vireo::ALIGN_CENTER);
    for (Vireo::GUIButton* button : Buttons()) {
        button->Draw(engine);
    }
    if (!note.empty()) {
        const Vireo::Rect line(display.GetWindowWidth() / 2,
                               display.GetWindowHeight() / 2 + NOTE_DROP, 0, 0);
        display.DrawText(engine.fonts.GetFont(AssetKeys::SMALL_FONT), Vireo::Tr(note.c_str()), line,
                         CAPTION_COLOR, Vireo::ALIGN_CENTER);
    }
    display.useCamera = cameraWasOn;
}

}  // namespace Tessaly
