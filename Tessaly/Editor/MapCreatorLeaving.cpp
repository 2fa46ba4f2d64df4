// The editor's ways out without losing work: Escape to the main menu, New and Open, each with
// the question about unsaved edits, and the recovery map that a quit leaves for the next run. Kept
// apart from the editing itself in MapCreator.cpp.
#include <cstdio>  // Required for: std::rename(), std::remove()
#include <optional>
#include <string>
#include <vector>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/UI/Fade.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Log;

namespace {

// What the editor holds after start-up, and after its edits were discarded.
constexpr int FRESH_MAP_SIZE = 32;

// This game's own: another game running at the same time writes a recovery map of its own.
std::optional<std::string> RecoveryPath() {
    const std::optional<std::string> directory = GetMapDirectory();
    if (!directory) {
        return std::nullopt;
    }
    return *directory + OwnRecoveryFileName();
}

// An older file of that name is replaced.
void PutAside(const std::string& path) {
    // ".recovery.sav" becomes ".recovery.bad", and a game's own ".recovery-<...>.sav" likewise.
    const std::string aside = path.substr(0, path.size() - std::string(".sav").size()) + ".bad";
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        LOG_ERROR("Couldn't put the recovery map aside as " + aside + "!");
        return;
    }
    Log::Write("Put the recovery map aside as " + aside);
}

void Remove(const std::string& path) {
    if (std::remove(path.c_str()) != 0) {
        LOG_ERROR("Couldn't remove the recovery map " + path + "!");
    }
}

}  // namespace

// Escape closes what is open, or abandons a pending link; only with nothing of the kind does
// it leave. The Escape that opened the question is still held in the ticks after it, so only
// a new press takes the question away again.
void MapCreator::LeaveOnEscape(const Vireo::Engine& engine, Fade& fade) {
    const Vireo::Keyboard& keys = engine.keyboard;
    const bool pressed = keys.IsKeyPressed(SDLK_ESCAPE);
    const bool wantsToLeave = pressed && !AnyDialogOpen() && !portalPending;
    const bool keepQuestion = IsShown(EditorDialog::UNSAVED) && !pressed;
    if (keys.IsKeyHeld(SDLK_ESCAPE) && !keepQuestion) {
        CloseDialogs();
    }
    if (wantsToLeave) {
        AskToLeave(fade);
    }
}

void MapCreator::AskToLeave(Fade& fade) {
    AskBefore(AfterUnsaved::LEAVE, fade);
}

void MapCreator::AskBefore(AfterUnsaved then, Fade& fade) {
    if (history.IsSaved()) {
        GoOn(then, fade);
        return;
    }
    ShowDialog(EditorDialog::UNSAVED);
    afterUnsaved = then;
}

void MapCreator::GoOn(AfterUnsaved then, Fade& fade) {
    switch (then) {
        case AfterUnsaved::LEAVE:
            Leave(fade);
            break;
        case AfterUnsaved::NEW_MAP:
            ShowDialog(EditorDialog::NEW_MAP);
            break;
        case AfterUnsaved::OPEN:
            ShowDialog(EditorDialog::OPEN);
            break;
    }
}

// Covers the window from wherever the fade stands, also from one still uncovering the editor.
void MapCreator::Leave(Fade& fade) {
    CloseDialogs();
    // Its verdict would be about a map nobody is looking at, and its worker would go on
    // searching behind the menus.
    check.Abandon();
    fade.active = true;
    fade.rising = true;
    leaving = true;
}

void MapCreator::SwitchWhenCovered(Vireo::Engine& engine, const Fade& fade) {
    if (fade.rising) {
        return;
    }
    leaving = false;
    engine.screens.back() = SCREEN_MAIN_MENU;
}

// Discard before New or Open lets the edits go only when the map is replaced: the dialog that
// replaces it can still be cancelled, and then the edits are there as they were. A restored
// recovery map goes at once, though: the designer has said that its work may go.
void MapCreator::UpdateUnsavedDialog(Vireo::Engine& engine, Fade& fade) {
    switch (unsavedDialog.Update(engine)) {
        case UnsavedDialog::Choice::SAVE:
            FinishDialog(EditorDialog::UNSAVED);
            SaveThenGoOn(afterUnsaved);
            break;
        case UnsavedDialog::Choice::DISCARD:
            FinishDialog(EditorDialog::UNSAVED);
            if (afterUnsaved == AfterUnsaved::LEAVE) {
                DiscardMap();
            } else {
                ForgetRestoredRecovery();
            }
            GoOn(afterUnsaved, fade);
            break;
        case UnsavedDialog::Choice::CANCEL:
            FinishDialog(EditorDialog::UNSAVED);
            break;
        case UnsavedDialog::Choice::NONE:
            break;
    }
}

// Through the save dialog, as Save on the toolbar does: at once for a map with a name, after
// asking for one otherwise.
void MapCreator::SaveThenGoOn(AfterUnsaved then) {
    ShowDialog(EditorDialog::SAVE);
    afterSave = then;
}

// Once the save dialog has closed: a save that failed or was cancelled keeps the editor as it
// is, and the log or the dialog has said why.
void MapCreator::GoOnOnceSaved(Fade& fade) {
    if (!afterSave || IsShown(EditorDialog::SAVE) || IsShown(EditorDialog::SAVE_AS)) {
        return;
    }
    const AfterUnsaved then = *afterSave;
    afterSave.reset();
    if (history.IsSaved()) {
        GoOn(then, fade);
    }
}

