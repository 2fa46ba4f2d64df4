#include "Tessaly/Solver/RoutePlayer.h"

#include "Tessaly/World/Tile.h"

namespace Tessaly {

namespace {

constexpr struct {
    PlayAction key;
    const char* name;
} ARROWS[] = {
    {PLAY_UP, "Up"},
    {PLAY_DOWN, "Down"},
    {PLAY_LEFT, "Left"},
    {PLAY_RIGHT, "Right"},
};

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

unsigned Toward(const GridCell& from, const GridCell& to) {
    if (to.column > from.column) {
        return PLAY_RIGHT;
    }
    if (to.column < from.column) {
        return PLAY_LEFT;
    }
    return to.row > from.row ? PLAY_DOWN : PLAY_UP;
}

void Record(std::vector<KeyHold>& holds, unsigned keys) {
    // A G press lasts one tick: a new hold begins after it.
    if (!holds.empty() && holds.back().keys == keys && (keys & PLAY_PORTAL) == 0) {
        ++holds.back().ticks;
    } else {
        holds.push_back({keys, 1});
    }
}

}  // namespace

std::string KeyNames(unsigned keys) {
    std::string names;
    for (const auto& arrow : ARROWS) {
        if ((keys & arrow.key) != 0) {
            names += (names.empty() ? "" : "+") + std::string(arrow.name);
        }
    }
    if ((keys & PLAY_PORTAL) != 0) {
        names += names.empty() ? "G" : "+G";
    }
    return names.empty() ? "nothing" : names;
}

std::vector<KeyHold> RoutePlayer::DriveAlong(const RoutePlan& plan, int maxTicks,
                                             const std::atomic<bool>* cancel) {
    std::vector<KeyHold> holds;
    size_t next = 0;
    for (int tick = 0; tick < maxTicks && !IsOver() && !IsSet(cancel); ++tick) {
        while (next < plan.steps.size() && !plan.steps[next].portal &&
               Inside(PlayerRect(), plan.steps[next].cell)) {
            ++next;
        }
        unsigned keys = 0;
        if (next < plan.steps.size()) {
            const GridCell& from = next > 0 ? plan.steps[next - 1].cell : plan.start;
            keys = plan.steps[next].portal ? PLAY_PORTAL : Toward(from, plan.steps[next].cell);
        }
        Tick(keys);
        Record(holds, keys);
        if (next < plan.steps.size() && plan.steps[next].portal &&
            Inside(PlayerRect(), plan.steps[next].cell)) {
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
    report.passed = run.IsPassed() && (!report.darkness || report.lightLeft > 0.0f);
    return report;
}

}  // namespace Tessaly
