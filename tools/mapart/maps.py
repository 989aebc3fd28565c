"""The 39 maps, by number."""
import maps_beyond as B
import maps_dream as D
import maps_end as E
import maps_forest as F
import maps_house as H

ALL = {
    1: H.map01, 2: H.corridor_up, 3: H.kitchen, 4: H.study, 5: H.hall, 6: H.nursery, 7: H.storeroom,
    8: H.cellar_room, 9: H.garden,
    10: B.road_scene, 11: B.road, 12: B.fog_field, 13: B.barn, 14: B.chapel, 15: B.girls_room,
    16: B.locked_room, 17: B.window_scene,
    18: lambda s: B.empty_scene(s, 18, "bgm_sad.mp3"),
    19: lambda s: F.forest_edge(s, 19), 20: lambda s: F.crossroads(s, 20),
    21: lambda s: F.north_path(s, 21), 22: lambda s: F.east_path(s, 22), 23: lambda s: F.south_path(s, 23),
    24: lambda s: F.north_path(s, 24, True), 25: lambda s: F.south_path(s, 25, True),
    26: D.threshold, 27: lambda s: D.verdict(s, 27, "kind"), 28: D.mirrors, 29: D.piano_walk, 30: D.court,
    31: D.sixth_scene, 32: lambda s: D.verdict(s, 32, "harsh"),
    33: E.bears, 34: E.corridor_home,
    35: lambda s: F.east_path(s, 35, True), 36: lambda s: F.crossroads(s, 36, True),
    37: lambda s: F.forest_edge(s, 37, True),
    38: E.sisters_room, 39: E.morning,
}
