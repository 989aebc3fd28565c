"""The cellar under the house: flagstones, damp stone walls, barrels and racks."""

from common import blend_autotile, wall_face
from furniture import box, flame, glow, shadow_below
from pixel import Canvas, rng_for, step
from sheet import T, Sheet


def flagstones(key, wet=False):
    c = Canvas(T, T, "ink")
    rng = rng_for("flag", key)
    cuts = [(0, 0, 18, 14), (18, 0, 14, 14), (0, 14, 12, 18), (12, 14, 20, 18)]
    if key % 2:
        cuts = [(0, 0, 12, 16), (12, 0, 20, 16), (0, 16, 20, 16), (20, 16, 12, 16)]
    for (x, y, w, h) in cuts:
        base = rng.choice(["slate", "shadow", "slate"])
        c.rect(x + 1, y + 1, w - 1, h - 1, base)
        c.hline(x + 1, y + 1, w - 1, step(base, 1))
        c.vline(x + 1, y + 1, h - 1, step(base, 1))
        c.speckle(x + 2, y + 2, w - 3, h - 3, step(base, -1), 0.08, rng)
    if wet:
        c.ellipse(18, 20, 9, 5, "shadow")
        c.hline(13, 19, 6, "moon")
        c.set(22, 21, "slate")
    return c


def earth_floor(key):
    c = Canvas(T, T, "dkwood")
    rng = rng_for("earthfloor", key)
    c.speckle(0, 0, T, T, "dirt", 0.25, rng)
    c.speckle(0, 0, T, T, "ink", 0.08, rng)
    c.speckle(0, 0, T, T, "mud", 0.03, rng)
    return c


def barrel(key="0"):
    c = Canvas(T, T)
    c.rect(5, 8, 22, 20, "wood")
    for x in range(7, 27, 4):
        c.vline(x, 10, 18, "dkwood")
    c.vline(6, 10, 18, "oak")
    c.ellipse(16, 8, 11, 5, "oak", outline="ink")
    c.ellipse(16, 8, 8, 3, "wood")
    c.ellipse(16, 8, 4, 1, "dkwood")
    for y in (14, 23):
        c.hline(5, y, 22, "slate")
        c.hline(5, y + 1, 22, "ink")
    c.frame(5, 8, 22, 21, "ink")
    c.rect(5, 8, 1, 1, None)
    shadow_below(c, 6, 29, 20)
    if key == "leak":
        c.vline(14, 26, 3, "blood")
        c.ellipse(14, 30, 4, 1, "dblood")
    return c


def wine_rack():
    c = Canvas(2 * T, 2 * T)
    box(c, 1, 2, 62, 58, 4, "wood", "dkwood")
    for j in range(8, 56, 9):
        for i in range(5, 58, 9):
            c.ellipse(i + 4, j + 4, 3.5, 3.5, "ink")
            if (i * 7 + j * 3) % 5:
                c.ellipse(i + 4, j + 4, 2.5, 2.5, "mossdk" if (i + j) % 3 else "dblood")
                c.set(i + 3, j + 3, "moss" if (i + j) % 3 else "blood")
    for x in range(4, 60, 9):
        c.vline(x, 6, 52, "wood")
    shadow_below(c, 2, 61, 60)
    return c


