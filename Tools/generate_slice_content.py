#!/usr/bin/env python3
"""Writes the slice's content: procedural models (OBJ), textures (PNG), the house and pool
templates and assets, the resource locator, the level series, the level scenes and the main scene.

Run from anywhere: python3 Tools/generate_slice_content.py [content-dir]
The output is deterministic (no clock, fixed seeds), so running it again over a checkout
changes nothing; designers may replace any file it writes with a hand-made one.
"""
import json
import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Content")
RES = os.path.join(CONTENT, "Resources")

GROUND_HALF = 15.0  # the ground is 30 x 30 units
POOL_DEPTH = 2.0

# Pool footprints: half sizes along x and z and the corner radius.
POOLS = {
    "PoolRounded": (3.0, 2.0, 0.8),
    "PoolRound": (2.5, 2.5, 2.5),
    "PoolLap": (4.5, 1.5, 0.4),
}
RIM_POINTS = 48


def write(relative, text, binary=False):
    path = os.path.join(RES, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if binary:
        with open(path, "wb") as f:
            f.write(text)
    else:
        with open(path, "w", newline="\n") as f:
            f.write(text)


def rim(half_x, half_z, radius, count=RIM_POINTS):
    """Points round a rounded rectangle, counter-clockwise seen from above (+Y)."""
    radius = min(radius, half_x, half_z)
    pts = []
    for i in range(count):
        a = 2.0 * math.pi * i / count
        dx, dz = math.cos(a), math.sin(a)
        # Superellipse-like sampling: walk the ray to the rounded rectangle's boundary.
        lo, hi = 0.0, math.hypot(half_x, half_z) + 1.0
        for _ in range(40):
            mid = (lo + hi) / 2.0
            if inside(mid * dx, mid * dz, half_x, half_z, radius):
                lo = mid
            else:
                hi = mid
        pts.append((round(lo * dx, 4), round(lo * dz, 4)))
    return pts


def inside(x, z, hx, hz, r):
    qx, qz = abs(x) - (hx - r), abs(z) - (hz - r)
    return math.hypot(max(qx, 0.0), max(qz, 0.0)) + min(max(qx, qz), 0.0) <= r


class Obj:
    def __init__(self, name):
        self.lines = ["# " + name + ": made by Tools/generate_slice_content.py"]
        self.v = 0

    def vertex(self, p, uv, n):
        self.lines.append("v %.4f %.4f %.4f" % p)
        self.lines.append("vt %.4f %.4f" % uv)
        self.lines.append("vn %.4f %.4f %.4f" % n)
        self.v += 1
        return self.v

    def material(self, name):
        """Starts a sub-mesh: the renderer's next material slot draws what follows."""
        self.lines.append("usemtl " + name)

    def face(self, *ids):
        self.lines.append("f " + " ".join("%d/%d/%d" % (i, i, i) for i in ids))

    def text(self):
        return "\n".join(self.lines) + "\n"


def flat_polygon(name, pts, y, scale_uv):
    """A fan over a convex outline at height y, facing +Y."""
    o = Obj(name)
    c = o.vertex((0.0, y, 0.0), (0.5, 0.5), (0, 1, 0))
    ids = [o.vertex((x, y, z), (0.5 + x / scale_uv, 0.5 + z / scale_uv), (0, 1, 0)) for x, z in pts]
    for i in range(len(ids)):
        # Counter-clockwise seen from above means (c, next, this) faces +Y.
        o.face(c, ids[(i + 1) % len(ids)], ids[i])
    return o.text()


def flat_ring(name, pts, outward, y, uv):
    """A flat band facing +Y between an outline and the points `outward` maps it to."""
    o = Obj(name)
    inner, outer = [], []
    for x, z in pts:
        ox, oz = outward(x, z)
        inner.append(o.vertex((x, y, z), uv(x, z), (0, 1, 0)))
        outer.append(o.vertex((ox, y, oz), uv(ox, oz), (0, 1, 0)))
    n = len(pts)
    for i in range(n):
        j = (i + 1) % n
        o.face(inner[i], inner[j], outer[j])
        o.face(inner[i], outer[j], outer[i])
    return o.text()


def ground_with_opening(pts):
    def to_border(x, z):
        # The same direction pushed out to the ground's square border.
        s = GROUND_HALF / max(abs(x), abs(z))
        return x * s, z * s

    return flat_ring("Ground", pts, to_border, 0.0, lambda x, z: (0.5 + x / 30.0, 0.5 + z / 30.0))


def coping(pts, width=0.35, y=0.03):
    """The stone edge round the pool: a flat ring from the rim outwards."""
    def widen(x, z):
        d = math.hypot(x, z) or 1.0
        return x + width * x / d, z + width * z / d

    return flat_ring("Coping", pts, widen, y, lambda x, z: (x, z))


def pit(pts):
    """Walls facing into the pit, and the floor at -POOL_DEPTH facing up."""
    o = Obj("PoolSides")
    n = len(pts)
    perimeter = 0.0
    for i in range(n):
        x0, z0 = pts[i]
        x1, z1 = pts[(i + 1) % n]
        nx, nz = -(z1 - z0), (x1 - x0)  # inward for a counter-clockwise outline
        length = math.hypot(nx, nz) or 1.0
        nx, nz = nx / length, nz / length
        u0, u1 = perimeter, perimeter + length
        perimeter = u1
        a = o.vertex((x0, 0.0, z0), (u0, POOL_DEPTH), (nx, 0, nz))
        b = o.vertex((x1, 0.0, z1), (u1, POOL_DEPTH), (nx, 0, nz))
        c = o.vertex((x1, -POOL_DEPTH, z1), (u1, 0.0), (nx, 0, nz))
        d = o.vertex((x0, -POOL_DEPTH, z0), (u0, 0.0), (nx, 0, nz))
        o.face(a, c, b)
        o.face(a, d, c)
    return o.text()


def box(o, cx, cy, cz, sx, sy, sz):
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    faces = [
        ((1, 0, 0), [(hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz)]),
        ((-1, 0, 0), [(-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz), (-hx, -hy, -hz)]),
        ((0, 1, 0), [(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)]),
        ((0, 0, 1), [(hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz), (-hx, -hy, hz)]),
        ((0, 0, -1), [(-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz)]),
    ]
    uvs = [(0, 0), (0, 1), (1, 1), (1, 0)]
    for n, corners in faces:
        ids = [o.vertex((cx + x, cy + y, cz + z), uv, n) for (x, y, z), uv in zip(corners, uvs)]
        o.face(ids[0], ids[1], ids[2])
        o.face(ids[0], ids[2], ids[3])


def gable_roof(o, cx, base, cz, sx, sz, height):
    hx, hz = sx / 2 + 0.3, sz / 2 + 0.3
    slope = math.hypot(hz, height)
    for side in (1, -1):
        n = (0, hz / slope, side * height / slope)
        a = o.vertex((cx - hx, base, cz + side * hz), (0, 0), n)
        b = o.vertex((cx + hx, base, cz + side * hz), (1, 0), n)
        c = o.vertex((cx + hx, base + height, cz), (1, 1), n)
        d = o.vertex((cx - hx, base + height, cz), (0, 1), n)
        if side > 0:
            o.face(a, b, c)
            o.face(a, c, d)
        else:
            o.face(a, c, b)
            o.face(a, d, c)
    for side in (1, -1):
        n = (side, 0, 0)
        a = o.vertex((cx + side * (hx - 0.3), base, cz - hz + 0.3), (0, 0), n)
        b = o.vertex((cx + side * (hx - 0.3), base, cz + hz - 0.3), (1, 0), n)
        c = o.vertex((cx + side * (hx - 0.3), base + height, cz), (0.5, 1), n)
        if side > 0:
            o.face(a, c, b)
        else:
            o.face(a, b, c)


def pyramid_roof(o, cx, base, cz, sx, sz, height):
    hx, hz = sx / 2 + 0.3, sz / 2 + 0.3
    corners = [(cx - hx, cz - hz), (cx + hx, cz - hz), (cx + hx, cz + hz), (cx - hx, cz + hz)]
    apex = (cx, base + height, cz)
    for i in range(4):
        (x0, z0), (x1, z1) = corners[i], corners[(i + 1) % 4]
        mx, mz = (x0 + x1) / 2 - cx, (z0 + z1) / 2 - cz
        length = math.hypot(mx, mz, height)
        n = (mx * height / length / max(math.hypot(mx, mz), 1e-6), math.hypot(mx, mz) / length,
             mz * height / length / max(math.hypot(mx, mz), 1e-6))
        a = o.vertex((x0, base, z0), (0, 0), n)
        b = o.vertex((x1, base, z1), (1, 0), n)
        c = o.vertex(apex, (0.5, 1), n)
        o.face(a, c, b)


def houses():
    """Three houses, each behind the garden (towards -Z of the house's origin); walls first,
    then the roof, as two sub-meshes."""
    out = {}
    o = Obj("HouseGable")
    o.material("Walls")
    box(o, 0, 1.75, -9, 8, 3.5, 5)
    o.material("Roof")
    gable_roof(o, 0, 3.5, -9, 8, 5, 2.2)
    out["HouseGable"] = o.text()
    o = Obj("HouseL")
    o.material("Walls")
    box(o, -2, 1.5, -9, 8, 3, 4)
    box(o, 3.5, 1.5, -6.5, 3, 3, 5)
    o.material("Roof")
    box(o, -2, 3.1, -9, 8.4, 0.2, 4.4)
    box(o, 3.5, 3.1, -6.5, 3.4, 0.2, 5.4)
    out["HouseL"] = o.text()
    o = Obj("HouseTower")
    o.material("Walls")
    box(o, 0, 3, -9.5, 5, 6, 5)
    o.material("Roof")
    pyramid_roof(o, 0, 6, -9.5, 5, 5, 2.5)
    out["HouseTower"] = o.text()
    return out


def tree():
    o = Obj("Tree")
    o.material("Bark")
    box(o, 0, 0.75, 0, 0.35, 1.5, 0.35)
    o.material("Leaves")
    pyramid_roof(o, 0, 1.2, 0, 1.4, 1.4, 2.6)
    box(o, 0, 1.15, 0, 2.0, 0.1, 2.0)
    return o.text()


def mailbox():
    o = Obj("Mailbox")
    o.material("Post")
    box(o, 0, 0.5, 0, 0.12, 1.0, 0.12)
    o.material("Box")
    box(o, 0, 1.1, 0, 0.35, 0.3, 0.55)
    return o.text()


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def noisy(base, spread, seed):
    rng = random.Random(seed)
    table = [[rng.uniform(-spread, spread) for _ in range(32)] for _ in range(32)]

    def pixel(x, y):
        d = table[y][x]
        return bytes([max(0, min(255, int(c + d))) for c in base] + [255])

    return pixel


def tiles(x, y):
    grout = x % 8 == 0 or y % 8 == 0
    return bytes([150, 175, 185, 255] if grout else [225, 240, 245, 255])


def water(x, y):
    wave = int(14 * math.sin((x + 2 * y) * math.pi / 8))
    return bytes([20 + wave, 120 + wave, 215, 255])


SAMPLE_RATE = 11025


def wav(samples):
    """16-bit mono PCM from floats in -1..1."""
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, SAMPLE_RATE, SAMPLE_RATE * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt +
            b"data" + struct.pack("<I", len(data)) + data)


