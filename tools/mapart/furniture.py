"""Furniture and wall fittings of the house at night, drawn in three-quarter view.

Tall pieces are drawn as blocks whose bottom row is the footprint on the floor; the rows above
it stand in front of whatever is behind them (the wall, or floor the player may walk over).
"""

from common import planks
from pixel import Canvas, rng_for, step

T = 32


def box(c, x, y, w, h, top_h, top, front, ramp="wood", outline="ink"):
    """A block seen from the front and above: lit top face, darker front face, ink outline."""
    c.rect(x, y, w, top_h, top)
    c.hline(x + 1, y + 1, w - 2, step(top, 1, ramp))
    c.vline(x + 1, y + 1, top_h - 2, step(top, 1, ramp))
    c.rect(x, y + top_h, w, h - top_h, front)
    c.hline(x, y + top_h, w, step(front, 1, ramp))
    c.vline(x + w - 2, y + top_h, h - top_h, step(front, -1, ramp))
    c.frame(x, y, w, h, outline)
    c.hline(x, y + top_h - 1, w, step(top, -1, ramp))


def shadow_below(c, x, y, w, colour="ink"):
    """A soft dithered shadow line on the floor under a piece."""
    c.dither(x + 1, y, w - 1, 2, None, colour, 2)


def knob(c, x, y):
    c.set(x, y, "candle")
    c.set(x + 1, y, "oak")
    c.set(x, y + 1, "dkwood")


def flame(c, x, y, big=False):
    """A candle flame whose tip is at (x, y)."""
    c.set(x, y, "flame")
    c.set(x, y + 1, "flame")
    c.set(x - 1, y + 2, "candle")
    c.set(x, y + 2, "flame")
    c.set(x + 1, y + 2, "candle")
    c.set(x, y + 3, "rust")
    if big:
        c.set(x, y - 1, "candle")
        c.set(x - 1, y + 1, "candle")
        c.set(x + 1, y + 1, "candle")


def glow(c, cx, cy, r, colour="candle", every=2):
    """A faint dithered halo of light around a flame, only over pixels already drawn."""
    for j in range(cy - r, cy + r + 1):
        for i in range(cx - r, cx + r + 1):
            if (i - cx) ** 2 + (j - cy) ** 2 <= r * r and (i + j) % every == 0 and c.get(i, j):
                if c.get(i, j) not in ("flame", "candle", "ink"):
                    c.set(i, j, step(c.get(i, j), 1))


def wardrobe():
    c = Canvas(2 * T, 3 * T)
    box(c, 1, 4, 62, 90, 6, "oak", "wood")
    c.rect(4, 12, 27, 76, "wood")
    c.rect(33, 12, 27, 76, "wood")
    for x0 in (4, 33):
        c.frame(x0, 12, 27, 76, "dkwood")
        c.frame(x0 + 3, 16, 21, 30, "dkwood")
        c.frame(x0 + 3, 52, 21, 30, "dkwood")
        c.hline(x0 + 4, 17, 19, "oak")
        c.hline(x0 + 4, 53, 19, "oak")
    c.vline(32, 12, 76, "ink")
    knob(c, 29, 48)
    knob(c, 35, 48)
    c.rect(0, 0, 64, 5, None)
    c.rect(2, 1, 60, 4, "dkwood")
    c.hline(3, 1, 58, "oak")
    c.frame(2, 1, 60, 4, "ink")
    c.rect(4, 88, 4, 6, "dkwood")
    c.rect(56, 88, 4, 6, "dkwood")
    c.hline(4, 93, 4, "ink")
    c.hline(56, 93, 4, "ink")
    return c


