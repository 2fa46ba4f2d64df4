#include <gtest/gtest.h>

#include "Tessaly/World/PortalDestination.h"

namespace {

using Tessaly::ParsePortalDestination;

// Destinations that the file format can express but that no map should carry: the coordinate
// must be rejected, never wrapped or truncated into some other tile.
TEST(PortalDestinationTest, ItemsThatAreEmptyOrTooLargeAreRejected) {
    struct Case {
        const char* token;
        const char* error;
    };
    for (const Case& c :
         {Case{"(;2)", "The first coordinate is empty!"},
          Case{"(2;)", "Not enough teleport coordinates! Only one coordinate: 2"},
          Case{"(4294967299;1)", "The first coordinate is too large! Coordinate: 4294967299"},
          Case{"(1;99999999999999999999)",
               "The second coordinate is too large! Coordinate: 99999999999999999999"}}) {
        const auto result = ParsePortalDestination(c.token, 2147483647, 8);
        EXPECT_FALSE(result.valid) << c.token;
        EXPECT_EQ(std::vector<std::string>{c.error}, result.errors) << c.token;
    }
}

TEST(PortalDestinationTest, LeadingZerosAndTheLastTileAreFine) {
    const auto result = ParsePortalDestination("(0009;00)", 10, 10);
    EXPECT_TRUE(result.valid);
    EXPECT_EQ(9, result.column);
    EXPECT_EQ(0, result.row);
    EXPECT_TRUE(result.errors.empty());
}

}  // namespace
