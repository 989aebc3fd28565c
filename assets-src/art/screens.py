#!/usr/bin/python3
"""Draws the full-screen pictures: the splash (atlases/splash/) and the game-over and ending
pictures (atlases/gameover/).

Every picture is laid out on a grid of half the design size (333 x 190 units of two pixels) and
rasterised at 1x, so its fine pixels are the map's pixels.
"""

import math
import random

from pix import C, Canvas, dither, draw_text, save, text_mask

HW, HH = 333, 190
Canvas.default_res = 2


def full(cv):
    img = cv.image()
    return img.crop((0, 0, min(img.width, 665), min(img.height, 380)))


def gradient(cv, y0, y1, colors, x0=0, x1=None):
    """Vertical gradient through `colors`, ordered-dithered between the steps, pixel by pixel."""
    r = cv.res
    x1 = cv.w - 1 if x1 is None else x1
    n = len(colors) - 1
    Y0, Y1 = y0 * r, (y1 + 1) * r - 1
    for Y in range(Y0, Y1 + 1):
        f = (Y - Y0) / max(1, Y1 - Y0) * n
        i = min(int(f), n - 1)
        frac = f - i
        for X in range(x0 * r, (x1 + 1) * r):
            cv.fpx(X, Y, colors[i + 1] if dither(X, Y, frac) else colors[i])


def radial(cv, cx, cy, r0, r1, inner, outer, only_if=None):
    r = cv.res
    for Y in range(int((cy - r1) * r), int((cy + r1 + 1) * r)):
        for X in range(int((cx - r1) * r), int((cx + r1 + 1) * r)):
            x, y = X / r, Y / r
            d = math.hypot(x - cx, y - cy)
            if d > r1 or (only_if and not only_if(cv.fget(X, Y))):
                continue
            f = min(1.0, max(0.0, (d - r0) / max(1e-6, r1 - r0)))
            if not dither(X, Y, f):
                cv.fpx(X, Y, inner)
            elif outer is not None:
                cv.fpx(X, Y, outer)


def stars(cv, seed, count, ymax):
    r = random.Random(seed)
    for _ in range(count):
        x, y = r.randrange(cv.w), r.randrange(ymax)
        cv.px(x, y, r.choice([C["fog"], C["dusk"], C["dusk"], C["wall"]]))


def branch(cv, x, y, angle, length, depth, r, color, thick=2):
    if depth == 0 or length < 2:
        return
    x2 = x + math.cos(angle) * length
    y2 = y - math.sin(angle) * length
    for t in range(thick):
        cv.line(x + t, y, x2 + t * 0.5, y2, color)
    for k in range(r.choice((2, 2, 3))):
        a = angle + r.uniform(-0.75, 0.75)
        branch(cv, x2, y2, a, length * r.uniform(0.55, 0.78), depth - 1, r, color, max(1, thick - 1))


