/*
 * Keeps a line of edits with a position in it, `done`: undo applies the edit just before that
 * position and steps back, redo applies the one at it and steps forward. Painted cells gather in
 * an open stroke, which EndStroke turns into one edit; the other records, undo and redo close the
 * stroke first, so edits stay in the order they were made. Push cuts off the redo side, adds the
 * new edit and drops the oldest over the bounds. Serials name states of the map for IsSaved, while
 * revision counts changes.
 */
#include "Tessaly/Editor/EditHistory.h"

#include <algorithm>
#include <new>  // Required for: std::bad_alloc
#include <utility>

#include "Tessaly/World/World.h"
#include "Vireo/Log.h"

namespace Tessaly {

namespace {

// Column in the high half, row in the low: column 1, row 2 gives 4294967298. The row goes through
// an unsigned 32-bit type because a negative one would otherwise be sign-extended over the
// column's bits.
std::int64_t CellKey(int column, int row) {
    return (static_cast<std::int64_t>(column) << 32) | static_cast<std::uint32_t>(row);
}

std::string TileCount(std::size_t cells) {
    return std::to_string(cells) + (cells == 1 ? " tile" : " tiles");
}

}  // namespace

EditHistory::CellState EditHistory::CellState::Of(const Tile& tile) {
    return {tile.type, tile.destinationX, tile.destinationY, tile.solid};
}

bool EditHistory::CellState::operator==(const CellState& other) const {
    return type == other.type && destinationX == other.destinationX &&
           destinationY == other.destinationY && solid == other.solid;
}

void EditHistory::RecordStrokeCell(EditKind kind, int column, int row, const Tile& before,
                                   const Tile& after) {
    const CellState was = CellState::Of(before);
    const CellState now = CellState::Of(after);
    // Runs before the unchanged check, so a cell of the other kind ends the stroke even when it
    // changed nothing itself.
    if (stroke && stroke->edit.kind != kind) {
        EndStroke();
    }
    if (was == now) {
        return;
    }
    ++revision;
    if (!stroke) {
        stroke = Stroke{};
        stroke->edit.kind = kind;
    }
    // The index offered is where a new change would land. For a cell already in the stroke,
    // try_emplace leaves its entry alone, so the earlier position comes back and only `after` is
    // rewritten: type 1 to 2, then 2 to 3, is kept as 1 to 3.
    const auto [entry, added] =
        stroke->index.try_emplace(CellKey(column, row), stroke->edit.cells.size());
    if (added) {
        stroke->edit.cells.push_back({column, row, was, now});
    } else {
        stroke->edit.cells[entry->second].after = now;
    }
}

void EditHistory::EndStroke() {
    if (!stroke) {
        return;
    }
    std::vector<CellChange>& cells = stroke->edit.cells;
    // A cell painted over and then back, with the wheel turned in between, ends unchanged.
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [](const CellChange& cell) { return cell.before == cell.after; }),
                cells.end());
    Edit edit = std::move(stroke->edit);
    stroke.reset();
    if (!edit.cells.empty()) {
        // BytesOf counts capacity, so spare room left from growing would use up the byte bound.
        edit.cells.shrink_to_fit();
        Push(std::move(edit));
    }
}

void EditHistory::RecordPortalLink(int column, int row, const Tile& before, const Tile& after) {
    EndStroke();
    const CellState was = CellState::Of(before);
    const CellState now = CellState::Of(after);
    if (was == now) {
        return;
    }
    Edit edit;
    edit.kind = EditKind::PORTAL_LINK;
    edit.cells.push_back({column, row, was, now});
    Push(std::move(edit));
}

void EditHistory::RecordConfigure(const LightSettings& before, const LightSettings& after) {
    EndStroke();
    if (before == after) {
        return;
    }
    Edit edit;
    edit.kind = EditKind::CONFIGURE;
    edit.lightsBefore = before;
    edit.lightsAfter = after;
    Push(std::move(edit));
}

