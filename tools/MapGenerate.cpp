/*
 * Turns command-line arguments into one generated level on disk. The arguments are parsed into a
 * request first, and any mistake there ends the work before a level is tried. The seed is then
 * settled and printed, the generator fills a blank world, and its measures are printed before the
 * level is saved. Ordinary progress goes to one stream and failures to make or save a level to
 * another, while mistakes in the arguments are handed back as text for the caller to show.
 */
#include "tools/MapGenerate.h"

#include <algorithm>  // Required for: std::min(), std::max()
#include <random>     // Required for: std::random_device, for a seed when none is given

#include "Tessaly/Generator/DifficultyBand.h"
#include "Tessaly/Generator/LevelGenerator.h"
#include "Tessaly/World/World.h"
#include "Vireo/TextConversion.h"
#include "tools/MapMeasure.h"

namespace Tools {

using Tessaly::Difficulty;
using Tessaly::DifficultyBand;

namespace {

constexpr int BAD_ARGUMENTS = 2;
constexpr int DEFAULT_WIDTH = 40;
constexpr int DEFAULT_HEIGHT = 30;

// The initial values stand for options that were not given; an empty path means that no output
// file has been named yet.
struct Request {
    bool seedGiven = false;
    std::uint64_t seed = 0;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    Difficulty difficulty = Difficulty::NORMAL;
    std::string path;
};

// Digits only, no sign or space, within limit.
bool ParseNumber(const std::string& text, std::uint64_t limit, std::uint64_t& number) {
    // The largest 64-bit number, 18446744073709551615, has 20 digits. Longer text is refused even
    // when the extra digits are leading zeros.
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::uint64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return false;
        }
        const std::uint64_t next = static_cast<std::uint64_t>(digit - '0');
        // Asks whether value * 10 + next would pass the limit, without computing it, as it could
        // overflow. With a limit of 1000 and value 100, a next digit of 0 gives 1000 / 10 = 100
        // and is taken, while 1 gives 999 / 10 = 99 and is refused. The limit must be at least 9,
        // or the subtraction could wrap round.
        if (value > (limit - next) / 10) {
            return false;
        }
        value = value * 10 + next;
    }
    // Written only on success, so a refused text leaves the caller's number as it was.
    number = value;
    return true;
}

bool ParseSide(const std::string& text, int& side) {
    std::uint64_t value = 0;
    // ParseNumber holds the upper bound and this line the lower one, so the value fits an int.
    if (!ParseNumber(text, MAX_GENERATED_SIDE, value) || value < MIN_GENERATED_SIDE) {
        return false;
    }
    side = static_cast<int>(value);
    return true;
}

// "40x30".
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x. In "40x30x2" the second part is "30x2", which is refused for its x.
    // The width may already be written when the height fails, so the results count only when this
    // returns true.
    const size_t cross = text.find('x');
    return cross != std::string::npos && ParseSide(text.substr(0, cross), width) &&
           ParseSide(text.substr(cross + 1), height);
}

// The smallest levels each difficulty makes, found by trying seeds: an easy or normal maze
// needs a few corridors and room for its pick-ups, a hard one room for its regions and
// portals. Below them every candidate fails, however many are tried.
std::string TooSmall(Difficulty difficulty, int width, int height) {
    // Compared by shorter and longer side, so that turning a level round changes nothing: 5x7 and
    // 7x5 both pass, while 6x6 fails because its longer side is under 7.
    const int shorter = std::min(width, height);
    const int longer = std::max(width, height);
    if (difficulty == Difficulty::HARD) {
        return shorter < 15 ? "a hard level is at least 15x15" : "";
    }
    const char* level = difficulty == Difficulty::EASY ? "an easy" : "a normal";
    return shorter < 5 || longer < 7 ? std::string(level) + " level is at least 5x7 (or 7x5)" : "";
}

