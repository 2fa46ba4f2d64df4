#include "Tessaly/Play/GameScreen.h"

#include <SDL_mixer.h>  // Required for: Mix_FadeOutMusic()

#include <cstdlib>  // Required for: std::abs
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/Play/PassKeeping.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Tessaly/UI/ScreenId.h"
#include "Tessaly/World/LoadedCopy.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextureManager.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::LARGE_FONT;
using AssetKeys::SMALL_FONT;

constexpr int MUSIC_FADE_MS = 1500;
// The panel's buttons sit on a row three quarters down the window, around its centre.
constexpr int NEXT_LEVEL_OFFSET = 150;
constexpr int RETRY_OFFSET = 120;
constexpr int MAIN_MENU_GAP = 100;
// "Show a way" on the failed panel sits under "Retry".
constexpr int SHOW_WAY_DROP = 60;
// From this failure of a level on, the failed panel offers a way.
constexpr int FAILURES_BEFORE_A_WAY = 2;
// The test-play line sits under the light bar, in the panel's orange, which shows on the
// white floor of a lit map and on the darkness alike.
constexpr int TEST_LINE_Y = 28;

int PanelRow(Vireo::Engine& engine) {
    return (engine.display->GetWindowHeight() / 4) * 3;
}

bool PauseKeyPressed(const Vireo::Engine& engine) {
    return engine.actions.IsPressed(ACTION_PAUSE);
}

}  // namespace

GameScreen::GameScreen() {
    StyleCaptionButton(nextLevelButton, Vireo::Tr("Next Level"));
    StyleCaptionButton(retryButton, Vireo::Tr("Retry"));
    StyleCaptionButton(mainMenuButton, Vireo::Tr("Main Menu"));
    StyleCaptionButton(backButton, Vireo::Tr("Back"));
    StyleCaptionButton(showWayButton, Vireo::Tr("Show a way"));
    showWayButton.autoSize = true;
}

std::string GameScreen::LevelPath(int number) {
    return "resources/maps/world" + std::to_string(number) + ".sav";
}

int GameScreen::CountLevels() {
    int count = 0;
    std::error_code error;
    while (count < Progress::MAX_LEVEL &&
           std::filesystem::is_regular_file(LevelPath(count + 1), error)) {
        ++count;
    }
    return count;
}

bool GameScreen::LoadLevel(const std::string& path) {
    Vireo::Log::Write("Loading level: " + path);
    levelPath = path;
    // The loader has logged why; the world it left is the previous level's.
    loadFailed = !run.world.Load(Vireo::Utf8ToWide(path));
    mapHash.clear();
    if (!loadFailed) {
        HashLevelFile(path);
    }
    StartMap();
    if (loadFailed) {
        Vireo::Log::Write("The level " + path + " could not be loaded and is not played");
    }
    return !loadFailed;
}

// The run names the file's bytes, so a later version of the level refuses it. A file that
// loaded but cannot be read again has changed under the game: its run is not kept.
void GameScreen::HashLevelFile(const std::string& path) {
    std::string reason;
    if (!RunFile::HashFile(path, mapHash, reason)) {
        Vireo::Log::WriteWarning("The level " + path + " cannot be read again (" + reason +
                                 "): its run will not be kept");
    }
}

void GameScreen::StartMap() {
    hint.Clear();
    pausePanel.note.clear();
    record.Start(level, mapHash);
    footsteps.Reset();
    paused = false;
    waitingForAMove = false;
    allFinished = false;
    panelFocus.focused = 0;
    run.Start();
}

int GameScreen::MainMenuButtonX(Vireo::Engine& engine) const {
    // Without the font the caption cannot be measured; 0 keeps the button on screen.
    const Vireo::Font* font = engine.fonts.PeekFont(LARGE_FONT);
    const int captionWidth = font != nullptr ? font->GetTextSize(mainMenuButton.text).w : 0;
    return engine.display->GetWindowWidth() / 2 - captionWidth - MAIN_MENU_GAP;
}

