#include "tools/MapGenerate.h"

#include <random>  // Required for: std::random_device, for a seed when none is given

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
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::uint64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return false;
        }
        const std::uint64_t next = static_cast<std::uint64_t>(digit - '0');
        if (value > (limit - next) / 10) {
            return false;
        }
        value = value * 10 + next;
    }
    number = value;
    return true;
}

bool ParseSide(const std::string& text, int& side) {
    std::uint64_t value = 0;
    if (!ParseNumber(text, MAX_GENERATED_SIDE, value) || value < MIN_GENERATED_SIDE) {
        return false;
    }
    side = static_cast<int>(value);
    return true;
}

// "40x30".
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t cross = text.find('x');
    return cross != std::string::npos && ParseSide(text.substr(0, cross), width) &&
           ParseSide(text.substr(cross + 1), height);
}

bool ParseRequest(const std::vector<std::string>& arguments, Request& request) {
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        const bool hasValue = at + 1 < arguments.size();
        if (argument == "--seed" && hasValue) {
            if (request.seedGiven || !ParseNumber(arguments[++at], UINT64_MAX, request.seed)) {
                return false;
            }
            request.seedGiven = true;
        } else if (argument == "--size" && hasValue) {
            if (!ParseSize(arguments[++at], request.width, request.height)) {
                return false;
            }
        } else if (argument == "--difficulty" && hasValue) {
            if (!DifficultyBand::Parse(arguments[++at], request.difficulty)) {
                return false;
            }
        } else if (argument.empty() || argument[0] == '-' || !request.path.empty()) {
            return false;
        } else {
            request.path = argument;
        }
    }
    return !request.path.empty();
}

std::uint64_t RandomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

int GenerateMap(const std::vector<std::string>& arguments, std::ostream& out,
                std::ostream& errors) {
    Request request;
    if (!ParseRequest(arguments, request)) {
        return BAD_ARGUMENTS;
    }
    if (!request.seedGiven) {
        request.seed = RandomSeed();
    }
    out << "Seed: " << request.seed << "\n";
    out << "Making a level of " << request.width << " x " << request.height << ", "
        << DifficultyBand::Name(request.difficulty) << "..." << std::endl;
    Tessaly::LevelGenerator generator(request.seed, request.width, request.height,
                                      request.difficulty);
    Tessaly::World level{Tessaly::World::Blank{}};
    if (!generator.Generate(level)) {
        out.flush();
        errors << "Could not make a level: " << generator.error << "." << std::endl;
        return 1;
    }
    out << "Proved in " << generator.measures.ticks << " ticks after " << generator.candidatesTried
        << " candidate" << (generator.candidatesTried == 1 ? "" : "s") << ".\n";
    PrintMeasures(generator.measures, out);
    out.flush();
    std::string failure;
    if (!level.Save(Vireo::Utf8ToWide(request.path), &failure)) {
        errors << "Could not write " << request.path << ": " << failure << "." << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace Tools
