#pragma once

#include <vector>

#include "Vireo/GUIButton.h"

namespace Tessaly {

class Progress;

// "Watch best run" on the level select: a small button over the record lines of the finished
// level whose tile last had the focus (the pointer on a tile gives it the focus too). It
// stays with that level while the focus moves onto the button itself, straight below the tile,
// so mouse, keys and pad reach it alike; it sits inside the room the tiles keep for their
// records, so it fits wherever the tiles do.
class WatchChoice {
public:
    WatchChoice();

    // The focused tile, when finished, becomes the level to watch. Called after the focus moved.
    void Follow(const std::vector<Vireo::GUIButton>& tiles, const Progress& progress);

    // Under the chosen level's tile, hidden while no level is chosen. tileGap is the room
    // between two tiles, which the button may take half of on either side.
    void Place(const std::vector<Vireo::GUIButton>& tiles, int tileGap, int detailGap,
               int detailHeight);

    // The level it plays; 0 while no finished tile has had the focus.
    int level = 0;
    Vireo::GUIButton button;
};

}  // namespace Tessaly
