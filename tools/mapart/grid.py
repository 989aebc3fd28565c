"""Layouts built from rooms and coordinates, so that nothing needs counting by hand."""


class Grid:
    def __init__(self, w, h, ch=" "):
        self.w, self.h = w, h
        self.rows = [[ch] * w for _ in range(h)]

    def put(self, x, y, ch):
        if not (0 <= x < self.w and 0 <= y < self.h):
            raise SystemExit("mark %r at (%d,%d) is outside the %d x %d layout" % (ch, x, y, self.w, self.h))
        self.rows[y][x] = ch
        return self

    def fill(self, x, y, w, h, ch):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.put(i, j, ch)
        return self

    def room(self, x, y, w, h, face="|", floor=".", faces=2):
        """A room with its walls: w x h counts the walls. Its floor starts at row y + 1 + faces."""
        self.fill(x, y, w, h, "#")
        self.fill(x + 1, y + 1, w - 2, faces, face)
        self.fill(x + 1, y + 1 + faces, w - 2, h - 2 - faces, floor)
        return self

    def opening(self, x, y, w, h, floor="."):
        return self.fill(x, y, w, h, floor)

    def text(self):
        return "\n".join("".join(r) for r in self.rows)

    def roughen(self, inside, outside, seed, amount=0.35):
        """Bites and bulges along the edge between two grounds, so clearings are not boxes.

        Only cells whose whole neighbourhood is those two grounds change, so paths, walls and
        anything else keep their shape."""
        import random
        rng = random.Random(seed)
        changes = []
        for y in range(1, self.h - 1):
            for x in range(1, self.w - 1):
                ch = self.rows[y][x]
                if ch not in (inside, outside):
                    continue
                around = [self.rows[y + dy][x + dx] for dy in (-1, 0, 1) for dx in (-1, 0, 1)]
                if any(a not in (inside, outside) for a in around):
                    continue
                other = outside if ch == inside else inside
                if other in around and rng.random() < amount:
                    changes.append((x, y, other))
        for x, y, ch in changes:
            self.rows[y][x] = ch
        return self

    def overlay(self, x, y, block):
        """Pastes a block of text; spaces in it leave what is there."""
        for j, line in enumerate(block.strip("\n").split("\n")):
            for i, ch in enumerate(line):
                if ch != " ":
                    self.put(x + i, y + j, ch)
        return self


MARK_POOL = "ABDEFGHIJKLMNOPQSTUVWXYZ0123456789@$%&+=?^~<>[]{}()/'`\"-"


class Layout:
    """A grid plus its marks, placed by coordinates; mark characters are handed out here."""

    def __init__(self, grid):
        self.grid = grid
        self.marks = {}
        self._pool = iter(MARK_POOL)
        self._by_sig = {}

    def at(self, x, y, items):
        items = items if isinstance(items, list) else [items]
        # the same things at several places share one character
        sig = repr([(type(i).__name__, sorted(vars(i).items())) for i in items])
        ch = self._by_sig.get(sig)
        if ch is None:
            ch = next(self._pool, None)
            if ch is None:
                raise SystemExit("too many different marks on one layout")
            self._by_sig[sig] = ch
            self.marks[ch] = items
        self.grid.put(x, y, ch)
        return self

    def entry(self, _name, x, y, items):
        # entries get a character of their own too: a letter could be a ground of the legend
        ch = next(self._pool, None)
        if ch is None:
            raise SystemExit("too many different marks on one layout")
        self.grid.put(x, y, ch)
        self.marks[ch] = items
        return self

    def text(self):
        return self.grid.text()
