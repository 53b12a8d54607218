#!/usr/bin/env python3
"""Makes the editor item templates ("LevelEditorItemsNew/<name>.json"): the things a player
places in a custom level, in the look of the built-in levels, and their palette icons
("LevelEditorItemsIconsNew/<name>.json", the item's own picture framed for a tile).

Every item is a shell and its content. The shell carries the `LevelItem`, a trigger box for
picking (the editor tests overlaps between the shells' boxes itself) and the overlap marker
"Intersected", hidden. The content is the level object itself; its colliders are off while
the item sits in the editor and are switched on when the stored level is played, and its
bodies stay kinematic until then.

Run from the repository root:  python3 tools/editoritems/make_editor_items.py
"""

import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "LevelEditorItemsNew")
ICONS = os.path.join(ROOT, "resources", "LevelEditorItemsIconsNew")
ICON_PIXELS = 144  # the longer side of an icon's picture

# The levels' art: grey levels that the player's ground colour tints; the top band takes the
# chosen colour itself, the body below it is darker.
BAND = "#f0f0f0"
RIM = "#ffffff"
BODY = "#a6a6a6"
STONE = "#949494"
SEAM = "#7c7c7c"
DEPTH = 4.0  # collider thickness along z, as the levels'
PPU = 24


def r(v):
    return round(float(v), 3)


def shell(name, order, size, content, flags):
    """The item: LevelItem, its picking box, the hidden marker, then the content.

    An item's size is its scale: the shell is one unit square and the item's own scale is
    its size in world units, so the editor's gizmo frame and its scale handles measure the
    item itself. The content is drawn at its own size and takes the inverse scale, so that
    at the template's scale it stands as made, and stretches as the player scales the item.
    """
    w, h = size
    item = {"type": "LevelItem", "_order": order, "_content": content["name"], "_intersectedSprite": "Intersected"}
    item.update(flags)
    content = dict(content)
    content["scale"] = [round(1 / w, 6), round(1 / h, 6), 1]
    marker = {
        "name": "Intersected",
        "active": False,
        "position": [0, 0, -0.2],
        "components": [{
            "type": "SpriteRenderer",
            "sprite": {"pixelsPerUnit": 96, "shapes": [
                {"type": "rect", "center": [0, 0], "size": [1.06, 1.06], "radius": 0.06,
                 "fill": "#ff3b3b", "outline": "#b00000", "outlineWidth": 0.03}]},
            "color": [1, 1, 1, 0.45],
            "sortingOrder": 40}],
    }
    return {
        "scale": [r(w), r(h), 1],
        "components": [
            item,
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 1, DEPTH]},
        ],
        "children": [content, marker],
    }


def platform():
    w, h = 8.0, 0.8
    content = {
        "name": "Platform",
        "components": [
            {"type": "Ground"},
            {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": PPU, "shapes": [
                {"type": "rect", "center": [0, 0], "size": [w, h], "radius": 0.12, "fill": BODY,
                 "outline": SEAM, "outlineWidth": 0.08},
                {"type": "rect", "center": [0, r(h / 2 - 0.14)], "size": [r(w - 0.1), 0.28], "radius": 0.1,
                 "fill": BAND},
                {"type": "line", "points": [[r(-w / 2 + 0.1), r(h / 2 - 0.02)], [r(w / 2 - 0.1), r(h / 2 - 0.02)]],
                 "width": 0.06, "color": RIM},
                {"type": "rect", "center": [-2.2, -0.12], "size": [0.42, 0.22], "radius": 0.09, "rotation": 8,
                 "fill": STONE},
                {"type": "rect", "center": [1.6, -0.18], "size": [0.3, 0.17], "radius": 0.07, "rotation": -12,
                 "fill": STONE}]},
             "sortingOrder": 0},
            {"type": "BoxCollider", "enabled": False, "size": [w, h, DEPTH]},
        ],
    }
    return shell("Platform", 1, (w, h), content, {"_isKinematic": True})


def ramp():
    # A wedge that rises to the right: a kicker for jumps.
    pts = [[-3.0, -1.0], [3.0, -1.0], [3.0, 1.0]]
    band = [[-2.55, -0.85], [3.0, 1.0], [3.0, 0.7], [-2.1, -0.82]]
    content = {
        "name": "Ramp",
        "components": [
            {"type": "Ground"},
            {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": PPU, "shapes": [
                {"type": "polygon", "points": pts, "fill": BODY, "outline": SEAM, "outlineWidth": 0.08},
                {"type": "polygon", "points": band, "fill": BAND},
                {"type": "line", "points": [[-2.9, -0.97], [2.95, 0.98]], "width": 0.06, "color": RIM},
                {"type": "rect", "center": [1.9, -0.45], "size": [0.46, 0.26], "radius": 0.1, "rotation": 6,
                 "fill": STONE},
                {"type": "rect", "center": [2.45, 0.15], "size": [0.3, 0.18], "radius": 0.07, "rotation": -15,
                 "fill": STONE}]},
             "sortingOrder": 0},
            {"type": "PolygonCollider", "enabled": False, "points": pts, "depth": DEPTH},
        ],
    }
    return shell("Ramp", 2, (6.0, 2.0), content, {"_isKinematic": True})


