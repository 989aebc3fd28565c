#!/usr/bin/python3
"""Draws the frames of the map objects into assets-src/items/itemNN/<base>_<row>_<col>.png.

    /usr/bin/python3 tools/mapart/draw_items.py

Rows and columns follow the objects' t_npcinfo rows in the story sources. A frame's bottom middle
stands on the bottom middle of the object's tile, so tall things (a fridge, a clock on the wall,
a map pinned above the stove) are drawn in tall frames with empty space where nothing is.
The asset build packs each folder into itemNN.plist + itemNN.pvr.ccz.
"""

import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import stone_courses  # noqa: E402
from furniture import box, flame, glow  # noqa: E402
from pixel import ROOT, Canvas, rng_for, step  # noqa: E402

# The cast is drawn by the same figure builder as the player, the father and the ghosts.
sys.path.insert(0, os.path.join(ROOT, "assets-src", "art"))
import characters  # noqa: E402

OUT = os.path.join(ROOT, "assets-src", "items")
T = 32


def frames(w, h, n, draw):
    """n frames of w x h, each drawn by draw(canvas, k)."""
    out = []
    for k in range(n):
        c = Canvas(w, h)
        draw(c, k)
        out.append(c)
    return out


def shadow(c, cx, y, rx):
    for i in range(int(cx - rx), int(cx + rx) + 1):
        if (i + y) % 2 == 0:
            c.set(i, y, "ink")


# ---------------------------------------------------------------------------------------------
# The front yard, the living room, the kitchen
# ---------------------------------------------------------------------------------------------
def well(stage):
    """map01_tsw: 1 nailed mesh; 2 the mesh pried off; 3 a rope tied on, dropping in."""
    def draw(c, k):
        c.ellipse(32, 44, 26, 14, "slate", outline="ink")
        c.ellipse(32, 42, 20, 9, "void")
        stone_courses(c, 6, 46, 52, 14)
        shadow(c, 32, 61, 24)
        for x in (9, 53):
            c.rect(x, 8, 3, 40, "dkwood")
            c.frame(x, 8, 3, 40, "ink")
        c.rect(8, 6, 48, 4, "wood")
        c.frame(8, 6, 48, 4, "ink")
        c.rect(26, 10, 12, 4, "oak")  # the windlass
        c.frame(26, 10, 12, 4, "ink")
        mesh_left = 0
        if stage == 0:
            mesh_left = 0
        elif stage == 1:
            mesh_left = min(3, k + 1) * 7
        if stage == 0 or (stage == 1 and k < 2):
            # rusty wire mesh nailed over the mouth
            for j in range(34, 52):
                for i in range(12 + mesh_left, 53):
                    if (i + j) % 5 == 0 or (i - j) % 5 == 0:
                        if c.get(i, j) in ("void", "slate", "shadow", "dusk"):
                            c.set(i, j, "rust" if (i * j) % 7 else "fog")
            for (a, b) in ((12, 40), (52, 40), (32, 33), (32, 52)):
                c.set(a, b, "pale")
        if stage == 1 and k == 2:
            # the mesh lies bent beside the well
            for i in range(40, 60):
                c.set(i, 62, "rust" if i % 2 else "fog")
                c.set(i - 2, 63, "rust")
        if stage == 2:
            drop = [0, 6, 12][k]
            c.vline(32, 14, 28 + drop, "mud")
            c.vline(33, 14, 28 + drop, "dirt")
            c.set(32, 42 + drop, "paper")
    return frames(64, 64, 3, draw)


def tv():
    """tv: switches itself on; the last frame is snow on the screen."""
    def draw(c, k):
        c.rect(4, 6, 24, 20, "dkwood")
        c.frame(4, 6, 24, 20, "ink")
        c.hline(5, 7, 22, "wood")
        c.rect(7, 9, 14, 13, "ink")
        if k == 1:
            c.hline(8, 15, 12, "ghost")
            c.set(14, 14, "glow")
        if k == 2:
            rng = rng_for("snow")
            for j in range(10, 21):
                for i in range(8, 20):
                    c.set(i, j, rng.choice(["fog", "pale", "slate", "bone", "dusk"]))
            glow(c, 14, 15, 12, "moon", every=3)
        for y in (11, 15):
            c.ellipse(24, y, 1.5, 1.5, "slate", outline="ink")
        c.line(10, 6, 6, 0, "slate")
        c.line(20, 6, 24, 0, "slate")
        c.rect(8, 26, 3, 4, "ink")
        c.rect(21, 26, 3, 4, "ink")
    return frames(32, 32, 3, draw)


