#include "Tessaly/Solver/RuleStates.h"

#include <algorithm>      // Required for: std::clamp(), std::min()
#include <functional>     // Required for: std::greater
#include <limits>         // Required for: std::numeric_limits
#include <queue>          // Required for: std::priority_queue
#include <unordered_set>  // Required for: std::unordered_set
#include <utility>        // Required for: std::pair

#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"

namespace Tessaly {

namespace {

// Room around the grid: a map without a border wall may be walked round.
constexpr int MARGIN = 2 * TILE_SIZE;
// Every set of the four direction bits: keys held against each other move the player too, a
// few pixels, where one of them meets a wall.
constexpr unsigned DIRECTION_SETS = 16;
constexpr int NEVER = -1;
// The light is a float that loses a little on each tick; a bound may only err toward more.
constexpr double LIGHT_TOLERANCE = 0.01;

bool IsSet(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

int FloorDivide(int value, int divisor) {
    return value >= 0 ? value / divisor : -((divisor - 1 - value) / divisor);
}

}  // namespace

bool RuleStates::Start(const LevelRun& state) {
    if (!level.StartFrom(state)) {
        return false;
    }
    const World& world = level.world;
    left = -MARGIN;
    top = -MARGIN;
    spanX = world.width * TILE_SIZE + 2 * MARGIN - state.player.w + 1;
    spanY = world.height * TILE_SIZE + 2 * MARGIN - state.player.h + 1;
    pickups = state.pickups;
    // Beyond the places a walk may keep tables for, no place is the start: every search
    // gives up at once.
    const bool fits = static_cast<std::int64_t>(spanX) * spanY <= MAX_PLACES;
    startPlace = fits ? PlaceOf(state.player) : NEVER;
    return true;
}

int RuleStates::PlaceOf(const Vireo::Rect& player) const {
    const int x = player.x - left;
    const int y = player.y - top;
    if (x < 0 || y < 0 || x >= spanX || y >= spanY) {
        return NEVER;
    }
    return y * spanX + x;
}

Vireo::Rect RuleStates::RectOf(int place) const {
    return Vireo::Rect(place % spanX + left, place / spanX + top, level.player.w, level.player.h);
}

bool RuleStates::WhollyInside(const Vireo::Rect& player, int& column, int& row) const {
    column = FloorDivide(player.x, TILE_SIZE);
    row = FloorDivide(player.y, TILE_SIZE);
    return level.world.IsInside(column, row) && player.x + player.w <= (column + 1) * TILE_SIZE &&
           player.y + player.h <= (row + 1) * TILE_SIZE;
}

// The tile holding the player acts before the walk: the finish passes the level whatever the
// keys; a portal, with G, lands the player centred on its destination, and the landing tile
// acts in the same tick only where the rules' sweep of the view has yet to reach it.
void RuleStates::MovesFrom(int place, std::vector<Move>& moves) const {
    moves.clear();
    const World& world = level.world;
    const Vireo::Rect player = RectOf(place);
    int column = 0;
    int row = 0;
    const bool inside = WhollyInside(player, column, row);
    const std::int32_t type = inside ? world.tiles.Type(column, row) : TILE_EMPTY;
    if (type == TILE_FINISH) {
        moves.push_back({place, 0, true});
        return;
    }
    const auto add = [&moves](const Move& move) {
        for (const Move& known : moves) {
            if (known.place == move.place && known.passes == move.passes) {
                return;
            }
        }
        moves.push_back(move);
    };
    WalksFrom(player, 0, add);
    if (!CarriesDestination(type)) {
        return;
    }
    const Tile tile = world.tiles.Get(column, row);
    if (!tile.HasDestination()) {
        return;
    }
    const float half = TILE_SIZE / 2;
    Vireo::Rect landed = player;
    landed.x = static_cast<int>(half - player.w / 2 + tile.destinationX * TILE_SIZE);
    landed.y = static_cast<int>(half - player.h / 2 + tile.destinationY * TILE_SIZE);
    int landingColumn = 0;
    int landingRow = 0;
    const bool sweptLater =
        WhollyInside(landed, landingColumn, landingRow) &&
        (landingColumn > column || (landingColumn == column && landingRow > row));
    if (sweptLater && world.tiles.Type(landingColumn, landingRow) == TILE_FINISH) {
        add({place, PLAY_PORTAL, true});
        return;
    }
    WalksFrom(landed, PLAY_PORTAL, add);
}

// With no wall within a step of the player, every set of keys moves it a full step on each
// axis held, and keys held against each other cancel: nine moves, worked out without the walk.
bool RuleStates::ClearAround(const Vireo::Rect& player) const {
    const World& world = level.world;
    const int firstColumn = FloorDivide(player.x - LevelRun::PLAYER_SPEED, TILE_SIZE);
    const int lastColumn = FloorDivide(player.x + player.w - 1 + LevelRun::PLAYER_SPEED, TILE_SIZE);
    const int firstRow = FloorDivide(player.y - LevelRun::PLAYER_SPEED, TILE_SIZE);
    const int lastRow = FloorDivide(player.y + player.h - 1 + LevelRun::PLAYER_SPEED, TILE_SIZE);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            if (world.IsInside(column, row) && world.tiles.Solid(column, row)) {
                return false;
            }
        }
    }
    return true;
}

