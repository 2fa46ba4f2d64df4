#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "Tessaly/Controls.h"
#include "Tessaly/Play/Player.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace {

using Tessaly::Player;
using Tessaly::Tile;
using Tessaly::World;

// A walled 10 x 10 room with a wall block at (5, 5), and a player driven by held keys.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tessaly::Controls().ApplyTo(engine.actions);
        world.Resize(10, 10);
        world.MakeWalledEmpty();
        Tile wall = world.GetTile(5, 5);
        wall.type = Tessaly::TILE_BLOCK;
        wall.solid = true;
        world.SetTile(5, 5, wall);
    }

    void Hold(std::initializer_list<SDL_Keycode> keys) {
        engine.keyboard.held.clear();
        for (SDL_Keycode key : keys) {
            engine.keyboard.held[key] = true;
        }
    }
    void Update() { player.Update(engine, world); }

    Vireo::Display display;
    Vireo::Engine engine{&display};
    World world;
    Player player;
};

struct MoveCase {
    const char* name;
    std::vector<SDL_Keycode> keys;
    int dx;
    int dy;
    int direction;
};

class PlayerMoveTest : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerMoveTest, MovesAndFacesByTheNetKeys) {
    player.rect.Set(200, 200, 32, 32);
    engine.keyboard.held.clear();
    for (SDL_Keycode key : GetParam().keys) {
        engine.keyboard.held[key] = true;
    }
    Update();
    EXPECT_EQ(200 + GetParam().dx, player.rect.x);
    EXPECT_EQ(200 + GetParam().dy, player.rect.y);
    EXPECT_EQ(GetParam().direction, player.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerMoveTest,
    ::testing::Values(MoveCase{"None", {}, 0, 0, 4}, MoveCase{"Up", {SDLK_UP}, 0, -5, 1},
                      MoveCase{"Down", {SDLK_DOWN}, 0, 5, 7},
                      MoveCase{"Left", {SDLK_LEFT}, -5, 0, 3},
                      MoveCase{"Right", {SDLK_RIGHT}, 5, 0, 5},
                      MoveCase{"UpLeft", {SDLK_UP, SDLK_LEFT}, -5, -5, 0},
                      MoveCase{"UpRight", {SDLK_UP, SDLK_RIGHT}, 5, -5, 2},
                      MoveCase{"DownLeft", {SDLK_DOWN, SDLK_LEFT}, -5, 5, 6},
                      MoveCase{"DownRight", {SDLK_DOWN, SDLK_RIGHT}, 5, 5, 8},
                      MoveCase{"UpDown", {SDLK_UP, SDLK_DOWN}, 0, 0, 4},
                      MoveCase{"UpDownRight", {SDLK_UP, SDLK_DOWN, SDLK_RIGHT}, 5, 0, 5},
                      MoveCase{"LeftRight", {SDLK_LEFT, SDLK_RIGHT}, 0, 0, 4},
                      MoveCase{"LeftRightDown", {SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN}, 0, 5, 7},
                      MoveCase{"All", {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}, 0, 0, 4}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Distances to the wall block at (5, 5), which covers x and y 240 to 287.
struct WallCase {
    const char* name;
    SDL_Keycode key;
    int x;
    int y;
    int expectedX;
    int expectedY;
};

class PlayerWallTest : public PlayerTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PlayerWallTest, StopsFlushAgainstTheWall) {
    player.rect.Set(GetParam().x, GetParam().y, 32, 32);
    Hold({GetParam().key});
    Update();
    EXPECT_EQ(GetParam().expectedX, player.rect.x);
    EXPECT_EQ(GetParam().expectedY, player.rect.y);
    Update();
    EXPECT_EQ(GetParam().expectedX, player.rect.x) << "a second update moves nothing";
    EXPECT_EQ(GetParam().expectedY, player.rect.y);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, PlayerWallTest,
    ::testing::Values(WallCase{"UpThreeBelow", SDLK_UP, 248, 291, 248, 288},
                      WallCase{"DownThreeAbove", SDLK_DOWN, 248, 205, 248, 208},
                      WallCase{"LeftThreeRight", SDLK_LEFT, 291, 248, 288, 248},
                      WallCase{"RightThreeLeft", SDLK_RIGHT, 205, 248, 208, 248},
                      WallCase{"UpExactlyFive", SDLK_UP, 248, 293, 248, 288},
                      WallCase{"UpWithOneColumnUnderTheWall", SDLK_UP, 209, 291, 209, 288},
                      WallCase{"BorderOnTheLeft", SDLK_LEFT, 50, 100, 48, 100}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PlayerTest, SlidesPastAWallItOnlyTouches) {
    // Flush under the wall block's left neighbour column: moving right along the wall's bottom.
    player.rect.Set(200, 288, 32, 32);
    Hold({SDLK_RIGHT});
    Update();
    EXPECT_EQ(205, player.rect.x);
    EXPECT_EQ(288, player.rect.y);
}

TEST_F(PlayerTest, WalksOffAMapWithoutABorderWall) {
    world.Resize(3, 3);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            Tile floor = world.GetTile(column, row);
            floor.type = Tessaly::TILE_EMPTY;
            floor.solid = false;
            world.SetTile(column, row, floor);
        }
    }
    player.rect.Set(2, 60, 32, 32);
    Hold({SDLK_LEFT});
    Update();
    EXPECT_EQ(-3, player.rect.x);
}

TEST_F(PlayerTest, CameraCentresOnThePlayer) {
    display.camera = Vireo::Rect(0, 0, 1024, 768);
    player.rect.Set(200, 100, 32, 32);
    Hold({});
    Update();
    EXPECT_EQ(200 + 16 - 512, display.camera.x);
    EXPECT_EQ(100 + 16 - 384, display.camera.y);
}

TEST_F(PlayerTest, BlinksForElevenUpdatesFirstOnThe182ndThenEvery191) {
    player.rect.Set(200, 200, 32, 32);
    std::vector<int> blinkStarts;
    int blinkUpdates = 0;
    bool wasBlinking = false;
    Hold({SDLK_RIGHT});
    for (int update = 1; update <= 600; ++update) {
        if (update % 2 == 0) {
            Hold({SDLK_LEFT});
        } else {
            Hold({SDLK_RIGHT});
        }
        Update();
        const bool blinking = player.direction == Tessaly::DIRECTION_BLINK;
        if (blinking && !wasBlinking) {
            blinkStarts.push_back(update);
        }
        blinkUpdates += blinking;
        wasBlinking = blinking;
    }
    EXPECT_EQ((std::vector<int>{182, 373, 564}), blinkStarts);
    EXPECT_EQ(11 * 3, blinkUpdates);
}

// Portals and the finish act on a player wholly inside their tile.
class TileActionTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Tile portal = world.GetTile(2, 2);
        portal.type = Tessaly::TILE_RED_PORTAL;
        portal.destinationX = 5;
        portal.destinationY = 7;
        world.SetTile(2, 2, portal);
        Tile finish = world.GetTile(7, 2);
        finish.type = Tessaly::TILE_FINISH;
        world.SetTile(7, 2, finish);
        display.camera = Vireo::Rect(0, 0, 1024, 768);
    }
    void PressG() { engine.keyboard.pressed[SDLK_g] = true; }
    void ActAll() { world.UpdateTiles(engine, player); }
};

