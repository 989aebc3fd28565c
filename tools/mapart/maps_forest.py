"""The dark forest past the second door, the figures that walk in it, and how it changes."""

from grid import Grid, Layout
from legends import outdoor
from mapkit import Exit, Ground, MapBuilder, Obj, Prop
from marks import edge, entry, obj, prop, tile

CHASE = "bgm_chase.mp3"


def _woods(w, h):
    return Grid(w, h, "C")


def _trees(L, spots, kinds=("pine", "tree_dead", "tree")):
    for k, (x, y) in enumerate(spots):
        L.at(x, y, prop(kinds[k % len(kinds)], dy=-2, ground="f"))


def _decals(L, spots):
    names = ("decal_roots", "mushrooms", "decal_leaves", "tall_grass_0", "decal_stones", "tall_grass_1")
    for k, (x, y) in enumerate(spots):
        L.at(x, y, tile(names[k % len(names)], ground="f"))


def forest_edge(sheets, number, changed=False):
    """Where the forest begins (19), and the same place once the three shadows are gone (37)."""
    g = _woods(36, 24)
    g.fill(2, 17, 12, 5, "f").fill(5, 4, 3, 14, "q").fill(5, 4, 26, 3, "q").fill(28, 0, 3, 7, "q")
    g.fill(12, 8, 14, 6, "f").fill(14, 6, 3, 12, "f")
    g.fill(6, 19, 3, 5, "q")
    L = Layout(g)
    for x in (28, 29, 30):
        L.at(x, 0, edge("map20.tmx", "a", ground="q"))
    for x in (6, 7, 8):
        L.at(x, 23, [Ground("C")])
    if not changed:
        L.at(6, 4, obj("map19_guih_1", ground="q"))
        L.at(12, 9, obj("map19_guih_2", ground="f"))
        L.at(3, 18, obj("SavePoint", ground="f"))
    else:
        L.at(3, 18, obj("SavePoint", ground="f"))
        L.at(20, 10, obj("map37_grave", Prop("grave_cross"), ground="f"))
    _trees(L, [(3, 21), (12, 21), (19, 12), (24, 12), (10, 12)])
    _decals(L, [(4, 19), (9, 18), (13, 10), (22, 9), (16, 15), (7, 10), (24, 5), (18, 5)])
    L.at(15, 16, obj("map%02d_note1" % number, Prop("stump"), ground="f"))
    L.entry("a", 7, 19, entry("a", "up", ground="q"))
    L.entry("b", 29, 1, entry("b", "down", ground="q"))
    legend = outdoor("forest")
    if changed:
        legend["f"] = dict(legend["z"])
    return MapBuilder(sheets, number, L.text(), legend, L.marks, bgm="bgm_forest.mp3" if changed else CHASE)


def crossroads(sheets, number, changed=False):
    """Four ways meet in a clearing (20); once the shadows are gone a door stands in it (36)."""
    g = _woods(34, 24)
    g.fill(10, 7, 14, 10, "f")
    g.fill(0, 11, 11, 3, "q").fill(15, 0, 3, 8, "q").fill(23, 11, 11, 3, "q").fill(15, 16, 3, 8, "q")
    g.fill(12, 11, 10, 3, "q").fill(15, 8, 3, 8, "q")
    L = Layout(g)
    for y in (11, 12, 13):
        L.at(0, y, edge("map19.tmx", "b", ground="q"))
        L.at(33, y, edge("map22.tmx", "a", ground="q"))
    for x in (15, 16, 17):
        L.at(x, 0, edge("map21.tmx", "a", ground="q"))
        L.at(x, 23, edge("map23.tmx", "a", ground="q"))
    _trees(L, [(11, 9), (21, 9), (11, 16), (21, 16)], kinds=("tree_dead", "pine"))
    _decals(L, [(13, 8), (19, 15), (12, 14), (20, 8), (4, 10), (28, 14)])
    if changed:
        L.at(16, 9, [Ground("f"), Prop("lone_door", dy=-1, sheet="dream")])
        L.at(16, 10, [Ground("f"), Exit("map26.tmx", "a", 2)])
        L.at(13, 13, obj("map36_note1", Prop("stump"), ground="q"))
    else:
        L.at(13, 13, obj("map20_note1", Prop("stump"), ground="q"))
        L.at(19, 9, obj("map20_sign", Prop("fence_post"), ground="f"))
    L.entry("a", 1, 12, entry("a", "right", ground="q"))
    L.entry("b", 16, 1, entry("b", "down", ground="q"))
    L.entry("c", 32, 12, entry("c", "left", ground="q"))
    L.entry("d", 16, 22, entry("d", "up", ground="q"))
    legend = outdoor("forest")
    if changed:
        legend["f"] = dict(legend["z"])
    return MapBuilder(sheets, number, L.text(), legend, L.marks, bgm="bgm_forest.mp3" if changed else CHASE)


