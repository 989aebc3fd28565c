#!/usr/bin/python3
"""Draws the walking frames of the player and the father into atlases/player/, and the shared
faceless ghost of the dark forest (guih) into atlases/gamesheet1/.

Rows: 0 down, 1 left, 2 right, 3 up; columns: 0 standing, 1 and 2 the two steps.
32 x 32, feet on the bottom row, light from the top left. The right-facing row is the
left-facing row mirrored.
"""

from pix import C, Canvas, save

PLAYER = {
    "hair": C["shadow"], "hair_hi": C["slate"], "skin": C["skin"], "skin_sh": C["skinS"],
    "coat": C["moon"], "coat_sh": C["slate"], "scarf": C["blood"], "scarf_hi": C["fblood"],
    "legs": C["shadow"], "shoe": C["dwood"], "top": 6, "tall": 0, "wide": 0, "glasses": False,
}
# The faceless ones: grown-ups who went into the forest and never came out.
GHOST = {
    "hair": C["ink"], "hair_hi": C["shadow"], "skin": C["glow"], "skin_sh": C["cyan"],
    "coat": C["shadow"], "coat_sh": C["ink"], "scarf": C["slate"], "scarf_hi": C["dusk"],
    "legs": C["ink"], "shoe": C["void"], "top": 1, "tall": 3, "wide": 1, "glasses": False, "faceless": True,
    "reach": 4, "alpha": 222,
}
# The rest of the cast, built the same way (tools/mapart/draw_items.py draws their sheets).
VILLAGER_TORCH = {
    "hair": C["dirt"], "hair_hi": C["mud"], "skin": C["skin"], "skin_sh": C["skinS"],
    "coat": C["moss"], "coat_sh": C["dmoss"], "scarf": C["mud"], "scarf_hi": C["paper"],
    "legs": C["dwood"], "shoe": C["ink"], "top": 3, "tall": 2, "wide": 1, "glasses": False,
}
VILLAGER = {
    "hair": C["wood"], "hair_hi": C["oak"], "skin": C["skin"], "skin_sh": C["skinS"],
    "coat": C["slate"], "coat_sh": C["shadow"], "scarf": C["dwood"], "scarf_hi": C["wood"],
    "legs": C["ink"], "shoe": C["void"], "top": 2, "tall": 3, "wide": 1, "glasses": False,
}
# The doll-maker's girl: a child in a pale dress with a red ribbon, skin like porcelain.
GIRL = {
    "hair": C["shadow"], "hair_hi": C["slate"], "skin": C["wall"], "skin_sh": C["fog"],
    "coat": C["wall"], "coat_sh": C["fog"], "scarf": C["blood"], "scarf_hi": C["fblood"],
    "legs": C["bone"], "shoe": C["dblood"], "top": 7, "tall": 0, "wide": 0, "glasses": False,
}
# The sister by the lake, half gone to light already.
SISTER = {
    "hair": C["shadow"], "hair_hi": C["slate"], "skin": C["bone"], "skin_sh": C["wall"],
    "coat": C["lilac"], "coat_sh": C["bruise"], "scarf": C["glow"], "scarf_hi": C["bone"],
    "legs": C["wall"], "shoe": C["bruise"], "top": 6, "tall": 0, "wide": 0, "glasses": False,
}
# The doll: the girl's likeness in lace, with nothing where its limbs belong.
DOLL = {
    "hair": C["wood"], "hair_hi": C["oak"], "skin": C["wall"], "skin_sh": C["fog"],
    "coat": C["bone"], "coat_sh": C["wall"], "scarf": C["dblood"], "scarf_hi": C["blood"],
    "legs": C["bone"], "shoe": C["dblood"], "top": 7, "tall": 0, "wide": 0, "glasses": False,
    "arms": False, "legs_shown": False,
}
FATHER = {
    "hair": C["fog"], "hair_hi": C["wall"], "skin": C["skin"], "skin_sh": C["skinS"],
    "coat": C["oak"], "coat_sh": C["wood"], "scarf": C["bruise"], "scarf_hi": C["lilac"],
    "legs": C["slate"], "shoe": C["ink"], "top": 2, "tall": 3, "wide": 1, "glasses": True,
}


