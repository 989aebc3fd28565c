"""Drawing pieces shared by several tilesets: planks, wall tops, wall faces, windows, patches, hazes,
carpets, ragged edges, autotiles."""

import math

from pixel import BAYER4, Canvas, rng_for, step

T = 32

# Four-neighbour masks: bit set when that side opens onto something else.
N, E, S, W = 1, 2, 4, 8


def planks(c, x, y, w, h, base, key, plank=8, vertical=False, gap=None, grain=None, lit=None):
    """Wooden boards with grain, seams and the odd knot."""
    rng = rng_for("planks", key)
    gap = gap or step(base, -1, "wood")
    grain = grain or step(base, -1, "wood")
    lit = lit or step(base, 1, "wood")
    c.rect(x, y, w, h, base)
    if not vertical:
        for row in range(0, h, plank):
            c.hline(x, y + row + plank - 1, w, gap)
            c.hline(x, y + row, w, lit if rng.random() < 0.6 else base)
            seam = rng.randrange(4, w - 4)
            c.vline(x + seam, y + row, plank - 1, gap)
            c.set(x + seam + 1, y + row + 1, lit)
            for _ in range(3):
                gx, gy = rng.randrange(w), y + row + rng.randrange(1, max(2, plank - 2))
                ln = rng.randrange(3, 9)
                for k in range(ln):
                    if abs((x + gx + k) - (x + seam)) > 1:
                        c.set(x + (gx + k) % w, gy, grain)
            if rng.random() < 0.25:
                kx, ky = x + rng.randrange(3, w - 3), y + row + plank // 2 - 1
                c.set(kx, ky, gap)
                c.set(kx + 1, ky, gap)
                c.set(kx, ky - 1, grain)
    else:
        for col in range(0, w, plank):
            c.vline(x + col + plank - 1, y, h, gap)
            c.vline(x + col, y, h, lit if rng.random() < 0.6 else base)
            for _ in range(3):
                gx, gy = x + col + rng.randrange(1, max(2, plank - 2)), rng.randrange(h)
                for k in range(rng.randrange(3, 9)):
                    c.set(gx, y + (gy + k) % h, grain)


def wall_top(mask, inner=0, body="ink", rim="dusk", rim2="slate", key="top"):
    """The top of a wall seen from above; a rim on every side that opens onto the room."""
    c = Canvas(T, T, body)
    rng = rng_for("walltop", key, mask, inner)
    c.speckle(0, 0, T, T, "shadow" if body == "ink" else step(body, 1), 0.05, rng)
    if mask & N:
        c.hline(0, 0, T, rim)
        c.hline(0, 1, T, rim2)
    if mask & S:
        c.hline(0, T - 1, T, rim2)
        c.hline(0, T - 2, T, rim)
    if mask & W:
        c.vline(0, 0, T, rim)
        c.vline(1, 0, T, rim2)
    if mask & E:
        c.vline(T - 1, 0, T, rim2)
        c.vline(T - 2, 0, T, rim)
    # inner corners: bits 1 NW, 2 NE, 4 SE, 8 SW
    for bit, (cx, cy) in ((1, (0, 0)), (2, (T - 2, 0)), (4, (T - 2, T - 2)), (8, (0, T - 2))):
        if inner & bit:
            c.rect(cx, cy, 2, 2, rim2)
            c.set(cx + (1 if cx == 0 else 0), cy + (1 if cy == 0 else 0), rim)
    return c


