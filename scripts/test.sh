#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite; then runs it all again built with
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitized.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# In CI (CI set) a warning fails the build; a developer's own run stays forgiving.
bash "$root/scripts/build.sh" ${CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON}
bash "$root/scripts/run-ctest.sh" "$root/build"
bash "$root/scripts/test-sanitized.sh"
