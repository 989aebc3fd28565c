"""The house lived in and gone wrong: what lies on the floors, hangs on the walls and stands about.

Floor pieces are drawn on clear ground so that they lie on any floor; wall pieces are drawn for the
wall's face. Appended after the first set of house tiles so that no tile id moves.
"""

import math

from common import blob, carpet, framed_window, haze
from furniture import box, counter_body, flame, knob, shadow_below
from pixel import BAYER4, Canvas, rng_for, step
from sheet import T


# ---------------------------------------------------------------------------------------------
# On the floor
# ---------------------------------------------------------------------------------------------
def dust(key):
    """Grime and fluff where nobody has walked for a long time."""
    c = Canvas(T, T)
    rng = rng_for("dust", key)
    pts = blob(rng, rng.uniform(12, 20), rng.uniform(12, 20), rng.uniform(9, 13), rng.uniform(6, 9), 0.4)
    for (i, j) in pts:
        if BAYER4[j % 4][i % 4] < 5:
            c.set(i, j, "ink")
    for _ in range(3):
        x, y = rng.randrange(4, 27), rng.randrange(4, 27)
        c.set(x, y, "fog")
        c.set(x + 1, y, "dusk")
    x, y = rng.randrange(4, 18), rng.randrange(6, 26)
    for k in range(rng.randrange(5, 9)):  # a hair, a thread
        c.set(x + k, y + int(2 * math.sin(k / 2)), "dusk")
    return c


def prints(kind, facing):
    """Footprints: a child's bare feet, or a grown-up's shoes, in the dust."""
    c = Canvas(T, T)
    colour = {"child": "pale", "shoe": "dusk", "blood": "dblood"}[kind]
    for k in range(2):
        if facing == "up":
            x, y = (10 if k == 0 else 18), (19 if k == 0 else 5)
        else:
            x, y = (4 if k == 0 else 18), (18 if k == 0 else 11)
        if kind == "shoe":
            w, h = (5, 10) if facing == "up" else (10, 5)
            c.rect(x, y, w, h, colour)
            if facing == "up":
                c.hline(x, y + 6, w, None)
            else:
                c.vline(x + 6, y, h, None)
        else:
            if facing == "up":
                c.rect(x, y + 3, 4, 6, colour)
                c.rect(x + 1, y + 2, 3, 1, colour)
                for t in range(4):
                    c.set(x + t, y, colour)
            else:
                c.rect(x, y, 6, 4, colour)
                c.rect(x + 6, y + 1, 1, 3, colour)
                for t in range(4):
                    c.set(x + 8, y + t, colour)
    return c


def drag(direction):
    """Two dark streaks: something heavy was pulled across here."""
    c = Canvas(T, T)
    rng = rng_for("drag", direction)
    for lane in (11, 19):
        for t in range(T):
            wob = int(1.2 * math.sin(t / 5 + lane))
            x, y = (lane + wob, t) if direction == "v" else (t, lane + wob)
            c.set(x, y, "dblood" if rng.random() < 0.7 else "ink")
            if rng.random() < 0.35:
                c.set(x + (1 if direction == "v" else 0), y + (0 if direction == "v" else 1), "dblood")
    return c


