#!/usr/bin/python3
"""Draws the speech-balloon icons into atlases/balloon/: Balloon_<kind>_<frame>.png.

Ten kinds (rows), eight frames each: the balloon pops up in frames 0-2, the sign shows from
frame 3 and moves a little in 3-7. Row k-1 is icon kind k of the story code:
  0 surprise   1 question   2 music note   3 sweat      4 anger
  5 silence    6 light bulb 7 ellipsis     8 heart      9 skull (dread)
"""

from PIL import Image, ImageDraw

from pix import C, Canvas, save

W = H = 32

SIGNS = {
    0: ["..rr..", ".rRRr.", ".rRRr.", ".rRRr.", ".rRRr.", "..rr..", "..rr..", "......", "..rr..",
        ".rRRr.", "..rr.."],
    1: ["..ssss..", ".sSSSSs.", "sSs..sSs", ".....sSs", "....sSs.", "...sSs..", "...sSs..",
        "....ss..", "........", "...ss...", "...sS..."],
    2: ["....vvvvv", "....vVVVv", "....vv.vv", "....v...v", "....v...v", "..vvv.vvv", ".vVVv.vVV",
        ".vVVv.vVV", "..vv...vv"],
    3: ["....c....", "...ccc...", "...cCc...", "..cCCCc..", "..cCgCc..", ".cCCgCCc.", ".cCCCCCc.",
        ".cCCCCCc.", "..cCCCc..", "...ccc..."],
    4: ["...rr..rr...", "...rR..Rr...", "...rR..Rr...", "rrrRR..RRrrr", "rRRR....RRRr", "............",
        "rRRR....RRRr", "rrrRR..RRrrr", "...rR..Rr...", "...rR..Rr...", "...rr..rr..."],
    5: ["k.k.k.k.k.k", "kkkkkkkkkkk", "k.k.k.k.k.k"],
    6: ["...oooo...", "..oYYYYo..", ".oYYWYYYo.", ".oYYWYYYo.", ".oYYYYYYo.", "..oYYYYo..",
        "...oYYo...", "...kkkk...", "...gggg...", "...kkkk...", "....gg...."],
    7: [],
    8: [".rr...rr.", "rRRr.rRRr", "rRWRrRRRr", "rRRRRRRRr", ".rRRRRRr.", "..rRRRr..", "...rRr...",
        "....r...."],
    9: ["..kkkkkk..", ".kbbbbbbk.", "kbbbbbbbbk", "kbkkbbkkbk", "kbkkbbkkbk", "kbbbbbbbbk",
        ".kbbkkbbk.", "..kbbbbk..", "..kbkbkk.."],
}

KEY = {
    "r": C["blood"], "R": C["fblood"], "s": C["shadow"], "S": C["moon"], "v": C["bruise"], "V": C["lilac"],
    "c": C["moon"], "C": C["cyan"], "g": C["glow"], "o": C["oak"], "Y": C["candle"], "W": C["flame"],
    "k": C["ink"], "b": C["bone"],
}

# (dx, dy) of the sign in frames 3..7
MOTION = {
    0: [(0, 0), (0, -2), (0, -1), (0, 0), (0, 0)],
    1: [(0, 0), (-1, 0), (0, 0), (1, 0), (0, 0)],
    2: [(0, 0), (-1, -1), (0, -2), (1, -1), (0, 0)],
    3: [(0, -1), (0, 0), (0, 1), (0, 2), (0, 2)],
    4: [(0, 0)] * 5,
    5: [(0, 0)] * 5,
    6: [(0, 0)] * 5,
    7: [(0, 0)] * 5,
    8: [(0, 0), (0, -1), (0, 0), (0, -1), (0, 0)],
    9: [(0, 0), (0, 0), (0, 1), (0, 0), (0, 1)],
}

SIGN_X = {3: 20}  # the sweat drop sits high on the right


def bubble(scale):
    """The balloon shape at a given size, anchored at its tail's tip."""
    mask = Image.new("1", (W, H), 0)
    d = ImageDraw.Draw(mask)
    ax, ay = 13.0, 29.0

    def s(x, y):
        return (ax + (x - ax) * scale, ay + (y - ay) * scale)

    x0, y0 = s(3, 2)
    x1, y1 = s(28, 23)
    r = max(1, int(7 * scale))
    d.rounded_rectangle([x0, y0, x1, y1], radius=r, fill=1)
    d.polygon([s(10, 21), s(17, 21), s(12, 28)], fill=1)
    cv = Canvas(W, H)
    mp = mask.load()
    for y in range(H):
        for x in range(W):
            if mp[x, y]:
                cv.px(x, y, C["bone"])
    # the shade sits on the lower right, inside
    for y in range(H):
        for x in range(W):
            if cv.get(x, y) and (cv.get(x + 1, y + 1) is None or cv.get(x + 1, y) is None):
                cv.px(x, y, C["wall"])
    cv.outline()
    return cv


def sign(kind, step):
    rows = SIGNS[kind]
    key = dict(KEY)
    if kind == 4 and step % 2 == 1:  # the anger mark throbs
        key["r"] = C["fblood"]
    if kind == 6 and step in (1, 3):  # the bulb flickers
        key["Y"] = C["flame"]
    if kind == 9 and step in (2, 4):  # the jaw drops
        rows = rows[:-1] + ["..kbbbbk..", "...kkkk.."]
    if kind == 7:
        dots = min(3, step + 1)
        rows = ["".join("kk." if i < dots else "..." for i in range(3))] * 2
    return rows, key


def frame(kind, f):
    if f < 3:
        return bubble((0.45, 0.8, 1.08)[f])
    cv = bubble(1.0)
    step = f - 3
    rows, key = sign(kind, step)
    if rows:
        w = max(len(r) for r in rows)
        h = len(rows)
        dx, dy = MOTION[kind][step]
        cx = SIGN_X.get(kind, 16)
        x0 = cx - w // 2 + dx
        y0 = 12 - h // 2 + dy
        cv.ascii(x0, y0, rows, key)
    return cv


def main():
    for kind in range(10):
        for f in range(8):
            save(frame(kind, f).image(), "atlases", "balloon", "Balloon_%d_%d.png" % (kind, f))


if __name__ == "__main__":
    main()
