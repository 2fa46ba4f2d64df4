#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tessaly/Editor/MapSnapshot.h"
#include "Tessaly/World/LightSettings.h"
#include "Tessaly/World/Tile.h"

namespace Tessaly {

class World;

// What an undo or a redo acts on: the edited map and the name its next Save writes to.
struct EditedMap {
    World& world;
    bool& hasFileName;
    std::string& mapName;
};

enum class EditKind { PAINT, ERASE, PORTAL_LINK, NEW_MAP, CONFIGURE, OPEN };

// The editor's undo history: the latest edits, each undone and redone as a whole, at most
// MAX_EDITS of them holding at most a byte bound between them (MAX_BYTES in the editor); the
// oldest are dropped, with a log line, when a new edit would pass either. Cell edits keep each
// changed cell as it was and as it became, so they cost memory by the cells they changed,
// whatever the map's size; an edit that replaced the whole map keeps the map on its other
// side (the replaced one while it is done, the replacing one while it is undone), taken from
// the World without a copy.
//
// Edits are applied by the editor itself; the history is told about them afterwards, and
// works on the map only through World's public operations. Nothing in it draws.
class EditHistory {
public:
    static constexpr std::size_t MAX_EDITS = 200;
    // 200 replaced maps of 4096 x 4096 tiles would hold over 3 GB.
    static constexpr std::size_t MAX_BYTES = std::size_t{512} * 1024 * 1024;

    // byteLimit bounds what the edits hold, counted as BytesHeld counts it. The newest edit is
    // kept whatever it holds.
    explicit EditHistory(std::size_t byteLimit = MAX_BYTES) : maxBytes(byteLimit) {}

    // What Undo or Redo did: a description for the log ("paint, 14 tiles"), and whether the
    // whole map was swapped, which makes a pending portal link meaningless.
    struct Step {
        std::string description;
        bool replacedMap = false;
    };

    // A cell of the paint or erase stroke in progress, as it was before this tick's change and
    // as it is now. A cell met again keeps its first before; a change of kind ends the stroke
    // and starts another. A cell that did not change is not recorded.
    void RecordStrokeCell(EditKind kind, int column, int row, const Tile& before,
                          const Tile& after);
    // Ends the stroke in progress, kept as one edit if it left any cell changed. Called when
    // no stroke button is held, and by every other record, undo and redo.
    void EndStroke();
    bool StrokeInProgress() const { return stroke.has_value(); }

    // The first end of a portal link, before and after it got its destination; kept only when
    // the destination changed.
    void RecordPortalLink(int column, int row, const Tile& before, const Tile& after);
    // A confirmed Configure; kept only when it changed a setting.
    void RecordConfigure(const LightSettings& before, const LightSettings& after);

    // Takes the map out of the World, then runs replace, which puts another map (and name) in
    // its place and tells whether it did. Kept as one edit when it did; describedAs names it in
    // the log ("new map"). When it did not, the map is put back as it was. replace must leave
    // the World as it found it (without a grid) when it fails, as World::Resize and World::Load
    // do. Without memory to keep the map the replacement still happens, but the history can no
    // longer step back across it and is emptied, with an error line.
    void ReplaceMap(EditKind kind, const std::string& describedAs, EditedMap map,
                    const std::function<bool()>& replace);

    // Undoes the latest done edit, or redoes the latest undone one. Nothing when there is none.
    // A whole map is swapped back without a copy, so it needs no memory.
    std::optional<Step> Undo(EditedMap map);
    std::optional<Step> Redo(EditedMap map);

    // Grows with every change of the map the history hears of: a stroke's cells as they are
    // painted, every edit kept, every undo and redo. Whoever holds on to something worked out
    // from the map (the editor's check) compares it to know when that has gone stale.
    std::uint64_t Revision() const { return revision; }

    std::size_t UndoCount() const { return done; }
    std::size_t RedoCount() const { return edits.size() - done; }
    // Forgets every edit. The map is then taken for changed, until MarkSaved says otherwise.
    void Clear();

    // The map as it stands is the one in its file: just saved or loaded. Ends a stroke.
    void MarkSaved();
    // True while every edit since the last MarkSaved has been undone, or redone back to it, and
    // no stroke is in progress. False once that point can no longer be reached: dropped with
    // the oldest edits, or with the redo side when a new edit came after undos.
    bool IsSaved() const;

    // Heap bytes the history holds for its edits, a stroke in progress included.
    std::size_t BytesHeld() const;

private:
    // The parts of a tile that an edit can change; the rectangle is the World's business.
    struct CellState {
        std::int32_t type = TILE_EMPTY;
        float destinationX = -1.0f;
        float destinationY = -1.0f;
        bool solid = false;

        static CellState Of(const Tile& tile);
        bool operator==(const CellState& other) const;
        bool operator!=(const CellState& other) const { return !(*this == other); }
    };
    struct CellChange {
        std::int32_t column;
        std::int32_t row;
        CellState before;
        CellState after;
    };
    // The map and name on the other side of a whole-map edit.
    struct OtherMap {
        MapSnapshot map;
        bool hasFileName = false;
        std::string mapName;
        std::string description;
    };
    struct Edit {
        // Names the map as this edit leaves it; never reused.
        std::uint64_t serial = 0;
        EditKind kind = EditKind::PAINT;
        std::vector<CellChange> cells;
        LightSettings lightsBefore;
        LightSettings lightsAfter;
        std::unique_ptr<OtherMap> other;
    };
    struct Stroke {
        Edit edit;
        // Where each cell's change sits in edit.cells, by cell key; dropped when the stroke ends.
        std::unordered_map<std::int64_t, std::size_t> index;
    };

    // Adds a done edit, dropping what could have been redone and then the oldest edits over
    // either bound.
    void Push(Edit edit);
    void DropOldest(const std::string& bound);
    static std::size_t BytesOf(const Edit& edit);
    static std::string Describe(const Edit& edit);
    static void PutCells(World& world, const Edit& edit, bool undoing);
    // Exchanges the map and its name with the ones kept in edit.
    static void SwapMap(EditedMap map, Edit& edit);
    std::optional<Step> Apply(EditedMap map, Edit& edit, bool undoing);
    // The serial of the map as it stands: that of the last done edit, or of the map before the
    // oldest edit kept.
    std::uint64_t CurrentSerial() const;

    std::size_t maxBytes;
    std::deque<Edit> edits;
    // edits[0, done) are done, edits[done, end) undone.
    std::size_t done = 0;
    std::optional<Stroke> stroke;
    std::uint64_t nextSerial = 1;
    // The map before edits[0]; 0 is the map the editor started with.
    std::uint64_t baseSerial = 0;
    std::uint64_t savedSerial = 0;
    std::uint64_t revision = 0;
};

}  // namespace Tessaly