def wallpaper(style, c, x, y, w, h, key):
    rng = rng_for("paper", style, key)
    if style == "lilac":
        c.rect(x, y, w, h, "bruise")
        motif = ((3, 2), (2, 3), (4, 3), (3, 4), (3, 5), (1, 4), (5, 4), (3, 6), (2, 7), (4, 7))
        for j in range(0, h, 16):
            for i in range(0, w, 16):
                ox, oy = i + (8 if (j // 16) % 2 else 0), j + 3
                for (a, b) in motif:
                    c.set(x + (ox + a) % w, y + (oy + b) % h, "lilac")
                c.set(x + (ox + 3) % w, y + (oy + 5) % h, "pale")
        for i in range(x + 15, x + w, 16):
            c.dither(i, y, 1, h, "bruise", "shadow", 2)
    elif style == "moss":
        for i in range(0, w, 8):
            c.rect(x + i, y, 4, h, "moss")
            c.rect(x + i + 4, y, 4, h, "mossdk")
            c.vline(x + i, y, h, "grass")
        for j in range(2, h, 6):
            for i in range(6, w, 8):
                c.set(x + i, y + j, "lichen" if (i + j) % 4 else "moss")
    elif style == "rose":
        c.rect(x, y, w, h, "dblood")
        for j in range(h):
            for i in range(w):
                if (i + j) % 8 == 0 or (i - j) % 8 == 0:
                    c.set(x + i, y + j, "blood")
        for j in range(4, h, 8):
            for i in range(0, w, 8):
                c.set(x + i, y + j, "rust")
    elif style == "plaster":
        c.rect(x, y, w, h, "slate")
        c.speckle(x, y, w, h, "dusk", 0.12, rng)
        c.speckle(x, y, w, h, "shadow", 0.05, rng)
    elif style == "panel":
        planks(c, x, y, w, h, "wood", ("panel", key), plank=8, vertical=True)
    elif style == "brick":
        c.rect(x, y, w, h, "shadow")
        for row, j in enumerate(range(0, h, 8)):
            off = 0 if row % 2 == 0 else 8
            for i in range(-off, w, 16):
                bx = x + i + 1
                base = rng.choice(["dblood", "dblood", "slate", "dblood"])
                bw = 14
                for k in range(bw):
                    if x <= bx + k < x + w:
                        c.vline(bx + k, y + j + 1, 6, base)
                        c.set(bx + k, y + j + 1, step(base, 1))
                if rng.random() < 0.3:
                    cx = bx + rng.randrange(2, 12)
                    if x <= cx < x + w:
                        c.set(cx, y + j + 3, "ink")
    elif style == "cellar":
        c.rect(x, y, w, h, "ink")
        for row, j in enumerate(range(0, h, 8)):
            off = (row * 5) % 12
            for i in range(-off, w, 12):
                base = rng.choice(["slate", "shadow", "slate", "dusk"])
                for k in range(1, 11):
                    if x <= x + i + k < x + w:
                        c.vline(x + i + k, y + j + 1, 6, base)
                if x <= x + i + 1 < x + w:
                    c.hline(max(x, x + i + 1), y + j + 1, min(10, x + w - (x + i + 1)), step(base, 1))
    else:
        raise SystemExit("unknown wallpaper " + style)


def wall_face(style, part, key="0", stain=None):
    """One tile of a wall's face: part "upper" (with the moulding) or "lower" (with the skirting)."""
    c = Canvas(T, T)
    wallpaper(style, c, 0, 0, T, T, key)
    rng = rng_for("face", style, part, key)
    cellar = style in ("brick", "cellar")
    if part == "upper":
        if not cellar:
            c.rect(0, 0, T, 3, "dkwood")
            c.hline(0, 0, T, "ink")
            c.hline(0, 2, T, "wood")
            c.hline(0, 3, T, "ink")
        else:
            c.hline(0, 0, T, "ink")
    if part == "lower":
        if not cellar:
            c.rect(0, 24, T, 8, "dkwood")
            c.hline(0, 23, T, "ink")
            c.hline(0, 24, T, "oak")
            c.hline(0, 25, T, "wood")
            c.hline(0, 31, T, "ink")
            for i in range(0, T, 8):
                c.vline(i + 7, 26, 5, "ink")
        else:
            c.hline(0, 31, T, "ink")
            c.dither(0, 27, T, 4, c.get(0, 27) or "shadow", "ink", 2)
    # darkness pools where wall meets floor and under the moulding
    if part == "upper" and not cellar:
        c.dither(0, 4, T, 2, None or c.get(0, 5) or "shadow", "shadow", 1)
    if stain == "damp":
        cx, cy = rng.randrange(8, 24), rng.randrange(6, 20)
        for j in range(cy - 6, cy + 10):
            for i in range(cx - 6, cx + 6):
                d = ((i - cx) ** 2) / 36 + ((j - cy) ** 2) / 100
                if d < 1 and 0 <= j < (23 if part == "lower" else T) and j > 3:
                    col = c.get(i, j)
                    if col and (i + j) % 2 == 0:
                        c.set(i, j, step(col, -1))
    elif stain == "torn":
        pts = [(rng.randrange(6, 12), rng.randrange(6, 10)), (rng.randrange(18, 26), rng.randrange(5, 9)),
               (rng.randrange(20, 27), rng.randrange(15, 20)), (rng.randrange(8, 14), rng.randrange(16, 21))]
        c.poly(pts, "slate")
        for (a, b) in pts:
            c.set(a, b, "pale")
        c.speckle(6, 6, 20, 14, "dusk", 0.15, rng, mask=lambda i, j: c.get(i, j) == "slate")
        c.line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], "paper")
    elif stain == "blood":
        x0 = rng.randrange(8, 22)
        c.rect(x0, 6, 5, 4, "blood")
        for k in range(4):
            ln = rng.randrange(6, 16)
            c.vline(x0 + k + (k > 1), 8, ln, "blood" if k % 2 else "dblood")
            c.set(x0 + k + (k > 1), 8 + ln, "dblood")
        c.set(x0 + 1, 6, "fblood")
    elif stain == "hand":
        for (a, b) in ((12, 10), (13, 9), (15, 8), (17, 8), (19, 9), (20, 11)):
            c.vline(a, b, 5, "blood")
            c.vline(a + 1, b, 4, "dblood")
        c.rect(13, 13, 8, 6, "blood")
        c.vline(14, 19, 6, "dblood")
        c.vline(18, 19, 4, "dblood")
    return c


