#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Bench {

// What one frame of the walk showed: the view, the lit square, the player and the light bar,
// all in map pixels but the bar's width.
struct WalkScene {
    SDL_Rect camera;
    SDL_Rect hole;
    SDL_Rect player;
    std::int32_t direction;
    int barWidth;
};

// The walk as the game showed it, handed from the game's process to the one that draws the
// same picture without the game: the map's tile codes and each frame's scene. Plain text.
class WalkRecording {
public:
    // True when the file was written whole.
    bool Save(const std::string& path) const;
    // True when the file was read whole and its map is as large as it says.
    bool Load(const std::string& path);

    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(column);
    }

    int width = 0;
    int height = 0;
    std::vector<std::int32_t> codes;
    std::vector<WalkScene> scenes;
};

}  // namespace Bench
