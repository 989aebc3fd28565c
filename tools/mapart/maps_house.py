"""The house: the bedroom where it starts, the corridors, kitchen, cellar, the garden and its gate."""

from legends import DARK, PARQUET, TILES, WOOD, cellar, house, outdoor
from grid import Grid, Layout
from mapkit import BUILDING, FLOOR, MESH, Exit, Ground, MapBuilder, Obj, Prop, Tile, Temp
from marks import barrier, door, edge, entry, hole, obj, prop, stairs_down, stairs_up, tile, wall_exit, way

HOUSE_BGM = "bgm_house.mp3"


def map01(sheets):
    """The bedroom. The window is wired shut; the door leads to the upstairs corridor."""
    layout = """
########################
#||W||||X|||||||Y||||||#
#|||||||||||T|||||||D||#
#.BK..Q.......Z.....b..#
#......................#
#........R.............#
#...............N......#
#..a...................#
#...........S..........#
#.P.................%..#
########################
"""
    marks = {
        "W": prop("window_wide", ground="|"),
        "X": tile("painting_family", ground="|"),
        "Y": tile("clock_wall", ground="|"),
        "T": obj("map01_tsw", ground="|"),
        "D": door("map02.tmx", "a"),
        "B": prop("bed"),
        "K": prop("bedside"),
        "Q": prop("wardrobe", dy=-2),
        "Z": prop("bookshelf", dy=-2),
        "R": prop("carpet_red"),
        "N": [Prop("desk"), Obj("map01_note1", 0, 1)],
        "S": obj("SavePoint"),
        "P": prop("plant", dy=-1),
        "%": [Prop("toy_box"), Obj("map01_note2")],
        "a": entry("a", "down"),
        "b": entry("b", "down"),
    }
    return MapBuilder(sheets, 1, layout, house("lilac"), marks, bgm=HOUSE_BGM)



def corridor_up(sheets):
    """Upstairs: the bedroom, the study, the children's room, and the stairs down to the hall."""
    g = Grid(30, 8).room(0, 0, 30, 8)
    L = Layout(g)
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    for x, t in ((3, "painting_portrait"), (9, "sconce"), (16, "painting_moth"), (23, "painting_landscape")):
        L.at(x, 1, tile(t, ground="|"))
    L.at(5, 2, door("map01.tmx", "b"))
    L.at(12, 2, door("map04.tmx", "a", kind="dark"))
    L.at(19, 2, door("map06.tmx", "a", kind="white"))
    L.at(25, 4, stairs_down("map05.tmx", "a"))
    for x, y in ((26, 4), (25, 5), (26, 5)):
        L.at(x, y, [Exit("map05.tmx", "a", 1)])
    L.at(8, 4, prop("rug_red"))
    L.at(15, 5, obj("map02_note1", Prop("table_small")))
    L.at(2, 6, [Prop("crates", dy=-1), Obj("map02_note2")])
    L.at(28, 3, prop("plant", dy=-1))
    L.entry("a", 5, 3, entry("a", "down"))
    L.entry("b", 12, 3, entry("b", "down"))
    L.entry("c", 19, 3, entry("c", "down"))
    L.entry("d", 23, 4, entry("d", "left"))
    return MapBuilder(sheets, 2, L.text(), house("moss"), L.marks, bgm=HOUSE_BGM)


