"""Outside the wall: the car, the lane, the orchard, the doll-maker's yard and his doll house."""

from dressing import scatter, strew
from grid import Grid, Layout
from legends import PARQUET, WOOD, house, outdoor
from mapkit import Exit, Ground, MapBuilder, Obj, Prop, Solid, Temp, Tile
from marks import barrier, door, edge, entry, obj, prop, tile, way

HOUSE = "bgm_house.mp3"
FOREST = "bgm_forest.mp3"


def by_the_car(sheets):
    """10: the village road outside the wall, where the first ending plays."""
    g = Grid(40, 14, "g")
    g.fill(0, 0, 40, 2, "C").fill(0, 2, 40, 1, "W").fill(0, 3, 40, 2, "b").fill(0, 12, 40, 2, "C")
    g.fill(0, 7, 40, 3, "p").fill(0, 10, 40, 2, "z").roughen("z", "g", 10, 0.5)
    L = Layout(g)
    L.at(9, 5, prop("car"))
    L.at(4, 8, obj("map10_npc1", ground="p", solid=False))
    L.at(3, 9, obj("map10_npc2", ground="p", solid=False))
    # the gate of the house I am leaving, shut behind me, and the wall with the ivy on it
    L.at(13, 4, prop("gate", dy=-1, ground="b"))
    for x in (16, 30):
        L.at(x, 5, prop("lamp_post", dy=-1))
    for x, t in ((4, "ivy_0"), (21, "ivy_0"), (27, "wall_posters"), (35, "ivy_0"), (8, "ivy_0")):
        L.at(x, 3, tile(t, ground="b"))
    L.at(23, 6, prop("telegraph_pole", dy=-1))
    L.at(24, 11, prop("bush_plain"))
    L.at(35, 11, prop("tree_dead", dy=-2))
    L.at(19, 6, tile("trash_bags", solid=True))
    for x, y, t in ((7, 8, "ruts"), (26, 8, "ruts"), (12, 9, "puddle_rain_0"), (29, 7, "puddle_rain_1"),
                    (33, 9, "puddle_rain_0"), (20, 8, "decal_leaves"), (38, 8, "ruts")):
        L.at(x, y, tile(t, ground="p"))
    for x, y, t in ((2, 11, "tall_grass_0"), (14, 10, "nettles"), (29, 11, "tall_grass_1"), (18, 11, "reeds"),
                    (6, 6, "tall_grass_1"), (32, 6, "nettles")):
        L.at(x, y, tile(t, ground=g.rows[y][x]))
    L.entry("a", 10, 7, entry("gate", "right", ground="p"))
    m = MapBuilder(sheets, 10, L.text(), outdoor("garden", rain=True), L.marks, bgm="bgm_sad.mp3")
    # the two villagers walk off to the right along the road
    m.keep_free.append(("the villagers' road", [(x, 8) for x in range(4, 23)] + [(x, 9) for x in range(3, 17)]))
    return m


