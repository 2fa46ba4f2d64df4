#include "Tessaly/Generator/LevelGenerator.h"

#include <algorithm>  // Required for: std::max()

#include "Tessaly/Generator/LevelLayout.h"
#include "Tessaly/Generator/Maze.h"
#include "Tessaly/Generator/MazeBuilder.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/World/LoadedCopy.h"

namespace Tessaly {

namespace {

// The seed's sequence is set apart for each size and difficulty, so that the same seed gives
// unrelated levels at other settings.
std::uint64_t SequenceSeed(std::uint64_t seed, int width, int height, Difficulty difficulty) {
    SplitMix64 mix(seed);
    std::uint64_t mixed = mix.Next();
    mixed ^= static_cast<std::uint64_t>(width) * 0x9e3779b97f4a7c15ull;
    mixed ^= static_cast<std::uint64_t>(height) * 0xc2b2ae3d27d4eb4full;
    mixed ^= (static_cast<std::uint64_t>(difficulty) + 1) * 0x165667b19e3779f9ull;
    return mixed;
}

}  // namespace

LevelGenerator::LevelGenerator(std::uint64_t seed, int levelWidth, int levelHeight,
                               Difficulty levelDifficulty)
    : width(levelWidth),
      height(levelHeight),
      difficulty(levelDifficulty),
      random(SequenceSeed(seed, levelWidth, levelHeight, levelDifficulty)) {}

// The grid's plans alone: a candidate whose plans fall short is dropped, not searched state by
// state, so that a level is made in a blink.
bool LevelGenerator::Proved(const World& level) const {
    RouteProof proof;
    proof.settle = false;
    return proof.Run(level, cancel) == RouteProof::Result::PROVED;
}

bool LevelGenerator::Generate(World& level) {
    for (candidatesTried = 1; candidatesTried <= MAX_CANDIDATES; ++candidatesTried) {
        World candidate{World::Blank{}};
        const bool inBand = TryCandidate(candidate);
        // A proof cut short measures nothing: what it left must not be taken for a level.
        if (Cancelled()) {
            error = CANCELLED_ERROR;
            return false;
        }
        if (!inBand) {
            continue;
        }
        if (!MakeLoadedCopy(candidate, level)) {
            error = "no memory for the level";
            return false;
        }
        return true;
    }
    candidatesTried = MAX_CANDIDATES;
    error = "no " + std::string(DifficultyBand::Name(difficulty)) + " level of " +
            std::to_string(width) + " x " + std::to_string(height) + " could be proved in " +
            std::to_string(MAX_CANDIDATES) + " candidates";
    return false;
}

bool LevelGenerator::TryCandidate(World& candidate) {
    Maze maze;
    MazeBuilder builder(random);
    if (!builder.Build(width, height, Regions(), maze)) {
        return false;
    }
    LevelLayout layout(random);
    if (!layout.Dress(maze, Pickups(), candidate) || !TuneLight(candidate)) {
        return false;
    }
    RouteProof proof;
    proof.settle = false;
    if (proof.Run(candidate, cancel) != RouteProof::Result::PROVED) {
        return false;
    }
    measures = LevelMeasures{};
    measures.Measure(candidate, proof, cancel);
    return DifficultyBand::Contains(difficulty, measures);
}

// The light is set from the route's own length in ticks: walked in the light first, then in
// the dark with as little light as a proof still passes, then with some of the difference
// given back for the easier bands.
bool LevelGenerator::TuneLight(World& candidate) {
    LightSettings settings;
    settings.darknessEnabled = false;
    settings.lightDecayRate = DECAY_RATE;
    candidate.lightSettings = settings;
    RouteProof lit;
    lit.settle = false;
    if (lit.Run(candidate, cancel) != RouteProof::Result::PROVED) {
        return false;
    }
    // The light that walking the lit route would drain, and a little over.
    const int walk = lit.report.ticks / TICKS_PER_LIGHT + 1;
    settings.darknessEnabled = true;
    switch (difficulty) {
        case Difficulty::EASY:
            settings.darknessEnabled = random.Chance(1, 2);
            settings.defaultLightLevel = static_cast<float>(walk * 2);
            candidate.lightSettings = settings;
            return true;
        case Difficulty::NORMAL: {
            settings.lightWorth = static_cast<float>(std::max(5, walk * 3 / 10));
            candidate.lightSettings = settings;
            const int least = LeastLight(candidate, walk);
            settings.defaultLightLevel = static_cast<float>(least + (walk - least) / 3);
            break;
        }
        case Difficulty::HARD: {
            settings.lightWorth = static_cast<float>(std::max(5, walk / 4));
            candidate.lightSettings = settings;
            const int least = LeastLight(candidate, walk);
            settings.defaultLightLevel = static_cast<float>(least + std::max(1, least / 20));
            break;
        }
    }
    candidate.lightSettings = settings;
    return true;
}

int LevelGenerator::LeastLight(World& candidate, int most) {
    int low = 1;
    int high = most + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        candidate.lightSettings.defaultLightLevel = static_cast<float>(middle);
        if (Proved(candidate)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

int LevelGenerator::Regions() {
    switch (difficulty) {
        case Difficulty::EASY:
            return 1;
        case Difficulty::NORMAL:
            return random.Chance(1, 3) ? 2 : 1;
        case Difficulty::HARD:
            return random.Chance(1, 3) ? 3 : 2;
    }
    return 1;
}

int LevelGenerator::Pickups() {
    switch (difficulty) {
        case Difficulty::EASY:
            return random.Between(0, 2);
        case Difficulty::NORMAL:
            return random.Between(1, 3);
        case Difficulty::HARD:
            return random.Between(2, 4);
    }
    return 0;
}

}  // namespace Tessaly
