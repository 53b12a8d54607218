#!/usr/bin/env python3
"""Makes the built-in level templates of the game ("LevelsNew/<name>.json") and the small
items they use ("LevelItems/..."), so that every course shares one start, one scale and one
look.

Every level starts on the same mesa: its top is y = 0 from x = -38 to x = 6, the rider
stands at x = 0 and the online opponent 20 units to the left. The course runs to the right
and down to the level's floor (the object "floor"), between two end walls. Ground pieces are
solids under an x-monotonic surface line (ramps, stairs, hills), blocks (walls, ceilings,
bricks) and planks (floating ramps). They carry `Ground`, so the player's ground colour
tints them; their art is white-based vector shapes.

Run from the repository root:  python3 tools/levels/make_levels.py
"""

import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")

START_LEFT = -38.0   # left end of the start mesa
START_EDGE = 6.0     # where the start mesa ends
DEPTH = 4.0          # collider thickness along z
MAX_SIDE = 4000      # texture pixels, below the rasteriser's limit

# Art: grey levels multiplied by the ground colour of the player's choice. The top band of
# every ground piece takes the chosen colour itself, the body below it is darker.
BAND = "#f0f0f0"
RIM = "#ffffff"
BODY = "#a6a6a6"
STONE = "#949494"
SEAM = "#7c7c7c"
BAND_DEPTH = 0.55


def r(v):
    return round(float(v), 3)


def pt(p):
    return [r(p[0]), r(p[1])]


def ppu_for(w, h, best=24.0):
    """Pixels per unit: sharp for small pieces, at most ~1.2 million pixels for big ones."""
    side = max(w, h, 0.1)
    by_area = math.sqrt(1.2e6 / max(w * h, 1.0))
    return max(4.0, min(best, math.floor(MAX_SIDE / (side + 1)), math.floor(by_area)))


def inside(poly, x, y):
    """Even-odd test of a point in a polygon."""
    c = False
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


def edge_distance(poly, x, y):
    best = 1e9
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy
        t = 0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        best = min(best, math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)))
    return best


class Rand:
    """A small fixed generator, so the art is the same on every run of the tool."""

    def __init__(self, seed):
        self.state = seed * 2654435761 % 2 ** 32 or 1

    def next(self):
        self.state ^= (self.state << 13) & 0xFFFFFFFF
        self.state ^= self.state >> 17
        self.state ^= (self.state << 5) & 0xFFFFFFFF
        return self.state / 2 ** 32

    def range(self, a, b):
        return a + (b - a) * self.next()


def stones(poly, rand, density=0.05, keep_from_edge=0.9):
    """Rounded pebbles scattered inside a polygon (local coordinates)."""
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    area = (max(xs) - min(xs)) * (max(ys) - min(ys))
    out = []
    for _ in range(int(area * density)):
        x = rand.range(min(xs), max(xs))
        y = rand.range(min(ys), max(ys))
        w = rand.range(0.25, 0.7)
        h = w * rand.range(0.45, 0.75)
        if not inside(poly, x, y) or edge_distance(poly, x, y) < keep_from_edge + w:
            continue
        out.append({"type": "rect", "center": [r(x), r(y)], "size": [r(w), r(h)], "radius": r(h * 0.45),
                    "rotation": r(rand.range(-25, 25)), "fill": STONE})
    return out


def band_under(line, depth):
    """The polygon of a band of `depth` under a surface line (straight down)."""
    top = [p for p in line]
    bottom = [(x, y - depth) for x, y in reversed(line)]
    return top + bottom


