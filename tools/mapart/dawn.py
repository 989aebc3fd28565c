"""Map 39's layer "final": the same garden, baked cell by cell and repainted in the morning light.

The layer holds one tile per cell, each the night's wall, floor and furniture tiles of that cell
composed and recoloured, so that showing the one layer turns the whole scene to morning. On the
way the dead beds flower, the mist burns off, the trees throw long shadows away from the sun, dew
catches the light, and a white moth sits on the beam of the well. Tiles that come out the same are
stored once.
"""

from mapkit import Prop
from pixel import BAYER4, Canvas, rng_for
from sheet import T, Sheet

# every night colour and what it becomes at sunrise (all within the palette)
MORNING = {
    "void": "shadow", "ink": "dkwood", "shadow": "dusk", "slate": "fog", "dusk": "fog", "fog": "pale",
    "pale": "bone", "bone": "bone", "dkwood": "wood", "wood": "oak", "oak": "ltoak", "ltoak": "paper",
    "dblood": "blood", "blood": "rust", "fblood": "rust", "rust": "candle", "mossdk": "moss", "moss": "grass",
    "grass": "lichen", "lichen": "candle", "dirt": "mud", "mud": "paper", "paper": "candle", "candle": "flame",
    "flame": "flame", "moon": "ghost", "ghost": "glow", "glow": "bone", "skinsh": "skin", "skin": "candle",
    "bruise": "lilac", "lilac": "skin",
}

# what the morning makes of some of the night's tiles before it is painted
BLOOM = {"flower_bed_dead": "flower_bed_blood", "pot_dead": None}

# the things tall enough to throw a shadow, and how long it is (in tiles)
TALL = {"tree": 3.0, "tree_dead": 2.6, "well": 1.6, "swing": 1.8, "clothesline": 1.6, "pine": 3.0, "woodpile": 0.8,
        "hand_pump": 1.4, "lamp_post": 2.0, "bush_berry": 0.6, "bush_plain": 0.6, "kennel": 0.6}


def _names(sheets):
    back = {}
    for sname, s in sheets.items():
        for n, lid in s.tiles.items():
            back.setdefault((sname, lid), n)
    return back


def _shadow_mask(m, sheets):
    """Pixels of the map that lie in the long morning shadows, as a set of (x, y)."""
    shade = set()
    for x, y, items in m.mark_cells:
        for it in items:
            name = getattr(it, "name", None)
            if name not in TALL:
                continue
            if isinstance(it, Prop) and name in sheets["outdoor"].props:
                p = sheets["outdoor"].props[name]
                w, h = p.w, p.h
            else:
                w, h = 1, 1
            x0, y0 = x + getattr(it, "dx", 0), y + getattr(it, "dy", 0)
            # the foot of the thing, at the bottom middle of its block
            fx, fy = (x0 + w / 2.0) * T, (y0 + h) * T - 4
            ln = TALL[name] * T
            for j in range(int(fy - 10), int(fy + ln * 0.6) + 8):
                for i in range(int(fx - 12), int(fx + ln) + 12):
                    # a long ellipse reaching away from the sun, to the lower right
                    u = (i - fx) / ln
                    v = (j - fy - (i - fx) * 0.45) / (10 + 6 * max(0.0, u))
                    if 0 <= u <= 1.0 and abs(v) < 1.0 - u * 0.4:
                        shade.add((i, j))
    return shade


