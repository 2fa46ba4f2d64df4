#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite; then runs it all again built with
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitized.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

# The sanitized build runs meanwhile, at the lowest priority: it takes the cores that the plain
# build leaves idle while it links and the plain tests leave idle while they wait on the game's
# ticks, and it never takes one from them. In a session of its own, so that it can be stopped
# whole when this script ends early.
sanitized_log="$(mktemp /tmp/tessaly-build-sanitize-XXXXXX.log)"
setsid nice -n 19 bash "$root/scripts/build-sanitized.sh" > "$sanitized_log" 2>&1 &
sanitized_build=$!
StopSanitizedBuild() {
    if [ -n "$sanitized_build" ]; then
        kill -TERM -- "-$sanitized_build" 2>/dev/null || true
    fi
    rm -f "$sanitized_log"
}
trap StopSanitizedBuild EXIT
trap 'exit 130' INT TERM

# In CI (CI set) a warning fails the build; a developer's own run stays forgiving.
bash "$root/scripts/build.sh" ${CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON}
bash "$root/scripts/run-ctest.sh" "$root/build"

status=0
wait "$sanitized_build" || status=$?
sanitized_build=""
if [ "$status" -ne 0 ]; then
    cat "$sanitized_log"
    echo "The sanitized build failed (status $status)." >&2
    exit "$status"
fi
echo "The sanitized build, run beside the plain tests, is done."
# Builds again, which finds nothing left to do, and runs the suite.
bash "$root/scripts/test-sanitized.sh"
