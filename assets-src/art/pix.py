"""Small pixel-art toolkit shared by the drawing scripts.

The scripts draw with the night palette (palette.gpl) at 1x on a Canvas, then outline, shade
from the top left and, for screen-sized pictures, double every pixel. They are authoring tools:
run them with Debian's python3 (python3-pil) and commit the PNGs they write; the build only
packs the PNGs.
"""

import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)  # assets-src
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def _load_palette():
    pal = {}
    with open(os.path.join(ROOT, "palette.gpl"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 4 and parts[0].isdigit():
                pal[" ".join(parts[3:])] = (int(parts[0]), int(parts[1]), int(parts[2]))
    return pal


PAL = _load_palette()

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


def _step(color, d):
    for ramp in RAMPS:
        rgb = [C[n] for n in ramp]
        if color in rgb:
            i = rgb.index(color)
            return rgb[max(0, min(len(rgb) - 1, i + d))]
    return color


def darker(c):
    return _step(c, -1)


def lighter(c):
    return _step(c, +1)


BAYER2 = [[0, 2], [3, 1]]
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y, level, m=BAYER4):
    """True where a pixel of the second colour goes for a mix `level` (0..1)."""
    n = len(m)
    return level * n * n > m[y % n][x % n] + 0.5


class Canvas:
    """RGBA pixels at 1x; None is transparent."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.p = [[fill] * w for _ in range(h)]

    # -- primitives ---------------------------------------------------------
    def px(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y][x]
        return None

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.px(x, y, c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def ellipse(self, x0, y0, x1, y1, c, only=None):
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        rx, ry = (x1 - x0 + 1) / 2.0, (y1 - y0 + 1) / 2.0
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                dx, dy = (x + 0.5 - cx - 0.5) / rx, (y + 0.5 - cy - 0.5) / ry
                if dx * dx + dy * dy <= 1.0 and (only is None or only(x, y)):
                    self.px(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.px(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def poly(self, points, c):
        mask = Image.new("L", (self.w, self.h), 0)
        ImageDraw.Draw(mask).polygon([tuple(p) for p in points], fill=255)
        mp = mask.load()
        for y in range(self.h):
            for x in range(self.w):
                if mp[x, y]:
                    self.p[y][x] = c

    def ascii(self, x0, y0, rows, key):
        """Stamps a little drawing: each character maps through `key` ('.' or ' ' = skip)."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in key and key[ch] is not None:
                    self.px(x0 + i, y0 + j, key[ch])

    def blit(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.p[y][x]
                if c is not None:
                    self.px(x0 + x, y0 + y, c)

    def mirrored(self):
        m = Canvas(self.w, self.h)
        m.p = [list(reversed(row)) for row in self.p]
        return m

    # -- finishing ----------------------------------------------------------
    def outline(self, c=None, skip=()):
        """One pixel of outline around every opaque shape: ink, or the darkest shade of the
        neighbour's own ramp when c is 'ramp'."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] is not None:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = self.get(x + dx, y + dy)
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
        for y in range(self.h):
            for x in range(self.w):
                c = self.p[y][x]
                if c is None or c == ink or c in keep:
                    continue
                ul = self.get(x - 1, y - 1)
                dr = self.get(x + 1, y + 1)
                if dr is None or dr == ink:
                    out[y][x] = darker(c)
                elif ul is None or ul == ink:
                    out[y][x] = lighter(c)
        self.p = out

    def image(self, scale=1):
        img = Image.new("RGBA", (self.w, self.h), (0, 0, 0, 0))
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
        if scale != 1:
            img = img.resize((self.w * scale, self.h * scale), Image.NEAREST)
        return img


def save(img, *path):
    full = os.path.join(ROOT, *path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    img.save(full, optimize=True)
    return full


def font(size):
    return ImageFont.truetype(CJK_FONT, size, index=0)


def text_mask(text, size, spacing=2):
    """Chinese text as hard pixels (no smoothing), for drawing at 1x before doubling."""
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
    m = text_mask(text, size, spacing)
    if center:
        x -= m.width // 2
    mp = m.load()
    if shadow is not None:
        for j in range(m.height):
            for i in range(m.width):
                if mp[i, j]:
                    cv.px(x + i + 1, y + j + 1, shadow)
    for j in range(m.height):
        for i in range(m.width):
            if mp[i, j]:
                cv.px(x + i, y + j, c)
    return m.width, m.height
