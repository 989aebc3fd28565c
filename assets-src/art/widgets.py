#!/usr/bin/python3
"""Draws the widgets: the dialog box (atlases/gamesheet1/dhk.png), the loose pictures of the
settings screen, the controls, the popup, the number pad, the head button, the sight shadows,
the fog puff (images/) and the in-game menu's panel tiles (maps/menu_panel.png).

Widgets are laid out in units of two pixels like the screens and rasterised at 1x; the nine-slice
pictures keep their corners inside the outer third so the engine's default insets never cut them.
"""

import math
import os
import random

from PIL import Image

from pix import C, Canvas, ROOT, dither, lighter, save

INK = C["ink"]
Canvas.default_res = 2


def rgba(c, a):
    return (c[0], c[1], c[2], a)


def frame_box(cv, x0, y0, x1, y1, fill, outer=INK, rim=C["oak"], rim_d=C["dwood"], round_=True):
    """A wooden-framed panel in file pixels: one of ink, a three-pixel rim lit on the top left and
    dark on the bottom right, one of ink again, the fill inside (units x0..x1, y0..y1)."""
    r = cv.res
    X0, Y0, X1, Y1 = x0 * r, y0 * r, (x1 + 1) * r - 1, (y1 + 1) * r - 1
    cv.frect(X0, Y0, X1, Y1, outer)
    cv.frect(X0 + 1, Y0 + 1, X1 - 1, Y1 - 1, rim_d)
    cv.frect(X0 + 1, Y0 + 1, X1 - 2, Y1 - 2, rim)
    cv.frect(X0 + 1, Y0 + 1, X1 - 2, Y0 + 1, lighter(rim))
    cv.frect(X0 + 1, Y0 + 1, X0 + 1, Y1 - 2, lighter(rim))
    cv.frect(X0 + 4, Y0 + 4, X1 - 4, Y1 - 4, outer)
    cv.frect(X0 + 5, Y0 + 5, X1 - 5, Y1 - 5, fill)
    if round_:
        for X, Y, dx, dy in ((X0, Y0, 1, 1), (X1, Y0, -1, 1), (X0, Y1, 1, -1), (X1, Y1, -1, -1)):
            cv.fpx(X, Y, None)
            cv.fpx(X + dx, Y, None)
            cv.fpx(X, Y + dy, None)
            cv.fpx(X + dx, Y + dy, outer)


MOTH = ["k.....k", ".kk.kk.", "kbbkbbk", ".kbkbk.", "..kkk..", ".k.k.k."]


def moth_mark(cv, x, y):
    cv.ascii(x, y, MOTH, {"k": C["loak"], "b": C["candle"]})


def dialog_box():
    """The speech box, 580 x 130: the name sits at its top left (x 40, a 28-unit line at the
    top), the text below it from y 30 down; the option buttons float above it."""
    cv = Canvas(290, 65)
    panel = rgba(C["ink"], 236)
    frame_box(cv, 0, 0, 289, 64, panel)
    line = rgba(C["shadow"], 236)  # a thin inner line of night blue
    cv.frect(8, 8, 571, 8, line)
    cv.frect(8, 121, 571, 121, line)
    cv.frect(8, 8, 8, 121, line)
    cv.frect(571, 8, 571, 121, line)
    # the name plate is a picture of its own (name_plate): a line nobody speaks shows none
    moth_mark(cv, 289 - 13, 6)
    moth_mark(cv, 7, 53)
    # a small arrow in the lower right that asks for the next line
    cv.ascii(276, 55, ["kkkkk", ".kbk.", "..k.."], {"k": C["oak"], "b": C["candle"]})
    return cv


def name_plate():
    """The plate under a speaker's name, 206 x 28, its underline of dried blood fading out to the
    right; the box lays it at its top left (32, 10 from the corner), over the panel."""
    cv = Canvas(103, 14)
    cv.rect(0, 0, 84, 11, rgba(C["void"], 240))
    cv.fdither(0, 12, 102, 12, lambda x, y: 1.0 - x / 102.0, C["blood"])
    cv.fdither(0, 13, 102, 13, lambda x, y: 0.7 - x / 102.0, C["dblood"])
    return cv


