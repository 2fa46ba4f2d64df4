#include "Vireo/QuitSignals.h"

#include <csignal>  // Required for: std::raise(), SIGTERM

#include <signal.h>  // Required for: sigaction(), SIGHUP, SIGQUIT

namespace Vireo {

namespace {

constexpr int FORWARDED_SIGNALS[] = {SIGHUP, SIGQUIT};

// raise() is safe inside a handler, and SDL's own SIGTERM handler only marks a quit as pending
// for the next time events are polled.
void ForwardToTerminate(int) {
    std::raise(SIGTERM);
}

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    sigaction(signal, &action, nullptr);
}

void (*CurrentHandler(int signal))(int) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

}  // namespace

void ForwardQuitSignals() {
    for (const int signal : FORWARDED_SIGNALS) {
        if (CurrentHandler(signal) == SIG_DFL) {
            SetHandler(signal, ForwardToTerminate);
        }
    }
}

void StopForwardingQuitSignals() {
    for (const int signal : FORWARDED_SIGNALS) {
        if (CurrentHandler(signal) == ForwardToTerminate) {
            SetHandler(signal, SIG_DFL);
        }
    }
}

}  // namespace Vireo