class Level:
    def __init__(self, name, price, complexity, floor_y, right, reward):
        self.name = name
        self.price = price
        self.complexity = complexity
        self.floor_y = floor_y
        self.left = START_LEFT - 2
        self.right = right
        self.reward = reward
        self.grounds = []
        self.slots = []
        self.boxes = []
        self.spawners = []
        self.traps = []   # (template, x, y, angle): the traps and turrets of the course
        self.decor = []
        self.count = 0
        self.surfaces = []
        self.rand = Rand(sum(map(ord, name)))

    # --- ground pieces -------------------------------------------------------------------

    def _name(self, kind):
        self.count += 1
        return "%s%d" % (kind, self.count)

    def solid(self, surface, base=None, friction=None, kind="ground"):
        """The region under an x-monotonic surface line, down to `base` (the floor)."""
        base = self.floor_y if base is None else base
        pts = [tuple(map(float, p)) for p in surface]
        x0 = pts[0][0]
        ox, oy = x0, base
        local = [(x - ox, y - oy) for x, y in pts]
        outline = local + [(local[-1][0], 0.0), (local[0][0], 0.0)]
        colliders = []
        for a, b in zip(local, local[1:]):
            if abs(b[0] - a[0]) < 1e-4:
                continue  # a riser: the treads on both sides make it
            poly = [(a[0], 0.0), (b[0], 0.0), b, a]
            colliders.append(poly)
        w = max(p[0] for p in outline) - min(p[0] for p in outline)
        h = max(p[1] for p in outline)
        ppu = ppu_for(w, h)
        shapes = [{"type": "polygon", "points": [pt(p) for p in outline], "fill": BODY}]
        shapes += stones(outline, self.rand)
        shapes += self.surface_band(local)
        comps = [{"type": "Ground"},
                 {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": ppu, "pivot": None, "shapes": shapes},
                  "sortingOrder": 0}]
        self.surfaces.append(("line", pts))
        for poly in colliders:
            c = {"type": "PolygonCollider", "points": [pt(p) for p in poly], "depth": DEPTH}
            if friction is not None:
                c["friction"] = friction
            comps.append(c)
        # The pivot lies at the local origin; "pivot": None is dropped below.
        comps[1]["sprite"].pop("pivot")
        self.grounds.append({"name": self._name(kind), "position": [r(ox), r(oy), 0], "components": comps})

    def block(self, x0, y0, x1, y1, kind="block", bricks=False, friction=None):
        """An axis-aligned box from (x0, y0) to (x1, y1)."""
        w, h = x1 - x0, y1 - y0
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        shapes = [{"type": "rect", "center": [0, 0], "size": [r(w), r(h)], "fill": BODY}]
        if bricks:
            row = 0
            y = -h / 2
            while y < h / 2 - 0.05:
                top = min(y + 0.6, h / 2)
                shift = 0.6 if row % 2 else 0.0
                x = -w / 2 - shift
                while x < w / 2 - 0.05:
                    bx0, bx1 = max(x, -w / 2), min(x + 1.2, w / 2)
                    if bx1 - bx0 > 0.1:
                        shapes.append({"type": "rect", "center": [r((bx0 + bx1) / 2), r((y + top) / 2)],
                                       "size": [r(bx1 - bx0 - 0.1), r(top - y - 0.1)], "radius": 0.05,
                                       "fill": BAND if (row + int(x)) % 3 else "#e2e2e2"})
                    x += 1.2
                y = top
                row += 1
            shapes.insert(1, {"type": "rect", "center": [0, 0], "size": [r(w), r(h)], "fill": SEAM})
        else:
            box = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
            shapes += stones(box, self.rand, keep_from_edge=0.4)
            shapes += self.surface_band([(-w / 2, h / 2), (w / 2, h / 2)], min(BAND_DEPTH, h * 0.4))
        comps = [{"type": "Ground"},
                 {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": ppu_for(w, h), "shapes": shapes},
                  "sortingOrder": 0},
                 {"type": "BoxCollider", "size": [r(w), r(h), DEPTH]}]
        self.surfaces.append(("line", [(x0, y1), (x1, y1)]))
        if friction is not None:
            comps[2]["friction"] = friction
        self.grounds.append({"name": self._name(kind), "position": [r(cx), r(cy), 0], "components": comps})

    def plank(self, p0, p1, thickness=0.8, kind="ramp", friction=None):
        """A plank whose top surface runs from p0 to p1."""
        if p1[0] < p0[0]:
            p0, p1 = p1, p0
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ang = math.degrees(math.atan2(dy, dx))
        nx, ny = -dy / length, dx / length   # up normal of the surface
        cx = (x0 + x1) / 2 - nx * thickness / 2
        cy = (y0 + y1) / 2 - ny * thickness / 2
        half = length / 2
        shapes = [{"type": "rect", "center": [0, 0], "size": [r(length), r(thickness)], "radius": 0.1, "fill": BODY},
                  {"type": "rect", "center": [0, r(thickness * 0.2)], "size": [r(length - 0.1), r(thickness * 0.5)],
                   "radius": 0.08, "fill": BAND},
                  {"type": "line", "points": [[r(-half + 0.05), r(thickness / 2 - 0.04)],
                                              [r(half - 0.05), r(thickness / 2 - 0.04)]],
                   "width": 0.1, "color": RIM}]
        for bx in (-half + 0.45, half - 0.45):
            shapes.append({"type": "circle", "center": [r(bx), r(-thickness * 0.12)], "radius": 0.13, "fill": SEAM})
        comps = [{"type": "Ground"},
                 {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": ppu_for(length, thickness),
                                                        "shapes": shapes}, "sortingOrder": 0},
                 {"type": "BoxCollider", "size": [r(length), r(thickness), DEPTH]}]
        self.surfaces.append(("line", [p0, p1]))
        if friction is not None:
            comps[2]["friction"] = friction
        self.grounds.append({"name": self._name(kind), "position": [r(cx), r(cy), 0],
                             "rotation": [0, 0, r(ang)], "components": comps})

    def surface_band(self, line, depth=BAND_DEPTH):
        """The top band under a surface line, its seam and the bright rim on the surface."""
        treads = []
        run = [line[0]]
        for a, b in zip(line, line[1:]):
            if abs(b[0] - a[0]) < 1e-4:  # a riser ends a run of treads
                if len(run) > 1:
                    treads.append(run)
                run = [b]
            else:
                run.append(b)
        if len(run) > 1:
            treads.append(run)
        out = []
        for run in treads:
            out.append({"type": "polygon", "points": [pt(p) for p in band_under(run, depth)], "fill": BAND})
            out.append({"type": "line", "points": [pt((x, y - depth)) for x, y in run], "width": 0.07,
                        "color": SEAM})
        out.append({"type": "line", "points": [pt(p) for p in line], "width": 0.16, "color": RIM})
        return out

    # --- where things stand --------------------------------------------------------------

    def surface_at(self, x, below=1e9):
        """The highest ground surface at x that is not above `below`."""
        best = self.floor_y
        for kind, line in self.surfaces:
            for (x0, y0), (x1, y1) in zip(line, line[1:]):
                lo, hi = min(x0, x1), max(x0, x1)
                if hi - lo < 1e-6 or not (lo - 1e-6 <= x <= hi + 1e-6):
                    continue
                y = y0 + (y1 - y0) * (x - x0) / (x1 - x0)
                if y <= below + 1e-6:
                    best = max(best, y)
        return best

    # --- course helpers ------------------------------------------------------------------

    def start(self):
        """The start mesa's surface, to begin the first solid of the course with."""
        self.decor_start()
        return [(START_LEFT, 0.0), (START_EDGE, 0.0)]

    # --- level items ---------------------------------------------------------------------

    def slot(self, x, below=1e9):
        """A prop slot on the ground at x."""
        self.slots.append((x, self.surface_at(x, below)))

    def box_point(self, x, below=1e9, up=1.5):
        """A mystery-box point hovering over the ground at x."""
        self.boxes.append((x, self.surface_at(x, below) + up))

    def slope_at(self, x, below=1e9):
        """The angle in degrees of the ground surface at x (the highest not above `below`)."""
        y0, y1 = self.surface_at(x - 0.25, below), self.surface_at(x + 0.25, below)
        return math.degrees(math.atan2(y1 - y0, 0.5))

    def trap(self, template, x, y=None, angle=0.0, below=1e9, up=0.0, along=False):
        """A trap of "LevelItems/Traps/" at x: on the ground there (turned along it when
        `along`), `up` above it, or at y when given (hanging ones hang from it)."""
        if y is None:
            y = self.surface_at(x, below) + up
            if along:
                angle = self.slope_at(x, below)
        self.traps.append(("LevelItems/Traps/" + template, x, y, angle))

    def spawner(self, x, y, prefabs, amount, zone=(4, 1), speed=(0, 4), delay=(0.2, 0.8)):
        self.spawners.append({"x": x, "y": y, "prefabs": prefabs, "amount": amount, "zone": zone,
                              "speed": speed, "delay": delay})

    def decor_start(self):
        # The launch strip at the mesa's edge and the start flag.
        stripes = []
        for i in range(-2, 16):
            x = i * 0.5
            stripes.append({"type": "polygon", "points": [[x, 0], [x + 0.25, 0], [x + 0.5, 0.4], [x + 0.25, 0.4]],
                            "fill": "#f2c230" if i % 2 else "#3a3a3a"})
        self.decor.append({"name": "LaunchStrip", "position": [r(START_EDGE - 4.5), -0.42, 0],
                           "components": [{"type": "SpriteRenderer",
                                           "sprite": {"pixelsPerUnit": 40, "bounds": [0, 0, 4.5, 0.4],
                                                      "shapes": stripes},
                                           "sortingOrder": 1}]})
        flag = [
            {"type": "rect", "center": [0, 1.8], "size": [0.12, 3.6], "fill": "#4a4a4a"},
            {"type": "circle", "center": [0, 3.64], "radius": 0.11, "fill": "#4a4a4a"},
            {"type": "polygon", "points": [[0.06, 3.56], [1.5, 3.15], [0.06, 2.72]], "fill": "#e0483c"},
        ]
        self.decor.append({"name": "StartFlag", "position": [-6.5, 0, 0.5],
                           "components": [{"type": "SpriteRenderer",
                                           "sprite": {"pixelsPerUnit": 40, "shapes": flag},
                                           "sortingOrder": -1}]})

    def backdrop(self, top):
        """Pale hills and towers far behind the course, and a few clouds."""
        shapes = []
        x = self.left - 20
        while x < self.right + 20:
            if self.rand.next() < 0.55:
                rad = self.rand.range(8, 18)
                shapes.append({"type": "circle", "center": [r(x), r(self.floor_y - rad * 0.35)],
                               "radius": r(rad), "fill": "#ffffff"})
                x += rad * 1.2
            else:
                w = self.rand.range(3, 7)
                h = self.rand.range(8, 22)
                shapes.append({"type": "rect", "center": [r(x), r(self.floor_y + h / 2)], "size": [r(w), r(h)],
                               "fill": "#ffffff"})
                x += w + self.rand.range(0.5, 4)
        lo = self.floor_y - 5
        hills = {"name": "Hills", "position": [0, 0, 20],
                 "components": [{"type": "SpriteRenderer",
                                 "sprite": {"pixelsPerUnit": ppu_for(self.right - self.left, 29, 10), "pivot": None,
                                            "bounds": [r(self.left), r(lo), r(self.right),
                                                       r(self.floor_y + 24)],
                                            "shapes": shapes},
                                 "color": [1, 1, 1, 0.28], "sortingOrder": -50}]}
        hills["components"][0]["sprite"].pop("pivot")
        clouds = []
        for i in range(int((self.right - self.left) / 30) + 1):
            cx = self.left + 15 + i * 30 + self.rand.range(-8, 8)
            cy = top - self.rand.range(2, 12)
            w = self.rand.range(5, 10)
            clouds.append({"type": "capsule", "from": [r(cx - w / 2), r(cy)], "to": [r(cx + w / 2), r(cy)],
                           "radius": 1.1, "fill": "#ffffff"})
            clouds.append({"type": "circle", "center": [r(cx - w / 6), r(cy + 1.0)], "radius": 1.6, "fill": "#ffffff"})
            clouds.append({"type": "circle", "center": [r(cx + w / 5), r(cy + 0.7)], "radius": 1.3, "fill": "#ffffff"})
        sky = {"name": "Clouds", "position": [0, 0, 20],
               "components": [{"type": "SpriteRenderer",
                               "sprite": {"pixelsPerUnit": 10, "pivot": None, "shapes": clouds},
                               "color": [1, 1, 1, 0.6], "sortingOrder": -49}]}
        sky["components"][0]["sprite"].pop("pivot")
        return {"name": "Backdrop", "children": [hills, sky]}

    # --- checks ----------------------------------------------------------------------------

    def check(self):
        """Warnings: a prop slot on uneven ground (a prop stands unturned on its slot, so the
        ground under its width must be flat), a trap standing where a prop would."""
        out = []
        for x, y in self.slots:
            for dx in (-1.4, 0.0, 1.4):
                h = self.surface_at(x + dx, y + 0.5)
                if abs(h - y) > 0.15:
                    out.append("%s: the ground under the slot at x %.1f is not flat (%.2f at %+.1f)"
                               % (self.name, x, h - y, dx))
                    break
            for template, tx, ty, _ in self.traps:
                if abs(tx - x) < 3.5 and -1.0 < ty - y < 5.0:
                    out.append("%s: %s at x %.1f stands on the slot at x %.1f" % (self.name, template, tx, x))
        for x, y in self.boxes:
            for template, tx, ty, _ in self.traps:
                if abs(tx - x) < 2.5 and -5.0 < ty - y < 2.0:
                    out.append("%s: %s at x %.1f stands at the mystery box's point at x %.1f"
                               % (self.name, template, tx, x))
        return out

    # --- output --------------------------------------------------------------------------

    def finish(self):
        """Floor, end walls, then the template."""
        width = self.right - self.left + 6
        floor_h = 6.0
        fx = (self.left + self.right) / 2
        fy = self.floor_y - floor_h / 2
        box = [(-width / 2, -floor_h / 2), (width / 2, -floor_h / 2), (width / 2, floor_h / 2), (-width / 2, floor_h / 2)]
        shapes = [{"type": "rect", "center": [0, 0], "size": [r(width), floor_h], "fill": BODY}]
        shapes += stones(box, self.rand, keep_from_edge=0.4)
        shapes += self.surface_band([(-width / 2, floor_h / 2), (width / 2, floor_h / 2)])
        floor = {"name": "floor", "position": [r(fx), r(fy), 0],
                 "components": [{"type": "Ground"},
                                {"type": "SpriteRenderer",
                                 "sprite": {"pixelsPerUnit": ppu_for(width, floor_h, 16), "shapes": shapes},
                                 "sortingOrder": 0},
                                {"type": "BoxCollider", "size": [r(width), floor_h, DEPTH]}]}
        self.surfaces.append(("line", [(self.left, self.floor_y), (self.right, self.floor_y)]))
        top = 30.0
        self.block(self.left - 2, self.floor_y, self.left, top, kind="wallLeft", bricks=True)
        self.block(self.right, self.floor_y, self.right + 2, top, kind="wallRight", bricks=True)

        children = [self.backdrop(top), floor] + self.grounds + self.decor

        props = []
        for i, (x, y) in enumerate(self.slots):
            props.append({"name": "slot%d" % i, "position": [r(x), r(y), 0], "active": True,
                          "components": [{"type": "PropPlaceholder"},
                                         {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.2, 0],
                                          "size": [2.2, 2.4, 1]}],
                          "children": [{"name": "marker", "position": [0, 1.0, 0],
                                        "components": [{"type": "SpriteRenderer",
                                                        "sprite": "Sprites/Level/PropSlot",
                                                        "color": [1, 1, 1, 0.6275], "sortingOrder": 20}]}]})
        children.append({"name": "Props", "children": props})

        points = [{"name": "box%d" % i, "position": [r(x), r(y), 0]} for i, (x, y) in enumerate(self.boxes)]
        children.append({"name": "MysteryPoints", "children": points})

        spawners = []
        for i, s in enumerate(self.spawners):
            spawners.append({"name": "spawner%d" % i, "position": [r(s["x"]), r(s["y"]), 0],
                             "components": [{"type": "Spawner", "_prefabs": s["prefabs"], "_amount": s["amount"],
                                             "_zone": list(s["zone"]), "_minStartSpeed": s["speed"][0],
                                             "_maxStartSpeed": s["speed"][1], "_minDelay": s["delay"][0],
                                             "_maxDelay": s["delay"][1]}]})
        children.append({"name": "Spawners", "children": spawners})

        traps = [{"name": "trap%d" % i, "template": t, "position": [r(x), r(y), 0], "rotation": [0, 0, r(a)]}
                 for i, (t, x, y, a) in enumerate(self.traps)]
        children.append({"name": "Traps", "children": traps})

        children.append({"name": "OpponentStart", "position": [-20, 0, 0]})
        if self.reward:
            children.append({"name": self.reward, "active": False})

        # The props view frames the slots and the start.
        xs = [0.0, START_EDGE] + [x for x, _ in self.slots]
        ys = [0.0, 4.0] + [y for _, y in self.slots] + [y + 3 for _, y in self.slots]
        x0, x1 = min(xs) - 4, max(xs) + 4
        y0, y1 = min(ys) - 3, max(ys) + 3
        ortho = max((y1 - y0) / 2, (x1 - x0) / 2 / (16 / 9))
        level = {"type": "Level", "_price": self.price, "LevelComplex": self.complexity,
                 "PropLocation": len(self.slots), "BestScoreTXT": 0,
                 "_cameraPropsPosition": [r((x0 + x1) / 2), r((y0 + y1) / 2)], "_cameraPropsOrtho": r(ortho),
                 "MysteryBox": "LevelItems/MysteryBox" if self.boxes else "",
                 "MysteryBoxSpawnPoint": ["MysteryPoints/box%d" % i for i in range(len(self.boxes))],
                 "positionFake": "OpponentStart",
                 "RewardVehicle": self.reward if self.reward else None}
        return {"components": [level], "children": children}


