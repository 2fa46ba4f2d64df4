#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "Tessaly/Generator/GeneratedLevel.h"
#include "Tessaly/World/World.h"

namespace Tessaly {

// Makes one generated level on a worker thread, so that the window keeps drawing while the
// generator proves its candidates. The worker has its own LevelGenerator and World and shares
// nothing else: it never logs, draws or touches SDL. The main thread asks Poll each tick and
// takes the level once it is made. Cancel tells the worker to stop and waits for it, which is
// soon: the generator looks at the flag before every tick its proofs play.
class LevelMaking {
public:
    enum class State { IDLE, MAKING, MADE, FAILED };

    LevelMaking() = default;
    // Cancels a level still being made.
    ~LevelMaking();
    LevelMaking(const LevelMaking&) = delete;
    LevelMaking& operator=(const LevelMaking&) = delete;

    // Starts making wanted, cancelling any level still being made first.
    void Start(const GeneratedLevel& wanted);

    // Stops the worker, if any, and forgets its level: the state is IDLE after.
    void Cancel();

    // MAKING while the worker runs; then MADE, with the level ready for Level, or FAILED, with
    // Error saying why in the generator's words. Joins a worker that has finished.
    State Poll();

    // After MADE: the proved level, and what was asked for.
    const World& Level() const { return *job->level; }
    const GeneratedLevel& Wanted() const { return wanted; }
    // After FAILED: the generator's line, such as "no hard level of 3 x 3 could be proved in
    // 60 candidates".
    const std::string& Error() const { return job->error; }

private:
    struct Job {
        GeneratedLevel wanted;
        std::unique_ptr<World> level;
        std::string error;
        bool made = false;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
    };

    static void Work(Job& job);

    std::unique_ptr<Job> job;
    std::thread worker;
    GeneratedLevel wanted;
};

}  // namespace Tessaly
