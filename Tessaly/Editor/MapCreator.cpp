#include "Tessaly/Editor/MapCreator.h"

#include <SDL_mouse.h>  // Required for: SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT

#include <algorithm>
#include <functional>  // Required for: std::hash
#include <optional>

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextureManager.h"
#include "Vireo/Timer.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;

const Vireo::Color PREVIEW_COLOR = DialogLook::PANEL_COLOR;
// The line along the bottom of the window, for notices and the check's verdict.
constexpr int STATUS_HEIGHT = 24;
constexpr int STATUS_MARGIN = 6;
const Vireo::Color STATUS_TEXT_COLOR = DialogLook::INK_COLOR;

constexpr int TOOLBAR_BUTTON_WIDTH = 80;
constexpr int TOOLBAR_HEIGHT = 25;

void StyleToolbarButton(Vireo::GUIButton& button, const Vireo::WideString& caption) {
    button.SetText(caption);
    button.fontKey = SMALL_FONT;
    button.SetRect(Rect(0, 0, TOOLBAR_BUTTON_WIDTH, TOOLBAR_HEIGHT));
}

int CaptionWidth(Vireo::Engine& engine, const Vireo::GUIButton& button) {
    const Vireo::Font* font = engine.fonts.PeekFont(SMALL_FONT);
    return font != nullptr ? font->GetTextSize(button.text).w + 2 * Vireo::GUIButton::CAPTION_MARGIN
                           : 0;
}

bool ControlHeld(const Vireo::Engine& engine) {
    return engine.keyboard.IsKeyHeld(SDLK_LCTRL) || engine.keyboard.IsKeyHeld(SDLK_RCTRL);
}

bool ShiftHeld(const Vireo::Engine& engine) {
    return engine.keyboard.IsKeyHeld(SDLK_LSHIFT) || engine.keyboard.IsKeyHeld(SDLK_RSHIFT);
}

bool StrokeButtonHeld(const Vireo::Engine& engine) {
    return engine.mouse.IsButtonHeld(SDL_BUTTON_LEFT) ||
           engine.mouse.IsButtonHeld(SDL_BUTTON_RIGHT);
}

Rect PreviewSquare(Vireo::Display& display) {
    return Rect(display.GetWindowWidth() - MapCreator::PREVIEW_SIZE, 0, MapCreator::PREVIEW_SIZE,
                MapCreator::PREVIEW_SIZE);
}

}  // namespace

MapCreator::MapCreator() {
    StyleToolbarButton(newButton, Vireo::Tr("New"));
    StyleToolbarButton(openButton, Vireo::Tr("Open"));
    StyleToolbarButton(saveButton, Vireo::Tr("Save"));
    StyleToolbarButton(saveAsButton, Vireo::Tr("Save As"));
    StyleToolbarButton(configureButton, Vireo::Tr("Configure"));
    StyleToolbarButton(playButton, Vireo::Tr("Play"));
    StyleToolbarButton(checkButton, Vireo::Tr("Check"));
    cancelButton.SetText(Vireo::Tr("Cancel"));
    cancelButton.fontKey = SMALL_FONT;
    confirmButton.fontKey = SMALL_FONT;
}

void MapCreator::CloseDialogs() {
    shownDialog = EditorDialog::NONE;
    portalPending = false;
    saveDialog.Clear();
    newDialog.Clear();
    configureDialog.Clear();
    openDialog.Clear();
}

void MapCreator::ShowDialog(EditorDialog which) {
    CloseDialogs();
    shownDialog = which;
}

void MapCreator::FinishDialog(EditorDialog which) {
    if (shownDialog == which) {
        shownDialog = EditorDialog::NONE;
    }
}

void MapCreator::ChooseTileWithWheel(const Vireo::Engine& engine) {
    if (engine.mouse.IsWheelMoved(0)) {
        ++selectedTile;
    }
    if (engine.mouse.IsWheelMoved(1)) {
        --selectedTile;
    }
    selectedTile = std::clamp(selectedTile, FIRST_PAINTABLE, LAST_PAINTABLE);
}

