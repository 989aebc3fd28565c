#!/usr/bin/python3
"""Quick look while drawing: composes the drawn layers of TMX maps into PNGs.

    /usr/bin/python3 tools/mapart/preview.py OUTDIR assets-src/maps/map03.tmx ...

Story objects show as a yellow frame, entry points as a cyan cross, exits tinted blue, barriers
orange. (The build's map overview tool draws the object frames as well.)
"""

import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw


def load(path):
    root = ET.parse(path).getroot()
    folder = os.path.dirname(path)
    w, h = int(root.get("width")), int(root.get("height"))
    sets = []
    for ts in root.findall("tileset"):
        first = int(ts.get("firstgid"))
        node = ts
        base = folder
        if ts.get("source"):
            node = ET.parse(os.path.join(folder, ts.get("source"))).getroot()
        img = node.find("image")
        pic = Image.open(os.path.join(base, img.get("source"))).convert("RGBA")
        props = {}
        for t in node.findall("tile"):
            p = {q.get("name"): q.get("value") for q in t.iter("property")}
            props[int(t.get("id"))] = p
        sets.append((first, int(node.get("columns")), pic, props, node.get("name")))
    layers = []
    for layer in root.findall("layer"):
        data = [int(v) for v in layer.find("data").text.replace("\n", "").split(",")]
        layers.append((layer.get("name"), data))
    objects = []
    for og in root.findall("objectgroup"):
        for o in og.findall("object"):
            objects.append((o.get("name"), float(o.get("x")), float(o.get("y")), float(o.get("width", 0)),
                            float(o.get("height", 0)), o.find("point") is not None))
    return w, h, sets, layers, objects


def tile(sets, gid):
    gid &= 0x0FFFFFFF
    for first, cols, pic, props, name in reversed(sets):
        if gid >= first:
            lid = gid - first
            x, y = (lid % cols) * 32, (lid // cols) * 32
            return pic.crop((x, y, x + 32, y + 32)), props.get(lid, {}), name
    return None, {}, None


def render(path, out):
    w, h, sets, layers, objects = load(path)
    im = Image.new("RGBA", (w * 32, h * 32), (8, 7, 12, 255))
    meta = None
    for name, data in layers:
        if name == "meta":
            meta = data
            continue
        if name == "final":
            continue
        for i, gid in enumerate(data):
            if gid:
                t, _, _ = tile(sets, gid)
                im.alpha_composite(t, ((i % w) * 32, (i // w) * 32))
    d = ImageDraw.Draw(im)
    if meta:
        for i, gid in enumerate(meta):
            if not gid:
                continue
            _, p, _ = tile(sets, gid)
            x, y = (i % w) * 32, (i // w) * 32
            if p.get("Exit") == "true":
                d.rectangle((x + 2, y + 2, x + 29, y + 29), outline=(90, 160, 255, 255), width=2)
                d.text((x + 4, y + 4), p.get("MapName", "")[3:5] + p.get("Door", ""), fill=(200, 230, 255, 255))
            elif p.get("TempHole") == "true":
                d.rectangle((x + 2, y + 2, x + 29, y + 29), outline=(255, 160, 40, 255), width=2)
            elif p.get("Hole") == "true":
                d.ellipse((x + 6, y + 6, x + 25, y + 25), outline=(255, 255, 255, 255), width=2)
    for name, x, y, ow, oh, point in objects:
        if point:
            d.line((x - 5, y, x + 5, y), fill=(0, 255, 255, 255), width=2)
            d.line((x, y - 5, x, y + 5), fill=(0, 255, 255, 255), width=2)
            d.text((x + 4, y - 12), name, fill=(0, 255, 255, 255))
        else:
            d.rectangle((x, y, x + ow - 1, y + oh - 1), outline=(255, 230, 0, 255))
            d.text((x + 1, y + oh - 10), name[:14], fill=(255, 230, 0, 255))
    im.save(out)


if __name__ == "__main__":
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for p in sys.argv[2:]:
        render(p, os.path.join(outdir, os.path.basename(p).replace(".tmx", ".png")))
