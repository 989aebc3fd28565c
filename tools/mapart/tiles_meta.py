"""The markers of the hidden "meta" layer.

Each map embeds its own "meta" tileset over this one picture: tile 0 stops the player, tile 1 is a
hole, tiles 2-7 are barriers that open on a story flag, tiles 8-63 are exits (numbered, so that a
designer sees which exit is which). What a tile means lives in the properties of the map's copy.
"""

from pixel import Canvas
from sheet import T, Sheet

COLLIDABLE, HOLE = 0, 1
TEMPHOLE_FIRST, TEMPHOLE_COUNT = 2, 6
EXIT_FIRST, EXIT_COUNT = 8, 56

DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
}


def number(c, text, x, y, colour, scale=2):
    for k, ch in enumerate(text):
        for j, row in enumerate(DIGITS[ch]):
            for i, v in enumerate(row):
                if v == "#":
                    c.rect(x + (k * 4 + i) * scale, y + j * scale, scale, scale, colour)


def marker(border, fill):
    c = Canvas(T, T)
    c.frame(0, 0, T, T, border)
    c.frame(1, 1, T - 2, T - 2, border)
    for j in range(2, T - 2):
        for i in range(2, T - 2):
            if (i + j) % 6 == 0:
                c.set(i, j, fill)
    return c


def build():
    s = Sheet("meta", columns=8, rows=8)
    s.tile("collidable", marker("fblood", "blood"))
    hole = Canvas(T, T)
    hole.ellipse(16, 16, 13, 13, "void", outline="bone")
    s.tile("hole", hole)
    for k in range(TEMPHOLE_COUNT):
        c = marker("flame", "rust")
        number(c, str(k + 1), 13, 11, "flame")
        s.tile("temphole_%d" % (k + 1), c)
    for k in range(EXIT_COUNT):
        c = marker("moon", "slate")
        text = str(k + 1)
        number(c, text, 16 - len(text) * 4 + 1, 11, "glow")
        s.tile("exit_%d" % (k + 1), c)
    return s
