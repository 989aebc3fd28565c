"""After the forest: the bears' clearing, the moth hut, the moth lake, and dawn at home."""

from dressing import scatter, strew
from grid import Grid, Layout
from legends import WOOD, house, outdoor
from maps_house import front_yard_dressing, front_yard_grid
from mapkit import Exit, Ground, Loose, MapBuilder, Obj, Prop, Solid, Tile
from marks import barrier, edge, entry, obj, prop, tile, way


def bears_clearing(sheets):
    """33: four stone bears round an altar; the sun rises on the east side. A ring trodden round
    the altar, standing stones, the suns cut in stone at the east and west edges."""
    g = Grid(30, 22, "C")
    g.fill(5, 5, 20, 14, "f").fill(13, 18, 4, 4, "q").fill(14, 0, 2, 5, "q")
    for y in range(6, 18):
        for x in range(7, 23):
            d = ((x - 14.5) / 6.2) ** 2 + ((y - 11.5) / 4.6) ** 2
            if 0.55 < d < 1.0:
                g.put(x, y, "q")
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
    # the suns at the edges, as on the altar: rising to the east, setting to the west
    L.at(24, 12, tile("sun_stone_rise", solid=True, ground="f"))
    L.at(5, 12, tile("sun_stone_set", solid=True, ground="f"))
    for k, (x, y) in enumerate(((8, 6), (21, 6), (8, 17), (22, 15), (12, 6), (17, 17))):
        L.at(x, y, prop("standing_stone_%d" % (k % 2), dy=-1, ground="f"))
    for x, y, t in ((8, 12, "flowers_bone"), (21, 12, "mushrooms"), (12, 17, "tall_grass_0"), (17, 6, "decal_stones"),
                    (7, 10, "fairy_ring"), (20, 10, "fern_0"), (6, 14, "moss_stone_0"), (23, 10, "nettles"),
                    (11, 13, "flowers_bone"), (18, 13, "flowers_bone"), (16, 16, "decal_feathers"),
                    (9, 14, "leaf_pile"), (24, 16, "fern_1"), (5, 6, "fern_0"), (13, 9, "moss_stone_1")):
        L.at(x, y, tile(t, ground=g.rows[y][x]))
    L.at(14, 2, tile("roots_path_0", ground="q"))
    L.at(15, 19, tile("roots_path_1", ground="q"))
    L.entry("a", 14, 19, entry("d36", "up", ground="q"))
    L.entry("b", 14, 2, entry("d34", "down", ground="q"))
    legend = outdoor("forest")
    legend["_crowns"] = {"kinds": ["oak", "pine", "pine", "dead"], "every": 4, "seed": 33}
    m = MapBuilder(sheets, 33, L.text(), legend, L.marks, bgm="bgm_forest.mp3")
    m.reach.update({"map33_shitai", "map33_bear_1", "map33_bear_2", "map33_bear_3", "map33_bear_4"})
    return m


def moth_hut(sheets):
    """34: the hut where the father died: his bed, his lamp, his notebook, the mirror; his pages on
    every wall, and the moths that came to the lamp lying dead under the window. One room, small
    enough that the lamp's corner is never far."""
    g = Grid(21, 12).room(0, 0, 21, 12)
    L = Layout(g)
    L.at(10, 11, way("map33.tmx", "d34", "down"))
    L.at(2, 2, [Ground("|"), Exit("map26.tmx", "d34", 2), Prop("mirror", dy=-1), Obj("map34_jingzi")])
    L.at(8, 4, prop("table"))
    L.at(8, 5, obj("map34_jishiben"))
    L.at(9, 5, obj("light"))
    L.at(7, 5, obj("map34_waitao", Prop("chair_right")))
    L.at(15, 3, obj("heart_box", Prop("dresser", dy=-1)))
    L.at(17, 6, prop("bed"))
    L.at(16, 8, obj("map34_note1", ground="."))
    L.at(4, 8, obj("SavePoint", ground="."))
    L.at(3, 8, prop("candlelight_wood_wide"))
    L.at(11, 1, prop("window_wide", ground="|"))
    L.at(11, 3, prop("moon_wood_wide"))
    L.at(6, 1, tile("sconce_out", ground="|"))
    L.at(1, 10, prop("crate"))
    L.at(13, 9, prop("barrel", sheet="cellar"))
    L.at(4, 5, tile("decal_papers"))
    L.at(19, 1, tile("cobweb_ne", ground="|"))
    # his pages and her photographs pinned up and joined by thread; her drawing of a moth
    L.at(3, 1, prop("notes_wall", ground="|", sheet="cellar"))
    L.at(3, 2, obj("map34_notes", ground="|", solid=False))
    L.at(7, 2, tile("drawing_child", ground="|"))
    L.at(9, 1, tile("painting_moth", ground="|"))
    L.at(14, 2, tile("wall_shelf_books", ground="|"))
    L.at(18, 2, tile("photo_crooked", ground="|"))
    L.at(5, 2, tile("wall_scratches", ground="|"))
    L.at(13, 6, prop("mattress", sheet="cellar"))
    L.at(2, 5, tile("stool", solid=True))
    L.at(19, 10, tile("shoe_rack", solid=True))
    strew(L, ((10, 6, "books_floor"), (6, 7, "photos_floor"), (10, 8, "bits_plate"), (2, 7, "stain_old"),
              (15, 10, "candle_floor_out"), (7, 9, "lamp_fallen"), (17, 4, "frame_fallen")))
    for x, y in ((13, 4), (14, 4), (11, 7), (16, 5), (9, 7)):
        L.at(x, y, tile("moths_resting", sheet="outdoor"))
    scatter(L, ["dust_0", "dust_1", "dust_2"], 4, 34, chars=".", avoid=[(5, 8), (10, 10), (2, 3)])
    L.entry("a", 5, 8, entry("a"))
    L.entry("b", 10, 10, entry("d33", "up"))
    L.entry("c", 2, 3, entry("d26", "down"))
    m = MapBuilder(sheets, 34, L.text(), house("panel", main=WOOD), L.marks, bgm="bgm_house.mp3")
    m.reach.update({"map34_jishiben", "heart_box", "map34_note1", "map34_waitao", "map34_jingzi"})
    return m