def dead_tree(cv, x, y, height, seed, color):
    r = random.Random(seed)
    cv.rect(x - 2, y - height // 3, x + 2, y, color)
    cv.rect(x - 3, y - 3, x + 3, y, color)
    branch(cv, x, y - height // 3, math.pi / 2 + r.uniform(-0.2, 0.2), height * 0.45, 6, r, color, 3)


def moon(cv, cx, cy, rad, body, rim, crater, halo):
    radial(cv, cx, cy, rad + 2, rad + 16, halo, None)
    cv.ellipse(cx - rad, cy - rad, cx + rad, cy + rad, rim)
    cv.ellipse(cx - rad + 1, cy - rad + 1, cx + rad - 2, cy + rad - 2, body)
    r = random.Random(7)
    for _ in range(7):
        a, d = r.uniform(0, 6.28), r.uniform(0, rad * 0.7)
        s = r.randint(1, 3)
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
        cv.ellipse(x - s, y - s, x + s, y + s, crater)


def moth(cv, cx, cy, body, wing, eye):
    """The moth on the moon: two pairs of wings and a furry body."""
    for side in (-1, 1):
        up = [(cx, cy - 2), (cx + side * 6, cy - 10), (cx + side * 14, cy - 12), (cx + side * 17, cy - 7),
              (cx + side * 13, cy - 1), (cx + side * 4, cy + 1)]
        low = [(cx, cy + 1), (cx + side * 10, cy + 3), (cx + side * 12, cy + 9), (cx + side * 7, cy + 12),
               (cx + side * 2, cy + 6)]
        cv.poly(up, wing)
        cv.poly(low, wing)
        cv.ellipse(cx + side * 10 - 2, cy - 8, cx + side * 10 + 2, cy - 4, eye)
        cv.line(cx + side * 1, cy - 6, cx + side * 5, cy - 14, body)
    cv.ellipse(cx - 2, cy - 6, cx + 2, cy + 9, body)


def house(cv, x0, ground, scary):
    wall, wall_d, roof, roof_l = C["slate"], C["shadow"], C["ink"], C["shadow"]
    # tower on the left
    cv.rect(x0, ground - 78, x0 + 22, ground, wall)
    cv.poly([(x0 - 3, ground - 78), (x0 + 11, ground - 108), (x0 + 25, ground - 78)], roof)
    # main body with a steep gable
    bx0, bx1 = x0 + 22, x0 + 100
    cv.rect(bx0, ground - 62, bx1, ground, wall)
    cv.poly([(bx0 - 4, ground - 62), (bx0 + 39, ground - 96), (bx1 + 4, ground - 62)], roof)
    cv.rect(bx1 - 22, ground - 100, bx1 - 14, ground - 80, roof)  # chimney
    # shingle lines and siding
    for y in range(ground - 92, ground - 62, 4):
        for x in range(bx0, bx1):
            if cv.get(x, y) == roof and (x + y // 4) % 6 == 0:
                cv.px(x, y, roof_l)
    for y in range(ground - 58, ground, 4):
        cv.hline(x0, bx1, y, wall_d)
    for x in range(bx1 - 14, bx1 + 1):
        for y in range(ground - 62, ground + 1):
            if (x + y) % 2 == 0:
                cv.px(x, y, wall_d)  # the right side in shadow
    # windows
    def window(x, y, lit=False, face=False):
        cv.rect(x - 1, y - 1, x + 9, y + 12, C["ink"])
        if lit:
            gradient(cv, y, y + 11, [C["flame"], C["candle"], C["loak"]], x, x + 8)
        else:
            cv.rect(x, y, x + 8, y + 11, C["void"])
            cv.px(x + 1, y + 1, C["moon"])
            cv.px(x + 2, y + 1, C["moon"])
        cv.vline(x + 4, y, y + 11, C["ink"])
        cv.hline(x, x + 8, y + 5, C["ink"])
        if face:
            cv.ellipse(x + 1, y + 1, x + 7, y + 9, C["glow"])
            cv.rect(x + 2, y + 3, x + 3, y + 5, C["void"])
            cv.rect(x + 5, y + 3, x + 6, y + 5, C["void"])
            cv.rect(x + 3, y + 7, x + 5, y + 9, C["void"])
        elif lit:
            cv.ellipse(x + 2, y + 3, x + 6, y + 7, C["dwood"])  # someone is at the window
            cv.rect(x + 1, y + 7, x + 7, y + 11, C["dwood"])

    window(x0 + 7, ground - 70, lit=False)
    window(x0 + 7, ground - 40)
    for i, wx in enumerate((bx0 + 8, bx0 + 34, bx0 + 60)):
        window(wx, ground - 52, lit=(i == 1), face=(scary and i == 1))
        if i != 1:
            window(wx, ground - 24)
    # door and porch
    dx = bx0 + 33
    cv.rect(dx, ground - 22, dx + 12, ground, C["dwood"])
    cv.rect(dx + 1, ground - 21, dx + 11, ground, C["wood"] if not scary else C["dblood"])
    cv.px(dx + 9, ground - 11, C["candle"])
    cv.rect(bx0 + 22, ground - 28, bx0 + 56, ground - 26, C["ink"])
    for px_ in (bx0 + 23, bx0 + 54):
        cv.rect(px_, ground - 26, px_ + 1, ground, C["ink"])


def fog(cv, y0, y1, seed, color, density=0.5):
    r = cv.res
    rnd = random.Random(seed)
    bands = [(rnd.uniform(0, 6.28), rnd.uniform(0.01, 0.04), rnd.uniform(2, 6)) for _ in range(4)]
    for Y in range(y0 * r, (y1 + 1) * r):
        y = Y / r
        depth = (y - y0) / max(1, y1 - y0)
        for X in range(cv.W):
            x = X / r
            wave = sum(math.sin(x * f + p + y * 0.05) * a for p, f, a in bands) / 12
            level = density * depth + wave * 0.3
            if dither(X, Y, max(0.0, min(1.0, level))):
                cv.fpx(X, Y, color)


def cracks(cv, cx, cy, seed, color, shade):
    r = random.Random(seed)
    for k in range(11):
        a = k / 11 * 6.28 + r.uniform(-0.2, 0.2)
        x, y = cx, cy
        for step in range(r.randint(12, 30)):
            a += r.uniform(-0.35, 0.35)
            nx, ny = x + math.cos(a) * 5, y + math.sin(a) * 5
            cv.line(x + 1, y + 1, nx + 1, ny + 1, shade)
            cv.line(x, y, nx, ny, color)
            x, y = nx, ny
            if r.random() < 0.12:
                b = a + r.choice((-1, 1)) * r.uniform(0.5, 1.0)
                bx, by = x, y
                for _ in range(r.randint(2, 6)):
                    nbx, nby = bx + math.cos(b) * 4, by + math.sin(b) * 4
                    cv.line(bx, by, nbx, nby, color)
                    bx, by = nbx, nby
    for ring in (6, 14):
        for k in range(14):
            a0, a1 = k / 14 * 6.28, (k + 0.7) / 14 * 6.28
            cv.line(cx + math.cos(a0) * ring, cy + math.sin(a0) * ring, cx + math.cos(a1) * ring,
                    cy + math.sin(a1) * ring, color)


def drips(cv, seed, color, dark, count, top=0, maxlen=60):
    r = random.Random(seed)
    for _ in range(count):
        x = r.randrange(cv.w)
        length = int(r.uniform(0.2, 1.0) ** 2 * maxlen) + 3
        w = r.choice((1, 2, 2, 3))
        cv.rect(x, top, x + w - 1, top + length, color)
        cv.ellipse(x - 1, top + length - 1, x + w, top + length + 2, color)
        cv.vline(x + w - 1, top, top + length, dark)
    cv.rect(0, top, cv.w - 1, top + 2, color)


def splash(scary):
    cv = Canvas(HW, HH)
    sky = [C["void"], C["ink"], C["shadow"], C["slate"]]
    if scary:
        sky = [C["void"], C["ink"], C["dblood"], C["blood"]]
    gradient(cv, 0, 150, sky)
    stars(cv, 3, 70, 110)
    if scary:
        moon(cv, 78, 48, 24, C["fblood"], C["rust"], C["blood"], C["dblood"])
        # the moon looks back: slanted eyes and a grin full of teeth
        cv.poly([(62, 38), (75, 43), (73, 47), (63, 44)], C["void"])
        cv.poly([(94, 38), (81, 43), (83, 47), (93, 44)], C["void"])
        cv.px(70, 44, C["flame"])
        cv.px(86, 44, C["flame"])
        for x in range(62, 95):
            y = 56 + int(6 * math.sin((x - 62) / 32.0 * math.pi))
            cv.vline(x, y - 2, y + 1, C["void"])
            if x % 3 == 0:
                cv.vline(x, y - 2, y - 1, C["bone"])
    else:
        moon(cv, 78, 48, 24, C["bone"], C["glow"], C["wall"], C["slate"])
        moth(cv, 78, 50, C["ink"], C["shadow"], C["dusk"])
    # cloud streaks over the sky
    r = random.Random(5)
    for _ in range(6):
        y = r.randint(20, 100)
        x = r.randint(-40, HW)
        length = r.randint(40, 110)
        for k in range(length):
            if dither(x + k, y, 0.6):
                cv.px(x + k, y, C["ink"])
            if dither(x + k, y + 1, 0.3):
                cv.px(x + k, y + 1, C["ink"])
    # far hills, near hill
    for x in range(HW):
        far = int(128 + 8 * math.sin(x / 37.0) + 4 * math.sin(x / 11.0 + 1))
        cv.vline(x, far, HH - 1, C["shadow"] if not scary else C["dblood"])
    for x in range(HW):
        near = int(150 + 10 * math.sin(x / 60.0 + 2) - 12 * math.exp(-((x - 170) / 70.0) ** 2))
        cv.vline(x, near, HH - 1, C["ink"])
        if x % 3 == 0:
            cv.px(x, near - 1, C["ink"])
    house(cv, 112, 141, scary)
    tree = C["void"] if not scary else C["ink"]
    dead_tree(cv, 40, 160, 120, 11, tree)
    dead_tree(cv, 300, 175, 150, 12, tree)
    dead_tree(cv, 250, 150, 70, 13, tree)
    # fence
    for i, fx in enumerate(range(10, 110, 9)):
        h = 10 + (i * 7) % 5
        top = 158 - h + int(3 * math.sin(i))
        cv.rect(fx, top, fx + 2, 168, C["ink"])
        cv.px(fx + 1, top - 1, C["ink"])
    cv.hline(8, 108, 160, C["ink"])
    fog(cv, 135, HH - 1, 21, C["slate"] if not scary else C["blood"], 0.55)
    fog(cv, 160, HH - 1, 22, C["dusk"] if not scary else C["fblood"], 0.35)
    if scary:
        # a pale figure at the gate, and hand prints down the glass
        cv.ellipse(205, 133, 211, 141, C["glow"])
        cv.poly([(203, 141), (213, 141), (216, 170), (200, 170)], C["cyan"])
        cv.rect(205, 136, 206, 137, C["void"])
        cv.rect(209, 136, 210, 137, C["void"])
        cv.rect(206, 142, 209, 170, C["glow"])
        for hx, hy in ((260, 60), (58, 118), (30, 40)):
            hand(cv, hx, hy, C["fblood"], C["blood"])
        drips(cv, 31, C["blood"], C["dblood"], 40, 0, 50)
        cracks(cv, 200, 70, 9, C["bone"], C["ink"])
        menu_plate(cv)
    title(cv, scary)
    # vignette: the corners sink into the dark
    def sink(x, y):
        d = math.hypot((x - HW / 2) / (HW / 2), (y - HH / 2) / (HH / 2))
        return min(1.0, (d - 0.95) * 2.5) if d > 0.95 else 0.0
    cv.fdither(0, 0, HW - 1, HH - 1, sink, C["void"])
    return cv


# Where the title's entries stand ("开   始" at y 200, the others 20 below one another, right
# aligned 20 from the edge), in units of the picture, with room around them.
PLATE = (246, 76, 312, 186)


def menu_plate(cv):
    """A dark slab behind the entries, so that no crack or drip runs under their strokes: solid in
    the middle, dithered away at its edges, with a thin line of dried blood round it."""
    x0, y0, x1, y1 = PLATE
    def level(x, y):
        edge = min(x - x0, x1 + 1 - x, y - y0, y1 + 1 - y)
        return max(0.0, min(1.0, edge / 5.0)) * 0.96
    cv.fdither(x0, y0, x1, y1, level, C["void"])
    r = cv.res
    cv.frect(x0 * r + 6, y0 * r + 4, x1 * r - 6, y0 * r + 4, C["dblood"])
    cv.frect(x0 * r + 6, (y1 + 1) * r - 5, x1 * r - 6, (y1 + 1) * r - 5, C["dblood"])


def title(cv, scary):
    """The game's name, top right, clear of the menu that appears below it."""
    r = cv.res
    m = text_mask("羽蛾", 30 * r, 0)
    X0, Y0 = 300 * r - m.width, 14 * r
    mp = m.load()
    face, edge = (C["bone"], C["dblood"]) if scary else (C["bone"], C["slate"])
    for j in range(m.height):
        for i in range(m.width):
            if mp[i, j]:
                for dx, dy in ((1, 1), (2, 2), (3, 3), (-1, 0), (1, 0), (0, -1), (0, 1)):
                    if cv.fget(X0 + i + dx, Y0 + j + dy) not in (face,):
                        cv.fpx(X0 + i + dx, Y0 + j + dy, C["void"] if dx == dy and dx > 1 else edge)
    for j in range(m.height):
        for i in range(m.width):
            if mp[i, j]:
                cv.fpx(X0 + i, Y0 + j, face if j > 9 or scary else C["glow"])
    if scary:
        rnd = random.Random(17)
        for i in range(m.width):
            for j in range(m.height - 1, -1, -1):
                if mp[i, j]:
                    if rnd.random() < 0.15:
                        cv.frect(X0 + i, Y0 + j, X0 + i, Y0 + j + rnd.randint(6, 28), C["blood"])
                    break
    else:
        moth(cv, X0 // r - 10, Y0 // r + 10, C["ink"], C["dusk"], C["fog"])


def hand(cv, x, y, color, dark):
    cv.ellipse(x - 5, y - 4, x + 5, y + 6, color)
    for i, (fx, fl) in enumerate(((-5, 7), (-2, 10), (1, 11), (4, 9))):
        cv.rect(x + fx, y - 4 - fl, x + fx + 1, y - 3, color)
    cv.rect(x + 5, y - 2, x + 8, y, color)
    for k in range(3):
        cv.vline(x - 3 + k * 3, y + 6, y + 9 + k * 2, dark)


# ---------------------------------------------------------------------------
# Game over and endings
# ---------------------------------------------------------------------------


def dark_bg(seed=1, base=("void", "ink")):
    cv = Canvas(HW, HH)
    gradient(cv, 0, HH - 1, [C[base[0]], C[base[1]], C[base[0]]])
    return cv


def blood():
    cv = dark_bg()
    r = random.Random(41)
    cx, cy = 170, 104
    # the pool: blobs whose size falls off from the middle, so the edge is ragged
    for _ in range(140):
        a, d = r.uniform(0, 6.28), abs(r.gauss(0, 16))
        size = max(1.5, r.uniform(3, 11) * (1 - d / 60))
        x, y = cx + math.cos(a) * d * 1.7, cy + math.sin(a) * d
        cv.ellipse(x - size, y - size * 0.7, x + size, y + size * 0.7, C["blood"])
    # thrown streaks: curved, thinning, each ending in a drop, with smaller drops beside them
    for _ in range(16):
        a = r.uniform(0, 6.28)
        bend = r.uniform(-0.006, 0.006)
        length = r.uniform(40, 130)
        x, y = cx + math.cos(a) * 28, cy + math.sin(a) * 16
        for k in range(int(length)):
            a += bend
            x += math.cos(a) * 1.4
            y += math.sin(a) * 0.8
            w = 3.2 * (1 - k / length) ** 1.5
            if w >= 0.5:
                cv.ellipse(x - w, y - w * 0.8, x + w, y + w * 0.8, C["blood"])
            if r.random() < 0.06:
                s2 = r.choice((0, 1, 1))
                ox, oy = r.uniform(-6, 6), r.uniform(-4, 4)
                cv.ellipse(x + ox - s2, y + oy - s2, x + ox + s2, y + oy + s2, C["blood"])
        end = r.uniform(1.5, 3.5)
        cv.ellipse(x - end, y - end, x + end, y + end, C["blood"])
    # a fine mist around it
    for _ in range(400):
        a = r.uniform(0, 6.28)
        d = r.uniform(30, 190) * r.random() ** 0.5
        x, y = cx + math.cos(a) * d * 1.4, cy + math.sin(a) * d * 0.75
        cv.px(x, y, r.choice((C["blood"], C["dblood"], C["dblood"])))
    # the pool darkens at its lower right and shines at its upper left
    for y in range(HH):
        for x in range(HW):
            c = cv.get(x, y)
            if c != C["blood"]:
                continue
            if cv.get(x + 2, y + 2) not in (C["blood"], C["fblood"], C["dblood"]):
                cv.px(x, y, C["dblood"])
            elif cv.get(x - 2, y - 2) not in (C["blood"], C["fblood"]) and dither(x, y, 0.5):
                cv.px(x, y, C["fblood"])
    cv.ellipse(cx - 22, cy - 10, cx - 16, cy - 7, C["rust"])  # a wet highlight
    drips(cv, 42, C["blood"], C["dblood"], 55, 0, 90)
    hand(cv, 80, 130, C["fblood"], C["blood"])
    hand(cv, 262, 70, C["blood"], C["dblood"])
    return cv


def ghost_face():
    cv = dark_bg(base=("void", "shadow"))
    cx, cy = 166, 100
    # hair falling around a long pale face
    cv.ellipse(cx - 62, cy - 88, cx + 62, cy + 40, C["void"])
    cv.rect(cx - 62, cy - 20, cx + 62, HH - 1, C["void"])
    cv.ellipse(cx - 38, cy - 62, cx + 38, cy + 66, C["cyan"])
    radial(cv, cx - 6, cy - 10, 10, 58, C["glow"], C["cyan"], only_if=lambda c: c in (C["cyan"], C["glow"]))
    # hollow eyes with two points of light
    for side in (-1, 1):
        ex = cx + side * 16
        cv.ellipse(ex - 10, cy - 18, ex + 10, cy + 2, C["moon"])
        cv.ellipse(ex - 8, cy - 16, ex + 8, cy, C["void"])
        cv.px(ex + side, cy - 8, C["fblood"])
        cv.px(ex + side, cy - 9, C["rust"])
        for k in range(4):
            cv.vline(ex - 3 + k * 2, cy + 1, cy + 12 + k * 3, C["moon"])  # tear streaks
    cv.ellipse(cx - 14, cy + 22, cx + 14, cy + 56, C["void"])  # the mouth gapes
    cv.ellipse(cx - 10, cy + 30, cx + 10, cy + 54, C["ink"])
    for k in range(-12, 13, 4):
        cv.rect(cx + k, cy + 22, cx + k + 1, cy + 25, C["bone"])
    # strands of hair across the face
    r = random.Random(55)
    for _ in range(22):
        x = cx + r.randint(-40, 40)
        cv.line(x, cy - 70, x + r.randint(-10, 10), cy + r.randint(-30, 70), C["void"])
    return cv


def bear():
    cv = dark_bg(base=("void", "dblood"))
    cx, cy = 166, 96
    fur, fur_d, fur_l = C["oak"], C["wood"], C["loak"]
    cv.ellipse(cx - 60, cy + 20, cx + 60, cy + 130, fur)  # body
    for side in (-1, 1):
        cv.ellipse(cx + side * 48 - 16, cy - 74, cx + side * 48 + 16, cy - 42, fur)  # ears
        cv.ellipse(cx + side * 48 - 8, cy - 66, cx + side * 48 + 8, cy - 50, C["skinS"])
    cv.ellipse(cx - 58, cy - 62, cx + 58, cy + 44, fur)  # head
    radial(cv, cx - 20, cy - 30, 20, 80, fur_l, fur, only_if=lambda c: c in (fur, fur_l))
    cv.ellipse(cx - 26, cy - 2, cx + 26, cy + 34, C["paper"])  # muzzle
    cv.ellipse(cx - 9, cy + 2, cx + 9, cy + 12, C["ink"])  # nose
    cv.px(cx - 4, cy + 4, C["fog"])
    # a stitched, grinning mouth
    cv.hline(cx - 18, cx + 18, cy + 24, C["ink"])
    for k in range(-18, 19, 4):
        cv.vline(cx + k, cy + 21, cy + 27, C["ink"])
    # one button eye, one torn open and glowing
    cv.ellipse(cx - 34, cy - 30, cx - 14, cy - 10, C["ink"])
    cv.ellipse(cx - 30, cy - 26, cx - 18, cy - 14, C["slate"])
    for hx in (-26, -22):
        cv.px(cx + hx, cy - 21, C["ink"])
        cv.px(cx + hx, cy - 19, C["ink"])
    cv.ellipse(cx + 12, cy - 32, cx + 36, cy - 8, C["void"])
    cv.ellipse(cx + 19, cy - 25, cx + 29, cy - 15, C["fblood"])
    cv.ellipse(cx + 22, cy - 22, cx + 26, cy - 18, C["flame"])
    # torn seam with stuffing
    for k in range(16):
        x = cx + 8 + k * 2
        y = cy - 54 + int(3 * math.sin(k))
        cv.px(x, y, C["ink"])
        cv.px(x, y - 2, C["ink"])
    cv.ellipse(cx + 10, cy - 62, cx + 26, cy - 52, C["bone"])
    # shade fur with dithered darker fur toward the lower right
    for y in range(HH):
        for x in range(HW):
            if cv.get(x, y) == fur and dither(x, y, max(0.0, (x - cx + y - cy) / 160.0)):
                cv.px(x, y, fur_d)
    drips(cv, 61, C["blood"], C["dblood"], 10, 0, 40)
    cv.poly([(cx + 40, cy + 70), (cx + 100, cy + 40), (cx + 104, cy + 44), (cx + 46, cy + 78)], C["wall"])  # knife
    cv.rect(cx + 30, cy + 70, cx + 44, cy + 82, C["dwood"])
    cv.line(cx + 60, cy + 60, cx + 100, cy + 41, C["fblood"])
    return cv


def big_text(cv, x, y, text, size, color_of, drip_seed=None, drip_color=None):
    """A heading `size` units high at 1x, centred on x, with a drop shadow of void; color_of(j)
    picks the colour of pixel row j; drips run down from some strokes."""
    r = cv.res
    m = text_mask(text, size * r, 0)
    X0, Y0 = int(x * r) - m.width // 2, int(y * r)
    mp = m.load()
    for j in range(m.height):
        for i in range(m.width):
            if mp[i, j]:
                for d in (1, 2, 3):
                    cv.fpx(X0 + i + d, Y0 + j + d, C["void"])
    for j in range(m.height):
        for i in range(m.width):
            if mp[i, j]:
                cv.fpx(X0 + i, Y0 + j, color_of(j))
    if drip_seed is None:
        return
    rnd = random.Random(drip_seed)
    for j in range(m.height - 1, 0, -1):
        for i in range(m.width):
            if mp[i, j] and not mp[i, min(m.height - 1, j + 1)] and rnd.random() < 0.12:
                cv.frect(X0 + i, Y0 + j, X0 + i, Y0 + j + rnd.randint(4, 20), drip_color)


# The way back, in the words of what the player plays with: a touch, or any key on a desktop
# that has not been touched (the "_keys" pictures).
TOUCH_BACK = "轻触屏幕返回"
KEYS_BACK = "按任意键返回"


def banner(back=TOUCH_BACK):
    cv = Canvas(280, 100)
    gradient(cv, 0, 99, [C["void"], C["ink"], C["void"]])
    big_text(cv, cv.w // 2, 18, "游戏结束", 40, lambda j: C["fblood"] if j < 48 else C["blood"], 71, C["blood"])
    draw_text(cv, cv.w // 2, 80, back, 12, C["fog"], center=True)
    cv.frect(20, 8, cv.W - 21, 9, C["dblood"])
    cv.frect(20, cv.H - 10, cv.W - 21, cv.H - 9, C["dblood"])
    return cv


ENDINGS = [
    ("结局一  逃离", "car"),
    ("结局二  人偶的玩伴", "ice"),
    ("结局三  迷失", "forest"),
    ("结局四  留在梦里", "dinner"),
    ("结局五  她不认得我", "lake"),
]


def figure(cv, x, ground, color, h=22):
    cv.ellipse(x - 3, ground - h, x + 3, ground - h + 6, color)
    cv.poly([(x - 4, ground - h + 6), (x + 4, ground - h + 6), (x + 6, ground - 4), (x - 6, ground - 4)], color)
    cv.rect(x - 3, ground - 4, x - 2, ground, color)
    cv.rect(x + 2, ground - 4, x + 3, ground, color)


def moths(cv, seed, count, x0, y0, x1, y1, color=None):
    r = random.Random(seed)
    for _ in range(count):
        x, y = r.randint(x0, x1), r.randint(y0, y1)
        c = color or r.choice((C["bone"], C["glow"], C["candle"]))
        cv.px(x, y, c)
        cv.px(x - 1, y - 1, c)
        cv.px(x + 1, y - 1, c)


def ending(idx):
    title, kind = ENDINGS[idx]
    cv = Canvas(HW, HH)
    if kind == "car":
        # the village road at night; far behind, the house, one window lit, a small hand
        gradient(cv, 0, 120, [C["void"], C["ink"], C["shadow"]])
        stars(cv, 81, 40, 80)
        for x in range(HW):
            cv.vline(x, int(112 + 5 * math.sin(x / 30.0)), HH - 1, C["ink"])
        cv.rect(226, 72, 270, 112, C["shadow"])
        cv.poly([(222, 72), (248, 52), (274, 72)], C["ink"])
        cv.rect(244, 80, 252, 90, C["candle"])
        cv.rect(246, 82, 247, 86, C["dwood"])  # the little hand
        cv.px(248, 82, C["dwood"])
        cv.px(249, 83, C["dwood"])
        cv.poly([(120, 190), (213, 190), (175, 112), (160, 112)], C["dirt"])
        # the car from behind, its tail lights
        cv.rect(120, 128, 212, 168, C["slate"])
        cv.poly([(134, 128), (198, 128), (190, 108), (142, 108)], C["shadow"])
        cv.poly([(140, 126), (192, 126), (186, 111), (146, 111)], C["ink"])
        cv.rect(124, 140, 136, 146, C["fblood"])
        cv.rect(196, 140, 208, 146, C["fblood"])
        radial(cv, 130, 143, 6, 20, C["blood"], None, only_if=lambda c: c in (C["ink"], C["dirt"]))
        radial(cv, 202, 143, 6, 20, C["blood"], None, only_if=lambda c: c in (C["ink"], C["dirt"]))
        cv.rect(150, 150, 182, 156, C["fog"])
        cv.rect(120, 168, 134, 176, C["void"])
        cv.rect(198, 168, 212, 176, C["void"])
        fog(cv, 100, HH - 1, 82, C["slate"], 0.4)
    elif kind == "ice":
        # a frozen pond at night, a black hole broken in the ice, the doll sitting on the bank
        gradient(cv, 0, 60, [C["void"], C["ink"]])
        for x in range(HW):
            cv.vline(x, int(52 + 4 * math.sin(x / 23.0)), 70, C["void"])
        gradient(cv, 70, HH - 1, [C["slate"], C["moon"], C["slate"]])
        r = random.Random(83)
        for _ in range(40):
            x, y = r.randint(0, HW), r.randint(72, HH)
            cv.line(x, y, x + r.randint(-20, 20), y + r.randint(-4, 4), C["cyan"])
        cv.ellipse(140, 110, 200, 140, C["void"])
        cv.ellipse(146, 114, 194, 136, C["ink"])
        cracks(cv, 170, 125, 84, C["glow"], C["shadow"])
        cv.ellipse(140, 110, 200, 140, C["void"], only=lambda x, y: math.hypot((x - 170) / 24.0, (y - 125) / 11.0) < 1)
        cv.rect(166, 120, 168, 124, C["skin"])  # a small hand at the edge of the hole
        cv.px(165, 119, C["skin"])
        cv.px(169, 119, C["skin"])
        cv.ellipse(250, 66, 262, 78, C["bone"])  # the doll's porcelain face
        cv.px(254, 71, C["void"])
        cv.px(258, 71, C["void"])
        cv.poly([(246, 78), (266, 78), (270, 100), (242, 100)], C["bruise"])
        cv.rect(248, 62, 264, 67, C["ink"])
    elif kind == "forest":
        gradient(cv, 0, HH - 1, [C["void"], C["shadow"], C["slate"], C["ink"]])
        stars(cv, 80, 40, 60)
        for i, x in enumerate(range(-10, HW + 20, 26)):
            dead_tree(cv, x, 150 + (i % 3) * 6, 140 + (i * 37) % 50, 100 + i, C["void"] if i % 2 else C["ink"])
        cv.poly([(150, 190), (183, 190), (170, 130), (163, 130)], C["dirt"])
        figure(cv, 166, 150, C["void"], 20)
        fog(cv, 110, HH - 1, 81, C["dusk"], 0.6)
    elif kind == "dinner":
        # the dream's dinner: warm lamp light, a family at the table, my chair pulled out
        gradient(cv, 0, HH - 1, [C["dwood"], C["wood"], C["dwood"]])
        radial(cv, 166, 30, 10, 120, C["oak"], None)
        cv.rect(162, 0, 170, 18, C["ink"])
        cv.ellipse(150, 14, 182, 30, C["candle"])
        cv.ellipse(154, 18, 178, 28, C["flame"])
        for x, col, h in ((96, C["slate"], 34), (136, C["bruise"], 36), (196, C["lilac"], 24)):
            cv.ellipse(x - 7, 108 - h, x + 7, 108 - h + 14, C["skin"])
            cv.rect(x - 10, 108 - h + 14, x + 10, 130, col)
            cv.rect(x - 7, 108 - h, x + 7, 108 - h + 4, C["ink"])  # hair; no faces
        cv.rect(70, 126, 262, 134, C["loak"])
        cv.rect(70, 134, 262, 160, C["oak"])
        cv.hline(70, 262, 126, C["paper"])
        for x in (96, 136, 196, 236):
            cv.ellipse(x - 9, 123, x + 9, 129, C["bone"])
        cv.ellipse(227, 121, 245, 128, C["fblood"])  # a full plate at the empty place
        cv.rect(226, 96, 250, 100, C["dwood"])  # the empty chair, pulled out for me
        cv.rect(226, 100, 229, 168, C["dwood"])
        cv.rect(247, 100, 250, 168, C["dwood"])
        cv.rect(226, 140, 250, 144, C["wood"])
    else:  # the moth lake: she stands at the water and does not know me
        gradient(cv, 0, 100, [C["void"], C["shadow"], C["moon"]])
        gradient(cv, 100, HH - 1, [C["slate"], C["shadow"], C["ink"]])
        for y in range(102, HH, 5):
            for x in range((y * 7) % 11, HW, 13):
                cv.hline(x, x + 4, y, C["moon"])
        moths(cv, 85, 90, 0, 0, HW, 100)
        radial(cv, 200, 82, 4, 30, C["glow"], None, only_if=lambda c: c != C["void"])
        cv.ellipse(195, 62, 205, 72, C["glow"])
        cv.poly([(192, 72), (208, 72), (214, 104), (186, 104)], C["cyan"])
        for side in (-1, 1):
            cv.poly([(200, 76), (200 + side * 22, 66), (200 + side * 18, 86)], C["glow"])
        figure(cv, 110, 130, C["void"], 26)
        moths(cv, 86, 20, 170, 40, 240, 110, C["bone"])
    cv.rect(0, HH - 26, HW - 1, HH - 1, C["void"])
    draw_text(cv, HW // 2, HH - 22, title, 16, C["bone"], shadow=C["dblood"], center=True)
    return cv


TIPS = [
    "提示\n\n走得太早了。\n屋子里还有很多没读过的残页。\n\n至少带上十二张残页，\n再从前院的大门离开。",
    "提示\n\n人偶拿到了小棠自己的心。\n\n人偶师在大布熊的胸口\n缝了一颗布做的心——\n也许它能骗过人偶。",
    "提示\n\n林子会吞掉不认得路的人。\n\n带着二十四张以上的残页，\n再从后门走进林子。",
    "提示\n\n梦里的晚饭很暖，\n可那不是真的。\n\n不要坐下。\n从后门回到黄昏，去想起那一天。",
    "提示\n\n宁宁已经不记得你了。\n\n蛾屋的柜子里锁着她的八音盒。\n带着它，再去湖边找她。",
]


def tips(idx, back=TOUCH_BACK):
    cv = Canvas(260, 150)
    paper, edge = C["paper"], C["mud"]
    cv.rect(4, 4, 255, 145, paper)
    r = random.Random(90 + idx)
    for Y in range(8, 292):
        for X in range(8, 512):
            n = r.random()
            if n < 0.006:
                cv.fpx(X, Y, edge)
            elif n < 0.01:
                cv.fpx(X, Y, C["candle"])
    # burnt, torn border, ragged pixel by pixel
    for X in range(8, 512):
        for k in range(r.randint(1, 7)):
            cv.fpx(X, 8 + k, C["dwood"] if k == 0 else edge)
            cv.fpx(X, 291 - k, C["dwood"] if k == 0 else edge)
    for Y in range(8, 292):
        for k in range(r.randint(1, 7)):
            cv.fpx(8 + k, Y, C["dwood"] if k == 0 else edge)
            cv.fpx(511 - k, Y, C["dwood"] if k == 0 else edge)
    # an old water stain in the corner
    cv.fdither(190, 100, 255, 145, lambda x, y: 0.3 if math.hypot(x - 256, y - 146) < 50 else 0.0, edge,
               m=lambda c: c == paper)
    # The text fills the sheet from top to bottom: the heading, the hint's paragraphs spread over
    # the height that is left, and the same way back as on the death banner at the foot.
    lines = TIPS[idx].split("\n")
    heading, body = lines[0], lines[1:]
    while body and not body[0]:
        body.pop(0)
    draw_text(cv, 130, 10, heading, 18, C["dblood"], center=True)
    cv.frect(170, 66, 350, 66, C["mud"])
    size, gap, para = 14, 5, 9
    used = sum(para if not l else size + gap for l in body)
    y = 36 + max(0, (150 - 36 - 28 - used) // 2)
    for line in body:
        if not line:
            y += para
            continue
        draw_text(cv, 130, y, line, size, C["ink"], center=True)
        y += size + gap
    draw_text(cv, 130, 128, back, 12, C["wood"], center=True)
    return cv


def settings_bg(heading="设置"):
    """The settings screen's backdrop: the house's night wall, a dark wooden panel behind the
    controls (the captions, the sliders 300 wide at the middle, the box and back), and the
    heading written down the left, under the moth of the title. The endings page stands on the
    same wall under its own heading."""
    cv = Canvas(HW, HH)
    gradient(cv, 0, HH - 1, [C["ink"], C["shadow"], C["ink"], C["void"]])
    r = cv.res
    # wallpaper: faint stripes of slate, every 24 pixels, broken by damp
    rnd = random.Random(44)
    for X in range(0, cv.W, 24):
        for Y in range(cv.H):
            if rnd.random() < 0.7:
                cv.fpx(X, Y, C["shadow"] if (Y // 3) % 2 else C["slate"])
    # the panel behind the controls
    X0, Y0, X1, Y1 = 118, 12, 547, 346
    cv.frect(X0, Y0, X1, Y1, C["ink"])
    cv.frect(X0 + 1, Y0 + 1, X1 - 1, Y1 - 1, C["dwood"])
    cv.frect(X0 + 1, Y0 + 1, X1 - 2, Y1 - 2, C["oak"])
    cv.frect(X0 + 1, Y0 + 1, X1 - 2, Y0 + 1, C["loak"])
    cv.frect(X0 + 1, Y0 + 1, X0 + 1, Y1 - 2, C["loak"])
    cv.frect(X0 + 4, Y0 + 4, X1 - 4, Y1 - 4, C["ink"])
    cv.frect(X0 + 5, Y0 + 5, X1 - 5, Y1 - 5, C["void"])
    cv.fdither(X0 / r + 3, Y0 / r + 3, X1 / r - 3, Y1 / r - 3,
               lambda x, y: 0.5 * max(0.0, 1.0 - (y - Y0 / r) / 40.0), C["ink"], m=lambda c: c == C["void"])
    for X, Y in ((X0 + 10, Y0 + 10), (X1 - 11, Y0 + 10), (X0 + 10, Y1 - 11), (X1 - 11, Y1 - 11)):
        cv.frect(X, Y, X + 1, Y + 1, C["candle"])
        cv.fpx(X + 2, Y + 2, C["oak"])
    # the heading, one character above the other, and the title's moth over it
    moth(cv, 29, 26, C["ink"], C["dusk"], C["fog"])
    for k, ch in enumerate(heading):
        big_text(cv, 29, 48 + k * 40, ch, 30, lambda j: C["bone"] if j > 14 else C["glow"])
    cv.frect(100, 92, 101, 232, C["dblood"])
    # a candle on the right, its light on the wall
    radial(cv, 302, 120, 4, 30, C["slate"], None, only_if=lambda c: c in (C["ink"], C["void"], C["shadow"]))
    cv.rect(298, 124, 305, 150, C["paper"])
    cv.vline(298, 124, 150, C["bone"])
    cv.rect(296, 148, 307, 151, C["oak"])
    cv.ellipse(299, 114, 304, 123, C["candle"])
    cv.ellipse(300, 117, 303, 122, C["flame"])
    return cv


def main():
    save(full(settings_bg()), "images", "settings_bg.png")
    save(full(settings_bg("结局")), "images", "endings_bg.png")
    save(full(settings_bg("亮度")), "images", "brightness_bg.png")
    save(full(splash(False)), "atlases", "splash", "splash1.png")
    save(full(splash(True)), "atlases", "splash", "splash2.png")
    save(full(blood()), "atlases", "gameover", "blood.png")
    save(full(ghost_face()), "atlases", "gameover", "goast_face.png")
    save(full(bear()), "atlases", "gameover", "gameover_bear.png")
    save(banner().image(), "atlases", "gameover", "gameover.png")
    save(banner(KEYS_BACK).image(), "atlases", "gameover", "gameover_keys.png")
    for i in range(5):
        save(full(ending(i)), "atlases", "gameover", "end%d.png" % (i + 1))
        save(tips(i).image(), "atlases", "gameover", "tips%d.png" % (i + 1))
        save(tips(i, KEYS_BACK).image(), "atlases", "gameover", "tips%d_keys.png" % (i + 1))


if __name__ == "__main__":
    main()