std::vector<Vireo::GUIButton*> MapCreator::ToolbarButtons() {
    return {&newButton,       &openButton, &saveButton, &saveAsButton,
            &configureButton, &playButton, &checkButton};
}

// Left to right, each as wide as its caption needs and at least TOOLBAR_BUTTON_WIDTH: a
// longer word in another language pushes its neighbours along rather than running over them.
// The buttons overlap by a pixel, so neighbours share their border line.
void MapCreator::PlaceToolbar(Vireo::Engine& engine) {
    int left = 0;
    for (Vireo::GUIButton* button : ToolbarButtons()) {
        const int width = std::max(TOOLBAR_BUTTON_WIDTH, CaptionWidth(engine, *button));
        button->SetRect(Rect(left, 0, width, TOOLBAR_HEIGHT));
        button->Layout(engine);
        left += width - 1;
    }
}

void MapCreator::UpdateToolbar(Vireo::Engine& engine) {
    for (Vireo::GUIButton* button : ToolbarButtons()) {
        button->Update(engine);
    }
}

// No bounds: a designer may look past any edge of the map.
void MapCreator::Scroll(Vireo::Engine& engine) {
    Rect& camera = engine.display->camera;
    const Vireo::Keyboard& keys = engine.keyboard;
    if (keys.IsKeyHeld(SDLK_UP)) {
        camera.y -= SCROLL_SPEED;
    }
    if (keys.IsKeyHeld(SDLK_DOWN)) {
        camera.y += SCROLL_SPEED;
    }
    if (keys.IsKeyHeld(SDLK_LEFT)) {
        camera.x -= SCROLL_SPEED;
    }
    if (keys.IsKeyHeld(SDLK_RIGHT)) {
        camera.x += SCROLL_SPEED;
    }
}

// A stroke is all that one press of a button painted or erased, wherever the pointer went.
void MapCreator::EndStrokeOnRelease(const Vireo::Engine& engine) {
    if (!StrokeButtonHeld(engine)) {
        history.EndStroke();
    }
}

// On the press only, not while held: a held Ctrl+Z would otherwise unwind the whole history
// at sixty edits a second. Ignored during a stroke, which is not an edit until it ends.
void MapCreator::UndoOrRedoOnKeys(const Vireo::Engine& engine) {
    const Vireo::Keyboard& keys = engine.keyboard;
    if (!ControlHeld(engine) || StrokeButtonHeld(engine)) {
        return;
    }
    const bool zPressed = keys.IsKeyPressed(SDLK_z);
    const bool undo = zPressed && !ShiftHeld(engine);
    const bool redo = (zPressed && ShiftHeld(engine)) || keys.IsKeyPressed(SDLK_y);
    if (!undo && !redo) {
        return;
    }
    if ((undo ? history.UndoCount() : history.RedoCount()) == 0) {
        Vireo::Log::Write(undo ? "Nothing to undo" : "Nothing to redo");
        return;
    }
    const std::optional<EditHistory::Step> step =
        undo ? history.Undo(Edited()) : history.Redo(Edited());
    // Without a step the map could not be swapped back, and the history has logged why.
    if (!step) {
        return;
    }
    // The first end of a pending link was a cell of the map that has just been swapped away.
    if (step->replacedMap) {
        portalPending = false;
    }
    Vireo::Log::Write((undo ? "Undo: " : "Redo: ") + step->description);
}

bool MapCreator::MayEdit(const Vireo::Engine& engine) const {
    const bool overToolbar = newButton.hovered || openButton.hovered || saveButton.hovered ||
                             saveAsButton.hovered || configureButton.hovered ||
                             playButton.hovered || checkButton.hovered;
    const bool overPreview =
        Contains(PreviewSquare(*engine.display), engine.mouse.x, engine.mouse.y);
    return !overToolbar && !AnyDialogOpen() && !overPreview;
}

