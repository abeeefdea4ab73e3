"""Decorating the finished pool and yard: the decoration models (placed, ghost and erase-mark
looks), their templates, loadable assets, items, categories and the pool and yard collections,
the places round each house, the placing burst, the decoration tool and camera group of the main
scene, the framing camera, and the phase's screen with its pool and yard tabs."""
import math

from .common import write, write_json
from .materials import material
from .models import Model, box, sphere
from .sprites import _shape, circle, rounded_rect
from . import edges, tiles

ITEMS = "Data/Inventory/Items/"
CATEGORIES = "Data/Inventory/Categories/"
ASSETS = "Data/Decorations/Assets/"
CAMERA = "Data/Cameras/Decoration"
WATER_Y = -0.25  # the filled pool's surface (PoolFillingSettings.fillEndYPos)

# Category -> tab. The pool tab lists loungers, umbrellas and floats; the yard tab plants,
# lamps and tables.
CATEGORY_TABS = [("Loungers", "Pool"), ("Umbrellas", "Pool"), ("Floats", "Pool"),
                 ("Plants", "Yard"), ("Lamps", "Yard"), ("Tables", "Yard")]

# Decoration -> (category, material slots with colours). SunUmbrella and BeachBall are level
# rewards (rewards.py writes their items); LampLantern is the reward of a later level.
DECORATIONS = {
    "LoungerAqua": ("Loungers", [("Frame", "#F4F4F0"), ("Cushion", "#39C6D6")]),
    "LoungerCoral": ("Loungers", [("Frame", "#8A5A3C"), ("Cushion", "#FF7A59")]),
    "UmbrellaYellow": ("Umbrellas", [("Pole", "#F4F4F0"), ("Canopy", "#FFD23F"), ("Base", "#5C6770")]),
    "SunUmbrella": ("Umbrellas", [("Pole", "#F4F4F0"), ("Canopy", "#F65C54"), ("Base", "#5C6770")]),
    "FloatRing": ("Floats", [("Ring", "#FF5E7E"), ("Stripe", "#FFFFFF")]),
    "BeachBall": ("Floats", [("Red", "#F05050"), ("White", "#FFFFFF"), ("Blue", "#3C96E6")]),
    "PlantBush": ("Plants", [("Pot", "#D9734A"), ("Leaves", "#3FB548")]),
    "PlantFlowers": ("Plants", [("Pot", "#6BA7D9"), ("Leaves", "#47A84A"), ("Petals", "#FF6FB5")]),
    "LampGlobe": ("Lamps", [("Metal", "#3D4650"), ("Light", "#FFF27A")]),
    "LampLantern": ("Lamps", [("Metal", "#2F6F5E"), ("Light", "#FFC94D")]),
    "TableRound": ("Tables", [("Top", "#FF9F45"), ("Legs", "#9AA6B2")]),
    "TablePicnic": ("Tables", [("Top", "#C98A4B"), ("Legs", "#9C6634")]),
}
REWARD_ITEMS = {"SunUmbrella", "BeachBall"}  # items rewards.py writes
OWNED_AT_START = ["LoungerAqua", "LoungerCoral", "UmbrellaYellow", "FloatRing", "PlantBush", "PlantFlowers",
                  "LampGlobe", "TableRound", "TablePicnic"]

# Places round a house, in the decorations controller's space (the house's origin; the pool is at
# the origin). Outside the largest pool and its coping, clear of the houses' back walls; floats on
# the water inside the smallest. (position, yaw in degrees)
PLACES = {
    "Loungers": [((-2.4, 0.0, 4.1), 0), ((0.0, 0.0, 4.1), 0), ((2.4, 0.0, 4.1), 0)],
    "Umbrellas": [((-5.6, 0.0, 2.2), 0), ((5.6, 0.0, 2.2), 0), ((-3.4, 0.0, -3.9), 0)],
    "Floats": [((-1.2, WATER_Y, 0.3), 0), ((1.1, WATER_Y, -0.5), 0), ((0.2, WATER_Y, 0.9), 0)],
    "Plants": [((-1.5, 0.0, 6.3), 0), ((1.4, 0.0, 6.3), 0), ((-7.6, 0.0, 3.9), 0), ((7.6, 0.0, 3.9), 0)],
    "Lamps": [((-3.8, 0.0, 6.4), 0), ((5.8, 0.0, 6.3), 0), ((7.6, 0.0, -0.8), 0)],
    "Tables": [((-7.4, 0.0, -0.6), 90), ((0.0, 0.0, 7.6), 0)],
}
# A house may move some of its places: (category, index) -> position.
HOUSE_SHIFTS = {}

