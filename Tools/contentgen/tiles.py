"""Tile laying: the tile designs (textures, items, loadable tile assets, the "DecorationsPool"
collection), the bare plaster floor, the cell outline, the falling-tile and wall effects, the
tile tool of the main scene (interaction tool, trowel, brush) with its settings, and the tile
strip on the phase's screen with its button template."""
import math
import random

from .common import write, write_json
from .materials import material
from .models import Model, box
from .sprites import WHITE, _shape, circle, rounded_rect
from .textures import png, rgba
from . import tally

TILE_LAYER = 9
TILE_MASK = 1 << TILE_LAYER
TILE_RADIUS = 1.0 / 16.0  # 8 cells across the floor's longer side

# (design, grout, colours of the mosaic, pattern): 64 x 64 textures of 4 x 4 tiles.
DESIGNS = [
    ("TileAqua", (120, 170, 180), [(96, 200, 214), (128, 216, 226), (80, 184, 204)], "shade"),
    ("TileSand", (170, 150, 120), [(236, 214, 170), (226, 200, 152), (244, 226, 188)], "shade"),
    ("TileNavy", (200, 210, 220), [(44, 82, 150), (246, 248, 250)], "checker"),
    ("TileMint", (130, 170, 150), [(150, 222, 186), (176, 232, 204), (128, 208, 170)], "shade"),
    ("TileCoral", (210, 170, 170), [(246, 132, 128), (252, 236, 228)], "diamond"),
    ("TileSlate", (90, 96, 104), [(120, 130, 142), (104, 114, 126), (138, 148, 160)], "shade"),
]
OWNED_AT_START = ["TileAqua", "TileSand"]
ITEMS = "Data/Inventory/Items/"


def design(grout, colours, pattern, size=64, count=4):
    rng = random.Random(sum(grout) * 7 + len(colours))
    pick = [[rng.randrange(len(colours)) for _ in range(count)] for _ in range(count)]
    cell = size // count

    def pixel(x, y):
        cx, cy = x // cell, y // cell
        gx, gy = x % cell, y % cell
        if pattern == "checker":
            c = colours[(cx + cy) % 2]
        elif pattern == "diamond":
            d = abs(gx - cell / 2 + 0.5) + abs(gy - cell / 2 + 0.5)
            c = colours[0] if d < cell * 0.32 else colours[1]
        else:
            c = colours[pick[cy][cx]]
        edge = min(gx, gy, cell - 1 - gx, cell - 1 - gy)
        t = 0.0 if edge == 0 else 0.85 if edge == 1 else 1.0
        # A soft highlight towards one corner of each tile.
        shine = 8.0 * (1.0 - (gx + gy) / (2.0 * cell))
        return rgba([g + (v + shine - g) * t for v, g in zip(c, grout)])

    return png(size, size, pixel)


def plaster(size=64):
    rng = random.Random(5)
    noise = [[rng.uniform(-4, 4) for _ in range(size)] for _ in range(size)]
    return png(size, size, lambda x, y: rgba([222 + noise[y][x], 226 + noise[y][x], 224 + noise[y][x]]))


def outline(size=32):
    """One cell of the grid: white (no change under the multiplied detail) with a grey rim."""
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        v = 120 if edge == 0 else 200 if edge == 1 else 255
        return rgba([v, v, v])
    return png(size, size, pixel)


def padlock(size=96):
    body = rounded_rect(size, size, 10)
    shackle = lambda x, y: (size * 0.2 <= math.hypot(x - size / 2, y - size * 0.42) <= size * 0.3 and y < size * 0.45)

    def inside_body(x, y):
        return y > size * 0.42 and body(x, (y - size * 0.42) * 1.7)
    return _shape(size, size, [(shackle, WHITE), (inside_body, WHITE), (circle(size / 2, size * 0.68, size * 0.07), (60, 60, 60, 255))])


def frame(size=128):
    outer, inner = rounded_rect(size, size, 26), rounded_rect(size, size, 20, inset=9)
    return _shape(size, size, [(lambda x, y: outer(x, y) and not inner(x, y), WHITE)])


