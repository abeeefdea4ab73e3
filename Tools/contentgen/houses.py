"""The houses: models (walls and roof as two sub-meshes), templates and the house assets, and the
street props (trees, mailbox)."""
from .common import write, write_json
from .materials import HOUSES, shown
from .models import Obj, box, gable_roof, pyramid_roof


def house_models():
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


def house_template(name):
    return {"Class": "Template", "Root": {
        "Name": name,
        "Components": [{"Class": "HouseController", "PoolHolder": 3}],
        "Children": [{"Name": "Model", "Components": shown("Houses/" + name, HOUSES[name], "Roof")},
                     {"Name": "PoolHolder", "Id": 3}]}}


def write_house_models():
    for name, text in house_models().items():
        write("Models/Houses/%s.obj" % name, text)
    write("Models/Street/Tree.obj", tree())
    write("Models/Street/Mailbox.obj", mailbox())


def write_house_assets():
    """Returns the locator entries (asset path, address) of the houses."""
    entries = []
    for name in HOUSES:
        address = "Data/Inventory/Items/" + name
        write_json(address + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name})
        write_json("Models/Houses/%sTemplate.json" % name, house_template(name))
        write_json("Data/Houses/%s.json" % name,
                   {"Class": "House", "Address": address, "HouseController": "Models/Houses/%sTemplate" % name})
        entries.append(("Data/Houses/" + name, address))
    return entries
