"""Outside: the garden round the house and the dark forest beyond it."""

import math

from common import blend_autotile, depth_in, framed_window, planks, ragged, stone_courses
from furniture import flame, shadow_below
from pixel import Canvas, rng_for, step
from sheet import T, Sheet


def grass(c, key, tone="garden", x=0, y=0, w=T, h=T):
    rng = rng_for("grass", tone, key)
    base, blade, tip = {"garden": ("mossdk", "moss", "grass"), "forest": ("mossdk", "moss", "moss"),
                        "dead": ("dirt", "mossdk", "mud")}[tone]
    c.rect(x, y, w, h, base)
    if tone == "forest":
        # the forest floor: the same moss, half of it lost in the dark
        c.dither(x, y, w, h, None, "ink", 1)
        c.speckle(x, y, w, h, "ink", 0.1, rng)
    else:
        c.speckle(x, y, w, h, step(base, 1, "green") if tone != "dead" else "dkwood", 0.18, rng)
    for _ in range(w * h // 24):
        i, j = x + rng.randrange(w), y + rng.randrange(h)
        c.set(i, j, blade)
        c.set(i, j - 1 if j > y else j, blade)
        if rng.random() < 0.35:
            c.set(i + (1 if rng.random() < 0.5 else -1) if x < i < x + w - 1 else i, j - 2 if j > y + 1 else j, tip)


def grass_tile(key, tone="garden"):
    c = Canvas(T, T)
    grass(c, key, tone)
    return c


def dirt(c, key, x=0, y=0, w=T, h=T):
    rng = rng_for("dirt", key)
    c.rect(x, y, w, h, "dirt")
    c.speckle(x, y, w, h, "dkwood", 0.12, rng)
    c.speckle(x, y, w, h, "mud", 0.06, rng)
    for _ in range(3):
        i, j = x + rng.randrange(1, w - 2), y + rng.randrange(1, h - 2)
        c.set(i, j, "fog")
        c.set(i + 1, j, "slate")
        c.set(i, j + 1, "ink")


def water(c, key, x=0, y=0, w=T, h=T):
    rng = rng_for("water", key)
    c.rect(x, y, w, h, "shadow")
    c.dither(x, y, w, h, "shadow", "ink", 1)
    for _ in range(5):
        i, j = x + rng.randrange(w - 6), y + rng.randrange(h)
        c.hline(i, j, rng.randrange(3, 7), "slate")
    for _ in range(2):
        i, j = x + rng.randrange(w - 4), y + rng.randrange(h)
        c.hline(i, j, 2, "moon")


def flowers(colour, key):
    c = Canvas(T, T)
    rng = rng_for("flowers", colour, key)
    for _ in range(6):
        x, y = rng.randrange(3, 28), rng.randrange(5, 28)
        c.vline(x, y, 3, "moss")
        c.set(x - 1, y - 1, colour)
        c.set(x + 1, y - 1, colour)
        c.set(x, y - 2, colour)
        c.set(x, y - 1, "candle" if colour != "candle" else "rust")
    return c


def tall_grass(key):
    c = Canvas(T, T)
    rng = rng_for("tallgrass", key)
    for _ in range(40):
        x = rng.randrange(1, 31)
        y0 = rng.randrange(20, 32)
        ln = rng.randrange(6, 16)
        lean = rng.choice([-1, 0, 1])
        col = rng.choice(["moss", "mossdk", "grass"])
        for k in range(ln):
            c.set(x + (lean * k) // 5, y0 - k, col)
    return c


def tree(kind="oak"):
    c = Canvas(3 * T, 3 * T)
    rng = rng_for("tree", kind)
    # trunk and roots
    trunk = "dkwood" if kind != "dead" else "dirt"
    c.rect(40, 44, 16, 44, trunk)
    c.vline(41, 44, 44, step(trunk, 1, "wood") if kind != "dead" else "mud")
    c.vline(54, 44, 44, "ink")
    for k in range(4):
        c.line(44 + k * 3, 86, 36 + k * 8, 92, trunk)
    c.line(40, 88, 30, 93, "ink")
    c.line(56, 88, 66, 93, "ink")
    for _ in range(10):
        c.set(rng.randrange(42, 54), rng.randrange(50, 86), "ink")
    if kind == "dead":
        for (x0, y0, x1, y1) in ((46, 50, 20, 18), (48, 46, 78, 10), (46, 40, 44, 2), (30, 30, 10, 34),
                                 (60, 28, 88, 30), (36, 24, 30, 8), (64, 20, 70, 4)):
            c.line(x0, y0, x1, y1, "dirt")
            c.line(x0 + 1, y0, x1 + 1, y1, "dkwood")
        c.set(44, 2, "ink")
        return c
    leaf = {"oak": ["ink", "mossdk", "moss", "grass"], "pine": ["ink", "mossdk", "mossdk", "moss"]}[kind]
    blobs = [(48, 30, 34, 26), (26, 40, 20, 16), (70, 40, 20, 16), (48, 14, 24, 14)]
    mask = set()
    for (cx, cy, rx, ry) in blobs:
        for j in range(cy - ry, cy + ry):
            for i in range(cx - rx, cx + rx):
                wob = 1 + 0.12 * math.sin(i * 0.7) * math.cos(j * 0.9)
                if ((i - cx) / rx) ** 2 + ((j - cy) / ry) ** 2 < wob and 0 <= i < 96 and 0 <= j < 96:
                    mask.add((i, j))
    for (i, j) in mask:
        # light from the top left: pick the ramp step from the position within the crown
        t = (i - 14) / 70 * 0.5 + (j - 4) / 56 * 0.5
        n = rng.random() * 0.35
        k = 3 if t + n < 0.45 else (2 if t + n < 0.75 else 1)
        c.set(i, j, leaf[k])
    for (i, j) in mask:
        if any((i + a, j + b) not in mask for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            c.set(i, j, "ink")
    for _ in range(60):
        i, j = rng.randrange(20, 76), rng.randrange(6, 50)
        if (i, j) in mask and (i + 1, j + 1) in mask:
            c.set(i, j, leaf[-1] if j < 30 else leaf[1])
    c.set(34, 32, "ghost")  # something looking out of the crown
    c.set(37, 32, "ghost")
    return c


def pine():
    c = Canvas(2 * T, 3 * T)
    c.rect(29, 72, 6, 20, "dkwood")
    c.vline(29, 72, 20, "wood")
    for k in range(5):
        top = 4 + k * 14
        half = 8 + k * 5
        c.poly([(32, top), (32 - half, top + 24), (32 + half, top + 24)], "mossdk")
        c.line(32, top, 32 - half, top + 24, "moss")
        c.line(32, top, 32 + half, top + 24, "ink")
        c.hline(32 - half, top + 24, 2 * half, "ink")
    c.set(32, 3, "ink")
    return c


def bush(key):
    c = Canvas(T, T)
    rng = rng_for("bush", key)
    s = set()
    for (cx, cy, r) in ((11, 18, 9), (21, 17, 9), (16, 11, 8)):
        s |= c.ellipse(cx, cy, r, r, "moss")
    for (i, j) in s:
        t = (i + j) / 50 + rng.random() * 0.3
        c.set(i, j, "grass" if t < 0.7 else ("moss" if t < 1.05 else "mossdk"))
    for (i, j) in s:
        if any((i + a, j + b) not in s for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            c.set(i, j, "ink")
    if key == "berry":
        for (a, b) in ((10, 14), (19, 12), (22, 20), (13, 21)):
            c.set(a, b, "fblood")
    shadow_below(c, 4, 27, 24)
    return c


def rock(key):
    c = Canvas(T, T)
    rng = rng_for("rock", key)
    pts = [(6, 22), (9, 12), (16, 8), (24, 11), (27, 20), (24, 26), (11, 27)]
    pts = [(x + rng.randrange(-2, 3), y + rng.randrange(-2, 3)) for x, y in pts]
    c.poly(pts, "slate")
    c.poly([(p[0], p[1]) for p in pts[:4]] + [(16, 17)], "dusk")
    c.set(12, 12, "fog")
    c.set(13, 12, "fog")
    for p, q in zip(pts, pts[1:] + pts[:1]):
        c.line(p[0], p[1], q[0], q[1], "ink")
    c.speckle(8, 10, 18, 16, "mossdk", 0.08, rng, mask=lambda i, j: c.get(i, j) in ("slate", "dusk"))
    return c


def fence(kind):
    c = Canvas(T, T)
    if kind == "h":
        c.rect(0, 12, T, 3, "oak")
        c.rect(0, 21, T, 3, "oak")
        c.hline(0, 12, T, "ltoak")
        c.hline(0, 14, T, "ink")
        c.hline(0, 23, T, "ink")
        for x in (2, 12, 22):
            c.rect(x, 4, 6, 24, "wood")
            c.vline(x, 4, 24, "oak")
            c.frame(x, 4, 6, 24, "ink")
            c.set(x + 2, 3, "ink")
            c.set(x + 3, 3, "ink")
        shadow_below(c, 0, 28, T)
    elif kind == "v":
        c.rect(13, 0, 6, T, "wood")
        c.vline(13, 0, T, "oak")
        c.vline(18, 0, T, "ink")
        for y in (4, 20):
            c.rect(11, y, 10, 6, "oak")
            c.frame(11, y, 10, 6, "ink")
    elif kind == "post":
        c.rect(12, 4, 8, 24, "wood")
        c.vline(12, 4, 24, "oak")
        c.frame(12, 4, 8, 24, "ink")
        c.rect(11, 2, 10, 3, "dkwood")
    elif kind == "wire_h":
        for x in (1, 30):
            c.rect(x, 2, 2, 28, "slate")
            c.vline(x, 2, 28, "fog")
        for j in range(4, 28, 4):
            for i in range(0, T):
                if (i + j) % 8 == 0 or (i - j) % 8 == 0:
                    c.set(i, j + (i % 4) // 2, "fog")
        for i in range(0, T, 3):
            c.set(i, 3, "pale")
            c.set(i + 1, 2, "fog")
        shadow_below(c, 0, 30, T)
    elif kind == "wire_v":
        c.vline(15, 0, T, "fog")
        c.vline(16, 0, T, "slate")
        for j in range(0, T, 4):
            c.set(14, j, "pale")
            c.set(17, j + 2, "pale")
    return c


def gate(open_=False):
    c = Canvas(2 * T, 2 * T)
    for x in (2, 56):
        c.rect(x, 4, 6, 60, "slate")
        c.frame(x, 4, 6, 60, "ink")
        c.ellipse(x + 3, 4, 4, 4, "dusk", outline="ink")
    if not open_:
        for x in range(12, 54, 5):
            c.vline(x, 10, 50, "shadow")
            c.vline(x + 1, 10, 50, "dusk")
            c.set(x, 9, "fog")
        c.hline(8, 20, 48, "dusk")
        c.hline(8, 48, 48, "dusk")
        c.line(12, 20, 30, 48, "dusk")
        c.line(52, 20, 34, 48, "dusk")
        c.rect(30, 30, 4, 6, "rust")
    else:
        for x in range(10, 20, 4):
            c.vline(x, 10, 50, "dusk")
        for x in range(46, 56, 4):
            c.vline(x, 10, 50, "dusk")
    return c


def well():
    c = Canvas(2 * T, 2 * T)
    c.ellipse(32, 40, 26, 14, "slate", outline="ink")
    c.ellipse(32, 38, 20, 9, "void")
    for k in range(0, 52, 8):
        c.vline(8 + k, 42, 10, "shadow")
    stone_courses(c, 6, 44, 52, 12)
    for x in (8, 54):
        c.rect(x, 6, 3, 38, "dkwood")
        c.frame(x, 6, 3, 38, "ink")
    c.rect(6, 4, 52, 4, "wood")
    c.frame(6, 4, 52, 4, "ink")
    c.vline(32, 8, 26, "mud")
    c.rect(29, 30, 7, 6, "wood")
    c.frame(29, 30, 7, 6, "ink")
    return c


def gravestone(kind):
    c = Canvas(T, T)
    if kind == "round":
        c.rect(8, 10, 16, 18, "slate")
        c.ellipse(16, 10, 8, 6, "slate")
        c.vline(8, 8, 20, "dusk")
        c.frame(8, 10, 16, 18, "ink")
        for y in (14, 18, 21):
            c.hline(12, y, 8, "shadow")
    elif kind == "cross":
        c.rect(14, 4, 4, 24, "slate")
        c.rect(8, 9, 16, 4, "slate")
        c.vline(14, 4, 24, "dusk")
        c.frame(14, 4, 4, 24, "ink")
        c.frame(8, 9, 16, 4, "ink")
    else:
        c.poly([(8, 28), (9, 10), (14, 6), (22, 9), (24, 28)], "shadow")
        c.line(9, 10, 14, 6, "dusk")
        c.line(16, 10, 19, 18, "ink")
    c.rect(6, 27, 20, 3, "dirt")
    c.hline(6, 29, 20, "dkwood")
    return c


def lamp_post():
    c = Canvas(T, 2 * T)
    c.vline(15, 14, 44, "slate")
    c.vline(16, 14, 44, "shadow")
    c.rect(12, 56, 8, 4, "slate")
    c.frame(11, 55, 10, 6, "ink")
    c.rect(10, 4, 12, 12, "shadow")
    c.frame(10, 4, 12, 12, "ink")
    c.rect(12, 6, 8, 8, "candle")
    flame(c, 16, 7, big=True)
    c.hline(9, 3, 14, "ink")
    for j in range(0, 30):
        for i in range(0, 32):
            if 80 < (i - 16) ** 2 + (j - 10) ** 2 < 180 and (i + j) % 4 == 0 and not c.get(i, j):
                c.set(i, j, "candle")
    return c


def bench():
    c = Canvas(2 * T, T)
    c.rect(2, 8, 60, 6, "wood")
    c.hline(2, 8, 60, "oak")
    c.frame(2, 8, 60, 6, "ink")
    planks(c, 2, 15, 60, 8, "oak", "bench", plank=4)
    c.frame(2, 15, 60, 8, "ink")
    for x in (6, 54):
        c.rect(x, 23, 4, 7, "slate")
        c.frame(x, 23, 4, 7, "ink")
    return c


def scarecrow():
    c = Canvas(T, 2 * T)
    c.vline(16, 10, 52, "dkwood")
    c.hline(4, 22, 24, "dkwood")
    c.rect(9, 20, 14, 18, "mud")
    c.frame(9, 20, 14, 18, "ink")
    c.line(9, 30, 22, 24, "dirt")
    c.ellipse(16, 13, 6, 6, "paper", outline="ink")
    c.set(14, 12, "ink")
    c.set(18, 12, "ink")
    c.hline(14, 16, 5, "ink")
    c.poly([(8, 9), (24, 9), (16, 1)], "dkwood")
    c.hline(6, 9, 20, "ink")
    for x in (4, 27):
        c.vline(x, 22, 5, "mud")
    return c


def siding(part, key):
    c = Canvas(T, T)
    planks(c, 0, 0, T, T, "dkwood", ("siding", key), plank=6, gap="ink", grain="wood", lit="wood")
    if part == "lower":
        c.rect(0, 26, T, 6, "slate")
        c.hline(0, 26, T, "dusk")
        c.hline(0, 31, T, "ink")
        for i in range(0, T, 8):
            c.vline(i, 27, 4, "shadow")
    return c


def roof(part, key):
    c = Canvas(T, T)
    rng = rng_for("roof", part, key)
    c.rect(0, 0, T, T, "shadow")
    for row, j in enumerate(range(0, T, 6)):
        off = (row % 2) * 4
        for i in range(-off, T, 8):
            col = rng.choice(["shadow", "slate", "shadow"])
            c.rect(max(0, i), j, min(7, T - max(0, i)), 5, col)
            c.hline(max(0, i), j + 5, 8, "ink")
            c.set(i + 7, j + 2, "ink")
        c.hline(0, j, T, "dusk" if row % 2 else "slate")
    if part == "ridge":
        c.rect(0, 0, T, 6, "dusk")
        c.hline(0, 0, T, "fog")
        c.hline(0, 6, T, "ink")
    if part == "eave":
        c.rect(0, 24, T, 8, "dkwood")
        c.hline(0, 24, T, "ink")
        c.hline(0, 25, T, "wood")
        c.hline(0, 31, T, "ink")
        c.dither(0, 28, T, 3, None, "ink", 2)
    return c


def house_window(lit):
    def glass(c):
        if lit:
            c.vgradient(8, 7, 16, 16, ["flame", "candle", "ltoak"])
            c.rect(14, 12, 4, 11, "dkwood")  # somebody stands at the window
            c.ellipse(16, 11, 3, 3, "dkwood")
        else:
            c.vgradient(8, 7, 16, 16, ["ink", "shadow", "slate"])
            c.line(9, 21, 14, 9, "moon")

    return framed_window(glass)


def stump():
    c = Canvas(T, T)
    c.ellipse(16, 18, 11, 8, "dkwood", outline="ink")
    c.ellipse(16, 16, 10, 6, "mud", outline="dkwood")
    c.ellipse(16, 16, 6, 3, "dirt")
    c.ellipse(16, 16, 2, 1, "mud")
    c.line(6, 22, 2, 27, "dkwood")
    c.line(26, 22, 30, 26, "dkwood")
    return c


def log():
    c = Canvas(2 * T, T)
    c.rect(6, 12, 50, 14, "dkwood")
    c.hline(6, 13, 50, "wood")
    c.hline(6, 25, 50, "ink")
    c.ellipse(56, 19, 6, 8, "mud", outline="ink")
    c.ellipse(56, 19, 3, 4, "dirt")
    c.ellipse(6, 19, 5, 7, "dkwood", outline="ink")
    for x in (18, 30, 42):
        c.set(x, 17, "ink")
        c.set(x + 1, 20, "mossdk")
    c.set(24, 11, "moss")
    c.set(25, 11, "moss")
    return c


def mushrooms():
    c = Canvas(T, T)
    for (x, y, r, col) in ((10, 22, 4, "blood"), (19, 18, 5, "fblood"), (24, 25, 3, "lilac")):
        c.vline(x, y, 6, "bone")
        c.ellipse(x + 0.5, y, r, r * 0.6, col, outline="ink")
        c.set(x - 1, y - 1, "bone")
        c.set(x + 1, y, "bone")
    return c


def decal(kind, key="0"):
    c = Canvas(T, T)
    rng = rng_for("odecal", kind, key)
    if kind == "leaves":
        for _ in range(10):
            x, y = rng.randrange(2, 29), rng.randrange(2, 29)
            col = rng.choice(["rust", "mud", "dirt", "blood"])
            c.set(x, y, col)
            c.set(x + 1, y, col)
            c.set(x, y + 1, step(col, -1))
    elif kind == "stones":
        for _ in range(5):
            x, y = rng.randrange(3, 27), rng.randrange(3, 27)
            c.rect(x, y, 3, 2, "slate")
            c.set(x, y, "fog")
            c.hline(x, y + 2, 3, "ink")
    elif kind == "roots":
        for _ in range(4):
            x, y = rng.randrange(0, 32), rng.randrange(0, 32)
            for k in range(12):
                x += rng.choice([-1, 0, 1])
                y += rng.choice([0, 1])
                c.set(x, y, "dkwood")
                c.set(x + 1, y, "ink")
    elif kind == "bones":
        c.line(8, 20, 20, 14, "bone")
        c.line(8, 21, 20, 15, "fog")
        for (a, b) in ((7, 19), (7, 22), (21, 13), (21, 16)):
            c.set(a, b, "bone")
        c.ellipse(24, 22, 4, 3, "bone", outline="fog")
        c.set(23, 22, "ink")
        c.set(25, 22, "ink")
    elif kind == "puddle":
        c.ellipse(16, 18, 12, 6, "shadow", outline="ink")
        c.hline(10, 17, 6, "moon")
        c.set(20, 19, "slate")
    elif kind == "feathers":
        for _ in range(4):
            x, y = rng.randrange(4, 26), rng.randrange(6, 26)
            c.line(x, y, x + 4, y - 2, "pale")
            c.set(x + 1, y, "fog")
    return c


def canopy(mask, key):
    """The forest's roof of leaves, drawn over the player; ragged where it opens (mask)."""
    c = Canvas(T, T)
    rng = rng_for("canopy", key, mask)
    for j in range(T):
        for i in range(T):
            v = rng.random()
            c.set(i, j, "void" if v < 0.25 else ("ink" if v < 0.75 else "mossdk"))
    for _ in range(14):
        cx, cy = rng.randrange(T), rng.randrange(T)
        for (a, b) in ((0, 0), (1, 0), (0, 1), (-1, 0)):
            c.set(cx + a, cy + b, "moss")
        c.set(cx - 1, cy - 1, "grass")
    edges = ragged(rng, 6, [-2, -1, 0, 1, 2, 3])
    for j in range(T):
        for i in range(T):
            if depth_in(mask, i, j, edges) < 0:
                c.set(i, j, None)
    for j in range(T):
        for i in range(T):
            if c.get(i, j) and any(c.get(i + a, j + b) is None and 0 <= i + a < T and 0 <= j + b < T
                                   for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                c.set(i, j, "ink")
    return c


def build():
    s = Sheet("outdoor", columns=16, rows=36)
    for k in range(4):
        s.tile("grass_%d" % k, grass_tile(k))
    for k in range(3):
        s.tile("forest_%d" % k, grass_tile(k, "forest"))
    s.tile("grass_dead", grass_tile(0, "dead"))
    for k in range(2):
        c = Canvas(T, T)
        dirt(c, k)
        s.tile("dirt_%d" % k, c)
    for k in range(2):
        c = Canvas(T, T)
        water(c, k)
        s.tile("water_%d" % k, c)
    s.tile("void", Canvas(T, T, "void"))
    # dirt path on grass: mask bits mark the sides that open onto grass
    for mask in range(16):
        s.tile("path_%d" % mask, blend_autotile(lambda c: dirt(c, "p"), lambda c: grass(c, "p"), mask,
                                                "path", edge="dkwood"))
    for mask in range(16):
        s.tile("fpath_%d" % mask, blend_autotile(lambda c: (dirt(c, "f"), c.dither(0, 0, T, T, None, "dkwood", 2)),
                                                 lambda c: grass(c, "f", "forest"), mask, "fpath", edge="ink"))
    for mask in range(16):
        s.tile("pond_%d" % mask, blend_autotile(lambda c: water(c, "w"), lambda c: grass(c, "w"), mask,
                                                "pond", edge="dirt", depth=4))
    for mask in range(16):
        s.tile("canopy_%d" % mask, canopy(mask, "c"))
    for colour in ("lilac", "bone", "blood", "candle"):
        s.tile("flowers_" + colour, flowers(colour, 0))
    s.tile("tall_grass_0", tall_grass(0))
    s.tile("tall_grass_1", tall_grass(1))
    for kind in ("leaves", "stones", "roots", "bones", "puddle", "feathers"):
        s.tile("decal_" + kind, decal(kind))
    s.block("tree", tree("oak"), layers=["building", "building", "mesh"], solid=["...", "...", ".#."])
    s.block("tree_dead", tree("dead"), layers=["building", "building", "mesh"], solid=["...", "...", ".#."])
    s.block("pine", pine(), layers=["building", "building", "mesh"], solid=["..", "..", "##"])
    s.block("gate", gate(), layers=["mesh", "mesh"], solid=["##", "##"])
    s.block("gate_open", gate(True), layers=["mesh", "mesh"], solid=["..", ".."])
    s.block("well", well(), layers=["building", "mesh"], solid=["..", "##"])
    s.block("lamp_post", lamp_post(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("scarecrow", scarecrow(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("bench", bench(), solid=["##"])
    s.block("log", log(), solid=["##"])
    for k in ("plain", "berry"):
        s.tile("bush_" + k, bush(k))
    for k in range(3):
        s.tile("rock_%d" % k, rock(k))
    for kind in ("h", "v", "post", "wire_h", "wire_v"):
        s.tile("fence_" + kind, fence(kind))
    for kind in ("round", "cross", "broken"):
        s.tile("grave_" + kind, gravestone(kind))
    s.tile("stump", stump())
    s.tile("mushrooms", mushrooms())
    for k, suffix in ((0, ""), (1, "_1")):
        s.tile("siding_upper" + suffix, siding("upper", k))
        s.tile("siding_lower" + suffix, siding("lower", k))
    for part in ("field", "ridge", "eave"):
        s.tile("roof_" + part, roof(part, 0))
    s.tile("house_window_lit", house_window(True))
    s.tile("house_window_dark", house_window(False))
    build_extras(s)
    import decor_outdoor
    decor_outdoor.add(s)
    import decor_village
    decor_village.add_outdoor(s)
    decor_village.add_lake(s)
    decor_village.add_dawn(s)
    decor_village.add_paths(s)
    return s


# ---------------------------------------------------------------------------------------------
# Pieces for particular places
# ---------------------------------------------------------------------------------------------
def car():
    """The car at the gate, seen from above, rain on the roof."""
    c = Canvas(3 * T, 2 * T)
    c.rect(6, 10, 84, 44, "slate")
    c.frame(6, 10, 84, 44, "ink")
    c.rect(10, 14, 76, 36, "dusk")
    c.rect(28, 16, 36, 32, "shadow")
    c.frame(28, 16, 36, 32, "ink")
    c.vgradient(30, 18, 10, 28, ["moon", "slate"])
    c.vgradient(54, 18, 8, 28, ["slate", "shadow"])
    for (x, y) in ((14, 8), (70, 8), (14, 52), (70, 52)):
        c.rect(x, y, 12, 4, "ink")
    c.rect(86, 16, 4, 6, "candle")
    c.rect(86, 42, 4, 6, "candle")
    c.rect(6, 18, 3, 4, "blood")
    c.rect(6, 42, 3, 4, "blood")
    rng = rng_for("rain")
    for _ in range(30):
        c.set(rng.randrange(10, 86), rng.randrange(12, 52), "ghost")
    shadow_below(c, 8, 56, 80)
    return c


def swing():
    c = Canvas(2 * T, 2 * T)
    for x in (6, 54):
        c.rect(x, 4, 5, 56, "wood")
        c.vline(x, 4, 56, "oak")
        c.frame(x, 4, 5, 56, "ink")
    c.rect(4, 2, 58, 5, "dkwood")
    c.frame(4, 2, 58, 5, "ink")
    for x in (22, 42):
        c.vline(x, 7, 34, "mud")
    c.rect(19, 40, 27, 5, "oak")
    c.frame(19, 40, 27, 5, "ink")
    c.line(10, 20, 10, 26, "ink")  # two names cut into the post
    c.line(8, 30, 9, 34, "ink")
    shadow_below(c, 18, 46, 30)
    return c


def ice():
    c = Canvas(T, T, "moon")
    c.dither(0, 0, T, T, "moon", "slate", 1)
    rng = rng_for("ice")
    for _ in range(2):
        x, y = rng.randrange(T), rng.randrange(T)
        for k in range(10):
            x += rng.choice([-1, 1])
            y += rng.choice([0, 1])
            c.set(x % T, y % T, "ghost")
    c.set(rng.randrange(T), rng.randrange(T), "glow")
    return c


def apple_tree():
    c = tree("dead")
    c.ellipse(60, 28, 3, 3, "fblood", outline="dblood")
    c.set(59, 27, "rust")
    c.vline(60, 23, 2, "dkwood")
    return c


def moth_tree(blossom):
    """The moth trees: a dead tree hung all over with white cocoons in the dark; on the other side,
    the same tree in white flower, giving off a little light of its own."""
    c = tree("dead")
    rng = rng_for("moths", blossom)
    # more and thicker branches than an ordinary dead tree, twisting
    for (x0, y0, x1, y1) in ((47, 46, 14, 30), (49, 44, 84, 24), (46, 36, 28, 4), (50, 34, 66, 2),
                             (30, 30, 20, 14), (70, 24, 90, 40), (40, 20, 52, 8)):
        c.line(x0, y0, x1, y1, "dkwood")
        c.line(x0 + 1, y0 + 1, x1 + 1, y1 + 1, "ink")
        c.line(x0, y0 - 1, x1, y1 - 1, "dirt")
    spots = []
    for _ in range(400):
        x, y = rng.randrange(6, 90), rng.randrange(2, 56)
        if c.get(x, y) in ("dirt", "dkwood", "mud") and all(abs(x - a) + abs(y - b) > 4 for a, b in spots):
            spots.append((x, y))
        if len(spots) >= (34 if blossom else 30):
            break
    for (x, y) in spots:
        if blossom:
            for a, b in ((0, 0), (1, 0), (0, 1), (-1, 0), (0, -1), (1, 1), (-1, -1)):
                c.set(x + a, y + b, "bone")
            c.set(x, y, "candle")
            c.set(x + 1, y - 1, "glow")
        else:
            c.ellipse(x, y + 3, 2, 3.5, "pale", outline="fog")
            c.set(x, y + 1, "bone")
            c.vline(x, y, 1, "fog")  # the thread it hangs by
    if blossom:
        # the light of the flowers on the ground under the tree
        for j in range(72, 96):
            for i in range(10, 86):
                d = ((i - 48) / 38) ** 2 + ((j - 88) / 9) ** 2
                if d < 1 and (i + j) % 4 == 0 and not c.get(i, j):
                    c.set(i, j, "pale" if d < 0.4 else "moon")
    else:
        for k in range(6):  # cocoons fallen at its foot
            x = 34 + k * 6 + rng.randrange(-2, 3)
            c.ellipse(x, 90, 2, 1.5, "pale", outline="fog")
    return c


def bramble():
    c = Canvas(T, T)
    rng = rng_for("bramble")
    for _ in range(9):
        x, y = rng.randrange(0, 32), rng.randrange(6, 32)
        for k in range(14):
            x += rng.choice([-1, 0, 1])
            y -= rng.choice([0, 1])
            c.set(x, y, rng.choice(["mossdk", "moss", "dkwood"]))
            if k % 4 == 0:
                c.set(x + 1, y, "bone")
    return c


def altar():
    c = Canvas(2 * T, 2 * T)
    c.rect(4, 14, 56, 40, "slate")
    c.rect(4, 14, 56, 12, "dusk")
    c.hline(4, 14, 56, "fog")
    c.frame(4, 14, 56, 40, "ink")
    c.ellipse(32, 20, 10, 5, "shadow", outline="ink")  # the bear-shaped hollow
    c.ellipse(26, 16, 3, 3, "shadow", outline="ink")
    c.ellipse(38, 16, 3, 3, "shadow", outline="ink")
    # a rising sun carved on the east side, a setting one on the west
    c.ellipse(52, 40, 5, 5, "fog", outline="ink")
    for k in range(5):
        c.line(52, 40, 52 + (k - 2) * 3, 32, "fog")
    c.hline(8, 42, 12, "ink")
    c.ellipse(14, 44, 5, 3, "fog", outline="ink")
    c.hline(6, 44, 16, "ink")
    shadow_below(c, 6, 54, 52)
    return c


def cliff():
    c = Canvas(2 * T, T)
    c.poly([(0, 32), (0, 6), (14, 2), (34, 5), (50, 1), (64, 6), (64, 32)], "slate")
    c.poly([(0, 32), (0, 14), (64, 14), (64, 32)], "shadow")
    for x in range(4, 60, 7):
        c.vline(x, 16, 14, "ink")
    c.line(0, 6, 14, 2, "fog")
    c.line(14, 2, 34, 5, "fog")
    c.line(40, 6, 40, 20, "dkwood")  # a root with a string of bells
    for y in (12, 16, 20):
        c.ellipse(40, y, 1.5, 1.5, "candle", outline="oak")
    return c


def glow_mushrooms():
    c = Canvas(T, T)
    for (x, y, r) in ((9, 22, 4), (18, 17, 5), (24, 25, 3), (14, 27, 2)):
        c.vline(x, y, 6, "pale")
        c.ellipse(x + 0.5, y, r, r * 0.6, "ghost", outline="moon")
        c.set(x - 1, y - 1, "glow")
    return c


def wall_sign(kind):
    c = Canvas(T, T)
    if kind == "poster":
        c.rect(8, 5, 16, 20, "paper")
        c.frame(8, 5, 16, 20, "mud")
        c.ellipse(16, 12, 4, 4, "mud")  # a child's face, faded
        for y in (19, 21, 23):
            c.hline(10, y, 12, "dirt")
        c.set(9, 6, "ink")
    elif kind == "notice":
        c.vline(15, 10, 22, "dkwood")
        c.vline(16, 10, 22, "wood")
        c.rect(7, 3, 18, 10, "bone")
        c.frame(7, 3, 18, 10, "ink")
        for y in (5, 7, 9):
            c.hline(9, y, 13, "dusk")
    return c


def build_extras(s):
    s.block("car", car(), solid=["###", "###"])
    s.block("swing", swing(), layers=["building", "mesh"], solid=["..", "##"])
    s.block("tree_apple", apple_tree(), layers=["building", "building", "mesh"], solid=["...", "...", ".#."])
    s.block("tree_cocoon", moth_tree(False), layers=["building", "building", "mesh"], solid=["...", "...", ".#."])
    s.block("tree_blossom", moth_tree(True), layers=["building", "building", "mesh"], solid=["...", "...", ".#."])
    s.block("altar", altar(), solid=["##", "##"])
    s.block("cliff", cliff(), solid=["##"])
    s.tile("ice", ice())
    s.tile("bramble", bramble(), solid=True)
    s.tile("mushrooms_glow", glow_mushrooms())
    s.tile("poster", wall_sign("poster"))
    s.tile("notice", wall_sign("notice"))
