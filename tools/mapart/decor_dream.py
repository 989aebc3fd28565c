"""The dream made uncanny: the rooms of ten years ago hanging in a starry dark, their floors breaking
off at the edges, eyes in the dark and in the wallpaper, light too warm to be true, the dusk sky,
the path home over nothing. Appended after the first dream tiles so that no tile id moves."""

from common import N, E, S, W, blob
from decor_house import lit_overlay, window_light
from furniture import box
from pixel import BAYER4, Canvas, rng_for, step
from sheet import T
from tiles_dream import eye, island_floor, starry


def island_from(floor, mask, key, lip="bruise"):
    """A tile of the given floor whose open sides (mask) fall off into the stars."""
    c = Canvas(T, T)
    starry(c, ("isl2", key, mask))
    rng = rng_for("isl2edge", key, mask)
    x0, x1, y0, y1 = island_floor(mask)
    # ragged, broken edges rather than a ruled line
    for j in range(y0, y1):
        for i in range(x0, x1):
            cut = False
            if mask & W and i < x0 + 2 and rng.random() < 0.3:
                cut = True
            if mask & E and i > x1 - 3 and rng.random() < 0.3:
                cut = True
            if mask & N and j < y0 + 2 and rng.random() < 0.3:
                cut = True
            if not cut:
                c.set(i, j, floor.get(i, j))
    if mask & N:
        for i in range(x0, x1):
            if c.get(i, y0) not in (None, "void", "ink"):
                c.set(i, y0, "pale")
    if mask & W:
        for j in range(y0, y1):
            if c.get(x0, j) not in (None, "void", "ink"):
                c.set(x0, j, "pale")
    if mask & S:
        c.rect(x0, y1, x1 - x0, 4, lip)
        c.hline(x0, y1, x1 - x0, step(lip, -1))
        for i in range(x0, x1):
            d = rng.randrange(2, 6)
            c.vline(i, y1 + 4, d, "shadow" if i % 3 else step(lip, -1))
        for _ in range(3):
            i = rng.randrange(x0 + 2, x1 - 2)
            c.vline(i, y1 + 5, rng.randrange(3, 6), "fog")  # threads hanging off into the dark
    return c


def stars_eyes(key):
    """The starry dark, and in it a pair of eyes, watching."""
    c = Canvas(T, T)
    starry(c, ("eyes", key))
    rng = rng_for("staryes", key)
    x, y = rng.randrange(8, 20), rng.randrange(8, 22)
    for dx in (0, 8 + key):
        cx = x + dx
        c.ellipse(cx, y, 2.5, 1.5, "bone")
        c.set(cx, y, "blood" if key == 2 else "ink")
        c.set(cx - 1, y - 1, "glow")
    return c


def dusk_sky(row, key):
    """The sky at dusk over the trees, warm low down, violet above, the first stars."""
    c = Canvas(T, T)
    bands = [["bruise", "shadow"], ["lilac", "bruise"], ["rust", "lilac"], ["candle", "rust"]][row]
    c.vgradient(0, 0, T, T, [bands[1], bands[0]])
    rng = rng_for("dusksky", row, key)
    if row < 2:
        for _ in range(3):
            c.set(rng.randrange(T), rng.randrange(T), "bone")
    else:
        for _ in range(2):  # thin clouds lit from below
            x, y = rng.randrange(-8, 24), rng.randrange(6, 26)
            c.hline(x, y, rng.randrange(8, 16), "skin" if row == 3 else "lilac")
            c.hline(x + 3, y + 1, rng.randrange(6, 12), step("skin", -1) if row == 3 else "bruise")
    return c


def dusk_sun():
    """The sun going down, huge and red, half behind the trees (2 x 1, on the sky's lowest row)."""
    c = Canvas(2 * T, T)
    c.paste(dusk_sky(3, 0), 0, 0)
    c.paste(dusk_sky(3, 1), T, 0)
    c.ellipse(32, 30, 20, 20, "rust")
    c.ellipse(32, 30, 16, 16, "candle")
    c.ellipse(30, 28, 10, 10, "flame")
    for j in range(14, 32, 4):
        c.hline(10, j, 44, "rust")
    return c


