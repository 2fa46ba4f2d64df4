#!/usr/bin/env bash
# Configures and builds everything into build/ under the repository root. Arguments go to cmake
# after the defaults: the test command passes CI's warnings-as-errors there. Without them a
# warning stays a warning, also in a build/ that CI's setting was once cached in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF "$@" > /dev/null
cmake --build "$root/build" -j"$(nproc)"