def body_front(cv, s, frame, back=False):
    """Facing down (or, with back, up): coat, arms, legs and shoes."""
    t = s["top"]
    w = s["wide"]
    neck = t + 10
    coat_top, coat_bot = neck + 1, 26
    swing = (0, 1, -1)[frame]
    if not s.get("body", True):
        return
    # legs: the leg that steps forward reaches one pixel lower
    for lx, dl in ((12 - w, swing), (17 + w, -swing)) if s.get("legs_shown", True) else ():
        bottom = 29 + max(0, dl)
        cv.rect(lx, coat_bot, lx + 2, bottom - 1, s["legs"])
        cv.rect(lx, bottom - 1, lx + 2, bottom, s["shoe"])
    # coat, a little flared towards the hem
    cv.rect(11 - w, coat_top, 20 + w, coat_bot, s["coat"])
    cv.rect(10 - w, coat_bot - 4, 21 + w, coat_bot, s["coat"])
    cv.vline(15, coat_top + 2, coat_bot, s["coat_sh"])  # the seam or the buttons
    if not back:
        for by in range(coat_top + 3, coat_bot - 1, 3):
            cv.px(16, by, s["coat_sh"])
    # arms swing opposite to the legs; the faceless ones' arms hang far too long
    reach = s.get("reach", 0)
    for ax, da in ((9 - w, -swing), (21 + w, swing)) if s.get("arms", True) else ():
        cv.rect(ax, coat_top + 1 + da, ax + 1, coat_top + 7 + reach + da, s["coat"])
        cv.rect(ax, coat_top + 8 + reach + da, ax + 1, coat_top + 8 + reach + da + (1 if reach else 0), s["skin"])
    # scarf or tie
    cv.rect(11 - w, coat_top - 1, 20 + w, coat_top, s["scarf"])
    cv.hline(12 - w, 19 + w, coat_top - 1, s["scarf_hi"])
    if back:
        cv.rect(13, coat_top + 1, 14, coat_top + 4, s["scarf"])
    else:
        cv.rect(18, coat_top + 1, 19, coat_top + 3, s["scarf"])
    if s.get("hollow"):  # an empty place in the chest where the heart should be
        cv.rect(13, coat_top + 3, 16, coat_top + 6, C["void"])
        cv.px(14, coat_top + 4, C["dblood"])


def head_front(cv, s, back=False):
    t = s["top"]
    cv.ellipse(10, t, 21, t + 10, s["skin"])
    if back:
        cv.ellipse(10, t - 1, 21, t + 10, s["hair"], only=lambda x, y: y <= t + 7 + (2 if s["tall"] else 0))
        cv.rect(10, t + 5, 21, t + 7, s["hair"])
        for x in range(12, 20, 2):
            cv.px(x, t + 1, s["hair_hi"])
        return
    # hair: a cap over the top with bangs, hanging at the sides
    cv.ellipse(10, t - 1, 21, t + 7, s["hair"], only=lambda x, y: y <= t + 4)
    cv.rect(10, t + 3, 11, t + 6 - (1 if s["tall"] else 0), s["hair"])
    cv.rect(20, t + 3, 21, t + 6 - (1 if s["tall"] else 0), s["hair"])
    for x in (13, 16, 18):
        cv.px(x, t + 5, s["hair"])
    for x in range(12, 20, 3):
        cv.px(x, t + 1, s["hair_hi"])
    # face
    ey = t + 6
    if s.get("faceless"):
        cv.px(15, ey + 3, s["skin_sh"])  # only a faint dent where a mouth should be
        cv.px(16, ey + 3, s["skin_sh"])
        return
    if s["glasses"]:
        cv.rect(12, ey - 1, 14, ey + 1, C["ink"])
        cv.rect(17, ey - 1, 19, ey + 1, C["ink"])
        cv.px(13, ey, C["cyan"])
        cv.px(18, ey, C["cyan"])
        cv.hline(15, 16, ey - 1, C["ink"])
        cv.hline(14, 17, ey + 3, s["hair"])  # moustache
    else:
        cv.rect(13, ey, 13, ey + 1, C["ink"])
        cv.rect(18, ey, 18, ey + 1, C["ink"])
        cv.px(13, ey, C["bone"])
        cv.px(18, ey, C["bone"])
        cv.px(15, ey + 3, s["skin_sh"])
        cv.px(16, ey + 3, s["skin_sh"])
    cv.px(12, ey + 2, s["skin_sh"])
    cv.px(19, ey + 2, s["skin_sh"])


