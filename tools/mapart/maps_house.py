"""The Xu house at night: the front yard, the ground floor, upstairs, the cellar, shed and backyard."""

from dressing import scatter, strew
from grid import Grid, Layout
from legends import DARK, PARQUET, TILES, WOOD, cellar, house, outdoor
from mapkit import FLOOR, MESH, Exit, Ground, MapBuilder, Obj, Prop, Solid, Temp, Tile
from marks import door, entry, obj, prop, stairs_down, stairs_up, tile, way

HOUSE = "bgm_house.mp3"
CELLAR = "bgm_cellar.mp3"


def front_yard_grid():
    """The yard between the house and the wall: shared by the night (01) and the dawn (39)."""
    g = Grid(30, 21, "g")
    g.fill(0, 0, 30, 3, "r").fill(0, 0, 30, 1, "R").fill(0, 3, 30, 1, "v").fill(0, 4, 30, 2, "h")
    g.fill(0, 6, 1, 13, "C").fill(29, 6, 1, 13, "C")
    g.fill(0, 17, 30, 1, "W").fill(0, 18, 30, 3, "g").fill(0, 19, 30, 2, ".")
    g.fill(14, 6, 2, 11, "p").fill(14, 17, 2, 4, "p").fill(8, 11, 6, 2, "p")
    return g


def front_yard_dressing(L, dawn=False):
    """What stands in the yard on both nights: the trees, her swing's neighbour the clothesline, the
    beds along the house, the dog's empty kennel."""
    for x in (5, 9, 20, 24):
        L.at(x, 4, tile("house_window_face" if x == 20 and not dawn else "house_window_dark", ground="h"))
    L.at(13, 5, prop("couplet", dy=-1, ground="h", sheet="house"))
    L.at(15, 5, prop("couplet", dy=-1, ground="h", sheet="house"))
    L.at(16, 4, tile("porch_lamp", ground="h"))
    L.at(0, 4, tile("drainpipe", ground="h"))
    L.at(29, 4, tile("drainpipe", ground="h"))
    for x in list(range(2, 8)) + list(range(17, 20)) + list(range(22, 28)):
        L.at(x, 6, tile("flower_bed_dead" if (x % 5) else "flower_bed_lilac", FLOOR))
    # the red pot by the porch draws the eye, so it answers
    L.at(16, 6, [Tile("pot_dead", MESH, True), Obj("map39_pot" if dawn else "map01_pot")])
    L.at(4, 9, prop("tree", dy=-2))
    L.at(6, 14, prop("bush_berry"))
    L.at(19, 8, prop("bush_plain"))
    L.at(3, 13, prop("clothesline", dy=-1))
    L.at(27, 8, tile("kennel", solid=True))
    L.at(10, 15, prop("bicycle"))
    L.at(2, 16, prop("woodpile"))
    for x, y, t in ((10, 8, "flowers_lilac"), (3, 15, "tall_grass_0"), (26, 15, "tall_grass_1"),
                    (11, 14, "decal_leaves"), (7, 10, "fern_0"), (21, 15, "nettles"), (27, 12, "tall_grass_0"),
                    (1, 7, "fern_1"), (28, 16, "nettles"), (9, 6, "tall_grass_1")):
        L.at(x, y, tile(t))