def music():
    """A calm loop: a soft arpeggio over four chords, two seconds each."""
    chords = [(261.63, 329.63, 392.00), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63), (196.00, 246.94, 293.66)]
    out = []
    note = SAMPLE_RATE // 4
    for chord in chords:
        for step in range(8):
            f = chord[step % 3] * (2 if step >= 6 else 1)
            for i in range(note):
                t = i / SAMPLE_RATE
                env = min(1.0, i / 200.0) * math.exp(-3.0 * t)
                bass = 0.12 * math.sin(2 * math.pi * chord[0] / 2 * (step * note + i) / SAMPLE_RATE)
                out.append(0.25 * env * math.sin(2 * math.pi * f * t) + bass)
    return out


def splash():
    """Water pouring in: noise swelling and fading, lightly smoothed."""
    rng = random.Random(7)
    n = int(SAMPLE_RATE * 1.2)
    out, smooth = [], 0.0
    for i in range(n):
        smooth += 0.25 * (rng.uniform(-1, 1) - smooth)
        env = math.sin(math.pi * i / n) ** 2
        out.append(0.6 * env * smooth)
    return out


def chime():
    """The level's end: two bell notes."""
    out = []
    n = int(SAMPLE_RATE * 0.9)
    for i in range(n):
        t = i / SAMPLE_RATE
        s = 0.0
        for f, start in ((659.25, 0.0), (987.77, 0.12)):
            if t >= start:
                u = t - start
                s += 0.3 * math.exp(-5.0 * u) * (math.sin(2 * math.pi * f * u) + 0.3 * math.sin(4 * math.pi * f * u))
        out.append(s)
    return out