def grandfather_clock():
    """clock1: frame 0 stopped, no pendulum; then the pendulum swings and the clock strikes."""
    def draw(c, k):
        box(c, 6, 6, 20, 88, 4, "oak", "wood")
        c.rect(4, 3, 24, 5, "dkwood")
        c.frame(4, 3, 24, 5, "ink")
        c.hline(5, 4, 22, "oak")
        c.ellipse(16, 20, 8, 8, "bone", outline="ink")
        for a, b in ((16, 14), (22, 20), (16, 26), (10, 20)):
            c.set(a, b, "ink")
        if k == 0:
            c.line(16, 20, 16, 15, "ink")
            c.line(16, 20, 20, 22, "ink")
        else:
            c.line(16, 20, 16, 14, "ink")
            c.line(16, 20, 16, 25, "blood")  # five o'clock
        c.rect(10, 34, 12, 46, "ink")
        c.frame(9, 33, 14, 48, "dkwood")
        if k > 0:
            swing = [0, -4, 0, 4][k]
            c.line(16, 35, 16 + swing, 62, "candle")
            c.ellipse(16 + swing, 64, 3, 3, "candle", outline="oak")
            if k == 2:
                for r in (12, 14):
                    for a in range(0, 360, 40):
                        x = 16 + int(math.cos(math.radians(a)) * r)
                        y = 20 + int(math.sin(math.radians(a)) * r)
                        if not c.get(x, y):
                            c.set(x, y, "candle")
        c.rect(8, 86, 16, 8, "dkwood")
        c.frame(8, 86, 16, 8, "ink")
    return frames(32, 96, 4, draw)


def fridge():
    """bingxiang: a fridge that leans out of true, 32 x 64."""
    c = Canvas(32, 64)
    pts = [(5, 62), (3, 6), (26, 2), (29, 60)]
    c.poly(pts, "pale")
    for p, q in zip(pts, pts[1:] + pts[:1]):
        c.line(p[0], p[1], q[0], q[1], "ink")
    c.line(4, 22, 27, 19, "fog")
    c.line(4, 23, 27, 20, "ink")
    c.vline(23, 8, 10, "slate")
    c.vline(24, 26, 14, "slate")
    c.rect(9, 32, 6, 5, "moon")  # the faded sticker: a bear and a star
    c.set(10, 31, "moon")
    c.set(14, 31, "moon")
    c.set(19, 40, "candle")
    c.line(6, 50, 8, 58, "dblood")
    c.vline(27, 40, 12, "fog")
    shadow(c, 17, 63, 12)
    return [c]


def bottle():
    """map03_jiuping: an empty bottle on the table's edge; topples; shatters."""
    def draw(c, k):
        if k == 0:
            c.rect(14, 8, 5, 14, "mossdk")
            c.rect(15, 3, 3, 6, "mossdk")
            c.vline(15, 9, 12, "moss")
            c.frame(14, 8, 5, 14, "ink")
            c.rect(15, 12, 3, 5, "paper")
        elif k == 1:
            c.line(14, 18, 24, 12, "mossdk")
            c.line(14, 19, 24, 13, "mossdk")
            c.line(15, 20, 25, 14, "ink")
            c.set(25, 11, "moss")
        else:
            rng = rng_for("shards")
            for _ in range(12):
                x, y = rng.randrange(6, 26), rng.randrange(20, 28)
                c.set(x, y, rng.choice(["moss", "mossdk", "ghost"]))
            c.set(15, 24, "glow")
    return frames(32, 32, 3, draw)


def pinned_map():
    """map03_map: the father's hand-drawn map of the forest, pinned high above the stove."""
    c = Canvas(32, 96)
    c.rect(4, 4, 24, 22, "paper")
    c.frame(4, 4, 24, 22, "mud")
    c.line(7, 20, 14, 12, "dkwood")
    c.line(14, 12, 22, 16, "dkwood")
    c.line(22, 16, 25, 7, "dkwood")
    for (x, y) in ((10, 9), (19, 21), (23, 11)):
        c.ellipse(x, y, 2, 2, "mossdk")
        c.set(x, y, "ink")
    c.ellipse(16, 15, 3, 2, None, outline="blood")  # the clearing ringed in red
    c.set(16, 3, "fog")
    return [c]


# ---------------------------------------------------------------------------------------------
# Birds, a rat
# ---------------------------------------------------------------------------------------------
def bird(kind, facing):
    """Two rows: sitting or hopping, then flying. kind: sparrow or crow."""
    body, wing, beak = ("mud", "dirt", "candle") if kind == "sparrow" else ("ink", "shadow", "slate")
    eye = "ink" if kind == "sparrow" else "fblood"

    def sitting(c, k):
        hop = [0, -2, 0][k]
        y = 24 + hop
        c.ellipse(16, y, 5, 4, body, outline="ink")
        c.ellipse(20, y - 4, 3, 3, body, outline="ink")
        c.set(24, y - 4, beak)
        c.set(21, y - 5, eye)
        c.line(11, y - 1, 7, y + 1, wing)
        c.set(15, y + 4, "ink")
        c.set(17, y + 4, "ink")

    def flying(c, k):
        y = 18
        c.ellipse(16, y, 5, 3, body, outline="ink")
        c.ellipse(21, y - 2, 3, 2.5, body, outline="ink")
        c.set(25, y - 2, beak)
        c.set(22, y - 3, eye)
        up = [-7, 0, 5][k]
        c.line(14, y - 1, 8, y + up, wing)
        c.line(17, y - 1, 12, y + up - 1, wing)
        c.line(8, y + up, 12, y + up - 1, "ink")

    rows = [frames(32, 32, 3, sitting), frames(32, 32, 3, flying)]
    if facing == "left":
        rows = [[f.flip_h() for f in row] for row in rows]
    return rows


