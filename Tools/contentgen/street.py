"""The street round the yard: the lawns beyond it, the pavements and the road behind the
houses, the houses across the road, fences, hedges, flower beds and trees. Models under
Models/Street, placed by each level's street scene."""
import random

from .common import write
from .materials import shown
from .models import GROUND_HALF, Model, box, sphere

# The road runs along X behind the houses: pavement, kerb, road, kerb, pavement.
ROAD_NEAR, ROAD_FAR = -17.0, -23.0
PAVEMENT = 2.0
REACH = 90.0  # how far the lawns go


def ground_quad(o, x0, z0, x1, z1, y, scale):
    """A flat rectangle facing up, texture coordinates in world units / scale."""
    ids = [o.vertex((x, y, z), (x / scale + 0.5, z / scale + 0.5), (0, 1, 0))
           for x, z in ((x0, z0), (x0, z1), (x1, z1), (x1, z0))]
    o.face(ids[0], ids[1], ids[2])
    o.face(ids[0], ids[2], ids[3])


def surroundings():
    """Lawn all round the yard (the yard's own ground has the pool's opening), the pavements
    and the road; sub-meshes lawn, paving, road, kerb."""
    o = Model("Surroundings", ("Lawn", "Paving", "Road", "Kerb"))
    h, r = GROUND_HALF, REACH
    o.material("Lawn")
    # Four pieces round the yard square, so nothing lies over the pit.
    for x0, z0, x1, z1 in ((-r, -r, r, ROAD_FAR - PAVEMENT), (-r, ROAD_NEAR + PAVEMENT, -h, r), (h, ROAD_NEAR + PAVEMENT, r, r),
                           (-h, h, h, r)):
        ground_quad(o, x0, z0, x1, z1, 0.0, 6.0)
    o.material("Lawn")
    ground_quad(o, -h, ROAD_NEAR + PAVEMENT, h, -h, 0.0, 6.0)
    o.material("Paving")
    ground_quad(o, -r, ROAD_NEAR, r, ROAD_NEAR + PAVEMENT, 0.04, 1.0)
    ground_quad(o, -r, ROAD_FAR - PAVEMENT, r, ROAD_FAR, 0.04, 1.0)
    o.material("Road")
    # The road's texture runs along its length (v along X), the centre line in the middle.
    ids = [o.vertex((x, 0.01, z), (u, x / 4.0), (0, 1, 0))
           for x, z, u in ((-r, ROAD_FAR, 0.0), (-r, ROAD_NEAR, 1.0), (r, ROAD_NEAR, 1.0), (r, ROAD_FAR, 0.0))]
    o.face(ids[0], ids[1], ids[2])
    o.face(ids[0], ids[2], ids[3])
    o.material("Kerb")
    for z in (ROAD_NEAR, ROAD_FAR):
        box(o, 0, 0.06, z, 2 * r, 0.12, 0.18)
    return o.text()


def picket_fence(length=6.0):
    """A white picket fence along X from 0 to `length`: two rails and pointed-top pickets."""
    o = Model("Fence", ("Fence",))
    for y in (0.3, 0.75):
        box(o, length / 2, y, 0, length, 0.08, 0.05)
    x = 0.1
    while x < length:
        box(o, x, 0.48, 0.04, 0.1, 0.96, 0.03)
        box(o, x, 1.0, 0.04, 0.07, 0.08, 0.03)
        x += 0.24
    for x in (0.0, length):
        box(o, x, 0.55, 0, 0.12, 1.1, 0.12)
    return o.text()


def hedge(length=5.0):
    """A clipped hedge along X: a soft box with rounded blobs along its top."""
    o = Model("Hedge", ("Hedge",))
    box(o, length / 2, 0.45, 0, length, 0.9, 0.7)
    x = 0.35
    while x < length:
        sphere(o, x, 0.9, 0, 0.4, 0.22, 0.38, rings=4, segments=8)
        x += 0.6
    return o.text()


