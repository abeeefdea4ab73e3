"""The street map between levels: a little street seen from above, three blocks of four house
spots along a looped road with a park inside the loop, the truck that drives from job to job, the
numbered markers, the small map houses of the levels (pooled), the customers' faces and the
pools' icons for the request, the map's screen with Tap to start, the album and shop buttons,
and the map's camera and settings."""
import math

from .common import write, write_json
from .materials import HOUSES, house_materials, material, shown
from .models import Model, box, inside, sphere
from . import sprites
from .ui import ACCENT, INK, PANEL, button, image, label, rect, stretch, text

# The map stands off to the west of the garden; the main camera blends over to it.
ORIGIN = [-90.0, 0.0, 0.0]
BLOCKS, SPOTS = 3, 4
SPACING = 5.0                    # along the street between two house spots
BLOCK_SIZE = SPACING * SPOTS
HOUSE_X = -5.4                   # the house spots west of the road
MARKER_X = 3.1                   # the marker in front of a house, on the pavement by the road
BACK_X = 9.0                     # the loop's back lane, east of the park
ROAD_START, ROAD_END = -12.0, 64.0
ROAD_WIDTH = 2.6
CAMERA_POSITION = [-0.8, 36.0, -5.0]
CAMERA_EULER = [58.0, 0.0, 0.0]
CAMERA_FOV = 50.0

MAP_CAMERA = "Data/Cameras/Map"
SHOP_CAMERA = "Data/Cameras/Shop"
SETTINGS = "Settings/SagaToolSettings"

MARKER_COMPLETED = "#5CC46F"
MARKER_CURRENT = "#F6BE34"
MARKER_NEXT = "#EAF2F8"
ROAD = "#56606C"
REQUEST_PANEL = "#FFF7E8"

IDS = {"Content": 800, "Path": 801, "Truck": 802, "TruckAnimator": 803, "Block": 804,
       "Canvas": 860, "Screen": 861, "TapToStart": 862, "TapToStartGroup": 863, "Album": 864, "ShopButton": 865,
       "CustomerIcon": 866, "PoolIcon": 867, "Request": 868, "ShopHint": 869, "MapCamera": 870, "ShopCamera": 871,
       "ShopHand": 889}


def spot_ids(k):
    """Spot k's location, marker, marker renderer and number."""
    base = 810 + 4 * k
    return base, base + 1, base + 2, base + 3


# --- the road's loop ----------------------------------------------------------------------------

def loop_points():
    """The closed road as bezier control points (anchor, out, in, anchor...): up the street beside
    the houses, round the top of the park, down the back lane and round the bottom."""
    r = BACK_X / 2.0
    k = 0.5523 * r
    cx = BACK_X / 2.0
    a0, a1 = (0.0, ROAD_START), (0.0, ROAD_END)
    top, a3 = (cx, ROAD_END + r), (BACK_X, ROAD_END)
    a4, bottom = (BACK_X, ROAD_START), (cx, ROAD_START - r)

    def third(p, q, t):
        return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)
    pts = [a0, third(a0, a1, 1 / 3), third(a0, a1, 2 / 3),
           a1, (0.0, ROAD_END + k), (cx - k, ROAD_END + r),
           top, (cx + k, ROAD_END + r), (BACK_X, ROAD_END + k),
           a3, third(a3, a4, 1 / 3), third(a3, a4, 2 / 3),
           a4, (BACK_X, ROAD_START - k), (cx + k, ROAD_START - r),
           bottom, (cx - k, ROAD_START - r), (0.0, ROAD_START - k)]
    return [[round(x, 4), 0.0, round(z, 4)] for x, z in pts]


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return [u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d for a, b, c, d in zip(p0, p1, p2, p3)]


def loop_samples(per_segment=16):
    pts = loop_points()
    n = len(pts) // 3
    out = []
    for s in range(n):
        p0, p1, p2 = pts[3 * s], pts[3 * s + 1], pts[3 * s + 2]
        p3 = pts[(3 * s + 3) % len(pts)]
        for i in range(per_segment):
            out.append(bezier(p0, p1, p2, p3, i / per_segment))
    return out


