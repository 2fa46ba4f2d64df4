#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Tessaly/Generator/DifficultyBand.h"
#include "Tessaly/Generator/LevelMeasures.h"
#include "Tessaly/Generator/SplitMix64.h"
#include "Tessaly/World/World.h"

namespace Tessaly {

// Makes a level of a size and difficulty from a seed: lays out candidates one after another,
// proves each by playing it by the rules, and keeps the first whose measures fall inside the
// difficulty's band. The same seed, size and difficulty make the same level everywhere: every
// choice is a draw from the seeded sequence or integer arithmetic on the proofs' tick counts.
// Logs nothing; the map tool calls it.
class LevelGenerator {
public:
    // Candidates tried before giving up: a size or difficulty that none of these fits is one
    // the generator cannot make, and it says so rather than trying for ever.
    static constexpr int MAX_CANDIDATES = 60;
    // What the light drains each tick in a generated dark level: a tenth, so that light and
    // ticks convert in whole numbers.
    static constexpr float DECAY_RATE = 0.1f;
    static constexpr int TICKS_PER_LIGHT = 10;

    LevelGenerator(std::uint64_t seed, int width, int height, Difficulty difficulty);

    // Fills level with a proved level inside the band. False, with level as it was and
    // error set to one line that says why, once MAX_CANDIDATES have failed, or with error
    // CANCELLED_ERROR soon after cancel turns true.
    bool Generate(World& level);

    static constexpr const char* CANCELLED_ERROR = "cancelled";

    // When set, looked at before every tick each proof plays and between candidates: the game
    // makes its levels on a worker that the player may call off. A run that is not called off
    // makes the same level with or without it.
    const std::atomic<bool>* cancel = nullptr;

    // After Generate: the chosen level's measures, and the candidates tried.
    LevelMeasures measures;
    int candidatesTried = 0;
    std::string error;

private:
    // One candidate, proved, measured and held against the band; true when it is in it.
    bool TryCandidate(World& candidate);
    // Sets the light of a laid-out candidate. False when it cannot be finished even in the light.
    bool TuneLight(World& candidate);
    // The least starting light, from 1 to most, with which the candidate is proved; most+1
    // when not even most will do.
    int LeastLight(World& candidate, int most);
    bool Proved(const World& level) const;
    bool Cancelled() const { return cancel != nullptr && cancel->load(); }
    int Regions();
    int Pickups();

    int width;
    int height;
    Difficulty difficulty;
    SplitMix64 random;
};

}  // namespace Tessaly
