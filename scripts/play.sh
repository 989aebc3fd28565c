#!/bin/sh
# Sets up, builds and starts the game: a window where there is a display, a headless demo otherwise.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec ./build/release/quillmoth "$@"
fi
echo "No display: the headless demo plays the true end, its sheet of the maps in build/release/demo-sheet.png"
exec ./build/release/quillmoth --headless --demo --screenshot build/release/demo-sheet.png "$@"
