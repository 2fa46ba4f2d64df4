#include "Tessaly/Editor/SaveDialog.h"

#include <filesystem>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Log;
using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;

// The log line says why; the dialog only has to say that nothing was saved.
constexpr const char* WRITE_FAILED = Vireo::TrMark("The map could not be written.");

// Control characters would garble the log line that names a refused name.
std::string Printable(const std::string& name) {
    std::string shown;
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            static const char HEX[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += HEX[c >> 4];
            shown += HEX[c & 0xF];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// Whether saving as name would write over a map that is not the one in the editor.
bool TakesAnotherMap(const MapCreator& editor, const std::string& name) {
    if (editor.hasFileName && name == editor.mapName) {
        return false;
    }
    const std::optional<std::string> directory = GetMapDirectory();
    std::error_code error;
    return directory && std::filesystem::is_regular_file(*directory + name + ".sav", error);
}

}  // namespace

SaveDialog::SaveDialog() {
    nameBox.fontKey = SMALL_FONT;
}

void SaveDialog::Clear() {
    nameBox.SetFocused(false);
    nameBox.SetText(u"");
    problem.clear();
    askingToReplace = false;
}

bool SaveMapAs(MapCreator& editor, const std::string& name) {
    const std::optional<std::string> directory = GetMapDirectory();
    if (!directory) {
        Log::Write("Saving failed!");
        return false;
    }
    const std::string path = *directory + name + ".sav";
    Log::Write("Saving as " + path);
    if (!editor.world.Save(Vireo::Utf8ToWide(path))) {
        return false;
    }
    editor.NoteSaved();
    return true;
}

bool SaveDialog::SaveUnderCurrentName(MapCreator& editor) {
    // A name that could never be typed in the dialog (an empty one above all) would save
    // nothing, or somewhere else, while the designer believes the work is safe: say so, and
    // ask for a name as for a map that has none.
    if (const char* reason = MapNameProblem(editor.mapName)) {
        LOG_ERROR("Couldn't save map! The name \"" + Printable(editor.mapName) +
                  "\" is refused: " + reason);
        editor.hasFileName = false;
        problem = Vireo::Tr(reason);
        return false;
    }
    if (!SaveMapAs(editor, editor.mapName)) {
        // Asked again as a name, so that Save retries once instead of on every tick; the
        // name is kept in the box for that.
        editor.hasFileName = false;
        nameBox.SetText(Vireo::Utf8ToWide(editor.mapName));
        problem = Vireo::Tr(WRITE_FAILED);
        return false;
    }
    editor.FinishDialog(EditorDialog::SAVE);
    Clear();
    return true;
}

void SaveDialog::Confirm(MapCreator& editor, bool replacing) {
    const std::string name = Vireo::WideToUtf8(nameBox.GetText());
    // The name becomes a file name inside the map directory: anything that would make it a
    // path elsewhere, or a hidden or special entry, is refused before anything is written, and
    // the dialog stays open with the text so that it can be corrected.
    if (const char* reason = MapNameProblem(name)) {
        LOG_ERROR("Couldn't save map! The name \"" + Printable(name) + "\" is refused: " + reason);
        problem = Vireo::Tr(reason);
        return;
    }
    if (!replacing && TakesAnotherMap(editor, name)) {
        // Translators: the name of the map that is already saved.
        replaceQuestion.question = Vireo::TrFill("%s exists. Replace it?", {name});
        askingToReplace = true;
        return;
    }
    // A map that was not written keeps the dialog open with its name, so the designer knows
    // the work is not safe yet and can try again or choose another name.
    if (!SaveMapAs(editor, name)) {
        problem = Vireo::Tr(WRITE_FAILED);
        return;
    }
    editor.FinishDialog(EditorDialog::SAVE);
    editor.FinishDialog(EditorDialog::SAVE_AS);
    editor.mapName = name;
    editor.hasFileName = true;
    Clear();
}

// The answers are "Replace" and "Cancel", in that order.
void SaveDialog::UpdateReplaceQuestion(MapCreator& editor, Vireo::Engine& engine) {
    const std::optional<std::size_t> answer = replaceQuestion.Update(engine);
    if (!answer) {
        return;
    }
    askingToReplace = false;
    if (*answer == 0) {
        Confirm(editor, true);
    }
}

void SaveDialog::Update(MapCreator& editor, Vireo::Engine& engine) {
    if (editor.IsShown(EditorDialog::SAVE) && editor.hasFileName && SaveUnderCurrentName(editor)) {
        return;
    }
    if (askingToReplace) {
        UpdateReplaceQuestion(editor, engine);
        return;
    }
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    editor.confirmButton.SetText(editor.IsShown(EditorDialog::SAVE) ? Vireo::Tr("Save")
                                                                    : Vireo::Tr("Save As"));
    editor.confirmButton.SetRect(LeftButtonRect(halfWidth, halfHeight + 20));
    editor.confirmButton.Update(engine);
    editor.cancelButton.SetRect(RightButtonRect(halfWidth, halfHeight + 20));
    editor.cancelButton.Update(engine);
    nameBox.SetRect(Rect(halfWidth - 100, halfHeight - 40, 200, 35));
    nameBox.Update(engine);
    if (IsActivated(editor.cancelButton, engine)) {
        editor.CloseDialogs();
    }
    if (IsActivated(editor.confirmButton, engine) && !nameBox.GetText().empty()) {
        Confirm(editor, false);
    }
}

void SaveDialog::Draw(MapCreator& editor, Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    const int halfHeight = display.GetWindowHeight() / 2;
    DrawPanel(display, CentredPanel(halfWidth, halfHeight, DialogLook::SHORT_PANEL_HEIGHT));
    nameBox.Draw(engine);
    editor.confirmButton.Draw(engine);
    editor.cancelButton.Draw(engine);
    DrawNotice(engine, problem, halfWidth, halfHeight + 52);
    if (askingToReplace) {
        replaceQuestion.Draw(engine);
    }
}

}  // namespace Tessaly