def write_sounds():
    write("Sounds/Music.wav", wav(music()), binary=True)
    write("Sounds/Splash.wav", wav(splash()), binary=True)
    write("Sounds/Chime.wav", wav(chime()), binary=True)
    write_json("Settings/MusicSettings.json", {"Class": "MusicSettings", "audioClip": "Sounds/Music", "masterVolume": 0.6})
    write_json("Data/Sounds/Splash.json", {"Class": "SFXClip", "Clip": "Sounds/Splash", "Volume": 0.8, "PitchVariation": 0.08})
    write_json("Data/Sounds/Chime.json", {"Class": "SFXClip", "Clip": "Sounds/Chime", "Volume": 0.7})


def write_json(relative, data):
    write(relative, json.dumps(data, indent=2) + "\n")


HOUSES = {"HouseGable": "WallCream", "HouseL": "WallBrick", "HouseTower": "WallBlue"}

SKY = "#8FD3F5"


def material(name, shader="Standard", color=None, texture=None, tiling=None):
    m = {"Class": "Material", "Shader": shader}
    if color is not None:
        m["Color"] = color
    if texture is not None:
        m["MainTexture"] = "Textures/" + texture
    if tiling is not None:
        m["Tiling"] = tiling
    write_json("Materials/%s.json" % name, m)
    return "Materials/" + name


