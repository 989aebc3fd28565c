"""The house at night: floors, walls, doors, stairs and furniture."""

import decor_house
import furniture as F
from common import carpet, wall_face, wall_top
from pixel import BAYER4, Canvas, rng_for, step
from sheet import T, Sheet

WALL_STYLES = ["lilac", "moss", "rose", "plaster", "panel"]


def floor_wood(key, base="wood"):
    """Floorboards a tile long, every other row offset by half, so that tiles join into one floor."""
    c = Canvas(T, T, base)
    rng = rng_for("boards", base, key)
    dark = step(base, -1, "wood")
    lit = step(base, 1, "wood")
    for row in range(4):
        y = row * 8
        seam = 0 if row % 2 == 0 else 16
        # each board a little different: most plain, some in shadow, a few worn, never a patchwork
        tone = base
        c.rect(0, y, T, 7, base)
        v = rng.random()
        if v < 0.18:
            c.dither(0, y + 1, T, 6, None, dark, 1)
        elif v < 0.28 and base != "dkwood":
            c.dither(0, y + 1, T, 6, None, lit, 1)
        c.hline(0, y + 7, T, "ink" if base == "dkwood" else dark)
        c.hline(0, y, T, step(tone, 1, "wood") if rng.random() < 0.5 else tone)
        c.vline(seam, y, 7, "ink" if base == "dkwood" else dark)
        c.set((seam + 1) % T, y + 3, "fog" if rng.random() < 0.4 else dark)  # a nail by the joint
        for _ in range(2):
            gx, gy = rng.randrange(T), y + rng.randrange(2, 6)
            for k in range(rng.randrange(5, 13)):
                px = (gx + k) % T
                if px != seam:
                    c.set(px, gy, step(tone, -1, "wood"))
        if rng.random() < 0.2:
            kx = rng.randrange(4, 28)
            c.set(kx, y + 3, "ink")
            c.set(kx + 1, y + 3, step(tone, -1, "wood"))
            c.set(kx, y + 4, step(tone, -1, "wood"))
    return c


def wall_shade(side):
    """The dusk that gathers on the floor against a wall."""
    c = Canvas(T, T)
    for j in range(T):
        for i in range(T):
            d = {"top": j, "left": i, "right": T - 1 - i}[side]
            level = 3 if d < 2 else (2 if d < 5 else (1 if d < 8 else 0))
            if level and BAYER4[j % 4][i % 4] < level * 4:
                c.set(i, j, "ink")
    return c


def floor_checker(key, a="slate", b="dusk"):
    c = Canvas(T, T)
    rng = rng_for("checker", key)
    for j in range(2):
        for i in range(2):
            col = a if (i + j) % 2 == 0 else b
            c.rect(i * 16, j * 16, 16, 16, col)
            c.hline(i * 16, j * 16, 16, "fog" if col == b else "dusk")
            c.frame(i * 16, j * 16, 16, 16, "shadow")
    c.speckle(0, 0, T, T, "shadow", 0.03, rng)
    if key == "cracked":
        c.line(3, 5, 12, 14, "ink")
        c.line(12, 14, 11, 22, "ink")
        c.line(12, 14, 20, 17, "ink")
    return c