template <typename Add>
void RuleStates::WalksFrom(const Vireo::Rect& player, unsigned portal, Add& add) const {
    if (ClearAround(player)) {
        constexpr struct {
            unsigned keys;
            int dx;
            int dy;
        } STEPS[] = {{0, 0, 0},
                     {PLAY_UP, 0, -1},
                     {PLAY_DOWN, 0, 1},
                     {PLAY_LEFT, -1, 0},
                     {PLAY_RIGHT, 1, 0},
                     {PLAY_UP | PLAY_LEFT, -1, -1},
                     {PLAY_UP | PLAY_RIGHT, 1, -1},
                     {PLAY_DOWN | PLAY_LEFT, -1, 1},
                     {PLAY_DOWN | PLAY_RIGHT, 1, 1}};
        for (const auto& step : STEPS) {
            Vireo::Rect to = player;
            to.x += step.dx * LevelRun::PLAYER_SPEED;
            to.y += step.dy * LevelRun::PLAYER_SPEED;
            const int place = PlaceOf(to);
            if (place != NEVER) {
                add({place, step.keys | portal, false});
            }
        }
        return;
    }
    for (unsigned keys = 0; keys < DIRECTION_SETS; ++keys) {
        const int to = PlaceOf(LevelRun::Walked(level.world, keys, player));
        if (to != NEVER) {
            add({to, keys | portal, false});
        }
    }
}

std::vector<int> RuleStates::PlacesOn(const Vireo::Rect& pickup) const {
    std::vector<int> places;
    const int w = level.player.w;
    const int h = level.player.h;
    for (int y = pickup.y - h + 1; y < pickup.y + pickup.h; ++y) {
        for (int x = pickup.x - w + 1; x < pickup.x + pickup.w; ++x) {
            const int place = PlaceOf(Vireo::Rect(x, y, w, h));
            if (place != NEVER) {
                places.push_back(place);
            }
        }
    }
    return places;
}