def stain(kind):
    c = Canvas(T, T)
    rng = rng_for("stain", kind)
    if kind == "old":
        pts = blob(rng, 16, 17, 13, 9, 0.35)
        for (i, j) in pts:
            c.set(i, j, "dblood" if BAYER4[j % 4][i % 4] < 11 else None)
        inner = blob(rng, 15, 16, 7, 5, 0.3)
        for (i, j) in inner:
            c.set(i, j, "dblood")
        for (i, j) in pts:
            if any((i + a, j + b) not in pts for a, b in ((1, 0), (0, 1))):
                c.set(i, j, "ink")
    elif kind == "wine":
        pts = blob(rng, 18, 19, 9, 5, 0.4)
        for (i, j) in pts:
            c.set(i, j, "dblood")
        c.hline(14, 17, 5, "blood")
        # the glass that spilled it, on its side
        c.rect(6, 12, 7, 4, "ghost")
        c.frame(6, 12, 7, 4, "moon")
        c.rect(3, 13, 3, 2, "moon")
        c.set(7, 13, "glow")
    elif kind == "water":
        pts = blob(rng, 16, 18, 11, 6, 0.3)
        for (i, j) in pts:
            c.set(i, j, "shadow")
        for (i, j) in pts:
            if any((i + a, j + b) not in pts for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                c.set(i, j, "ink")
        c.hline(11, 16, 6, "moon")
        c.set(20, 19, "slate")
        c.ellipse(21, 17, 3, 1.5, None, outline="slate")  # where the drip lands
    return c


def board_crack():
    """A split board with splinters, dark between them (not a hole: one can walk on it)."""
    c = Canvas(T, T)
    c.line(2, 13, 12, 15, "ink")
    c.line(12, 15, 20, 14, "ink")
    c.line(20, 14, 30, 16, "ink")
    c.line(3, 14, 12, 16, "void")
    c.line(12, 16, 20, 15, "void")
    c.line(20, 15, 29, 17, "void")
    for (x, y) in ((8, 12), (16, 13), (24, 14), (13, 18)):
        c.set(x, y, "oak")
        c.set(x + 1, y + (1 if y > 15 else -1), "ltoak")
    return c


def books_floor():
    c = Canvas(T, T)
    for (x, y, w, h, col) in ((4, 16, 11, 8, "blood"), (15, 20, 10, 7, "moss"), (11, 7, 12, 9, "slate")):
        c.rect(x, y, w, h, col)
        c.hline(x, y, w, step(col, 1))
        c.frame(x, y, w, h, "ink")
        c.vline(x + 1, y + 1, h - 2, "paper")
    # one lies open, pages fanned
    c.rect(20, 4, 9, 8, "paper")
    c.vline(24, 4, 8, "dirt")
    for y in (6, 8):
        c.hline(21, y, 2, "mud")
        c.hline(26, y, 2, "mud")
    c.frame(20, 4, 9, 8, "ink")
    shadow_below(c, 4, 28, 22)
    return c


def photos_floor():
    c = Canvas(T, T)
    rng = rng_for("photos")
    for _ in range(3):
        x, y = rng.randrange(3, 18), rng.randrange(4, 18)
        c.rect(x, y, 9, 7, "bone")
        c.frame(x, y, 9, 7, "fog")
    # the one face up: a girl, her face scratched away
    c.rect(15, 15, 11, 9, "bone")
    c.rect(16, 16, 9, 6, "mud")
    c.rect(19, 19, 3, 3, "dblood")
    c.ellipse(20.5, 18, 2, 2, "skin")
    c.line(18, 16, 23, 20, "pale")
    c.line(23, 16, 18, 20, "pale")
    c.frame(15, 15, 11, 9, "ink")
    return c


def frame_fallen():
    c = Canvas(T, T)
    c.rect(5, 8, 20, 16, "oak")
    c.frame(5, 8, 20, 16, "ink")
    c.rect(8, 11, 14, 10, "shadow")
    c.line(9, 12, 20, 19, "ghost")
    c.line(20, 12, 13, 20, "moon")
    rng = rng_for("frameglass")
    for _ in range(8):
        c.set(rng.randrange(2, 30), rng.randrange(20, 30), rng.choice(["ghost", "moon", "glow"]))
    shadow_below(c, 6, 24, 18)
    return c


def chair_toppled():
    c = Canvas(T, T)
    # the chair lies on its back: the seat seen edge-on, legs pointing at the viewer
    c.rect(5, 8, 22, 6, "wood")
    c.hline(5, 8, 22, "oak")
    c.frame(5, 8, 22, 6, "ink")
    for x in (8, 14, 20):
        c.vline(x, 9, 4, "dkwood")
    box(c, 7, 14, 18, 8, 3, "oak", "wood")
    for x in (8, 22):
        c.rect(x, 22, 3, 6, "dkwood")
        c.frame(x, 22, 3, 6, "ink")
    c.line(11, 22, 13, 27, "ink")  # one leg snapped
    shadow_below(c, 6, 28, 20)
    return c


def shoes_small():
    """A child's red shoes, set side by side, neat as if somebody just stepped out of them."""
    c = Canvas(T, T)
    for x in (9, 17):
        c.rect(x, 14, 6, 11, "blood")
        c.ellipse(x + 3, 15, 3, 3, "blood")
        c.rect(x + 1, 17, 4, 5, "dblood")
        c.hline(x + 1, 15, 4, "fblood")
        c.hline(x, 19, 6, "ink")  # the strap
        c.set(x + 5, 19, "candle")
        c.frame(x, 14, 6, 11, "ink")
        c.set(x, 14, None)
        c.set(x + 5, 14, None)
    shadow_below(c, 8, 25, 16)
    return c


def toy(kind):
    c = Canvas(T, T)
    rng = rng_for("toy", kind)
    if kind == "blocks":
        for (x, y, col, letter) in ((6, 16, "blood", 1), (15, 18, "moss", 2), (10, 8, "candle", 3)):
            box(c, x, y, 9, 9, 3, col, step(col, -1) if col != "candle" else "oak")
            c.set(x + 4, y + 5, "bone")
            c.set(x + 3 + letter % 2, y + 6, "bone")
        box(c, 22, 21, 7, 7, 2, "moon", "slate", ramp="cold")
    elif kind == "ball":
        c.ellipse(16, 18, 7, 7, "bone", outline="ink")
        c.poly([(10, 18), (22, 18), (20, 23), (12, 23)], "blood")
        c.hline(10, 18, 13, "fblood")
        c.set(13, 14, "glow")
        shadow_below(c, 10, 26, 12)
    elif kind == "crayons":
        c.rect(4, 6, 14, 11, "paper")
        c.frame(4, 6, 14, 11, "dirt")
        c.line(6, 14, 9, 9, "blood")  # a house, a sun, four figures, one scribbled out
        c.line(9, 9, 12, 14, "blood")
        c.set(15, 8, "candle")
        for k, x in enumerate((6, 8, 10, 13)):
            c.vline(x, 15 - (k < 2), 2, "ink" if k < 3 else "blood")
        c.rect(12, 14, 3, 2, "blood")
        for (x, y, col) in ((14, 22, "blood"), (20, 18, "moss"), (8, 25, "candle"), (23, 25, "slate")):
            c.line(x, y, x + 5, y + 2, col)
            c.set(x, y, step(col, -1))
    elif kind == "teddy":
        c.ellipse(16, 20, 7, 6, "mud", outline="ink")
        c.ellipse(16, 11, 6, 5, "mud", outline="ink")
        c.ellipse(11, 7, 2, 2, "mud", outline="ink")
        c.ellipse(21, 7, 2, 2, "mud", outline="ink")
        c.set(14, 10, "ink")
        c.set(18, 10, "paper")  # one button eye hangs by a thread
        c.vline(18, 11, 3, "paper")
        c.set(18, 14, "ink")
        c.ellipse(16, 13, 2, 1, "paper")
        for x in (9, 23):
            c.ellipse(x, 21, 2.5, 3, "mud", outline="ink")
        c.line(14, 21, 18, 23, "dkwood")  # a seam that has opened
        c.set(16, 22, "bone")
        shadow_below(c, 9, 27, 14)
    elif kind == "doll":
        # a doll face down on the floor, her hair spread
        c.rect(9, 12, 14, 9, "lilac")
        c.frame(9, 12, 14, 9, "ink")
        c.hline(10, 13, 12, "pale")
        c.ellipse(16, 8, 5, 4, "dkwood", outline="ink")
        for k in range(6):
            c.line(12 + k * 2, 6, 10 + k * 3, 2 + (k % 2), "dkwood")
        for x in (10, 20):
            c.rect(x, 21, 3, 7, "bone")
            c.frame(x, 21, 3, 7, "ink")
        c.rect(5, 14, 4, 3, "bone")
        c.rect(23, 15, 5, 3, "bone")
        shadow_below(c, 8, 28, 16)
    elif kind == "plane":
        c.poly([(6, 20), (26, 12), (14, 24)], "paper")
        c.line(6, 20, 26, 12, "dirt")
        c.line(14, 24, 18, 17, "dirt")
        c.set(25, 12, "ink")
    elif kind == "marbles":
        for _ in range(6):
            x, y = rng.randrange(5, 27), rng.randrange(8, 27)
            col = rng.choice(["ghost", "blood", "moss", "candle", "lilac"])
            c.ellipse(x, y, 1.5, 1.5, col)
            c.set(x - 1, y - 1, "glow")
            c.set(x + 1, y + 1, "ink")
    return c


def candle_single(lit=True):
    """A candle stuck on the floor in its own wax, and the little light it makes."""
    c = Canvas(T, T)
    if lit:
        haze(c, 16, 20, 15, 10, "oak", 6)
    c.ellipse(16, 24, 5, 2, "bone")
    c.ellipse(15, 24, 2, 1, "pale")
    c.rect(14, 14, 4, 10, "bone")
    c.vline(14, 14, 10, "pale")
    c.vline(17, 15, 9, "fog")
    c.set(16, 16, "pale")
    c.vline(16, 16, 3, "pale")
    if lit:
        flame(c, 16, 9)
    else:
        c.vline(16, 11, 3, "ink")
        c.set(17, 9, "fog")
    return c


def shards(kind):
    c = Canvas(T, T)
    rng = rng_for("shards", kind)
    if kind == "plate":
        for _ in range(6):
            x, y = rng.randrange(4, 24), rng.randrange(8, 26)
            c.poly([(x, y), (x + rng.randrange(3, 7), y + rng.randrange(-2, 2)), (x + rng.randrange(1, 5), y + rng.randrange(3, 6))], "bone")
            c.set(x, y, "fog")
        c.line(8, 20, 14, 18, "moon")  # the blue rim
        c.line(18, 12, 22, 14, "moon")
    elif kind == "plaster":
        for _ in range(7):
            x, y = rng.randrange(4, 26), rng.randrange(6, 26)
            w, h = rng.randrange(2, 6), rng.randrange(2, 4)
            c.rect(x, y, w, h, "pale")
            c.hline(x, y + h, w, "dusk")
            c.set(x, y, "bone")
        c.speckle(2, 4, 28, 24, "fog", 0.05, rng)
    elif kind == "leaves":
        for _ in range(9):
            x, y = rng.randrange(2, 28), rng.randrange(2, 28)
            col = rng.choice(["rust", "mud", "dirt", "dkwood"])
            c.set(x, y, col)
            c.set(x + 1, y, col)
            c.set(x + 1, y + 1, step(col, -1))
            c.set(x + 2, y + 1, col)
    elif kind == "droppings":
        for _ in range(12):
            x, y = rng.randrange(4, 28), rng.randrange(6, 28)
            c.set(x, y, "ink")
            c.set(x + 1, y, "dkwood")
        for t in range(6):  # and the scratches of little claws
            x, y = 6 + t * 4, 14 + (t % 2) * 3
            c.set(x, y, "fog")
            c.set(x + 1, y + 1, "fog")
    return c


def lamp_fallen():
    c = Canvas(T, T)
    c.line(4, 24, 22, 12, "slate")
    c.line(4, 25, 22, 13, "shadow")
    c.ellipse(4, 25, 3, 2, "slate", outline="ink")
    c.poly([(20, 6), (29, 10), (26, 19), (18, 15)], "paper")
    c.line(20, 6, 29, 10, "ink")
    c.line(29, 10, 26, 19, "ink")
    c.line(26, 19, 18, 15, "ink")
    c.line(18, 15, 20, 6, "ink")
    c.line(22, 9, 24, 17, "mud")
    c.line(4, 28, 12, 29, "ink")  # the cord
    c.line(12, 29, 20, 27, "ink")
    return c


MOONLIT = {"void": "ink", "ink": "shadow", "shadow": "slate", "slate": "dusk", "dusk": "fog", "fog": "pale",
           "dkwood": "shadow", "wood": "slate", "oak": "dusk", "ltoak": "fog", "paper": "pale",
           "dblood": "bruise", "blood": "bruise", "candle": "pale", "pale": "bone"}
CANDLELIT = {"ink": "dkwood", "shadow": "dkwood", "slate": "dusk", "dusk": "fog", "dkwood": "wood", "wood": "oak",
             "oak": "ltoak", "ltoak": "candle", "dblood": "blood", "blood": "rust", "fog": "pale"}


def lit_overlay(floor, w, h, inside, mapping, top_shade=False, bars=None):
    """Light lying on a floor: the floor's own pattern in lit colours, cut to a shape.

    inside(i, j) gives 1 where the light is full, 0 outside, and between at the rim, which is
    dithered. With top_shade the dusk under the north wall still darkens the top rows."""
    W, H = w * T, h * T
    c = Canvas(W, H)
    for j in range(H):
        for i in range(W):
            level = inside(i, j)
            if level <= 0 or BAYER4[j % 4][i % 4] >= int(level * 16):
                continue
            if bars and bars(i, j):
                continue
            col = floor.get(i % T, j % T)
            c.set(i, j, mapping.get(col, col))
    if top_shade:
        for j in range(8):
            level = 3 if j < 2 else (2 if j < 5 else 1)
            for i in range(W):
                if BAYER4[j % 4][i % 4] < level * 4:
                    c.set(i, j, "ink")
    return c


def window_light(floor, w, h, mapping, slant, top, margin, soft, fade_from, fade_over, strength, bar_at, bar_half,
                 top_shade=False):
    """Light through a window on the north wall, slanting down and to the right below it.

    The patch starts top rows down, margin in from the sides, slides slant pixels right per row,
    softens over soft pixels at its sides and fades out from fade_from of its height down over
    fade_over of it. The window's cross throws its shadow: the middle bar, and a crossbar at bar_at of the height."""
    W, H = w * T, h * T

    def inside(i, j):
        if j < top:
            return 0
        left, right = margin + j * slant, W - margin + j * slant
        edge = min(i - left, right - i) / soft
        fade = 1.0 - max(0.0, (j - H * fade_from) / (H * fade_over))
        return max(0.0, min(1.0, edge, fade * strength))

    def bars(i, j):
        mid = W / 2 + j * slant
        return abs(i - mid) < 1.5 or abs(j - H * bar_at) < bar_half

    return lit_overlay(floor, w, h, inside, mapping, top_shade=top_shade, bars=bars)


def moonlight(floor, w, h):
    """Moonlight through a window on the north wall."""
    return window_light(floor, w, h, MOONLIT, slant=0.3, top=4, margin=3, soft=5.0, fade_from=0.55, fade_over=0.45,
                        strength=1.2, bar_at=0.42, bar_half=1.5, top_shade=True)


def candle_pool(floor, w=1, h=1, cx=None, cy=None, rx=14, ry=9, mapping=None):
    """The warm light a candle throws on the floor around it."""
    cx = w * T / 2 if cx is None else cx
    cy = h * T / 2 if cy is None else cy

    def inside(i, j):
        d = ((i - cx) / rx) ** 2 + ((j - cy) / ry) ** 2
        return max(0.0, min(1.0, (1.0 - d) * 1.6))

    mapping = mapping or CANDLELIT
    c = lit_overlay(floor, w, h, inside, mapping)
    # and nearest the flame, a second step of warmth
    for j in range(h * T):
        for i in range(w * T):
            d = ((i - cx) / rx) ** 2 + ((j - cy) / ry) ** 2
            col = c.get(i, j)
            if col and d < 0.3 and BAYER4[j % 4][i % 4] < int((0.3 - d) * 40):
                c.set(i, j, mapping.get(col, col))
    return c


# ---------------------------------------------------------------------------------------------
# On the wall's face
# ---------------------------------------------------------------------------------------------
def photo(kind):
    c = Canvas(T, T)
    if kind == "crooked":
        pts = [(7, 8), (22, 5), (25, 20), (10, 23)]
        c.poly(pts, "oak")
        c.poly([(9, 10), (21, 8), (23, 18), (11, 20)], "mud")
        for p, q in zip(pts, pts[1:] + pts[:1]):
            c.line(p[0], p[1], q[0], q[1], "ink")
        for (x, y) in ((13, 14), (17, 13), (20, 15)):
            c.ellipse(x, y, 1.5, 1.5, "skinsh")
            c.vline(x, y + 2, 3, "dkwood")
        c.set(16, 3, "fog")
        c.line(16, 3, 8, 8, "fog")
        c.line(16, 3, 22, 5, "fog")
    elif kind == "empty":
        # where a picture hung: a cleaner square of wallpaper and the nail
        c.frame(8, 7, 16, 16, "pale")
        c.dither(9, 8, 14, 14, None, "fog", 1)
        c.set(16, 4, "slate")
        c.set(16, 3, "fog")
    elif kind == "small":
        for (x, y, w, h) in ((5, 9, 9, 11), (17, 7, 10, 8), (18, 18, 8, 7)):
            c.rect(x, y, w, h, "ink")
            c.rect(x + 1, y + 1, w - 2, h - 2, "mud")
            c.ellipse(x + w / 2, y + h / 2 - 1, 1.5, 1.5, "skinsh")
            c.frame(x, y, w, h, "oak")
        c.rect(7, 13, 5, 4, "ink")  # one of them blacked out
    return c


def drawing_child():
    c = Canvas(T, T)
    c.rect(6, 5, 20, 16, "bone")
    c.frame(6, 5, 20, 16, "pale")
    c.set(7, 5, "blood")  # a pin
    c.set(24, 5, "moon")
    c.line(9, 12, 13, 8, "blood")
    c.line(13, 8, 17, 12, "blood")
    c.rect(10, 12, 7, 5, "blood")
    c.ellipse(22, 9, 2, 2, "candle")
    for k, x in enumerate((9, 12, 19, 22)):
        h = 4 if k in (0, 3) else 3
        c.vline(x, 19 - h, h, "ink")
        c.set(x, 18 - h, "skinsh")
    c.line(21, 13, 24, 19, "ink")  # the last one crossed out, hard
    c.line(24, 13, 21, 19, "ink")
    c.line(20, 14, 25, 18, "ink")
    return c


def calendar():
    c = Canvas(T, T)
    c.rect(9, 6, 14, 18, "bone")
    c.rect(9, 6, 14, 4, "blood")
    c.frame(9, 6, 14, 18, "ink")
    c.set(16, 4, "slate")
    for j in range(12, 23, 3):
        for i in range(11, 22, 3):
            c.set(i, j, "fog")
    c.ellipse(17, 18, 2.5, 2, None, outline="blood")  # the day she was lost
    c.poly([(9, 24), (14, 24), (11, 27)], "pale")  # the pages after it torn off
    return c


def fu():
    """The red diamond of luck paper, pasted upside down as the custom says, faded."""
    c = Canvas(T, T)
    c.poly([(16, 3), (28, 15), (16, 27), (4, 15)], "dblood")
    c.poly([(16, 5), (26, 15), (16, 25), (6, 15)], "blood")
    c.dither(6, 5, 20, 20, None, "dblood", 1)
    # the character, brushed in old gold: a few strokes, not a glyph
    for (x0, y0, x1, y1) in ((12, 11, 12, 19), (13, 13, 20, 13), (16, 10, 16, 20), (14, 17, 20, 17),
                             (14, 20, 19, 20), (11, 15, 10, 18)):
        c.line(x0, y0, x1, y1, "candle")
    c.line(16, 3, 28, 15, "ink")
    c.line(28, 15, 16, 27, "ink")
    c.line(16, 27, 4, 15, "ink")
    c.line(4, 15, 16, 3, "ink")
    c.set(25, 15, "pale")  # a torn corner
    c.set(26, 16, None)
    return c


def couplet():
    """A strip of red spring-festival paper beside a door, two tiles high, long faded."""
    c = Canvas(T, 2 * T)
    c.rect(11, 4, 10, 56, "dblood")
    c.vline(11, 4, 56, "blood")
    c.frame(11, 4, 10, 56, "ink")
    rng = rng_for("couplet")
    for k in range(6):
        y = 9 + k * 8
        for _ in range(3):
            x0, y0 = rng.randrange(13, 18), y + rng.randrange(0, 4)
            c.line(x0, y0, x0 + rng.randrange(1, 4), y0 + rng.randrange(0, 3), "rust" if k % 3 else "candle")
    c.poly([(11, 52), (21, 48), (21, 60), (11, 60)], None)  # the bottom torn away
    c.line(11, 52, 21, 48, "ink")
    return c


def wall_shelf(kind):
    c = Canvas(T, T)
    rng = rng_for("wshelf", kind)
    c.rect(2, 20, 28, 3, "oak")
    c.hline(2, 20, 28, "ltoak")
    c.frame(2, 20, 28, 3, "ink")
    for x in (5, 25):
        c.line(x, 23, x + 2, 26, "dkwood")
    if kind == "books":
        x = 4
        while x < 25:
            bw = rng.choice([2, 3, 3])
            bh = rng.randrange(8, 14)
            col = rng.choice(["blood", "moss", "slate", "bruise", "mud", "dusk"])
            c.rect(x, 20 - bh, bw, bh, col)
            c.vline(x, 20 - bh, bh, step(col, 1))
            x += bw
        c.line(x, 19, x + 5, 10, "dblood")  # the last one leans
        c.line(x + 1, 19, x + 6, 10, "blood")
    elif kind == "jars":
        for (x, w, h, col) in ((4, 5, 9, "moss"), (10, 6, 7, "mud"), (17, 5, 11, "rust"), (23, 5, 6, "ghost")):
            c.rect(x, 20 - h, w, h, col)
            c.vline(x + 1, 21 - h, h - 2, step(col, 1))
            c.rect(x, 19 - h, w, 2, "dkwood")
            c.frame(x, 20 - h, w, h, "ink")
    elif kind == "trinkets":
        c.ellipse(8, 16, 3, 4, "bone", outline="ink")  # a vase
        c.line(8, 12, 6, 6, "dirt")
        c.line(8, 12, 11, 7, "dirt")
        c.rect(13, 12, 7, 8, "oak")  # a frame
        c.rect(14, 13, 5, 6, "ink")
        c.ellipse(24, 17, 3, 3, "candle", outline="oak")  # a little clock
        c.set(24, 17, "ink")
    return c


def wall_mark(kind):
    c = Canvas(T, T)
    rng = rng_for("wallmark", kind)
    if kind == "crack":
        x, y = 18, 2
        for _ in range(20):
            nx, ny = x + rng.choice([-2, -1, 0, 1]), y + rng.randrange(1, 3)
            c.line(x, y, nx, ny, "ink")
            if rng.random() < 0.3:
                c.line(nx, ny, nx + rng.choice([-4, 4]), ny + 2, "shadow")
            x, y = nx, ny
            if y > 28:
                break
    elif kind == "scratches":
        # low on the wall, where a child's hand reaches: nail marks, four by four
        for k in range(2):
            for f in range(4):
                x0 = 6 + k * 12 + f * 2
                c.line(x0, 10 + k * 3, x0 + 2, 26 + k * 2, "ink")
                c.set(x0 + 1, 10 + k * 3, "pale")
    elif kind == "hands":
        for (x, y) in ((8, 14), (19, 18)):
            c.rect(x, y, 5, 5, "dblood")
            for f in range(4):
                c.vline(x + f + (f > 1), y - 3 - (f % 2), 3, "dblood")
            c.vline(x + 5, y + 1, 2, "dblood")
    elif kind == "soot":
        haze(c, 16, 2, 12, 26, "ink", 10)
    return c


def boarded_window():
    def boards(c):
        c.rect(8, 7, 16, 16, "void")
        c.set(12, 11, "ghost")  # an eye of moonlight between the boards
        for (y0, y1, col) in ((6, 11, "oak"), (12, 16, "wood"), (17, 22, "oak")):
            c.poly([(3, y0), (29, y0 + 2), (29, y1 + 2), (3, y1)], col)
            c.line(3, y0, 29, y0 + 2, "ltoak")
            c.line(3, y1, 29, y1 + 2, "ink")
            c.set(6, y0 + 2, "fog")
            c.set(26, y0 + 4, "fog")

    return framed_window(boards, cross=False)


def sconce_out():
    c = Canvas(T, T)
    c.rect(13, 14, 6, 8, "slate")
    c.frame(13, 14, 6, 8, "ink")
    c.rect(14, 10, 4, 5, "bone")
    c.vline(16, 7, 3, "ink")
    c.vline(14, 15, 6, "pale")  # wax run down and gone cold
    c.set(15, 22, "pale")
    c.line(16, 6, 18, 1, "fog")  # the last thread of smoke
    return c


def coats():
    """Coats on hooks: a grown-up's long dark one, and a small yellow raincoat."""
    c = Canvas(T, 2 * T)
    c.rect(2, 6, 28, 3, "oak")
    c.frame(2, 6, 28, 3, "ink")
    c.poly([(5, 10), (15, 10), (16, 54), (3, 54)], "shadow")
    c.line(5, 10, 3, 54, "slate")
    c.line(10, 10, 10, 50, "ink")
    c.ellipse(10, 11, 4, 2, "shadow", outline="ink")
    c.frame(3, 10, 13, 45, None)
    c.line(15, 10, 16, 54, "ink")
    c.hline(3, 54, 14, "ink")
    c.poly([(19, 10), (27, 10), (28, 34), (18, 34)], "candle")
    c.line(19, 10, 18, 34, "flame")
    c.line(23, 12, 23, 33, "oak")
    c.hline(18, 34, 11, "oak")
    c.line(27, 10, 28, 34, "oak")
    c.ellipse(23, 10, 4, 3, "candle", outline="oak")  # the hood
    for y in (16, 22, 28):
        c.set(24, y, "ink")
    return c


def mirror_small():
    c = Canvas(T, T)
    c.rect(9, 4, 14, 20, "oak")
    c.frame(9, 4, 14, 20, "ink")
    c.vgradient(11, 6, 10, 16, ["shadow", "slate", "moon"])
    c.line(12, 20, 19, 8, "ghost")
    c.line(16, 6, 14, 13, "ink")
    c.line(14, 13, 20, 18, "ink")
    c.line(14, 13, 11, 17, "ink")
    c.set(15, 11, "pale")  # something pale in it, behind me
    c.set(16, 11, "pale")
    return c


def altar():
    """The family altar: a red lacquered table against the wall, the ancestor's picture in black
    cloth, an incense burner, two candles burnt down. The candle of the save point stands in front."""
    c = Canvas(2 * T, 2 * T)
    # the picture on the wall, draped in black
    c.rect(22, 0, 20, 20, "ink")
    c.rect(24, 2, 16, 15, "shadow")
    c.ellipse(32, 8, 4, 5, "fog")
    c.rect(27, 12, 10, 5, "slate")
    c.poly([(20, 0), (44, 0), (40, 6), (32, 3), (24, 6)], "ink")
    c.frame(22, 0, 20, 20, "dkwood")
    # the table
    box(c, 2, 22, 60, 36, 10, "blood", "dblood", ramp="blood")
    c.hline(3, 23, 58, "fblood")
    c.rect(6, 36, 52, 18, "dblood")
    c.frame(6, 36, 52, 18, "ink")
    c.frame(9, 39, 46, 12, "rust")
    for x in (4, 56):
        c.rect(x, 58, 4, 5, "dkwood")
    # the burner with its incense stubs and ash
    c.rect(27, 20, 10, 6, "oak")
    c.hline(27, 20, 10, "candle")
    c.frame(27, 20, 10, 6, "ink")
    for x in (30, 32, 34):
        c.vline(x, 14, 6, "rust")
        c.set(x, 13, "fog")
    c.line(32, 12, 34, 5, "fog")
    for x in (12, 50):
        c.rect(x - 1, 18, 3, 8, "blood")
        c.vline(x - 1, 18, 8, "fblood")
        c.rect(x - 2, 25, 5, 2, "oak")
    c.ellipse(20, 27, 3, 1.5, "bone", outline="fog")  # a dish of fruit gone black
    c.set(19, 26, "ink")
    c.set(21, 26, "dkwood")
    c.ellipse(44, 27, 3, 1.5, "bone", outline="fog")
    shadow_below(c, 4, 62, 56)
    return c


# ---------------------------------------------------------------------------------------------
# Furniture
# ---------------------------------------------------------------------------------------------
def tea_table():
    c = Canvas(2 * T, T)
    box(c, 3, 6, 58, 18, 11, "wood", "dkwood")
    c.hline(4, 7, 56, "oak")
    for x in (6, 55):
        c.rect(x, 24, 3, 6, "dkwood")
        c.frame(x, 24, 3, 6, "ink")
    # a teapot, two cups, one knocked over, and an ashtray full
    c.ellipse(18, 10, 5, 4, "moon", outline="ink")
    c.set(16, 8, "glow")
    c.line(23, 10, 26, 8, "moon")
    c.ellipse(30, 11, 2, 1.5, "bone", outline="fog")
    c.rect(35, 10, 4, 2, "bone")
    c.set(39, 11, "dkwood")
    c.hline(40, 11, 5, "dkwood")
    c.ellipse(50, 11, 4, 2, "slate", outline="ink")
    c.set(49, 10, "pale")
    c.set(51, 11, "bone")
    shadow_below(c, 5, 30, 54)
    return c


def sideboard():
    """A low cabinet against the wall; photographs stand on it, face down."""
    c = Canvas(2 * T, 2 * T)
    box(c, 1, 26, 62, 34, 7, "oak", "wood")
    for x0 in (4, 33):
        c.frame(x0, 36, 27, 20, "dkwood")
        c.hline(x0 + 1, 37, 25, "oak")
    knob(c, 29, 45)
    knob(c, 34, 45)
    c.rect(4, 58, 4, 4, "dkwood")
    c.rect(56, 58, 4, 4, "dkwood")
    for (x, h, down) in ((8, 12, False), (20, 9, True), (31, 14, True), (45, 10, False)):
        if down:
            c.rect(x, 25, 10, 3, "oak")
            c.frame(x, 25, 10, 3, "ink")
        else:
            c.rect(x, 27 - h, 8, h, "oak")
            c.rect(x + 1, 28 - h, 6, h - 2, "mud")
            c.frame(x, 27 - h, 8, h, "ink")
            c.ellipse(x + 4, 22 - h // 3, 1.5, 1.5, "skinsh")
    c.ellipse(55, 20, 3, 6, "bone", outline="ink")
    c.line(55, 14, 52, 6, "dirt")
    c.line(55, 14, 58, 8, "dirt")
    c.set(51, 6, "mud")
    shadow_below(c, 2, 62, 60)
    return c


def cartons():
    """The mother's things, packed when she left and never taken."""
    c = Canvas(T, 2 * T)
    box(c, 3, 30, 26, 30, 8, "mud", "dirt", ramp="earth")
    box(c, 6, 12, 21, 19, 6, "mud", "dirt", ramp="earth")
    c.vline(16, 30, 8, "paper")
    c.vline(16, 12, 6, "paper")
    for (x, y) in ((8, 45), (10, 22)):
        c.line(x, y, x + 3, y - 2, "ink")  # a word in marker
        c.line(x + 4, y - 2, x + 7, y, "ink")
        c.set(x + 9, y - 1, "ink")
    c.line(6, 12, 2, 8, "dirt")  # a flap standing open
    c.line(2, 8, 10, 9, "mud")
    shadow_below(c, 4, 60, 24)
    return c


def fish_tank():
    c = Canvas(2 * T, 2 * T)
    box(c, 4, 36, 56, 24, 5, "oak", "dkwood")
    c.rect(6, 56, 4, 6, "dkwood")
    c.rect(54, 56, 4, 6, "dkwood")
    c.rect(6, 6, 52, 30, "mossdk")
    c.vgradient(7, 10, 50, 25, ["moss", "mossdk", "ink"])
    c.rect(7, 7, 50, 3, "shadow")  # the water has sunk, leaving a green line
    c.hline(7, 10, 50, "lichen")
    c.frame(6, 6, 52, 30, "slate")
    c.hline(6, 6, 52, "fog")
    c.rect(31, 11, 6, 3, "bone")  # a fish floating on its side
    c.set(37, 12, "pale")
    c.set(32, 12, "ink")
    for x in (14, 22, 46):
        c.line(x, 35, x + 2, 26, "moss")
    c.line(9, 30, 20, 12, "ghost")
    shadow_below(c, 5, 62, 54)
    return c


def small_table(kind):
    c = Canvas(T, T)
    box(c, 5, 12, 22, 14, 7, "oak", "wood")
    for x in (7, 22):
        c.rect(x, 26, 3, 5, "dkwood")
    if kind == "radio":
        box(c, 8, 3, 16, 11, 3, "oak", "dkwood")
        c.rect(10, 7, 7, 5, "mud")
        for y in (8, 10):
            c.hline(10, y, 7, "dkwood")
        c.ellipse(21, 9, 1.5, 1.5, "candle")
        c.line(22, 3, 27, 0, "fog")
    elif kind == "sewing":
        c.rect(9, 4, 14, 4, "ink")
        c.rect(9, 4, 4, 10, "ink")
        c.rect(20, 4, 3, 10, "ink")
        c.hline(9, 4, 14, "slate")
        c.set(21, 12, "fog")
        c.rect(13, 11, 6, 2, "blood")  # a small dress, half sewn
    elif kind == "vase":
        c.ellipse(16, 9, 4, 5, "moon", outline="ink")
        c.set(14, 7, "glow")
        for (dx, col) in ((-5, "dirt"), (0, "mud"), (4, "dirt"), (7, "dkwood")):
            c.line(16, 4, 16 + dx, -1 + abs(dx) // 2, col)
        c.set(21, 13, "dirt")  # petals fallen on the table
        c.set(10, 14, "mud")
    elif kind == "phone":
        c.rect(11, 6, 10, 7, "ink")
        c.frame(10, 5, 12, 3, "ink")
        c.rect(11, 5, 10, 2, "shadow")
        c.ellipse(16, 10, 2, 2, "slate")
        c.line(21, 10, 26, 14, "ink")
        c.set(27, 15, "fog")
    shadow_below(c, 6, 30, 20)
    return c


def stool():
    c = Canvas(T, T)
    c.ellipse(16, 14, 9, 4, "oak", outline="ink")
    c.ellipse(16, 13, 7, 2, "ltoak")
    for (x0, x1) in ((9, 7), (16, 16), (23, 25)):
        c.line(x0, 17, x1, 28, "dkwood")
    c.hline(10, 23, 12, "dkwood")
    shadow_below(c, 8, 29, 18)
    return c


def shoe_rack():
    c = Canvas(T, T)
    box(c, 3, 10, 26, 18, 4, "oak", "wood")
    c.hline(4, 19, 24, "dkwood")
    for (x, y, w, col) in ((5, 15, 8, "ink"), (14, 15, 8, "dkwood"), (6, 23, 6, "blood"), (17, 24, 9, "shadow")):
        c.rect(x, y, w, 3, col)
        c.set(x, y, step(col, 1))
    c.rect(4, 6, 5, 4, "ink")  # a man's shoes left on top, muddy
    c.rect(11, 6, 5, 4, "ink")
    c.set(5, 9, "dirt")
    c.set(12, 9, "dirt")
    shadow_below(c, 4, 28, 24)
    return c


def umbrella_stand():
    c = Canvas(T, T)
    c.rect(10, 14, 12, 14, "slate")
    c.frame(10, 14, 12, 14, "ink")
    c.vline(11, 15, 12, "fog")
    c.line(13, 14, 9, 2, "blood")
    c.line(14, 14, 11, 3, "dblood")
    c.ellipse(9, 2, 1.5, 1.5, "dkwood")
    c.line(18, 14, 22, 4, "shadow")
    c.line(19, 14, 23, 5, "ink")
    c.line(16, 14, 16, 6, "candle")  # a child's yellow one
    c.ellipse(16, 5, 1.5, 1.5, "oak")
    shadow_below(c, 9, 28, 14)
    return c


def water_jar():
    """The big glazed jar by the kitchen door, a wooden lid half off."""
    c = Canvas(T, T)
    c.ellipse(16, 18, 12, 11, "dkwood", outline="ink")
    c.ellipse(14, 15, 7, 7, "wood")
    c.ellipse(12, 13, 3, 3, "oak")
    c.ellipse(16, 8, 10, 3.5, "ink")
    c.ellipse(16, 8, 8, 2.5, "shadow")
    c.hline(12, 8, 4, "moon")
    c.poly([(4, 5), (19, 3), (20, 7), (5, 9)], "oak")
    c.line(4, 5, 19, 3, "ltoak")
    c.line(5, 9, 20, 7, "ink")
    shadow_below(c, 6, 29, 20)
    return c


def sack(kind):
    c = Canvas(T, T)
    if kind == "rice":
        c.poly([(8, 28), (6, 12), (11, 6), (21, 6), (26, 12), (24, 28)], "paper")
        c.line(6, 12, 8, 28, "mud")
        c.line(26, 12, 24, 28, "dirt")
        c.hline(8, 28, 17, "ink")
        c.hline(11, 9, 10, "dirt")
        c.rect(12, 16, 8, 5, "blood")
        c.frame(12, 16, 8, 5, "dblood")
        c.poly([(24, 26), (29, 29), (21, 30)], "bone")  # it has been gnawed open
        c.set(27, 28, "pale")
    elif kind == "gas":
        c.rect(10, 8, 12, 20, "blood")
        c.ellipse(16, 8, 6, 3, "blood")
        c.vline(11, 8, 20, "fblood")
        c.vline(20, 8, 20, "dblood")
        c.rect(14, 2, 4, 5, "slate")
        c.frame(10, 8, 12, 20, "ink")
        c.hline(10, 14, 12, "dblood")
    shadow_below(c, 7, 29, 18)
    return c


def trash_tipped():
    c = Canvas(T, T)
    c.ellipse(8, 16, 5, 7, "slate", outline="ink")
    c.rect(8, 9, 14, 14, "slate")
    c.hline(8, 9, 14, "fog")
    c.hline(8, 22, 14, "ink")
    c.ellipse(22, 16, 4, 7, "ink")
    rng = rng_for("trash")
    for _ in range(10):
        x, y = rng.randrange(22, 31), rng.randrange(10, 29)
        c.set(x, y, rng.choice(["paper", "bone", "mossdk", "dirt", "blood"]))
    c.rect(24, 22, 4, 3, "paper")
    shadow_below(c, 4, 24, 24)
    return c


def kitchen_open():
    """A cupboard under the counter with its door hanging open and nothing but dark inside."""
    c = counter_body()
    c.rect(3, 26, 26, 32, "void")
    c.frame(3, 26, 26, 32, "dkwood")
    c.set(9, 40, "ghost")  # and something in the dark looks back
    c.set(12, 40, "ghost")
    c.poly([(20, 25), (30, 29), (30, 61), (20, 58)], "wood")
    c.line(20, 25, 30, 29, "oak")
    c.line(30, 29, 30, 61, "ink")
    c.line(20, 58, 30, 61, "ink")
    c.set(27, 44, "candle")
    c.rect(0, 0, T, 13, None)
    shadow_below(c, 0, 62, T)
    return c


def kitchen_wall(kind):
    c = Canvas(T, T)
    if kind == "pots":
        c.hline(2, 6, 28, "slate")
        c.hline(2, 7, 28, "ink")
        for (x, r, col) in ((8, 5, "slate"), (19, 4, "dusk"), (27, 2, "oak")):
            c.vline(x, 7, 4, "fog")
            c.ellipse(x, 12 + r, r, r, col, outline="ink")
            c.set(x - r // 2, 11 + r, step(col, 1))
        c.line(27, 9, 27, 22, "oak")  # a ladle
        c.ellipse(27, 24, 2.5, 2, "slate", outline="ink")
    elif kind == "cleaver":
        c.rect(6, 8, 20, 16, "oak")
        c.frame(6, 8, 20, 16, "ink")
        c.hline(7, 9, 18, "ltoak")
        c.rect(10, 4, 9, 9, "fog")
        c.frame(10, 4, 9, 9, "ink")
        c.hline(11, 5, 7, "pale")
        c.rect(19, 6, 7, 3, "dkwood")
        c.set(12, 11, "dblood")
        c.set(13, 12, "dblood")
    return c


def table_rot():
    """The kitchen table as it was left: plates of food gone to mould, flies."""
    c = Canvas(2 * T, 2 * T)
    from furniture import table
    c.paste(table(key="rot"), 0, 0)
    for (x, y) in ((16, 20), (40, 24)):
        c.ellipse(x, y, 7, 4, "bone", outline="fog")
        c.ellipse(x, y, 4, 2, "mossdk")
        c.set(x - 1, y - 1, "lichen")
        c.set(x + 2, y, "moss")
    c.ellipse(28, 14, 4, 3, "moon", outline="ink")  # a bowl, the chopsticks across it
    c.line(22, 12, 34, 16, "oak")
    c.line(22, 13, 34, 17, "dkwood")
    c.ellipse(50, 14, 3, 2, "bone", outline="fog")
    c.set(50, 14, "blood")
    rng = rng_for("flies")
    for _ in range(7):
        x, y = rng.randrange(10, 54), rng.randrange(4, 28)
        c.set(x, y, "ink")
        c.set(x + 1, y - 1, "fog")
    return c


def star_mobile():
    """Stars and a moon on threads, hanging over the bed (drawn over the player)."""
    c = Canvas(T, T)
    c.hline(6, 3, 20, "oak")
    c.vline(16, 0, 3, "fog")
    for (x, ln, kind) in ((7, 12, "star"), (12, 18, "moon"), (20, 9, "star"), (25, 15, "star")):
        c.vline(x, 4, ln, "fog")
        y = 4 + ln
        if kind == "star":
            c.set(x, y, "candle")
            for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + a, y + b + 1, "candle")
            c.set(x, y + 1, "flame")
        else:
            c.ellipse(x, y + 2, 3, 3, "bone")
            c.ellipse(x + 1.5, y + 1.5, 2.5, 2.5, None)
    return c


def kite():
    c = Canvas(T, T)
    c.poly([(16, 2), (26, 12), (16, 26), (6, 12)], "blood")
    c.poly([(16, 2), (26, 12), (16, 12)], "fblood")
    c.line(16, 2, 16, 26, "dblood")
    c.line(6, 12, 26, 12, "dblood")
    c.line(16, 2, 26, 12, "ink")
    c.line(26, 12, 16, 26, "ink")
    c.line(16, 26, 6, 12, "ink")
    c.line(6, 12, 16, 2, "ink")
    for k in range(3):
        c.set(16 + k * 2, 27 + k, "candle")
        c.set(17 + k * 2, 28 + k, "bone")
    return c


def small_chair():
    c = Canvas(T, T)
    c.rect(10, 6, 12, 10, "lilac")
    c.frame(10, 6, 12, 10, "ink")
    c.hline(11, 7, 10, "pale")
    box(c, 9, 15, 14, 8, 4, "lilac", "bruise", ramp="violet")
    c.rect(10, 23, 2, 5, "bruise")
    c.rect(20, 23, 2, 5, "bruise")
    c.ellipse(16, 10, 2, 2, "candle")  # a painted flower
    shadow_below(c, 9, 28, 14)
    return c


def blanket_fort():
    """A sheet over two chairs, as children build them. Two eyes shine in the dark inside."""
    c = Canvas(2 * T, 2 * T)
    for x in (6, 54):
        c.rect(x, 8, 4, 50, "wood")
        c.frame(x, 8, 4, 50, "ink")
    c.poly([(4, 10), (60, 10), (62, 56), (36, 60), (28, 58), (2, 56)], "pale")
    c.poly([(8, 12), (56, 12), (58, 30), (6, 30)], "bone")
    for x in range(10, 58, 9):
        c.line(x, 14, x - 2, 56, "fog")
    c.poly([(22, 32), (42, 32), (44, 58), (20, 58)], "ink")  # the opening
    c.line(22, 32, 20, 58, "fog")
    c.line(42, 32, 44, 58, "fog")
    c.set(29, 44, "ghost")
    c.set(34, 44, "ghost")
    c.line(4, 10, 60, 10, "ink")
    c.line(2, 56, 4, 10, "ink")
    c.line(60, 10, 62, 56, "ink")
    shadow_below(c, 4, 60, 56)
    return c


def dollhouse():
    c = Canvas(2 * T, 2 * T)
    c.poly([(6, 22), (32, 4), (58, 22)], "blood")
    c.line(6, 22, 32, 4, "fblood")
    c.line(32, 4, 58, 22, "ink")
    c.hline(6, 22, 53, "ink")
    c.rect(9, 22, 46, 34, "bone")
    c.frame(9, 22, 46, 34, "ink")
    c.hline(10, 38, 44, "fog")
    for (x, y) in ((13, 25), (35, 25), (13, 41), (35, 41)):
        c.rect(x, y, 16, 11, "ink")
        c.frame(x, y, 16, 11, "oak")
    c.rect(17, 45, 4, 7, "mud")  # tiny people in the rooms, all facing the wall
    c.rect(40, 29, 3, 6, "lilac")
    c.ellipse(41.5, 28, 1.5, 1.5, "skin")
    c.rect(24, 28, 3, 6, "blood")
    c.rect(6, 56, 52, 4, "oak")
    c.frame(6, 56, 52, 4, "ink")
    shadow_below(c, 6, 61, 52)
    return c


def bookcase_small():
    c = Canvas(T, 2 * T)
    box(c, 3, 8, 26, 52, 4, "lilac", "bruise", ramp="violet")
    rng = rng_for("picturebooks")
    for k, y0 in enumerate((14, 30, 46)):
        c.rect(6, y0, 20, 12, "ink")
        x = 7
        while x < 24:
            bw = rng.choice([2, 3, 4])
            bh = rng.randrange(7, 12)
            col = rng.choice(["candle", "blood", "moon", "grass", "rust", "bone"])
            c.rect(x, y0 + 12 - bh, bw, bh, col)
            x += bw
        c.hline(5, y0 + 12, 22, "lilac")
    c.rect(8, 2, 6, 6, "mud")  # a stuffed rabbit sits on top
    c.ellipse(11, 2, 3, 2, "mud")
    c.vline(9, -1, 3, "mud")
    c.vline(12, -1, 3, "mud")
    c.set(10, 3, "ink")
    return c


def birdcage():
    """An empty birdcage on its stand, the little door open."""
    c = Canvas(T, 2 * T)
    c.vline(16, 30, 28, "slate")
    c.vline(17, 30, 28, "ink")
    c.hline(10, 58, 13, "slate")
    c.frame(10, 57, 13, 3, "ink")
    c.ellipse(16, 10, 10, 6, "fog", outline="ink")
    c.ellipse(16, 10, 8, 4, None)
    for x in range(7, 27, 3):
        c.vline(x, 10, 18, "fog")
    c.hline(6, 28, 21, "slate")
    c.hline(6, 29, 21, "ink")
    c.rect(12, 17, 7, 8, None)  # the door stands open
    c.frame(19, 17, 7, 8, "fog")
    c.hline(8, 22, 17, "oak")  # the perch
    c.set(13, 26, "pale")  # a feather on the floor of the cage
    c.set(14, 27, "pale")
    c.vline(16, 0, 4, "fog")
    return c


def easel():
    """The father's easel, a sheet thrown over the canvas."""
    c = Canvas(T, 2 * T)
    c.line(8, 62, 15, 6, "wood")
    c.line(24, 62, 17, 6, "wood")
    c.line(16, 12, 16, 62, "dkwood")
    c.hline(7, 40, 18, "oak")
    c.poly([(5, 10), (27, 10), (28, 40), (4, 40)], "pale")
    c.poly([(5, 10), (27, 10), (26, 16), (6, 16)], "bone")
    c.line(10, 12, 8, 40, "fog")
    c.line(20, 12, 22, 40, "fog")
    c.line(4, 40, 28, 40, "ink")
    c.line(5, 10, 4, 40, "ink")
    c.line(27, 10, 28, 40, "ink")
    c.hline(5, 10, 23, "ink")
    c.set(14, 30, "dblood")  # paint has soaked through the sheet: a dark wing
    c.set(15, 30, "dblood")
    c.line(12, 26, 16, 30, "dblood")
    c.line(20, 26, 16, 30, "dblood")
    shadow_below(c, 6, 62, 20)
    return c


def wicker_chair():
    c = Canvas(T, 2 * T)
    c.ellipse(16, 22, 13, 16, "mud", outline="ink")
    c.ellipse(16, 26, 9, 11, "dirt")
    for j in range(10, 38, 3):
        for i in range(5, 28, 3):
            if c.get(i, j) == "mud":
                c.set(i, j, "paper")
    box(c, 6, 36, 20, 12, 6, "mud", "dirt", ramp="earth")
    c.rect(7, 48, 3, 10, "dirt")
    c.rect(22, 48, 3, 10, "dirt")
    c.rect(11, 38, 10, 4, "lilac")  # a cushion, moth-eaten
    c.set(14, 39, "bruise")
    c.set(17, 40, "bruise")
    shadow_below(c, 6, 58, 20)
    return c


def runner(w):
    """A long narrow rug for the corridor, worn through down the middle."""
    c = Canvas(w * T, T)
    W = w * T
    c.rect(0, 6, W, 20, "dblood")
    c.frame(0, 6, W, 20, "ink")
    c.frame(2, 8, W - 4, 16, "rust")
    c.frame(3, 9, W - 6, 14, "dblood")
    for i in range(6, W - 6, 10):
        c.poly([(i, 16), (i + 4, 12), (i + 8, 16), (i + 4, 20)], "blood")
        c.set(i + 4, 16, "candle")
    rng = rng_for("runner", w)
    for i in range(10, W - 10):
        if rng.random() < 0.55:
            c.set(i, 15 + rng.randrange(-2, 3), "dkwood")
    for i in range(0, W, 3):
        c.set(i, 5, "rust")
        c.set(i + 1, 26, "rust")
    return c


def piano_open():
    """The father's piano, the lid up, one key pressed down that never came back."""
    from furniture import piano
    c = piano()
    c.rect(4, 0, 56, 6, "dkwood")
    c.frame(4, 0, 56, 6, "ink")
    c.rect(29, 30, 2, 7, "shadow")
    for k in range(3):
        c.rect(8 + k * 14, 46, 10, 6, "paper")  # scores dropped on the bench
        c.frame(8 + k * 14, 46, 10, 6, "dirt")
    return c


# ---------------------------------------------------------------------------------------------
def add(s):
    """Appends the pieces to the house sheet."""
    for k in range(3):
        s.tile("dust_%d" % k, dust(k))
    for kind in ("child", "shoe", "blood"):
        s.tile("prints_%s_up" % kind, prints(kind, "up"))
        s.tile("prints_%s_side" % kind, prints(kind, "side"))
    s.tile("drag_v", drag("v"))
    s.tile("drag_h", drag("h"))
    for kind in ("old", "wine", "water"):
        s.tile("stain_" + kind, stain(kind))
    s.tile("board_crack", board_crack())
    s.tile("books_floor", books_floor())
    s.tile("photos_floor", photos_floor())
    s.tile("frame_fallen", frame_fallen())
    s.tile("chair_toppled", chair_toppled())
    s.tile("shoes_small", shoes_small())
    for kind in ("blocks", "ball", "crayons", "teddy", "doll", "plane", "marbles"):
        s.tile("toy_" + kind, toy(kind))
    s.tile("candle_floor", candle_single())
    s.tile("candle_floor_out", candle_single(False))
    for kind in ("plate", "plaster", "leaves", "droppings"):
        s.tile("bits_" + kind, shards(kind))
    s.tile("lamp_fallen", lamp_fallen())
    floors = {"wood": s.picture("floor_wood_0"), "parquet": s.picture("floor_parquet_0"),
              "tile": s.picture("floor_tile_0")}
    for kind, f in floors.items():
        s.block("moon_%s_wide" % kind, moonlight(f, 2, 2), solid=["..", ".."])
        s.block("moon_%s" % kind, moonlight(f, 1, 2), solid=[".", "."])
        s.tile("candlelight_" + kind, candle_pool(f))
        s.block("candlelight_%s_wide" % kind, candle_pool(f, 3, 2, 48, 32, 42, 24), solid=["...", "..."])
    s.block("carpet_red_big", carpet("blood", "candle", "redbig", 5, 4, worn=True), layers=["floor"] * 4,
            solid=["....."] * 4)
    for kind in ("crooked", "empty", "small"):
        s.tile("photo_" + kind, photo(kind))
    s.tile("drawing_child", drawing_child())
    s.tile("calendar", calendar())
    s.tile("fu", fu())
    s.block("couplet", couplet(), solid=["#", "#"])
    for kind in ("books", "jars", "trinkets"):
        s.tile("wall_shelf_" + kind, wall_shelf(kind))
    for kind in ("crack", "scratches", "hands", "soot"):
        s.tile("wall_" + kind, wall_mark(kind))
    s.tile("window_boarded", boarded_window())
    s.tile("sconce_out", sconce_out())
    s.block("coats", coats(), solid=["#", "#"])
    s.tile("mirror_small", mirror_small())
    s.block("family_altar", altar(), solid=["##", "##"])
    s.block("tea_table", tea_table(), solid=["##"])
    s.block("sideboard", sideboard(), solid=["##", "##"])
    s.block("cartons", cartons(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("fish_tank", fish_tank(), layers=["building", "mesh"], solid=["..", "##"])
    for kind in ("radio", "sewing", "vase", "phone"):
        s.tile("side_table_" + kind, small_table(kind))
    s.tile("stool", stool(), solid=True)
    s.tile("shoe_rack", shoe_rack())
    s.tile("umbrella_stand", umbrella_stand())
    s.tile("water_jar", water_jar())
    s.tile("sack_rice", sack("rice"))
    s.tile("gas_bottle", sack("gas"))
    s.tile("trash_tipped", trash_tipped())
    s.block("kitchen_open", kitchen_open(), layers=["building", "mesh"], solid=[".", "#"])
    s.tile("kitchen_pots", kitchen_wall("pots"))
    s.tile("kitchen_cleaver", kitchen_wall("cleaver"))
    s.block("table_rot", table_rot(), solid=["##", "##"])
    s.tile("star_mobile", star_mobile())
    s.tile("kite", kite())
    s.tile("chair_small", small_chair())
    s.block("blanket_fort", blanket_fort(), solid=["##", "##"])
    s.block("dollhouse", dollhouse(), layers=["building", "mesh"], solid=["..", "##"])
    s.block("bookcase_small", bookcase_small(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("birdcage", birdcage(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("easel", easel(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("wicker_chair", wicker_chair(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("runner_4", runner(4), solid=["...."])
    s.block("runner_3", runner(3), solid=["..."])
    s.block("piano_open", piano_open(), layers=["building", "mesh"], solid=["..", "##"])