def side(cv, s, frame):
    """Facing left."""
    t = s["top"]
    w = s["wide"]
    neck = t + 10
    coat_top, coat_bot = neck + 1, 26
    coat_bot = 24
    # legs from the hip to the foot: together, or in stride with the front foot ahead (left)
    strides = [(15, 15), (12, 18), (18, 12)][frame]
    for i, fx in enumerate(strides):  # far leg first, then the near one over it
        col = s["coat_sh"] if i == 0 and frame else s["legs"]
        hip = 15 + (1 if i == 0 else 0)
        cv.line(hip, coat_bot, fx, 28, col)
        cv.line(hip + 1, coat_bot, fx + 1, 28, col)
        cv.rect(fx - 1, 28, fx + 1, 29, s["shoe"])
        cv.px(fx - 2, 29, s["shoe"])
    cv.rect(12 - w, coat_top, 19 + w, coat_bot, s["coat"])
    cv.rect(11 - w, coat_bot - 4, 20 + w, coat_bot, s["coat"])
    # head: face on the left, hair on the back
    cv.ellipse(10, t, 20, t + 10, s["skin"])
    cv.ellipse(11, t - 1, 21, t + 7, s["hair"], only=lambda x, y: y <= t + 3 or x >= 15)
    cv.rect(16, t + 3, 21, t + 7 - (1 if s["tall"] else 0), s["hair"])
    cv.px(13, t + 4, s["hair"])
    cv.px(14, t + 1, s["hair_hi"])
    cv.px(17, t + 2, s["hair_hi"])
    ey = t + 6
    if s.get("faceless"):
        cv.px(9, ey + 1, s["skin"])
    elif s["glasses"]:
        cv.rect(11, ey - 1, 13, ey + 1, C["ink"])
        cv.px(12, ey, C["cyan"])
        cv.hline(14, 16, ey - 1, C["ink"])
        cv.hline(10, 12, ey + 3, s["hair"])
    else:
        cv.rect(12, ey, 12, ey + 1, C["ink"])
        cv.px(12, ey, C["bone"])
        cv.px(11, ey + 3, s["skin_sh"])
    if not s.get("faceless"):
        cv.px(9, ey + 1, s["skin"])  # the nose
    cv.px(14, ey + 2, s["skin_sh"])
    # scarf with its end blowing back
    cv.rect(12 - w, coat_top - 1, 19 + w, coat_top, s["scarf"])
    cv.hline(13 - w, 18 + w, coat_top - 1, s["scarf_hi"])
    cv.rect(19 + w, coat_top, 20 + w, coat_top + 3, s["scarf"])
    # the near arm swings against the near leg
    da = (0, -2, 2)[frame]
    ax = 15 + da // 2
    reach = s.get("reach", 0)
    cv.rect(ax, coat_top + 1, ax + 1, coat_top + 7 + reach, s["coat_sh"])
    cv.px(ax + (-1 if da < 0 else 1 if da > 0 else 0), coat_top + 8 + reach, s["skin"])
    cv.px(ax, coat_top + 8 + reach, s["skin"])


def frame(s, row, col):
    cv = Canvas(32, 32)
    if not s.get("head", True):
        body_front(cv, s, col)
    elif row == 0:
        body_front(cv, s, col)
        head_front(cv, s)
    elif row == 3:
        body_front(cv, s, col, back=True)
        head_front(cv, s, back=True)
    else:
        side(cv, s, col)
    cv.shade(keep=(C["ink"], C["bone"], C["cyan"]))
    cv.outline()
    return cv


def picture(s, row, col):
    """Frame (row, col) of a look as a picture: rows 0 down, 1 left, 2 right, 3 up."""
    cv = frame(s, 1 if row == 2 else row, col)
    if row == 2:
        cv = cv.mirrored()
    img = cv.image()
    if "alpha" in s:
        a = s["alpha"]
        img.putdata([(p[0], p[1], p[2], min(p[3], a)) for p in img.getdata()])
    return img


def main():
    for prefix, look, atlas in (("player", PLAYER, "player"), ("father", FATHER, "player"),
                                ("guih", GHOST, "gamesheet1")):
        for row in range(4):
            src_row = 1 if row == 2 else row
            for col in range(3):
                cv = frame(look, src_row, col)
                if row == 2:
                    cv = cv.mirrored()
                if "alpha" in look:  # the ghosts let a little of the forest through
                    cv.p = [[None if c is None else c[:3] + (look["alpha"],) for c in r] for r in cv.p]
                save(cv.image(), "atlases", atlas, "%s_%d_%d.png" % (prefix, row, col))


if __name__ == "__main__":
    main()
