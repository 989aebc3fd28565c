#!/bin/sh
# What a route costs, on the release build: its waits against the same frames without them, and
# its frames with drawing on against the frame budget.
#
#   scripts/bench-routes.sh [ROUTE] [ROUNDS]     (default: tests/routes/true-end.script, 5)
#
# Waits: each round plays the route headless without drawing twice, once with its waits and once
# meeting each of them on the frame the first run met it (--waits-from, the scene unread); the
# ratio is the median of the rounds' ratios of the frame loops' wall times.
# Frames: one run with drawing on; each frame's update and drawing (--frame-times): the median,
# the 99th percentile, the worst, the share over 16.7 ms; the worst frame from the title's press
# to the first map on show (the first playable frame of a new game); the worst frame of each
# map's first visit, from the switch into it to 60 frames after it shows.
set -e
cd "$(dirname "$0")/.."
route=${1:-tests/routes/true-end.script}
rounds=${2:-5}
[ -x build/release/quillmoth ] || { cmake --preset release >/dev/null && cmake --build build/release -j"$(nproc)"; }
exe=build/release/quillmoth
assets=build/release/assets
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

loop() { sed -n 's/.*main: [0-9]* frames in \([0-9.]*\) s.*/\1/p' "$1/quillmoth.log" | tail -1; }

i=0
: >"$scratch/ratios"
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    rm -rf "$scratch/a" "$scratch/b"
    "$exe" --headless --no-draw --assets "$assets" --writable "$scratch/a" --frames 400000 --script "$route" \
        --wait-log "$scratch/waits" >/dev/null 2>&1
    "$exe" --headless --no-draw --assets "$assets" --writable "$scratch/b" --frames 400000 --script "$route" \
        --waits-from "$scratch/waits" >/dev/null 2>&1
    a=$(loop "$scratch/a")
    b=$(loop "$scratch/b")
    echo "round $i: with waits $a s, without $b s" >&2
    echo "$a $b" | awk '{ printf "%.3f\n", $1 / $2 }' >>"$scratch/ratios"
done
echo "waits: $(wc -l <"$scratch/waits") in $route; median ratio of the frame loops $(sort -n "$scratch/ratios" |
    awk '{ r[NR] = $1 } END { print r[int((NR + 1) / 2)] }') (with / without)"

rm -rf "$scratch/c"
"$exe" --headless --assets "$assets" --writable "$scratch/c" --frames 400000 --script "$route" \
    --frame-times "$scratch/times" >/dev/null 2>&1
awk '{ print $2 }' "$scratch/times" | sort -n | awk '
    { t[NR] = $1; if ($1 > 16.7) over++ }
    END { printf "frames with drawing: %d; p50 %.2f ms, p99 %.2f ms, worst %.2f ms, over 16.7 ms %.2f %%\n",
                 NR, t[int(NR * 0.5)], t[int(NR * 0.99)], t[NR], 100 * over / NR }'
awk '
    # The title press of a fresh start comes with frame 130 or so; the game scene builds after it.
    NR > 125 && !started { started = 1 }
    started && !playable { if ($2 > newGame) newGame = $2; if (NF >= 3) { playable = 1; first = $3 } }
    NF < 3 { if ($2 > switching) switching = $2; next }
    $3 != shown { shown = $3; since = 0; if (!($3 in seen)) { seen[$3] = 1; visit = $3; worst[visit] = switching } else visit = "" }
    { switching = 0 }
    visit != "" && since++ < 60 && $2 > worst[visit] { worst[visit] = $2 }
    END {
        printf "first playable frame of a new game: worst %.2f ms up to %s on show\n", newGame, first
        for (m in worst) if (worst[m] > w) { w = worst[m]; wm = m }
        printf "worst first visit: %.2f ms (%s)\n", w, wm
    }' "$scratch/times"
