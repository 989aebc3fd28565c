"""Pixel-art primitives over the night palette: the one kit of the art's drawing scripts.

The routines every picture shares live here: the palette read from assets-src/palette.gpl, the
ordered dithering, the one-pixel line, the walk along a shading ramp, the PNG writer. The map art
draws on the Canvas below, where every colour is a palette name, so nothing drawn can leave the
palette; the sprites and screens of assets-src/art draw through pix.py, a canvas in layout units
over these same routines. Light comes from the top left: shade() and bevel() put the highlight
there and the shadow on the bottom right.
"""

import os
import random

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Short names for the 32 palette entries, in file order.
NAMES = [
    "void", "ink", "shadow", "slate", "dusk", "fog", "pale", "bone",
    "dkwood", "wood", "oak", "ltoak", "dblood", "blood", "fblood", "rust",
    "mossdk", "moss", "grass", "lichen", "dirt", "mud", "paper", "candle",
    "flame", "moon", "ghost", "glow", "skinsh", "skin", "bruise", "lilac",
]


def read_palette():
    """The palette's colours in file order, each with the name the file gives it."""
    path = os.path.join(ROOT, "assets-src", "palette.gpl")
    colours = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and all(p.isdigit() for p in parts[:3]):
                colours.append((" ".join(parts[3:]), tuple(int(p) for p in parts[:3])))
    if len(colours) != len(NAMES):
        raise SystemExit("palette.gpl has %d colours, the art expects %d" % (len(colours), len(NAMES)))
    return colours


PALETTE = dict(zip(NAMES, (rgb for _, rgb in read_palette())))

# Ramps from dark to light; shading walks along them.
RAMPS = {
    "stone": ["ink", "shadow", "slate", "dusk", "fog", "pale", "bone"],
    "wood": ["ink", "dkwood", "wood", "oak", "ltoak", "paper"],
    "blood": ["ink", "dblood", "blood", "fblood", "rust"],
    "green": ["ink", "mossdk", "moss", "grass", "lichen"],
    "earth": ["ink", "dkwood", "dirt", "mud", "paper"],
    "light": ["oak", "ltoak", "candle", "flame"],
    "cold": ["shadow", "slate", "moon", "ghost", "glow"],
    "skin": ["dkwood", "skinsh", "skin", "candle"],
    "violet": ["ink", "shadow", "bruise", "lilac", "pale"],
}


def walk(ramps, colour, n):
    """The colour n steps lighter (n > 0) or darker (n < 0) on the first ramp that holds it."""
    for r in ramps:
        if colour in r:
            i = max(0, min(len(r) - 1, r.index(colour) + n))
            return r[i]
    return colour


def step(colour, n, ramp=None):
    """The colour n steps lighter (n > 0) or darker (n < 0) on its ramp."""
    return walk([RAMPS[ramp]] if ramp else list(RAMPS.values()), colour, n)


BAYER2 = [[0, 2], [3, 1]]
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def ordered(x, y, level, m=BAYER4):
    """True where the second colour of a mix `level` (0..1) goes, by the matrix `m`."""
    n = len(m)
    return level * n * n > m[y % n][x % n] + 0.5


def line_points(x0, y0, x1, y1):
    """The pixels of a one-pixel line from (x0, y0) to (x1, y1), both ends included."""
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        yield x0, y0
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path


