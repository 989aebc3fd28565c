"""The garden and the forest layered: grass that varies, undergrowth, roots and stones, the dark
that gathers under the trees, tree crowns over the forest roof, the moths. Appended after the
first outdoor tiles so that no tile id moves."""

import math

from common import N, E, S, W, blob, depth_in, framed_window
from furniture import flame, glow, shadow_below
from pixel import BAYER4, Canvas, rng_for, step
from sheet import T
from tiles_outdoor import canopy, grass


# ---------------------------------------------------------------------------------------------
# Ground
# ---------------------------------------------------------------------------------------------
def grass_kind(kind, key):
    c = Canvas(T, T)
    rng = rng_for("grasskind", kind, key)
    if kind == "clover":
        grass(c, ("clover", key))
        for _ in range(9):
            x, y = rng.randrange(2, 29), rng.randrange(2, 29)
            for a, b in ((0, 0), (1, 0), (0, 1), (1, 1)):
                c.set(x + a, y + b, "grass" if (a + b) % 2 else "moss")
            c.set(x, y, "lichen")
    elif kind == "tufts":
        grass(c, ("tufts", key))
        for _ in range(5):
            x, y = rng.randrange(3, 28), rng.randrange(8, 30)
            for k in range(-2, 3):
                ln = 5 - abs(k)
                c.line(x, y, x + k * 2, y - ln - 2, "grass" if k % 2 else "moss")
            c.set(x, y - 7, "lichen")
    elif kind == "wet":
        grass(c, ("wet", key))
        c.speckle(0, 0, T, T, "shadow", 0.08, rng)
        for _ in range(2):  # water standing between the blades, the sky in it
            x, y = rng.randrange(5, 24), rng.randrange(5, 26)
            c.hline(x, y, 4, "slate")
            c.set(x + 1, y, "moon")
    elif kind == "leaves":
        grass(c, ("fl", key), "forest")
        for _ in range(22):
            x, y = rng.randrange(T), rng.randrange(T)
            col = rng.choice(["dirt", "mud", "dkwood", "rust", "dkwood"])
            c.set(x, y, col)
            c.set(x + 1, y, step(col, -1))
    elif kind == "needles":
        grass(c, ("fn", key), "forest")
        for _ in range(26):
            x, y = rng.randrange(T), rng.randrange(T)
            d = rng.choice([(1, 1), (1, -1), (2, 0)])
            c.line(x, y, x + d[0] * 2, y + d[1] * 2, rng.choice(["dirt", "dkwood"]))
    elif kind == "moss":
        grass(c, ("fm", key), "forest")
        pts = blob(rng, 16, 16, 12, 9, 0.4)
        for (i, j) in pts:
            c.set(i, j, "moss" if BAYER4[j % 4][i % 4] < 9 else "mossdk")
        for (i, j) in pts:
            if (i, j - 1) not in pts:
                c.set(i, j, "grass")
    elif kind == "earth":
        grass(c, ("fe", key), "forest")
        pts = blob(rng, 16, 17, 11, 8, 0.45)
        for (i, j) in pts:
            c.set(i, j, "dirt" if rng.random() < 0.25 else "dkwood")
        for (i, j) in pts:
            if (i, j + 1) not in pts:
                c.set(i, j, "ink")
    return c


def gloom(mask):
    """The dark under the trees, lying on the ground along each side that borders the forest."""
    c = Canvas(T, T)
    for j in range(T):
        for i in range(T):
            d = depth_in(mask, i, j)
            level = 12 if d < 3 else (8 if d < 7 else (5 if d < 12 else (2 if d < 17 else 0)))
            if level and BAYER4[j % 4][i % 4] < level:
                c.set(i, j, "ink")
    return c


def gloom_corner(corner):
    """Only a corner in shadow: where two forest edges meet diagonally."""
    c = Canvas(T, T)
    cx, cy = {1: (0, 0), 2: (T - 1, 0), 4: (T - 1, T - 1), 8: (0, T - 1)}[corner]
    for j in range(T):
        for i in range(T):
            d = math.hypot(i - cx, j - cy)
            level = 12 if d < 4 else (8 if d < 8 else (4 if d < 13 else 0))
            if level and BAYER4[j % 4][i % 4] < level:
                c.set(i, j, "ink")
    return c