def front_yard(sheets):
    """01: rain in the front yard. The house's door to the north, the iron gate to the south."""
    g = front_yard_grid()
    L = Layout(g)
    L.at(14, 5, door("map02.tmx", "d01", face="h"))
    L.at(12, 6, obj("map01_xinxiang", Prop("fence_post")))
    # the gate: its two open wings are the way out; the car waits outside it
    for x in (14, 15):
        L.at(x, 17, [Ground("p"), Exit("end_1", "gate"), Tile("gate_open@%d,1" % (x - 14), sheet="outdoor")])
    L.at(13, 18, obj("map01_gate", ground="g"))
    L.at(11, 19, prop("car", ground="."))
    L.at(24, 10, obj("map01_tsw", ground="g"))
    L.at(25, 10, [Ground("g"), Solid(True)])
    L.at(22, 14, prop("tree_dead", dy=-2))
    front_yard_dressing(L)
    for x, y, t in ((17, 13, "puddle_rain_0"), (20, 11, "puddle_rain_1"), (14, 9, "puddle_rain_0"),
                    (15, 13, "puddle_rain_1"), (9, 11, "puddle_rain_0"), (6, 19, "puddle_rain_1"),
                    (20, 20, "puddle_rain_0"), (25, 19, "puddle_rain_1"), (23, 11, "decal_stones"),
                    (24, 12, "roots_path_0")):
        L.at(x, y, tile(t, ground="p" if 14 <= x <= 15 or (8 <= x <= 13 and 11 <= y <= 12) else
                        ("." if y >= 19 else "g")))
    # a new game starts well inside the yard, facing the house; back from the lane I stand a few
    # steps in from the gate too, so no push of the stick the wrong way walks me out of the story
    L.entry("a", 14, 12, entry("a", "up", ground="p"))
    L.entry("b", 15, 13, entry("d11", "up", ground="p"))
    L.entry("c", 14, 6, entry("d02", "down", ground="p"))
    return MapBuilder(sheets, 1, L.text(), outdoor("garden", rain=True), L.marks, bgm=HOUSE)


