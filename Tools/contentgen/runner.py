"""The runner level: its scene (the track built from tiles with the finish arch, hazards,
power-ups, the runner with its drag input, fader and feedback, lawns and trees along the sides),
the models, materials, sounds and sparkles it uses, and the main scene's follow camera and
phases for it."""
import math
import random

from .common import write, write_json
from .materials import material, shown
from .models import Model, box, quad, sphere
from .sounds import SAMPLE_RATE, wav

RUNNER_LAYER, TRACK_LAYER, FADER_LAYER = 12, 13, 14
SCENE = "Runner"
LEVEL = "RunnerLevel"
CAMERA = "Data/Cameras/Runner"

TILE = 6.0          # length of one track tile along z
TILES = 14          # tiles including the finish
TRACK_HALF = 2.2    # the track's half width (the runner keeps within PATH_WIDTH / 2)
PATH_WIDTH = 3.4
FORWARD_SPEED = 9.0
FINISH_Z = TILE * (TILES - 1)

# (kind, x, z): the run's obstacles and pick-ups, arranged so that a free lane always stays.
LAYOUT = [
    ("Cone", 0.0, 10.0), ("Coin", -1.2, 13.0), ("Coin", 1.2, 13.0),
    ("Barrier", -0.9, 18.0), ("Ball", 1.3, 24.0), ("Cone", -1.3, 24.0),
    ("Coin", 0.0, 27.0), ("Barrier", 0.9, 31.0), ("Cone", -1.4, 37.0), ("Cone", 0.0, 37.0),
    ("Coin", 1.4, 40.0), ("Ball", -0.6, 44.0), ("Barrier", -0.9, 50.0), ("Coin", 1.3, 53.0),
    ("Ball", 0.8, 57.0), ("Cone", -1.6, 63.0), ("Barrier", 0.9, 63.0), ("Coin", -1.4, 67.0),
    ("Ball", 0.0, 71.0),
]
# Sideways half width and height of each kind's trigger volume.
EXTENTS = {"Cone": (0.35, 0.9), "Barrier": (0.95, 1.0), "Ball": (0.45, 0.9), "Coin": (0.35, 0.7)}


# --- models --------------------------------------------------------------------------------------

def track_tile():
    """One tile: the running surface with lane lines and a low kerb each side, z from -3 to 3."""
    o = Model("TrackTile", ("Track", "Lines", "Kerb"))
    h = TILE / 2
    o.material("Track")
    box(o, 0, -0.2, 0, 2 * TRACK_HALF, 0.4, TILE)
    o.material("Lines")
    for x in (-PATH_WIDTH / 4 - 0.4, PATH_WIDTH / 4 + 0.4):
        for k in range(2):
            z0 = -h + 0.4 + k * TILE / 2
            quad(o, (x - 0.05, 0.005, z0), (x - 0.05, 0.005, z0 + 1.8), (x + 0.05, 0.005, z0 + 1.8), (x + 0.05, 0.005, z0),
                 (0, 1, 0))
    o.material("Kerb")
    for side in (-1, 1):
        box(o, side * (TRACK_HALF + 0.12), 0.05, 0, 0.24, 0.3, TILE)
    return o.text()


def finish_arch():
    """Two posts and a chequered banner over the track."""
    o = Model("FinishArch", ("Post", "CheckDark", "CheckLight"))
    o.material("Post")
    for side in (-1, 1):
        box(o, side * (TRACK_HALF + 0.3), 1.5, 0, 0.25, 3.0, 0.25)
    squares = 12
    w = 2 * (TRACK_HALF + 0.3) / squares
    for i in range(squares):
        for j in range(2):
            o.material("CheckDark" if (i + j) % 2 else "CheckLight")
            box(o, -TRACK_HALF - 0.3 + w * (i + 0.5), 2.7 + 0.3 * j, 0, w, 0.3, 0.12)
    return o.text()


