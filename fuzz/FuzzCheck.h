#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// A property of a fuzz target that does not hold: said on standard error, then the input is
// kept by libFuzzer as a crash.
[[noreturn]] inline void FuzzFail(const char* target, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::fprintf(stderr, "%s: ", target);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
    std::abort();
}
