"""Past the gate: the road, the foggy field, the barn, the chapel of dolls, the girl's room."""

from grid import Grid, Layout
from legends import DARK, PARQUET, TILES, WOOD, house, outdoor
from mapkit import FLOOR, MESH, Exit, Ground, MapBuilder, Obj, Prop, Temp, Tile
from marks import door, edge, entry, obj, prop, stairs_down, stairs_up, tile, way


def road_scene(sheets):
    """Outside the gate, the road into town: where the first ending plays."""
    g = Grid(36, 13, "g")
    g.fill(0, 0, 36, 2, "C").fill(0, 11, 36, 2, "C").fill(0, 5, 36, 3, "p")
    L = Layout(g)
    for x in range(0, 36, 2):
        L.at(x, 4, prop("fence_h"))
    L.at(7, 2, prop("lamp_post", dy=0))
    L.at(22, 2, prop("lamp_post", dy=0))
    L.at(30, 9, prop("tree_dead", dy=-2))
    L.at(12, 9, prop("bush_plain"))
    L.at(6, 6, obj("map10_npc1", ground="p"))
    L.at(5, 7, obj("map10_npc2", ground="p"))
    L.entry("a", 9, 6, entry("a", "right", ground="p"))
    return MapBuilder(sheets, 10, L.text(), outdoor("garden"), L.marks, bgm="bgm_sad.mp3")


def road(sheets):
    """The road beyond the gate, for those who kept enough of the notes."""
    g = Grid(30, 20, "g")
    g.fill(0, 0, 30, 2, "C").fill(0, 0, 2, 20, "C").fill(28, 0, 2, 20, "C").fill(0, 18, 30, 2, "C")
    g.fill(13, 0, 3, 12, "p").fill(13, 10, 17, 3, "p")
    L = Layout(g)
    for x in range(2, 13):
        L.at(x, 2, prop("fence_h"))
    for x in range(16, 28):
        L.at(x, 2, prop("fence_h"))
    for x in (13, 14, 15):
        L.at(x, 0, [Ground("p")])
    L.at(4, 6, prop("tree", dy=-2))
    L.at(21, 6, prop("pine", dy=-2))
    L.at(7, 14, prop("tree_dead", dy=-2))
    L.at(22, 15, prop("grave_broken"))
    L.at(23, 15, prop("grave_round"))
    L.at(9, 9, prop("scarecrow", dy=-1))
    L.at(18, 6, obj("bird"))
    L.at(10, 11, obj("map11_note1", Prop("stump")))
    L.at(24, 8, obj("map11_note2", Prop("rock_1")))
    L.at(17, 14, obj("SavePoint"))
    for y in (10, 11, 12):
        L.at(29, y, edge("map12.tmx", "a", ground="p"))
    L.entry("a", 14, 3, entry("a", "down", ground="p"))
    L.entry("b", 27, 11, entry("b", "left", ground="p"))
    return MapBuilder(sheets, 11, L.text(), outdoor("garden"), L.marks, bgm="bgm_forest.mp3")


def fog_field(sheets):
    """A field lost in fog. A bear stands across the path to the barn."""
    g = Grid(34, 18, "z")
    g.fill(0, 0, 34, 2, "C").fill(0, 16, 34, 2, "C").fill(0, 0, 1, 18, "C").fill(33, 0, 1, 18, "C")
    g.fill(0, 8, 34, 3, "p").fill(20, 2, 3, 6, "g")
    L = Layout(g)
    for y in (8, 9, 10):
        L.at(0, y, edge("map11.tmx", "b", ground="p"))
        L.at(33, y, edge("map13.tmx", "a", ground="p", lock="map12_bear_condition",
                          text="那只熊挡在路上，一动不动地盯着这边。"))
    L.at(28, 9, obj("map12_bear", ground="p"))
    L.at(6, 5, prop("tree_dead", dy=-2))
    L.at(14, 14, prop("tree_dead", dy=-2))
    L.at(25, 5, prop("scarecrow", dy=-1))
    for x, y, t in ((4, 12, "tall_grass_0"), (10, 4, "tall_grass_1"), (18, 13, "tall_grass_0"), (29, 13, "decal_bones"),
                    (12, 6, "decal_feathers"), (23, 12, "tall_grass_1")):
        L.at(x, y, tile(t))
    L.at(9, 12, obj("map12_note1", Prop("rock_0")))
    L.at(21, 4, obj("map12_note2", Prop("stump"), ground="g"))
    L.at(17, 6, obj("stone", ground="z"))
    L.entry("a", 1, 9, entry("a", "right", ground="p"))
    L.entry("b", 31, 9, entry("b", "left", ground="p"))
    return MapBuilder(sheets, 12, L.text(), outdoor("garden"), L.marks, bgm="bgm_forest.mp3")


