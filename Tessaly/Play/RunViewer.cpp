/*
 * Plays a kept run again by feeding its recorded holds and view sizes, tick by tick, through the
 * same level rules that play uses. Open loads the record and the map and leaves a line in problem
 * when either is unusable; that line alone decides whether Update advances the run and whether
 * Draw shows the level or the message. StepOn is the one place where the run moves on, for normal
 * speed, single steps and seeking alike. The position in the holds and the state of the level must
 * therefore change together, which is why going back starts over through Restart.
 */
#include "Tessaly/Play/RunViewer.h"

#include <SDL_keycode.h>  // Required for: SDLK_SPACE, SDLK_1, SDLK_KP_1
#include <SDL_mixer.h>    // Required for: Mix_FadeOutMusic()

#include <tuple>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/Play/GameScreen.h"
#include "Tessaly/Runs/BestRuns.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Tessaly/UI/Fade.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"
#include "Vireo/TextureManager.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::LARGE_FONT;
using AssetKeys::SMALL_FONT;

// These are kept in English in problem, so the log gets them as they stand and DrawProblem
// translates them when drawing.
constexpr const char* NO_RUN_LINE = Vireo::TrMark("There is no kept run of this level.");
constexpr const char* DAMAGED_LINE = Vireo::TrMark("This run could not be read.");
constexpr const char* NO_LEVEL_LINE = Vireo::TrMark("This level could not be loaded.");
constexpr const char* KEYS_LINE = Vireo::TrMark(
    "Space pauses, Left and Right step while paused, 1 2 4 set the speed, Esc leaves");
// Under the light bar, as the test-play's line sits.
constexpr int CAPTION_Y = 28;
constexpr int TICK_LINE_Y = 68;
constexpr int KEYS_LINE_LIFT = 30;
constexpr int MUSIC_FADE_MS = 1500;

}  // namespace

// The old problem and record go first, so nothing of an earlier viewing decides this one. After a
// failed Load the run is not restarted, and the filled problem keeps Update and Draw away from it.
void RunViewer::Open(int number, const std::string& dataFolder) {
    level = number;
    paused = false;
    speed = 1;
    problem.clear();
    record = RunRecord();
    if (!Load(number, dataFolder)) {
        Vireo::Log::Write("The best run of level " + std::to_string(number) +
                          " is not played: " + problem);
        return;
    }
    Vireo::Log::Write("Watching the best run of level " + std::to_string(number));
    Restart();
}

// The record is read before the level, as its map hash is what the level file is checked against.
// Each failure sets problem before returning false, since an empty problem means the run can be
// played.
bool RunViewer::Load(int number, const std::string& dataFolder) {
    if (dataFolder.empty()) {
        problem = NO_RUN_LINE;
        return false;
    }
    // Read logs a damaged run and sets it aside as ".bad".
    switch (BestRuns::Read(dataFolder, number, record)) {
        case BestRuns::Kept::MISSING:
            problem = NO_RUN_LINE;
            return false;
        case BestRuns::Kept::DAMAGED:
            problem = DAMAGED_LINE;
            return false;
        case BestRuns::Kept::READ:
            break;
    }
    const std::string path = GameScreen::LevelPath(number);
    std::string hash;
    std::string reason;
    if (!RunFile::HashFile(path, hash, reason) || !map.Load(Vireo::Utf8ToWide(path))) {
        problem = NO_LEVEL_LINE;
        return false;
    }
    // The same keys on another version of the level would play another game.
    if (hash != record.mapHash) {
        problem = BestRuns::MISMATCH_LINE;
        return false;
    }
    return true;
}

// Resets the level, the avatar and the place in the holds together; if one were left behind, the
// keys would fall on the wrong ticks. The record and the map stay as loaded, so this can be
// repeated freely.
void RunViewer::Restart() {
    // The copy is of a map already loaded, as small as a level file: no memory to speak of.
    run.StartCopy(map);
    player = Player();
    nextHold = 0;
    ticksIntoHold = 0;
    nextView = 0;
    input = TickInput();
}

