#pragma once

namespace Vireo {

// SDL turns SIGINT and SIGTERM into a quit event, but leaves SIGHUP (the terminal that started
// the game closed) and SIGQUIT to their default, which ends the process on the spot with
// nothing kept. These make both end the game as SIGTERM does.
//
// Call ForwardQuitSignals after SDL's events have started, since it hands both signals on to
// SDL's SIGTERM handler; a signal the parent process set to be ignored (nohup) stays ignored.
// Call StopForwardingQuitSignals before SDL shuts down, which removes that handler.
void ForwardQuitSignals();
void StopForwardingQuitSignals();

}  // namespace Vireo
