"""The dream behind the mirror: the living room ten years ago, her room, the dusk, the way home,
and the two things the door at the end can open onto."""

from dressing import strew
from grid import Grid, Layout
from legends import WOOD, dream_house, floor, house, outdoor
from mapkit import Exit, Ground, Loose, MapBuilder, Obj, Prop, Tile
from marks import door, edge, entry, obj, prop, tile, way

DREAM = "bgm_dream.mp3"


def _mirror(L, x, y, target, door_name, name=None, face="|"):
    """A tall mirror in the wall's face that one can step through; the mark is its lower cell."""
    items = [Ground(face), Exit(target, door_name, 2), Prop("mirror", dy=-1, sheet="house")]
    if name:
        items.append(Obj(name))
    L.at(x, y, items)


def _unmoor(g, keep=()):
    """The room's outer walls give way to the starry dark: the wall tops, the side walls and the
    bottom wall, all but the cells in keep (the ways out). The wall faces at the back stay."""
    for y in range(g.h):
        for x in range(g.w):
            if (x, y) in keep:
                continue
            if g.rows[y][x] == "#":
                g.rows[y][x] = "*"


def _void_bits(L, spots):
    """Scraps of the house drifting in the dark."""
    for x, y, t in spots:
        if L.grid.rows[y][x] == "*":
            L.at(x, y, [Ground("*"), Tile(t, "mesh", sheet="dream")])


def _eyes_in_paper(L, spots, style):
    for x, y in spots:
        part = "upper" if y == 1 else "lower"
        L.at(x, y, [Ground("|"), Tile("face_%s_eye_%s" % (style, part), "wall", sheet="dream")])


def living_room_then(sheets):
    """26: the living room as it was ten years ago, warm and too bright, hanging in the dark."""
    g = Grid(28, 14).room(0, 0, 28, 14)
    _unmoor(g)
    L = Layout(g)
    _mirror(L, 3, 2, "map34.tmx", "d26", "map26_jingzi")
    L.at(24, 2, door("map28.tmx", "d26", kind="white"))
    L.at(12, 2, obj("map26_mama", Prop("door_open", dy=-1, sheet="house"), ground="|"))
    L.at(17, 9, obj("map26_tv", Prop("table_small")))
    L.at(9, 7, prop("carpet_red"))
    L.at(10, 8, obj("map26_note1", Prop("table_small")))
    L.at(6, 11, prop("sofa"))
    L.at(20, 1, prop("window_wide", ground="|"))
    L.at(20, 3, prop("sun_parquet", sheet="dream"))
    L.at(7, 1, tile("painting_family", ground="|"))
    L.at(16, 1, tile("melted_clock", ground="|", sheet="dream"))
    L.at(25, 11, prop("plant", dy=-1))
    L.at(14, 11, prop("toy_box"))
    L.at(20, 10, tile("decal_toys"))
    # the wrong things: a balloon that never comes down, threads from nowhere, eyes in the paper
    L.at(23, 8, prop("balloon", dy=-1, sheet="dream"))
    L.at(2, 11, prop("giant_candle", dy=-1, sheet="dream"))
    L.at(2, 12, tile("candlelight_parquet"))
    for x, y in ((8, 4), (15, 6), (22, 5), (5, 8)):
        L.at(x, y, tile("strings_hanging", "building", sheet="house"))
    _eyes_in_paper(L, ((5, 2), (18, 1), (10, 1), (26, 2)), "rose")
    _void_bits(L, ((0, 5, "fragment_chair"), (27, 8, "fragment_frame"), (12, 13, "fragment_clock"),
                   (21, 13, "fragment_shoe"), (0, 10, "fragment_frame"), (27, 3, "fragment_chair")))
    for x in (4, 9, 18, 23):
        L.at(x, 12, tile("hands_edge", sheet="dream"))
    L.at(13, 5, tile("door_floor", solid=True, sheet="dream"))
    L.entry("a", 3, 3, entry("d34", "down"))
    L.entry("b", 24, 3, entry("d28", "down"))
    m = MapBuilder(sheets, 26, L.text(), dream_house("rose", "parquet"), L.marks, bgm=DREAM)
    m.reach.update({"map26_mama", "map26_tv", "map26_note1", "map26_jingzi"})
    return m