# --- the courses --------------------------------------------------------------------------

def stairs(x, y, step_w, step_h, n):
    """Surface points of n steps down from (x, y)."""
    pts = [(x, y)]
    for i in range(n):
        x += step_w
        pts.append((x, y))
        y -= step_h
        pts.append((x, y))
    return pts


def arc(cx, cy, radius, a0, a1, n):
    """Points on a circle from angle a0 to a1 (degrees)."""
    return [(cx + radius * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + radius * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def slide_curve(x0, y0, x1, y1, n=12, steep=0.0):
    """A slide from (x0, y0) down to (x1, y1): steep at the top, flat at the bottom."""
    pts = []
    for i in range(n + 1):
        t = i / n
        # Ease out: y falls fast first, then flattens.
        e = 1 - (1 - t) ** 2
        pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * e))
    return pts


def level_01():
    L = Level("1. Simple Stairs", -15, 1, -16, 90, "10000 Coin")
    surface = L.start() + [(14, -3)] + stairs(14, -3, 2.4, 1.1, 10)[1:] + [(62, -14)]
    L.solid(surface, kind="stairs")
    L.slot(42)
    L.slot(50)
    L.slot(70)
    L.box_point(21)
    L.box_point(33)
    L.box_point(61)
    # A few things to crash into at the foot of the stairs.
    L.trap("Bumper", 27.2 + 2.4, below=0)
    L.trap("TNT", 46)
    L.trap("Glass Wall", 56)
    return L


