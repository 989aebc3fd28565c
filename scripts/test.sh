#!/bin/sh
# Sets up, builds and runs every test (unit, content lint, end-to-end) through ctest.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset debug >/dev/null
cmake --build build/debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)" "$@"