def trowel():
    """A tiler's trowel: a flat steel blade and a wooden handle on a short post."""
    o = Model("Trowel", ("TrowelBlade", "TrowelHandle"))
    box(o, 0.0, 0.0, 0.0, 0.9, 0.03, 0.5)
    o.material("TrowelHandle")
    box(o, 0.0, 0.12, 0.0, 0.06, 0.22, 0.06)
    box(o, 0.0, 0.24, 0.22, 0.1, 0.1, 0.5)
    return o.text()


def falling_tile():
    """One tile dropping onto its cell: a single quad that falls fast and shrinks a little."""
    return {"Class": "Template", "Root": {"Name": "FallingTile", "Components": [
        {"Class": "ParticleSystem",
         "main": {"duration": 0.25, "looping": False, "playOnAwake": False, "startLifetime": {"min": 0.22, "max": 0.22}, "startSpeed": {"min": 0.0, "max": 0.0},
                  "startSize": {"min": 0.45, "max": 0.45}, "gravityModifier": 0.0, "simulationSpace": "World", "maxParticles": 1},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]},
         "shape": {"type": "Point"},
         "sizeOverLifetime": {"enabled": True, "curve": [[0.0, 1.4, 0.0, 0.0], [1.0, 1.0, 0.0, 0.0]]}},
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/FallingTile"]}]}}


def wall_sparkle():
    return {"Class": "Template", "Root": {"Name": "WallSparkle", "Components": [
        {"Class": "ParticleSystem",
         "main": {"duration": 0.4, "looping": False, "playOnAwake": False, "startLifetime": {"min": 0.5, "max": 0.9},
                  "startSpeed": {"min": 0.2, "max": 0.6}, "startSize": {"min": 0.08, "max": 0.16}, "startColor": "#FFFFFF",
                  "startColorMax": "#BFF4FF", "simulationSpace": "World", "maxParticles": 80},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 60}]},
         "shape": {"type": "Sphere", "radius": 2.0}},
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/Sparkle"]}]}}


def button_template():
    """A strip button: a white card, the design's icon, the selection frame and the padlock."""
    def rect(size, pos=(0, 0)):
        return {"Class": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
                "SizeDelta": list(size), "AnchoredPosition": list(pos)}
    return {"Class": "Template", "Root": {"Name": "TileButton", "Components": [
        rect((170, 170)), {"Class": "Image", "Sprite": "Textures/UI/Disk", "Color": "#FFFFFF", "RaycastTarget": True},
        {"Class": "Button"}, {"Class": "Dugme", "Id": 2},
        {"Class": "SelectorButton", "Dugme": 2, "Image": 3, "LockIcon": 4, "SelectorImage": 5}],
        "Children": [
            {"Name": "Icon", "Components": [rect((124, 124)), {"Class": "Image", "Id": 3, "RaycastTarget": False,
                                                                 "Color": "#FFFFFF"}]},
            {"Name": "Selected", "Components": [rect((186, 186)), {"Class": "Image", "Id": 5, "Sprite": "Textures/UI/Frame",
                                                                     "Color": "#F2A93B", "RaycastTarget": False}]},
            {"Name": "Padlock", "Components": [rect((70, 70), (48, -48)), {"Class": "Image", "Id": 4,
                                                                          "Sprite": "Textures/UI/Padlock",
                                                                          "Color": "#3A4A56", "RaycastTarget": False}]}]}}


def strip(name, selector_class, selector_id, canvas_id, screen_class, screen_field, phase, controls_id, extra=None):
    """A phase screen with its selector strip along the bottom: the strip slides up from below
    the screen's edge; the buttons sit in a row in a horizontally scrolled holder."""
    holder_id, scroll_id = selector_id + 1, selector_id + 2
    selector = {"Class": selector_class, "Id": selector_id, "Holder": holder_id, "ScrollRect": scroll_id,
                "ButtonTemplate": "UI/TileButton", "Controls": controls_id}
    selector.update(extra or {})
    holder = {"Name": name + "Holder", "Components": [
        {"Class": "RectTransform", "Id": holder_id, "AnchorMin": [0, 0.5], "AnchorMax": [0, 0.5], "Pivot": [0, 0.5],
         "SizeDelta": [1080, 200], "AnchoredPosition": [0, 0]},
        {"Class": "HorizontalLayoutGroup", "Spacing": 24, "PaddingLeft": 40, "PaddingRight": 40,
         "ChildAlignment": "MiddleLeft", "ChildForceExpandWidth": False, "ChildForceExpandHeight": False},
        {"Class": "ContentSizeFitter", "FitHorizontal": True}]}
    bar = {"Name": name + "Strip", "Components": [
        {"Class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0], "SizeDelta": [0, 240],
         "AnchoredPosition": [0, 330]},
        {"Class": "Image", "Color": "#FFFFFFB0", "RaycastTarget": True},
        {"Class": "ScrollRect", "Id": scroll_id, "Content": holder_id, "Vertical": False, "MovementType": "Clamped"},
        selector], "Children": [holder]}
    return {"Name": name, "Components": [
        {"Class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
        {"Class": "Canvas", "Id": canvas_id, "OverrideSorting": True, "SortingOrder": 15, "Enabled": False},
        {"Class": screen_class, "Id": canvas_id + 1, "Canvas": canvas_id, screen_field: selector_id,
         "ConfirmCancelControls": controls_id},
        {"Class": "PhaseComponent", "enableOn": "BeforeEnter", "disableOn": "AfterExit", "levelPhases": [phase]}],
        "Children": [bar]}


def tile_screen(controls_id):
    return strip("TileLayingScreen", "TileSelector", 400, 410, "TileLayingScreen", "TileSelector", "TileLayingPhase",
                 controls_id, {"ShouldPreselect": True})


HINT_ID = 55


def tiling_hint():
    """The tiling hint: a hand sweeping to and fro over the pool while the player pauses."""
    def rect(anchor, size, pos):
        return {"Class": "RectTransform", "AnchorMin": list(anchor), "AnchorMax": list(anchor), "Pivot": [0.5, 0.5],
                "SizeDelta": list(size), "AnchoredPosition": list(pos)}
    return {"Name": "TilingTutorial", "Components": [
        rect((0.5, 0.5), (160, 160), (-140, -120)),
        {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 20},
        {"Class": "CanvasGroup", "BlocksRaycasts": False},
        {"Class": "Tutorial", "Id": HINT_ID}],
        "Children": [{"Name": "TilingHand", "Id": HINT_ID + 1, "Components": [
            {"Class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
            {"Class": "Image", "Sprite": "Textures/UI/Hand", "Color": "#FFFFFFE6", "RaycastTarget": False},
            {"Class": "AnimationSequence", "PlayOnStart": True, "Loop": True, "AnimationParts": [
                {"Class": "AnimationAddMovement", "Target": HINT_ID + 1, "Movement": [280, 0, 0], "Duration": 0.9,
                 "Ease": "InOutSine", "PlayReverse": True}]}]}]}


def tile_tool():
    """The tile tool of the main scene: its logic (on the blackboard), the interaction tool that
    follows the finger over the pool, and the trowel it shows. Off until its phase."""
    return {"Name": "TileLayingTool", "Active": False, "Components": [
        {"Class": "TileLayingTool", "Settings": "Settings/TileLayingSettings", "Brush": 91, "InteractionTool": 92,
         "TileOutlineTexture": "Textures/Tiles/Outline"},
        {"Class": "BrushLD", "Id": 91, "PaintShader": "Engine/Stamp"},
        {"Class": "InteractionTool", "Id": 92, "Enabled": False, "useCustomToolBehaviourSettings": True,
         "interactionToolSettings": "Settings/TileToolBehaviourSettings", "OverrideGlobalSettings": True,
         "CustomSettings": "Settings/TileToolPositionSettings"}],
        "Children": [{"Name": "Trowel", "Components": [
            {"Class": "InteractionToolController", "interactionTool": 92, "OverrideGlobalSettings": True,
             "CustomSettings": "Settings/TileToolPositionSettings"}],
            "Children": [{"Name": "TrowelModel", "Position": [0.0, 0.05, 0.0], "Components": [
                {"Class": "MeshFilter", "Mesh": "Models/Tools/Trowel"},
                {"Class": "MeshRenderer", "Materials": ["Materials/TrowelBlade", "Materials/TrowelHandle"]}]}]}]}


def tile_phase():
    return {"Name": "TileLaying", "Components": [{"Class": "TileLayingPhase", "ShowIndicator": True,
                                                "TransitionDriver": tally.switch_to(tally.STREET)}]}


def pool_paint_controller(controller_id, bottom_id, sides_id):
    return {"Class": "PaintController", "Id": controller_id, "PoolBottomRenderer": bottom_id, "PoolSidesRenderer": sides_id}


def collection_entries():
    return [ITEMS + name for name, *_ in DESIGNS]


def write_tile_assets():
    """Textures, items, tile assets, the strip's sprites and template, settings; returns the
    locator entries of the tile assets."""
    entries = []
    for name, grout, colours, pattern in DESIGNS:
        write("Textures/Tiles/%s.png" % name, design(grout, colours, pattern), binary=True)
        write_json(ITEMS + name + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name,
                                            "Icon": "Textures/Tiles/" + name})
        write_json("Data/Tiles/%s.json" % name, {"Class": "DecorationTileObject", "Address": ITEMS + name,
                                                 "TileTexture": "Textures/Tiles/" + name})
        entries.append(("Data/Tiles/" + name, ITEMS + name))
    write_json("Data/Inventory/Collections/DecorationsPool.json",
               {"Class": "InventoryItemCollection", "items": collection_entries()})
    write_json("Data/Inventory/ItemCollectionRepository.json", {"Class": "ItemCollectionRepository", "collectionsByType": {
        "DecorationsPool": "Data/Inventory/Collections/DecorationsPool",
        "EdgeMakingTilesProperties": "Data/Inventory/Collections/EdgeMakingTilesProperties"}})
    write("Textures/Tiles/Plaster.png", plaster(), binary=True)
    write("Textures/Tiles/Outline.png", outline(), binary=True)
    write("Textures/UI/Padlock.png", padlock(), binary=True)
    write("Textures/UI/Frame.png", frame(), binary=True)
    write("Models/Tools/Trowel.obj", trowel())
    material("PoolPlaster", texture="Tiles/Plaster")
    material("FallingTile", shader="Unlit/Transparent")
    material("Sparkle", shader="Unlit/Transparent", color=[1.0, 1.0, 1.0, 0.9])
    material("TrowelBlade", color="#B9C2CB")
    material("TrowelHandle", color="#9A6235")
    write_json("Effects/FallingTile.json", falling_tile())
    write_json("Effects/WallSparkle.json", wall_sparkle())
    write_json("UI/TileButton.json", button_template())
    write_json("Settings/SelectorSettings.json", {"Class": "SelectorSettings", "appearDuration": 0.25,
                                                  "disappearDuration": 0.25, "appearEase": "InQuad"})
    write_json("Settings/TileLayingSettings.json", {
        "Class": "TileLayingSettings", "textureSize": 1024, "tileRadius": TILE_RADIUS, "completionPercentage": 60.0,
        "tilePlacementParticles": "Effects/FallingTile", "wallPaintingParticles": "Effects/WallSparkle",
        "tileOutlineOpacityMin": 0.35, "tileOutlineOpacityMax": 0.9, "tileOutlineBreathingEffectDuration": 0.8,
        "tilePlacementHaptic": {"oneTime": True, "hapticType": "LightImpact", "delay": 0.0}})
    # The trowel rides a little above the ground; the camera's ray finds the floor cell.
    write_json("Settings/TileToolBehaviourSettings.json", {
        "Class": "InteractionToolBehaviourSettings", "movingPlane": "Table", "movingPlaneTableHeight": -1.2,
        "useSphereCast": False, "objectInteraction": "StayOnMovingPlane", "interactionLayer": TILE_MASK,
        "interactionStartDelay": 0.0, "interactionStopDelay": 0.25, "movementSmoothTime": 0.05, "movementMaxSpeed": 200.0,
        "rotationSmoothTime": 0.1, "rotationMaxSpeed": 50.0})
    write_json("Settings/TileToolPositionSettings.json", {
        "Class": "InteractionToolPositionSettings", "idlePosition": [0.78, 0.42], "fingerOffset": [0.0, 0.0], "scale": 1.0})
    return entries
