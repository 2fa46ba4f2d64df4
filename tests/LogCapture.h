#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "Vireo/Log.h"

namespace TestSupport {

// Records every line the log writes to standard output for as long as it lives, whole lines as
// standard output got them, and hands each on to the sink it replaced, which it puts back when
// it goes. Standard output and the log file still get every line. Lines may come from the
// editor check's worker thread, so reading them is guarded.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines as written, time stamps included.
    std::vector<std::string> Lines() const;
    // The lines without the "[hh:mm:ss] " in front of timed log lines.
    std::vector<std::string> Messages() const;

    // How many messages are exactly message, or start with prefix.
    int Count(const std::string& message) const;
    int CountStarting(const std::string& prefix) const;
    bool Logged(const std::string& message) const { return Count(message) > 0; }
    // Whether some message holds text anywhere in it.
    bool AnyHolds(const std::string& text) const;

    // Forgets the lines recorded so far.
    void Clear();

    // Every line, each ended by a line end: for failure messages.
    std::string Text() const;

private:
    void Record(const std::string& line);

    mutable std::mutex mutex;
    std::vector<std::string> lines;
    Vireo::Log::Sink previous;
};

inline std::ostream& operator<<(std::ostream& out, const LogCapture& capture) {
    return out << capture.Text();
}

}  // namespace TestSupport
