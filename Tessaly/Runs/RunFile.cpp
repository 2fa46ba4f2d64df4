/*
 * Turns a RunRecord into the text of a run file and back, and works out the SHA-256 that ties a
 * run to its map. Reading goes from the file's whole text through a line loop into a small state
 * machine, which takes the format, level and map lines in that order, then views and holds until
 * the end line. Writing walks holds and views together, so that each view lands just before the
 * hold it starts at. Failures come back as false with a short phrase in reason, which callers put
 * into their own messages.
 */
#include "Tessaly/Runs/RunFile.h"

#include <unistd.h>  // Required for: read(), close()

#include <algorithm>  // Required for: std::min, std::count
#include <cerrno>     // Required for: errno
#include <cstring>    // Required for: std::strerror
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "Vireo/FileContents.h"
#include "Vireo/Sha256.h"

namespace Tessaly {

namespace {

// A SHA-256 is 32 bytes, written as two hex digits each.
constexpr std::size_t HASH_DIGITS = 64;
// A run file is a few hundred bytes; one far larger is not a run, and is not read whole.
constexpr std::int64_t MAX_FILE_SIZE = 16 * 1024 * 1024;

// The spellings ReadKeys accepts, case included. They must agree with what KeyNames writes, and
// changing one makes files holding the old spelling unreadable.
constexpr std::pair<const char*, unsigned> KEY_NAMES[] = {
    {"Up", PLAY_UP},       {"Down", PLAY_DOWN}, {"Left", PLAY_LEFT},
    {"Right", PLAY_RIGHT}, {"G", PLAY_PORTAL},
};

// Splits at any stretch of whitespace, so extra blanks between words do no harm and a blank line
// gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// A whole number of decimal digits from low to high; anything else (a sign, a fraction, a
// number past int) is refused.
bool ReadCount(const std::string& text, long long low, long long high, long long& value) {
    // Eighteen digits always fit a long long, so the loop below cannot overflow. Leading zeros
    // count towards the eighteen.
    if (text.empty() || text.size() > 18) {
        return false;
    }
    value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return false;
        }
        value = value * 10 + (digit - '0');
    }
    return value >= low && value <= high;
}

// Reads key names joined by "+", in any order: "Up+Right" gives 1 | 8 = 9. A hold with no key down
// must say "nothing"; an empty text is refused.
bool ReadKeys(const std::string& text, unsigned& keys) {
    keys = 0;
    if (text == "nothing") {
        return true;
    }
    std::size_t start = 0;
    // The <= gives a trailing "+" one more pass: in "Up+" start reaches 3, the text's size, and
    // the empty name found there is refused.
    while (start <= text.size()) {
        // After the last name find returns npos, which min brings down to the text's size; start
        // then lands one past it and the loop ends.
        const std::size_t plus = std::min(text.find('+', start), text.size());
        const std::string name = text.substr(start, plus - start);
        unsigned key = 0;
        for (const auto& [known, bit] : KEY_NAMES) {
            key = name == known ? bit : key;
        }
        if (key == 0 || (keys & key) != 0) {
            return false;
        }
        keys |= key;
        start = plus + 1;
    }
    return true;
}

