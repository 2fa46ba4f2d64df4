#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs it there, window tests included. Any report fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

# Every process of the sanitized run inherits these, the game that the window tests start too.
# Any report ends the process with status 23, which none of our programs uses, so a test that
# expects the game's own 0 or 1 fails on it as surely as one that expects success.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
# In CI (CI set) a warning fails the build; a developer's own run stays forgiving.
# -O1 with line tables only: the instrumented build compiles in half the time of -O2 -g, and a
# report still names every frame, file and line.
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DTESSALY_SANITIZE=ON -DTESSALY_BUILD_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" > /dev/null
cmake --build "$root/build-sanitize" -j"$(nproc)"
bash "$root/scripts/run-ctest.sh" "$root/build-sanitize"
