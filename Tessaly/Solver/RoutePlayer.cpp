#include "Tessaly/Solver/RoutePlayer.h"

#include <cstdlib>

#include "Tessaly/Controls.h"
#include "Tessaly/World/Tile.h"

namespace Tools {

namespace {

constexpr struct {
    RouteKey key;
    SDL_Keycode code;
    const char* name;
} ARROWS[] = {
    {KEY_UP, SDLK_UP, "Up"},
    {KEY_DOWN, SDLK_DOWN, "Down"},
    {KEY_LEFT, SDLK_LEFT, "Left"},
    {KEY_RIGHT, SDLK_RIGHT, "Right"},
};

// As the game tests it: touching edges count as inside.
bool Inside(const Vireo::Rect& player, const GridCell& cell) {
    const int x = cell.column * Tessaly::TILE_SIZE;
    const int y = cell.row * Tessaly::TILE_SIZE;
    return player.x >= x && player.x + player.w <= x + Tessaly::TILE_SIZE && player.y >= y &&
           player.y + player.h <= y + Tessaly::TILE_SIZE;
}

GridCell CellUnder(const Vireo::Rect& player) {
    return {(player.x + player.w / 2) / Tessaly::TILE_SIZE,
            (player.y + player.h / 2) / Tessaly::TILE_SIZE};
}

unsigned Toward(const GridCell& from, const GridCell& to) {
    if (to.column > from.column) {
        return KEY_RIGHT;
    }
    if (to.column < from.column) {
        return KEY_LEFT;
    }
    return to.row > from.row ? KEY_DOWN : KEY_UP;
}

void Record(std::vector<KeyHold>& holds, unsigned keys) {
    // A G press lasts one update: a new hold begins after it.
    if (!holds.empty() && holds.back().keys == keys && (keys & KEY_G) == 0) {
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
    if ((keys & KEY_G) != 0) {
        names += names.empty() ? "G" : "+G";
    }
    return names.empty() ? "nothing" : names;
}

RoutePlayer::RoutePlayer() {
    Tessaly::Controls().ApplyTo(engine.actions);
}

RoutePlayer::RoutePlayer(const std::string& path) : RoutePlayer() {
    screen.LoadLevel(path);
}

void RoutePlayer::Send(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.sym = key;
    engine.event = event;
    engine.keyboard.Apply();
}

void RoutePlayer::Tick(unsigned keys) {
    // The first poll of a tick forgets the last tick's presses.
    engine.keyboard.StartTick();
    for (const auto& arrow : ARROWS) {
        const bool want = (keys & arrow.key) != 0;
        if (want != ((held & arrow.key) != 0)) {
            Send(want ? SDL_KEYDOWN : SDL_KEYUP, arrow.code);
        }
    }
    held = keys & ~unsigned{KEY_G};
    if ((keys & KEY_G) != 0) {
        // Pressed and let go within the update: pressed in this tick, not held after it.
        Send(SDL_KEYDOWN, SDLK_g);
        Send(SDL_KEYUP, SDLK_g);
    }
    screen.Update(engine, screenFade);
}

std::vector<KeyHold> RoutePlayer::Drive(const std::string& path, const RoutePlan& plan,
                                        int maxTicks) {
    RoutePlayer player(path);
    return player.DriveAlong(plan, maxTicks);
}

std::vector<KeyHold> RoutePlayer::DriveAlong(const RoutePlan& plan, int maxTicks,
                                             const std::atomic<bool>* cancel) {
    RoutePlayer& player = *this;
    std::vector<KeyHold> holds;
    size_t next = 0;
    for (int tick = 0; tick < maxTicks && !player.IsOver(); ++tick) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            break;
        }
        while (next < plan.steps.size() && !plan.steps[next].portal &&
               Inside(player.PlayerRect(), plan.steps[next].cell)) {
            ++next;
        }
        unsigned keys = 0;
        if (next < plan.steps.size()) {
            const GridCell& from = next > 0 ? plan.steps[next - 1].cell : plan.start;
            keys = plan.steps[next].portal ? KEY_G : Toward(from, plan.steps[next].cell);
        }
        player.Tick(keys);
        Record(holds, keys);
        if (next < plan.steps.size() && plan.steps[next].portal &&
            Inside(player.PlayerRect(), plan.steps[next].cell)) {
            ++next;
        }
    }
    return holds;
}

RouteReport RoutePlayer::Replay(const std::string& path, const std::vector<KeyHold>& holds) {
    RoutePlayer player(path);
    return player.ReplayHolds(holds);
}

RouteReport RoutePlayer::ReplayHolds(const std::vector<KeyHold>& holds) {
    RoutePlayer& player = *this;
    RouteReport report;
    report.darkness = screen.lights.darknessEnabled;
    report.startLight = screen.lights.lightLevel;
    report.trail.push_back(player.PlayerRect());
    for (const KeyHold& hold : holds) {
        for (int tick = 0; tick < hold.ticks && !player.IsOver(); ++tick) {
            const Vireo::Rect before = player.PlayerRect();
            const std::vector<Vireo::Rect> lightsBefore = screen.lights.lights;
            player.Tick(tick == 0 ? hold.keys : hold.keys & ~unsigned{KEY_G});
            ++report.ticks;
            const Vireo::Rect& after = player.PlayerRect();
            report.trail.push_back(after);
            // A step is at most 5 pixels an axis; anything longer was a portal.
            if (std::abs(after.x - before.x) > 5 || std::abs(after.y - before.y) > 5) {
                report.portalsUsed.push_back({CellUnder(before), CellUnder(after)});
            }
            if (screen.lights.lights.size() != lightsBefore.size()) {
                for (const Vireo::Rect& light : lightsBefore) {
                    if (light.Intersects(after)) {
                        report.pickupsTaken.push_back(
                            {light.x / Tessaly::TILE_SIZE, light.y / Tessaly::TILE_SIZE});
                    }
                }
            }
        }
    }
    report.lightLeft = screen.lights.lightLevel;
    report.passed = screen.IsPassed() && (!report.darkness || report.lightLeft > 0.0f);
    return report;
}

}  // namespace Tools