// The mistake in arguments, in a few words; empty when there is none.
std::string ParseRequest(const std::vector<std::string>& arguments, Request& request) {
    std::string sizeText;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        const bool takesValue =
            argument == "--seed" || argument == "--size" || argument == "--difficulty";
        // Checked once here, so that each ++at below stays inside the list. The next argument is
        // taken as the value even if it starts with a dash.
        if (takesValue && at + 1 >= arguments.size()) {
            return argument + " needs a value";
        }
        if (argument == "--seed") {
            const std::string& value = arguments[++at];
            if (request.seedGiven) {
                return "--seed given twice";
            }
            if (!ParseNumber(value, UINT64_MAX, request.seed)) {
                return "--seed " + value + ": a seed is a whole number from 0 to " +
                       std::to_string(UINT64_MAX);
            }
            request.seedGiven = true;
        } else if (argument == "--size") {
            sizeText = arguments[++at];
            if (!ParseSize(sizeText, request.width, request.height)) {
                const std::size_t cross = sizeText.find('x');
                // Chooses between two messages: 2000x2000 has the right shape and is told the
                // range of a side, while 40by30 is told how a size is written.
                const bool shaped = cross != std::string::npos && cross == sizeText.rfind('x') &&
                                    sizeText.find_first_not_of("0123456789x") == std::string::npos;
                return "--size " + sizeText + ": " +
                       (shaped ? "each side must be " + std::to_string(MIN_GENERATED_SIDE) +
                                     " to " + std::to_string(MAX_GENERATED_SIDE)
                               : std::string("a size is WxH, as 40x30"));
            }
        } else if (argument == "--difficulty") {
            const std::string& value = arguments[++at];
            if (!DifficultyBand::Parse(value, request.difficulty)) {
                return "--difficulty " + value + ": the difficulty is easy, normal or hard";
            }
        } else if (!argument.empty() && argument[0] == '-') {
            return "unknown option " + argument;
        } else if (!request.path.empty()) {
            return "one OUT.sav only, but " + request.path + " and " + argument + " were given";
        } else {
            request.path = argument;
        }
    }
    if (request.path.empty()) {
        return "no OUT.sav given";
    }
    // Waits until every argument is read, because --difficulty may come after --size and the
    // smallest size depends on both.
    const std::string tooSmall = TooSmall(request.difficulty, request.width, request.height);
    if (!tooSmall.empty()) {
        return "--size " +
               (sizeText.empty()
                    ? std::to_string(request.width) + "x" + std::to_string(request.height)
                    : sizeText) +
               ": " + tooSmall;
    }
    return "";
}

std::uint64_t RandomSeed() {
    std::random_device device;
    // Each call gives 32 bits, and the first is widened before the shift so that its bits land in
    // the upper half.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

int GenerateMap(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors,
                std::string& mistake) {
    Request request;
    mistake = ParseRequest(arguments, request);
    if (!mistake.empty()) {
        return BAD_ARGUMENTS;
    }
    if (!request.seedGiven) {
        request.seed = RandomSeed();
    }
    // Printed even when it was drawn at random, so that the same level can be asked for again with
    // --seed.
    out << "Seed: " << request.seed << "\n";
    // std::endl flushes, so both lines show before the generator starts its search.
    out << "Making a level of " << request.width << " x " << request.height << ", "
        << DifficultyBand::Name(request.difficulty) << "..." << std::endl;
    Tessaly::LevelGenerator generator(request.seed, request.width, request.height,
                                      request.difficulty);
    Tessaly::World level{Tessaly::World::Blank{}};
    if (!generator.Generate(level)) {
        // Flushed before the error is written, to keep the two streams in order when they share a
        // terminal.
        out.flush();
        errors << "Could not make a level: " << generator.error << "." << std::endl;
        return 1;
    }
    out << "Proved in " << generator.measures.ticks << " ticks after " << generator.candidatesTried
        << " candidate" << (generator.candidatesTried == 1 ? "" : "s") << ".\n";
    PrintMeasures(generator.measures, out);
    out.flush();
    std::string failure;
    // By now the seed and measures are already out, so a failed save still leaves what is needed
    // to make the level again.
    if (!level.Save(Vireo::Utf8ToWide(request.path), &failure)) {
        errors << "Could not write " << request.path << ": " << failure << "." << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace Tools
