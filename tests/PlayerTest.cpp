/*
 * Checks which way a player faces after an update with a set of held actions, and on which updates
 * it blinks. Each facing case gives a fresh player one update and reads its direction, while the
 * blink test drives one player through 600 updates, since a blink depends on how many came before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaly/Play/Player.h"
#include "Tessaly/Rules/LevelRun.h"

namespace {

using Tessaly::PLAY_DOWN;
using Tessaly::PLAY_LEFT;
using Tessaly::PLAY_PORTAL;
using Tessaly::PLAY_RIGHT;
using Tessaly::PLAY_UP;
using Tessaly::Player;

struct FacingCase {
    const char* name;
    unsigned actions;
    // Directions number a 3 by 3 grid row by row, with 4 in the middle: up takes away 3, down adds
    // 3, left takes away 1, right adds 1. Up and left give 4 - 3 - 1 = 0. Opposite keys cancel
    // out, and the portal action adds nothing.
    int direction;
};

class PlayerFacingTest : public ::testing::TestWithParam<FacingCase> {};

TEST_P(PlayerFacingTest, FacesTheNetWayOfTheHeldDirections) {
    Player player;
    player.Update(GetParam().actions);
    EXPECT_EQ(GetParam().direction, player.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PlayerFacingTest,
    ::testing::Values(FacingCase{"None", 0, 4}, FacingCase{"Up", PLAY_UP, 1},
                      FacingCase{"Down", PLAY_DOWN, 7}, FacingCase{"Left", PLAY_LEFT, 3},
                      FacingCase{"Right", PLAY_RIGHT, 5},
                      FacingCase{"UpLeft", PLAY_UP | PLAY_LEFT, 0},
                      FacingCase{"UpRight", PLAY_UP | PLAY_RIGHT, 2},
                      FacingCase{"DownLeft", PLAY_DOWN | PLAY_LEFT, 6},
                      FacingCase{"DownRight", PLAY_DOWN | PLAY_RIGHT, 8},
                      FacingCase{"UpDown", PLAY_UP | PLAY_DOWN, 4},
                      FacingCase{"UpDownRight", PLAY_UP | PLAY_DOWN | PLAY_RIGHT, 5},
                      FacingCase{"LeftRight", PLAY_LEFT | PLAY_RIGHT, 4},
                      FacingCase{"LeftRightDown", PLAY_LEFT | PLAY_RIGHT | PLAY_DOWN, 7},
                      FacingCase{"All", PLAY_UP | PLAY_DOWN | PLAY_LEFT | PLAY_RIGHT, 4},
                      FacingCase{"PortalAlone", PLAY_PORTAL, 4},
                      FacingCase{"PortalWhileWalking", PLAY_PORTAL | PLAY_RIGHT, 5}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(PlayerBlinkTest, BlinksForElevenUpdatesFirstOnThe182ndThenEvery191) {
    Player player;
    std::vector<int> blinkStarts;
    int blinkUpdates = 0;
    bool wasBlinking = false;
    for (int update = 1; update <= 600; ++update) {
        // Turning every update: the blink shows whatever way the player faces.
        player.Update(update % 2 == 0 ? PLAY_LEFT : PLAY_RIGHT);
        const bool blinking = player.direction == Tessaly::DIRECTION_BLINK;
        if (blinking && !wasBlinking) {
            blinkStarts.push_back(update);
        }
        blinkUpdates += blinking;
        wasBlinking = blinking;
    }
    // 600 updates hold three whole blinks: the third runs from 564 to 574, and a fourth would
    // start on 755.
    EXPECT_EQ((std::vector<int>{182, 373, 564}), blinkStarts);
    EXPECT_EQ(11 * 3, blinkUpdates);
}

}  // namespace
