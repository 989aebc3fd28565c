"""Room layouts drawn in text, turned into TMX maps the way the map editor itself writes them.

A layout is a grid of characters; the legend of the map says what each character lays down
(ground, wall top, wall face) and marks name the cells where doors, exits, entry points, story
objects and furniture go. Wall tops, paths, ponds, forest roofs and dream islands pick their edge
tiles from their neighbours, so a layout only says where things are.
"""

import os

import tiles_meta as META
from sheet import T

TILESET_ORDER = ["house", "cellar", "outdoor", "dream", "final"]

FLOOR, WALL, MESH, BUILDING = "floor", "wall", "mesh", "building"
DRAWN = [WALL, FLOOR, MESH, BUILDING]

MIN_W, MIN_H = 22, 13

# Where an object can be, relative to a player's tile, for the action button to find it: the tile
# ahead (which, standing close, is the player's own tile facing up and two rows down facing
# down) and the side candidates two tiles either way.
EXAMINE_REACH = sorted({(dx, dy) for dy in (0, -1) for dx in range(-2, 3)} |
                       {(dx, dy) for dy in (1, 2) for dx in range(-2, 3)} |
                       {(dx, dy) for dx in (-1, 1) for dy in range(-3, 3)})

DIRECTIONS = {"down": 1, "left": 2, "right": 3, "up": 4}

# Pieces that draw the eye. Every one placed carries a story object on one of its cells or beside
# it, so that a press there answers; a piece meant to stay plain background is left out of this
# set. The tilesets mark these pieces' tiles "Striking", so the map lint knows them on the shipped
# maps too.
STRIKING = {"fish_tank", "easel", "dollhouse", "blanket_fort", "notes_wall", "side_table_radio", "piano_open",
            "pot_dead"}


def striking(tile_name):
    return tile_name.split("@")[0] in STRIKING


# Pieces with a flame or a lit lamp in them: the tilesets mark their tiles "Flicker", and the game
# lays a trembling glow over each.
FLICKER = ("candlelight", "candle_floor", "candles", "candlestick", "candelabrum", "sconce", "porch_lamp_lit",
           "giant_candle")


def flickers(tile_name):
    base = tile_name.split("@")[0]
    return base.startswith(FLICKER) and not base.endswith("_out")


# ---------------------------------------------------------------------------------------------
# What a mark can hold
# ---------------------------------------------------------------------------------------------
class Entry:
    def __init__(self, name, facing=None, scale=None):
        self.name, self.facing, self.scale = name, facing, scale


class Obj:
    """A story object, named with its key, on the tile the player examines."""

    def __init__(self, name, dx=0, dy=0):
        self.name, self.dx, self.dy = name, dx, dy


class Exit:
    def __init__(self, map_name, door, door_type=None, condition=None, text=None):
        self.props = {"Exit": True, "MapName": map_name, "Door": door}
        if door_type is not None:
            self.props["DoorType"] = int(door_type)
        if condition:
            self.props["Condition"] = condition
        if text:
            self.props["Text"] = text


class Temp:
    def __init__(self, condition):
        self.props = {"TempHole": True, "Condition": condition}


class Hole:
    pass


class Prop:
    """A furniture block whose top-left cell is the mark (dx, dy shift it)."""

    def __init__(self, name, dx=0, dy=0, sheet=None):
        self.name, self.dx, self.dy, self.sheet = name, dx, dy, sheet


class Tile:
    """One named tile on one layer at the mark; solid=True/False overrides the ground's collision."""

    def __init__(self, name, layer=MESH, solid=None, sheet=None, dx=0, dy=0):
        self.name, self.layer, self.solid, self.sheet, self.dx, self.dy = name, layer, solid, sheet, dx, dy


class Loose(Tile):
    """A tile strewn about: where a piece of furniture or another mark already draws on its layer,
    it is simply left out."""


class Solid:
    """Makes the mark's own cell block (True) or let the player through (False)."""

    def __init__(self, on):
        self.on = on


class Ground:
    """The ground character under a mark (default: the map's first floor character)."""

    def __init__(self, ch):
        self.ch = ch


