/*
 * Packs a stream of keys, given tick by tick, into holds, and spells out a set of keys as text.
 */
#include "Tessaly/Rules/KeyHold.h"

#include "Tessaly/Rules/LevelRun.h"

namespace Tessaly {

namespace {

// The order here is the order in the text: "Up+Left", with G last.
constexpr struct {
    PlayAction key;
    const char* name;
} ARROWS[] = {
    {PLAY_UP, "Up"},
    {PLAY_DOWN, "Down"},
    {PLAY_LEFT, "Left"},
    {PLAY_RIGHT, "Right"},
};

}  // namespace

void AddTick(std::vector<KeyHold>& holds, unsigned keys) {
    // Right, Right, G, G becomes one hold of 2 ticks and two of 1.
    if (!holds.empty() && holds.back().keys == keys && (keys & PLAY_PORTAL) == 0) {
        ++holds.back().ticks;
    } else {
        holds.push_back({keys, 1});
    }
}

std::string KeyNames(unsigned keys) {
    std::string names;
    for (const auto& arrow : ARROWS) {
        if ((keys & arrow.key) != 0) {
            names += (names.empty() ? "" : "+") + std::string(arrow.name);
        }
    }
    if ((keys & PLAY_PORTAL) != 0) {
        names += names.empty() ? "G" : "+G";
    }
    return names.empty() ? "nothing" : names;
}

}  // namespace Tessaly