def _leaf_clump(c, x, y, r, lit, rng):
    """One clump of leaves on the forest's rim: lit on its upper left when the moon reaches it."""
    pts = set()
    for _ in range(4):
        ox, oy, rr = x + rng.uniform(-r * 0.5, r * 0.5), y + rng.uniform(-r * 0.4, r * 0.4), r * rng.uniform(0.5, 0.8)
        pts |= {(i, j) for j in range(int(oy - rr) - 1, int(oy + rr) + 2) for i in range(int(ox - rr) - 1, int(ox + rr) + 2)
                if (i - ox) ** 2 + (j - oy) ** 2 <= rr * rr and 0 <= i < T and 0 <= j < T}
    for (i, j) in pts:
        t = ((i - x) + (j - y)) / (2 * r) + rng.uniform(-0.12, 0.12)
        col = "ink"
        if lit:
            col = "grass" if t < -0.5 else ("moss" if t < -0.15 else ("mossdk" if t < 0.3 else "ink"))
        else:
            col = "mossdk" if t < -0.3 else "ink"
        c.set(i, j, col)
    for (i, j) in pts:
        if (i + 1, j) not in pts and (i, j + 1) not in pts:
            c.set(i, j, "ink")
    return pts


def canopy_edge(mask, key):
    """The forest roof where it ends: clumps of leaves along every open side, lit where they face
    the sky, and on the south side, where one sees under the trees, trunks and roots."""
    c = canopy(mask, "c")
    rng = rng_for("canopyedge", mask, key)
    if mask & S:
        for i in range(T):
            hang = 10 + rng.randrange(0, 7)
            for j in range(6, hang):
                if c.get(i, j) is None:
                    c.set(i, j, rng.choice(["ink", "ink", "mossdk", "void"]))
        xs = {0: [(rng.randrange(2, 8), 7), (rng.randrange(19, 24), 5)], 1: [(rng.randrange(9, 15), 9)], 2: []}[key]
        for (x, w) in xs:
            top = 7 + rng.randrange(0, 5)
            for j in range(top, T):
                for i in range(x, x + w):
                    c.set(i, j, "dkwood")
                c.set(x + w, j, "ink")
                c.set(x - 1, j, "ink")
            c.vline(x, top, T - top, "wood")
            for j in range(top + 2, T - 2, 3):  # bark
                c.set(x + 2 + (j * 7) % max(1, w - 3), j, "ink")
            c.vline(x + w - 1, top + 2, T - top - 4, "mossdk")
            c.line(x - 1, T - 3, x - 5, T - 1, "dkwood")
            c.line(x, T - 2, x - 3, T - 1, "wood")
            c.line(x + w, T - 3, x + w + 4, T - 1, "dkwood")
            for i in range(x - 3, x + w + 4):
                for j in range(top - 4, top + rng.randrange(1, 4)):
                    if 0 <= i < T:
                        c.set(i, j, rng.choice(["ink", "ink", "mossdk", "void"]))
        if key == 2:  # no trunk here: roots in the dark under the leaves
            for _ in range(2):
                x = rng.randrange(4, 28)
                for j in range(16, T):
                    x += rng.choice([-1, 0, 1])
                    c.set(x, j, "dkwood")
    # the rim: a few big clumps of leaves bulging over the open sides
    if mask & N:
        x = rng.randrange(-2, 6)
        while x < T + 4:
            _leaf_clump(c, x, rng.randrange(7, 11), rng.uniform(6, 9), True, rng)
            x += rng.randrange(10, 15)
    if mask & W:
        y = rng.randrange(-2, 6)
        while y < T + 4:
            _leaf_clump(c, rng.randrange(7, 11), y, rng.uniform(6, 8), True, rng)
            y += rng.randrange(10, 15)
    if mask & E:
        y = rng.randrange(-2, 6)
        while y < T + 4:
            _leaf_clump(c, T - rng.randrange(7, 11), y, rng.uniform(6, 8), False, rng)
            y += rng.randrange(10, 15)
    return c


