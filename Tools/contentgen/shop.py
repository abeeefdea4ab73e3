"""The shop: its items in three tabs (Pool, Yard, Props) with icons and prices, the item button,
the shop screen over the showroom, and the showroom itself, a yard east of the garden where
every bought item stands and the camera zooms onto a new one as it pops in."""
import math

from .common import write, write_json
from .materials import material, shown
from .models import Model, box, sphere
from . import sprites
from .saga import SHOP_CAMERA, MAP_CAMERA, IDS as SAGA_IDS
from .ui import INK, PANEL, RESET, button, image, label, rect, stretch, text

ORIGIN = [90.0, 0.0, 0.0]
CAMERA_POSITION = [0.0, 13.0, -8.0]
CAMERA_EULER = [47.0, 0.0, 0.0]
CAMERA_FOV = 50.0
ITEMS = "Data/Inventory/Items/Shop"
SCENE_ITEMS = "Data/Shop/Scene/"
ICONS = "Textures/Shop/"
BUTTON_TEMPLATE = "UI/ShopItemButton"
TAB_ON, TAB_OFF = "Textures/Shop/TabOn", "Textures/Shop/TabOff"
TAB_PANEL = "#D5F0F7"

IDS = {"Canvas": 872, "Screen": 873, "Close": 874, "Holder": 875, "SceneSettings": 878, "Burst": 879, "Model": 880}

# (category, [(item, price, position in the showroom, materials)]); the cheapest item costs no
# more than the first level's pay-out.
CATEGORIES = [
    ("Pool", [("PoolRing", 50, (1.3, 0.0, 9.6), ("RingRed", "RingWhite")),
              ("DivingBoard", 150, (-3.9, 0.0, 10.0), ("Kerb", "BoardBlue")),
              ("Slide", 300, (3.9, 0.0, 10.8), ("SlideYellow", "Chrome"))]),
    ("Yard", [("Parasol", 80, (-4.6, 0.0, 14.2), ("ParasolRed", "Chrome")),
              ("Lounger", 200, (-1.6, 0.0, 14.4), ("Fence", "BoardBlue")),
              ("Palm", 400, (5.8, 0.0, 14.6), ("Bark", "Leaves"))]),
    ("Props", [("Flamingo", 60, (-6.2, 0.0, 8.2), ("FlamingoPink", "Kerb")),
               ("Lantern", 120, (1.8, 0.0, 14.8), ("MailboxPost", "LanternGlow")),
               ("Barbecue", 250, (5.6, 0.0, 7.2), ("TruckWheel", "Coals"))]),
]


def all_items():
    return [item for _, items in CATEGORIES for item in items]


# --- models -------------------------------------------------------------------------------------

