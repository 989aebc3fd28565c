"""Outside the wall and in the doll-maker's house: the road, the lane, the orchard, his yard, his
workshop, the frozen pond. Appended after the earlier tiles of each sheet so that no id moves."""

import math

from common import blob, haze
from furniture import box, shadow_below
from pixel import BAYER4, Canvas, rng_for, step
from sheet import T


# ---------------------------------------------------------------------------------------------
# Outside (outdoor sheet)
# ---------------------------------------------------------------------------------------------
def telegraph_pole():
    """A wooden pole for the telephone line; the wire hangs cut from its arm (1 x 2)."""
    c = Canvas(T, 2 * T)
    c.rect(14, 4, 4, 58, "dkwood")
    c.vline(14, 4, 58, "wood")
    c.vline(17, 4, 58, "ink")
    c.rect(4, 8, 24, 3, "wood")
    c.hline(4, 8, 24, "oak")
    c.frame(4, 8, 24, 3, "ink")
    for x in (6, 25):
        c.rect(x, 5, 2, 3, "bone")
    c.line(0, 6, 6, 6, "ink")  # the line comes in, and from the other insulator hangs loose
    for k in range(24):
        c.set(25 + int(math.sin(k / 6) * 2), 8 + k, "ink")
    c.set(24, 32, "fog")
    for k in range(3):
        c.set(15, 20 + k * 12, "fog")  # staples, and a paper nailed to it long ago
    c.rect(12, 34, 8, 9, "paper")
    c.frame(12, 34, 8, 9, "dirt")
    c.ellipse(16, 62, 5, 1.5, "ink")
    return c