def strip(o, samples, half, y, v_scale):
    """A flat closed band of half-width `half` along the samples, facing up."""
    n = len(samples)
    rows = []
    v = 0.0
    for i, p in enumerate(samples):
        q, b = samples[(i + 1) % n], samples[i - 1]
        dx, dz = q[0] - b[0], q[2] - b[2]
        length = math.hypot(dx, dz) or 1.0
        nx, nz = -dz / length, dx / length
        if i:
            v += math.hypot(p[0] - samples[i - 1][0], p[2] - samples[i - 1][2]) / v_scale
        rows.append(((p[0] + nx * half, y, p[2] + nz * half), (p[0] - nx * half, y, p[2] - nz * half), v))
    rows.append(rows[0][:2] + (v + math.hypot(samples[0][0] - samples[-1][0], samples[0][2] - samples[-1][2]) / v_scale,))
    for (a, b, va), (c, d, vc) in zip(rows, rows[1:]):
        ids = [o.vertex(a, (0, va), (0, 1, 0)), o.vertex(b, (1, va), (0, 1, 0)),
               o.vertex(d, (1, vc), (0, 1, 0)), o.vertex(c, (0, vc), (0, 1, 0))]
        # Both windings: the band's direction round the loop decides which one faces up.
        o.face(ids[0], ids[1], ids[2])
        o.face(ids[0], ids[2], ids[3])
        o.face(ids[0], ids[2], ids[1])
        o.face(ids[0], ids[3], ids[2])


def road_model():
    """The looped road with its kerbed pavement and the dashes down the middle of the street."""
    o = Model("MapRoad", ("Pavement", "Road", "Dash"))
    samples = loop_samples()
    o.material("Pavement")
    strip(o, samples, ROAD_WIDTH / 2 + 0.7, 0.02, 4.0)
    o.material("Road")
    strip(o, samples, ROAD_WIDTH / 2, 0.05, 4.0)
    o.material("Dash")
    for x in (0.0, BACK_X):
        z = ROAD_START + 0.5
        while z < ROAD_END - 1.0:
            box(o, x, 0.06, z + 0.6, 0.16, 0.02, 1.2)
            z += 2.6
    return o.text()


def ground_model():
    """The map's lawn, larger than the camera ever sees, with lighter strips of mown grass."""
    o = Model("MapGround", ("Grass", "GrassLight"))
    o.material("Grass")
    box(o, 0.0, -0.05, 26.0, 70.0, 0.1, 120.0)
    o.material("GrassLight")
    for i in range(-6, 7):
        box(o, 4.5 + i * 6.0, -0.045, 26.0, 2.6, 0.1, 120.0)
    return o.text()


def yard_model():
    """A house spot's plot: a hedge round a small lawn and a path to the pavement."""
    o = Model("MapYard", ("Hedge", "Path", "Yard"))
    o.material("Yard")
    box(o, 0.0, 0.0, 0.0, 4.2, 0.06, 4.4)
    o.material("Hedge")
    box(o, -0.3, 0.2, 2.15, 3.6, 0.4, 0.25)
    box(o, -0.3, 0.2, -2.15, 3.6, 0.4, 0.25)
    box(o, -2.1, 0.2, 0.0, 0.25, 0.4, 4.55)
    o.material("Path")
    box(o, 2.0, 0.04, 0.0, 1.9, 0.04, 0.9)
    return o.text()


def marker_model():
    """A round plate on a short post: recoloured done, current or ahead."""
    o = Model("MapMarker", ("Plate", "Rim"))
    o.material("Rim")
    box(o, 0.0, 0.3, 0.0, 0.16, 0.6, 0.16)
    o.material("Plate")
    sphere(o, 0.0, 0.68, 0.0, 0.85, 0.16, 0.85, rings=4, segments=18)
    return o.text()


