/*
 * Keeps one generator, created on first use, which both seeding functions reseed in place for its
 * users.
 */
#include "Vireo/Random.h"

namespace Vireo {

std::mt19937& RandomGenerator() {
    static std::mt19937 generator;
    return generator;
}

void SeedRandomGenerator(std::uint32_t seed) {
    RandomGenerator().seed(seed);
}

void SeedRandomGeneratorFromSystem() {
    std::random_device source;
    SeedRandomGenerator(source());
}

}  // namespace Vireo