void MapCreator::Edit(Vireo::Engine& engine) {
    const Vireo::Mouse& mouse = engine.mouse;
    const Rect& camera = engine.display->camera;
    // Truncating toward zero: the 47 pixels left of and above the map still address column 0
    // and row 0.
    const int column = (camera.x + mouse.x) / TILE_SIZE;
    const int row = (camera.y + mouse.y) / TILE_SIZE;
    if (!world.IsInside(column, row)) {
        return;
    }
    Tile tile = world.GetTile(column, row);
    if (mouse.IsButtonHeld(SDL_BUTTON_LEFT)) {
        if (!ControlHeld(engine)) {
            // Only the type: solid, destination and rectangle stay, and the loader derives
            // solid from the type anyway.
            const Tile before = tile;
            tile.type = selectedTile;
            world.SetTile(column, row, tile);
            history.RecordStrokeCell(EditKind::PAINT, column, row, before,
                                     world.GetTile(column, row));
            // A drag repaints its cell every tick: only the change is heard.
            if (before.type != tile.type) {
                engine.audio.PlaySoundEffect(AssetKeys::PAINT_SOUND);
            }
        } else if (mouse.IsButtonPressed(SDL_BUTTON_LEFT)) {
            LinkPortal(column, row, tile);
        }
    } else if (mouse.IsButtonHeld(SDL_BUTTON_RIGHT)) {
        const Tile before = tile;
        tile.type = TILE_EMPTY;
        tile.solid = false;
        world.SetTile(column, row, tile);
        history.RecordStrokeCell(EditKind::ERASE, column, row, before, world.GetTile(column, row));
        if (before.type != TILE_EMPTY) {
            engine.audio.PlaySoundEffect(AssetKeys::ERASE_SOUND);
        }
    } else if (mouse.IsButtonHeld(SDL_BUTTON_MIDDLE)) {
        if (tile.type >= FIRST_PAINTABLE && tile.type <= LAST_PAINTABLE) {
            selectedTile = tile.type;
        }
    }
}

// One way: the first end (red or yellow) gets the second end (blue or yellow) as its
// destination, and the second end is left as it is.
void MapCreator::LinkPortal(int column, int row, const Tile& tile) {
    if (!portalPending) {
        if (CarriesDestination(tile.type)) {
            portalFirstColumn = static_cast<float>(column);
            portalFirstRow = static_cast<float>(row);
            portalPending = true;
            Vireo::Log::Write("First");
        }
        return;
    }
    const bool landing = tile.type == TILE_BLUE_PORTAL || tile.type == TILE_YELLOW_PORTAL;
    const int firstColumn = static_cast<int>(portalFirstColumn);
    const int firstRow = static_cast<int>(portalFirstRow);
    if (!landing || (column == firstColumn && row == firstRow)) {
        return;
    }
    // Read again now: the first end may have been repainted since it was chosen.
    Tile first = world.GetTile(firstColumn, firstRow);
    const Tile before = first;
    first.destinationX = static_cast<float>(column);
    first.destinationY = static_cast<float>(row);
    world.SetTile(firstColumn, firstRow, first);
    history.RecordPortalLink(firstColumn, firstRow, before, world.GetTile(firstColumn, firstRow));
    portalPending = false;
    Vireo::Log::Write("Second");
}

