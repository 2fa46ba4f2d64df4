#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessaly {

// The best pass of one day's daily level.
struct DailyRecord {
    std::int32_t fewestTicks = 0;
    float bestLight = 0.0f;
};

// What the player has done on generated levels: the best pass of each day's daily level, and
// the endless run (the levels passed in a row, and the longest run). Kept in the progress file
// as extra fields at the end of a level line, which a game from before generated levels reads
// past: "daily=<date>/<ticks>/<light>", "endless-run=<levels>" and "endless-best=<levels>".
class GeneratedRecords {
public:
    // Keeps the better of the day's record and this pass: the fewest ticks, then the most light.
    void RecordDailyPass(const std::string& date, float lightLeft, std::int32_t ticks);
    // A level of the run passed: the run grows, and so does the best when the run passes it.
    void PassEndlessLevel();
    // A level of the run failed: the next run starts from the first level.
    void EndEndlessRun();

    // Keeps the better of what is held and what other holds: each day's better pass and the
    // longer best run. The run in play is this game's when it passed or failed a level of it
    // since it was read, the other's otherwise.
    void Merge(const GeneratedRecords& other);

    // The extra fields that hold all of it, in a fixed order; none when nothing is held.
    std::vector<std::string> Fields() const;
    // Takes one extra field of a level line. False for a field that is not one of these, or one
    // whose value does not read: it is passed over, as older games pass over every extra field.
    bool ReadField(const std::string& field);

    bool IsEmpty() const { return daily.empty() && endlessRun == 0 && endlessBest == 0; }
    // The record of a day, or null when its level was never passed.
    const DailyRecord* Daily(const std::string& date) const;

    // By date, as DateText writes it.
    std::map<std::string, DailyRecord> daily;
    // Far past any run a player could make; counts read or counted stay at most this.
    static constexpr std::int32_t MAX_ENDLESS_LEVELS = 1000000000;

    std::int32_t endlessRun = 0;
    std::int32_t endlessBest = 0;
    // The run in play was passed or failed since the file was last read or written.
    bool runChanged = false;
};

}  // namespace Tessaly