def truck_model():
    """The pool builders' pick-up, nose towards +Z: a cab, a bed carrying a blue pool shell,
    wheels and lights."""
    o = Model("MapTruck", ("Body", "Window", "Wheel", "Shell", "Light"))
    o.material("Body")
    box(o, 0.0, 0.55, 0.0, 1.5, 0.5, 3.0)
    box(o, 0.0, 1.05, 0.75, 1.4, 0.6, 1.1)
    o.material("Window")
    box(o, 0.0, 1.12, 1.32, 1.2, 0.36, 0.04)
    box(o, 0.71, 1.12, 0.75, 0.02, 0.34, 0.8)
    box(o, -0.71, 1.12, 0.75, 0.02, 0.34, 0.8)
    o.material("Shell")
    box(o, 0.0, 0.95, -0.75, 1.3, 0.3, 1.35)
    o.material("Wheel")
    for x in (-0.72, 0.72):
        for z in (-0.95, 0.95):
            box(o, x, 0.28, z, 0.26, 0.56, 0.56)
    o.material("Light")
    for x in (-0.5, 0.5):
        box(o, x, 0.62, 1.51, 0.3, 0.14, 0.03)
    return o.text()


def truck_controller():
    drive = {"name": "Drive", "length": 0.4, "loop": True,
             "curves": [{"path": "Body", "property": "localPosition.y",
                         "curve": {"keys": [{"time": 0.0, "value": 0.0}, {"time": 0.2, "value": 0.07}, {"time": 0.4, "value": 0.0}]}},
                        {"path": "Body", "property": "localEulerAngles.z",
                         "curve": {"keys": [{"time": 0.0, "value": -1.5}, {"time": 0.2, "value": 1.5}, {"time": 0.4, "value": -1.5}]}}]}
    return {"name": "Truck", "parameters": [{"name": "Drive", "type": "bool"}],
            "clips": [{"name": "Idle", "length": 1.0, "loop": True}, drive],
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Drive", "clip": "Drive"}],
            "defaultState": "Idle",
            "transitions": [{"from": "Idle", "to": "Drive", "conditions": [{"parameter": "Drive", "mode": "if"}]},
                            {"from": "Drive", "to": "Idle", "conditions": [{"parameter": "Drive", "mode": "ifNot"}]}]}


# --- the map houses -----------------------------------------------------------------------------

# (house model, model centre x and z, scale) per map house; the house items' models stand 9 units
# behind their origin.
MAP_HOUSES = {"HouseGable": (0.0, -9.0, 0.34), "HouseL": (0.4, -8.0, 0.32), "HouseTower": (0.0, -9.5, 0.36)}
MAP_ITEM = "Data/Inventory/Items/Map"


def map_house_address(house):
    return MAP_ITEM + house


def map_house_template(house):
    """The small house of a spot, its front to the road (+X): the house's own model, scaled down."""
    cx, cz, s = MAP_HOUSES[house]
    # A quarter turn takes the model's +Z front to +X: (x, z) -> (z, -x).
    return {"Class": "Template", "Root": {"Name": "Map" + house, "Components": [{"Class": "SagaHouseAsset"}],
                                          "Children": [{"Name": "Model", "Position": [round(-cz * s, 3), 0.0, round(cx * s, 3)],
                                                        "Rotation": {"Euler": [0.0, 90.0, 0.0]}, "Scale": [s, s, s],
                                                        "Components": shown("Houses/" + house, *house_materials(house))}]}}


# --- the street ---------------------------------------------------------------------------------

def spot(block, index):
    k = block * SPOTS + index
    location, marker, plate, number = spot_ids(k)
    z = k * SPACING
    return {"Name": "Spot%d" % (index + 1), "Position": [HOUSE_X, 0.0, z], "Components": [
        {"Class": "SagaHouseLocation", "Id": location, "SagaLevelMarker": marker}],
        "Children": [
            {"Name": "Yard", "Position": [0.2, 0.0, 0.0], "Components": shown("Map/Yard", "Hedge", "MapPath", "MapYard", casts=False)},
            {"Name": "Marker", "Active": False, "Position": [MARKER_X, 0.0, 0.0], "Components": [
                {"Class": "SagaLevelMarker", "Id": marker, "LevelMarker": plate, "LevelText": number,
                 "Completed": "Materials/MarkerCompleted", "Current": "Materials/MarkerCurrent", "Next": "Materials/MarkerNext"},
                {"Class": "MeshFilter", "Mesh": "Models/Map/Marker"},
                {"Class": "MeshRenderer", "Id": plate, "Materials": ["Materials/MarkerNext", "Materials/Fence"]}],
             "Children": [{"Name": "Number", "Position": [0.0, 0.9, 0.0], "Rotation": {"Euler": [CAMERA_EULER[0], 0.0, 0.0]},
                           "Components": [{"Class": "TextMesh", "Id": number, "Text": "", "FontSize": 64, "CharacterSize": 1.1,
                                           "Color": INK}]}]}]}