def crown(kind, size, key):
    """A tree crown seen from above, to lie over the forest roof: baked onto the roof's own texture
    so it replaces roof tiles cell for cell. Moonlight on the upper left of each crown."""
    W = size * T
    c = Canvas(W, W)
    base = canopy(0, ("crownbg", key))
    for j in range(size):
        for i in range(size):
            c.paste(base, i * T, j * T)
    rng = rng_for("crown", kind, size, key)
    r = W / 2 - 2
    cx, cy = W / 2, W / 2
    if kind == "dead":
        for _ in range(7 * size):
            a = rng.uniform(0, 2 * math.pi)
            ln = rng.uniform(r * 0.4, r * 0.95)
            x1, y1 = cx + math.cos(a) * ln, cy + math.sin(a) * ln
            c.line(int(cx), int(cy), int(x1), int(y1), "dkwood")
            c.line(int(cx) + 1, int(cy), int(x1) + 1, int(y1), "dirt")
            for t in range(2):
                b = a + rng.uniform(-0.8, 0.8)
                c.line(int(x1), int(y1), int(x1 + math.cos(b) * 6), int(y1 + math.sin(b) * 6), "dkwood")
        c.ellipse(cx, cy, 3, 3, "dirt", outline="ink")
        return c
    leaf = {"oak": ["ink", "ink", "mossdk", "moss", "grass"], "pine": ["ink", "mossdk", "mossdk", "moss", "grass"],
            "blossom": ["ink", "mossdk", "moss", "pale", "bone"]}[kind]
    if kind == "pine":
        # layers of needles from the rim in to the top, each a little lighter
        for layer in range(4):
            rr = r * (1 - layer * 0.22)
            spikes = 14 - layer * 2
            for k in range(spikes):
                a = k / spikes * 2 * math.pi + layer * 0.3
                tip = (cx + math.cos(a) * rr, cy + math.sin(a) * rr)
                a1, a2 = a - math.pi / spikes, a + math.pi / spikes
                inner = rr * 0.45
                p1 = (cx + math.cos(a1) * inner, cy + math.sin(a1) * inner)
                p2 = (cx + math.cos(a2) * inner, cy + math.sin(a2) * inner)
                lit = math.cos(a + math.pi * 0.75)  # towards the upper left
                col = leaf[min(4, 1 + layer)] if lit > 0.3 else leaf[max(0, layer)]
                c.poly([p1, tip, p2, (cx, cy)], col)
                c.line(int(tip[0]), int(tip[1]), int(cx), int(cy), leaf[max(0, layer - 1)])
        c.ellipse(cx, cy, 2, 2, leaf[3])
        return c
    # a crown of leaf clumps, each lit on its upper left, the whole darker to the lower right
    clumps = []
    for _ in range(28 * size):
        a = rng.uniform(0, 2 * math.pi)
        d = r * math.sqrt(rng.random()) * 0.85
        clumps.append((cx + math.cos(a) * d, cy + math.sin(a) * d, rng.uniform(3.5, 6.5)))
    clumps.sort(key=lambda q: q[0] + q[1])  # the far, dark ones first, the lit ones on top
    for (x, y, rr) in clumps:
        whole = ((x - cx) + (y - cy)) / (2 * r)  # -0.7 (upper left) .. 0.7 (lower right)
        body = leaf[2] if whole < -0.15 else (leaf[1] if whole < 0.35 else leaf[1])
        pts = c.ellipse(x, y, rr, rr, body)
        for (i, j) in pts:
            local = ((i - x) + (j - y)) / (2 * rr)
            if local < -0.35 and whole < 0.3:
                c.set(i, j, leaf[3])
            if local < -0.55 and whole < -0.2:
                c.set(i, j, leaf[4])
            if local > 0.4:
                c.set(i, j, leaf[0] if whole > 0 else leaf[1])
    if kind == "blossom":
        for _ in range(16 * size):
            a = rng.uniform(0, 2 * math.pi)
            d = r * math.sqrt(rng.random()) * 0.8
            i, j = int(cx + math.cos(a) * d), int(cy + math.sin(a) * d)
            c.set(i, j, "bone")
            c.set(i + 1, j, "pale")
            c.set(i, j + 1, "candle" if rng.random() < 0.3 else "pale")
    return c