// Capital digits are refused because BestRuns::ReplayOn compares hashes as plain text, where case
// matters.
bool IsHash(const std::string& text) {
    if (text.size() != HASH_DIGITS) {
        return false;
    }
    for (const char digit : text) {
        if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Reads the run line by line, in the order the file has them.
class RunParser {
public:
    // Keeps a reference, so target must outlive the parser. It must also start empty, as lines
    // only add to its views and holds.
    explicit RunParser(RunRecord& target) : run(target) {}

    // False with reason at the first line that is out of place or does not read.
    bool Line(const std::string& line, std::string& reason) {
        const std::vector<std::string> words = Words(line);
        switch (expected) {
            case Expected::FORMAT:
                // The state moves on before the line is checked, so a parser is of no use once
                // Line has returned false.
                expected = Expected::LEVEL;
                return Check(line == RunFile::FORMAT_LINE,
                             "it is not a run file of this version (\"" +
                                 std::string(RunFile::FORMAT_LINE) + "\" expected)",
                             reason);
            case Expected::LEVEL:
                expected = Expected::MAP;
                return Check(ReadLevel(words), "a level number expected", reason);
            case Expected::MAP:
                expected = Expected::HOLD;
                return Check(ReadMap(words), "the map's SHA-256 expected", reason);
            case Expected::HOLD:
                return HoldOrView(words, reason);
            case Expected::NOTHING:
                return Check(words.empty(), "a line after the end", reason);
        }
        return false;
    }

    bool Ended() const { return expected == Expected::NOTHING; }

private:
    enum class Expected { FORMAT, LEVEL, MAP, HOLD, NOTHING };

    static bool Check(bool good, const std::string& problem, std::string& reason) {
        if (!good) {
            reason = problem;
        }
        return good;
    }

    bool ReadLevel(const std::vector<std::string>& words) {
        long long level = 0;
        if (words.size() != 2 || words[0] != "level" ||
            !ReadCount(words[1], 1, RunFile::MAX_LEVEL, level)) {
            return false;
        }
        run.level = static_cast<int>(level);
        return true;
    }

    bool ReadMap(const std::vector<std::string>& words) {
        if (words.size() != 2 || words[0] != "map" || !IsHash(words[1])) {
            return false;
        }
        run.mapHash = words[1];
        return true;
    }

    // Takes views and holds in any mix, staying in the same state until the end line.
    bool HoldOrView(const std::vector<std::string>& words, std::string& reason) {
        if (words.size() == 1 && words[0] == RunFile::END_LINE) {
            expected = Expected::NOTHING;
            // A run with neither views nor holds is accepted as an empty one.
            return Check(!run.views.empty() || run.holds.empty(), "no view before the holds",
                         reason);
        }
        if (!words.empty() && words[0] == "view") {
            return Check(ReadView(words), "a view's width and height expected", reason);
        }
        unsigned keys = 0;
        long long ticks = 0;
        if (words.size() != 2 || !ReadKeys(words[0], keys)) {
            reason = "a hold (keys and ticks) expected";
            return false;
        }
        if (!ReadCount(words[1], 1, std::numeric_limits<int>::max(), ticks)) {
            reason = "a hold's ticks must be a whole number from 1 to " +
                     std::to_string(std::numeric_limits<int>::max());
            return false;
        }
        // Summed in 64 bits and checked after each hold, since two holds that each fit an int can
        // add up to more than one.
        totalTicks += ticks;
        if (totalTicks > RunRecord::MAX_TICKS) {
            reason = "the run is longer than " + std::to_string(RunRecord::MAX_TICKS) + " ticks";
            return false;
        }
        if (run.views.empty()) {
            reason = "a hold before the first view";
            return false;
        }
        run.holds.push_back({keys, static_cast<int>(ticks)});
        return true;
    }

    bool ReadView(const std::vector<std::string>& words) {
        long long width = 0;
        long long height = 0;
        if (words.size() != 3 || !ReadCount(words[1], 1, RunFile::MAX_VIEW_SIDE, width) ||
            !ReadCount(words[2], 1, RunFile::MAX_VIEW_SIDE, height)) {
            return false;
        }
        // The count of holds read so far is the index of the next one: a view line after two holds
        // gets firstHold 2.
        run.views.push_back({run.holds.size(), static_cast<int>(width), static_cast<int>(height)});
        return true;
    }

    RunRecord& run;
    Expected expected = Expected::FORMAT;
    std::int64_t totalTicks = 0;
};

}  // namespace

// Needs run.views in rising order of firstHold and checks nothing itself: a record with holds but
// no view at hold 0 gives text that Parse refuses.
std::string RunFile::Serialize(const RunRecord& run) {
    std::ostringstream out;
    out << FORMAT_LINE << "\nlevel " << run.level << "\nmap " << run.mapHash << "\n";
    std::size_t nextView = 0;
    // Goes one past the last hold, so that a view set after it is still written.
    for (std::size_t index = 0; index <= run.holds.size(); ++index) {
        while (nextView < run.views.size() && run.views[nextView].firstHold <= index) {
            out << "view " << run.views[nextView].width << " " << run.views[nextView].height
                << "\n";
            ++nextView;
        }
        if (index < run.holds.size()) {
            out << KeyNames(run.holds[index].keys) << " " << run.holds[index].ticks << "\n";
        }
    }
    out << END_LINE << "\n";
    return out.str();
}

// run is emptied first and again on each failure, so a caller never sees half a run.
bool RunFile::Parse(const std::string& text, RunRecord& run, std::string& reason) {
    run = RunRecord{};
    RunParser parser(run);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (!parser.Ended() && std::getline(in, line)) {
        ++number;
        // getline leaves the "\r" of a Windows line ending, which would make the exact comparison
        // with the format line fail.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!parser.Line(line, reason)) {
            reason = "line " + std::to_string(number) + ": " + reason;
            run = RunRecord{};
            return false;
        }
    }
    // After "end" only blank lines may follow: looked over at once, not a line at a time, so
    // that megabytes of them cost no more than reading them.
    const std::streamoff rest = in.tellg();
    // tellg gives -1 when the end line was the last thing in the text with no newline after it;
    // then nothing is left to look over.
    if (parser.Ended() && rest >= 0) {
        const std::size_t after = static_cast<std::size_t>(rest);
        const std::size_t stray = text.find_first_not_of(" \t\r\n\v\f", after);
        if (stray != std::string::npos) {
            const auto lines = std::count(text.begin() + static_cast<std::ptrdiff_t>(after),
                                          text.begin() + static_cast<std::ptrdiff_t>(stray), '\n');
            reason = "line " + std::to_string(number + 1 + lines) + ": a line after the end";
            run = RunRecord{};
            return false;
        }
    }
    if (!parser.Ended()) {
        reason = number == 0 ? "it is empty" : "it ends before its \"end\" line";
        run = RunRecord{};
        return false;
    }
    return true;
}

