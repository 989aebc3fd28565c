#!/bin/sh
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, ASan + UBSan) and runs each for
# SECONDS on its corpus, at most QM_FUZZ_JOBS (default 4) at a time.
#   scripts/fuzz.sh SECONDS [TARGET...]     targets: tmx plist ccz png particle settings story sound
# Corpora grow in build/fuzz/corpus/TARGET, seeded from the repo's own files; the inputs under
# fuzz/regressions/TARGET (crashes found before) are run every time. A crash, a hang or a leak
# fails the run and leaves its input in build/fuzz/crashes/TARGET.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_EACH=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
TARGETS=${*:-"tmx plist ccz png particle settings story sound"}
JOBS=${QM_FUZZ_JOBS:-4}
OUT=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build "$OUT" -j"${QM_BUILD_JOBS:-$(nproc)}" >/dev/null

# The seeds: shipped maps, atlases, emitters, pictures and story sources; what only the build
# makes (atlas containers, sounds) is made by qm_fuzz_seeds.
seed() { # TARGET FILE...
    dir="$OUT/corpus/$1"
    shift
    mkdir -p "$dir"
    for f in "$@"; do
        [ -f "$f" ] && cp "$f" "$dir/seed-$(basename "$f")"
    done
    return 0
}
seed tmx assets-src/maps/*.tmx tests/resources/fixtures/*.tmx tests/resources/fixtures/*.tsx
seed plist tests/resources/fixtures/*.plist tests/maplint/fixtures/world/*.plist assets-src/images/*.plist
seed particle tests/resources/fixtures/smoke*.plist assets-src/images/*.plist
seed png tests/resources/fixtures/*.png assets-src/daojus/*.png
seed settings fuzz/seeds/settings.txt
seed story content/story/*.story tests/data/fixtures/story/*.story
mkdir -p "$OUT/corpus/ccz" "$OUT/corpus/sound"
"$OUT/fuzz/qm_fuzz_seeds" "$OUT/corpus/ccz" "$OUT/corpus/sound"
seed png "$OUT/corpus/ccz/picture6.png"
if command -v lame >/dev/null 2>&1; then
    lame --quiet -b 32 "$OUT/corpus/sound/tone.wav" "$OUT/corpus/sound/tone.mp3" || true
fi

run_one() { # TARGET
    t=$1
    log="$OUT/logs/$t.log"
    mkdir -p "$OUT/logs" "$OUT/crashes/$t"
    dict=""
    [ -f "fuzz/$t.dict" ] && dict="-dict=fuzz/$t.dict"
    [ "$t" = particle ] && [ -f fuzz/plist.dict ] && dict="-dict=fuzz/plist.dict"
    regressions=""
    [ -d "fuzz/regressions/$t" ] && regressions="fuzz/regressions/$t"
    # shellcheck disable=SC2086
    if "$OUT/fuzz/${t}_fuzzer" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$ROOT/$OUT/crashes/$t/" $dict \
        "$OUT/corpus/$t" $regressions >"$log" 2>&1; then
        status=ok
    else
        status=FAILED
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    printf '%-9s %-6s executions %-10s coverage %-6s features %s\n' "$t" "$status" "${runs:-?}" \
        "${cov:-?}" "${ft:-?}" >"$OUT/logs/$t.result"
    [ "$status" = ok ]
}

failed=0
running=0
pids=""
for t in $TARGETS; do
    run_one "$t" &
    pids="$pids $!"
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
        for p in $pids; do wait "$p" || failed=1; done
        pids=""
        running=0
    fi
done
for p in $pids; do wait "$p" || failed=1; done

for t in $TARGETS; do cat "$OUT/logs/$t.result"; done
if [ "$failed" -ne 0 ]; then
    echo "fuzz: a target failed; see $OUT/logs and $OUT/crashes" >&2
    exit 1
fi
