#include "tests/LogCapture.h"

#include <algorithm>  // Required for: std::count, std::count_if, std::any_of

#include "tests/TestSupport.h"

namespace TestSupport {

LogCapture::LogCapture() {
    previous = Vireo::Log::SetSink([this](const std::string& line) { Record(line); });
}

LogCapture::~LogCapture() {
    // A copy, not a move: a line from the check's worker may be in Record, calling previous,
    // until SetSink takes the log's lock.
    Vireo::Log::SetSink(previous);
}

void LogCapture::Record(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    // An outer capture (a fixture's, say) still sees what an inner one in a test body records.
    if (previous) {
        previous(line);
    }
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> messages = Lines();
    for (std::string& line : messages) {
        line = WithoutTime(line);
    }
    return messages;
}

int LogCapture::Count(const std::string& message) const {
    const std::vector<std::string> messages = Messages();
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

int LogCapture::CountStarting(const std::string& prefix) const {
    const std::vector<std::string> messages = Messages();
    return static_cast<int>(std::count_if(
        messages.begin(), messages.end(),
        [&prefix](const std::string& message) { return message.rfind(prefix, 0) == 0; }));
}

bool LogCapture::AnyHolds(const std::string& text) const {
    const std::vector<std::string> messages = Messages();
    return std::any_of(messages.begin(), messages.end(), [&text](const std::string& message) {
        return message.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    lines.clear();
}

std::string LogCapture::Text() const {
    std::string text;
    for (const std::string& line : Lines()) {
        text += line + '\n';
    }
    return text;
}

}  // namespace TestSupport
