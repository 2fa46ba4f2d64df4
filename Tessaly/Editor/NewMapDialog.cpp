#include "Tessaly/Editor/NewMapDialog.h"

#include <string>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;

// Six digits fit an int with room to spare, and a width times a height fits 64 bits.
constexpr unsigned SIZE_DIGITS = 6;

std::int64_t DecimalValue(const Vireo::WideString& digits) {
    std::int64_t value = 0;
    for (const char16_t digit : digits) {
        if (digit >= u'0' && digit <= u'9') {
            value = value * 10 + (digit - u'0');
        }
    }
    return value;
}

}  // namespace

NewMapDialog::NewMapDialog() {
    for (Vireo::GUITextBox* box : {&widthBox, &heightBox}) {
        box->fontKey = SMALL_FONT;
        box->maxLength = SIZE_DIGITS;
        box->digitsOnly = true;
    }
    createButton.SetText(Vireo::Tr("Create"));
    createButton.fontKey = SMALL_FONT;
}

void NewMapDialog::Clear() {
    for (Vireo::GUITextBox* box : {&widthBox, &heightBox}) {
        box->SetFocused(false);
        box->SetText(u"");
    }
    problem.clear();
}

bool NewMapDialog::Create(MapCreator& editor) {
    const std::int64_t width = DecimalValue(widthBox.GetText());
    const std::int64_t height = DecimalValue(heightBox.GetText());
    // Six digits each would allow a trillion tiles: a size the map files cannot hold is
    // refused here, with the dialog left open to correct it, instead of being half-made.
    if (const char* reason = World::SizeProblem(width, height)) {
        LOG_ERROR("Couldn't create a map of " + std::to_string(width) + " x " +
                  std::to_string(height) + " tiles! " + reason);
        problem = width < 1 || height < 1 ? Vireo::Tr("Width and height start at 1.")
                                          : Vireo::Tr("At most 16777216 tiles in all.");
        return false;
    }
    // Without memory for the grid the map in the editor stays as it is, name and all: walling
    // and renaming it would throw away the designer's work for a map that was never made.
    bool created = false;
    editor.history.ReplaceMap(EditKind::NEW_MAP, "new map", editor.Edited(), [&] {
        if (!editor.world.Resize(static_cast<int>(width), static_cast<int>(height))) {
            return false;
        }
        editor.world.MakeWalledEmpty();
        editor.hasFileName = false;
        editor.mapName = "Untitled";
        created = true;
        return true;
    });
    if (!created) {
        problem = Vireo::Tr("Not enough memory for that size.");
        return false;
    }
    editor.FinishDialog(EditorDialog::NEW_MAP);
    Clear();
    return true;
}

void NewMapDialog::MoveFocusOnTab(const Vireo::Engine& engine) {
    if (!engine.keyboard.IsKeyPressed(SDLK_TAB)) {
        return;
    }
    if (widthBox.IsFocused()) {
        widthBox.SetFocused(false);
        heightBox.SetFocused(true);
    } else if (heightBox.IsFocused()) {
        heightBox.SetFocused(false);
        widthBox.SetFocused(true);
    }
}

void NewMapDialog::Update(MapCreator& editor, Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    widthBox.SetRect(Rect(halfWidth - 100, halfHeight - 40, 80, 30));
    widthBox.Update(engine);
    heightBox.SetRect(Rect(halfWidth + 20, halfHeight - 40, 80, 30));
    heightBox.Update(engine);
    createButton.SetRect(LeftButtonRect(halfWidth, halfHeight + 20));
    createButton.Update(engine);
    editor.cancelButton.SetRect(RightButtonRect(halfWidth, halfHeight + 20));
    editor.cancelButton.Update(engine);
    if (IsActivated(editor.cancelButton, engine)) {
        editor.CloseDialogs();
    }
    if (IsActivated(createButton, engine) && !widthBox.GetText().empty() &&
        !heightBox.GetText().empty()) {
        Create(editor);
    }
    MoveFocusOnTab(engine);
}

void NewMapDialog::Draw(MapCreator& editor, Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    const int halfHeight = display.GetWindowHeight() / 2;
    DrawPanel(display, CentredPanel(halfWidth, halfHeight, DialogLook::SHORT_PANEL_HEIGHT));
    widthBox.Draw(engine);
    heightBox.Draw(engine);
    editor.cancelButton.Draw(engine);
    createButton.Draw(engine);
    DrawNotice(engine, problem, halfWidth, halfHeight + 52);
}

}  // namespace Tessaly
