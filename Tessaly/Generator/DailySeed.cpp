#include "Tessaly/Generator/DailySeed.h"

#include <cstdio>  // Required for: std::snprintf()

namespace Tessaly {

CalendarDate DateOf(std::time_t moment) {
    std::tm parts{};
    // The reentrant form: the level is chosen while a worker thread may be running.
    gmtime_r(&moment, &parts);
    return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

std::uint64_t DailySeed(const CalendarDate& date) {
    return static_cast<std::uint64_t>(date.year) * 10000u +
           static_cast<std::uint64_t>(date.month) * 100u + static_cast<std::uint64_t>(date.day);
}

std::string DateText(const CalendarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace Tessaly