// As RunRecord::Replay plays it: the views from their holds on, G on a hold's first tick only.
bool RunViewer::StepOn() {
    // Holds without ticks are skipped, as the code below would play one tick of them. This comes
    // before the IsOver test, so that empty holds at the end of a record count as its end.
    while (nextHold < record.holds.size() && record.holds[nextHold].ticks <= 0) {
        ++nextHold;
    }
    if (!CanPlay() || IsOver()) {
        return false;
    }
    // The comparison takes in views that belong to skipped holds; when several are due, the last
    // one wins. The size then stays in input for later ticks until another view is due.
    while (nextView < record.views.size() && record.views[nextView].firstHold <= nextHold) {
        input.viewWidth = record.views[nextView].width;
        input.viewHeight = record.views[nextView].height;
        ++nextView;
    }
    const KeyHold& hold = record.holds[nextHold];
    input.actions = ticksIntoHold == 0 ? hold.keys : hold.keys & ~unsigned{PLAY_PORTAL};
    // A hold of 3 ticks is played with the count at 0, 1 and 2; the third pass makes it 3 and
    // moves on to the next hold.
    if (++ticksIntoHold >= hold.ticks) {
        ++nextHold;
        ticksIntoHold = 0;
    }
    run.Step(input);
    player.Update(input.actions);
    return true;
}

// The rules are not run backwards: from tick 100 a step back replays 99 ticks from the start. The
// cost therefore grows with the tick sought. A tick of 0 or less just leaves the run at its start.
void RunViewer::SeekTo(std::int64_t tick) {
    Restart();
    while (run.ticks < tick && StepOn()) {
    }
}

void RunViewer::Leave(Vireo::Engine& engine, Fade& screenFade) {
    // Replaces the top screen instead of adding one above it.
    engine.screens.back() = SCREEN_LEVEL_SELECT;
    screenFade.alpha = 255.0f;
    screenFade.rising = false;
    screenFade.active = true;
    Mix_FadeOutMusic(MUSIC_FADE_MS);
}

void RunViewer::TakeKeys(Vireo::Engine& engine) {
    const Vireo::Keyboard& keys = engine.keyboard;
    // The pause is switched before the step keys are looked at, so a step pressed together with
    // the pausing key already counts. The speed can be chosen while paused too.
    if (keys.IsKeyPressed(SDLK_SPACE) || engine.actions.IsPressed(ACTION_CONFIRM)) {
        paused = !paused;
    }
    for (const auto& [key, pad, chosen] :
         {std::tuple{SDLK_1, SDLK_KP_1, SPEEDS[0]}, std::tuple{SDLK_2, SDLK_KP_2, SPEEDS[1]},
          std::tuple{SDLK_4, SDLK_KP_4, SPEEDS[2]}}) {
        if (keys.IsKeyPressed(key) || keys.IsKeyPressed(pad)) {
            speed = chosen;
        }
    }
    if (!paused) {
        return;
    }
    if (engine.actions.IsPressed(ACTION_MENU_RIGHT)) {
        StepOn();
    }
    if (engine.actions.IsPressed(ACTION_MENU_LEFT) && run.ticks > 0) {
        SeekTo(run.ticks - 1);
    }
}

void RunViewer::Update(Vireo::Engine& engine, Fade& screenFade) {
    // Tested before CanPlay, so that the player can also leave the screen that only shows a
    // problem.
    if (engine.actions.IsPressed(ACTION_BACK)) {
        Leave(engine, screenFade);
        return;
    }
    if (!CanPlay()) {
        return;
    }
    // The run waits for the fade that brings it in: its first ticks are part of it too.
    if (!screenFade.active) {
        TakeKeys(engine);
        // At speed 4 up to four ticks are played in one update, fewer when the run ends. The pause
        // is tested before StepOn, so a paused run plays none.
        for (int tick = 0; tick < speed && !paused && StepOn(); ++tick) {
        }
    }
    // Done during the fade and while paused as well, so the camera follows a single step or a
    // seek. It keeps its own size; the recorded view sizes go only to the rules.
    Vireo::Rect& camera = engine.display->camera;
    const Vireo::Rect view = run.View(camera.w, camera.h);
    camera.x = view.x;
    camera.y = view.y;
}