RuleStates::Reach RuleStates::Walk(const std::vector<int>& sources, int maxTicks,
                                   const std::atomic<bool>* cancel, bool lightLimited) {
    Reach reach;
    reach.toPickup.assign(pickups.size(), NEVER);
    std::vector<std::int32_t> ticks(static_cast<size_t>(spanX) * spanY, NEVER);
    std::vector<int> layer;
    for (int place : sources) {
        if (ticks[place] == NEVER) {
            ticks[place] = 0;
            layer.push_back(place);
        }
    }
    int found = 0;
    const auto touch = [&](int place, int tick) {
        const Vireo::Rect player = RectOf(place);
        for (size_t pickup = 0; pickup < pickups.size(); ++pickup) {
            if (reach.toPickup[pickup] == NEVER && pickups[pickup].Intersects(player)) {
                reach.toPickup[pickup] = tick;
                ++found;
            }
        }
    };
    for (int place : layer) {
        touch(place, 0);
    }
    std::int64_t places = static_cast<std::int64_t>(layer.size());
    std::vector<int> nextLayer;
    std::vector<Move> moves;
    const int wanted = static_cast<int>(pickups.size());
    for (int tick = 0; !layer.empty() && tick < maxTicks; ++tick) {
        if (reach.toFinish != NEVER && found == wanted) {
            return reach;
        }
        // No play lasts past the light it starts with and the pick-ups it can have touched.
        if (lightLimited && !LightLasts(tick + 1, found)) {
            return reach;
        }
        nextLayer.clear();
        for (int place : layer) {
            if (IsSet(cancel)) {
                reach.complete = false;
                return reach;
            }
            MovesFrom(place, moves);
            for (const Move& move : moves) {
                if (move.passes) {
                    if (reach.toFinish == NEVER) {
                        reach.toFinish = tick + 1;
                    }
                    continue;
                }
                if (ticks[move.place] != NEVER) {
                    continue;
                }
                ticks[move.place] = tick + 1;
                nextLayer.push_back(move.place);
                if (found < wanted) {
                    touch(move.place, tick + 1);
                }
            }
        }
        places += static_cast<std::int64_t>(nextLayer.size());
        if (places > placeBudget) {
            reach.complete = false;
            return reach;
        }
        layer.swap(nextLayer);
    }
    return reach;
}

// A pass in tick T needs light above zero after tick T - 1, and a pick-up taken in tick T
// likewise: the taken ones before it counted, the light drained for T - 1 ticks.
bool RuleStates::LightLasts(double ticks, int taken) const {
    const LightSettings& settings = level.settings;
    const double worth = static_cast<double>(static_cast<int>(settings.lightWorth));
    const double light = static_cast<double>(level.light) + worth * taken -
                         static_cast<double>(settings.lightDecayRate) * std::max(0.0, ticks - 1);
    return light > -LIGHT_TOLERANCE * std::max(1.0, static_cast<double>(level.light) / 1000.0);
}

// Dijkstra's search over (the last pick-up taken, the set taken): the fewest ticks to each.
// A pick-up's legs are walked the first time the search stands on it: where the light cannot
// reach a pick-up, nothing is walked from it.
RuleStates::Verdict RuleStates::OrderThatLasts(const std::vector<int>& reachable, int longest,
                                               const Reach& fromStart,
                                               const std::atomic<bool>* cancel) {
    const int count = static_cast<int>(reachable.size());
    std::vector<std::vector<int>> legs(count + 1);
    std::vector<int> toFinish(count + 1, NEVER);
    const auto measure = [&](int node) {
        if (!legs[node].empty()) {
            return true;
        }
        const Reach reach =
            node == 0 ? fromStart : Walk(PlacesOn(pickups[reachable[node - 1]]), longest, cancel);
        if (!reach.complete) {
            return false;
        }
        for (int pickup = 0; pickup < count; ++pickup) {
            legs[node].push_back(reach.toPickup[reachable[pickup]]);
        }
        toFinish[node] = reach.toFinish;
        return true;
    };
    const int sets = 1 << count;
    std::vector<int> best(static_cast<size_t>(count + 1) * sets, std::numeric_limits<int>::max());
    std::vector<int> cameFrom(best.size(), -1);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    best[0] = 0;
    open.push({0, 0});
    while (!open.empty()) {
        const auto [ticks, state] = open.top();
        open.pop();
        if (ticks > best[state]) {
            continue;
        }
        const int node = state / sets;
        const int taken = state % sets;
        if (!measure(node)) {
            return IsSet(cancel) ? Verdict::CANCELLED : Verdict::GAVE_UP;
        }
        int takenCount = 0;
        for (int bits = taken; bits != 0; bits &= bits - 1) {
            ++takenCount;
        }
        if (toFinish[node] != NEVER && LightLasts(ticks + toFinish[node], takenCount)) {
            order.clear();
            for (int at = state; at / sets != 0; at = cameFrom[at]) {
                order.insert(order.begin(), reachable[at / sets - 1]);
            }
            return Verdict::PASSES;
        }
        for (int pickup = 0; pickup < count; ++pickup) {
            const int leg = legs[node][pickup];
            if ((taken >> pickup & 1) != 0 || leg == NEVER ||
                !LightLasts(ticks + leg, takenCount)) {
                continue;
            }
            const int next = (pickup + 1) * sets + (taken | 1 << pickup);
            if (ticks + leg < best[next]) {
                best[next] = ticks + leg;
                cameFrom[next] = state;
                open.push({ticks + leg, next});
            }
        }
    }
    return Verdict::NO_PASS;
}