# ---------------------------------------------------------------------------------------------
# The map being built
# ---------------------------------------------------------------------------------------------
class MapBuilder:
    def __init__(self, sheets, number, layout, legend, marks, bgm=None, building=True, scale=None,
                 extra_layers=None):
        self.sheets = sheets
        self.number = number
        self.file = "map%02d.tmx" % number
        rows = layout.strip("\n").split("\n")
        w = max(len(r) for r in rows)
        for k, r in enumerate(rows):
            if len(r) != w:
                raise SystemExit("map%02d: layout row %d is %d wide, not %d" % (number, k, len(r), w))
        # never smaller than the screen, so the camera never has to show past the map's edges
        pad_x, pad_y = max(0, MIN_W - w), max(0, MIN_H - len(rows))
        rows = [" " * (pad_x // 2) + r.ljust(w) + " " * (pad_x - pad_x // 2) for r in rows]
        rows = [" " * len(rows[0])] * (pad_y // 2) + rows + [" " * len(rows[0])] * (pad_y - pad_y // 2)
        self.pad = (pad_x // 2, pad_y // 2)
        self.h = len(rows)
        self.w = len(rows[0])
        self.grid = [list(r) for r in rows]
        self.legend = legend
        self.marks = marks
        self.bgm = bgm
        self.scale = scale
        self.want_building = building
        self.layers = {name: [[None] * self.w for _ in range(self.h)] for name in DRAWN}
        self.extra_layers = extra_layers or []
        self.solid = [[False] * self.w for _ in range(self.h)]
        self.meta_special = {}  # (x, y) -> ("exit"|"temp"|"hole", props)
        self.entries = []  # (name, x, y, Entry)
        self.objects = []  # (name, x, y)
        self.used_sheets = set()
        self.reach = set()  # objects the authoring check insists on walking up to
        self.first = []  # objects written before all others in the group
        self.keep_free = []  # (why, cells) that scenes walk through and furniture must leave clear
        self.claims = {}  # (layer, x, y) -> the mark that drew there
        self.overlaps = []
        self.safe_ways = []  # (why, from, to, cells to keep away from)
        self.striking = []  # (name, cells) of every piece that draws the eye
        self._build()

    # -- helpers --------------------------------------------------------------------------------
    def gid_of(self, sheet, name):
        s = self.sheets[sheet]
        if name not in s.tiles:
            raise SystemExit("%s: no tile %s in %s" % (self.file, name, sheet))
        self.used_sheets.add(sheet)
        return (sheet, s.tiles[name])

    def put(self, layer, x, y, sheet, name):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.layers[layer][y][x] = self.gid_of(sheet, name)

    def kind(self, x, y):
        """The legend entry of the ground character at (x, y); outside the map counts as void."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return {"kind": "void"}
        ch = self.grid[y][x]
        return self.legend.get(ch, {"kind": "void"})

    def ground_char(self, x, y):
        return self.grid[y][x] if 0 <= x < self.w and 0 <= y < self.h else " "

    # -- the build ------------------------------------------------------------------------------
    def _build(self):
        # marks first: replace their characters by the ground they stand on
        self.mark_cells = []
        for y in range(self.h):
            for x in range(self.w):
                ch = self.grid[y][x]
                if ch in self.marks:
                    items = self.marks[ch]
                    if not isinstance(items, list):
                        items = [items]
                    ground = next((i.ch for i in items if isinstance(i, Ground)), self.legend["_floor"])
                    self.grid[y][x] = ground
                    self.mark_cells.append((x, y, items))
        for y in range(self.h):
            for x in range(self.w):
                self._ground(x, y)
        for x, y, items in self.mark_cells:
            for item in items:
                self._mark(x, y, item)
        self._shade_walls()
        if self.legend.get("_gloom"):
            self._gloom(self.legend["_gloom"])
        if self.legend.get("_crowns"):
            self._crowns(**self.legend["_crowns"])
        if not self.want_building:
            # no layer over the characters here: what would stand over them stands among them
            for y in range(self.h):
                for x in range(self.w):
                    if self.layers[BUILDING][y][x]:
                        self.layers[MESH][y][x] = self.layers[BUILDING][y][x]
                        self.layers[BUILDING][y][x] = None

    def _ground(self, x, y):
        k = self.kind(x, y)
        kind = k["kind"]
        if kind == "void":
            self.solid[y][x] = True
            if k.get("tile"):
                self.put(WALL, x, y, k["sheet"], k["tile"])
            return
        if kind == "top":
            mask, inner = self._top_mask(x, y)
            name = k.get("prefix", "top_%d") % mask
            if mask == 0 and inner and "prefix" not in k:
                name = "top_0_i%d" % inner
            self.put(WALL, x, y, k.get("sheet", "house"), name)
            self.solid[y][x] = True
            return
        if kind == "face":
            above = self.kind(x, y - 1)["kind"] == "face"
            below = self.kind(x, y + 1)["kind"] == "face"
            part = "lower" if (above or not below) else "upper"
            variant = self._variant(x, y, k.get("variants", 1), k.get("stains", 0.0))
            name = "%s_%s%s" % (k["style"], part, "" if variant == 0 else "_%d" % variant)
            self.put(WALL, x, y, k.get("sheet", "house"), name)
            self.solid[y][x] = True
            return
        if kind == "floor":
            names = k["tiles"]
            pick = names[self._variant(x, y, len(names), k.get("rare", 0.0))]
            if k.get("extra") and self._variant(x + 977, y + 613, 1000) < k.get("share", 0.25) * 1000:
                # a share of the cells get one of the rarer grounds, so a field is not one texture
                pick = k["extra"][self._variant(x + 31, y + 57, len(k["extra"]))]
            self.put(FLOOR, x, y, k.get("sheet", "house"), pick)
            self.solid[y][x] = bool(k.get("solid", False))
            if k.get("over"):
                self.put(k.get("over_layer", MESH), x, y, k.get("over_sheet", k.get("sheet", "house")), k["over"])
            return
        if kind == "auto":
            # edge tiles chosen from which neighbours are of another kind
            same = k.get("joins", [self.ground_char(x, y)])
            mask = 0
            for bit, (dx, dy) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
                other = self.ground_char(x + dx, y + dy)
                if k.get("against") is not None:
                    # an edge only where this ground meets one of these
                    if other in k["against"]:
                        mask |= bit
                elif other not in same and not (
                        k.get("edge_open_outside") is False and not (0 <= x + dx < self.w and 0 <= y + dy < self.h)):
                    mask |= bit
            if k.get("under"):
                base = k["under"]
                under = base[self._variant(x, y, len(base))]
                self.put(FLOOR, x, y, k.get("sheet", "outdoor"), under)
            layer = k.get("layer", FLOOR)
            name = k["prefix"] % mask
            sheet = k.get("sheet", "outdoor")
            if mask == 0 and k.get("full"):
                names = k["full"]
                name = names[self._variant(x, y, len(names))]
                sheet = k.get("full_sheet", sheet)
            elif mask and k.get("edges"):
                # where the roof of leaves ends: its rim of leaves, and to the south the first trunks
                name = k["edges"] % (self._variant(x, y, 3), mask)
            self.put(layer, x, y, sheet, name)
            self.solid[y][x] = bool(k.get("solid", False))
            return
        raise SystemExit("%s: unknown ground kind %s" % (self.file, kind))

    def _shade_walls(self):
        """Inside, the floor darkens where it meets a wall's face or a side wall."""
        if "house" not in self.sheets:
            return
        for y in range(self.h):
            for x in range(self.w):
                k = self.kind(x, y)
                indoors = k["kind"] == "floor" and k.get("sheet", "house") in ("house", "cellar")
                if not (indoors or k.get("shaded")) or k.get("solid"):
                    continue
                if self.layers[MESH][y][x]:
                    continue
                above, left, right = self.kind(x, y - 1)["kind"], self.kind(x - 1, y)["kind"], self.kind(x + 1, y)["kind"]
                side = "top" if above == "face" else ("left" if left == "top" else ("right" if right == "top" else None))
                if side:
                    self.put(MESH, x, y, "house", "shade_" + side)

    def _gloom(self, dark):
        """Outside, the ground darkens along every side that borders the forest (characters in dark)."""
        for y in range(self.h):
            for x in range(self.w):
                if self.solid[y][x] or self.layers[MESH][y][x] or self.ground_char(x, y) in dark:
                    continue
                if self.kind(x, y)["kind"] not in ("floor", "auto"):
                    continue
                mask = 0
                for bit, (dx, dy) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
                    if self.ground_char(x + dx, y + dy) in dark:
                        mask |= bit
                if mask:
                    self.put(MESH, x, y, "outdoor", "gloom_%d" % mask)
                    continue
                for bit, (dx, dy) in ((1, (-1, -1)), (2, (1, -1)), (4, (1, 1)), (8, (-1, 1))):
                    if self.ground_char(x + dx, y + dy) in dark:
                        self.put(MESH, x, y, "outdoor", "gloom_c%d" % bit)
                        break

    def _crowns(self, kinds, every=9, seed=0, roof="C"):
        """Tree crowns over the forest roof: each replaces a square of roof tiles that lies wholly
        inside the roof, so the roof is not one texture from edge to edge."""
        import random
        rng = random.Random(seed * 7919 + self.number)
        taken = set()

        def inner(x, y):
            if not (0 <= x < self.w and 0 <= y < self.h) or self.ground_char(x, y) != roof or (x, y) in taken:
                return False
            return all(self.ground_char(x + dx, y + dy) in (roof, " ") for dx in (-1, 0, 1) for dy in (-1, 0, 1))

        cells = [(x, y) for y in range(self.h) for x in range(self.w)]
        rng.shuffle(cells)
        for (x, y) in cells:
            if rng.randrange(every):
                continue
            kind = rng.choice(kinds)
            size = rng.choice((2, 3, 3))
            block = [(x + i, y + j) for j in range(size) for i in range(size)]
            if not all(inner(a, b) for a, b in block):
                size = 2
                block = [(x + i, y + j) for j in range(size) for i in range(size)]
                if not all(inner(a, b) for a, b in block):
                    continue
            for (a, b) in block:
                taken.add((a, b))
                self.put(BUILDING, a, b, "outdoor", "crown_%s_%d@%d,%d" % (kind, size, a - x, b - y))

    def _top_mask(self, x, y):
        def open_(dx, dy):
            k = self.kind(x + dx, y + dy)["kind"]
            return k not in ("top", "void")

        mask = 0
        for bit, (dx, dy) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
            if open_(dx, dy):
                mask |= bit
        inner = 0
        if mask == 0:
            for bit, (dx, dy) in ((1, (-1, -1)), (2, (1, -1)), (4, (1, 1)), (8, (-1, 1))):
                if open_(dx, dy):
                    inner = bit
                    break
        return mask, inner

    def _variant(self, x, y, n, rare=0.0):
        """A stable, scattered choice among n variants; with rare > 0 the first one dominates."""
        if n <= 1:
            return 0
        h = (x * 73856093) ^ (y * 19349663) ^ (self.number * 83492791)
        h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
        if rare:
            if (h % 1000) / 1000.0 >= rare:
                return 0
            return 1 + (h // 1000) % (n - 1)
        return h % n

    def _mark(self, x, y, item):
        if isinstance(item, Ground):
            return
        if isinstance(item, Solid):
            self.solid[y][x] = item.on
            return
        if isinstance(item, Entry):
            self.entries.append((item.name, x, y, item))
        elif isinstance(item, Obj):
            self.objects.append((item.name, x + item.dx, y + item.dy))
        elif isinstance(item, Exit):
            self.meta_special[(x, y)] = ("exit", item.props)
        elif isinstance(item, Temp):
            self.meta_special[(x, y)] = ("temp", item.props)
        elif isinstance(item, Hole):
            self.meta_special[(x, y)] = ("hole", {"Hole": True})
        elif isinstance(item, Prop) and not self._is_block(item.name):
            # a piece of furniture one tile big: stands on "mesh" and blocks the way
            sheet = item.sheet or self._sheet_of_tile(item.name)
            self._claim(MESH, x + item.dx, y + item.dy, item.name)
            self.put(MESH, x + item.dx, y + item.dy, sheet, item.name)
            self.solid[y + item.dy][x + item.dx] = True
            if striking(item.name):
                self.striking.append((item.name, [(x + item.dx, y + item.dy)]))
        elif isinstance(item, Prop):
            sheet = item.sheet or self._sheet_of_prop(item.name)
            p = self.sheets[sheet].props[item.name]
            x0, y0 = x + item.dx, y + item.dy
            for j in range(p.h):
                for i in range(p.w):
                    self._claim(p.layers[j], x0 + i, y0 + j, item.name)
                    self.put(p.layers[j], x0 + i, y0 + j, sheet, "%s@%d,%d" % (item.name, i, j))
                    if p.solid[j][i] == "#" and 0 <= x0 + i < self.w and 0 <= y0 + j < self.h:
                        self.solid[y0 + j][x0 + i] = True
            if striking(item.name):
                self.striking.append((item.name, [(x0 + i, y0 + j) for j in range(p.h) for i in range(p.w)]))
        elif isinstance(item, Tile):
            sheet = item.sheet or self._sheet_of_tile(item.name)
            loose = isinstance(item, Loose)
            if loose and (item.layer, x + item.dx, y + item.dy) in self.claims:
                return
            self._claim(item.layer, x + item.dx, y + item.dy, item.name, loose)
            self.put(item.layer, x + item.dx, y + item.dy, sheet, item.name)
            if item.solid is not None:
                self.solid[y + item.dy][x + item.dx] = item.solid
            if striking(item.name):
                self.striking.append((item.name, [(x + item.dx, y + item.dy)]))
        else:
            raise SystemExit("%s: unknown mark item %r" % (self.file, item))

    def _claim(self, layer, x, y, name, loose=False):
        """Two marks drawing on the same cell of the same layer: the later one would hide part of
        the other (a decal cutting a piece out of a table), which the authoring check reports.
        A loose tile there before simply gives way."""
        key = (layer, x, y)
        if key in self.claims:
            other, other_loose = self.claims[key]
            if other != name and not other_loose:
                self.overlaps.append("%s and %s both on %s at (%d,%d)" % (other, name, layer, x, y))
        self.claims[key] = (name, loose)

    def _is_block(self, name):
        return any(name in self.sheets[s].props for s in TILESET_ORDER if s in self.sheets)

    def _sheet_of_prop(self, name):
        for s in TILESET_ORDER:
            if s in self.sheets and name in self.sheets[s].props:
                return s
        raise SystemExit("%s: no furniture block named %s" % (self.file, name))

    def _sheet_of_tile(self, name):
        for s in TILESET_ORDER:
            if s in self.sheets and name in self.sheets[s].tiles:
                return s
        raise SystemExit("%s: no tile named %s" % (self.file, name))

    # -- the meta layer -------------------------------------------------------------------------
    def meta_tiles(self):
        """Local meta ids per cell and the properties of every meta tile the map uses."""
        props = {META.COLLIDABLE: {"Collidable": True}}
        ids = [[0] * self.w for _ in range(self.h)]
        next_exit, next_temp = META.EXIT_FIRST, META.TEMPHOLE_FIRST
        seen = {}
        for y in range(self.h):
            for x in range(self.w):
                special = self.meta_special.get((x, y))
                if special:
                    kind, p = special
                    key = (kind, tuple(sorted(p.items())))
                    if key not in seen:
                        if kind == "exit":
                            if next_exit >= META.EXIT_FIRST + META.EXIT_COUNT:
                                raise SystemExit("%s: too many different exits" % self.file)
                            seen[key] = next_exit
                            next_exit += 1
                        elif kind == "temp":
                            if next_temp >= META.TEMPHOLE_FIRST + META.TEMPHOLE_COUNT:
                                raise SystemExit("%s: too many barriers" % self.file)
                            seen[key] = next_temp
                            next_temp += 1
                        else:
                            seen[key] = META.HOLE
                        props[seen[key]] = dict(p)
                    ids[y][x] = seen[key] + 1
                elif self.solid[y][x]:
                    ids[y][x] = META.COLLIDABLE + 1
        return ids, props

    # -- writing --------------------------------------------------------------------------------
    def firstgids(self):
        gids = {}
        nxt = 1 + self.sheets["meta"].columns * self.sheets["meta"].rows
        for name in TILESET_ORDER:
            if name in self.used_sheets:
                gids[name] = nxt
                s = self.sheets[name]
                nxt += s.columns * s.rows
        return gids

    def tmx(self):
        meta_ids, meta_props = self.meta_tiles()
        gids = self.firstgids()
        msheet = self.sheets["meta"]
        layer_names = ["meta", WALL, FLOOR, MESH]
        has_building = self.want_building and any(any(row) for row in self.layers[BUILDING])
        if has_building:
            layer_names.append(BUILDING)
        layer_names += [name for name, _ in self.extra_layers]
        nlayers = len(layer_names)
        objects = self._object_xml()
        out = []
        out.append('<?xml version="1.0" encoding="UTF-8"?>')
        out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
                   'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
                   'nextobjectid="%d">' % (self.w, self.h, T, T, nlayers + 2, len(self.entries) + len(self.objects) + 1))
        out.append(' <tileset firstgid="1" name="meta" tilewidth="32" tileheight="32" tilecount="%d" columns="%d">'
                   % (msheet.columns * msheet.rows, msheet.columns))
        out.append('  <image source="meta.png" width="%d" height="%d"/>' % (msheet.columns * T, msheet.rows * T))
        for tid in sorted(meta_props):
            out.append('  <tile id="%d">' % tid)
            out.append('   <properties>')
            for k in sorted(meta_props[tid]):
                out.append('    ' + _property(k, meta_props[tid][k]))
            out.append('   </properties>')
            out.append('  </tile>')
        out.append(' </tileset>')
        for name in TILESET_ORDER:
            if name in gids:
                out.append(' <tileset firstgid="%d" source="%s.tsx"/>' % (gids[name], name))
        lid = 1
        for name in layer_names:
            if name == "meta":
                grid = meta_ids
            elif name in self.layers:
                grid = [[(gids[c[0]] + c[1]) if c else 0 for c in row] for row in self.layers[name]]
            else:
                grid = [[(gids[c[0]] + c[1]) if c else 0 for c in row] for row in dict(self.extra_layers)[name]]
            hidden = name == "meta" or any(n == name and v for n, v in getattr(self, "hidden_extra", []))
            out.append(' <layer id="%d" name="%s" width="%d" height="%d"%s>'
                       % (lid, name, self.w, self.h, ' visible="0"' if hidden else ""))
            out.append('  <data encoding="csv">')
            rows = [",".join(str(v) for v in row) for row in grid]
            out.append(",\n".join(rows))
            out.append('</data>')
            out.append(' </layer>')
            lid += 1
        out.append(' <objectgroup id="%d" name="objects">' % lid)
        out.extend(objects)
        out.append(' </objectgroup>')
        out.append('</map>')
        return "\n".join(out) + "\n"

    def _object_xml(self):
        lines = []
        oid = 1
        for name, x, y, e in self.entries:
            lines.append('  <object id="%d" name="%s" x="%d" y="%d">' % (oid, name, x * T + T // 2, y * T + T - 4))
            props = {}
            if self.bgm:
                props["BGM"] = self.bgm
            facing = e.facing if e.facing is not None else 0
            if facing:
                props["Direction"] = ("int", DIRECTIONS[facing] if isinstance(facing, str) else int(facing))
            scale = e.scale if e.scale is not None else self.scale
            if scale is not None:
                props["Scale"] = ("float", scale)
            if props:
                lines.append('   <properties>')
                for k in sorted(props):
                    lines.append('    ' + _property(k, props[k]))
                lines.append('   </properties>')
            lines.append('   <point/>')
            lines.append('  </object>')
            oid += 1
        objects = sorted(self.objects, key=lambda o: 0 if o[0] in self.first else 1)
        for name, x, y in objects:
            lines.append('  <object id="%d" name="%s" x="%d" y="%d" width="32" height="32"/>' % (oid, name, x * T, y * T))
            oid += 1
        return lines

    def write(self, folder):
        path = os.path.join(folder, self.file)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.tmx())
        return path

    # -- checks while authoring (the content lint repeats them on the shipped files) --------------
    def walkable(self, x, y):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return False
        special = self.meta_special.get((x, y))
        if special:
            return special[0] == "temp"
        return not self.solid[y][x]

    def check(self):
        problems = []
        names = [e[0] for e in self.entries]
        for name, x, y, _ in self.entries:
            if not self.walkable(x, y):
                problems.append("entry %s stands on a blocked tile (%d,%d)" % (name, x, y))
        targets = [("exit", x, y) for (x, y), (k, _) in self.meta_special.items() if k == "exit"]
        targets += [("object " + n, x, y) for n, x, y in self.objects if n in self.reach]
        for name, x, y, _ in self.entries:
            seen = self._flood(x, y)
            for what, tx, ty in targets:
                if what == "exit":
                    near = [(tx, ty), (tx + 1, ty), (tx - 1, ty), (tx, ty + 1), (tx, ty - 1)]
                else:
                    near = [(tx - dx, ty - dy) for dx, dy in EXAMINE_REACH]
                if not any(p in seen for p in near):
                    problems.append("%s at (%d,%d) cannot be reached from entry %s" % (what, tx, ty, name))
        if len(set(names)) != len(names):
            problems.append("two entry points share a name")
        problems.extend(self.overlaps)
        problems.extend(self._opening_problems())
        problems.extend(self._blocked_by_nothing())
        problems.extend(self.art_disagreements())
        object_cells = {(x, y) for _, x, y in self.objects}
        for name, cells in self.striking:
            near = {(x + dx, y + dy) for x, y in cells for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1))}
            if not near & object_cells:
                problems.append("%s at %s draws the eye but no object on it answers" % (name, cells[0]))
        px, py = self.pad  # these are given in the layout's own cells
        for why, cells in self.keep_free:
            blocked = [(x, y) for (x, y) in cells if not self.walkable(x + px, y + py)]
            if blocked:
                problems.append("%s: blocked at %s" % (why, blocked))
        for why, (sx, sy), (gx, gy), danger in self.safe_ways:
            if (gx + px, gy + py) not in self._flood(sx + px, sy + py, avoid={(x + px, y + py) for x, y in danger}):
                problems.append("%s: no way from %s to %s" % (why, (sx, sy), (gx, gy)))
        return problems

    def _opening_problems(self):
        """A doorway is drawn as wide as its exits: along the wall it is walked in through, the
        cell beside an exit is drawn as wall, or is an exit to the same place."""
        problems = []
        exits = {xy: p for xy, (k, p) in self.meta_special.items() if k == "exit"}
        for (x, y), p in sorted(exits.items()):
            across_rows = self.walkable(x, y - 1) or self.walkable(x, y + 1)
            across_cols = self.walkable(x - 1, y) or self.walkable(x + 1, y)
            if across_rows == across_cols:
                continue
            ground = self.grid[y][x]
            for dx, dy in (((-1, 0), (1, 0)) if across_rows else ((0, -1), (0, 1))):
                n = (x + dx, y + dy)
                if not (0 <= n[0] < self.w and 0 <= n[1] < self.h):
                    continue
                if n in exits:
                    if (exits[n]["MapName"], exits[n]["Door"]) != (p["MapName"], p["Door"]):
                        problems.append("the opening at (%d,%d) leads two ways" % (x, y))
                elif self.walkable(*n) or (self.grid[n[1]][n[0]] == ground and self._open_ground(*n)):
                    problems.append("the opening at (%d,%d) is drawn wider than its exit, over (%d,%d)"
                                    % (x, y, n[0], n[1]))
        return problems

    def _blocked_by_nothing(self):
        """A cell that stops the player shows what stops him: a wall, a solid ground, a piece on
        the mesh, wall or building layer, or a story object's picture on it or beside it (the
        objects' pictures are wider than a cell)."""
        near_objects = {(x + dx, y + dy) for _, x, y in self.objects
                        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1))}
        problems = []
        for y in range(self.h):
            for x in range(self.w):
                if not self.solid[y][x] or (x, y) in self.meta_special or (x, y) in near_objects:
                    continue
                k = self.kind(x, y)
                if k["kind"] in ("void", "top", "face") or k.get("solid"):
                    continue
                if not any(self.layers[name][y][x] for name in (MESH, BUILDING, WALL)):
                    problems.append("(%d,%d) stops the player with nothing drawn there" % (x, y))
        return problems

    def art_solid(self, x, y):
        """What the drawing at (x, y) says of the cell: True (a wall, a solid ground, the body of a
        piece of furniture), False (floor, a rug, a mark or a small thing on the floor), None when
        the drawing leaves it open (a story object's own picture, a piece half filling the cell,
        what is drawn over the player)."""
        k = self.kind(x, y)
        if k["kind"] in ("void", "top", "face") or k.get("solid"):
            return True
        verdict = False
        for layer in (MESH, WALL):
            cell = self.layers[layer][y][x]
            if not cell:
                continue
            says = art_solidity(self.sheets[cell[0]], cell[1])
            if says is True:
                return True
            if says is None:
                verdict = None
        return verdict

    def art_disagreements(self):
        """Every cell whose collision says otherwise than its drawing: furniture the player walks
        through, or a blocker with nothing solid drawn there."""
        # a story object's picture is drawn by the game, a cell or so either side of its own
        object_cells = {(x + dx, y) for _, x, y in self.objects for dx in (-1, 0, 1)}
        problems = []
        for y in range(self.h):
            for x in range(self.w):
                if (x, y) in self.meta_special:
                    continue
                says = self.art_solid(x, y)
                if says is None or says == self.solid[y][x]:
                    continue
                if self.solid[y][x] and (x, y) in object_cells:
                    continue  # the object's own picture stands there
                what = [self._name_at(layer, x, y) for layer in (MESH, WALL) if self.layers[layer][y][x]]
                if says:
                    problems.append("(%d,%d) is drawn solid (%s) but lets the player through" % (x, y, ", ".join(what)))
                else:
                    problems.append("(%d,%d) stops the player but nothing solid is drawn there (%s)"
                                    % (x, y, ", ".join(what) or "bare ground"))
        return problems

    def _name_at(self, layer, x, y):
        sheet, lid = self.layers[layer][y][x]
        return next((n for n, i in self.sheets[sheet].tiles.items() if i == lid), "?")

    def _open_ground(self, x, y):
        """Drawn as ground one walks on (a wall's face or top, or a solid ground, is not)."""
        k = self.kind(x, y)
        return k["kind"] in ("floor", "auto") and not k.get("solid")

    def _flood(self, x, y, avoid=frozenset()):
        seen = {(x, y)}
        todo = [(x, y)]
        while todo:
            cx, cy = todo.pop()
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                q = (cx + dx, cy + dy)
                if q not in seen and q not in avoid and self.walkable(*q):
                    seen.add(q)
                    todo.append(q)
        return seen


# A single tile counts as solid when its picture fills this share of the cell, as open when it
# fills no more than the lower share; in between the drawing decides nothing.
SOLID_SHARE, OPEN_SHARE = 0.45, 0.2


def art_solidity(sheet, lid):
    """True/False/None for a tile of a sheet as drawn: a block's cell as its mask says (a cell
    drawn over the player decides nothing), a single tile by how much of the cell it fills."""
    cache = sheet.__dict__.setdefault("_art_solidity", {})
    if lid in cache:
        return cache[lid]
    says = sheet.solidity.get(lid, "unset")
    if says == "unset":
        pic = sheet.cell_picture(lid).im
        share = sum(1 for a in pic.getchannel("A").getdata() if a) / float(T * T)
        says = True if share >= SOLID_SHARE else (False if share <= OPEN_SHARE else None)
    cache[lid] = says
    return says


def _property(name, value):
    if isinstance(value, tuple):
        kind, v = value
        if kind == "float":
            text = ("%g" % v)
        else:
            text = str(v)
        return '<property name="%s" type="%s" value="%s"/>' % (name, kind, text)
    if isinstance(value, bool):
        return '<property name="%s" type="bool" value="%s"/>' % (name, "true" if value else "false")
    if isinstance(value, int):
        return '<property name="%s" type="int" value="%d"/>' % (name, value)
    return '<property name="%s" value="%s"/>' % (name, _xml(value))


def _xml(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;"))


def tsx(sheet):
    props = {}
    for name, lid in sheet.tiles.items():
        if striking(name):
            props.setdefault(lid, set()).add("Striking")
        if flickers(name):
            props.setdefault(lid, set()).add("Flicker")
    tiles = "".join(' <tile id="%d">\n  <properties>\n%s  </properties>\n </tile>\n'
                    % (lid, "".join('   <property name="%s" type="bool" value="true"/>\n' % p for p in sorted(props[lid])))
                    for lid in sorted(props))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="32" tileheight="32" tilecount="%d" '
            'columns="%d">\n <image source="%s.png" width="%d" height="%d"/>\n%s</tileset>\n'
            % (sheet.name, sheet.columns * sheet.rows, sheet.columns, sheet.name, sheet.columns * T, sheet.rows * T,
               tiles))