def trash_bags():
    c = Canvas(T, T)
    for (x, y, r, col) in ((11, 20, 8, "shadow"), (21, 21, 7, "ink"), (16, 13, 6, "shadow")):
        c.ellipse(x, y, r, r * 0.8, col, outline="ink")
        c.set(x - r // 2, y - r // 2, "slate")
        c.line(x - 1, y - int(r * 0.8), x + 1, y - int(r * 0.8) - 3, "ink")
    c.set(27, 26, "bone")
    c.set(5, 27, "paper")
    shadow_below(c, 4, 28, 24)
    return c


def wall_posters():
    """Posters pasted one over another on the wall, all faded to the same grey."""
    c = Canvas(T, T)
    for (x, y, w, h, col) in ((3, 5, 13, 17, "pale"), (14, 8, 14, 15, "fog"), (8, 14, 11, 13, "paper")):
        c.rect(x, y, w, h, col)
        c.frame(x, y, w, h, step(col, -1))
        for k in range(3, h - 2, 3):
            c.hline(x + 2, y + k, w - 4, step(col, -1))
    c.poly([(18, 8), (28, 8), (28, 14)], None)  # a corner torn away
    c.ellipse(13, 20, 3, 3, "mud")
    return c


def ivy(kind):
    c = Canvas(T, T)
    rng = rng_for("ivy", kind)
    for _ in range(3):
        x, y = rng.randrange(2, 30), 0
        while y < T:
            c.set(x, y, "mossdk")
            if rng.random() < 0.5:
                lx = x + rng.choice([-2, 2])
                c.set(lx, y, "moss")
                c.set(lx, y + 1, "mossdk")
                c.set(lx + (1 if lx > x else -1), y, "grass" if rng.random() < 0.3 else "moss")
            y += 1
            x += rng.choice([-1, 0, 0, 1])
    if kind == "top":
        for i in range(T):
            if rng.random() < 0.6:
                c.vline(i, 0, rng.randrange(2, 7), rng.choice(["mossdk", "moss"]))
    return c


def ruts():
    c = Canvas(T, T)
    for lane in (7, 23):
        for j in range(T):
            x = lane + int(math.sin(j / 7) * 1.5)
            c.set(x, j, "dkwood")
            c.set(x + 1, j, "dkwood")
            c.set(x + 2, j, "mud" if j % 5 else "dkwood")
    c.ellipse(24, 20, 3, 2, "shadow")
    c.hline(23, 19, 2, "moon")
    return c


def rotten_apples():
    c = Canvas(T, T)
    rng = rng_for("rotapples")
    for _ in range(5):
        x, y = rng.randrange(5, 27), rng.randrange(8, 27)
        col = rng.choice(["dblood", "blood", "mud", "dblood"])
        c.ellipse(x, y, 2.5, 2, col, outline="ink")
        c.set(x - 1, y - 1, step(col, 1))
        c.set(x + 1, y, "mossdk")
    for _ in range(3):
        x, y = rng.randrange(5, 27), rng.randrange(5, 27)
        c.set(x, y, "ink")
        c.set(x + 1, y - 1, "fog")
    return c


def beehive():
    c = Canvas(T, T)
    box(c, 6, 8, 20, 20, 5, "pale", "fog", ramp="stone")
    for y in (16, 21):
        c.hline(7, y, 18, "dusk")
    c.rect(13, 24, 6, 2, "ink")
    c.poly([(4, 9), (16, 3), (28, 9)], "dusk")
    c.line(4, 9, 16, 3, "fog")
    c.line(16, 3, 28, 9, "ink")
    c.line(8, 12, 14, 26, "ink")  # split open, long empty
    shadow_below(c, 6, 29, 20)
    return c


def basket():
    c = Canvas(T, T)
    c.ellipse(16, 14, 9, 4, "ink", outline="mud")
    c.rect(7, 14, 19, 11, "mud")
    for j in range(15, 25, 2):
        for i in range(8, 25, 3):
            c.set(i + (j // 2) % 2, j, "dirt")
    c.frame(7, 14, 19, 11, "ink")
    c.ellipse(16, 14, 9, 4, None, outline="mud")
    c.ellipse(13, 13, 2, 1.5, "dblood")
    c.ellipse(18, 13, 2, 1.5, "mud")
    c.line(7, 14, 16, 4, "dirt")
    c.line(25, 14, 16, 4, "dirt")
    shadow_below(c, 7, 26, 19)
    return c


def bear_tracks():
    c = Canvas(T, T)
    for (x, y) in ((9, 22), (20, 7)):
        c.ellipse(x, y, 4, 3, "ink")
        for k in range(5):
            c.set(x - 4 + k * 2, y - 5, "ink")
            c.set(x - 4 + k * 2, y - 6, "dkwood")
    return c


def doll_rack():
    """A drying rack in the yard: carved arms and legs hung up on strings like washing (2 x 2)."""
    c = Canvas(2 * T, 2 * T)
    for x in (4, 58):
        c.rect(x, 6, 3, 56, "wood")
        c.vline(x, 6, 56, "oak")
        c.frame(x, 6, 3, 56, "ink")
    for y in (10, 30):
        c.hline(5, y, 55, "fog")
    rng = rng_for("dollrack")
    for row, y in enumerate((10, 30)):
        x = 10
        while x < 54:
            ln = rng.randrange(8, 15)
            kind = rng.choice(["arm", "leg", "leg", "arm", "head"])
            c.vline(x, y, 2, "fog")
            if kind == "head" and row == 0:
                c.ellipse(x, y + 7, 4, 4.5, "ltoak", outline="ink")
                c.set(x - 1, y + 6, "ink")
                c.set(x + 2, y + 6, "ink")
            else:
                w = 3 if kind == "arm" else 4
                c.rect(x - 1, y + 2, w, ln, "ltoak")
                c.vline(x - 1, y + 2, ln, "candle")
                c.frame(x - 1, y + 2, w, ln, "ink")
                c.set(x, y + 2 + ln // 2, "oak")  # the joint
            x += rng.randrange(6, 9)
    shadow_below(c, 6, 62, 52)
    return c


def doll_parts():
    c = Canvas(T, T)
    rng = rng_for("dollparts")
    for _ in range(3):
        x, y = rng.randrange(4, 22), rng.randrange(8, 26)
        a = rng.uniform(0, math.pi)
        x1, y1 = int(x + math.cos(a) * 8), int(y + math.sin(a) * 5)
        c.line(x, y, x1, y1, "ltoak")
        c.line(x, y + 1, x1, y1 + 1, "oak")
        c.set(x1, y1, "candle")
    c.ellipse(23, 12, 4, 4, "ltoak", outline="ink")  # a head, face up, eyes not yet cut
    c.set(22, 11, "oak")
    c.set(25, 11, "oak")
    return c


def post_head():
    """A fence post with a small carved head set on top of it, looking at the path."""
    c = Canvas(T, T)
    c.rect(12, 12, 8, 18, "wood")
    c.vline(12, 12, 18, "oak")
    c.frame(12, 12, 8, 18, "ink")
    c.ellipse(16, 8, 5, 5.5, "ltoak", outline="ink")
    c.hline(12, 4, 9, "dkwood")  # painted hair
    c.set(14, 8, "ink")
    c.set(18, 8, "ink")
    c.set(16, 11, "dblood")
    shadow_below(c, 11, 30, 10)
    return c


def carving_bench():
    c = Canvas(2 * T, T)
    box(c, 2, 8, 60, 18, 8, "oak", "wood")
    for x in (4, 56):
        c.rect(x, 26, 4, 5, "dkwood")
    c.ellipse(18, 11, 6, 2.5, "ltoak", outline="ink")  # a half-carved face
    c.set(16, 11, "oak")
    c.set(20, 11, "oak")
    c.line(30, 9, 40, 13, "fog")  # chisels
    c.line(32, 14, 42, 10, "fog")
    c.rect(46, 9, 8, 4, "dkwood")
    rng = rng_for("benchshavings")
    for _ in range(14):
        c.set(rng.randrange(2, 62), rng.randrange(27, 32), rng.choice(["ltoak", "paper"]))
    return c


def shavings():
    c = Canvas(T, T)
    rng = rng_for("shavings")
    for _ in range(12):
        x, y = rng.randrange(3, 27), rng.randrange(6, 28)
        for k in range(4):
            a = k / 4 * math.pi * 1.5
            c.set(int(x + math.cos(a) * 2), int(y + math.sin(a) * 1.5), rng.choice(["ltoak", "paper", "oak"]))
    return c


def ice_more(kind):
    """What shows in the ice, drawn clear so it lies over any ice tile."""
    c = Canvas(T, T)
    rng = rng_for("icemore", kind)
    if kind == "crack":
        x, y = rng.randrange(2, 8), rng.randrange(2, 10)
        for _ in range(16):
            nx, ny = x + rng.choice([1, 2]), y + rng.choice([0, 1, 2])
            c.line(x, y, nx, ny, "glow")
            if rng.random() < 0.3:
                c.line(nx, ny, nx + rng.choice([-3, 3]), ny + 3, "ghost")
            x, y = nx, ny
    elif kind == "hand":
        # under the ice, pale and small, a hand pressed flat against it from below
        haze(c, 16, 17, 10, 9, "shadow", 12)  # deep water showing darker through the ice
        c.rect(12, 15, 7, 7, "ghost")
        for f in range(4):
            c.vline(12 + f * 2, 10 + (f % 2), 5, "ghost")
        c.line(19, 17, 22, 14, "ghost")
        c.rect(13, 22, 5, 4, "ghost")
        for j in range(9, 27):
            for i in range(10, 24):
                if c.get(i, j) == "ghost" and (i + j) % 4 == 0:
                    c.set(i, j, "moon")
    elif kind == "moths":
        haze(c, 16, 16, 12, 10, "shadow", 12)
        for _ in range(4):
            x, y = rng.randrange(6, 25), rng.randrange(6, 25)
            c.poly([(x, y), (x + 3, y - 2), (x + 6, y)], "pale")
            c.set(x + 3, y - 1, "bone")
    return c


def ice_plain(key):
    """Black ice with the sky in it, frost lying in streaks."""
    c = Canvas(T, T, "slate")
    rng = rng_for("iceplain", key)
    c.dither(0, 0, T, T, "slate", "moon", 2)
    for _ in range(4):
        x, y = rng.randrange(T), rng.randrange(T)
        ln = rng.randrange(5, 12)
        c.line(x, y, x + ln, y - ln // 3, "ghost")
    for _ in range(6):
        c.set(rng.randrange(T), rng.randrange(T), "glow")
    for _ in range(3):
        x, y = rng.randrange(T), rng.randrange(T)
        c.rect(x, y, 3, 2, "shadow")
    return c


def reeds():
    c = Canvas(T, T)
    rng = rng_for("reeds")
    for _ in range(9):
        x = rng.randrange(3, 29)
        h = rng.randrange(12, 26)
        lean = rng.choice([-1, 0, 1])
        for k in range(h):
            c.set(x + (lean * k) // 6, 30 - k, rng.choice(["dirt", "mud"]))
        if rng.random() < 0.5:
            c.rect(x + (lean * h) // 6 - 1, 30 - h, 2, 5, "dkwood")
    return c


# ---------------------------------------------------------------------------------------------
# In the doll house (house sheet)
# ---------------------------------------------------------------------------------------------
def marionettes():
    """Puppets hung up on the wall by their strings, limbs dangling."""
    c = Canvas(T, T)
    c.hline(2, 3, 28, "dkwood")
    for k, (x, col) in enumerate(((7, "blood"), (16, "lilac"), (25, "moss"))):
        c.line(x, 3, x - 3, 9, "fog")
        c.line(x, 3, x + 3, 9, "fog")
        c.ellipse(x, 10, 3, 3, "bone", outline="ink")
        c.set(x - 1, 10, "ink")
        c.set(x + 1, 10, "ink" if k != 1 else "fblood")
        c.rect(x - 2, 13, 5, 7, col)
        c.frame(x - 2, 13, 5, 7, "ink")
        c.line(x - 2, 14, x - 4, 21, "bone")
        c.line(x + 2, 14, x + 4, 20 + k, "bone")
        c.vline(x - 1, 20, 6, "bone")
        c.vline(x + 1, 20, 5 + k % 2, "bone")
    return c


def eye_jars():
    c = Canvas(T, T)
    c.rect(2, 20, 28, 3, "oak")
    c.frame(2, 20, 28, 3, "ink")
    rng = rng_for("eyejars")
    for (x, w, h) in ((4, 7, 10), (12, 8, 12), (21, 6, 8)):
        c.rect(x, 20 - h, w, h, "shadow")
        c.frame(x, 20 - h, w, h, "slate")
        c.rect(x, 19 - h, w, 2, "dkwood")
        for _ in range(3 + w // 3):
            ex, ey = x + rng.randrange(1, w - 1), 20 - rng.randrange(1, h - 1)
            c.set(ex, ey, "bone")
            c.set(ex + 1 if ex + 1 < x + w - 1 else ex, ey, rng.choice(["moss", "moon", "mud", "ink"]))
    return c


def doll_table():
    """A worktable covered with unfinished dolls: bodies without heads, heads without eyes (2 x 1)."""
    c = Canvas(2 * T, T)
    box(c, 2, 6, 60, 20, 10, "oak", "wood")
    for x in (4, 56):
        c.rect(x, 26, 4, 5, "dkwood")
    for (x, y) in ((10, 9), (30, 8)):
        c.rect(x, y, 10, 5, "ltoak")
        c.frame(x, y, 10, 5, "ink")
        c.line(x + 10, y + 1, x + 15, y, "ltoak")
    for (x, y) in ((24, 10), (48, 9), (54, 12)):
        c.ellipse(x, y, 3, 3, "bone", outline="ink")
        c.set(x - 1, y, "ink")
    c.set(49, 9, "moss")  # one has been given its eyes
    c.set(47, 9, "moss")
    c.line(40, 14, 44, 11, "fog")
    shadow_below(c, 4, 28, 56)
    return c


def doll_chair():
    """A chair turned to the wall with a doll sitting in it: one sees only the back of her head."""
    c = Canvas(T, T)
    box(c, 7, 13, 18, 12, 6, "oak", "wood")
    c.rect(8, 25, 3, 5, "dkwood")
    c.rect(21, 25, 3, 5, "dkwood")
    c.ellipse(16, 9, 5, 5, "dkwood", outline="ink")
    for k in range(5):
        c.vline(12 + k * 2, 10, 6 + k % 2, "dkwood")
    c.rect(12, 14, 9, 6, "lilac")
    c.rect(8, 4, 16, 14, None)
    c.ellipse(16, 9, 5, 5, "dkwood", outline="ink")
    c.line(11, 12, 11, 17, "dkwood")
    c.line(21, 12, 21, 17, "dkwood")
    c.hline(15, 6, 3, "blood")  # a ribbon
    shadow_below(c, 7, 30, 18)
    return c


def window_papercut():
    """A window with a red paper-cut pasted on the pane: two children holding hands."""
    c = Canvas(T, T)
    c.rect(3, 3, 26, 24, "oak")
    c.frame(3, 3, 26, 24, "ink")
    c.vgradient(6, 6, 20, 18, ["shadow", "slate", "moon"])
    c.ellipse(16, 15, 8, 8, None, outline="blood")
    for x in (12, 20):
        c.ellipse(x, 11, 1.5, 1.5, "blood")
        c.poly([(x - 2, 20), (x, 13), (x + 2, 20)], "blood")
    c.hline(13, 15, 6, "blood")
    c.vline(16, 6, 18, "oak")
    c.rect(1, 26, 30, 4, "ltoak")
    c.frame(1, 26, 30, 4, "ink")
    return c


def rag_doll():
    c = Canvas(T, T)
    c.rect(11, 14, 10, 9, "mud")
    c.frame(11, 14, 10, 9, "ink")
    c.ellipse(16, 10, 4, 4, "paper", outline="ink")
    c.line(14, 9, 15, 10, "ink")  # stitched crosses for eyes
    c.line(15, 9, 14, 10, "ink")
    c.line(17, 9, 18, 10, "ink")
    c.line(18, 9, 17, 10, "ink")
    for (x0, y0, x1, y1) in ((11, 15, 6, 20), (21, 15, 26, 18), (13, 23, 11, 28), (19, 23, 21, 28)):
        c.line(x0, y0, x1, y1, "mud")
    c.hline(11, 18, 10, "blood")
    shadow_below(c, 8, 29, 16)
    return c


def strings_hanging():
    """Threads hanging down from the ceiling, over everything (drawn over the player)."""
    c = Canvas(T, T)
    rng = rng_for("strings")
    for _ in range(4):
        x = rng.randrange(2, 30)
        ln = rng.randrange(10, 30)
        for k in range(ln):
            c.set(x + (1 if k > ln * 0.7 and x < 29 else 0), k, "fog")
        c.set(x, ln, "bone")
    return c


def add_outdoor(s):
    from common import blend_autotile
    from tiles_outdoor import grass
    for mask in range(16):
        s.tile("grassdead_%d" % mask, blend_autotile(lambda c: grass(c, ("dz", mask % 3), "dead"),
                                                     lambda c: grass(c, ("gz", mask % 4)), mask, "grassdead",
                                                     edge="mossdk", depth=7))
    s.block("telegraph_pole", telegraph_pole(), layers=["building", "mesh"], solid=[".", "#"])
    s.tile("trash_bags", trash_bags())
    s.tile("wall_posters", wall_posters())
    s.tile("ivy_0", ivy("hang"))
    s.tile("ivy_top", ivy("top"))
    s.tile("ruts", ruts())
    s.tile("rotten_apples", rotten_apples())
    s.tile("beehive", beehive())
    s.tile("basket", basket())
    s.tile("bear_tracks", bear_tracks())
    s.block("doll_rack", doll_rack(), layers=["building", "mesh"], solid=["..", "##"])
    s.tile("doll_parts", doll_parts())
    s.tile("post_head", post_head())
    s.block("carving_bench", carving_bench(), solid=["##"])
    s.tile("shavings", shavings())
    for kind in ("crack", "hand", "moths"):
        s.tile("ice_" + kind, ice_more(kind))
    s.tile("reeds", reeds())
    for k in range(2):
        s.tile("ice_plain_%d" % k, ice_plain(k))
    g0 = Canvas(T, T)
    grass(g0, 0)
    s.block("mothlight_3", mothlight(g0, 3, 3), solid=["..."] * 3)
    s.block("mothlight_2", mothlight(g0, 2, 2), solid=[".."] * 2)
    for mask in range(16):
        s.tile("iceshore_%d" % mask, blend_autotile(lambda c: c.paste(ice_plain(mask % 2), 0, 0),
                                                    lambda c: grass(c, ("is", mask % 3), "forest"), mask, "iceshore",
                                                    edge="bone", depth=5))


MOTHLIT = {"ink": "mossdk", "mossdk": "moss", "moss": "grass", "grass": "lichen", "lichen": "pale", "dirt": "mud",
           "dkwood": "dirt", "mud": "paper", "shadow": "slate", "slate": "moon"}


def mothlight(grass_tile, w, h):
    """The pale light white moths give off, lying on the grass under them."""
    from decor_house import lit_overlay
    W, H = w * T, h * T

    def inside(i, j):
        d = ((i - W / 2) / (W / 2 - 1)) ** 2 + ((j - H / 2) / (H / 2 - 1)) ** 2
        return max(0.0, min(1.0, (1 - d) * 1.4))

    return lit_overlay(grass_tile, w, h, inside, MOTHLIT)


def add_house(s):
    s.tile("marionettes", marionettes())
    s.tile("eye_jars", eye_jars())
    s.block("doll_table", doll_table(), solid=["##"])
    s.tile("doll_chair", doll_chair())
    s.tile("window_papercut", window_papercut())
    s.tile("rag_doll", rag_doll())
    s.tile("strings_hanging", strings_hanging())


# ---------------------------------------------------------------------------------------------
# The bears' clearing and the moth lake (outdoor sheet)
# ---------------------------------------------------------------------------------------------
def sun_stone(rising):
    """A flat stone at the edge of the clearing with a sun cut into it: rising in the east, setting
    in the west, as on the altar."""
    c = Canvas(T, T)
    c.poly([(4, 24), (6, 10), (14, 6), (25, 8), (28, 22), (22, 28), (9, 28)], "slate")
    c.poly([(6, 10), (14, 6), (25, 8), (22, 14), (9, 15)], "dusk")
    c.line(6, 10, 14, 6, "fog")
    c.line(14, 6, 25, 8, "fog")
    c.hline(8, 19, 16, "ink")  # the horizon
    c.ellipse(16, 19, 5, 4 if rising else 3, None, outline="ink")
    c.rect(10, 20, 13, 5, "slate")
    c.hline(8, 19, 16, "ink")
    for k in range(5):
        a = math.pi * (0.1 + 0.2 * k)
        c.line(int(16 + math.cos(a) * 7), int(19 - math.sin(a) * 6), int(16 + math.cos(a) * 10),
               int(19 - math.sin(a) * 9), "ink")
    if rising:
        c.line(24, 16, 27, 12, "ink")  # an arrow up: it climbs
        c.line(27, 12, 25, 12, "ink")
    else:
        c.line(5, 12, 8, 16, "ink")
        c.line(8, 16, 8, 14, "ink")
    for (a, b) in ((4, 24), (9, 28), (22, 28), (28, 22)):
        c.set(a, b, "ink")
    c.dither(9, 25, 14, 3, None, "mossdk", 1)
    shadow_below(c, 6, 29, 20)
    return c


def standing_stone(key):
    c = Canvas(T, 2 * T)
    rng = rng_for("standing", key)
    pts = [(9, 60), (8, 20), (12, 6 + rng.randrange(0, 6)), (20, 4 + rng.randrange(0, 6)), (24, 18), (23, 60)]
    c.poly(pts, "slate")
    c.poly([(8, 20), (12, 8), (16, 8), (15, 60), (9, 60)], "dusk")
    c.line(8, 20, 12, 8, "fog")
    for p, q in zip(pts, pts[1:] + pts[:1]):
        c.line(p[0], p[1], q[0], q[1], "ink")
    for _ in range(3):  # lichen, and a mark scratched into it
        x, y = rng.randrange(10, 22), rng.randrange(14, 56)
        c.rect(x, y, 3, 2, "lichen" if rng.random() < 0.5 else "moss")
    c.line(14, 30, 17, 36, "ink")
    c.line(17, 30, 14, 36, "ink")
    c.ellipse(16, 61, 9, 2, "ink")
    return c


def fairy_ring():
    c = Canvas(T, T)
    for k in range(10):
        a = k / 10 * 2 * math.pi
        x, y = int(16 + math.cos(a) * 11), int(17 + math.sin(a) * 8)
        c.vline(x, y, 3, "bone")
        c.ellipse(x + 0.5, y, 2, 1.2, "pale" if k % 3 else "fog", outline="ink")
    return c


def moon_on_water():
    """The moon lying on the black water, broken by the ripples (2 x 1, over water tiles)."""
    c = Canvas(2 * T, T)
    for j in range(T):
        for i in range(2 * T):
            d = ((i - 32) / 14) ** 2 + ((j - 16) / 7) ** 2
            if d < 1 and (j % 3 != 1 or d < 0.3):
                c.set(i, j, "bone" if d < 0.35 else ("pale" if d < 0.7 else "moon"))
    for j in range(4, 30, 3):
        w = 20 - abs(j - 16)
        if w > 0:
            c.hline(32 - w, j, w // 2, "moon")
            c.hline(32 + w // 2, j, w // 3, "slate")
    return c


def lily_pads():
    c = Canvas(T, T)
    rng = rng_for("lily")
    for _ in range(3):
        x, y = rng.randrange(6, 26), rng.randrange(6, 26)
        c.ellipse(x, y, 4, 2.5, "mossdk", outline="ink")
        c.line(x, y, x + 4, y - 1, "ink")
        c.set(x - 2, y - 1, "moss")
    c.set(12, 10, "bone")  # one white flower, a moth asleep on it
    c.set(13, 10, "pale")
    return c


def add_lake(s):
    s.tile("sun_stone_rise", sun_stone(True))
    s.tile("sun_stone_set", sun_stone(False))
    for k in range(2):
        s.block("standing_stone_%d" % k, standing_stone(k), layers=["building", "mesh"], solid=[".", "#"])
    s.tile("fairy_ring", fairy_ring())
    s.block("moon_on_water", moon_on_water(), solid=["##"])
    s.tile("lily_pads", lily_pads())


def mist(key):
    """Mist lying low on the grass before dawn: bands of fog that run on from tile to tile (lay
    the same one in a row), dithered clear at their edges."""
    c = Canvas(T, T)
    bands = {0: [(10, 2.0, 0.0), (23, 1.5, 2.0)], 1: [(16, 2.5, 1.0)], 2: [(7, 1.5, 3.0), (19, 2.0, 0.5)]}[key]
    for (cy, amp, ph) in bands:
        for i in range(T):
            y0 = cy + amp * math.sin(i / T * 2 * math.pi + ph)
            for j in range(T):
                d = abs(j - y0) / 4.5
                if d < 1 and BAYER4[j % 4][i % 4] < int((1 - d) * 7):
                    c.set(i, j, "fog" if d < 0.35 and (i + j) % 3 else "dusk")
    return c


def add_dawn(s):
    for k in range(3):
        s.tile("mist_%d" % k, mist(k))


def path_variant(kind, key, forest):
    """The middle of a path, not all the same: leaf litter, pebbles, a tuft, a rut of mud."""
    from tiles_outdoor import dirt
    c = Canvas(T, T)
    dirt(c, ("pv", forest, key))
    if forest:
        c.dither(0, 0, T, T, None, "dkwood", 2)
    rng = rng_for("pathvar", kind, key, forest)
    if kind == "litter":
        for _ in range(14):
            x, y = rng.randrange(T), rng.randrange(T)
            col = rng.choice(["rust", "mud", "dkwood", "dirt"])
            c.set(x, y, col)
            c.set(x + 1, y, step(col, -1))
    elif kind == "pebbles":
        for _ in range(6):
            x, y = rng.randrange(2, 29), rng.randrange(2, 29)
            c.rect(x, y, 2, 2, "slate")
            c.set(x, y, "fog")
            c.hline(x, y + 2, 2, "ink")
    elif kind == "tuft":
        for _ in range(2):
            x, y = rng.randrange(6, 26), rng.randrange(10, 28)
            for k in range(-2, 3):
                c.line(x, y, x + k * 2, y - 4 + abs(k), "moss" if k % 2 else "mossdk")
    elif kind == "mud":
        pts = blob(rng, 16, 17, 10, 6, 0.4)
        for (i, j) in pts:
            c.set(i, j, "dkwood" if (i + j) % 3 else "ink")
        c.hline(12, 15, 4, "slate")
    return c


def add_paths(s):
    for forest in (True, False):
        for k, kind in enumerate(("litter", "pebbles", "tuft", "mud")):
            s.tile("%s_var_%d" % ("fpath" if forest else "path", k), path_variant(kind, k, forest))
