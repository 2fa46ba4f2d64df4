#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Vireo/Log.h"

namespace Vireo {

// The slot table behind the texture and font registries: owned records in a growable array
// indexed directly by an unsigned key. Slots below the highest key exist even when nothing was
// added under them. Growth appends; slots are never removed or reordered while the table
// lives. Its log lines are worded by kind, and its error lines name the registry operation
// that a caller used, given as a CallSite.
template <typename Record>
class KeyedSlots {
public:
    enum class Lookup { OUTSIDE, EMPTY_SLOT, FOUND };

    // What an error line says for each way a lookup fails; each is followed by "Key: " + key.
    struct LookupProblems {
        const char* outside;
        const char* emptySlot;
        const char* notLoaded;
    };

    // Where an error line says it was written: __PRETTY_FUNCTION__, __FILE__ and __LINE__ of
    // the registry's operation, as LOG_ERROR gives them.
    struct CallSite {
        const char* prettyFunction;
        const char* file;
        int line;
    };

    // recordKind names a record in the log lines: "font", "texture".
    explicit KeyedSlots(const char* recordKind) : kind(recordKind) {}

    // Makes room for key, with a debug line when one slot was appended and an error line when
    // more were. True when the key's slot is free to fill; a taken one, whose first
    // registration wins, gets a debug line.
    bool Reserve(std::uint32_t key, const CallSite& site) {
        const std::uint64_t appended = GrowFor(key);
        const std::string plural = std::string(kind) + "s";
        if (appended == 1) {
            Log::WriteDebug("No more allocated memory for " + plural + "! Allocating +1 ...");
        } else if (appended > 1) {
            Log::WriteError("No more allocated memory for " + plural + "! Allocating " +
                                std::to_string(appended) + " more...",
                            site.prettyFunction, site.file, site.line);
        }
        Record* existing = nullptr;
        if (Find(key, existing) == Lookup::FOUND) {
            Log::WriteDebug("There is already a " + std::string(kind) +
                            " with this key! Key: " + std::to_string(key));
            return false;
        }
        return true;
    }

    // The record under key when it is there and loaded(record) holds; otherwise null, with an
    // error line that says which.
    template <typename Loaded>
    Record* Get(std::uint32_t key, const LookupProblems& problems, Loaded loaded,
                const CallSite& site) const {
        Record* record = nullptr;
        const char* why = nullptr;
        switch (Find(key, record)) {
            case Lookup::OUTSIDE:
                why = problems.outside;
                break;
            case Lookup::EMPTY_SLOT:
                why = problems.emptySlot;
                break;
            case Lookup::FOUND:
                why = loaded(*record) ? nullptr : problems.notLoaded;
                break;
        }
        if (why != nullptr) {
            Log::WriteError(std::string(why) + "Key: " + std::to_string(key), site.prettyFunction,
                            site.file, site.line);
            return nullptr;
        }
        return record;
    }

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

    // Destroys the records from key 0 upward, printing "Destroyed " + kind + ": " + key on
    // standard output for each occupied slot, and leaves the table empty.
    void DestroyAll() {
        for (size_t key = 0; key < slots.size(); ++key) {
            if (slots[key]) {
                Log::WriteOutputOnly(std::string("Destroyed ") + kind + ": " + std::to_string(key));
                slots[key].reset();
            }
        }
        slots.clear();
    }

    size_t Size() const { return slots.size(); }

private:
    const char* kind;
    std::vector<std::unique_ptr<Record>> slots;
};

}  // namespace Vireo