void GameScreen::PlacePanelButton(Vireo::GUIButton& button, int x, Vireo::Engine& engine) {
    button.SetRect(Vireo::Rect(x, PanelRow(engine), 0, 0));
}

void GameScreen::ForgetAttempts() {
    failures = 0;
    hintUsed = false;
}

void GameScreen::PlayShippedLevel(int number) {
    ForgetAttempts();
    source = LevelSource::SHIPPED;
    level = number;
    nextLevelButton.SetText(Vireo::Tr("Next Level"));
    retryButton.SetText(Vireo::Tr("Retry"));
    LoadLevel(LevelPath(number));
}

void GameScreen::PlayFirstUnfinished() {
    PlayShippedLevel(progress.StartLevel(levelCount));
}

void GameScreen::PlayOwnMap(const std::string& path) {
    ForgetAttempts();
    source = LevelSource::OWN_MAP;
    // An own map has no next level: the panel leads back to the list it was chosen from.
    nextLevelButton.SetText(Vireo::Tr("Levels"));
    retryButton.SetText(Vireo::Tr("Retry"));
    LoadLevel(path);
}

void GameScreen::PlayGenerated(const World& made, const GeneratedLevel& info) {
    source = LevelSource::GENERATED;
    const bool daily = info.kind == GeneratedLevel::Kind::DAILY;
    // The day has one level; a run goes on to a harder one, and a failure ends it.
    nextLevelButton.SetText(daily ? Vireo::Tr("Levels") : Vireo::Tr("Next Level"));
    retryButton.SetText(daily ? Vireo::Tr("Retry") : Vireo::Tr("New run"));
    loadFailed = !generated.Begin(made, info);
    Vireo::Log::Write("Playing the generated level " + info.KeepName() + " (seed " +
                      std::to_string(info.seed) + ")");
    StartGenerated();
}

// From the copy held: a generated level has no file to read again.
void GameScreen::StartGenerated() {
    levelPath.clear();
    mapHash.clear();
    if (!loadFailed) {
        loadFailed = !generated.CopyInto(run.world);
    }
    StartMap();
}

void GameScreen::LoadProgress() {
    const std::optional<std::string> folder = GetMapDirectory();
    if (!folder) {
        LOG_ERROR("No folder for the player's data: progress will not be kept.");
        return;
    }
    if (progress.Load(*folder)) {
        dataFolder = *folder;
    }
}

void GameScreen::Init(Vireo::Engine& engine) {
    levelCount = CountLevels();
    LoadProgress();
    PlayShippedLevel(progress.StartLevel(levelCount));
    const int center = engine.display->GetWindowWidth() / 2;
    PlacePanelButton(nextLevelButton, center + 100, engine);
    PlacePanelButton(retryButton, center + RETRY_OFFSET, engine);
    PlacePanelButton(mainMenuButton, MainMenuButtonX(engine), engine);
    nextLevelButton.autoSize = true;
    retryButton.autoSize = true;
    mainMenuButton.autoSize = true;
}

void GameScreen::UpdatePanel(Vireo::Engine& engine) {
    PlacePanelButton(mainMenuButton, MainMenuButtonX(engine), engine);
    mainMenuButton.Update(engine);
    // Asked on every update while the panel shows; the mixer ignores it while a fade runs.
    Mix_FadeOutMusic(MUSIC_FADE_MS);
}

void GameScreen::CoverView() {
    fade.active = true;
    if (fade.rising) {
        fade.Update();
    }
}

void GameScreen::RestartLevel(Vireo::Engine& engine) {
    if (source == LevelSource::GENERATED) {
        StartGenerated();
    } else {
        LoadLevel(levelPath);
    }
    engine.audio.PlayMusic(AssetKeys::GAME_MUSIC);
}

