"""Digging: per pool a 65x65-vertex pit grid pair (the lawn and the dug pit, same vertex order),
the two-half lawn/dirt texture, the shovel with its animator, the dirt effect, the dig sound and
the tool's settings.

Layering: while digging, the grid is the pool's ground cover and forms the pit's walls itself;
the tiled sides and floor start hidden and are shown when digging ends, so no tile shows through
half-dug dirt."""
import math
import random

from .common import write, write_json
from .materials import material
from .models import POOL_DEPTH, Obj, box, inside
from .sounds import SAMPLE_RATE, wav
from .textures import png
from . import decoration, edges, saga, tiles

GRID = 65
COVER_Y = 0.02
# The morpher sinks the end grid by this much; the rim ring is raised by it so it stays put.
END_SINK = 0.2
DIG_LAYER = 8
DIG_MASK = 1 << DIG_LAYER


def rim_distance(dx, dz, hx, hz, r):
    lo, hi = 0.0, math.hypot(hx, hz) + 1.0
    for _ in range(40):
        mid = (lo + hi) / 2.0
        if inside(mid * dx, mid * dz, hx, hz, r):
            lo = mid
        else:
            hi = mid
    return lo


def grid_points(hx, hz, r):
    """Square rings of the grid mapped onto rings of the pool's outline; the outer ring lies on
    the rim. Returns (x, z, ring) per vertex, ring 0 at the centre and GRID // 2 on the rim."""
    half = GRID // 2
    pts = []
    for j in range(GRID):
        for i in range(GRID):
            s, t = (i - half) / half, (j - half) / half
            ring = max(abs(i - half), abs(j - half))
            m = max(abs(s), abs(t))
            if m == 0:
                pts.append((0.0, 0.0, 0))
                continue
            length = math.hypot(s, t)
            dx, dz = s / length, t / length
            d = rim_distance(dx, dz, hx, hz, r) * m
            pts.append((dx * d, dz * d, ring))
    return pts


def pit_grid(name, pts, dug):
    o = Obj(name)
    half = GRID // 2
    for k, (x, z, ring) in enumerate(pts):
        if not dug:
            y = COVER_Y
        elif ring == half:
            y = COVER_Y + END_SINK
        elif ring == half - 1:
            # A two-ring slope: a wall of one ring would leave its vertices so far behind the
            # rim that the first smoothing pass would dig them before any stroke.
            y = (COVER_Y - POOL_DEPTH) / 2 + END_SINK
        else:
            y = -POOL_DEPTH + END_SINK
        i, j = k % GRID, k // GRID
        # Kept off the texture's edges: the dug end (u = 1) wraps onto column 0 when sampled.
        o.vertex((x, y, z), (0.02 + 0.96 * i / (GRID - 1), 0.02 + 0.96 * j / (GRID - 1)), (0, 1, 0))
    for j in range(GRID - 1):
        for i in range(GRID - 1):
            a = j * GRID + i + 1
            b, c, d = a + 1, a + GRID, a + GRID + 1
            # Counter-clockwise from above: faces +Y.
            o.face(a, c, b)
            o.face(b, c, d)
    return o.text()


def dig_ground(x, y):
    """Left half: the lawn. Right half: dirt from just touched (u = 0.5) to fully dug (u = 1)."""
    rng = random.Random(x * 7919 + y * 104729)
    n = rng.uniform(-12, 12)
    if x == 0:
        base = (90, 65, 40)  # what u = 1 blends with
    elif x < 256:
        base = (70, 150, 60)
    else:
        t = (x - 256) / 255.0
        base = (150 - 60 * t, 110 - 45 * t, 70 - 30 * t)
    return bytes([max(0, min(255, int(c + n))) for c in base] + [255])


def shovel_model():
    o = Obj("Shovel")
    o.material("Handle")
    box(o, 0, 1.0, 0, 0.07, 1.2, 0.07)
    box(o, 0, 1.62, 0, 0.3, 0.07, 0.07)
    o.material("Blade")
    box(o, 0, 0.25, 0, 0.38, 0.5, 0.05)
    return o.text()


def hint_model():
    """A pointing marker: an arrow head over a shaft, pointing down."""
    o = Obj("Hint")
    box(o, 0, 0.9, 0, 0.12, 0.6, 0.12)
    tip = o.vertex((0, 0, 0), (0.5, 0), (0, -1, 0))
    ring = [o.vertex((0.3 * math.cos(a), 0.6, 0.3 * math.sin(a)), (0, 1), (math.cos(a), -0.5, math.sin(a)))
            for a in (2 * math.pi * k / 8 for k in range(8))]
    for k in range(8):
        o.face(tip, ring[k], ring[(k + 1) % 8])
    return o.text()


def thud():
    """A spade in earth: a low knock over a short crunch of noise."""
    rng = random.Random(11)
    n = int(SAMPLE_RATE * 0.35)
    out, smooth = [], 0.0
    for i in range(n):
        t = i / SAMPLE_RATE
        smooth += 0.3 * (rng.uniform(-1, 1) - smooth)
        knock = math.sin(2 * math.pi * 70 * t) * math.exp(-18 * t)
        out.append(0.7 * knock + 0.5 * smooth * math.exp(-10 * t))
    return out


