/*
 * Runs a route search on a worker thread and brings its outcome back to the main thread. Start
 * copies the map into a job shared by both sides; Work stores the result and then sets the job's
 * done flag, which Poll looks for before it joins the thread, words the verdict and keeps the
 * route for DrawRoute. Cancelling moves thread and job to the dropped list, where Poll joins them
 * later without holding up the caller. The worker touches nothing but its job, and the job's
 * atomics are what both threads use during a run.
 */
#include "Tessaly/Editor/LevelCheck.h"

#include <SDL_render.h>  // Required for: SDL_RenderDrawLine(), SDL_RenderFillRect()

#include "Tessaly/Solver/RouteWording.h"
#include "Tessaly/World/LoadedCopy.h"
#include "Tessaly/World/World.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

const Vireo::Color ROUTE_COLOR(230, 30, 60, 255);
constexpr int G_DOT_SIZE = 8;
constexpr const char* RUNNING_LINE = Vireo::TrMark("Check: searching...");
constexpr const char* CANCELLED_LINE = Vireo::TrMark("Check: cancelled by an edit.");

SDL_Point Centre(const GridCell& cell, const Vireo::Rect& camera) {
    return {cell.column * TILE_SIZE + TILE_SIZE / 2 - camera.x,
            cell.row * TILE_SIZE + TILE_SIZE / 2 - camera.y};
}

}  // namespace

LevelCheck::~LevelCheck() {
    // A std::thread destroyed while joinable ends the program, so a running worker goes to the
    // dropped list first and the whole list is then joined.
    Drop();
    WaitForDropped();
}

void LevelCheck::Drop() {
    if (job == nullptr) {
        return;
    }
    // The flag first: a tick counted after it is the one under way, or none.
    job->cancel = true;
    job->ticksAtCancel = job->ticksPlayed.load();
    // Moving the thread out leaves `worker` empty, so Start can assign a new one; assigning over a
    // joinable thread would end the program.
    dropped.push_back({std::move(worker), std::move(job), false});
    job = nullptr;
}

void LevelCheck::WaitForDropped() {
    for (Dropped& stopping : dropped) {
        stopping.worker.join();
    }
    dropped.clear();
}

void LevelCheck::GatherDropped() {
    for (auto stopping = dropped.begin(); stopping != dropped.end();) {
        // Takes two calls: the first that sees done only marks it, the next one joins. The loop
        // goes on from what erase returns, since erasing invalidates the old iterator.
        if (!stopping->seenDone) {
            stopping->seenDone = stopping->job->done;
            ++stopping;
            continue;
        }
        stopping->worker.join();
        stopping = dropped.erase(stopping);
    }
}

bool LevelCheck::Start(const World& map) {
    Drop();
    Forget();
    // The copy may log: made here, on the main thread, never by the worker.
    auto next = std::make_shared<Job>();
    next->copy = std::make_unique<World>(World::Blank{});
    if (!MakeLoadedCopy(map, *next->copy)) {
        LOG_ERROR("Couldn't check the map! There is not enough memory for a copy of it.");
        return false;
    }
    // Set before the thread exists, so the worker finds the counter in place from its first tick.
    next->proof.tickCount = &next->ticksPlayed;
    job = next;
    // Outlives `job`, which Poll and Drop clear: the tick figures and the proof are still read
    // through this one.
    last = next;
    SetLine(Say(RUNNING_LINE));
    Vireo::Log::Write("Checking the map...");
    // The worker holds the job too: a check dropped while it runs keeps its map until it stops.
    worker = std::thread([next] { Work(*next); });
    return true;
}

void LevelCheck::Work(Job& work) {
    work.result = work.proof.Run(*work.copy, &work.cancel);
    // Written last: once Poll reads true from this atomic, the result stored before it is visible
    // to the main thread.
    work.done = true;
}

void LevelCheck::CancelForEdit() {
    if (!Running()) {
        return;
    }
    Drop();
    SetLine(Say(CANCELLED_LINE));
    Vireo::Log::Write(CANCELLED_LINE);
}

void LevelCheck::Abandon() {
    if (!Running()) {
        return;
    }
    Drop();
    Forget();
}

bool LevelCheck::Poll() {
    // Comes before the early return, so dropped workers are gathered even when no check is
    // running.
    GatherDropped();
    if (!Running() || !job->done) {
        return false;
    }
    worker.join();
    SetLine(Verdict(job->result));
    Vireo::Log::Write(line);
    hasRoute = job->result == RouteProof::Result::PROVED;
    if (hasRoute) {
        route = job->proof.plan;
    }
    // Only the map's copy is given up; the proof stays readable through `last`. Verdict may read
    // the copy's light settings, so this cannot come earlier.
    job->copy.reset();
    job = nullptr;
    return true;
}

void LevelCheck::Forget() {
    line.clear();
    shownLine.clear();
    hasRoute = false;
    route = RoutePlan();
}

LevelCheck::Said LevelCheck::Say(const char* line, const std::vector<std::string>& values) {
    return {Vireo::FillText(line, values), Vireo::TrFill(line, values)};
}

// The reason is put in twice, in English for the log and translated for the screen, so neither
// line mixes languages.
LevelCheck::Said LevelCheck::SayWithReason(const char* line, const Vireo::Phrase& reason) {
    return {Vireo::FillText(line, {reason.English()}),
            Vireo::TrFill(line, {Vireo::WideToUtf8(reason.Shown())})};
}

void LevelCheck::SetLine(const Said& said) {
    line = said.english;
    shownLine = said.shown;
}

LevelCheck::Said LevelCheck::Verdict(RouteProof::Result outcome) const {
    const RouteProof& proof = job->proof;
    // Translators: a reason follows, a sentence of its own translated apart.
    constexpr const char* GAVE_UP_LINE = Vireo::TrMark("Check: gave up: %s");
    using Result = RouteProof::Result;
    switch (outcome) {
        case Result::PROVED: {
            const RouteReport& report = proof.report;
            const std::string ticks = std::to_string(report.ticks);
            // A map without darkness returns here, before the share below divides by startLight.
            if (!report.darkness) {
                return Say(Vireo::TrMark("Check: can be finished in %s ticks; the map has no "
                                         "darkness."),
                           {ticks});
            }
            // Translators: the ticks, the light left, and that light as a share of the
            // starting light.
            return Say(Vireo::TrMark("Check: can be finished in %s ticks with %s light left "
                                     "(%s%%)."),
                       {ticks, Fixed(report.lightLeft, 2),
                        Fixed(100.0 * report.lightLeft / report.startLight, 1)});
        }
        case Result::NO_ROUTE:
            // Said only after a search that weighed everything it could reach.
            return SayWithReason(Vireo::TrMark("Check: cannot be finished: %s"),
                                 NoRoutePhrase(proof, job->copy->lightSettings.defaultLightLevel));
        case Result::GAVE_UP:
            if (!proof.outOfStates) {
                return SayWithReason(GAVE_UP_LINE, PickupsLeftOutPhrase(proof));
            }
            // The search's own bound, the one `solve` has too: "gave up after N states."
            return Say(Vireo::TrMark("Check: gave up after %s states, the bound of tessaly-map "
                                     "solve."),
                       {std::to_string(proof.statesExamined)});
        case Result::NOT_PROVED:
            return SayWithReason(GAVE_UP_LINE, {NOT_PROVED_REASON, {}});
        case Result::CANCELLED:
            break;
    }
    return Say(CANCELLED_LINE);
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
        // Moves on after a portal too, so the next line starts at the cell the jump led to.
        from = to;
    }
    display.PopRenderColor();
}

}  // namespace Tessaly
