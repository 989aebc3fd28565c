"""The dream behind the mirror: the living room ten years ago, her room, the dusk, the way home,
and the two things the door at the end can open onto."""

from grid import Grid, Layout
from legends import PARQUET, WOOD, dream, house, outdoor
from mapkit import Exit, Ground, MapBuilder, Obj, Prop, Solid, Tile
from marks import door, edge, entry, obj, prop, tile, way

DREAM = "bgm_dream.mp3"


def _mirror(L, x, y, target, door_name, name=None, face="|"):
    """A tall mirror in the wall's face that one can step through; the mark is its lower cell."""
    items = [Ground(face), Exit(target, door_name, 2), Prop("mirror", dy=-1, sheet="house")]
    if name:
        items.append(Obj(name))
    L.at(x, y, items)


def living_room_then(sheets):
    """26: the living room as it was ten years ago, warm and too bright."""
    g = Grid(28, 14).room(0, 0, 28, 14)
    L = Layout(g)
    _mirror(L, 3, 2, "map34.tmx", "d26", "map26_jingzi")
    L.at(24, 2, door("map28.tmx", "d26", kind="white"))
    L.at(12, 2, obj("map26_mama", Prop("door_open", dy=-1, sheet="house"), ground="|"))
    L.at(17, 9, obj("map26_tv", Prop("table_small")))
    L.at(9, 7, prop("carpet_red"))
    L.at(10, 8, obj("map26_note1", Prop("table_small")))
    L.at(6, 11, prop("sofa"))
    L.at(20, 1, prop("window_wide", ground="|"))
    L.at(7, 1, tile("painting_family", ground="|"))
    L.at(16, 1, tile("clock_wall", ground="|"))
    L.at(25, 11, prop("plant", dy=-1))
    L.at(14, 11, prop("toy_box"))
    L.at(20, 10, tile("decal_toys"))
    L.entry("a", 3, 3, entry("d34", "down"))
    L.entry("b", 24, 3, entry("d28", "down"))
    m = MapBuilder(sheets, 26, L.text(), house("rose", main=PARQUET), L.marks, bgm=DREAM)
    m.reach.update({"map26_mama", "map26_tv", "map26_note1", "map26_jingzi"})
    return m


def her_room_then(sheets):
    """28: her room on a sunny afternoon, ten years ago."""
    g = Grid(24, 13).room(0, 0, 24, 13)
    L = Layout(g)
    L.at(5, 12, way("map26.tmx", "d28", "down"))
    L.at(20, 12, way("map29.tmx", "d28", "down"))
    L.at(18, 3, obj("map28_yigui", Prop("wardrobe", dy=-2)))
    L.at(10, 2, obj("map28_jingzi", Prop("mirror", dy=-1, sheet="house"), ground="|"))
    L.at(2, 3, prop("bed_child"))
    L.at(3, 3, prop("bedside"))
    L.at(13, 1, prop("window_wide", ground="|"))
    L.at(6, 1, prop("doll_shelf", ground="|"))
    L.at(8, 7, prop("rug"))
    L.at(14, 8, obj("map28_note1", Prop("table_small")))
    L.at(4, 8, prop("rocking_horse"))
    L.at(11, 10, tile("decal_toys"))
    L.entry("a", 5, 11, entry("d26", "up"))
    L.entry("b", 20, 11, entry("d29", "up"))
    return MapBuilder(sheets, 28, L.text(), house("lilac", main=WOOD), L.marks, bgm=DREAM)


def dusk(sheets):
    """29: the edge of the forest at dusk, that evening. The big oak she hid behind."""
    g = Grid(32, 20, "g")
    g.fill(0, 0, 32, 5, "C").fill(0, 0, 1, 20, "C").fill(31, 0, 1, 20, "C").fill(0, 18, 32, 2, "C")
    g.fill(3, 10, 26, 2, "p").fill(3, 12, 2, 8, "p").fill(27, 12, 2, 8, "p").fill(15, 12, 2, 8, "p")
    L = Layout(g)
    for x in (3, 4):
        L.at(x, 19, edge("map28.tmx", "d29", ground="p"))
    for x in (27, 28):
        L.at(x, 19, edge("map30.tmx", "d29", ground="p"))
    L.at(14, 8, prop("tree", dy=-2))
    L.at(15, 8, obj("map29_shu"))
    L.at(8, 8, obj("map29_boy", Prop("tree_dead", dx=-1, dy=-2)))
    L.at(22, 13, obj("map29_note1", Prop("stump")))
    L.at(12, 14, obj("SavePoint", ground="g"))
    for x, y, t in ((6, 14, "flowers_candle"), (20, 7, "tall_grass_0"), (25, 15, "flowers_lilac"),
                    (10, 16, "tall_grass_1"), (19, 16, "decal_leaves")):
        L.at(x, y, tile(t))
    L.entry("a", 13, 14, entry("a", "up", ground="g"))
    L.entry("b", 4, 17, entry("d28", "up", ground="p"))
    L.entry("c", 28, 17, entry("d30", "up", ground="p"))
    L.entry("d", 16, 16, entry("d32", "up", ground="p"))
    m = MapBuilder(sheets, 29, L.text(), outdoor("garden"), L.marks, bgm=DREAM)
    m.reach.update({"map29_shu", "map29_boy"})
    return m