# Main-scene ids of this module: 700-799.
TOOL_ID, TOOL_COMPONENT = 700, 701
GROUP_OBJECT, GROUP_ID, TARGET_GROUP_ID, DEFAULT_VIEW = 710, 711, 712, 715
SCREEN_CANVAS, SCREEN_ID, TABS_ID, POOL_TAB, YARD_TAB, POOL_PAGE, YARD_PAGE = 720, 721, 722, 723, 724, 725, 726
POOL_TAB_IMAGE, YARD_TAB_IMAGE = 727, 728
POOL_SELECTOR, YARD_SELECTOR = 730, 740
HINT_ID = 760
CAMERA_POSITION = [0.0, 11.0, 9.0]
CAMERA_EULER = [50.0, 180.0, 0.0]
CAMERA_FOV = 55.0


# --- models --------------------------------------------------------------------------------------

def cylinder(o, cx, y0, y1, cz, r, segments=14):
    """An upright closed cylinder."""
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        p = [(cx + r * math.cos(a), cz + r * math.sin(a)) for a in (a0, a1)]
        n = [(math.cos(a), 0.0, math.sin(a)) for a in (a0, a1)]
        v = [o.vertex((p[0][0], y0, p[0][1]), (k / segments, 0), n[0]), o.vertex((p[1][0], y0, p[1][1]), ((k + 1) / segments, 0), n[1]),
             o.vertex((p[1][0], y1, p[1][1]), ((k + 1) / segments, 1), n[1]), o.vertex((p[0][0], y1, p[0][1]), (k / segments, 1), n[0])]
        o.face(v[0], v[2], v[1])
        o.face(v[0], v[3], v[2])
        for y, ny in ((y1, 1.0), (y0, -1.0)):
            c = o.vertex((cx, y, cz), (0.5, 0.5), (0.0, ny, 0.0))
            e0 = o.vertex((p[0][0], y, p[0][1]), (0, 0), (0.0, ny, 0.0))
            e1 = o.vertex((p[1][0], y, p[1][1]), (1, 0), (0.0, ny, 0.0))
            if ny > 0:
                o.face(c, e1, e0)
            else:
                o.face(c, e0, e1)


def cone(o, cx, y0, y1, cz, r, segments=16):
    """A cone from a ring at y0 up to a tip at y1, with its underside."""
    tip = (cx, y1, cz)
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        e = [(cx + r * math.cos(a), y0, cz + r * math.sin(a)) for a in (a0, a1)]
        slope = r / max(y1 - y0, 1e-6)
        n = [(math.cos(a), slope, math.sin(a)) for a in (a0, a1)]
        n = [tuple(c / math.sqrt(sum(x * x for x in v)) for c in v) for v in n]
        t = o.vertex(tip, (0.5, 1), n[0])
        a = o.vertex(e[0], (0, 0), n[0])
        b = o.vertex(e[1], (1, 0), n[1])
        o.face(t, b, a)
        c = o.vertex((cx, y0, cz), (0.5, 0.5), (0.0, -1.0, 0.0))
        a = o.vertex(e[0], (0, 0), (0.0, -1.0, 0.0))
        b = o.vertex(e[1], (1, 0), (0.0, -1.0, 0.0))
        o.face(c, a, b)


def torus(o, cx, cy, cz, big, small, segments=20, sides=8, material_of=None):
    """A ring lying flat; `material_of(k)` picks each segment's sub-mesh."""
    def point(i, j):
        u, v = 2 * math.pi * i / segments, 2 * math.pi * j / sides
        n = (math.cos(v) * math.cos(u), math.sin(v), math.cos(v) * math.sin(u))
        p = (cx + (big + small * math.cos(v)) * math.cos(u), cy + small * math.sin(v), cz + (big + small * math.cos(v)) * math.sin(u))
        return p, n
    for i in range(segments):
        if material_of is not None:
            o.material(material_of(i))
        for j in range(sides):
            quad = [point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)]
            ids = [o.vertex(p, (0, 0), n) for p, n in quad]
            o.face(ids[0], ids[2], ids[1])
            o.face(ids[0], ids[3], ids[2])