def blob(rng, cx, cy, rx, ry, wobble=0.3):
    """The cells of an irregular patch, as a set of pixels."""
    k = [rng.uniform(0, 6.3) for _ in range(3)]
    pts = set()
    for j in range(T):
        for i in range(T):
            a = math.atan2(j - cy, i - cx)
            r = 1 + wobble * (math.sin(a * 2 + k[0]) * 0.5 + math.sin(a * 3 + k[1]) * 0.3 + math.sin(a * 5 + k[2]) * 0.2)
            if ((i - cx) / (rx * r)) ** 2 + ((j - cy) / (ry * r)) ** 2 < 1:
                pts.add((i, j))
    return pts


def haze(c, cx, cy, rx, ry, colour, strength):
    """An oval of colour over one tile, dithered thinner towards its rim; strength (of 16) at the middle."""
    for j in range(T):
        for i in range(T):
            d = ((i - cx) / rx) ** 2 + ((j - cy) / ry) ** 2
            if d < 1 and BAYER4[j % 4][i % 4] < int((1 - d) * strength):
                c.set(i, j, colour)


def stone_courses(c, x, y, w, h):
    """A wall of small stones laid in courses four pixels high, each course offset by half a stone."""
    c.rect(x, y, w, h, "slate")
    for j in range(y, y + h, 4):
        off = (j // 4) % 2 * 4
        for i in range(x + off, x + w, 8):
            c.vline(i, j, 4, "shadow")
        c.hline(x, j, w, "dusk")
    c.frame(x, y, w, h, "ink")


def framed_window(glass, cross=True):
    """A window in a wooden frame over its sill (1 x 1); glass(c) paints what the pane shows."""
    c = Canvas(T, T)
    c.rect(5, 4, 22, 22, "wood")
    c.frame(5, 4, 22, 22, "ink")
    glass(c)
    if cross:
        c.vline(16, 7, 16, "wood")
        c.hline(8, 15, 16, "wood")
    c.rect(3, 25, 26, 3, "oak")
    c.frame(3, 25, 26, 3, "ink")
    return c


def carpet(base, border, key, w=3, h=3, worn=False):
    """A carpet of w x h tiles (corners, edges, middle) as one canvas."""
    c = Canvas(w * T, h * T, base)
    rng = rng_for("carpet", key)
    W3, H3 = w * T, h * T
    c.frame(0, 0, W3, H3, "ink")
    c.frame(1, 1, W3 - 2, H3 - 2, step(base, -1))
    c.frame(3, 3, W3 - 6, H3 - 6, border)
    c.frame(4, 4, W3 - 8, H3 - 8, border)
    c.frame(6, 6, W3 - 12, H3 - 12, step(border, -1))
    # repeating diamonds in the field
    for j in range(10, H3 - 10):
        for i in range(10, W3 - 10):
            if (i + j) % 16 == 0 or (i - j) % 16 == 0:
                c.set(i, j, step(base, -1))
    for j in range(18, H3 - 10, 16):
        for i in range(10, W3 - 10, 16):
            c.set(i, j, border)
    # tassel teeth outside the frame edge
    for i in range(2, W3 - 2, 3):
        c.set(i, 0, border)
        c.set(i, H3 - 1, border)
    c.speckle(8, 8, W3 - 16, H3 - 16, step(base, -1), 0.04, rng)
    if worn:
        # worn to the threads where feet went, and a dark stain soaked in
        for j in range(12, H3 - 12):
            for i in range(W3 // 2 - 14, W3 // 2 + 14):
                if rng.random() < 0.25:
                    c.set(i, j, step(c.get(i, j) or base, -1))
        cx, cy = W3 * 0.7, H3 * 0.6
        for j in range(H3):
            for i in range(W3):
                d = ((i - cx) / 14) ** 2 + ((j - cy) / 9) ** 2
                if d < 1 and (i + j) % 2 == 0 or d < 0.5:
                    c.set(i, j, "dblood" if d < 0.6 else step(base, -1))
    return c


def ragged(rng, depth, wobble):
    """How far a ragged edge reaches in from each side (N E S W): one depth per pixel along it."""
    return {s: [depth + rng.choice(wobble) for _ in range(T)] for s in "NESW"}


def depth_in(mask, i, j, edges=None):
    """How far (i, j) lies in from the nearest side that is open in mask, past that side's ragged
    edge when edges (from ragged()) are given: negative beyond it, 0 on it, T when no side is open."""
    d = T
    if mask & N:
        d = min(d, j - (edges["N"][i] if edges else 0))
    if mask & S:
        d = min(d, T - 1 - j - (edges["S"][i] if edges else 0))
    if mask & W:
        d = min(d, i - (edges["W"][j] if edges else 0))
    if mask & E:
        d = min(d, T - 1 - i - (edges["E"][j] if edges else 0))
    return d


def blend_autotile(inside, outside, mask, key, edge=None, depth=5):
    """Ground A inside, B around, with a ragged edge on every side in mask (bits N E S W).

    inside and outside are functions drawing a full tile onto a canvas."""
    a, b = Canvas(T, T), Canvas(T, T)
    inside(a)
    outside(b)
    rng = rng_for("blend", key, mask)
    c = Canvas(T, T)
    c.paste(a, 0, 0)
    edges = ragged(rng, depth, [-1, 0, 0, 1, 2])
    for j in range(T):
        for i in range(T):
            d = depth_in(mask, i, j, edges)
            if d < 0:
                c.set(i, j, b.get(i, j))
            elif edge and d == 0:
                c.set(i, j, edge)
    return c