def way_home(sheets):
    """30: the path home in the dream; the house door at its end is the judgement."""
    g = Grid(24, 22, "C")
    g.fill(0, 0, 24, 3, "r").fill(0, 0, 24, 1, "R").fill(0, 3, 24, 1, "v").fill(0, 4, 24, 2, "h")
    g.fill(10, 6, 4, 16, "p").fill(4, 6, 16, 3, "g")
    L = Layout(g)
    L.at(11, 5, [Ground("h"), Exit("dream_judge", "dj"), Prop("door_wood", dy=-1, sheet="house"), Obj("map30_men")])
    for x in (7, 16):
        L.at(x, 4, tile("house_window_lit", ground="h"))
    for x in (10, 11, 12, 13):
        L.at(x, 21, edge("map29.tmx", "d30", ground="p"))
    for y in (10, 14, 18):
        L.at(9, y, prop("lamp_post", dy=-1, ground="C"))
    L.entry("a", 11, 20, entry("d29", "up", ground="p"))
    return MapBuilder(sheets, 30, L.text(), outdoor("garden"), L.marks, bgm=DREAM)


def dream_breaks(sheets):
    """27: the door opened onto the night forest; moths light a path to the lake."""
    g = Grid(30, 20, "C")
    g.fill(12, 0, 5, 20, "q").fill(8, 12, 14, 5, "f")
    L = Layout(g)
    for x in (12, 13, 14, 15, 16):
        L.at(x, 0, edge("map38.tmx", "d27", ground="q"))
    L.at(14, 6, obj("map27_lu", Tile("decal_feathers", sheet="outdoor"), ground="q", solid=False))
    L.at(10, 14, obj("SavePoint", ground="f"))
    for x, y in ((9, 16), (20, 16)):
        L.at(x, y, prop("tree_blossom", dy=-2, ground="f"))
    for x, y, t in ((13, 9, "flowers_bone"), (15, 4, "mushrooms_glow"), (18, 13, "flowers_lilac")):
        L.at(x, y, tile(t, ground="q" if y < 12 else "f"))
    L.entry("a", 11, 14, entry("a", "up", ground="f"))
    L.entry("b", 14, 15, entry("dj", "up", ground="q"))
    return MapBuilder(sheets, 27, L.text(), outdoor("forest"), L.marks, bgm="bgm_sad.mp3")


def dinner(sheets):
    """32: dinner in the dream: everyone at the table, and an empty chair for me."""
    g = Grid(24, 13).room(0, 0, 24, 13)
    L = Layout(g)
    L.at(11, 5, prop("table_long"))
    L.at(11, 4, obj("map32_baba", Prop("chair_down")))
    L.at(13, 4, obj("map32_mama", Prop("chair_down")))
    L.at(10, 5, obj("map32_meimei", Prop("chair_right")))
    L.at(12, 5, obj("map32_fan", ground="."))
    L.at(14, 5, [Ground("."), Exit("map31.tmx", "d32"), Tile("chair_left")])
    L.at(3, 12, way("map29.tmx", "d32", "down"))
    L.at(11, 1, prop("window_wide", ground="|"))
    L.at(4, 1, tile("painting_family", ground="|"))
    L.at(19, 3, prop("kitchen_counter", dy=-1))
    L.at(20, 3, prop("kitchen_stove", dy=-1))
    L.at(18, 1, tile("clock_wall", ground="|"))
    L.entry("a", 17, 8, entry("dj", "up"))
    m = MapBuilder(sheets, 32, L.text(), house("rose", main=WOOD), L.marks, bgm=DREAM)
    m.reach.update({"map32_mama", "map32_baba", "map32_meimei"})
    return m


def staying(sheets):
    """31: the fourth ending never shows a map; this holds only its entry."""
    g = Grid(22, 13).room(4, 2, 14, 9)
    L = Layout(g)
    L.entry("a", 10, 8, entry("d32", "up"))
    return MapBuilder(sheets, 31, L.text(), house("rose", main=WOOD), L.marks, bgm=DREAM)
