"""The dream: islands of floor hanging in a starry dark, curtains, eyes, doors that lead nowhere."""

import math

from common import N, E, S, W, wall_face
from furniture import flame, glow, shadow_below
from pixel import Canvas, rng_for, step
from sheet import T, Sheet


def starry(c, key, x=0, y=0, w=T, h=T):
    rng = rng_for("stars", key)
    c.rect(x, y, w, h, "void")
    c.dither(x, y, w, h, "void", "ink", 1, ox=rng.randrange(2))
    for _ in range(4):
        c.set(x + rng.randrange(w), y + rng.randrange(h), rng.choice(["lilac", "bruise", "slate"]))
    if rng.random() < 0.5:
        i, j = x + rng.randrange(2, w - 2), y + rng.randrange(2, h - 2)
        c.set(i, j, "glow")
        for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(i + a, j + b, "bruise")


def dfloor(c, kind, key, x=0, y=0):
    rng = rng_for("dfloor", kind, key)
    if kind == "checker":
        for j in range(4):
            for i in range(4):
                col = "bone" if (i + j) % 2 == 0 else "bruise"
                c.rect(x + i * 8, y + j * 8, 8, 8, col)
                c.set(x + i * 8, y + j * 8, step(col, 1))
        c.dither(x, y, T, T, None, "shadow", 1)
    elif kind == "lilac":
        c.rect(x, y, T, T, "lilac")
        for j in range(0, T, 16):
            c.hline(x, y + j, T, "bruise")
        for i in range(0, T, 16):
            c.vline(x + i, y, T, "bruise")
        c.speckle(x, y, T, T, "pale", 0.03, rng)
        c.dither(x + 1, y + 1, 15, 15, None, "bruise", 1)
    elif kind == "flesh":
        c.rect(x, y, T, T, "skinsh")
        for _ in range(6):
            i, j = rng.randrange(T), rng.randrange(T)
            for k in range(rng.randrange(6, 14)):
                i += rng.choice([-1, 0, 1])
                j += rng.choice([-1, 0, 1])
                c.set(x + i % T, y + j % T, rng.choice(["dblood", "blood"]))
        c.speckle(x, y, T, T, "skin", 0.05, rng)
    elif kind == "glass":
        c.rect(x, y, T, T, "slate")
        c.vgradient(x, y, T, T, ["shadow", "slate", "moon"])
        c.line(x + 2, y + 28, x + 14, y + 4, "ghost")
        c.line(x + 8, y + 30, x + 20, y + 6, "glow")
        c.frame(x, y, T, T, "shadow")
    elif kind == "keys":
        c.rect(x, y, T, T, "bone")
        for i in range(0, T, 8):
            c.vline(x + i, y, T, "fog")
        c.rect(x + 5, y, 5, 18, "ink")
        c.rect(x + 21, y, 5, 18, "ink")


def island_floor(mask):
    """The box (x0, x1, y0, y1) an island tile keeps of its floor: stars round the open sides (mask),
    more of them under the south side, where the lip hangs."""
    return (3 if mask & W else 0), (T - 3 if mask & E else T), (3 if mask & N else 0), (T - 9 if mask & S else T)


def island(kind, mask, key):
    """A tile of floor whose open sides (mask) fall off into the stars, with a lip and a drop."""
    c = Canvas(T, T)
    starry(c, ("isl", key, mask))
    f = Canvas(T, T)
    dfloor(f, kind, key)
    x0, x1, y0, y1 = island_floor(mask)
    for j in range(y0, y1):
        for i in range(x0, x1):
            c.set(i, j, f.get(i, j))
    if mask & N:
        c.hline(x0, y0, x1 - x0, "pale")
    if mask & W:
        c.vline(x0, y0, y1 - y0, "pale")
    if mask & E:
        c.vline(x1 - 1, y0, y1 - y0, "shadow")
    if mask & S:
        # the underside of the island: a dark lip and roots of thread hanging down
        c.rect(x0, y1, x1 - x0, 4, "bruise")
        c.hline(x0, y1, x1 - x0, "shadow")
        c.rect(x0 + 2, y1 + 4, x1 - x0 - 4, 2, "shadow")
        rng = rng_for("lip", key, mask)
        for _ in range(4):
            i = rng.randrange(x0 + 2, x1 - 2)
            c.vline(i, y1 + 4, rng.randrange(2, 5), "blood")
    return c


def curtain_face(part, key):
    c = Canvas(T, T)
    for i in range(T):
        k = (i % 8)
        col = ["dblood", "blood", "blood", "fblood", "blood", "dblood", "dblood", "ink"][k]
        c.vline(i, 0, T, col)
    if part == "upper":
        c.rect(0, 0, T, 6, "candle")
        c.hline(0, 6, T, "oak")
        for i in range(0, T, 4):
            c.set(i + 2, 7, "candle")
            c.set(i + 2, 8, "oak")
        c.hline(0, 0, T, "ink")
    else:
        c.dither(0, 26, T, 6, None, "ink", 2)
        c.hline(0, 31, T, "ink")
    return c


