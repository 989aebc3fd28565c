#!/bin/sh
# Checks that the C++ of the given folders is laid out as .clang-format says, and names every
# file that is not. Folders after --skip are left out (they are still being written).
#
#   scripts/check-format.sh [--clang-format PROGRAM] FOLDER... [--skip FOLDER...]
#
# Fix what it finds with: clang-format -i FILE...
set -e
cd "$(dirname "$0")/.."
program=clang-format
if [ "$1" = "--clang-format" ]; then
    program=$2
    shift 2
fi
checked=""
skipped=""
into=checked
for arg in "$@"; do
    if [ "$arg" = "--skip" ]; then
        into=skipped
    elif [ "$into" = checked ]; then
        checked="$checked $arg"
    else
        skipped="$skipped $arg"
    fi
done
[ -n "$checked" ] || { echo "usage: $0 [--clang-format PROGRAM] FOLDER... [--skip FOLDER...]" >&2; exit 2; }
files=$(find $checked \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
for s in $skipped; do
    files=$(printf '%s\n' $files | grep -v "^$s/" || true)
done
[ -n "$files" ] || { echo "no C++ files in:$checked" >&2; exit 2; }
if ! "$program" --dry-run -Werror $files; then
    echo "not formatted (clang-format -i fixes it):" >&2
    for f in $files; do
        "$program" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "  $f" >&2
    done
    exit 1
fi
echo "$(printf '%s\n' $files | wc -l) files formatted as .clang-format says"