def level_02():
    L = Level("2. Rat Hole", -14, 1.5, -12, 96, "Scooter")
    # A run over narrow holes, under a low roof, to a last hole before the wall.
    L.solid(L.start() + [(10, -2), (20, -2)])
    L.solid([(23, -2), (31, -2)])
    L.solid([(33.5, -2), (42, -2)])
    L.solid([(44.5, -2), (62, -2)])
    L.block(50, 1.4, 62, 4.0, kind="roof")
    L.solid([(65.5, -2), (76, -2)])
    L.block(76, -12, 78, -2, kind="post", bricks=True)
    L.slot(16)
    L.slot(38)
    L.slot(70)
    L.box_point(27)
    L.box_point(53, below=0)
    L.box_point(86)
    # Something lives in every hole: pistons that rise out of them, a saw, and a bomb under the roof.
    L.trap("Deep Piston", 21.5, -12)
    L.trap("Saw", 32.25, -3.0 - 1.6)  # its top just out of the hole
    L.trap("Deep Piston", 43.25, -12)
    L.trap("Hanging Bomb", 56, 1.4)
    L.trap("Deep Piston", 63.75, -12)
    L.trap("Bumper", 74)
    return L


def level_03():
    L = Level("3. Torture Room", -13, 2, -8, 86, "Prison Guard")
    L.solid(L.start() + [(16, -5), (18, -5)])
    # The room: a roof, a pillar, a step and a back wall; traps will hang from the roof.
    L.block(20, 5.5, 64, 7.5, kind="roof", bricks=True)
    L.block(20, 3.2, 21.4, 5.5, kind="beam")
    L.block(33, -8, 35, -4.2, kind="pillar", bricks=True)
    L.block(45, -8, 49, -6.2, kind="step", bricks=True)
    L.block(62, -8, 64, 5.5, kind="backWall", bricks=True)
    L.slot(27, below=0)
    L.slot(47, below=0)   # on the step, out of the pendulums' way
    L.slot(56, below=0)
    L.box_point(36.5, below=0)
    L.box_point(52, below=0)
    # Axes and balls swing from the roof, a saw waits where the rider lands, a turret on the
    # pillar shoots whoever lies in the room, arrows wait over the far end.
    L.trap("Long Axe Pendulum", 26, 5.5)
    L.trap("Long Pendulum", 40, 5.5)
    L.trap("Ceiling Arrows", 53, 5.5)
    L.trap("Saw", 23.5, below=0)
    L.trap("TNT", 31, below=0)
    L.trap("Bow Turret", 34, below=0)  # on the pillar
    L.trap("Bomb", 60.5, below=0)
    return L