def write_materials():
    material("Grass", texture="Grass", tiling=[10, 10])
    material("Dirt", texture="Dirt", tiling=[2, 2])
    material("TilesWall", texture="Tiles", tiling=[0.5, 0.5])
    material("TilesFloor", texture="Tiles", tiling=[2, 2])
    material("Coping", color="#E8E2D6")
    material("Water", shader="Standard/Transparent", color=[1.0, 1.0, 1.0, 0.8], texture="Water", tiling=[2, 2])
    material("Outline", shader="Unlit/Transparent", color=[1.0, 1.0, 1.0, 0.9])
    for wall in set(HOUSES.values()):
        material(wall, texture=wall)
    material("Roof", texture="Roof")
    material("Bark", color="#6B4A2F")
    material("Leaves", shader="Toon", color="#3E8E3A")
    material("MailboxPost", color="#5A5A5A")
    material("MailboxBox", color="#C8332B")


def shown(mesh, *materials, renderer_id=None):
    """A mesh filter and renderer showing Models/<mesh> with the named materials."""
    r = {"Class": "MeshRenderer", "Materials": ["Materials/" + m for m in materials]}
    if renderer_id is not None:
        r["Id"] = renderer_id
    return [{"Class": "MeshFilter", "Mesh": "Models/" + mesh}, r]


def pool_template(name, rim_points):
    """The pool model: ground with the opening, pit walls and floor, the stone edge, the ground
    cover over the pool area, the water plane (shown when filling starts) and the edge outline."""
    def part(label, components, obj_id=None, active=True):
        o = {"Name": label, "Components": components}
        if obj_id is not None:
            o["Id"] = obj_id
        if not active:
            o["Active"] = False
        return o

    outline = [[x, 0.05, z] for x, z in rim_points]
    return {"Class": "Template", "Root": {
        "Name": name,
        "Components": [
            {"Class": "PoolController", "Id": 1, "PoolFillingController": 2,
             "PoolTopRenderer": 20, "PoolBottomRenderer": 21, "PoolSidesRenderer": 22},
            {"Class": "PoolFillingController", "Id": 2, "fillSettings": "Settings/PoolFillingSettings",
             "poolWaterPlane": 14},
        ],
        "Children": [
            part("Ground", shown(name + "/Ground", "Grass")),
            # No digging yet: the pit starts uncovered.
            part("PoolTop", shown(name + "/Top", "Grass", renderer_id=20), active=False),
            part("PoolSides", shown(name + "/Sides", "TilesWall", renderer_id=22)),
            part("PoolBottom", shown(name + "/Bottom", "TilesFloor", renderer_id=21)),
            part("Coping", shown(name + "/Coping", "Coping")),
            part("Water", shown(name + "/Water", "Water"), 14, active=False),
            part("EdgeOutline", [
                {"Class": "LineRenderer", "Id": 30, "Enabled": False, "Loop": True, "StartWidth": 0.08,
                 "EndWidth": 0.08, "Materials": ["Materials/Outline"], "UseWorldSpace": False, "Positions": outline},
                {"Class": "PoolEdgeOutline", "lineRenderer": 30}]),
        ]}}


