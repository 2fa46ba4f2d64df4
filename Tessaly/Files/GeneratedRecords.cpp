/*
 * Holds the best pass of each day and the endless counts, and turns them into text fields and
 * back. ReadField and Merge judge daily passes with the same IsBetter test as RecordDailyPass, so
 * the order in which they come does not matter. The endless counts are capped both when read and
 * when counted. PassEndlessLevel and EndEndlessRun raise runChanged, which Merge consults to
 * decide whose run in play survives; ReadField leaves that flag alone.
 */
#include "Tessaly/Files/GeneratedRecords.h"

#include "Tessaly/Files/FieldText.h"

#include <algorithm>
#include <cmath>  // Required for: std::isfinite()

namespace Tessaly {

namespace {

const std::string DAILY_KEY = "daily=";
const std::string RUN_KEY = "endless-run=";
const std::string BEST_KEY = "endless-best=";

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// "2026-12-17" and nothing else: the date is a map key and part of a file name.
bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

// Fewer ticks win outright and light only breaks a tie: 800 ticks with 0.1 light beat 900 with 5.
// Neither of two equal passes is better, so the one held stays.
bool IsBetter(const DailyRecord& a, const DailyRecord& b) {
    if (a.fewestTicks != b.fewestTicks) {
        return a.fewestTicks < b.fewestTicks;
    }
    return a.bestLight > b.bestLight;
}

bool ReadDaily(const std::string& value, std::string& date, DailyRecord& record) {
    const std::size_t first = value.find('/');
    // Without a first slash the search starts at npos and finds nothing, where first + 1 would
    // wrap round to 0. In "2026-12-17/840/0.5" the slashes stand at 10 and 14, so the ticks are
    // the 3 characters from 11.
    const std::size_t second = value.find('/', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        return false;
    }
    date = value.substr(0, first);
    // A third slash ends up in the light's text, which ReadNumber then refuses. The isfinite test
    // is needed because from_chars also reads "inf" and "nan".
    return IsDate(date) &&
           ReadNumber(value.substr(first + 1, second - first - 1), record.fewestTicks) &&
           record.fewestTicks >= 0 && ReadNumber(value.substr(second + 1), record.bestLight) &&
           std::isfinite(record.bestLight) && record.bestLight >= 0.0f;
}

// A count larger than any run could reach is brought down to the most there may be, so that
// counting on from it stays in range.
bool ReadCount(const std::string& value, std::int32_t& count) {
    // Read into a local first, so a refused value leaves count as it was.
    std::int32_t read = 0;
    if (!ReadNumber(value, read) || read < 0) {
        return false;
    }
    count = std::min(read, GeneratedRecords::MAX_ENDLESS_LEVELS);
    return true;
}

}  // namespace

void GeneratedRecords::RecordDailyPass(const std::string& date, float lightLeft,
                                       std::int32_t ticks) {
    // The light may have drained below nothing in the update that reached the finish.
    const DailyRecord pass{std::max(ticks, 0),
                           std::isfinite(lightLeft) ? std::max(lightLeft, 0.0f) : 0.0f};
    const auto found = daily.find(date);
    if (found == daily.end() || IsBetter(pass, found->second)) {
        daily[date] = pass;
    }
}

void GeneratedRecords::PassEndlessLevel() {
    // The cap leaves room in 32 bits for the + 1, so the sum cannot overflow.
    endlessRun = std::min(endlessRun + 1, MAX_ENDLESS_LEVELS);
    endlessBest = std::max(endlessBest, endlessRun);
    runChanged = true;
}

void GeneratedRecords::EndEndlessRun() {
    endlessRun = 0;
    runChanged = true;
}

void GeneratedRecords::Merge(const GeneratedRecords& other) {
    for (const auto& [date, record] : other.daily) {
        const auto found = daily.find(date);
        if (found == daily.end() || IsBetter(record, found->second)) {
            daily[date] = record;
        }
    }
    endlessBest = std::max(endlessBest, other.endlessBest);
    if (!runChanged) {
        endlessRun = other.endlessRun;
    }
}

std::vector<std::string> GeneratedRecords::Fields() const {
    std::vector<std::string> fields;
    for (const auto& [date, record] : daily) {
        fields.push_back(DAILY_KEY + date + "/" + std::to_string(record.fewestTicks) + "/" +
                         LightText(record.bestLight));
    }
    // Both are written together, so a lost run with a best of 7 gives "endless-run=0" and
    // "endless-best=7".
    if (endlessRun > 0 || endlessBest > 0) {
        fields.push_back(RUN_KEY + std::to_string(endlessRun));
        fields.push_back(BEST_KEY + std::to_string(endlessBest));
    }
    return fields;
}

bool GeneratedRecords::ReadField(const std::string& field) {
    if (StartsWith(field, DAILY_KEY)) {
        std::string date;
        DailyRecord record;
        if (!ReadDaily(field.substr(DAILY_KEY.size()), date, record)) {
            return false;
        }
        // A date that comes twice keeps its better pass rather than the last one read.
        RecordDailyPass(date, record.bestLight, record.fewestTicks);
        return true;
    }
    if (StartsWith(field, RUN_KEY)) {
        return ReadCount(field.substr(RUN_KEY.size()), endlessRun);
    }
    if (StartsWith(field, BEST_KEY)) {
        return ReadCount(field.substr(BEST_KEY.size()), endlessBest);
    }
    return false;
}

const DailyRecord* GeneratedRecords::Daily(const std::string& date) const {
    const auto found = daily.find(date);
    return found != daily.end() ? &found->second : nullptr;
}

}  // namespace Tessaly
