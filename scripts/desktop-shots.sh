#!/bin/sh
# The pictures of docs/desktop-screen.md in docs/art/after/: headless runs of a fresh install,
# keys only, as a desktop player plays.
#   dialog-south.png   the living room entered from the front door: the box at the top
#   save-mode.png      the slots at the candle, with the place of slot 2
#   load-mode.png      the slots of the head button's menu (读档), with the empty slots said
#   exit-popup.png     the exit question
#   ending-keys.png    the first ending's last picture, its way back said for keys
# Usage: scripts/desktop-shots.sh [BUILD_FOLDER [OUT_FOLDER]]
set -e
BUILD=${1:-build/debug}
OUT=${2:-docs/art/after}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME="$BUILD/quillmoth"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

printf '%s\n' '1 wait 600 "currentMapName":"map02.tmx","entryPointName":"d01"' \
    '+1 wait 600 "dialog":{"mid"' "+40 screenshot $OUT/dialog-south.png" '+1 quit' >"$work/south.txt"
"$GAME" --headless --writable "$work/south" --map map02.tmx:d01 --script "$work/south.txt" --frames 3000 \
    2>/dev/null

# Slot 2 saved at the living room's candle, then the candle again, then the head button's menu.
sed '/^+90 quit$/d' "$ROOT/tests/routes/save-slot2.script" >"$work/save.txt"
printf '%s\n' '+90 press space' '+10 press space' '+150 press return' '+40 press down' \
    "+20 screenshot $OUT/save-mode.png" '+1 press escape' '+30 press escape' '+30 press down' \
    '+2 press return' '+2 press right' '+2 press return' "+20 screenshot $OUT/load-mode.png" \
    '+2 press left' '+2 press down' '+2 press return' "+40 screenshot $OUT/exit-popup.png" '+1 quit' \
    >>"$work/save.txt"
"$GAME" --headless --writable "$work/save" --script "$work/save.txt" --frames 6000 2>/dev/null

sed -e '/^+1 quit$/d' -e "s|^include |include $ROOT/tests/routes/|" "$ROOT/tests/routes/ending1.script" \
    >"$work/ending.txt"
printf '%s\n' "+30 screenshot $OUT/ending-keys.png" '+1 quit' >>"$work/ending.txt"
"$GAME" --headless --no-draw --writable "$work/ending" --script "$work/ending.txt" --frames 40000 2>/dev/null
