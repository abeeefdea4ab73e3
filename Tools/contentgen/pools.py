"""The pools: footprints, their models (ground with the opening, pit, floor, cover, water; the
stones round the rim are in edges.py), the pool template and the pool assets the levels name."""
import math

from .common import write, write_json
from .digging import pool_parts
from .materials import shown
from .models import GROUND_HALF, POOL_DEPTH, Model, box, flat_polygon, flat_ring, rim, Obj
from . import edges, tiles

# Pool footprints: half sizes along x and z and the corner radius.
POOLS = {
    "PoolRounded": (3.0, 2.0, 0.8),
    "PoolRound": (2.5, 2.5, 2.5),
    "PoolLap": (4.5, 1.5, 0.4),
}


def ground_with_opening(pts):
    def to_border(x, z):
        # The same direction pushed out to the ground's square border.
        s = GROUND_HALF / max(abs(x), abs(z))
        return x * s, z * s

    return flat_ring("Ground", pts, to_border, 0.0, lambda x, z: (0.5 + x / 30.0, 0.5 + z / 30.0))


def ladder(hx):
    """A ladder hung on the pit's +X wall: two rails bent over the coping, three steps."""
    o = Model("Ladder", ("Chrome",))
    wall = hx - 0.12
    for z in (-0.3, 0.3):
        box(o, wall, -0.55, z, 0.06, 1.5, 0.06)
        box(o, hx + 0.12, 0.45, z, 0.5, 0.06, 0.06)
        box(o, wall, 0.22, z, 0.06, 0.5, 0.06)
        box(o, hx + 0.36, 0.22, z, 0.06, 0.5, 0.06)
    for y in (-1.1, -0.65, -0.2):
        box(o, wall - 0.08, y, 0.0, 0.2, 0.04, 0.6)
    return o.text()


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
        # v runs from 0 at the floor to 1 at the rim (the shading up the wall follows it).
        a = o.vertex((x0, 0.0, z0), (u0, 1.0), (nx, 0, nz))
        b = o.vertex((x1, 0.0, z1), (u1, 1.0), (nx, 0, nz))
        c = o.vertex((x1, -POOL_DEPTH, z1), (u1, 0.0), (nx, 0, nz))
        d = o.vertex((x0, -POOL_DEPTH, z0), (u0, 0.0), (nx, 0, nz))
        o.face(a, c, b)
        o.face(a, d, c)
    return o.text()


def pool_template(name, rim_points, size):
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
    cover, end, hint, morpher = pool_parts(name)
    morpher["Id"] = 3
    return {"Class": "Template", "Root": {
        "Name": name,
        "Components": [
            {"Class": "PoolController", "Id": 1, "ShapeMorpher": 3, "PoolFillingController": 2,
             "PoolTopRenderer": 20, "PoolBottomRenderer": 21, "PoolSidesRenderer": 22, "DiggingTutorial": 25,
             "ConcreteController": 4, "PaintController": 5},
            {"Class": "ConcreteController", "Id": 4, "PoolBottomRenderer": 21, "PoolSidesRenderer": 22},
            tiles.pool_paint_controller(5, 21, 22),
            {"Class": "PoolFillingController", "Id": 2, "fillSettings": "Settings/PoolFillingSettings",
             "poolWaterPlane": 14},
            morpher,
        ],
        "Children": [
            part("Ground", shown(name + "/Ground", "Grass", casts=False)),
            # The dirt that is dug; the tiles below appear when digging ends.
            cover,
            end,
            hint,
            # Dug earth until the concrete sets; the floor is on the tile tool's layer.
            part("PoolSides", shown(name + "/Sides", "PitWallEarth", renderer_id=22), active=False),
            dict(part("PoolBottom", shown(name + "/Bottom", "PitFloorEarth", renderer_id=21, casts=False), active=False),
                 Layer=tiles.TILE_LAYER),
            # The stones round the rim, hidden until an edge style is chosen.
            edges.pool_edge_tiles(name, *size),
            part("Ladder", shown(name + "/Ladder", "Chrome")),
            part("Water", shown(name + "/Water", "Water"), 14, active=False),
            part("EdgeOutline", [
                {"Class": "LineRenderer", "Id": 30, "Enabled": False, "Loop": True, "StartWidth": 0.08,
                 "EndWidth": 0.08, "Materials": ["Materials/Outline"], "UseWorldSpace": False, "Positions": outline},
                {"Class": "PoolEdgeOutline", "lineRenderer": 30}]),
        ]}}


def write_pool_models():
    for name, (hx, hz, r) in POOLS.items():
        pts = rim(hx, hz, r)
        write("Models/%s/Ground.obj" % name, ground_with_opening(pts))
        write("Models/%s/Sides.obj" % name, pit(pts))
        # The floor's texture coordinates span 0..1 over the pool's longer side: the concrete's grid.
        write("Models/%s/Bottom.obj" % name, flat_polygon(name + "Bottom", pts, -POOL_DEPTH, 2 * max(hx, hz)))
        write("Models/%s/Water.obj" % name, flat_polygon(name + "Water", pts, 0.0, 2 * max(hx, hz)))
        write("Models/%s/Ladder.obj" % name, ladder(hx))


def write_pool_assets():
    """Returns the locator entries (asset path, address) of the pools."""
    write_json("Settings/PoolFillingSettings.json", {
        "Class": "PoolFillingSettings", "fillTime": 3.0, "fillDelay": 0.5,
        "fillStartYPos": -POOL_DEPTH + 0.1, "fillEndYPos": -0.25, "fillEase": "InOutSine",
        "poolFillingHaptic": {"oneTime": False, "hapticType": "SoftImpact", "delay": 150.0}})
    entries = []
    for name in POOLS:
        # A level names its pool by an inventory item; the item is the address under which the
        # resource locator finds the pool asset.
        address = "Data/Inventory/Items/" + name
        write_json(address + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name, "Icon": "Textures/Saga/Pool" + name})
        hx, hz, r = POOLS[name]
        write_json("Models/%s/%s.json" % (name, name), pool_template(name, rim(hx, hz, r), (hx, hz, r)))
        write_json("Data/Pools/%s.json" % name,
                   {"Class": "PoolObject", "Address": address, "PoolController": "Models/%s/%s" % (name, name)})
        entries.append(("Data/Pools/" + name, address))
    return entries
