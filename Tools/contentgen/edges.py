"""Edge making: the four edge styles (stone textures, materials, items, loadable style assets,
the "EdgeMakingTilesProperties" collection), the rim stones of each pool template (one mesh per
stone, in order round the rim, with their laying waves), the laying settings, the edge strip on
the phase's screen and its hint."""
import math
import os
import random

from .common import resources, write, write_json
from .materials import material
from .models import Obj, rim
from .textures import png, rgba, soft_noise
from . import tiles

ITEMS = "Data/Inventory/Items/"
# (style, base colour, joint colour): the first is owned from the start.
STYLES = [
    ("EdgeSand", (232, 214, 178), (170, 152, 122)),
    ("EdgeSlate", (112, 122, 136), (70, 76, 86)),
    ("EdgeTerracotta", (200, 108, 72), (132, 70, 48)),
    ("EdgeMarble", (242, 242, 238), (188, 190, 194)),
]
OWNED_AT_START = ["EdgeSand"]
# The stones' own look, before a style is chosen (a skipped phase with no style owned).
TEMPLATE_MATERIAL = "Coping"

# A stone's cross-section: (distance outwards from the rim, height). A lip rounded over the
# pit, a flat top and a bevel down to the lawn.
PROFILE = [(-0.08, -0.06), (-0.09, 0.05), (-0.06, 0.12), (0.0, 0.15), (0.1, 0.16), (0.34, 0.16), (0.4, 0.13),
           (0.44, 0.07), (0.46, 0.0)]
STONE_LENGTH = 0.55  # wanted length of one stone along the rim
MIN_TILES, MAX_TILES = 24, 64
JOINT = 0.012  # half the gap between two stones
# Stones closer than this are neighbours in the laying waves: the next stone, never the one after.
NEIGHBOUR_DISTANCE = 0.75
DENSE_RIM = 480

# The tile set's object ids in a pool template: tile k is object 100 + k, its mesh filter 200 + k
# and renderer 300 + k.
EDGE_TILES_ID = 40


def stone_texture(base, joint, seed, size=64):
    soft = soft_noise(size, seed, low=1, high=3)
    rng = random.Random(seed)
    speckles = {(rng.randrange(size), rng.randrange(size)) for _ in range(size * 2)}

    def pixel(x, y):
        v = 7 * soft(x, y)
        if (x, y) in speckles:
            v -= 10
        # A joint at each end of the stone (u runs along the rim, one stone per texture width).
        if x <= 1 or x >= size - 2:
            return rgba(joint)
        return rgba([c + v for c in base])

    return png(size, size, pixel)


