#!/usr/bin/python3
"""Draws the small things: the save point's candle (atlases/gamesheet1/SavePoint_0_*.png) and
one picture per item for the in-game menu (daojus/<item>.png, 48 x 48, drawn at 24 x 24).
"""

import math

from pix import C, Canvas, save


INK = C["ink"]


def finish(cv):
    cv.shade(keep=(INK, C["flame"], C["bone"]))
    cv.outline()
    return cv


# ---------------------------------------------------------------------------
# The save point: a candle in a brass holder, its flame flickering over four frames
# ---------------------------------------------------------------------------

FLAMES = [
    ["..y..", ".yWy.", ".yWy.", "yWFWy", ".yFy."],
    [".y...", ".yy..", ".yWy.", "yWFWy", ".yFy."],
    ["..y..", "..yy.", ".yWWy", "yWFWy", ".yFy."],
    ["...y.", "..yy.", ".yWy.", "yWFWy", ".yFy."],
]


def save_point(f):
    cv = Canvas(32, 32)
    # the glow on the floor and the air around the flame, faint and uneven frame to frame
    glow = (C["candle"][0], C["candle"][1], C["candle"][2], (46, 38, 52, 40)[f])
    for y in range(2, 30):
        for x in range(4, 28):
            if math.hypot(x - 15.5, (y - 12) * 1.1) < 10 + (f % 2):
                cv.px(x, y, glow)
    body = Canvas(32, 32)
    body.ellipse(9, 26, 22, 30, C["oak"])  # the dish
    body.rect(10, 26, 21, 27, C["loak"])
    body.rect(19, 27, 24, 28, C["oak"])  # the ring handle
    body.rect(13, 14, 18, 26, C["paper"])  # the candle
    body.vline(13, 14, 26, C["bone"])
    body.px(17, 16, C["candle"])  # a drip of wax
    body.vline(17, 16, 19, C["candle"])
    finish(body)
    cv.blit(body, 0, 0)
    cv.px(15, 13, INK)  # the wick
    cv.ascii(13, 8, FLAMES[f], {"y": C["candle"], "W": C["flame"], "F": C["bone"]})
    return cv


# ---------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------


def note():
    cv = Canvas(24, 24)
    cv.poly([(4, 3), (17, 2), (20, 6), (19, 21), (5, 21)], C["paper"])
    cv.poly([(16, 2), (20, 6), (16, 6)], C["mud"])
    for y in range(7, 20, 3):
        cv.hline(7, 16, y, C["mud"])
    cv.hline(7, 11, 7, INK)
    cv.px(18, 19, C["dblood"])
    return finish(cv)


def key(bow, shaft, heart=False):
    cv = Canvas(24, 24)
    if heart:
        cv.ellipse(3, 3, 9, 9, bow)
        cv.ellipse(8, 3, 14, 9, bow)
        cv.poly([(3, 7), (14, 7), (8, 14)], bow)
        cv.px(6, 5, C["rust"])
    else:
        cv.ellipse(2, 2, 11, 11, bow)
        cv.ellipse(5, 5, 8, 8, None)
    cv.line(10, 10, 20, 20, shaft)
    cv.line(11, 10, 21, 20, shaft)
    cv.rect(16, 19, 17, 22, shaft)
    cv.rect(19, 21, 20, 23, shaft)
    return finish(cv)


def sugar():
    cv = Canvas(24, 24)
    for x, y in ((4, 12), (12, 13), (8, 6)):
        cv.rect(x, y, x + 6, y + 6, C["bone"])
        cv.hline(x, x + 6, y, C["wall"])
    for x, y in ((6, 15), (14, 16), (10, 9)):
        cv.px(x, y, C["wall"])
    return finish(cv)


def pill_bottle():
    cv = Canvas(24, 24)
    cv.rect(7, 3, 16, 6, C["wood"])  # cork
    cv.rect(5, 7, 18, 21, C["dirt"])  # brown glass
    cv.rect(6, 11, 17, 17, C["paper"])  # label
    cv.hline(8, 15, 13, C["fblood"])
    cv.hline(8, 13, 15, C["mud"])
    cv.vline(6, 8, 20, C["mud"])
    return finish(cv)


def doll_limbs():
    cv = Canvas(24, 24)
    cv.poly([(3, 4), (7, 3), (12, 14), (9, 16)], C["bone"])  # an arm
    cv.ellipse(9, 14, 13, 18, C["bone"])
    cv.poly([(14, 5), (18, 5), (19, 19), (15, 19)], C["bone"])  # a leg
    cv.rect(13, 19, 20, 21, C["ink"])  # its shoe
    for y in (8, 12, 16):
        cv.px(16, y, C["fblood"])  # the thread at the joints
        cv.px(17, y, C["fblood"])
    return finish(cv)