RuleStates::Verdict RuleStates::RuleOut(const std::atomic<bool>* cancel) {
    if (startPlace == NEVER) {
        return Verdict::GAVE_UP;
    }
    // No leg is walked further than all the light there is lasts.
    const LightSettings& settings = level.settings;
    const double allLight =
        static_cast<double>(level.light) +
        static_cast<int>(settings.lightWorth) * static_cast<double>(pickups.size());
    const int longest =
        level.IsDark() && settings.lightDecayRate > 0.0f
            ? static_cast<int>(std::min(allLight / settings.lightDecayRate + 2.0, 2.0e9))
            : std::numeric_limits<int>::max();
    const Reach fromStart = Walk({startPlace}, std::numeric_limits<int>::max(), cancel,
                                 !measureShortest && level.IsDark());
    if (IsSet(cancel)) {
        return Verdict::CANCELLED;
    }
    // Walked no further than the light lasts, a finish not met is one the light cannot reach.
    finishReachable = fromStart.toFinish != NEVER || !measureShortest;
    shortestTicks = fromStart.toFinish != NEVER ? fromStart.toFinish : longest;
    if (!fromStart.complete) {
        return Verdict::GAVE_UP;
    }
    if (fromStart.toFinish == NEVER) {
        return Verdict::NO_PASS;
    }
    if (!level.IsDark()) {
        return Verdict::PASSES;
    }
    // The pick-ups that can be reached at all, and whether even all of them, taken for
    // nothing, would carry the light over the fewest ticks to a finish.
    std::vector<int> reachable;
    for (size_t pickup = 0; pickup < pickups.size(); ++pickup) {
        if (fromStart.toPickup[pickup] != NEVER) {
            reachable.push_back(static_cast<int>(pickup));
        }
    }
    const int count = static_cast<int>(reachable.size());
    if (!LightLasts(shortestTicks, count)) {
        return Verdict::NO_PASS;
    }
    if (count == 0) {
        return Verdict::PASSES;
    }
    if (count > MAX_ORDERED_PICKUPS) {
        return Verdict::GAVE_UP;
    }
    return OrderThatLasts(reachable, longest, fromStart, cancel);
}

bool RuleStates::LegTo(int place, int pickup, std::vector<unsigned>& keys, int& reached,
                       const std::atomic<bool>* cancel) {
    // Where each place was first reached from, and with which keys: two tables, five bytes a
    // place.
    const size_t count = static_cast<size_t>(spanX) * spanY;
    std::vector<std::int32_t> cameFrom(count, NEVER);
    std::vector<std::uint8_t> cameWith(count, 0);
    const auto arrived = [&](int at) {
        return pickup >= 0 && pickups[pickup].Intersects(RectOf(at));
    };
    const auto trace = [&](int at, unsigned last, bool lastCounts) {
        keys.clear();
        if (lastCounts) {
            keys.push_back(last);
        }
        for (; at != place; at = cameFrom[at]) {
            keys.push_back(cameWith[at]);
        }
        std::reverse(keys.begin(), keys.end());
    };
    if (arrived(place)) {
        keys.clear();
        reached = place;
        return true;
    }
    cameFrom[place] = place;
    std::vector<int> layer{place};
    std::vector<int> nextLayer;
    std::vector<Move> moves;
    std::int64_t places = 1;
    while (!layer.empty() && places <= placeBudget && !IsSet(cancel)) {
        nextLayer.clear();
        for (int at : layer) {
            MovesFrom(at, moves);
            for (const Move& move : moves) {
                if (move.passes) {
                    if (pickup < 0) {
                        trace(at, move.keys, true);
                        reached = at;
                        return true;
                    }
                    continue;
                }
                if (cameFrom[move.place] != NEVER) {
                    continue;
                }
                cameFrom[move.place] = at;
                cameWith[move.place] = static_cast<std::uint8_t>(move.keys);
                if (arrived(move.place)) {
                    trace(move.place, 0, false);
                    reached = move.place;
                    return true;
                }
                nextLayer.push_back(move.place);
            }
        }
        places += static_cast<std::int64_t>(nextLayer.size());
        layer.swap(nextLayer);
    }
    return false;
}

