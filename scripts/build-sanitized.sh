#!/usr/bin/env bash
# Configures and builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ under the repository root. scripts/test-sanitized.sh runs it first;
# scripts/test.sh runs it beside the plain build and tests, at the lowest priority.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The build runs each test program to list its tests.
source "$root/scripts/sanitizer-options.sh"
# In CI (CI set) a warning fails the build; a developer's own run stays forgiving.
# -O1 with line tables only: the instrumented build compiles in half the time of -O2 -g, and a
# report still names every frame, file and line.
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DTESSALY_SANITIZE=ON -DTESSALY_BUILD_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" > /dev/null
cmake --build "$root/build-sanitize" -j"$(nproc)"
