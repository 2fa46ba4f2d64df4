#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Vireo {

// The slot table behind the texture and font registries: owned records in a growable array
// indexed directly by an unsigned key. Slots below the highest key exist even when nothing was
// added under them. Growth appends; slots are never removed or reordered while the table
// lives. The registries do their own logging, so that each line names the operation a caller
// used; this class only reports what happened.
template <typename Record>
class KeyedSlots {
public:
    enum class Lookup { OUTSIDE, EMPTY_SLOT, FOUND };

    // Makes room for key. Returns how many slots were appended: 0 when the key already had one.
    std::uint64_t GrowFor(std::uint32_t key) {
        if (key < slots.size()) {
            return 0;
        }
        const std::uint64_t appended = static_cast<std::uint64_t>(key) - slots.size() + 1;
        slots.resize(static_cast<size_t>(key) + 1);
        return appended;
    }

    // Appends empty slots until there are count; never shrinks.
    void Allocate(std::int64_t count) {
        if (static_cast<std::int64_t>(slots.size()) < count) {
            slots.resize(static_cast<size_t>(count));
        }
    }

    Lookup Find(std::uint32_t key, Record*& record) const {
        record = nullptr;
        if (key >= slots.size()) {
            return Lookup::OUTSIDE;
        }
        record = slots[key].get();
        return record == nullptr ? Lookup::EMPTY_SLOT : Lookup::FOUND;
    }

    void Store(std::uint32_t key, std::unique_ptr<Record> record) {
        slots[key] = std::move(record);
    }

    // Destroys the records from key 0 upward, calling beforeDestroy(key) for each occupied
    // slot, and leaves the table empty.
    template <typename Callback>
    void DestroyAll(Callback beforeDestroy) {
        for (size_t key = 0; key < slots.size(); ++key) {
            if (slots[key]) {
                beforeDestroy(static_cast<std::uint32_t>(key));
                slots[key].reset();
            }
        }
        slots.clear();
    }

    size_t Size() const { return slots.size(); }

private:
    std::vector<std::unique_ptr<Record>> slots;
};

}  // namespace Vireo
