"""Grass cutting: the overgrown lawn over the yard (instanced blades, a collider with the cut
mask's texture coordinates), the mower (body, spinning propeller, speed lines, clippings), its
sounds, the brush and the settings of the tool."""
import math
import random

from .common import write, write_json
from .materials import material
from .models import Obj, box, quad
from .sounds import SAMPLE_RATE, wav
from .textures import png
from . import tally

LAWN_LAYER = 9
LAWN_MASK = 1 << LAWN_LAYER
# Half sizes of the lawn along x and z, round the pool at the origin.
LAWN_HALF = (6.0, 4.5)
BLADES = 24000


def lawn_model():
    """A flat quad over the lawn, facing +Y, with texture coordinates 0..1 across it: the ray
    under the mower reads the cut mask's coordinate from it."""
    o = Obj("Lawn")
    hx, hz = LAWN_HALF
    quad(o, (-hx, 0.0, -hz), (-hx, 0.0, hz), (hx, 0.0, hz), (hx, 0.0, -hz), (0, 1, 0),
         uvs=((0, 0), (0, 1), (1, 1), (1, 0)))
    return o.text()


def mower_model():
    """Body, engine hood, handle and four wheels; the wheels' bottoms at y = 0."""
    o = Obj("Mower")
    o.material("Body")
    box(o, 0, 0.22, 0, 0.7, 0.2, 0.9)
    box(o, 0, 0.38, 0.05, 0.4, 0.14, 0.45)
    o.material("Handle")
    box(o, -0.25, 0.6, -0.55, 0.05, 0.05, 0.55)
    box(o, 0.25, 0.6, -0.55, 0.05, 0.05, 0.55)
    box(o, 0, 0.86, -0.82, 0.55, 0.06, 0.06)
    o.material("Wheel")
    for x in (-0.38, 0.38):
        for z in (-0.34, 0.34):
            box(o, x, 0.12, z, 0.1, 0.24, 0.24)
    return o.text()


def propeller_model():
    o = Obj("Propeller")
    box(o, 0, 0, 0, 0.9, 0.03, 0.12)
    box(o, 0, 0, 0, 0.12, 0.03, 0.9)
    return o.text()


def speed_lines_model():
    """Three thin streaks trailing behind the mower."""
    o = Obj("SpeedLines")
    for x, length in ((-0.3, 0.7), (0.0, 1.0), (0.3, 0.6)):
        box(o, x, 0.25, -0.9 - length / 2, 0.03, 0.03, length)
    return o.text()


def mower_controller():
    """Idle, or driving: the body trembles a little and the propeller spins."""
    drive = {"name": "Drive", "length": 0.3, "loop": True,
             "curves": [{"path": "Body", "property": "localPosition.y",
                         "curve": {"keys": [{"time": 0.0, "value": 0.0}, {"time": 0.15, "value": 0.02},
                                            {"time": 0.3, "value": 0.0}]}},
                        {"path": "Propeller", "property": "localEulerAngles.y",
                         "curve": {"keys": [{"time": 0.0, "value": 0.0}, {"time": 0.3, "value": 360.0}]}}]}
    return {"name": "Mower",
            "parameters": [{"name": "IsInteracting", "type": "bool"}],
            "clips": [{"name": "Idle", "length": 1.0, "loop": True}, drive],
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Drive", "clip": "Drive"}],
            "defaultState": "Idle",
            "transitions": [
                {"from": "Idle", "to": "Drive", "conditions": [{"parameter": "IsInteracting", "mode": "if"}]},
                {"from": "Drive", "to": "Idle", "conditions": [{"parameter": "IsInteracting", "mode": "ifNot"}]}]}


def brush(x, y, size=32):
    """A soft round brush: opaque in the middle, fading at the rim."""
    d = math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5) * 2.0
    a = max(0.0, min(1.0, (1.0 - d) * 4.0))
    return (255, 255, 255, int(a * 255))


def hum():
    """The mower's engine: a low buzzing loop."""
    rng = random.Random(21)
    n = int(SAMPLE_RATE * 1.0)
    out = []
    for i in range(n):
        t = i / SAMPLE_RATE
        # Whole periods in one second, so the loop joins without a click.
        saw = ((t * 55.0) % 1.0) * 2.0 - 1.0
        out.append(0.22 * saw + 0.1 * math.sin(2 * math.pi * 110 * t) + 0.03 * rng.uniform(-1, 1))
    return out


