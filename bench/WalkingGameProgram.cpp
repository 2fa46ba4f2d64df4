// The game walking in a process of its own, for the performance table's walking rows:
//   walking_game opengl|software TICKS paced|unpaced RECORDING REPORT
// walks the first TICKS ticks of level 1 along its proved route (fewer if the route passes the
// level sooner: the panel that follows is another picture), writes what each frame showed to
// RECORDING (the same_picture program draws it again) and "CPU-SECONDS TICKS" to REPORT: the
// CPU time of the whole process over those ticks, every thread's. Paced, it runs at the game's
// 60 ticks a second and sleeps in between.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "Tessaly/Application.h"
#include "Tessaly/UI/AssetKeys.h"
#include "bench/BenchmarkGame.h"
#include "bench/LevelWalk.h"
#include "bench/ProcessClock.h"
#include "bench/TickPace.h"
#include "bench/WalkRecording.h"

namespace {

// Standing at the start before the walk, as the level shows under the fade that brings it in.
constexpr int WARM_UP_TICKS = 60;
// The last ticks of the route reach the finish, whose fade is no part of walking.
constexpr int FINISH_MARGIN = 10;

struct Options {
    Bench::BenchmarkGame::Renderer renderer;
    int ticks;
    bool paced;
    std::string recording;
    std::string report;
    bool asPlayed;
};

bool ReadOptions(int argc, char** argv, Options& options) {
    if (argc != 6 && argc != 7) {
        return false;
    }
    options.asPlayed = argc == 7 && std::string(argv[6]) == "as-played";
    const std::string renderer = argv[1];
    const std::string pacing = argv[3];
    options.renderer = renderer == "software" ? Bench::BenchmarkGame::Renderer::SOFTWARE
                                              : Bench::BenchmarkGame::Renderer::OPENGL;
    options.ticks = std::atoi(argv[2]);
    options.paced = pacing == "paced";
    options.recording = argv[4];
    options.report = argv[5];
    return (renderer == "software" || renderer == "opengl") &&
           (options.paced || pacing == "unpaced") && options.ticks > 0 &&
           (argc == 6 || options.asPlayed);
}

// Walks and records; false when the game did not open or a file could not be written.
bool Walk(const Options& options) {
    Bench::LevelWalk game(options.renderer);
    if (!game.CanWalk()) {
        std::cerr << "no window, renderer or route" << std::endl;
        return false;
    }
    if (options.asPlayed) {
        game.engine->audio.PlayMusic(Tessaly::AssetKeys::GAME_MUSIC);
    }
    const int ticks = std::min(options.ticks, game.RouteTicks() - FINISH_MARGIN);
    Bench::WalkRecording recording;
    game.RecordPlayMap(recording);
    recording.scenes.reserve(static_cast<std::size_t>(ticks));
    Bench::TickPace pace(options.paced ? Tessaly::TICK_LENGTH : 0.0);
    for (int tick = 0; tick < WARM_UP_TICKS; ++tick) {
        pace.Wait();
        game.Stand();
    }
    const double start = Bench::ProcessCpuSeconds();
    for (int tick = 0; tick < ticks; ++tick) {
        pace.Wait();
        game.Tick();
        recording.scenes.push_back(game.PlayScene());
    }
    const double spent = Bench::ProcessCpuSeconds() - start;
    std::ofstream report(options.report);
    report << spent << ' ' << ticks << '\n';
    report.flush();
    return recording.Save(options.recording) && static_cast<bool>(report);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::cerr << "usage: walking_game opengl|software TICKS paced|unpaced RECORDING REPORT "
                     "[as-played]"
                  << std::endl;
        return 2;
    }
    std::string home;
    if (!Bench::StartGameLibraries(home, options.asPlayed)) {
        return 1;
    }
    const bool walked = Walk(options);
    Bench::StopGameLibraries(home);
    return walked ? 0 : 1;
}
