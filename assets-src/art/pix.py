"""The sprites' and screens' canvas, over the one pixel kit (tools/mapart/pixel.py: the palette,
the ordered dithering, the one-pixel line, the shading ramps' walk, the PNG writer).

The scripts draw with the night palette (palette.gpl) on a Canvas, then outline and shade from
the top left. Every picture comes out at 1x: one pixel of the file is one design unit, the size of
a map tile's pixel at the default map scale. A canvas with `res` 2 is laid out in units of two
pixels (the screens and widgets are composed on a 332 x 190 grid) but rasterised at full size:
its edges, lines, outlines, shading, dithering and text are one pixel fine, and only blocks that
the drawing asks for (`px`, `rect`, `ascii`) come in whole layout units. They are authoring tools:
run them with Debian's python3 (python3-pil) and commit the PNGs they write; the build only
packs the PNGs.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)  # assets-src
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

sys.path.insert(0, os.path.join(os.path.dirname(ROOT), "tools", "mapart"))
from pixel import BAYER2, BAYER4, line_points, ordered, read_palette, save_png, walk  # noqa: E402,F401

PAL = dict(read_palette())

# Short names used in the drawings.
C = {
    "void": PAL["void"], "ink": PAL["ink"], "shadow": PAL["shadow blue"], "slate": PAL["night slate"],
    "dusk": PAL["dusk"], "fog": PAL["fog grey"], "wall": PAL["pale wall"], "bone": PAL["bone white"],
    "dwood": PAL["dark wood"], "wood": PAL["wood"], "oak": PAL["oak"], "loak": PAL["light oak"],
    "dblood": PAL["dried blood"], "blood": PAL["blood"], "fblood": PAL["fresh blood"], "rust": PAL["rust"],
    "dmoss": PAL["moss dark"], "moss": PAL["moss"], "grass": PAL["grass"], "lichen": PAL["lichen"],
    "dirt": PAL["dirt"], "mud": PAL["mud light"], "paper": PAL["old paper"], "candle": PAL["candle"],
    "flame": PAL["flame"], "moon": PAL["moon blue"], "cyan": PAL["ghost cyan"], "glow": PAL["ghost glow"],
    "skinS": PAL["skin shade"], "skin": PAL["skin"], "bruise": PAL["bruise violet"], "lilac": PAL["faded lilac"],
}

# Ramps, dark to light: shading moves a colour one step along its ramp.
RAMPS = [
    ["void", "ink", "shadow", "slate", "dusk", "fog", "wall", "bone"],
    ["ink", "dwood", "wood", "oak", "loak", "paper", "candle", "flame"],
    ["ink", "dblood", "blood", "fblood", "rust"],
    ["ink", "dmoss", "moss", "grass", "lichen"],
    ["ink", "dirt", "mud", "paper"],
    ["shadow", "slate", "moon", "cyan", "glow"],
    ["ink", "bruise", "lilac"],
    ["dblood", "skinS", "skin"],
]


_RAMPS_RGB = [[C[n] for n in ramp] for ramp in RAMPS]


def darker(c):
    return walk(_RAMPS_RGB, c, -1)


def lighter(c):
    return walk(_RAMPS_RGB, c, +1)


# True where a pixel of the second colour goes for a mix `level` (0..1).
dither = ordered


class Canvas:
    """RGBA pixels; None is transparent. Coordinates are layout units of `res` pixels each."""

    default_res = 1

    def __init__(self, w, h, fill=None, res=None):
        self.res = res or Canvas.default_res
        self.w, self.h = w, h
        self.W, self.H = w * self.res, h * self.res
        self.p = [[fill] * self.W for _ in range(self.H)]

    # -- primitives ---------------------------------------------------------
    def fpx(self, X, Y, c):
        """One pixel of the file, in file pixels."""
        X, Y = int(X), int(Y)
        if 0 <= X < self.W and 0 <= Y < self.H:
            self.p[Y][X] = c

    def fget(self, X, Y):
        if 0 <= X < self.W and 0 <= Y < self.H:
            return self.p[Y][X]
        return None

    def frect(self, X0, Y0, X1, Y1, c):
        """A rectangle in file pixels, both corners inside."""
        for Y in range(int(Y0), int(Y1) + 1):
            for X in range(int(X0), int(X1) + 1):
                self.fpx(X, Y, c)

    def fdither(self, x0, y0, x1, y1, level, c, m=None):
        """Ordered dither pixel by pixel over the units x0..x1, y0..y1: `level(x, y)` (unit
        coordinates, fractional) is the share of `c`; `m` picks pixels that may change."""
        r = self.res
        for Y in range(int(y0 * r), int((int(y1) + 1) * r)):
            for X in range(int(x0 * r), int((int(x1) + 1) * r)):
                if (m is None or m(self.p[Y][X] if 0 <= Y < self.H and 0 <= X < self.W else None)) and \
                        dither(X, Y, level(X / r, Y / r)):
                    self.fpx(X, Y, c)

    def px(self, x, y, c):
        """One layout unit: a block of res x res pixels."""
        r = self.res
        X, Y = int(x * r), int(y * r)
        for j in range(r):
            for i in range(r):
                self.fpx(X + i, Y + j, c)

    def get(self, x, y):
        return self.fget(int(x * self.res), int(y * self.res))

    def rect(self, x0, y0, x1, y1, c):
        r = self.res
        for Y in range(int(y0 * r), int((int(y1) + 1) * r)):
            for X in range(int(x0 * r), int((int(x1) + 1) * r)):
                self.fpx(X, Y, c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def ellipse(self, x0, y0, x1, y1, c, only=None):
        r = self.res
        cx, cy = (x0 + x1 + 1) / 2.0 * r, (y0 + y1 + 1) / 2.0 * r
        rx, ry = (x1 - x0 + 1) / 2.0 * r, (y1 - y0 + 1) / 2.0 * r
        for Y in range(int(y0 * r), int((int(y1) + 1) * r)):
            for X in range(int(x0 * r), int((int(x1) + 1) * r)):
                dx, dy = (X + 0.5 - cx) / rx, (Y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0 and (only is None or only(X // r, Y // r)):
                    self.fpx(X, Y, c)

    def line(self, x0, y0, x1, y1, c):
        """One file pixel wide, from the middle of one unit to the middle of the other."""
        r = self.res
        x0, y0 = int(x0 * r + r // 2), int(y0 * r + r // 2)
        x1, y1 = int(x1 * r + r // 2), int(y1 * r + r // 2)
        for X, Y in line_points(x0, y0, x1, y1):
            self.fpx(X, Y, c)

    def poly(self, points, c):
        r = self.res
        mask = Image.new("L", (self.W, self.H), 0)
        ImageDraw.Draw(mask).polygon([(p[0] * r, p[1] * r) for p in points], fill=255)
        mp = mask.load()
        for Y in range(self.H):
            for X in range(self.W):
                if mp[X, Y]:
                    self.p[Y][X] = c

    def ascii(self, x0, y0, rows, key):
        """Stamps a little drawing: each character maps through `key` ('.' or ' ' = skip)."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in key and key[ch] is not None:
                    self.px(x0 + i, y0 + j, key[ch])

    def blit(self, other, x0, y0):
        X0, Y0 = int(x0 * self.res), int(y0 * self.res)
        for Y in range(other.H):
            for X in range(other.W):
                c = other.p[Y][X]
                if c is not None:
                    self.fpx(X0 + X, Y0 + Y, c)

    def mirrored(self):
        m = Canvas(self.w, self.h, res=self.res)
        m.p = [list(reversed(row)) for row in self.p]
        return m

    # -- finishing ----------------------------------------------------------
    def outline(self, c=None, skip=()):
        """One pixel of outline around every opaque shape: ink, or the darkest shade of the
        neighbour's own ramp when c is 'ramp'."""
        add = []
        for y in range(self.H):
            for x in range(self.W):
                if self.p[y][x] is not None:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = self.fget(x + dx, y + dy)
                    if n is not None and n not in skip:
                        col = c or C["ink"]
                        if c == "ramp":
                            col = darker(darker(n))
                        add.append((x, y, col))
                        break
        for x, y, col in add:
            self.p[y][x] = col

    def shade(self, keep=()):
        """Light from the top left: pixels whose upper-left neighbour is empty or outline get
        one step lighter, pixels whose lower-right neighbour is get one step darker."""
        ink = C["ink"]
        out = [list(r) for r in self.p]
        for y in range(self.H):
            for x in range(self.W):
                c = self.p[y][x]
                if c is None or c == ink or c in keep:
                    continue
                ul = self.fget(x - 1, y - 1)
                dr = self.fget(x + 1, y + 1)
                if dr is None or dr == ink:
                    out[y][x] = darker(c)
                elif ul is None or ul == ink:
                    out[y][x] = lighter(c)
        self.p = out

    def image(self, scale=None):
        """The picture at 1x. `scale` is the layout's: a canvas of res 2 asked for scale 2 is
        already that size. No picture is ever blown up."""
        if scale is not None and scale != self.res:
            raise ValueError("a %dx canvas drawn at %dx would not be 1x" % (self.res, scale))
        img = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))
        data = []
        for row in self.p:
            for c in row:
                if c is None:
                    data.append((0, 0, 0, 0))
                elif len(c) == 4:
                    data.append(c)
                else:
                    data.append((c[0], c[1], c[2], 255))
        img.putdata(data)
        return img


