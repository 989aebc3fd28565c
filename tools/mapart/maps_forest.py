"""The dark forest behind the doll house: the edge, the crossroads, three woods and their other sides."""

from dressing import scatter
from grid import Grid, Layout
from legends import outdoor
from mapkit import Ground, MapBuilder, Prop, Solid, Tile
from marks import edge, entry, obj, prop, tile

CHASE = "bgm_chase.mp3"
FOREST = "bgm_forest.mp3"
DREAM = "bgm_dream.mp3"


def _legend(changed):
    legend = outdoor("forest")
    if changed:
        # the other side: the same ground, but grass where there was bare dark
        legend["f"] = dict(legend["g"])
        legend["_crowns"] = {"kinds": ["blossom", "oak", "blossom", "pine"], "every": 4, "seed": 2}
    else:
        legend["_crowns"] = {"kinds": ["oak", "pine", "dead", "pine"], "every": 4, "seed": 1}
    return legend


FLOOR_DARK = ("fern_0", "leaf_pile", "moss_stone_0", "nettles", "fern_1", "decal_roots", "mushrooms", "decal_stones",
              "moss_stone_1", "decal_bones", "tall_grass_1", "leaf_pile", "fern_0")
FLOOR_LIT = ("fern_lit", "flowers_bone", "moths_resting", "mushrooms_glow", "flowers_lilac", "fern_0", "moss_stone_0",
             "moths_resting", "tall_grass_0", "decal_feathers", "flowers_bone", "moths_cocoons")
PATH_DARK = ("roots_path_0", "decal_stones", "footprints_child", "roots_path_1", "decal_leaves", "puddle_rain_0")
PATH_LIT = ("roots_path_0", "moths_resting", "footprints_pale", "decal_feathers", "roots_path_1", "flowers_bone")
LOST = ("lost_lantern", "lost_cloth", "lost_shoe", "lost_ribbon")


def _dress(L, number, changed, avoid=(), floor=14, path=5, lost=1, air=0):
    """The undergrowth, the roots across the paths, what the searchers dropped, the moths."""
    avoid = list(avoid)
    placed = scatter(L, list(FLOOR_LIT if changed else FLOOR_DARK), floor, number * 3 + 1, chars="f",
                     avoid=avoid, spacing=2, keep_off_walls=False, sheet="outdoor")
    placed += scatter(L, list(PATH_LIT if changed else PATH_DARK), path, number * 3 + 2, chars="q",
                      avoid=avoid + placed, spacing=3, keep_off_walls=False, sheet="outdoor")
    if lost and not changed:
        placed += scatter(L, [LOST[number % len(LOST)]], lost, number * 3 + 3, chars="f", avoid=avoid + placed,
                          keep_off_walls=False, sheet="outdoor")
    if changed:
        # pools of the moths' light on the grass
        import random
        rng = random.Random(number)
        cells = [(x, y) for y in range(1, L.grid.h - 3) for x in range(1, L.grid.w - 3)]
        rng.shuffle(cells)
        pools = 0
        for (x, y) in cells:
            size = 3 if pools % 2 == 0 else 2
            block = [(x + i, y + j) for j in range(size) for i in range(size)]
            if all(L.grid.rows[b][a] == "f" for a, b in block) and all(
                    abs(x - a) > 3 or abs(y - b) > 3 for a, b in avoid):
                L.at(x, y, prop("mothlight_%d" % size, ground="f", sheet="outdoor"))
                avoid.append((x, y))
                pools += 1
                if pools >= 4:
                    break
    if air:
        # moths in the air over the lit side, drawn over the player
        scatter(L, ["moths_flying", "moths_motes"], air, number * 3 + 4, chars="fq", avoid=avoid + placed,
                keep_off_walls=False, layer="building", sheet="outdoor")


DARK_BITS = ("decal_roots", "mushrooms", "decal_leaves", "tall_grass_0", "decal_stones", "tall_grass_1")
LIT_BITS = ("flowers_bone", "tall_grass_0", "flowers_lilac", "mushrooms_glow", "tall_grass_1", "decal_feathers")


def _scatter(L, spots, changed):
    kinds = LIT_BITS if changed else DARK_BITS
    for k, (x, y) in enumerate(spots):
        L.at(x, y, tile(kinds[k % len(kinds)], ground="f"))