// New, Open and Configure open while their button is held, their own flag keeping them from
// opening again in the next tick; Save and Save As open on the press, and their shortcuts in
// every tick while held. Ctrl+Shift+S opens Save first and Save As replaces it at once. New and
// Open would replace the map, so they ask about unsaved edits first; the question asked for
// them also stands for their flag while it is open.
void MapCreator::OpenDialogsFromToolbar(const Vireo::Engine& engine, Fade& fade) {
    const bool pressed = engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT);
    const bool saveKeys = ControlHeld(engine) && engine.keyboard.IsKeyHeld(SDLK_s);
    const auto askedFor = [this](AfterUnsaved then) {
        return IsShown(EditorDialog::UNSAVED) && afterUnsaved == then;
    };
    if (newButton.clicked && !IsShown(EditorDialog::NEW_MAP) && !askedFor(AfterUnsaved::NEW_MAP)) {
        AskBefore(AfterUnsaved::NEW_MAP, fade);
    }
    if ((saveButton.hovered && !IsShown(EditorDialog::SAVE) && pressed) || saveKeys) {
        ShowDialog(EditorDialog::SAVE);
    }
    if ((saveAsButton.hovered && !IsShown(EditorDialog::SAVE_AS) && pressed) ||
        (saveKeys && ShiftHeld(engine))) {
        ShowDialog(EditorDialog::SAVE_AS);
    }
    if (openButton.clicked && !IsShown(EditorDialog::OPEN) && !askedFor(AfterUnsaved::OPEN)) {
        AskBefore(AfterUnsaved::OPEN, fade);
    }
    if (configureButton.clicked && !IsShown(EditorDialog::CONFIGURE)) {
        ShowDialog(EditorDialog::CONFIGURE);
        configureDialog.Fill(world);
    }
}

void MapCreator::Update(Vireo::Engine& engine, Fade& fade) {
    // Before anything that returns early: the toolbar is drawn behind every dialog, and the
    // tests find its buttons where they are placed.
    PlaceToolbar(engine);
    if (leaving) {
        SwitchWhenCovered(engine, fade);
        return;
    }
    if (WaitingAfterTest(engine)) {
        return;
    }
    OfferRecoveredWork();
    // These two wait for an answer: until then the toolbar, the keys and the map do nothing,
    // and Escape leaves them open.
    if (IsShown(EditorDialog::RECOVERY) || IsShown(EditorDialog::KEEP_FAILED)) {
        UpdateShownDialog(engine, fade);
        return;
    }
    EndStrokeOnRelease(engine);
    if (!AnyDialogOpen()) {
        ChooseTileWithWheel(engine);
    }
    // Also above an open dialog: the toolbar switches between dialogs.
    UpdateToolbar(engine);
    if (!AnyDialogOpen()) {
        Scroll(engine);
    }
    LeaveOnEscape(engine, fade);
    // A dialog's text box keeps its own keys.
    if (!AnyDialogOpen()) {
        UndoOrRedoOnKeys(engine);
    }
    if (MayEdit(engine)) {
        Edit(engine);
    }
    OpenDialogsFromToolbar(engine, fade);
    UpdateShownDialog(engine, fade);
    GoOnOnceSaved(fade);
    WatchCheck(engine);
    TestOrCheckFromToolbar(engine);
}

// Only the dialog open at the start runs this tick, also when its choice opens another.
void MapCreator::UpdateShownDialog(Vireo::Engine& engine, Fade& fade) {
    switch (shownDialog) {
        case EditorDialog::SAVE:
        case EditorDialog::SAVE_AS:
            saveDialog.Update(*this, engine);
            break;
        case EditorDialog::OPEN:
            openDialog.Update(*this, engine);
            break;
        case EditorDialog::NEW_MAP:
            newDialog.Update(*this, engine);
            break;
        case EditorDialog::CONFIGURE:
            configureDialog.Update(*this, engine);
            break;
        case EditorDialog::UNSAVED:
            UpdateUnsavedDialog(engine, fade);
            break;
        case EditorDialog::RECOVERY:
            UpdateRecoveryDialog(engine);
            break;
        case EditorDialog::KEEP_FAILED:
            UpdateKeepFailedDialog(engine);
            break;
        case EditorDialog::NONE:
            break;
    }
}

