#!/bin/sh
# Kills the game at random moments around a menu save, again and again, and checks after each
# kill that the database is whole, the slot is saved whole or not at all, and the next launch
# continues the newest save that committed. The test suite runs a few kills; this runs as many as
# asked.
#
#   scripts/save-torture.sh [kills, default 500] [build folder, default build/debug]
set -e
kills=${1:-500}
build=${2:-build/debug}
QM_SAVE_KILLS=$kills "$build/tests/test_e2e" \
    --gtest_filter='SaveTruth.KilledAnywhereInAMenuSaveTheNextLaunchContinuesTheNewestCommittedSave' 2>/dev/null |
    grep -E '^kills:|^kill moments|OK \]|FAILED|Failure|Expected|Which is|trace'
