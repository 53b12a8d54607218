#!/usr/bin/env python3
"""Makes the vehicle templates of the game ("VehiclesNew/<name>.json"), the rider poses of
each ("Poses/<name>/<n> <pose>.json"), the vehicle icons ("VehicleIconsNew/<name>.json") and
the loose vehicles that the sandbox drops where the player taps ("vehiclesProp/<name>.json").

A vehicle stands with its wheels on y = 0 around x = 0, facing +x, as every level's start
expects. Its parts are rigid bodies (kinematic until the push) held to the body by fixed
joints with break limits; its wheels turn on hinges with a motor and a brake spring. The
rider's poses are worked out from the character template "DollsNew/Simple" (its parts' rest
pivots and joints), so that the parts meet at their joints and the rider's hands, seat and
feet sit where the vehicle has its grips, seat and footrests.

Run from the repository root:  python3 tools/vehicles/make_vehicles.py [--out RESOURCES_COPY]
"""

import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")
DEPTH = 0.8  # collider thickness along z
MASS_SCALE = 2.5    # vehicle parts are made heavy enough to carry the rider steadily
PART_LAYER = 9      # Vehicle::kPartLayer: parts and wheels never meet
WHEEL_LAYER = 10    # Vehicle::kWheelLayer

INK = "#26262c"


def r(v):
    return round(float(v), 4)


def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


# --- the rider ---------------------------------------------------------------------------

class Skeleton:
    """Rest pivots, joints and colliders of the character's parts, from its template."""

    def __init__(self, path):
        tree = json.load(open(os.path.join(RES, path)))
        self.parts = {}   # name -> dict(parent, pivot, joint, collider, holders)
        self.order = []
        root = tree["components"][0]
        self.holders = root["Holders"]

        def walk(node, parent, origin):
            pos = node.get("position", [0, 0, 0])
            here = (origin[0] + pos[0], origin[1] + pos[1])
            comps = {c["type"]: c for c in node.get("components", [])}
            name = node.get("name")
            if "DollPart" in comps:
                hinge = comps.get("HingeJoint")
                anchor = hinge.get("anchor", [0, 0, 0]) if hinge else [0, 0, 0]
                collider = comps.get("CapsuleCollider") or comps.get("SphereCollider") or comps.get("BoxCollider")
                mass = comps.get("Rigidbody", {}).get("mass", 1.0)
                self.parts[name] = {"parent": parent, "pivot": here, "joint": (here[0] + anchor[0], here[1] + anchor[1]),
                                    "collider": collider, "mass": mass, "children": {}}
                self.order.append(name)
                for child in node.get("children", []):
                    cpos = child.get("position", [0, 0, 0])
                    if not child.get("components"):
                        self.parts[name]["children"][child["name"]] = (cpos[0], cpos[1])
                parent = name
            for child in node.get("children", []):
                walk(child, parent, here)

        for child in tree.get("children", []):
            walk(child, None, (0.0, 0.0))

    def solve(self, pelvis, lean, bends):
        """World pivot and turn of every part: the pelvis at `pelvis` turned by `lean`, each
        other part turned from its parent by its bend (degrees, counter-clockwise)."""
        out = {}
        root = self.parts["spine1"]
        out["spine1"] = (pelvis, lean)
        for name in self.order:
            p = self.parts[name]
            if p["parent"] is None:
                continue
            at, angle = out[p["parent"]]
            parent = self.parts[p["parent"]]
            joint = add(at, rot(sub(p["joint"], parent["pivot"]), angle))
            a = angle + bends.get(name, 0.0)
            out[name] = (add(joint, rot(sub(p["pivot"], p["joint"]), a)), a)
        return out

    def mass(self):
        return sum(p["mass"] for p in self.parts.values())

    def centre(self, placed):
        """The rider's centre of mass in a pose (each part's mass at the middle of its collider)."""
        m = x = y = 0.0
        for name, seg, _ in self.shapes(placed):
            w = self.parts[name]["mass"]
            m += w
            x += w * (seg[0][0] + seg[1][0]) / 2
            y += w * (seg[0][1] + seg[1][1]) / 2
        return (x / m, y / m)

    def holder_points(self, placed):
        pts = {}
        for path in self.holders:
            names = path.split("/")
            holder, part = names[-1], names[-2]
            local = self.parts[part]["children"].get(holder, (0, 0))
            at, angle = placed[part]
            pts[holder] = add(at, rot(local, angle))
        return pts

    def shapes(self, placed):
        """The rider's colliders as world circles and segments (for overlap checks)."""
        out = []
        for name, (at, angle) in placed.items():
            c = self.parts[name]["collider"]
            if c["type"] == "SphereCollider":
                out.append((name, [at, at], c["radius"]))
            elif c["type"] == "CapsuleCollider":
                cx, cy = c["center"][0], c["center"][1]
                half = max(c["height"] / 2 - c["radius"], 0)
                a = add(at, rot((cx, cy - half), angle))
                b = add(at, rot((cx, cy + half), angle))
                out.append((name, [a, b], c["radius"]))
            else:
                cx, cy = c["center"][0], c["center"][1]
                w = c["size"][0] / 2
                a = add(at, rot((cx - w, cy), angle))
                b = add(at, rot((cx + w, cy), angle))
                out.append((name, [a, b], c["size"][1] / 2))
        return out


SKELETON = None


def skeleton():
    global SKELETON
    if SKELETON is None:
        SKELETON = Skeleton("DollsNew/Simple.json")
    return SKELETON


# --- art -----------------------------------------------------------------------------------

def shade(hex_colour, f):
    c = hex_colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02x" % max(0, min(255, int(v * f))) for v in rgb)


