#!/bin/sh
# Checks that the C++ of the given folders is laid out as .clang-format says, and names every
# file that is not.
#
#   scripts/check-format.sh [--clang-format PROGRAM] FOLDER...
#
# Fix what it finds with: clang-format -i FILE...
set -e
cd "$(dirname "$0")/.."
program=clang-format
if [ "$1" = "--clang-format" ]; then
    program=$2
    shift 2
fi
checked="$*"
[ -n "$checked" ] || { echo "usage: $0 [--clang-format PROGRAM] FOLDER..." >&2; exit 2; }
files=$(find $checked \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
[ -n "$files" ] || { echo "no C++ files in: $checked" >&2; exit 2; }
if ! "$program" --dry-run -Werror $files; then
    echo "not formatted (clang-format -i fixes it):" >&2
    for f in $files; do
        "$program" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "  $f" >&2
    done
    exit 1
fi
echo "$(printf '%s\n' $files | wc -l) files formatted as .clang-format says"