def kitchen(sheets):
    """The kitchen. The fridge stands behind the table; the cellar stairs are in the far corner."""
    g = Grid(28, 12).room(0, 0, 28, 12)
    L = Layout(g)
    for x, kind in ((1, "counter"), (2, "sink"), (3, "counter"), (4, "stove"), (5, "cupboard"), (6, "counter"),
                    (9, "cupboard"), (11, "cupboard"), (12, "drawer")):
        L.at(x, 3, prop("kitchen_" + kind, dy=-1))
    L.at(7, 3, [Prop("kitchen_drawer", dy=-1), Obj("map03_note1")])
    L.at(10, 3, obj("bingxiang"))
    L.at(9, 4, prop("table_long"))
    L.at(14, 1, prop("window_wide", ground="|"))
    L.at(24, 1, tile("clock_wall", ground="|"))
    L.at(20, 2, obj("map03_map", ground="|"))
    L.at(17, 7, obj("map03_jiuping"))
    L.at(1, 10, prop("crate"))
    L.at(2, 10, prop("crate"))
    L.at(4, 11, way("map05.tmx", "b", "down"))
    L.at(24, 8, stairs_down("map08.tmx", "a", ground=","))
    for x, y in ((25, 8), (24, 9), (25, 9)):
        L.at(x, y, [Ground(","), Exit("map08.tmx", "a", 1)])
    L.at(26, 4, tile("decal_blood", ground=","))
    L.entry("a", 4, 10, entry("a", "up"))
    L.entry("b", 22, 9, entry("b", "left"))
    return MapBuilder(sheets, 3, L.text(), house("plaster", main=TILES, second=DARK), L.marks, bgm=HOUSE_BGM)


def study(sheets):
    """The study: books to the ceiling, a television nobody watches, a bird on the sill."""
    g = Grid(24, 12).room(0, 0, 24, 12)
    L = Layout(g)
    for x in (1, 3, 17, 19):
        L.at(x, 3, prop("bookshelf", dy=-2))
    L.at(21, 3, prop("clock_tall", dy=-2))
    L.at(9, 1, prop("window_wide", ground="|"))
    L.at(6, 1, tile("painting_portrait", ground="|"))
    L.at(14, 1, tile("sconce", ground="|"))
    L.at(8, 4, [Prop("desk"), Obj("map04_note1", 0, 1)])
    L.at(9, 6, prop("chair_up"))
    L.at(11, 4, obj("map04_bird"))
    L.at(17, 4, obj("map04_note2", ground="."))
    L.at(19, 7, [Prop("table_small"), Obj("tv")])
    L.at(17, 7, prop("armchair", dy=-1))
    L.at(3, 6, prop("rug"))
    L.at(1, 9, prop("crate"))
    L.at(22, 9, prop("plant", dy=-1))
    L.at(12, 11, way("map02.tmx", "b", "down"))
    L.entry("a", 12, 10, entry("a", "up"))
    return MapBuilder(sheets, 4, L.text(), house("panel", main=PARQUET), L.marks, bgm=HOUSE_BGM)


def hall(sheets):
    """The hall at the foot of the stairs: the way to everything on the ground floor."""
    g = Grid(32, 16).room(0, 0, 32, 16)
    L = Layout(g)
    L.at(4, 2, stairs_up("map02.tmx", "d"))
    L.at(5, 2, [Ground("|"), Exit("map02.tmx", "d", 1)])
    L.at(14, 2, door("map03.tmx", "a", kind="wood"))
    L.at(20, 2, prop("fireplace", dy=-1, ground="|"))
    L.at(21, 2, [Ground("|")])
    L.at(10, 2, obj("map5_clock", ground="|"))
    L.at(10, 1, tile("painting_family", ground="|"))
    L.at(17, 1, tile("sconce", ground="|"))
    L.at(24, 1, tile("sconce", ground="|"))
    L.at(26, 1, prop("window_wide", ground="|"))
    L.at(8, 4, [Prop("piano"), Obj("map05_note1", 0, 1)])
    L.at(29, 3, prop("clock_tall", dy=-2))
    L.at(19, 5, prop("sofa"))
    L.at(22, 6, prop("armchair", dy=-1))
    L.at(17, 6, prop("chair_right"))
    L.at(19, 8, prop("carpet_violet"))
    L.at(12, 10, prop("table_cloth"))
    L.at(11, 10, prop("chair_right"))
    L.at(14, 10, prop("chair_left"))
    L.at(12, 8, obj("map5_flower2"))
    L.at(25, 11, obj("map5_bird"))
    L.at(2, 13, obj("map5_muban"))
    L.at(1, 13, prop("crate"))
    L.at(6, 12, obj("SavePoint"))
    L.at(27, 8, obj("map05_note2", Prop("bedside")))
    L.at(30, 13, prop("plant", dy=-1))
    L.at(1, 7, prop("coat_rack", dy=-1))
    L.at(31, 8, way("map07.tmx", "a", "right"))
    L.at(16, 15, way("map09.tmx", "a", "down"))
    L.at(4, 9, tile("decal_steps"))
    L.entry("a", 4, 3, entry("a", "down"))
    L.entry("b", 14, 3, entry("b", "down"))
    L.entry("c", 30, 8, entry("c", "left"))
    L.entry("d", 16, 14, entry("d", "up"))
    return MapBuilder(sheets, 5, L.text(), house("rose", main=WOOD), L.marks, bgm=HOUSE_BGM)