def block(b):
    spots = [spot(b, i) for i in range(SPOTS)]
    return {"Name": "Block%d" % (b + 1), "Components": [
        {"Class": "SagaBlock", "Id": IDS["Block"] + b, "HouseLocations": [spot_ids(b * SPOTS + i)[0] for i in range(SPOTS)]}],
        "Children": spots}


def park():
    """Trees, beds and a pond inside the loop, and a row of trees beyond the back lane."""
    out = []
    z, i = ROAD_START + 1.0, 0
    while z < ROAD_END:
        x = 2.6 + (1.2 if i % 2 else 0.0)
        kind = "Street/Tree" if i % 3 else "Street/TreePine"
        leaves = "Leaves" if i % 2 else "LeavesDark"
        out.append({"Name": "ParkTree%d" % i, "Position": [x, 0.0, round(z, 2)], "Scale": [0.7, 0.7, 0.7],
                    "Rotation": {"Euler": [0.0, (i * 47) % 360, 0.0]}, "Components": shown(kind, "Bark", leaves)})
        out.append({"Name": "BackTree%d" % i, "Position": [BACK_X + 3.2 + (0.8 if i % 2 else 0.0), 0.0, round(z + 1.7, 2)],
                    "Scale": [0.8, 0.8, 0.8], "Components": shown("Street/Tree" if i % 2 else "Street/TreePine", "Bark", "Leaves")})
        if i % 3 == 1:
            out.append({"Name": "ParkBed%d" % i, "Position": [6.2, 0.0, round(z + 1.2, 2)], "Rotation": {"Euler": [0.0, 90.0, 0.0]},
                        "Scale": [0.6, 0.6, 0.6],
                        "Components": shown("Street/FlowerBed", "Fence", "Soil", "Leaves", "FlowerPink", "FlowerYellow", "FlowerWhite")})
        if i % 4 == 2:
            out.append({"Name": "Pond%d" % i, "Position": [6.0, 0.0, round(z - 1.0, 2)], "Components": shown("Map/Pond", "PondWater", "Kerb", casts=False)})
        z += 4.3
        i += 1
    return out


def pond_model():
    o = Model("MapPond", ("PondWater", "Kerb"))
    o.material("Kerb")
    sphere(o, 0.0, 0.0, 0.0, 1.5, 0.12, 1.1, rings=3, segments=16)
    o.material("PondWater")
    sphere(o, 0.0, 0.03, 0.0, 1.3, 0.12, 0.9, rings=3, segments=16)
    return o.text()


def map_objects():
    """The map area of the main scene: its tool (on the blackboard), the lawn that stays, the
    street that scrolls, and the truck on the road."""
    truck = {"Name": "Truck", "Position": [0.0, 0.0, 0.0], "Components": [
        {"Class": "SagaTruck", "Id": IDS["Truck"], "animator": IDS["TruckAnimator"], "pathCreator": IDS["Path"]},
        {"Class": "Animator", "Id": IDS["TruckAnimator"], "Controller": "Models/Map/TruckAnimator.controller"}],
        "Children": [{"Name": "Body", "Components": shown("Map/Truck", "TruckBody", "Glass", "TruckWheel", "TruckShell", "TruckLight")}]}
    content = {"Name": "MapStreet", "Id": IDS["Content"], "Children": [
        {"Name": "Road", "Components": [
            {"Class": "BezierPath", "Id": IDS["Path"], "ControlPoints": loop_points(), "IsClosed": True}] +
            shown("Map/Road", "MapPavement", "MapRoad", "MapDash", casts=False)},
        truck] + [block(b) for b in range(BLOCKS)] + park()}
    return [{"Name": "Map", "Position": ORIGIN, "Components": [
        {"Class": "SagaTool", "Settings": SETTINGS, "Content": IDS["Content"], "SagaTruck": IDS["Truck"],
         "SagaBlocks": [IDS["Block"] + b for b in range(BLOCKS)]}],
        "Children": [{"Name": "MapGround", "Components": shown("Map/Ground", "MapGrass", "MapGrassLight", casts=False)}, content]}]