TEST_F(TileActionTest, GInsideARedPortalLandsCentredOnTheDestination) {
    player.rect.Set(96 + 16, 96 + 16, 32, 32);
    PressG();
    ActAll();
    EXPECT_EQ(248, player.rect.x);
    EXPECT_EQ(344, player.rect.y);
    EXPECT_TRUE(player.teleported);
}

TEST_F(TileActionTest, HalfOnThePortalOrWithoutGNothingHappens) {
    player.rect.Set(96 + 20, 96, 32, 32);
    PressG();
    ActAll();
    EXPECT_EQ(116, player.rect.x);
    player.rect.Set(100, 100, 32, 32);
    engine.keyboard.pressed.clear();
    engine.keyboard.held[SDLK_g] = true;
    ActAll();
    EXPECT_EQ(100, player.rect.x) << "holding G is not a press";
}

TEST_F(TileActionTest, APortalWithoutDestinationOrABluePortalNeverTeleports) {
    for (std::int32_t type : {Tessaly::TILE_RED_PORTAL, Tessaly::TILE_BLUE_PORTAL}) {
        Tile portal = world.GetTile(2, 2);
        portal.type = type;
        portal.destinationX = type == Tessaly::TILE_RED_PORTAL ? -1.0f : 5.0f;
        portal.destinationY = type == Tessaly::TILE_RED_PORTAL ? -1.0f : 7.0f;
        world.SetTile(2, 2, portal);
        player.rect.Set(100, 100, 32, 32);
        PressG();
        ActAll();
        EXPECT_EQ(100, player.rect.x) << type;
    }
}

TEST_F(TileActionTest, OneTeleportPerUpdateEvenWhenLandingOnAnotherPortal) {
    Tile second = world.GetTile(5, 7);
    second.type = Tessaly::TILE_YELLOW_PORTAL;
    second.destinationX = 1;
    second.destinationY = 1;
    world.SetTile(5, 7, second);
    player.rect.Set(100, 100, 32, 32);
    PressG();
    ActAll();
    EXPECT_EQ(248, player.rect.x);
    EXPECT_EQ(344, player.rect.y);
}

TEST_F(TileActionTest, FinishNeedsThePlayerWhollyInside) {
    player.rect.Set(7 * 48 + 20, 96, 32, 32);
    ActAll();
    EXPECT_FALSE(player.finished);
    player.rect.Set(7 * 48 + 16, 96 + 16, 32, 32);
    ActAll();
    EXPECT_TRUE(player.finished);
}

}  // namespace
