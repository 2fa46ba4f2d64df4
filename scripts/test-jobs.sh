#!/usr/bin/env bash
# How many tests ctest runs at once: twice the cores. Half the suite is window tests that spend
# most of their time waiting on the game's 60 ticks a second, which leaves the cores free for
# the in-process tests beside them. TESSALY_TEST_JOBS overrides it.
set -euo pipefail
echo "${TESSALY_TEST_JOBS:-$(($(nproc) * 2))}"