def flower_bed(length=3.0, seed=0):
    """A raised bed of soil with a timber edge and rows of flowers in three colours."""
    rng = random.Random(seed)
    o = Model("FlowerBed", ("Fence", "Soil", "Leaves", "FlowerPink", "FlowerYellow", "FlowerWhite"))
    o.material("Fence")
    box(o, length / 2, 0.1, 0, length + 0.1, 0.2, 0.9)
    o.material("Soil")
    box(o, length / 2, 0.22, 0, length - 0.1, 0.06, 0.75)
    x = 0.25
    while x < length - 0.1:
        for z in (-0.2, 0.18):
            o.material("Leaves")
            sphere(o, x, 0.32, z, 0.16, 0.1, 0.16, rings=3, segments=6)
            o.material(rng.choice(("FlowerPink", "FlowerYellow", "FlowerWhite")))
            sphere(o, x + rng.uniform(-0.05, 0.05), 0.44, z, 0.09, rings=3, segments=6)
        x += 0.32
    return o.text()


def write_street_models():
    write("Models/Street/Surroundings.obj", surroundings())
    write("Models/Street/Fence.obj", picket_fence())
    write("Models/Street/Hedge.obj", hedge())
    write("Models/Street/FlowerBed.obj", flower_bed())


def thing(name, mesh, materials, position, yaw=0.0, scale=None, casts=True):
    o = {"Name": name, "Position": [round(c, 2) for c in position], "Components": shown(mesh, *materials, casts=casts)}
    if yaw:
        o["Rotation"] = {"Euler": [0.0, yaw, 0.0]}
    if scale is not None:
        o["Scale"] = [scale, scale, scale]
    return o


# The houses across the road: model, walls, roof, door.
ACROSS = [("HouseL", "WallSage", "RoofRed", "DoorBlue"), ("HouseGable", "WallBlue", "RoofSlate", "DoorRed"),
          ("HouseTower", "WallCream", "Roof", "DoorGreen"), ("HouseGable", "WallBrick", "Roof", "DoorBlue")]


def street_objects(number):
    """The scenery of level `number`'s street: its own mix of trees, houses across the road and
    beds, always with the lawns, road, fences and hedges."""
    rng = random.Random(200 + number)
    out = [thing("Surroundings", "Street/Surroundings", ["Lawn", "Paving", "Road", "Kerb"], (0, 0, 0), casts=False)]
    # Houses across the road face the yard over it; their models stand 9 units behind their origin.
    for i, x in enumerate((-13.0, 0.0, 13.0)):
        model, wall, roof, door = ACROSS[(i + number) % len(ACROSS)]
        out.append(thing("HouseAcross%d" % i, "Houses/" + model, [wall, roof, "Trim", door, "Glass", "Chimney"],
                         (x, 0, ROAD_FAR - PAVEMENT - 5.0 + 9.0 - 2.5)))
    # Trees along both pavements and at the yard's back corners.
    spots = [(-7.0, -15.8), (8.0, -15.8), (-15.0, -15.8), (16.0, -15.8), (-6.5, -26.0), (6.5, -26.0), (-5.4, -2.2), (5.4, -2.6)]
    for i, (x, z) in enumerate(spots):
        kind = "Street/Tree" if (i + number) % 3 else "Street/TreePine"
        leaves = "Leaves" if (i + number) % 2 else "LeavesDark"
        out.append(thing("Tree%d" % i, kind, ["Bark", leaves], (x + rng.uniform(-0.4, 0.4), 0, z + rng.uniform(-0.3, 0.3)),
                         yaw=round(rng.uniform(0, 360), 1), scale=round(rng.uniform(0.9, 1.25), 2)))
    # The fence from the house's sides out to the yard's edge, a hedge along each side of the yard.
    for side in (-1, 1):
        for k in range(2):
            x = side * (4.6 + 6.0 * k) if side > 0 else side * (4.6 + 6.0 * (k + 1))
            out.append(thing("Fence%d%d" % (side + 1, k), "Street/Fence", ["Fence"], (x, 0, -6.8)))
        for k in range(4):
            out.append(thing("Hedge%d%d" % (side + 1, k), "Street/Hedge", ["Hedge"], (side * 14.6, 0, -6.5 + 5.2 * k), yaw=90.0))
    # Beds along the fence beside the house and in the lawn's near corners.
    for i, (x, z, yaw) in enumerate(((-8.6, -6.1, 0.0), (5.6, -6.1, 0.0), (-6.2, 5.0, 0.0), (3.2, 5.0, 0.0))):
        out.append(thing("FlowerBed%d" % i, "Street/FlowerBed",
                         ["Fence", "Soil", "Leaves", "FlowerPink", "FlowerYellow", "FlowerWhite"], (x, 0, z), yaw=yaw))
    return out
