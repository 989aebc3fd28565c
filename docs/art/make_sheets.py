#!/usr/bin/python3
"""Pictures of the art for the docs: the cast, the moths and the bears as sheets of their first
frames from the art sources, and the title, the settings screen, the popup, a tips picture, a
game scene (the widget demo in the living room) and the endings page after ending 1 and after
ending 3 as the headless programs show them.

    /usr/bin/python3 docs/art/make_sheets.py OUT_FOLDER [BUILD_FOLDER]

BUILD_FOLDER (default build/debug) holds the program and its assets.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "assets-src")
ZOOM = 4
BACK = (20, 18, 28, 255)


def frames(folder, prefix, rows, cols):
    out = []
    for r in rows:
        for c in cols:
            p = os.path.join(SRC, folder, "%s_%d_%d.png" % (prefix, r, c))
            if os.path.exists(p):
                out.append(Image.open(p).convert("RGBA"))
    return out


def sheet(groups, path):
    """One row per group: its frames side by side, zoomed without smoothing."""
    rows = []
    for name, pics in groups:
        if not pics:
            continue
        w = sum(p.width for p in pics) * ZOOM + 8 * (len(pics) + 1)
        h = max(p.height for p in pics) * ZOOM + 28
        row = Image.new("RGBA", (w, h), BACK)
        ImageDraw.Draw(row).text((8, 4), name, fill=(205, 198, 200, 255))
        x = 8
        for p in pics:
            big = p.resize((p.width * ZOOM, p.height * ZOOM), Image.NEAREST)
            row.alpha_composite(big, (x, 24))
            x += big.width + 8
        rows.append(row)
    img = Image.new("RGBA", (max(r.width for r in rows), sum(r.height for r in rows)), BACK)
    y = 0
    for r in rows:
        img.alpha_composite(r, (0, y))
        y += r.height
    img.save(path, optimize=True)


def cast(out):
    walk = [0, 1, 2, 3]
    sheet([
        ("player", frames("atlases/player", "player", walk, [0])),
        ("father", frames("atlases/player", "father", walk, [0])),
        ("ghost (guih)", frames("atlases/gamesheet1", "guih", walk, [0])),
        ("villager map10_npc1", frames("items/item10", "map10_npc1", walk, [0])),
        ("villager map10_npc2", frames("items/item10", "map10_npc2", walk, [0])),
        ("the girl map15_girl", frames("items/item15", "map15_girl", walk, [0])),
        ("the sister map38_sister", frames("items/item38", "map38_sister", walk, [0])),
        ("the doll map14_renou", frames("items/item14", "map14_renou", walk, [0])),
    ], os.path.join(out, "cast.png"))


def moths(out):
    groups = []
    for folder, name in [("item06", "item06_moth"), ("item17", "item17_moth"), ("item19", "item19_moth"),
                         ("item22", "item22_moth"), ("item31", "item31_moth"), ("item39", "item39_moth"),
                         ("item24", "map24_fly1"), ("item35", "map35_fly1")]:
        groups.append((name, frames("items/" + folder, name, range(4), range(4))))
    sheet(groups, os.path.join(out, "moths.png"))
    sheet([
        ("the lying bear map12_bear", frames("items/item12", "map12_bear", range(4), range(3))),
        ("stone bear map13_bear1", frames("items/item13", "map13_bear1", range(4), range(3))),
        ("stone bears map33_bear_1..4", [f for i in range(1, 5)
                                         for f in frames("items/item33", "map33_bear_%d" % i, [0], [0])]),
    ], os.path.join(out, "bears.png"))


def screens(out, build):
    exe = os.path.join(build, "quillmoth")
    with tempfile.TemporaryDirectory() as w:
        script = os.path.join(w, "s.txt")
        with open(script, "w") as f:
            f.write("130 press down\n")           # past the endings page
            f.write("131 press down\n")           # focus on settings
            f.write("132 screenshot %s\n" % os.path.join(out, "title.png"))
            f.write("140 press return\n")         # open it
            f.write("215 screenshot %s\n" % os.path.join(out, "settings.png"))
            f.write("220 press escape\n")         # back to the title
            f.write("300 press escape\n")         # the quit question
            f.write("330 screenshot %s\n" % os.path.join(out, "popup.png"))
        subprocess.run([exe, "--headless", "--writable", w, "--frames", "331", "--script", script],
                       check=True, stderr=subprocess.DEVNULL)
    demo = os.path.join(build, "widgetdemo")
    if os.path.exists(demo):
        with tempfile.TemporaryDirectory() as w:
            subprocess.run([demo, "--headless", "--writable", w, "--frames", "200", "--screenshot-at",
                            "200:" + os.path.join(out, "game.png")], check=True, stderr=subprocess.DEVNULL)
    tips = Image.open(os.path.join(SRC, "atlases", "gameover", "tips1.png")).convert("RGBA")
    back = Image.new("RGBA", (665, 380), BACK)
    back.alpha_composite(tips, ((665 - tips.width) // 2, (380 - tips.height) // 2))
    back.save(os.path.join(out, "tips.png"), optimize=True)


def endings(out, build):
    """The endings page after ending 1, then after ending 3 too: their routes played in one folder."""
    exe = os.path.join(build, "quillmoth")
    routes = os.path.join(ROOT, "tests", "routes")
    with tempfile.TemporaryDirectory() as w:
        def play(script, frames):
            subprocess.run([exe, "--headless", "--no-draw", "--writable", w, "--frames", str(frames),
                            "--script", script], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

        def page(name, downs):
            script = os.path.join(w, name + ".txt")
            with open(script, "w") as f:
                f.write('1 wait 600 "focusedTag":301,"active":true,"keys":true\n')
                f.write("+2 press down\n" * downs)
                f.write('+2 wait 10 "focusedTag":305\n+2 press return\n')
                f.write('+1 wait 120 "type":"EndingsScene"\n+70 screenshot %s\n+1 quit\n'
                        % os.path.join(out, name + ".png"))
            play(script, 2000)

        play(os.path.join(routes, "ending1.script"), 20000)
        page("endings-after-ending1", 1)
        play(os.path.join(routes, "ending3.script"), 200000)
        page("endings-after-ending3", 2)


def main():
    out = sys.argv[1]
    build = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "debug")
    os.makedirs(out, exist_ok=True)
    cast(out)
    moths(out)
    screens(out, build)
    endings(out, build)


if __name__ == "__main__":
    main()