def cutting():
    """Blades through grass: a bright rustle, looped."""
    rng = random.Random(22)
    n = int(SAMPLE_RATE * 0.8)
    out, smooth = [], 0.0
    for i in range(n):
        t = i / SAMPLE_RATE
        smooth += 0.6 * (rng.uniform(-1, 1) - smooth)
        out.append(0.35 * smooth * (0.7 + 0.3 * math.sin(2 * math.pi * 12.5 * t)))
    return out


def particles(name, count, rate, colour, colour_max, speed, lifetime, looping, material_name):
    return {"Class": "ParticleSystem",
            "main": {"duration": 1.0, "looping": looping, "playOnAwake": False,
                     "startLifetime": {"min": lifetime[0], "max": lifetime[1]},
                     "startSpeed": {"min": speed[0], "max": speed[1]},
                     "startSize": {"min": 0.05, "max": 0.12}, "startColor": colour, "startColorMax": colour_max,
                     "gravityModifier": 1.2, "simulationSpace": "World", "maxParticles": count},
            "emission": {"rateOverTime": rate, "bursts": [] if looping else [{"time": 0, "count": count}]},
            "shape": {"type": "Cone", "angle": 40, "radius": 0.3 if looping else 4.0}}, \
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/" + material_name]}


def lawn():
    """The main scene's lawn: blades, the collider the mower reads the mask through, and the
    burst of clippings of the last cut. Off until the mowing phase shows it."""
    hx, hz = LAWN_HALF
    finish_system, finish_renderer = particles("Finish", 160, 0, "#6FBF3A", "#B8E06A", (2.0, 5.0), (0.8, 1.4), False,
                                               "Clippings")
    finish_system["Id"] = 83
    return {"Name": "Lawn", "Layer": LAWN_LAYER, "Position": [0.0, 0.01, 0.0], "Components": [
        {"Class": "Grass", "Id": 80, "Renderer": 81, "FinishParticles": 83},
        {"Class": "StoredComponent", "StoreAsType": 80},
        {"Class": "MeshFilter", "Mesh": "Models/Grass/Lawn"},
        {"Class": "MeshRenderer", "Materials": ["Materials/LawnSoil"], "CastShadows": False},
        {"Class": "MeshCollider"}],
        "Children": [
            # The blades' rectangle is the object's position plus and minus its scale.
            {"Name": "Blades", "Scale": [hx, 1.0, hz], "Components": [
                {"Class": "GrassRenderer", "Id": 81, "InstanceCount": BLADES, "BladeHeight": 0.42, "BladeWidth": 0.06,
                 "Materials": ["Materials/GrassBlades"], "CastShadows": False}]},
            {"Name": "FinishClippings", "Position": [0.0, 0.3, 0.0], "Rotation": {"Euler": [-90.0, 0.0, 0.0]},
             "Components": [finish_system, finish_renderer]}]}


def grass_tool():
    """The mowing tool of the main scene: logic, movement, the ray under the mower, the cut
    mask's brush, its blackboard entry, and the mower. On only in the mowing phase."""
    clippings_system, clippings_renderer = particles("Clippings", 80, 40, "#5DAA2E", "#A6D65A", (1.5, 3.0), (0.4, 0.8),
                                                     True, "Clippings")
    clippings_system["Id"] = 75
    return {"Name": "GrassTool", "Id": 70, "Components": [
        {"Class": "GrassTool", "Id": 71, "Mower": 73},
        {"Class": "GrassToolMovement"},
        {"Class": "GrassToolInteraction", "InteractionLayerMask": LAWN_MASK},
        {"Class": "GrassToolTexturePainting", "Brush": 72},
        {"Class": "StoredComponent", "StoreAsType": 71},
        {"Class": "PhaseComponent", "enableOn": "BeforeEnter", "disableOn": "AfterExit", "levelPhases": ["GrassCuttingPhase"]},
        {"Class": "PhaseSceneObject"}],
        "Children": [
            {"Name": "CutBrush", "Components": [{"Class": "BrushLD", "Id": 72, "PaintShader": "ScratchAndPaint/PaintBlend"}]},
            {"Name": "Mower", "Position": [0.0, 0.25, 3.5], "Components": [
                {"Class": "Mower", "Id": 73, "Propeller": 76, "SpeedLines": 77, "GrassParticles": 75},
                {"Class": "Animator", "Controller": "Models/Grass/MowerAnimator.controller"}],
             "Children": [
                 {"Name": "Body", "Tag": "GrassBending", "Position": [0.0, -0.25, 0.0], "Components": [
                     {"Class": "MeshFilter", "Mesh": "Models/Grass/Mower"},
                     {"Class": "MeshRenderer", "Materials": ["Materials/MowerBody", "Materials/MowerHandle",
                                                             "Materials/MowerWheel"]}]},
                 {"Name": "Propeller", "Id": 76, "Active": False, "Position": [0.0, -0.2, 0.0], "Components": [
                     {"Class": "MeshFilter", "Mesh": "Models/Grass/Propeller"},
                     {"Class": "MeshRenderer", "Materials": ["Materials/MowerHandle"]}]},
                 {"Name": "SpeedLines", "Id": 77, "Active": False, "Position": [0.0, -0.25, 0.0], "Components": [
                     {"Class": "MeshFilter", "Mesh": "Models/Grass/SpeedLines"},
                     {"Class": "MeshRenderer", "Materials": ["Materials/SpeedLines"], "CastShadows": False}]},
                 {"Name": "Clippings", "Position": [0.0, -0.1, -0.5], "Rotation": {"Euler": [-60.0, 0.0, 0.0]},
                  "Components": [clippings_system, clippings_renderer]}]}]}


