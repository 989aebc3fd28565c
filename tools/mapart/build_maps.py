#!/usr/bin/python3
"""Draws the tilesets and writes the maps into assets-src/maps/.

    /usr/bin/python3 tools/mapart/build_maps.py            # tilesets and all maps
    /usr/bin/python3 tools/mapart/build_maps.py 3 14       # tilesets and maps 03 and 14

Authoring tool: the build ships the files it writes, it never runs it. Once a map has been
edited in the map editor, take it out of maps.py (or stop running this) so the edit is kept.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dawn  # noqa: E402
import mapkit  # noqa: E402
import maps  # noqa: E402
import tiles_cellar  # noqa: E402
import tiles_dream  # noqa: E402
import tiles_house  # noqa: E402
import tiles_meta  # noqa: E402
import tiles_outdoor  # noqa: E402
from pixel import ROOT  # noqa: E402

OUT = os.path.join(ROOT, "assets-src", "maps")


def build_sheets():
    sheets = {}
    for mod in (tiles_meta, tiles_house, tiles_cellar, tiles_outdoor):
        s = mod.build()
        sheets[s.name] = s
    # the dream borrows the house's floors and the garden's grass for its floating islands
    s = tiles_dream.build(sheets)
    sheets[s.name] = s
    return sheets


def main(argv):
    os.makedirs(OUT, exist_ok=True)
    sheets = build_sheets()
    for name, s in sheets.items():
        s.save(OUT)
        if name != "meta":
            with open(os.path.join(OUT, name + ".tsx"), "w", encoding="utf-8", newline="\n") as f:
                f.write(mapkit.tsx(s))
    wanted = {int(a) for a in argv} if argv else None
    failed = False
    for number, define in sorted(maps.ALL.items()):
        if wanted and number not in wanted:
            continue
        m = define(sheets)
        if number == 39:
            dawn.bake(m, sheets)
            sheets["final"].save(OUT)
            with open(os.path.join(OUT, "final.tsx"), "w", encoding="utf-8", newline="\n") as f:
                f.write(mapkit.tsx(sheets["final"]))
        problems = m.check()
        for p in problems:
            print("%s: %s" % (m.file, p))
        failed = failed or bool(problems)
        m.write(OUT)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