def rat():
    def sniff(c, k):
        c.ellipse(15, 25, 7, 4, "slate", outline="ink")
        c.ellipse(22, 24 + (k % 2), 3, 2.5, "slate", outline="ink")
        c.set(25, 24 + (k % 2), "skin")
        c.set(22, 23, "fblood")
        c.line(8, 26, 3, 22 - k, "skinsh")

    def run(c, k):
        c.ellipse(16, 22, 4, 7, "slate", outline="ink")
        c.ellipse(16, 15, 2.5, 3, "slate", outline="ink")
        c.set(16, 12, "skin")
        leg = [1, -1, 1][k]
        c.set(12, 20 + leg, "ink")
        c.set(20, 20 - leg, "ink")
        c.line(16, 29, 16 + leg * 3, 31, "skinsh")
    return [frames(32, 32, 3, sniff), frames(32, 32, 3, run)]


# ---------------------------------------------------------------------------------------------
# Upstairs, the cellar
# ---------------------------------------------------------------------------------------------
def flower_pot():
    """map5_flower2: the pot on the table falls and breaks."""
    def draw(c, k):
        if k == 0:
            c.rect(11, 16, 10, 10, "rust")
            c.rect(10, 14, 12, 3, "blood")
            c.frame(11, 16, 10, 10, "ink")
            for a in (-0.6, 0, 0.6):
                c.line(16, 14, 16 + int(math.sin(a) * 7), 4, "mossdk")
            c.set(13, 5, "lilac")
            c.set(19, 6, "lilac")
        elif k == 1:
            c.poly([(14, 20), (24, 16), (27, 24), (17, 28)], "rust")
            c.line(14, 20, 24, 16, "blood")
            c.line(20, 16, 26, 8, "mossdk")
        else:
            rng = rng_for("pot")
            for _ in range(10):
                x, y = rng.randrange(8, 26), rng.randrange(24, 30)
                c.rect(x, y, 2, 1, rng.choice(["rust", "blood", "dirt"]))
            c.line(12, 28, 20, 23, "mossdk")
            c.set(21, 23, "lilac")
            c.rect(14, 26, 4, 2, "dkwood")
    return frames(32, 32, 3, draw)


def wall_clock_five():
    c = Canvas(32, 32)
    c.ellipse(16, 11, 8, 8, "oak", outline="ink")
    c.ellipse(16, 11, 6, 6, "bone")
    for a, b in ((16, 6), (21, 11), (16, 16), (11, 11)):
        c.set(a, b, "ink")
    c.line(16, 11, 16, 7, "ink")
    c.line(16, 11, 18, 15, "blood")
    return [c]


def board():
    """map5_muban: a long board nailed across a broken pane."""
    c = Canvas(32, 32)
    c.rect(3, 8, 26, 7, "oak")
    c.hline(3, 8, 26, "ltoak")
    c.frame(3, 8, 26, 7, "ink")
    c.line(6, 11, 14, 10, "wood")
    for x in (5, 26):
        c.set(x, 11, "fog")
    return [c]


def pit():
    """map7_dong: the pit at the crossing, with fingers on its rim (two tiles long)."""
    c = Canvas(32, 64)
    c.rect(2, 2, 28, 60, "void")
    for j in range(2, 62):
        for i in (2, 29):
            c.set(i, j, "dkwood")
    for i in range(2, 30, 3):
        c.set(i, 2, "oak")
        c.set(i + 1, 61, "oak")
    for (x, y) in ((8, 40), (12, 39), (16, 40)):  # fingers
        c.vline(x, y, 5, "skinsh")
        c.set(x, y, "bone")
    c.set(21, 20, "ghost")
    c.set(24, 20, "ghost")
    return [c]


def dummy():
    """map7_moxing: a tailor's dummy in a child's dress."""
    c = Canvas(32, 64)
    c.vline(16, 46, 14, "dkwood")
    c.hline(10, 60, 12, "dkwood")
    c.ellipse(16, 14, 6, 8, "pale", outline="ink")
    c.poly([(8, 24), (24, 24), (27, 46), (5, 46)], "lilac")
    c.line(8, 24, 5, 46, "ink")
    c.line(24, 24, 27, 46, "ink")
    c.hline(5, 46, 23, "ink")
    for x in range(7, 27, 4):
        c.set(x, 45, "pale")
    c.rect(10, 22, 12, 3, "bone")
    c.line(20, 30, 22, 40, "bruise")
    return [c]