def level_04():
    L = Level("4. Slide Box", -12, 2, -24, 98, "3 TNT")
    L.solid(L.start() + slide_curve(START_EDGE + 2, -1, 48, -20, 16) + [(58, -20)], friction=0.2, kind="slide")
    # The box at the bottom of the slide.
    L.block(58, -24, 60, -17, kind="boxWall", bricks=True)
    L.block(76, -24, 78, -14, kind="boxWall", bricks=True)
    L.slot(53)
    L.slot(86)
    L.slot(93)
    L.box_point(18)
    L.box_point(38)
    L.box_point(71.5)
    # A boost down the slide, glass on the box's front wall, bombs and bumpers inside it.
    L.trap("Speed Boost", 26, along=True)
    L.trap("Glass Wall", 59, -17)
    L.trap("TNT", 63)
    L.trap("TNT", 64.1)
    L.trap("Bomb", 69)
    L.trap("Bumper", 74)
    return L


def level_05():
    L = Level("5. Race To Fall", -11, 2.5, -34, 116, "25000 Coin")
    # A long runway, then the cliff and a big drop.
    L.solid(L.start() + [(40, -6), (52, -6)], kind="runway")
    L.block(66, -34, 68, -27, kind="post", bricks=True)
    L.slot(43)
    L.slot(49)
    L.slot(90)
    L.box_point(20)
    L.box_point(58, up=8)
    L.box_point(78)
    # Boosts all down the runway, slow motion over the edge, bombs at the foot of the cliff.
    L.trap("Speed Boost", 14, along=True)
    L.trap("Speed Boost", 26, along=True)
    L.trap("Speed Boost", 38, along=True)
    L.trap("Slow Zone", 58, -3)
    L.trap("TNT", 60)
    L.trap("TNT", 61.1)
    L.trap("Bomb", 74)
    L.trap("Spring", 84)
    return L


