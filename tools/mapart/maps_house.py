"""The Xu house at night: the front yard, the ground floor, upstairs, the cellar, shed and backyard."""

from grid import Grid, Layout
from legends import DARK, PARQUET, TILES, WOOD, cellar, house, outdoor
from mapkit import FLOOR, Exit, Ground, MapBuilder, Obj, Prop, Solid, Temp, Tile
from marks import door, edge, entry, obj, prop, stairs_down, stairs_up, tile, way

HOUSE = "bgm_house.mp3"
CELLAR = "bgm_cellar.mp3"


def front_yard_grid():
    """The yard between the house and the wall: shared by the night (01) and the dawn (39)."""
    g = Grid(30, 21, "g")
    g.fill(0, 0, 30, 3, "r").fill(0, 0, 30, 1, "R").fill(0, 3, 30, 1, "v").fill(0, 4, 30, 2, "h")
    g.fill(0, 6, 1, 13, "C").fill(29, 6, 1, 13, "C")
    g.fill(0, 17, 30, 1, "#").fill(0, 18, 30, 3, "g")
    g.fill(14, 6, 2, 11, "p").fill(14, 17, 2, 4, "p").fill(8, 11, 6, 2, "p")
    return g


def front_yard(sheets):
    """01: rain in the front yard. The house's door to the north, the iron gate to the south."""
    g = front_yard_grid()
    L = Layout(g)
    L.at(14, 5, door("map02.tmx", "d01", face="h"))
    for x in (5, 9, 20, 24):
        L.at(x, 4, tile("house_window_dark", ground="h"))
    L.at(12, 6, obj("map01_xinxiang", Prop("fence_post")))
    # the gate: its two open wings are the way out; the car waits outside it
    for x in (14, 15):
        L.at(x, 17, [Ground("p"), Exit("end_1", "gate")])
    L.at(13, 18, obj("map01_gate", ground="g"))
    L.at(11, 19, prop("car"))
    L.at(24, 10, obj("map01_tsw", ground="g"))
    L.at(25, 10, [Ground("g"), Solid(True)])
    L.at(4, 9, prop("tree", dy=-2))
    L.at(22, 14, prop("tree_dead", dy=-2))
    L.at(6, 14, prop("bush_berry"))
    L.at(19, 8, prop("bush_plain"))
    for x, y, t in ((10, 8, "flowers_lilac"), (17, 13, "decal_puddle"), (3, 15, "tall_grass_0"),
                    (26, 15, "tall_grass_1"), (11, 14, "decal_leaves"), (20, 11, "decal_puddle")):
        L.at(x, y, tile(t))
    L.entry("a", 14, 16, entry("a", "up", ground="p"))
    L.entry("b", 15, 16, entry("d11", "up", ground="p"))
    L.entry("c", 14, 6, entry("d02", "down", ground="p"))
    return MapBuilder(sheets, 1, L.text(), outdoor("garden"), L.marks, bgm=HOUSE)


def living_room(sheets):
    """02: the living room, the hub of the ground floor."""
    g = Grid(30, 16).room(0, 0, 30, 16)
    L = Layout(g)
    L.at(15, 15, way("map01.tmx", "d02", "down"))
    L.at(0, 8, way("map03.tmx", "d02", "left"))
    L.at(29, 8, way("map04.tmx", "d02", "right"))
    L.at(5, 3, obj("clock1", ground="."))
    L.at(9, 2, obj("map02_photo", ground="|"))
    L.at(9, 1, tile("painting_family", ground="|"))
    L.at(12, 1, prop("window_wide", ground="|"))
    L.at(17, 1, tile("sconce", ground="|"))
    L.at(21, 3, [Prop("table_cloth", dy=-1)])
    L.at(21, 4, obj("SavePoint", ground="."))
    L.at(22, 4, [Ground("."), Solid(True)])
    L.at(26, 3, obj("map02_phone", Prop("bedside")))
    L.at(26, 1, tile("painting_landscape", ground="|"))
    L.at(18, 9, obj("tv", Prop("table_small")))
    L.at(11, 7, prop("carpet_red"))
    L.at(12, 8, obj("map02_note1", Prop("table_small")))
    L.at(8, 9, prop("armchair", dy=-1))
    L.at(15, 9, prop("chair_left"))
    L.at(3, 12, prop("sofa"))
    L.at(2, 3, prop("bookshelf", dy=-2))
    L.at(27, 12, prop("plant", dy=-1))
    L.at(1, 12, prop("plant", dy=-1))
    L.at(22, 12, prop("rug"))
    L.entry("a", 21, 5, entry("a", "down"))
    L.entry("b", 15, 14, entry("d01", "up"))
    L.entry("c", 1, 8, entry("d03", "right"))
    L.entry("d", 28, 8, entry("d04", "left"))
    return MapBuilder(sheets, 2, L.text(), house("rose", main=WOOD), L.marks, bgm=HOUSE)


