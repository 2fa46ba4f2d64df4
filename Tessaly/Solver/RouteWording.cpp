/*
 * Turns the figures of a finished proof into sentences. The Phrase functions pick a marked text by
 * outcome and pair it with blanks already made into strings; their string counterparts take that
 * same phrase through English(), so the two forms cannot drift apart. The proof is only read.
 */
#include "Tessaly/Solver/RouteWording.h"

#include <cstdio>
#include <sstream>

namespace Tessaly {

// Rounds rather than cuts: 96.87 with one decimal gives "96.9". Text beyond 63 characters is
// truncated.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

Vireo::Phrase NoRoutePhrase(const RouteProof& proof, float startLight) {
    switch (proof.outcome) {
        case RouteSearch::Outcome::NO_START:
            return {Vireo::TrMark("the map has no start tile."), {}};
        case RouteSearch::Outcome::NO_FINISH:
            return {Vireo::TrMark("the map has no finish tile."), {}};
        case RouteSearch::Outcome::UNREACHABLE:
            return {Vireo::TrMark("no finish can be reached from the start."), {}};
        case RouteSearch::Outcome::LIGHT_TOO_SHORT: {
            // The starting light as a stream prints it: "5", "0.5", "300".
            std::ostringstream light;
            // Default stream formatting drops trailing zeros, where std::to_string would give
            // "5.000000".
            light << startLight;
            // Translators: the ticks of the shortest route, the light it needs, and the light
            // the map starts with.
            return {Vireo::TrMark("the light is too short. The shortest route takes about %s "
                                  "ticks and needs a starting light above %s; the map starts "
                                  "with %s, and no order of pick-ups makes up for it."),
                    {Fixed(proof.shortestTicks, 0), Fixed(proof.shortestNeeds, 1), light.str()}};
        }
        // Named instead of using a default, so a compiler that warns about unhandled enum values
        // can point out a new outcome.
        case RouteSearch::Outcome::FOUND:
        case RouteSearch::Outcome::GAVE_UP:
        case RouteSearch::Outcome::CANCELLED:
            break;
    }
    return {"", {}};
}

std::string NoRouteReason(const RouteProof& proof, float startLight) {
    return NoRoutePhrase(proof, startLight).English();
}

// Planned and left-out pick-ups are disjoint, so their sum is the total: 256 and 44 read "256 of
// the 300".
Vireo::Phrase PickupsLeftOutPhrase(const RouteProof& proof) {
    // Translators: the pick-ups the search could weigh, then all the pick-ups it could reach.
    return {Vireo::TrMark("it could weigh only %s of the %s reachable pick-ups, and with those "
                          "alone the light is too short."),
            {std::to_string(proof.plannedPickups),
             std::to_string(proof.plannedPickups + proof.unplannedPickups)}};
}

std::string PickupsLeftOut(const RouteProof& proof) {
    return PickupsLeftOutPhrase(proof).English();
}

std::string GaveUpReason(const RouteProof& proof) {
    // The pick-up wording blames the light, which would be unfounded when the states ran out
    // first.
    if (!proof.outOfStates) {
        return "the search gave up: " + PickupsLeftOut(proof);
    }
    return "the search gave up after " + std::to_string(proof.statesExamined) + " states.";
}

}  // namespace Tessaly