def level_06():
    L = Level("6. Big Stair", -10, 2.5, -32, 112, "Moped")
    L.solid(L.start() + [(10, -1)] + stairs(10, -1, 3.0, 1.5, 18)[1:] + [(70, -28), (76, -28)], kind="stairs")
    L.slot(14.5)
    L.slot(41.5)
    L.slot(92)
    L.box_point(25)
    L.box_point(43)
    L.box_point(62)
    # Bombs waiting on the steps, a rotor half way down, a spring at the foot.
    L.trap("Bomb", 20.5)
    L.trap("TNT", 32.5)
    L.trap("Bomb", 47.5)
    L.trap("TNT", 59.5)
    L.trap("Rotor", 70)       # on the flat at the foot, where its bar clears the steps
    L.trap("Spring", 84)
    return L


def level_07():
    L = Level("7. Space Dash", -9, 3, -30, 122, "Head Cam")
    # A kicker, then platforms over the void.
    L.solid(L.start() + [(12, -2), (18, -0.5)], kind="kicker")
    L.plank((26, -4), (36, -4), 1.0, kind="platform")
    L.plank((44, -7), (52, -5.5), 1.0, kind="platform")
    L.plank((60, -9), (70, -9), 1.0, kind="platform")
    L.plank((78, -12), (86, -10), 1.0, kind="platform")
    L.solid([(94, -14), (104, -14)], kind="landing")
    L.slot(31)
    L.slot(65)
    L.slot(97.5)
    L.box_point(40, up=5)
    L.box_point(56, up=6)
    L.box_point(90, up=6)
    # Fans lift the rider over the void, a thunder turret guards the far platforms, springs
    # and bumpers send it on.
    L.trap("Fan", 21, -12)
    L.trap("Spring", 34.5)
    L.trap("Fan", 40, -16)
    L.trap("Bumper", 48)
    L.trap("Slow Zone", 56, -1)
    L.trap("Thunder Turret", 69)
    L.trap("Fan", 74, -22)
    L.trap("Spring", 102)
    return L


def level_08():
    L = Level("8. Spin to win", -8, 3, -40, 86, "Steam")
    L.solid(L.start())
    # Switchback ramps that turn the rider at every wall, down to the floor.
    L.plank((START_EDGE, 0), (30, -6), 1.0)
    L.block(32, -14, 34, 2, kind="wall", bricks=True)
    L.plank((31, -10), (8, -15), 1.0)
    L.block(4, -24, 6, -11, kind="wall", bricks=True)
    L.plank((7, -19), (30, -24.5), 1.0)
    L.block(32, -34, 34, -21, kind="wall", bricks=True)
    L.plank((31, -28.5), (10, -33), 1.0)
    L.solid([(6, -36), (9, -36)], kind="ledge")
    L.slot(45)
    L.slot(60)
    L.slot(75)
    L.box_point(24, below=0)
    L.box_point(14, below=-10)
    L.box_point(20, below=-26)
    # Saws turn at the walls, a rotor spins between the ramps.
    L.trap("Big Saw", 29.5, below=0)
    L.trap("Rotor", 18, below=-8)
    L.trap("Saw", 9.5, below=-17)
    L.trap("Big Saw", 28.5, below=-26)
    L.trap("Bumper", 52.5)
    return L


def level_09():
    L = Level("9. Over Speed", -7, 3.5, -44, 142, "Saw")
    # A steep, slippery hill for top speed, and a wall at the bottom.
    L.solid(L.start() + [(10, -1.5), (60, -36), (70, -40), (96, -40)], friction=0.3, kind="hill")
    L.block(104, -44, 108, -28, kind="bigWall", bricks=True)
    L.slot(73)
    L.slot(81)
    L.slot(89)
    L.box_point(30)
    L.box_point(44)
    L.box_point(88)
    # Boosts down the hill, pistons on the flat, saws in front of the wall.
    L.trap("Speed Boost", 20, along=True)
    L.trap("Speed Boost", 36, along=True)
    L.trap("Speed Boost", 50, along=True)
    L.trap("Piston", 77)
    L.trap("Piston", 85)
    L.trap("Big Saw", 100, L.floor_y)  # in the gap before the wall, its top at the flat's level
    return L


def level_10():
    L = Level("10. Slide Hill", -6, 3.5, -36, 152, "50000 Coin")
    pts = L.start()
    # Rolling hills: each hump lower than the last.
    base = -4.0
    xx = START_EDGE + 2
    pts.append((xx, base))
    for i in range(5):
        for j in range(1, 13):
            t = j / 12
            pts.append((xx + 16 * t, base - 6 * t + 3.5 * math.sin(math.pi * t)))
        xx += 16
        base -= 6
    pts.append((xx + 12, base))
    L.solid(pts, friction=0.3, kind="hills")
    L.slot(91)
    L.slot(97)
    L.slot(112)
    L.box_point(30)
    L.box_point(62)
    L.box_point(88)
    # Something in every dip between the hills.
    L.trap("Bumper", 24)
    L.trap("TNT", 40)
    L.trap("Spring", 56)
    L.trap("Bomb", 72)
    L.trap("Bumper", 84)
    L.trap("TNT", 106)
    return L