def north_path(sheets, number, changed=False):
    """The northern way (21); when its shadow is gone it glows with lights (24)."""
    g = _woods(30, 26)
    g.fill(13, 16, 4, 10, "q").fill(6, 6, 18, 11, "f").fill(9, 2, 12, 5, "f")
    L = Layout(g)
    for x in (13, 14, 15, 16):
        L.at(x, 25, edge("map20.tmx", "b", ground="q"))
    if changed:
        L.at(10, 8, obj("map24_fly1", ground="f"))
        L.at(16, 11, obj("map24_fly2", ground="f"))
        L.at(19, 4, obj("map24_note1", Prop("stump"), ground="f"))
    else:
        L.at(9, 6, obj("map21_guih_1", ground="f"))
        L.at(15, 4, obj("map21_shadow", Prop("rock_2"), ground="f"))
    _trees(L, [(7, 15), (22, 15), (11, 4), (20, 8)])
    _decals(L, [(8, 10), (18, 13), (13, 8), (21, 12), (12, 14)])
    L.entry("a", 14, 24, entry("a", "up", ground="q"))
    if changed:
        L.entry("b", 15, 6, entry("b", "down", ground="f"))
    legend = outdoor("forest")
    if changed:
        legend["f"] = dict(legend["g"])
    return MapBuilder(sheets, number, L.text(), legend, L.marks, bgm="bgm_dream.mp3" if changed else CHASE)


def east_path(sheets, number, changed=False):
    """The eastern way (22), along a black pond; changed, the fireflies come (35)."""
    g = _woods(34, 20)
    g.fill(0, 8, 10, 4, "q").fill(9, 4, 20, 12, "f").fill(14, 13, 8, 3, "w")
    L = Layout(g)
    for y in (8, 9, 10, 11):
        L.at(0, y, edge("map20.tmx", "c", ground="q"))
    if changed:
        L.at(16, 6, obj("map35_fly1", ground="f"))
        L.at(19, 9, obj("map35_fly2", ground="f"))
        L.at(26, 6, obj("map35_note1", Prop("stump"), ground="f"))
    else:
        L.at(25, 9, obj("map22_guih_1", ground="f"))
        L.at(26, 5, obj("map22_shadow", Prop("rock_0"), ground="f"))
        L.at(12, 5, obj("stone", ground="f"))
    _trees(L, [(11, 15), (25, 15), (20, 6), (28, 12)])
    _decals(L, [(10, 6), (15, 8), (23, 12), (27, 8), (13, 11), (18, 5)])
    L.entry("a", 1, 9, entry("a", "right", ground="q"))
    if changed:
        L.entry("b", 24, 7, entry("b", "left", ground="f"))
    legend = outdoor("forest")
    if changed:
        legend["f"] = dict(legend["g"])
    return MapBuilder(sheets, number, L.text(), legend, L.marks, bgm="bgm_dream.mp3" if changed else CHASE)


def south_path(sheets, number, changed=False):
    """The southern way (23), down into a hollow; changed, the hollow is quiet (25)."""
    g = _woods(30, 26)
    g.fill(13, 0, 4, 9, "q").fill(5, 8, 20, 14, "f")
    L = Layout(g)
    for x in (13, 14, 15, 16):
        L.at(x, 0, edge("map20.tmx", "d", ground="q"))
    if changed:
        L.at(15, 18, obj("map25_note1", Prop("stump"), ground="f"))
        L.at(9, 12, obj("map25_grave", Prop("grave_broken"), ground="f"))
    else:
        L.at(20, 19, obj("map23_guih_1", ground="f"))
        L.at(14, 19, obj("map23_shadow", Prop("rock_1"), ground="f"))
    _trees(L, [(7, 12), (23, 12), (10, 20), (19, 15), (6, 19)])
    _decals(L, [(8, 14), (18, 10), (21, 16), (12, 17), (16, 12)])
    L.entry("a", 14, 1, entry("a", "down", ground="q"))
    if changed:
        L.entry("b", 14, 16, entry("b", "down", ground="f"))
    legend = outdoor("forest")
    if changed:
        legend["f"] = dict(legend["g"])
    return MapBuilder(sheets, number, L.text(), legend, L.marks, bgm="bgm_dream.mp3" if changed else CHASE)
