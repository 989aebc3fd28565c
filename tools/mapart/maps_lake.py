"""After the forest: the bears' clearing, the moth hut, the moth lake, and dawn at home."""

from grid import Grid, Layout
from legends import WOOD, house, outdoor
from maps_house import front_yard_grid
from mapkit import Exit, Ground, MapBuilder, Obj, Prop, Solid, Temp, Tile
from marks import barrier, door, edge, entry, obj, prop, tile, way


def bears_clearing(sheets):
    """33: four stone bears round an altar; the sun rises on the east side."""
    g = Grid(30, 22, "C")
    g.fill(5, 5, 20, 14, "f").fill(13, 18, 4, 4, "q").fill(14, 0, 2, 5, "q")
    L = Layout(g)
    for x in (13, 14, 15, 16):
        L.at(x, 21, edge("map36.tmx", "d33", ground="q"))
    for x in (14, 15):
        L.at(x, 0, edge("map34.tmx", "d33", ground="q"))
        L.at(x, 4, barrier("map33_lu", ground="q"))
    L.at(13, 4, obj("map33_lu", Tile("bramble", "mesh", sheet="outdoor"), ground="C"))
    L.at(16, 4, [Ground("C"), Tile("bramble", "mesh", sheet="outdoor")])
    L.at(14, 11, prop("altar"))
    L.at(14, 12, obj("map33_shitai"))
    L.at(15, 12, [Solid(True)])
    for name, x, y in (("map33_bear_1", 10, 8), ("map33_bear_2", 19, 8), ("map33_bear_3", 10, 15),
                       ("map33_bear_4", 19, 15)):
        L.at(x, y, obj(name, ground="f"))
    L.at(22, 17, obj("map33_note1", Prop("rock_0"), ground="f"))
    for x, y in ((6, 8), (23, 7), (6, 17)):
        L.at(x, y, prop("pine", dy=-2, ground="f"))
    for x, y, t in ((8, 12, "flowers_bone"), (21, 12, "mushrooms"), (12, 17, "tall_grass_0"), (17, 6, "decal_stones")):
        L.at(x, y, tile(t, ground="f"))
    L.entry("a", 14, 19, entry("d36", "up", ground="q"))
    L.entry("b", 14, 2, entry("d34", "down", ground="q"))
    m = MapBuilder(sheets, 33, L.text(), outdoor("forest"), L.marks, bgm="bgm_forest.mp3")
    m.reach.update({"map33_shitai", "map33_bear_1", "map33_bear_2", "map33_bear_3", "map33_bear_4"})
    return m


def moth_hut(sheets):
    """34: the hut where the father died: his bed, his lamp, his notebook, the mirror."""
    g = Grid(26, 14).room(0, 0, 26, 14)
    L = Layout(g)
    L.at(13, 13, way("map33.tmx", "d34", "down"))
    L.at(2, 2, [Ground("|"), Exit("map26.tmx", "d34", 2), Prop("mirror", dy=-1), Obj("map34_jingzi")])
    L.at(11, 5, prop("table"))
    L.at(11, 6, obj("map34_jishiben"))
    L.at(12, 6, obj("light"))
    L.at(10, 6, obj("map34_waitao", Prop("chair_right")))
    L.at(20, 3, obj("heart_box", Prop("dresser", dy=-1)))
    L.at(21, 8, prop("bed"))
    L.at(20, 10, obj("map34_note1", ground="."))
    L.at(6, 10, obj("SavePoint", ground="."))
    L.at(15, 1, prop("window_wide", ground="|"))
    L.at(8, 1, tile("sconce", ground="|"))
    L.at(1, 11, prop("crate"))
    L.at(16, 11, prop("barrel", sheet="cellar"))
    L.at(5, 5, tile("decal_papers"))
    L.at(24, 1, tile("cobweb_ne", ground="|"))
    L.entry("a", 7, 10, entry("a", "left"))
    L.entry("b", 13, 12, entry("d33", "up"))
    L.entry("c", 2, 3, entry("d26", "down"))
    m = MapBuilder(sheets, 34, L.text(), house("panel", main=WOOD), L.marks, bgm="bgm_house.mp3")
    m.reach.update({"map34_jishiben", "heart_box", "map34_note1", "map34_waitao", "map34_jingzi"})
    return m


def moth_lake(sheets):
    """38: the lake of moths. She stands at the water's edge."""
    g = Grid(28, 24, "C")
    g.fill(4, 2, 20, 8, "w").fill(6, 10, 16, 13, "f").fill(12, 22, 4, 2, "f")
    L = Layout(g)
    L.at(14, 11, obj("map38_sister", ground="f", solid=False))
    L.at(14, 12, obj("map38_light", ground="f", solid=False))
    for x, y in ((7, 14), (19, 14), (7, 21), (19, 21)):
        L.at(x, y, prop("tree_blossom", dy=-2, ground="f"))
    for x, y, t in ((11, 13, "flowers_bone"), (17, 16, "mushrooms_glow"), (10, 18, "flowers_lilac"),
                    (18, 11, "decal_feathers")):
        L.at(x, y, tile(t, ground="f"))
    L.entry("a", 14, 21, entry("d27", "up", ground="f"))
    return MapBuilder(sheets, 38, L.text(), outdoor("forest"), L.marks, bgm="bgm_sad.mp3")


def dawn_yard(sheets):
    """39: the front yard at dawn; the father waits a little north-east of where I stand, on the
    path to the front door he will walk up to."""
    g = front_yard_grid()
    L = Layout(g)
    L.at(14, 5, [Ground("h"), Prop("door_wood", dy=-1, sheet="house")])
    for x in (5, 9, 20, 24):
        L.at(x, 4, tile("house_window_dark", ground="h"))
    L.at(4, 9, prop("tree", dy=-2))
    L.at(21, 9, prop("swing"))
    L.at(6, 14, prop("bush_berry"))
    L.at(24, 14, prop("tree_dead", dy=-2))
    L.at(14, 11, obj("father", ground="p", solid=False))
    for x, y, t in ((10, 8, "flowers_lilac"), (3, 15, "tall_grass_0"), (26, 15, "flowers_bone"),
                    (11, 15, "flowers_candle"), (18, 15, "flowers_blood")):
        L.at(x, y, tile(t))
    L.entry("a", 13, 12, entry("a", "up", ground="g"))
    return MapBuilder(sheets, 39, L.text(), outdoor("garden"), L.marks, bgm="bgm2.mp3", building=False)
