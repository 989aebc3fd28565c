"""The 39 maps."""
from legends import house
from mapkit import Entry, Exit, Ground, MapBuilder, Obj, Prop, Tile

ALL = {}


def define(number):
    def wrap(fn):
        ALL[number] = fn
        return fn
    return wrap


@define(1)
def map01(sheets):
    layout = """
###########
#|||||||||#
#||A||||||#
#.........#
#...1.....#
#....a....#
###########
"""
    marks = {
        "A": [Ground("|"), Exit("map02.tmx", "a"), Prop("door_wood", dy=-1)],
        "1": [Obj("map01_tsw"), Prop("table_small")],
        "a": Entry("a", "up"),
    }
    return MapBuilder(sheets, 1, layout, house(), marks, bgm="bgm_house.mp3")