namespace {

bool ReadWhole(const std::string& path, std::string& text, std::string& reason) {
    switch (Vireo::FileContents::Read(path, MAX_FILE_SIZE, text, reason)) {
        case Vireo::FileContents::Result::READ:
            return true;
        case Vireo::FileContents::Result::MISSING:
            reason = std::strerror(ENOENT);
            return false;
        case Vireo::FileContents::Result::NOT_A_FILE:
        case Vireo::FileContents::Result::REFUSED:
            reason = "it " + reason;
            return false;
    }
    return false;
}

}  // namespace

// A file that cannot be read leaves run as it was; one that does not parse leaves it empty.
bool RunFile::Read(const std::string& path, RunRecord& run, std::string& reason) {
    std::string text;
    return ReadWhole(path, text, reason) && Parse(text, run, reason);
}

// Hashes block by block, so unlike ReadWhole it sets no size limit. hash is written only on
// success.
bool RunFile::HashFile(const std::string& path, std::string& hash, std::string& reason) {
    Vireo::FileContents::Result found = Vireo::FileContents::Result::READ;
    const int file = Vireo::FileContents::Open(path, reason, found);
    if (file < 0) {
        reason =
            found == Vireo::FileContents::Result::MISSING ? std::strerror(ENOENT) : "it " + reason;
        return false;
    }
    Vireo::Sha256 sha;
    char block[65536];
    ssize_t count = 0;
    // read returns 0 only at the end of the file; a short count is normal, and a call interrupted
    // by a signal is tried again.
    while ((count = read(file, block, sizeof block)) != 0) {
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            close(file);
            reason = "it cannot be read";
            return false;
        }
        sha.Update(block, static_cast<std::size_t>(count));
    }
    close(file);
    hash = sha.FinishHex();
    return true;
}

}  // namespace Tessaly