def doll_torso():
    cv = Canvas(24, 24)
    cv.ellipse(9, 2, 14, 5, C["bone"])  # the neck stump
    cv.poly([(6, 5), (17, 5), (20, 21), (3, 21)], C["bruise"])
    cv.rect(7, 5, 16, 8, C["lilac"])  # the collar
    for x in range(4, 20, 3):
        cv.px(x, 20, C["bone"])  # lace
    cv.px(11, 11, C["bone"])
    cv.px(11, 14, C["bone"])
    return finish(cv)


def doll_head():
    cv = Canvas(24, 24)
    cv.ellipse(4, 4, 19, 20, C["bone"])
    cv.ellipse(3, 2, 20, 12, INK, only=lambda x, y: y < 8 or x < 6 or x > 17)
    cv.rect(8, 11, 9, 13, C["void"])
    cv.rect(14, 11, 15, 13, C["void"])
    cv.px(8, 11, C["cyan"])
    cv.px(14, 11, C["cyan"])
    cv.hline(10, 13, 17, C["blood"])
    cv.line(12, 4, 9, 9, C["wall"])  # a crack in the porcelain
    return finish(cv)


def heart(color, light, stitches=False):
    cv = Canvas(24, 24)
    cv.ellipse(2, 4, 12, 14, color)
    cv.ellipse(11, 4, 21, 14, color)
    cv.poly([(2, 10), (21, 10), (12, 21)], color)
    cv.px(6, 7, light)
    cv.px(7, 7, light)
    cv.px(6, 8, light)
    if stitches:
        for k in range(5):
            cv.px(6 + k * 3, 15 - abs(2 - k), C["bone"])
        cv.ellipse(14, 6, 17, 9, C["ink"])  # a button
        cv.px(15, 7, C["fog"])
    else:
        cv.line(12, 4, 14, 0, C["blood"])  # a vessel
        cv.line(9, 5, 8, 1, C["blood"])
    return finish(cv)


def score():
    cv = Canvas(24, 24)
    cv.rect(3, 2, 20, 21, C["paper"])
    for y0 in (5, 13):
        for k in range(5):
            cv.hline(5, 18, y0 + k, C["mud"] if k % 2 == 0 else C["paper"])
    for x, y in ((7, 7), (11, 6), (15, 8), (8, 15), (13, 14), (17, 16)):
        cv.px(x, y, INK)
        cv.px(x + 1, y, INK)
        cv.vline(x + 1, y - 3, y, INK)
    return finish(cv)


def knife():
    cv = Canvas(24, 24)
    cv.poly([(3, 20), (14, 9), (16, 11), (6, 21)], C["wall"])  # blade
    cv.line(4, 20, 14, 10, C["bone"])
    cv.poly([(14, 9), (20, 3), (22, 5), (16, 11)], C["dwood"])  # handle
    cv.px(18, 6, C["loak"])
    return finish(cv)


def crowbar():
    cv = Canvas(24, 24)
    for d in range(2):
        cv.line(5 + d, 21, 18 + d, 4, C["fog"] if d == 0 else C["dusk"])
    cv.line(18, 4, 20, 2, C["fog"])
    cv.line(20, 2, 22, 4, C["fog"])
    cv.line(5, 21, 3, 19, C["fog"])
    cv.px(12, 12, C["rust"])
    cv.px(9, 16, C["rust"])
    return finish(cv)


def rope():
    cv = Canvas(24, 24)
    for r in (9, 6, 3):
        cv.ellipse(12 - r, 12 - r, 12 + r, 12 + r, C["mud"])
        cv.ellipse(12 - r + 1, 12 - r + 1, 12 + r - 1, 12 + r - 1, C["dirt"])
    cv.ellipse(10, 10, 14, 14, None)
    cv.line(19, 16, 22, 22, C["mud"])
    return finish(cv)


def whistle():
    cv = Canvas(24, 24)
    cv.ellipse(5, 8, 19, 18, C["oak"])  # a wooden bird
    cv.ellipse(14, 5, 21, 12, C["oak"])
    cv.poly([(21, 8), (23, 9), (21, 10)], C["candle"])
    cv.px(18, 8, INK)
    cv.poly([(5, 11), (1, 9), (2, 14)], C["oak"])  # the tail is the mouthpiece
    cv.ellipse(10, 12, 13, 15, INK)
    return finish(cv)


def acid():
    cv = Canvas(24, 24)
    cv.rect(9, 2, 14, 7, C["fog"])
    cv.ellipse(4, 7, 19, 22, C["cyan"])
    cv.ellipse(5, 12, 18, 21, C["lichen"])
    cv.rect(8, 13, 15, 18, C["paper"])
    cv.ascii(9, 14, [".kk..", "k..k.", ".kk..", "k.k.."], {"k": INK})
    return finish(cv)


