#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// What a run of tessaly-map printed (log lines without their time stamps) and its exit code.
struct ToolRun {
    int exitCode = -1;
    std::vector<std::string> lines;

    bool Printed(const std::string& line) const;
    // The first line that starts with prefix, or an empty string.
    std::string LineStartingWith(const std::string& prefix) const;
};

ToolRun RunTool(const std::string& arguments);
// The same for a copy of the tool at another path.
ToolRun RunToolAt(const std::string& program, const std::string& arguments);

// A map file from rows drawn in text: '#' wall, '.' floor, 'S' start, 'F' finish,
// 'L' light, 'B' blue portal, 'r' a red portal leading to redDestination.
std::string MapFromRows(const std::vector<std::string>& rows, const std::string& lightSettings,
                        const std::string& redDestination = "(0;0)");

}  // namespace TestSupport
