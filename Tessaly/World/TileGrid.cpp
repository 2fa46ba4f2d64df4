/*
 * Packs each tile into one byte and unpacks it again, keeping unusual codes and destinations
 * beside the bytes. Two marks in the byte, the wide code and the destination flag, tell whether
 * the side stores must be asked. Set therefore has to keep byte and side stores in step, and Get
 * relies on the marks. A destination is found by its cell's index through a binary search.
 */
#include "Tessaly/World/TileGrid.h"

#include <algorithm>

namespace Tessaly {

namespace {

constexpr float NO_DESTINATION = -1.0f;

}  // namespace

void TileGrid::Reset(int newWidth, int newHeight) {
    const size_t size = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    static_assert(TILE_EMPTY == 0, "a fresh block is all empty floor");
    // A block of the right size is wiped in place. Otherwise the new one is made before any member
    // changes, which keeps the old grid when memory runs out.
    if (size == cells.Size()) {
        std::fill(cells.Data(), cells.Data() + size, std::uint8_t{TILE_EMPTY});
    } else {
        cells = Vireo::ZeroedBlock(size);
    }
    // Swapping with a fresh vector gives the memory back, which clear() would not.
    std::vector<std::int32_t>().swap(wideCodes);
    std::vector<Destination>().swap(destinations);
    width = newWidth;
    height = newHeight;
}

void TileGrid::Swap(TileGrid& other) noexcept {
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(cells, other.cells);
    wideCodes.swap(other.wideCodes);
    destinations.swap(other.destinations);
}

// Gives the place to insert at when the index is absent, so a caller must compare the index unless
// the cell's flag is set.
std::vector<TileGrid::Destination>::const_iterator TileGrid::FindDestination(
    std::uint32_t index) const {
    return std::lower_bound(
        destinations.begin(), destinations.end(), index,
        [](const Destination& destination, std::uint32_t key) { return destination.index < key; });
}

Tile TileGrid::Get(int column, int row) const {
    const size_t index = Index(column, row);
    Tile tile;
    tile.type = Type(column, row);
    tile.solid = (Cell(index) & SOLID) != 0;
    tile.rect = Vireo::Rect(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE);
    if ((Cell(index) & HAS_DESTINATION) != 0) {
        const auto found = FindDestination(static_cast<std::uint32_t>(index));
        tile.destinationX = found->x;
        tile.destinationY = found->y;
    }
    return tile;
}

void TileGrid::StoreDestination(std::uint32_t index, const Tile& tile, bool has) {
    const auto found = FindDestination(index);
    const bool stored = found != destinations.end() && found->index == index;
    const auto position = destinations.begin() + (found - destinations.cbegin());
    if (!has) {
        if (stored) {
            destinations.erase(position);
        }
    } else if (stored) {
        position->x = tile.destinationX;
        position->y = tile.destinationY;
    } else {
        destinations.insert(position, Destination{index, tile.destinationX, tile.destinationY});
    }
}

void TileGrid::Set(int column, int row, const Tile& tile) {
    const size_t index = Index(column, row);
    const bool wide = tile.type < 0 || tile.type >= WIDE_CODE;
    // What can run out of memory comes first, so that a failure leaves the tile as it was.
    if (wide && wideCodes.empty()) {
        wideCodes.assign(cells.Size(), TILE_EMPTY);
    }
    // Exactly (-1, -1) is "none"; anything else, however odd, is kept as it was given.
    const bool hasDestination =
        !(tile.destinationX == NO_DESTINATION && tile.destinationY == NO_DESTINATION);
    // Ordinary floor and walls skip the search. A set flag with no new destination means that the
    // old entry must go.
    if (hasDestination || (Cell(index) & HAS_DESTINATION) != 0) {
        StoreDestination(static_cast<std::uint32_t>(index), tile, hasDestination);
    }
    if (wide) {
        wideCodes[index] = tile.type;
    }
    // A plain wall becomes 0x11, a red portal with a destination 0x25. An old wideCodes entry may
    // stay behind, since Type reads it only for WIDE_CODE.
    Cell(index) =
        static_cast<std::uint8_t>((wide ? WIDE_CODE : tile.type) | (tile.solid ? SOLID : 0) |
                                  (hasDestination ? HAS_DESTINATION : 0));
}

size_t TileGrid::MemoryUsed() const {
    return cells.Reserved() + wideCodes.capacity() * sizeof(std::int32_t) +
           destinations.capacity() * sizeof(Destination);
}

}  // namespace Tessaly