void EditHistory::ReplaceMap(EditKind kind, const std::string& describedAs, EditedMap map,
                             const std::function<bool()>& replace) {
    // The open stroke belongs to the map about to leave, so it has to become an edit before that
    // map is taken.
    EndStroke();
    std::unique_ptr<OtherMap> other;
    try {
        other = std::make_unique<OtherMap>();
        other->hasFileName = map.hasFileName;
        other->mapName = map.mapName;
        other->description = describedAs;
        // Last, once nothing else can fail: from here the grid lives in the edit.
        other->map = MapSnapshot::Take(map.world);
    } catch (const std::bad_alloc&) {
        // Cell edits from before the replacement would land on the new map: none may stay.
        LOG_ERROR("Couldn't keep the replaced map for undo! Nothing before this can be undone.");
        other.reset();
        Clear();
    }
    if (!replace()) {
        if (other) {
            other->map.SwapWith(map.world);
        }
        // Push is not reached, so edits that could be redone before the failed replacement still
        // can.
        return;
    }
    if (!other) {
        return;
    }
    Edit edit;
    edit.kind = kind;
    edit.other = std::move(other);
    Push(std::move(edit));
}

// The end of a stroke is no change of its own: its cells counted as they were painted.
void EditHistory::Push(Edit edit) {
    if (edit.kind != EditKind::PAINT && edit.kind != EditKind::ERASE) {
        ++revision;
    }
    // After 5 edits and 2 undos `done` is 3: the edits at 3 and 4 go, and the new one takes index
    // 3.
    edits.erase(edits.begin() + static_cast<std::ptrdiff_t>(done), edits.end());
    edit.serial = nextSerial++;
    edits.push_back(std::move(edit));
    done = edits.size();
    while (edits.size() > MAX_EDITS) {
        DropOldest(std::to_string(MAX_EDITS) + " edits");
    }
    // Summed afresh: a kept map changes size each time it is swapped back and forth.
    std::size_t held = 0;
    for (const Edit& kept : edits) {
        held += BytesOf(kept);
    }
    // The newest edit stays even if it alone is over the bound. The size comes off `held` before
    // the drop, while the front is still the edit being dropped.
    while (edits.size() > 1 && held > maxBytes) {
        held -= BytesOf(edits.front());
        DropOldest(maxBytes % (1024 * 1024) == 0 ? std::to_string(maxBytes / (1024 * 1024)) + " MB"
                                                 : std::to_string(maxBytes) + " bytes");
    }
}

void EditHistory::DropOldest(const std::string& bound) {
    Vireo::Log::Write("Undo history is full (" + bound + "): the oldest edit, " +
                      Describe(edits.front()) + ", can no longer be undone.");
    // The map before the oldest edit kept is now the map after the one dropped.
    baseSerial = edits.front().serial;
    edits.pop_front();
    // Holds because Push calls this with nothing left to redo; with undone edits present it would
    // mark them as done.
    done = edits.size();
}

std::uint64_t EditHistory::CurrentSerial() const {
    // With serials 4, 5, 6 and `done` at 2 this is 5; once those two are undone as well it falls
    // back to baseSerial.
    return done == 0 ? baseSerial : edits[done - 1].serial;
}

void EditHistory::MarkSaved() {
    EndStroke();
    savedSerial = CurrentSerial();
}

bool EditHistory::IsSaved() const {
    // A stroke has no serial until it is pushed, so an open one has to be tested apart.
    return !stroke && CurrentSerial() == savedSerial;
}

std::string EditHistory::Describe(const Edit& edit) {
    switch (edit.kind) {
        case EditKind::PAINT:
            return "paint, " + TileCount(edit.cells.size());
        case EditKind::ERASE:
            return "erase, " + TileCount(edit.cells.size());
        case EditKind::PORTAL_LINK:
            return "portal link";
        case EditKind::CONFIGURE:
            return "configure";
        case EditKind::NEW_MAP:
        case EditKind::OPEN:
            return edit.other->description;
    }
    return "edit";
}