def cone():
    o = Model("Cone", ("Cone", "Stripe"))
    segments = 12
    o.material("Cone")
    box(o, 0, 0.04, 0, 0.7, 0.08, 0.7)
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        for y0, y1, r0, r1, part in ((0.08, 0.4, 0.3, 0.2, "Cone"), (0.4, 0.55, 0.2, 0.16, "Stripe"), (0.55, 0.85, 0.16, 0.04, "Cone")):
            o.material(part)
            n = (math.cos((a0 + a1) / 2), 0.3, math.sin((a0 + a1) / 2))
            quad(o, (r0 * math.cos(a0), y0, r0 * math.sin(a0)), (r1 * math.cos(a0), y1, r1 * math.sin(a0)),
                 (r1 * math.cos(a1), y1, r1 * math.sin(a1)), (r0 * math.cos(a1), y0, r0 * math.sin(a1)), n)
    return o.text()


def barrier():
    """A striped road barrier on two feet."""
    o = Model("Barrier", ("BarrierRed", "BarrierWhite", "Post"))
    stripes = 6
    w = 1.8 / stripes
    for i in range(stripes):
        o.material("BarrierRed" if i % 2 == 0 else "BarrierWhite")
        box(o, -0.9 + w * (i + 0.5), 0.7, 0, w, 0.35, 0.12)
    o.material("Post")
    for side in (-1, 1):
        box(o, side * 0.75, 0.35, 0, 0.1, 0.7, 0.1)
        box(o, side * 0.75, 0.03, 0, 0.14, 0.06, 0.5)
    return o.text()


def ball():
    o = Model("Ball", ("BallBlue", "BallYellow"))
    o.material("BallBlue")
    sphere(o, 0, 0.45, 0, 0.45, rings=8, segments=14)
    o.material("BallYellow")
    sphere(o, 0, 0.45, 0, 0.46, 0.12, 0.46, rings=4, segments=14)
    return o.text()


def coin():
    """A thick gold coin standing on its edge, facing the runner."""
    o = Model("Coin", ("Gold", "GoldDark"))
    segments = 16
    r, t = 0.32, 0.07
    for side in (-1, 1):
        o.material("Gold")
        centre = o.vertex((0, 0.6, side * t), (0.5, 0.5), (0, 0, side))
        ring = [o.vertex((r * math.cos(2 * math.pi * k / segments), 0.6 + r * math.sin(2 * math.pi * k / segments), side * t),
                         (0.5, 0.5), (0, 0, side)) for k in range(segments)]
        for k in range(segments):
            a, b = ring[k], ring[(k + 1) % segments]
            o.face(centre, a, b) if side > 0 else o.face(centre, b, a)
    o.material("GoldDark")
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        n = (math.cos((a0 + a1) / 2), math.sin((a0 + a1) / 2), 0)
        quad(o, (r * math.cos(a0), 0.6 + r * math.sin(a0), -t), (r * math.cos(a0), 0.6 + r * math.sin(a0), t),
             (r * math.cos(a1), 0.6 + r * math.sin(a1), t), (r * math.cos(a1), 0.6 + r * math.sin(a1), -t), n)
    return o.text()


def runner_model():
    """A little swimmer on the way to the pool: swimsuit, arms, legs, head and a cap."""
    o = Model("Runner", ("Suit", "Skin", "Cap"))
    o.material("Suit")
    sphere(o, 0, 0.78, 0, 0.24, 0.3, 0.2, rings=6, segments=10)
    o.material("Skin")
    for side in (-1, 1):
        box(o, side * 0.11, 0.26, 0, 0.11, 0.5, 0.12)
        box(o, side * 0.3, 0.8, 0, 0.09, 0.42, 0.1)
    sphere(o, 0, 1.24, 0, 0.2, rings=6, segments=10)
    o.material("Cap")
    sphere(o, 0, 1.32, -0.01, 0.205, 0.13, 0.205, rings=4, segments=10)
    return o.text()


def ground():
    """The lawn each side of the track, a little below its surface."""
    o = Model("RunnerGround", ("Lawn",))
    reach = 40.0
    for x0, x1 in ((-reach, -TRACK_HALF), (TRACK_HALF, reach)):
        ids = [o.vertex((x, -0.3, z), (x / 6.0, z / 6.0), (0, 1, 0))
               for x, z in ((x0, -20.0), (x0, FINISH_Z + 40.0), (x1, FINISH_Z + 40.0), (x1, -20.0))]
        o.face(ids[0], ids[1], ids[2])
        o.face(ids[0], ids[2], ids[3])
    # Under the track too, for the view past its end.
    ids = [o.vertex((x, -0.35, z), (x / 6.0, z / 6.0), (0, 1, 0))
           for x, z in ((-TRACK_HALF, FINISH_Z + 3.0), (-TRACK_HALF, FINISH_Z + 40.0), (TRACK_HALF, FINISH_Z + 40.0),
                        (TRACK_HALF, FINISH_Z + 3.0))]
    o.face(ids[0], ids[1], ids[2])
    o.face(ids[0], ids[2], ids[3])
    return o.text()


