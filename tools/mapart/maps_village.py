"""Outside the wall: the car, the lane, the orchard, the doll-maker's yard and his doll house."""

from grid import Grid, Layout
from legends import DARK, PARQUET, WOOD, house, outdoor
from mapkit import FLOOR, Exit, Ground, MapBuilder, Obj, Prop, Solid, Temp, Tile
from marks import barrier, door, edge, entry, obj, prop, tile, way

HOUSE = "bgm_house.mp3"
FOREST = "bgm_forest.mp3"


def by_the_car(sheets):
    """10: the village road outside the wall, where the first ending plays."""
    g = Grid(40, 14, "g")
    g.fill(0, 0, 40, 2, "C").fill(0, 2, 40, 1, "#").fill(0, 3, 40, 2, "b").fill(0, 12, 40, 2, "C")
    g.fill(0, 7, 40, 3, "p")
    L = Layout(g)
    L.at(9, 5, prop("car"))
    L.at(4, 8, obj("map10_npc1", ground="p", solid=False))
    L.at(3, 9, obj("map10_npc2", ground="p", solid=False))
    for x in (16, 30):
        L.at(x, 5, prop("lamp_post", dy=-1))
    L.at(24, 11, prop("bush_plain"))
    L.at(35, 11, prop("tree_dead", dy=-2))
    L.entry("a", 10, 7, entry("gate", "right", ground="p"))
    return MapBuilder(sheets, 10, L.text(), outdoor("garden"), L.marks, bgm="bgm_sad.mp3")


def lane(sheets):
    """11: the lane along the outside of the wall; north it turns towards the orchard."""
    g = Grid(30, 18, "g")
    g.fill(0, 0, 30, 1, "#").fill(0, 1, 30, 2, "b")
    g.fill(0, 0, 1, 18, "C").fill(29, 0, 1, 18, "C").fill(0, 15, 30, 3, "C").fill(24, 0, 5, 3, "C")
    g.fill(2, 5, 24, 3, "p").fill(24, 0, 3, 8, "p")
    L = Layout(g)
    for x in (13, 14):
        L.at(x, 2, [Ground("b"), Exit("map01.tmx", "d11"), Tile("gate_open@0,1", "mesh", sheet="outdoor")])
        L.at(x, 1, [Ground("b"), Tile("gate_open@0,0", "mesh", sheet="outdoor")])
    for x in (24, 25, 26):
        L.at(x, 0, edge("map12.tmx", "d11", ground="p"))
    L.at(8, 8, obj("map11_car", Prop("car", dx=-1), ground="g"))
    L.at(6, 2, obj("map11_note1", Tile("poster", sheet="outdoor"), ground="b"))
    L.at(20, 8, obj("map11_note2", Tile("notice", sheet="outdoor"), ground="g"))
    L.at(4, 12, prop("tree_dead", dy=-2))
    L.at(16, 12, prop("bush_plain"))
    L.at(21, 12, prop("rock_1"))
    for x, y, t in ((11, 11, "tall_grass_0"), (18, 4, "decal_puddle"), (27, 10, "tall_grass_1")):
        L.at(x, y, tile(t))
    L.entry("a", 13, 4, entry("gate", "down", ground="p"))
    L.entry("b", 25, 2, entry("d12", "down", ground="p"))
    return MapBuilder(sheets, 11, L.text(), outdoor("garden"), L.marks, bgm=FOREST)


def orchard(sheets):
    """12: the overgrown orchard in fog. A bear lies across the north path."""
    g = Grid(30, 22, "z")
    g.fill(0, 0, 30, 2, "C").fill(0, 20, 30, 2, "C").fill(0, 0, 1, 22, "C").fill(29, 0, 1, 22, "C")
    g.fill(14, 0, 3, 22, "p")
    L = Layout(g)
    for x in (14, 15, 16):
        L.at(x, 0, edge("map13.tmx", "d12", ground="p", lock="map12_bear_condition",
                        text="那头熊还趴在路中间。我不敢过去。"))
        L.at(x, 21, edge("map11.tmx", "d12", ground="p"))
    L.at(15, 2, obj("map12_bear", ground="p", solid=False))
    for k, (x, y) in enumerate(((4, 6), (9, 6), (20, 6), (25, 6), (4, 13), (20, 13), (25, 13))):
        L.at(x, y, prop("tree_dead" if k % 3 else "tree", dy=-2))
    L.at(8, 13, prop("tree_apple", dy=-2))
    L.at(9, 12, obj("map12_apple", ground="z"))
    L.at(9, 13, [Ground("z"), Solid(True)])
    L.at(22, 9, obj("map12_daocaoren", Prop("scarecrow", dy=-1)))
    L.at(11, 17, prop("tree_dead", dy=-2))
    L.at(12, 17, obj("map12_note1", ground="z"))
    L.at(12, 18, obj("SavePoint", ground="z"))
    for x, y, t in ((6, 9, "tall_grass_0"), (24, 16, "tall_grass_1"), (18, 10, "decal_leaves"),
                    (3, 17, "decal_bones"), (26, 3, "tall_grass_0")):
        L.at(x, y, tile(t))
    L.entry("a", 13, 18, entry("a", "up", ground="p"))
    L.entry("b", 15, 19, entry("d11", "up", ground="p"))
    L.entry("c", 15, 4, entry("d13", "down", ground="p"))
    m = MapBuilder(sheets, 12, L.text(), outdoor("garden"), L.marks, bgm=FOREST)
    return m