Vireo::WideString RunViewer::TickLine() const {
    const std::string ticks = std::to_string(run.ticks);
    // The pass is tested first, as in the rules, where light running out on the finishing tick
    // does not undo it. The third case is a record whose holds ran out.
    if (run.IsPassed()) {
        return Vireo::TrCount("Passed in %d tick", "Passed in %d ticks",
                              static_cast<std::uint64_t>(run.ticks));
    }
    if (run.IsOutOfLight()) {
        return Vireo::TrFill("The light ran out at tick %s", {ticks});
    }
    if (IsOver()) {
        return Vireo::TrFill("The run ended at tick %s, before the finish", {ticks});
    }
    Vireo::WideString line = Vireo::TrFill("Tick %s", {ticks});
    if (speed > 1) {
        line += Vireo::Utf8ToWide("   x" + std::to_string(speed));
    }
    return paused ? line + u"   " + Vireo::Tr("paused") : line;
}

void RunViewer::DrawCaption(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const Vireo::CameraOff windowPixels(display);
    const int centre = display.GetWindowWidth() / 2;
    display.DrawText(engine.fonts.GetFont(LARGE_FONT), Vireo::Tr("Replay"),
                     Vireo::Rect(centre, CAPTION_Y, 0, 0), CAPTION_COLOR, Vireo::ALIGN_CENTER);
    Vireo::Font* small = engine.fonts.GetFont(SMALL_FONT);
    display.DrawText(small, TickLine(), Vireo::Rect(centre, TICK_LINE_Y, 0, 0), CAPTION_COLOR,
                     Vireo::ALIGN_CENTER);
    display.DrawText(small, Vireo::Tr(KEYS_LINE),
                     Vireo::Rect(centre, display.GetWindowHeight() - KEYS_LINE_LIFT, 0, 0),
                     CAPTION_COLOR, Vireo::ALIGN_CENTER);
}

// Nothing of a level shows: the run is not played on it.
void RunViewer::DrawProblem(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const Vireo::CameraOff windowPixels(display);
    const int width = display.GetWindowWidth();
    const int height = display.GetWindowHeight();
    display.FillRect(Vireo::Rect(0, 0, width, height), Vireo::Color(0, 0, 0, 255));
    Vireo::Font* small = engine.fonts.GetFont(SMALL_FONT);
    display.DrawText(small, Vireo::Tr(problem.c_str()), Vireo::Rect(width / 2, height / 2, 0, 0),
                     CAPTION_COLOR, Vireo::ALIGN_CENTER);
    display.DrawText(small, Vireo::Tr("Esc returns to the levels"),
                     Vireo::Rect(width / 2, height - KEYS_LINE_LIFT, 0, 0), CAPTION_COLOR,
                     Vireo::ALIGN_CENTER);
}

void RunViewer::Draw(Vireo::TextureManager& tileTextures, Vireo::TextureManager& playerTextures,
                     Vireo::Engine& engine) {
    if (!CanPlay()) {
        DrawProblem(engine);
        return;
    }
    if (run.IsDark()) {
        mapView.Draw(run.world, tileTextures, engine,
                     Darkness::LitSquare(engine.display->camera, run.light));
    } else {
        mapView.Draw(run.world, tileTextures, engine);
    }
    engine.display->DrawTexture(playerTextures.GetTexture(player.direction), run.player);
    if (run.IsDark()) {
        // Drawn over the map and the avatar, but before the caption, which stays readable.
        darkness.Draw(engine, run.light);
    }
    DrawCaption(engine);
}

}  // namespace Tessaly
