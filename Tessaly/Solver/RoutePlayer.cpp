#include "Tessaly/Solver/RoutePlayer.h"

#include "Tessaly/World/Tile.h"

namespace Tessaly {

namespace {

bool IsSet(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

// As the game tests it: touching edges count as inside.
bool Inside(const Vireo::Rect& player, const GridCell& cell) {
    const int x = cell.column * TILE_SIZE;
    const int y = cell.row * TILE_SIZE;
    return player.x >= x && player.x + player.w <= x + TILE_SIZE && player.y >= y &&
           player.y + player.h <= y + TILE_SIZE;
}

GridCell CellUnder(const Vireo::Rect& player) {
    return {(player.x + player.w / 2) / TILE_SIZE, (player.y + player.h / 2) / TILE_SIZE};
}

// Any pixel of the player in the tile: the tile is being entered.
bool Overlaps(const Vireo::Rect& player, const GridCell& cell) {
    return Vireo::Rect(cell.column * TILE_SIZE, cell.row * TILE_SIZE, TILE_SIZE, TILE_SIZE)
        .Intersects(player);
}

// One direction a tick, as a walker along the grid holds them: the column first.
unsigned Toward(const GridCell& from, const GridCell& to) {
    if (to.column > from.column) {
        return PLAY_RIGHT;
    }
    if (to.column < from.column) {
        return PLAY_LEFT;
    }
    return to.row > from.row ? PLAY_DOWN : PLAY_UP;
}

// The keys toward standing wholly inside cell, both axes at once: a diagonal step is walked
// diagonally, and a player still astride the last tile straightens up on the way.
unsigned TowardInside(const Vireo::Rect& player, const GridCell& cell) {
    const int x = cell.column * TILE_SIZE;
    const int y = cell.row * TILE_SIZE;
    unsigned keys = 0;
    if (player.x < x) {
        keys |= PLAY_RIGHT;
    } else if (player.x + player.w > x + TILE_SIZE) {
        keys |= PLAY_LEFT;
    }
    if (player.y < y) {
        keys |= PLAY_DOWN;
    } else if (player.y + player.h > y + TILE_SIZE) {
        keys |= PLAY_UP;
    }
    return keys;
}

}  // namespace

std::vector<KeyHold> RoutePlayer::DriveAlong(const RoutePlan& plan, int maxTicks,
                                             const std::atomic<bool>* cancel, Steering steering) {
    std::vector<KeyHold> holds;
    const std::vector<RouteStep>& steps = plan.steps;
    // A step is left behind once the player stands in it, or, cutting corners, once the
    // player has touched it and touches the tile after it, which takes any pick-up on it. A
    // tile where G is to be pressed must be stood in, and so must the far end of a dead end,
    // whose next tile is the one before it.
    const auto before = [&](size_t step) { return step > 0 ? steps[step - 1].cell : plan.start; };
    const auto cuttable = [&](size_t step) {
        return steering == Steering::CUT_CORNERS && step + 1 < steps.size() &&
               !steps[step].portal && !steps[step + 1].portal &&
               steps[step + 1].cell != before(step);
    };
    bool touched = false;
    const auto passed = [&](size_t step) {
        if (steps[step].portal) {
            return false;
        }
        return Inside(PlayerRect(), steps[step].cell) ||
               (cuttable(step) && touched && Overlaps(PlayerRect(), steps[step + 1].cell));
    };
    size_t next = 0;
    Vireo::Rect last = PlayerRect();
    bool stuck = false;
    for (int tick = 0; tick < maxTicks && !IsOver() && !IsSet(cancel); ++tick) {
        // Once touched, a tile stays touched: turning toward the next one must not turn back.
        touched = touched || (next < steps.size() && Overlaps(PlayerRect(), steps[next].cell));
        while (next < steps.size() && passed(next)) {
            ++next;
            touched = next < steps.size() && Overlaps(PlayerRect(), steps[next].cell);
        }
        unsigned keys = 0;
        if (next < steps.size() && steps[next].portal) {
            keys = PLAY_PORTAL;
        } else if (next < steps.size() && steering == Steering::ALONG_THE_GRID) {
            keys = Toward(next > 0 ? steps[next - 1].cell : plan.start, steps[next].cell);
        } else if (next < steps.size()) {
            // Already in the tile ahead: on toward the one after it, across the corner. A
            // corner that stopped the player last tick is walked round instead.
            size_t target = next;
            if (!stuck && cuttable(target) && touched) {
                ++target;
            }
            keys = TowardInside(PlayerRect(), steps[target].cell);
        }
        Tick(keys);
        AddTick(holds, keys);
        stuck = (keys & PLAY_DIRECTIONS) != 0 && PlayerRect() == last;
        last = PlayerRect();
        if (next < steps.size() && steps[next].portal && Inside(PlayerRect(), steps[next].cell)) {
            ++next;
        }
    }
    return holds;
}

RouteReport RoutePlayer::ReplayHolds(const std::vector<KeyHold>& holds, bool keepTrail,
                                     const std::atomic<bool>* cancel) {
    RouteReport report;
    report.darkness = run.IsDark();
    report.startLight = run.light;
    if (keepTrail) {
        report.trail.push_back(PlayerRect());
    }
    for (const KeyHold& hold : holds) {
        for (int tick = 0; tick < hold.ticks && !IsOver(); ++tick) {
            if (IsSet(cancel)) {
                return report;
            }
            const unsigned keys = tick == 0 ? hold.keys : hold.keys & ~unsigned{PLAY_PORTAL};
            CountTick();
            const TickEvents events = run.Step({keys, VIEW_WIDTH, VIEW_HEIGHT});
            ++report.ticks;
            if (keepTrail) {
                report.trail.push_back(PlayerRect());
            }
            if (events.teleported) {
                report.portalsUsed.push_back(
                    {CellUnder(events.teleportFrom), CellUnder(events.teleportTo)});
            }
            for (int taken = 0; taken < events.lightsTaken; ++taken) {
                const TakenLight& light = events.lightTaken[taken];
                report.pickupsTaken.push_back({light.x / TILE_SIZE, light.y / TILE_SIZE});
            }
        }
    }
    report.lightLeft = run.light;
    // As the game counts it: a pass in the tick the light runs out is a pass.
    report.passed = run.IsPassed();
    return report;
}

}  // namespace Tessaly