def rect(cx, cy, w, h, fill, radius=0.04, outline=INK, ow=0.035, rotation=0):
    s = {"type": "rect", "center": [r(cx), r(cy)], "size": [r(w), r(h)], "radius": r(radius), "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = ow
    if rotation:
        s["rotation"] = r(rotation)
    return s


def circle(cx, cy, rad, fill, outline=INK, ow=0.035):
    s = {"type": "circle", "center": [r(cx), r(cy)], "radius": r(rad), "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = ow
    return s


def poly(points, fill, outline=INK, ow=0.035):
    s = {"type": "polygon", "points": [[r(x), r(y)] for x, y in points], "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = ow
    return s


def line(points, width, colour=INK):
    return {"type": "line", "points": [[r(x), r(y)] for x, y in points], "width": r(width), "color": colour}


def capsule(a, b, rad, fill, outline=INK, ow=0.035):
    s = {"type": "capsule", "from": [r(a[0]), r(a[1])], "to": [r(b[0]), r(b[1])], "radius": r(rad), "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = ow
    return s


def moved(shape, offset, angle=0.0):
    """A shape moved from a part's space into the vehicle's (for the icon)."""
    s = dict(shape)
    f = lambda p: add(rot(p, angle), offset)
    if s["type"] in ("circle", "rect"):
        s["center"] = [r(v) for v in f(s["center"])]
        if s["type"] == "rect":
            s["rotation"] = r(s.get("rotation", 0) + angle)
    elif s["type"] == "capsule":
        s["from"] = [r(v) for v in f(s["from"])]
        s["to"] = [r(v) for v in f(s["to"])]
    else:
        s["points"] = [[r(v) for v in f(p)] for p in s["points"]]
    return s


def wheel_art(rad, tyre="#2b2b30", rim="#c9ccd3", hub="#7d828c", spokes=5):
    sharp = [circle(0, 0, rad, tyre, outline=INK, ow=0.04),
             circle(0, 0, rad * 0.62, rim, outline=shade(rim, 0.6), ow=0.03)]
    for i in range(spokes):
        a = math.radians(90 + i * 360 / spokes)
        sharp.append(line([(0, 0), (math.cos(a) * rad * 0.58, math.sin(a) * rad * 0.58)], rad * 0.12,
                          shade(rim, 0.7)))
    sharp.append(circle(0, 0, rad * 0.18, hub, outline=INK, ow=0.025))
    blur = [circle(0, 0, rad, tyre, outline=INK, ow=0.04),
            circle(0, 0, rad * 0.62, shade(rim, 0.8) + "b0", outline=None),
            circle(0, 0, rad * 0.45, shade(rim, 0.95) + "90", outline=None),
            circle(0, 0, rad * 0.18, hub, outline=INK, ow=0.025)]
    return sharp, blur


# --- vehicles ------------------------------------------------------------------------------

class Vehicle:
    def __init__(self, name, **settings):
        self.name = name
        self.settings = settings   # Vehicle fields
        self.parts = []            # in hierarchy order; the first is the body
        self.wheels = []
        self.poses = []
        self.engine = None
        self.thruster = None
        self.attached = {}         # part name -> pictures without physics that move with it

    def part(self, name, at, mass, collider, art, parent=None, brk=None, order=5, angle=0.0, friction=None,
             bounce=None, drag=None):
        """A rigid part. `collider`: ("box", w, h, cx, cy) | ("poly", points) | ("ball", radius)."""
        self.parts.append({"name": name, "at": at, "mass": mass, "collider": collider, "art": art,
                           "parent": parent, "brk": brk, "order": order, "angle": angle, "friction": friction,
                           "bounce": bounce, "drag": drag})

    def attach(self, part, name, at, art, order):
        """A picture that moves with a part (a basket's mesh, a flame); `at` in the world."""
        p = next(q for q in self.parts if q["name"] == part)
        local = rot(sub(at, p["at"]), -p["angle"])
        self.attached.setdefault(part, []).append(
            {"name": name, "position": [r(local[0]), r(local[1]), 0],
             "components": [{"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": 100, "shapes": art},
                             "sortingOrder": order}]})

    def wheel(self, name, at, radius, mass, parent, coef, brake=60.0, brk=(4000, 4000), order=6, colours=None):
        self.wheels.append({"name": name, "at": at, "radius": radius, "mass": mass, "parent": parent,
                            "coef": coef, "brake": brake, "brk": brk, "order": order, "colours": colours or {}})

    def pose(self, name, pelvis, lean, bends, arrow=6.0):
        self.poses.append((name, pelvis, lean, bends, arrow))

    # --- output

    def collider_json(self, c, friction, bounce):
        if c[0] == "box":
            j = {"type": "BoxCollider", "size": [r(c[1]), r(c[2]), DEPTH]}
            if len(c) > 3:
                j["center"] = [r(c[3]), r(c[4]), 0]
        elif c[0] == "poly":
            j = {"type": "PolygonCollider", "points": [[r(x), r(y)] for x, y in c[1]], "depth": DEPTH}
        else:
            j = {"type": "SphereCollider", "radius": r(c[1])}
        if friction is not None:
            j["friction"] = friction
        if bounce is not None:
            j["bounciness"] = bounce
        return j

    def push_centre(self):
        """Where the push body's centre of mass goes: the common centre of the rider (in the first
        pose) and of the rest of the vehicle. A shove through it carries the rider along instead
        of turning the vehicle over under a rider who stays behind."""
        if "_pushBody" not in self.settings or not self.poses:
            return None
        s = skeleton()
        name, pelvis, lean, bends, _ = self.poses[0]
        rc = s.centre(s.solve(pelvis, lean, bends))
        m, x, y = s.mass(), s.mass() * rc[0], s.mass() * rc[1]
        for p in self.parts:
            if p["name"] == self.settings["_pushBody"]:
                continue
            w = p["mass"] * MASS_SCALE
            m, x, y = m + w, x + w * p["at"][0], y + w * p["at"][1]
        for wl in self.wheels:
            w = wl["mass"] * 2
            m, x, y = m + w, x + w * wl["at"][0], y + w * wl["at"][1]
        return (x / m, y / m)

    def total_mass(self):
        return sum(p["mass"] for p in self.parts) * MASS_SCALE + sum(w["mass"] for w in self.wheels) * 2

    def template(self, price):
        children = []
        fields = dict(self.settings)
        # A push given as a start speed: the shove (ten fading steps, 0.11 s of full force) that
        # gives vehicle and rider that speed.
        if "push_speed" in fields:
            speed, lift = fields.pop("push_speed")
            force = speed * (self.total_mass() + skeleton().mass()) / 0.11
            fields["_pushBodyForce"] = [r(force), r(force * lift)]
        # The drive given as the acceleration at full power: each motor wheel's share of the
        # torque that pushes vehicle and rider so, kept low enough not to flip a bike over.
        coefficients = {w["name"]: w["coef"] for w in self.wheels}
        if "accel" in fields:
            accel = fields.pop("accel")
            shares = sum(w["coef"] for w in self.wheels)
            per_torque = fields.get("_maxTorque", 20) * 300.0
            for w in self.wheels:
                torque = accel * (self.total_mass() + skeleton().mass()) * w["radius"] * w["coef"] / shares
                coefficients[w["name"]] = r(torque / per_torque)
        push_centre = self.push_centre()
        for p in self.parts:
            comps = [{"type": "Rigidbody", "mass": r(p["mass"] * MASS_SCALE), "isKinematic": True,
                      "angularDrag": 0.1},
                     self.collider_json(p["collider"], p["friction"], p["bounce"]),
                     {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": 100, "pivot": None, "shapes": p["art"]},
                      "sortingOrder": p["order"]}]
            comps[2]["sprite"].pop("pivot")
            if push_centre and p["name"] == fields.get("_pushBody"):
                local = rot(sub(push_centre, p["at"]), -p["angle"])
                comps[0]["centerOfMass"] = [r(local[0]), r(local[1]), 0]
            if p["drag"]:
                comps[0]["drag"] = p["drag"]
            if p["parent"]:
                force, torque = p["brk"]
                comps.append({"type": "FixedJoint", "connectedBody": p["parent"], "breakForce": r(force * MASS_SCALE),
                              "breakTorque": r(torque * MASS_SCALE)})
            comps.append({"type": "VehiclePart", "_crashAudio": "Sounds/Crash"})
            node = {"name": p["name"], "layer": PART_LAYER, "position": [r(p["at"][0]), r(p["at"][1]), 0],
                    "components": comps}
            if p["angle"]:
                node["rotation"] = [0, 0, r(p["angle"])]
            if p["name"] in self.attached:
                node["children"] = self.attached[p["name"]]
            children.append(node)
        for w in self.wheels:
            sharp, blur = wheel_art(w["radius"], **w["colours"])
            force, torque = w["brk"]
            comps = [{"type": "Rigidbody", "mass": r(w["mass"] * 2), "isKinematic": True, "angularDrag": 0.05,
                      "maxAngularVelocity": 200},
                     {"type": "SphereCollider", "radius": r(w["radius"]), "friction": 1.0},
                     {"type": "HingeJoint", "connectedBody": w["parent"], "axis": [0, 0, 1],
                      "breakForce": r(force * 2), "breakTorque": r(torque * 2),
                      "motor": {"targetVelocity": 0, "force": 0, "freeSpin": True},
                      "spring": {"spring": 0, "damper": w["brake"], "targetPosition": 0}},
                     {"type": "VehicleWheel", "_torqueCoefficient": coefficients[w["name"]],
                      "_normal": w["name"] + "/sharp",
                      "_blured": w["name"] + "/blur", "_crashAudio": "Sounds/Crash"}]
            children.append({"name": w["name"], "layer": WHEEL_LAYER, "position": [r(w["at"][0]), r(w["at"][1]), 0],
                             "components": comps,
                             "children": [
                                 {"name": "sharp", "components": [{"type": "SpriteRenderer",
                                                                   "sprite": {"pixelsPerUnit": 120, "shapes": sharp},
                                                                   "sortingOrder": w["order"] + 1}]},
                                 # In full colour: the wheel keeps it and fades the picture in
                                 # and out by its speed, hidden while the wheel turns slowly.
                                 {"name": "blur", "components": [{"type": "SpriteRenderer",
                                                                  "sprite": {"pixelsPerUnit": 120, "shapes": blur},
                                                                  "sortingOrder": w["order"]}]}]})
        sounds = [{"name": "Crash", "components": [
            {"type": "AudioSource", "volume": 0.8},
            {"type": "RandomAudio", "Clips": ["Sounds/Crash1", "Sounds/Crash2"]}]}]
        if self.engine:
            at, pitch, top = self.engine
            sounds.append({"name": "Engine", "components": [
                {"type": "AudioSource", "clip": "Sounds/EngineLoop", "loop": True, "playOnAwake": True, "volume": 0.55},
                {"type": "EngineAudio", "Pitch": pitch, "MaxPitch": top}]})
            fields["_engineAudio"] = "Sounds/Engine"
        if self.thruster:
            pitch, top = self.thruster
            sounds.append({"name": "Thruster", "components": [
                {"type": "AudioSource", "clip": "Sounds/ThrusterLoop", "loop": True, "playOnAwake": True,
                 "volume": 0.6},
                {"type": "EngineAudio", "Pitch": pitch, "MaxPitch": top}]})
            fields["_moveBodyAudio"] = "Sounds/Thruster"
        children.append({"name": "Sounds", "children": sounds})
        vehicle = {"type": "Vehicle", "_price": price}
        vehicle.update(fields)
        return {"name": self.name, "components": [vehicle], "children": children}

    def pose_files(self):
        s = skeleton()
        files = []
        for name, pelvis, lean, bends, arrow in self.poses:
            placed = s.solve(pelvis, lean, bends)
            # No push arrow: on a vehicle the push is the vehicle's (a push into a held rider would
            # only tear the holders off).
            parts = []
            for part in s.order:
                if part == "head":
                    continue
                p, a = placed[part]
                parts.append({"name": part, "position": [r(p[0]), r(p[1]), 0.0], "angle": r(a)})
            pivot = s.parts["spine1"]["pivot"]
            root_at = sub(pelvis, rot(pivot, lean))
            files.append((name, {"position": [r(root_at[0]), r(root_at[1]), 0.0], "angle": r(lean), "parts": parts}))
        return files

    def icon(self):
        shapes = []
        for p in sorted(self.parts + [dict(w, art=None) for w in self.wheels], key=lambda q: q["order"]):
            if p.get("art") is None:
                sharp, _ = wheel_art(p["radius"], **p["colours"])
                shapes += [moved(s, p["at"]) for s in sharp]
            else:
                shapes += [moved(s, p["at"], p["angle"]) for s in p["art"]]
        for part, nodes in self.attached.items():
            p = next(q for q in self.parts if q["name"] == part)
            for e in nodes:
                at = add(rot(e["position"][:2], p["angle"]), p["at"])
                shapes += [moved(s, at, p["angle"]) for s in e["components"][0]["sprite"]["shapes"]]
        xs, ys = [], []
        for s in shapes:
            pts = [s["center"]] if "center" in s else ([s["from"], s["to"]] if "from" in s else s["points"])
            for p in pts:
                xs.append(p[0])
                ys.append(p[1])
        w = max(xs) - min(xs) + 1.0
        ppu = max(20, min(160, int(256 / w)))
        return {"pixelsPerUnit": ppu, "pivot": [0.5, 0.5], "shapes": shapes}

    def check(self):
        """Warnings: rider colliders that start inside the vehicle's, holders far from it."""
        warnings = []
        s = skeleton()
        solids = []
        for p in self.parts:
            c = p["collider"]
            if c[0] == "box":
                cx, cy = (c[3], c[4]) if len(c) > 3 else (0, 0)
                hw, hh = c[1] / 2, c[2] / 2
                pts = [(cx - hw, cy - hh), (cx + hw, cy - hh), (cx + hw, cy + hh), (cx - hw, cy + hh)]
                solids.append((p["name"], [add(rot(q, p["angle"]), p["at"]) for q in pts], 0))
            elif c[0] == "poly":
                solids.append((p["name"], [add(rot(q, p["angle"]), p["at"]) for q in c[1]], 0))
            else:
                solids.append((p["name"], [p["at"]], c[1]))
        for w in self.wheels:
            solids.append((w["name"], [w["at"]], w["radius"]))
        # Parts that touch without a joint between them push each other apart at the start.
        joined = set()
        wheel_names = {w["name"] for w in self.wheels}
        for p in self.parts:
            if p["parent"]:
                joined.add((p["name"], p["parent"]))
        for w in self.wheels:
            joined.add((w["name"], w["parent"]))
        for i, (an, apts, arad) in enumerate(solids):
            for bn, bpts, brad in solids[i + 1:]:
                if (an, bn) in joined or (bn, an) in joined:
                    continue
                if (an in wheel_names) != (bn in wheel_names):
                    continue  # parts and wheels are on layers that never meet
                if len(apts) == 1 and len(bpts) == 1:
                    d = math.hypot(apts[0][0] - bpts[0][0], apts[0][1] - bpts[0][1]) - arad - brad
                elif len(apts) == 1:
                    d = segment_shape_distance([apts[0], apts[0]], bpts, 0) - arad
                elif len(bpts) == 1:
                    d = segment_shape_distance([bpts[0], bpts[0]], apts, 0) - brad
                else:
                    d = min(min(segment_shape_distance([a, b], bpts, 0)
                                for a, b in zip(apts, apts[1:] + apts[:1])),
                            min(segment_shape_distance([a, b], apts, 0)
                                for a, b in zip(bpts, bpts[1:] + bpts[:1])))
                if d < 0.01:
                    warnings.append("%s: %s touches %s (%.2f) with no joint between" % (self.name, an, bn, -d))
        for name, pelvis, lean, bends, arrow in self.poses[:1]:
            placed = s.solve(pelvis, lean, bends)
            for part, seg, rad in s.shapes(placed):
                for sname, pts, srad in solids:
                    d = segment_shape_distance(seg, pts, srad)
                    if d < rad - 0.01:
                        warnings.append("%s: rider's %s starts inside %s (%.2f)" % (self.name, part, sname, rad - d))
            for holder, at in s.holder_points(placed).items():
                near = min(segment_shape_distance([at, at], pts, srad) for _, pts, srad in solids)
                if near > 1.0:
                    warnings.append("%s: %s is %.2f from the vehicle" % (self.name, holder, near))
        return warnings


def point_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    ll = dx * dx + dy * dy
    t = 0 if ll == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / ll))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def inside(poly_pts, p):
    c = False
    n = len(poly_pts)
    for i in range(n):
        (x0, y0), (x1, y1) = poly_pts[i], poly_pts[(i + 1) % n]
        if (y0 > p[1]) != (y1 > p[1]) and p[0] < x0 + (p[1] - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


def segment_shape_distance(seg, pts, srad):
    """Distance from a segment to a circle (one point) or polygon, sampled."""
    best = 1e9
    for i in range(11):
        t = i / 10
        p = (seg[0][0] + (seg[1][0] - seg[0][0]) * t, seg[0][1] + (seg[1][1] - seg[0][1]) * t)
        if len(pts) == 1:
            best = min(best, math.hypot(p[0] - pts[0][0], p[1] - pts[0][1]) - srad)
        else:
            if inside(pts, p):
                return -1
            best = min(best, min(point_segment(p, pts[j], pts[(j + 1) % len(pts)]) for j in range(len(pts))))
    return best


# --- the catalogue -------------------------------------------------------------------------

GAP = 0.03  # between the rider's colliders and the vehicle's at the start

SIT = {"legLU": 88, "legLL": -88, "legRU": 80, "legRL": -84, "footL": 0, "footR": 0}


def rider(pelvis, lean, bends):
    """The box (x0, x1, y0, y1) of each of the rider's colliders in a pose."""
    s = skeleton()
    out = {}
    for name, seg, rad in s.shapes(s.solve(pelvis, lean, bends)):
        xs = [p[0] for p in seg]
        ys = [p[1] for p in seg]
        out[name] = (min(xs) - rad, max(xs) + rad, min(ys) - rad, max(ys) + rad)
    return out


def lowest(fp, names, x0=-1e9, x1=1e9):
    return min(fp[n][2] for n in names if fp[n][1] > x0 and fp[n][0] < x1)


def holders(pelvis, lean, bends):
    s = skeleton()
    return s.holder_points(s.solve(pelvis, lean, bends))


def slab(v, name, x0, x1, top, h, mass, art_colour, parent=None, brk=None, order=5, radius=0.04, friction=None):
    """A box part by its extent: x from x0 to x1, its top at `top`, `h` thick."""
    cx, cy = (x0 + x1) / 2, top - h / 2
    v.part(name, (cx, cy), mass, ("box", x1 - x0, h), [rect(0, 0, x1 - x0, h, art_colour, radius=radius)],
           parent=parent, brk=brk, order=order, friction=friction)


def shop_cart():
    v = Vehicle("Shop Cart", _speed=40, _maxTorque=2, _addDollHoldersBreakForce=1800,
                _pushBody="basket", push_speed=(8, 0.062))
    red, wire = "#d23c32", "#b9bec8"
    bends = {"legLU": 75, "legLL": -15, "legRU": 68, "legRL": -12, "armLU": 70, "armLL": 20, "armRU": 60,
             "armRL": 30}
    P = (-0.35, 0.9)
    fp = rider(P, 8, bends)
    floor = lowest(fp, ["spine1", "legLU", "legRU", "legLL", "legRL", "footL", "footR"]) - GAP
    # The basket's floor is the body; its walls, frame and handle break off.
    slab(v, "basket", -0.85, 0.85, floor, 0.12, 6, shade(wire, 0.8), order=4)
    v.part("basketBack", (-0.9, floor + 0.46), 1.5, ("box", 0.1, 0.9),
           [rect(0, 0, 0.1, 0.92, wire, radius=0.03, outline=shade(wire, 0.6))],
           parent="basket", brk=(2600, 2600), order=3)
    front = [(-0.05, -0.45), (0.05, -0.45), (0.22, 0.45), (0.12, 0.45)]
    v.part("basketFront", (0.93, floor + 0.46), 1.5, ("poly", front), [poly(front, wire)], parent="basket",
           brk=(2600, 2600), order=44)
    mesh = [rect(0.02, 0, 1.76, 0.9, "#dfe3ea40", outline=wire, ow=0.05)] + \
           [line([(-0.82 + i * 0.3, -0.42), (-0.82 + i * 0.3 + 0.12, 0.42)], 0.035, wire) for i in range(7)] + \
           [line([(-0.85, y), (0.95, y)], 0.035, wire) for y in (-0.15, 0.15)]
    v.attach("basket", "mesh", (0, floor + 0.46), mesh, 45)
    handle = [line([(0.22, -0.18), (-0.05, 0.04)], 0.07, shade(wire, 0.6)),
              rect(-0.12, 0.06, 0.26, 0.12, red, radius=0.06)]
    v.part("handle", (-1.15, floor + 0.92), 1, ("box", 0.26, 0.12, -0.12, 0.06), handle, parent="basketBack",
           brk=(1800, 1800), order=46)
    # The frame under the basket carries the castors clear of the ground.
    slab(v, "frame", -0.8, 0.75, floor - 0.14, 0.08, 2, shade(wire, 0.7), parent="basket", brk=(3000, 3000), order=3)
    v.attach("frame", "strut", (0, floor - 0.1), [line([(-0.7, 0.0), (-0.74, 0.1)], 0.05, wire),
                                                  line([(0.65, 0.0), (0.68, 0.1)], 0.05, wire)], 3)
    v.wheel("wheelBack", (-0.62, 0.14), 0.14, 0.4, "frame", 0.0, colours={"rim": "#e8e8e8"})
    v.wheel("wheelFront", (0.6, 0.14), 0.14, 0.4, "frame", 0.0, colours={"rim": "#e8e8e8"})
    v.pose("1 Sit", P, 8, bends)
    v.pose("2 Hands Up", P, 0, {**bends, "armLU": 170, "armLL": 10, "armRU": 160, "armRL": 15})
    return v


def scooter():
    v = Vehicle("Scooter", _speed=40, _maxTorque=2, _addDollHoldersBreakForce=1800,
                _pushBody="deck", push_speed=(8, 0.056))
    blue, grey = "#2f7fd6", "#9aa0aa"
    stand = {"legLU": 10, "legLL": -12, "legRU": -10, "legRL": -4, "footL": 2, "footR": 8,
             "armLU": 62, "armLL": 30, "armRU": 55, "armRL": 36}
    deck_top = 0.28
    P = (-0.15, 1.08 + deck_top + GAP)
    v.part("deck", (-0.05, deck_top - 0.05), 3, ("box", 1.2, 0.1), [rect(0, 0, 1.2, 0.1, blue, radius=0.05),
                                                                  rect(0, 0.05, 1.0, 0.03, "#1d1d22", outline=None)],
           order=5)
    hands = holders(P, -6, stand)
    grip = ((hands["holderHandL"][0] + hands["holderHandR"][0]) / 2 + 0.08, hands["holderHandL"][1])
    # The stem runs from the front of the deck up to the grips, ahead of the rider's arms.
    base = (0.58, deck_top)
    stem = [(0, 0), (0.08, 0), (grip[0] - base[0] + 0.1, grip[1] - base[1] - 0.05),
            (grip[0] - base[0] + 0.02, grip[1] - base[1] - 0.05)]
    v.part("stem", base, 1.2, ("poly", stem), [poly(stem, grey)], parent="deck", brk=(700, 700), order=42)
    v.part("bar", (grip[0] + 0.06, grip[1] + 0.0), 0.5, ("box", 0.12, 0.08),
           [rect(0, 0, 0.16, 0.09, "#1d1d22", radius=0.04)], parent="stem", brk=(1500, 1500), order=43)
    v.wheel("wheelBack", (-0.6, 0.15), 0.15, 0.3, "deck", 0.0, colours={"rim": "#f0c040"})
    v.wheel("wheelFront", (0.72, 0.15), 0.15, 0.3, "stem", 0.0, colours={"rim": "#f0c040"})
    v.pose("1 Ride", P, -6, stand)
    v.pose("2 Kick", P, -8, {**stand, "legRU": -30, "legRL": -5, "footR": 20})
    return v


def chair():
    v = Vehicle("Chair", _speed=40, _maxTorque=2, _addDollHoldersBreakForce=1800,
                _pushBody="seat", push_speed=(8, 0.05))
    black, grey = "#35353c", "#8f949e"
    # Feet up off the floor, as one rides an office chair.
    bends = {**SIT, "legLL": -30, "legRL": -24, "footL": -20, "footR": -20, "armLU": 40, "armLL": 50, "armRU": 30,
             "armRL": 60}
    P = (-0.2, 1.0)
    fp = rider(P, 4, bends)
    top = lowest(fp, ["spine1", "legLU", "legRU"]) - GAP
    knee = min(fp["legLL"][0], fp["legRL"][0]) - GAP
    slab(v, "seat", -0.62, knee, top, 0.16, 4, black, order=5, radius=0.07)
    v.part("back", (-0.68, top + 0.5), 2, ("box", 0.12, 0.8), [rect(0, 0, 0.14, 0.82, black, radius=0.07)],
           parent="seat", brk=(2800, 2800), order=4)
    v.part("column", (-0.25, top - 0.38), 1.5, ("box", 0.1, 0.44), [rect(0, 0, 0.1, 0.46, grey, radius=0.03)],
           parent="seat", brk=(2000, 2000), order=4)
    v.part("base", (-0.25, 0.2), 2, ("box", 1.0, 0.08), [rect(0, 0, 1.0, 0.08, black, radius=0.04)],
           parent="column", brk=(3500, 3500), order=4)
    v.wheel("wheelBack", (-0.7, 0.08), 0.08, 0.2, "base", 0.0, colours={"tyre": "#1d1d22", "rim": "#5a5a62"})
    v.wheel("wheelFront", (0.2, 0.08), 0.08, 0.2, "base", 0.0, colours={"tyre": "#1d1d22", "rim": "#5a5a62"})
    v.pose("1 Sit", P, 4, bends)
    v.pose("2 Relax", P, 10, {**bends, "armLU": 120, "armLL": 100, "armRU": 110, "armRL": 110})
    return v


def bed():
    v = Vehicle("Bed", _speed=40, _maxTorque=2, _addDollHoldersBreakForce=2000, _pushBody="frame",
                push_speed=(8, 0.057))
    white, steel, sheet = "#f2f2ee", "#a9afb9", "#86b7e0"
    lie = {"armLU": -8, "armLL": 6, "armRU": 6, "armRL": 8, "legLU": 0, "legLL": 0, "legRU": 6, "legRL": -4,
           "footL": 80, "footR": 80}
    P = (0.1, 1.2)
    fp = rider(P, 90, lie)
    top = min(fp[n][2] for n in fp) - GAP
    slab(v, "frame", -1.4, 1.4, top - 0.24, 0.14, 10, steel, order=4)
    v.part("mattress", (0, top - 0.12), 4, ("box", 2.6, 0.24), [rect(0, 0, 2.6, 0.26, white, radius=0.1),
                                                              rect(0.5, 0.02, 1.5, 0.2, sheet, radius=0.08,
                                                                   outline=None)],
           parent="frame", brk=(3500, 3500), order=5)
    v.part("headboard", (-1.46, top + 0.2), 2, ("box", 0.1, 0.9), [rect(0, 0, 0.12, 0.92, steel, radius=0.04),
                                                                 line([(0, -0.3), (0, 0.35)], 0.05, white)],
           parent="frame", brk=(2500, 2500), order=43)
    v.part("footboard", (1.46, top + 0.05), 1.5, ("box", 0.1, 0.6), [rect(0, 0, 0.12, 0.62, steel, radius=0.04)],
           parent="frame", brk=(2500, 2500), order=43)
    for name, x in (("legBack", -1.22), ("legFront", 1.22)):
        h = top - 0.38 - 0.2
        v.part(name, (x, 0.2 + h / 2), 0.8, ("box", 0.08, h), [rect(0, 0, 0.08, h + 0.02, steel, radius=0.03)],
               parent="frame", brk=(3000, 3000), order=3)
    v.wheel("wheelBack", (-1.22, 0.1), 0.1, 0.3, "legBack", 0.0, colours={"tyre": "#1d1d22", "rim": "#9a9aa2"})
    v.wheel("wheelFront", (1.22, 0.1), 0.1, 0.3, "legFront", 0.0, colours={"tyre": "#1d1d22", "rim": "#9a9aa2"})
    v.pose("1 Lie", P, 90, lie)
    v.pose("2 Wave", P, 90, {**lie, "armRU": 100, "armRL": 40})
    return v


def fit_ball():
    v = Vehicle("Fit Ball", _speed=40, _maxTorque=2, _addDollHoldersBreakForce=1800, _pushBody="ball",
                push_speed=(8, 0.136))
    pink = "#e7508f"
    rad = 0.6
    bends = {"legLU": 82, "legLL": -18, "legRU": 74, "legRL": -12, "footL": -40, "footR": -40, "armLU": 35,
             "armLL": 45, "armRU": 45, "armRL": 35}
    art = [circle(0, 0, rad, pink, ow=0.04), line([(-0.48, 0.2), (0.53, 0.05)], 0.04, shade(pink, 0.75)),
           circle(-0.2, 0.26, 0.11, "#ffffff80", outline=None)]
    v.part("ball", (0, rad), 3, ("ball", rad), art, order=5, bounce=0.55, friction=0.1)
    P = (-0.05, 2 * rad + 0.2 + GAP)
    hands = holders(P, -4, bends)
    hx = (hands["holderHandL"][0] + hands["holderHandR"][0]) / 2
    hy = min(hands["holderHandL"][1], hands["holderHandR"][1])
    horn = [capsule((0, -0.1), (0.05, 0.1), 0.06, shade(pink, 0.85))]
    v.part("horn", (hx + 0.04, hy - 0.2), 0.3, ("box", 0.12, 0.2), horn, parent="ball", brk=(500, 500), order=6)
    tag = [rect(0, 0, 0.3, 0.12, "#ffffff", radius=0.05), line([(-0.1, 0), (0.1, 0)], 0.03, pink)]
    v.part("tag", (-0.45, 0.9), 0.2, ("box", 0.28, 0.1), tag, parent="ball", brk=(700, 700), order=6, angle=40)
    v.pose("1 Bounce", P, -4, bends)
    v.pose("2 Cheer", P, 0, {**bends, "armLU": 160, "armRU": 150})
    return v


def skate():
    v = Vehicle("Skate", _speed=40, _maxTorque=2, _addDollHoldersBreakForce=3000, _pushBody="deck",
                push_speed=(8, 0.044))
    wood = "#c98a4a"
    deck_top = 0.3
    stance = {"legLU": 28, "legLL": -50, "legRU": -26, "legRL": -6, "footL": 22, "footR": 32, "armLU": 70,
              "armLL": 20, "armRU": -60, "armRL": 20}
    fp = rider((0, 1.2), 0, stance)
    P = (0, 1.2 - (min(fp["footL"][2], fp["footR"][2]) - deck_top - GAP))
    deck = [(-0.7, 0.1), (-0.55, 0.0), (0.55, 0.0), (0.7, 0.1), (0.62, 0.12), (0.5, 0.06), (-0.5, 0.06),
            (-0.62, 0.12)]
    v.part("deck", (0, deck_top - 0.06), 2.5, ("box", 1.1, 0.06, 0, 0.03),
           [poly(deck, wood), line([(-0.5, 0.06), (0.5, 0.06)], 0.03, "#1d1d22")], order=5)
    for name, x in (("truckBack", -0.38), ("truckFront", 0.38)):
        # Trucks and wheels heavy enough that the rider's weight does not squash them into the deck.
        v.part(name, (x, deck_top - 0.1), 1.2, ("box", 0.16, 0.06), [rect(0, 0, 0.18, 0.07, "#9aa0aa", radius=0.02)],
               parent="deck", brk=(450, 450), order=4)
    v.wheel("wheelBack", (-0.38, 0.08), 0.08, 0.8, "truckBack", 0.0, colours={"tyre": "#f2efe6", "rim": "#e0483c"})
    v.wheel("wheelFront", (0.38, 0.08), 0.08, 0.8, "truckFront", 0.0, colours={"tyre": "#f2efe6", "rim": "#e0483c"})
    v.pose("1 Ride", P, 0, stance)
    v.pose("2 Arms Out", P, 0, {**stance, "armLU": 100, "armRU": -100})
    return v


def bike():
    v = Vehicle("Bike", _speed=32, _maxTorque=8, accel=3.0, _addDollHoldersBreakForce=2000)
    green = "#3cae5a"
    bends = {"legLU": 66, "legLL": -70, "legRU": 48, "legRL": -52, "footL": 10, "footR": 16, "armLU": 72,
             "armLL": -10, "armRU": 64, "armRL": -2}
    P = (-0.4, 1.36)
    fp = rider(P, -16, bends)
    seat_top = lowest(fp, list(fp), P[0] - 0.17, P[0] + 0.17) - GAP
    crank = (0.02, lowest(fp, ["footL", "footR", "legLL", "legRL"]) - GAP - 0.05)
    frame = [line([(-0.7, 0.0), (crank[0], 0.0), (0.42, 0.5), (-0.36, 0.5), (-0.7, 0.0)], 0.07, green),
             line([(-0.36, 0.5), (crank[0], 0.0)], 0.07, green), circle(crank[0], 0.0, 0.1, "#5a5a62")]
    # The frame's body runs low between the axles, under the rider's feet: the legs pass the
    # upper tubes, and both wheels hang on it directly, so the frame stays true under the rider.
    v.part("frame", (0, crank[1]), 5, ("box", 1.7, 0.1, 0.0, 0.0), frame, order=4)
    v.part("saddle", (P[0], seat_top - 0.05), 0.6, ("box", 0.3, 0.08),
           [rect(0, 0, 0.32, 0.09, "#1d1d22", radius=0.04), line([(0.04, -0.04), (0.08, -0.3)], 0.05, "#5a5a62")],
           parent="frame", brk=(1800, 1800), order=6)
    hands = holders(P, -16, bends)
    grip = hands["holderHandR"]
    fork = [line([(0, 0), (0.34, -grip[1] + 0.38)], 0.07, shade(green, 0.8)),
            rect(0.02, 0.02, 0.2, 0.07, "#1d1d22", radius=0.03)]
    v.part("fork", (grip[0] + 0.06, grip[1] - 0.07), 1.2, ("box", 0.16, 0.06), fork, parent="frame",
           brk=(2400, 2400), order=42)
    v.wheel("wheelBack", (-0.9, 0.38), 0.38, 1.0, "frame", 1.0, brake=80, brk=(2500, 2500))
    v.wheel("wheelFront", (grip[0] + 0.45, 0.38), 0.38, 1.0, "frame", 0.0, brake=80, brk=(2500, 2500))
    v.pose("1 Ride", P, -16, bends)
    v.pose("2 Wave", P, -10, {**bends, "armRU": 150, "armRL": 30})
    return v


def moped():
    v = Vehicle("Moped", _speed=30, _maxTorque=12, accel=3.0, _addDollHoldersBreakForce=2400)
    body = "#f0b428"
    bends = {"legLU": 72, "legLL": -42, "legRU": 64, "legRL": -36, "footL": -32, "footR": -28, "armLU": 78,
             "armLL": 0, "armRU": 70, "armRL": 8}
    P = (-0.6, 1.22)
    fp = rider(P, -6, bends)
    seat_top = lowest(fp, ["spine1", "legLU", "legRU"], -1.2, -0.25) - GAP
    floor_top = lowest(fp, ["footL", "footR"]) - GAP
    slab(v, "floorboard", -0.3, 0.45, floor_top, 0.1, 6, shade(body, 0.85), order=4)
    rear = [(-0.55, -0.4), (0.25, -0.4), (0.25, 0.0), (-0.55, 0.0)]
    v.part("rear", (-0.6, seat_top - 0.1), 5, ("poly", rear), [poly([(-0.6, -0.45), (0.3, -0.45), (0.3, -0.02),
                                                                   (-0.15, 0.05), (-0.62, 0.0)], body)],
           parent="floorboard", brk=(5000, 5000), order=44)
    v.part("seat", (-0.62, seat_top - 0.05), 1, ("box", 0.6, 0.1), [rect(0, 0, 0.62, 0.12, "#2a2a30", radius=0.05)],
           parent="rear", brk=(2500, 2500), order=45)
    hands = holders(P, -6, bends)
    grip = hands["holderHandR"]
    shield = [(0.0, 0.0), (0.16, 0.0), (0.1, grip[1] - floor_top - 0.1), (-0.04, grip[1] - floor_top - 0.1)]
    v.part("shield", (0.48, floor_top - 0.05), 2, ("poly", shield), [poly(shield, body)], parent="floorboard",
           brk=(3000, 3000), order=43)
    v.part("bar", (grip[0] + 0.1, grip[1] - 0.06), 0.4, ("box", 0.16, 0.06),
           [rect(0, 0, 0.2, 0.07, "#2a2a30", radius=0.03), line([(0.08, -0.03), (0.06, -0.2)], 0.05, "#5a5a62")],
           parent="shield", brk=(2000, 2000), order=46)
    v.part("light", (0.7, grip[1] - 0.25), 0.3, ("box", 0.12, 0.14), [circle(0, 0, 0.09, "#fff6c0")],
           parent="shield", brk=(350, 350), order=44)
    v.wheel("wheelBack", (-0.75, 0.28), 0.28, 1.4, "rear", 1.0, brake=120)
    v.wheel("wheelFront", (0.82, 0.28), 0.28, 1.2, "shield", 0.3, brake=120)
    v.engine = ((0, 0), 0.8, 2.4)
    v.pose("1 Ride", P, -6, bends)
    v.pose("2 Wave", P, -2, {**bends, "armRU": 150, "armRL": 30})
    return v


def jeep(name, colour, long_=False, big=False):
    s = 1.12 if big else 1.0
    v = Vehicle(name, _speed=26 if big else 30, _maxTorque=25, accel=5.0, _addDollHoldersBreakForce=3200)
    L = 3.9 if long_ else 3.5
    bends = {"legLU": 84, "legLL": -34, "legRU": 76, "legRL": -30, "footL": -40, "footR": -40, "armLU": 70,
             "armLL": 30, "armRU": 64, "armRL": 36}
    y0 = 0.9 * s
    P = (-0.55, y0 + 0.62)
    fp = rider(P, -4, bends)
    seat_top = lowest(fp, ["spine1", "legLU", "legRU"], -1.5, 0.1) - GAP
    floor_top = lowest(fp, ["footL", "footR", "legLL", "legRL"]) - GAP
    # The floor pan is the body; the tub's sides are a picture in front of the rider.
    slab(v, "chassis", -L / 2, L / 2, min(floor_top, y0), 0.22, 26, shade(colour, 0.6), order=4)
    top = min(floor_top, y0)
    tub = [(-L / 2, top - 0.22), (L / 2, top - 0.22), (L / 2, top + 0.3), (L / 2 - 1.0, top + 0.42),
           (-L / 2, top + 0.42)]
    v.attach("chassis", "tub", (0, 0), [poly(tub, colour), rect(-0.2, top + 0.05, L - 0.6, 0.08, shade(colour, 0.7),
                                                                 radius=0.03, outline=None)], 44)
    v.part("seat", (P[0] - 0.05, (seat_top + top) / 2), 3, ("box", 0.6, seat_top - top),
           [rect(0, 0, 0.62, seat_top - top, "#3a3a40", radius=0.05)], parent="chassis", brk=(4000, 4000), order=5)
    v.part("hood", (L / 2 - 0.5, top + 0.2), 6, ("box", 1.0, 0.4), [rect(0, 0, 1.0, 0.4, colour, radius=0.05)],
           parent="chassis", brk=(6000, 6000), order=45)
    v.part("bumperFront", (L / 2 + 0.12, top - 0.12), 2, ("box", 0.18, 0.24),
           [rect(0, 0, 0.2, 0.26, "#3a3a40", radius=0.05)], parent="chassis", brk=(4500, 4500), order=45)
    v.part("rollBar", (-1.3, top + 0.95), 3, ("box", 0.1, 0.9),
           [line([(0, -0.45), (0, 0.45), (0.5, 0.45)], 0.1, "#4a4a52")], parent="chassis", brk=(3500, 3500), order=3)
    shield = [(-0.04, 0), (0.05, 0), (-0.18, 0.62), (-0.27, 0.62)]
    v.part("windshield", (L / 2 - 1.05, top + 0.4), 1.5, ("poly", shield),
           [poly(shield, "#bfe3f5a0", outline="#4a4a52", ow=0.04)], parent="hood", brk=(2500, 2500), order=46)
    spare = [circle(0, 0, 0.34, "#2b2b30", ow=0.04), circle(0, 0, 0.18, shade(colour, 0.9))]
    v.part("spareWheel", (-L / 2 - 0.3, top + 0.2), 2.5, ("ball", 0.3), spare, parent="chassis", brk=(2600, 2600),
           order=43)
    rad = 0.52 * s
    v.wheel("wheelBack", (-L / 2 + 0.72, rad), rad, 3, "chassis", 1.0, brake=300, brk=(9000, 9000), order=47)
    v.wheel("wheelFront", (L / 2 - 0.72, rad), rad, 3, "chassis", 1.0, brake=300, brk=(9000, 9000), order=47)
    v.engine = ((0, 0), 0.7, 2.3)
    v.pose("1 Drive", P, -4, bends)
    v.pose("2 Wave", P, -4, {**bends, "armRU": 150, "armRL": 30})
    return v


def sport_bike(name="Sport Bike"):
    v = Vehicle(name, _speed=34, _maxTorque=20, accel=3.5, _addDollHoldersBreakForce=2800)
    red = "#d6283a"
    bends = {"legLU": 116, "legLL": -124, "legRU": 106, "legRL": -120, "footL": 24, "footR": 24, "armLU": 66,
             "armLL": 24, "armRU": 60, "armRL": 30}
    P = (-0.55, 1.22)
    fp = rider(P, -36, bends)
    seat_top = lowest(fp, list(fp), P[0] - 0.25, P[0] + 0.15) - GAP
    peg = lowest(fp, ["footL", "footR"]) - GAP
    slab(v, "body", -0.5, 0.45, peg, 0.2, 12, shade(red, 0.6), order=4)
    fair = [(-0.75, 0.2), (0.1, 0.02), (0.55, 0.28), (0.5, 0.5), (0.05, 0.5), (-0.4, 0.4), (-0.85, 0.45)]
    v.attach("body", "shell", (0, peg - 0.05), [poly(fair, red), poly([(-0.3, 0.12), (0.12, 0.06), (0.25, 0.22),
                                                                      (-0.25, 0.26)], "#2a2a30")], 44)
    v.part("seat", (P[0] - 0.05, seat_top - 0.05), 1, ("box", 0.36, 0.1),
           [rect(0, 0, 0.4, 0.1, "#1f1f24", radius=0.04)], parent="body", brk=(2500, 2500), order=45)
    hands = holders(P, -36, bends)
    grip = hands["holderHandR"]
    glass = [(0, 0), (0.18, 0.05), (0.1, 0.4), (-0.05, 0.38)]
    v.part("fairing", (grip[0] + 0.12, grip[1] - 0.2), 1.2, ("poly", glass),
           [poly(glass, "#bfe3f5b0", outline=INK)], parent="body", brk=(2000, 2000), order=46)
    v.part("fork", (0.72, 0.62), 1.5, ("box", 0.08, 0.4), [line([(0, 0.25), (0.12, -0.28)], 0.08, "#8f949e")],
           parent="body", brk=(3500, 3500), order=43)
    v.part("exhaust", (-0.62, 0.3), 0.8, ("box", 0.5, 0.1), [rect(0, 0, 0.52, 0.12, "#a9afb9", radius=0.06)],
           parent="body", brk=(1500, 1500), order=45)
    v.wheel("wheelBack", (-0.8, 0.34), 0.34, 2, "body", 1.0, brake=200, brk=(7000, 7000))
    v.wheel("wheelFront", (0.86, 0.34), 0.34, 2, "fork", 0.0, brake=200, brk=(7000, 7000))
    v.engine = ((0, 0), 0.9, 2.8)
    v.pose("1 Race", P, -36, bends)
    v.pose("2 Wave", P, -30, {**bends, "armRU": 150, "armRL": 30})
    return v


def sport_car(name, colour, wing):
    v = Vehicle(name, _speed=34, _maxTorque=30, accel=5.5, _addDollHoldersBreakForce=3200)
    L = 3.8
    bends = {"legLU": 100, "legLL": -20, "legRU": 94, "legRL": -16, "footL": -60, "footR": -60, "armLU": 72,
             "armLL": 20, "armRU": 66, "armRL": 24}
    y0 = 0.62
    P = (-0.45, y0 + 0.42)
    fp = rider(P, -24, bends)
    floor_top = lowest(fp, list(fp)) - GAP
    slab(v, "chassis", -L / 2, L / 2, floor_top, 0.2, 24, shade(colour, 0.55), order=4)
    body = [(-L / 2, -0.2), (L / 2, -0.2), (L / 2, 0.02), (L / 2 - 1.0, 0.26), (-L / 2 + 0.1, 0.3)]
    v.attach("chassis", "shell", (0, floor_top + 0.0), [poly(body, colour),
                                                        line([(-L / 2 + 0.3, 0.0), (L / 2 - 0.3, -0.02)], 0.05,
                                                             shade(colour, 0.7))], 44)
    v.part("nose", (L / 2 - 0.45, floor_top + 0.1), 4, ("box", 0.9, 0.2), [rect(0, 0, 0.9, 0.2, colour, radius=0.04)],
           parent="chassis", brk=(6000, 6000), order=45)
    glass = [(0.0, 0.0), (0.08, 0.0), (-0.32, 0.46), (-0.42, 0.46)]
    v.part("windshield", (0.65, floor_top + 0.22), 1.2, ("poly", glass),
           [poly(glass, "#bfe3f5a0", outline="#333338")], parent="chassis", brk=(2200, 2200), order=45)
    if wing:
        wing_art = [rect(0, 0.2, 0.7, 0.08, shade(colour, 0.75), radius=0.03),
                    line([(0, 0.16), (0, -0.12)], 0.07, "#333338")]
        v.part("wing", (-L / 2 + 0.35, floor_top + 0.45), 1.2, ("box", 0.7, 0.08, 0, 0.2), wing_art,
               parent="chassis", brk=(1800, 1800), order=45)
    else:
        v.part("tail", (-L / 2 + 0.4, floor_top + 0.1), 3, ("box", 0.8, 0.2),
               [rect(0, 0, 0.8, 0.22, shade(colour, 0.8), radius=0.04)], parent="chassis", brk=(5000, 5000),
               order=45)
    v.part("bumperFront", (L / 2 + 0.08, floor_top - 0.1), 1.5, ("box", 0.14, 0.18),
           [rect(0, 0, 0.16, 0.2, "#333338", radius=0.05)], parent="chassis", brk=(4000, 4000), order=45)
    v.part("bumperBack", (-L / 2 - 0.08, floor_top - 0.1), 1.5, ("box", 0.14, 0.18),
           [rect(0, 0, 0.16, 0.2, "#333338", radius=0.05)], parent="chassis", brk=(4000, 4000), order=45)
    v.wheel("wheelBack", (-1.22, 0.38), 0.38, 2.5, "chassis", 1.0, brake=300, brk=(8000, 8000), order=47,
            colours={"rim": "#d8dbe2", "spokes": 6})
    v.wheel("wheelFront", (1.22, 0.38), 0.38, 2.5, "chassis", 0.0, brake=300, brk=(8000, 8000), order=47,
            colours={"rim": "#d8dbe2", "spokes": 6})
    v.engine = ((0, 0), 0.9, 3.0)
    v.pose("1 Drive", P, -24, bends)
    v.pose("2 Wave", P, -20, {**bends, "armRU": 160, "armRL": 20})
    return v


def truck():
    v = Vehicle("Truck", _speed=24, _maxTorque=60, accel=3.5, _addDollHoldersBreakForce=5000)
    blue = "#2f6fb6"
    bends = {**SIT, "legLU": 88, "legLL": -10, "legRU": 82, "legRL": -4, "footL": -80, "footR": -80, "armLU": 60,
             "armLL": 40, "armRU": 50, "armRL": 50}
    bed_top = 1.32
    P = (-0.6, bed_top + 0.2)
    fp = rider(P, -6, bends)
    bed_top = min(bed_top, lowest(fp, list(fp)) - GAP)
    slab(v, "chassis", -3.1, 3.1, bed_top - 0.16, 0.3, 60, "#3a3a40", order=4)
    slab(v, "bed", -3.0, 0.4, bed_top, 0.16, 8, shade(blue, 0.8), parent="chassis", brk=(9000, 9000), order=5)
    cab = [(0, 0), (1.5, 0), (1.5, 1.0), (1.2, 1.7), (0, 1.7)]
    v.part("cab", (1.55, bed_top - 0.16), 25, ("poly", cab), [poly(cab, blue), poly([(0.75, 1.0), (1.35, 1.0),
                                                                                    (1.13, 1.5), (0.75, 1.5)],
                                                                                   "#bfe3f5")],
           parent="chassis", brk=(12000, 12000), order=44)
    v.part("tailgate", (-2.95, bed_top + 0.32), 2, ("box", 0.12, 0.6), [rect(0, 0, 0.14, 0.62, shade(blue, 0.8))],
           parent="bed", brk=(3000, 3000), order=43)
    v.part("bumper", (3.2, bed_top - 0.46), 3, ("box", 0.2, 0.3), [rect(0, 0, 0.22, 0.32, "#a9afb9", radius=0.05)],
           parent="chassis", brk=(6000, 6000), order=45)
    v.part("crate", (-2.2, bed_top + 0.42), 3, ("box", 0.8, 0.8),
           [rect(0, 0, 0.8, 0.8, "#c8955a", outline="#80582c", ow=0.06),
            line([(-0.35, -0.35), (0.35, 0.35)], 0.08, "#80582c")], parent="bed", brk=(1500, 1500), order=6)
    for name, x in (("wheelBack", -2.45), ("wheelMiddle", -1.1), ("wheelFront", 2.3)):
        v.wheel(name, (x, 0.6), 0.6, 6, "chassis", 1.0 if name != "wheelFront" else 0.5, brake=600,
                brk=(16000, 16000), order=46)
    v.engine = ((0, 0), 0.55, 1.8)
    v.pose("1 Ride", P, -6, bends)
    v.pose("2 Wave", P, -6, {**bends, "armRU": 150, "armRL": 30})
    return v


def rocket():
    v = Vehicle("Rocket", _speed=30, _maxTorque=2, _addDollHoldersBreakForce=3000, _moveBody="body",
                _moveBodyForce=[2400, 0])
    white, red = "#eeeeee", "#d8342c"
    bends = {"legLU": 84, "legLL": -24, "legRU": 76, "legRL": -18, "footL": -50, "footR": -50, "armLU": 80,
             "armLL": 10, "armRU": 70, "armRL": 20}
    top = 0.9
    fp = rider((-0.45, 1.2), 0, bends)
    P = (-0.45, 1.2 - (lowest(fp, list(fp)) - top - GAP))
    v.part("body", (0, top - 0.3), 14, ("box", 2.6, 0.6), [rect(0, 0, 2.6, 0.62, white, radius=0.28),
                                                         rect(0.4, 0, 0.22, 0.62, red, radius=0.02, outline=None),
                                                         circle(0.9, 0.05, 0.12, "#7fc3ea")], order=5, drag=0.4)
    nose = [(0, -0.29), (0.55, 0), (0, 0.29)]
    v.part("nose", (1.32, top - 0.3), 1.5, ("poly", nose), [poly(nose, red)], parent="body", brk=(2500, 2500),
           order=6)
    fin = [(0, 0), (-0.5, 0.5), (-0.62, 0.5), (-0.45, 0)]
    v.part("finTop", (-1.0, top + 0.02), 1, ("poly", fin), [poly(fin, red)], parent="body", brk=(1500, 1500),
           order=4)
    nozzle = [(0, -0.2), (0, 0.2), (-0.3, 0.27), (-0.3, -0.27)]
    v.part("nozzle", (-1.32, top - 0.3), 1.5, ("poly", nozzle), [poly(nozzle, "#5a5a62")], parent="body",
           brk=(3000, 3000), order=4)
    flame = [poly([(0, -0.16), (-0.7, 0), (0, 0.16)], "#ffb23090", outline=None),
             poly([(0, -0.09), (-0.4, 0), (0, 0.09)], "#fff0a0", outline=None)]
    v.attach("nozzle", "flame", (-1.64, top - 0.3), flame, 3)
    skid_top = top - 0.62
    v.part("skid", (0, skid_top - 0.06), 2, ("box", 2.0, 0.12), [rect(0, 0, 2.0, 0.12, "#8f949e", radius=0.05)],
           parent="body", brk=(3000, 3000), order=4, friction=0.15)
    v.thruster = (0.8, 2.0)
    v.pose("1 Ride", P, 0, bends)
    v.pose("2 Yeehaw", P, 0, {**bends, "armRU": 170, "armRL": -20})
    assert skid_top - 0.12 >= -1e-6, skid_top
    return v


def rocket_bike():
    v = sport_bike("Rocket Bike")
    v.settings.update(_moveBody="booster", _moveBodyForce=[2000, 0], _addDollHoldersBreakForce=3200)
    v.parts = [p for p in v.parts if p["name"] != "exhaust"]
    booster = [rect(0, 0, 1.1, 0.3, "#eeeeee", radius=0.14), rect(0.2, 0, 0.14, 0.3, "#d8342c", outline=None),
               poly([(-0.55, -0.12), (-0.55, 0.12), (-0.75, 0.17), (-0.75, -0.17)], "#5a5a62")]
    v.part("booster", (-1.3, 0.92), 3, ("box", 1.1, 0.3), booster, parent="body", brk=(3500, 3500), order=3)
    flame = [poly([(0, -0.12), (-0.6, 0), (0, 0.12)], "#ffb23090", outline=None),
             poly([(0, -0.07), (-0.35, 0), (0, 0.07)], "#fff0a0", outline=None)]
    v.attach("booster", "flame", (-2.07, 0.92), flame, 2)
    v.thruster = (0.8, 2.0)
    return v


def fated_plane():
    v = Vehicle("Fated Plane", _speed=30, _maxTorque=2, _addDollHoldersBreakForce=3600, _moveBody="fuselage",
                _moveBodyForce=[2600, 500])
    olive, cream = "#6f8a4a", "#efe6c8"
    bends = {**SIT, "legLU": 90, "legLL": -20, "legRU": 84, "legRL": -14, "footL": -50, "footR": -50, "armLU": 70,
             "armLL": 30, "armRU": 64, "armRL": 34}
    P = (-0.55, 1.34)
    fp = rider(P, -4, bends)
    floor_top = lowest(fp, list(fp)) - GAP
    slab(v, "fuselage", -1.9, 1.5, floor_top, 0.3, 16, shade(olive, 0.7), order=4)
    v.parts[-1]["drag"] = 0.3
    fus = [(-1.9, 0.0), (-1.0, -0.3), (1.1, -0.32), (1.55, -0.12), (1.55, 0.32), (0.9, 0.42), (-1.9, 0.3)]
    v.attach("fuselage", "shell", (0, floor_top), [poly(fus, olive), rect(0.2, 0.08, 1.4, 0.06, cream,
                                                                          outline=None)], 44)
    wing = [(-0.7, -0.08), (0.75, -0.08), (0.6, 0.08), (-0.75, 0.08)]
    v.part("wing", (0.2, floor_top - 0.38), 5, ("poly", wing), [poly(wing, shade(olive, 0.85))], parent="fuselage",
           brk=(4000, 4000), order=46)
    tail = [(0, 0), (0.45, 0), (0.05, 0.6), (-0.15, 0.6)]
    v.part("tail", (-1.85, floor_top + 0.3), 1.5, ("poly", tail), [poly(tail, shade(olive, 0.9)),
                                                                   circle(-0.02, 0.4, 0.08, "#d8342c", outline=None)],
           parent="fuselage", brk=(1800, 1800), order=43)
    v.part("nose", (1.2, floor_top + 0.15), 3, ("box", 0.6, 0.3), [rect(0, 0, 0.6, 0.3, olive, radius=0.05)],
           parent="fuselage", brk=(5000, 5000), order=45)
    v.part("propeller", (1.62, floor_top + 0.1), 0.6, ("box", 0.08, 0.9),
           [rect(0, 0, 0.08, 0.95, "#4a3a2a", radius=0.03), circle(0, 0, 0.08, "#c9ccd3")],
           parent="nose", brk=(900, 900), order=47)
    gear_top = floor_top - 0.33
    v.part("gear", (0.55, (gear_top + 0.4) / 2), 1.2, ("box", 0.08, gear_top - 0.4),
           [line([(0, (gear_top - 0.4) / 2), (0, -(gear_top - 0.4) / 2)], 0.07, "#3a3a40")],
           parent="wing", brk=(2500, 2500), order=43)
    v.wheel("wheelFront", (0.55, 0.24), 0.24, 0.8, "gear", 0.0, brake=100, brk=(5000, 5000), order=44)
    v.wheel("wheelBack", (-1.7, 0.14), 0.14, 0.3, "fuselage", 0.0, brake=50, brk=(3000, 3000), order=44)
    v.thruster = (0.9, 2.2)
    v.pose("1 Pilot", P, -4, bends)
    v.pose("2 Salute", P, -4, {**bends, "armRU": 150, "armRL": 80})
    return v


CATALOGUE = [shop_cart, scooter, chair, bed, fit_ball, skate, bike, moped,
             lambda: jeep("Jeep", "#7a8f3c"), lambda: jeep("Jeep 2", "#c8602a", long_=True, big=True),
             sport_bike, lambda: sport_car("Sport Car", "#e23b3b", wing=True),
             lambda: sport_car("Sport Car 2", "#2a8fd6", wing=False), truck, rocket, rocket_bike, fated_plane]


def existing_price(path, fallback):
    try:
        tree = json.load(open(path))
        for c in tree.get("components", []):
            if isinstance(c.get("_price"), int):
                return c["_price"]
    except (OSError, ValueError):
        pass
    return fallback


def write(path, data):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full + ".tmp", "w") as f:
        f.write(json.dumps(data, separators=(",", ":")) + "\n")
    os.replace(full + ".tmp", full)


def spawnable(template):
    """The vehicle without a rider, a drive or an engine: its parts fall and break as soon as it
    is made. The sandbox makes it turned by -90 degrees about z, so its parts are laid out
    turned by +90 here and it lands upright."""
    loose = {"name": template["name"], "children": []}
    for node in template["children"]:
        if node["name"] == "Sounds":
            crash = [n for n in node["children"] if n["name"] == "Crash"]
            loose["children"].append({"name": "Sounds", "children": crash})
            continue
        node = json.loads(json.dumps(node))
        x, y, z = node.get("position", [0, 0, 0])
        node["position"] = [r(-y), r(x), z]
        node["rotation"] = [0, 0, r(node.get("rotation", [0, 0, 0])[2] + 90)]
        for c in node["components"]:
            if c["type"] == "Rigidbody":
                c["isKinematic"] = False
        loose["children"].append(node)
    return loose


def main():
    global RES
    # --out DIR writes into a copy of the resources folder (for trying settings out), reading
    # the character template from there too.
    if "--out" in sys.argv:
        RES = os.path.abspath(sys.argv[sys.argv.index("--out") + 1])
    warnings = []
    for make in CATALOGUE:
        v = make()
        price = existing_price(os.path.join(RES, "VehiclesNew", v.name + ".json"), 1000)
        write("VehiclesNew/%s.json" % v.name, v.template(price))
        folder = os.path.join(RES, "Poses", v.name)
        if os.path.isdir(folder):
            for old in os.listdir(folder):
                os.remove(os.path.join(folder, old))
        for name, pose in v.pose_files():
            write("Poses/%s/%s.json" % (v.name, name), pose)
        write("VehicleIconsNew/%s.json" % v.name, v.icon())
        write("vehiclesProp/%s.json" % v.name, spawnable(v.template(price)))
        warnings += v.check()
    # The empty choice: a vehicle with nothing, listed first.
    price = existing_price(os.path.join(RES, "VehiclesNew", "None.json"), -100)
    write("VehiclesNew/None.json", {"name": "None", "components": [{"type": "Vehicle", "_price": price}]})
    for w in warnings:
        print("warning:", w)
    print("vehicles:", len(CATALOGUE))


if __name__ == "__main__":
    sys.exit(main())