def eye(c, cx, cy, r, open_=1.0):
    pts = set()
    for j in range(int(cy - r), int(cy + r) + 1):
        for i in range(int(cx - r * 1.6), int(cx + r * 1.6) + 1):
            dx = (i - cx) / (r * 1.6)
            lid = r * open_ * (1 - dx * dx)
            if abs(j - cy) <= lid:
                pts.add((i, j))
    for p in pts:
        c.set(p[0], p[1], "bone")
    c.ellipse(cx, cy, r * 0.7 * max(open_, 0.3), r * 0.7 * open_, "blood")
    c.ellipse(cx, cy, r * 0.35, r * 0.35 * open_, "ink")
    c.set(int(cx - r * 0.3), int(cy - r * 0.3), "glow")
    for (i, j) in pts:
        if any((i + a, j + b) not in pts for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            c.set(i, j, "ink")
    for k in range(5):
        a = math.pi * (0.15 + 0.175 * k)
        c.line(int(cx - math.cos(a) * r * 1.5), int(cy - math.sin(a) * r * 1.1),
               int(cx - math.cos(a) * r * 1.9), int(cy - math.sin(a) * r * 1.6), "ink")


def big_eye():
    c = Canvas(2 * T, 2 * T)
    eye(c, 32, 34, 16)
    for _ in range(6):
        rng = rng_for("veins")
        x, y = rng.randrange(10, 54), rng.randrange(26, 42)
        c.line(x, y, 32, 34, "blood")
    eye(c, 32, 34, 16)
    c.line(28, 50, 26, 62, "blood")  # it weeps
    c.line(29, 50, 27, 60, "fblood")
    return c


def lone_door():
    c = Canvas(T, 2 * T)
    c.rect(4, 4, 24, 56, "lilac")
    c.frame(4, 4, 24, 56, "ink")
    c.rect(7, 8, 18, 52, "bruise")
    c.frame(7, 8, 18, 52, "ink")
    c.vgradient(9, 10, 14, 48, ["glow", "lilac", "bruise"])
    c.set(22, 36, "candle")
    c.rect(2, 60, 28, 3, "shadow")
    for k in range(4):
        c.set(2 + k * 8, 2, "glow")
    return c


def melted_clock():
    c = Canvas(T, T)
    c.ellipse(15, 12, 10, 8, "candle", outline="oak")
    c.poly([(8, 16), (22, 16), (20, 26), (16, 30), (14, 24), (10, 22)], "candle")
    c.line(10, 22, 14, 24, "oak")
    c.line(16, 30, 20, 26, "oak")
    c.line(15, 12, 15, 6, "ink")
    c.line(15, 12, 20, 18, "ink")
    for (a, b) in ((15, 5), (23, 12), (8, 12)):
        c.set(a, b, "dkwood")
    return c


def giant_candle():
    c = Canvas(T, 2 * T)
    c.rect(10, 18, 12, 42, "bone")
    c.vline(10, 18, 42, "pale")
    c.vline(21, 18, 42, "fog")
    for (x, ln) in ((12, 10), (18, 16), (20, 6)):
        c.vline(x, 18, ln, "pale")
        c.set(x, 18 + ln, "fog")
    c.ellipse(16, 18, 6, 2, "pale")
    c.vline(16, 12, 5, "ink")
    flame(c, 16, 6, big=True)
    c.rect(7, 58, 18, 4, "slate")
    c.frame(7, 58, 18, 4, "ink")
    glow(c, 16, 10, 10, "candle")
    return c


def threads(key):
    c = Canvas(T, T)
    rng = rng_for("threads", key)
    for _ in range(3):
        a, b = (0, rng.randrange(T)), (T - 1, rng.randrange(T))
        if rng.random() < 0.5:
            a, b = (rng.randrange(T), 0), (rng.randrange(T), T - 1)
        c.line(a[0], a[1], b[0], b[1], "fblood")
    return c


def hands():
    c = Canvas(T, T)
    for (x, y, lean) in ((10, 26, -1), (22, 24, 1)):
        c.rect(x - 2, y - 10, 5, 11, "skinsh")
        c.vline(x - 2, y - 10, 11, "skin")
        for k in range(4):
            c.vline(x - 2 + k + (k > 1) * 0, y - 15 - (k % 2), 5, "skinsh")
        c.set(x + lean * 3, y - 8, "skinsh")
        c.ellipse(x, y + 1, 5, 2, "ink")
    return c


def throne():
    c = Canvas(2 * T, 2 * T)
    c.rect(14, 2, 36, 34, "dblood")
    c.frame(14, 2, 36, 34, "candle")
    c.poly([(14, 2), (32, -6), (50, 2)], "candle")
    c.rect(18, 6, 28, 26, "blood")
    eye(c, 32, 16, 5, 0.8)
    c.rect(8, 30, 48, 20, "dblood")
    c.hline(8, 30, 48, "blood")
    c.frame(8, 30, 48, 20, "ink")
    c.rect(6, 26, 8, 30, "candle")
    c.rect(50, 26, 8, 30, "candle")
    c.frame(6, 26, 8, 30, "oak")
    c.frame(50, 26, 8, 30, "oak")
    c.rect(10, 50, 4, 10, "oak")
    c.rect(50, 50, 4, 10, "oak")
    shadow_below(c, 8, 60, 48)
    return c


def scales():
    c = Canvas(T, 2 * T)
    c.vline(16, 10, 46, "candle")
    c.vline(15, 10, 46, "oak")
    c.hline(4, 14, 24, "candle")
    for (x, y) in ((5, 30), (27, 24)):
        c.line(x, 15, x - 4, y, "oak")
        c.line(x, 15, x + 4, y, "oak")
        c.ellipse(x, y, 5, 2, "candle", outline="oak")
    c.ellipse(5, 28, 2, 2, "blood")  # a heart on one pan, a feather on the other
    c.line(25, 22, 30, 20, "pale")
    c.rect(10, 56, 12, 4, "oak")
    c.frame(10, 56, 12, 4, "ink")
    c.ellipse(16, 9, 3, 3, "candle", outline="oak")
    return c


def moon():
    c = Canvas(2 * T, 2 * T)
    starry(c, "moonbg", 0, 0, 64, 64)
    c.ellipse(32, 32, 22, 22, "bone")
    s = c.ellipse(32, 32, 22, 22, "bone")
    for (i, j) in s:
        if (i - 40) ** 2 + (j - 26) ** 2 < 22 * 22:
            pass
        t = ((i - 22) + (j - 22)) / 40
        c.set(i, j, "bone" if t < 0.6 else ("pale" if t < 0.95 else "fog"))
    for (x, y, r) in ((24, 26, 4), (38, 38, 5), (40, 22, 2)):
        c.ellipse(x, y, r, r, "pale")
    eye(c, 32, 32, 6, 0.5)
    return c


def stairs_nowhere():
    c = Canvas(2 * T, 2 * T)
    for k in range(7):
        x = 4 + k * 8
        y = 56 - k * 8
        c.rect(x, y, 20, 6, "lilac")
        c.hline(x, y, 20, "pale")
        c.rect(x, y + 6, 20, 2, "bruise")
        c.frame(x, y, 20, 8, "ink")
    return c


def chess_king():
    c = Canvas(T, 2 * T)
    c.rect(9, 40, 14, 18, "ink")
    c.rect(12, 18, 8, 22, "ink")
    c.ellipse(16, 16, 7, 5, "ink")
    c.rect(15, 2, 2, 10, "ink")
    c.rect(12, 5, 8, 2, "ink")
    c.vline(12, 18, 22, "slate")
    c.vline(10, 40, 18, "slate")
    c.set(11, 14, "dusk")
    c.rect(6, 56, 20, 4, "shadow")
    c.frame(6, 56, 20, 4, "ink")
    return c


def balloon():
    c = Canvas(T, 2 * T)
    c.ellipse(16, 14, 9, 11, "blood", outline="ink")
    c.ellipse(13, 10, 2, 3, "fblood")
    c.set(12, 8, "rust")
    c.poly([(14, 25), (18, 25), (16, 28)], "blood")
    for y in range(28, 60):
        c.set(16 + int(2 * math.sin(y / 4)), y, "fog")
    return c


def build(others=None):
    s = Sheet("dream", columns=16, rows=24)
    for k in range(3):
        c = Canvas(T, T)
        starry(c, k)
        s.tile("stars_%d" % k, c)
    for kind in ("checker", "lilac", "flesh", "glass", "keys"):
        c = Canvas(T, T)
        dfloor(c, kind, 0)
        s.tile("dfloor_" + kind, c)
    for kind in ("checker", "lilac"):
        for mask in range(1, 16):
            s.tile("island_%s_%d" % (kind, mask), island(kind, mask, 0))
    s.tile("curtain_upper", curtain_face("upper", 0))
    s.tile("curtain_lower", curtain_face("lower", 0))
    s.tile("face_lilac_upper", wall_face("lilac", "upper", "d"))
    s.tile("face_lilac_lower", wall_face("lilac", "lower", "d"))
    s.block("big_eye", big_eye(), solid=["##", "##"])
    s.block("lone_door", lone_door(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("giant_candle", giant_candle(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("throne", throne(), layers=["building", "mesh"], solid=["##", "##"])
    s.block("scales", scales(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("moon", moon(), layers=["floor", "floor"], solid=["##", "##"])
    s.block("stairs_nowhere", stairs_nowhere(), solid=["##", "##"])
    s.block("chess_king", chess_king(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("balloon", balloon(), layers=["building", "mesh"], solid=[".", "#"])
    s.tile("melted_clock", melted_clock())
    s.tile("threads_0", threads(0))
    s.tile("threads_1", threads(1))
    s.tile("hands", hands())
    if others:
        import decor_dream
        decor_dream.add(s, others["house"], others["outdoor"])
    return s