def dollmakers_yard(sheets):
    """13: the doll-maker's yard: his house to the north, the stone bear and its box."""
    g = Grid(28, 20, "g")
    g.fill(0, 0, 28, 2, "r").fill(0, 0, 28, 1, "R").fill(0, 2, 28, 1, "v").fill(0, 3, 28, 2, "h")
    g.fill(0, 5, 1, 15, "C").fill(27, 5, 1, 15, "C").fill(0, 18, 28, 2, "C")
    g.fill(13, 5, 3, 15, "p")
    L = Layout(g)
    L.at(14, 4, door("map16.tmx", "d13", kind="red", face="h"))
    L.at(14, 5, [Ground("p"), Temp("map13_door"), Obj("map13_door")])
    for x in (8, 20):
        L.at(x, 3, tile("house_window_lit" if x == 20 else "house_window_dark", ground="h"))
    for x in (13, 14, 15):
        L.at(x, 19, edge("map12.tmx", "d13", ground="p"))
    L.at(6, 9, obj("map13_wood_box", ground="g"))
    L.at(6, 10, obj("map13_bear1", ground="g"))
    for x in range(18, 27):
        L.at(x, 12, prop("fence_h"))
    L.at(21, 11, obj("bird", ground="g", solid=False))
    L.at(12, 16, obj("map13_note1", Prop("fence_post")))
    L.at(3, 8, prop("tree", dy=-2))
    L.at(23, 17, prop("tree_dead", dy=-2))
    L.at(4, 15, prop("bush_plain"))
    L.at(20, 7, prop("well"))
    for x, y, t in ((9, 13, "flowers_lilac"), (17, 15, "tall_grass_0"), (24, 8, "decal_leaves")):
        L.at(x, y, tile(t))
    L.entry("a", 14, 18, entry("d12", "up", ground="p"))
    L.entry("b", 14, 6, entry("d16", "down", ground="p"))
    m = MapBuilder(sheets, 13, L.text(), outdoor("garden"), L.marks, bgm=FOREST)
    m.reach.update({"map13_wood_box", "map13_bear1", "map13_door"})
    return m


def doll_hall(sheets):
    """16: the hall of the doll house, with the doors to the doll's room and the girl's."""
    g = Grid(28, 14).room(0, 0, 28, 14)
    L = Layout(g)
    L.at(14, 13, way("map13.tmx", "d16", "down"))
    L.at(6, 2, door("map14.tmx", "d16", kind="red"))
    L.at(22, 2, door("map15.tmx", "d16", kind="white"))
    L.at(12, 2, prop("fireplace", dy=-1, ground="|"))
    L.at(13, 2, [Ground("|")])
    L.at(12, 3, obj("map16_keybox", ground="."))
    L.at(13, 3, obj("map16_hua", ground="."))
    L.at(17, 1, prop("doll_shelf", ground="|"))
    L.at(17, 3, obj("map16_dolls", Prop("table_small")))
    L.at(18, 3, prop("table_small"))
    L.at(8, 8, prop("workbench", sheet="cellar"))
    L.at(9, 8, obj("map16_note1"))
    L.at(3, 10, obj("SavePoint", ground="."))
    L.at(2, 3, prop("bookshelf", dy=-2))
    L.at(25, 3, prop("clock_tall", dy=-2))
    L.at(19, 8, prop("carpet_violet"))
    L.at(24, 11, prop("candelabrum", dy=-1))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(26, 1, tile("cobweb_ne", ground="|"))
    L.entry("a", 4, 10, entry("a", "left"))
    L.entry("b", 14, 12, entry("d13", "up"))
    L.entry("c", 6, 3, entry("d14", "down"))
    L.entry("d", 22, 3, entry("d15", "down"))
    m = MapBuilder(sheets, 16, L.text(), house("rose", main=PARQUET), L.marks, bgm=HOUSE)
    m.reach.update({"map16_keybox", "map16_hua"})
    return m


