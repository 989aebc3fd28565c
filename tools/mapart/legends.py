"""What the layout characters lay down, by kind of place."""

WOOD = ["floor_wood_0", "floor_wood_1", "floor_wood_2", "floor_wood_3"]
DARK = ["floor_dark_0", "floor_dark_1", "floor_dark_2"]
PARQUET = ["floor_parquet_0", "floor_parquet_1"]
TILES = ["floor_tile_0", "floor_tile_0", "floor_tile_2", "floor_tile_1"]


def face(style, sheet="house", stains=0.12):
    return {"kind": "face", "style": "face_" + style, "variants": 3, "stains": stains, "sheet": sheet}


def floor(tiles, sheet="house", **kw):
    d = {"kind": "floor", "tiles": tiles, "sheet": sheet}
    d.update(kw)
    return d


def house(wall="lilac", wall2="plaster", main=None, second=None, third=None):
    """Inside the house. '#' wall top, '|' and '!' two wallpapers, '.' ',' ':' three floors."""
    return {
        "_floor": ".",
        " ": {"kind": "void"},
        "#": {"kind": "top", "sheet": "house"},
        "|": face(wall),
        "!": face(wall2),
        ".": floor(main or WOOD),
        ",": floor(second or DARK),
        ":": floor(third or TILES),
        ";": floor(PARQUET),
    }


def cellar():
    return {
        "_floor": ".",
        " ": {"kind": "void"},
        "#": {"kind": "top", "sheet": "house"},
        "|": {"kind": "face", "style": "face_cellar", "variants": 2, "stains": 0.15, "sheet": "cellar"},
        "!": {"kind": "face", "style": "face_brick", "variants": 2, "stains": 0.15, "sheet": "cellar"},
        ".": floor(["flag_0", "flag_1", "flag_2", "flag_3"] * 3 + ["flag_wet", "flag_moss_0", "flag_moss_1", "flag_crack"],
                   "cellar"),
        ",": {"kind": "auto", "prefix": "earthflag_%d", "joins": [",", "#", "|", "!"], "sheet": "cellar",
              "full": ["earth_0", "earth_1"]},
        ":": floor(DARK),
        "~": {"kind": "auto", "prefix": "pit_%d", "joins": ["~"], "sheet": "cellar", "solid": True},
    }


GRASS = ["grass_0", "grass_1", "grass_2", "grass_3"]
FOREST = ["forest_0", "forest_1", "forest_2"]


GRASS_MORE = ["grass_clover_0", "grass_clover_1", "grass_tufts_0", "grass_tufts_1"]
GRASS_RAIN = GRASS_MORE + ["grass_wet_0", "grass_wet_1", "grass_wet_0"]
FOREST_MORE = ["forest_leaves_0", "forest_leaves_1", "forest_needles_0", "forest_needles_1", "forest_moss_0",
               "forest_moss_1", "forest_earth_0", "forest_earth_1"]