def bookshelf():
    c = Canvas(2 * T, 3 * T)
    box(c, 1, 2, 62, 92, 5, "oak", "dkwood")
    rng = rng_for("books")
    colours = ["blood", "dblood", "moss", "slate", "bruise", "mud", "dusk", "mossdk", "rust", "paper"]
    for shelf in range(4):
        y0 = 10 + shelf * 20
        c.rect(4, y0, 56, 17, "ink")
        x = 5
        while x < 58:
            bw = rng.choice([2, 3, 3, 4])
            bh = rng.randrange(10, 16)
            if rng.random() < 0.12:
                x += bw
                continue
            col = rng.choice(colours)
            if x + bw > 59:
                break
            c.rect(x, y0 + 17 - bh, bw, bh, col)
            c.vline(x, y0 + 17 - bh, bh, step(col, 1))
            c.set(x + bw // 2, y0 + 17 - bh + 3, "paper" if col != "paper" else "dirt")
            x += bw
        c.hline(3, y0 + 17, 58, "oak")
        c.hline(3, y0 + 18, 58, "wood")
        c.hline(3, y0 + 19, 58, "ink")
    c.set(50, 42, "ghost")  # a pair of glass eyes between the books
    c.set(53, 42, "ghost")
    return c


def grandfather_clock():
    c = Canvas(T, 3 * T)
    box(c, 6, 4, 20, 90, 4, "oak", "wood")
    c.rect(4, 2, 24, 5, "dkwood")
    c.frame(4, 2, 24, 5, "ink")
    c.hline(5, 3, 22, "oak")
    c.ellipse(16, 18, 8, 8, "bone", outline="ink")
    c.ellipse(16, 18, 6, 6, "pale")
    c.ellipse(16, 18, 6, 6, "bone")
    for a, b in ((16, 12), (22, 18), (16, 24), (10, 18)):
        c.set(a, b, "ink")
    c.line(16, 18, 16, 14, "ink")
    c.line(16, 18, 19, 20, "blood")
    c.rect(10, 32, 12, 46, "ink")
    c.frame(9, 31, 14, 48, "dkwood")
    c.vline(16, 33, 30, "dusk")
    c.ellipse(16, 66, 4, 4, "candle", outline="oak")
    c.set(15, 65, "flame")
    c.rect(8, 86, 16, 8, "dkwood")
    c.frame(8, 86, 16, 8, "ink")
    return c


def bed(blanket="blood"):
    c = Canvas(2 * T, 3 * T)
    # headboard
    c.rect(2, 0, 60, 14, "dkwood")
    c.hline(3, 1, 58, "oak")
    c.frame(2, 0, 60, 14, "ink")
    for x in range(8, 60, 10):
        c.vline(x, 3, 9, "wood")
    # mattress and pillows
    c.rect(4, 12, 56, 78, "pale")
    c.frame(4, 12, 56, 78, "ink")
    for px in (8, 34):
        c.rect(px, 16, 22, 12, "bone")
        c.frame(px, 16, 22, 12, "fog")
        c.hline(px + 1, 27, 20, "fog")
    # blanket with a fold
    c.rect(5, 32, 54, 57, blanket)
    c.hline(5, 32, 54, step(blanket, 1))
    c.hline(5, 33, 54, "pale")
    c.hline(5, 36, 54, step(blanket, -1))
    rng = rng_for("bed", blanket)
    for _ in range(7):
        x = rng.randrange(8, 52)
        y = rng.randrange(42, 82)
        c.line(x, y, x + rng.randrange(4, 9), y + rng.randrange(-2, 3), step(blanket, -1))
    c.vline(58, 32, 57, step(blanket, -1))
    c.hline(4, 89, 56, "ink")
    c.rect(4, 90, 4, 4, "dkwood")
    c.rect(56, 90, 4, 4, "dkwood")
    shadow_below(c, 8, 90, 48)
    return c


def child_bed():
    c = Canvas(T, 2 * T)
    c.rect(2, 0, 28, 10, "oak")
    c.frame(2, 0, 28, 10, "ink")
    for x in range(6, 28, 5):
        c.vline(x, 2, 7, "wood")
    c.rect(3, 9, 26, 50, "pale")
    c.frame(3, 9, 26, 50, "ink")
    c.rect(7, 12, 18, 8, "bone")
    c.rect(4, 22, 24, 36, "lilac")
    c.hline(4, 22, 24, "pale")
    for j in range(26, 58, 6):
        for i in range(6, 28, 6):
            c.set(i, j, "bruise")
    c.rect(3, 59, 3, 4, "dkwood")
    c.rect(26, 59, 3, 4, "dkwood")
    return c


def table(cloth=None, w=2, h=2, key="t"):
    c = Canvas(w * T, h * T)
    W, H = w * T, h * T
    top_h = H - 14
    c.rect(2, 4, W - 4, top_h - 4, "oak")
    planks(c, 3, 5, W - 6, top_h - 7, "oak", ("table", key), plank=6, gap="wood", grain="wood", lit="ltoak")
    c.frame(2, 4, W - 4, top_h - 4, "ink")
    c.rect(2, top_h, W - 4, 4, "wood")
    c.hline(2, top_h, W - 4, "dkwood")
    c.frame(2, top_h - 1, W - 4, 5, "ink")
    for lx in (4, W - 8):
        c.rect(lx, top_h + 4, 4, 9, "dkwood")
        c.vline(lx, top_h + 4, 9, "wood")
        c.frame(lx, top_h + 4, 4, 9, "ink")
    shadow_below(c, 6, H - 2, W - 12)
    if cloth:
        c.rect(8, 6, W - 16, top_h - 6, cloth)
        c.rect(8, top_h, W - 16, 6, cloth)
        c.frame(8, 6, W - 16, top_h, "ink")
        for i in range(9, W - 9, 4):
            c.set(i, top_h + 5, step(cloth, -1))
            c.set(i + 1, top_h + 4, step(cloth, -1))
        c.hline(9, 7, W - 18, step(cloth, 1))
        for j in range(10, top_h - 3, 6):
            for i in range(12, W - 12, 6):
                c.set(i, j, step(cloth, -1))
        # what was left on it: a plate, a glass, a candle burnt down
        c.ellipse(W // 2 - 8, top_h // 2 + 2, 5, 3, "bone", outline="fog")
        c.ellipse(W // 2 - 8, top_h // 2 + 2, 2, 1, "pale")
        c.rect(W // 2 + 6, top_h // 2 - 4, 3, 6, "bone")
        flame(c, W // 2 + 7, top_h // 2 - 8)
        c.rect(W // 2 + 12, top_h // 2 + 1, 3, 4, "ghost")
        c.set(W // 2 + 12, top_h // 2 + 1, "glow")
        if w >= 3:
            c.ellipse(W // 2 + 24, top_h // 2 + 2, 5, 3, "bone", outline="fog")
            c.set(W // 2 + 24, top_h // 2 + 2, "blood")
            c.ellipse(W // 2 - 28, top_h // 2 + 2, 5, 3, "bone", outline="fog")
    return c


def chair(facing):
    c = Canvas(T, T)
    if facing == "down":  # seen from the front: seat and the back behind it
        c.rect(8, 2, 16, 14, "wood")
        c.frame(8, 2, 16, 14, "ink")
        for x in (12, 16, 20):
            c.vline(x, 4, 11, "dkwood")
        c.hline(9, 3, 14, "oak")
        box(c, 7, 15, 18, 11, 6, "oak", "wood")
        c.rect(8, 26, 3, 5, "dkwood")
        c.rect(21, 26, 3, 5, "dkwood")
    elif facing == "up":  # seen from behind: the back hides the seat
        box(c, 7, 12, 18, 12, 6, "oak", "wood")
        c.rect(8, 24, 3, 6, "dkwood")
        c.rect(21, 24, 3, 6, "dkwood")
        c.rect(8, 4, 16, 14, "wood")
        c.frame(8, 4, 16, 14, "ink")
        c.hline(9, 5, 14, "oak")
        c.hline(9, 10, 14, "dkwood")
    else:
        left = facing == "left"
        c.rect(8, 14, 16, 8, "oak")
        c.frame(8, 14, 16, 8, "ink")
        bx = 21 if left else 8
        c.rect(bx, 2, 3, 20, "wood")
        c.frame(bx, 2, 3, 20, "ink")
        c.rect(9, 22, 3, 8, "dkwood")
        c.rect(20, 22, 3, 8, "dkwood")
        c.hline(9, 15, 14, "ltoak")
    shadow_below(c, 8, 30, 16)
    return c


def sofa(colour="bruise"):
    c = Canvas(2 * T, 2 * T)
    c.rect(2, 4, 60, 26, colour)
    c.frame(2, 4, 60, 26, "ink")
    c.hline(3, 5, 58, step(colour, 1))
    for x in (22, 42):
        c.vline(x, 8, 20, step(colour, -1))
    c.rect(0, 16, 8, 38, step(colour, -1))
    c.rect(56, 16, 8, 38, step(colour, -1))
    c.frame(0, 16, 8, 38, "ink")
    c.frame(56, 16, 8, 38, "ink")
    c.rect(8, 28, 48, 20, colour)
    c.hline(8, 28, 48, step(colour, 1))
    c.vline(31, 29, 18, step(colour, -1))
    c.rect(8, 48, 48, 6, step(colour, -1))
    c.frame(8, 28, 48, 26, "ink")
    c.rect(3, 54, 3, 4, "dkwood")
    c.rect(58, 54, 3, 4, "dkwood")
    shadow_below(c, 4, 58, 56)
    c.set(40, 36, "dblood")
    c.set(41, 37, "dblood")
    return c


def armchair(colour="blood"):
    c = Canvas(T, 2 * T)
    c.rect(4, 10, 24, 24, colour)
    c.frame(4, 10, 24, 24, "ink")
    c.hline(5, 11, 22, step(colour, 1))
    c.rect(1, 24, 6, 30, step(colour, -1))
    c.rect(25, 24, 6, 30, step(colour, -1))
    c.frame(1, 24, 6, 30, "ink")
    c.frame(25, 24, 6, 30, "ink")
    c.rect(7, 34, 18, 20, colour)
    c.hline(7, 34, 18, step(colour, 1))
    c.frame(7, 34, 18, 20, "ink")
    c.rect(3, 54, 3, 5, "dkwood")
    c.rect(26, 54, 3, 5, "dkwood")
    shadow_below(c, 4, 59, 24)
    return c


def piano():
    c = Canvas(2 * T, 2 * T)
    box(c, 1, 6, 62, 52, 6, "wood", "dkwood")
    c.rect(4, 14, 56, 16, "ink")
    c.rect(5, 15, 54, 2, "dkwood")
    c.frame(22, 18, 20, 10, "paper")
    c.rect(23, 19, 18, 8, "paper")
    for y in (21, 23, 25):
        c.hline(24, y, 16, "dirt")
    c.rect(2, 30, 60, 8, "bone")
    for x in range(3, 62, 4):
        c.vline(x, 30, 8, "fog")
    for x in range(5, 60, 8):
        c.rect(x, 30, 2, 5, "ink")
        c.rect(x + 4, 30, 2, 5, "ink")
    c.hline(2, 38, 60, "ink")
    c.set(41, 34, "blood")
    c.rect(8, 52, 4, 10, "dkwood")
    c.rect(52, 52, 4, 10, "dkwood")
    flame(c, 6, 2)
    c.rect(5, 6, 3, 4, "bone")
    return c


def fireplace(lit=True):
    c = Canvas(2 * T, 2 * T)
    c.rect(0, 8, 64, 56, "slate")
    for j in range(8, 64, 6):
        off = (j // 6) % 2 * 6
        for i in range(-off, 64, 12):
            c.hline(max(0, i), j, 12, "dusk")
            c.vline(max(0, i), j, 6, "shadow")
    c.frame(0, 8, 64, 56, "ink")
    c.rect(0, 4, 64, 7, "dkwood")
    c.hline(0, 4, 64, "oak")
    c.frame(0, 4, 64, 7, "ink")
    c.rect(14, 30, 36, 34, "ink")
    c.ellipse(32, 31, 18, 8, "ink")
    if lit:
        c.rect(18, 56, 28, 5, "dkwood")
        rng = rng_for("embers")
        for _ in range(40):
            x, y = rng.randrange(18, 46), rng.randrange(48, 60)
            c.set(x, y, rng.choice(["rust", "blood", "candle", "fblood"]))
        for x, h in ((24, 10), (30, 14), (36, 9), (40, 6)):
            c.vline(x, 58 - h, h, "rust")
            c.vline(x + 1, 60 - h, h - 2, "candle")
            c.set(x, 57 - h, "flame")
    c.set(10, 2, "bone")
    c.rect(50, 0, 4, 5, "bone")
    flame(c, 51, -2)
    return c


def counter_body():
    """The counter top against the wall over the front of the cupboard below it (1 x 2)."""
    c = Canvas(T, 2 * T)
    c.rect(0, 14, T, 8, "fog")
    c.hline(0, 14, T, "pale")
    c.hline(0, 21, T, "slate")
    c.frame(0, 13, T, 10, "ink")
    c.rect(0, 23, T, 39, "wood")
    c.frame(0, 22, T, 40, "ink")
    return c


def counter(kind):
    """Kitchen pieces, 1 x 2: counter top against the wall over a cupboard front."""
    c = counter_body()
    c.frame(3, 26, 26, 32, "dkwood")
    c.hline(4, 27, 24, "oak")
    if kind == "stove":
        c.rect(0, 23, T, 39, "slate")
        c.frame(0, 22, T, 40, "ink")
        c.rect(5, 30, 22, 18, "ink")
        c.frame(5, 30, 22, 18, "dusk")
        c.hline(6, 40, 20, "rust")
        for x in (9, 23):
            c.ellipse(x, 17, 4, 2, "shadow", outline="ink")
        c.rect(7, 52, 18, 3, "dusk")
    elif kind == "sink":
        c.rect(5, 15, 22, 6, "slate")
        c.frame(5, 15, 22, 6, "ink")
        c.rect(14, 8, 3, 8, "fog")
        c.set(15, 7, "pale")
        c.vline(15, 16, 4, "moon")
        knob(c, 14, 40)
    elif kind == "drawer":
        for y in (30, 42):
            c.frame(4, y, 24, 10, "dkwood")
            knob(c, 15, y + 4)
    else:
        knob(c, 25, 40)
        knob(c, 6, 40)
        c.vline(16, 26, 32, "dkwood")
    c.rect(0, 0, T, 13, None)
    if kind == "counter":
        c.rect(6, 7, 8, 7, "dusk")
        c.frame(6, 7, 8, 7, "ink")
        c.rect(18, 9, 6, 5, "bone")
        c.frame(18, 9, 6, 5, "ink")
    shadow_below(c, 0, 62, T)
    return c


def bathtub():
    c = Canvas(2 * T, 2 * T)
    c.rect(1, 4, 62, 50, "pale")
    c.frame(1, 4, 62, 50, "ink")
    c.hline(2, 5, 60, "bone")
    c.rect(6, 9, 52, 34, "slate")
    c.frame(6, 9, 52, 34, "fog")
    c.rect(8, 18, 48, 24, "dblood")
    c.dither(8, 18, 48, 3, "dblood", "blood", 2)
    c.set(20, 25, "blood")
    c.set(36, 30, "blood")
    c.hline(2, 46, 60, "fog")
    for x in (4, 54):
        c.rect(x, 54, 6, 6, "fog")
        c.frame(x, 54, 6, 6, "ink")
    c.rect(30, 4, 4, 6, "fog")
    shadow_below(c, 4, 60, 56)
    return c


def toilet():
    c = Canvas(T, 2 * T)
    c.rect(8, 10, 16, 14, "pale")
    c.frame(8, 10, 16, 14, "ink")
    c.hline(9, 11, 14, "bone")
    c.ellipse(16, 36, 10, 10, "pale", outline="ink")
    c.ellipse(16, 36, 6, 6, "slate")
    c.ellipse(16, 37, 4, 4, "dblood")
    c.rect(11, 44, 10, 12, "fog")
    c.frame(11, 44, 10, 12, "ink")
    shadow_below(c, 10, 56, 12)
    return c


def basin():
    c = Canvas(T, 2 * T)
    c.rect(6, 0, 20, 18, "shadow")
    c.frame(6, 0, 20, 18, "oak")
    c.rect(8, 2, 16, 14, "slate")
    c.line(9, 14, 22, 3, "moon")
    c.line(12, 15, 23, 6, "ghost")
    c.line(10, 4, 16, 10, "ink")  # a crack through the mirror
    c.line(16, 10, 21, 8, "ink")
    c.ellipse(16, 30, 11, 6, "pale", outline="ink")
    c.ellipse(16, 30, 7, 3, "slate")
    c.rect(13, 35, 6, 20, "fog")
    c.frame(13, 35, 6, 20, "ink")
    c.rect(15, 21, 2, 5, "fog")
    shadow_below(c, 12, 56, 8)
    return c


def plant(dead=True):
    c = Canvas(T, 2 * T)
    rng = rng_for("plant", dead)
    leaves = ["mossdk", "moss", "dirt"] if dead else ["moss", "grass", "lichen"]
    for _ in range(36):
        a = rng.uniform(-1.2, 1.2)
        ln = rng.randrange(8, 22)
        x0, y0 = 16, 42
        import math
        x1, y1 = int(x0 + math.sin(a) * ln), int(y0 - math.cos(a) * ln * 1.4)
        c.line(x0, y0, x1, y1, rng.choice(leaves))
        c.set(x1, y1, step(rng.choice(leaves), 1))
    c.rect(9, 42, 14, 16, "rust")
    c.rect(8, 40, 16, 4, "blood")
    c.frame(8, 40, 16, 4, "ink")
    c.frame(9, 43, 14, 15, "ink")
    c.vline(10, 44, 13, "fblood")
    shadow_below(c, 9, 58, 14)
    return c


def candelabrum():
    c = Canvas(T, 2 * T)
    c.vline(15, 20, 36, "fog")
    c.vline(16, 20, 36, "slate")
    c.line(7, 20, 15, 28, "slate")
    c.line(24, 20, 16, 28, "slate")
    c.rect(11, 54, 10, 4, "slate")
    c.frame(10, 53, 12, 6, "ink")
    for x in (7, 16, 24):
        c.rect(x - 1, 13, 3, 7, "bone")
        c.vline(x - 1, 13, 7, "pale")
        flame(c, x, 8)
        c.set(x + 1, 19, "paper")
    glow(c, 16, 12, 10)
    shadow_below(c, 10, 59, 12)
    return c


def crate(stack=False):
    c = Canvas(T, 2 * T if stack else T)
    ys = [T, 4] if stack else [2]
    for y in ys:
        box(c, 2, y, 28, 28, 7, "oak", "wood")
        c.line(4, y + 9, 27, y + 26, "dkwood")
        c.line(4, y + 26, 27, y + 9, "dkwood")
        c.frame(3, y + 8, 26, 19, "dkwood")
    return c


def dresser():
    c = Canvas(T, 2 * T)
    c.rect(5, 0, 22, 22, "dkwood")
    c.frame(5, 0, 22, 22, "ink")
    c.ellipse(16, 11, 8, 9, "slate", outline="oak")
    c.line(12, 16, 19, 6, "moon")
    box(c, 1, 22, 30, 36, 5, "oak", "wood")
    for y in (30, 40, 50):
        c.frame(4, y, 24, 8, "dkwood")
        knob(c, 15, y + 3)
    shadow_below(c, 2, 58, 28)
    return c


def bedside():
    c = Canvas(T, T)
    box(c, 6, 10, 20, 20, 5, "oak", "wood")
    c.frame(9, 17, 14, 8, "dkwood")
    knob(c, 15, 20)
    c.rect(14, 5, 3, 6, "bone")
    flame(c, 15, 1)
    return c


def rug(colour="bruise"):
    c = Canvas(3 * T, 2 * T)
    s = c.ellipse(48, 32, 44, 27, colour, outline="ink")
    c.ellipse(48, 32, 38, 22, step(colour, -1))
    c.ellipse(48, 32, 36, 20, colour)
    c.ellipse(48, 32, 20, 10, step(colour, 1))
    c.ellipse(48, 32, 17, 8, colour)
    for k in range(0, 96, 6):
        if (k, 5) in s:
            c.set(k, 5, step(colour, 1))
    return c


def desk():
    c = Canvas(2 * T, 2 * T)
    box(c, 1, 6, 62, 50, 22, "wood", "dkwood")
    planks(c, 2, 7, 60, 20, "wood", "desk", plank=5)
    c.frame(1, 6, 62, 22, "ink")
    c.rect(6, 10, 14, 10, "paper")
    c.frame(6, 10, 14, 10, "dirt")
    for y in (12, 14, 16):
        c.hline(8, y, 10, "dkwood")
    c.rect(24, 12, 10, 6, "ink")
    c.line(36, 10, 42, 20, "dkwood")
    c.rect(48, 8, 3, 8, "bone")
    flame(c, 49, 3)
    glow(c, 49, 10, 9)
    for y in (34, 44):
        c.frame(40, y, 18, 8, "wood")
        knob(c, 48, y + 3)
    c.rect(6, 32, 28, 20, "ink")
    shadow_below(c, 2, 56, 60)
    return c


def window(wide=False, curtains="blood"):
    w = 2 * T if wide else T
    c = Canvas(w, T)
    c.rect(3, 3, w - 6, 24, "oak")
    c.frame(3, 3, w - 6, 24, "ink")
    c.rect(6, 6, w - 12, 18, "shadow")
    c.vgradient(6, 6, w - 12, 18, ["shadow", "slate", "moon"])
    c.set(10, 9, "glow")
    c.set(w - 12, 12, "bone")
    c.vline(w // 2, 6, 18, "oak")
    c.hline(6, 14, w - 12, "oak")
    c.line(8, 22, w - 10, 8, "ghost") if wide else c.line(8, 22, 14, 8, "ghost")
    c.rect(1, 26, w - 2, 4, "ltoak")
    c.frame(1, 26, w - 2, 4, "ink")
    if curtains:
        for x0 in (1, w - 8):
            c.rect(x0, 1, 7, 26, curtains)
            c.vline(x0 + 2, 2, 24, step(curtains, -1))
            c.vline(x0 + 5, 2, 24, step(curtains, -1))
            c.vline(x0 + 1, 2, 24, step(curtains, 1))
            c.frame(x0, 1, 7, 26, "ink")
        c.rect(0, 0, w, 2, "dkwood")
    return c


def painting(kind):
    c = Canvas(T, T)
    c.rect(5, 4, 22, 22, "oak")
    c.frame(5, 4, 22, 22, "ink")
    c.hline(6, 5, 20, "candle")
    c.rect(8, 7, 16, 16, "shadow")
    if kind == "portrait":
        c.vgradient(8, 7, 16, 16, ["dblood", "shadow"])
        c.ellipse(16, 13, 4, 5, "skinsh")
        c.rect(11, 17, 10, 6, "ink")
        c.set(14, 12, "ink")
        c.set(18, 12, "ink")
        c.set(14, 13, "fblood")  # the eyes have been scratched out
        c.set(18, 13, "fblood")
    elif kind == "landscape":
        c.vgradient(8, 7, 16, 10, ["shadow", "moon"])
        c.rect(8, 17, 16, 6, "mossdk")
        c.set(19, 9, "bone")
        c.line(8, 17, 14, 13, "mossdk")
        c.line(14, 13, 18, 17, "mossdk")
    elif kind == "family":
        c.rect(8, 7, 16, 16, "mud")
        for x, h in ((11, 7), (16, 9), (20, 5)):
            c.rect(x - 1, 22 - h, 3, h, "dkwood")
            c.ellipse(x, 21 - h, 2, 2, "skinsh")
        c.line(18, 7, 23, 12, "ink")
        c.rect(20, 12, 3, 3, "ink")  # one face burnt away
    elif kind == "moth":
        c.rect(8, 7, 16, 16, "paper")
        c.ellipse(12, 14, 4, 5, "mud")
        c.ellipse(20, 14, 4, 5, "mud")
        c.vline(16, 10, 10, "dkwood")
        c.set(12, 14, "ink")
        c.set(20, 14, "ink")
        c.set(15, 9, "dkwood")
        c.set(17, 9, "dkwood")
    c.set(16, 1, "fog")
    c.line(16, 1, 8, 4, "fog")
    c.line(16, 1, 24, 4, "fog")
    return c


def mirror():
    c = Canvas(T, 2 * T)
    c.ellipse(16, 30, 12, 26, "oak", outline="ink")
    c.ellipse(16, 30, 9, 23, "slate")
    c.vgradient(8, 10, 17, 42, ["shadow", "slate", "moon"])
    s = c.ellipse(16, 30, 9, 23, "slate")
    for (i, j) in s:
        t = (j - 8) / 46
        c.set(i, j, "moon" if (i + j) % 7 == 0 and t > 0.5 else ("slate" if t > 0.3 else "shadow"))
    c.line(10, 44, 21, 14, "ghost")
    c.line(13, 46, 22, 24, "glow")
    c.set(15, 22, "fblood")
    c.set(18, 22, "fblood")
    return c


def wall_clock():
    c = Canvas(T, T)
    c.ellipse(16, 14, 10, 10, "oak", outline="ink")
    c.ellipse(16, 14, 8, 8, "bone")
    for a, b in ((16, 7), (23, 14), (16, 21), (9, 14)):
        c.set(a, b, "ink")
    c.line(16, 14, 16, 9, "ink")
    c.line(16, 14, 12, 17, "ink")
    c.vline(16, 24, 6, "candle")
    c.ellipse(16, 29, 2, 2, "candle", outline="oak")
    return c


def sconce():
    c = Canvas(T, T)
    c.rect(13, 14, 6, 8, "slate")
    c.frame(13, 14, 6, 8, "ink")
    c.rect(14, 8, 4, 7, "bone")
    flame(c, 15, 3, big=True)
    for j in range(0, 30):
        for i in range(4, 28):
            if (i - 15) ** 2 + (j - 8) ** 2 < 110 and (i + j) % 4 == 0 and not c.get(i, j):
                c.set(i, j, "candle")
    return c


def doll_shelf():
    c = Canvas(2 * T, T)
    c.rect(2, 20, 60, 4, "oak")
    c.frame(2, 20, 60, 4, "ink")
    c.rect(6, 24, 3, 5, "dkwood")
    c.rect(55, 24, 3, 5, "dkwood")
    for k, (x, dress) in enumerate(((10, "blood"), (24, "lilac"), (38, "moss"), (52, "bone"))):
        c.rect(x - 4, 12, 9, 8, dress)
        c.frame(x - 4, 12, 9, 8, "ink")
        c.ellipse(x + 0.5, 8, 4, 4, "bone", outline="ink")
        c.set(x - 1, 8, "ink")
        c.set(x + 2, 8, "ink" if k != 2 else "fblood")
        c.hline(x - 3, 4, 8, "dkwood" if k % 2 else "candle")
    return c


def door(kind="wood"):
    c = Canvas(T, 2 * T)
    c.rect(2, 4, 28, 60, "dkwood")
    c.frame(2, 4, 28, 60, "ink")
    c.hline(3, 5, 26, "oak")
    if kind == "open":
        c.rect(6, 8, 20, 56, "void")
        c.vgradient(6, 40, 20, 24, ["void", "ink"])
        return c
    base = {"wood": "wood", "dark": "dkwood", "red": "dblood", "white": "fog"}[kind]
    c.rect(5, 8, 22, 56, base)
    c.frame(5, 8, 22, 56, "ink")
    for y0 in (12, 38):
        c.frame(8, y0, 16, 20, step(base, -1))
        c.hline(9, y0 + 1, 14, step(base, 1))
        c.vline(9, y0 + 1, 18, step(base, 1))
    knob(c, 23, 36)
    c.rect(22, 38, 3, 3, "ink")
    c.dither(5, 60, 22, 4, base, "ink", 2)
    return c


def double_door():
    c = Canvas(2 * T, 2 * T)
    c.rect(2, 2, 60, 62, "dkwood")
    c.frame(2, 2, 60, 62, "ink")
    c.ellipse(32, 10, 28, 8, "dkwood")
    for x0 in (6, 33):
        c.rect(x0, 10, 25, 54, "wood")
        c.frame(x0, 10, 25, 54, "ink")
        c.frame(x0 + 3, 14, 19, 20, "dkwood")
        c.frame(x0 + 3, 38, 19, 22, "dkwood")
        c.hline(x0 + 4, 15, 17, "oak")
    knob(c, 28, 38)
    knob(c, 36, 38)
    return c


def stairs_up():
    """A flight going up and away, cut into the wall's face."""
    c = Canvas(2 * T, 2 * T)
    c.rect(0, 0, 64, 64, "ink")
    for k in range(8):
        y = 60 - k * 8
        shade = ["oak", "wood", "wood", "dkwood", "dkwood", "ink", "ink", "void"][k]
        c.rect(4, y - 6, 56, 6, shade)
        c.hline(4, y - 6, 56, step(shade, 1) if shade not in ("ink", "void") else "shadow")
    c.rect(0, 0, 4, 64, "dkwood")
    c.rect(60, 0, 4, 64, "dkwood")
    c.vline(3, 0, 64, "oak")
    c.frame(0, 0, 64, 64, "ink")
    return c


def stairs_down():
    c = Canvas(2 * T, 2 * T)
    c.rect(0, 0, 64, 64, "void")
    for k in range(7):
        y = 2 + k * 9
        shade = ["oak", "wood", "wood", "dkwood", "dkwood", "ink", "void"][k]
        c.rect(6, y, 52, 7, shade)
        c.hline(6, y, 52, step(shade, 1) if shade not in ("ink", "void") else "shadow")
    c.rect(0, 0, 6, 64, "dkwood")
    c.rect(58, 0, 6, 64, "dkwood")
    c.vline(1, 0, 64, "oak")
    c.vline(59, 0, 64, "oak")
    c.frame(0, 0, 64, 64, "ink")
    return c


def cobweb(corner):
    c = Canvas(T, T)
    import math
    for k in range(5):
        a = k * (math.pi / 2) / 4
        c.line(0, 0, int(math.cos(a) * 30), int(math.sin(a) * 30), "fog")
    for r in (8, 15, 22):
        pts = [(int(math.cos(k * math.pi / 8) * r), int(math.sin(k * math.pi / 8) * r)) for k in range(5)]
        for p, q in zip(pts, pts[1:]):
            c.line(p[0], p[1], q[0], q[1], "dusk")
    return c if corner == "nw" else c.flip_h()


def decal(kind, key="0"):
    c = Canvas(T, T)
    rng = rng_for("decal", kind, key)
    if kind == "blood":
        c.ellipse(15, 17, 10, 6, "dblood")
        c.ellipse(14, 16, 7, 4, "blood")
        c.set(12, 15, "fblood")
        for _ in range(6):
            c.set(rng.randrange(2, 30), rng.randrange(6, 28), "dblood")
    elif kind == "papers":
        for _ in range(3):
            x, y = rng.randrange(3, 18), rng.randrange(4, 18)
            c.rect(x, y, 10, 8, "paper")
            c.frame(x, y, 10, 8, "dirt")
            c.hline(x + 2, y + 3, 6, "mud")
    elif kind == "glass":
        for _ in range(9):
            x, y = rng.randrange(4, 28), rng.randrange(8, 28)
            c.set(x, y, "ghost")
            c.set(x + 1, y, "moon")
    elif kind == "dust":
        c.speckle(0, 0, T, T, "dusk", 0.05, rng)
    elif kind == "steps":
        for k in range(3):
            x, y = 8 + (k % 2) * 10, 26 - k * 10
            c.rect(x, y, 4, 5, "dblood")
            c.set(x + 1, y - 1, "dblood")
    elif kind == "hole":
        c.ellipse(16, 16, 13, 10, "void", outline="dkwood")
        c.ellipse(16, 15, 10, 7, "void")
        for (a, b) in ((4, 10), (26, 12), (8, 24), (24, 22)):
            c.line(16, 16, a, b, "void")
            c.set(a, b, "oak")
    elif kind == "toys":
        c.rect(6, 18, 8, 8, "blood")
        c.frame(6, 18, 8, 8, "ink")
        c.set(9, 21, "bone")
        c.ellipse(22, 14, 5, 5, "moon", outline="ink")
        c.hline(19, 14, 7, "bone")
    return c


def rocking_horse():
    c = Canvas(T, T)
    c.ellipse(16, 27, 13, 4, None)
    c.line(4, 26, 16, 30, "dkwood")
    c.line(16, 30, 28, 26, "dkwood")
    c.rect(9, 12, 14, 7, "bone")
    c.frame(9, 12, 14, 7, "ink")
    c.rect(20, 6, 6, 8, "bone")
    c.frame(20, 6, 6, 8, "ink")
    c.set(23, 8, "ink")
    c.vline(19, 7, 6, "blood")
    for x in (10, 21):
        c.line(x, 19, x - 2, 28, "ink")
    c.rect(13, 10, 5, 3, "blood")
    return c


def toy_box():
    c = Canvas(T, T)
    box(c, 3, 8, 26, 21, 6, "lilac", "bruise", ramp="violet")
    c.set(10, 18, "candle")
    c.set(18, 20, "moon")
    c.set(23, 17, "candle")
    c.rect(12, 4, 5, 5, "bone")
    c.frame(12, 4, 5, 5, "ink")
    return c


def coat_rack():
    c = Canvas(T, 2 * T)
    c.vline(16, 8, 48, "dkwood")
    c.vline(15, 8, 48, "wood")
    c.hline(10, 56, 12, "dkwood")
    c.rect(8, 14, 8, 24, "slate")
    c.frame(8, 14, 8, 24, "ink")
    c.rect(17, 12, 7, 16, "dblood")
    c.frame(17, 12, 7, 16, "ink")
    c.ellipse(16, 7, 5, 2, "ink")
    return c
