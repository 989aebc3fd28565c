"""Out of the dream: the room of four bears, the corridor home, the sister's room, and morning."""

from grid import Grid, Layout
from legends import DARK, PARQUET, WOOD, dream, house, outdoor
from mapkit import Exit, Ground, MapBuilder, Obj, Prop
from marks import door, entry, obj, prop, tile, way


def bears(sheets):
    """Four bears in a row, each turning its head. The door opens when they look the right way."""
    g = Grid(26, 14, "*").room(2, 0, 22, 14, face="!", floor="l")
    L = Layout(g)
    L.at(12, 13, [Ground("l"), Exit("map27.tmx", "a", 2)])
    L.at(19, 2, [Ground("!"), Exit("map34.tmx", "a", None, "map33_bear_state_right", "门锁着。四只熊都盯着别处。"),
                 Prop("door_white", dy=-1, sheet="house")])
    for k, x in enumerate((6, 9, 12, 15)):
        L.at(x, 5, obj("map33_bear_%d" % (k + 1), ground="l"))
        L.at(x, 4, prop("table_small", sheet="house"))
    L.at(5, 1, prop("doll_shelf", ground="!", ) if False else tile("painting_moth", ground="!"))
    L.at(22, 3, prop("clock_tall", dy=-2, ground="l"))
    L.at(4, 10, obj("map33_note1", Prop("toy_box")))
    L.at(20, 10, obj("SavePoint"))
    L.at(10, 9, prop("rug"))
    L.entry("a", 12, 12, entry("a", "up", ground="l"))
    L.entry("b", 19, 3, entry("b", "down", ground="l"))
    return MapBuilder(sheets, 33, L.text(), dream(), L.marks, bgm="bgm_dream.mp3")


def corridor_home(sheets):
    """The corridor of the house again, the way it looks in the grey before morning."""
    g = Grid(30, 9).room(0, 0, 30, 9)
    L = Layout(g)
    L.at(3, 8, way("map33.tmx", "b", "down"))
    L.at(24, 2, door("map38.tmx", "a", kind="white"))
    for x, t in ((6, "painting_family"), (11, "sconce"), (16, "painting_portrait"), (21, "sconce")):
        L.at(x, 1, tile(t, ground="|"))
    L.at(13, 4, prop("rug"))
    L.at(9, 3, prop("bookshelf", dy=-2))
    L.at(19, 3, [Prop("table_small"), Obj("light", 0, 0)])
    L.at(27, 6, obj("map34_note1", Prop("crate")))
    L.at(1, 3, prop("plant", dy=-1))
    L.entry("a", 3, 7, entry("a", "up"))
    L.entry("b", 24, 3, entry("b", "down"))
    return MapBuilder(sheets, 34, L.text(), house("moss", main=WOOD), L.marks, bgm="bgm_house.mp3")


def sisters_room(sheets):
    """The sister's room. She stands at the window; her cabinet is shut."""
    g = Grid(26, 14).room(0, 0, 26, 14)
    L = Layout(g)
    L.at(5, 13, way("map34.tmx", "b", "down"))
    L.at(16, 1, prop("window_wide", ground="|"))
    L.at(16, 4, obj("map38_sister"))
    L.at(20, 3, obj("map38_light", ground="."))
    L.at(3, 3, prop("bed_violet"))
    L.at(6, 3, prop("bedside"))
    L.at(22, 3, [Prop("wardrobe", dy=-2), Obj("heart_box", 0, 0)])
    L.at(9, 1, prop("doll_shelf", ground="|"))
    L.at(12, 7, prop("carpet_violet"))
    L.at(2, 10, obj("SavePoint"))
    L.at(20, 10, prop("rocking_horse"))
    L.at(8, 8, prop("toy_box"))
    L.entry("a", 5, 12, entry("a", "up"))
    return MapBuilder(sheets, 38, L.text(), house("lilac", main=WOOD), L.marks, bgm="bgm_sad.mp3")


def morning(sheets):
    """The garden, the last night: the father waits by the tree. Its "final" layer is morning."""
    g = Grid(30, 18, "g")
    g.fill(0, 0, 30, 2, "r").fill(0, 0, 30, 1, "R").fill(0, 2, 30, 1, "v").fill(0, 3, 30, 2, "h")
    g.fill(0, 5, 1, 13, "C").fill(29, 5, 1, 13, "C").fill(0, 16, 30, 2, "C")
    g.fill(14, 5, 2, 11, "p").fill(8, 10, 14, 2, "p")
    L = Layout(g)
    L.at(14, 4, [Ground("h"), Prop("door_wood", dy=-1, sheet="house")])
    for x in (6, 10, 19, 23):
        L.at(x, 3, tile("house_window_dark", ground="h"))
    L.at(21, 9, prop("tree", dy=-2))
    L.at(5, 9, prop("tree", dy=-2))
    L.at(17, 8, obj("father"))
    L.at(10, 13, prop("bench"))
    L.at(24, 13, prop("well"))
    for x, y, t in ((4, 12, "flowers_lilac"), (9, 7, "flowers_bone"), (26, 7, "flowers_blood"), (20, 13, "tall_grass_0"),
                    (7, 14, "flowers_candle"), (25, 11, "tall_grass_1")):
        L.at(x, y, tile(t))
    for x in range(1, 29):
        L.at(x, 15, prop("fence_h"))
    L.entry("a", 14, 8, entry("a", "up", ground="p"))
    return MapBuilder(sheets, 39, L.text(), outdoor("garden"), L.marks, bgm="bgm2.mp3", building=False)
