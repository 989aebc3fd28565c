#!/bin/sh
# The random-input player for a long time, on fresh seeds: builds the `asan` preset (ASan +
# UBSan) and runs QM_SOAK_JOBS (default 4) players side by side, each RUNS runs of FRAMES frames
# of random input from every entry point of every map and from new games, then the recovery and
# the lock check (docs/random-player.md).
#   scripts/soak.sh RUNS [FRAMES]          e.g. scripts/soak.sh 500 1200
# Prints each player's seeds and figures, and every lock with its seed, where it began and its
# smallest script; exits 1 if anything locked. QM_SOAK_PRESET=debug plays the debug build.
set -e
cd "$(dirname "$0")/.."
RUNS=${1:?usage: scripts/soak.sh RUNS [FRAMES]}
FRAMES=${2:-1200}
JOBS=${QM_SOAK_JOBS:-4}
PRESET=${QM_SOAK_PRESET:-asan}
BUILD=build/$PRESET

cmake --preset "$PRESET" >/dev/null
cmake --build "$BUILD" -j"${QM_BUILD_JOBS:-$(nproc)}" --target assets qm_database quillmoth qm_random_player >/dev/null

# Fresh seeds: far apart, one block per player.
BASE=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
WORK=$(mktemp -d "${TMPDIR:-/tmp}/qm-soak-XXXXXX")
echo "soak: $JOBS players x $RUNS runs of $FRAMES frames, $PRESET build, seeds from $BASE, in $WORK"

# Sanitizers: stop at the first report, and say where.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

pids=""
j=0
while [ "$j" -lt "$JOBS" ]; do
    seed=$((BASE + j * 1000000))
    "$BUILD/tools/randomplayer/qm_random_player" --exe "$BUILD/quillmoth" --assets "$BUILD/assets" \
        --work "$WORK/player$j" --seed "$seed" --runs "$RUNS" --frames "$FRAMES" --minimise \
        >"$WORK/player$j.txt" 2>&1 &
    pids="$pids $!"
    j=$((j + 1))
done
failed=0
for p in $pids; do
    wait "$p" || failed=1
done
j=0
while [ "$j" -lt "$JOBS" ]; do
    echo "--- player $j"
    cat "$WORK/player$j.txt"
    j=$((j + 1))
done
[ "$failed" -eq 0 ] && rm -rf "$WORK"
exit "$failed"