void GameScreen::LeaveTo(ScreenId screen, Vireo::Engine& engine, Fade& screenFade) {
    // A way still looked for is for a level left behind: its worker stops now, not at its
    // limit.
    hint.Clear();
    engine.screens.back() = screen;
    screenFade.alpha = 255.0f;
    screenFade.rising = false;
    screenFade.active = true;
    Mix_FadeOutMusic(MUSIC_FADE_MS);
}

// The one place where a passed level is kept: called once, in the update that reaches the
// finish, with the light and the ticks of that pass.
void GameScreen::RecordPass() {
    if (testing || source == LevelSource::OWN_MAP) {
        return;
    }
    if (source == LevelSource::GENERATED) {
        generated.RecordPass(progress, run.light, run.ticks);
        SaveProgress();
        return;
    }
    PassKeeping::Keep(progress, dataFolder, level, levelPath, record, RunResult::Of(run), hintUsed,
                      !mapHash.empty());
}

// Only an endless run keeps anything of a failure: the run is over.
void GameScreen::RecordFailure() {
    if (testing || source != LevelSource::GENERATED || generated.IsDaily()) {
        return;
    }
    generated.RecordFailure(progress);
    SaveProgress();
}

void GameScreen::SaveProgress() {
    if (!dataFolder.empty()) {
        progress.Save(dataFolder);
    }
}

namespace {

unsigned HeldActions(const Vireo::ActionState& actions) {
    unsigned held = 0;
    for (const auto& [action, bit] :
         {std::pair{ACTION_UP, PLAY_UP}, std::pair{ACTION_DOWN, PLAY_DOWN},
          std::pair{ACTION_LEFT, PLAY_LEFT}, std::pair{ACTION_RIGHT, PLAY_RIGHT}}) {
        held |= actions.IsHeld(action) ? bit : 0u;
    }
    return held | (actions.IsPressed(ACTION_PORTAL) ? PLAY_PORTAL : 0u);
}

}  // namespace

void GameScreen::Play(Vireo::Engine& engine) {
    const unsigned actions = HeldActions(engine.actions);
    Vireo::Rect& camera = engine.display->camera;
    const TickInput input{actions, camera.w, camera.h};
    record.Note(input);
    const TickEvents events = run.Step(input);
    camera.x = events.view.x;
    camera.y = events.view.y;
    player.Update(actions);
    hint.Tick();
    SoundEvents(events, engine);
    // The level is over from the next update on, which never plays again: each sounds once.
    if (events.passed) {
        RecordPass();
        engine.audio.PlaySoundEffect(AssetKeys::PASSED_SOUND);
    } else if (events.outOfLight) {
        ++failures;
        RecordFailure();
        engine.audio.PlaySoundEffect(AssetKeys::FAILED_SOUND);
    }
}

void GameScreen::SoundEvents(const TickEvents& events, Vireo::Engine& engine) {
    Vireo::AudioManager& audio = engine.audio;
    if (events.teleported) {
        audio.PlaySoundEffect(AssetKeys::PORTAL_SOUND);
    }
    if (footsteps.Walk(events.walked)) {
        audio.PlaySoundEffect(AssetKeys::STEP_SOUND);
    }
    for (int taken = 0; taken < events.lightsTaken; ++taken) {
        Vireo::Log::WriteOutputOnly("Light");
    }
    // Two pick-ups taken together are one sound, not one twice as loud.
    if (events.lightsTaken > 0) {
        audio.PlaySoundEffect(AssetKeys::LIGHT_SOUND);
    }
}

void GameScreen::GoToNextLevel(Vireo::Engine& engine, Fade& screenFade) {
    if (source == LevelSource::GENERATED && !generated.IsDaily()) {
        generated.RequestNextEndless(progress);
        LeaveTo(SCREEN_MAKING, engine, screenFade);
        return;
    }
    if (source != LevelSource::SHIPPED) {
        LeaveTo(SCREEN_LEVEL_SELECT, engine, screenFade);
        return;
    }
    if (level >= levelCount) {
        allFinished = true;
        allFinishedTicks = 0;
        return;
    }
    PlayShippedLevel(level + 1);
    engine.audio.PlayMusic(AssetKeys::GAME_MUSIC);
}