def level_11():
    L = Level("11. Brick Dance", -5, 4, -30, 132, "Speed Boost")
    L.solid(L.start() + [(12, -4), (16, -4)], kind="ramp")
    # Brick columns of changing height to bounce across.
    heights = [-8, -5, -11, -7, -14, -10, -17, -13, -20]
    cx = 20
    for h in heights:
        L.block(cx, L.floor_y, cx + 4, h, kind="column", bricks=True)
        cx += 7
    L.block(cx + 4, L.floor_y, cx + 6, -12, kind="wall", bricks=True)
    L.slot(14)
    L.slot(36)
    L.slot(64)
    L.box_point(24)
    L.box_point(45)
    L.box_point(71)
    # Pistons dance in the gaps between the columns, reaching the lower column's top;
    # pendulums swing above, a turret looks on.
    for x, top in ((25.5, -8), (39.5, -11), (53.5, -14), (67.5, -17)):
        L.trap("Deep Piston", x, top - 10.2)
    L.trap("Pendulum", 36, 2)
    L.trap("Pendulum", 57, -2)
    L.trap("Bow Turret", 50)
    L.trap("Bomb", 77)
    return L


def level_12():
    L = Level("12. Brick Grave", -4, 4, -46, 98, "Tesla Tower")
    L.solid(L.start() + [(14, -4), (18, -4)], kind="ramp")
    # A shaft with ledges on both sides, and bricks that fall after the push.
    L.block(20, -40, 22, -8, kind="shaftWall", bricks=True)
    L.block(42, -40, 44, -2, kind="shaftWall", bricks=True)
    L.plank((22, -14), (29, -16), 0.8, kind="ledge")
    L.plank((42, -20), (35, -22), 0.8, kind="ledge")
    L.plank((22, -26), (29, -28), 0.8, kind="ledge")
    L.plank((42, -32), (35, -34), 0.8, kind="ledge")
    L.solid([(22, -40), (42, -40)], kind="graveFloor")
    L.block(30.5, -40, 33.5, -37.5, kind="tomb", bricks=True)
    L.spawner(32, 8, ["LevelItems/Brick", "LevelItems/Crate"], 8, zone=(12, 2), speed=(0, 3), delay=(0.4, 1.2))
    L.slot(16)
    L.slot(36, below=-38)   # on the grave's floor, between the tomb and the TNT
    L.slot(56)
    L.box_point(26, below=-10)
    L.box_point(33, below=-16)
    L.box_point(26, below=-22)
    # Bombs hang in the shaft, arrows wait at its mouth, a saw guards the tomb.
    L.trap("Ceiling Arrows", 32, 6)
    L.trap("Hanging Bomb", 27, -8)
    L.trap("Hanging Bomb", 37, -20)
    L.trap("Saw", 26, -40)
    L.trap("TNT", 40.5, -40)
    L.trap("Thunder Turret", 66)
    return L


def level_13():
    L = Level("13. Fall Two Fate", -3, 4.5, -52, 152, "Bomb Turrel")
    L.solid(L.start() + [(16, -5), (22, -5)], kind="ramp")
    # The fork: a long jump over the gap, or a fall down the chute.
    L.plank((28, -10), (40, -6), 1.0, kind="kicker")
    L.solid([(62, -14), (80, -14)], base=-30, kind="upper")
    L.block(62, -52, 64, -30, kind="chuteWall", bricks=True)
    L.plank((24, -16), (54, -38), 1.2, kind="chute")
    L.block(96, -52, 98, -40, kind="post", bricks=True)
    L.slot(19)
    L.slot(72)
    L.slot(91)
    L.box_point(45, up=6)
    L.box_point(40, below=-20)
    L.box_point(72)
    # The upper way: a fan under the jump, a turret and a bumper; the chute: saws and bombs.
    L.trap("Tall Fan", 58, L.floor_y)
    L.trap("Bow Turret", 76, -14)
    L.trap("Bumper", 66, -14)
    L.trap("Saw", 34, -23 - 1.6)
    L.trap("Big Saw", 46, -32 - 2.2)
    L.trap("TNT", 61)
    L.trap("TNT", 62.1, L.floor_y)
    L.trap("Bomb", 84)
    return L


def level_14():
    L = Level("14. To the moon", -2, 4.5, -40, 196, "Missle Turret")
    pts = L.start() + slide_curve(START_EDGE + 2, -2, 50, -30, 16)
    # The jump: a curve up to a lip that throws the rider at the sky.
    pts += arc(50, -14, 16, 270, 325, 10)[1:]
    L.solid(pts, friction=0.3, kind="skiJump")
    L.solid([(122, -40), (122, -30), (152, -37), (164, -37)], kind="landing")
    L.slot(49.5)
    L.slot(158)
    L.slot(180)
    L.box_point(30)
    L.box_point(86, up=24)
    L.box_point(135)
    # A boost down the slide, slow motion at the top of the flight, thunder on the moon.
    L.trap("Speed Boost", 24, along=True)
    L.trap("Speed Boost", 38, along=True)
    L.trap("Slow Zone", 86, 2)
    L.trap("Thunder Turret", 150, -37)
    L.trap("Bomb", 132)
    L.trap("TNT", 130)
    return L