def lane(sheets):
    """11: the lane along the outside of the wall; north it turns towards the orchard."""
    g = Grid(30, 18, "g")
    g.fill(0, 0, 30, 1, "W").fill(0, 1, 30, 2, "b")
    g.fill(0, 0, 1, 18, "C").fill(29, 0, 1, 18, "C").fill(0, 15, 30, 3, "C").fill(24, 0, 5, 3, "C")
    g.fill(2, 5, 24, 3, "p").fill(24, 0, 3, 8, "p")
    g.fill(1, 9, 9, 5, "z").fill(17, 10, 11, 4, "z").roughen("z", "g", 11, 0.5)
    L = Layout(g)
    for x in (13, 14):
        L.at(x, 2, [Ground("b"), Exit("map01.tmx", "d11"), Tile("gate_open@%d,1" % (x - 13), "mesh", sheet="outdoor")])
        L.at(x, 1, [Ground("b"), Tile("gate_open@%d,0" % (x - 13), "mesh", sheet="outdoor")])
    for x in (24, 25, 26):
        L.at(x, 0, edge("map12.tmx", "d11", ground="p"))
    L.at(8, 8, obj("map11_car", Prop("car", dx=-1), ground="g"))
    L.at(6, 2, obj("map11_note1", Tile("poster", sheet="outdoor"), ground="b"))
    L.at(20, 8, obj("map11_note2", Tile("notice", sheet="outdoor"), ground="g"))
    # the bus stop: its bench, the pole with the notice; old posters on the wall; the cut line
    L.at(21, 9, prop("bench", ground="z"))
    for x, t in ((3, "wall_posters"), (9, "ivy_0"), (17, "wall_posters"), (20, "ivy_0"), (11, "ivy_top")):
        L.at(x, 2 if t != "ivy_top" else 1, tile(t, ground="b"))
    L.at(16, 5, prop("telegraph_pole", dy=-1, ground="p"))
    L.at(4, 12, prop("tree_dead", dy=-2))
    L.at(16, 12, prop("bush_plain"))
    L.at(21, 12, prop("rock_1"))
    L.at(26, 12, prop("pine", dy=-2))
    L.at(11, 13, tile("trash_bags", solid=True, ground="g"))
    for x, y, t in ((11, 11, "tall_grass_0"), (27, 10, "tall_grass_1"), (2, 10, "nettles"), (14, 10, "reeds"),
                    (24, 13, "nettles"), (7, 13, "tall_grass_1"), (19, 11, "fern_0")):
        L.at(x, y, tile(t, ground=g.rows[y][x]))
    for x, y, t in ((18, 6, "puddle_rain_0"), (6, 5, "ruts"), (10, 6, "puddle_rain_1"), (25, 3, "decal_leaves"),
                    (22, 6, "ruts"), (25, 1, "puddle_rain_0")):
        L.at(x, y, tile(t, ground="p"))
    L.entry("a", 13, 4, entry("gate", "down", ground="p"))
    L.entry("b", 25, 2, entry("d12", "down", ground="p"))
    return MapBuilder(sheets, 11, L.text(), outdoor("garden", rain=True), L.marks, bgm=FOREST)


