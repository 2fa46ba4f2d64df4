#include "Tessaly/Play/WayHint.h"

#include <SDL_render.h>  // Required for: SDL_RenderFillRect()

#include <algorithm>  // Required for: std::max()
#include <new>        // Required for: std::bad_alloc
#include <utility>    // Required for: std::move()

#include "Tessaly/World/Tile.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tessaly {

namespace {

// Bright on the white floor of a lit level and on the darkness alike.
const Vireo::Color DOT_COLOR(80, 200, 255, 255);
constexpr int DOT_SIZE = 8;
// A dot at every tile's centre and one between: a line to follow, not a scatter.
constexpr int DOTS_PER_TILE = 2;

int CentreOf(int cell) {
    return cell * TILE_SIZE + TILE_SIZE / 2;
}

}  // namespace

WayHint::~WayHint() {
    Stop();
}

void WayHint::Stop() {
    if (job == nullptr) {
        return;
    }
    // The search looks at the flag between its small steps and before every tick it plays.
    job->cancel = true;
    worker.join();
    job = nullptr;
}

bool WayHint::Start(const LevelRun& state) {
    Clear();
    auto next = std::make_shared<Job>();
    // The copy is made here, on the main thread: the worker must never read the level in play.
    bool copied = false;
    try {
        copied = next->state.StartFrom(state);
    } catch (const std::bad_alloc&) {
        copied = false;
    }
    if (!copied) {
        line = NOT_FOUND_LINE;
        return false;
    }
    fromX = state.player.x + state.player.w / 2;
    fromY = state.player.y + state.player.h / 2;
    line = SEARCHING_LINE;
    job = next;
    worker = std::thread([next] { Work(*next); });
    return true;
}

void WayHint::Work(Job& work) {
    work.result = work.proof.RunFrom(work.state, &work.cancel);
    work.done = true;
}

void WayHint::Clear() {
    Stop();
    line.clear();
    stretch.clear();
    ticksLeft = 0;
}

WayHint::Verdict WayHint::Poll() {
    if (job == nullptr || !job->done) {
        return Verdict::NONE;
    }
    worker.join();
    const std::shared_ptr<Job> ended = std::move(job);
    job = nullptr;
    using Result = RouteProof::Result;
    if (ended->result != Result::PROVED) {
        line = ended->result == Result::NO_ROUTE  ? NO_WAY_LINE
               : ended->result == Result::GAVE_UP ? GAVE_UP_LINE
                                                  : NOT_FOUND_LINE;
        return Verdict::REFUSED;
    }
    proof = std::move(ended->proof);
    stretch = NextStretch(proof.plan, ended->state.world);
    line.clear();
    ticksLeft = SHOW_TICKS;
    return Verdict::SHOWN;
}

void WayHint::WaitForSearch() {
    while (job != nullptr && !job->done) {
        std::this_thread::yield();
    }
}

void WayHint::Tick() {
    ticksLeft = std::max(ticksLeft - 1, 0);
}

std::vector<GridCell> WayHint::NextStretch(const RoutePlan& plan, const World& world) {
    std::vector<GridCell> cells{plan.start};
    for (const RouteStep& step : plan.steps) {
        // G is pressed in the tile already shown; where it lands is the next stretch's.
        if (step.portal || static_cast<int>(cells.size()) > STRETCH_TILES) {
            break;
        }
        cells.push_back(step.cell);
        if (world.IsInside(step.cell.column, step.cell.row) &&
            world.tiles.Type(step.cell.column, step.cell.row) == TILE_LIGHT) {
            break;
        }
    }
    return cells;
}

void WayHint::Draw(Vireo::Engine& engine) const {
    if (!Showing() || stretch.empty()) {
        return;
    }
    Vireo::Display& display = *engine.display;
    const Vireo::Rect& camera = display.camera;
    display.PushRenderColor();
    display.SetRenderColor(DOT_COLOR);
    int x = fromX;
    int y = fromY;
    for (const GridCell& cell : stretch) {
        const int toX = CentreOf(cell.column);
        const int toY = CentreOf(cell.row);
        for (int part = 1; part <= DOTS_PER_TILE; ++part) {
            const int dotX = x + (toX - x) * part / DOTS_PER_TILE - camera.x;
            const int dotY = y + (toY - y) * part / DOTS_PER_TILE - camera.y;
            const SDL_Rect dot{dotX - DOT_SIZE / 2, dotY - DOT_SIZE / 2, DOT_SIZE, DOT_SIZE};
            SDL_RenderFillRect(display.renderer, &dot);
        }
        x = toX;
        y = toY;
    }
    display.PopRenderColor();
}

}  // namespace Tessaly
