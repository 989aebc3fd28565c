"""Small things strewn over a layout: dust, leaves, stones. Placed by a seeded hand so that every
run lays them the same way, and only on plain ground that nothing else uses."""

import random

from mapkit import MESH, Ground, Loose

WALLISH = "#|!"


def free_cells(L, chars, region=None, keep_off_walls=True):
    """Cells of the given ground characters with no mark yet (and, inside, not against a wall)."""
    g = L.grid
    x0, y0, x1, y1 = region or (0, 0, g.w, g.h)
    cells = []
    for y in range(max(0, y0), min(g.h, y1)):
        for x in range(max(0, x0), min(g.w, x1)):
            ch = g.rows[y][x]
            if ch not in chars or ch in L.marks:
                continue
            if keep_off_walls:
                up = g.rows[y - 1][x] if y > 0 else "#"
                left = g.rows[y][x - 1] if x > 0 else "#"
                right = g.rows[y][x + 1] if x + 1 < g.w else "#"
                if up in WALLISH or left == "#" or right == "#":
                    continue
            cells.append((x, y))
    return cells


def scatter(L, names, count, seed, chars=".", region=None, avoid=(), spacing=2, keep_off_walls=True,
            layer=MESH, sheet=None):
    """Lays `count` tiles picked from names on free ground, never two within `spacing` of each other
    nor next to a cell in avoid (entries, exits, paths that should stay clean)."""
    rng = random.Random(seed)
    cells = free_cells(L, chars, region, keep_off_walls)
    rng.shuffle(cells)
    avoid = set(avoid)
    placed = []
    for (x, y) in cells:
        if len(placed) >= count:
            break
        if any(abs(x - a) <= 1 and abs(y - b) <= 1 for a, b in avoid):
            continue
        if any(abs(x - a) < spacing and abs(y - b) < spacing for a, b in placed):
            continue
        ground = L.grid.rows[y][x]
        L.at(x, y, [Loose(names[len(placed) % len(names)], layer, sheet=sheet), Ground(ground)])
        placed.append((x, y))
    return placed


def put(L, x, y, name, solid=None, layer=MESH, sheet=None):
    """One tile on the ground that is there (marks elsewhere default to the map's first floor)."""
    from marks import tile
    ch = L.grid.rows[y][x]
    ground = ch if ch not in L.marks else None
    L.at(x, y, tile(name, layer, solid, ground=ground, sheet=sheet))


def strew(L, spots, solid=None):
    """put() for a list of (x, y, name)."""
    for x, y, name in spots:
        put(L, x, y, name, solid)