def orchard(sheets):
    """12: the overgrown orchard in fog. A bear lies across the north path."""
    g = Grid(30, 22, "z")
    g.fill(0, 0, 30, 2, "C").fill(0, 20, 30, 2, "C").fill(0, 0, 1, 22, "C").fill(29, 0, 1, 22, "C")
    g.fill(2, 8, 5, 4, "g").fill(19, 15, 8, 4, "g").fill(22, 2, 5, 3, "g").roughen("g", "z", 12, 0.5)
    g.fill(14, 0, 3, 22, "p")
    L = Layout(g)
    for x in (14, 15, 16):
        L.at(x, 0, edge("map13.tmx", "d12", ground="p", lock="map12_bear_condition",
                        text="那头熊还趴在路中间。我不敢过去。"))
        L.at(x, 21, edge("map11.tmx", "d12", ground="p"))
    L.at(15, 2, obj("map12_bear", ground="p", solid=False))
    # the trees in their old rows, most of them dead
    for k, (x, y) in enumerate(((4, 6), (9, 6), (20, 6), (25, 6), (4, 13), (20, 13), (25, 13))):
        L.at(x, y, prop("tree_dead" if k % 3 else "tree", dy=-2))
    L.at(8, 13, prop("tree_apple", dy=-2))
    L.at(9, 12, obj("map12_apple", ground="z"))
    L.at(9, 13, [Ground("z"), Solid(True)])
    L.at(22, 9, obj("map12_daocaoren", Prop("scarecrow", dy=-1)))
    L.at(11, 17, prop("tree_dead", dy=-2))
    L.at(12, 17, obj("map12_note1", ground="z"))
    L.at(12, 18, obj("SavePoint", ground="z"))
    L.at(6, 17, prop("tree_dead", dy=-2))
    L.at(25, 18, prop("tree_dead", dy=-2))
    for x, y in ((12, 10), (18, 17), (26, 10), (7, 3), (20, 3)):
        L.at(x, y, prop("tree_apple" if (x + y) % 4 == 0 else "tree_dead", dy=-2))
    # what the owner left: hives, baskets, the ladder still against a tree; fruit rotting in the grass
    for x, y, t in ((2, 9, "beehive"), (3, 10, "beehive"), (27, 9, "basket"), (10, 9, "basket")):
        L.at(x, y, tile(t, solid=True, ground=g.rows[y][x]))
    for x, y, t in ((6, 9, "tall_grass_0"), (24, 16, "tall_grass_1"), (18, 10, "decal_leaves"),
                    (3, 17, "decal_bones"), (26, 3, "tall_grass_0"), (8, 14, "rotten_apples"), (10, 14, "rotten_apples"),
                    (5, 7, "rotten_apples"), (21, 7, "rotten_apples"), (12, 11, "nettles"), (18, 17, "nettles"),
                    (23, 11, "fern_0"), (7, 11, "leaf_pile"), (19, 4, "tall_grass_1"), (11, 4, "nettles"),
                    (5, 15, "fern_1"), (27, 15, "tall_grass_0"), (2, 4, "decal_bones")):
        L.at(x, y, tile(t, ground=g.rows[y][x]))
    # the bear has been up and down the path
    for y in (4, 6, 9, 13):
        L.at(15 if y % 2 else 14, y, tile("bear_tracks", ground="p"))
    L.at(16, 7, tile("decal_leaves", ground="p"))
    L.entry("a", 13, 18, entry("a", ground="p"))
    L.entry("b", 15, 19, entry("d11", "up", ground="p"))
    L.entry("c", 15, 4, entry("d13", "down", ground="p"))
    legend = outdoor("garden")
    legend["_crowns"] = {"kinds": ["oak", "dead", "pine"], "every": 5, "seed": 12}
    m = MapBuilder(sheets, 12, L.text(), legend, L.marks, bgm=FOREST)
    return m


