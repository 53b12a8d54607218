#!/usr/bin/env python3
"""Makes the traps of the levels ("LevelItems/Traps/<name>.json"), the effect objects of the
impacts ("Impacts/<name>.json": the rain bomb, the rocket of the missile rain, the two
thunder bolts and the black hole), the props of the catalogue ("PropsNew1/<name>.json", each
rooted in a priced `Prop`) and the props' icons ("PropIconsNew1/<name>.json").

Everything stands on y = 0 at x = 0 (a prop on its slot, a trap where the level puts it)
unless it hangs (pendulums, hanging bombs and arrow launchers hang from their origin).
The art is the vector style of the vehicles: flat colours, a dark ink outline.

Run from the repository root:  python3 tools/traps/make_traps.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "vehicles"))
from make_vehicles import INK, capsule, circle, existing_price, line, moved, poly, r, rect, shade  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")
DEPTH = 1.0             # collider thickness along z
DOLL_LAYER = 8          # the doll's parts
PROJECTILE_LAYER = 12   # arrows, rockets and missiles: they fly through one another
BOLT_MASK = (1 << 0) | (1 << DOLL_LAYER)   # lightning stops on the ground and on the doll

STEEL = "#a9afb9"
DARK = "#3a3a40"
RED = "#d0402e"
YELLOW = "#f2c230"
WOOD = "#c8955a"


# --- building blocks -------------------------------------------------------------------------

def sprite(shapes, ppu=64, order=12, colour=None):
    s = {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": ppu, "shapes": shapes}, "sortingOrder": order}
    if colour:
        s["color"] = colour
    return s


def node(name, at=(0, 0), comps=(), children=(), angle=0.0, **extra):
    n = {"name": name, "position": [r(at[0]), r(at[1]), 0], "components": list(comps)}
    if angle:
        n["rotation"] = [0, 0, r(angle)]
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def body(mass=1.0, kinematic=False, gravity=True, **extra):
    b = {"type": "Rigidbody", "mass": mass, "isKinematic": kinematic, "useGravity": gravity}
    b.update(extra)
    return b


def box(w, h, cx=0.0, cy=0.0, trigger=False, friction=None):
    c = {"type": "BoxCollider", "size": [r(w), r(h), DEPTH], "center": [r(cx), r(cy), 0]}
    if trigger:
        c["isTrigger"] = True
    if friction is not None:
        c["friction"] = friction
    return c


def ball(radius, trigger=False, bounce=None):
    c = {"type": "SphereCollider", "radius": r(radius)}
    if trigger:
        c["isTrigger"] = True
    if bounce is not None:
        c["bounciness"] = bounce
    return c


def sound(name, clip, loop=False, volume=1.0, timescaled=False):
    comps = [{"type": "AudioSource", "clip": clip, "playOnAwake": False, "loop": loop, "volume": volume}]
    if timescaled:
        comps.append({"type": "TimeScaleDependedAudio"})
    return node(name, comps=comps)


def own_sound(clip, loop=False, volume=1.0, timescaled=False):
    """The components of a sound on the object that plays it (no object of its own: every
    object of a level costs each frame)."""
    comps = [{"type": "AudioSource", "clip": clip, "playOnAwake": False, "loop": loop, "volume": volume}]
    if timescaled:
        comps.append({"type": "TimeScaleDependedAudio"})
    return comps


def random_sound(name, clips):
    return node(name, comps=[{"type": "AudioSource", "playOnAwake": False},
                             {"type": "RandomAudio", "Clips": clips}])


def blast_effect():
    return {"name": "fx", "template": "Effects/Explosion"}


def particles(settings):
    p = {"type": "ParticleSystem", "simulationSpace": 1, "maxParticles": 300, "sortingOrder": 60}
    p.update(settings)
    return p


def star(cx, cy, outer, inner, points, fill, angle=0.0, ow=0.035, outline=INK):
    pts = []
    for i in range(points * 2):
        a = math.radians(angle + 90 + i * 180 / points)
        rad = outer if i % 2 == 0 else inner
        pts.append((cx + math.cos(a) * rad, cy + math.sin(a) * rad))
    return poly(pts, fill, outline=outline, ow=ow)


def letters_tnt(cx, cy, h, colour="#ffffff"):
    """The word TNT drawn with strokes, `h` high, centred on (cx, cy)."""
    w = h * 0.6
    gap = h * 0.25
    x0 = cx - (3 * w + 2 * gap) / 2
    t = h * 0.16
    out = []
    for i, letter in enumerate("TNT"):
        x = x0 + i * (w + gap)
        top, bot = cy + h / 2, cy - h / 2
        if letter == "T":
            out.append(line([(x, top), (x + w, top)], t, colour))
            out.append(line([(x + w / 2, top), (x + w / 2, bot)], t, colour))
        else:
            out.append(line([(x, bot), (x, top), (x + w, bot), (x + w, top)], t, colour))
    return out


# --- art -------------------------------------------------------------------------------------

def bomb_art(rad):
    return [circle(0, 0, rad, "#2b2b30", ow=0.05),
            circle(-rad * 0.35, rad * 0.35, rad * 0.22, "#6a6a74", outline=None),
            rect(0, rad * 0.95, rad * 0.45, rad * 0.3, "#5b5b63", radius=0.03),
            line([(0, rad * 1.1), (rad * 0.25, rad * 1.45), (rad * 0.55, rad * 1.5)], 0.06, "#8c6a3c"),
            star(rad * 0.6, rad * 1.52, rad * 0.22, rad * 0.09, 5, YELLOW, ow=0.02)]


def tnt_art(w, h):
    shapes = [rect(0, 0, w, h, RED, radius=0.05, ow=0.06),
              rect(0, h * 0.36, w, h * 0.12, "#8e2318", radius=0.0, outline=None),
              rect(0, -h * 0.36, w, h * 0.12, "#8e2318", radius=0.0, outline=None),
              rect(0, 0, w * 0.86, h * 0.42, "#f4e7c8", radius=0.04, ow=0.03)]
    shapes += letters_tnt(0, 0, h * 0.26, "#b3261a")
    return shapes


def saw_blade(rad, teeth=18):
    pts = []
    for i in range(teeth * 2):
        a = math.radians(i * 180 / teeth)
        rr = rad if i % 2 == 0 else rad * 0.86
        a2 = a + (math.radians(180 / teeth) * 0.5 if i % 2 == 0 else 0)
        pts.append((math.cos(a2) * rr, math.sin(a2) * rr))
    shapes = [poly(pts, "#c9ccd3", ow=0.04),
              circle(0, 0, rad * 0.78, "#dfe2e8", outline=shade("#c9ccd3", 0.7), ow=0.03)]
    for i in range(4):
        a = math.radians(45 + i * 90)
        shapes.append(circle(math.cos(a) * rad * 0.45, math.sin(a) * rad * 0.45, rad * 0.1, "#8a8f99",
                             outline=None))
    shapes += [circle(0, 0, rad * 0.22, DARK, ow=0.03), circle(0, 0, rad * 0.08, STEEL, outline=None)]
    return shapes


def post_art(height, w=0.35, base=None):
    """A post from the origin down `height`, with a foot."""
    shapes = [rect(0, -height / 2, w, height, "#7d828c", radius=0.04)]
    if base:
        shapes.append(rect(0, -height + 0.12, base, 0.24, DARK, radius=0.05))
    return shapes


def stripes(w, h, n, a="#2b2b30", b=YELLOW):
    """Warning stripes in a w x h box centred on the origin."""
    shapes = [rect(0, 0, w, h, b, radius=0.03)]
    step = w / n
    lean = min(h * 0.5, step * 0.5)
    for i in range(0, n - 1, 2):
        x = -w / 2 + i * step
        shapes.append(poly([(x, -h / 2), (x + step, -h / 2), (x + step + lean, h / 2), (x + lean, h / 2)], a,
                           outline=None))
    shapes.append(rect(0, 0, w, h, None, radius=0.03, ow=0.04))
    return shapes


def arrow_art(length=1.2, colour="#8c6a3c"):
    """An arrow flying along -x, its tail at the origin (where launchers and bows hold it)."""
    tip = -length
    return [line([(tip + 0.18, 0), (-0.05, 0)], 0.07, colour),
            poly([(tip, 0), (tip + 0.24, 0.11), (tip + 0.24, -0.11)], STEEL, ow=0.025),
            poly([(-0.3, 0), (0, 0.13), (0.02, 0.02)], RED, ow=0.02),
            poly([(-0.3, 0), (0, -0.13), (0.02, -0.02)], RED, ow=0.02)]


# --- the traps of the levels -------------------------------------------------------------------

def bomb_component(force, radius, trigger=8.0, tnt=False, **extra):
    b = {"type": "Bomb", "_blowParticles": "./fx", "_sound": "self", "_blowForce": force, "_blowRadius": radius,
         "_triggerForce": trigger, "_isTNT": tnt}
    b.update(extra)
    return b


def trap_bomb():
    bomb = node("bomb", (0, 0.45), [body(2.0, collisionDetectionMode="ContinuousDynamic"), ball(0.45, bounce=0.1),
                                    sprite(bomb_art(0.45), 96, 12), bomb_component(60, 5.0)]
                + own_sound("Sounds/Explosion1"), [blast_effect()])
    return node("Bomb", children=[bomb])


def trap_tnt(name="TNT", at=(0, 0.5), size=1.0, force=80, radius=6.0, **extra):
    return node(name, at, [body(3.0 * size, collisionDetectionMode="ContinuousDynamic"), box(size, size, friction=0.8),
                           sprite(tnt_art(size, size), 80, 12), bomb_component(force, radius, 12.0, True, **extra)]
                + own_sound("Sounds/Explosion2"), [blast_effect()])


def trap_hanging_bomb(rope=3.0):
    art = [line([(0, 0.4), (0, rope)], 0.06, "#6b5a3a")] + bomb_art(0.5)
    bomb = node("bomb", (0, -rope),
                [body(2.0), ball(0.5), sprite(art, 80, 12), bomb_component(70, 5.5, 6.0),
                 {"type": "HingeJoint", "anchor": [0, rope, 0], "connectedBody": None}]
                + own_sound("Sounds/Explosion1"), [blast_effect()])
    hook = sprite([rect(0, 0.1, 0.6, 0.2, DARK, radius=0.05), circle(0, 0, 0.1, STEEL, outline=None)], 64, 13)
    return node("Hanging Bomb", comps=[hook], children=[bomb])


def trap_saw(name="Saw", rad=1.2, post=1.6, speed=-900, force=300, damage=2.0):
    saw = {"type": "Saw", "_rotate": "./blade", "_rotateSpeed": speed, "_force": force, "_damageMultiplier": damage,
           "_audio": "self", "_idleSound": "Sounds/SawIdle", "_activeSound": "Sounds/SawActive"}
    blade = node("saw", (0, post), [ball(rad), saw, sprite(post_art(post, 0.4, 1.2), 64, 3)]
                 + own_sound("Sounds/SawIdle", loop=True, volume=0.6, timescaled=True),
                 [node("blade", comps=[sprite(saw_blade(rad) + [circle(0, 0, rad * 0.24, DARK, ow=0.03)], 96, 14)])])
    return node(name, children=[blade])


def fan_art(w):
    shapes = [rect(0, 0.25, w, 0.5, "#5b6270", radius=0.08),
              rect(0, 0.55, w * 0.9, 0.14, DARK, radius=0.05)]
    for i in range(5):
        x = -w * 0.36 + i * w * 0.18
        shapes.append(line([(x, 0.15), (x, 0.45)], 0.06, "#9aa2b1"))
    return shapes


def wind_air(w, h, speed, colour="#ffffff88", rate=14, size=(0.05, 0.09)):
    return node("air", comps=[particles({
        "duration": 1, "looping": True, "playOnAwake": True, "sortingOrder": 9,
        "emission": {"rateOverTime": rate}, "startLifetime": [h / speed * 0.7, h / speed],
        "startSpeed": [speed * 0.8, speed], "startSize": list(size), "startColor": colour,
        "renderMode": 1, "lengthScale": 6, "shape": {"type": "cone", "angle": 4, "radius": w * 0.45},
        "colorOverLifetime": [[0, "#ffffff00"], [0.2, "#ffffffff"], [1, "#ffffff00"]]})],
        rotation=[-90, 0, 0], position=[0, 0.5, 0])


def trap_fan(name="Fan", w=3.0, h=9.0, force=150.0, damage=10):
    wind = {"type": "Wind", "_force": [0, force], "_damage": damage, "_random": 0.15}
    return node(name, (0, 0), [box(w, h, 0, h / 2 + 0.5, trigger=True), wind, sprite(fan_art(w), 64, 4)],
                [wind_air(w, h, 12)])


def trap_spring(name="Spring", w=2.6):
    board = node("board", (0, 0.9),
                 [body(4.0, constraints=["FreezePositionX", "FreezePositionZ", "FreezeRotation"]),
                  box(w, 0.3, friction=0.9),
                  sprite([rect(0, 0, w, 0.3, "#3f7fbf", radius=0.08, ow=0.04),
                          rect(0, 0.06, w * 0.9, 0.08, "#8cc2f0", radius=0.03, outline=None)], 64, 12),
                  {"type": "SpringJoint", "connectedBody": None, "spring": 4000, "damper": 40},
                  {"type": "Spring", "MinSpring": 150, "MaxSpring": 4000, "TimeLast": 0.3}],
                 [sound("Sound", "Sounds/Spring")])
    coil = []
    for i in range(6):
        y = 0.15 + i * 0.12
        coil.append(line([(-0.5, y), (0.5, y + 0.06)], 0.07, "#7d828c"))
    base = sprite([rect(0, 0.08, w * 0.8, 0.16, DARK, radius=0.04)] + coil, 64, 3)
    return node(name, (0, 0), [box(w * 0.8, 0.16, 0, 0.08), base], [board])


def trap_boost(name="Speed Boost", w=4.0, force=1500):
    art = stripes(w, 0.22, 8) + [poly([(-0.6 + dx, 0.3), (0.0 + dx, 0.55), (-0.6 + dx, 0.8)], "#ffffff", ow=0.03)
                                 for dx in (-0.8, 0.2, 1.2)]
    return node(name, (0, 0), [box(w, 1.6, 0, 0.8, trigger=True), {"type": "SpeedBoost", "_force": force},
                               sprite(art, 64, 2)])


def trap_pendulum(name="Pendulum", length=5.0, time=1.8, angle=55, weight="ball"):
    if weight == "axe":
        weight_art = [poly([(0, -length + 0.6), (1.3, -length - 0.1), (0.9, -length - 1.1), (0, -length - 0.7)],
                           "#c9ccd3", ow=0.04),
                      poly([(0, -length + 0.6), (-1.3, -length - 0.1), (-0.9, -length - 1.1), (0, -length - 0.7)],
                           "#c9ccd3", ow=0.04),
                      circle(0, -length - 0.05, 0.2, DARK, ow=0.03)]
        weight_col = box(2.4, 1.2, 0, -length - 0.25)
    else:
        weight_art = [circle(0, -length, 0.85, "#4a4a52", ow=0.05),
                      circle(-0.25, -length + 0.25, 0.2, "#7a7a84", outline=None)]
        for i in range(8):
            a = math.radians(i * 45)
            weight_art.insert(0, poly([(math.cos(a) * 0.75, -length + math.sin(a) * 0.75),
                                       (math.cos(a + 0.25) * 1.25, -length + math.sin(a + 0.25) * 1.25),
                                       (math.cos(a + 0.5) * 0.75, -length + math.sin(a + 0.5) * 0.75)],
                                      STEEL, ow=0.03))
        weight_col = ball(0.9)
        weight_col["center"] = [0, -length, 0]
    # Only the weight meets things: a rider is struck by it, not caught on the rod.
    art = [rect(0, -length / 2, 0.16, length, "#7d828c", radius=0.05, ow=0.03)] + weight_art
    pivot = sprite([rect(0, 0.15, 1.0, 0.3, DARK, radius=0.05), circle(0, 0, 0.18, STEEL, ow=0.03)], 64, 16)
    return node(name, (0, 0), [body(20, kinematic=True, interpolation="Interpolate"), weight_col,
                               {"type": "Pendulum", "_time": time, "_angle": angle, "_randomDelay": 0.6},
                               sprite(art, 64, 13)],
                [node("pivot", comps=[pivot])])


def trap_piston(name="Piston", w=2.4, h=1.2, stroke=4.0, time=0.7, shaft=6.0):
    art = [rect(0, 0, w, h, "#c8602a", radius=0.08, ow=0.05)] + stripes(w * 0.8, h * 0.3, 6)
    shaft_art = [rect(0, -shaft / 2, 0.5, shaft, STEEL, radius=0.05, ow=0.03),
                 rect(0, -shaft / 2, 0.2, shaft, "#d5d9df", radius=0.0, outline=None)]
    # A hand's breadth above the ground at the bottom of its stroke: a moving body next to a
    # fixed one is measured against it every step.
    piston = node("piston", (0, h / 2 + 0.15), [body(30, kinematic=True, interpolation="Interpolate"), box(w, h),
                                         {"type": "Piston", "_movement": [0, stroke, 0], "_time": time,
                                          "_randomDelay": 0.6},
                                         sprite(art, 64, 6)],
                  [node("shaft", comps=[sprite(shaft_art, 48, -1)])])
    return node(name, children=[piston])


def trap_rotor(name="Rotor", length=8.0, speed=-2.5):
    bar_art = [rect(0, 0, length, 0.5, "#3f7fbf", radius=0.2, ow=0.05),
               rect(0, 0, length * 0.94, 0.14, "#8cc2f0", radius=0.05, outline=None),
               circle(0, 0, 0.45, DARK, ow=0.04), circle(0, 0, 0.16, STEEL, outline=None)]
    # The hub stands higher than half the bar, so the bar (and the box around it as it turns)
    # clears the ground it stands on.
    bar = node("bar", (0, length * 0.6),
               [body(400, gravity=False, constraints=["FreezePosition", "FreezeRotationX", "FreezeRotationY"],
                     maxAngularVelocity=30, angularDrag=0), box(length, 0.5, friction=0.4),
                {"type": "AngularVelocity", "_velocity": speed, "_audio": "self"},
                sprite(bar_art, 48, 13)] + own_sound("Sounds/EngineLoop", loop=True, volume=0.25, timescaled=True))
    stand = sprite([poly([(-0.35, length * 0.6), (0.35, length * 0.6), (1.0, 0), (-1.0, 0)], "#5b6270"),
                    rect(0, 0, 2.6, 0.3, DARK, radius=0.05)], 48, 2)
    return node(name, (0, 0), [stand], [bar])


def glass_pane(name, at, w=0.25, h=1.3):
    art = [rect(0, 0, w, h, "#cfe8f5a0", radius=0.03, outline="#7fb2cc", ow=0.03),
           line([(-w * 0.2, -h * 0.3), (w * 0.2, h * 0.1)], 0.03, "#ffffffcc")]
    return node(name, at, [body(1.2), box(w, h, friction=0.3), {"type": "GlassPart", "BrokenGlassSounds": "./Sound"},
                           sprite(art, 96, 11)],
                [random_sound("Sound", ["Sounds/GlassBreak"])])


def trap_glass_wall(name="Glass Wall", panes=4, h=1.3):
    return node(name, (0, 0), [], [glass_pane("pane%d" % i, (0, h / 2 + i * h), 0.25, h) for i in range(panes)])


def trap_arrow(name="Arrow", speed=30.0, damage=3.0, force=2.0):
    return node(name, (0, 0), [box(1.2, 0.14, -0.6, 0),
                               {"type": "Arrow", "_speed": speed, "_damageMultiplier": damage, "_forceMultiplier": force,
                                "_shootSound": "self#0", "_hitSound": "self#1"},
                               sprite(arrow_art(), 96, 18)]
                + own_sound("Sounds/ArrowShoot", volume=0.5) + own_sound("Sounds/ArrowHit", volume=0.6),
                layer=PROJECTILE_LAYER)


def trap_arrow_launcher(name="Arrow Launcher", w=6.0, reach=7.0, count=7):
    slots = [rect(0, 0.2, w + 0.6, 0.4, "#6b5a3a", radius=0.05)]
    for i in range(count):
        x = -w / 2 + (i + 0.5) * w / count
        slots.append(rect(x, 0.05, 0.22, 0.18, "#2b2b30", radius=0.04, outline=None))
    launcher = {"type": "ArrowsLauncher", "_arrowPrefab": "LevelItems/Traps/Arrow", "_arrowsCount": count,
                "_arrowsAngle": 90, "_spawnZone": [w, 0.3], "_heightSpawn": False, "_arrowsDelay": 0.12}
    return node(name, (0, 0), [box(w + 1, reach, 0, -reach / 2 - 0.3, trigger=True), launcher, sprite(slots, 64, 4)])


def turret_stand(height=1.6):
    art = [poly([(-0.9, 0), (0.9, 0), (0.45, height), (-0.45, height)], "#5b6270", ow=0.05),
           rect(0, 0.12, 2.0, 0.24, DARK, radius=0.05)]
    return node("stand", (0, 0), [box(1.4, height, 0, height / 2), sprite(art, 64, 5)])


def trap_bow_turret(name="Bow Turret", prefab="LevelItems/Traps/Arrow", shoots=5, every=1.2, reach=18.0,
                    head_art=None, height=1.6):
    if head_art is None:
        head_art = [rect(0, 0, 0.5, 0.9, "#8c6a3c", radius=0.08),
                    line([(-0.9, -0.1), (-0.5, 0.45), (0.5, 0.45), (0.9, -0.1)], 0.1, "#6b5a3a"),
                    line([(-0.9, -0.1), (0.9, -0.1)], 0.03, "#e6e6e6"),
                    circle(0, 0, 0.16, DARK, outline=None)]
    turret = {"type": "BowTurrel", "_arrowPrefab": prefab, "_arrowTransform": "./load", "_shoots": shoots,
              "_shootFrequency": every, "_radius": reach}
    head = node("head", (0, height + 0.35), [turret, sprite(head_art, 64, 14)],
                [node("load", (0, 0.55), angle=-90)])
    return node(name, (0, 0), [], [turret_stand(height), head])


def tesla_art(height):
    art = [poly([(-0.8, 0), (0.8, 0), (0.35, 0.5), (-0.35, 0.5)], "#5b6270", ow=0.05),
           rect(0, height / 2 + 0.25, 0.5, height - 0.5, "#8c6a3c", radius=0.05)]
    for i in range(int(height * 2.5)):
        y = 0.6 + i * 0.38
        if y > height - 0.2:
            break
        art.append(rect(0, y, 0.9 - i * 0.02, 0.12, "#c47a2c", radius=0.04, ow=0.025))
    return art


def lightning_bow(rate=8, speed=32.0, life=0.35):
    bolts = particles({
        "duration": 1, "looping": True, "playOnAwake": False, "sortingOrder": 70,
        "emission": {"rateOverTime": rate}, "startLifetime": [life * 0.8, life], "startSpeed": [speed * 0.85, speed],
        "startSize": [0.18, 0.3], "startColor": "#bfe8ffff", "renderMode": 1, "lengthScale": 5,
        "velocityScale": 0.02, "shape": {"type": "cone", "angle": 5, "radius": 0.1},
        "colorOverLifetime": [[0, "#ffffffff"], [0.6, "#9fd8ffff"], [1, "#5aa0ff00"]],
        "collision": {"enabled": True, "collidesWith": BOLT_MASK, "bounce": 0, "lifetimeLoss": 1,
                      "radiusScale": 1, "sendCollisionMessages": True}})
    return node("bow", (0, 0.3), [bolts, {"type": "ThunderBow"}], rotation=[-90, 0, 0])


def trap_thunder_turret(name="Thunder Turret", height=2.6, reach=8.0):
    head_art = [circle(0, 0, 0.55, "#d5d9df", ow=0.05), circle(-0.18, 0.18, 0.16, "#ffffff", outline=None),
                star(0, 0.55, 0.28, 0.1, 4, "#bfe8ff", ow=0.02)]
    head = node("head", (0, height + 0.5), [{"type": "ThunderTurret", "_radius": reach, "_thunderBow": "./bow"},
                                            sprite(head_art, 80, 14)],
                [lightning_bow()])
    coil = node("coil", (0, 0), [box(1.0, height, 0, height / 2), sprite(tesla_art(height), 64, 5)])
    return node(name, (0, 0), [], [coil, head])


def trap_slow_zone(name="Slow Zone", rad=0.6):
    art = [circle(0, 0, rad, "#ffffff22", outline="#ffffff80", ow=0.05)]
    for i in range(12):
        a = math.radians(i * 30)
        art.append(line([(math.cos(a) * rad * 0.7, math.sin(a) * rad * 0.7),
                         (math.cos(a) * rad * 0.9, math.sin(a) * rad * 0.9)], 0.04, "#ffffffb0"))
    art.append(line([(0, 0), (0, rad * 0.55)], 0.05, "#ffffffd0"))
    art.append(line([(0, 0), (rad * 0.4, 0)], 0.05, "#ffffffd0"))
    return node(name, (0, 0), [{"type": "Slow", "_blowSlow": rad}, sprite(art, 64, 8)])


def bumper_art(rad):
    return [circle(0, 0, rad, RED, ow=0.06), circle(0, 0, rad * 0.72, "#ffffff", outline=None),
            circle(0, 0, rad * 0.5, RED, outline=None), circle(0, 0, rad * 0.22, "#ffffff", outline=None)]


def trap_bumper(name="Bumper", rad=0.9, force=3000, at=(0, 0), ground=True):
    # A ground piece of a level (which keeps its colours); a prop's ball is none, or it would
    # take the ground's colour with the prop.
    comps = [ball(rad)] + ([{"type": "Ground"}] if ground else []) + [
        {"type": "Bouncy", "_bounceForce": force}, sprite(bumper_art(rad), 80, 12)]
    bumper = node("bumper", (0, rad), comps)
    return node(name, at, children=[bumper])


TRAPS = {
    "Bomb": trap_bomb,
    "TNT": lambda: node("TNT", children=[trap_tnt("tnt", (0, 0.5))]),
    "Hanging Bomb": trap_hanging_bomb,
    "Saw": trap_saw,
    "Big Saw": lambda: trap_saw("Big Saw", 2.0, 2.2, -700, 400, 2.5),
    "Fan": trap_fan,
    "Spring": trap_spring,
    "Speed Boost": trap_boost,
    "Pendulum": trap_pendulum,
    "Axe Pendulum": lambda: trap_pendulum("Axe Pendulum", 4.5, 1.5, 60, "axe"),
    "Piston": trap_piston,
    # Narrower than the gaps it rises in, clear of their sides.
    "Deep Piston": lambda: trap_piston("Deep Piston", 1.8, 1.2, 9.0, 1.1, 12.0),
    "Long Pendulum": lambda: trap_pendulum("Long Pendulum", 9.0, 2.4, 45, "ball"),
    "Long Axe Pendulum": lambda: trap_pendulum("Long Axe Pendulum", 8.0, 2.0, 50, "axe"),
    "Ceiling Arrows": lambda: trap_arrow_launcher("Ceiling Arrows", 6.0, 13.0, 8),
    "Tall Fan": lambda: trap_fan("Tall Fan", 3.0, 14.0, 170.0),
    "Rotor": trap_rotor,
    "Glass Wall": trap_glass_wall,
    "Arrow": trap_arrow,
    "Arrow Launcher": trap_arrow_launcher,
    "Bow Turret": trap_bow_turret,
    "Thunder Turret": trap_thunder_turret,
    "Slow Zone": trap_slow_zone,
    "Bumper": trap_bumper,
}


# --- the impacts -------------------------------------------------------------------------------

def impact_rain_bomb():
    trail = node("BombFX", (0, 0.4), [particles({
        "duration": 1, "looping": True, "playOnAwake": True, "sortingOrder": 11,
        "emission": {"rateOverTime": 30}, "startLifetime": [0.3, 0.5], "startSpeed": [0.5, 1.5],
        "startSize": [0.2, 0.35], "startColor": "#ffb347cc", "shape": {"type": "circle", "radius": 0.1},
        "colorOverLifetime": [[0, "#ffffffff"], [1, "#80808000"]]})])
    return node("RainBomb", (0, 0), [body(3.0, collisionDetectionMode="ContinuousDynamic"), ball(0.45),
                                     sprite(bomb_art(0.45), 96, 12), bomb_component(160, 5.0, 5.0),
                                     {"type": "RainBomb", "BombFX": "./BombFX", "FallSpeed": 2000}],
                [trail, blast_effect(), sound("Sound", "Sounds/Explosion1")])


def rocket_art():
    return [capsule((-0.55, 0), (0.45, 0), 0.16, "#d5d9df", ow=0.035),
            poly([(-0.85, 0), (-0.55, 0.16), (-0.55, -0.16)], RED, ow=0.03),
            poly([(0.3, 0.14), (0.65, 0.34), (0.6, 0.12)], RED, ow=0.025),
            poly([(0.3, -0.14), (0.65, -0.34), (0.6, -0.12)], RED, ow=0.025),
            rect(-0.2, 0, 0.12, 0.32, "#3a3a40", radius=0.0, outline=None)]


def flame_trail(order=11, at=(0.6, 0)):
    return node("Flame", at, [particles({
        "duration": 1, "looping": True, "playOnAwake": True, "sortingOrder": order,
        "emission": {"rateOverTime": 40}, "startLifetime": [0.15, 0.3], "startSpeed": [1, 2],
        "startSize": [0.15, 0.3], "startColor": "#ffcc55ff", "shape": {"type": "circle", "radius": 0.05},
        "colorOverLifetime": [[0, "#ffffffff"], [0.5, "#ff8833cc"], [1, "#55555500"]]})])


def impact_rocket():
    return node("Rocket", (0, 0), [body(1.0, kinematic=True), ball(0.3),
                                   {"type": "RocketArrow", "_speed": 12, "_autoAim": True, "_autoAimSpeed": 10,
                                    "_forceMultiplier": 1, "_damageMultiplier": 0.5,
                                    "_shootSound": "./Shoot", "_hitSound": "./Hit"},
                                   bomb_component(150, 5.0, 1000.0), sprite(rocket_art(), 96, 18)],
                [flame_trail(), blast_effect(), sound("Sound", "Sounds/Explosion1"),
                 sound("Shoot", "Sounds/Whoosh", volume=0.5), sound("Hit", "Sounds/ArrowHit")],
                layer=PROJECTILE_LAYER)


def bolt_art(height, width, seed):
    pts_l, pts_r = [], []
    x = 0.0
    n = 9
    for i in range(n + 1):
        y = height * i / n
        jig = ((seed * (i + 3) * 7919) % 13 - 6) / 6.0 * width * 1.4 if 0 < i < n else 0.0
        w = width * (1.0 - 0.6 * i / n)
        pts_l.append((x + jig - w, y))
        pts_r.append((x + jig + w, y))
    glow = poly(pts_l + list(reversed(pts_r)), "#9fd8ff70", outline=None)
    core_l = [(p[0] + width * 0.55, p[1]) for p in pts_l]
    core_r = [(p[0] - width * 0.55, p[1]) for p in pts_r]
    core = poly(core_l + list(reversed(core_r)), "#ffffff", outline="#bfe8ff", ow=0.04)
    return [glow, core]


def impact_thunder(name="Thunder", height=24.0, width=0.5, volume=1.0, seed=3):
    flash = node("flash", (0, 0), [particles({
        "duration": 0.5, "looping": False, "playOnAwake": True, "sortingOrder": 91,
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]}, "startLifetime": [0.2, 0.45],
        "startSpeed": [4, 9], "startSize": [0.08, 0.16], "startColor": "#dff4ffff", "renderMode": 1,
        "lengthScale": 4, "shape": {"type": "circle", "radius": 0.2}, "gravityModifier": 0.5,
        "colorOverLifetime": [[0, "#ffffffff"], [1, "#9fd8ff00"]]})])
    return node(name, (0, 0), [{"type": "Thunder", "ThunderSFX": "./ThunderSFX"},
                               sprite(bolt_art(height, width, seed), 24, 90)],
                [flash, sound("ThunderSFX", "Sounds/Thunder", volume=volume)])


def impact_black_hole():
    art = [circle(0, 0, 2.4, "#5b2a9a40", outline=None), circle(0, 0, 1.8, "#4a2080a0", outline=None),
           circle(0, 0, 1.3, "#1a0a33", outline="#9966ff", ow=0.08), circle(0, 0, 0.7, "#000000", outline=None)]
    for i in range(6):
        a = math.radians(i * 60)
        art.append(line([(math.cos(a) * 1.4, math.sin(a) * 1.4), (math.cos(a + 0.7) * 2.1, math.sin(a + 0.7) * 2.1)],
                        0.08, "#b399ffa0"))
    swirl = node("swirl", (0, 0), [particles({
        "duration": 1, "looping": True, "playOnAwake": True, "sortingOrder": 41,
        "emission": {"rateOverTime": 30}, "startLifetime": [0.6, 0.9], "startSpeed": [-3.5, -2.5],
        "startSize": [0.1, 0.2], "startColor": "#c9b3ffff", "renderMode": 1, "lengthScale": 3,
        "shape": {"type": "circle", "radius": 2.6, "fromEdge": True},
        "colorOverLifetime": [[0, "#ffffff00"], [0.3, "#ffffffff"], [1, "#6633cc00"]]})])
    return node("BlackHole", (0, 0), [{"type": "BlackHole", "blowParticle": "Effects/BlackHoleBurst",
                                       "audioSource": "./Sound"}, sprite(art, 48, 40)],
                [swirl, sound("Sound", "Sounds/Explosion2")])


IMPACTS = {
    "RainBomb": impact_rain_bomb,
    "Rocket": impact_rocket,
    "Thunder": impact_thunder,
    "SubThunder": lambda: impact_thunder("SubThunder", 18.0, 0.3, 0.5, 5),
    "BlackHole": impact_black_hole,
}


# --- the props of the catalogue ------------------------------------------------------------------

def ramp(name, w, h):
    outline = [(-w / 2, 0), (w / 2, 0), (w / 2, h), (w / 2 - 0.3, h)]
    surface = [(-w / 2, 0), (w / 2 - 0.3, h)]
    art = [poly(outline, "#a6a6a6", outline=None),
           poly([(-w / 2, 0), (w / 2 - 0.3, h), (w / 2 - 0.3, h - 0.45), (-w / 2 + 0.9, 0)], "#f0f0f0",
                outline=None),
           line(surface, 0.14, "#ffffff"),
           rect(w / 2 - 0.15, h / 2, 0.3, h, "#949494", radius=0.0, outline=None)]
    for i in range(3):
        x = -w / 2 + (i + 1) * w / 4
        art.append(line([(x, 0.05), (x, max(0.1, (x + w / 2) / (w - 0.3) * h - 0.55))], 0.08, "#7c7c7c"))
    return [node("ramp", (0, 0), [{"type": "Ground"},
                                  {"type": "PolygonCollider", "points": [[r(x), r(y)] for x, y in outline],
                                   "depth": 4.0},
                                  sprite(art, 40, 1)])]


def brick_art(w, h, fill, seam):
    return [rect(0, 0, w, h, fill, radius=0.04, outline=seam, ow=0.05)]


def stack(name, cols, rows, w, h, mass, fill, seam, pyramid=False):
    """Rows of blocks: bricks laid in bond, or a pyramid narrowing by one block a row."""
    out = []
    for j in range(rows):
        short = j if pyramid else j % 2
        offset = short * w / 2
        for i in range(cols - short):
            x = -cols * w / 2 + w / 2 + i * w + offset
            out.append(node("%s%d" % (name, j * cols + i), (x, h / 2 + j * h),
                            [body(mass), box(w * 0.98, h * 0.98, friction=0.7), sprite(brick_art(w, h, fill, seam),
                                                                                        64, 12)]))
    return out


def prop_tnt(n=1):
    if n == 1:
        return [trap_tnt("tnt0", (0, 0.5))]
    if n == 3:
        return [trap_tnt("tnt0", (-0.55, 0.5)), trap_tnt("tnt1", (0.55, 0.5)), trap_tnt("tnt2", (0, 1.5))]
    out = []
    for j in range(3):
        for i in range(2):
            out.append(trap_tnt("tnt%d" % (j * 2 + i), (-0.5 + i, 0.5 + j)))
    return out


def prop_saw():
    return [trap_saw("saw", 1.1, 1.5)]


def prop_ball():
    stand = node("stand", (0, 0), [box(0.5, 0.9, 0, 0.45),
                                   sprite([rect(0, 0.45, 0.4, 0.9, "#7d828c", radius=0.04),
                                           rect(0, 0.1, 1.4, 0.2, DARK, radius=0.05)], 64, 3)])
    return [stand, trap_bumper("ball", 1.1, 3500, (0, 0.9), ground=False)]


def prop_steam():
    vent = trap_fan("vent", 2.0, 8.0, 160.0, 15)
    vent["children"] = [wind_air(2.0, 8.0, 9, "#ffffffaa", 28, (0.35, 0.6))]
    puff = vent["children"][0]["components"][0]
    puff.update({"renderMode": 0, "startRotation": [0, 360], "angularVelocity": [-60, 60],
                 "colorOverLifetime": [[0, "#ffffff00"], [0.15, "#ffffffcc"], [1, "#ffffff00"]],
                 "sizeOverLifetime": [[0, 0.6], [1, 1.8]]})
    vent["components"][2] = sprite([rect(0, 0.2, 2.2, 0.4, "#5b6270", radius=0.06),
                                    rect(0, 0.42, 1.6, 0.14, DARK, radius=0.04),
                                    rect(-1.5, 0.15, 1.0, 0.22, STEEL, radius=0.05)], 64, 4)
    return [vent]


def shuriken(name, at, rad=0.55):
    metal = [star(0, 0, rad, rad * 0.35, 4, "#8a8f99", ow=0.04), circle(0, 0, rad * 0.16, DARK, outline=None)]
    red = [star(0, 0, rad * 0.8, rad * 0.28, 4, RED, outline=None)]
    white = [circle(0, 0, rad * 0.3, "#ffffff", outline=None)]
    part = {"type": "PlanePart", "_blowParticles": "./fx", "_sound": "./Sound", "_blowForce": 180, "_blowRadius": 5,
            "_triggerForce": 4, "SurikenRed": "./red", "SurikenWhite": "./white"}
    return node(name, at, [body(0.8), ball(rad * 0.8), part, {"type": "SurikenAnim"}, sprite(metal, 96, 14),
                           {"type": "FixedJoint", "connectedBody": "../tower", "breakForce": 3000, "breakTorque": 3000}],
                [node("red", comps=[sprite(red, 96, 15)]), node("white", comps=[sprite(white, 96, 16)]),
                 blast_effect(), sound("Sound", "Sounds/Explosion1", volume=0.7)])


def prop_shuriken_tower():
    h = 4.0
    art = [poly([(-0.9, 0), (0.9, 0), (0.4, h), (-0.4, h)], "#5b6270", ow=0.05),
           rect(0, h, 1.0, 0.3, DARK, radius=0.05)]
    for i in range(4):
        art.append(line([(-0.7 + i * 0.1, 0.4 + i * 0.9), (0.7 - i * 0.1, 0.4 + i * 0.9)], 0.06, "#3a3a40"))
    tower = node("tower", (0, 0), [body(400, kinematic=True), box(1.2, h, 0, h / 2), sprite(art, 64, 5)])
    stars = [shuriken("shuriken%d" % i, at) for i, at in enumerate([(0, h + 0.75), (-0.95, h * 0.68),
                                                                     (0.95, h * 0.45), (-0.95, h * 0.22)])]
    return [tower] + stars


def cannon_art():
    return [rect(0, 0.1, 0.7, 1.3, "#3a3a40", radius=0.12, ow=0.05), rect(0, 0.78, 0.85, 0.22, DARK, radius=0.05),
            circle(0, -0.35, 0.45, "#5b6270", ow=0.05)]


def bomb_head_art():
    return [rect(0, 0.05, 0.9, 1.1, "#5b6270", radius=0.15, ow=0.05), rect(0, 0.6, 1.0, 0.25, RED, radius=0.05),
            circle(0, -0.05, 0.25, DARK, outline=None)]


def missile_art():
    """A homing missile pointing along +x, drawn to face the camera."""
    return [moved(s, (0, 0), 180) for s in rocket_art()]


def missile(name, at):
    fm = {"type": "FollowPlayer", "speed": 6, "rotateSpeed": 0.6, "_speed": 40, "_damageMultiplier": 1.5,
          "_forceMultiplier": 3, "_shootSound": "./Shoot", "_hitSound": "./Hit"}
    art = node("art", (0, 0), [sprite(missile_art(), 96, 18)], rotation=[0, -90, 0])
    return node(name, at, [body(1.0, kinematic=True), ball(0.3), fm, bomb_component(170, 5.5, 1000.0, _blowDelay=0.05)],
                [art, flame_trail(17, (0, 0)), blast_effect(), sound("Sound", "Sounds/Explosion1"),
                 sound("Shoot", "Sounds/Whoosh", volume=0.6), sound("Hit", "Sounds/ArrowHit")],
                rotation=[-40, 90, 0], layer=PROJECTILE_LAYER)


def prop_missile_turret():
    rack_art = [poly([(-1.1, 0), (1.1, 0), (0.8, 1.2), (-0.8, 1.2)], "#5b6270", ow=0.05),
                rect(0, 1.25, 2.0, 0.2, DARK, radius=0.05)]
    for i in range(3):
        rack_art.append(rect(-0.6 + i * 0.6, 1.7, 0.4, 0.9, "#3a3a40", radius=0.08, ow=0.04, rotation=-40))
    rack = node("rack", (0, 0), [box(2.0, 1.2, 0, 0.6), sprite(rack_art, 64, 5)])
    launcher = node("launcher", (0, 0), [{"type": "MissileLauncher", "_delay": 0.8, "_interval": 1.2}],
                    [missile("missile%d" % i, (-0.6 + i * 0.6, 1.9)) for i in range(3)])
    return [rack, launcher]


def cannon_ball():
    return node("Cannon Ball", (0, 0), [ball(0.28), {"type": "Arrow", "_speed": 22, "_damageMultiplier": 3,
                                                     "_forceMultiplier": 6, "_shootSound": "./Shoot",
                                                     "_hitSound": "./Hit"},
                                        sprite([circle(0, 0, 0.28, "#2b2b30", ow=0.04),
                                                circle(-0.08, 0.08, 0.08, "#6a6a74", outline=None)], 96, 18)],
                [sound("Shoot", "Sounds/Explosion1", volume=0.35), sound("Hit", "Sounds/Hit2")],
                layer=PROJECTILE_LAYER)


def bomb_arrow():
    return node("Bomb Shell", (0, 0), [ball(0.32), {"type": "Arrow", "_speed": 18, "_damageMultiplier": 1,
                                                    "_forceMultiplier": 1, "_shootSound": "./Shoot"},
                                       bomb_component(200, 5.5, 1000.0, _blowDelay=0.05), sprite(bomb_art(0.3), 96, 18)],
                [blast_effect(), sound("Sound", "Sounds/Explosion1"), sound("Shoot", "Sounds/Whoosh", volume=0.5)],
                layer=PROJECTILE_LAYER)


PROJECTILES = {"Cannon Ball": cannon_ball, "Bomb Shell": bomb_arrow}


def prop_turret(kind):
    if kind == "arrow":
        return [trap_bow_turret("turret")]
    if kind == "cannon":
        return [trap_bow_turret("turret", "LevelItems/Traps/Cannon Ball", 4, 1.6, 15.0, cannon_art())]
    return [trap_bow_turret("turret", "LevelItems/Traps/Bomb Shell", 4, 1.8, 13.0, bomb_head_art())]


def prop_tesla():
    return [trap_thunder_turret("tesla", 3.0, 9.0)]


def prop_boost():
    return [trap_boost("boost", 3.6, 1600)]


PROPS = {
    "Small Ramp": lambda: ramp("Small Ramp", 3.0, 1.0),
    "Medium Ramp": lambda: ramp("Medium Ramp", 4.5, 2.0),
    "Big Ramp": lambda: ramp("Big Ramp", 6.0, 3.2),
    "Brick Wall": lambda: stack("brick", 3, 6, 0.9, 0.45, 1.5, "#b5533c", "#7a3424"),
    "Cement Brick": lambda: stack("block", 3, 3, 1.2, 0.8, 8.0, "#b9b9b9", "#7c7c7c", pyramid=True),
    "Ball": prop_ball,
    "TNT": lambda: prop_tnt(1),
    "3 TNT": lambda: prop_tnt(3),
    "TNT Wall": lambda: prop_tnt(6),
    "Saw": prop_saw,
    "Speed Boost": prop_boost,
    "Steam": prop_steam,
    "Shuriken Tower": prop_shuriken_tower,
    "Arrow Turret": lambda: prop_turret("arrow"),
    "Canon Turret": lambda: prop_turret("cannon"),
    "Bomb Turrel": lambda: prop_turret("bomb"),
    "Missle Turret": prop_missile_turret,
    "Tesla Tower": prop_tesla,
}


def prop_template(name, children, price):
    return {"name": name,
            "components": [{"type": "Prop", "_price": price, "audioSource": "./Claim",
                            "selectPropClip": "Sounds/Claim"}],
            "children": children + [node("Claim", comps=[{"type": "AudioSource", "playOnAwake": False}])]}


# --- icons ---------------------------------------------------------------------------------------

def flatten(n, offset=(0.0, 0.0), angle=0.0):
    """The shapes of every sprite of a tree, moved into the root's space (templates and
    particles left out), in the order of their sorting."""
    out = []
    if "template" in n:
        return out
    pos = n.get("position", [0, 0, 0])
    rot = n.get("rotation", [0, 0, 0])
    if rot[0] or rot[1]:
        return out   # turned out of the picture's plane (a missile's body); its art child says
    a = angle + rot[2]
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    at = (offset[0] + pos[0] * ca - pos[1] * sa, offset[1] + pos[0] * sa + pos[1] * ca)
    for c in n.get("components", []):
        if c.get("type") == "SpriteRenderer" and isinstance(c.get("sprite"), dict):
            for s in c["sprite"]["shapes"]:
                out.append((c.get("sortingOrder", 0), moved(s, at, a)))
    for ch in n.get("children", []):
        out += flatten(ch, at, a)
    return out


def icon(children, extra=()):
    shapes = []
    for ch in children:
        shapes += flatten(ch)
    shapes += list(extra)
    if any(has_ground(ch) for ch in children):
        shapes = tinted(shapes, GROUND_TINT)
    shapes = [s for _, s in sorted(shapes, key=lambda q: q[0])]
    xs, ys = [], []
    for s in shapes:
        pts = [s["center"]] if "center" in s else ([s["from"], s["to"]] if "from" in s else s["points"])
        rad = s.get("radius", 0) if s["type"] in ("circle", "capsule") else 0
        for p in pts:
            xs += [p[0] - rad, p[0] + rad]
            ys += [p[1] - rad, p[1] + rad]
    w = max(max(xs) - min(xs), max(ys) - min(ys)) + 0.6
    ppu = max(20, min(160, int(240 / w)))
    return {"pixelsPerUnit": ppu, "pivot": [0.5, 0.5], "shapes": shapes}


def icon_extras(name):
    """What a prop makes when it starts or turns out of the picture's plane (the loaded arrow
    of a turret, the missiles), drawn on its icon."""
    if name == "Arrow Turret":
        return [(18, moved(x, (0, 2.5), -90)) for x in arrow_art()]
    if name == "Missle Turret":
        return [(18, moved(x, (-0.6 + i * 0.6, 1.9), 40)) for i in range(3) for x in missile_art()]
    if name == "Canon Turret":
        return [(18, moved(x, (0, 3.2))) for x in cannon_ball()["components"][2]["sprite"]["shapes"]]
    if name == "Bomb Turrel":
        return [(18, moved(x, (0, 3.1))) for x in bomb_art(0.3)]
    if name == "Steam":
        return [(9, circle(x, y, rad, "#f4f4f4", outline="#c9ccd3", ow=0.05))
                for x, y, rad in ((0, 1.4, 0.5), (0.35, 2.3, 0.65), (-0.3, 3.2, 0.8))]
    return []


def tinted(shapes, tint):
    """Shapes as a prop on a ground surface shows them: every colour times the ground's."""
    def mul(c):
        if not isinstance(c, str):
            return c
        h = c.lstrip("#")
        vals = [int(h[i:i + 2], 16) for i in range(0, len(h), 2)]
        vals = [max(0, min(255, int(round(v * t)))) for v, t in zip(vals, tint + [1.0] * (len(vals) - 3))]
        return "#" + "".join("%02x" % v for v in vals)
    out = []
    for order, sh in shapes:
        sh = dict(sh)
        for k in ("fill", "outline", "color"):
            if k in sh:
                sh[k] = mul(sh[k])
        out.append((order, sh))
    return out


