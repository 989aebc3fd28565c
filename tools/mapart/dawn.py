"""Map 39's layer "final": the same garden, baked cell by cell and repainted in the morning light.

The layer holds one tile per cell, each the night's wall, floor and furniture tiles of that cell
composed and recoloured, so that showing the one layer turns the whole scene to morning.
Tiles that come out the same are stored once.
"""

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


def bake(m, sheets):
    sheet = Sheet("final", columns=16, rows=(m.w * m.h + 15) // 16)
    seen = {}
    grid = [[None] * m.w for _ in range(m.h)]
    for y in range(m.h):
        for x in range(m.w):
            cell = Canvas(T, T)
            empty = True
            for layer in ("wall", "floor", "mesh"):
                ref = m.layers[layer][y][x]
                if ref:
                    src = sheets[ref[0]]
                    lx, ly = (ref[1] % src.columns) * T, (ref[1] // src.columns) * T
                    cell.paste(src.canvas.crop(lx, ly, T, T), 0, 0)
                    empty = False
            if empty:
                continue
            for j in range(T):
                for i in range(T):
                    c = cell.get(i, j)
                    if not c:
                        continue
                    c = MORNING[c]
                    # the sun comes up behind the top left corner: a second step of light there
                    gx, gy = x * T + i, y * T + j
                    light = 1.0 - (gx / (m.w * T) * 0.6 + gy / (m.h * T) * 0.9)
                    if light > (BAYER4[gy % 4][gx % 4] + 0.5) / 16.0 + 0.15:
                        c = MORNING[c]
                    cell.set(i, j, c)
            # petals blown over the grass
            rng = rng_for("petal", x, y)
            if m.ground_char(x, y) in ("g", "p") and rng.random() < 0.45:
                for _ in range(rng.randrange(1, 4)):
                    px, py = rng.randrange(2, 30), rng.randrange(2, 30)
                    colour = rng.choice(["bone", "skin", "lilac"])
                    cell.set(px, py, colour)
                    cell.set(px + 1, py, colour)
            key = cell.im.tobytes()
            if key not in seen:
                seen[key] = sheet.tile("cell_%d_%d" % (x, y), cell)
            grid[y][x] = ("final", seen[key])
    sheets["final"] = sheet
    m.used_sheets.add("final")
    m.extra_layers.append(("final", grid))
    m.hidden_extra = [("final", True)]
    return len(seen)