def house_template(name):
    return {"Class": "Template", "Root": {
        "Name": name,
        "Components": [{"Class": "HouseController", "PoolHolder": 3}],
        "Children": [{"Name": "Model", "Components": shown("Houses/" + name, HOUSES[name], "Roof")},
                     {"Name": "PoolHolder", "Id": 3}]}}


def write_locator(entries):
    write_json("ResourceLocator.json", {"Class": "ResourceLocator", "locationsForAssets": [
        {"location": location, "type": "DataAsset", "address": address} for location, address in entries]})


def write_data():
    write_json("Settings/PoolFillingSettings.json", {
        "Class": "PoolFillingSettings", "fillTime": 3.0, "fillDelay": 0.5,
        "fillStartYPos": -POOL_DEPTH + 0.1, "fillEndYPos": -0.25, "fillEase": "InOutSine",
        "poolFillingHaptic": {"oneTime": False, "hapticType": "SoftImpact", "delay": 150.0}})
    # A level names its house and pool by inventory items; each item is the address under which
    # the resource locator finds the house or pool asset.
    entries = []
    for name in POOLS:
        address = "Data/Inventory/Items/" + name
        write_json(address + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name})
        hx, hz, r = POOLS[name]
        write_json("Models/%s/%s.json" % (name, name), pool_template(name, rim(hx, hz, r)))
        write_json("Data/Pools/%s.json" % name,
                   {"Class": "PoolObject", "Address": address, "PoolController": "Models/%s/%s" % (name, name)})
        entries.append(("Data/Pools/" + name, address))
    for name in HOUSES:
        address = "Data/Inventory/Items/" + name
        write_json(address + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name})
        write_json("Models/Houses/%sTemplate.json" % name, house_template(name))
        write_json("Data/Houses/%s.json" % name,
                   {"Class": "House", "Address": address, "HouseController": "Models/Houses/%sTemplate" % name})
        entries.append(("Data/Houses/" + name, address))
    write_locator(entries)


# The slice's series: two days, three levels, each with its own house and pool.
LEVELS = [
    # (level asset, house, pool, day)
    ("Level1", "HouseGable", "PoolRounded", 0),
    ("Level2", "HouseL", "PoolRound", 0),
    ("Level3", "HouseTower", "PoolLap", 1),
]


def write_levels():
    for number, (level, house, pool, _) in enumerate(LEVELS, 1):
        write_scene("Street%d" % number, street_scene(number))
        write_json("Data/Levels/%s.json" % level, {
            "Class": "LidoroLevel",
            "LevelScene": "Street%d" % number,
            "House": "Data/Inventory/Items/" + house,
            "SageHouse": "Data/Inventory/Items/" + house,
            "Pool": "Data/Inventory/Items/" + pool,
        })
    days = []
    for level, _, _, day in LEVELS:
        while len(days) <= day:
            days.append({"DontShowDayUI": False, "Levels": []})
        days[day]["Levels"].append("Data/Levels/" + level)
    write_json("Data/Levels/SliceSeries.json", {"Class": "LevelSeries", "Days": days})
    write_json("Settings/LevelFlowSettings.json", {"Class": "LevelFlowSettings", "levelSeries": "Data/Levels/SliceSeries"})