def barn(sheets):
    """The old barn: a workshop of wooden bears, a box nailed shut, a trail of paint."""
    g = Grid(28, 14).room(0, 0, 28, 14)
    L = Layout(g)
    L.at(0, 8, way("map12.tmx", "b", "left"))
    L.at(20, 2, door("map14.tmx", "a", kind="dark"))
    L.at(3, 4, [Prop("table"), Obj("map13_bear1", 0, 0)])
    L.at(9, 3, prop("bookshelf", dy=-2))
    L.at(12, 4, prop("workbench", sheet="cellar"))
    L.at(12, 5, obj("map13_wood_box", ground="."))
    L.at(25, 3, prop("wardrobe", dy=-2))
    L.at(16, 10, prop("crates", dy=-1))
    L.at(17, 10, prop("crate"))
    L.at(2, 11, prop("barrel", sheet="cellar"))
    L.at(3, 11, prop("sacks", sheet="cellar"))
    L.at(8, 9, tile("decal_steps"))
    L.at(6, 7, tile("decal_blood"))
    L.at(22, 8, obj("map13_note1", Prop("table_small")))
    L.at(5, 11, obj("map13_note2", Prop("crate")))
    L.at(24, 11, obj("mouse"))
    L.entry("a", 1, 8, entry("a", "right"))
    L.entry("b", 20, 3, entry("b", "down"))
    return MapBuilder(sheets, 13, L.text(), house("panel", "panel", main=DARK), L.marks, bgm="bgm_house.mp3")


