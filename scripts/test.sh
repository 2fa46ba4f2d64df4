#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite; then runs it all again built with
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitized.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "$(bash "$root/scripts/test-jobs.sh")"
bash "$root/scripts/test-sanitized.sh"