def keybox(on_mantel=False):
    """A small box whose lid opens; on the mantel it stands high in a tall frame."""
    h = 64 if on_mantel else 32
    y0 = 6 if on_mantel else 14

    def draw(c, k):
        box(c, 8, y0 + 4, 16, 12, 4, "slate", "dusk", ramp="stone")
        c.rect(15, y0 + 10, 2, 3, "candle")
        lift = [0, 4, 8][k]
        c.rect(8, y0 + 1 - lift, 16, 4, "dusk")
        c.frame(8, y0 + 1 - lift, 16, 4, "ink")
        if k == 2:
            c.rect(10, y0 + 5, 12, 3, "ink")
            c.set(15, y0 + 6, "candle")
            c.set(16, y0 + 6, "flame")
    return frames(32, h, 3, draw)


# ---------------------------------------------------------------------------------------------
# Villagers, the bears, the doll house
# ---------------------------------------------------------------------------------------------
def figure(look, row, col, h=32, dy=0):
    """A frame of the cast's figure builder on a canvas h high, feet on its bottom row (dy up)."""
    c = Canvas(32, h)
    c.im.alpha_composite(characters.picture(look, row, col), (0, h - 32 - dy))
    c.px = c.im.load()
    return c


def villager(torch, walk_row):
    """map10_npc1/2: a villager, rows per the story: walking right, standing (facing the player
    below). The first carries a torch."""
    look = characters.VILLAGER_TORCH if torch else characters.VILLAGER

    def draw(walking, k):
        c = figure(look, 2 if walking else 0, k if walking else 0)
        if torch:
            # the torch held out in front, its flame above the head
            hx, hy = (21, 18) if walking else (23, 17)
            c.line(hx, hy, hx + 3, hy - 8, "dkwood")
            c.set(hx + 3, hy - 9, "ink")
            flame(c, hx + 3, hy - 13, big=True)
            glow(c, hx + 3, hy - 11, 5, "candle")
        return c
    rows = []
    for r in range(2):
        walking = (r == 0) == walk_row
        rows.append([draw(walking, k) for k in range(3)])
    return rows