def dollmakers_yard(sheets):
    """13: the doll-maker's yard: his house to the north, the stone bear and its box, his work
    hung out to dry."""
    g = Grid(28, 20, "g")
    g.fill(0, 0, 28, 2, "r").fill(0, 0, 28, 1, "R").fill(0, 2, 28, 1, "v").fill(0, 3, 28, 2, "h")
    g.fill(0, 5, 1, 15, "C").fill(27, 5, 1, 15, "C").fill(0, 18, 28, 2, "C")
    g.fill(1, 12, 8, 5, "z").fill(18, 13, 8, 4, "z").roughen("z", "g", 13, 0.5)
    g.fill(13, 5, 3, 15, "p")
    L = Layout(g)
    L.at(14, 4, door("map16.tmx", "d13", kind="red", face="h"))
    L.at(14, 5, [Ground("p"), Temp("map13_door"), Obj("map13_door")])
    for x in (8, 20):
        L.at(x, 3, tile("house_window_lit" if x == 20 else "house_window_dark", ground="h"))
    L.at(4, 3, tile("house_window_face", ground="h"))
    L.at(0, 3, tile("drainpipe", ground="h"))
    L.at(16, 3, tile("porch_lamp_lit", ground="h"))
    for x in (13, 14, 15):
        L.at(x, 19, edge("map12.tmx", "d13", ground="p"))
    # the box in the fenced corner; the only way in is the gap the stone bear sits beside, and its
    # stare keeps me out until its eyes are painted over (the box cannot even be reached with the
    # knife before). Once painted, the code raises it 50 on the next visit: back into the corner,
    # three tiles from the box.
    L.at(1, 5, obj("map13_wood_box", ground="g"))
    for y in range(5, 9):
        L.at(5, y, tile("fence_v", solid=True))
    for x in (1, 2):
        L.at(x, 9, tile("fence_h", solid=True))
    L.at(5, 9, tile("fence_post", solid=True))
    L.at(3, 9, [Ground("g"), Temp("paint_line")])
    L.at(4, 9, obj("map13_bear1", ground="g"))
    for x in range(18, 27):
        L.at(x, 12, prop("fence_h"))
    L.at(21, 11, obj("bird", ground="g", solid=False))
    L.at(12, 16, obj("map13_note1", Prop("fence_post")))
    # heads on the posts along the path; arms and legs drying on the rack; his bench and its shavings
    for y in (8, 12, 15):
        L.at(12, y, tile("post_head", solid=True))
    for y in (8, 12, 15):
        L.at(16, y, tile("post_head", solid=True))
    L.at(8, 6, prop("doll_rack", dy=-1))
    L.at(22, 7, prop("carving_bench"))
    L.at(24, 6, tile("chopping_block", solid=True, sheet="cellar"))
    L.at(2, 14, prop("tree", dy=-2))
    L.at(23, 17, prop("tree_dead", dy=-2))
    L.at(4, 15, prop("bush_plain"))
    L.at(19, 8, prop("log"))
    L.at(25, 10, prop("woodpile"))
    for x, y, t in ((9, 13, "flowers_lilac"), (17, 15, "tall_grass_0"), (24, 8, "decal_leaves"),
                    (22, 8, "shavings"), (21, 9, "shavings"), (9, 8, "doll_parts"), (3, 12, "doll_parts"),
                    (20, 15, "nettles"), (2, 16, "fern_0"), (25, 14, "tall_grass_1"), (7, 14, "nettles"),
                    (10, 17, "fern_1"), (2, 7, "flowers_bone"), (18, 10, "shavings")):
        L.at(x, y, tile(t, ground=g.rows[y][x]))
    L.entry("a", 14, 18, entry("d12", "up", ground="p"))
    L.entry("b", 14, 6, entry("d16", "down", ground="p"))
    m = MapBuilder(sheets, 13, L.text(), outdoor("garden"), L.marks, bgm=FOREST)
    m.reach.update({"map13_wood_box", "map13_bear1", "map13_door"})
    return m