def outdoor(ground="garden", rain=False):
    """Outside. 'g' grass, 'f' forest floor, 'p' path, 'q' forest path, 'w' pond, 'C' the forest
    roof (blocks the way), 'h' house siding, 'r' roof, 'R' its ridge, 'v' its eave, '#' a wall top,
    'z' dead grass, '.' bare dirt."""
    base = GRASS if ground == "garden" else FOREST
    return {
        "_floor": "g" if ground == "garden" else "f",
        " ": {"kind": "void"},
        "#": {"kind": "top", "sheet": "house"},
        "g": floor(GRASS, "outdoor", extra=GRASS_RAIN if rain else GRASS_MORE, share=0.3 if rain else 0.22),
        "f": floor(FOREST, "outdoor", extra=FOREST_MORE, share=0.3),
        "z": {"kind": "auto", "prefix": "grassdead_%d", "against": "g", "sheet": "outdoor",
              "full": ["grass_dead", "grass_dead", "grass_dead", "dirt_0"]},
        "p": {"kind": "auto", "prefix": "path_%d", "joins": ["p"], "sheet": "outdoor",
              "full": ["path_0"] * 5 + ["path_var_0", "path_var_1", "path_var_2", "path_var_3"]},
        "q": {"kind": "auto", "prefix": "fpath_%d", "joins": ["q"], "sheet": "outdoor",
              "full": ["fpath_0"] * 4 + ["fpath_var_0", "fpath_var_1", "fpath_var_2", "fpath_var_3"]},
        "w": {"kind": "auto", "prefix": "pond_%d", "joins": ["w"], "sheet": "outdoor", "solid": True,
              "full": ["water_0", "water_1"]},
        "C": {"kind": "auto", "prefix": "canopy_%d", "joins": ["C", " "], "sheet": "outdoor", "solid": True,
              "layer": "building", "under": base, "edges": "canopy_e%d_%d"},
        "W": {"kind": "top", "sheet": "outdoor", "prefix": "gwall_%d"},
        "_gloom": "C ",
        "h": {"kind": "face", "style": "siding", "variants": 2, "stains": 0.3, "sheet": "outdoor"},
        "r": floor(["roof_field"], "outdoor", solid=True),
        "R": floor(["roof_ridge"], "outdoor", solid=True),
        "v": floor(["roof_eave"], "outdoor", solid=True),
        ".": floor(["dirt_0", "dirt_1"], "outdoor"),
        "b": {"kind": "face", "style": "face_brick", "variants": 2, "stains": 0.2, "sheet": "cellar"},
        "i": {"kind": "auto", "prefix": "iceshore_%d", "joins": ["i"], "sheet": "outdoor",
              "full": ["ice_plain_0", "ice_plain_1"]},
    }


def dream():
    """The dream. '*' stars (no way on), 'o' checkered island, 'l' lilac island, 'x' flesh,
    'y' glass, 'k' piano keys, '|' curtain, '!' lilac wall, '#' wall top."""
    return {
        "_floor": "o",
        " ": {"kind": "void"},
        "*": floor(["stars_0", "stars_1", "stars_2"], "dream", solid=True),
        "#": {"kind": "top", "sheet": "house"},
        "o": {"kind": "auto", "prefix": "island_checker_%d", "joins": ["o", "l", "x", "y", "k", "|", "!", "#"],
              "sheet": "dream", "full": ["dfloor_checker"]},
        "l": {"kind": "auto", "prefix": "island_lilac_%d", "joins": ["o", "l", "x", "y", "k", "|", "!", "#"],
              "sheet": "dream", "full": ["dfloor_lilac"]},
        "x": floor(["dfloor_flesh"], "dream"),
        "y": floor(["dfloor_glass"], "dream"),
        "k": floor(["dfloor_keys"], "dream"),
        "|": {"kind": "face", "style": "curtain", "variants": 1, "sheet": "dream"},
        "!": {"kind": "face", "style": "face_lilac", "variants": 1, "sheet": "dream"},
    }


def dream_house(wall="rose", floor_kind="parquet", floors=None, wall2=None):
    """A room of the dream: the house's own walls and floor, but hanging in a starry dark. '*' is
    the dark (no way on), '.' the floor, which breaks off into the dark wherever it meets it; 'K' a
    curtain hung where a wall should be."""
    legend = house(wall, wall2 or wall, main=floors or (PARQUET if floor_kind == "parquet" else WOOD))
    legend["*"] = floor(["stars_0", "stars_1", "stars_2"], "dream", solid=True,
                        extra=["stars_eyes_0", "stars_eyes_1", "stars_eyes_2"], share=0.05)
    legend["."] = {"kind": "auto", "prefix": "island_%s_%%d" % floor_kind, "against": "*", "sheet": "dream",
                   "full": floors or (PARQUET if floor_kind == "parquet" else WOOD), "full_sheet": "house",
                   "shaded": True}
    legend["K"] = {"kind": "face", "style": "curtain", "variants": 1, "sheet": "dream"}
    return legend