void MapCreator::DrawShownDialog(Vireo::Engine& engine) {
    switch (shownDialog) {
        case EditorDialog::SAVE:
        case EditorDialog::SAVE_AS:
            saveDialog.Draw(*this, engine);
            break;
        case EditorDialog::OPEN:
            openDialog.Draw(*this, engine);
            break;
        case EditorDialog::NEW_MAP:
            newDialog.Draw(*this, engine);
            break;
        case EditorDialog::CONFIGURE:
            configureDialog.Draw(*this, engine);
            break;
        case EditorDialog::UNSAVED:
            unsavedDialog.Draw(engine);
            break;
        case EditorDialog::RECOVERY:
            recoveryDialog.Draw(engine);
            break;
        case EditorDialog::KEEP_FAILED:
            keepFailedQuestion.Draw(engine);
            break;
        case EditorDialog::NONE:
            break;
    }
}

void MapCreator::DrawPreview(Vireo::TextureManager& tileTextures, Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const Rect square = PreviewSquare(display);
    display.FillRect(square, PREVIEW_COLOR);
    {
        const Vireo::CameraOff windowPixels(display);
        display.DrawTexture(tileTextures.GetTexture(static_cast<std::uint32_t>(selectedTile)),
                            square);
    }
    display.OutlineRect(square, DialogLook::INK_COLOR);
}

Vireo::PictureKey MapCreator::Picture(const Vireo::Engine& engine) const {
    Vireo::PictureKey key;
    key.Add(engine.display->camera).Add(selectedTile).Add(world.width).Add(world.height);
    key.Add(static_cast<std::int64_t>(shownDialog)).Add(portalPending).Add(leaving);
    key.Add(saveDialog.askingToReplace);
    // A check's verdict and route arrive from its worker, and a notice times out, with no
    // input at all.
    key.Add(check.Running()).Add(check.HasRoute());
    key.Add(static_cast<std::int64_t>(std::hash<std::string>{}(StatusLine())));
    key.Add(static_cast<std::int64_t>(history.UndoCount()));
    key.Add(static_cast<std::int64_t>(history.RedoCount()));
    // The caret blinks by the clock, twice a second.
    const double now = Vireo::GetTime();
    for (const Vireo::GUITextBox* box :
         {&saveDialog.nameBox, &newDialog.widthBox, &newDialog.heightBox,
          &configureDialog.lightLevelBox, &configureDialog.decayRateBox,
          &configureDialog.lightWorthBox}) {
        key.Add(box->BlinkPhase(now));
    }
    return key;
}

bool MapCreator::PictureIsStill(const Vireo::Engine& engine) const {
    return Picture(engine) == drawnPicture;
}

void MapCreator::Draw(Vireo::TextureManager& tileTextures, Vireo::Engine& engine) {
    mapView.Draw(world, tileTextures, engine);
    check.DrawRoute(engine);
    newButton.Draw(engine);
    openButton.Draw(engine);
    saveButton.Draw(engine);
    saveAsButton.Draw(engine);
    configureButton.Draw(engine);
    playButton.Draw(engine);
    checkButton.Draw(engine);
    DrawPreview(tileTextures, engine);
    DrawShownDialog(engine);
    DrawStatusLine(engine);
}

bool MapCreator::HasStartTile() const {
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            if (world.tiles.Type(column, row) == TILE_START) {
                return true;
            }
        }
    }
    return false;
}

void MapCreator::AskForTest(const Vireo::Engine& engine) {
    if (!HasStartTile()) {
        notice = Vireo::TrMark("Place a start tile first.");
        noticeTicksLeft = NOTICE_TICKS;
        Vireo::Log::Write(notice);
        return;
    }
    testRequested = true;
    cameraBeforeTest = engine.display->camera;
}

bool MapCreator::TakeTestRequest() {
    const bool requested = testRequested;
    testRequested = false;
    return requested;
}