def item_model(name, mats):
    o = Model("Shop" + name, mats)
    a, b = mats
    if name == "PoolRing":
        for i in range(12):
            t = 2 * math.pi * i / 12
            o.material(a if i % 2 else b)
            sphere(o, 0.7 * math.cos(t), 0.12, 0.7 * math.sin(t), 0.26, rings=4, segments=8)
    elif name == "DivingBoard":
        o.material(a)
        box(o, 0.0, 0.35, 0.0, 0.8, 0.7, 0.9)
        o.material(b)
        box(o, 1.2, 0.78, 0.0, 2.6, 0.12, 0.6)
    elif name == "Slide":
        o.material(b)
        for x in (-0.35, 0.35):
            box(o, x + 0.9, 1.0, 0.5, 0.08, 2.0, 0.08)
        o.material(a)
        for i in range(8):
            box(o, 0.9 - i * 0.32, 1.9 - i * 0.24, 0.5, 0.34, 0.14, 0.8)
    elif name == "Parasol":
        o.material(b)
        box(o, 0.0, 1.2, 0.0, 0.08, 2.4, 0.08)
        o.material(a)
        sphere(o, 0.0, 2.35, 0.0, 1.5, 0.35, 1.5, rings=4, segments=12)
    elif name == "Lounger":
        o.material(a)
        box(o, 0.0, 0.25, 0.0, 0.8, 0.1, 2.0)
        for x in (-0.35, 0.35):
            for z in (-0.9, 0.9):
                box(o, x, 0.12, z, 0.08, 0.25, 0.08)
        o.material(b)
        box(o, 0.0, 0.36, 0.2, 0.7, 0.12, 1.4)
        box(o, 0.0, 0.62, -0.8, 0.7, 0.5, 0.14)
    elif name == "Palm":
        o.material(a)
        for i in range(7):
            box(o, 0.05 * i, 0.25 + i * 0.5, 0.0, 0.32 - 0.02 * i, 0.5, 0.32 - 0.02 * i)
        o.material(b)
        for i in range(6):
            t = 2 * math.pi * i / 6
            sphere(o, 0.3 + 0.9 * math.cos(t), 3.6, 0.9 * math.sin(t), 0.9, 0.14, 0.35, rings=3, segments=8)
        sphere(o, 0.3, 3.75, 0.0, 0.4, rings=4, segments=8)
    elif name == "Flamingo":
        o.material(b)
        for x in (-0.1, 0.1):
            box(o, x, 0.45, 0.0, 0.05, 0.9, 0.05)
        o.material(a)
        sphere(o, 0.0, 1.05, 0.0, 0.32, 0.25, 0.5, rings=5, segments=10)
        box(o, 0.0, 1.45, 0.35, 0.08, 0.7, 0.08)
        sphere(o, 0.0, 1.82, 0.42, 0.14, rings=4, segments=8)
    elif name == "Lantern":
        o.material(a)
        box(o, 0.0, 0.9, 0.0, 0.1, 1.8, 0.1)
        o.material(b)
        sphere(o, 0.0, 1.95, 0.0, 0.28, rings=5, segments=10)
    elif name == "Barbecue":
        o.material(a)
        for x, z in ((-0.3, -0.3), (0.3, -0.3), (0.0, 0.35)):
            box(o, x, 0.35, z, 0.06, 0.7, 0.06)
        sphere(o, 0.0, 0.8, 0.0, 0.5, 0.3, 0.5, rings=4, segments=12)
        o.material(b)
        box(o, 0.0, 1.06, 0.0, 0.62, 0.04, 0.62)
    return o.text()


def showroom_model():
    """The showroom yard: a lawn, a small pool with its coping, a hedge behind."""
    o = Model("Showroom", ("Lawn", "Kerb", "ShowWater", "Hedge"))
    o.material("Lawn")
    box(o, 0.0, -0.05, 10.0, 80.0, 0.1, 80.0)
    o.material("ShowWater")
    box(o, 0.0, 0.01, 10.0, 5.6, 0.02, 3.6)
    o.material("Kerb")
    for z in (7.95, 12.05):
        box(o, 0.0, 0.06, z, 6.4, 0.12, 0.5)
    for x in (-3.05, 3.05):
        box(o, x, 0.06, 10.0, 0.5, 0.12, 3.6)
    o.material("Hedge")
    box(o, 0.0, 0.5, 17.5, 22.0, 1.0, 0.8)
    return o.text()


# --- sprites ------------------------------------------------------------------------------------