void MapCreator::DiscardMap() {
    world.Resize(FRESH_MAP_SIZE, FRESH_MAP_SIZE);
    world.MakeWalledEmpty();
    hasFileName = false;
    mapName = "Untitled";
    history.Clear();
    history.MarkSaved();
    Log::Write("Discarded the unsaved edits");
    ForgetRestoredRecovery();
}

void MapCreator::NoteSaved() {
    history.MarkSaved();
    ForgetRestoredRecovery();
}

void MapCreator::ForgetRestoredRecovery() {
    if (!restoredRecovery) {
        return;
    }
    Log::Write("Removed the recovery map " + *restoredRecovery);
    Remove(*restoredRecovery);
    restoredRecovery.reset();
}

KeepResult MapCreator::KeepUnsavedWork() {
    if (history.IsSaved()) {
        return KeepResult::NOTHING_TO_KEEP;
    }
    const std::optional<std::string> path = RecoveryPath();
    if (!path) {
        LOG_ERROR("Couldn't keep the unsaved map! There is no map directory");
        keepFailure = "there is no map directory";
        return KeepResult::FAILED;
    }
    Log::Write("Keeping the unsaved map in " + *path);
    if (!world.Save(Vireo::Utf8ToWide(*path), &keepFailure)) {
        return KeepResult::FAILED;
    }
    // This game's own recovery map now holds the restored work and what came after it: a
    // restored map of another name would only be offered again beside it.
    if (restoredRecovery && *restoredRecovery != *path) {
        Remove(*restoredRecovery);
    }
    // Written again from the editor: a save or discard from here on concerns newer work.
    restoredRecovery.reset();
    return KeepResult::KEPT;
}

// The test-play, if one runs, has been ended by the screen manager.
void MapCreator::HoldQuitForLostWork(Vireo::Engine& engine) {
    leaving = false;
    engine.screens.back() = SCREEN_EDITOR;
    ShowDialog(EditorDialog::KEEP_FAILED);
    // Translators: the system's reason, in English, follows.
    keepFailedQuestion.question =
        Vireo::TrFill("Your unsaved map could not be kept: %s.", {keepFailure});
}

bool MapCreator::TakeQuitAnyway() {
    const bool chosen = quitAnyway;
    quitAnyway = false;
    return chosen;
}

void MapCreator::UpdateKeepFailedDialog(Vireo::Engine& engine) {
    const std::optional<std::size_t> answer = keepFailedQuestion.Update(engine);
    if (!answer) {
        return;
    }
    FinishDialog(EditorDialog::KEEP_FAILED);
    // The answers are "Quit anyway" and "Back to the editor", in that order.
    if (*answer == 0) {
        Log::Write("Quitting without keeping the unsaved map");
        quitAnyway = true;
    }
}

void MapCreator::FindRecoveryMaps() {
    const std::optional<std::string> directory = GetMapDirectory();
    if (!directory) {
        return;
    }
    for (const std::string& name : RecoveryFilesOf(ListDirectory(*directory))) {
        recoveryPaths.push_back(*directory + name);
    }
}

// Each recovery map found at the start is offered in turn, whenever the editor holds nothing
// unsaved: a restored map is saved or discarded before the next one could replace it. A
// recovery map that does not load would be offered at every start and restore nothing: it goes
// aside instead, where a person can still look at it.
void MapCreator::OfferRecoveredWork() {
    if (!recoveryChecked) {
        recoveryChecked = true;
        FindRecoveryMaps();
    }
    while (!recoveryPaths.empty() && !AnyDialogOpen() && !portalPending && history.IsSaved()) {
        const std::string& path = recoveryPaths.front();
        World trial;
        if (trial.Load(Vireo::Utf8ToWide(path))) {
            Log::Write("Found unsaved work in " + path);
            ShowDialog(EditorDialog::RECOVERY);
            return;
        }
        LOG_ERROR("Couldn't load the recovery map " + path + "! It is not offered");
        PutAside(path);
        recoveryPaths.erase(recoveryPaths.begin());
    }
}

void MapCreator::UpdateRecoveryDialog(Vireo::Engine& engine) {
    const RecoveryDialog::Choice choice = recoveryDialog.Update(engine);
    if (choice == RecoveryDialog::Choice::NONE) {
        return;
    }
    FinishDialog(EditorDialog::RECOVERY);
    if (recoveryPaths.empty()) {
        return;
    }
    const std::string path = recoveryPaths.front();
    recoveryPaths.erase(recoveryPaths.begin());
    if (choice == RecoveryDialog::Choice::RESTORE) {
        RestoreRecovery(path);
    } else {
        Log::Write("Discarded the unsaved work in " + path);
        Remove(path);
    }
}

// Restored as a map of its own, without a name and not saved; undo brings back the one that
// was in the editor.
void MapCreator::RestoreRecovery(const std::string& path) {
    bool loaded = false;
    history.ReplaceMap(EditKind::OPEN, "restore unsaved work", Edited(), [&] {
        loaded = world.Load(Vireo::Utf8ToWide(path));
        if (!loaded) {
            return false;
        }
        hasFileName = false;
        mapName = "Untitled";
        return true;
    });
    if (!loaded) {
        PutAside(path);
        return;
    }
    Log::Write("Restored the unsaved work from " + path);
    restoredRecovery = path;
}

}  // namespace Tessaly