void GameScreen::UpdateAllFinished(Vireo::Engine& engine, Fade& screenFade) {
    Mix_FadeOutMusic(MUSIC_FADE_MS);
    if (++allFinishedTicks < ALL_FINISHED_TICKS) {
        return;
    }
    LeaveTo(SCREEN_LEVEL_SELECT, engine, screenFade);
    // "Play" in the menu then starts where a new run would.
    PlayShippedLevel(progress.StartLevel(levelCount));
}

// True when this update belongs to the pause: pausing, paused, or resuming. The level and its
// fade stand still meanwhile.
bool GameScreen::UpdatePause(Vireo::Engine& engine, Fade& screenFade) {
    const bool key = PauseKeyPressed(engine);
    if (!paused) {
        // A pad pulled out leaves its player without a way to stop: the level waits.
        paused = key || engine.focusLost || engine.padRemoved;
        if (paused) {
            pausePanel.focus.focused = 0;
            engine.audio.PlaySoundEffect(AssetKeys::PAUSE_SOUND);
        }
        return paused;
    }
    if (key) {
        Resume(engine);
        return true;
    }
    PollHint(engine);
    if (!paused) {
        return true;
    }
    switch (pausePanel.Update(engine)) {
        case PauseChoice::RESUME:
            Resume(engine);
            break;
        case PauseChoice::SHOW_A_WAY:
            StartHint(engine);
            break;
        case PauseChoice::RESTART:
            RestartLevel(engine);
            break;
        case PauseChoice::LEVELS:
            LeaveTo(SCREEN_LEVEL_SELECT, engine, screenFade);
            break;
        case PauseChoice::MAIN_MENU:
            LeaveTo(SCREEN_MAIN_MENU, engine, screenFade);
            break;
        case PauseChoice::NONE:
            break;
    }
    return true;
}

// A search still running is dropped: the player has moved on from where it started.
void GameScreen::Resume(Vireo::Engine& engine) {
    paused = false;
    if (hint.Searching()) {
        hint.Clear();
    }
    pausePanel.note.clear();
    engine.audio.PlaySoundEffect(AssetKeys::RESUME_SOUND);
}

// The level waits, paused, while the way is looked for from where it stands.
void GameScreen::StartHint(Vireo::Engine& engine) {
    if (!paused) {
        paused = true;
        pausePanel.focus.focused = 0;
        engine.audio.PlaySoundEffect(AssetKeys::PAUSE_SOUND);
    }
    hint.Start(run);
    pausePanel.note = hint.Line();
}

// A way proved resumes play with the dots up; a refusal stays on the pause panel.
void GameScreen::PollHint(Vireo::Engine& engine) {
    switch (hint.Poll()) {
        case WayHint::Verdict::SHOWN:
            hintUsed = true;
            Resume(engine);
            // The dots are read with the level standing still: the first move goes on.
            waitingForAMove = true;
            break;
        case WayHint::Verdict::REFUSED:
            pausePanel.note = hint.Line();
            break;
        case WayHint::Verdict::NONE:
            break;
    }
}

