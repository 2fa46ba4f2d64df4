// What the game asks the audio manager to play: each event of play and of the editor asks for
// its own effect once, however many ticks it lasts, and steps are spaced while walking. The
// whole game runs as the main loop runs it; the audio manager counts every request, heard or
// not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/Play/Footsteps.h"
#include "Tessaly/UI/ScreenId.h"
#include "tests/GameSession.h"

namespace {

namespace Keys = Tessaly::AssetKeys;
using Tessaly::Footsteps;
using Tessaly::GameScreen;

// Start, floor, a light pick-up, floor, the finish, in a row; a red portal under the start's
// row leads to the finish's column.
constexpr const char* ROW_MAP =
    "0 0 2\n"
    "9 4\n"
    "1 300 0.08 10\n"
    "1 1 1 1 1 1 1 1 1\n"
    "1 2 0 4 0 0 0 3 1\n"
    "1 5 (6;2) 0 0 0 0 0 0 1\n"
    "1 1 1 1 1 1 1 1 1\n";

using Requests = std::map<std::string, int>;

// The requests since the last clear, without the steps, which walking adds as it goes.
Requests AllButSteps(const Vireo::AudioManager& audio) {
    Requests requests;
    for (const auto& [key, count] : audio.effectRequests) {
        if (key != Keys::STEP_SOUND && count > 0) {
            requests[key] = count;
        }
    }
    return requests;
}

std::string Describe(const Requests& requests) {
    std::string text;
    for (const auto& [key, count] : requests) {
        text += key + " x" + std::to_string(count) + " ";
    }
    return text.empty() ? "none" : text;
}

class GameSoundTest : public TestSupport::GameTest {
protected:
    GameScreen& Game() { return screens->game; }

    void StartRow() {
        const std::string path = userData.File("row.sav");
        TestSupport::WriteFile(path, ROW_MAP);
        Game().PlayOwnMap(path);
        Show(Tessaly::SCREEN_GAME);
        engine->audio.effectRequests.clear();
    }

    // Holds the right arrow until condition holds, within a bound, then lets it go.
    void WalkRightUntil(const std::function<bool()>& condition) {
        Key(true, SDLK_RIGHT);
        for (int tick = 0; tick < 300 && !condition(); ++tick) {
            Tick();
        }
        Key(false, SDLK_RIGHT);
        Tick();
        EXPECT_TRUE(condition());
    }

    void PutPlayerOnCell(int column, int row) {
        Game().run.player.Set(column * 48 + 8, row * 48 + 8, 32, 32);
        // The camera follows, and the tiles in view act from the next tick on.
        Tick(2);
    }