class Canvas:
    """An RGBA picture drawn with palette names; None means transparent."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        self.px = self.im.load()
        if fill:
            self.rect(0, 0, w, h, fill)

    # -- single pixels ------------------------------------------------------------------------
    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            if c is None:
                self.px[x, y] = (0, 0, 0, 0)
            else:
                r, g, b = PALETTE[c]
                self.px[x, y] = (r, g, b, 255)

    def get(self, x, y):
        """Palette name at (x, y), or None when transparent or outside."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return None
        r, g, b, a = self.px[x, y]
        if a == 0:
            return None
        return _REVERSE.get((r, g, b))

    # -- shapes -------------------------------------------------------------------------------
    def rect(self, x, y, w, h, c):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, c)

    def frame(self, x, y, w, h, c):
        self.hline(x, y, w, c)
        self.hline(x, y + h - 1, w, c)
        self.vline(x, y, h, c)
        self.vline(x + w - 1, y, h, c)

    def hline(self, x, y, w, c):
        for i in range(x, x + w):
            self.set(i, y, c)

    def vline(self, x, y, h, c):
        for j in range(y, y + h):
            self.set(x, j, c)

    def line(self, x0, y0, x1, y1, c):
        for x, y in line_points(x0, y0, x1, y1):
            self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, outline=None):
        """Filled ellipse centred on (cx, cy) (half-pixel centres allowed)."""
        pts = []
        for j in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for i in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (i + 0.5 - cx) / max(rx, 0.01)
                dy = (j + 0.5 - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    pts.append((i, j))
        s = set(pts)
        for i, j in pts:
            edge = any((i + a, j + b) not in s for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            self.set(i, j, outline if (outline and edge) else c)
        return s

    def poly(self, points, c):
        """Filled polygon (even-odd scanline fill)."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            n = len(points)
            for k in range(n):
                (x0, y0), (x1, y1) = points[k], points[(k + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.set(x, y, c)

    # -- textures -----------------------------------------------------------------------------
    def dither(self, x, y, w, h, c1, c2, level, ox=0, oy=0):
        """Ordered 2 x 2 dither: level 0..4 quarters of c2 over c1 (None keeps what is there)."""
        for j in range(y, y + h):
            for i in range(x, x + w):
                t = BAYER2[(j + oy) % 2][(i + ox) % 2]
                c = c2 if t < level else c1
                if c is not None:
                    self.set(i, j, c)

    def vgradient(self, x, y, w, h, colours):
        """Top-to-bottom blend through colours with 4 x 4 ordered dithering between bands."""
        n = len(colours) - 1
        for j in range(y, y + h):
            t = (j - y) / max(1, h - 1) * n
            k = min(int(t), n - 1) if n > 0 else 0
            f = t - k
            for i in range(x, x + w):
                self.set(i, j, colours[min(k + 1, n)] if ordered(i, j, f) else colours[k])

    def speckle(self, x, y, w, h, colour, density, rng, mask=None):
        for j in range(y, y + h):
            for i in range(x, x + w):
                if rng.random() < density and (mask is None or mask(i, j)):
                    self.set(i, j, colour)

    def recolour(self, x, y, w, h, mapping):
        for j in range(y, y + h):
            for i in range(x, x + w):
                c = self.get(i, j)
                if c in mapping:
                    self.set(i, j, mapping[c])

    # -- volumes ------------------------------------------------------------------------------
    def bevel(self, x, y, w, h, base, ramp=None, outline="ink", depth=1):
        """A raised block: light on the top and left edges, shade on the bottom and right."""
        self.rect(x, y, w, h, base)
        lit, dark = step(base, 1, ramp), step(base, -1, ramp)
        for d in range(depth):
            self.hline(x + d, y + d, w - 2 * d, lit)
            self.vline(x + d, y + d, h - 2 * d, lit)
            self.hline(x + d, y + h - 1 - d, w - 2 * d, dark)
            self.vline(x + w - 1 - d, y + d, h - 2 * d, dark)
        if outline:
            self.frame(x, y, w, h, outline)

    def outline_shape(self, colour="ink", inner=False):
        """Draw a one-pixel outline around everything opaque (outside it, or on its rim)."""
        opaque = {(i, j) for j in range(self.h) for i in range(self.w) if self.px[i, j][3]}
        ring = set()
        for i, j in opaque:
            for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                q = (i + a, j + b)
                if q not in opaque:
                    ring.add((i, j) if inner else q)
        for i, j in ring:
            self.set(i, j, colour)

    def paste(self, other, x, y):
        self.im.alpha_composite(other.im, (x, y))

    def flip_h(self):
        c = Canvas(self.w, self.h)
        c.im = self.im.transpose(Image.FLIP_LEFT_RIGHT)
        c.px = c.im.load()
        return c

    def crop(self, x, y, w, h):
        c = Canvas(w, h)
        c.im = self.im.crop((x, y, x + w, y + h))
        c.px = c.im.load()
        return c

    def save(self, path):
        save_png(self.im, path)


_REVERSE = {v: k for k, v in PALETTE.items()}


def rng_for(*key):
    """A generator seeded by a name, so every tile draws the same way on every run."""
    seed = 0
    for part in key:
        for ch in str(part):
            seed = (seed * 131 + ord(ch)) & 0xFFFFFFFF
    return random.Random(seed)
