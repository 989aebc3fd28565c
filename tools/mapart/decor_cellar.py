"""The cellar made damp and close, and the tool shed's clutter. Appended after the first cellar tiles."""

import math

from common import blob
from decor_house import candle_pool
from furniture import box, shadow_below
from pixel import Canvas, rng_for, step
from sheet import T


# candlelight on cold stone: the greys warm up towards the wood ramp
STONELIT = {"void": "ink", "ink": "dkwood", "shadow": "wood", "slate": "oak", "dusk": "ltoak", "fog": "candle",
            "dkwood": "wood", "wood": "oak", "oak": "ltoak", "mossdk": "moss", "moss": "grass"}


def flag_variant(base, kind, key):
    """A flagstone tile grown over: moss in the joints, or a crack across a stone."""
    c = Canvas(T, T)
    c.paste(base, 0, 0)
    rng = rng_for("flagvar", kind, key)
    if kind == "moss":
        for j in range(T):
            for i in range(T):
                if c.get(i, j) == "ink" and rng.random() < 0.55:
                    c.set(i, j, "mossdk" if rng.random() < 0.7 else "moss")
        for _ in range(6):
            x, y = rng.randrange(T), rng.randrange(T)
            c.set(x, y, "mossdk")
    elif kind == "crack":
        x, y = rng.randrange(4, 10), rng.randrange(2, 8)
        for _ in range(14):
            nx, ny = x + rng.choice([1, 2]), y + rng.choice([0, 1, 2])
            c.line(x, y, nx, ny, "ink")
            x, y = nx, ny
            if x > 28 or y > 28:
                break
    return c


def puddle(key):
    c = Canvas(T, T)
    rng = rng_for("cpuddle", key)
    pts = blob(rng, 16, 18, 11, 6, 0.35)
    for (i, j) in pts:
        c.set(i, j, "shadow" if (i + j) % 5 else "slate")
    for (i, j) in pts:
        if (i, j + 1) not in pts:
            c.set(i, j, "ink")
        elif (i, j - 1) not in pts:
            c.set(i, j, "dusk")
    c.hline(11, 16, 5, "moon")
    c.ellipse(19, 19, 3, 1.2, None, outline="dusk")
    c.set(19, 19, "ghost")
    return c


def roots_hanging():
    """Roots that have pushed through between the stones of the wall, hanging down."""
    c = Canvas(T, T)
    rng = rng_for("croots")
    for _ in range(5):
        x, y = rng.randrange(3, 29), 0
        for k in range(rng.randrange(14, 30)):
            x += rng.choice([-1, 0, 0, 1])
            c.set(x, y + k, "dkwood")
            if k % 3 == 0:
                c.set(x + 1, y + k, "dirt")
        c.set(x, y + k + 1, "mud")
    return c


def pipe(kind):
    c = Canvas(T, T)
    if kind == "h":
        c.rect(0, 8, T, 5, "dblood")
        c.hline(0, 8, T, "rust")
        c.hline(0, 12, T, "ink")
        c.rect(14, 6, 4, 9, "dblood")
        c.vline(14, 6, 9, "rust")
        c.frame(14, 6, 4, 9, "ink")
        c.vline(16, 15, 3, "moon")  # a drip gathering under the joint
        c.set(16, 19, "ghost")
        c.dither(12, 16, 8, 14, None, "ink", 1)
    elif kind == "down":
        c.rect(0, 8, 20, 5, "dblood")
        c.hline(0, 8, 20, "rust")
        c.rect(15, 8, 5, 24, "dblood")
        c.vline(15, 8, 24, "rust")
        c.frame(15, 8, 5, 24, "ink")
        c.hline(0, 12, 15, "ink")
    return c


def rat_hole():
    c = Canvas(T, T)
    c.ellipse(16, 28, 6, 5, "void", outline="ink")
    c.rect(10, 28, 13, 4, "void")
    c.set(14, 27, "fblood")  # two small eyes
    c.set(17, 27, "fblood")
    for (x, y) in ((8, 30), (24, 31), (11, 25)):
        c.set(x, y, "dusk")
    return c