def her_room_then(sheets):
    """28: her room on a sunny afternoon, ten years ago; curtains where the walls should be."""
    g = Grid(24, 13).room(0, 0, 24, 13)
    _unmoor(g, keep={(5, 12), (20, 12)})
    for x in (1, 2, 21, 22):
        g.put(x, 1, "K").put(x, 2, "K")
    L = Layout(g)
    L.at(5, 12, way("map26.tmx", "d28", "down"))
    L.at(20, 12, way("map29.tmx", "d28", "down"))
    L.at(18, 3, obj("map28_yigui", Prop("wardrobe", dy=-2)))
    L.at(10, 2, obj("map28_jingzi", Prop("mirror", dy=-1, sheet="house"), ground="|"))
    L.at(2, 3, [Prop("bed_child"), Tile("star_mobile", "building")])
    L.at(3, 3, prop("bedside"))
    L.at(13, 1, prop("window_wide", ground="|"))
    L.at(13, 3, prop("sun_wood", sheet="dream"))
    L.at(6, 1, prop("doll_shelf", ground="|"))
    L.at(8, 7, prop("rug"))
    L.at(14, 8, obj("map28_note1", Prop("table_small")))
    L.at(4, 8, prop("rocking_horse"))
    L.at(11, 10, tile("decal_toys"))
    L.at(16, 10, prop("balloon", dy=-1, sheet="dream"))
    for x, y, t in ((8, 2, "drawing_child"), (16, 2, "kite"), (11, 1, "calendar")):
        L.at(x, y, tile(t, ground="|"))
    _eyes_in_paper(L, ((17, 1), (9, 1)), "lilac")
    strew(L, ((9, 10, "toy_crayons"), (12, 5, "toy_blocks"), (7, 5, "toy_teddy"), (17, 6, "toy_ball"),
              (20, 9, "shoes_small")))
    for x, y in ((7, 4), (15, 6), (19, 8)):
        L.at(x, y, tile("strings_hanging", "building", sheet="house"))
    _void_bits(L, ((0, 6, "fragment_shoe"), (23, 4, "fragment_frame"), (12, 12, "fragment_clock"),
                   (0, 10, "fragment_chair")))
    L.at(9, 11, tile("hands_edge", sheet="dream"))
    L.entry("a", 5, 11, entry("d26", "up"))
    L.entry("b", 20, 11, entry("d29", "up"))
    return MapBuilder(sheets, 28, L.text(), dream_house("lilac", "wood"), L.marks, bgm=DREAM)


def dusk(sheets):
    """29: the edge of the forest at dusk, that evening. The big oak she hid behind; a sky that
    should not be there, the sun going down in it."""
    g = Grid(32, 20, "g")
    g.fill(0, 0, 32, 5, "C").fill(0, 0, 1, 20, "C").fill(31, 0, 1, 20, "C").fill(0, 18, 32, 2, "C")
    for row, ch in enumerate("STUV"):
        g.fill(1, row, 30, 1, ch)
    g.fill(3, 10, 26, 2, "p").fill(3, 12, 2, 8, "p").fill(27, 12, 2, 8, "p").fill(15, 12, 2, 8, "p")
    L = Layout(g)
    for x in (3, 4):
        L.at(x, 19, edge("map28.tmx", "d29", ground="p"))
    for x in (27, 28):
        L.at(x, 19, edge("map30.tmx", "d29", ground="p"))
    L.at(5, 3, [Ground("V"), Prop("dusk_sun", sheet="dream")])
    L.at(14, 8, prop("tree", dy=-2))
    L.at(15, 8, obj("map29_shu"))
    L.at(8, 8, obj("map29_boy", Prop("tree_dead", dx=-1, dy=-2)))
    L.at(22, 13, obj("map29_note1", Prop("stump")))
    L.at(12, 14, obj("SavePoint", ground="g"))
    # the low sun lays long warm bands over the grass; the trees' shadows reach away from it
    for x, y in ((2, 7), (19, 6), (6, 13), (20, 15), (9, 16), (23, 8), (2, 15)):
        L.at(x, y, prop("dusklight", sheet="dream"))
    L.at(17, 8, prop("dusk_shadow", sheet="dream"))
    L.at(10, 8, prop("dusk_shadow", sheet="dream"))
    for x, y, t in ((6, 14, "flowers_candle"), (20, 7, "tall_grass_0"), (25, 15, "flowers_lilac"),
                    (10, 16, "tall_grass_1"), (19, 16, "decal_leaves"), (13, 9, "footprints_child"),
                    (11, 9, "footprints_child"), (26, 12, "fern_0"), (5, 9, "flowers_bone"), (29, 16, "nettles")):
        L.at(x, y, [Loose(t), Ground(g.rows[y][x])])
    L.entry("a", 13, 14, entry("a", ground="g"))
    L.entry("b", 4, 17, entry("d28", "up", ground="p"))
    L.entry("c", 28, 17, entry("d30", "up", ground="p"))
    L.entry("d", 16, 16, entry("d32", "up", ground="p"))
    legend = outdoor("garden")
    for row, ch in enumerate("STUV"):
        legend[ch] = floor(["dusk_sky_%d_0" % row, "dusk_sky_%d_1" % row], "dream", solid=True)
    legend["_gloom"] = "C"
    legend["g"] = floor(["grass_dusk_0", "grass_dusk_1", "grass_dusk_2", "grass_dusk_3"], "dream")
    legend["p"] = {"kind": "auto", "prefix": "path_dusk_%d", "joins": ["p"], "sheet": "dream"}
    m = MapBuilder(sheets, 29, L.text(), legend, L.marks, bgm=DREAM)
    m.reach.update({"map29_shu", "map29_boy"})
    return m


