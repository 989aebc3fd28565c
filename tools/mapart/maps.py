"""The 39 maps, by number."""
import maps_dream as D
import maps_forest as F
import maps_house as H
import maps_lake as K
import maps_village as V

ALL = {
    1: H.front_yard, 2: H.living_room, 3: H.kitchen, 4: H.corridor, 5: H.sun_room, 6: H.ningnings_room,
    7: H.cellar_hole, 8: H.tool_shed, 9: H.backyard,
    10: V.by_the_car, 11: V.lane, 12: V.orchard, 13: V.dollmakers_yard, 14: V.dolls_room, 15: V.girls_room,
    16: V.doll_hall, 17: V.frozen_pond, 18: V.lost_scene,
    19: lambda s: F.forest_edge(s, 19), 20: lambda s: F.crossroads(s, 20), 21: lambda s: F.west_wood(s, 21),
    22: lambda s: F.north_wood(s, 22), 23: lambda s: F.east_wood(s, 23), 24: lambda s: F.west_wood(s, 24, True),
    25: lambda s: F.east_wood(s, 25, True),
    26: D.living_room_then, 27: D.dream_breaks, 28: D.her_room_then, 29: D.dusk, 30: D.way_home,
    31: D.staying, 32: D.dinner,
    33: K.bears_clearing, 34: K.moth_hut, 35: lambda s: F.north_wood(s, 35, True),
    36: lambda s: F.crossroads(s, 36, True), 37: lambda s: F.forest_edge(s, 37, True),
    38: K.moth_lake, 39: K.dawn_yard,
}