def notes_wall():
    """The father's wall: pages, photographs and a map pinned up, joined by red thread."""
    c = Canvas(2 * T, T)
    rng = rng_for("noteswall")
    pins = []
    for (x, y, w, h, col) in ((4, 4, 10, 12, "paper"), (17, 2, 9, 8, "bone"), (28, 6, 14, 11, "mud"),
                              (45, 3, 9, 12, "paper"), (8, 18, 9, 9, "bone"), (22, 15, 8, 11, "paper"),
                              (36, 19, 10, 8, "bone"), (52, 17, 9, 10, "paper")):
        c.rect(x, y, w, h, col)
        c.frame(x, y, w, h, "dirt" if col != "mud" else "dkwood")
        for k in range(2, h - 2, 2):
            c.hline(x + 2, y + k, w - 4 - rng.randrange(0, 3), "dirt" if col != "mud" else "dkwood")
        pins.append((x + w // 2, y + 1))
    c.rect(30, 8, 10, 7, "mossdk")  # the map of the forest, the three trees marked
    for (a, b) in ((32, 10), (35, 13), (38, 9)):
        c.set(a, b, "bone")
    c.ellipse(26, 20, 2, 2, "skinsh")  # her photograph
    for p, q in zip(pins, pins[1:]):
        c.line(p[0], p[1], q[0], q[1], "blood")
    c.line(pins[0][0], pins[0][1], pins[5][0], pins[5][1], "blood")
    for p in pins:
        c.set(p[0], p[1], "fblood")
    return c


def chalk_moth():
    """A moth drawn in chalk on the flagstones, big as a child, and a ring round it (2 x 2)."""
    c = Canvas(2 * T, 2 * T)
    for k in range(96):
        a = k / 96 * 2 * math.pi
        x, y = 32 + math.cos(a) * 28, 32 + math.sin(a) * 24
        if k % 7:
            c.set(int(x), int(y), "pale")
    for side in (-1, 1):
        for t in range(40):
            a = t / 40 * math.pi
            r = 16 * math.sin(a)
            x = 32 + side * (4 + math.sin(a * 0.9) * 20)
            y = 18 + t * 0.7
            c.set(int(x), int(y), "pale")
            c.set(int(32 + side * (3 + r * 0.6)), int(34 + t * 0.35), "fog")
    c.line(32, 16, 32, 46, "pale")
    c.line(32, 16, 28, 10, "fog")
    c.line(32, 16, 36, 10, "fog")
    c.rect(30, 44, 4, 3, "pale")  # the stub of chalk left lying
    return c


def scratches_floor():
    c = Canvas(T, T)
    for f in range(4):
        x0 = 8 + f * 4
        c.line(x0, 2, x0 + 2, 30, "ink")
        c.line(x0 + 1, 2, x0 + 3, 30, "shadow")
    c.set(10, 30, "dblood")
    c.set(14, 31, "dblood")
    return c


def rubble():
    c = Canvas(T, T)
    rng = rng_for("rubble")
    for _ in range(9):
        x, y = rng.randrange(3, 25), rng.randrange(6, 26)
        w, h = rng.randrange(3, 7), rng.randrange(2, 5)
        col = rng.choice(["slate", "dusk", "shadow"])
        c.rect(x, y, w, h, col)
        c.hline(x, y, w, step(col, 1))
        c.hline(x, y + h, w, "ink")
    c.speckle(2, 4, 28, 26, "fog", 0.04, rng)
    return c


def crate_broken():
    c = Canvas(T, T)
    for (x0, y0, x1, y1) in ((4, 22, 20, 16), (8, 26, 28, 24), (14, 10, 18, 28), (22, 12, 27, 22)):
        for d in range(3):
            c.line(x0, y0 + d, x1, y1 + d, "oak" if d == 0 else ("wood" if d == 1 else "ink"))
    for (x, y) in ((6, 20), (24, 14)):
        c.set(x, y, "fog")
    c.rect(11, 16, 6, 4, "bone")  # straw and a doll's hand among the slats
    c.set(12, 15, "paper")
    c.set(17, 18, "paper")
    return c


def coal():
    c = Canvas(2 * T, T)
    rng = rng_for("coal")
    pts = set()
    for (cx, cy, rx, ry) in ((22, 20, 18, 10), (42, 22, 16, 8)):
        for j in range(T):
            for i in range(2 * T):
                if ((i - cx) / rx) ** 2 + ((j - cy) / ry) ** 2 < 1:
                    pts.add((i, j))
    for (i, j) in pts:
        c.set(i, j, rng.choice(["ink", "ink", "shadow", "void"]))
        if rng.random() < 0.05:
            c.set(i, j, "slate")
    shadow_below(c, 6, 30, 52)
    c.line(50, 10, 60, 28, "wood")  # a shovel stuck in it
    c.rect(47, 5, 6, 6, "slate")
    return c


def tricycle():
    """Her tricycle, seen from the side, rusted where it stands."""
    c = Canvas(T, T)
    c.ellipse(9, 21, 7, 7, None, outline="ink")
    c.ellipse(9, 21, 6, 6, None, outline="dblood")
    c.set(9, 21, "rust")
    for x in (22, 28):
        c.ellipse(x, 25, 3.5, 3.5, None, outline="ink")
        c.set(x, 25, "rust")
    c.line(9, 21, 12, 8, "dblood")
    c.line(12, 8, 14, 8, "slate")
    c.line(7, 6, 13, 8, "slate")
    c.set(6, 6, "blood")
    c.line(11, 14, 22, 18, "dblood")
    c.line(22, 18, 25, 25, "dblood")
    c.line(22, 25, 28, 25, "ink")
    c.rect(18, 14, 7, 3, "blood")
    c.hline(18, 14, 7, "fblood")
    c.set(15, 22, "rust")
    c.set(16, 23, "ink")
    shadow_below(c, 3, 29, 27)
    return c


def trunk():
    c = Canvas(2 * T, T)
    box(c, 3, 6, 58, 22, 8, "wood", "dkwood")
    c.hline(3, 14, 58, "ink")
    for x in (10, 52):
        c.rect(x, 6, 3, 22, "slate")
        c.vline(x, 6, 22, "fog")
    c.rect(29, 12, 6, 6, "candle")
    c.frame(29, 12, 6, 6, "ink")
    c.set(31, 15, "ink")
    c.line(40, 20, 48, 27, "paper")  # a sleeve caught in the lid
    c.line(41, 20, 49, 27, "lilac")
    shadow_below(c, 4, 29, 56)
    return c


def mattress():
    c = Canvas(2 * T, T)
    c.rect(3, 6, 58, 20, "mud")
    c.frame(3, 6, 58, 20, "ink")
    c.hline(4, 7, 56, "paper")
    for x in range(10, 60, 12):
        for y in (11, 19):
            c.set(x, y, "dirt")
    c.rect(6, 9, 14, 9, "bone")  # a pillow, a blanket kicked off
    c.frame(6, 9, 14, 9, "fog")
    c.poly([(30, 10), (60, 8), (62, 24), (34, 26)], "slate")
    c.line(30, 10, 60, 8, "dusk")
    c.line(34, 26, 62, 24, "ink")
    c.ellipse(44, 16, 5, 3, "dblood")
    shadow_below(c, 4, 27, 56)
    return c


def hanging_tools():
    c = Canvas(T, T)
    c.hline(1, 4, 30, "dkwood")
    for x in (5, 13, 22):
        c.set(x, 4, "fog")
    c.line(5, 5, 5, 26, "wood")  # a saw
    c.poly([(6, 8), (11, 8), (11, 26), (6, 22)], "fog")
    for y in range(9, 25, 2):
        c.set(11, y, "slate")
    c.vline(13, 5, 18, "wood")  # a hammer
    c.rect(11, 5, 6, 3, "slate")
    c.line(22, 5, 22, 20, "dkwood")  # a sickle
    for k in range(10):
        a = k / 10 * math.pi
        c.set(int(22 + math.sin(a) * 6), int(20 + math.cos(a) * -4 + 4), "fog")
    return c


def leaning(kind):
    """A long tool leaning against the wall: the mark is its foot on the floor (1 x 2)."""
    c = Canvas(T, 2 * T)
    if kind == "rake":
        c.line(10, 2, 18, 60, "wood")
        c.line(11, 2, 19, 60, "dkwood")
        c.hline(4, 3, 14, "slate")
        for x in range(4, 18, 3):
            c.vline(x, 3, 4, "fog")
    else:
        c.line(20, 2, 14, 44, "wood")
        c.line(21, 2, 15, 44, "dkwood")
        c.rect(17, 0, 7, 3, "dkwood")
        c.poly([(10, 44), (19, 44), (18, 58), (14, 62), (10, 58)], "slate")
        c.line(10, 44, 10, 58, "fog")
        c.set(12, 56, "dirt")
        c.set(15, 58, "dirt")
    shadow_below(c, 8, 62, 16)
    return c


def wheelbarrow():
    c = Canvas(2 * T, T)
    c.poly([(8, 8), (46, 8), (42, 24), (12, 24)], "dblood")
    c.poly([(11, 10), (43, 10), (40, 20), (14, 20)], "ink")
    c.line(8, 8, 46, 8, "rust")
    c.line(12, 24, 42, 24, "ink")
    c.ellipse(48, 24, 5, 5, "ink", outline="slate")
    c.set(48, 24, "fog")
    c.line(8, 8, 1, 4, "wood")
    c.line(10, 24, 3, 20, "wood")
    c.line(14, 24, 12, 30, "slate")
    c.rect(18, 12, 10, 5, "dirt")  # earth still in it, and a small shoe
    c.rect(30, 13, 5, 3, "blood")
    shadow_below(c, 8, 30, 44)
    return c


def planks_stack():
    c = Canvas(2 * T, T)
    for k, y in enumerate((20, 14, 8)):
        x0 = 3 + k * 3
        c.rect(x0, y, 58 - k * 4, 6, "oak" if k % 2 == 0 else "wood")
        c.hline(x0, y, 58 - k * 4, "ltoak")
        c.frame(x0, y, 58 - k * 4, 6, "ink")
        c.set(x0 + 10 + k * 7, y + 3, "dkwood")
    shadow_below(c, 4, 26, 56)
    return c


def chopping_block():
    c = Canvas(T, T)
    c.ellipse(16, 22, 10, 5, "dkwood", outline="ink")
    c.rect(6, 14, 21, 9, "wood")
    c.ellipse(16, 14, 10, 5, "oak", outline="ink")
    c.ellipse(16, 14, 6, 3, "ltoak")
    c.ellipse(16, 14, 2, 1, "oak")
    c.line(10, 14, 18, 2, "wood")  # the axe in it
    c.poly([(15, 12), (22, 9), (22, 15)], "fog")
    c.set(17, 15, "dblood")
    shadow_below(c, 6, 27, 20)
    return c


def floor_bits(kind):
    c = Canvas(T, T)
    rng = rng_for("shedbits", kind)
    if kind == "rope":
        for r in (9, 6, 3):
            c.ellipse(16, 18, r, r * 0.6, None, outline="mud")
        c.ellipse(16, 18, 9, 5.4, None, outline="dirt")
        c.line(25, 18, 30, 26, "mud")
    elif kind == "paint":
        pts = blob(rng, 15, 19, 8, 5, 0.5)
        for (i, j) in pts:
            c.set(i, j, "ink")
        c.hline(11, 17, 4, "slate")
        for _ in range(6):
            c.set(rng.randrange(4, 28), rng.randrange(6, 28), "ink")
        c.line(20, 10, 24, 4, "ink")
    elif kind == "sawdust":
        for _ in range(60):
            c.set(rng.randrange(2, 30), rng.randrange(6, 30), rng.choice(["ltoak", "oak", "paper"]))
        for _ in range(4):
            x, y = rng.randrange(4, 26), rng.randrange(8, 26)
            c.line(x, y, x + 3, y + 1, "ltoak")
    return c


def add(s):
    from common import blend_autotile
    from tiles_cellar import earth_floor, flagstones
    for mask in range(16):
        def inside(cv):
            cv.paste(earth_floor(mask % 2), 0, 0)

        def outside(cv):
            cv.paste(flagstones(mask % 4), 0, 0)
        s.tile("earthflag_%d" % mask, blend_autotile(inside, outside, mask, "earthflag", edge="ink", depth=6))
    flags = [s.picture("flag_%d" % k) for k in range(4)]
    for k in range(2):
        s.tile("flag_moss_%d" % k, flag_variant(flags[k], "moss", k))
    s.tile("flag_crack", flag_variant(flags[2], "crack", 0))
    for k in range(2):
        s.tile("puddle_%d" % k, puddle(k))
    s.tile("roots_hanging", roots_hanging())
    s.tile("pipe_h", pipe("h"))
    s.tile("pipe_down", pipe("down"))
    s.tile("rat_hole", rat_hole())
    s.block("notes_wall", notes_wall(), solid=["##"])
    s.block("chalk_moth", chalk_moth(), solid=["..", ".."])
    s.tile("scratches_floor", scratches_floor())
    s.tile("rubble", rubble())
    s.tile("crate_broken", crate_broken())
    s.block("coal", coal(), solid=["##"])
    s.tile("tricycle", tricycle(), solid=True)
    s.block("trunk", trunk(), solid=["##"])
    s.block("mattress", mattress(), solid=["##"])
    s.tile("candlelight_flag", candle_pool(flags[0], mapping=STONELIT))
    s.block("candlelight_flag_wide", candle_pool(flags[1], 3, 2, 48, 32, 42, 24, mapping=STONELIT),
            solid=["...", "..."])
    s.tile("hanging_tools", hanging_tools())
    s.block("rake", leaning("rake"), layers=["building", "mesh"], solid=[".", "#"])
    s.block("shovel", leaning("shovel"), layers=["building", "mesh"], solid=[".", "#"])
    s.block("wheelbarrow", wheelbarrow(), solid=["##"])
    s.block("planks_stack", planks_stack(), solid=["##"])
    s.tile("chopping_block", chopping_block())
    for kind in ("rope", "paint", "sawdust"):
        s.tile("shed_" + kind, floor_bits(kind))