def mowing_phase():
    return {"Name": "GrassCutting", "Components": [{"Class": "GrassCuttingPhase", "ShowIndicator": True,
                                                  "TransitionDriver": tally.switch_to(tally.STREET)}]}


def write_grass_models():
    write("Models/Grass/Lawn.obj", lawn_model())
    write("Models/Grass/Mower.obj", mower_model())
    write("Models/Grass/Propeller.obj", propeller_model())
    write("Models/Grass/SpeedLines.obj", speed_lines_model())
    write_json("Models/Grass/MowerAnimator.controller", mower_controller())


def write_grass_assets():
    write("Textures/GrassBrush.png", png(32, 32, brush), binary=True)
    material("GrassBlades", shader="Standard", color="#2F7A1E", colors={"_TipColor": "#9BD64B"})
    material("LawnSoil", color="#4C8A2A")
    material("Clippings", shader="Unlit", color="#7CC443")
    material("MowerBody", color="#E2412F")
    material("MowerHandle", color="#3A3F47")
    material("MowerWheel", color="#22252A")
    material("SpeedLines", shader="Unlit/Transparent", color="#FFFFFFB0")
    write("Sounds/MowerHum.wav", wav(hum()), binary=True)
    write("Sounds/GrassCut.wav", wav(cutting()), binary=True)
    write_json("Data/Sounds/MowerHum.json", {"Class": "SFXClip", "Clip": "Sounds/MowerHum", "Volume": 0.35, "Loop": True})
    write_json("Data/Sounds/GrassCut.json", {"Class": "SFXClip", "Clip": "Sounds/GrassCut", "Volume": 0.55, "Loop": True})
    write_json("Settings/GrassToolGeneralSettings.json", {
        "Class": "GrassToolGeneralSettings", "unlockAutoCompletePercentage": 40.0, "autoCompletePercentage": 70.0})
    write_json("Settings/GrassToolMovementSettings.json", {
        "Class": "GrassToolMovementSettings", "movementLayerMask": LAWN_MASK, "startPosition": [0.0, 0.25, 3.5],
        "toolOffset": [0.0, 0.25, 0.6], "height": 0.0, "moveSpeed": 18.0, "moveSmoothTime": 0.08,
        "rotationSpeed": 40.0, "rotationSmoothTime": 0.12})
    write_json("Settings/GrassToolTextureSettings.json", {
        "Class": "GrassToolTextureSettings", "textureSize": 256, "brushRadius": 0.1, "brushTexture": "Textures/GrassBrush"})
    write_json("Settings/MowerSettings.json", {
        "Class": "MowerSettings", "grassParticlesDuration": 0.4,
        "movingHaptic": {"oneTime": False, "hapticType": "SoftImpact", "delay": 180.0},
        "cuttingGrassHaptic": {"oneTime": False, "hapticType": "LightImpact", "delay": 90.0},
        "movingSFX": {"sfxToPlay": "Data/Sounds/MowerHum"},
        "cuttingGrassSFX": {"sfxToPlay": "Data/Sounds/GrassCut"}})
