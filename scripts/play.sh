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
echo "No display: running the headless demo (600 frames), screenshot in build/release/demo.png"
exec ./build/release/quillmoth --headless --frames 600 --screenshot build/release/demo.png "$@"