def lounger(slots):
    o = Model("Lounger", slots)
    o.material("Frame")
    for x in (-0.3, 0.3):
        for z in (-0.8, 0.75):
            box(o, x, 0.12, z, 0.07, 0.24, 0.07)
    box(o, 0.0, 0.27, 0.0, 0.72, 0.06, 1.8)
    o.material("Cushion")
    box(o, 0.0, 0.36, 0.25, 0.64, 0.12, 1.2)
    # The raised back in three steps towards -z.
    for k, (z, y) in enumerate(((-0.45, 0.42), (-0.62, 0.56), (-0.78, 0.72))):
        box(o, 0.0, y, z, 0.64, 0.14 + 0.1 * k, 0.2)
    return o.text()


def umbrella(slots):
    o = Model("Umbrella", slots)
    o.material("Base")
    cylinder(o, 0.0, 0.0, 0.12, 0.0, 0.35)
    o.material("Pole")
    cylinder(o, 0.0, 0.12, 2.3, 0.0, 0.045, segments=8)
    o.material("Canopy")
    cone(o, 0.0, 1.85, 2.45, 0.0, 1.35)
    sphere(o, 0.0, 2.47, 0.0, 0.08)
    return o.text()


def float_ring(slots):
    o = Model("FloatRing", slots)
    torus(o, 0.0, 0.1, 0.0, 0.5, 0.2, material_of=lambda i: "Ring" if (i // 3) % 2 == 0 else "Stripe")
    return o.text()


def beach_ball(slots):
    o = Model("BeachBall", slots)
    names = ["Red", "White", "Blue", "White", "Red", "White"]
    rings, segments, r, cy = 8, 12, 0.45, 0.3
    grid = []
    for i in range(rings + 1):
        phi = math.pi * i / rings
        grid.append([(math.sin(phi) * math.cos(2 * math.pi * j / segments), math.cos(phi), math.sin(phi) * math.sin(2 * math.pi * j / segments))
                     for j in range(segments + 1)])
    for j in range(segments):
        o.material(names[(j // 2) % len(names)])
        for i in range(rings):
            corners = [grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]]
            ids = [o.vertex((r * n[0], cy + r * n[1], r * n[2]), (0, 0), n) for n in corners]
            o.face(ids[0], ids[1], ids[2])
            o.face(ids[0], ids[2], ids[3])
    return o.text()


def plant(slots, flowers):
    o = Model("Plant", slots)
    o.material("Pot")
    cylinder(o, 0.0, 0.0, 0.5, 0.0, 0.38)
    box(o, 0.0, 0.5, 0.0, 0.84, 0.08, 0.84)
    o.material("Leaves")
    if flowers:
        sphere(o, 0.0, 0.85, 0.0, 0.5, 0.4, 0.5)
        o.material("Petals")
        for k in range(6):
            a = 2 * math.pi * k / 6
            sphere(o, 0.34 * math.cos(a), 1.08 + 0.06 * (k % 2), 0.34 * math.sin(a), 0.13, rings=4, segments=6)
        sphere(o, 0.0, 1.26, 0.0, 0.14, rings=4, segments=6)
    else:
        sphere(o, 0.0, 1.0, 0.0, 0.55, 0.6, 0.55)
        sphere(o, 0.25, 1.45, 0.1, 0.35)
        sphere(o, -0.22, 1.4, -0.12, 0.32)
    return o.text()


def lamp(slots, lantern):
    o = Model("Lamp", slots)
    o.material("Metal")
    cylinder(o, 0.0, 0.0, 0.1, 0.0, 0.22)
    if lantern:
        box(o, 0.0, 0.6, 0.0, 0.1, 1.1, 0.1)
        box(o, 0.0, 1.2, 0.0, 0.42, 0.06, 0.42)
        box(o, 0.0, 1.62, 0.0, 0.46, 0.06, 0.46)
        cone(o, 0.0, 1.65, 1.9, 0.0, 0.3, segments=4)
        o.material("Light")
        box(o, 0.0, 1.41, 0.0, 0.34, 0.36, 0.34)
    else:
        cylinder(o, 0.0, 0.1, 1.6, 0.0, 0.05, segments=8)
        o.material("Light")
        sphere(o, 0.0, 1.78, 0.0, 0.26)
    return o.text()


def table(slots, picnic):
    o = Model("Table", slots)
    if picnic:
        o.material("Top")
        box(o, 0.0, 0.72, 0.0, 1.6, 0.07, 0.8)
        o.material("Legs")
        for x in (-0.65, 0.65):
            box(o, x, 0.36, 0.0, 0.08, 0.72, 0.7)
        for z in (-0.7, 0.7):
            box(o, 0.0, 0.42, z, 1.6, 0.06, 0.3)
            for x in (-0.65, 0.65):
                box(o, x, 0.2, z, 0.08, 0.4, 0.08)
    else:
        o.material("Legs")
        cylinder(o, 0.0, 0.0, 0.05, 0.0, 0.35)
        cylinder(o, 0.0, 0.05, 0.72, 0.0, 0.05, segments=8)
        o.material("Top")
        cylinder(o, 0.0, 0.72, 0.78, 0.0, 0.6, segments=20)
        # Two little stools beside it.
        o.material("Legs")
        for x in (-0.9, 0.9):
            cylinder(o, x, 0.0, 0.42, 0.0, 0.05, segments=6)
        o.material("Top")
        for x in (-0.9, 0.9):
            cylinder(o, x, 0.42, 0.47, 0.0, 0.24)
    return o.text()


def erase_mark():
    """A red disc with a white bar, seen from above and from the camera's slant."""
    o = Model("EraseMark", ("EraseRed", "EraseWhite"))
    o.material("EraseRed")
    sphere(o, 0.0, 0.0, 0.0, 0.28, 0.28, 0.28)
    o.material("EraseWhite")
    box(o, 0.0, 0.0, 0.0, 0.36, 0.1, 0.62)
    box(o, 0.0, 0.0, 0.0, 0.62, 0.1, 0.1)
    return o.text()


def model_text(name):
    category, slots = DECORATIONS[name]
    names = tuple(s for s, _ in slots)
    if category == "Loungers":
        return lounger(names)
    if category == "Umbrellas":
        return umbrella(names)
    if name == "FloatRing":
        return float_ring(names)
    if name == "BeachBall":
        return beach_ball(names)
    if category == "Plants":
        return plant(names, name == "PlantFlowers")
    if category == "Lamps":
        return lamp(names, name == "LampLantern")
    return table(names, name == "TablePicnic")


def bounds_of(obj_text):
    """Centre and half size of an OBJ's vertices."""
    pts = [tuple(float(c) for c in line.split()[1:4]) for line in obj_text.splitlines() if line.startswith("v ")]
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    return [round((a + b) / 2, 4) for a, b in zip(lo, hi)], [round((b - a) / 2, 4) for a, b in zip(lo, hi)]


# --- icons ---------------------------------------------------------------------------------------

def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def icon(name, size=128):
    """A white card with the decoration drawn flat in its colours."""
    category, slots = DECORATIONS[name]
    colours = [rgba(c) for _, c in slots]
    c = size / 2
    card = rounded_rect(size, size, size * 0.18)
    layers = [(card, (255, 255, 255, 255))]
    shadow = (0, 0, 0, 40)
    if category == "Loungers":
        layers += [(lambda x, y: abs(x - c) < size * 0.36 and size * 0.58 < y < size * 0.66, colours[0]),
                   (lambda x, y: size * 0.2 < x < size * 0.78 and size * 0.46 < y < size * 0.58, colours[1]),
                   (lambda x, y: size * 0.18 < x < size * 0.32 and size * 0.28 < y < size * 0.58, colours[1]),
                   (lambda x, y: (abs(x - size * 0.22) < size * 0.03 or abs(x - size * 0.76) < size * 0.03) and size * 0.62 < y < size * 0.8, colours[0])]
    elif category == "Umbrellas":
        layers += [(lambda x, y: abs(x - c) < size * 0.03 and size * 0.3 < y < size * 0.84, (200, 200, 196, 255)),
                   (lambda x, y: y < size * 0.44 and y > size * 0.14 and abs(x - c) < (y - size * 0.14) * 1.4, colours[1]),
                   (lambda x, y: abs(x - c) < size * 0.16 and size * 0.82 < y < size * 0.88, colours[2])]
    elif name == "FloatRing":
        ring = lambda x, y: size * 0.18 <= math.hypot(x - c, y - c) <= size * 0.36
        layers += [(lambda x, y: ring(x, y + 4), shadow), (ring, colours[0]),
                   (lambda x, y: ring(x, y) and int((math.atan2(y - c, x - c) + math.pi) / (math.pi / 3)) % 2 == 0, colours[1])]
    elif name == "BeachBall":
        ball = circle(c, c, size * 0.36)
        layers += [(lambda x, y: ball(x, y - 4), shadow), (ball, colours[0]),
                   (lambda x, y: ball(x, y) and abs(x - c) < size * 0.1, colours[1]),
                   (lambda x, y: ball(x, y) and x > c + size * 0.1, colours[2])]
    elif category == "Plants":
        layers += [(lambda x, y: size * 0.6 < y < size * 0.86 and abs(x - c) < size * (0.2 - (y - size * 0.6) / size * 0.2), colours[0]),
                   (circle(c, size * 0.42, size * 0.24), colours[1])]
        if len(colours) > 2:
            layers += [(circle(c + size * 0.13 * math.cos(a), size * 0.36 + size * 0.13 * math.sin(a), size * 0.06), colours[2])
                       for a in (0.3, 1.9, 3.6, 5.0)]
    elif category == "Lamps":
        layers += [(lambda x, y: abs(x - c) < size * 0.03 and size * 0.4 < y < size * 0.86, colours[0]),
                   (lambda x, y: abs(x - c) < size * 0.12 and size * 0.84 < y < size * 0.89, colours[0]),
                   (circle(c, size * 0.3, size * 0.16), colours[1])]
    else:
        layers += [(lambda x, y: abs(x - c) < size * 0.36 and size * 0.4 < y < size * 0.48, colours[0]),
                   (lambda x, y: (abs(x - size * 0.24) < size * 0.03 or abs(x - size * 0.76) < size * 0.03) and size * 0.46 < y < size * 0.8,
                    colours[1])]
    return _shape(size, size, layers)


def category_icon(category, size=64):
    colour = rgba(DECORATIONS[next(n for n, (cat, _) in DECORATIONS.items() if cat == category)][1][-1][1])
    return _shape(size, size, [(circle(size / 2, size / 2, size * 0.4), colour)])


# --- templates and assets ------------------------------------------------------------------------

def placed_pop():
    """Bright confetti bursting up where a decoration lands."""
    return {"Class": "Template", "Root": {"Name": "DecorationPop", "Components": [
        {"Class": "ParticleSystem",
         "main": {"duration": 0.4, "looping": False, "playOnAwake": False, "startLifetime": {"min": 0.5, "max": 0.9},
                  "startSpeed": {"min": 1.5, "max": 3.0}, "startSize": {"min": 0.1, "max": 0.2}, "startColor": "#FFE066",
                  "startColorMax": "#FF7AB8", "gravityModifier": 0.6, "simulationSpace": "World", "maxParticles": 40},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
         "shape": {"type": "Sphere", "radius": 0.4}},
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/Sparkle"]}]}}


def template(name):
    _, slots = DECORATIONS[name]
    mesh = "Models/Decorations/" + name
    return {"Class": "Template", "Root": {"Name": name, "Components": [
        {"Class": "DecorationAsset", "PlaceholderObject": 2, "PlacedObject": 3, "EraseMark": 4},
        {"Class": "DecorationPlacementEditor"}],
        "Children": [
            {"Name": "Placeholder", "Id": 2, "Components": [
                {"Class": "MeshFilter", "Mesh": mesh},
                {"Class": "MeshRenderer", "Materials": ["Materials/DecorGhost"] * len(slots), "CastShadows": False}]},
            {"Name": "Placed", "Id": 3, "Active": False, "Components": [
                {"Class": "MeshFilter", "Mesh": mesh},
                {"Class": "MeshRenderer", "Materials": ["Materials/Decor%s%s" % (name, s) for s, _ in slots]}]},
            {"Name": "EraseMark", "Id": 4, "Active": False, "Components": [
                {"Class": "MeshFilter", "Mesh": "Models/Decorations/EraseMark"},
                {"Class": "MeshRenderer", "Materials": ["Materials/EraseRed", "Materials/EraseWhite"], "CastShadows": False}]}]}}


def house_places(house):
    """The DecorationCategoryPositions of a house asset."""
    out = []
    for category, _ in CATEGORY_TABS:
        positions = []
        for k, (p, yaw) in enumerate(PLACES[category]):
            p = HOUSE_SHIFTS.get(house, {}).get((category, k), p)
            positions.append({"Position": list(p), "Rotation": {"Euler": [0.0, float(yaw), 0.0]}, "Scale": [1.0, 1.0, 1.0]})
        out.append({"Category": CATEGORIES + category, "Positions": positions})
    return out


def house_controller_child(object_id):
    """The house model's child that holds its decorations."""
    return {"Name": "Decorations", "Components": [{"Class": "DecorationsController", "Id": object_id}, {"Class": "DecorationsEditor"}]}


def write_decoration_models():
    for name in DECORATIONS:
        write("Models/Decorations/%s.obj" % name, model_text(name))
    write("Models/Decorations/EraseMark.obj", erase_mark())


def write_decoration_assets():
    """Materials, icons, items, categories, collections, templates, assets and settings; returns
    the locator entries."""
    entries = []
    material("DecorGhost", shader="Unlit/Transparent", color=[0.75, 0.95, 1.0, 0.55])
    material("EraseRed", shader="Unlit", color="#E84A4A")
    material("EraseWhite", shader="Unlit", color="#FFFFFF")
    for name, (category, slots) in DECORATIONS.items():
        for slot, colour in slots:
            lit = "Unlit" if slot == "Light" else "Toon"
            material("Decor%s%s" % (name, slot), shader=lit, color=colour)
        write("Textures/Decorations/%s.png" % name, icon(name), binary=True)
        if name not in REWARD_ITEMS:
            write_json(ITEMS + name + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name, "Icon": "Textures/Decorations/" + name})
        write_json(ASSETS + name + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name + "Asset"})
        write_json("Decorations/%s.json" % name, template(name))
        write_json("Data/Decorations/Templates/%s.json" % name,
                   {"Class": "DecorationAssetObject", "Address": ASSETS + name, "DecorationAsset": "Decorations/" + name})
        centre, extents = bounds_of(model_text(name))
        write_json("Data/Decorations/%s.json" % name, {
            "Class": "Decoration", "Address": ITEMS + name, "DecorationCategory": CATEGORIES + category,
            "DecorationAsset": ASSETS + name, "LocalBoundsCenter": centre, "LocalBoundsExtents": extents})
        entries.append(("Data/Decorations/" + name, ITEMS + name))
        entries.append(("Data/Decorations/Templates/" + name, ASSETS + name))
    for category, _ in CATEGORY_TABS:
        write("Textures/Decorations/Category%s.png" % category, category_icon(category), binary=True)
        write_json(CATEGORIES + category + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": category,
                                                      "Icon": "Textures/Decorations/Category" + category})
    for tab in ("Pool", "Yard"):
        items = [ITEMS + n for n, (cat, _) in DECORATIONS.items() if dict(CATEGORY_TABS)[cat] == tab]
        write_json("Data/Inventory/Collections/%sDecorations.json" % tab, {"Class": "InventoryItemCollection", "items": items})
    write_json("Settings/DecorationSelectorSettings.json", {"Class": "DecorationSelectorSettings",
                                                            "CategoryOrder": [CATEGORIES + c for c, _ in CATEGORY_TABS]})
    write_json("Effects/DecorationPop.json", placed_pop())
    write_json("Settings/DecorationsSettings.json", {
        "Class": "DecorationsSettings", "decorationPlacementParticles": "Effects/DecorationPop",
        "addOrRemoveDecorationHaptic": {"oneTime": True, "hapticType": "LightImpact", "delay": 0.0}})
    write_json(CAMERA + ".json", {"Class": "ResourceableAddressAsset"})
    # What a new player owns: the first tile designs, the first edge style and most decorations.
    write_json("Data/Inventory/InitialInventory.json", {"Class": "InitialInventory", "InitialMoney": 0, "InitialUnlockedInventoryItems": [
        ITEMS + n for n in tiles.OWNED_AT_START + edges.OWNED_AT_START] + initial_items()})
    return entries


def initial_items():
    """The decorations every new player owns."""
    return [ITEMS + n for n in OWNED_AT_START]


# --- main scene ----------------------------------------------------------------------------------

def decoration_tool():
    """The decoration tool (on the blackboard; on only in its phase) and the camera group that
    frames the ghosts, falling back to the pool's middle."""
    return [
        {"Name": "DecorationTool", "Id": TOOL_ID, "Components": [
            {"Class": "DecorationTool", "Id": TOOL_COMPONENT},
            {"Class": "StoredComponent", "StoreAsType": TOOL_COMPONENT},
            {"Class": "PhaseComponent", "enableOn": "BeforeEnter", "disableOn": "AfterExit", "levelPhases": ["DecorationPhase"]},
            {"Class": "PhaseSceneObject"}]},
        {"Name": "DecorationTargetGroup", "Id": GROUP_OBJECT, "Components": [
            {"Class": "CameraTargetGroup", "Id": GROUP_ID},
            {"Class": "DecorationTargetGroup", "Id": TARGET_GROUP_ID, "CameraTargetGroup": GROUP_ID, "DefaultTransform": DEFAULT_VIEW,
             "DefaultTransformRadius": 6.0, "TransitionSpeed": 2.5},
            {"Class": "StoredComponent", "StoreAsType": TARGET_GROUP_ID}],
         "Children": [{"Name": "DecorationDefaultView", "Id": DEFAULT_VIEW, "Position": [0.0, 0.0, 1.0]}]},
    ]


def camera_object():
    return {"Name": "Decoration Camera", "Position": CAMERA_POSITION, "Rotation": {"Euler": CAMERA_EULER}, "Components": [
        {"Class": "VirtualCamera", "Priority": 10, "FieldOfView": CAMERA_FOV},
        {"Class": "ManagedCamera", "Address": CAMERA},
        {"Class": "TargetGroupFraming", "TargetGroup": GROUP_ID, "Damping": 0.5, "Padding": 1.1, "MinDistance": 8.0,
         "MaxDistance": 30.0}]}


def decoration_phase(switch_to):
    return {"Name": "Decoration", "Components": [{"Class": "DecorationPhase", "ShowIndicator": True,
                                                  "TransitionDriver": switch_to(CAMERA)}]}


def decorations_hint():
    """The decorating hint: a hand tapping the strip until a decoration is picked."""
    return {"Name": "DecorationsTutorial", "Components": [
        {"Class": "RectTransform", "AnchorMin": [0.5, 0.0], "AnchorMax": [0.5, 0.0], "Pivot": [0.5, 0.5],
         "SizeDelta": [150, 150], "AnchoredPosition": [-300, 560]},
        {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 20},
        {"Class": "CanvasGroup", "BlocksRaycasts": False},
        {"Class": "Tutorial", "Id": HINT_ID}],
        "Children": [{"Name": "DecorationsHand", "Id": HINT_ID + 1, "Components": [
            {"Class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
            {"Class": "Image", "Sprite": "Textures/UI/Hand", "Color": "#FFFFFFE6", "RaycastTarget": False},
            {"Class": "AnimationSequence", "PlayOnStart": True, "Loop": True, "AnimationParts": [
                {"Class": "AnimationAddMovement", "Target": HINT_ID + 1, "Movement": [0, -30, 0], "Duration": 0.4,
                 "Ease": "InOutSine", "PlayReverse": True}]}]}]}


def _rect(anchor_min, anchor_max, size, pos, pivot=(0.5, 0.5)):
    return {"Class": "RectTransform", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max), "Pivot": list(pivot),
            "SizeDelta": list(size), "AnchoredPosition": list(pos)}


def _page(name, canvas_id, selector_id, collection, enabled):
    holder_id, scroll_id = selector_id + 1, selector_id + 2
    holder = {"Name": name + "Holder", "Components": [
        _rect((0, 0.5), (0, 0.5), (1080, 200), (0, 0), (0, 0.5)) | {"Id": holder_id},
        {"Class": "HorizontalLayoutGroup", "Spacing": 24, "PaddingLeft": 40, "PaddingRight": 40,
         "ChildAlignment": "MiddleLeft", "ChildForceExpandWidth": False, "ChildForceExpandHeight": False},
        {"Class": "ContentSizeFitter", "FitHorizontal": True}]}
    strip = {"Name": name + "Strip", "Components": [
        _rect((0, 0), (1, 0), (0, 240), (0, 0), (0.5, 0)),
        {"Class": "Image", "Color": "#FFFFFFB0", "RaycastTarget": True},
        {"Class": "ScrollRect", "Id": scroll_id, "Content": holder_id, "Vertical": False, "MovementType": "Clamped"},
        {"Class": "DecorationSelector", "Id": selector_id, "Holder": holder_id, "ScrollRect": scroll_id, "ButtonTemplate": "UI/TileButton",
         "DecorationSelectorSettings": "Settings/DecorationSelectorSettings",
         "DecorationCategoryCollection": "Data/Inventory/Collections/%sDecorations" % collection}],
        "Children": [holder]}
    return {"Name": name, "Components": [
        _rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"Class": "Canvas", "Id": canvas_id, "OverrideSorting": True, "SortingOrder": 16, "Enabled": enabled}],
        "Children": [strip]}


def _tab_button(name, caption, button_id, image_id, x, colour, pool):
    """A tab button: its colour when its page shows, a pale grey-blue when the other one does."""
    return {"Name": name, "Components": [
        _rect((0.5, 1), (0.5, 1), (300, 96), (x, -48)),
        {"Class": "Image", "Id": image_id, "Sprite": {"Texture": "Textures/UI/Panel", "Border": [40, 40, 40, 40]}, "Type": "Sliced",
         "Color": colour, "RaycastTarget": True},
        {"Class": "Button", "Id": button_id}, {"Class": "Dugme"},
        {"Class": "DecorationTabButton", "Tabs": TABS_ID, "IsPoolTab": pool, "Image": image_id, "ActiveColor": colour,
         "InactiveColor": "#A9B8C2"}],
        "Children": [{"Name": name + "Text", "Components": [
            _rect((0, 0), (1, 1), (0, 0), (0, 0)),
            {"Class": "Text", "Text": caption, "FontSize": 44, "Color": "#FFFFFF", "Alignment": "MiddleCenter", "RaycastTarget": False}]}]}


def decoration_screen(controls_id):
    """The phase's screen: a panel along the bottom with the Pool and Yard tab buttons over the
    two pages, each a strip of decorations; the shared erase (reset) and confirm controls."""
    panel = {"Name": "DecorationTabs", "Components": [
        _rect((0, 0), (1, 0), (0, 340), (0, 330), (0.5, 0)),
        {"Class": "DecorationTabs", "Id": TABS_ID, "Settings": "Settings/SelectorSettings", "PoolButton": POOL_TAB,
         "YardButton": YARD_TAB, "PoolSelector": POOL_SELECTOR, "YardSelector": YARD_SELECTOR, "PoolCanvas": POOL_PAGE,
         "YardCanvas": YARD_PAGE}],
        "Children": [_tab_button("PoolTab", "Pool", POOL_TAB, POOL_TAB_IMAGE, -170, "#2FA7C8", True),
                     _tab_button("YardTab", "Yard", YARD_TAB, YARD_TAB_IMAGE, 170, "#5DB04A", False),
                     _page("PoolPage", POOL_PAGE, POOL_SELECTOR, "Pool", True),
                     _page("YardPage", YARD_PAGE, YARD_SELECTOR, "Yard", False)]}
    return {"Name": "DecorationScreen", "Components": [
        _rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"Class": "Canvas", "Id": SCREEN_CANVAS, "OverrideSorting": True, "SortingOrder": 15, "Enabled": False},
        {"Class": "DecorationScreen", "Id": SCREEN_ID, "Canvas": SCREEN_CANVAS, "DecorationTabs": TABS_ID,
         "ConfirmCancelControls": controls_id},
        {"Class": "PhaseComponent", "enableOn": "BeforeEnter", "disableOn": "AfterExit", "levelPhases": ["DecorationPhase"]}],
        "Children": [panel]}