void MapCreator::ResumeAfterTest(Vireo::Engine& engine) {
    engine.display->camera.x = cameraBeforeTest.x;
    engine.display->camera.y = cameraBeforeTest.y;
    waitingAfterTest = true;
}

// The Escape or the click on Back that ended the test is still down when the editor comes
// back: as an editor input it would close the open dialog or paint where the pointer is.
bool MapCreator::WaitingAfterTest(const Vireo::Engine& engine) {
    if (!waitingAfterTest) {
        return false;
    }
    const Vireo::Mouse& mouse = engine.mouse;
    waitingAfterTest =
        engine.keyboard.IsKeyHeld(SDLK_ESCAPE) || mouse.IsButtonHeld(SDL_BUTTON_LEFT) ||
        mouse.IsButtonHeld(SDL_BUTTON_MIDDLE) || mouse.IsButtonHeld(SDL_BUTTON_RIGHT);
    return waitingAfterTest;
}

// Play and Check act on the press, as Save does, so that a held button does not start them
// again in every tick.
void MapCreator::TestOrCheckFromToolbar(const Vireo::Engine& engine) {
    const bool pressed = engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT);
    if (engine.keyboard.IsKeyPressed(SDLK_F5) || (playButton.hovered && pressed)) {
        AskForTest(engine);
    }
    if (engine.keyboard.IsKeyPressed(SDLK_F6) || (checkButton.hovered && pressed)) {
        RunCheck();
    }
    if (noticeTicksLeft > 0) {
        --noticeTicksLeft;
    }
}

// F6 with a route on the map takes it away; otherwise it checks the map as it is now.
void MapCreator::RunCheck() {
    if (check.HasRoute()) {
        check.Forget();
        return;
    }
    checkedRevision = history.Revision();
    check.Start(world);
}

// An edit makes the check's answer one about a map that is gone: looked at before the verdict
// is collected, so that a check that happens to finish in the tick of an edit is dropped too.
void MapCreator::WatchCheck(Vireo::Engine& engine) {
    if (history.Revision() != checkedRevision) {
        checkedRevision = history.Revision();
        if (check.Running()) {
            check.CancelForEdit();
        } else {
            check.Forget();
        }
    }
    if (check.Poll()) {
        // A check that gave up has shown no way to the finish either.
        engine.audio.PlaySoundEffect(check.HasRoute() ? AssetKeys::CAN_FINISH_SOUND
                                                      : AssetKeys::CANNOT_FINISH_SOUND);
    }
}

std::string MapCreator::StatusLine() const {
    return noticeTicksLeft > 0 ? notice : check.Line();
}

Vireo::WideString MapCreator::ShownStatusLine() const {
    return noticeTicksLeft > 0 ? Vireo::Tr(notice.c_str()) : check.ShownLine();
}

void MapCreator::DrawStatusLine(Vireo::Engine& engine) {
    const Vireo::WideString text = ShownStatusLine();
    if (text.empty()) {
        return;
    }
    Vireo::Font* font = engine.fonts.GetFont(SMALL_FONT);
    if (font == nullptr) {
        return;
    }
    Vireo::Display& display = *engine.display;
    const int width = display.GetWindowWidth();
    const int height = display.GetWindowHeight();
    // A long verdict wraps, and the bar grows upwards to hold it.
    const Vireo::WideString lines = font->Wrapped(text, width - 2 * STATUS_MARGIN);
    const int barHeight = STATUS_HEIGHT + font->GetTextSize(lines).h - font->lineHeight;
    const Rect bar(0, height - barHeight, width, barHeight);
    display.FillRect(bar, PREVIEW_COLOR);
    display.NotePanel(bar);
    const Vireo::CameraOff windowPixels(display);
    display.DrawText(font, lines, Rect(STATUS_MARGIN, bar.y + STATUS_MARGIN / 2, 0, 0),
                     STATUS_TEXT_COLOR, Vireo::ALIGN_LEFT);
}

}  // namespace Tessaly
