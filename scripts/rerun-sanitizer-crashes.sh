#!/usr/bin/env bash
# After a failed ctest run in the sanitized build folder $1: when every failed test failed only
# because LeakSanitizer itself crashed at the process's exit ("Tracer caught signal 11", then
# "LeakSanitizer has encountered a fatal error"), runs those tests once more and fails as they
# do; otherwise fails at once. Usage: rerun-sanitizer-crashes.sh BUILD_DIR
#
# LeakSanitizer's tracer, which stops every thread to look for leaks, now and then crashes on
# this system when threads of the system libraries are still winding down. It is rare (about
# one test process in a few thousand), and no test's fault: the crash means the leak check did
# not happen, not that it found anything. A test that failed in any other way (an assertion, a
# sanitizer's report) is never run again.
set -euo pipefail
build="$(cd "$1" && pwd)"
results="$build/Testing/Temporary"
failed_list="$results/LastTestsFailed.log"
if [ ! -s "$failed_list" ]; then
    echo "No list of failed tests in $results." >&2
    exit 1
fi

# The names of the tests whose output shows the tracer's crash and nothing else gone wrong.
crashed="$(awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = substr($0, index($0, ": ") + 2); crash = 0; other = 0 }
    /LeakSanitizer has encountered a fatal error/ { crash = 1 }
    /\[  FAILED  \]|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:/ { other = 1 }
    /^Test Failed\./ { if (crash && !other) print name }
' "$results/LastTest.log")"

others=()
while IFS= read -r entry; do
    name="${entry#*:}"
    if ! grep -qxF -- "$name" <<< "$crashed"; then
        others+=("$name")
    fi
done < "$failed_list"
if [ "${#others[@]}" -gt 0 ]; then
    printf 'Failed for a reason of its own: %s\n' "${others[@]}" >&2
    exit 1
fi

echo "LeakSanitizer itself crashed at the exit of these tests, which checked nothing; running them once more:"
cut -d: -f2- "$failed_list"
bash "$(dirname "${BASH_SOURCE[0]}")/run-ctest.sh" "$build" --rerun-failed