def camera_object():
    position = [round(o + p, 3) for o, p in zip(ORIGIN, CAMERA_POSITION)]
    return {"Name": "Map Camera", "Position": position, "Rotation": {"Euler": CAMERA_EULER}, "Components": [
        {"Class": "VirtualCamera", "Priority": 10, "FieldOfView": CAMERA_FOV},
        {"Class": "ManagedCamera", "Id": IDS["MapCamera"], "Address": MAP_CAMERA}]}


def saga_phase(switch_to):
    """The map at the start of every level; its transition blends the camera over to the map."""
    return {"Name": "Saga", "Components": [{"Class": "SagaPhase", "TransitionDriver": switch_to(MAP_CAMERA)}]}


# --- the map's screen ---------------------------------------------------------------------------

CUSTOMER = "Textures/Saga/Customer%d"
POOL_ICON = "Textures/Saga/Pool"
ALBUM_ICON = "Textures/Saga/Album"
BAG_ICON = "Textures/Saga/Bag"


def saga_screen(shop_screen_id):
    """The request over the lower street, Tap to start under it, the album bottom left and the
    shop bottom right (shown from the second level; it opens the shop and its camera)."""
    face = {"Name": "CustomerFace", "Components": [rect(pos=(-200, 10), size=(230, 230)),
                                                   dict(image(raycast=False, PreserveAspect=True), Id=IDS["CustomerIcon"])]}
    pool = {"Name": "PoolWish", "Components": [rect(pos=(190, 10), size=(250, 250)),
                                               dict(image(raycast=False, PreserveAspect=True), Id=IDS["PoolIcon"])]}
    arrow = label("Wants", "wants", 44, (-5, 10), width=150, color="#8A98A6")
    request = {"Name": "CustomerRequest", "Components": [
        rect(pos=(0, -430), size=(780, 400)), image(sprites.PANEL, REQUEST_PANEL, raycast=False),
        {"Class": "CanvasGroup", "Id": IDS["Request"], "BlocksRaycasts": False}],
        "Children": [label("RequestTitle", "A pool, please!", 56, (0, 145), width=700), face, arrow, pool]}
    start = button("TapToStart", rect(pos=(0, -740), size=(600, 150)), sprites.PANEL, ACCENT, id_=IDS["TapToStart"],
                   children=[label("TapToStartText", "Tap to start", 64, (0, 4), width=560, color="#FFFFFF")],
                   extra=[{"Class": "CanvasGroup", "Id": IDS["TapToStartGroup"]}], analytics="TapToStart")
    album = button("Album", rect((0, 0), pos=(120, 430), size=(150, 150)), sprites.DISK, "#7A6CF0", id_=IDS["Album"],
                   children=[{"Name": "AlbumIcon", "Components": [rect(size=(92, 92)), image(ALBUM_ICON, raycast=False)]}],
                   analytics="Album")
    shop = button("ShopButton", rect((1, 0), pos=(-120, 430), size=(150, 150)), sprites.DISK, "#3CC8B4", id_=IDS["ShopButton"],
                  children=[{"Name": "BagIcon", "Components": [rect(pos=(0, 10), size=(88, 88)), image(BAG_ICON, raycast=False)]},
                            label("ShopText", "Shop", 34, (0, -52), width=140, color="#FFFFFF")],
                  # The map's own screen makes way for the shop until Close.
                  extra=[{"Class": "ScreenToggleButton", "screen": shop_screen_id},
                         {"Class": "ScreenToggleButton", "screen": IDS["Screen"]}], analytics="Shop")
    shop["Components"][2]["OnClick"] = [{"Target": IDS["ShopCamera"], "Method": "TurnOn"}]
    return {"Name": "SagaScreen", "Components": [
        stretch(), {"Class": "Canvas", "Id": IDS["Canvas"], "OverrideSorting": True, "SortingOrder": 15, "Enabled": False},
        {"Class": "SagaScreen", "Id": IDS["Screen"], "Canvas": IDS["Canvas"], "TapToStartButton": IDS["TapToStart"],
         "TapToStartCanvasGroup": IDS["TapToStartGroup"], "AlbumButton": IDS["Album"], "ShopButton": IDS["ShopButton"],
         "CustomerIcon": IDS["CustomerIcon"], "PoolIcon": IDS["PoolIcon"], "CustomerRequestCanvasGroup": IDS["Request"]},
        {"Class": "PhaseComponent", "enableOn": "BeforeEnter", "disableOn": "BeforeExit", "levelPhases": ["SagaPhase"]}],
        "Children": [request, start, album, shop]}


