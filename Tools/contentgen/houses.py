"""The houses: models (walls and roof as two sub-meshes), templates and the house assets, and the
street props (trees, mailbox)."""
from .common import write, write_json
from .materials import HOUSE_SLOTS, HOUSES, house_materials, shown
from .models import Model, Obj, box, gable_roof, pyramid_roof, sphere
from . import decoration


def window(o, x, y, face_z, w=1.0, h=1.1):
    """A framed window with a cross bar and a sill on a wall facing +Z at face_z."""
    o.material("Glass")
    box(o, x, y, face_z + 0.01, w, h, 0.04)
    o.material("Trim")
    t, d = 0.09, 0.1
    z = face_z + d / 2
    box(o, x, y + h / 2, z, w + 2 * t, t, d)
    box(o, x, y - h / 2, z, w + 2 * t, t, d)
    box(o, x - w / 2, y, z, t, h, d)
    box(o, x + w / 2, y, z, t, h, d)
    box(o, x, y, z - 0.02, 0.05, h, 0.06)
    box(o, x, y, z - 0.02, w, 0.05, 0.06)
    box(o, x, y - h / 2 - t, face_z + 0.1, w + 0.4, 0.07, 0.2)


def door(o, x, face_z, w=1.0, h=2.1, porch=True):
    """A door with its frame, a step and a small porch roof on brackets."""
    o.material("Door")
    box(o, x, h / 2 + 0.16, face_z + 0.03, w, h, 0.06)
    o.material("Trim")
    t, d = 0.1, 0.12
    box(o, x, h + 0.16 + t / 2, face_z + d / 2, w + 2 * t, t, d)
    box(o, x - w / 2 - t / 2, (h + 0.16) / 2, face_z + d / 2, t, h + 0.16, d)
    box(o, x + w / 2 + t / 2, (h + 0.16) / 2, face_z + d / 2, t, h + 0.16, d)
    box(o, x + w * 0.35, 0.16 + h * 0.48, face_z + 0.09, 0.08, 0.08, 0.06)
    box(o, x, 0.08, face_z + 0.45, w + 0.9, 0.16, 0.9)
    if porch:
        box(o, x, h + 0.5, face_z + 0.5, w + 1.0, 0.1, 1.0)
        for side in (-1, 1):
            box(o, x + side * (w / 2 + 0.35), h + 0.34, face_z + 0.2, 0.08, 0.22, 0.4)


def chimney(o, x, z, base, top):
    o.material("Chimney")
    box(o, x, (base + top) / 2, z, 0.6, top - base, 0.6)
    o.material("Trim")
    box(o, x, top + 0.05, z, 0.72, 0.1, 0.72)


def flat_roof(o, cx, top, cz, sx, sz):
    """A shallow roof slab with an overhang and a pale fascia under its edge."""
    o.material("Roof")
    box(o, cx, top + 0.15, cz, sx + 0.8, 0.3, sz + 0.8)
    o.material("Trim")
    box(o, cx, top - 0.02, cz, sx + 0.7, 0.08, sz + 0.7)


def house_models():
    """Three houses, each behind the garden (towards -Z of the house's origin), their back
    (doors, windows, porch) facing the garden; sub-meshes in HOUSE_SLOTS order."""
    out = {}
    o = Model("HouseGable", HOUSE_SLOTS)
    o.material("Walls")
    box(o, 0, 1.75, -9, 8, 3.5, 5)
    o.material("Roof")
    gable_roof(o, 0, 3.5, -9, 8, 5, 2.2, overhang=0.5)
    chimney(o, 2.6, -10.0, 3.5, 6.4)
    door(o, -2.2, -6.5)
    for x in (0.6, 2.8):
        window(o, x, 1.95, -6.5)
    out["HouseGable"] = o.text()

    o = Model("HouseL", HOUSE_SLOTS)
    o.material("Walls")
    box(o, -2, 1.5, -9, 8, 3, 4)
    box(o, 3.5, 1.5, -6.5, 3, 3, 5)
    flat_roof(o, -2, 3.0, -9, 8, 4)
    flat_roof(o, 3.5, 3.05, -6.5, 3, 5)
    chimney(o, -4.5, -9.5, 3.0, 4.6)
    door(o, -1.0, -7.0)
    for x in (-4.4, -2.8):
        window(o, x, 1.7, -7.0)
    window(o, 3.5, 1.7, -4.0, w=1.4)
    out["HouseL"] = o.text()

    o = Model("HouseTower", HOUSE_SLOTS)
    o.material("Walls")
    box(o, 0, 3, -9.5, 5, 6, 5)
    o.material("Roof")
    pyramid_roof(o, 0, 6, -9.5, 5, 5, 2.5)
    chimney(o, -1.4, -10.2, 6.5, 8.2)
    door(o, -1.0, -7.0)
    window(o, 1.2, 1.7, -7.0)
    for x in (-1.2, 1.2):
        window(o, x, 4.4, -7.0)
    o.material("Trim")
    box(o, 0, 3.2, -6.95, 5.1, 0.12, 0.12)
    out["HouseTower"] = o.text()
    return out


def tree(kind=0):
    """A trunk under a rounded canopy of a few overlapping blobs (toon-shaded)."""
    o = Model("Tree%d" % kind, ("Bark", "Leaves"))
    o.material("Bark")
    box(o, 0, 0.9, 0, 0.3, 1.8, 0.3)
    o.material("Leaves")
    if kind == 0:
        sphere(o, 0, 2.4, 0, 1.25, 1.1, 1.25)
        sphere(o, 0.55, 2.0, 0.3, 0.8)
        sphere(o, -0.5, 2.1, -0.35, 0.85)
        sphere(o, 0.1, 3.2, 0.05, 0.75)
    else:
        # A cone of stacked blobs, narrower upwards.
        for i, (r, y) in enumerate(((1.2, 1.9), (0.95, 2.7), (0.65, 3.4), (0.35, 3.95))):
            sphere(o, 0, y, 0, r, 0.55, r, rings=5, segments=9)
    return o.text()


def mailbox():
    o = Obj("Mailbox")
    o.material("Post")
    box(o, 0, 0.5, 0, 0.12, 1.0, 0.12)
    o.material("Box")
    box(o, 0, 1.1, 0, 0.35, 0.3, 0.55)
    return o.text()


def house_template(name):
    return {"Class": "Template", "Root": {
        "Name": name,
        "Components": [{"Class": "HouseController", "PoolHolder": 3, "EdgeMakingController": 4, "DecorationsController": 5},
                       {"Class": "EdgeMakingController", "Id": 4}],
        "Children": [{"Name": "Model", "Components": shown("Houses/" + name, *house_materials(name))},
                     {"Name": "PoolHolder", "Id": 3}, decoration.house_controller_child(5)]}}


def write_house_models():
    for name, text in house_models().items():
        write("Models/Houses/%s.obj" % name, text)
    write("Models/Street/Tree.obj", tree(0))
    write("Models/Street/TreePine.obj", tree(1))
    write("Models/Street/Mailbox.obj", mailbox())


def write_house_assets():
    """Returns the locator entries (asset path, address) of the houses."""
    entries = []
    for name in HOUSES:
        address = "Data/Inventory/Items/" + name
        write_json(address + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name})
        write_json("Models/Houses/%sTemplate.json" % name, house_template(name))
        write_json("Data/Houses/%s.json" % name,
                   {"Class": "House", "Address": address, "HouseController": "Models/Houses/%sTemplate" % name,
                    "DecorationCategoryPositions": decoration.house_places(name)})
        entries.append(("Data/Houses/" + name, address))
    return entries
