/*
 * Runs a command-line tool through the shell, gathering its messages and exit code into a ToolRun,
 * and writes the text of a map from rows of characters.
 */
#include "tests/ToolRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "tests/TestSupport.h"

namespace TestSupport {

bool ToolRun::Printed(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string ToolRun::LineStartingWith(const std::string& prefix) const {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            return line;
        }
    }
    return "";
}

ToolRun RunTool(const std::string& arguments) {
    return RunToolAt(TESSALY_MAP_TOOL, arguments);
}

ToolRun RunToolAt(const std::string& program, const std::string& arguments) {
    ToolRun run;
    // popen() hands over standard output only, so errors are sent there too. The shell splits the
    // command, so callers must quote arguments that contain spaces.
    const std::string command = program + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::string output;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, count);
    }
    const int status = pclose(pipe);
    // A run that did not exit normally gives -1, the value a ToolRun starts with.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = LogMessages(output);
    return run;
}

std::string MapFromRows(const std::vector<std::string>& rows, const std::string& lightSettings,
                        const std::string& redDestination) {
    // The width is that of the first row, so there must be at least one row and all must be
    // equally long.
    std::string text = "0 0 2\n" + std::to_string(rows.front().size()) + " " +
                       std::to_string(rows.size()) + "\n" + lightSettings + "\n";
    for (const std::string& row : rows) {
        for (size_t column = 0; column < row.size(); ++column) {
            const std::string codes = "#.SFLrBy";
            const char* entries[] = {"1", "0", "2", "3", "4", "5", "6", "7"};
            // The position in codes selects the entry: "#.r" becomes "1 0 5 (0;0)". An unknown
            // character counts as floor, entry 1.
            const size_t code = codes.find(row[column]);
            text += entries[code == std::string::npos ? 1 : code];
            if (row[column] == 'r') {
                text += " " + redDestination;
            }
            text += column + 1 < row.size() ? " " : "\n";
        }
    }
    return text;
}

}  // namespace TestSupport