def way_home(sheets):
    """30: the path home in the dream, hanging over nothing; the house door at its end is the judgement."""
    g = Grid(24, 22, "*")
    g.fill(0, 0, 24, 3, "r").fill(0, 0, 24, 1, "R").fill(0, 3, 24, 1, "v").fill(0, 4, 24, 2, "h")
    g.fill(10, 6, 4, 16, "p").fill(4, 6, 16, 3, "g")
    L = Layout(g)
    L.at(11, 5, [Ground("h"), Exit("dream_judge", "dj"), Prop("door_wood", dy=-1, sheet="house"), Obj("map30_men")])
    for x in (7, 16):
        L.at(x, 4, tile("house_window_lit", ground="h"))
    for x in (3, 20):
        L.at(x, 4, tile("window_day", ground="h", sheet="dream"))
    L.at(12, 4, tile("porch_lamp_lit", ground="h"))
    for x in (10, 11, 12, 13):
        L.at(x, 21, edge("map29.tmx", "d30", ground="p"))
    for y in (10, 14, 18):
        L.at(9, y, prop("lamp_post", dy=-1, ground="*"))
    for y in (12, 16):
        L.at(14, y, prop("lamp_post", dy=-1, ground="*"))
    _void_bits(L, ((4, 12, "fragment_chair"), (19, 14, "fragment_frame"), (6, 18, "fragment_shoe"),
                   (17, 19, "fragment_clock"), (2, 9, "fragment_frame"), (21, 10, "fragment_chair")))
    for x, y, t in ((11, 12, "footprints_child"), (12, 16, "footprints_child"), (6, 7, "flowers_candle"),
                    (17, 7, "flowers_lilac"), (8, 6, "flowers_bone"), (15, 6, "flowers_candle")):
        L.at(x, y, [Loose(t), Ground(g.rows[y][x])])
    L.entry("a", 11, 20, entry("d29", "up", ground="p"))
    legend = outdoor("garden")
    legend["*"] = floor(["stars_0", "stars_1", "stars_2"], "dream", solid=True,
                        extra=["stars_eyes_0", "stars_eyes_1", "stars_eyes_2"], share=0.05)
    legend["p"] = {"kind": "auto", "prefix": "island_path_%d", "against": "*", "sheet": "dream",
                   "full": ["path_0"], "full_sheet": "outdoor"}
    legend["g"] = {"kind": "auto", "prefix": "island_grass_%d", "against": "*", "sheet": "dream",
                   "full": ["grass_0", "grass_1", "grass_2", "grass_3"], "full_sheet": "outdoor"}
    return MapBuilder(sheets, 30, L.text(), legend, L.marks, bgm=DREAM)