# ---------------------------------------------------------------------------------------------
# Undergrowth and what lies on the ground
# ---------------------------------------------------------------------------------------------
def fern(key, lit=False):
    c = Canvas(T, T)
    rng = rng_for("fern", key)
    base = (16, 29)
    for k in range(6):
        a = math.pi * (0.15 + 0.7 * k / 5) + rng.uniform(-0.1, 0.1)
        ln = rng.randrange(11, 16)
        pts = []
        for t in range(ln):
            bend = t * t / (ln * 2.5)
            x = base[0] - math.cos(a) * t * 1.1
            y = base[1] - math.sin(a) * t + bend
            pts.append((int(x), int(y)))
        for n, (x, y) in enumerate(pts):
            c.set(x, y, "moss")
            if n % 2 == 0 and n > 1:
                side = 3 - n // 5
                c.set(x - 1, y - side // 2, "moss" if not lit else "grass")
                c.set(x + 1, y - side // 2, "mossdk")
        c.set(pts[-1][0], pts[-1][1], "grass" if not lit else "lichen")
    return c


def nettles():
    c = Canvas(T, T)
    rng = rng_for("nettles")
    for _ in range(6):
        x, y = rng.randrange(4, 28), rng.randrange(20, 31)
        h = rng.randrange(10, 20)
        c.vline(x, y - h, h, "mossdk")
        for k in range(2, h, 3):
            c.set(x - 1, y - k, "moss")
            c.set(x + 1, y - k - 1, "moss")
            c.set(x - 2, y - k + 1, "mossdk")
        c.set(x, y - h - 1, "grass")
    return c


def branch(w=2):
    c = Canvas(w * T, T)
    rng = rng_for("branch", w)
    y = 18
    x0, x1 = 4, w * T - 4
    c.line(x0, y + 2, x1, y - 2, "dkwood")
    c.line(x0, y + 3, x1, y - 1, "ink")
    c.line(x0, y + 1, x1, y - 3, "wood")
    for _ in range(5):
        t = rng.uniform(0.15, 0.85)
        bx = int(x0 + (x1 - x0) * t)
        by = int(y + 2 - 4 * t)
        c.line(bx, by, bx + rng.randrange(-6, 7), by - rng.randrange(4, 9), "dkwood")
    for _ in range(5):
        c.set(rng.randrange(x0, x1), rng.randrange(y - 6, y + 3), "rust")
    shadow_below(c, x0, y + 4, x1 - x0)
    return c


def leaf_pile():
    c = Canvas(T, T)
    rng = rng_for("leafpile")
    pts = blob(rng, 16, 19, 12, 8, 0.3)
    for (i, j) in pts:
        c.set(i, j, rng.choice(["dirt", "mud", "dkwood", "rust", "dirt", "dblood"]))
    for (i, j) in pts:
        if (i, j + 1) not in pts:
            c.set(i, j, "ink")
    return c


def moss_stone(key):
    c = Canvas(T, T)
    rng = rng_for("mstone", key)
    pts = blob(rng, 16, 19, 10, 7, 0.25)
    for (i, j) in pts:
        t = (i - 16) + (j - 19) * 1.3
        c.set(i, j, "dusk" if t < -6 else ("slate" if t < 5 else "shadow"))
    top = blob(rng, 13, 15, 7, 4, 0.4)
    for (i, j) in top:
        if (i, j) in pts:
            c.set(i, j, "moss" if (i + j) % 3 else "grass")
    for (i, j) in pts:
        if any((i + a, j + b) not in pts for a, b in ((1, 0), (0, 1), (-1, 0), (0, -1))):
            c.set(i, j, "ink")
    shadow_below(c, 7, 27, 18)
    return c


def roots_path(key):
    """Roots across a path, worn smooth on top where feet went over them."""
    c = Canvas(T, T)
    rng = rng_for("rootpath", key)
    for _ in range(2):
        y = rng.randrange(8, 24)
        x = 0
        pts = []
        while x < T:
            pts.append((x, y))
            x += rng.randrange(2, 5)
            y += rng.choice([-1, 0, 1])
        for (a, b), (p, q) in zip(pts, pts[1:]):
            c.line(a, b, p, q, "dkwood")
            c.line(a, b - 1, p, q - 1, "oak")
            c.line(a, b + 1, p, q + 1, "ink")
    return c


def footprints(kind):
    """A child's bare feet in the mud of the path, going north."""
    c = Canvas(T, T)
    col = {"child": "ink", "pale": "pale"}[kind]
    for (x, y) in ((10, 20), (18, 6)):
        c.rect(x, y + 3, 4, 6, col)
        c.rect(x + 1, y + 2, 3, 1, col)
        for t in range(4):
            c.set(x + t, y, col)
    return c


def lost_thing(kind):
    c = Canvas(T, T)
    if kind == "ribbon":
        # a red hair ribbon caught on a bramble
        rng = rng_for("ribbonbramble")
        for _ in range(4):
            x, y = rng.randrange(4, 28), rng.randrange(14, 31)
            for k in range(10):
                x += rng.choice([-1, 0, 1])
                y -= 1
                c.set(x, y, rng.choice(["mossdk", "dkwood"]))
                if k % 3 == 0:
                    c.set(x + 1, y, "bone")
        c.poly([(14, 12), (19, 9), (19, 15)], "blood")
        c.poly([(14, 12), (9, 9), (9, 15)], "fblood")
        c.line(14, 12, 17, 22, "blood")
        c.line(14, 12, 12, 21, "dblood")
        c.set(14, 12, "dblood")
    elif kind == "shoe":
        c.rect(10, 17, 11, 6, "blood")
        c.ellipse(20, 20, 3, 3, "blood")
        c.hline(10, 17, 10, "fblood")
        c.rect(12, 18, 6, 3, "dblood")
        c.hline(10, 23, 13, "ink")
        c.dither(8, 21, 17, 4, None, "dirt", 2)  # half sunk in the mud
        shadow_below(c, 9, 24, 14)
    elif kind == "lantern":
        # a searcher's lantern, fallen on its side, the glass broken
        c.rect(9, 14, 13, 9, "ink")
        c.frame(9, 14, 13, 9, "slate")
        c.rect(11, 16, 9, 5, "shadow")
        c.set(12, 17, "ghost")
        c.ellipse(23, 18, 2, 4, "slate", outline="ink")
        c.line(6, 18, 9, 18, "slate")
        c.ellipse(5, 18, 2, 2, None, outline="slate")
        for (x, y) in ((24, 25), (20, 26), (27, 23)):
            c.set(x, y, "ghost")
        shadow_below(c, 8, 24, 16)
    elif kind == "cloth":
        c.poly([(6, 20), (16, 14), (27, 18), (22, 26), (10, 27)], "slate")
        c.line(6, 20, 16, 14, "dusk")
        c.line(16, 14, 27, 18, "fog")
        c.line(22, 26, 10, 27, "ink")
        c.line(11, 22, 20, 19, "shadow")
        c.set(18, 23, "dblood")
    return c


def moths(kind):
    c = Canvas(T, T)
    rng = rng_for("mothbits", kind)
    if kind == "resting":
        # white moths resting on the ground, wings folded into little roofs
        for _ in range(5):
            x, y = rng.randrange(4, 27), rng.randrange(6, 28)
            c.poly([(x, y), (x + 3, y - 2), (x + 6, y)], "bone")
            c.set(x + 3, y - 1, "pale")
            c.hline(x, y + 1, 7, "ink")
    elif kind == "flying":
        # a few moths in the air (drawn over the player)
        for _ in range(4):
            x, y = rng.randrange(4, 26), rng.randrange(4, 26)
            c.set(x, y, "bone")
            c.set(x - 1, y - 1, "glow")
            c.set(x + 1, y - 1, "glow")
            c.set(x - 2, y, "pale")
            c.set(x + 2, y, "pale")
    elif kind == "cocoons":
        for _ in range(4):
            x, y = rng.randrange(6, 26), rng.randrange(10, 26)
            c.ellipse(x, y, 2, 3.5, "pale", outline="fog")
            c.set(x, y - 1, "bone")
            c.hline(x - 2, y + 4, 5, "ink")
    elif kind == "motes":
        for _ in range(7):
            x, y = rng.randrange(2, 30), rng.randrange(2, 30)
            c.set(x, y, rng.choice(["glow", "ghost", "candle"]))
    return c


def puddle_rain(key):
    """Rain standing in a hollow: dark water with the sky in it, rings where the drops fall."""
    c = Canvas(T, T)
    rng = rng_for("rainpuddle", key)
    pts = blob(rng, 16, 18, 12, 6, 0.3)
    for (i, j) in pts:
        c.set(i, j, "slate" if BAYER4[j % 4][i % 4] < 5 else "shadow")
    for (i, j) in pts:
        if (i, j - 1) not in pts:
            c.set(i, j, "mud")
        elif (i, j + 1) not in pts:
            c.set(i, j, "dusk")
    for k in range(2):
        y = 16 + k * 3
        c.hline(11 + k * 3, y, 6 - k * 2, "moon")
    for _ in range(3):
        x, y = rng.randrange(10, 22), rng.randrange(15, 22)
        if (x, y) in pts:
            c.ellipse(x, y, 2.5, 1.2, None, outline="fog")
            c.set(x, y, "shadow")
    return c


# ---------------------------------------------------------------------------------------------
# The yard
# ---------------------------------------------------------------------------------------------
def garden_wall(mask):
    """The yard wall seen from above: a brick coping with moss on it and glass set in the top."""
    c = Canvas(T, T, "ink")
    rng = rng_for("gwall", mask)
    for row, j in enumerate(range(0, T, 8)):
        off = (row % 2) * 8
        for i in range(-off, T, 16):
            base = rng.choice(["dblood", "dblood", "shadow", "slate", "dblood"])
            c.rect(max(0, i + 1), j + 1, min(14, T - max(0, i + 1)), 6, base)
            c.hline(max(0, i + 1), j + 1, min(14, T - max(0, i + 1)), step(base, 1))
        c.hline(0, j, T, "ink")
    for _ in range(8):
        x, y = rng.randrange(T), rng.randrange(T)
        c.rect(x, y, 3, 2, "moss")
        c.set(x, y, "grass")
    for _ in range(5):
        x, y = rng.randrange(2, 30), rng.randrange(10, 22)
        c.set(x, y, "ghost")
        c.set(x + 1, y - 1, "moon")
    if mask & N:
        c.hline(0, 0, T, "dusk")
        c.hline(0, 1, T, "ink")
    if mask & S:
        c.rect(0, T - 6, T, 6, "shadow")
        c.hline(0, T - 6, T, "slate")
        c.hline(0, T - 1, T, "ink")
        c.dither(0, T - 4, T, 3, None, "ink", 2)
    if mask & W:
        c.vline(0, 0, T, "dusk")
        c.vline(1, 0, T, "ink")
    if mask & E:
        c.vline(T - 1, 0, T, "ink")
        c.vline(T - 2, 0, T, "shadow")
    return c


def clothesline():
    """A line across the yard with one white sheet still pegged on it, hanging like a figure."""
    c = Canvas(3 * T, 2 * T)
    for x in (4, 90):
        c.rect(x - 1, 6, 3, 56, "wood")
        c.vline(x - 1, 6, 56, "oak")
        c.frame(x - 1, 6, 3, 56, "ink")
    for i in range(4, 91):
        c.set(i, 10 + int(4 * math.sin((i - 4) / 86 * math.pi)), "fog")
    c.poly([(40, 13), (60, 13), (63, 50), (55, 46), (50, 52), (44, 47), (37, 50)], "bone")
    c.line(40, 13, 37, 50, "pale")
    c.line(60, 13, 63, 50, "fog")
    c.line(47, 16, 46, 46, "pale")
    c.line(54, 16, 56, 45, "fog")
    c.set(46, 24, "fog")  # where a face would be, a fold
    c.set(52, 24, "fog")
    for x in (42, 58):
        c.rect(x, 11, 2, 4, "oak")
    shadow_below(c, 38, 58, 26)
    return c


def kennel():
    c = Canvas(T, T)
    c.poly([(5, 14), (16, 4), (27, 14)], "dkwood")
    c.line(5, 14, 16, 4, "wood")
    c.line(16, 4, 27, 14, "ink")
    c.rect(6, 14, 20, 14, "wood")
    c.frame(6, 14, 20, 14, "ink")
    for y in (18, 22):
        c.hline(7, y, 18, "dkwood")
    c.ellipse(16, 23, 5, 5, "void")
    c.rect(11, 23, 11, 5, "void")
    # the chain runs out of the dark and lies broken in the grass
    for k in range(6):
        c.frame(20 + k * 2, 26 + (k % 2), 2, 2, "fog" if k % 2 else "slate")
    shadow_below(c, 6, 28, 22)
    return c


def bicycle():
    c = Canvas(2 * T, T)
    for (x, y) in ((14, 18), (46, 18)):
        c.ellipse(x, y, 10, 6, None, outline="slate")
        c.ellipse(x, y, 9, 5, None, outline="ink")
        c.set(x, y, "fog")
    c.line(14, 18, 28, 14, "blood")
    c.line(28, 14, 46, 18, "blood")
    c.line(28, 14, 34, 8, "blood")
    c.line(22, 10, 34, 8, "fblood")
    c.rect(22, 8, 5, 2, "ink")
    c.line(40, 8, 46, 18, "blood")
    c.line(38, 7, 44, 9, "slate")
    c.dither(6, 20, 50, 5, None, "moss", 1)  # the grass has grown up through it
    shadow_below(c, 6, 25, 50)
    return c


def bucket():
    c = Canvas(T, T)
    c.ellipse(13, 22, 7, 4, "slate", outline="ink")
    c.rect(6, 12, 14, 10, "slate")
    c.vline(6, 12, 10, "fog")
    c.vline(19, 12, 10, "shadow")
    c.frame(6, 12, 14, 10, "ink")
    c.ellipse(13, 12, 7, 3, "shadow", outline="ink")
    c.ellipse(13, 12, 5, 2, "moon")  # rain water in it
    c.line(6, 12, 13, 5, "fog")
    c.line(13, 5, 20, 12, "fog")
    shadow_below(c, 6, 26, 16)
    return c


def hand_pump():
    c = Canvas(T, 2 * T)
    c.rect(10, 48, 12, 10, "slate")
    c.frame(10, 48, 12, 10, "ink")
    c.rect(13, 14, 6, 36, "shadow")
    c.vline(13, 14, 36, "slate")
    c.frame(13, 14, 6, 36, "ink")
    c.rect(18, 22, 8, 3, "shadow")
    c.frame(18, 22, 8, 3, "ink")
    c.line(15, 12, 4, 4, "slate")
    c.line(15, 13, 4, 5, "ink")
    c.ellipse(12, 10, 4, 3, "shadow", outline="ink")
    c.set(24, 26, "moon")
    c.ellipse(22, 60, 6, 2, "shadow")
    return c


def woodpile():
    c = Canvas(2 * T, T)
    for k, (x, y) in enumerate(((6, 20), (18, 20), (30, 20), (42, 20), (12, 12), (24, 12), (36, 12), (18, 4), (30, 4))):
        c.ellipse(x + 5, y + 5, 6, 5, "oak", outline="ink")
        c.ellipse(x + 5, y + 5, 3, 2.5, "ltoak")
        c.set(x + 5, y + 5, "wood")
    c.line(52, 6, 56, 28, "wood")  # the axe leaning on it
    c.poly([(48, 4), (56, 2), (55, 9)], "fog")
    shadow_below(c, 4, 30, 52)
    return c


def stone_mill():
    c = Canvas(T, T)
    c.ellipse(16, 20, 13, 8, "slate", outline="ink")
    c.ellipse(16, 16, 11, 6, "dusk", outline="ink")
    c.ellipse(16, 16, 3, 2, "shadow")
    c.line(16, 16, 28, 10, "wood")
    c.line(16, 17, 28, 11, "dkwood")
    c.ellipse(20, 19, 3, 1.5, "moss")
    shadow_below(c, 5, 28, 22)
    return c


def flower_bed(kind):
    """One tile of a bed along a wall, edged with stones on its open side: what was planted,
    gone to seed or dead."""
    c = Canvas(T, T)
    rng = rng_for("bed", kind)
    c.rect(0, 0, T, T, "dkwood")
    c.speckle(0, 0, T, T, "dirt", 0.2, rng)
    c.speckle(0, 0, T, T, "ink", 0.1, rng)
    for x in range(0, T, 8):
        w = rng.choice([6, 7])
        c.rect(x + 1, 25, w, 5, "slate")
        c.hline(x + 1, 25, w, "fog")
        c.hline(x + 1, 30, w, "ink")
        c.vline(x + w, 26, 4, "shadow")
    for x in range(3, 30, 5):
        top = rng.randrange(4, 12)
        if kind == "dead":
            c.line(x, 22, x + rng.randrange(-2, 3), top, "mud")
            c.set(x + 1, top + 3, "dirt")
            c.set(x - 1, top + 6, "dirt")
            if rng.random() < 0.5:
                c.set(x, top - 1, "dkwood")
        else:
            c.line(x, 22, x, top, "moss")
            c.set(x - 1, top + 4, "mossdk")
            col = {"lilac": "lilac", "blood": "fblood"}[kind]
            for a, b in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                c.set(x + a, top + b - 1, col)
            c.set(x, top - 1, "candle")
    return c


def window_face():
    """A dark window, and a small pale face close to the glass."""
    def glass(c):
        c.vgradient(8, 7, 16, 16, ["ink", "shadow", "slate"])
        c.ellipse(19, 15, 3, 3.5, "pale")
        c.set(18, 14, "ink")
        c.set(20, 14, "ink")
        c.rect(17, 19, 5, 4, "shadow")

    return framed_window(glass)


def porch_lamp(lit):
    c = Canvas(T, T)
    c.rect(14, 4, 4, 3, "slate")
    c.rect(11, 7, 10, 12, "ink")
    c.frame(11, 7, 10, 12, "slate")
    if lit:
        c.rect(13, 9, 6, 8, "candle")
        flame(c, 16, 10)
        glow(c, 16, 12, 12)
    else:
        c.rect(13, 9, 6, 8, "shadow")
        c.line(13, 16, 18, 9, "slate")
    c.hline(10, 19, 12, "slate")
    return c


def drainpipe():
    c = Canvas(T, T)
    c.rect(13, 0, 6, T, "shadow")
    c.vline(13, 0, T, "slate")
    c.vline(18, 0, T, "ink")
    for y in (6, 22):
        c.rect(11, y, 10, 3, "slate")
        c.frame(11, y, 10, 3, "ink")
    c.vline(16, 10, 10, "moon")
    return c


def pot_dead():
    c = Canvas(T, T)
    c.rect(10, 18, 12, 10, "rust")
    c.rect(9, 16, 14, 3, "blood")
    c.frame(9, 16, 14, 3, "ink")
    c.frame(10, 18, 12, 10, "ink")
    c.vline(11, 19, 8, "fblood")
    for (dx, h) in ((-3, 10), (0, 14), (3, 8), (5, 11)):
        c.line(16, 16, 16 + dx * 2, 16 - h, "dirt")
        c.set(16 + dx * 2, 16 - h, "mud")
    shadow_below(c, 10, 28, 12)
    return c


def add(s):
    for k in range(2):
        for kind in ("clover", "tufts", "wet"):
            s.tile("grass_%s_%d" % (kind, k), grass_kind(kind, k))
    for k in range(2):
        for kind in ("leaves", "needles", "moss", "earth"):
            s.tile("forest_%s_%d" % (kind, k), grass_kind(kind, k))
    for mask in range(1, 16):
        s.tile("gloom_%d" % mask, gloom(mask), solid=False)
    for corner in (1, 2, 4, 8):
        s.tile("gloom_c%d" % corner, gloom_corner(corner), solid=False)
    for mask in range(1, 16):
        for key in (0, 1, 2):
            s.tile("canopy_e%d_%d" % (key, mask), canopy_edge(mask, key))
    for kind in ("oak", "pine", "dead", "blossom"):
        s.block("crown_%s_3" % kind, crown(kind, 3, 0), layers=["building"] * 3, solid=["###"] * 3)
        s.block("crown_%s_2" % kind, crown(kind, 2, 1), layers=["building"] * 2, solid=["##"] * 2)
    for k in range(2):
        s.tile("fern_%d" % k, fern(k))
    s.tile("fern_lit", fern(2, True))
    s.tile("nettles", nettles())
    s.block("branch", branch(), solid=[".."])
    s.tile("leaf_pile", leaf_pile())
    for k in range(2):
        s.tile("moss_stone_%d" % k, moss_stone(k))
    for k in range(2):
        s.tile("roots_path_%d" % k, roots_path(k))
    s.tile("footprints_child", footprints("child"))
    s.tile("footprints_pale", footprints("pale"))
    for kind in ("ribbon", "shoe", "lantern", "cloth"):
        s.tile("lost_" + kind, lost_thing(kind))
    for kind in ("resting", "flying", "cocoons", "motes"):
        s.tile("moths_" + kind, moths(kind))
    for k in range(2):
        s.tile("puddle_rain_%d" % k, puddle_rain(k))
    for mask in range(16):
        s.tile("gwall_%d" % mask, garden_wall(mask))
    s.block("clothesline", clothesline(), layers=["building", "mesh"], solid=["...", "#.#"])
    s.tile("kennel", kennel())
    s.block("bicycle", bicycle(), solid=[".."])
    s.tile("bucket", bucket())
    s.block("hand_pump", hand_pump(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("woodpile", woodpile(), solid=["##"])
    s.tile("stone_mill", stone_mill())
    for kind in ("dead", "lilac", "blood"):
        s.tile("flower_bed_" + kind, flower_bed(kind))
    s.tile("house_window_face", window_face())
    s.tile("porch_lamp", porch_lamp(False))
    s.tile("porch_lamp_lit", porch_lamp(True))
    s.tile("drainpipe", drainpipe())
    s.tile("pot_dead", pot_dead())