def _moth_tree_ground(L, x, y, changed):
    """Round the foot of a moth tree: fallen cocoons on the dark side, resting moths on the other."""
    bits = ("moths_resting", "flowers_bone", "moths_resting") if changed else ("moths_cocoons", "decal_bones",
                                                                              "moths_cocoons")
    for k, (dx, dy) in enumerate(((-2, 1), (1, 1), (-1, 2))):
        cx, cy = x + dx, y + dy
        ch = L.grid.rows[cy][cx]
        if ch == "f":
            L.at(cx, cy, tile(bits[k], ground="f", sheet="outdoor"))


def _wood_end(L, sheets, number, changed, avoid, ways, floor, path):
    """A moth tree's wood, dressed, with the way its patrol or its moths take kept clear."""
    _dress(L, number, changed, avoid=avoid + ways, floor=floor, path=path, air=6 if changed else 0)
    m = MapBuilder(sheets, number, L.text(), _legend(changed), L.marks, bgm=DREAM if changed else CHASE)
    if ways:
        m.keep_free.append(("the moths' flight" if changed else "the patrol", ways))
    return m


def forest_edge(sheets, number, changed=False):
    """19 / 37: where the forest begins behind the doll house."""
    g = Grid(34, 24, "C")
    if changed:
        g.fill(12, 18, 10, 6, "f").fill(15, 9, 4, 10, "q")
    else:
        # in the dark the way up from the back door narrows to the one aisle the first figure
        # walks: follow it up as it goes, step off at the aisle's head before it comes back down
        g.fill(12, 18, 10, 6, "f").fill(15, 17, 4, 2, "q").fill(16, 12, 1, 5, "q").fill(15, 12, 3, 1, "q")
    g.fill(5, 8, 24, 4, "f").fill(5, 3, 4, 6, "q")
    g.fill(5, 0, 4, 3, "q").fill(20, 12, 8, 4, "f")
    g.fill(15, 22, 4, 2, "q")
    g.roughen("f", "C", number)
    L = Layout(g)
    for x in (15, 16, 17, 18):
        L.at(x, 23, edge("map14.tmx", "d19", ground="q"))
    for x in (5, 6, 7, 8):
        L.at(x, 0, edge("map20.tmx", "d19", ground="q"))
    if not changed:
        L.at(16, 9, obj("map19_guih_1", ground="q", solid=False))
        L.at(9, 9, obj("map19_guih_2", ground="f", solid=False))
        L.at(19, 20, obj("SavePoint", ground="f"))
        L.at(24, 13, obj("map19_note1", Prop("tree_dead", dx=-1, dy=-2)))
    else:
        L.at(24, 13, obj("map37_yifu", Prop("tree_blossom", dx=-1, dy=-2)))
    _scatter(L, [(13, 19), (20, 22), (6, 10), (26, 9), (12, 8), (21, 14), (27, 15), (7, 5)], changed)
    L.at(12, 21, prop("pine" if not changed else "tree", dy=-2, ground="f"))
    L.at(28, 10, prop("pine", dy=-2, ground="f"))
    L.entry("a", 17, 21, entry("e2", "up", ground="f"))
    L.entry("b", 6, 2, entry("d20", "down", ground="q"))
    if not changed:
        L.entry("c", 18, 21, entry("a", ground="f"))
    patrol = [(16, y) for y in range(9, 16 if changed else 17)] + [(x, 9) for x in range(9, 16)]
    _dress(L, number, changed, avoid=[(17, 21), (6, 2), (18, 21)] + patrol, floor=24 if changed else 20, path=9,
           air=5 if changed else 0)
    legend = _legend(changed)
    m = MapBuilder(sheets, number, L.text(), legend, L.marks, bgm=DREAM if changed else FOREST)
    # the way back runs off the map as wide as the ground meets the edge, not only the path
    way_back = m.meta_special[(15, 23)]
    for x in range(15, 9, -1), range(18, 24):
        for cx in x:
            if (cx, 23) not in m.meta_special and not (m.walkable(cx, 23) and m.walkable(cx, 22)):
                break
            m.meta_special[(cx, 23)] = way_back
    if not changed:
        # the two faceless ones walk 200 down and 200 right from where they stand
        m.keep_free.append(("the patrols", patrol))
    return m


