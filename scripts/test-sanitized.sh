#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (scripts/build-sanitized.sh) and runs it there, window tests included. Any
# report fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

source "$root/scripts/sanitizer-options.sh"
bash "$root/scripts/build-sanitized.sh"
bash "$root/scripts/run-ctest.sh" "$root/build-sanitize"