def box():
    # A crate that falls and tumbles when the level is played, unless the player pins it.
    s = 1.2
    content = {
        "name": "Box",
        "components": [
            {"type": "Rigidbody", "mass": 2, "isKinematic": True, "collisionDetectionMode": "ContinuousDynamic"},
            {"type": "BoxCollider", "enabled": False, "size": [s, s, 1]},
            {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": 48, "shapes": [
                {"type": "rect", "center": [0, 0], "size": [s, s], "radius": 0.05, "fill": "#c8955a",
                 "outline": "#80582c", "outlineWidth": 0.08},
                {"type": "line", "points": [[-0.5, -0.5], [0.5, 0.5]], "width": 0.12, "color": "#80582c"},
                {"type": "line", "points": [[-0.5, 0.5], [0.5, -0.5]], "width": 0.12, "color": "#80582c"}]},
             "sortingOrder": 12},
        ],
    }
    return shell("Box", 3, (s, s), content, {"_isAspect": True, "_isKinematic": False})


def block():
    # A square of ground to build walls, steps and towers from.
    s = 2.0
    content = {
        "name": "Block",
        "components": [
            {"type": "Ground"},
            {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": PPU, "shapes": [
                {"type": "rect", "center": [0, 0], "size": [s, s], "radius": 0.1, "fill": BODY,
                 "outline": SEAM, "outlineWidth": 0.08},
                {"type": "rect", "center": [0, 0.86], "size": [1.9, 0.26], "radius": 0.08, "fill": BAND},
                {"type": "rect", "center": [-0.45, -0.3], "size": [0.5, 0.28], "radius": 0.1, "rotation": 10,
                 "fill": STONE},
                {"type": "rect", "center": [0.5, 0.25], "size": [0.34, 0.2], "radius": 0.08, "rotation": -8,
                 "fill": STONE}]},
             "sortingOrder": 1},
            {"type": "BoxCollider", "enabled": False, "size": [s, s, DEPTH]},
        ],
    }
    return shell("Block", 4, (s, s), content, {"_isAspect": True, "_isKinematic": True})