def bake(m, sheets):
    sheet = Sheet("final", columns=16, rows=(m.w * m.h + 15) // 16)
    names = _names(sheets)
    shade = _shadow_mask(m, sheets)
    moth_at = None
    for x, y, items in m.mark_cells:
        for it in items:
            if getattr(it, "name", None) == "well":
                # on the beam over the well, a little right of the rope
                moth_at = ((x + it.dx) * T + 42, (y + it.dy) * T + 5)
    seen = {}
    grid = [[None] * m.w for _ in range(m.h)]
    for y in range(m.h):
        for x in range(m.w):
            cell = Canvas(T, T)
            empty = True
            for layer in ("wall", "floor", "mesh"):
                ref = m.layers[layer][y][x]
                if not ref:
                    continue
                name = names.get(ref)
                if name and name.startswith("mist_"):
                    continue  # the sun has burnt the mist off
                if name in BLOOM:
                    if BLOOM[name] is None:
                        continue
                    ref = (ref[0], sheets[ref[0]].tiles[BLOOM[name]])
                cell.paste(sheets[ref[0]].cell_picture(ref[1]), 0, 0)
                empty = False
            if empty:
                continue
            for j in range(T):
                for i in range(T):
                    c = cell.get(i, j)
                    if not c:
                        continue
                    c = MORNING[c]
                    gx, gy = x * T + i, y * T + j
                    if (gx, gy) in shade:
                        # in the long shadows the night lingers a little: one step, dithered darker
                        if (gx + gy) % 2 == 0:
                            c = {"grass": "moss", "lichen": "grass", "mud": "dirt", "oak": "wood",
                                 "paper": "mud", "fog": "dusk", "pale": "fog"}.get(c, c)
                    else:
                        # the sun comes up behind the top left corner: a second step of light there
                        light = 1.0 - (gx / (m.w * T) * 0.6 + gy / (m.h * T) * 0.9)
                        if light > (BAYER4[gy % 4][gx % 4] + 0.5) / 16.0 + 0.15:
                            c = MORNING[c]
                    cell.set(i, j, c)
            rng = rng_for("petal", x, y)
            ground = m.ground_char(x, y)
            if ground in ("g", "p") and rng.random() < 0.45:
                # petals blown over the grass
                for _ in range(rng.randrange(1, 4)):
                    px, py = rng.randrange(2, 30), rng.randrange(2, 30)
                    colour = rng.choice(["bone", "skin", "lilac"])
                    cell.set(px, py, colour)
                    cell.set(px + 1, py, colour)
            if ground == "g" and rng.random() < 0.6:
                # dew on the blades, catching the low sun
                for _ in range(rng.randrange(1, 4)):
                    px, py = rng.randrange(1, 31), rng.randrange(1, 31)
                    if cell.get(px, py) in ("lichen", "grass", "candle"):
                        cell.set(px, py, "glow")
            if moth_at and x * T <= moth_at[0] < (x + 1) * T and y * T <= moth_at[1] < (y + 1) * T:
                _white_moth(cell, moth_at[0] - x * T, moth_at[1] - y * T)
            key = cell.im.tobytes()
            if key not in seen:
                seen[key] = sheet.tile("cell_%d_%d" % (x, y), cell)
            grid[y][x] = ("final", seen[key])
    sheets["final"] = sheet
    m.used_sheets.add("final")
    m.extra_layers.append(("final", grid))
    m.hidden_extra = [("final", True)]
    return len(seen)


def _white_moth(c, x, y):
    """The white moth resting on the well's beam, wings open to the sun, a little halo."""
    for j in range(-6, 7):
        for i in range(-8, 9):
            if 20 < i * i + j * j * 2 < 60 and (i + j) % 2 == 0 and c.get(x + i, y + j):
                c.set(x + i, y + j, "bone")
    for side in (-1, 1):
        c.set(x + side, y, "glow")
        c.set(x + side * 2, y - 1, "bone")
        c.set(x + side * 3, y - 1, "bone")
        c.set(x + side * 2, y, "glow")
        c.set(x + side * 3, y, "bone")
        c.set(x + side * 2, y + 1, "bone")
        c.set(x + side * 4, y - 2, "pale")
    c.set(x, y - 1, "pale")
    c.set(x, y, "candle")
    c.set(x, y + 1, "oak")
    c.set(x - 1, y - 3, "oak")  # feelers
    c.set(x + 1, y - 3, "oak")
