#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vireo/Color.h"
#include "Vireo/Rect.h"

// Readable values in failure messages.
namespace Vireo {
inline void PrintTo(const Color& color, std::ostream* out) {
    *out << "Color(" << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ")";
}
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "Rect(" << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h << ")";
}
}  // namespace Vireo

namespace TestSupport {

// A fresh directory under /tmp, removed with everything in it when the object goes away.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

// Makes a directory the working directory for as long as the object lives.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path);
    ~WorkingDirectory();

private:
    std::string previous;
};

void WriteFile(const std::string& path, const std::string& contents);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
std::vector<std::string> ListDirectory(const std::string& path);
// The names in a directory that end in ".tmp", as the safe save's temporary files do.
std::vector<std::string> TemporaryFilesIn(const std::string& path);

// A log line without the "[hh:mm:ss] " prefix of timed lines.
std::string WithoutTime(const std::string& line);

// The lines of a log file's text, each WithoutTime.
std::vector<std::string> LogMessages(const std::string& captured);

// Where the fixtures beside the suites are.
std::string FixturePath(const std::string& relative);

}  // namespace TestSupport