def write_scene(name, scene):
    path = os.path.join(CONTENT, "Scenes", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(json.dumps(scene, indent=2) + "\n")


def street_scene(number):
    """A level's own scenery along the street: a row of trees and a mailbox, different per level."""
    rng = random.Random(100 + number)
    trees = [{"Name": "Tree%d" % i, "Position": [round(rng.uniform(-13, 13), 2), 0.0, round(rng.uniform(-14, -12), 2)],
              "Scale": [s, s, s], "Components": shown("Street/Tree", "Bark", "Leaves")}
             for i, s in ((i, round(rng.uniform(0.8, 1.3), 2)) for i in range(2 + number))]
    return {"Objects": [{"Name": "Street%d Scenery" % number, "Children": trees + [
        {"Name": "Mailbox", "Position": [6.0 - 2.0 * number, 0.0, 6.5],
         "Components": shown("Street/Mailbox", "MailboxPost", "MailboxBox")}]}]}


def write_scene_list():
    scenes = ["Main"] + ["Street%d" % n for n in range(1, len(LEVELS) + 1)]
    write_scene("SceneList", {"Scenes": [{"Name": name, "Enabled": True} for name in scenes]})


CAMERA_POSITION = [0.0, 12.0, 12.0]
CAMERA_EULER = [42.0, 180.0, 0.0]
CAMERA_FOV = 55.0


def write_main_scene():
    """Camera and light over the garden, the street's house holder, and the level controller
    with the slice's phases in order."""
    scene = {"Objects": [
        {"Name": "Main Camera", "Tag": "MainCamera", "Position": CAMERA_POSITION, "Rotation": {"Euler": CAMERA_EULER},
         "Components": [{"Class": "Camera", "FieldOfView": CAMERA_FOV, "BackgroundColor": SKY, "FarClipPlane": 200.0}]},
        {"Name": "Sun", "Rotation": {"Euler": [55.0, 155.0, 0.0]},
         "Components": [{"Class": "Light", "Type": "Directional", "Color": "#FFF4E0", "Intensity": 1.0}]},
        {"Name": "Street", "Id": 10, "Components": [{"Class": "HouseHolder"}]},
        {"Name": "LevelController", "Components": [{"Class": "LidoroLevelController", "PhaseSubjectHolder": 10}],
         "Children": [
             {"Name": "LevelSceneLoad", "Components": [{"Class": "LevelSceneLoadPhase"}]},
             {"Name": "PoolFilling", "Components": [{"Class": "PoolFillingPhase", "EnterSfx": {"sfxToPlay": "Data/Sounds/Splash"}}]},
             # A moment to look at the full pool before the next level.
             {"Name": "FullPool", "Components": [{"Class": "DelayPhase", "Seconds": 1.5, "IsAutoCompletePhase": True}]},
             {"Name": "End", "Components": [{"Class": "EndPhase", "IsAutoCompletePhase": True,
                                               "EnterSfx": {"sfxToPlay": "Data/Sounds/Chime"}}]},
         ]},
    ]}
    write_scene("Main", scene)


def main():
    write_materials()
    write_sounds()
    write_data()
    write_levels()
    write_main_scene()
    write_scene_list()
    for name, (hx, hz, r) in POOLS.items():
        pts = rim(hx, hz, r)
        write("Models/%s/Ground.obj" % name, ground_with_opening(pts))
        write("Models/%s/Sides.obj" % name, pit(pts))
        write("Models/%s/Bottom.obj" % name, flat_polygon(name + "Bottom", pts, -POOL_DEPTH, 2 * max(hx, hz)))
        write("Models/%s/Top.obj" % name, flat_polygon(name + "Top", pts, 0.02, 2 * max(hx, hz)))
        write("Models/%s/Water.obj" % name, flat_polygon(name + "Water", pts, 0.0, 2 * max(hx, hz)))
        write("Models/%s/Coping.obj" % name, coping(pts))
    for name, text in houses().items():
        write("Models/Houses/%s.obj" % name, text)
    write("Models/Street/Tree.obj", tree())
    write("Models/Street/Mailbox.obj", mailbox())
    write("Textures/Grass.png", png(32, 32, noisy((70, 150, 60), 18, 1)), binary=True)
    write("Textures/Dirt.png", png(32, 32, noisy((120, 85, 55), 14, 2)), binary=True)
    write("Textures/Tiles.png", png(32, 32, tiles), binary=True)
    write("Textures/Water.png", png(32, 32, water), binary=True)
    write("Textures/WallCream.png", png(32, 32, noisy((235, 220, 180), 6, 3)), binary=True)
    write("Textures/WallBrick.png", png(32, 32, noisy((170, 70, 50), 16, 4)), binary=True)
    write("Textures/WallBlue.png", png(32, 32, noisy((120, 150, 200), 8, 5)), binary=True)
    write("Textures/Roof.png", png(32, 32, noisy((90, 60, 50), 10, 6)), binary=True)


if __name__ == "__main__":
    main()
