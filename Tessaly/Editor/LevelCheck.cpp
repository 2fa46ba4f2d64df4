#include "Tessaly/Editor/LevelCheck.h"

#include <SDL_render.h>  // Required for: SDL_RenderDrawLine(), SDL_RenderFillRect()

#include "Tessaly/Solver/RouteWording.h"
#include "Tessaly/World/LoadedCopy.h"
#include "Tessaly/World/World.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"

namespace Tessaly {

namespace {

const Vireo::Color ROUTE_COLOR(230, 30, 60, 255);
constexpr int G_DOT_SIZE = 8;
constexpr const char* RUNNING_LINE = "Check: searching...";
constexpr const char* CANCELLED_LINE = "Check: cancelled by an edit.";

SDL_Point Centre(const GridCell& cell, const Vireo::Rect& camera) {
    return {cell.column * TILE_SIZE + TILE_SIZE / 2 - camera.x,
            cell.row * TILE_SIZE + TILE_SIZE / 2 - camera.y};
}

}  // namespace

LevelCheck::~LevelCheck() {
    Stop();
}

// The worker watches cancel between small steps of its work, so the wait is short.
void LevelCheck::Stop() {
    if (!worker.joinable()) {
        return;
    }
    cancel = true;
    ticksAtCancel = ticksPlayed.load();
    worker.join();
    copy.reset();
}

bool LevelCheck::Start(const World& map) {
    Stop();
    Forget();
    // The copy may log: made here, on the main thread, never by the worker.
    copy = std::make_unique<World>();
    if (!MakeLoadedCopy(map, *copy)) {
        LOG_ERROR("Couldn't check the map! There is not enough memory for a copy of it.");
        copy.reset();
        return false;
    }
    proof = RouteProof();
    ticksPlayed = 0;
    ticksAtCancel = 0;
    proof.tickCount = &ticksPlayed;
    cancel = false;
    done = false;
    line = RUNNING_LINE;
    Vireo::Log::Write("Checking the map...");
    worker = std::thread(&LevelCheck::Work, this);
    return true;
}

void LevelCheck::Work() {
    result = proof.Run(*copy, &cancel);
    done = true;
}

void LevelCheck::CancelForEdit() {
    if (!Running()) {
        return;
    }
    Stop();
    line = CANCELLED_LINE;
    Vireo::Log::Write(CANCELLED_LINE);
}

void LevelCheck::Abandon() {
    if (!Running()) {
        return;
    }
    Stop();
    Forget();
}

bool LevelCheck::Poll() {
    if (!Running() || !done) {
        return false;
    }
    worker.join();
    line = Verdict(result);
    Vireo::Log::Write(line);
    hasRoute = result == RouteProof::Result::PROVED;
    if (hasRoute) {
        route = proof.plan;
    }
    copy.reset();
    return true;
}

void LevelCheck::Forget() {
    line.clear();
    hasRoute = false;
    route = RoutePlan();
}

std::string LevelCheck::Verdict(RouteProof::Result outcome) const {
    using Result = RouteProof::Result;
    switch (outcome) {
        case Result::PROVED: {
            const RouteReport& report = proof.report;
            const std::string ticks = std::to_string(report.ticks);
            if (!report.darkness) {
                return "Check: can be finished in " + ticks + " ticks; the map has no darkness.";
            }
            return "Check: can be finished in " + ticks + " ticks with " +
                   Fixed(report.lightLeft, 2) + " light left (" +
                   Fixed(100.0 * report.lightLeft / report.startLight, 1) + "%).";
        }
        case Result::NO_ROUTE:
            // Said only after a search that weighed everything it could reach.
            return "Check: cannot be finished: " +
                   NoRouteReason(proof, copy->lightSettings.defaultLightLevel);
        case Result::GAVE_UP:
            if (!proof.outOfStates) {
                return "Check: gave up: " + PickupsLeftOut(proof);
            }
            // The search's own bound, the one `solve` has too: "gave up after N states."
            return "Check: gave up after " + std::to_string(proof.statesExamined) +
                   " states, the bound of tessaly-map solve.";
        case Result::NOT_PROVED:
            return std::string("Check: gave up: ") + NOT_PROVED_REASON;
        case Result::CANCELLED:
            break;
    }
    return CANCELLED_LINE;
}

void LevelCheck::DrawRoute(Vireo::Engine& engine) const {
    if (!hasRoute) {
        return;
    }
    Vireo::Display& display = *engine.display;
    const Vireo::Rect& camera = display.camera;
    display.PushRenderColor();
    display.SetRenderColor(ROUTE_COLOR);
    SDL_Point from = Centre(route.start, camera);
    for (const RouteStep& step : route.steps) {
        const SDL_Point to = Centre(step.cell, camera);
        if (step.portal) {
            // G is pressed where the walk stands; the jump itself is no line.
            const SDL_Rect dot{from.x - G_DOT_SIZE / 2, from.y - G_DOT_SIZE / 2, G_DOT_SIZE,
                               G_DOT_SIZE};
            SDL_RenderFillRect(display.renderer, &dot);
        } else {
            SDL_RenderDrawLine(display.renderer, from.x, from.y, to.x, to.y);
        }
        from = to;
    }
    display.PopRenderColor();
}

}  // namespace Tessaly