def icon(base, joint, size=96):
    """Three stones in a row seen from above, on a round light card."""
    def pixel(x, y):
        cx, cy = x - size / 2 + 0.5, y - size / 2 + 0.5
        if math.hypot(cx, cy) > size / 2 - 1:
            return rgba((0, 0, 0), 0)
        if abs(cy) < size * 0.2:
            stone = int((cx + size / 2) // (size / 3))
            local = (cx + size / 2) - stone * size / 3
            if local < 2 or local > size / 3 - 2 or abs(cy) > size * 0.2 - 2:
                return rgba(joint)
            shade = 10 * (1 - abs(cy) / (size * 0.2))
            return rgba([c + shade for c in base])
        return rgba((250, 250, 248))
    return png(size, size, pixel)


class Rim:
    """Arc length along a pool's closed rim, with points and outward normals at any length."""

    def __init__(self, hx, hz, r):
        self.pts = rim(hx, hz, r, DENSE_RIM)
        n = len(self.pts)
        self.lengths = [0.0]
        for i in range(n):
            (x0, z0), (x1, z1) = self.pts[i], self.pts[(i + 1) % n]
            self.lengths.append(self.lengths[-1] + math.hypot(x1 - x0, z1 - z0))
        self.perimeter = self.lengths[-1]

    def at(self, s):
        """(point, outward normal, tangent) at arc length s."""
        s %= self.perimeter
        n = len(self.pts)
        lo, hi = 0, n
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.lengths[mid] <= s:
                lo = mid
            else:
                hi = mid
        i = lo
        (x0, z0), (x1, z1) = self.pts[i], self.pts[(i + 1) % n]
        seg = self.lengths[i + 1] - self.lengths[i] or 1.0
        t = (s - self.lengths[i]) / seg
        dx, dz = (x1 - x0) / seg, (z1 - z0) / seg
        return (x0 + (x1 - x0) * t, z0 + (z1 - z0) * t), (dz, -dx), (dx, dz)


def tile_count(perimeter):
    """A multiple of four: with stone 0 in the middle of the +X side the stones lie the same way
    on both halves of every side and round both halves of every corner."""
    return max(MIN_TILES, min(MAX_TILES, 4 * int(round(perimeter / STONE_LENGTH / 4.0))))


def stone(name, rim_, s0, s1, centre, normal, tangent, samples=4):
    """One stone between arc lengths s0 and s1, in the tile's frame: x outwards, y up, z along
    the rim towards the next stone."""
    o = Obj(name)
    (cx, cz), (nx, nz), (tx, tz) = centre, normal, tangent

    def local(wx, y, wz):
        dx, dz = wx - cx, wz - cz
        return (round(dx * nx + dz * nz, 5), round(y, 5), round(dx * tx + dz * tz, 5))

    def local_dir(wx, y, wz):
        return (round(wx * nx + wz * nz, 4), round(y, 4), round(wx * tx + wz * tz, 4))

    # Normals of the profile's points in (outwards, up), from the segments beside them.
    seg = []
    for (d0, y0), (d1, y1) in zip(PROFILE, PROFILE[1:]):
        length = math.hypot(d1 - d0, y1 - y0) or 1.0
        seg.append((-(y1 - y0) / length, (d1 - d0) / length))
    point_normals = []
    for k in range(len(PROFILE)):
        parts = [seg[i] for i in (k - 1, k) if 0 <= i < len(seg)]
        sx, sy = sum(p[0] for p in parts), sum(p[1] for p in parts)
        length = math.hypot(sx, sy) or 1.0
        point_normals.append((sx / length, sy / length))
    positions = {}

    def vert(p, uv, n):
        vid = o.vertex(p, uv, n)
        positions[vid] = p
        return vid

    def tri(a, b, c, facing):
        pa, pb, pc = positions[a], positions[b], positions[c]
        e1 = [pb[k] - pa[k] for k in range(3)]
        e2 = [pc[k] - pa[k] for k in range(3)]
        cross = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
        if sum(cross[k] * facing[k] for k in range(3)) < 0:
            b, c = c, b
        o.face(a, b, c)

    rows = []
    for j in range(samples + 1):
        s = s0 + (s1 - s0) * j / samples
        (px, pz), (ox, oz), _ = rim_.at(s)
        row = []
        for k, (d, y) in enumerate(PROFILE):
            pn = point_normals[k]
            row.append(vert(local(px + ox * d, y, pz + oz * d), (j / samples, k / (len(PROFILE) - 1)),
                            local_dir(ox * pn[0], pn[1], oz * pn[0])))
        rows.append((row, (ox, oz)))
    for j in range(samples):
        for k in range(len(PROFILE) - 1):
            a, b = rows[j][0][k], rows[j][0][k + 1]
            c, d = rows[j + 1][0][k + 1], rows[j + 1][0][k]
            pn = point_normals[k] if k < len(seg) else point_normals[-1]
            ox, oz = rows[j][1]
            facing = local_dir(ox * seg[k][0], seg[k][1], oz * seg[k][0])
            tri(a, c, b, facing)
            tri(a, d, c, facing)
    # The stone's two ends, closed along the bottom.
    for j, sign in ((0, -1.0), (samples, 1.0)):
        s = s0 + (s1 - s0) * j / samples
        _, _, (ex, ez) = rim_.at(s)
        facing = local_dir(ex * sign, 0.0, ez * sign)
        ring = [vert(positions[v], (0.5 + 0.5 * d, 0.5 + y), facing) for v, (d, y) in zip(rows[j][0], PROFILE)]
        for k in range(1, len(ring) - 1):
            tri(ring[0], ring[k], ring[k + 1], facing)
    return o.text()


def waves(positions, distance=NEIGHBOUR_DISTANCE):
    """The laying waves: a breadth-first walk over neighbouring stones from stone 0, as the
    tile set's authoring operation computes them."""
    if not positions:
        return []
    visited = {0}
    frontier = [0]
    out = []
    while frontier:
        out.append(list(frontier))
        nxt = []
        for c in frontier:
            for i in range(len(positions)):
                if i in visited:
                    continue
                if math.dist(positions[c], positions[i]) <= distance:
                    nxt.append(i)
                    visited.add(i)
        frontier = nxt
    return out


def pool_edge_tiles(name, hx, hz, r, write_meshes=True):
    """The tile set object of a pool template: one stone object per tile round the rim, the
    first at +X, in the outline's order; returns the template object."""
    rim_ = Rim(hx, hz, r)
    n = tile_count(rim_.perimeter)
    step = rim_.perimeter / n
    children, records, positions = [], [], []
    for k in range(n):
        sc = k * step
        centre, normal, tangent = rim_.at(sc)
        mesh = "%s/EdgeTiles/EdgeTile%02d" % (name, k)
        if write_meshes:
            write("Models/%s.obj" % mesh, stone("EdgeTile%02d" % k, rim_, sc - step / 2 + JOINT, sc + step / 2 - JOINT,
                                                 centre, normal, tangent))
        yaw = round(math.degrees(math.atan2(tangent[0], tangent[1])), 3)
        position = [round(centre[0], 4), 0.0, round(centre[1], 4)]
        positions.append(position)
        children.append({"Name": "EdgeTile%02d" % k, "Id": 100 + k, "Position": position, "Rotation": {"Euler": [0.0, yaw, 0.0]},
                         "Components": [{"Class": "MeshFilter", "Id": 200 + k, "Mesh": "Models/" + mesh},
                                        {"Class": "MeshRenderer", "Id": 300 + k, "Materials": ["Materials/" + TEMPLATE_MATERIAL]}]})
        records.append({"TileTransform": 100 + k, "MeshFilter": 200 + k, "MeshRenderer": 300 + k,
                        "BasePosition": position, "BaseScale": [1.0, 1.0, 1.0]})
    if write_meshes:
        # Stones of an earlier, longer count would be left lying in the folder.
        folder = os.path.join(resources(), "Models", name, "EdgeTiles")
        for f in os.listdir(folder):
            if f.startswith("EdgeTile") and f.endswith(".obj") and int(f[8:-4]) >= n:
                os.remove(os.path.join(folder, f))
    return {"Name": "EdgeTiles", "Id": EDGE_TILES_ID, "Components": [
        {"Class": "EdgeMakingTilesAsset", "edgeMakingTiles": records,
         "tileWaves": [{"TileIndexes": w} for w in waves(positions)], "shouldOrient": False},
        {"Class": "EdgeMakingTileGenerator"}], "Children": children}


def house_controller_fields(controller_id):
    return {"EdgeMakingController": controller_id}


def collection_entries():
    return [ITEMS + name for name, *_ in STYLES]


SELECTOR_ID, CANVAS_ID, HINT_ID = 600, 610, 620


def edge_screen(controls_id):
    return tiles.strip("EdgeMakingScreen", "EdgeMakingSelector", SELECTOR_ID, CANVAS_ID, "EdgeMakingScreen",
                       "EdgeMakingSelector", "EdgeMakingPhase", controls_id)


def edge_hint():
    """The edge hint: a hand tapping above the strip until a style is chosen."""
    return {"Name": "EdgeTilingTutorial", "Components": [
        {"Class": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0.5],
         "SizeDelta": [150, 150], "AnchoredPosition": [-250, 600]},
        {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 20},
        {"Class": "CanvasGroup", "BlocksRaycasts": False},
        {"Class": "Tutorial", "Id": HINT_ID}],
        "Children": [{"Name": "EdgeHand", "Id": HINT_ID + 1, "Components": [
            {"Class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
            {"Class": "Image", "Sprite": "Textures/UI/Hand", "Color": "#FFFFFFE6", "RaycastTarget": False},
            {"Class": "AnimationSequence", "PlayOnStart": True, "Loop": True, "AnimationParts": [
                {"Class": "AnimationAddMovement", "Target": HINT_ID + 1, "Movement": [0, -60, 0], "Duration": 0.5,
                 "Ease": "InOutSine", "PlayReverse": True}]}]}]}


def edge_phase():
    return {"Name": "EdgeMaking", "Components": [{"Class": "EdgeMakingPhase", "ShowIndicator": True}]}


def write_edge_assets():
    """Textures, icons, materials, items, style assets, the collection and the laying settings;
    returns the locator entries of the style assets."""
    entries = []
    for seed, (name, base, joint) in enumerate(STYLES):
        write("Textures/Edges/%s.png" % name, stone_texture(base, joint, 70 + seed), binary=True)
        write("Textures/Edges/%sIcon.png" % name, icon(base, joint), binary=True)
        material(name, texture="Edges/" + name)
        write_json(ITEMS + name + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name,
                                            "Icon": "Textures/Edges/%sIcon" % name})
        write_json("Data/Edges/%s.json" % name, {"Class": "EdgeMakingTilesProperties", "Address": ITEMS + name,
                                                 "Material": "Materials/" + name})
        entries.append(("Data/Edges/" + name, ITEMS + name))
    write_json("Data/Inventory/Collections/EdgeMakingTilesProperties.json",
               {"Class": "InventoryItemCollection", "items": collection_entries()})
    # Each stone drops from above, tilted and small, and lands with a little bounce.
    write_json("Settings/EdgeMakingSettings.json", {
        "Class": "EdgeMakingSettings", "delayBetweenLayingTiles": 0.05, "layingStartOffset": [0.0, 1.4, 0.0],
        "layingStartScaleMod": 0.5, "layingStartEulerRotation": [0.0, 0.0, 30.0], "neighbourTileDistance": NEIGHBOUR_DISTANCE,
        "layingTweenData": [
            {"TweenType": "Position", "Duration": 0.35, "Delay": 0.0, "Ease": "OutBounce", "VectorValue": [0.0, 0.0, 0.0],
             "FloatValue": 0.0, "IsRelative": False, "ShouldAppend": True},
            {"TweenType": "Rotation", "Duration": 0.3, "Delay": 0.0, "Ease": "OutQuad", "VectorValue": [0.0, 0.0, 0.0],
             "FloatValue": 0.0, "IsRelative": False, "ShouldAppend": False},
            {"TweenType": "Scale", "Duration": 0.3, "Delay": 0.05, "Ease": "OutBack", "VectorValue": [0.0, 0.0, 0.0],
             "FloatValue": 1.0, "IsRelative": False, "ShouldAppend": False}]})
    return entries
