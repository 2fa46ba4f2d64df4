#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include <signal.h>  // Required for: sigaction(), SIGHUP, SIGQUIT

#include "Vireo/QuitSignals.h"

namespace {

struct QuitSignal {
    const char* name;
    int number;
};

// Each case starts from the signal's default action, the way a game started from a terminal
// has it, and puts back whatever the test program had.
class QuitSignalTest : public testing::TestWithParam<QuitSignal> {
protected:
    void SetUp() override {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigaction(GetParam().number, &byDefault, &saved);
        ASSERT_EQ(0, SDL_Init(SDL_INIT_EVENTS)) << SDL_GetError();
    }
    void TearDown() override {
        Vireo::StopForwardingQuitSignals();
        SDL_Quit();
        sigaction(GetParam().number, &saved, nullptr);
    }

    static bool QuitQueued() {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    }

    struct sigaction saved {};
};

// Without the forwarding the signal would end this test program on the spot.
TEST_P(QuitSignalTest, EndsTheGameAsSigtermDoes) {
    Vireo::ForwardQuitSignals();
    ASSERT_FALSE(QuitQueued());
    std::raise(GetParam().number);
    EXPECT_TRUE(QuitQueued()) << GetParam().name << " brought no quit event";
}

// As nohup leaves the game: a signal ignored when the game starts stays ignored.
TEST_P(QuitSignalTest, AnIgnoredSignalStaysIgnored) {
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigaction(GetParam().number, &ignored, nullptr);
    Vireo::ForwardQuitSignals();
    std::raise(GetParam().number);
    EXPECT_FALSE(QuitQueued()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest,
                         testing::Values(QuitSignal{"SIGHUP", SIGHUP},
                                         QuitSignal{"SIGQUIT", SIGQUIT}),
                         [](const testing::TestParamInfo<QuitSignal>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
