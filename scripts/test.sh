#!/bin/sh
# Sets up, builds and runs every test (unit, content lint, end-to-end) through ctest, then each
# fuzz target for a few seconds.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset debug >/dev/null
cmake --build build/debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)" "$@"
# Every fuzz target a few seconds on its corpus, so that a crash found once stays found (a whole
# run only, not one narrowed to some tests).
if [ $# -eq 0 ]; then
    ./scripts/fuzz.sh 5
fi
