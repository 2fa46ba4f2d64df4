#include "Vireo/Log.h"

#include <atomic>
#include <ctime>     // Required for: time(), localtime_r(), strftime()
#include <iostream>  // Required for: std::cout
#include <mutex>     // Required for: std::mutex, std::lock_guard
#include <utility>   // Required for: std::move

namespace Vireo {

namespace {

// Guards the sink: the editor's check replays play on a worker thread, which logs too.
std::mutex sinkMutex;
Log::Sink sink;
std::atomic<bool> toStandardOutput{true};

// A line goes to standard output in one write: another thread's output (the editor's check
// replays play on a worker) can then fall between two lines but never inside one. The sink
// sees the line just as standard output got it.
void WriteWholeLine(const std::string& line) {
    if (toStandardOutput.load(std::memory_order_relaxed)) {
        std::cout << (line + '\n') << std::flush;
    }
    std::lock_guard<std::mutex> lock(sinkMutex);
    if (sink) {
        sink(line);
    }
}

std::unique_ptr<Log> instance;
long errorCount = 0;

std::string FormatNow(const char* pattern) {
    std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return "";
    }
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "";
    }
    char buffer[12];
    if (std::strftime(buffer, sizeof buffer, pattern, &local) == 0) {
        return "";
    }
    return buffer;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string GetDateString() {
    return FormatNow("%Y-%m-%d");
}

std::string GetTimeString() {
    return FormatNow("%H:%M:%S");
}

void Log::SetStandardOutput(bool on) {
    toStandardOutput.store(on, std::memory_order_relaxed);
}

Log::Sink Log::SetSink(Sink replacement) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    Sink previous = std::move(sink);
    sink = std::move(replacement);
    return previous;
}

Log& Log::Get() {
    if (!instance) {
        instance.reset(new Log());
    }
    return *instance;
}

void Log::Open() {
    Log& log = Get();
    if (log.file.is_open()) {
        return;
    }
    log.file.open(FindAvailableLogName(), std::ios::out | std::ios::trunc);
    if (log.file.is_open()) {
        WriteOutputOnly("Logging Started!");
        WriteOutputOnly("");
    } else {
        WriteOutputOnly("Couldn't Open Log!");
    }
}

void Log::WriteLine(const std::string& line) {
    WriteWholeLine(line);
    if (file.is_open()) {
        file << line << std::endl;
    }
}

void Log::Write(const std::string& text) {
    Log& log = Get();
    // Each copy reads the clock itself, so the two may differ at a second boundary.
    WriteWholeLine("[" + GetTimeString() + "] " + text);
    if (log.file.is_open()) {
        log.file << "[" << GetTimeString() << "] " << text << std::endl;
    }
}

void Log::WriteRaw(const std::string& text) {
    Get().WriteLine(text);
}

void Log::WriteOutputOnly(const std::string& text) {
    WriteWholeLine(text);
}

void Log::WriteDebug(const std::string& message) {
    Write("[DEBUG] " + message);
}

void Log::WriteError(const std::string& message, const char* prettyFunction, const char* file,
                     int line) {
    ++errorCount;
    Write("[ERROR] " + message + " " + FunctionName(prettyFunction) + "() " + file + " line " +
          std::to_string(line));
}

void Log::WriteWarning(const std::string& message) {
    Write("[WARNING] " + message);
}

void Log::Close() {
    if (instance) {
        instance->file.close();
        instance.reset();
    }
}

std::string Log::FindAvailableLogName() {
    const std::string date = GetDateString();
    auto nameFor = [&date](int n) { return "logs/log-" + date + "-" + std::to_string(n) + ".txt"; };
    int n = 1;
    while (std::ifstream(nameFor(n)).is_open()) {
        if (n > 500) {
            // The day is full: start over and overwrite the first log rather than fail.
            n = 1;
            break;
        }
        ++n;
    }
    const std::string name = nameFor(n);
    WriteOutputOnly("Available Log Name: " + name);
    return name;
}

long Log::ErrorCount() {
    return errorCount;
}

std::string Log::FunctionName(const char* prettyFunction) {
    std::string name = prettyFunction;
    // clang writes an unnamed namespace as "(anonymous namespace)", gcc as "{anonymous}": one
    // spelling, so that its parenthesis is not taken for the parameter list.
    const std::string clangAnonymous = "(anonymous namespace)";
    for (size_t at = name.find(clangAnonymous); at != std::string::npos;
         at = name.find(clangAnonymous, at)) {
        name.replace(at, clangAnonymous.size(), "{anonymous}");
    }
    // The parameter list starts at the first "(" that follows the name; a return type never
    // holds one for the functions this project logs from.
    const size_t parameters = name.find('(');
    if (parameters != std::string::npos) {
        name.erase(parameters);
    }
    const size_t space = name.rfind(' ');
    if (space != std::string::npos) {
        name.erase(0, space + 1);
    }
    // clang binds a returned pointer or reference to the name: "Font *Vireo::M::Get".
    const size_t first = name.find_first_not_of("*&");
    name.erase(0, first == std::string::npos ? name.size() : first);
    bool stripped = true;
    while (stripped) {
        stripped = false;
        for (const char* prefix : {"Vireo::", "Tessaly::", "Tools::", "{anonymous}::"}) {
            if (StartsWith(name, prefix)) {
                name.erase(0, std::char_traits<char>::length(prefix));
                stripped = true;
            }
        }
    }
    return name;
}

}  // namespace Vireo
