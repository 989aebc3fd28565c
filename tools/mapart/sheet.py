"""A tileset picture being filled: single tiles and rectangular blocks on a 32-pixel grid.

Blocks (furniture, trees, doors) stay rectangles in the picture so that a designer can pick the
whole block in the editor as one stamp. Each block also records which of its rows lie on which map
layer and which cells stop the player; the map builder reads that when it places the block.
"""

import os

from pixel import Canvas

T = 32


class Prop:
    def __init__(self, name, sheet, x, y, w, h, layers, solid, anchor):
        self.name, self.sheet = name, sheet
        self.x, self.y, self.w, self.h = x, y, w, h
        self.layers = layers  # per row: "wall", "floor", "mesh" or "building"
        self.solid = solid  # per row: string of "#" (blocks) and "." (walkable)
        self.anchor = anchor  # (dx, dy) of the cell that the map builder's coordinate names

    def gid_local(self, i, j):
        return (self.y + j) * self.sheet.columns + self.x + i


class Sheet:
    def __init__(self, name, columns=16, rows=16):
        self.name = name
        self.columns = columns
        self.rows = rows
        self.used = [[False] * columns for _ in range(rows)]
        self.canvas = Canvas(columns * T, rows * T)
        self.tiles = {}  # name -> local id
        self.props = {}  # name -> Prop
        self.order = []
        self.solidity = {}  # local id -> True/False/None where the definition says it

    def _place(self, w, h):
        for y in range(self.rows - h + 1):
            for x in range(self.columns - w + 1):
                if all(not self.used[y + j][x + i] for j in range(h) for i in range(w)):
                    for j in range(h):
                        for i in range(w):
                            self.used[y + j][x + i] = True
                    return x, y
        raise SystemExit("tileset %s is full (no room for %d x %d)" % (self.name, w, h))

    def tile(self, name, canvas, solid="unset"):
        """Adds one 32 x 32 tile; returns its local id. solid (True/False/None) says whether the
        piece stops the player when the picture alone would not tell it right."""
        if name in self.tiles:
            raise SystemExit("tile %s defined twice in %s" % (name, self.name))
        x, y = self._place(1, 1)
        self.canvas.paste(canvas, x * T, y * T)
        self.tiles[name] = y * self.columns + x
        if solid != "unset":
            self.solidity[self.tiles[name]] = solid
        return self.tiles[name]

    def block(self, name, canvas, layers=None, solid=None, anchor=(0, 0)):
        """Adds a block of whole tiles. Each cell also becomes a tile "<name>@<col>,<row>"."""
        w, h = canvas.w // T, canvas.h // T
        x, y = self._place(w, h)
        self.canvas.paste(canvas, x * T, y * T)
        layers = layers or ["mesh"] * h
        solid = solid or ["#" * w] * h
        if len(layers) != h or len(solid) != h or any(len(s) != w for s in solid):
            raise SystemExit("block %s: layer or solid rows do not match %d x %d" % (name, w, h))
        p = Prop(name, self, x, y, w, h, layers, solid, anchor)
        self.props[name] = p
        for j in range(h):
            for i in range(w):
                self.tiles["%s@%d,%d" % (name, i, j)] = p.gid_local(i, j)
                # drawn over the player, a cell decides nothing: he may pass behind it
                self.solidity[p.gid_local(i, j)] = (solid[j][i] == "#") if layers[j] != "building" else None
        return p

    def picture(self, name):
        """A copy of a placed tile's picture, by name."""
        return self.cell_picture(self.tiles[name])

    def cell_picture(self, lid):
        """A copy of the picture of the tile with local id lid."""
        return self.canvas.crop((lid % self.columns) * T, (lid // self.columns) * T, T, T)

    def tilecount(self):
        last = 0
        for y in range(self.rows):
            for x in range(self.columns):
                if self.used[y][x]:
                    last = y
        return (last + 1) * self.columns

    def used_rows(self):
        return self.tilecount() // self.columns

    def save(self, folder):
        """The whole picture, free rows included, so that adding tiles later moves no gid."""
        self.canvas.save(os.path.join(folder, self.name + ".png"))
        return self.canvas