def save(img, *path):
    return save_png(img, os.path.join(ROOT, *path))


def font(size):
    return ImageFont.truetype(CJK_FONT, size, index=0)


def text_mask(text, size, spacing=2):
    """Chinese text as hard pixels (no smoothing), `size` pixels high."""
    f = font(size)
    lines = text.split("\n")
    widths = [int(f.getlength(l)) for l in lines]
    h = (size + spacing) * len(lines)
    img = Image.new("1", (max(widths) + 2, h + 4), 0)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    for i, l in enumerate(lines):
        d.text((1, i * (size + spacing)), l, fill=1, font=f)
    return img


def draw_text(cv, x, y, text, size, c, shadow=None, center=False, spacing=2):
    """Text `size` layout units high at (x, y), rendered at the canvas's full size, so that a
    stroke is one pixel and none drops out. Returns its size in layout units."""
    r = cv.res
    m = text_mask(text, size * r, spacing * r)
    X, Y = int(x * r), int(y * r)
    if center:
        X -= m.width // 2
    mp = m.load()
    if shadow is not None:
        for j in range(m.height):
            for i in range(m.width):
                if mp[i, j]:
                    cv.fpx(X + i + 1, Y + j + 1, shadow)
    for j in range(m.height):
        for i in range(m.width):
            if mp[i, j]:
                cv.fpx(X + i, Y + j, c)
    return m.width // r, m.height // r