def fur(c, x, y, w, h, body, rng):
    """Short strokes of lighter fur over the body, only where the body is."""
    lit = step(body, 1)
    for _ in range(w * h // 14):
        i, j = x + rng.randrange(w), y + rng.randrange(h)
        if c.get(i, j) == body and c.get(i + 1, j - 1) == body:
            c.set(i, j, lit)
            c.set(i + 1, j - 1, lit)


def lying_bear():
    """map12_bear: a black bear lying across the path on its belly, head on its paws, breathing."""
    def draw(c, k):
        breath = [0, 1, 0][k]
        rng = rng_for("fur", k)
        # the hind leg and the tail stub behind the body
        c.ellipse(12, 24, 6, 5, "shadow", outline="ink")
        c.ellipse(5, 20, 2.5, 2.5, "shadow", outline="ink")
        # the body: a long mound, lit along its back from the top left
        c.ellipse(28, 21 - breath / 2, 20, 8 + breath / 2, "shadow", outline="ink")
        c.ellipse(26, 18 - breath / 2, 15, 4, "slate")
        fur(c, 10, 12, 38, 16, "shadow", rng)
        # the front legs stretched out, paws with pale claws
        for px_ in (40, 47):
            c.ellipse(px_, 27, 4, 3, "shadow", outline="ink")
            for d in (-2, 0, 2):
                c.set(px_ + d + 2, 29, "bone")
        # the head resting on its paws: round ears, a muzzle of brown, the eye shut
        c.ellipse(52, 20, 7.5, 6.5, "shadow", outline="ink")
        c.ellipse(50, 18, 4, 3, "slate")
        for ex in (47, 55):
            c.ellipse(ex, 13.5, 2.5, 2.5, "shadow", outline="ink")
            c.set(ex, 14, "ink")
        c.ellipse(58, 22, 3.5, 2.5, "dirt", outline="ink")
        c.set(60, 21, "ink")  # the nose
        c.set(61, 21, "ink")
        c.hline(52, 18, 3, "ink")  # the eye, closed
        c.set(59, 24, "fblood")  # a little blood at the mouth
    return frames(64, 32, 3, draw)


def sitting_bear(c, cx, by, s, facing, rng, stare=False, painted=False, stones=("slate", "dusk", "shadow")):
    """A stone bear sitting up, its feet at by: haunches, front legs, head, round ears and muzzle.
    facing: front, west or east; stones: the stone, its lit side and its shadow."""
    stone, lit, dark = stones
    dx = {"front": 0, "west": -int(3 * s), "east": int(3 * s)}[facing]
    c.ellipse(cx, by - 9 * s, 9 * s, 8.5 * s, stone, outline="ink")        # haunches
    c.ellipse(cx - 2 * s, by - 12 * s, 5 * s, 4.5 * s, lit)                 # light on the belly
    for side in (-1, 1):                                                     # front legs
        c.ellipse(cx + side * 3.5 * s, by - 4 * s, 2.5 * s, 4.5 * s, stone, outline="ink")
        c.hline(int(cx + side * 3.5 * s - 1), by - 1, 3, "fog")              # the toes
    hy = by - 21 * s
    for side in (-1, 1):                                                     # ears
        c.ellipse(cx + dx + side * 5 * s, hy - 5 * s, 2.4 * s, 2.4 * s, stone, outline="ink")
        c.set(int(cx + dx + side * 5 * s), int(hy - 5 * s), dark)
    c.ellipse(cx + dx, hy, 6.5 * s, 6 * s, stone, outline="ink")            # head
    c.ellipse(cx + dx - 2 * s, hy - 2 * s, 3 * s, 2.5 * s, lit)
    mx = cx + dx + {"front": 0, "west": -int(4 * s), "east": int(4 * s)}[facing]
    c.ellipse(mx, hy + 2.5 * s, 3 * s, 2.2 * s, "fog", outline="ink")      # muzzle
    c.set(int(mx), int(hy + 1.5 * s), "ink")                                # nose
    eye = "ghost" if stare else "ink"
    if facing == "front":
        for side in (-1, 1):
            c.set(int(cx + side * 2.5 * s), int(hy - 0.5 * s), eye)
    else:
        c.set(int(cx + dx + (2 if facing == "east" else -2) * s), int(hy - 0.5 * s), eye)
    if painted:  # the eyes painted over with a stroke of tar
        c.hline(int(cx + dx - 3 * s), int(hy - 1 * s), int(6 * s) + 1, "ink")
    # the stone: pale grains and a crack or two, only on the bear
    c.speckle(int(cx - 10 * s), int(hy - 8 * s), int(20 * s), int(by - hy + 8 * s), "fog", 0.05, rng,
              mask=lambda i, j: c.get(i, j) in (stone, lit))
    c.line(int(cx + 3 * s), int(by - 14 * s), int(cx + 5 * s), int(by - 8 * s), dark)
    c.speckle(int(cx - 9 * s), by - 3, int(18 * s), 3, "moss", 0.3, rng,
              mask=lambda i, j: c.get(i, j) in (stone, lit, "fog"))


def stone_bear():
    """map13_bear1: a stone bear on its plinth, staring; it turns its head aside."""
    def draw(c, k):
        c.bevel(6, 40, 20, 6, "dusk", ramp="stone")
        sitting_bear(c, 16, 40, 1.0, ["front", "east", "east"][k], rng_for("stone", k), stare=k == 0,
                     painted=k == 2)
    return frames(32, 48, 3, draw)


def wood_box():
    c = Canvas(32, 32)
    box(c, 4, 10, 24, 19, 6, "oak", "wood")
    c.line(4, 18, 27, 18, "paper")
    c.vline(16, 10, 19, "paper")
    c.set(16, 18, "candle")
    return [c]


def doll():
    """map14_renou: the doll on its chair, the girl's likeness in lace, empty where its limbs and
    its heart should be."""
    c = Canvas(32, 48)
    c.bevel(7, 8, 18, 22, "dkwood", ramp="wood")  # the chair's back
    c.rect(9, 10, 14, 18, "wood")
    for x in (9, 21):
        c.vline(x, 34, 13, "dkwood")
        c.vline(x + 1, 34, 13, "ink")
    c.bevel(6, 30, 20, 4, "wood", ramp="wood")  # the seat
    look = dict(characters.DOLL, hollow=True)
    body = figure(look, 0, 0, h=48, dy=14)
    c.paste(body, 0, 0)
    # the empty sleeves hang down the seat
    c.line(12, 22, 10, 28, "pale")
    c.line(19, 22, 21, 28, "pale")
    return [c]


def page(score=False):
    c = Canvas(32, 32)
    c.poly([(7, 18), (22, 15), (25, 25), (9, 28)], "paper")
    c.line(7, 18, 22, 15, "mud")
    if score:
        for k in range(3):
            c.line(9, 20 + k * 2, 23, 17 + k * 2, "dkwood")
        for (x, y) in ((12, 19), (16, 21), (20, 18)):
            c.set(x, y, "ink")
            c.set(x + 1, y - 2, "ink")
    else:
        for k in range(3):
            c.line(10, 21 + k * 2, 21, 19 + k * 2, "dirt")
    return [c]


def girl():
    """map15_girl: four stills, facing the player: whole; no arms or legs; only her head; only a
    faint light where she stood."""
    rows = []
    for stage in range(4):
        if stage == 0:
            c = figure(characters.GIRL, 0, 0, h=48)
        elif stage == 1:
            c = figure(dict(characters.GIRL, arms=False, legs_shown=False), 0, 0, h=48)
        elif stage == 2:
            c = figure(dict(characters.GIRL, body=False), 0, 0, h=48)
        else:
            c = Canvas(32, 48)
            for r, col in ((6, "moon"), (4, "ghost"), (2, "glow")):
                c.ellipse(16, 38, r, r, col)
            c.set(16, 38, "bone")
        rows.append([c])
    return rows


def cloth_bear():
    """map15_xiong1: the girl's big cloth bear, taller than me, a seam on its chest."""
    c = Canvas(48, 64)
    c.ellipse(24, 42, 16, 18, "mud", outline="ink")
    c.ellipse(24, 16, 12, 11, "mud", outline="ink")
    c.ellipse(14, 7, 4, 4, "mud", outline="ink")
    c.ellipse(34, 7, 4, 4, "mud", outline="ink")
    c.ellipse(24, 20, 5, 3, "paper")
    c.set(24, 18, "ink")
    c.rect(19, 13, 2, 2, "ink")
    c.rect(28, 13, 2, 2, "ink")
    for y in range(32, 50, 3):
        c.hline(22, y, 5, "dblood")  # the sewn-up seam
    c.vline(24, 31, 20, "dkwood")
    for (x, y) in ((9, 44), (39, 44)):
        c.ellipse(x, y, 5, 8, "mud", outline="ink")
    return [c]


def rabbit():
    """map15_tuzi: a cloth rabbit holding a clock without hands."""
    c = Canvas(32, 40)
    c.ellipse(16, 28, 8, 9, "pale", outline="ink")
    c.ellipse(16, 15, 6, 6, "pale", outline="ink")
    for x in (12, 20):
        c.ellipse(x, 5, 2, 6, "pale", outline="ink")
        c.vline(x, 2, 6, "skin")
    c.set(14, 15, "ink")
    c.set(18, 15, "ink")
    c.ellipse(16, 30, 5, 5, "bone", outline="oak")  # the clock, no hands
    for a, b in ((16, 26), (20, 30), (16, 34), (12, 30)):
        c.set(a, b, "ink")
    return [c]


def music_bear():
    """map15_wanouxiong: the small music-box bear on its toy chest."""
    c = Canvas(32, 32)
    c.ellipse(16, 14, 6, 6, "ltoak", outline="ink")
    c.ellipse(16, 7, 4, 4, "ltoak", outline="ink")
    c.ellipse(12, 4, 1.5, 1.5, "ltoak", outline="ink")
    c.ellipse(20, 4, 1.5, 1.5, "ltoak", outline="ink")
    c.set(15, 7, "ink")
    c.set(17, 7, "ink")
    c.rect(22, 12, 5, 2, "candle")  # the key of the clockwork
    c.rect(26, 10, 2, 6, "candle")
    return [c]


def wall_writing():
    """map15_zimi: childish writing on the wall, high up."""
    c = Canvas(32, 32)
    for k, (x, y) in enumerate(((5, 6), (12, 5), (19, 7), (7, 14), (15, 13), (22, 15))):
        c.line(x, y, x + 4, y + (k % 2) * 2, "bone")
        c.set(x + 2, y + 3, "bone")
    c.ellipse(26, 22, 3, 3, None, outline="candle")
    return [c]


# ---------------------------------------------------------------------------------------------
# The forest's other side, the clearing, the hut, the lake
# ---------------------------------------------------------------------------------------------
def moth(c, cx, cy, open_, body="bone", wing="pale"):
    """A moth seen from above, the title's moth in small: a furry body, two feathered antennae,
    forewings with an eye spot and the smaller hindwings under them. open_ 0 folds the wings back
    along the body like a roof, 1 half spreads them, 2 spreads them wide."""
    rim = step(wing, -2)
    spot = "dusk" if wing in ("pale", "bone", "fog") else step(wing, -3)
    span = (4, 7, 10)[open_]
    lift = (0, 2, 4)[open_]
    for side in (-1, 1):
        # hindwing first, the forewing over it; they sweep forward as they open
        hind = [(cx + side, cy + 1), (cx + side * (span - 1), cy + 2), (cx + side * (span - 2), cy + 5),
                (cx + side * 2, cy + 5)]
        c.poly(hind, step(wing, -1))
        for a, b in zip(hind, hind[1:] + hind[:1]):
            c.line(int(a[0]), int(a[1]), int(b[0]), int(b[1]), rim)
        fore = [(cx + side, cy - 2), (cx + side * (span + 1), cy - 3 - lift), (cx + side * (span + 1), cy + 1),
                (cx + side, cy + 2)]
        c.poly(fore, wing)
        for a, b in zip(fore, fore[1:] + fore[:1]):
            c.line(int(a[0]), int(a[1]), int(b[0]), int(b[1]), rim)
        ex, ey = cx + side * (span // 2 + 2), cy - 1 - lift // 2
        c.set(ex, ey, spot)  # the eye spot of the title's moth
        c.set(ex, ey + 1, "ink")
    # body: head, thorax, striped abdomen
    c.vline(cx, cy - 3, 8, body)
    c.set(cx, cy - 3, step(body, -2))
    for y in (cy + 1, cy + 3):
        c.set(cx, y, step(body, -1))
    c.set(cx, cy + 5, rim)
    # antennae, feathered at their tips
    for side in (-1, 1):
        c.set(cx + side, cy - 4, rim)
        c.set(cx + side * 2, cy - 5, rim)
        c.set(cx + side * 2, cy - 6, rim)
        c.set(cx + side * 3, cy - 6, wing)


def big_moth():
    """map24_fly1 / map35_fly1: rows 1 and 2 resting, row 3 flapping (the only row used)."""
    rows = []
    for r in range(3):
        def draw(c, k, r=r):
            open_ = [0, 0, 1][k] if r < 2 else [0, 2, 1][k]
            moth(c, 16, 14, open_ if r == 2 else (1 if r == 1 else 0))
            glow(c, 16, 14, 9, "glow", every=3)
        rows.append(frames(32, 32, 3, draw))
    return rows


def small_moth():
    """map24_fly2 / map35_fly2: row 1 flying left, row 2 flying right."""
    def left(c, k):
        moth(c, 16, 14 + [0, -1, 0][k], [0, 1, 2][k])
        c.set(11, 12, "glow")

    right = frames(32, 32, 3, left)
    left_rows = [f.flip_h() for f in right]
    return [left_rows, right]


def rock():
    c = Canvas(32, 32)
    c.poly([(6, 26), (8, 12), (16, 6), (25, 10), (27, 24), (18, 30)], "slate")
    c.line(8, 12, 16, 6, "fog")
    c.line(6, 26, 18, 30, "ink")
    c.set(13, 12, "pale")
    return [c]


def toy_bear():
    """xiaoxiong: Ningning's toy bear, damp, in the ferns."""
    c = Canvas(32, 32)
    c.ellipse(16, 22, 6, 6, "rust", outline="ink")
    c.ellipse(16, 13, 5, 5, "rust", outline="ink")
    c.ellipse(12, 9, 2, 2, "rust", outline="ink")
    c.ellipse(20, 9, 2, 2, "rust", outline="ink")
    c.set(14, 13, "ink")
    c.set(18, 13, "ink")
    c.hline(11, 18, 10, "lilac")  # her ribbon
    c.line(5, 28, 10, 18, "moss")
    c.line(27, 28, 22, 18, "moss")
    return [c]


def stone_bear_turning(big):
    """map33 bears: row 1 turns to face the viewer, row 2 to face west, row 3 to face east."""
    w = 48 if big else 32
    h = 48 if big else 32
    s = 1.4 if big else 0.95
    # Paler than the standing stones around them, the small ones most: a bear must read as a bear
    # against the clearing's stones, not as one more dark stone.
    stones = ("dusk", "fog", "slate") if big else ("fog", "pale", "dusk")

    rows = []
    for target in ("front", "west", "east"):
        seq = {"front": ["east", "front", "front"], "west": ["front", "west", "west"],
               "east": ["west", "east", "east"]}[target]

        def draw(c, k, seq=seq):
            sitting_bear(c, w // 2, h - 1, s, seq[k], rng_for("bear33", big, seq[k]), stones=stones)
        rows.append(frames(w, h, 3, draw))
    return rows


def lamp(kind):
    """light (the hut's lamp flaring, moths swirling in) and map38_light (a swirl of moths)."""
    def draw(c, k):
        if kind == "hut":
            c.rect(13, 20, 6, 8, "slate")
            c.frame(13, 20, 6, 8, "ink")
            c.ellipse(16, 17, 4, 5, "candle")
            flame(c, 16, 12 - k, big=k > 0)
            glow(c, 16, 16, 6 + k * 2, "candle")
        phase = k * 0.8
        for m in range(3 + k * 2 if kind == "hut" else 6):
            a = phase + m * 2.1
            r = 12 - (k * 2 if kind == "hut" else 0) + (m % 3) * 2
            x, y = 16 + int(math.cos(a) * r), 16 + int(math.sin(a) * r * 0.6)
            moth(c, x, y, (m + k) % 3)
        if kind == "lake":
            glow(c, 16, 16, 14, "glow", every=2)
    return frames(32, 32, 4, draw)


def heart_cabinet():
    """heart_box: the small cabinet on the dresser with its heart-shaped lock."""
    c = Canvas(32, 48)
    box(c, 6, 4, 20, 20, 4, "oak", "wood")
    c.vline(16, 8, 16, "dkwood")
    c.ellipse(14, 14, 2, 2, "fblood")
    c.ellipse(18, 14, 2, 2, "fblood")
    c.poly([(12, 15), (20, 15), (16, 20)], "fblood")
    return [c]


def sister():
    """map38_sister: row 1 she steps back (looped), moth wings folded at her back; row 2 she turns
    into a moth of light."""
    def back(k):
        c = Canvas(32, 48)
        y = [0, 1, 2][k]
        for side in (-1, 1):  # the wings behind her shoulders, folded like a resting moth's
            wing = [(16 + side * 3, 30 - y), (16 + side * 14, 23 - y), (16 + side * 12, 41 - y),
                    (16 + side * 4, 44 - y)]
            c.poly(wing, "ghost")
            for a, b in zip(wing, wing[1:] + wing[:1]):
                c.line(a[0], a[1], b[0], b[1], "moon")
            c.set(16 + side * 10, 30 - y, "slate")  # the eye spot
            c.set(16 + side * 10, 31 - y, "ink")
        c.paste(figure(characters.SISTER, 0, 0, h=48, dy=y), 0, 0)
        return c

    def turn(k):
        if k == 0:
            c = back(0)
            glow(c, 16, 26, 12, "glow", every=2)
            return c
        c = Canvas(32, 48)
        r = [0, 6, 10][k]
        moth(c, 16, 28 - k * 4, 2, body="glow", wing="glow")
        for a in range(0, 360, 45):
            x = 16 + int(math.cos(math.radians(a)) * r)
            y = 28 + int(math.sin(math.radians(a)) * r)
            c.set(x, y, "glow")
        return c
    return [[back(k) for k in range(3)], [turn(k) for k in range(3)]]


def lone_moth():
    """A small moth resting, for the atlases of maps that show no object of their own."""
    c = Canvas(32, 32)
    moth(c, 16, 18, 1)
    return [c]


# ---------------------------------------------------------------------------------------------
# Which object, which map
# ---------------------------------------------------------------------------------------------
SHEETS = {
    "item01": {"map01_tsw": [well(0), well(1), well(2)]},
    "item02": {"tv": [tv()], "clock1": [grandfather_clock()]},
    "item03": {"bingxiang": [fridge()], "map03_jiuping": [bottle()], "map03_map": [pinned_map()]},
    "item04": {"map04_bird": bird("sparrow", "right")},
    "item05": {"map5_bird": bird("sparrow", "left"), "map5_flower2": [flower_pot()],
               "map5_clock": [wall_clock_five()], "map5_muban": [board()]},
    "item07": {"map7_dong": [pit()], "map7_moxing": [dummy()], "map7_keybox": [keybox()], "mouse": rat()},
    "item09": {"map09_bird": bird("crow", "left")},
    "item10": {"map10_npc1": villager(True, True), "map10_npc2": villager(False, False)},
    "item12": {"map12_bear": [lying_bear()]},
    "item13": {"map13_bear1": [stone_bear()], "map13_wood_box": [wood_box()], "bird": bird("crow", "left")},
    "item14": {"map14_renou": [doll()], "map14_note2": [page()], "map14_note3": [page()],
               "map14_note4": [page()], "map14_yuepu": [page(score=True)]},
    "item15": {"map15_girl": girl(), "map15_xiong1": [cloth_bear()], "map15_tuzi": [rabbit()],
               "map15_wanouxiong": [music_bear()], "map15_zimi": [wall_writing()]},
    "item16": {"map16_keybox": [keybox(on_mantel=True)]},
    "item24": {"map24_fly1": big_moth(), "map24_fly2": small_moth(), "stone": [rock()]},
    "item25": {"xiaoxiong": [toy_bear()]},
    "item33": {"map33_bear_1": stone_bear_turning(True), "map33_bear_2": stone_bear_turning(True),
               "map33_bear_3": stone_bear_turning(False), "map33_bear_4": stone_bear_turning(False)},
    "item34": {"light": [lamp("hut")], "heart_box": [heart_cabinet()]},
    "item35": {"map35_fly1": big_moth(), "map35_fly2": small_moth()},
    "item38": {"map38_sister": sister(), "map38_light": [lamp("lake")]},
}

# maps that load an atlas but show nothing of their own: a moth, so the atlas is there to load
for number in (6, 17, 18, 19, 22, 31, 39):
    SHEETS["item%02d" % number] = {"item%02d_moth" % number: [lone_moth()]}


def main():
    for atlas, objects in sorted(SHEETS.items()):
        folder = os.path.join(OUT, atlas)
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        os.makedirs(folder)
        for base, rows in objects.items():
            for r, row in enumerate(rows):
                for c, frame in enumerate(row):
                    frame.save(os.path.join(folder, "%s_%d_%d.png" % (base, r, c)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