def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def box2(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def band(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= w
    return inside


def icon(name, size=96):
    """Each item drawn flat on a soft round backdrop (image rows grow downwards)."""
    c = size / 2
    back = [(sprites.circle(c, c, size * 0.47), (236, 247, 250, 255))]
    red, white, blue, yellow = (232, 72, 72, 255), (255, 255, 255, 255), (58, 150, 220, 255), (246, 200, 60, 255)
    grey, dark, green, brown, pink = (170, 178, 186, 255), (60, 62, 70, 255), (76, 168, 70, 255), (130, 90, 55, 255), (242, 120, 170, 255)
    layers = {
        "PoolRing": [(lambda x, y: 18 <= math.hypot(x - c, y - c) <= 34, white),
                     (lambda x, y: 18 <= math.hypot(x - c, y - c) <= 34 and (int((math.atan2(y - c, x - c) + math.pi) / (math.pi / 4)) % 2), red)],
        "DivingBoard": [(box2(14, 50, 36, 78), grey), (box2(30, 46, 84, 54), blue), (box2(10, 76, 86, 84), (90, 190, 240, 255))],
        "Slide": [(band(28, 20, 28, 80, 3), grey), (band(40, 20, 40, 80, 3), grey), (band(34, 22, 80, 76, 7), yellow)],
        "Parasol": [(lambda x, y: math.hypot(x - c, y - 44) <= 34 and y <= 44, red),
                    (lambda x, y: math.hypot(x - c, y - 44) <= 34 and y <= 44 and abs(x - c) < 6, white), (box2(46, 44, 50, 84), grey)],
        "Lounger": [(band(18, 62, 62, 62, 5), blue), (band(62, 62, 80, 40, 5), blue), (box2(22, 66, 26, 80), grey), (box2(58, 66, 62, 80), grey)],
        "Palm": [(band(48, 84, 52, 38, 4), brown)] + [(ellipse(c + 18 * math.cos(t), 34 + 10 * math.sin(t), 16, 6), green)
                                                       for t in (0.3, 2.8, -0.6, -2.5)],
        "Flamingo": [(band(44, 64, 44, 86, 2), dark), (ellipse(46, 56, 20, 12), pink), (band(58, 52, 60, 24, 4), pink), (sprites.circle(62, 22, 7), pink)],
        "Lantern": [(box2(45, 40, 51, 86), dark), (sprites.circle(48, 30, 17), (255, 236, 140, 255)), (sprites.circle(48, 30, 9), yellow)],
        "Barbecue": [(band(34, 60, 26, 86, 2.5), dark), (band(62, 60, 70, 86, 2.5), dark),
                     (lambda x, y: math.hypot(x - c, y - 44) <= 26 and y >= 44, dark), (box2(24, 40, 72, 46), red)],
    }[name]
    return sprites._shape(size, size, back + layers)


def tab_sprite(colour, size=96):
    return sprites._shape(size, size, [(sprites.rounded_rect(size, size, 22), colour)])


# --- the screen ---------------------------------------------------------------------------------

def button_template():
    """An item of a tab: its icon, then its price and padlock until bought, a tick after."""
    price = {"Name": "Price", "Id": 4, "Components": [rect(pos=(0, -120), size=(240, 70))], "Children": [
        {"Name": "PriceCoin", "Components": [rect(pos=(-70, 0), size=(58, 58)), image("Textures/UI/Coin", raycast=False)]},
        {"Name": "PriceText", "Components": [rect(pos=(25, 0), size=(140, 70)), dict(text("0", 46, INK, "MiddleLeft"), Id=6)]}]}
    return {"Class": "Template", "Root": {"Name": "ShopItem", "Components": [
        rect(size=(290, 340)), image(sprites.PANEL, "#FFFFFF"), {"Class": "Button", "Id": 1}, {"Class": "Dugme"},
        {"Class": "ShopItemButton", "button": 1, "propImage": 2, "lockObject": 3, "priceObject": 4, "collectedObject": 5, "priceText": 6}],
        "Children": [
            {"Name": "Icon", "Components": [rect(pos=(0, 30), size=(220, 220)), dict(image(raycast=False, PreserveAspect=True), Id=2)]},
            {"Name": "Lock", "Id": 3, "Components": [rect(pos=(105, 135), size=(64, 64)), image("Textures/UI/Padlock", INK, raycast=False)]},
            price,
            {"Name": "Collected", "Id": 5, "Active": False, "Components": [rect(pos=(0, -120), size=(76, 76)),
                                                                          image("Textures/UI/PhaseDone", raycast=False)]}]}}


def shop_screen():
    """The shop over the showroom: three tabs along the top of a panel in the lower half, each
    with its items' buttons, and Close, which shows the map again."""
    tabs, panels = [], []
    for i, (category, _) in enumerate(CATEGORIES):
        tabs.append({"Name": category + "Tab", "Components": [
            rect(pos=(-320 + 320 * i, 400), size=(300, 110)), image(TAB_OFF, "#FFFFFF"), {"Class": "Button"}, {"Class": "Dugme"},
            {"Class": "TabButton"}], "Children": [label(category + "Label", category, 50, (0, 0), width=280)]})
        panels.append({"Name": category + "Panel", "Components": [
            rect(pos=(0, -60), size=(980, 760)), image(sprites.PANEL, TAB_PANEL, raycast=False),
            {"Class": "ShopTabPanel", "category": category, "contentHolder": IDS["Holder"] + i}],
            "Children": [{"Name": "Items", "Components": [
                dict(stretch(), Id=IDS["Holder"] + i), {"Class": "GridLayoutGroup", "CellSize": [290, 340], "Spacing": [25, 25], "PaddingTop": 40,
                            "ChildAlignment": "UpperCenter", "Constraint": "FixedColumnCount", "ConstraintCount": 3}]}]})
    close = button("Close", rect(pos=(455, 470), size=(120, 120)), sprites.DISK, RESET, id_=IDS["Close"],
                   children=[label("CloseText", "X", 60, (0, 2), width=100, color="#FFFFFF")],
                   extra=[{"Class": "ScreenToggleButton", "screen": IDS["Screen"]},
                          {"Class": "ScreenToggleButton", "screen": SAGA_IDS["Screen"]}], analytics="ShopClose")
    close["Components"][2]["OnClick"] = [{"Target": SAGA_IDS["MapCamera"], "Method": "TurnOn"}]
    panel = {"Name": "ShopPanel", "Components": [
        rect((0.5, 0), pos=(0, 40), size=(1040, 1000), pivot=(0.5, 0)), image(sprites.PANEL, PANEL),
        {"Class": "TabGroup", "SelectedTabBackground": TAB_ON, "DeselectedTabBackground": TAB_OFF}],
        "Children": [{"Name": "Tabs", "Components": [stretch()], "Children": tabs},
                     {"Name": "Panels", "Components": [stretch()], "Children": panels}, close]}
    return {"Name": "ShopScreen", "Components": [
        stretch(), {"Class": "Canvas", "Id": IDS["Canvas"], "OverrideSorting": True, "SortingOrder": 40, "Enabled": False},
        {"Class": "ShopScreen", "Id": IDS["Screen"], "Canvas": IDS["Canvas"]}],
        # The showroom shows through the top; taps there reach nothing under the shop.
        "Children": [{"Name": "ShopBlocker", "Components": [stretch(), image(color="#0A25300C")]}, panel]}


# --- the showroom -------------------------------------------------------------------------------

def zoom_pose(position):
    x, y, z = (o + p for o, p in zip(ORIGIN, position))
    return {"Position": [round(x, 3), round(y + 4.6, 3), round(z - 6.4, 3)], "Rotation": [35.0, 0.0, 0.0], "FieldOfView": 45.0}


def showroom():
    models, settings = [], []
    for k, (name, _, position, mats) in enumerate(all_items()):
        models.append({"Name": "Shop" + name, "Id": IDS["Model"] + k, "Position": list(position), "Components": shown("Shop/" + name, *mats)})
        settings.append({"Key": SCENE_ITEMS + name, "Value": {"ZoomData": zoom_pose(position), "ShopItemModel": IDS["Model"] + k,
                                                              "ModelsToHide": []}})
    burst = {"Name": "ItemBurst", "Position": [0.0, 1.0, 11.0], "Components": [
        {"Class": "ParticleSystem", "Id": IDS["Burst"],
         "main": {"duration": 0.2, "looping": False, "playOnAwake": False, "startLifetime": {"min": 0.6, "max": 1.0},
                  "startSpeed": {"min": 3.0, "max": 6.0}, "startSize": {"min": 0.12, "max": 0.25}, "startColor": "#FFE27A",
                  "startColorMax": "#FF7AB0", "gravityModifier": 1.0, "simulationSpace": "World", "maxParticles": 48},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
         "shape": {"type": "Sphere", "radius": 0.5}},
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/ShopSparkle"]}]}
    return {"Name": "Showroom", "Position": ORIGIN, "Components": [
        {"Class": "ShopItemSceneSettings", "Id": IDS["SceneSettings"], "shopItemSettings": settings},
        {"Class": "LidoroShopSceneController", "ItemBoughtParticleSystem": IDS["Burst"], "ShopUI": IDS["Screen"],
         "ShopItemSceneSettings": IDS["SceneSettings"]}],
        "Children": [{"Name": "ShowroomYard", "Components": shown("Shop/Showroom", "Lawn", "Kerb", "ShowWater", "Hedge", casts=False)},
                     burst] + garden() + models}


def garden():
    """What the showroom yard has before anything is bought: trees along the hedge, beds."""
    out = []
    for i, (x, z) in enumerate(((-9.5, 16.0), (-7.5, 17.2), (8.0, 16.8), (10.0, 15.6), (-10.5, 11.0), (10.8, 10.2))):
        out.append({"Name": "ShowTree%d" % i, "Position": [x, 0.0, z], "Scale": [0.9, 0.9, 0.9],
                    "Components": shown("Street/Tree" if i % 2 else "Street/TreePine", "Bark", "Leaves" if i % 3 else "LeavesDark")})
    for i, (x, z) in enumerate(((-2.5, 16.6), (2.5, 16.6))):
        out.append({"Name": "ShowBed%d" % i, "Position": [x, 0.0, z],
                    "Components": shown("Street/FlowerBed", "Fence", "Soil", "Leaves", "FlowerPink", "FlowerYellow", "FlowerWhite")})
    return out


def camera_object():
    position = [round(o + p, 3) for o, p in zip(ORIGIN, CAMERA_POSITION)]
    return {"Name": "Shop Camera", "Position": position, "Rotation": {"Euler": CAMERA_EULER}, "Components": [
        {"Class": "VirtualCamera", "Priority": 10, "FieldOfView": CAMERA_FOV},
        {"Class": "ManagedCamera", "Id": SAGA_IDS["ShopCamera"], "Address": SHOP_CAMERA}]}


def write_shop_assets():
    for name, price, _, mats in all_items():
        write_json(ITEMS + name + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name, "Icon": ICONS + name})
        write_json(SCENE_ITEMS + name + ".json", {"Class": "ShopItem", "UniqueId": name, "Cost": price})
        write(ICONS + name + ".png", icon(name), binary=True)
        write("Models/Shop/%s.obj" % name, item_model(name, mats))
    write("Models/Shop/Showroom.obj", showroom_model())
    write(TAB_ON + ".png", tab_sprite((255, 255, 255, 255)), binary=True)
    write(TAB_OFF + ".png", tab_sprite((196, 222, 230, 255)), binary=True)
    for name, colour, shader in (("RingRed", "#E84848", "Toon"), ("RingWhite", "#FFFFFF", "Toon"), ("BoardBlue", "#3A96DC", "Toon"),
                                 ("SlideYellow", "#F6C83C", "Toon"), ("ParasolRed", "#EE5B5B", "Toon"),
                                 ("FlamingoPink", "#F278AA", "Toon"), ("LanternGlow", "#FFE98A", "Unlit"), ("Coals", "#E8683A", "Unlit"),
                                 ("ShowWater", "#4FB8EC", "Unlit")):
        material(name, shader=shader, color=colour)
    # The reveal's burst: the reward sparkle's star shape, tinted by each particle.
    material("ShopSparkle", shader="Unlit/Transparent", texture="UI/Sparkle")
    write_json(BUTTON_TEMPLATE + ".json", button_template())
    write_json("Settings/ShopSettings.json", {"Class": "ShopSettings", "inventory": [
        {"categoryType": category, "itemButtonTemplate": BUTTON_TEMPLATE,
         "items": [{"item": ITEMS + name, "price": price} for name, price, _, _ in items]} for category, items in CATEGORIES]})
    write_json("Settings/ShopSceneControllerSettings.json", {
        "Class": "ShopSceneControllerSettings", "itemDisappearDuration": 0.2, "itemAppearDuration": 0.35, "itemZoomDuration": 0.6,
        "itemZoomPauseDuration": 0.8, "itemWobbleDuration": 0.3, "itemWobbleStrength": 0.3, "itemWobbleVibrato": 8,
        "itemWobbleRandomness": 45.0, "itemBoughtHaptics": {"oneTime": True, "hapticType": "MediumImpact", "delay": 0.0},
        "itemBoughtSFX": {"sfxToPlay": "Data/Sounds/Chime"}})