    int Steps() { return engine->audio.effectRequests[Keys::STEP_SOUND]; }
};

struct EventCase {
    const char* name;
    std::function<void()> act;
    Requests expected;
};

TEST_F(GameSoundTest, EachEventOfPlayAsksForItsEffectOnce) {
    const EventCase cases[] = {
        {"light pick-up",
         [this] {
             WalkRightUntil([this] { return Game().run.pickups.empty(); });
             Tick(30);
         },
         {{Keys::LIGHT_SOUND, 1}}},
        {"level passed, and the panel that stays",
         [this] {
             WalkRightUntil([this] { return Game().IsOver(); });
             Tick(120);
         },
         {{Keys::LIGHT_SOUND, 1}, {Keys::PASSED_SOUND, 1}}},
        {"level failed",
         [this] {
             Game().run.light = 0.1f;
             Tick(120);
         },
         {{Keys::FAILED_SOUND, 1}}},
        {"portal jump",
         [this] {
             PutPlayerOnCell(1, 2);
             Press(SDLK_g);
             Tick(10);
         },
         {{Keys::PORTAL_SOUND, 1}}},
        {"pause", [this] { Press(SDLK_p); }, {{Keys::PAUSE_SOUND, 1}}},
        {"pause and resume by key",
         [this] {
             Press(SDLK_p);
             Tick(5);
             Press(SDLK_ESCAPE);
         },
         {{Keys::PAUSE_SOUND, 1}, {Keys::RESUME_SOUND, 1}}},
        {"resume by its button, which has no click of its own",
         [this] {
             Press(SDLK_p);
             Click(Game().pausePanel.resumeButton.box);
         },
         {{Keys::PAUSE_SOUND, 1}, {Keys::RESUME_SOUND, 1}}},
        {"a button held down clicks once",
         [this] {
             Press(SDLK_p);
             PointerTo(Game().pausePanel.restartButton.box);
             Button(true);
             Tick(10);
             Button(false);
             Tick(5);
         },
         {{Keys::PAUSE_SOUND, 1}, {Keys::BUTTON_SOUND, 1}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        c.act();
        EXPECT_EQ(Describe(c.expected), Describe(AllButSteps(engine->audio)));
    }
}

TEST_F(GameSoundTest, StepsAreSpacedByTheDistanceWalked) {
    StartRow();
    // 5 pixels a tick: 40 ticks walk 200 pixels, two spacings of 96.
    Key(true, SDLK_RIGHT);
    Tick(40);
    Key(false, SDLK_RIGHT);
    Tick(20);
    EXPECT_EQ(200 / Footsteps::STEP_SPACING, Steps());

    // Twenty taps of a tick each walk 100 pixels between them: one step, not twenty.
    StartRow();
    for (int tap = 0; tap < 20; ++tap) {
        Key(true, SDLK_RIGHT);
        Tick();
        Key(false, SDLK_RIGHT);
        Tick();
    }
    EXPECT_EQ(1, Steps());

    // Standing still and jumping through a portal are not walking.
    StartRow();
    PutPlayerOnCell(1, 2);
    Press(SDLK_g);
    Tick(60);
    EXPECT_EQ(0, Steps());
}

TEST(FootstepsTest, OneStepForEachSpacingWalkedHoweverTheWalkIsCut) {
    struct WalkCase {
        const char* name;
        std::vector<int> moves;
        int steps;
    };
    const WalkCase cases[] = {
        {"standing", {0, 0, 0}, 0},
        {"just short", std::vector<int>(19, 5), 0},
        {"one spacing at 5 a tick", std::vector<int>(20, 5), 1},
        {"diagonal, 10 a tick", std::vector<int>(20, 10), 2},
        {"a long move sounds once", {500}, 1},
        {"what is left counts", {90, 10, 90}, 1},
        {"backwards moves are walking too", {-5, 100}, 1},
    };
    for (const WalkCase& c : cases) {
        Footsteps footsteps;
        int steps = 0;
        for (const int move : c.moves) {
            steps += footsteps.Walk(move < 0 ? -move : move) ? 1 : 0;
        }
        EXPECT_EQ(c.steps, steps) << c.name;
    }
    Footsteps restarted;
    restarted.Walk(90);
    restarted.Reset();
    EXPECT_FALSE(restarted.Walk(10)) << "a new level starts the count again";
}

class EditorSoundTest : public TestSupport::EditorTest {
protected:
    int Requests(const char* key) { return engine->audio.effectRequests[key]; }

    void Drag(Uint8 button, std::initializer_list<int> columns, int row, int ticksEach) {
        PointerOnCell(*columns.begin(), row);
        Button(true, button);
        for (const int column : columns) {
            PointerOnCell(column, row);
            Tick(ticksEach);
        }
        Button(false, button);
        Tick();
    }

    void CheckAndWait() {
        Press(SDLK_F6);
        for (int tick = 0; tick < 100000 && Editor().check.Running(); ++tick) {
            Tick();
        }
        ASSERT_FALSE(Editor().check.Running());
    }
};

TEST_F(EditorSoundTest, PaintAndEraseSoundOncePerCellThatChanges) {
    Editor().selectedTile = Tessaly::TILE_BLOCK;
    engine->audio.effectRequests.clear();
    Drag(SDL_BUTTON_LEFT, {3}, 3, 10);
    EXPECT_EQ(1, Requests(Keys::PAINT_SOUND)) << "held on one cell";
    Drag(SDL_BUTTON_LEFT, {3, 4, 5, 4, 3}, 3, 3);
    EXPECT_EQ(3, Requests(Keys::PAINT_SOUND)) << "back over painted cells";
    Drag(SDL_BUTTON_RIGHT, {4, 5, 6, 7}, 3, 3);
    EXPECT_EQ(2, Requests(Keys::ERASE_SOUND)) << "two blocks among empty cells";
    EXPECT_EQ(3, Requests(Keys::PAINT_SOUND));
}

TEST_F(EditorSoundTest, TheChecksVerdictSoundsOnce) {
    engine->audio.effectRequests.clear();
    CheckAndWait();
    Tick(10);
    EXPECT_EQ(1, Requests(Keys::CANNOT_FINISH_SOUND)) << "a map without a start";
    EXPECT_EQ(0, Requests(Keys::CAN_FINISH_SOUND));

    Tessaly::World& world = EditorWorld();
    Tessaly::Tile start = world.GetTile(2, 2);
    start.type = Tessaly::TILE_START;
    world.SetTile(2, 2, start);
    Tessaly::Tile finish = world.GetTile(4, 2);
    finish.type = Tessaly::TILE_FINISH;
    world.SetTile(4, 2, finish);
    CheckAndWait();
    Tick(10);
    EXPECT_EQ(1, Requests(Keys::CAN_FINISH_SOUND));
    EXPECT_EQ(1, Requests(Keys::CANNOT_FINISH_SOUND));
}

}  // namespace