def shop_hint():
    """The shop's hint on the second level's map: a hand tapping at the shop button."""
    hand = {"Name": "ShopHand", "Id": IDS["ShopHand"], "Components": [
        rect((0, 0), (1, 1), size=(0, 0)), image(sprites.HAND, "#FFFFFFE6", raycast=False),
        {"Class": "AnimationSequence", "PlayOnStart": True, "Loop": True, "AnimationParts": [
            {"Class": "AnimationAddMovement", "Target": IDS["ShopHand"], "Movement": [0, -26, 0], "Duration": 0.35,
             "Ease": "InOutSine", "PlayReverse": True},
            {"Class": "AnimationWait", "Duration": 0.3}]}]}
    return {"Name": "ShopTutorial", "Components": [
        rect((1, 0), pos=(-90, 370), size=(150, 150)),
        {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 20},
        {"Class": "CanvasGroup", "BlocksRaycasts": False},
        {"Class": "Tutorial", "Id": IDS["ShopHint"]}], "Children": [hand]}


# --- sprites ------------------------------------------------------------------------------------

SKINS = [(241, 200, 166), (198, 140, 98), (141, 92, 62), (250, 214, 186), (224, 172, 128)]
HAIRS = [(92, 58, 36), (36, 30, 28), (214, 160, 72), (160, 74, 40), (120, 120, 126)]
BACKS = [(124, 200, 236), (250, 190, 120), (170, 220, 150), (240, 160, 190), (190, 176, 240)]


def customer(n, size=128):
    c = size / 2
    skin, hair, back = SKINS[n % len(SKINS)], HAIRS[(n * 2 + 1) % len(HAIRS)], BACKS[n % len(BACKS)]
    long_hair = n % 2 == 0

    def smile(x, y):
        d = math.hypot(x - c, y - c * 1.08)
        return size * 0.17 <= d <= size * 0.21 and y > c * 1.12
    layers = [(sprites.circle(c, c, size * 0.48), back + (255,))]
    if long_hair:
        layers.append((lambda x, y: (x - c) ** 2 + (y - c * 1.05) ** 2 <= (size * 0.34) ** 2 and y > c * 0.6, hair + (255,)))
    layers += [(lambda x, y: (x - c) ** 2 / 1.0 + (y - c * 1.32) ** 2 * 1.6 <= (size * 0.28) ** 2 and y > c * 1.45, (255, 255, 255, 255)),
               (sprites.circle(c, c * 1.0, size * 0.27), skin + (255,)),
               (lambda x, y: (x - c) ** 2 + (y - c * 0.86) ** 2 <= (size * 0.28) ** 2 and y < c * 0.8, hair + (255,)),
               (sprites.circle(c - size * 0.1, c * 0.97, size * 0.045), (40, 40, 48, 255)),
               (sprites.circle(c + size * 0.1, c * 0.97, size * 0.045), (40, 40, 48, 255)),
               (smile, (150, 60, 60, 255))]
    return sprites._shape(size, size, layers)


def pool_icon(hx, hz, r, size=128):
    """The pool seen from above: white coping round blue water, longer side across."""
    scale = size * 0.42 / max(hx, hz)
    lx, lz = max(hx, hz), min(hx, hz)

    def shape(grow):
        return lambda x, y: inside((x - size / 2) / scale, (y - size / 2) / scale, lx + grow, lz + grow, r + grow)
    return sprites._shape(size, size, [(shape(0.55), (0, 0, 0, 40)), (shape(0.45), (250, 248, 242, 255)),
                                       (shape(0.0), (58, 170, 230, 255)),
                                       (lambda x, y: shape(-0.35)(x, y) and y < size * 0.45, (120, 214, 244, 255))])