void EditHistory::PutCells(World& world, const Edit& edit, bool undoing) {
    // Each cell appears once, so the order does not matter; backwards reads as undoing does.
    const auto put = [&world, undoing](const CellChange& change) {
        const CellState& state = undoing ? change.before : change.after;
        // Starts from the World's present tile, so the parts CellState leaves out, such as the
        // rectangle, are written back as they were.
        Tile tile = world.GetTile(change.column, change.row);
        tile.type = state.type;
        tile.destinationX = state.destinationX;
        tile.destinationY = state.destinationY;
        tile.solid = state.solid;
        world.SetTile(change.column, change.row, tile);
    };
    if (undoing) {
        std::for_each(edit.cells.rbegin(), edit.cells.rend(), put);
    } else {
        std::for_each(edit.cells.begin(), edit.cells.end(), put);
    }
}

void EditHistory::SwapMap(EditedMap map, Edit& edit) {
    OtherMap& other = *edit.other;
    // Undo and redo are the same exchange here: each leaves in the edit what the other will need,
    // so no direction is passed in.
    other.map.SwapWith(map.world);
    std::swap(map.hasFileName, other.hasFileName);
    std::swap(map.mapName, other.mapName);
}

std::optional<EditHistory::Step> EditHistory::Apply(EditedMap map, Edit& edit, bool undoing) {
    Step step;
    step.description = Describe(edit);
    switch (edit.kind) {
        case EditKind::PAINT:
        case EditKind::ERASE:
        case EditKind::PORTAL_LINK:
            PutCells(map.world, edit, undoing);
            break;
        case EditKind::CONFIGURE:
            map.world.SetLightSettings(undoing ? edit.lightsBefore : edit.lightsAfter);
            break;
        case EditKind::NEW_MAP:
        case EditKind::OPEN:
            SwapMap(map, edit);
            step.replacedMap = true;
            break;
    }
    ++revision;
    return step;
}

std::optional<EditHistory::Step> EditHistory::Undo(EditedMap map) {
    EndStroke();
    if (done == 0) {
        return std::nullopt;
    }
    std::optional<Step> step = Apply(map, edits[done - 1], true);
    if (step) {
        --done;
    }
    return step;
}

std::optional<EditHistory::Step> EditHistory::Redo(EditedMap map) {
    EndStroke();
    if (done == edits.size()) {
        return std::nullopt;
    }
    std::optional<Step> step = Apply(map, edits[done], false);
    if (step) {
        ++done;
    }
    return step;
}

void EditHistory::Clear() {
    ++revision;
    edits.clear();
    done = 0;
    stroke.reset();
    // A fresh serial: keeping the old base could match savedSerial and make IsSaved true for a map
    // that was never saved.
    baseSerial = nextSerial++;
}

std::size_t EditHistory::BytesOf(const Edit& edit) {
    std::size_t bytes = sizeof(Edit) + edit.cells.capacity() * sizeof(CellChange);
    if (edit.other) {
        bytes += sizeof(OtherMap) + edit.other->map.BytesHeld() + edit.other->mapName.capacity() +
                 edit.other->description.capacity();
    }
    return bytes;
}

std::size_t EditHistory::BytesHeld() const {
    std::size_t bytes = 0;
    for (const Edit& edit : edits) {
        bytes += BytesOf(edit);
    }
    if (stroke) {
        // The index is an estimate: standard containers don't tell their node size, so each entry
        // counts as key, value and two pointers, plus one pointer per bucket.
        bytes += BytesOf(stroke->edit) +
                 stroke->index.size() *
                     (sizeof(std::int64_t) + sizeof(std::size_t) + 2 * sizeof(void*)) +
                 stroke->index.bucket_count() * sizeof(void*);
    }
    return bytes;
}

}  // namespace Tessaly