def nursery(sheets):
    """The children's room: two small beds, the dolls on the shelf, a chest of drawers."""
    g = Grid(24, 12).room(0, 0, 24, 12)
    L = Layout(g)
    L.at(2, 3, prop("bed_child"))
    L.at(5, 3, prop("bed_child"))
    L.at(4, 3, prop("bedside"))
    L.at(9, 1, prop("doll_shelf", ground="|"))
    L.at(15, 1, prop("window_wide", ground="|"))
    L.at(13, 1, tile("painting_moth", ground="|"))
    L.at(19, 3, [Prop("dresser", dy=-1), Obj("chouti")])
    L.at(21, 3, prop("wardrobe", dy=-2))
    L.at(10, 6, prop("rug"))
    L.at(3, 8, prop("rocking_horse"))
    L.at(16, 7, obj("map06_note1", Prop("toy_box")))
    L.at(20, 9, prop("table_small"))
    L.at(20, 8, obj("map06_note2", ground="."))
    L.at(7, 9, tile("decal_toys"))
    L.at(1, 10, obj("mouse"))
    L.at(12, 11, way("map02.tmx", "c", "down"))
    L.entry("a", 12, 10, entry("a", "up"))
    return MapBuilder(sheets, 6, L.text(), house("lilac", main=WOOD), L.marks, bgm=HOUSE_BGM)


def storeroom(sheets):
    """The storeroom. A hole has opened in the floor; past it stand the key box and the model."""
    g = Grid(28, 13).room(0, 0, 28, 13)
    # a wall of shelves splits the room; the only way through is across the hole
    g.fill(14, 3, 1, 9, "#")
    L = Layout(g)
    for x in (2, 6):
        L.at(x, 3, prop("bookshelf", dy=-2))
    L.at(9, 3, prop("crates", dy=-1))
    L.at(10, 3, prop("crate"))
    L.at(1, 10, prop("crates", dy=-1))
    L.at(4, 10, prop("crate"))
    L.at(11, 10, prop("crate"))
    L.at(12, 10, prop("crates", dy=-1))
    L.at(6, 6, tile("decal_dust"))
    L.at(14, 7, [Ground("."), Obj("map7_dong"), Temp("muban"), Tile("decal_hole", FLOOR, sheet="house")])
    L.at(22, 2, obj("map7_keybox", ground="!"))
    L.at(19, 6, [Prop("table"), Obj("map7_moxing", 0, 1)])
    L.at(25, 3, prop("wardrobe", dy=-2))
    L.at(16, 10, obj("map07_note1", Prop("crate")))
    L.at(25, 10, prop("candelabrum", dy=-1))
    L.at(0, 7, way("map05.tmx", "c", "left"))
    L.entry("a", 1, 7, entry("a", "right"))
    m = MapBuilder(sheets, 7, L.text(), house("plaster", "plaster", main=DARK), L.marks, bgm=HOUSE_BGM)
    m.reach.update({"map7_keybox", "map7_moxing"})
    return m