void GameScreen::Update(Vireo::Engine& engine, Fade& screenFade) {
    // A test-play answers Escape itself: it never pauses and never reaches the level list.
    if (testing) {
        UpdateTest(engine);
        return;
    }
    // Brought in by the screen fade from another screen: that one fade uncovers the level, and
    // whatever the panel left of this screen's own is let go.
    if (screenFade.active && fade.active) {
        fade = Fade{0.0f, fade.speed, true, false};
    }
    if (allFinished) {
        UpdateAllFinished(engine, screenFade);
        return;
    }
    if (loadFailed) {
        UpdateLoadFailed(engine, screenFade);
        return;
    }
    if (!IsOver() && UpdatePause(engine, screenFade)) {
        return;
    }
    // Both decisions use the state found at the start of the update: a finish reached while
    // playing takes effect on the next one.
    const bool over = IsOver();
    const bool passed = IsPassed();
    if (over) {
        UpdatePanel(engine);
    } else if (fade.active && !fade.rising) {
        fade.Update();
    }
    const int center = engine.display->GetWindowWidth() / 2;
    if (passed) {
        CoverView();
        PlacePanelButton(nextLevelButton, center + NEXT_LEVEL_OFFSET, engine);
        nextLevelButton.Update(engine);
        UpdatePanelChoice(nextLevelButton, engine, screenFade);
        if (nextLevelButton.clicked) {
            GoToNextLevel(engine, screenFade);
        }
    } else if (!over) {
        if (InView(screenFade) && !WaitsForAMove(engine)) {
            Play(engine);
        }
    } else {
        UpdateFailedPanel(engine, screenFade);
    }
}

// The level's clock starts when the player can see it: not while the screen fade brings the
// screen in, nor while the screen's own fade uncovers a level started from its panel.
bool GameScreen::InView(const Fade& screenFade) const {
    return !screenFade.active && !(fade.active && !fade.rising);
}

bool GameScreen::WaitsForAMove(const Vireo::Engine& engine) {
    if (waitingForAMove && HeldActions(engine.actions) != 0) {
        waitingForAMove = false;
    }
    return waitingForAMove;
}

void GameScreen::UpdateFailedPanel(Vireo::Engine& engine, Fade& screenFade) {
    CoverView();
    const int center = engine.display->GetWindowWidth() / 2;
    PlacePanelButton(retryButton, center + RETRY_OFFSET, engine);
    retryButton.Update(engine);
    // A generated level's panel has "Keep this level" where the way would go; its way is on
    // the pause panel.
    const bool offerAWay = failures >= FAILURES_BEFORE_A_WAY && source != LevelSource::GENERATED;
    showWayButton.visible = offerAWay;
    showWayButton.enabled = offerAWay;
    showWayButton.SetRect(
        Vireo::Rect(center + RETRY_OFFSET, PanelRow(engine) + SHOW_WAY_DROP, 0, 0));
    showWayButton.Update(engine);
    UpdatePanelChoice(retryButton, engine, screenFade, offerAWay ? &showWayButton : nullptr);
    if (retryButton.clicked && source == LevelSource::GENERATED && !generated.IsDaily()) {
        generated.RequestNextEndless(progress);
        LeaveTo(SCREEN_MAKING, engine, screenFade);
    } else if (retryButton.clicked) {
        RestartLevel(engine);
    } else if (offerAWay && showWayButton.clicked) {
        // From the level's start: the failed run has nothing left to show a way from.
        RestartLevel(engine);
        StartHint(engine);
    }
}

// "Main Menu" and the way on (choice) sit side by side; Back takes the way to the menu.
void GameScreen::UpdatePanelChoice(Vireo::GUIButton& choice, Vireo::Engine& engine,
                                   Fade& screenFade, Vireo::GUIButton* another) {
    std::vector<Vireo::GUIButton*> buttons{&choice, &mainMenuButton};
    if (another != nullptr) {
        buttons.push_back(another);
    }
    if (source == LevelSource::GENERATED) {
        generated.UpdateKeep(engine, PanelRow(engine));
        buttons.push_back(&generated.keepButton);
        panelFocus.Update(engine, buttons);
        generated.KeepWhenPressed(dataFolder);
    } else {
        panelFocus.Update(engine, buttons);
    }
    if (mainMenuButton.clicked || engine.actions.IsPressed(ACTION_BACK)) {
        // Leaving now: the way on must not act on the same tick.
        choice.clicked = false;
        if (another != nullptr) {
            another->clicked = false;
        }
        LeaveTo(SCREEN_MAIN_MENU, engine, screenFade);
    }
}

namespace {

void AddButton(Vireo::PictureKey& key, const Vireo::GUIButton& button) {
    key.Add(button.box).Add(button.hovered).Add(button.clicked).Add(button.focused);
}

}  // namespace