def stairs():
    # Five steps going down to the right, for the doll to tumble over.
    steps, tread, rise = 5, 1.0, 0.6
    w, h = steps * tread, steps * rise
    outline = [[-w / 2, -h / 2], [-w / 2, h / 2]]
    for i in range(steps):
        x0 = -w / 2 + i * tread
        y = h / 2 - i * rise
        outline += [[x0 + tread, y], [x0 + tread, y - rise]]
    shapes = [{"type": "polygon", "points": [[r(x), r(y)] for x, y in outline], "fill": BODY,
               "outline": SEAM, "outlineWidth": 0.08}]
    for i in range(steps):
        x0 = -w / 2 + i * tread
        y = h / 2 - i * rise
        shapes.append({"type": "rect", "center": [r(x0 + tread / 2), r(y - 0.12)], "size": [r(tread - 0.06), 0.22],
                       "radius": 0.06, "fill": BAND})
    colliders = []
    for i in range(steps):
        x0 = -w / 2 + i * tread
        top = h / 2 - i * rise
        colliders.append({"type": "BoxCollider", "enabled": False, "center": [r(x0 + tread / 2), r((top - h / 2) / 2), 0],
                          "size": [tread, r(top + h / 2), DEPTH]})
    content = {
        "name": "Stairs",
        "components": [{"type": "Ground"},
                       {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": PPU, "shapes": shapes}, "sortingOrder": 0}]
        + colliders,
    }
    return shell("Stairs", 5, (w, h), content, {"_isKinematic": True})


# --- traps: each item wraps the level trap's own template ("LevelItems/Traps/<name>") -------
#
# name, speed (max, default, multiplier: the trap's rate is multiplier x speed), whether the
# played trap's bodies stay kinematic (a pendulum or a piston is moved by its own script; a
# bomb falls and a glass wall breaks), and whether it keeps its proportions when scaled.
TRAPS = (
    ("Saw", (10, 9, -100.0), True, True),
    ("Big Saw", (10, 7, -100.0), True, True),
    ("Rotor", (10, 5, -0.5), False, True),
    ("Pendulum", None, True, True),
    ("Axe Pendulum", None, True, True),
    ("Piston", None, True, False),
    ("Spring", None, False, True),
    ("Bumper", None, True, True),
    ("Fan", None, True, False),
    ("TNT", None, False, True),
    ("Hanging Bomb", None, False, True),
    ("Arrow Launcher", None, True, True),
    ("Bow Turret", None, True, True),
    ("Thunder Turret", None, True, True),
    ("Glass Wall", None, False, False),
    ("Slow Zone", None, True, False),
    ("Speed Boost", None, True, False),
)
TRAPS_FOLDER = os.path.join(ROOT, "resources", "LevelItems", "Traps")


def turned(point, angle):
    a = math.radians(angle)
    return [point[0] * math.cos(a) - point[1] * math.sin(a), point[0] * math.sin(a) + point[1] * math.cos(a)]


def placed(shape, offset, angle, scale):
    """A vector shape moved into its template's root space."""
    def at(p):
        q = turned([p[0] * scale[0], p[1] * scale[1]], angle)
        return [r(q[0] + offset[0]), r(q[1] + offset[1])]
    out = dict(shape)
    k = max(abs(scale[0]), abs(scale[1]))
    if "center" in out:
        out["center"] = at(out["center"])
    if "points" in out:
        out["points"] = [at(p) for p in out["points"]]
    for key in ("from", "to"):
        if key in out:
            out[key] = at(out[key])
    if "size" in out:
        out["size"] = [r(out["size"][0] * abs(scale[0])), r(out["size"][1] * abs(scale[1]))]
    for key in ("radius", "width", "outlineWidth"):
        if key in out:
            out[key] = r(out[key] * k)
    if angle and out.get("type") == "rect":
        out["rotation"] = r(out.get("rotation", 0) + angle)
    return out


def tree_shapes(node, offset=(0.0, 0.0), angle=0.0, scale=(1.0, 1.0)):
    """Every vector shape of a template with its sorting order, in the root's space."""
    pos = node.get("position", [0, 0, 0])
    rot = node.get("rotation", [0, 0, 0])[2] if node.get("rotation") else 0.0
    sc = node.get("scale", [1, 1, 1])
    p = turned([pos[0] * scale[0], pos[1] * scale[1]], angle)
    here = (offset[0] + p[0], offset[1] + p[1])
    a = angle + rot
    s = (scale[0] * sc[0], scale[1] * sc[1])
    found = []
    for c in node.get("components", []):
        if c.get("type") == "SpriteRenderer" and isinstance(c.get("sprite"), dict) and "shapes" in c["sprite"]:
            for shape in c["sprite"]["shapes"]:
                found.append((c.get("sortingOrder", 0), placed(shape, here, a, s)))
    for child in node.get("children", []):
        found += tree_shapes(child, here, a, s)
    return found


def bounds(shapes):
    xs, ys = [], []
    for sh in shapes:
        pad = sh.get("radius", 0) if sh.get("type") in ("circle", "capsule") else sh.get("width", 0) / 2
        pts = []
        if sh.get("type") == "rect":
            w, h = sh["size"]
            corners = [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2]]
            pts = [[sh["center"][0] + q[0], sh["center"][1] + q[1]] for q in
                   (turned(c, sh.get("rotation", 0)) for c in corners)]
        elif "center" in sh:
            pts = [sh["center"]]
        pts += sh.get("points", []) + [sh[k] for k in ("from", "to") if k in sh]
        for q in pts:
            xs += [q[0] - pad, q[0] + pad]
            ys += [q[1] - pad, q[1] + pad]
    return min(xs), min(ys), max(xs), max(ys)


def trap(name, order, speed, kinematic, aspect):
    with open(os.path.join(TRAPS_FOLDER, name + ".json"), encoding="utf-8") as f:
        source = json.load(f)
    shapes = [sh for _, sh in sorted(tree_shapes(source), key=lambda t: t[0])]
    x0, y0, x1, y1 = bounds(shapes)
    w, h = max(x1 - x0, 0.5), max(y1 - y0, 0.5)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    # The trap's origin stays where its template has it (a pendulum swings about it); the
    # shell's middle is the middle of the trap's picture.
    content = {"name": name, "template": "LevelItems/Traps/" + name,
               "position": [round(-cx / w, 6), round(-cy / h, 6), 0]}
    flags = {"_isKinematic": kinematic, "_isAspect": aspect}
    if speed:
        flags.update({"_maxSpeed": speed[0], "_defaultSpeed": speed[1], "_speedMultiplier": speed[2]})
    item = shell(name, order, (r(w), r(h)), content, flags)
    item["_icon"] = {"pixelsPerUnit": round(ICON_PIXELS / max(w, h), 2), "shapes": shapes}
    return item


ITEMS = (("Platform", platform), ("Ramp", ramp), ("Box", box), ("Block", block), ("Stairs", stairs)) + tuple(
    (t[0], (lambda t=t, i=i: trap(t[0], 6 + i, t[1], t[2], t[3]))) for i, t in enumerate(TRAPS))


def content_sprite(template):
    """The first sprite of the item's content: what the icon shows."""
    for child in template["children"]:
        for component in child.get("components", []):
            if component.get("type") == "SpriteRenderer" and isinstance(component.get("sprite"), dict):
                return component["sprite"]
    return None


def icon(template):
    """The item's picture at a density that makes its longer side ICON_PIXELS wide."""
    if "_icon" in template:
        return template.pop("_icon")
    sprite = content_sprite(template)
    w, h = template["scale"][:2]
    ppu = ICON_PIXELS / max(w, h, 0.01)
    return {"pixelsPerUnit": round(ppu, 2), "shapes": sprite["shapes"]}


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")
    print("wrote " + os.path.relpath(os.path.join(folder, name + ".json"), os.path.join(ROOT, "resources")))


def main():
    for name, make in ITEMS:
        template = make()
        picture = icon(template)
        write(OUT, name, template)
        write(ICONS, name, picture)


if __name__ == "__main__":
    main()