def chapel(sheets):
    """The chapel of dolls, full of fog. The big doll at the altar asks for parts of you."""
    g = Grid(30, 18).room(0, 0, 30, 18)
    # pews in rows, an aisle up the middle
    L = Layout(g)
    L.at(14, 17, way("map13.tmx", "b", "down"))
    L.at(27, 2, door("map15.tmx", "a", kind="red"))
    L.at(13, 3, prop("carpet_red"))
    L.at(14, 4, obj("map14_renou", ground="."))
    L.at(10, 3, prop("candelabrum", dy=-1))
    L.at(18, 3, prop("candelabrum", dy=-1))
    L.at(3, 3, prop("piano"))
    L.at(4, 5, obj("map14_yuepu", ground="."))
    L.at(8, 1, prop("window_wide", ground="|"))
    L.at(20, 1, prop("window_wide", ground="|"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(28, 1, tile("cobweb_ne", ground="|"))
    L.at(14, 1, tile("painting_moth", ground="|"))
    for y in (8, 11, 14):
        for x in (4, 9, 17, 22):
            L.at(x, y, prop("sofa"))
    L.at(2, 9, obj("map14_note1", Prop("table_small")))
    L.at(27, 9, obj("map14_note2", ground="."))
    L.at(2, 15, obj("map14_note3", ground="."))
    L.at(27, 15, obj("map14_note4", ground="."))
    L.at(24, 4, prop("doll_shelf"))
    L.entry("a", 14, 16, entry("a", "up"))
    L.entry("b", 27, 3, entry("b", "down"))
    return MapBuilder(sheets, 14, L.text(), house("rose", "rose", main=PARQUET), L.marks, bgm="bgm_dream.mp3")


def girls_room(sheets):
    """The girl's room, pitch dark: her bed, her toys, a clock that has stopped."""
    g = Grid(28, 14).room(0, 0, 28, 14)
    L = Layout(g)
    L.at(0, 8, way("map14.tmx", "b", "left"))
    L.at(22, 2, door("map16.tmx", "a", kind="white"))
    L.at(12, 3, prop("bed_violet"))
    L.at(14, 3, prop("bedside"))
    L.at(11, 3, prop("bedside"))
    L.at(13, 6, obj("map15_girl", ground="."))
    L.at(5, 3, prop("clock_tall", dy=-2))
    L.at(5, 4, obj("clock1", ground="."))
    L.at(8, 1, prop("doll_shelf", ground="|"))
    L.at(17, 2, obj("map15_zimi", ground="|"))
    L.at(17, 1, tile("painting_portrait", ground="|"))
    L.at(3, 10, obj("map15_tuzi", ground="."))
    L.at(20, 9, obj("map15_xiong1", ground="."))
    L.at(24, 6, obj("map15_wanouxiong", Prop("toy_box")))
    L.at(9, 9, prop("rug"))
    L.at(7, 7, prop("rocking_horse"))
    L.at(17, 11, obj("map15_note1", Prop("table_small")))
    L.at(25, 11, obj("map15_note2", Prop("crate")))
    L.at(6, 12, obj("SavePoint"))
    L.at(2, 4, prop("plant", dy=-1))
    L.entry("a", 1, 8, entry("a", "right"))
    L.entry("b", 22, 3, entry("b", "down"))
    return MapBuilder(sheets, 15, L.text(), house("lilac", "lilac", main=WOOD), L.marks, bgm="bgm_house.mp3")


def locked_room(sheets):
    """A room kept locked. A key box on the wall, and a door that leads away from all this."""
    g = Grid(24, 12).room(0, 0, 24, 12)
    L = Layout(g)
    L.at(12, 11, way("map15.tmx", "b", "down"))
    L.at(11, 2, door("end_2", "a", kind="double", sound=2))
    L.at(12, 2, [Ground("|"), Exit("end_2", "a", 2)])
    L.at(4, 2, obj("map16_keybox", ground="|"))
    L.at(18, 3, [Prop("dresser", dy=-1), Obj("chourou")])
    L.at(2, 3, prop("bookshelf", dy=-2))
    L.at(20, 3, prop("wardrobe", dy=-2))
    L.at(6, 6, [Prop("desk"), Obj("map16_note1", 0, 1)])
    L.at(16, 8, obj("map16_note2", Prop("table_small")))
    L.at(9, 5, prop("carpet_violet"))
    L.at(2, 9, prop("candelabrum", dy=-1))
    L.at(21, 9, prop("candelabrum", dy=-1))
    L.entry("a", 12, 10, entry("a", "up"))
    return MapBuilder(sheets, 16, L.text(), house("rose", main=PARQUET), L.marks, bgm="bgm_house.mp3")


def window_scene(sheets):
    """The fourth ending: the room with the open window."""
    g = Grid(24, 12).room(0, 0, 24, 12)
    L = Layout(g)
    L.at(10, 1, prop("window_wide", ground="|"))
    L.at(14, 1, prop("window_wide", ground="|"))
    L.at(3, 3, prop("bed"))
    L.at(19, 3, prop("wardrobe", dy=-2))
    L.at(10, 7, prop("rug_red"))
    L.entry("a", 12, 9, entry("a", "up"))
    return MapBuilder(sheets, 17, L.text(), house("lilac", main=WOOD), L.marks, bgm="bgm_sad.mp3")


def empty_scene(sheets, number, bgm):
    """An ending that shows no map: only its entry, in a plain dark room."""
    g = Grid(22, 13).room(0, 0, 22, 13)
    L = Layout(g)
    L.entry("a", 10, 8, entry("a", "down"))
    return MapBuilder(sheets, number, L.text(), house("plaster", main=DARK), L.marks, bgm=bgm)
