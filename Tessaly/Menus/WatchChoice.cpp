/*
 * Keeps one button attached to the tile of a finished level. Follow picks the level from the
 * tiles' focus and the progress; Place turns it into visibility and a rectangle, so it must get
 * the tiles Follow last saw.
 */
#include "Tessaly/Menus/WatchChoice.h"

#include "Tessaly/Files/Progress.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

// The finished tiles' own colours, so the button reads as part of its tile.
const Vireo::Color TEXT_COLOR(255, 205, 130, 255);
const Vireo::Color FILL_COLOR(80, 45, 0, 255);
const Vireo::Color HOVER_FILL_COLOR(120, 68, 0, 255);

}  // namespace

WatchChoice::WatchChoice() {
    StyleCaptionButton(button, Vireo::Tr("Watch best run"));
    button.fontKey = AssetKeys::SMALL_FONT;
    button.drawBackground = true;
    button.drawBorder = true;
    button.textColor = TEXT_COLOR;
    button.backgroundColor = FILL_COLOR;
    button.backgroundHoverColor = HOVER_FILL_COLOR;
    button.backgroundClickColor = HOVER_FILL_COLOR;
    button.borderColor = CAPTION_COLOR;
    button.visible = false;
}

void WatchChoice::Follow(const std::vector<Vireo::GUIButton>& tiles, const Progress& progress) {
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        const int tileLevel = static_cast<int>(index) + 1;
        if (tiles[index].focused && progress.IsFinished(tileLevel)) {
            level = tileLevel;
        }
    }
    // A level kept from an earlier call is dropped once the list is too short for it or progress
    // no longer has it finished. This also keeps the index in Place within tiles.
    if (level > static_cast<int>(tiles.size()) || (level > 0 && !progress.IsFinished(level))) {
        level = 0;
    }
}

void WatchChoice::Place(const std::vector<Vireo::GUIButton>& tiles, int tileGap, int detailGap,
                        int detailHeight) {
    button.visible = level > 0;
    if (!button.visible) {
        return;
    }
    const Vireo::Rect& tile = tiles[static_cast<std::size_t>(level - 1)].position;
    // A tile at x 100, 80 wide, with a gap of 20 gives a button from 90, 100 wide.
    button.SetRect(Vireo::Rect(tile.x - tileGap / 2, tile.y + tile.h + detailGap, tile.w + tileGap,
                               detailHeight));
}

}  // namespace Tessaly