def kitchen(sheets):
    """03: the kitchen. The fridge leans at the head of the aisle; the bottom row is the safe way."""
    g = Grid(28, 16).room(0, 0, 28, 16)
    L = Layout(g)
    L.at(0, 4, way("map02.tmx", "d03", "left"))
    L.at(27, 9, way("map09.tmx", "d03", "right"))
    L.at(1, 2, obj("map03_kaiguan", Tile("switch"), ground="|"))
    for x, kind in ((2, "counter"), (3, "counter"), (5, "counter"), (7, "cupboard"), (8, "drawer")):
        L.at(x, 3, prop("kitchen_" + kind, dy=-1))
    L.at(4, 3, obj("map03_shuicao", Prop("kitchen_sink", dy=-1)))
    L.at(6, 3, obj("map03_map", Prop("kitchen_stove", dy=-1)))
    # the fridge in a niche of cupboards, a table before it: nobody touches it while it stands
    L.at(12, 3, obj("bingxiang", ground=","))
    L.at(11, 3, prop("kitchen_cupboard", dy=-1))
    L.at(13, 3, prop("kitchen_cupboard", dy=-1))
    for x in (11, 12, 13):
        L.at(x, 4, prop("crate"))
    L.at(22, 3, obj("chourou", Prop("kitchen_cupboard", dy=-1)))
    L.at(22, 2, tile("meat_hook", ground="|"))
    L.at(15, 1, prop("window_wide", ground="|"))
    L.at(19, 1, tile("clock_wall", ground="|"))
    L.at(3, 5, obj("map03_jiuping", Prop("table_small")))
    # an island in the middle sends the straight way under the fridge
    L.at(7, 8, obj("map03_note1", Prop("table_cloth")))
    L.at(16, 8, prop("table"))
    L.at(20, 11, prop("crates", dy=-1))
    L.at(4, 11, prop("crate"))
    L.at(25, 4, prop("crates", dy=-1))
    L.at(18, 6, tile("decal_glass"))
    L.entry("a", 1, 4, entry("d02", "right"))
    L.entry("b", 26, 9, entry("d09", "left"))
    m = MapBuilder(sheets, 3, L.text(), house("plaster", main=TILES, second=DARK), L.marks, bgm=HOUSE)
    m.reach.update({"map03_kaiguan", "map03_shuicao", "chourou", "map03_note1", "map03_map"})
    return m


