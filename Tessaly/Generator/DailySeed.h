#pragma once

#include <cstdint>
#include <ctime>  // Required for: std::time_t
#include <string>

namespace Tessaly {

// A day of the calendar, as UTC counts it.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

// The day a moment falls on in UTC, so that players everywhere share one daily level whatever
// their time zone. The game passes the clock's now; the tests pass the moments they need.
CalendarDate DateOf(std::time_t moment);

// The seed of the daily level of date: its digits as one number, 2026-12-17 giving 20261217, so
// that `tessaly-map generate --seed 20261217` makes the same level the game shows that day.
// Different dates give different seeds.
std::uint64_t DailySeed(const CalendarDate& date);

// "2026-12-17": how the progress file and the kept map's name write a date.
std::string DateText(const CalendarDate& date);

}  // namespace Tessaly