def level_15():
    L = Level("15. The bug", -1, 5, -56, 152, "100000 Coin")
    L.solid(L.start() + stairs(START_EDGE, 0, 2.0, 1.2, 6)[1:] + [(20, -7.2)], kind="stairs")
    L.solid([(22.5, -7.2), (28, -7.2)])
    L.solid([(30.5, -7.2), (36, -7.2), (44, -12)], kind="ramp")
    L.block(46, -19, 48, -10, kind="wall", bricks=True)
    L.plank((45, -16), (30, -20), 1.0)
    L.plank((29, -25), (50, -30), 1.0)
    L.block(56, -56, 58, -26, kind="wall", bricks=True)
    L.plank((54, -36), (70, -38), 1.0, kind="bridge")
    L.plank((78, -44), (92, -41), 1.0, kind="kicker")
    L.block(104, -56, 108, -44, kind="post", bricks=True)
    L.spawner(64, 6, ["LevelItems/Barrel", "LevelItems/Crate"], 6, zone=(10, 2), speed=(0, 2), delay=(0.5, 1.5))
    L.slot(33)
    L.slot(98)
    L.slot(120)
    L.box_point(21)
    L.box_point(38, below=-17)
    L.box_point(81, below=-38)
    # Everything at once: a saw in the first gap and a piston in the second, an axe over the
    # platform between them, arrows over the ramp, bombs, a rotor on the bridge, thunder.
    L.trap("Saw", 21.25, -8.5 - 1.6)
    L.trap("Deep Piston", 29.25, -7.2 - 1.2 - 9.2)
    L.trap("Axe Pendulum", 25.25, 0.3)
    L.trap("Bumper", 26)
    L.trap("TNT", 40)
    L.trap("Ceiling Arrows", 41, 3)
    L.trap("Hanging Bomb", 51, -18)
    L.trap("Rotor", 63, below=-30)
    L.trap("Bomb", 86, below=-38)
    L.trap("Saw", 112)
    L.trap("Thunder Turret", 126)
    return L


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08,
          level_09, level_10, level_11, level_12, level_13, level_14, level_15]


# --- the items ----------------------------------------------------------------------------

def items():
    out = {}
    slot = {"pixelsPerUnit": 64, "shapes": [
        {"type": "circle", "center": [0, 0], "radius": 0.7, "fill": "#ffffff30", "outline": "#ffffff",
         "outlineWidth": 0.1},
        {"type": "rect", "center": [0, 0], "size": [0.7, 0.18], "radius": 0.07, "fill": "#ffffff"},
        {"type": "rect", "center": [0, 0], "size": [0.18, 0.7], "radius": 0.07, "fill": "#ffffff"}]}
    out["Sprites/Level/PropSlot.json"] = slot

    box_art = {"pixelsPerUnit": 64, "shapes": [
        {"type": "rect", "center": [0, 0], "size": [1.4, 1.4], "radius": 0.14, "fill": "#f0b428",
         "outline": "#9c6a10", "outlineWidth": 0.08},
        {"type": "rect", "center": [0, 0], "size": [0.24, 1.4], "fill": "#d0402e"},
        {"type": "rect", "center": [0, 0], "size": [1.4, 0.24], "fill": "#d0402e"},
        {"type": "circle", "center": [0, 0], "radius": 0.26, "fill": "#ffffff", "outline": "#d0402e",
         "outlineWidth": 0.06}]}
    out["LevelItems/MysteryBox.json"] = {
        "components": [{"type": "SpriteRenderer", "sprite": box_art, "sortingOrder": 15},
                       {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.6, 2]}]}

    def body(name, mass, collider, art):
        out["LevelItems/%s.json" % name] = {
            "components": [{"type": "Rigidbody", "mass": mass, "collisionDetectionMode": "ContinuousDynamic"},
                           collider,
                           {"type": "SpriteRenderer", "sprite": art, "sortingOrder": 12}]}

    body("Brick", 3, {"type": "BoxCollider", "size": [1.2, 0.6, 1]},
         {"pixelsPerUnit": 48, "shapes": [{"type": "rect", "center": [0, 0], "size": [1.2, 0.6], "radius": 0.05,
                                           "fill": "#b5533c", "outline": "#7a3424", "outlineWidth": 0.05}]})
    body("Crate", 2, {"type": "BoxCollider", "size": [1.2, 1.2, 1]},
         {"pixelsPerUnit": 48, "shapes": [
             {"type": "rect", "center": [0, 0], "size": [1.2, 1.2], "radius": 0.05, "fill": "#c8955a",
              "outline": "#80582c", "outlineWidth": 0.08},
             {"type": "line", "points": [[-0.5, -0.5], [0.5, 0.5]], "width": 0.12, "color": "#80582c"},
             {"type": "line", "points": [[-0.5, 0.5], [0.5, -0.5]], "width": 0.12, "color": "#80582c"}]})
    body("Barrel", 4, {"type": "SphereCollider", "radius": 0.6},
         {"pixelsPerUnit": 48, "shapes": [
             {"type": "circle", "center": [0, 0], "radius": 0.6, "fill": "#4f7fb0", "outline": "#2c4f75",
              "outlineWidth": 0.08},
             {"type": "circle", "center": [0, 0], "radius": 0.32, "fill": None, "outline": "#2c4f75",
              "outlineWidth": 0.06},
             {"type": "circle", "center": [0, 0], "radius": 0.08, "fill": "#2c4f75"}]})
    return out


def write(path, data):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = json.dumps(data, separators=(",", ":")) + "\n"
    with open(full + ".tmp", "w") as f:
        f.write(text)
    os.replace(full + ".tmp", full)


def main():
    warnings = []
    for make in LEVELS:
        level = make()
        warnings += level.check()
        write("LevelsNew/%s.json" % level.name, level.finish())
    for path, data in items().items():
        write(path, data)
    for w in warnings:
        print("warning:", w)
    print("levels:", len(LEVELS))


if __name__ == "__main__":
    sys.exit(main())
