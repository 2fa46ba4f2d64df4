#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Solver/RoutePlayer.h"
#include "Vireo/Rect.h"

namespace Tessaly {

// The states the rules of play allow from where a level stands, walked a tick at a time with
// every set of keys: where the player stands, and which pick-ups are taken. Slow beside the
// grid's plan, but it knows what the grid does not: diagonals, the corners a 32-pixel player
// cuts in a 48-pixel corridor, a wall the probes let the player one pixel into, keys held
// against each other. So what it rules out is ruled out, and only it may say that a level has
// no way. Logs nothing, so a worker thread may run it; watches cancel between its steps.
class RuleStates {
public:
    enum class Verdict { PASSES, NO_PASS, GAVE_UP, CANCELLED };

    // Takes the level as state stands: the map, the player's place, the light and the pick-ups
    // left. False without memory for the copy.
    bool Start(const LevelRun& state);

    // Rules a pass out, or cannot: NO_PASS when no finish can be reached at all, or when no
    // order of pick-ups keeps the light above zero even along the fewest ticks the rules allow
    // between the player, each pick-up and the finish. GAVE_UP when the walk takes more places
    // than placeBudget or the pick-ups are too many to weigh every order of them; PASSES only
    // means that it could not rule a pass out.
    Verdict RuleOut(const std::atomic<bool>* cancel = nullptr);

    // After RuleOut has PASSES: walks to the pick-ups in the order it found lasting, each leg
    // in the fewest ticks from where the last one ended, then to the finish, and on PASSES
    // holds the keys. Whether the light lasts on them is for a replay to tell. GAVE_UP when a
    // leg is not found within placeBudget.
    Verdict FollowOrder(const std::atomic<bool>* cancel = nullptr);

    // Tries every state in order of ticks, and on PASSES holds the keys of the quickest pass,
    // from state. NO_PASS when every state has been tried; GAVE_UP when they are more than
    // stateBudget.
    Verdict FindPass(const std::atomic<bool>* cancel = nullptr);

    // After RuleOut: whether any finish can be reached, light aside, and in how few ticks.
    bool finishReachable = false;
    int shortestTicks = 0;
    // After FollowOrder or FindPass PASSES.
    std::vector<KeyHold> holds;
    // After RuleOut PASSES: the pick-ups, by their places in the state's list, in an order
    // whose fewest ticks leave the light above zero.
    std::vector<int> order;
    std::int64_t statesExamined = 0;

    // Whether RuleOut walks on past all the light there is to find the fewest ticks to a
    // finish, for the reason "no route" gives. A hint's refusal names no figures, and is
    // quicker without.
    bool measureShortest = true;
    // Places one walk of RuleOut may take; lowered by tests.
    std::int64_t placeBudget = 24'000'000;
    // States FindPass may try; about 20 bytes each.
    std::int64_t stateBudget = 1'000'000;
    // A walk keeps a table of every place the player's corner may stand on, five bytes a place
    // at most: a map larger than this many places (about 86 x 86 tiles) is not walked.
    static constexpr std::int64_t MAX_PLACES = std::int64_t{1} << 24;
    // Every order of this many pick-ups is weighed; beyond it, only all of them at once.
    static constexpr int MAX_ORDERED_PICKUPS = 14;
    // FindPass keeps a bit for each pick-up in a state.
    static constexpr int MAX_SEARCHED_PICKUPS = 24;

private:
    // Where one tick from a place leads.
    struct Move {
        int place = -1;
        unsigned keys = 0;
        // The level is passed in this tick.
        bool passes = false;
    };
    struct Reach {
        std::vector<int> toPickup;
        int toFinish = -1;
        bool complete = true;
    };

    int PlaceOf(const Vireo::Rect& player) const;
    Vireo::Rect RectOf(int place) const;
    bool WhollyInside(const Vireo::Rect& player, int& column, int& row) const;
    bool ClearAround(const Vireo::Rect& player) const;
    // Each distinct place one tick's walk from player leads to, handed to add with its keys
    // and portal added.
    template <typename Add>
    void WalksFrom(const Vireo::Rect& player, unsigned portal, Add& add) const;
    // Every distinct move from place, the keys that make it, in a fixed order.
    void MovesFrom(int place, std::vector<Move>& moves) const;
    // Breadth first from sources, up to maxTicks, or when lightLimited up to the tick the
    // light runs out with every pick-up touched so far taken: the first tick each pick-up is
    // touched and the first tick of a pass.
    Reach Walk(const std::vector<int>& sources, int maxTicks, const std::atomic<bool>* cancel,
               bool lightLimited = false);
    // The places from which a pick-up is touched.
    std::vector<int> PlacesOn(const Vireo::Rect& pickup) const;
    // Every order of the reachable pick-ups over the fewest ticks between them, each leg no
    // longer than longest; PASSES, with order, when one keeps the light up.
    Verdict OrderThatLasts(const std::vector<int>& reachable, int longest, const Reach& fromStart,
                           const std::atomic<bool>* cancel);
    // The fewest ticks' keys from place to touching pickup (or, at -1, to passing); the place
    // reached in reached. False when none is found.
    bool LegTo(int place, int pickup, std::vector<unsigned>& keys, int& reached,
               const std::atomic<bool>* cancel);
    bool LightLasts(double ticks, int taken) const;

    LevelRun level;
    int left = 0;
    int top = 0;
    int spanX = 0;
    int spanY = 0;
    int startPlace = -1;
    std::vector<Vireo::Rect> pickups;
};

}  // namespace Tessaly
