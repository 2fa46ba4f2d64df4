#!/usr/bin/env bash
# Runs the suite of the build folder $1 with ctest, many tests at once. Usage:
# run-ctest.sh BUILD_DIR [ctest arguments...]
#
# Twice as many tests as cores run at once: a window test spends most of its time waiting on
# the game's 60 ticks a second and leaves the cores to the in-process tests beside it. At most
# WINDOW_SLOTS window tests run together, each taking a slot of the "displays" resource, so that
# however the tests fall, the games never starve each other of the CPU and their ticks keep up.
# TESSALY_TEST_JOBS and TESSALY_WINDOW_SLOTS override the two numbers.
set -euo pipefail
build="$(cd "$1" && pwd)"
shift
cores="$(nproc)"
jobs="${TESSALY_TEST_JOBS:-$((cores * 2))}"
window_slots="${TESSALY_WINDOW_SLOTS:-$((cores + 1))}"
resources_file="$build/ctest-resources.json"
cat > "$resources_file" <<JSON
{
  "version": {"major": 1, "minor": 0},
  "local": [{"displays": [{"id": "x", "slots": $window_slots}]}]
}
JSON
cd "$build"
ctest --output-on-failure --parallel "$jobs" --resource-spec-file "$resources_file" "$@"