def board():
    cv = Canvas(24, 24)
    cv.poly([(2, 15), (19, 3), (22, 7), (5, 19)], C["oak"])
    cv.line(4, 16, 19, 5, C["loak"])
    for x, y in ((6, 15), (17, 7)):
        cv.px(x, y, C["fog"])
        cv.px(x + 1, y - 1, C["wall"])
    return finish(cv)


def pendulum_weight():
    cv = Canvas(24, 24)
    cv.vline(12, 1, 9, C["rust"])  # the hook it hangs from
    cv.px(11, 1, C["rust"])
    cv.ellipse(5, 8, 18, 21, C["candle"])  # a heavy brass bob
    cv.ellipse(7, 10, 14, 16, C["flame"])
    cv.px(15, 18, C["rust"])
    return finish(cv)


def paint():
    """Half a tin of black paint, run down its side."""
    cv = Canvas(24, 24)
    cv.ellipse(4, 5, 19, 9, C["void"])
    cv.rect(4, 7, 19, 20, C["fog"])
    cv.ellipse(4, 18, 19, 22, C["fog"])
    cv.rect(6, 13, 17, 17, C["paper"])  # the label
    for x, d in ((6, 5), (10, 9), (15, 4)):
        cv.vline(x, 8, 8 + d, C["void"])
    cv.line(4, 7, 12, 1, C["fog"])  # the handle
    cv.line(12, 1, 19, 7, C["fog"])
    return finish(cv)


def candle():
    cv = Canvas(24, 24)
    cv.rect(9, 8, 14, 20, C["paper"])
    cv.vline(9, 8, 20, C["bone"])
    cv.ellipse(5, 19, 18, 22, C["oak"])
    cv.px(12, 7, INK)
    cv.ascii(10, 2, FLAMES[0], {"y": C["candle"], "W": C["flame"], "F": C["bone"]})
    return finish(cv)


def music_box():
    cv = Canvas(24, 24)
    cv.rect(3, 11, 20, 21, C["wood"])
    cv.poly([(3, 11), (20, 11), (17, 6), (6, 6)], C["oak"])  # the lid, open
    cv.hline(5, 18, 14, C["candle"])
    cv.px(11, 17, C["candle"])
    cv.rect(10, 4, 12, 10, C["bone"])  # the little dancer
    cv.ellipse(10, 1, 12, 3, C["bone"])
    cv.rect(21, 15, 22, 16, C["fog"])  # the key
    return finish(cv)


def toy_bear():
    cv = Canvas(24, 24)
    cv.ellipse(5, 11, 18, 22, C["oak"])
    cv.ellipse(5, 3, 18, 14, C["oak"])
    cv.ellipse(3, 2, 7, 6, C["oak"])
    cv.ellipse(16, 2, 20, 6, C["oak"])
    cv.ellipse(9, 8, 14, 12, C["paper"])
    cv.px(9, 7, INK)
    cv.px(14, 7, INK)
    cv.px(11, 9, INK)
    cv.px(12, 9, INK)
    cv.hline(7, 16, 13, C["fblood"])  # her ribbon
    cv.px(17, 14, C["fblood"])
    return finish(cv)


ITEMS = {
    "note": note,
    "heart_key": lambda: key(C["fblood"], C["loak"], heart=True),
    "tongyaoshi": lambda: key(C["rust"], C["rust"]),
    "suger": sugar,
    "map14_tangyao": pill_bottle,
    "body_sizhi": doll_limbs,
    "body_qugan": doll_torso,
    "body_head": doll_head,
    "body_heart": lambda: heart(C["fblood"], C["rust"]),
    "xiong_heart": lambda: heart(C["blood"], C["fblood"], stitches=True),
    "map14_yuepu": score,
    "map08_knife": knife,
    "qiaogun": crowbar,
    "masheng": rope,
    "niaoshao": whistle,
    "liusuan": acid,
    "map5_muban": board,
    "chuizi": pendulum_weight,
    "youqi": paint,
    "lazhu": candle,
    "yinyuehe": music_box,
    "xiaoxiong": toy_bear,
}


def main():
    for f in range(4):
        save(save_point(f).image(), "atlases", "gamesheet1", "SavePoint_0_%d.png" % f)
    # The item pictures are laid out in units of two pixels and drawn at 1x.
    Canvas.default_res = 2
    for name, draw in ITEMS.items():
        save(draw().image(), "daojus", name + ".png")
    Canvas.default_res = 1


if __name__ == "__main__":
    main()
