#pragma once

#include <cstdint>

// The keys under which start-up registers the shared fonts, textures, music and sound effects.
// Screens look assets up by these names only, so a key cannot drift between the place that loads an
// asset and the places that draw or play it.
namespace Tessaly::AssetKeys {

constexpr std::uint32_t LARGE_FONT = 0;
constexpr std::uint32_t SMALL_FONT = 1;

constexpr std::uint32_t SPLASH_TEXTURE = 1;
constexpr std::uint32_t TRANSITION_TEXTURE = 2;
constexpr std::uint32_t OVERLAY_TEXTURE = 3;
constexpr std::uint32_t LOGO_TEXTURE = 4;
constexpr std::uint32_t BACKGROUND_TEXTURE = 5;
constexpr std::uint32_t LIGHT_BAR_TEXTURE = 6;
// Kept in the tile set, drawn in place of a tile whose own picture failed to load.
constexpr std::uint32_t MISSING_TEXTURE = 8;

constexpr const char* TITLE_MUSIC = "TITLE_MUSIC";
constexpr const char* GAME_MUSIC = "GAME_MUSIC";

// Quiet, and spaced a few tiles apart while the player walks.
constexpr const char* STEP_SOUND = "STEP_SOUND";
constexpr const char* LIGHT_SOUND = "LIGHT_SOUND";
constexpr const char* PORTAL_SOUND = "PORTAL_SOUND";
constexpr const char* PASSED_SOUND = "PASSED_SOUND";
constexpr const char* FAILED_SOUND = "FAILED_SOUND";
constexpr const char* BUTTON_SOUND = "BUTTON_SOUND";
constexpr const char* PAUSE_SOUND = "PAUSE_SOUND";
constexpr const char* RESUME_SOUND = "RESUME_SOUND";
// Quiet, and at most once per cell of a stroke.
constexpr const char* PAINT_SOUND = "PAINT_SOUND";
constexpr const char* ERASE_SOUND = "ERASE_SOUND";
constexpr const char* CAN_FINISH_SOUND = "CAN_FINISH_SOUND";
constexpr const char* CANNOT_FINISH_SOUND = "CANNOT_FINISH_SOUND";

}  // namespace Tessaly::AssetKeys