def living_room(sheets):
    """02: the living room, the hub of the ground floor: kept as the family left it, then left alone."""
    g = Grid(30, 16).room(0, 0, 30, 16)
    L = Layout(g)
    L.at(15, 15, way("map01.tmx", "d02", "down"))
    L.at(0, 8, way("map03.tmx", "d02", "left"))
    L.at(29, 8, way("map04.tmx", "d02", "right"))
    L.at(5, 3, obj("clock1", ground="."))
    L.at(9, 2, obj("map02_photo", ground="|"))
    L.at(9, 1, tile("painting_family", ground="|"))
    L.at(12, 1, prop("window_wide", ground="|"))
    L.at(12, 3, prop("moon_wood_wide"))
    L.at(17, 1, tile("sconce", ground="|"))
    # the family altar, the candle of the save point before it
    L.at(21, 3, [Prop("family_altar", dy=-1)])
    L.at(21, 4, obj("SavePoint", ground="."))
    L.at(20, 4, prop("candlelight_wood_wide"))
    L.at(26, 3, obj("map02_phone", Prop("bedside")))
    L.at(26, 1, tile("painting_landscape", ground="|"))
    # where they sat of an evening: the sofa and the armchair round the low table, the television
    L.at(10, 5, prop("carpet_red_big"))
    L.at(12, 8, obj("map02_note1", Prop("table_small")))
    L.at(11, 5, prop("sofa"))
    L.at(10, 8, prop("armchair", dy=-1))
    L.at(14, 8, prop("chair_left"))
    L.at(18, 9, obj("tv", Prop("table_small")))
    L.at(17, 9, [Tile("side_table_radio", MESH, True), Obj("map02_radio")])
    L.at(15, 9, tile("lamp_fallen"))
    # the dinner table, four chairs, hers knocked over
    L.at(3, 10, prop("table_long"))
    L.at(3, 9, prop("chair_down"))
    L.at(5, 9, prop("chair_down"))
    L.at(4, 12, prop("chair_up"))
    L.at(2, 10, prop("chair_right"))
    L.at(6, 11, tile("chair_toppled", solid=True))
    L.at(2, 3, prop("bookshelf", dy=-2))
    L.at(27, 12, prop("plant", dy=-1))
    L.at(1, 14, prop("plant", dy=-1))
    # the mother's corner: her sewing, the rug, the boxes she packed and never took
    L.at(21, 12, prop("rug"))
    L.at(24, 11, tile("side_table_sewing", solid=True))
    L.at(28, 4, prop("cartons", dy=-1))
    L.at(27, 4, prop("cartons", dy=-1))
    L.at(25, 14, obj("map02_yugang", Prop("fish_tank", dy=-1), solid=False))
    # the father's piano under the window
    L.at(15, 3, obj("map02_piano", Prop("piano_open", dy=-1), solid=False))
    L.at(14, 3, tile("stool", solid=True))
    L.at(13, 14, tile("shoe_rack", solid=True))
    L.at(17, 14, tile("umbrella_stand", solid=True))
    # on the walls
    for x, t in ((7, "calendar"), (19, "photo_crooked"), (3, "wall_shelf_trinkets")):
        L.at(x, 2, tile(t, ground="|"))
    L.at(24, 1, tile("photo_empty", ground="|"))
    L.at(23, 3, prop("sideboard", dy=-1))
    L.at(11, 1, tile("wall_crack", ground="|"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(28, 1, tile("cobweb_ne", ground="|"))
    # on the floor: her small prints to the clock, what fell and was not picked up
    for x, y, t in ((4, 5, "books_floor"), (24, 4, "frame_fallen"), (9, 10, "stain_wine"), (19, 6, "photos_floor"),
                    (6, 6, "prints_child_up"), (6, 5, "prints_child_up"), (5, 4, "prints_child_up"),
                    (20, 11, "toy_ball"), (26, 8, "drag_h"), (27, 8, "drag_h"), (22, 9, "toy_marbles"),
                    (8, 13, "bits_plate")):
        L.at(x, y, tile(t))
    scatter(L, ["dust_0", "dust_1", "dust_2"], 12, 2, avoid=[(15, 14), (1, 8), (28, 8), (21, 5)])
    L.entry("a", 21, 5, entry("a"))
    L.entry("b", 15, 14, entry("d01", "up"))
    L.entry("c", 1, 8, entry("d03", "right"))
    L.entry("d", 28, 8, entry("d04", "left"))
    return MapBuilder(sheets, 2, L.text(), house("rose", main=WOOD), L.marks, bgm=HOUSE)


def kitchen(sheets):
    """03: the kitchen. The fridge leans at the head of the aisle; the bottom row is the safe way."""
    g = Grid(28, 16).room(0, 0, 28, 16)
    # the scullery by the back door has boards, not tiles
    g.fill(21, 5, 6, 10, ",")
    L = Layout(g)
    L.at(0, 4, way("map02.tmx", "d03", "left"))
    L.at(27, 9, way("map09.tmx", "d03", "right", ground=","))
    L.at(1, 2, obj("map03_kaiguan", Tile("switch"), ground="|"))
    for x, kind in ((2, "counter"), (3, "counter"), (5, "counter"), (7, "cupboard"), (8, "open")):
        L.at(x, 3, prop("kitchen_" + kind, dy=-1))
    L.at(4, 3, obj("map03_shuicao", Prop("kitchen_sink", dy=-1)))
    L.at(6, 3, obj("map03_map", Prop("kitchen_stove", dy=-1)))
    for x, t in ((2, "kitchen_pots"), (5, "wall_shelf_jars"), (8, "kitchen_cleaver"), (10, "wall_soot")):
        L.at(x, 1, tile(t, ground="|"))
    # the fridge in a niche of cupboards, crates before it: nobody touches it while it stands
    L.at(12, 3, obj("bingxiang", ground=","))
    L.at(11, 3, prop("kitchen_cupboard", dy=-1))
    L.at(13, 3, prop("kitchen_cupboard", dy=-1))
    for x in (11, 12, 13):
        L.at(x, 4, prop("crate"))
    L.at(12, 5, tile("drag_v"))
    L.at(12, 6, tile("drag_v"))
    L.at(22, 3, obj("chourou", Prop("kitchen_cupboard", dy=-1)))
    L.at(22, 2, tile("meat_hook", ground="|"))
    L.at(22, 4, tile("stain_old"))
    L.at(23, 4, tile("prints_blood_side"))
    L.at(15, 1, prop("window_wide", ground="|"))
    L.at(15, 3, prop("moon_tile_wide"))
    L.at(19, 1, tile("clock_wall", ground="|"))
    L.at(18, 2, tile("calendar", ground="|"))
    L.at(24, 1, tile("wall_shelf_jars", ground="|"))
    L.at(3, 5, obj("map03_jiuping", Prop("table_small")))
    L.at(2, 5, tile("stool", solid=True))
    # an island in the middle sends the straight way under the fridge
    L.at(7, 8, obj("map03_note1", Prop("table_cloth")))
    L.at(6, 8, tile("chair_right", solid=True))
    L.at(16, 8, prop("table_rot"))
    L.at(16, 7, tile("chair_down", solid=True))
    L.at(18, 9, tile("chair_left", solid=True))
    L.at(15, 10, tile("chair_toppled", solid=True))
    L.at(20, 11, prop("crates", dy=-1))
    L.at(4, 11, prop("crate"))
    L.at(4, 10, tile("sack_rice", solid=True))
    L.at(25, 4, prop("crates", dy=-1))
    L.at(26, 6, tile("water_jar", solid=True, ground=","))
    L.at(26, 12, tile("gas_bottle", solid=True, ground=","))
    L.at(1, 13, tile("trash_tipped", solid=True))
    strew(L, ((18, 6, "bits_plate"), (9, 5, "stain_water"), (5, 4, "stain_water"), (2, 12, "bits_droppings"),
              (24, 8, "bits_leaves"), (25, 10, "bits_leaves"), (10, 11, "stain_old"), (22, 12, "bits_droppings"),
              (14, 6, "bits_plate")))
    scatter(L, ["dust_0", "dust_1"], 6, 3, chars=".,", avoid=[(1, 4), (26, 9)])
    L.entry("a", 1, 4, entry("d02", "right"))
    L.entry("b", 26, 9, entry("d09", "left", ground=","))
    m = MapBuilder(sheets, 3, L.text(), house("plaster", main=TILES, second=DARK), L.marks, bgm=HOUSE)
    m.reach.update({"map03_kaiguan", "map03_shuicao", "chourou", "map03_note1", "map03_map"})
    # the fridge falls 240 down its column and kills 64 either side: a way must pass below that
    fall = [(x, y) for x in range(10, 15) for y in range(3, 12)]
    m.safe_ways.append(("the way round the fridge", (1, 4), (26, 9), fall))
    m.safe_ways.append(("the way round the fridge", (26, 9), (1, 4), fall))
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
    # the family along the wall, one sconce still burning, one gone out
    for x, t in ((4, "painting_portrait"), (13, "sconce"), (16, "painting_moth"), (24, "sconce_out"),
                 (11, "photo_small"), (18, "photo_crooked"), (6, "photo_empty")):
        L.at(x, 1, tile(t, ground="|"))
    L.at(2, 2, prop("coats", dy=-1, ground="|"))
    L.at(7, 2, tile("wall_scratches", ground="|"))
    L.at(10, 2, tile("wall_hands", ground="|"))
    L.at(23, 2, tile("wall_crack", ground="|"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(28, 1, tile("cobweb_ne", ground="|"))
    L.at(12, 3, tile("candlelight_wood"))
    L.at(14, 3, tile("side_table_vase", solid=True))
    L.at(3, 3, tile("shoe_rack", solid=True))
    L.at(4, 3, tile("umbrella_stand", solid=True))
    # a long runner down the middle, worn through; the bird's feathers where it beat against the walls
    L.at(5, 5, prop("runner_4"))
    L.at(9, 5, prop("runner_4"))
    L.at(13, 5, prop("runner_3"))
    L.at(11, 7, obj("map04_bird", solid=False))
    strew(L, ((12, 8, "bits_droppings"), (17, 6, "prints_shoe_side"), (21, 6, "prints_shoe_side"),
              (22, 7, "prints_shoe_side"), (23, 4, "frame_fallen"), (6, 8, "toy_blocks"), (19, 8, "bits_plaster")))
    L.at(14, 8, tile("decal_feathers", sheet="outdoor"))
    L.at(2, 9, prop("crates", dy=-1))
    L.at(17, 9, prop("plant", dy=-1))
    L.at(10, 9, tile("stool", solid=True))
    scatter(L, ["dust_0", "dust_1", "dust_2"], 7, 4, avoid=[(1, 6), (20, 3), (24, 6)])
    L.entry("a", 1, 6, entry("d02", "right"))
    L.entry("b", 20, 3, entry("d05", "down"))
    L.entry("c", 24, 6, entry("d07", "left"))
    return MapBuilder(sheets, 4, L.text(), house("moss", main=DARK), L.marks, bgm=HOUSE)


def sun_room(sheets):
    """05: the sun room upstairs: tall windows, a curtain, a board over a broken pane, dead plants."""
    g = Grid(26, 14).room(0, 0, 26, 14)
    L = Layout(g)
    L.at(2, 10, stairs_down("map04.tmx", "d05"))
    for x, y in ((3, 10), (2, 11), (3, 11)):
        L.at(x, y, [Exit("map04.tmx", "d05", 1)])
    L.at(21, 2, door("map06.tmx", "d05", kind="white"))
    L.at(4, 2, obj("map05_chuanglian", Tile("window"), ground="|"))
    L.at(7, 2, obj("map5_clock", ground="|"))
    L.at(9, 1, prop("window_wide", ground="|"))
    L.at(9, 3, prop("moon_parquet_wide"))
    L.at(10, 3, obj("map5_bird", solid=False))
    L.at(13, 2, obj("map5_muban", Tile("window_bare"), ground="|"))
    L.at(13, 3, prop("moon_parquet"))
    L.at(17, 3, obj("map5_flower2", Prop("table_small")))
    L.at(16, 1, tile("sconce", ground="|"))
    L.at(18, 1, tile("window", ground="|"))
    L.at(18, 3, prop("moon_parquet"))
    L.at(13, 7, obj("map05_note1", Prop("chair_down")))
    L.at(10, 10, prop("rug"))
    L.at(8, 8, prop("wicker_chair", dy=-1))
    L.at(17, 8, prop("wicker_chair", dy=-1))
    L.at(14, 8, obj("map05_huajia", Prop("easel", dy=-1), solid=False))
    L.at(11, 8, tile("side_table_vase", solid=True))
    # plants nobody watered, in ranks along the glass
    for x, y in ((23, 5), (23, 10), (24, 8), (1, 5), (6, 4), (20, 4)):
        L.at(x, y, prop("plant", dy=-1))
    L.at(5, 4, prop("birdcage", dy=-1))
    L.at(18, 11, prop("table_small"))
    L.at(8, 12, prop("cartons", dy=-1))
    L.at(12, 1, tile("wall_shelf_trinkets", ground="|"))
    L.at(24, 1, tile("cobweb_ne", ground="|"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(15, 2, tile("wall_crack", ground="|"))
    strew(L, ((15, 4, "bits_leaves"), (21, 7, "bits_leaves"), (7, 9, "bits_leaves"), (12, 4, "decal_glass"),
              (19, 9, "bits_plaster"), (7, 11, "books_floor"), (16, 11, "bits_leaves"), (6, 6, "decal_feathers"),
              (20, 11, "frame_fallen")))
    scatter(L, ["dust_0", "dust_1", "dust_2"], 6, 5, chars=".", avoid=[(5, 10), (21, 3)])
    L.entry("a", 5, 10, entry("d04", "right"))
    L.entry("b", 21, 3, entry("d06", "down"))
    return MapBuilder(sheets, 5, L.text(), house("moss", main=PARQUET), L.marks, bgm=HOUSE)


def ningnings_room(sheets):
    """06: Ningning's room, kept as she left it: drawings on the walls, toys where they fell. A small
    room, as a child's room is, so that everything in it lies within a few steps."""
    g = Grid(19, 11).room(0, 0, 19, 11)
    L = Layout(g)
    L.at(9, 10, way("map05.tmx", "d06", "down"))
    L.at(2, 3, obj("map06_bed", Prop("bed_child"), Tile("star_mobile", "building")))
    L.at(2, 4, obj("map06_note2"))
    L.at(3, 3, prop("bedside"))
    L.at(7, 1, prop("doll_shelf", ground="|"))
    L.at(11, 2, obj("map06_window", Tile("window"), ground="|"))
    L.at(11, 3, prop("moon_wood"))
    L.at(14, 2, obj("map06_note3", Tile("painting_moth"), ground="|"))
    L.at(5, 4, prop("desk"))
    L.at(5, 5, obj("map06_note1"))
    L.at(6, 6, prop("chair_up"))
    L.at(15, 3, obj("chouti", Prop("dresser", dy=-1)))
    L.at(16, 3, prop("wardrobe", dy=-2))
    L.at(3, 7, obj("map06_wanjuxiang", Prop("toy_box")))
    L.at(8, 6, prop("rug"))
    L.at(13, 8, prop("rocking_horse"))
    # her drawings pinned up everywhere she could reach, and what is drawn on the wall itself
    for x, y, t in ((4, 1, "kite"), (9, 2, "drawing_child"), (13, 1, "drawing_child"), (10, 1, "calendar"),
                    (5, 2, "wall_hands"), (14, 1, "wall_scratches"), (1, 1, "cobweb_nw")):
        L.at(x, y, tile(t, ground="|"))
    L.at(12, 3, prop("bookcase_small", dy=-1))
    # what she played in answers from the row before it
    L.at(14, 6, [Prop("dollhouse"), Obj("map06_wanjuwu", 0, 1)])
    L.at(16, 6, [Prop("blanket_fort"), Obj("map06_zhangpeng", 0, 1)])
    L.at(4, 6, tile("chair_small", solid=True))
    strew(L, ((6, 8, "decal_toys"), (8, 8, "toy_crayons"), (11, 5, "toy_blocks"), (2, 8, "toy_teddy"),
              (12, 9, "toy_marbles"), (11, 9, "shoes_small"), (5, 8, "toy_plane"), (17, 9, "toy_doll"),
              (3, 5, "photos_floor"), (11, 8, "toy_ball")))
    scatter(L, ["dust_0", "dust_1"], 3, 6, avoid=[(9, 9)])
    L.entry("a", 9, 9, entry("d05", "up"))
    return MapBuilder(sheets, 6, L.text(), house("lilac", main=WOOD), L.marks, bgm=HOUSE)

def cellar_hole(sheets):
    """07: the cellar. A pit splits it from wall to wall; one strip can take a board."""
    g = Grid(28, 17).room(0, 0, 28, 17)
    g.fill(1, 8, 26, 2, "~")
    # bare earth where the flags have been taken up, in the far corner
    g.fill(1, 11, 7, 5, ",").fill(20, 13, 7, 3, ",").roughen(",", ".", 7, 0.5)
    L = Layout(g)
    L.at(4, 2, stairs_up("map04.tmx", "d07"))
    L.at(5, 2, [Ground("|"), Exit("map04.tmx", "d07", 1)])
    L.at(8, 3, obj("SavePoint", ground="."))
    L.at(7, 3, prop("candlelight_flag_wide"))
    # the crossing: a pit the width of one tile, two tiles long, where a board can lie
    L.at(14, 8, [Ground("~"), Temp("muban"), Tile("board_over_pit", FLOOR, sheet="house")])
    L.at(14, 9, [Ground("~"), Obj("map7_dong"), Temp("muban"), Tile("board_over_pit", FLOOR, sheet="house")])
    L.at(6, 6, obj("mouse", solid=False))
    L.at(11, 4, obj("map07_note1", Prop("crate")))
    L.at(12, 1, prop("notes_wall", ground="|"))
    L.at(12, 2, obj("map07_notes", ground="|", solid=False))
    L.at(22, 5, obj("map7_moxing"))
    L.at(21, 5, tile("tricycle", solid=True))
    L.at(2, 3, prop("wine_rack", dy=-1))
    L.at(17, 3, prop("jar_shelf", dy=-1))
    L.at(24, 3, prop("barrel"))
    L.at(25, 3, prop("barrel_leak"))
    L.at(2, 6, prop("barrel"))
    for x in (3, 26):
        L.at(x, 7, prop("barrel"))
    # the walls sweat; roots have come through; a pipe drips along the top
    for x in range(19, 27):
        L.at(x, 1, tile("pipe_h", ground="|"))
    for x, y, t in ((9, 1, "roots_hanging"), (15, 2, "roots_hanging"), (7, 2, "rat_hole"), (1, 1, "cobweb_nw"),
                    (10, 1, "chains")):
        L.at(x, y, tile(t, ground="|"))
    strew(L, ((25, 4, "puddle_0"), (20, 4, "puddle_1"), (9, 6, "rubble"), (13, 7, "scratches_floor"),
              (16, 7, "scratches_floor"), (5, 5, "crate_broken"), (18, 6, "bits_droppings"), (11, 6, "drag_v"),
              (15, 10, "scratches_floor"), (20, 10, "rubble"), (4, 10, "puddle_1"), (24, 14, "puddle_0")))
    # the far side: the father's table and his keybox, where he slept, what he drew on the floor
    L.at(19, 12, prop("workbench"))
    L.at(20, 12, obj("map7_keybox"))
    L.at(19, 13, tile("candlelight_flag"))
    L.at(4, 13, prop("cage"))
    L.at(24, 12, prop("boiler", dy=-1))
    L.at(12, 11, prop("chalk_moth"))
    L.at(12, 14, tile("candles"))
    L.at(15, 11, tile("candle_floor", sheet="house"))
    L.at(9, 12, tile("drain"))
    L.at(8, 14, prop("mattress"))
    L.at(16, 15, prop("trunk"))
    L.at(22, 15, prop("coal"))
    scatter(L, ["dust_0", "dust_1"], 5, 7, chars=".,", avoid=[(8, 4), (4, 3)], sheet="house")
    L.entry("a", 8, 4, entry("a"))
    L.entry("b", 4, 3, entry("d04", "down"))
    m = MapBuilder(sheets, 7, L.text(), cellar(), L.marks, bgm=CELLAR)
    m.first = ["map7_dong"]
    m.reach.update({"map7_dong", "map7_moxing", "map07_note1"})
    return m


def tool_shed(sheets):
    """08: the tool shed, a narrow lean-to crammed with his tools: the crowbar, the carving knife,
    the black paint."""
    g = Grid(16, 10).room(0, 0, 16, 10)
    L = Layout(g)
    L.at(8, 9, way("map09.tmx", "d08", "down"))
    L.at(2, 2, obj("map08_gongjuqiang", Tile("tool_wall"), ground="|"))
    L.at(3, 1, tile("chains", sheet="cellar", ground="|"))
    L.at(4, 2, tile("hanging_tools", ground="|"))
    L.at(10, 2, tile("window", ground="|"))
    L.at(10, 3, prop("moon_wood"))
    L.at(14, 1, tile("cobweb_ne", ground="|"))
    L.at(1, 1, tile("cobweb_nw", ground="|"))
    L.at(5, 4, prop("workbench", sheet="cellar"))
    L.at(6, 4, obj("map08_knife"))
    L.at(12, 4, obj("map08_youqi", Prop("crate"), Tile("paint_tin", "building")))
    L.at(13, 7, obj("map08_note1", Prop("crates", dy=-1)))
    L.at(1, 6, prop("barrel", sheet="cellar"))
    L.at(1, 7, prop("sacks", sheet="cellar"))
    L.at(12, 3, prop("jar_shelf", dy=-1, sheet="cellar"))
    L.at(7, 3, prop("rake", dy=-1))
    L.at(9, 3, prop("shovel", dy=-1))
    L.at(2, 5, prop("wheelbarrow"))
    L.at(10, 7, prop("planks_stack"))
    L.at(5, 7, tile("chopping_block", solid=True))
    strew(L, ((4, 6, "decal_dust"), (3, 7, "shed_rope"), (6, 5, "shed_sawdust"), (7, 5, "shed_sawdust"),
              (12, 5, "shed_paint"), (11, 6, "shed_paint"), (9, 6, "shed_sawdust"), (2, 8, "bits_leaves")))
    scatter(L, ["dust_0", "dust_1"], 2, 8, avoid=[(8, 8)])
    L.entry("a", 8, 8, entry("d09", "up"))
    return MapBuilder(sheets, 8, L.text(), house("panel", main=DARK), L.marks, bgm=CELLAR)

def backyard(sheets):
    """09: the backyard: her swing, the shed, a crow that watches the shed door, and the forest
    beginning at the bottom of the garden."""
    g = Grid(30, 20, "g")
    g.fill(0, 0, 30, 2, "r").fill(0, 0, 30, 1, "R").fill(0, 2, 30, 1, "v").fill(0, 3, 30, 2, "h")
    g.fill(0, 5, 1, 15, "C").fill(29, 5, 1, 15, "C").fill(0, 18, 30, 2, "C")
    # the shed: roof over a wall with its door
    g.fill(19, 8, 8, 3, "r").fill(19, 11, 8, 2, "h")
    # the path goes round the shed's corner to its door, not over the roof and through its wall
    g.fill(6, 5, 2, 4, "p").fill(6, 9, 13, 2, "p").fill(17, 11, 2, 2, "p").fill(17, 13, 7, 2, "p")
    L = Layout(g)
    L.at(6, 4, door("map03.tmx", "d09", face="h"))
    L.at(22, 12, door("map08.tmx", "d09", face="h", lock="map09_bird_condition",
                      text="棚屋的门怎么也推不开。屋顶上那只乌鸦一直盯着我。"))
    for x in (12, 17, 25):
        L.at(x, 3, tile("house_window_dark", ground="h"))
    L.at(29, 3, tile("drainpipe", ground="h"))
    L.at(26, 9, obj("map09_bird", ground="r"))
    L.at(9, 13, prop("swing"))
    L.at(10, 14, obj("map09_qiuqian"))
    L.at(9, 14, obj("map09_note1"))
    L.at(3, 12, prop("tree_dead", dy=-2))
    L.at(15, 16, prop("log"))
    L.at(27, 15, prop("grave_round"))
    L.at(4, 16, prop("bush_plain"))
    # the kitchen garden gone to seed, the pump by the door, wood stacked against the shed
    for x in range(10, 18):
        for y in (6, 7):
            L.at(x, y, tile("flower_bed_dead", FLOOR))
    L.at(9, 5, prop("hand_pump", dy=-1))
    L.at(10, 5, tile("bucket", solid=True))
    L.at(24, 13, prop("woodpile"))
    L.at(27, 6, tile("kennel", solid=True))
    L.at(20, 13, tile("stone_mill", solid=True))
    # small bare footprints from the swing down to where the trees begin, and what she dropped
    for x, y in ((11, 15), (12, 16), (12, 17)):
        L.at(x, y, tile("footprints_child"))
    L.at(13, 17, tile("lost_ribbon"))
    for x, y, t in ((13, 6, "flowers_bone"), (18, 14, "tall_grass_0"), (24, 6, "decal_leaves"),
                    (2, 7, "tall_grass_1"), (20, 16, "decal_puddle"), (26, 16, "flowers_bone"), (5, 10, "fern_0"),
                    (7, 16, "nettles"), (17, 12, "fern_1"), (2, 14, "tall_grass_0"), (25, 17, "leaf_pile"),
                    (9, 17, "decal_roots"), (18, 17, "nettles")):
        L.at(x, y, tile(t))
    L.entry("a", 6, 5, entry("d03", "down", ground="p"))
    L.entry("b", 22, 13, entry("d08", "down", ground="p"))
    m = MapBuilder(sheets, 9, L.text(), outdoor("garden"), L.marks, bgm=HOUSE)
    m.reach.update({"map09_qiuqian", "map09_note1"})
    return m
