#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Solver/RouteProof.h"

namespace Tessaly {

// The words `tessaly-map solve` and the editor's check both use for a verdict, so that they
// say the same thing about the same map.

// value with decimals digits after the point: "96.8".
std::string Fixed(double value, int decimals);

// Why a map has no route (proof.Run gave NO_ROUTE), as a sentence: "the map has no start
// tile.", ... startLight is the map's starting light.
std::string NoRouteReason(const RouteProof& proof, float startLight);

// After NO_ROUTE on a map so large that some pick-ups were not planned for; empty otherwise.
std::string UnplannedPickupsNote(const RouteProof& proof);

// After GAVE_UP: "the search gave up after N states."
std::string GaveUpReason(const RouteProof& proof);

// After NOT_PROVED.
constexpr const char* NOT_PROVED_REASON = "every planned route failed when the game replayed it.";

}  // namespace Tessaly