def jar_shelf():
    c = Canvas(2 * T, 2 * T)
    box(c, 1, 2, 62, 58, 4, "wood", "dkwood")
    rng = rng_for("jars")
    for k, y in enumerate((8, 26, 44)):
        c.rect(4, y, 56, 14, "ink")
        x = 6
        while x < 54:
            w = rng.choice([6, 7, 8])
            h = rng.randrange(7, 12)
            col = rng.choice(["moss", "dblood", "mud", "ghost", "lichen", "skinsh"])
            c.rect(x, y + 14 - h, w, h, col)
            c.vline(x + 1, y + 15 - h, h - 2, step(col, 1))
            c.rect(x, y + 13 - h, w, 2, "dkwood")
            c.frame(x, y + 14 - h, w, h, "ink")
            if col == "skinsh":
                c.set(x + w // 2, y + 14 - h // 2, "ink")  # something floats in this one
                c.set(x + w // 2 + 1, y + 14 - h // 2, "bone")
            x += w + rng.randrange(1, 4)
        c.hline(3, y + 14, 58, "oak")
        c.hline(3, y + 15, 58, "ink")
    return c


def pillar():
    c = Canvas(T, 2 * T)
    c.rect(8, 0, 16, 60, "slate")
    c.vline(8, 0, 60, "dusk")
    c.vline(9, 0, 60, "fog")
    c.vline(22, 0, 60, "shadow")
    for y in range(6, 60, 10):
        c.hline(8, y, 16, "shadow")
    c.frame(8, 0, 16, 60, "ink")
    c.rect(5, 56, 22, 6, "dusk")
    c.frame(5, 56, 22, 6, "ink")
    shadow_below(c, 5, 62, 22)
    return c


def sacks():
    c = Canvas(T, T)
    for (x, y, col) in ((10, 18, "mud"), (21, 19, "dirt"), (16, 11, "mud")):
        c.ellipse(x, y, 8, 7, col, outline="ink")
        c.set(x - 3, y - 3, "paper")
        c.hline(x - 2, y - 6, 4, "dkwood")
    return c


def chains():
    c = Canvas(T, T)
    for x in (9, 21):
        for y in range(0, 28, 4):
            c.frame(x - 1, y, 3, 4, "fog" if (y // 4) % 2 else "slate")
        c.ellipse(x, 28, 3, 2, "slate", outline="ink")
    c.set(20, 30, "blood")
    return c


def cage():
    c = Canvas(2 * T, 2 * T)
    c.rect(4, 58, 56, 4, "slate")
    c.frame(4, 58, 56, 4, "ink")
    c.ellipse(32, 10, 28, 8, "slate", outline="ink")
    for x in range(6, 60, 6):
        c.vline(x, 10, 48, "dusk")
        c.vline(x + 1, 10, 48, "ink")
    c.hline(4, 34, 56, "slate")
    c.rect(26, 40, 10, 14, "ink")  # a heap of rags in the corner
    c.rect(27, 42, 8, 12, "mud")
    c.set(30, 44, "bone")
    shadow_below(c, 4, 62, 56)
    return c


def boiler():
    c = Canvas(2 * T, 2 * T)
    c.rect(8, 6, 48, 52, "rust")
    c.vline(9, 6, 52, "candle")
    c.vline(54, 6, 52, "dblood")
    c.frame(8, 6, 48, 52, "ink")
    for y in (14, 30, 46):
        c.hline(8, y, 48, "dblood")
        for x in range(12, 54, 8):
            c.set(x, y - 2, "candle")
    c.rect(22, 34, 20, 12, "ink")
    c.frame(22, 34, 20, 12, "dkwood")
    for x in range(24, 40, 4):
        c.vline(x, 36, 8, "rust")
    c.rect(28, 0, 8, 8, "slate")
    c.frame(28, 0, 8, 8, "ink")
    shadow_below(c, 8, 58, 48)
    return c


def workbench():
    c = Canvas(2 * T, T)
    box(c, 1, 6, 62, 22, 8, "oak", "wood")
    c.line(8, 10, 22, 8, "slate")  # a saw
    c.rect(30, 8, 4, 4, "slate")
    c.rect(40, 9, 10, 3, "dkwood")
    c.set(45, 8, "blood")
    c.rect(4, 28, 3, 4, "dkwood")
    c.rect(57, 28, 3, 4, "dkwood")
    return c


def drain():
    c = Canvas(T, T)
    c.rect(8, 8, 16, 16, "ink")
    c.frame(7, 7, 18, 18, "slate")
    for x in range(10, 24, 3):
        c.vline(x, 9, 14, "dusk")
    c.set(16, 16, "ghost")
    return c


def candle_floor():
    c = Canvas(T, T)
    for (x, h) in ((12, 8), (18, 12), (22, 6)):
        c.rect(x - 1, 28 - h, 3, h, "bone")
        c.vline(x - 1, 28 - h, h, "pale")
        flame(c, x, 23 - h)
    c.ellipse(17, 28, 9, 2, "pale")
    glow(c, 17, 18, 12)
    return c


def build():
    s = Sheet("cellar", columns=16, rows=8)
    for k in range(4):
        s.tile("flag_%d" % k, flagstones(k))
    s.tile("flag_wet", flagstones(4, wet=True))
    for k in range(2):
        s.tile("earth_%d" % k, earth_floor(k))
    for style in ("cellar", "brick"):
        s.tile("face_%s_upper" % style, wall_face(style, "upper"))
        s.tile("face_%s_lower" % style, wall_face(style, "lower"))
        s.tile("face_%s_upper_1" % style, wall_face(style, "upper", "1", stain="damp"))
        s.tile("face_%s_lower_1" % style, wall_face(style, "lower", "1", stain="blood"))
    s.block("wine_rack", wine_rack(), layers=["building", "mesh"], solid=["..", "##"])
    s.block("jar_shelf", jar_shelf(), layers=["building", "mesh"], solid=["..", "##"])
    s.block("pillar", pillar(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("cage", cage(), solid=["##", "##"])
    s.block("boiler", boiler(), layers=["building", "mesh"], solid=["..", "##"])
    s.block("workbench", workbench(), solid=["##"])
    s.tile("barrel", barrel())
    s.tile("barrel_leak", barrel("leak"))
    s.tile("sacks", sacks())
    s.tile("chains", chains())
    s.tile("drain", drain())
    s.tile("candles", candle_floor())
    # the pit in the cellar floor: black, with broken stone along the sides that open onto floor
    for mask in range(16):
        def pit_inside(cv):
            cv.rect(0, 0, T, T, "void")
            cv.dither(0, 0, T, T, None, "ink", 1)

        def pit_rim(cv):
            cv.paste(flagstones(mask % 4), 0, 0)
        s.tile("pit_%d" % mask, blend_autotile(pit_inside, pit_rim, mask, "pit", edge="slate", depth=3))
    return s