def dream_breaks(sheets):
    """27: the door opened onto the night forest; moths light a path to the lake. Behind me the
    door stands alone, and the dream falls away into the dark."""
    g = Grid(30, 20, "C")
    g.fill(12, 0, 5, 20, "q").fill(8, 12, 14, 5, "f")
    g.fill(0, 18, 30, 2, "*").fill(12, 17, 5, 1, "*")
    L = Layout(g)
    for x in (12, 13, 14, 15, 16):
        L.at(x, 0, edge("map38.tmx", "d27", ground="q"))
    L.at(14, 6, obj("map27_lu", Tile("decal_feathers", sheet="outdoor"), ground="q", solid=False))
    # no save point here: this path leads only to the lake, and a save on it without the music
    # box would shut the slot into the ending where she does not know me
    for x, y in ((9, 16), (20, 16)):
        L.at(x, y, prop("tree_blossom", dy=-2, ground="f"))
    L.at(14, 17, [Ground("*"), Prop("lone_door", dy=-1, sheet="dream")])
    for x, y, t in ((13, 9, "flowers_bone"), (15, 4, "mushrooms_glow"), (18, 13, "flowers_lilac")):
        L.at(x, y, tile(t, ground="q" if y < 12 else "f"))
    # the moths' path: moths resting all the way up it, and more in the air
    for y in range(1, 12, 2):
        L.at(13 + (y % 3), y, [Loose("moths_resting"), Ground("q")])
    for x, y in ((13, 3), (15, 8), (12, 11), (16, 5)):
        L.at(x, y, [Loose("moths_flying", "building"), Ground("q")])
    _void_bits(L, ((3, 18, "fragment_chair"), (24, 19, "fragment_frame"), (8, 19, "fragment_clock"),
                   (19, 18, "fragment_shoe")))
    L.entry("b", 14, 15, entry("dj", "up", ground="q"))
    legend = outdoor("forest")
    legend["*"] = floor(["stars_0", "stars_1", "stars_2"], "dream", solid=True)
    legend["_crowns"] = {"kinds": ["blossom", "pine", "dead"], "every": 4, "seed": 27}
    m = MapBuilder(sheets, 27, L.text(), legend, L.marks, bgm="bgm_sad.mp3")
    return m


def dinner(sheets):
    """32: dinner in the dream: everyone at the table, and an empty chair for me. Curtains for
    walls, daylight in the window at supper time, and the dark all round."""
    g = Grid(24, 13).room(0, 0, 24, 13)
    _unmoor(g, keep={(3, 12)})
    for x in list(range(1, 4)) + list(range(20, 23)):
        g.put(x, 1, "K").put(x, 2, "K")
    L = Layout(g)
    L.at(9, 4, prop("carpet_red_big"))
    L.at(11, 5, prop("table_long"))
    L.at(11, 4, obj("map32_baba", Prop("chair_down")))
    L.at(13, 4, obj("map32_mama", Prop("chair_down")))
    L.at(10, 5, obj("map32_meimei", Prop("chair_right")))
    L.at(12, 5, obj("map32_fan", ground="."))
    L.at(14, 5, [Ground("."), Exit("map31.tmx", "d32"), Tile("chair_left")])
    L.at(3, 12, way("map29.tmx", "d32", "down"))
    L.at(11, 1, prop("window_wide", ground="|"))
    L.at(8, 2, tile("window_day", ground="|", sheet="dream"))
    L.at(4, 1, tile("painting_family", ground="|"))
    L.at(19, 3, prop("kitchen_counter", dy=-1))
    L.at(20, 3, prop("kitchen_stove", dy=-1))
    L.at(18, 1, tile("clock_wall", ground="|"))
    L.at(10, 7, prop("candlelight_wood_wide"))
    L.at(13, 7, prop("candlelight_wood_wide"))
    L.at(6, 9, prop("giant_candle", dy=-1, sheet="dream"))
    L.at(18, 9, prop("giant_candle", dy=-1, sheet="dream"))
    _eyes_in_paper(L, ((6, 1), (15, 2), (9, 1)), "rose")
    for x, y in ((9, 3), (15, 3), (12, 9)):
        L.at(x, y, tile("strings_hanging", "building", sheet="house"))
    _void_bits(L, ((0, 5, "fragment_chair"), (23, 7, "fragment_clock"), (12, 12, "fragment_frame"),
                   (20, 12, "fragment_shoe")))
    L.at(16, 11, tile("hands_edge", sheet="dream"))
    L.entry("a", 17, 8, entry("dj", "up"))
    m = MapBuilder(sheets, 32, L.text(), dream_house("rose", "wood"), L.marks, bgm=DREAM)
    m.reach.update({"map32_mama", "map32_baba", "map32_meimei"})
    return m


def staying(sheets):
    """31: the fourth ending never shows a map; this holds only its entry."""
    g = Grid(22, 13).room(4, 2, 14, 9)
    L = Layout(g)
    L.entry("a", 10, 8, entry("d32", "up"))
    return MapBuilder(sheets, 31, L.text(), house("rose", main=WOOD), L.marks, bgm=DREAM)