def floor_parquet(key):
    c = Canvas(T, T, "wood")
    for j in range(0, T, 8):
        for i in range(0, T, 8):
            if (i // 8 + j // 8) % 2 == 0:
                for k in range(0, 8, 2):
                    c.hline(i, j + k, 8, "oak" if k == 0 else "wood")
                    c.hline(i, j + k + 1, 8, "dkwood" if k == 6 else "wood")
            else:
                for k in range(0, 8, 2):
                    c.vline(i + k, j, 8, "oak" if k == 0 else "wood")
                    c.vline(i + k + 1, j, 8, "dkwood" if k == 6 else "wood")
    c.speckle(0, 0, T, T, "dkwood", 0.04, rng_for("parquet", key))
    return c


def threshold(side):
    """Floorboards running out into the dark: the way on through a gap in the wall."""
    c = floor_wood("th_" + side, "dkwood")
    for j in range(T):
        for i in range(T):
            t = {"down": j, "left": T - 1 - i, "right": i}[side] / (T - 1)
            th = (BAYER4[j % 4][i % 4] + 0.5) / 16.0
            if t * 1.4 - 0.2 > th:
                c.set(i, j, "void" if t > 0.75 else "ink")
    return c


def board_over_pit():
    """Under the pit's picture: the board laid over the crossing, seen once the pit is covered."""
    c = Canvas(T, T, "void")
    c.rect(6, 0, 20, T, "oak")
    c.vline(6, 0, T, "ltoak")
    c.vline(25, 0, T, "dkwood")
    c.vline(15, 0, T, "wood")
    for y in (4, 27):
        c.set(9, y, "fog")
        c.set(22, y, "fog")
    return c


def height_marks():
    c = Canvas(T, T)
    for k, y in enumerate((26, 21, 17, 12, 8)):
        c.hline(10, y, 8 if k < 4 else 12, "pale")
        c.set(20, y, "fog")
        c.set(21, y - 1, "fog")
    return c


def phone():
    c = Canvas(T, T)
    F.box(c, 6, 14, 20, 16, 5, "oak", "wood")
    c.rect(10, 6, 12, 9, "ink")
    c.rect(9, 5, 14, 3, "shadow")
    c.frame(9, 5, 14, 3, "ink")
    c.ellipse(16, 11, 3, 3, "slate", outline="ink")
    c.line(22, 12, 27, 20, "ink")
    c.set(28, 21, "fog")  # the cut end of the cable
    return c


def light_switch():
    c = Canvas(T, T)
    c.rect(13, 10, 7, 11, "pale")
    c.frame(13, 10, 7, 11, "ink")
    c.rect(15, 13, 3, 5, "fog")
    c.set(16, 13, "bone")
    return c


def tool_wall():
    c = Canvas(T, T)
    c.rect(2, 4, 28, 20, "wood")
    c.frame(2, 4, 28, 20, "ink")
    for x in range(4, 30, 4):
        for y in range(6, 22, 4):
            c.set(x, y, "dkwood")
    c.line(6, 6, 9, 20, "slate")  # a saw, a hammer, and the crowbar's empty outline
    c.rect(13, 7, 5, 3, "slate")
    c.vline(15, 10, 10, "dkwood")
    c.line(22, 6, 25, 20, "ink")
    c.line(23, 6, 26, 20, "rust")
    return c


def paint_tin():
    c = Canvas(T, T)
    c.rect(10, 12, 12, 14, "slate")
    c.frame(10, 12, 12, 14, "ink")
    c.ellipse(16, 12, 6, 2, "ink")
    c.vline(12, 14, 8, "ink")
    c.vline(13, 14, 6, "ink")
    c.hline(10, 18, 12, "dusk")
    return c


def candlestick():
    c = Canvas(T, T)
    c.rect(13, 16, 6, 3, "candle")
    c.frame(12, 15, 8, 5, "oak")
    c.vline(16, 19, 5, "oak")
    c.rect(11, 23, 10, 3, "oak")
    c.frame(11, 23, 10, 3, "ink")
    return c


def meat_hook():
    c = Canvas(T, T)
    c.vline(16, 0, 8, "fog")
    c.line(16, 8, 19, 12, "fog")
    c.ellipse(16, 18, 6, 8, "dblood", outline="ink")
    c.ellipse(15, 16, 3, 4, "blood")
    c.set(13, 14, "skin")
    for k in range(3):
        c.vline(14 + k * 2, 26, 3 + k, "dblood")
    return c


def build():
    s = Sheet("house", columns=16, rows=32)
    # floors
    for k in range(4):
        s.tile("floor_wood_%d" % k, floor_wood(k))
    for k in range(3):
        s.tile("floor_dark_%d" % k, floor_wood(k, "dkwood"))
    s.tile("floor_parquet_0", floor_parquet(0))
    s.tile("floor_parquet_1", floor_parquet(1))
    s.tile("floor_tile_0", floor_checker(0))
    s.tile("floor_tile_1", floor_checker("cracked"))
    s.tile("floor_tile_2", floor_checker(2, "shadow", "slate"))
    # wall tops (shared by every inside map): mask bits N E S W open
    for mask in range(16):
        s.tile("top_%d" % mask, wall_top(mask))
    for inner in (1, 2, 4, 8):
        s.tile("top_0_i%d" % inner, wall_top(0, inner))
    s.tile("void", Canvas(T, T, "void"))
    # wall faces
    for style in WALL_STYLES:
        s.tile("face_%s_upper" % style, wall_face(style, "upper"))
        s.tile("face_%s_lower" % style, wall_face(style, "lower"))
        s.tile("face_%s_upper_1" % style, wall_face(style, "upper", "1", stain="damp"))
        s.tile("face_%s_lower_1" % style, wall_face(style, "lower", "1", stain="torn"))
        s.tile("face_%s_upper_2" % style, wall_face(style, "upper", "2", stain="blood"))
        s.tile("face_%s_lower_2" % style, wall_face(style, "lower", "2", stain="hand"))
    # carpets as floor blocks
    s.block("carpet_red", carpet("blood", "candle", "red"), layers=["floor"] * 3, solid=["..."] * 3)
    s.block("carpet_violet", carpet("bruise", "lilac", "violet"), layers=["floor"] * 3, solid=["..."] * 3)
    # openings in the wall face
    for kind in ("wood", "dark", "red", "white", "open"):
        s.block("door_" + kind, F.door(kind), layers=["mesh", "mesh"], solid=["#", "#"])
    s.block("door_double", F.double_door(), layers=["mesh", "mesh"], solid=["##", "##"])
    s.block("stairs_up", F.stairs_up(), layers=["mesh", "mesh"], solid=["##", "##"])
    s.block("stairs_down", F.stairs_down(), layers=["mesh", "mesh"], solid=["##", "##"])
    # tall furniture: footprint in the bottom row
    tall = ["building", "building", "mesh"]
    s.block("wardrobe", F.wardrobe(), layers=tall, solid=["..", "..", "##"])
    s.block("bookshelf", F.bookshelf(), layers=tall, solid=["..", "..", "##"])
    s.block("clock_tall", F.grandfather_clock(), layers=tall, solid=[".", ".", "#"])
    s.block("bed", F.bed(), layers=["mesh"] * 3, solid=["##"] * 3)
    s.block("bed_violet", F.bed("bruise"), layers=["mesh"] * 3, solid=["##"] * 3)
    s.block("bed_child", F.child_bed(), layers=["mesh"] * 2, solid=["#", "#"])
    s.block("table", F.table(key="a"), solid=["##", "##"])
    s.block("table_cloth", F.table("bone", key="b"), solid=["##", "##"])
    s.block("table_long", F.table("dblood", w=3, key="c"), solid=["###", "###"])
    s.block("table_small", F.table(w=1, h=1, key="d"), solid=["#"])
    s.block("sofa", F.sofa(), solid=["##", "##"])
    s.block("armchair", F.armchair(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("piano", F.piano(), layers=["building", "mesh"], solid=["..", "##"])
    s.block("fireplace", F.fireplace(), layers=["mesh", "mesh"], solid=["##", "##"])
    s.block("fireplace_cold", F.fireplace(False), layers=["mesh", "mesh"], solid=["##", "##"])
    s.block("desk", F.desk(), solid=["##", "##"])
    s.block("bathtub", F.bathtub(), solid=["##", "##"])
    for kind in ("counter", "stove", "sink", "drawer", "cupboard"):
        s.block("kitchen_" + kind, F.counter(kind), layers=["building", "mesh"], solid=[".", "#"])
    s.block("toilet", F.toilet(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("basin", F.basin(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("plant", F.plant(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("candelabrum", F.candelabrum(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("crates", F.crate(True), layers=["building", "mesh"], solid=[".", "#"])
    s.block("dresser", F.dresser(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("coat_rack", F.coat_rack(), layers=["building", "mesh"], solid=[".", "#"])
    s.block("rug", F.rug(), solid=["..."] * 2)
    s.block("rug_red", F.rug("dblood"), solid=["..."] * 2)
    s.block("window_wide", F.window(True))
    s.block("doll_shelf", F.doll_shelf())
    s.block("mirror", F.mirror(), layers=["mesh", "mesh"], solid=["#", "#"])
    for face in ("down", "up", "left", "right"):
        s.tile("chair_" + face, F.chair(face))
    s.tile("crate", F.crate())
    s.tile("bedside", F.bedside())
    s.tile("window", F.window())
    s.tile("window_bare", F.window(curtains=None))
    for kind in ("portrait", "landscape", "family", "moth"):
        s.tile("painting_" + kind, F.painting(kind))
    s.tile("clock_wall", F.wall_clock())
    s.tile("sconce", F.sconce())
    s.tile("cobweb_nw", F.cobweb("nw"))
    s.tile("cobweb_ne", F.cobweb("ne"))
    for kind in ("blood", "papers", "glass", "dust", "steps", "hole", "toys"):
        s.tile("decal_" + kind, F.decal(kind))
    s.tile("rocking_horse", F.rocking_horse(), solid=True)
    for side in ("down", "left", "right"):
        s.tile("exit_" + side, threshold(side))
    s.tile("height_marks", height_marks())
    s.tile("board_over_pit", board_over_pit())
    for side in ("top", "left", "right"):
        s.tile("shade_" + side, wall_shade(side), solid=False)
    s.tile("phone", phone())
    s.tile("switch", light_switch())
    s.tile("tool_wall", tool_wall())
    s.tile("paint_tin", paint_tin())
    s.tile("candlestick", candlestick())
    s.tile("meat_hook", meat_hook())
    s.tile("toy_box", F.toy_box())
    decor_house.add(s)
    import decor_village
    decor_village.add_house(s)
    return s