def button_bg():
    """80 x 44: wide enough for a two-character title at size 20 with room on both sides."""
    cv = Canvas(40, 22)
    frame_box(cv, 0, 0, 39, 21, C["slate"])
    # Stretched as a nine-slice: its middle stays flat so that no pixel is drawn out of shape;
    # a line of shadow under the top edge stretches along itself only.
    cv.frect(5, 5, 74, 5, C["dusk"])
    cv.frect(5, 36, 74, 38, C["shadow"])
    return cv


def popup_bg():
    """Opaque: the question hides what lies under it. Its candle-lit studs stay in the corners,
    which a nine-slice never stretches."""
    cv = Canvas(48, 48)
    frame_box(cv, 0, 0, 47, 47, C["ink"])
    for x, y in ((5, 5), (42, 5), (5, 42), (42, 42)):
        cv.px(x, y, C["candle"])
        cv.px(x + 1, y + 1, C["oak"])
    # Flat inside: the panel is a stretched nine-slice.
    cv.frect(5, 5, 90, 6, C["shadow"])
    return cv


def number_pad():
    """The code pad: a wooden box with a pale display and twelve keys right under the key
    menu's positions (menu at (-5, 190) in the pad, keys 49 apart, rows at 5, -55, -118)."""
    W, H = 236, 300
    cv = Canvas(W // 2, H // 2)
    frame_box(cv, 0, 0, W // 2 - 1, H // 2 - 1, C["wood"], rim=C["loak"], rim_d=C["dwood"])
    r = random.Random(3)
    for Y in range(6, H - 6):
        for X in range(6, W - 6):
            if (X * 7 + Y * 3 + r.randint(0, 2)) % 23 == 0 and cv.fget(X, Y) == C["wood"]:
                cv.fpx(X, Y, C["dwood"])  # grain
    for x, y in ((6, 6), (W // 2 - 7, 6), (6, H // 2 - 7), (W // 2 - 7, H // 2 - 7)):
        cv.px(x, y, C["candle"])
        cv.px(x + 1, y + 1, C["oak"])
    # the display: its label sits at (W / 2 + 12, H - 58), 40 high
    # the label is 200 wide, centred at W / 2 + 12; its spacing trails after the last digit,
    # so the window stops a little short of the label's right end
    x0, x1, y0, y1 = 12, W // 2 - 7, 12, 38
    X0, Y0, X1, Y1 = x0 * 2, y0 * 2, x1 * 2 + 1, y1 * 2 + 1
    cv.frect(X0, Y0, X1, Y1, INK)
    cv.frect(X0 + 1, Y0 + 1, X1 - 1, Y1 - 1, C["slate"])
    cv.frect(X0 + 3, Y0 + 3, X1 - 3, Y1 - 3, C["glow"])
    cv.fdither(x0 + 1.5, y0 + 1.5, x1 - 2, y1 - 2, lambda x, y: 0.25 + 0.3 * (y - y0) / 24.0, C["cyan"],
               m=lambda c: c == C["glow"])
    cv.frect(X0 + 3, Y0 + 3, X1 - 3, Y0 + 3, C["moon"])
    # keys
    for k in range(12):
        col, row = k % 4, k // 4
        kx = 49 * (col + 1) - 5
        ky = 190 + (5, -55, -118)[row]
        cx, cy = kx / 2.0, (H - ky) / 2.0
        x0, y0 = int(round(cx - 10)), int(round(cy - 10))
        x1, y1 = x0 + 19, y0 + 19
        label_key = k >= 10
        cap = C["wall"] if label_key else C["slate"]
        X0, Y0, X1, Y1 = x0 * 2, y0 * 2, x1 * 2 + 1, y1 * 2 + 1
        cv.frect(X0, Y0 + 2, X1, Y1 + 2, INK)  # drop shadow
        cv.frect(X0, Y0, X1, Y1, INK)
        cv.frect(X0 + 1, Y0 + 1, X1 - 1, Y1 - 1, cap)
        hi = C["bone"] if label_key else C["dusk"]
        lo = C["fog"] if label_key else C["shadow"]
        cv.frect(X0 + 1, Y1 - 2, X1 - 1, Y1 - 1, lo)
        cv.frect(X1 - 2, Y0 + 1, X1 - 1, Y1 - 1, lo)
        cv.frect(X0 + 1, Y0 + 1, X1 - 2, Y0 + 1, hi)
        cv.frect(X0 + 1, Y0 + 1, X0 + 1, Y1 - 2, hi)
    return cv


def head_button():
    """The menu button: the player's face, at its own 1x, in a round wooden frame."""
    face = Image.open(os.path.join(ROOT, "atlases", "player", "player_0_0.png")).convert("RGBA")
    face = face.crop((8, 1, 24, 21))
    out = Canvas(20, 20)
    out.ellipse(0, 0, 19, 19, INK)
    out.ellipse(1, 1, 18, 18, C["oak"])
    out.ellipse(2, 2, 17, 17, C["dwood"])
    out.ellipse(3, 3, 16, 16, C["slate"])
    img = out.image()
    mask = Canvas(20, 20)
    mask.ellipse(3, 3, 16, 16, (255, 255, 255))
    face_layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    face_layer.paste(face, ((img.width - face.width) // 2, 9), face)
    clear = Image.new("RGBA", img.size, (0, 0, 0, 0))
    img.alpha_composite(Image.composite(face_layer, clear, mask.image().split()[3]))
    return img


def eye(cv, cx, cy, iris, glow=False):
    cv.ellipse(cx - 9, cy - 5, cx + 9, cy + 5, INK)
    cv.ellipse(cx - 8, cy - 4, cx + 8, cy + 4, C["bone"])
    cv.ellipse(cx - 4, cy - 4, cx + 4, cy + 4, iris)
    cv.ellipse(cx - 2, cy - 2, cx + 2, cy + 2, INK)
    cv.px(cx - 2, cy - 2, C["flame"] if glow else C["bone"])
    for x in range(cx - 8, cx + 9, 3):
        cv.px(x, cy - 6, INK)  # lashes


def action_button(pressed, lit=False):
    """The eye button; lit, its rim catches candle light and the eye opens amber: something in
    front of the player answers."""
    cv = Canvas(32, 32)
    if lit:
        cv.ellipse(0, 0, 31, 31, rgba(C["ink"], 235))
        cv.ellipse(1, 1, 30, 30, rgba(C["flame"], 235))
        cv.ellipse(2, 2, 29, 29, rgba(C["candle"], 230))
        cv.ellipse(4, 4, 27, 27, rgba(C["dwood"], 230))
        cv.ellipse(6, 5, 23, 15, rgba(C["oak"], 210), only=lambda x, y: cv.get(x, y) is not None)
        eye(cv, 16, 16, C["candle"], True)
        return cv
    cv.ellipse(0, 0, 31, 31, rgba(C["ink"], 220))
    cv.ellipse(1, 1, 30, 30, rgba(C["dusk"] if not pressed else C["bruise"], 220))
    cv.ellipse(3, 3, 28, 28, rgba(C["slate"] if not pressed else C["ink"], 220))
    if not pressed:
        cv.ellipse(5, 4, 24, 15, rgba(C["dusk"], 200), only=lambda x, y: cv.get(x, y) is not None)
    eye(cv, 16, 16, C["moon"] if not pressed else C["candle"], pressed)
    return cv


# The calibration picture's moths, from the faintest: greys a step above black, the first meant
# to be only just seen at the right brightness.
CALIBRATION_GREYS = (3, 6, 10, 16, 24)


def brightness_calibration():
    """Five moths on black, each a little less dark than the one before, for setting the brightness
    so that the first is only just seen. Exact greys, not the palette: the steps are the point."""
    w, h, n = 300, 72, len(CALIBRATION_GREYS)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    px = img.load()
    for k, g in enumerate(CALIBRATION_GREYS):
        cx, cy = (k * 2 + 1) * w // (2 * n), h // 2
        for y in range(cy - 14, cy + 15):
            for x in range(cx - 22, cx + 23):
                dx, dy = x - cx, y - cy
                # a body down the middle, a broad upper wing and a smaller lower one on each side
                body = abs(dx) <= 1 and abs(dy) <= 10
                upper = ((abs(dx) - 11) / 11.0) ** 2 + ((dy + 4) / 9.0) ** 2 <= 1.0
                lower = ((abs(dx) - 7) / 7.0) ** 2 + ((dy - 7) / 6.0) ** 2 <= 1.0
                if body or upper or lower:
                    px[x, y] = (g, g, g, 255)
    return img


def stick_bg():
    cv = Canvas(56, 56)
    cv.ellipse(0, 0, 55, 55, rgba(C["ink"], 150))
    cv.ellipse(2, 2, 53, 53, rgba(C["slate"], 120))
    cv.ellipse(8, 8, 47, 47, rgba(C["ink"], 110))
    arrow = ["..k..", ".kbk.", "kbbbk"]
    key = {"k": rgba(C["ink"], 200), "b": rgba(C["fog"], 200)}
    cv.ascii(26, 3, arrow, key)
    cv.ascii(26, 50, list(reversed(arrow)), key)
    side = ["..k", ".kb", "kbb", ".kb", "..k"]
    cv.ascii(3, 26, side, key)
    cv.ascii(50, 26, [s[::-1] for s in side], key)
    return cv


def stick_fg():
    cv = Canvas(24, 24)
    cv.ellipse(0, 0, 23, 23, rgba(INK, 230))
    cv.ellipse(1, 1, 22, 22, rgba(C["dusk"], 230))
    cv.ellipse(2, 2, 20, 20, rgba(C["fog"], 230))
    cv.ellipse(4, 4, 12, 10, rgba(C["wall"], 230))
    cv.px(6, 6, C["bone"])
    cv.fdither(0, 0, 23, 23, lambda x, y: 0.5 if math.hypot(x - 14, y - 15) > 8 else 0.0,
               rgba(C["dusk"], 230), m=lambda c: c == rgba(C["fog"], 230))
    return cv


def slider_track():
    cv = Canvas(150, 8)
    cv.frect(0, 0, 299, 15, INK)
    cv.frect(1, 1, 298, 14, C["void"])
    cv.frect(1, 1, 298, 2, C["shadow"])
    cv.frect(1, 13, 298, 13, C["slate"])
    for X, Y in ((0, 0), (299, 0), (0, 15), (299, 15)):
        cv.fpx(X, Y, None)
    return cv


def slider_progress():
    cv = slider_track()
    cv.frect(1, 3, 298, 12, C["blood"])
    cv.frect(1, 3, 298, 4, C["fblood"])
    cv.frect(1, 11, 298, 12, C["dblood"])
    for X in range(2, 298, 12):
        cv.frect(X, 7, X + 1, 7, C["rust"])
    return cv


def slider_thumb():
    """A candle stub: the flame is the grip."""
    cv = Canvas(12, 16)
    cv.rect(3, 7, 8, 15, C["paper"])
    cv.vline(3, 7, 15, C["bone"])
    cv.vline(8, 7, 15, C["mud"])
    cv.rect(2, 14, 9, 15, C["oak"])
    cv.ascii(3, 0, ["..y...", ".yWy..", ".yWWy.", "yWFWy.", ".yFy..", "..k..."],
             {"y": C["candle"], "W": C["flame"], "F": C["bone"], "k": INK})
    cv.outline()
    return cv


def checkbox(checked):
    cv = Canvas(20, 20)
    frame_box(cv, 0, 0, 19, 19, C["void"])
    if checked:
        tick = ["..........rr", ".........rRr", "........rRr.", "rr.....rRr..", "rRr...rRr...",
                ".rRr.rRr....", "..rRrRr.....", "...rRr......", "....r......."]
        cv.ascii(4, 5, tick, {"r": C["blood"], "R": C["fblood"]})
    return cv


def sight_shadow():
    """Radial darkness with a clear middle. Drawn at scale 12 around the player: 128 texels
    cover 1536 units, so the screen stays dark wherever the player stands."""
    size = 128
    img = Image.new("RGBA", (size, size))
    px = img.load()
    # the clear middle reaches the tiles around the player, and the dark is deep but not black,
    # so the room's shapes and the way out show at the default brightness
    r0, r1, top = 7.0, 24.0, 226
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            f = min(1.0, max(0.0, (d - r0) / (r1 - r0)))
            f = f * f * (3 - 2 * f)
            a = int(round(top * round(f * 16) / 16))  # a few hard steps, like lamp light
            px[x, y] = C["void"] + (a,)
    return img


def sight_shadow_full():
    """Full darkness, drawn at scale 16 from the map's origin: 256 texels cover 4096 units."""
    return Image.new("RGBA", (256, 256), C["void"] + (140,))


def rain_drop():
    """A streak of rain, slanting as it falls, brightest at its head; drawn square because the
    engine sizes particles by their width."""
    size = 16
    img = Image.new("RGBA", (size, size))
    px = img.load()
    for k in range(size):
        x = 9 - k * 4 // size  # leaning with the wind
        a = int(70 + 170 * k / (size - 1))
        px[x, k] = (215, 225, 245, a)
    return img


def candle_glow():
    """A warm, soft glow laid over a flame or a lamp on the map, fading in and out a little so
    that the light trembles."""
    size = 48
    img = Image.new("RGBA", (size, size))
    px = img.load()
    tint = C["candle"]
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            f = max(0.0, 1.0 - d)
            px[x, y] = tint + (int(round(90 * f * f)),)
    return img


def moth_flutter():
    """A small pale moth seen from above, for the title's night air."""
    img = Image.new("RGBA", (9, 7))
    px = img.load()
    shape = ["##.....##",
             "###...###",
             ".###.###.",
             "..#####..",
             ".###.###.",
             "##..#..##",
             "....#...."]
    for y, row in enumerate(shape):
        for x, ch in enumerate(row):
            if ch == "#":
                edge = y in (0, 5) or x in (0, 8)
                px[x, y] = (150, 140, 160, 255) if edge else (214, 206, 220, 255)
    return img


def glow_faint():
    """A faint, cold glow, 64 x 64, drawn over the full darkness under what haunts a dark room (the
    girl and her cloth animals), so that they can be found before the sight reaches them."""
    size = 64
    img = Image.new("RGBA", (size, size))
    px = img.load()
    tint = C["glow"]
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            f = max(0.0, 1.0 - d)
            a = int(round(72 * round(f * f * 8) / 8))  # a few soft steps
            px[x, y] = tint + (a,)
    return img


def fog_puff():
    size = 64
    img = Image.new("RGBA", (size, size))
    px = img.load()
    r = random.Random(12)
    blobs = [(r.uniform(18, 46), r.uniform(22, 42), r.uniform(9, 16)) for _ in range(6)]
    for y in range(size):
        for x in range(size):
            a = 0.0
            for bx, by, br in blobs:
                a += math.exp(-((x - bx) ** 2 + (y - by) ** 2) / (2 * br * br))
            a = min(1.0, a * 0.6)
            edge = max(0.0, 1.0 - math.hypot(x - 31.5, y - 31.5) / 32.0)
            px[x, y] = C["wall"] + (int(255 * a * min(1.0, edge * 2.5)),)
    return img


def menu_tiles():
    """The in-game menu's panel as 32 x 32 tiles (4 x 4):
    0 TL, 1 top, 2 TR, 3 divider top   4 left, 5 fill, 6 right, 7 divider
    8 BL, 9 bottom, 10 BR, 11 divider bottom   12 fill with moth, 13-15 fill variants"""
    sheet = Canvas(64, 64)  # drawn at half size

    def tile(i):
        return (i % 4) * 16, (i // 4) * 16

    fill = C["ink"]
    for i in range(16):
        x, y = tile(i)
        sheet.rect(x, y, x + 15, y + 15, fill)
        r = random.Random(i)
        for k in range(10):
            sheet.fpx(x * 2 + r.randrange(32), y * 2 + r.randrange(32), C["shadow"])

    # The frame's bands, outside in, in file pixels (ten of them, five units).
    lit = [(INK, 1), (C["loak"], 1), (C["oak"], 4), (C["dwood"], 2), (INK, 2)]
    dim = [(INK, 1), (C["dwood"], 1), (C["oak"], 4), (C["wood"], 2), (INK, 2)]

    def bands(lit_side):
        out, at = [], 0
        for c, n in (lit if lit_side else dim):
            out.extend([c] * n)
        return out

    def edge_h(x, y, top):
        for k, c in enumerate(bands(top)):
            Y = y * 2 + k if top else y * 2 + 31 - k
            sheet.frect(x * 2, Y, x * 2 + 31, Y, c)

    def edge_v(x, y, left):
        for k, c in enumerate(bands(left)):
            X = x * 2 + k if left else x * 2 + 31 - k
            sheet.frect(X, y * 2, X, y * 2 + 31, c)

    for i, (top, bottom, left, right) in {0: (1, 0, 1, 0), 1: (1, 0, 0, 0), 2: (1, 0, 0, 1), 4: (0, 0, 1, 0),
                                          6: (0, 0, 0, 1), 8: (0, 1, 1, 0), 9: (0, 1, 0, 0),
                                          10: (0, 1, 0, 1)}.items():
        x, y = tile(i)
        if left:
            edge_v(x, y, True)
        if right:
            edge_v(x, y, False)
        if top:
            edge_h(x, y, True)
        if bottom:
            edge_h(x, y, False)
    for i, (t, b) in {3: (1, 0), 7: (0, 0), 11: (0, 1)}.items():
        x, y = tile(i)
        Y0, Y1 = y * 2 + (10 if t else 0), y * 2 + (21 if b else 31)
        sheet.frect(x * 2 + 2, Y0, x * 2 + 3, Y1, C["dwood"])
        sheet.frect(x * 2 + 4, Y0, x * 2 + 4, Y1, C["oak"])
        if t:
            edge_h(x, y, True)
        if b:
            edge_h(x, y, False)
    x, y = tile(12)
    sheet.ascii(x + 4, y + 5, MOTH, {"k": C["slate"], "b": C["dusk"]})
    return sheet


def menu_tmx():
    cols, rows = 13, 12

    def gid(c, r):
        left, right, top, bottom = c == 0, c == cols - 1, r == 0, r == rows - 1
        div = c == 3
        if top:
            return 1 if left else 3 if right else 4 if div else 2
        if bottom:
            return 9 if left else 11 if right else 12 if div else 10
        if left:
            return 5
        if right:
            return 7
        if div:
            return 8
        if (c, r) == (1, 10):
            return 13
        return 6

    data = ",\n".join(",".join(str(gid(c, r)) for c in range(cols)) for r in range(rows))
    return """<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="menu_panel" tilewidth="32" tileheight="32" tilecount="16" columns="4">
  <image source="menu_panel.png" width="128" height="128"/>
 </tileset>
 <layer id="1" name="panel" width="%d" height="%d">
  <data encoding="csv">
%s
</data>
 </layer>
</map>
""" % (cols, rows, cols, rows, data)


def main():
    save(dialog_box().image(2), "atlases", "gamesheet1", "dhk.png")
    save(name_plate().image(2), "atlases", "gamesheet1", "dhk_name.png")
    save(button_bg().image(2), "images", "button_bg_normal.png")
    save(popup_bg().image(2), "images", "popwindow_bg.png")
    save(number_pad().image(2), "images", "inputsprite_bg.png")
    save(head_button(), "images", "Head.png")
    save(action_button(False).image(2), "images", "actionbtn_normal.png")
    save(action_button(True).image(2), "images", "actionbtn_pressed.png")
    save(action_button(False, lit=True).image(2), "images", "actionbtn_lit.png")
    save(stick_bg().image(2), "images", "yaogan_bg.png")
    save(brightness_calibration(), "images", "brightness_calib.png")
    save(stick_fg().image(2), "images", "yaogan_fg.png")
    save(slider_track().image(2), "images", "sliderTrack.png")
    save(slider_progress().image(2), "images", "sliderProgress.png")
    save(slider_thumb().image(2), "images", "sliderThumb.png")
    save(checkbox(True).image(2), "images", "checkbox_checked.png")
    save(checkbox(False).image(2), "images", "checkbox_normal.png")
    save(sight_shadow(), "images", "sight_shadow.png")
    save(sight_shadow_full(), "images", "sight_shadow_full.png")
    save(fog_puff(), "images", "fog2.png")
    save(rain_drop(), "images", "rain_drop.png")
    save(candle_glow(), "images", "candle_glow.png")
    save(moth_flutter(), "images", "title_moth.png")
    save(glow_faint(), "images", "glow_faint.png")
    save(menu_tiles().image(2), "maps", "menu_panel.png")
    with open(os.path.join(ROOT, "maps", "menu.tmx"), "w", encoding="utf-8") as f:
        f.write(menu_tmx())


if __name__ == "__main__":
    main()
