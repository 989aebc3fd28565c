"""The dream: islands in the stars, the hall of mirrors, the piano, the court, and its verdicts."""

from grid import Grid, Layout
from legends import dream
from mapkit import Exit, Ground, MapBuilder, Obj, Prop, Tile
from marks import entry, obj, prop, tile

DREAM = "bgm_dream.mp3"


def _stars(w, h):
    return Grid(w, h, "*")


def _dream_door(L, x, y, target, door_name, ground="o", lock=None, text=None):
    """A door standing on its own: the mark is the cell in front of which the player stops."""
    L.at(x, y - 1, [Ground(ground), Prop("lone_door", dy=-1)])
    L.at(x, y, [Ground(ground), Exit(target, door_name, 2, lock, text)])


def threshold(sheets):
    """Where the dream begins: an island with two doors, and a moon that watches."""
    g = _stars(32, 20)
    g.fill(4, 8, 24, 6, "o").fill(13, 13, 6, 5, "o").fill(7, 4, 6, 5, "l").fill(19, 4, 6, 5, "l")
    L = Layout(g)
    L.at(14, 1, prop("moon", ground="*"))
    _dream_door(L, 9, 6, "map28.tmx", "a", ground="l")
    _dream_door(L, 22, 6, "map29.tmx", "a", ground="l")
    L.at(6, 10, prop("giant_candle", dy=-1))
    L.at(25, 10, prop("giant_candle", dy=-1))
    L.at(15, 10, obj("map26_note1", Prop("melted_clock")))
    L.at(11, 12, tile("threads_0"))
    L.at(20, 9, tile("threads_1"))
    L.at(17, 15, obj("SavePoint"))
    L.entry("a", 15, 16, entry("a", "up"))
    L.entry("b", 9, 7, entry("b", "down", ground="l"))
    L.entry("c", 22, 7, entry("c", "down", ground="l"))
    return MapBuilder(sheets, 26, L.text(), dream(), L.marks, bgm=DREAM)


def mirrors(sheets):
    """The hall of mirrors: every mirror shows the room a little wrong."""
    g = Grid(30, 14, "*").room(2, 0, 26, 14, face="|", floor="y")
    L = Layout(g)
    L.at(14, 13, [Ground("y"), Exit("map26.tmx", "b", 2), Tile("dfloor_glass", "floor", sheet="dream")])
    L.at(15, 13, [Ground("y"), Exit("map26.tmx", "b", 2), Tile("dfloor_glass", "floor", sheet="dream")])
    L.at(24, 2, [Ground("|"), Exit("map30.tmx", "a", 2), Prop("door_open", dy=-1, sheet="house")])
    for x in (5, 8, 11, 17, 20):
        L.at(x, 2, prop("mirror", dy=-1, ground="|"))
    L.at(14, 2, obj("map28_mirror", Prop("mirror", dy=-1, sheet="house"), ground="|"))
    L.at(6, 8, prop("chess_king", dy=-1))
    L.at(22, 8, prop("chess_king", dy=-1))
    L.at(10, 10, tile("hands"))
    L.at(19, 6, tile("hands"))
    L.at(26, 10, obj("map28_note1", Prop("melted_clock")))
    L.entry("a", 14, 12, entry("a", "up"))
    L.entry("b", 24, 3, entry("b", "down"))
    return MapBuilder(sheets, 28, L.text(), dream(), L.marks, bgm=DREAM)


def piano_walk(sheets):
    """A path of piano keys over nothing. One of its doors should not be opened."""
    g = _stars(34, 16)
    g.fill(2, 10, 30, 3, "k").fill(2, 4, 6, 7, "o").fill(26, 4, 6, 7, "o")
    L = Layout(g)
    L.at(16, 13, [Ground("k"), Exit("map26.tmx", "c", 2)])
    L.at(16, 14, [Ground("k")])
    _dream_door(L, 4, 5, "map31.tmx", "a")
    L.at(28, 6, obj("map29_note1", Prop("scales")))
    L.at(12, 8, prop("balloon", dy=-1, ground="*"))
    L.at(21, 8, prop("balloon", dy=-1, ground="*"))
    L.at(29, 9, prop("giant_candle", dy=-1))
    L.entry("a", 16, 12, entry("a", "up", ground="k"))
    return MapBuilder(sheets, 29, L.text(), dream(), L.marks, bgm=DREAM)


def court(sheets):
    """The court: the throne, the scales, the eye. The door behind the throne is the verdict."""
    g = Grid(30, 16, "*").room(3, 0, 24, 16, face="|", floor="x")
    L = Layout(g)
    L.at(14, 15, [Ground("x"), Exit("map28.tmx", "b", 2)])
    L.at(15, 15, [Ground("x"), Exit("map28.tmx", "b", 2)])
    L.at(14, 3, [Prop("throne"), Obj("map30_throne", 0, 1)])
    L.at(9, 1, prop("big_eye", ground="|"))
    L.at(19, 1, prop("big_eye", ground="|"))
    L.at(24, 2, [Ground("|"), Exit("dream_judge", "a", 2), Prop("door_red", dy=-1, sheet="house")])
    L.at(10, 6, prop("scales", dy=-1))
    L.at(19, 6, prop("scales", dy=-1))
    for y in (8, 11):
        for x in (6, 9, 19, 22):
            L.at(x, y, prop("chess_king", dy=-1))
    L.at(5, 13, obj("map30_note1", Prop("melted_clock")))
    L.entry("a", 14, 14, entry("a", "up"))
    return MapBuilder(sheets, 30, L.text(), dream(), L.marks, bgm=DREAM)


def verdict(sheets, number, kind):
    """After the verdict: kindly (27) a lilac island leads on; harshly (32) the way is longer."""
    g = _stars(32, 18)
    if kind == "kind":
        g.fill(6, 6, 20, 8, "l").fill(13, 2, 6, 5, "l")
    else:
        g.fill(2, 12, 8, 4, "x").fill(8, 12, 18, 2, "o").fill(24, 3, 4, 11, "o").fill(12, 3, 14, 3, "o")
        g.fill(12, 3, 3, 8, "o")
    L = Layout(g)
    if kind == "kind":
        _dream_door(L, 16, 3, "map33.tmx", "a", ground="l")
        L.at(10, 9, prop("giant_candle", dy=-1))
        L.at(21, 9, prop("giant_candle", dy=-1))
        L.at(15, 11, obj("map27_note1", Prop("melted_clock")))
        L.entry("a", 16, 12, entry("a", "up", ground="l"))
    else:
        _dream_door(L, 13, 9, "map33.tmx", "a")
        L.at(6, 13, tile("hands"))
        L.at(17, 12, tile("threads_0"))
        L.at(25, 6, tile("hands"))
        L.at(20, 4, obj("map32_note1", Prop("melted_clock")))
        L.entry("a", 3, 13, entry("a", "right", ground="x"))
    return MapBuilder(sheets, number, L.text(), dream(), L.marks, bgm=DREAM)


def sixth_scene(sheets):
    """The sixth ending shows no map."""
    g = _stars(22, 13).fill(6, 4, 10, 5, "o")
    L = Layout(g)
    L.entry("a", 10, 6, entry("a", "down"))
    return MapBuilder(sheets, 31, L.text(), dream(), L.marks, bgm=DREAM)