def crossroads(sheets, number, changed=False):
    """20 / 36: four ways meet; on the other side a fifth opens to the north."""
    g = Grid(34, 24, "C")
    g.fill(9, 7, 16, 10, "f")
    g.fill(0, 11, 10, 3, "q").fill(24, 11, 10, 3, "q").fill(10, 11, 14, 3, "q")
    g.fill(11, 0, 3, 8, "q").fill(15, 16, 3, 8, "q").fill(15, 8, 3, 8, "q")
    if changed:
        g.fill(21, 0, 3, 8, "q")
    g.roughen("f", "C", number)
    L = Layout(g)
    for y in (11, 12, 13):
        L.at(0, y, edge("map21.tmx", "d20", ground="q"))
        L.at(33, y, edge("map23.tmx", "d20", ground="q"))
    for x in (11, 12, 13):
        L.at(x, 0, edge("map22.tmx", "d20", ground="q"))
    for x in (15, 16, 17):
        L.at(x, 23, edge("map19.tmx", "d20", ground="q"))
    if changed:
        for x in (21, 22, 23):
            L.at(x, 0, edge("map33.tmx", "d36", ground="q"))
        L.at(18, 10, obj("map36_paizi", Prop("fence_post"), ground="f"))
    else:
        L.at(18, 10, obj("map20_paizi", Prop("fence_post"), ground="f"))
        L.at(11, 15, obj("SavePoint", ground="f"))
    for x, y in ((9, 9), (22, 9), (9, 16), (22, 16)):
        L.at(x, y, prop("tree_blossom" if changed else "tree_dead", dy=-2, ground="f"))
    _scatter(L, [(13, 8), (19, 15), (12, 14), (20, 8), (4, 10), (28, 14)], changed)
    L.entry("a", 1, 12, entry("d21", "right", ground="q"))
    L.entry("b", 12, 1, entry("d22", "down", ground="q"))
    L.entry("c", 32, 12, entry("d23", "left", ground="q"))
    L.entry("d", 16, 22, entry("d19", "up", ground="q"))
    if changed:
        L.entry("e", 22, 1, entry("d33", "down", ground="q"))
    else:
        L.entry("e", 12, 15, entry("a", ground="f"))
    _dress(L, number, changed, avoid=[(1, 12), (12, 1), (32, 12), (16, 22), (22, 1), (12, 15), (18, 10)], floor=20,
           path=12, air=6 if changed else 0)
    return MapBuilder(sheets, number, L.text(), _legend(changed), L.marks, bgm=DREAM if changed else FOREST)


def west_wood(sheets, number, changed=False):
    """21 / 24: the west wood and its moth tree; you come in from the east."""
    if not changed:
        return _dark_west_wood(sheets, number)
    g = Grid(32, 20, "C")
    g.fill(24, 8, 8, 4, "q").fill(6, 4, 20, 12, "f")
    g.roughen("f", "C", number)
    L = Layout(g)
    for y in (8, 9, 10, 11):
        L.at(31, y, edge("map20.tmx", "d21", ground="q"))
    L.at(8, 8, prop("tree_blossom" if changed else "tree_cocoon", dy=-2, ground="f"))
    L.at(9, 8, obj("map24_shu" if changed else "map21_shu", ground="f"))
    if changed:
        L.at(16, 6, obj("map24_fly1", ground="f", solid=False))
        L.at(17, 11, obj("map24_fly2", ground="f", solid=False))
        # the cliff with the bells; the rock waits above the spot where one stands to ring them
        L.at(20, 4, obj("map24_yabi", Prop("cliff"), ground="f"))
        L.at(21, 4, [Ground("f"), Solid(True)])
        L.at(20, 2, obj("stone", ground="f", solid=False))
        L.at(12, 13, obj("map24_note1", Prop("stump"), ground="f"))
    else:
        L.at(15, 5, obj("map21_guih_1", ground="f", solid=False))
    for x, y in ((6, 14), (22, 14), (24, 6), (13, 6)):
        L.at(x, y, prop("pine", dy=-2, ground="f"))
    _scatter(L, [(11, 11), (19, 9), (8, 12), (22, 10), (14, 14), (25, 13)], changed)
    _moth_tree_ground(L, 9, 8, changed)
    L.entry("a", 30, 9, entry("d20", "left", ground="q"))
    if changed:
        L.entry("b", 11, 8, entry("b", "right", ground="f"))
        ways = [(16, y) for y in range(5, 8)] + [(x, 11) for x in range(17, 21)] + [(20, 3), (20, 5)]
    else:
        ways = [(15, y) for y in range(5, 12)]
    return _wood_end(L, sheets, number, changed, [(30, 9), (11, 8), (9, 9), (20, 5)], ways,
                     floor=26 if changed else 18, path=4)


