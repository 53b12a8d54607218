#!/usr/bin/env python3
"""Makes the editor item templates ("LevelEditorItemsNew/<name>.json"): the things a player
places in a custom level, in the look of the built-in levels.

Every item is a shell and its content. The shell carries the `LevelItem`, a trigger box for
picking and overlap checks and a kinematic body (two triggers report an overlap only when
one of them moves with a body), and the overlap marker "Intersected", hidden. The content is
the level object itself; its colliders are off while the item sits in the editor and are
switched on when the stored level is played, and its bodies stay kinematic until then.

Run from the repository root:  python3 tools/editoritems/make_editor_items.py
"""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "LevelEditorItemsNew")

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
    """The item: LevelItem, its picking box, its body and the hidden marker, then the content."""
    w, h = size
    item = {"type": "LevelItem", "_order": order, "_content": content["name"], "_intersectedSprite": "Intersected"}
    item.update(flags)
    marker = {
        "name": "Intersected",
        "active": False,
        "position": [0, 0, -0.2],
        "components": [{
            "type": "SpriteRenderer",
            "sprite": {"pixelsPerUnit": PPU, "shapes": [
                {"type": "rect", "center": [0, 0], "size": [r(w + 0.3), r(h + 0.3)], "radius": 0.2,
                 "fill": "#ff3b3b", "outline": "#b00000", "outlineWidth": 0.1}]},
            "color": [1, 1, 1, 0.45],
            "sortingOrder": 40}],
    }
    return {
        "components": [
            item,
            {"type": "BoxCollider", "isTrigger": True, "size": [r(w), r(h), DEPTH]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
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


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("Platform", platform), ("Ramp", ramp), ("Box", box)):
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(make(), f, ensure_ascii=False, separators=(",", ":"))
            f.write("\n")
        print("wrote LevelEditorItemsNew/" + name + ".json")


if __name__ == "__main__":
    main()
