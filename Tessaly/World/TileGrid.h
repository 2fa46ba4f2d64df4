#pragma once

#include <cstdint>
#include <vector>

#include "Tessaly/World/Tile.h"
#include "Vireo/ZeroedBlock.h"

namespace Tessaly {

// The tiles of a world, one byte each. Nearly every tile is one of a handful of codes, is solid
// exactly when it is a wall and has no destination, so the byte holds the code and two flags,
// and the rare rest lives beside it: codes that do not fit in a side grid made on first need,
// destinations in a list sorted by cell. A 4096 x 4096 map costs 16 MB instead of 512 MB, and
// a tile reads back exactly as it was stored. Rows are kept one after the other, as the map
// file lists them. Positions must be inside the grid: World checks them.
class TileGrid {
public:
    // An empty grid of newWidth x newHeight floor tiles; throws std::bad_alloc, leaving the
    // grid as it was, when there is no memory for it.
    void Reset(int newWidth, int newHeight);
    void Swap(TileGrid& other) noexcept;

    int Width() const { return width; }
    int Height() const { return height; }

    std::int32_t Type(int column, int row) const {
        const std::uint8_t cell = Cell(Index(column, row));
        return (cell & CODE_MASK) == WIDE_CODE ? wideCodes[Index(column, row)] : cell & CODE_MASK;
    }
    bool Solid(int column, int row) const { return (Cell(Index(column, row)) & SOLID) != 0; }

    // The whole tile, its rect made from the position.
    Tile Get(int column, int row) const;
    // Keeps the type, solidity and destination; the rect always follows from the position.
    // May throw std::bad_alloc for an unusual code or a destination, leaving the tile as it was.
    void Set(int column, int row, const Tile& tile);
    // A tile as a map file gives it: solid when it is a wall, no destination.
    void SetLoaded(int column, int row, std::int32_t type) {
        const size_t index = Index(column, row);
        if (type >= 0 && type < WIDE_CODE && !HasFlags(index)) {
            Cell(index) = static_cast<std::uint8_t>(type | (type == TILE_BLOCK ? SOLID : 0));
            return;
        }
        Tile tile;
        tile.type = type;
        tile.solid = type == TILE_BLOCK;
        Set(column, row, tile);
    }

    // The bytes the grid holds, for measuring.
    size_t MemoryUsed() const;

private:
    static constexpr std::uint8_t CODE_MASK = 0x0f;
    // A code that does not fit in the byte: the tile's code is in wideCodes.
    static constexpr std::uint8_t WIDE_CODE = 0x0f;
    static constexpr std::uint8_t SOLID = 0x10;
    static constexpr std::uint8_t HAS_DESTINATION = 0x20;

    struct Destination {
        std::uint32_t index;
        float x;
        float y;
    };

    std::uint8_t Cell(size_t index) const { return cells.Data()[index]; }
    std::uint8_t& Cell(size_t index) { return cells.Data()[index]; }
    size_t Index(int column, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
    }
    // Whether the cell has anything stored beside it.
    bool HasFlags(size_t index) const {
        return (Cell(index) & HAS_DESTINATION) != 0 || (Cell(index) & CODE_MASK) == WIDE_CODE;
    }
    std::vector<Destination>::const_iterator FindDestination(std::uint32_t index) const;
    void StoreDestination(std::uint32_t index, const Tile& tile, bool has);

    int width = 0;
    int height = 0;
    Vireo::ZeroedBlock cells;
    // Empty until a code outside 0 to 14 is stored; then one entry per cell.
    std::vector<std::int32_t> wideCodes;
    std::vector<Destination> destinations;
};

}  // namespace Tessaly
