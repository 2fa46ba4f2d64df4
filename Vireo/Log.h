#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace Vireo {

// The process-wide log. Every line goes first to standard output, then to a dated file under
// "logs/" (relative to the working directory, never created by the program). Lines are flushed
// as they are written, so the file is complete up to the last line even if the process dies.
//
// Callers build the message by concatenation; error lines go through LOG_ERROR so that they
// carry the function, file and line of the logging statement.
class Log {
public:
    // Sees every line that reaches standard output through the log, exactly as written there
    // but without its line end. It may be called from any thread that logs, one call at a
    // time, and must not log itself.
    using Sink = std::function<void(const std::string& line)>;

    // Installs sink (an empty one removes it) and returns the sink it replaces. Standard output
    // and the file get every line as before. Tests read the log this way; the game never does.
    static Sink SetSink(Sink sink);

    // Whether lines reach standard output (they do unless turned off). A tool whose standard
    // output is its own answer turns it off and shows what it wants of the lines by a sink.
    static void SetStandardOutput(bool on);

    // The instance, created (not opened) on first use.
    static Log& Get();

    // Opens "logs/log-<date>-<n>.txt". Reports success or failure on standard output only; a log
    // that cannot be opened still writes every line to standard output. A second call does
    // nothing.
    static void Open();

    // "[<time>] " + text, to standard output and then to the file.
    static void Write(const std::string& text);

    // The text as it is, without the time, to standard output and then to the file.
    static void WriteRaw(const std::string& text);

    // The text as it is, to standard output only: the lines that are no part of the log file
    // (frame counts, shutdown reports, pick-ups).
    static void WriteOutputOnly(const std::string& text);

    // "[DEBUG] " + message, without a source location.
    static void WriteDebug(const std::string& message);

    // "[WARNING] " + message: something in the input was wrong and has been put right.
    static void WriteWarning(const std::string& message);

    // "[ERROR] " + message + " " + function + "() " + file + " line " + line. Use LOG_ERROR.
    static void WriteError(const std::string& message, const char* prettyFunction, const char* file,
                           int line);

    // Closes the file and destroys the instance; later lines reach standard output only.
    static void Close();

    // The first "logs/log-<date>-<n>.txt" that does not exist yet, n from 1 to 501; once all 501
    // exist the day starts over at 1. Prints "Available Log Name: " + name.
    static std::string FindAvailableLogName();

    // Error lines written since the process started. Tools use it to turn logged failures into
    // an exit status; the game itself never reads it.
    static long ErrorCount();

    // "Class::Function" from a compiler's pretty function name: the return type, the parameters
    // and the project's own namespaces (anonymous ones too) are dropped.
    static std::string FunctionName(const char* prettyFunction);

    bool IsOpen() const { return file.is_open(); }

private:
    void WriteLine(const std::string& line);

    std::ofstream file;
};

// Local date "%Y-%m-%d", or an empty string when the clock cannot be read.
std::string GetDateString();

// Local time "%H:%M:%S", or an empty string when the clock cannot be read.
std::string GetTimeString();

}  // namespace Vireo

#define LOG_ERROR(message) \
    ::Vireo::Log::WriteError((message), __PRETTY_FUNCTION__, __FILE__, __LINE__)