def moth_lake(sheets):
    """38: the lake of moths. She stands at the water's edge."""
    g = Grid(28, 24, "C")
    g.fill(6, 10, 16, 13, "f").fill(12, 22, 4, 2, "f")
    for y in range(1, 10):
        for x in range(2, 26):
            if ((x - 13.5) / 11.5) ** 2 + ((y - 5.0) / 5.0) ** 2 < 1:
                g.put(x, y, "w")
    g.roughen("f", "C", 38)
    L = Layout(g)
    L.at(14, 11, obj("map38_sister", ground="f", solid=False))
    L.at(14, 12, obj("map38_light", ground="f", solid=False))
    for x, y in ((7, 14), (19, 14), (7, 21), (19, 21)):
        L.at(x, y, prop("tree_blossom", dy=-2, ground="f"))
    # the moon on the water, lilies, reeds at the edge; the moths' path up from the south
    L.at(12, 4, prop("moon_on_water", ground="w"))
    for x, y in ((6, 6), (20, 7), (9, 8), (18, 3)):
        L.at(x, y, [Ground("w"), Tile("lily_pads")])
    for x, y, t in ((11, 13, "flowers_bone"), (17, 16, "mushrooms_glow"), (10, 18, "flowers_lilac"),
                    (18, 11, "decal_feathers"), (8, 11, "reeds"), (20, 11, "reeds"), (11, 11, "reeds"),
                    (16, 11, "moths_resting"), (9, 16, "moths_resting"), (19, 18, "flowers_bone"),
                    (12, 16, "moths_cocoons"), (16, 19, "fern_lit"), (8, 19, "mushrooms_glow")):
        L.at(x, y, tile(t, ground=g.rows[y][x]))
    for y in range(13, 22, 2):
        L.at(14 if y % 4 == 1 else 13, y, [Loose("decal_feathers"), Ground("f")])
    for x, y in ((9, 3), (17, 5), (13, 7), (21, 4), (6, 4)):
        L.at(x, y, [Ground("w"), Tile("moths_motes", "building")])
    L.at(13, 14, prop("mothlight_2", ground="f"))
    L.entry("a", 14, 21, entry("d27", "up", ground="f"))
    legend = outdoor("forest")
    legend["_crowns"] = {"kinds": ["blossom", "pine", "blossom"], "every": 4, "seed": 38}
    m = MapBuilder(sheets, 38, L.text(), legend, L.marks, bgm="bgm_sad.mp3")
    # the scene walks me 150 up towards her, straight
    m.keep_free.append(("the walk to her", [(14, y) for y in range(11, 22)]))
    return m


def dawn_yard(sheets):
    """39: the front yard before dawn; the father waits a little north-east of where I stand, on the
    path to the front door he will walk up to. Mist on the grass, the rain over. The yard is the
    night's yard: the well in the east corner (a white moth on its beam when the sun is up), the
    dead tree, my car outside the gate."""
    g = front_yard_grid()
    L = Layout(g)
    L.at(14, 5, [Ground("h"), Prop("door_wood", dy=-1, sheet="house")])
    for x in (14, 15):
        L.at(x, 17, [Ground("p"), Tile("gate_open@%d,1" % (x - 14), sheet="outdoor")])
    L.at(24, 10, prop("well", dy=-1))
    L.at(22, 14, prop("tree_dead", dy=-2))
    L.at(11, 19, prop("car", ground="."))
    front_yard_dressing(L, dawn=True)
    L.at(14, 11, obj("father", ground="p", solid=False))
    for x, y, t in ((10, 8, "flowers_lilac"), (26, 15, "flowers_bone"), (9, 16, "flowers_candle"),
                    (18, 15, "flowers_blood"), (17, 10, "puddle_rain_0"), (9, 12, "puddle_rain_1"),
                    (20, 12, "flowers_bone"), (23, 9, "decal_feathers")):
        L.at(x, y, tile(t, ground="p" if (8 <= x <= 13 and 11 <= y <= 12) else "g"))
    # mist lying on the grass in long banks, which the sun will burn off
    for (x0, y, n, k) in ((1, 11, 6, 0), (17, 13, 8, 1), (5, 15, 7, 2), (21, 10, 6, 2), (8, 9, 4, 1), (23, 16, 5, 0),
                          (16, 7, 5, 0)):
        for x in range(x0, x0 + n):
            if L.grid.rows[y][x] == "g":
                L.at(x, y, [Loose("mist_%d" % k), Ground("g")])
    L.entry("a", 13, 12, entry("a", "up", ground="g"))
    m = MapBuilder(sheets, 39, L.text(), outdoor("garden"), L.marks, bgm="bgm2.mp3", building=False)
    # he walks 200 up to the door; I walk right 80, down 80, right 50, back, up and left again
    m.keep_free.append(("the father's way to the door", [(14, y) for y in range(6, 12)]))
    m.keep_free.append(("my last steps", [(x, y) for x in range(13, 17) for y in range(12, 16)]))
    return m