def north_wood(sheets, number, changed=False):
    """22 / 35: the north wood and its moth tree; you come in from the south."""
    if not changed:
        return _dark_north_wood(sheets, number)
    g = Grid(30, 24, "C")
    g.fill(13, 16, 4, 8, "q").fill(5, 3, 20, 14, "f")
    g.roughen("f", "C", number)
    L = Layout(g)
    for x in (13, 14, 15, 16):
        L.at(x, 23, edge("map20.tmx", "d22", ground="q"))
    L.at(14, 6, prop("tree_blossom" if changed else "tree_cocoon", dy=-2, ground="f"))
    L.at(15, 7, obj("map35_shu" if changed else "map22_shu", ground="f"))
    L.at(15, 6, [Ground("f"), Solid(True)])
    if changed:
        L.at(9, 8, obj("map35_fly1", ground="f", solid=False))
        L.at(12, 11, obj("map35_fly2", ground="f", solid=False))
        L.at(21, 6, obj("map35_mogu", Tile("mushrooms_glow", sheet="outdoor"), ground="f"))
        L.at(7, 14, obj("map35_note1", Prop("stump"), ground="f"))
    else:
        L.at(22, 10, obj("map22_guih_1", ground="f", solid=False))
    for x, y in ((5, 6), (22, 15), (6, 16), (20, 4)):
        L.at(x, y, prop("pine", dy=-2, ground="f"))
    _scatter(L, [(9, 12), (18, 13), (11, 5), (23, 9), (16, 14), (8, 4)], changed)
    _moth_tree_ground(L, 15, 8, changed)
    L.entry("a", 14, 22, entry("d20", "up", ground="q"))
    if changed:
        L.entry("b", 15, 9, entry("b", "down", ground="f"))
        ways = [(9, y) for y in range(7, 10)] + [(x, 11) for x in range(12, 16)]
    else:
        ways = [(x, 10) for x in range(16, 23)]
    return _wood_end(L, sheets, number, changed, [(14, 22), (15, 9), (21, 7)], ways, floor=28 if changed else 20,
                     path=5)


def east_wood(sheets, number, changed=False):
    """23 / 25: the east wood and its moth tree; you come in from the west."""
    if not changed:
        return _dark_east_wood(sheets, number)
    g = Grid(32, 22, "C")
    g.fill(0, 9, 8, 4, "q").fill(7, 3, 20, 16, "f")
    g.roughen("f", "C", number)
    L = Layout(g)
    for y in (9, 10, 11, 12):
        L.at(0, y, edge("map20.tmx", "d23", ground="q"))
    L.at(21, 9, prop("tree_blossom" if changed else "tree_cocoon", dy=-2, ground="f"))
    L.at(22, 10, obj("map25_shu" if changed else "map23_shu", ground="f"))
    if changed:
        L.at(16, 16, obj("xiaoxiong", Tile("tall_grass_1", "building", sheet="outdoor"), ground="f"))
        L.at(10, 5, obj("map25_note1", Prop("stump"), ground="f"))
    else:
        L.at(14, 16, obj("map23_guih_1", ground="f", solid=False))
    for x, y in ((8, 16), (24, 16), (25, 5), (11, 7)):
        L.at(x, y, prop("pine", dy=-2, ground="f"))
    _scatter(L, [(12, 12), (18, 6), (9, 13), (20, 14), (15, 8), (23, 13)], changed)
    _moth_tree_ground(L, 22, 11, changed)
    L.entry("a", 1, 10, entry("d20", "right", ground="q"))
    if changed:
        L.entry("b", 20, 11, entry("b", "left", ground="f"))
        ways = []
    else:
        ways = [(14, y) for y in range(10, 17)]
    return _wood_end(L, sheets, number, changed, [(1, 10), (20, 11), (16, 16), (10, 6)], ways,
                     floor=28 if changed else 20, path=4)