def dolls_room(sheets):
    """14: the doll's room in fog. Its back door leads out into the forest."""
    g = Grid(26, 16).room(0, 0, 26, 16)
    L = Layout(g)
    L.at(6, 15, way("map16.tmx", "d14", "down"))
    L.at(6, 14, barrier("body_head"))
    L.at(19, 2, door("end_2", "e2", kind="dark"))
    L.at(19, 3, barrier("map14_tangyao"))
    L.at(20, 2, obj("map14_houmen", ground="|"))
    L.at(11, 6, prop("carpet_red"))
    L.at(12, 7, obj("map14_renou", Prop("chair_down")))
    L.at(9, 6, prop("candelabrum", dy=-1))
    L.at(15, 6, prop("candelabrum", dy=-1))
    L.at(3, 4, obj("map14_note1", Prop("table_small")))
    L.at(22, 7, obj("map14_note4", Prop("table_small")))
    L.at(3, 10, obj("map14_note3", Prop("table_small")))
    L.at(22, 12, obj("map14_note2", Prop("table_small")))
    L.at(12, 12, obj("map14_yuepu", Prop("table_small")))
    L.at(8, 1, prop("doll_shelf", ground="|"))
    L.at(12, 1, prop("window_wide", ground="|"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(24, 1, tile("cobweb_ne", ground="|"))
    L.at(23, 3, prop("wardrobe", dy=-2))
    L.at(17, 10, prop("rocking_horse"))
    L.at(7, 10, tile("decal_toys"))
    L.entry("a", 6, 13, entry("d16", "up"))
    L.entry("b", 19, 4, entry("d19", "down"))
    m = MapBuilder(sheets, 14, L.text(), house("rose", "rose", main=PARQUET), L.marks, bgm=HOUSE)
    m.reach.update({"map14_renou", "map14_note1", "map14_note2", "map14_note3", "map14_note4", "map14_yuepu"})
    return m


def girls_room(sheets):
    """15: the girl's room, dark. Her bed, her cloth animals, the candlestick on the wall."""
    g = Grid(26, 14).room(0, 0, 26, 14)
    L = Layout(g)
    L.at(4, 13, way("map16.tmx", "d15", "down"))
    L.at(12, 3, prop("bed_child"))
    L.at(12, 4, obj("map15_girl"))
    L.at(11, 3, prop("bedside"))
    L.at(22, 3, obj("map15_xiong1", ground="."))
    L.at(4, 6, obj("map15_tuzi", ground="."))
    L.at(8, 10, obj("map15_wanouxiong", Prop("toy_box")))
    L.at(16, 2, obj("map15_zhutai", Tile("candlestick"), ground="|"))
    L.at(17, 2, obj("map15_zimi", ground="|"))
    L.at(6, 1, prop("doll_shelf", ground="|"))
    L.at(2, 3, prop("wardrobe", dy=-2))
    L.at(19, 10, prop("rug"))
    L.at(23, 11, prop("rocking_horse"))
    L.entry("a", 4, 12, entry("d16", "up"))
    m = MapBuilder(sheets, 15, L.text(), house("lilac", main=WOOD), L.marks, bgm=HOUSE)
    m.reach.update({"map15_girl", "map15_xiong1", "map15_tuzi", "map15_wanouxiong", "map15_zhutai"})
    return m


def frozen_pond(sheets):
    """17: the frozen pond behind the doll house, where the second ending plays."""
    g = Grid(24, 18, "C")
    g.fill(2, 2, 20, 14, "f").fill(6, 3, 12, 10, "i")
    L = Layout(g)
    for x, y in ((4, 4), (19, 5), (4, 12), (20, 13)):
        L.at(x, y, prop("pine", dy=-2, ground="f"))
    L.at(9, 14, tile("decal_roots", ground="f"))
    L.entry("a", 12, 14, entry("e2", "up", ground="f"))
    return MapBuilder(sheets, 17, L.text(), outdoor("forest"), L.marks, bgm="bgm_sad.mp3")


def lost_scene(sheets):
    """18: the third ending never shows a map; this holds only its entry."""
    g = Grid(22, 13, "C").fill(6, 4, 10, 5, "f")
    L = Layout(g)
    L.entry("a", 10, 6, entry("e2", "up", ground="f"))
    return MapBuilder(sheets, 18, L.text(), outdoor("forest"), L.marks, bgm="bgm_sad.mp3")