def shovel_controller():
    dig = {"name": "Dig", "length": 0.5, "loop": True,
           "events": [{"time": 0.3, "function": "HitGround"}],
           "curves": [{"path": "Model", "property": "localEulerAngles.x",
                       "curve": {"keys": [{"time": 0.0, "value": 0.0}, {"time": 0.18, "value": -35.0},
                                          {"time": 0.3, "value": 10.0}, {"time": 0.5, "value": 0.0}]}}]}
    return {"name": "Shovel",
            "parameters": [{"name": "IsInteracting", "type": "bool"}],
            "clips": [{"name": "Idle", "length": 1.0, "loop": True}, dig],
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Dig", "clip": "Dig"}],
            "defaultState": "Idle",
            "transitions": [
                {"from": "Idle", "to": "Dig", "conditions": [{"parameter": "IsInteracting", "mode": "if"}]},
                {"from": "Dig", "to": "Idle", "conditions": [{"parameter": "IsInteracting", "mode": "ifNot"}]}]}


def dirt_effect():
    return {"Class": "Template", "Root": {"Name": "DirtBurst", "Components": [
        {"Class": "ParticleSystem",
         "main": {"duration": 0.1, "looping": False, "playOnAwake": False,
                  "startLifetime": {"min": 0.4, "max": 0.7}, "startSpeed": {"min": 1.5, "max": 3.0},
                  "startSize": {"min": 0.08, "max": 0.18}, "startColor": "#7A5232", "startColorMax": "#A0744A",
                  "gravityModifier": 1.0, "simulationSpace": "World", "maxParticles": 64},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]},
         "shape": {"type": "Cone", "angle": 35, "radius": 0.15}},
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/DirtParticle"]}]}}


def digging_tool():
    """The tool object of the main scene: logic, movement, its blackboard entry and the shovel."""
    return {"Name": "DiggingTool", "Id": 40, "Components": [
        {"Class": "DiggingTool", "Id": 41, "Shovel": 43},
        {"Class": "DiggingToolMovement"},
        {"Class": "StoredComponent", "StoreAsType": 41}],
        "Children": [{"Name": "Shovel", "Components": [
            {"Class": "Shovel", "Id": 43},
            {"Class": "Animator", "Controller": "Models/Tools/ShovelAnimator.controller"},
            {"Class": "ShovelAnimationEventHandler"}],
            "Children": [{"Name": "Model", "Components": [
                {"Class": "MeshFilter", "Mesh": "Models/Tools/Shovel"},
                {"Class": "MeshRenderer", "Materials": ["Materials/ShovelHandle", "Materials/ShovelBlade"]}]}]}]}


def pool_parts(name):
    """The pool template's digging parts: the cover grid that is dug, the end grid it is dug
    towards (never shown) and the hint over the pit."""
    cover = {"Name": "PoolTop", "Layer": DIG_LAYER, "Components": [
        {"Class": "MeshFilter", "Id": 23, "Mesh": "Models/%s/DigStart" % name},
        {"Class": "MeshRenderer", "Id": 20, "Materials": ["Materials/DigGround"]}]}
    end = {"Name": "PitShape", "Active": False, "Components": [
        {"Class": "MeshFilter", "Id": 24, "Mesh": "Models/%s/DigEnd" % name}]}
    hint = {"Name": "DiggingHint", "Active": False, "Position": [0.0, 0.4, 0.0], "Components": [
        {"Class": "DiggingTutorial", "Id": 25},
        {"Class": "MeshFilter", "Mesh": "Models/Tools/Hint"},
        {"Class": "MeshRenderer", "Materials": ["Materials/Hint"]}]}
    # Positive wherever the stamp's square reaches (the sweep's stamps must leave no vertex
    # behind), small near the corners so holes look round.
    morpher = {"Class": "ShapeMorpher", "StartMesh": 23, "EndMesh": 24, "LinearSmoothThreshold": 0.25,
               "LayerMask": DIG_MASK, "FallOffCurve": [[0.0, 0.0, 0.2, 0.2], [0.25, 0.05, 0.8, 0.8], [0.6, 0.8, 1.0, 1.0], [1.0, 1.0, 0.0, 0.0]]}
    return cover, end, hint, morpher


def write_digging_models(pools):
    for name, (hx, hz, r) in pools.items():
        pts = grid_points(hx, hz, r)
        write("Models/%s/DigStart.obj" % name, pit_grid(name + "DigStart", pts, False))
        write("Models/%s/DigEnd.obj" % name, pit_grid(name + "DigEnd", pts, True))
    write("Models/Tools/Shovel.obj", shovel_model())
    write("Models/Tools/Hint.obj", hint_model())
    write_json("Models/Tools/ShovelAnimator.controller", shovel_controller())


def write_digging_assets():
    write("Textures/DigGround.png", png(512, 32, dig_ground), binary=True)
    material("DigGround", texture="DigGround")
    material("DirtParticle", shader="Unlit", color="#8A5E3A")
    material("ShovelHandle", color="#8B5A2B")
    material("ShovelBlade", color="#9AA3AD")
    material("Hint", shader="Unlit", color="#FFF2A8")
    write("Sounds/Dig.wav", wav(thud()), binary=True)
    write_json("Data/Sounds/Dig.json", {"Class": "SFXClip", "Clip": "Sounds/Dig", "Volume": 0.8, "PitchVariation": 0.12})
    write_json("Effects/Dirt.json", dirt_effect())
    write_json("Settings/DiggingToolSettings.json", {
        "Class": "DiggingToolSettings", "diggingLayers": DIG_MASK, "strength": 1.0, "radius": 1.6,
        "autoCompletePercentage": 35.0, "autoCompleteDuration": 1.5, "dirtParticles": "Effects/Dirt",
        "diggingHaptic": {"oneTime": True, "hapticType": "LightImpact", "delay": 0.0},
        "diggingCompletionHaptic": {"oneTime": False, "hapticType": "SoftImpact", "delay": 120.0},
        "diggingSFX": {"sfxToPlay": "Data/Sounds/Dig"}})
    write_json("Settings/DiggingToolMovementSettings.json", {
        "Class": "DiggingToolMovementSettings", "startPosition": [0.0, 0.0, 4.0], "toolOffset": [0.0, 0.0, 0.0],
        "speed": 25.0, "speedSmoothing": 0.08})


def digging_hud():
    """An overlay with the phase's progress bar along the top (on the blackboard for the phases)
    and the game's tutorial manager; the bar shows while digging."""
    def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
        return {"Class": "RectTransform", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max),
                "SizeDelta": list(size), "AnchoredPosition": list(pos), "Pivot": list(pivot)}

    bar = {"Name": "ProgressHolder", "Id": 51, "Active": False, "Components": [
        rect((0.15, 1.0), (0.85, 1.0), (0, 44), (0, -196), (0.5, 1.0)),
        {"Class": "Image", "Color": "#00000066", "RaycastTarget": False}],
        "Children": [{"Name": "Fill", "Components": [
            rect((0, 0), (1, 1), (-8, -8)),
            {"Class": "Image", "Id": 52, "Color": "#F2B33D", "Type": "Filled", "FillMethod": "Horizontal",
             "RaycastTarget": False}]}]}
    return {"Name": "HUD", "Components": [
        {"Class": "RectTransform"},
        {"Class": "Canvas", "RenderMode": "ScreenSpaceOverlay", "SortingOrder": 10},
        {"Class": "CanvasScaler", "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [1080, 1920], "Match": 0.5}],
        "Children": [
            {"Name": "ProgressBar", "Components": [
                rect((0, 0), (1, 1)),
                {"Class": "ProgressBar", "Id": 50, "ProgressHolder": 51, "ProgressFill": 52},
                {"Class": "StoredComponent", "StoreAsType": 50}],
             "Children": [bar]},
            {"Name": "DiggingTutorial", "Components": [
                rect((0.5, 0.5), (0.5, 0.5), (120, 120), (140, -260)),
                {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 20},
                {"Class": "CanvasGroup", "BlocksRaycasts": False},
                {"Class": "Tutorial", "Id": 53}],
             "Children": [{"Name": "Hand", "Components": [
                 rect((0, 0), (1, 1)), {"Class": "Image", "Color": "#FFF2A8E6", "RaycastTarget": False}]}]},
            # The pouring hint: a hand over the pit's middle.
            {"Name": "ConcretePouringTutorial", "Components": [
                rect((0.5, 0.5), (0.5, 0.5), (120, 120), (0, -200)),
                {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 20},
                {"Class": "CanvasGroup", "BlocksRaycasts": False},
                {"Class": "Tutorial", "Id": 54}],
             "Children": [{"Name": "Hand", "Components": [
                 rect((0, 0), (1, 1)), {"Class": "Image", "Color": "#FFF2A8E6", "RaycastTarget": False}]}]},
            tiles.tiling_hint(),
            edges.edge_hint(),
            # The mowing hint: a hand sweeping over the lawn.
            {"Name": "GrassCuttingTutorial", "Components": [
                rect((0.5, 0.5), (0.5, 0.5), (120, 120), (-160, -300)),
                {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 20},
                {"Class": "CanvasGroup", "BlocksRaycasts": False},
                {"Class": "Tutorial", "Id": 59}],
             "Children": [{"Name": "Hand", "Components": [
                 rect((0, 0), (1, 1)), {"Class": "Image", "Color": "#FFF2A8E6", "RaycastTarget": False}]}]},
            saga.shop_hint(),
            decoration.decorations_hint(),
            {"Name": "TutorialManager", "Components": [{"Class": "LidoroTutorialManager", "DiggingTutorial": 53,
                                                         "ConcretePouringTutorial": 54, "TilingTutorial": tiles.HINT_ID,
                                                         "EdgeTilingTutorial": edges.HINT_ID,
                                                         "GrassCuttingTutorial": 59, "ShopTutorial": saga.IDS["ShopHint"],
                                                         "DecorationsTutorial": decoration.HINT_ID}]}]}