# --- sounds --------------------------------------------------------------------------------------

def thud():
    n = int(SAMPLE_RATE * 0.25)
    return [math.exp(-t / (SAMPLE_RATE * 0.05)) * (0.7 * math.sin(2 * math.pi * (110 - 60 * t / n) * t / SAMPLE_RATE) +
                                                   0.2 * math.sin(2 * math.pi * 230 * t / SAMPLE_RATE)) for t in range(n)]


def chime():
    n = int(SAMPLE_RATE * 0.35)
    out = []
    for t in range(n):
        f = 1320 if t < n // 3 else 1760
        out.append(0.45 * math.exp(-(t % (n // 3)) / (SAMPLE_RATE * 0.08)) * math.sin(2 * math.pi * f * t / SAMPLE_RATE))
    return out


# --- scene ---------------------------------------------------------------------------------------

def interactable(enable_on_start=True):
    return {"Class": "InteractableObject", "EnableOnStart": enable_on_start, "Player": [RUNNER_LAYER], "Fader": [FADER_LAYER]}


def trigger(half_x, height, depth=0.5):
    return {"Class": "BoxCollider", "IsTrigger": True, "Center": [0.0, height / 2, 0.0], "Size": [2 * half_x, height, depth]}


def tile_template(finish):
    children = []
    if finish:
        children = [{"Name": "FinishLine", "Components": [
            trigger(TRACK_HALF, 3.0, 0.6), interactable(enable_on_start=False), {"Class": "FinishLine"}] + shown(
            "Runner/FinishArch", "RunnerPost", "CheckDark", "CheckLight")}]
    return {"Class": "Template", "Root": {
        "Name": "FinishTile" if finish else "TrackTile", "Layer": TRACK_LAYER, "Components": [
            {"Class": "BoxCollider", "Center": [0.0, -0.2, 0.0], "Size": [2 * TRACK_HALF, 0.4, TILE]}] + shown(
            "Runner/TrackTile", "RunnerTrack" if not finish else "RunnerTrackFinish", "RunnerLines", "RunnerKerb", casts=False),
        "Children": children}}


def hazard(kind, x, z, index):
    half, height = EXTENTS[kind]
    o = {"Name": "%s%d" % (kind, index), "Position": [x, 0.0, z], "Components": [trigger(half, height), interactable()]}
    if kind == "Cone":
        o["Components"] += [{"Class": "Hazard"}]
        o["Children"] = [{"Name": "Model", "Components": shown("Runner/Cone", "ConeOrange", "ConeStripe")}]
    elif kind == "Barrier":
        o["Components"] += [{"Class": "Hazard"}]
        o["Children"] = [{"Name": "Model", "Components": shown("Runner/Barrier", "BarrierRed", "BarrierWhite", "RunnerPost")}]
    elif kind == "Ball":
        # A beach ball hopping on the spot once the run starts.
        model_id = 700 + index
        o["Components"] += [{"Class": "Hazard"}, {"Class": "AnimatedInteractableObject"}]
        o["Children"] = [{"Name": "Model", "Id": model_id, "Components": shown("Runner/Ball", "BallBlue", "BallYellow") + [
            {"Class": "AnimationSequence", "PlayOnStart": False, "Loop": True, "AnimationParts": [
                {"Class": "AnimationAddMovement", "Target": model_id, "Movement": [0.0, 0.45, 0.0], "Duration": 0.3,
                 "Ease": "OutQuad", "PlayReverse": True}]}]}]
    else:
        # A coin turning on the spot once the run starts.
        model_id = 700 + index
        o["Components"] += [{"Class": "PowerUp"}, {"Class": "AnimatedInteractableObject"}]
        o["Children"] = [{"Name": "Model", "Id": model_id, "Components": shown("Runner/Coin", "CoinGold", "CoinGoldDark") + [
            {"Class": "AnimationSequence", "PlayOnStart": False, "Loop": True, "AnimationParts": [
                {"Class": "AnimationAddRotation", "Target": model_id, "Rotation": [0.0, 360.0, 0.0], "Duration": 1.2,
                 "Ease": "Linear"}]}]}]
    return o


def scenery():
    rng = random.Random(11)
    out = [{"Name": "Ground", "Components": shown("Runner/RunnerGround", "Lawn", casts=False)}]
    z, i = -6.0, 0
    while z < FINISH_Z + 30.0:
        for side in (-1, 1):
            if rng.random() < 0.7:
                kind = "Street/Tree" if rng.random() < 0.6 else "Street/TreePine"
                x = side * rng.uniform(4.5, 9.0)
                out.append({"Name": "Tree%d" % i, "Position": [round(x, 2), -0.3, round(z + rng.uniform(-1.5, 1.5), 2)],
                            "Rotation": {"Euler": [0.0, round(rng.uniform(0, 360), 1), 0.0]},
                            "Components": shown(kind, "Bark", "Leaves" if rng.random() < 0.5 else "LeavesDark")})
                i += 1
            out.append({"Name": "Hedge%d" % i, "Position": [side * (TRACK_HALF + 1.2), -0.3, round(z, 2)],
                        "Rotation": {"Euler": [0.0, 90.0, 0.0]}, "Components": shown("Street/Hedge", "Hedge")})
            i += 1
        z += 5.0
    return out


def runner_scene():
    runner = {"Name": "Runner", "Layer": RUNNER_LAYER, "Components": [
        {"Class": "RunnerController", "Id": 601},
        {"Class": "MouseDeltaInput", "Id": 602},
        {"Class": "ConstantForwardMovement", "Id": 603, "RunnerController": 601, "MouseDeltaInput": 602,
         "PathMask": [TRACK_LAYER], "PathWidth": PATH_WIDTH, "ForwardMovementSpeed": FORWARD_SPEED,
         "HorizontalMovementSpeed": 6.0, "HorizontalMovementSmoothing": 0.12, "PlayerRadius": 0.3},
        {"Class": "SphereCollider", "Center": [0.0, 0.6, 0.0], "Radius": 0.3},
        {"Class": "RunnerFeedback", "RunnerController": 601, "Movement": 603, "Objects": 604, "SlowFactor": 0.4, "SlowSeconds": 1.2,
         "HitHaptic": "HeavyImpact", "HitSFX": {"sfxToPlay": "Data/Sounds/RunnerHit"},
         "PickUpSFX": {"sfxToPlay": "Data/Sounds/RunnerPickUp"}, "PickUpParticles": "Effects/Sparkles"}],
        "Children": [
            {"Name": "RunnerModel", "Components": shown("Runner/Runner", "RunnerSuit", "RunnerSkin", "RunnerCap")},
            # Behind the runner: what it has passed fades away, out of the follow camera's view.
            {"Name": "RunnerFader", "Layer": FADER_LAYER, "Position": [0.0, 0.0, -0.9], "Components": [
                {"Class": "BoxCollider", "Center": [0.0, 1.0, 0.0], "Size": [2 * TRACK_HALF + 1.0, 2.0, 0.4]},
                {"Class": "Fader", "FadeTime": 0.35, "MaterialColorName": "_Color"}]}]}
    # The track's controller owns its tiles only (it clears every child when it builds); the
    # objects' controller above it finds the finish line on the built track at each reset.
    course = {"Name": "Course", "Components": [{"Class": "InteractableObjectsController", "Id": 604}], "Children": [
        {"Name": "Track", "Components": [
            {"Class": "PathController", "PathTile": "Models/Runner/TrackTileTemplate",
             "PathFinish": "Models/Runner/FinishTileTemplate", "PathTileSize": TILE, "PathLength": TILES}]},
        {"Name": "Obstacles", "Children": [hazard(kind, x, z, i) for i, (kind, x, z) in enumerate(LAYOUT)]}]}
    return {"Objects": [{"Name": "Runner Scenery", "Children": scenery()}, course, runner]}


def main_scene_objects():
    """The follow camera, managed like the main scene's other cameras."""
    return [{"Name": "Runner Camera", "Position": [0.0, 4.2, -6.5], "Rotation": {"Euler": [22.0, 0.0, 0.0]}, "Components": [
        {"Class": "VirtualCamera", "Priority": 10, "FieldOfView": 58.0}, {"Class": "ManagedCamera", "Address": CAMERA},
        {"Class": "RunnerFollowCamera", "Offset": [0.0, 4.2, -6.5], "SidewaysShare": 0.5}]}]


def phases(switch_to):
    """The runner's set-up and play phases, for the level controller after the scene load."""
    return [{"Name": "RunnerSetup", "Components": [{"Class": "SetupRunnerPhase"}]},
            {"Name": "RunnerPlay", "Components": [{"Class": "PlayRunnerPhase", "ShowIndicator": True,
                                                    "TransitionDriver": switch_to(CAMERA)}]}]


# The phases besides the runner's own that play in a runner level.
KEPT_IN_RUNNER_LEVELS = ["LevelSceneLoad", "Tally", "End"]


def sparkles():
    return {"Class": "Template", "Root": {"Name": "Sparkles", "Components": [
        {"Class": "ParticleSystem",
         "main": {"duration": 0.1, "looping": False, "playOnAwake": False,
                  "startLifetime": {"min": 0.35, "max": 0.6}, "startSpeed": {"min": 2.0, "max": 3.5},
                  "startSize": {"min": 0.08, "max": 0.16}, "startColor": "#FFE27A", "startColorMax": "#FFF6C8",
                  "gravityModifier": 0.3, "simulationSpace": "World", "maxParticles": 48},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]},
         "shape": {"type": "Sphere", "radius": 0.2}},
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/SparkleParticle"]}]}}


def write_runner():
    for name, text in (("TrackTile", track_tile()), ("FinishArch", finish_arch()), ("Cone", cone()), ("Barrier", barrier()),
                       ("Ball", ball()), ("Coin", coin()), ("Runner", runner_model()), ("RunnerGround", ground())):
        write("Models/Runner/%s.obj" % name, text)
    write_json("Models/Runner/TrackTileTemplate.json", tile_template(False))
    write_json("Models/Runner/FinishTileTemplate.json", tile_template(True))
    for name, shader, color in (("RunnerTrack", "Standard", "#E9875B"), ("RunnerTrackFinish", "Standard", "#F0A070"),
                                ("RunnerLines", "Standard", "#FFF7EC"), ("RunnerKerb", "Standard", "#F4F1EA"),
                                ("RunnerPost", "Standard", "#F4F1EA"), ("CheckDark", "Standard", "#2A2F36"),
                                ("CheckLight", "Standard", "#FFFFFF"), ("ConeOrange", "Toon", "#FF7A1A"),
                                ("ConeStripe", "Toon", "#FFFFFF"), ("BarrierRed", "Toon", "#E0342B"),
                                ("BarrierWhite", "Toon", "#FFFFFF"), ("BallBlue", "Toon", "#2E7FE0"),
                                ("BallYellow", "Toon", "#FFD23F"), ("CoinGold", "Toon", "#F6BE34"),
                                ("CoinGoldDark", "Toon", "#CE8A18"), ("RunnerSuit", "Toon", "#8E44D8"),
                                ("RunnerSkin", "Toon", "#F2C29B"), ("RunnerCap", "Toon", "#FFE14D")):
        material(name, shader=shader, color=color)
    material("SparkleParticle", shader="Unlit", color="#FFE27A")
    write_json("Effects/Sparkles.json", sparkles())
    write("Sounds/RunnerHit.wav", wav(thud()), binary=True)
    write("Sounds/RunnerPickUp.wav", wav(chime()), binary=True)
    write_json("Data/Sounds/RunnerHit.json", {"Class": "SFXClip", "Clip": "Sounds/RunnerHit", "Volume": 0.8})
    write_json("Data/Sounds/RunnerPickUp.json", {"Class": "SFXClip", "Clip": "Sounds/RunnerPickUp", "Volume": 0.6})
    write_json(CAMERA + ".json", {"Class": "ResourceableAddressAsset"})
    write_json("Data/Levels/%s.json" % LEVEL, {"Class": "LidoroLevel", "LevelScene": SCENE, "Runner": True,
                                               # Its spot on the street map; the level itself starts on its track.
                                               "SageHouse": "Data/Inventory/Items/MapHouseGable"})
