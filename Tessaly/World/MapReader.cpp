#include "Tessaly/World/MapReader.h"

#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: fstat(), S_ISREG
#include <unistd.h>    // Required for: read(), close()

#include <cerrno>
#include <charconv>  // Required for: std::from_chars
#include <cstdint>
#include <limits>

namespace Tessaly {

namespace {

bool IsWhitespace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

MapReader::~MapReader() {
    if (file >= 0) {
        close(file);
    }
}

bool MapReader::Open(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; the check
    // below then turns it away like any file that is not a regular one.
    file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return false;
    }
    struct stat status {};
    const int flags = fcntl(file, F_GETFL);
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(file);
        file = -1;
        return false;
    }
    return true;
}

bool MapReader::Refill() {
    if (file < 0) {
        return false;
    }
    ssize_t count;
    do {
        count = read(file, buffer, BUFFER_SIZE);
    } while (count < 0 && errno == EINTR);
    // A read error ends the data like the end of the file: the rest of the grid reads as empty
    // floor, as for a truncated file.
    if (count <= 0) {
        close(file);
        file = -1;
        position = end = 0;
        return false;
    }
    position = 0;
    end = static_cast<size_t>(count);
    return true;
}

void MapReader::SkipWhitespace() {
    // Straight over the buffer: between two tiles there is nearly always a single space.
    do {
        for (; position < end; ++position) {
            if (!IsWhitespace(static_cast<unsigned char>(buffer[position]))) {
                return;
            }
        }
    } while (Refill());
}

bool MapReader::TakeDigits(std::string& text, bool allowSign) {
    int c = Peek();
    if (allowSign && (c == '+' || c == '-')) {
        text += static_cast<char>(c);
        Advance();
        c = Peek();
    }
    bool any = false;
    for (; c >= 0 && IsDigit(c); c = Peek()) {
        text += static_cast<char>(c);
        Advance();
        any = true;
    }
    return any;
}

int MapReader::ReadIntSlowly() {
    if (failed) {
        return 0;
    }
    SkipWhitespace();
    // The first tile of a line, and numbers of one digit left for the end of the buffer.
    if (end - position >= 2 && IsDigit(buffer[position]) && !IsDigit(buffer[position + 1])) {
        return buffer[position++] - '0';
    }
    bool negative = false;
    int c = Peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        Advance();
        c = Peek();
    }
    if (c < 0 || !IsDigit(c)) {
        failed = true;
        return 0;
    }
    // Accumulated as a negative number so that the most negative int fits too. The whole run
    // of digits is consumed even once it overflows, as a stream would.
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; c >= 0 && IsDigit(c); c = Peek()) {
        Advance();
        value = value * 10 - (c - '0');
        if (value < LOWEST) {
            overflow = true;
            value = LOWEST;
        }
    }
    if (overflow || (!negative && value == LOWEST)) {
        failed = true;
        return 0;
    }
    return static_cast<int>(negative ? value : -value);
}

float MapReader::ReadFloat() {
    if (failed) {
        return 0.0f;
    }
    SkipWhitespace();
    std::string text;
    bool any = TakeDigits(text, true);
    if (Peek() == '.') {
        text += '.';
        Advance();
        any = TakeDigits(text, false) || any;
    }
    if (any && (Peek() == 'e' || Peek() == 'E')) {
        text += 'e';
        Advance();
        if (!TakeDigits(text, true)) {
            failed = true;
            return 0.0f;
        }
    }
    if (!any) {
        failed = true;
        return 0.0f;
    }
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    float value = 0.0f;
    const auto [rest, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || rest != text.data() + text.size()) {
        failed = true;
        return 0.0f;
    }
    return value;
}

bool MapReader::ReadBool() {
    const bool wasFailed = failed;
    const int value = ReadInt();
    if (wasFailed || failed) {
        return false;
    }
    if (value != 0 && value != 1) {
        failed = true;
    }
    return value != 0;
}

std::string MapReader::ReadToken() {
    std::string token;
    if (failed) {
        return token;
    }
    SkipWhitespace();
    // A token longer than any valid one is read to its end but kept only in part, so that a
    // file of one endless token costs no more memory than any other.
    for (int c = Peek(); c >= 0 && !IsWhitespace(c); c = Peek()) {
        if (token.size() < MAX_TOKEN_LENGTH) {
            token += static_cast<char>(c);
        }
        Advance();
    }
    return token;
}

}  // namespace Tessaly
