#include "Tessaly/Application.h"

#include <SDL_timer.h>  // Required for: SDL_Delay()

#include "Vireo/Log.h"
#include "Vireo/Random.h"
#include "Vireo/TickPacer.h"
#include "Vireo/Timer.h"

namespace Tessaly {

namespace {

void RunTick() {
    Vireo::CountFrame();
    // Input, screenshots, the screens' update and draw, and presenting the frame join here as
    // the engine grows.
}

}  // namespace

int RunApplication() {
    Vireo::Log::Open();
    Vireo::SeedRandomGeneratorFromSystem();

    Vireo::TickPacer pacer(TICK_LENGTH);
    pacer.Start(Vireo::GetTime);
    bool running = true;
    while (running) {
        if (!pacer.Pass(Vireo::GetTime)) {
            // Sleeping while ahead keeps an idle game from spinning a core; the tick's timing
            // comes from the counter, not from the sleep.
            SDL_Delay(1);
            continue;
        }
        RunTick();
    }

    Vireo::Log::Close();
    return 0;
}

}  // namespace Tessaly
