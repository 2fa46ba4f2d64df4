/*
 * Keeps a private copy of a generated level so that it can be started again, and passes its result
 * on to the progress records. Begin fills the copy and resets the keep button for the new level;
 * CopyInto hands out fresh copies from then on. In a tick, UpdateKeep must come before
 * KeepWhenPressed, which acts on the click state left in the button. A request for another level
 * waits here until TakeRequest collects it.
 */
#include "Tessaly/Play/GeneratedPlay.h"

#include "Tessaly/Files/LevelKeeper.h"
#include "Tessaly/Files/Progress.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Tessaly/World/LoadedCopy.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

// Below the panel's row of "Main Menu" and the way on.
constexpr int KEEP_BELOW_ROW = 70;
constexpr const char* KEEP_CAPTION = Vireo::TrMark("Keep this level");

}  // namespace

GeneratedPlay::GeneratedPlay() {
    StyleCaptionButton(keepButton, Vireo::Tr(KEEP_CAPTION));
    keepButton.autoSize = true;
}

// The copy is built aside and moved in only once complete, so a failed Begin leaves the level,
// info and keptName of the one before untouched.
bool GeneratedPlay::Begin(const World& made, const GeneratedLevel& wanted) {
    auto copy = std::make_unique<World>(World::Blank{});
    if (!MakeLoadedCopy(made, *copy)) {
        LOG_ERROR("Couldn't start the level! There is not enough memory for a copy of it.");
        return false;
    }
    level = std::move(copy);
    info = wanted;
    keptName.clear();
    keepButton.SetText(Vireo::Tr(KEEP_CAPTION));
    return true;
}

// Also false while no level is held, that is, before a Begin has succeeded.
bool GeneratedPlay::CopyInto(World& world) const {
    return level != nullptr && MakeLoadedCopy(*level, world);
}

// The light and ticks count only for a daily level; an endless pass ignores both.
void GeneratedPlay::RecordPass(Progress& progress, float lightLeft, std::int32_t ticks) const {
    if (IsDaily()) {
        progress.generated.RecordDailyPass(info.date, lightLeft, ticks);
    } else {
        progress.generated.PassEndlessLevel();
    }
}

void GeneratedPlay::RecordFailure(Progress& progress) const {
    if (!IsDaily()) {
        progress.generated.EndEndlessRun();
    }
}

// Empties the slot as it hands the request over, so one request starts one level.
std::optional<GeneratedLevel> GeneratedPlay::TakeRequest() {
    std::optional<GeneratedLevel> taken = request;
    request.reset();
    return taken;
}

void GeneratedPlay::RequestNextEndless(const Progress& progress) {
    Request(GeneratedLevel::Endless(progress.generated.endlessRun, GeneratedLevel::RandomSeed()));
}

void GeneratedPlay::UpdateKeep(Vireo::Engine& engine, int panelRow) {
    const Vireo::Font* font = engine.fonts.PeekFont(AssetKeys::LARGE_FONT);
    const int captionWidth = font != nullptr ? font->GetTextSize(keepButton.text).w : 0;
    // Centred by the caption's measured width: 200 pixels in a 640-pixel window puts the left edge
    // at 320 - 100 = 220.
    keepButton.SetRect(Vireo::Rect(engine.display->GetWindowWidth() / 2 - captionWidth / 2,
                                   panelRow + KEEP_BELOW_ROW, 0, 0));
    // Kept once: a second press would only make a numbered copy of the same level.
    keepButton.enabled = keptName.empty();
    keepButton.Update(engine);
}

void GeneratedPlay::KeepWhenPressed(const std::string& dataFolder) {
    if (keepButton.clicked && keptName.empty()) {
        Keep(dataFolder);
    }
}

// Every outcome is told in the button's own caption. Without a folder or a level, keptName stays
// empty and the button stays enabled.
void GeneratedPlay::Keep(const std::string& dataFolder) {
    if (dataFolder.empty() || level == nullptr) {
        keepButton.SetText(Vireo::Tr("No folder to keep it in"));
        return;
    }
    std::string reason;
    if (!LevelKeeper::Keep(dataFolder, info.KeepName(), *level, keptName, reason)) {
        keepButton.SetText(Vireo::TrFill("Could not keep it: %s", {reason}));
        return;
    }
    // Translators: the file name the level was saved under.
    keepButton.SetText(Vireo::TrFill("Kept as %s", {keptName}));
}

void GeneratedPlay::DrawKeep(Vireo::Engine& engine) {
    keepButton.Draw(engine);
}

}  // namespace Tessaly
