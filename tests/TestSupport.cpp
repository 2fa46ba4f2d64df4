#include "tests/TestSupport.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace TestSupport {

TemporaryDirectory::TemporaryDirectory() {
    char pattern[] = "/tmp/tessaly-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return;
    }
    path = made;
}

TemporaryDirectory::~TemporaryDirectory() {
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

WorkingDirectory::WorkingDirectory(const std::string& path) {
    previous = std::filesystem::current_path().string();
    std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
    std::filesystem::current_path(previous);
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good()) << "could not write " << path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::vector<std::string> TemporaryFilesIn(const std::string& path) {
    std::vector<std::string> names;
    for (const std::string& name : ListDirectory(path)) {
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
            names.push_back(name);
        }
    }
    return names;
}

std::string WithoutTime(const std::string& line) {
    if (line.size() >= 11 && line[0] == '[' && line[9] == ']' && line[10] == ' ') {
        return line.substr(11);
    }
    return line;
}

std::vector<std::string> LogMessages(const std::string& captured) {
    std::vector<std::string> messages;
    std::istringstream lines(captured);
    std::string line;
    while (std::getline(lines, line)) {
        messages.push_back(WithoutTime(line));
    }
    return messages;
}

std::string FixturePath(const std::string& relative) {
    return std::string(TESSALY_TEST_FIXTURES) + "/" + relative;
}

}  // namespace TestSupport