# ---------------------------------------------------------------------------------------------
# The dark sides: the way to each moth tree runs down the one aisle its faceless one walks. A
# figure touches whoever comes within 22 units of its feet, so the aisle is a single tile wide
# (two rows where the figure walks across, its feet on the line between them): the player waits
# beside the aisle's end, follows the figure in as it walks away, and leaves by the side opening
# halfway before it turns back. The map lint checks that no way round the aisle remains.
# ---------------------------------------------------------------------------------------------
def _dark_wood(sheets, number, size, grounds, aisle, way_out, tree, figure, entry_at, pines, bits, ways,
               clear, floor, path):
    """A dark wood from its parts: `grounds` and `aisle` are (x, y, w, h, ground) fills (the aisle
    laid before the edges are roughened, so that nothing bites a way round it); `way_out` the exit
    cells to the crossroads; `tree` the cocoon tree's prop cell, its object cell, a cell it blocks
    besides and the foot where its cocoons lie; `figure` the patrol's start; `entry_at` the
    arrival and its facing; `clear` the cells the undergrowth keeps away from."""
    g = Grid(size[0], size[1], "C")
    for x, y, w, h, ch in grounds + aisle:
        g.fill(x, y, w, h, ch)
    g.roughen("f", "C", number)
    L = Layout(g)
    for x, y in way_out:
        L.at(x, y, edge("map20.tmx", "d%d" % number, ground="q"))
    (px, py), (tx, ty), blocked, foot = tree
    L.at(px, py, prop("tree_cocoon", dy=-2, ground="f"))
    L.at(tx, ty, obj("map%d_shu" % number, ground="f"))
    if blocked:
        L.at(blocked[0], blocked[1], [Ground("f"), Solid(True)])
    L.at(figure[0], figure[1], obj("map%d_guih_1" % number, ground="q", solid=False))
    for x, y in pines:
        L.at(x, y, prop("pine", dy=-2, ground="f"))
    _scatter(L, bits, False)
    _moth_tree_ground(L, foot[0], foot[1], False)
    (ex, ey), facing = entry_at
    L.entry("a", ex, ey, entry("d20", facing, ground="q"))
    return _wood_end(L, sheets, number, False, clear, ways, floor=floor, path=path)


def _dark_west_wood(sheets, number):
    """21: the figure walks 200 down the aisle from its top and back. In from the east, along the
    aisle from its top to the opening west, halfway down."""
    return _dark_wood(sheets, number, (32, 20), [(24, 8, 8, 4, "q"), (18, 5, 7, 9, "f"), (5, 5, 8, 10, "f")],
                      [(16, 4, 1, 8, "q"), (17, 4, 2, 1, "q"), (10, 8, 6, 1, "q")],
                      [(31, y) for y in (8, 9, 10, 11)], ((8, 8), (9, 8), None, (9, 8)), (16, 4),
                      ((30, 9), "left"), [(6, 13), (22, 12), (23, 6), (11, 12)],
                      [(11, 10), (20, 9), (7, 12), (22, 10), (6, 6), (21, 7)], [(16, y) for y in range(4, 12)],
                      [(30, 9), (9, 9), (17, 4), (15, 8)], floor=16, path=4)


def _dark_north_wood(sheets, number):
    """22: the figure walks 200 west along the aisle from its east end and back. Up from the south,
    into the aisle at its west end, out of it northwards halfway along. The aisle is two rows high:
    the figure's feet walk the line between them."""
    return _dark_wood(sheets, number, (30, 24), [(13, 18, 4, 6, "q"), (8, 13, 13, 5, "f"), (8, 3, 14, 6, "f")],
                      [(16, 10, 7, 2, "q"), (16, 12, 1, 1, "q"), (19, 8, 1, 2, "q")],
                      [(x, 23) for x in (13, 14, 15, 16)], ((14, 6), (15, 7), (15, 6), (15, 8)), (22, 10),
                      ((14, 22), "up"), [(9, 6), (20, 16), (10, 16), (21, 5)],
                      [(12, 14), (18, 14), (11, 4), (17, 4), (9, 8), (13, 15)],
                      [(x, y) for x in range(16, 23) for y in (10, 11)], [(14, 22), (16, 12), (19, 9), (15, 8)],
                      floor=18, path=5)


def _dark_east_wood(sheets, number):
    """23: the figure walks 200 up the aisle from its foot and back, facing the way it came. In from
    the west, into the aisle at its foot, out of it eastwards halfway up."""
    return _dark_wood(sheets, number, (32, 22), [(0, 9, 8, 4, "q"), (5, 13, 7, 6, "f"), (18, 5, 9, 11, "f")],
                      [(14, 9, 1, 9, "q"), (12, 17, 2, 1, "q"), (15, 12, 3, 1, "q")],
                      [(0, y) for y in (9, 10, 11, 12)], ((21, 9), (22, 10), None, (22, 11)), (14, 16),
                      ((1, 10), "right"), [(6, 16), (25, 14), (24, 6), (10, 15)],
                      [(7, 14), (20, 13), (9, 17), (23, 12), (19, 7), (25, 9)], [(14, y) for y in range(9, 18)],
                      [(1, 10), (13, 17), (15, 12), (22, 11)], floor=18, path=4)
