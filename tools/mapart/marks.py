"""Shorthands for the marks the maps use most: doors, stairs, gaps, furniture, objects."""

from mapkit import FLOOR, MESH, Entry, Exit, Ground, Hole, Obj, Prop, Solid, Temp, Tile


def door(target, door_name, kind="wood", face="|", lock=None, text=None, sound=None):
    """A door in the wall's face (the mark is its lower cell); walking up into it leaves."""
    return [Ground(face), Exit(target, door_name, sound, lock, text), Prop("door_" + kind, dy=-1)]


def wall_exit(target, door_name, face="|", lock=None, text=None, sound=None):
    """A second cell of the same way out (wide doors, stairs)."""
    return [Ground(face), Exit(target, door_name, sound, lock, text)]


def stairs_up(target, door_name, face="|"):
    return [Ground(face), Exit(target, door_name, 1), Prop("stairs_up", dy=-1)]


def stairs_down(target, door_name, ground="."):
    return [Ground(ground), Exit(target, door_name, 1), Prop("stairs_down")]


def way(target, door_name, side="down", lock=None, text=None, sound=None, ground="."):
    """A gap in the wall with the floor running out into the dark."""
    items = [Ground(ground), Exit(target, door_name, sound, lock, text)]
    if side:
        items.append(Tile("exit_" + side, FLOOR, sheet="house"))
    return items


def edge(target, door_name, ground="g", sound=None, lock=None, text=None):
    """An exit at the edge of an outside map: the path goes on off the map."""
    return [Ground(ground), Exit(target, door_name, sound, lock, text)]


def entry(name, facing=None, ground=None, scale=None):
    items = [Entry(name, facing, scale)]
    if ground:
        items.append(Ground(ground))
    return items


def obj(name, *more, ground=None, solid=True):
    """A story object; `more` adds furniture or tiles under it on the same cell. Its tile stops
    the player (who examines it from a neighbouring tile) unless solid is False."""
    items = list(more) + [Obj(name)]
    if solid:
        items.append(Solid(True))
    if ground:
        items.append(Ground(ground))
    return items


def prop(name, dx=0, dy=0, ground=None, sheet=None):
    items = [Prop(name, dx, dy, sheet)]
    if ground:
        items.append(Ground(ground))
    return items


def tile(name, layer=MESH, solid=None, ground=None, sheet=None):
    items = [Tile(name, layer, solid, sheet)]
    if ground:
        items.append(Ground(ground))
    return items


def barrier(condition, ground=None):
    items = [Temp(condition)]
    if ground:
        items.append(Ground(ground))
    return items


def hole(ground=None):
    items = [Hole()]
    if ground:
        items.append(Ground(ground))
    return items
