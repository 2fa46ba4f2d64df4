#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for SECONDS (default 60), as many at once as there are cores, from the
# repository root so that the real assets load. New corpus entries go to build-fuzz/fuzz-work/,
# crash, leak and timeout artifacts to fuzz/findings/<target>/. Exits 1 when any target found
# something. Usage: bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
targets=(MapLoad EditorEvents Paste RunFile Progress Settings Catalogue PluralRule)

bash "$root/scripts/install-deps.sh"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSALY_BUILD_FUZZERS=ON -DTESSALY_BUILD_TESTS=OFF -DTESSALY_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$root/build-fuzz" -j"$(nproc)" --target "${targets[@]/%/Fuzzer}"

work="$root/build-fuzz/fuzz-work"
findings="$root/fuzz/findings"
# The map target writes and saves two files per run: in memory that costs no disk syncs.
scratch="$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )/tessaly-fuzz-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software rasteriser draws on the calling thread: no helper threads to wait for.
export LP_NUM_THREADS=0
cd "$root"
# One target a core, all at once: eight targets of ten minutes each take ten minutes, not
# eighty, where the cores are there.
RunTarget() {
    local target="$1"
    mkdir -p "$work/$target" "$findings/$target"
    # Standard output carries the game's log lines; the fuzzer reports on standard error.
    "$root/build-fuzz/fuzz/${target}Fuzzer" "$work/$target" "$root/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=60 -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="$findings/$target/" 2> "$work/$target.log"
}
pids=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n || true
    done
    RunTarget "$target" &
    pids+=("$!")
done
status=0
for index in "${!targets[@]}"; do
    target="${targets[$index]}"
    log="$work/$target.log"
    if ! wait "${pids[$index]}"; then
        status=1
        echo "$target: FOUND SOMETHING, see $log and $findings/$target/"
    fi
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")"
    # libFuzzer's own average over the whole run, start-up included.
    rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")"
    echo "$target: $runs executions in ${seconds} s, $rate a second; corpus $(find "$work/$target" -type f | wc -l) entries"
done
exit "$status"