Vireo::PictureKey GameScreen::Picture(const Vireo::Engine& engine) const {
    const Vireo::Rect& camera = engine.display->camera;
    Vireo::PictureKey key;
    key.Add(camera).Add(run.player).Add(player.direction);
    // Pick-ups taken and levels loaded change the tiles.
    key.Add(level).Add(static_cast<std::int64_t>(run.pickups.size()));
    key.Add(run.world.width).Add(run.world.height);
    key.Add(run.IsDark());
    if (run.IsDark()) {
        key.Add(Darkness::LitSquare(camera, run.light))
            .Add(Darkness::BarWidth(camera.w, run.light));
    }
    key.Add(fade.active).Add(fade.rising).Add(static_cast<std::int64_t>(fade.alpha));
    key.Add(IsOver()).Add(IsPassed()).Add(IsOutOfLight());
    AddButton(key, nextLevelButton);
    AddButton(key, retryButton);
    AddButton(key, mainMenuButton);
    key.Add(testing).Add(paused).Add(allFinished).Add(loadFailed);
    AddButton(key, backButton);
    AddButton(key, generated.keepButton);
    for (const Vireo::GUIButton* button :
         {&pausePanel.resumeButton, &pausePanel.restartButton, &pausePanel.levelsButton,
          &pausePanel.mainMenuButton, &pausePanel.showWayButton, &showWayButton}) {
        AddButton(key, *button);
    }
    key.Add(showWayButton.visible).Add(hint.Showing()).Add(hint.Searching());
    key.Add(static_cast<std::int64_t>(pausePanel.note.size()));
    return key;
}

bool GameScreen::PictureIsStill(const Vireo::Engine& engine) const {
    return Picture(engine) == drawnPicture;
}

void GameScreen::DrawPanelText(Vireo::Engine& engine, const Vireo::WideString& text) {
    Vireo::Display& display = *engine.display;
    const Vireo::Rect& camera = display.camera;
    const Vireo::Rect middle(camera.x + camera.w / 2, camera.y + camera.h / 2, 0, 0);
    display.DrawText(engine.fonts.GetFont(LARGE_FONT), text, middle, CAPTION_COLOR,
                     Vireo::ALIGN_CENTER);
}

void GameScreen::DrawLevel(Vireo::TextureManager& tileTextures,
                           Vireo::TextureManager& playerTextures, Vireo::Engine& engine) {
    // In the dark only the lit square shows; the darkness covers the rest of the view.
    if (run.IsDark()) {
        mapView.Draw(run.world, tileTextures, engine,
                     Darkness::LitSquare(engine.display->camera, run.light));
    } else {
        mapView.Draw(run.world, tileTextures, engine);
    }
    engine.display->DrawTexture(playerTextures.GetTexture(player.direction), run.player);
    if (run.IsDark()) {
        darkness.Draw(engine, run.light);
    }
    hint.Draw(engine);
    fade.Draw(engine);
}

void GameScreen::Draw(Vireo::TextureManager& tileTextures, Vireo::TextureManager& playerTextures,
                      Vireo::Engine& engine) {
    if (loadFailed && !testing) {
        DrawLoadFailed(engine);
        return;
    }
    DrawLevel(tileTextures, playerTextures, engine);
    if (testing) {
        DrawTest(engine);
        return;
    }
    if (allFinished) {
        DrawPanelText(engine, Vireo::Tr("All levels finished!"));
        return;
    }
    if (paused) {
        pausePanel.Draw(engine);
        return;
    }
    const bool covered = !fade.rising;
    if (IsOver() && covered) {
        mainMenuButton.Draw(engine);
        if (source == LevelSource::GENERATED) {
            generated.DrawKeep(engine);
        }
    }
    if (IsPassed() && covered) {
        DrawPanelText(engine, Vireo::Tr("Level passed!"));
        nextLevelButton.Draw(engine);
    }
    if (IsOutOfLight() && covered) {
        DrawPanelText(engine, Vireo::Tr("Level failed!"));
        retryButton.Draw(engine);
        if (showWayButton.visible) {
            showWayButton.Draw(engine);
        }
    }
}

