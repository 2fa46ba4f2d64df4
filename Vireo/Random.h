#pragma once

#include <cstdint>
#include <random>

namespace Vireo {

// The one random generator of the process. It lives for the whole run and is seeded once at
// start-up from the system's nondeterministic source; until then it holds MT19937's default
// seed, which keeps tools and tests that never seed it repeatable.
std::mt19937& RandomGenerator();

void SeedRandomGenerator(std::uint32_t seed);

// Seeds the generator with one value drawn from std::random_device.
void SeedRandomGeneratorFromSystem();

}  // namespace Vireo