SUNLIT = {"void": "ink", "ink": "dkwood", "shadow": "dusk", "slate": "fog", "dusk": "fog", "fog": "pale",
          "dkwood": "oak", "wood": "ltoak", "oak": "candle", "ltoak": "flame", "paper": "flame",
          "dblood": "blood", "blood": "rust", "bruise": "lilac", "lilac": "skin", "pale": "bone", "bone": "flame",
          "mossdk": "grass", "moss": "lichen", "grass": "candle", "dirt": "mud", "mud": "paper"}


def sunlight(floor, w, h):
    """Afternoon sun through the window, lying on the floor too warm and too bright."""
    return window_light(floor, w, h, SUNLIT, slant=0.45, top=3, margin=2, soft=4.0, fade_from=0.65, fade_over=0.35,
                        strength=1.3, bar_at=0.4, bar_half=1.2)


def face_eye(base, part):
    """The wallpaper of the dream, and in its pattern an eye that has opened."""
    c = Canvas(T, T)
    c.paste(base, 0, 0)
    y = 14 if part == "upper" else 11
    eye(c, 16, y, 4, 0.8 if part == "upper" else 0.5)
    return c


def fragment(kind):
    """Bits of the house drifting in the starry dark, each on a scrap of floor."""
    c = Canvas(T, T)
    starry(c, ("frag", kind))
    rng = rng_for("frag", kind)
    pts = blob(rng, 16, 20, 10, 5, 0.4)
    for (i, j) in pts:
        c.set(i, j, "oak" if (i // 8 + j // 4) % 2 else "wood")
    for (i, j) in pts:
        if (i, j + 1) not in pts:
            for k in range(1, 4):
                c.set(i, j + k, "bruise" if k < 2 else "shadow")
    if kind == "chair":
        box(c, 11, 8, 10, 8, 4, "oak", "wood")
        c.rect(11, 2, 10, 7, "wood")
        c.frame(11, 2, 10, 7, "ink")
        c.vline(12, 16, 5, "dkwood")
        c.vline(19, 16, 5, "dkwood")
    elif kind == "frame":
        c.rect(9, 5, 14, 13, "oak")
        c.frame(9, 5, 14, 13, "ink")
        c.rect(11, 7, 10, 9, "mud")
        for x in (13, 16, 19):
            c.ellipse(x, 11, 1.2, 1.2, "skinsh")
        c.rect(18, 10, 3, 3, "ink")  # one face gone even here
    elif kind == "shoe":
        c.rect(11, 14, 10, 5, "blood")
        c.ellipse(20, 16, 3, 3, "blood")
        c.hline(11, 14, 10, "fblood")
        c.hline(11, 19, 12, "ink")
    elif kind == "clock":
        c.ellipse(16, 11, 7, 7, "bone", outline="oak")
        c.line(16, 11, 16, 6, "ink")
        c.line(16, 11, 20, 11, "ink")  # it says five
        c.line(16, 11, 13, 15, "blood")
    return c


def hands_edge():
    """Small hands holding on to the broken edge of the floor from below."""
    c = Canvas(T, T)
    for x in (8, 20):
        c.rect(x, 24, 6, 5, "skin")
        for f in range(4):
            c.vline(x + f + (f > 1), 20 + (f % 2), 5, "skin")
        c.vline(x, 24, 5, "skinsh")
        c.hline(x, 28, 6, "skinsh")
    return c


def door_floor():
    """A door lying flat in the floor, a little open, and the sky showing under it."""
    c = Canvas(T, T)
    c.rect(4, 4, 24, 24, "dkwood")
    c.frame(4, 4, 24, 24, "ink")
    c.vgradient(7, 7, 18, 18, ["moon", "ghost", "glow"])
    c.ellipse(20, 12, 3, 2, "bone")  # a cloud down there
    c.poly([(5, 5), (27, 5), (22, 12), (10, 12)], "wood")
    c.line(5, 5, 27, 5, "oak")
    c.line(10, 12, 22, 12, "ink")
    c.set(16, 9, "candle")
    return c


def stairs_down_void():
    """Stairs going down out of the room into the stars (2 x 2, solid)."""
    c = Canvas(2 * T, 2 * T)
    starry(c, "sdv", 0, 0, 2 * T, 2 * T)
    for k in range(8):
        y = 2 + k * 8
        w = 56 - k * 6
        x = 4 + k * 3
        shade = ["ltoak", "oak", "oak", "wood", "wood", "dkwood", "dkwood", "ink"][k]
        c.rect(x, y, w, 6, shade)
        c.hline(x, y, w, step(shade, 1))
        c.hline(x, y + 6, w, "ink")
    return c


def warm_window():
    """A window of the dream: daylight outside though the rest is dark (1 x 1, on the wall)."""
    c = Canvas(T, T)
    c.rect(3, 3, 26, 24, "oak")
    c.frame(3, 3, 26, 24, "ink")
    c.vgradient(6, 6, 20, 18, ["glow", "ghost", "candle"])
    c.ellipse(22, 10, 3, 3, "flame")
    c.vline(16, 6, 18, "oak")
    c.hline(6, 14, 20, "oak")
    c.rect(1, 26, 30, 4, "ltoak")
    c.frame(1, 26, 30, 4, "ink")
    return c


def dusklight(grass_tile):
    """A long band of the low sun's light lying across the grass (3 x 1)."""
    W, H = 3 * T, T

    def inside(i, j):
        d = ((i - W / 2) / (W / 2 - 1)) ** 2 + ((j - H / 2 - (i - W / 2) * 0.08) / 9.0) ** 2
        return max(0.0, min(1.0, (1 - d) * 1.5))

    return lit_overlay(grass_tile, 3, 1, inside, SUNLIT)


def dusk_shadow():
    """A tree's shadow stretched away from the setting sun, to the east (3 x 1)."""
    c = Canvas(3 * T, T)
    for j in range(T):
        for i in range(3 * T):
            u = i / (3 * T)
            d = abs(j - 16 - u * 4) / (9 * (1 - u * 0.6))
            if d < 1 and BAYER4[j % 4][i % 4] < int((1 - d) * 10 * (1 - u * 0.5)):
                c.set(i, j, "ink")
    return c


DUSK = {"moss": "mud", "grass": "candle", "lichen": "flame", "dirt": "mud", "dkwood": "dirt", "mud": "paper",
        "slate": "lilac", "fog": "skin", "moon": "lilac"}


def dusk_tile(src):
    """A garden tile in the light of the evening the dream remembers: the grass gone gold."""
    c = Canvas(T, T)
    for j in range(T):
        for i in range(T):
            col = src.get(i, j)
            if col:
                c.set(i, j, DUSK.get(col, col) if (i + j) % 3 else col)
    return c


def add(s, house, outdoor):
    floors = {"wood": house.picture("floor_wood_1"), "parquet": house.picture("floor_parquet_0"),
              "grass": outdoor.picture("grass_1"), "path": outdoor.picture("path_0")}
    for kind, f in floors.items():
        for mask in range(1, 16):
            s.tile("island_%s_%d" % (kind, mask), island_from(f, mask, kind, "dkwood" if kind != "grass" else "dirt"))
    for k in range(3):
        s.tile("stars_eyes_%d" % k, stars_eyes(k))
    for row in range(4):
        for k in range(2):
            s.tile("dusk_sky_%d_%d" % (row, k), dusk_sky(row, k))
    s.block("dusk_sun", dusk_sun(), layers=["floor"], solid=["##"])
    s.block("sun_wood", sunlight(floors["wood"], 2, 3), solid=[".."] * 3)
    s.block("sun_parquet", sunlight(floors["parquet"], 2, 3), solid=[".."] * 3)
    for style in ("rose", "lilac"):
        for part in ("upper", "lower"):
            s.tile("face_%s_eye_%s" % (style, part), face_eye(house.picture("face_%s_%s" % (style, part)), part))
    for kind in ("chair", "frame", "shoe", "clock"):
        s.tile("fragment_" + kind, fragment(kind))
    s.tile("hands_edge", hands_edge())
    s.tile("door_floor", door_floor())
    s.block("stairs_void", stairs_down_void(), layers=["floor", "floor"], solid=["##", "##"])
    s.tile("window_day", warm_window())
    s.block("dusklight", dusklight(dusk_tile(floors["grass"])), solid=["..."])
    for k in range(4):
        s.tile("grass_dusk_%d" % k, dusk_tile(outdoor.picture("grass_%d" % k)))
    for mask in range(16):
        s.tile("path_dusk_%d" % mask, dusk_tile(outdoor.picture("path_%d" % mask)))
    s.block("dusk_shadow", dusk_shadow(), solid=["..."])