bool GameScreen::StartTest(const World& map) {
    if (!MakeLoadedCopy(map, run.world)) {
        LOG_ERROR("Couldn't start the test! There is not enough memory for a copy of the map.");
        return false;
    }
    loadFailed = false;
    mapHash.clear();
    ForgetAttempts();
    StartMap();
    testing = true;
    testEnded = false;
    // Play starts in full view, whatever the last test left of the end-of-level fade.
    fade = Fade{0.0f, fade.speed, true, false};
    backButton.autoSize = true;
    Vireo::Log::Write("Testing the map");
    return true;
}

bool GameScreen::TakeTestEnded() {
    const bool ended = testEnded;
    testEnded = false;
    return ended;
}

void GameScreen::EndTest(Vireo::Engine& engine) {
    testing = false;
    testEnded = true;
    engine.screens.back() = SCREEN_EDITOR;
    Vireo::Log::Write("Test ended");
}

// The same play as a level's, without music, pause or the way on to other levels: Escape at
// any time, or Back once the level is over, returns to the editor.
void GameScreen::UpdateTest(Vireo::Engine& engine) {
    if (engine.keyboard.IsKeyPressed(SDLK_ESCAPE)) {
        EndTest(engine);
        return;
    }
    if (!IsOver()) {
        if (fade.active && !fade.rising) {
            fade.Update();
        }
        if (!fade.active) {
            Play(engine);
        }
        return;
    }
    CoverView();
    PlaceBackButton(engine);
    backButton.Update(engine);
    panelFocus.Update(engine, {&backButton});
    if (backButton.clicked) {
        EndTest(engine);
    }
}

void GameScreen::PlaceBackButton(Vireo::Engine& engine) {
    backButton.autoSize = true;
    const Vireo::Font* font = engine.fonts.PeekFont(LARGE_FONT);
    const int captionWidth = font != nullptr ? font->GetTextSize(backButton.text).w : 0;
    PlacePanelButton(backButton, engine.display->GetWindowWidth() / 2 - captionWidth / 2, engine);
}

// Back, or the back action, returns to the list of levels, where another can be chosen.
void GameScreen::UpdateLoadFailed(Vireo::Engine& engine, Fade& screenFade) {
    Mix_FadeOutMusic(MUSIC_FADE_MS);
    PlaceBackButton(engine);
    backButton.Update(engine);
    panelFocus.Update(engine, {&backButton});
    if (backButton.clicked || engine.actions.IsPressed(ACTION_BACK)) {
        LeaveTo(SCREEN_LEVEL_SELECT, engine, screenFade);
    }
}

// Nothing of the map still in the world shows: it is not the level that was chosen.
void GameScreen::DrawLoadFailed(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    display.FillRect(Vireo::Rect(0, 0, display.GetWindowWidth(), display.GetWindowHeight()),
                     Vireo::Color(0, 0, 0, 255));
    DrawPanelText(engine, Vireo::Tr("This level could not be loaded."));
    backButton.Draw(engine);
}

void GameScreen::DrawTest(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const Vireo::Rect& camera = display.camera;
    display.DrawText(engine.fonts.GetFont(SMALL_FONT),
                     Vireo::Tr("Testing: Esc returns to the editor"),
                     Vireo::Rect(camera.x + camera.w / 2, camera.y + TEST_LINE_Y, 0, 0),
                     CAPTION_COLOR, Vireo::ALIGN_CENTER);
    if (!IsOver() || fade.rising) {
        return;
    }
    DrawPanelText(engine, IsPassed() ? Vireo::Tr("Level passed!") : Vireo::Tr("Level failed!"));
    backButton.Draw(engine);
}

}  // namespace Tessaly