def album_icon(size=96):
    return sprites._shape(size, size, [(sprites.rounded_rect(size, size, 10, inset=14), (255, 255, 255, 255)),
                                       (lambda x, y: 22 <= x <= 74 and 28 <= y <= 64, (124, 200, 236, 255)),
                                       (lambda x, y: y > 50 and y <= 64 and 22 <= x <= 74 and abs(x - 40) < (y - 44), (92, 196, 112, 255)),
                                       (sprites.circle(62, 38, 6), (255, 220, 90, 255))])


# --- assets -------------------------------------------------------------------------------------

def customer_icon(number):
    return CUSTOMER % number


def write_saga_assets(pools):
    """Models, materials, templates, map house assets, sprites, the map camera and settings;
    returns the locator entries of the map houses."""
    write("Models/Map/Road.obj", road_model())
    write("Models/Map/Ground.obj", ground_model())
    write("Models/Map/Yard.obj", yard_model())
    write("Models/Map/Marker.obj", marker_model())
    write("Models/Map/Truck.obj", truck_model())
    write("Models/Map/Pond.obj", pond_model())
    write_json("Models/Map/TruckAnimator.controller", truck_controller())
    material("MapGrass", shader="Toon", color="#7CCB5E")
    material("MapGrassLight", shader="Toon", color="#8AD46A")
    material("MapYard", shader="Toon", color="#98DB74")
    material("MapPath", color="#E8DCC4")
    material("MapPavement", color="#D9D4CA")
    material("MapRoad", shader="Unlit", color=ROAD)
    material("MapDash", shader="Unlit", color="#F7F2DF")
    material("PondWater", shader="Unlit", color="#5BC0EB")
    material("MarkerCompleted", shader="Unlit", color=MARKER_COMPLETED)
    material("MarkerCurrent", shader="Unlit", color=MARKER_CURRENT)
    material("MarkerNext", shader="Unlit", color=MARKER_NEXT)
    material("TruckBody", shader="Toon", color="#F2F5F7")
    material("TruckWheel", color="#2E3238")
    material("TruckShell", shader="Toon", color="#3AA6E0")
    material("TruckLight", shader="Unlit", color="#FFE98A")
    entries = []
    for house in HOUSES:
        address = map_house_address(house)
        write_json(address + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": "Map" + house})
        write_json("Models/Map/%sTemplate.json" % house, map_house_template(house))
        write_json("Data/Saga/%s.json" % house, {"Class": "SagaHouse", "Address": address,
                                                  "SagaHouseAsset": "Models/Map/%sTemplate" % house})
        entries.append(("Data/Saga/" + house, address))
    for n in range(1, 11):
        write(customer_icon(n) + ".png", customer(n), binary=True)
    for name, (hx, hz, r) in pools.items():
        write("%s%s.png" % (POOL_ICON, name), pool_icon(hx, hz, r), binary=True)
    write(ALBUM_ICON + ".png", album_icon(), binary=True)
    write(BAG_ICON + ".png", bag(), binary=True)
    for address in (MAP_CAMERA, SHOP_CAMERA):
        write_json(address + ".json", {"Class": "ResourceableAddressAsset"})
    write_json(SETTINGS + ".json", {"Class": "SagaToolSettings", "blockSize": BLOCK_SIZE, "moveDelay": 0.3, "moveTime": 1.2,
                                    "moveEase": "InOutSine", "truckLevelMarkerOffset": -1.6, "truckDriveEase": "InOutSine"})
    return entries


def bag(size=96):
    """A shopping bag: a rounded body and its handle."""
    body = sprites.rounded_rect(size, size, 8, inset=16)
    return sprites._shape(size, size, [
        (lambda x, y: 13 <= math.hypot(x - size / 2, y - 34) <= 19 and y < 34, (255, 255, 255, 255)),
        (lambda x, y: body(x, y) and y > 32, (255, 255, 255, 255))])


def pool_icon_path(pool):
    return POOL_ICON + pool