def doll_hall(sheets):
    """16: the hall of the doll house, with the doors to the doll's room and the girl's: a workshop
    of dolls that were never finished."""
    g = Grid(28, 14).room(0, 0, 28, 14)
    L = Layout(g)
    L.at(14, 13, way("map13.tmx", "d16", "down"))
    L.at(6, 2, door("map14.tmx", "d16", kind="red"))
    L.at(22, 2, door("map15.tmx", "d16", kind="white"))
    L.at(12, 2, prop("fireplace", dy=-1, ground="|"))
    L.at(13, 2, [Ground("|")])
    L.at(12, 3, obj("map16_keybox", ground="."))
    L.at(13, 3, obj("map16_hua", ground="."))
    L.at(11, 4, prop("candlelight_parquet_wide"))
    L.at(17, 1, prop("doll_shelf", ground="|"))
    L.at(17, 3, obj("map16_dolls", Prop("table_small")))
    L.at(18, 3, prop("table_small"))
    L.at(8, 8, prop("workbench", sheet="cellar"))
    L.at(9, 8, obj("map16_note1"))
    L.at(3, 10, obj("SavePoint", ground="."))
    L.at(2, 10, prop("candlelight_parquet_wide"))
    L.at(2, 3, prop("bookshelf", dy=-2))
    L.at(25, 3, prop("clock_tall", dy=-2))
    L.at(19, 8, prop("carpet_violet"))
    L.at(24, 11, prop("candelabrum", dy=-1))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(26, 1, tile("cobweb_ne", ground="|"))
    # puppets and jars of glass eyes on the walls, more dolls waiting to be finished
    for x, y, t in ((9, 1, "marionettes"), (10, 2, "eye_jars"), (15, 2, "marionettes"), (20, 1, "doll_shelf"),
                    (4, 2, "wall_shelf_books"), (24, 2, "marionettes"), (16, 1, "photo_crooked")):
        if t == "doll_shelf":
            L.at(x, y, prop(t, ground="|"))
        else:
            L.at(x, y, tile(t, ground="|"))
    L.at(4, 6, prop("doll_table"))
    L.at(20, 9, tile("doll_chair", solid=True))
    L.at(16, 9, tile("chair_toppled", solid=True))
    L.at(12, 10, tile("doll_chair", solid=True))
    strew(L, ((7, 6, "shed_sawdust"), (10, 9, "shed_sawdust"), (6, 9, "rag_doll"), (17, 6, "bits_plaster"),
              (22, 6, "toy_doll"), (10, 11, "frame_fallen"), (15, 5, "photos_floor")))
    L.at(9, 9, tile("shavings", sheet="outdoor"))
    scatter(L, ["dust_0", "dust_1", "dust_2"], 6, 16, chars=".", avoid=[(4, 10), (14, 12), (6, 3), (22, 3)])
    L.entry("a", 4, 10, entry("a"))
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
    # the doll on her chair in a ring of candles, threads hanging over her from the dark
    L.at(11, 6, prop("carpet_red"))
    L.at(12, 7, obj("map14_renou", Prop("chair_down"), Tile("strings_hanging", "building")))
    L.at(9, 6, prop("candelabrum", dy=-1))
    L.at(15, 6, prop("candelabrum", dy=-1))
    for x, y in ((10, 9), (14, 9), (12, 10)):
        L.at(x, y, tile("candle_floor"))
    L.at(11, 5, tile("strings_hanging", "building"))
    L.at(13, 5, tile("strings_hanging", "building"))
    L.at(3, 4, obj("map14_note1", Prop("table_small")))
    L.at(22, 7, obj("map14_note4", Prop("table_small")))
    L.at(3, 10, obj("map14_note3", Prop("table_small")))
    L.at(22, 12, obj("map14_note2", Prop("table_small")))
    L.at(12, 12, obj("map14_yuepu", Prop("table_small")))
    L.at(8, 1, prop("doll_shelf", ground="|"))
    L.at(12, 1, prop("window_wide", ground="|"))
    L.at(12, 3, prop("moon_parquet_wide"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(24, 1, tile("cobweb_ne", ground="|"))
    for x, y, t in ((4, 2, "marionettes"), (16, 2, "wall_scratches"), (6, 1, "photo_empty"), (17, 1, "wall_hands"),
                    (21, 1, "wall_crack")):
        L.at(x, y, tile(t, ground="|"))
    L.at(23, 3, prop("wardrobe", dy=-2))
    L.at(17, 10, prop("rocking_horse"))
    L.at(2, 6, tile("doll_chair", solid=True))
    L.at(21, 4, tile("stool", solid=True))
    strew(L, ((7, 10, "decal_toys"), (18, 6, "rag_doll"), (5, 12, "books_floor"), (16, 13, "bits_plaster"),
              (9, 12, "drag_h"), (10, 12, "drag_h")))
    L.at(20, 8, tile("doll_parts", sheet="outdoor"))
    L.at(7, 5, tile("doll_parts", sheet="outdoor"))
    scatter(L, ["dust_0", "dust_1", "dust_2"], 7, 14, chars=".", avoid=[(6, 13), (19, 4), (6, 14), (19, 3)])
    L.entry("a", 6, 13, entry("d16", "up"))
    L.entry("b", 19, 6, entry("d19", "down"))
    m = MapBuilder(sheets, 14, L.text(), house("rose", "rose", main=PARQUET), L.marks, bgm=HOUSE)
    m.reach.update({"map14_renou", "map14_note1", "map14_note2", "map14_note3", "map14_note4", "map14_yuepu"})
    return m


def girls_room(sheets):
    """15: the girl's room, dark, sixty years old: her bed, her cloth animals, the candlestick on the wall."""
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
    # an old-fashioned room: a paper-cut on the window, her trunk, her little chair, her rag doll
    L.at(9, 2, tile("window_papercut", ground="|"))
    L.at(9, 3, prop("moon_wood"))
    for x, y, t in ((14, 1, "drawing_child"), (20, 2, "kite"), (4, 1, "calendar"), (24, 1, "cobweb_ne"),
                    (1, 1, "cobweb_nw"), (19, 1, "photo_small")):
        L.at(x, y, tile(t, ground="|"))
    L.at(14, 11, prop("trunk", sheet="cellar"))
    L.at(6, 7, tile("chair_small", solid=True))
    L.at(24, 6, tile("sack_rice", solid=True))
    strew(L, ((7, 4, "rag_doll"), (16, 8, "toy_blocks"), (10, 8, "toy_marbles"), (21, 7, "shoes_small"),
              (3, 9, "books_floor"), (12, 9, "toy_crayons"), (5, 11, "stain_old")))
    scatter(L, ["dust_0", "dust_1", "dust_2"], 6, 15, chars=".", avoid=[(4, 12)])
    L.entry("a", 4, 12, entry("d16", "up"))
    m = MapBuilder(sheets, 15, L.text(), house("lilac", main=WOOD), L.marks, bgm=HOUSE)
    m.reach.update({"map15_girl", "map15_xiong1", "map15_tuzi", "map15_wanouxiong", "map15_zhutai"})
    # once her head is given she walks down 30, right 210 and up 20; my own spot 64 below hers
    m.keep_free.append(("the girl's way out", [(12, 5)] + [(x, 5) for x in range(12, 20)] + [(19, 4), (12, 6)]))
    return m


def frozen_pond(sheets):
    """17: the frozen pond behind the doll house, where the second ending plays."""
    g = Grid(24, 18, "C")
    g.fill(2, 2, 20, 14, "f")
    for y in range(2, 14):
        for x in range(4, 20):
            if ((x - 11.5) / 7.4) ** 2 + ((y - 7.5) / 5.6) ** 2 < 1:
                g.put(x, y, "i")
    g.roughen("f", "C", 17)
    L = Layout(g)
    for x, y in ((4, 4), (19, 5), (4, 12), (20, 13)):
        L.at(x, y, prop("pine", dy=-2, ground="f"))
    L.at(9, 14, tile("decal_roots", ground="f"))
    # something under the ice: moths frozen in it, and a small hand pressed against it from below
    for x, y, t in ((8, 5, "ice_crack"), (14, 4, "ice_moths"), (10, 9, "ice_hand"), (15, 10, "ice_crack"),
                    (7, 11, "ice_moths"), (16, 6, "ice_crack")):
        L.at(x, y, [Ground("i"), Tile(t, "mesh")])
    for x, y in ((5, 6), (18, 9), (6, 13), (17, 3), (5, 10)):
        L.at(x, y, tile("reeds", ground="f"))
    L.at(12, 14, tile("footprints_pale", ground="f"))
    L.entry("a", 12, 14, entry("e2", "up", ground="f"))
    legend = outdoor("forest")
    legend["_crowns"] = {"kinds": ["pine", "dead"], "every": 4, "seed": 17}
    m = MapBuilder(sheets, 17, L.text(), legend, L.marks, bgm="bgm_sad.mp3")
    # I walk up 130 onto the ice and jump 60 more
    m.keep_free.append(("the walk onto the ice", [(12, y) for y in range(8, 15)]))
    return m


def lost_scene(sheets):
    """18: the third ending never shows a map; this holds only its entry."""
    g = Grid(22, 13, "C").fill(6, 4, 10, 5, "f")
    L = Layout(g)
    L.entry("a", 10, 6, entry("e2", "up", ground="f"))
    return MapBuilder(sheets, 18, L.text(), outdoor("forest"), L.marks, bgm="bgm_sad.mp3")