# The default ground colour (row 0 of the ground colours, 100 of 255) a little brighter, as a
# prop with a ground surface takes it.
GROUND_TINT = [100 / 255 * 1.25] * 3


def has_ground(n):
    return any(c.get("type") == "Ground" for c in n.get("components", [])) or \
        any(has_ground(ch) for ch in n.get("children", []))


# --- output --------------------------------------------------------------------------------------

def resolve(tree):
    """References are written relative to the object of their component ("./fx" a child,
    "../tower" a sibling, "self#1" its own second component of the field's kind); templates
    hold them as paths below the template's root."""
    def walk(n, path):
        for c in n.get("components", []):
            for k, v in list(c.items()):
                if isinstance(v, str) and (v == "self" or v.startswith("self#")):
                    c[k] = {"path": "/".join(path), "n": int(v[5:]) if v.startswith("self#") else 0}
                elif isinstance(v, str) and (v.startswith("./") or v.startswith("../")):
                    up = 1 if v.startswith("../") else 0
                    base = path[:len(path) - up] if up else path
                    c[k] = "/".join(base + [v[3:] if up else v[2:]])
        for ch in n.get("children", []):
            walk(ch, path + [ch["name"]])
    walk(tree, [])
    return tree


def write(path, data):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full + ".tmp", "w") as f:
        f.write(json.dumps(resolve(data), separators=(",", ":")) + "\n")
    os.replace(full + ".tmp", full)


def main():
    for name, make in TRAPS.items():
        write("LevelItems/Traps/%s.json" % name, make())
    for name, make in PROJECTILES.items():
        write("LevelItems/Traps/%s.json" % name, make())
    for name, make in IMPACTS.items():
        write("Impacts/%s.json" % name, make())
    for name, make in PROPS.items():
        price = existing_price(os.path.join(RES, "PropsNew1", name + ".json"), 1000)
        children = make()
        write("PropsNew1/%s.json" % name, prop_template(name, children, price))
        write("PropIconsNew1/%s.json" % name, icon(children, icon_extras(name)))
    # The empty choice: a prop with nothing, owned from the start.
    price = existing_price(os.path.join(RES, "PropsNew1", "None.json"), 0)
    write("PropsNew1/None.json", {"name": "None", "components": [{"type": "Prop", "_price": price}]})
    print("traps:", len(TRAPS) + len(PROJECTILES), "impacts:", len(IMPACTS), "props:", len(PROPS))


if __name__ == "__main__":
    sys.exit(main())