def corridor(sheets):
    """04: the corridor between the living room, the stairs up and the stairs down."""
    g = Grid(30, 11).room(0, 0, 30, 11)
    L = Layout(g)
    L.at(0, 6, way("map02.tmx", "d04", "left"))
    L.at(20, 2, stairs_up("map05.tmx", "d04"))
    L.at(21, 2, [Ground("|"), Exit("map05.tmx", "d04", 1)])
    L.at(26, 6, stairs_down("map07.tmx", "d04"))
    for x, y in ((27, 6), (26, 7), (27, 7)):
        L.at(x, y, [Exit("map07.tmx", "d04", 1)])
    L.at(8, 2, obj("map04_door", Prop("door_dark", dy=-1), ground="|"))
    L.at(9, 2, obj("map04_note1", Tile("height_marks"), ground="|"))
    for x, t in ((4, "painting_portrait"), (13, "sconce"), (16, "painting_moth"), (24, "sconce")):
        L.at(x, 1, tile(t, ground="|"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(11, 7, obj("map04_bird", solid=False))
    L.at(12, 4, prop("rug_red"))
    L.at(2, 9, prop("crates", dy=-1))
    L.at(17, 9, prop("plant", dy=-1))
    L.entry("a", 1, 6, entry("d02", "right"))
    L.entry("b", 20, 3, entry("d05", "down"))
    L.entry("c", 24, 6, entry("d07", "left"))
    return MapBuilder(sheets, 4, L.text(), house("moss", main=DARK), L.marks, bgm=HOUSE)


def sun_room(sheets):
    """05: the sun room upstairs: tall windows, a curtain, a board over a broken pane."""
    g = Grid(26, 14).room(0, 0, 26, 14)
    L = Layout(g)
    L.at(2, 10, stairs_down("map04.tmx", "d05"))
    for x, y in ((3, 10), (2, 11), (3, 11)):
        L.at(x, y, [Exit("map04.tmx", "d05", 1)])
    L.at(21, 2, door("map06.tmx", "d05", kind="white"))
    L.at(4, 2, obj("map05_chuanglian", Tile("window"), ground="|"))
    L.at(7, 2, obj("map5_clock", ground="|"))
    L.at(9, 1, prop("window_wide", ground="|"))
    L.at(10, 3, obj("map5_bird", solid=False))
    L.at(13, 2, obj("map5_muban", Tile("window_bare"), ground="|"))
    L.at(17, 3, obj("map5_flower2", Prop("table_small")))
    L.at(16, 1, tile("sconce", ground="|"))
    L.at(13, 7, obj("map05_note1", Prop("chair_down")))
    L.at(11, 6, prop("rug"))
    L.at(8, 8, prop("armchair", dy=-1))
    L.at(17, 8, prop("armchair", dy=-1))
    L.at(23, 5, prop("plant", dy=-1))
    L.at(23, 11, prop("plant", dy=-1))
    L.at(18, 11, prop("table_small"))
    L.entry("a", 5, 10, entry("d04", "right"))
    L.entry("b", 21, 3, entry("d06", "down"))
    return MapBuilder(sheets, 5, L.text(), house("moss", main=PARQUET), L.marks, bgm=HOUSE)


def ningnings_room(sheets):
    """06: Ningning's room, kept as she left it."""
    g = Grid(24, 13).room(0, 0, 24, 13)
    L = Layout(g)
    L.at(12, 12, way("map05.tmx", "d06", "down"))
    L.at(2, 3, obj("map06_bed", Prop("bed_child")))
    L.at(2, 4, obj("map06_note2"))
    L.at(3, 3, prop("bedside"))
    L.at(9, 1, prop("doll_shelf", ground="|"))
    L.at(14, 2, obj("map06_window", Tile("window"), ground="|"))
    L.at(17, 2, obj("map06_note3", Tile("painting_moth"), ground="|"))
    L.at(7, 4, prop("desk"))
    L.at(7, 5, obj("map06_note1"))
    L.at(8, 6, prop("chair_up"))
    L.at(19, 3, obj("chouti", Prop("dresser", dy=-1)))
    L.at(21, 3, prop("wardrobe", dy=-2))
    L.at(4, 8, obj("map06_wanjuxiang", Prop("toy_box")))
    L.at(10, 7, prop("rug"))
    L.at(16, 9, prop("rocking_horse"))
    L.at(7, 10, tile("decal_toys"))
    L.at(20, 9, prop("table_small"))
    L.entry("a", 12, 11, entry("d05", "up"))
    return MapBuilder(sheets, 6, L.text(), house("lilac", main=WOOD), L.marks, bgm=HOUSE)


def cellar_hole(sheets):
    """07: the cellar. A pit splits it from wall to wall; one strip can take a board."""
    g = Grid(28, 17).room(0, 0, 28, 17)
    g.fill(1, 8, 26, 2, "~")
    L = Layout(g)
    L.at(4, 2, stairs_up("map04.tmx", "d07"))
    L.at(5, 2, [Ground("|"), Exit("map04.tmx", "d07", 1)])
    L.at(8, 3, obj("SavePoint", ground="."))
    # the crossing: a pit the width of one tile, two tiles long, where a board can lie
    L.at(14, 8, [Ground("~"), Temp("muban"), Tile("board_over_pit", FLOOR, sheet="house")])
    L.at(14, 9, [Ground("~"), Obj("map7_dong"), Temp("muban"), Tile("board_over_pit", FLOOR, sheet="house")])
    L.at(6, 6, obj("mouse", solid=False))
    L.at(11, 4, obj("map07_note1", Prop("crate")))
    L.at(22, 5, obj("map7_moxing"))
    L.at(2, 3, prop("wine_rack", dy=-1))
    L.at(17, 3, prop("jar_shelf", dy=-1))
    L.at(24, 3, prop("barrel"))
    L.at(25, 3, prop("barrel_leak"))
    L.at(2, 6, prop("barrel"))
    for x in (3, 26):
        L.at(x, 7, prop("barrel"))
    # the far side: the father's table and his keybox
    L.at(19, 12, prop("workbench"))
    L.at(20, 12, obj("map7_keybox"))
    L.at(4, 13, prop("cage"))
    L.at(24, 12, prop("boiler", dy=-1))
    L.at(12, 14, tile("candles"))
    L.at(9, 12, tile("drain"))
    L.at(10, 1, prop("chains", ground="|"))
    L.entry("a", 8, 4, entry("a", "down"))
    L.entry("b", 4, 3, entry("d04", "down"))
    m = MapBuilder(sheets, 7, L.text(), cellar(), L.marks, bgm=CELLAR)
    m.first = ["map7_dong"]
    m.reach.update({"map7_dong", "map7_moxing", "map07_note1"})
    return m


def tool_shed(sheets):
    """08: the tool shed: the crowbar, the carving knife, the black paint."""
    g = Grid(22, 12).room(0, 0, 22, 12)
    L = Layout(g)
    L.at(11, 11, way("map09.tmx", "d08", "down"))
    L.at(4, 2, obj("map08_gongjuqiang", Tile("tool_wall"), ground="|"))
    L.at(5, 1, tile("chains", sheet="cellar", ground="|"))
    L.at(9, 4, prop("workbench", sheet="cellar"))
    L.at(10, 4, obj("map08_knife"))
    L.at(16, 5, obj("map08_youqi", Prop("crate"), Tile("paint_tin", "building")))
    L.at(18, 8, obj("map08_note1", Prop("crates", dy=-1)))
    L.at(2, 8, prop("barrel", sheet="cellar"))
    L.at(3, 9, prop("sacks", sheet="cellar"))
    L.at(15, 3, prop("jar_shelf", dy=-1, sheet="cellar"))
    L.at(6, 8, tile("decal_dust"))
    L.entry("a", 11, 10, entry("d09", "up"))
    return MapBuilder(sheets, 8, L.text(), house("panel", main=DARK), L.marks, bgm=CELLAR)


def backyard(sheets):
    """09: the backyard: her swing, the shed, and a crow that watches the shed door."""
    g = Grid(30, 20, "g")
    g.fill(0, 0, 30, 2, "r").fill(0, 0, 30, 1, "R").fill(0, 2, 30, 1, "v").fill(0, 3, 30, 2, "h")
    g.fill(0, 5, 1, 15, "C").fill(29, 5, 1, 15, "C").fill(0, 18, 30, 2, "C")
    # the shed: roof over a wall with its door
    g.fill(19, 8, 8, 3, "r").fill(19, 11, 8, 2, "h")
    g.fill(6, 5, 2, 4, "p").fill(6, 9, 17, 2, "p").fill(22, 11, 2, 2, "p").fill(22, 13, 2, 2, "p")
    L = Layout(g)
    L.at(6, 4, door("map03.tmx", "d09", face="h"))
    L.at(22, 12, door("map08.tmx", "d09", face="h", lock="map09_bird_condition",
                      text="棚屋的门怎么也推不开。屋顶上那只乌鸦一直盯着我。"))
    for x in (12, 17, 25):
        L.at(x, 3, tile("house_window_dark", ground="h"))
    L.at(26, 9, obj("map09_bird", ground="r"))
    L.at(9, 13, prop("swing"))
    L.at(10, 14, obj("map09_qiuqian"))
    L.at(9, 14, obj("map09_note1"))
    L.at(3, 12, prop("tree_dead", dy=-2))
    L.at(15, 16, prop("well"))
    L.at(27, 15, prop("grave_round"))
    L.at(4, 16, prop("bush_plain"))
    for x, y, t in ((13, 6, "flowers_bone"), (18, 14, "tall_grass_0"), (24, 6, "decal_leaves"),
                    (2, 7, "tall_grass_1"), (20, 16, "decal_puddle")):
        L.at(x, y, tile(t))
    L.entry("a", 6, 5, entry("d03", "down", ground="p"))
    L.entry("b", 22, 13, entry("d08", "down", ground="p"))
    m = MapBuilder(sheets, 9, L.text(), outdoor("garden"), L.marks, bgm=HOUSE)
    m.reach.update({"map09_qiuqian", "map09_note1"})
    return m
