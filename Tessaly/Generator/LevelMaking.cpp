/*
 * Runs one level generation at a time on a worker thread. Start hands over a Job, Poll reports on
 * it, and Cancel stops and discards it.
 */
#include "Tessaly/Generator/LevelMaking.h"

#include "Tessaly/Generator/LevelGenerator.h"

namespace Tessaly {

LevelMaking::~LevelMaking() {
    Cancel();
}

void LevelMaking::Start(const GeneratedLevel& level) {
    // The old worker must be joined first: assigning over a running std::thread ends the program.
    Cancel();
    wanted = level;
    job = std::make_unique<Job>();
    job->wanted = level;
    job->level = std::make_unique<World>(World::Blank{});
    Job* work = job.get();
    worker = std::thread([work] { Work(*work); });
}

void LevelMaking::Work(Job& work) {
    const GeneratedLevel& wanted = work.wanted;
    LevelGenerator generator(wanted.seed, wanted.width, wanted.height, wanted.difficulty);
    generator.cancel = &work.cancel;
    work.made = generator.Generate(*work.level);
    work.error = generator.error;
    // Last: once the main thread sees it, everything above is the main thread's to read.
    work.done = true;
}

void LevelMaking::Cancel() {
    if (job == nullptr) {
        return;
    }
    // Set before joining, so the wait lasts only until the generator next looks at the flag.
    job->cancel = true;
    if (worker.joinable()) {
        worker.join();
    }
    job = nullptr;
}

LevelMaking::State LevelMaking::Poll() {
    if (job == nullptr) {
        return State::IDLE;
    }
    if (!job->done) {
        return State::MAKING;
    }
    if (worker.joinable()) {
        worker.join();
    }
    // The job stays, so later polls answer the same until Start or Cancel.
    return job->made ? State::MADE : State::FAILED;
}

}  // namespace Tessaly