def cellar_room(sheets):
    """The cellar under the kitchen: wine, jars, a cage, a workbench with a knife on it."""
    g = Grid(26, 13).room(0, 0, 26, 13)
    L = Layout(g)
    L.at(4, 2, stairs_up("map03.tmx", "b"))
    L.at(5, 2, [Ground("|"), Exit("map03.tmx", "b", 1)])
    L.at(8, 3, prop("wine_rack", dy=-1))
    L.at(11, 3, prop("jar_shelf", dy=-1))
    L.at(17, 3, prop("boiler", dy=-1))
    L.at(21, 3, prop("wine_rack", dy=-1))
    L.at(2, 1, prop("chains", ground="|"))
    L.at(15, 1, prop("chains", ground="|"))
    for x, y in ((1, 5), (1, 6), (2, 5), (23, 7), (24, 7), (24, 8)):
        L.at(x, y, prop("barrel"))
    L.at(1, 7, prop("barrel_leak"))
    L.at(11, 7, [Prop("workbench"), Obj("map08_knife")])
    L.at(19, 8, prop("cage"))
    L.at(6, 9, prop("pillar", dy=-1))
    L.at(15, 9, prop("pillar", dy=-1))
    L.at(3, 10, obj("map08_note1", Prop("sacks")))
    L.at(9, 10, tile("drain"))
    L.at(13, 5, tile("candles"))
    L.entry("a", 4, 3, entry("a", "down"))
    return MapBuilder(sheets, 8, L.text(), cellar(), L.marks, bgm="bgm_cellar.mp3")


def garden(sheets):
    """The garden in front of the house. The gate at the bottom is the way out."""
    g = Grid(34, 24, "g")
    # the house front: roof, eave, siding with the door in it
    g.fill(0, 0, 34, 3, "r").fill(0, 0, 34, 1, "R").fill(0, 3, 34, 1, "v").fill(0, 4, 34, 2, "h")
    # hedges round the lawn, the fence with the gate at the bottom
    g.fill(0, 6, 1, 18, "C").fill(33, 6, 1, 18, "C").fill(0, 22, 34, 2, "C")
    g.fill(16, 6, 2, 16, "p").fill(9, 12, 7, 1, "p")
    g.fill(22, 13, 6, 4, "w").fill(23, 12, 4, 1, "w")
    g.fill(16, 22, 2, 2, "p")
    L = Layout(g)
    L.at(16, 5, [Ground("h"), Exit("map05.tmx", "d"), Prop("door_wood", dy=-1, sheet="house")])
    for x in (6, 11, 22, 27):
        L.at(x, 4, tile("house_window_lit" if x == 22 else "house_window_dark", ground="h"))
    for x in range(1, 33):
        if x not in (16, 17):
            L.at(x, 21, prop("fence_h"))
    L.at(16, 20, [Ground("p"), Prop("gate_open")])
    for x in (16, 17):
        L.at(x, 22, [Ground("p"), Exit("end_1", "a", None, "map09_bird_condition", "铁门的锁扣卡死了，怎么也推不开。")])
    L.at(2, 8, prop("tree", dy=-2))
    L.at(28, 9, prop("tree", dy=-2))
    L.at(5, 16, prop("tree_dead", dy=-2))
    L.at(8, 9, [Prop("well"), Obj("map09_note1", 0, 1)])
    L.at(19, 8, prop("lamp_post", dy=-1))
    L.at(14, 8, prop("lamp_post", dy=-1))
    L.at(10, 18, prop("bench"))
    L.at(3, 12, prop("bush_berry"))
    L.at(30, 18, prop("bush_plain"))
    for x, y, t in ((11, 7, "flowers_lilac"), (20, 10, "flowers_bone"), (4, 19, "flowers_blood"),
                    (25, 19, "tall_grass_0"), (28, 15, "tall_grass_1"), (13, 14, "decal_leaves")):
        L.at(x, y, tile(t))
    L.at(30, 12, prop("grave_round"))
    L.at(31, 12, prop("grave_cross"))
    L.at(24, 9, obj("map09_bird"))
    L.at(20, 7, obj("SavePoint"))
    L.entry("a", 16, 6, entry("a", "down", ground="p"))
    return MapBuilder(sheets, 9, L.text(), outdoor("garden"), L.marks, bgm="bgm_forest.mp3")
