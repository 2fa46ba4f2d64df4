#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite; then runs it all again built with
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitized.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
bash "$root/scripts/run-ctest.sh" "$root/build"
bash "$root/scripts/test-sanitized.sh"
