#include "Tessaly/Solver/RouteWording.h"

#include <cstdio>
#include <sstream>

namespace Tessaly {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string NoRouteReason(const RouteProof& proof, float startLight) {
    switch (proof.outcome) {
        case RouteSearch::Outcome::NO_START:
            return "the map has no start tile.";
        case RouteSearch::Outcome::NO_FINISH:
            return "the map has no finish tile.";
        case RouteSearch::Outcome::UNREACHABLE:
            return "no finish can be reached from the start.";
        case RouteSearch::Outcome::LIGHT_TOO_SHORT: {
            // The starting light as a stream prints it: "5", "0.5", "300".
            std::ostringstream text;
            text << "the light is too short. The shortest route takes about "
                 << Fixed(proof.shortestTicks, 0) << " ticks and needs a starting light above "
                 << Fixed(proof.shortestNeeds, 1) << "; the map starts with " << startLight
                 << ", and no order of pick-ups makes up for it.";
            return text.str();
        }
        case RouteSearch::Outcome::FOUND:
        case RouteSearch::Outcome::GAVE_UP:
        case RouteSearch::Outcome::CANCELLED:
            break;
    }
    return "";
}

std::string PickupsLeftOut(const RouteProof& proof) {
    return "it could weigh only " + std::to_string(proof.plannedPickups) + " of the " +
           std::to_string(proof.plannedPickups + proof.unplannedPickups) +
           " reachable pick-ups, and with those alone the light is too short.";
}

std::string GaveUpReason(const RouteProof& proof) {
    if (!proof.outOfStates) {
        return "the search gave up: " + PickupsLeftOut(proof);
    }
    return "the search gave up after " + std::to_string(proof.statesExamined) + " states.";
}

}  // namespace Tessaly