RuleStates::Verdict RuleStates::FollowOrder(const std::atomic<bool>* cancel) {
    holds.clear();
    int place = startPlace;
    std::vector<int> targets = order;
    targets.push_back(-1);
    std::vector<unsigned> keys;
    for (int target : targets) {
        if (!LegTo(place, target, keys, place, cancel)) {
            return IsSet(cancel) ? Verdict::CANCELLED : Verdict::GAVE_UP;
        }
        for (unsigned held : keys) {
            AddTick(holds, held);
        }
    }
    return Verdict::PASSES;
}

RuleStates::Verdict RuleStates::FindPass(const std::atomic<bool>* cancel) {
    const int count = static_cast<int>(pickups.size());
    if (startPlace == NEVER || count > MAX_SEARCHED_PICKUPS) {
        return Verdict::GAVE_UP;
    }
    struct State {
        std::int32_t place;
        std::uint32_t taken;
        float light;
        std::int32_t parent;
        unsigned keys;
    };
    const LightSettings& settings = level.settings;
    const bool dark = settings.darknessEnabled;
    const float worth = static_cast<float>(static_cast<int>(settings.lightWorth));
    std::unordered_set<std::uint64_t> seen;
    const auto firstVisit = [&seen, count](int place, std::uint32_t taken) {
        return seen.insert(static_cast<std::uint64_t>(place) << count | taken).second;
    };
    std::vector<State> states{{startPlace, 0, level.light, -1, 0}};
    firstVisit(startPlace, 0);
    std::vector<Move> moves;
    // In order of ticks: every move takes one, so the states are tried in the order they came.
    for (size_t at = 0; at < states.size(); ++at) {
        if (IsSet(cancel)) {
            return Verdict::CANCELLED;
        }
        ++statesExamined;
        // A copy: the states grow while its moves are tried.
        const State from = states[at];
        MovesFrom(from.place, moves);
        for (const Move& move : moves) {
            if (move.passes) {
                std::vector<unsigned> keys{move.keys};
                for (std::int32_t back = static_cast<std::int32_t>(at); states[back].parent >= 0;
                     back = states[back].parent) {
                    keys.push_back(states[back].keys);
                }
                holds.clear();
                for (auto held = keys.rbegin(); held != keys.rend(); ++held) {
                    AddTick(holds, *held);
                }
                return Verdict::PASSES;
            }
            // As a tick of the rules: the light drains, then every pick-up touched adds its
            // worth, then the sum is kept in bounds.
            float light = dark ? from.light - settings.lightDecayRate : from.light;
            std::uint32_t taken = from.taken;
            const Vireo::Rect player = RectOf(move.place);
            for (int pickup = 0; pickup < count; ++pickup) {
                if ((taken >> pickup & 1u) == 0 && pickups[pickup].Intersects(player)) {
                    taken |= 1u << pickup;
                    light += dark ? worth : 0.0f;
                }
            }
            light = std::clamp(light, -World::LIGHT_LIMIT, World::LIGHT_LIMIT);
            if ((dark && light <= 0.0f) || !firstVisit(move.place, taken)) {
                continue;
            }
            if (static_cast<std::int64_t>(states.size()) >= stateBudget) {
                return Verdict::GAVE_UP;
            }
            states.push_back({move.place, taken, light, static_cast<std::int32_t>(at), move.keys});
        }
    }
    return Verdict::NO_PASS;
}

}  // namespace Tessaly
