#pragma once

#include <string>

namespace Tessaly {

// Reads the whitespace-separated tokens of a map file the way a text stream extracts them:
// once a number cannot be read, every later read fails too and yields 0 (or an empty token).
// The file is read in blocks, so a file of any size costs a fixed amount of memory.
class MapReader {
public:
    MapReader() = default;
    ~MapReader();
    MapReader(const MapReader&) = delete;
    MapReader& operator=(const MapReader&) = delete;

    // Opens a regular file for reading. False for a missing file, a directory, a device or a
    // FIFO, without waiting for anything.
    bool Open(const std::string& path);

    int ReadInt() {
        // Nearly every number of a map is a one-digit tile code after a single space: read
        // here, in the caller's loop.
        if (!failed && end - position >= 3) {
            const char* next = buffer + position;
            if (next[0] == ' ' && IsDigit(next[1]) && !IsDigit(next[2])) {
                position += 2;
                return next[1] - '0';
            }
        }
        return ReadIntSlowly();
    }
    float ReadFloat();
    // 0 is false and 1 is true; any other number reads as true and fails the reader.
    bool ReadBool();
    // The next run of non-whitespace characters, cut to its first MAX_TOKEN_LENGTH; empty at
    // the end of the file or once failed.
    std::string ReadToken();

    // Far more than the longest valid token, "(-2147483648;-2147483648)".
    static constexpr size_t MAX_TOKEN_LENGTH = 64;

    bool Failed() const { return failed; }

private:
    static constexpr size_t BUFFER_SIZE = 1 << 16;

    // The current character, or -1 at the end of the file.
    int Peek() {
        if (position == end && !Refill()) {
            return -1;
        }
        return static_cast<unsigned char>(buffer[position]);
    }
    void Advance() { ++position; }
    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }
    int ReadIntSlowly();
    bool Refill();
    void SkipWhitespace();
    // Appends [+-]digits to text; false when no digit followed.
    bool TakeDigits(std::string& text, bool allowSign);

    int file = -1;
    char buffer[BUFFER_SIZE];
    size_t position = 0;
    size_t end = 0;
    bool failed = false;
};

}  // namespace Tessaly
