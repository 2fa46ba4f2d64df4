#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Solver/RouteProof.h"
#include "Vireo/Translation.h"

namespace Tessaly {

// The words `tessaly-map solve` and the editor's check both use for a verdict, so that they
// say the same thing about the same map.

// value with decimals digits after the point: "96.8".
std::string Fixed(double value, int decimals);

// Why a map has no route (proof.Run gave NO_ROUTE), as a sentence: "the map has no start
// tile.", ... startLight is the map's starting light.
std::string NoRouteReason(const RouteProof& proof, float startLight);
// The same, with its blanks apart, for a screen that says it in the player's language.
Vireo::Phrase NoRoutePhrase(const RouteProof& proof, float startLight);

// After GAVE_UP: "the search gave up after N states.", or "the search gave up: " and
// PickupsLeftOut.
std::string GaveUpReason(const RouteProof& proof);

// After GAVE_UP when the states did not run out: "it could weigh only P of the N reachable
// pick-ups, and with those alone the light is too short."
std::string PickupsLeftOut(const RouteProof& proof);
Vireo::Phrase PickupsLeftOutPhrase(const RouteProof& proof);

// After NOT_PROVED.
constexpr const char* NOT_PROVED_REASON =
    Vireo::TrMark("every planned route failed when the game replayed it.");

}  // namespace Tessaly
