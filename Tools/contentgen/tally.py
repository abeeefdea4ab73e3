"""The level's pay-out and direction: the HUD's money counter and phase row, the tally screen with
its stars, reward and Claim (coins fly from it to the counter), the managed cameras of the main
scene and the sprites, sounds and settings they use."""
import math

from .common import write, write_json
from .sounds import SAMPLE_RATE, wav
from . import rewards, sprites
from .ui import INK, PANEL, button, image, label, rect, stretch, text

GOLD = (246, 190, 52, 255)
GOLD_DARK = (206, 138, 24, 255)
GOLD_LIGHT = (255, 226, 122, 255)
CLAIM = "#4CB965"

COIN = "Textures/UI/Coin"
STAR = "Textures/UI/Star"
PHASE_MARKER = "Textures/UI/PhaseMarker"
PHASE_CURRENT = "Textures/UI/PhaseCurrent"
PHASE_DONE = "Textures/UI/PhaseDone"
COIN_TEMPLATE = "UI/FlyingCoinTemplate"
INDICATOR_TEMPLATE = "UI/PhaseIndicatorTemplate"

# Component and object ids, apart from the HUD's in ui.py.
IDS = {"CoinIcon": 301, "MoneyText": 302, "MoneyCounter": 303, "PhaseRow": 311, "PhaseHolder": 312,
       "TallyCanvas": 321, "Panel": 322, "Message": 323, "Star1": 324, "Star2": 325, "Star3": 326,
       "Reward": 327, "RewardText": 328, "RewardCounter": 329, "ClaimGroup": 330, "ClaimButton": 331, "Flyer": 332,
       "MarkerBack": 341, "MarkerHighlight": 342,
       "Unlock": 351, "UnlockBar": 352, "UnlockHolder": 353, "UnlockFill": 354, "UnlockIcon": 355, "UnlockSparkle": 356,
       "UnlockText": 357, "UnlockCounter": 358, "Confetti": 361}

CONFETTI_COLOURS = ["#FF5C7A", "#FFC93C", "#3CC8B4", "#7A6CF0", "#5AA9FF"]

# (object, address, position, euler, field of view); the street view is the main camera's own
# pose, given by the scene.
CAMERAS = [
    ("Street Camera", "Data/Cameras/Street", None, None, None),
    # Far enough back that the widest pool and its rim fit an upright phone screen.
    ("Pool Camera", "Data/Cameras/Pool", [0.0, 12.0, 8.4], [50.0, 180.0, 0.0], 55.0),
    ("Tally Camera", "Data/Cameras/Tally", [4.0, 14.0, 13.0], [44.0, 197.0, 0.0], 58.0),
]
STREET, POOL, TALLY = (c[1] for c in CAMERAS)


# --- sprites -------------------------------------------------------------------------------------

def star_shape(cx, cy, outer, inner, points=5):
    """A pointed star, first point up (image rows grow downwards)."""
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(x, y):
        # Even-odd rule over the outline.
        hit = False
        for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def coin(size=128):
    c = size / 2
    return sprites._shape(size, size, [
        (sprites.circle(c, c + 3, size * 0.47), (0, 0, 0, 50)),
        (sprites.circle(c, c, size * 0.47), GOLD_DARK),
        (sprites.circle(c, c, size * 0.40), GOLD),
        (star_shape(c, c + 2, size * 0.22, size * 0.10), GOLD_DARK),
        (star_shape(c, c, size * 0.22, size * 0.10), GOLD_LIGHT),
        (lambda x, y: (x - c * 0.7) ** 2 + (y - c * 0.6) ** 2 <= (size * 0.09) ** 2, (255, 255, 255, 110))])


def star(size=192):
    c = size / 2
    return sprites._shape(size, size, [
        (star_shape(c, c + 5, size * 0.48, size * 0.22), (0, 0, 0, 45)),
        (star_shape(c, c, size * 0.48, size * 0.22), GOLD_DARK),
        (star_shape(c, c + 2, size * 0.40, size * 0.18), GOLD),
        (star_shape(c - size * 0.04, c - size * 0.06, size * 0.17, size * 0.08), (255, 255, 255, 90))])


def phase_sprites(size=64):
    c = size / 2
    ring = lambda r0, r1: (lambda x, y: r0 <= math.hypot(x - c, y - c) <= r1)

    def tick(x, y):
        # Two thick strokes of a check mark.
        def near(ax, ay, bx, by, w):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) <= w
        w = size * 0.07
        return near(size * 0.30, size * 0.52, size * 0.44, size * 0.66, w) or near(size * 0.44, size * 0.66, size * 0.72, size * 0.36, w)

    marker = sprites._shape(size, size, [(sprites.circle(c, c, size * 0.46), (255, 255, 255, 110)),
                                         (ring(size * 0.38, size * 0.46), (255, 255, 255, 255))])
    current = sprites._shape(size, size, [(ring(size * 0.36, size * 0.48), (242, 169, 59, 255)),
                                          (sprites.circle(c, c, size * 0.22), (242, 169, 59, 255))])
    done = sprites._shape(size, size, [(sprites.circle(c, c, size * 0.46), (92, 196, 112, 255)), (tick, (255, 255, 255, 255))])
    return marker, current, done


# --- sounds --------------------------------------------------------------------------------------

def coins_sound():
    """A shower of small bright pings."""
    n = int(SAMPLE_RATE * 0.6)
    out = [0.0] * n
    for k in range(8):
        start, f = int(k * SAMPLE_RATE * 0.055), 2400 + 180 * ((k * 5) % 7)
        for t in range(n - start):
            out[start + t] += 0.22 * math.exp(-t / (SAMPLE_RATE * 0.03)) * math.sin(2 * math.pi * f * t / SAMPLE_RATE)
    return out


def hit_sound():
    """The coins landing: a rising two-note ding."""
    n = int(SAMPLE_RATE * 0.35)
    return [0.45 * math.exp(-t / (SAMPLE_RATE * 0.09)) *
            math.sin(2 * math.pi * (1320 if t < n * 0.3 else 1760) * t / SAMPLE_RATE) for t in range(n)]


# --- scene objects -------------------------------------------------------------------------------

def money_holder():
    """Top-left: the coin and the player's money, counting up when it changes."""
    return {"Name": "Money", "Components": [
        rect((0, 1), pos=(36, -66), size=(320, 100), pivot=(0, 1)), image(sprites.PANEL, "#1F6F8BE6", raycast=False),
        {"Class": "MoneyHolder", "MoneyText": IDS["MoneyText"], "MoneyTextAnimator": IDS["MoneyCounter"], "AnimateChanges": True}],
        "Children": [
            {"Name": "CoinIcon", "Components": [dict(rect((0, 0.5), pos=(14, 0), size=(92, 92), pivot=(0, 0.5)), Id=IDS["CoinIcon"]),
                                                image(COIN, raycast=False)]},
            {"Name": "MoneyText", "Components": [
                rect((0, 0), (1, 1), pos=(56, 0), size=(-132, 0)), dict(text("0", 60, "#FFFFFF", "MiddleLeft"), Id=IDS["MoneyText"]),
                {"Class": "AnimatedCounter", "Id": IDS["MoneyCounter"], "Text": IDS["MoneyText"]}]}]}


def phase_row():
    """Top, between the money (ends at 356) and the gear (starts at 922): a marker per phase that
    shows work, laid out in a row. Centred on the screen the row ran under the money's digits
    once a level had eight markers; nine still fit here."""
    return {"Name": "PhaseRow", "Components": [
        rect((0.5, 1), pos=(96, -116), size=(520, 64)),
        {"Class": "LevelPhaseProgress", "Id": IDS["PhaseRow"], "IndicatorsHolder": IDS["PhaseHolder"],
         "LevelPhaseIndicatorTemplate": INDICATOR_TEMPLATE}],
        "Children": [{"Name": "Indicators", "Id": IDS["PhaseHolder"], "Components": [
            stretch(), {"Class": "HorizontalLayoutGroup", "Spacing": 10.0, "ChildAlignment": "MiddleCenter",
                        "ChildForceExpandWidth": False, "ChildForceExpandHeight": False,
                        "ChildControlWidth": False, "ChildControlHeight": False}]}]}


def indicator_template():
    return {"Class": "Template", "Root": {"Name": "PhaseIndicator", "Components": [
        rect(size=(48, 48)), dict(image(PHASE_MARKER, raycast=False), Id=IDS["MarkerBack"]),
        {"Class": "LevelPhaseIndicator", "IndicatorBackgroundImage": IDS["MarkerBack"],
         "CurrentPhaseIndicatorImage": IDS["MarkerHighlight"], "CompletedPhaseSprite": PHASE_DONE}],
        "Children": [{"Name": "Current", "Components": [rect(size=(62, 62)),
                                                         dict(image(PHASE_CURRENT, raycast=False), Id=IDS["MarkerHighlight"])]}]}}


def coin_template():
    return {"Class": "Template", "Root": {"Name": "FlyingCoin", "Components": [rect(size=(76, 76)), image(COIN, raycast=False)]}}


def star_object(name, id_, pos, size):
    return {"Name": name, "Components": [rect(pos=pos, size=(size, size)), image(STAR, raycast=False),
                                         {"Class": "CanvasGroup", "Id": id_, "BlocksRaycasts": False}]}


def unlock_progress(pos):
    """The bar towards the next level reward: track, fill, percentage and the reward's icon at its
    end, which sparkles once reached; hidden until the screen refreshes it."""
    sparkle = {"Name": "Sparkles", "Active": False, "Components": [
        rect(size=(10, 10)),
        {"Class": "ParticleSystem", "Id": IDS["UnlockSparkle"],
         "main": {"duration": 0.6, "looping": False, "playOnAwake": False, "startLifetime": {"min": 0.5, "max": 0.9},
                  "startSpeed": {"min": 0, "max": 0}, "startSize": {"min": 26, "max": 46}, "startColor": "#FFF6C8", "startColorMax": "#FFD34D",
                  "maxParticles": 32},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 8}, {"time": 0.25, "count": 6}]},
         "shape": {"type": "Box", "boxSize": [150, 150, 0]},
         "sizeOverLifetime": {"enabled": True, "curve": {"keys": [{"time": 0.0, "value": 0.0}, {"time": 0.3, "value": 1.0},
                                                                    {"time": 1.0, "value": 0.0}]}}},
        {"Class": "UIParticleRenderer", "Sprite": rewards.SPARKLE}]}
    bar = {"Name": "Bar", "Id": IDS["UnlockHolder"], "Components": [rect(size=(560, 54)), image(sprites.PANEL, "#D9E4E8", raycast=False)],
           "Children": [
               {"Name": "Fill", "Components": [rect((0, 0), (1, 1), size=(-14, -14)),
                                               dict(image(color=CLAIM, raycast=False, Type="Filled", FillMethod="Horizontal"),
                                                    Id=IDS["UnlockFill"])]},
               {"Name": "Percent", "Components": [
                   rect((0, 0), (1, 1), pos=(-40, 0), size=(-80, 0)), dict(text("0%", 40, INK), Id=IDS["UnlockText"]),
                   {"Class": "AnimatedCounter", "Id": IDS["UnlockCounter"], "Text": IDS["UnlockText"]}]},
               {"Name": "RewardIcon", "Components": [rect((1, 0.5), pos=(10, 0), size=(132, 132)),
                                                     dict(image(raycast=False, PreserveAspect=True), Id=IDS["UnlockIcon"])],
                "Children": [sparkle]}]}
    return {"Name": "UnlockProgress", "Components": [
        rect(pos=pos, size=(560, 54)),
        {"Class": "ProgressBar", "Id": IDS["UnlockBar"], "ProgressHolder": IDS["UnlockHolder"], "ProgressFill": IDS["UnlockFill"]},
        {"Class": "LidoroItemUnlockProgressionUI", "Id": IDS["Unlock"], "ProgressBar": IDS["UnlockBar"], "ItemImage": IDS["UnlockIcon"],
         "ItemObtainedParticleSystem": IDS["UnlockSparkle"], "ProgressText": IDS["UnlockCounter"]}],
        "Children": [bar]}


def confetti_system(colour, seed, **extra):
    system = {"Class": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": seed,
              "main": {"duration": 0.6, "looping": False, "playOnAwake": False, "startLifetime": {"min": 2.2, "max": 3.0},
                       "startSpeed": {"min": 0, "max": 0}, "startSize": {"min": 22, "max": 38}, "startRotation": {"min": 0.0, "max": 3.14},
                       "startColor": colour, "startColorMax": colour, "gravityModifier": 80.0, "maxParticles": 64},
              "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}, {"time": 0.3, "count": 10}]},
              "shape": {"type": "Box", "boxSize": [1150, 260, 0]}}
    system.update(extra)
    return system


def confetti():
    """Paper strips in five colours raining from above the top edge when the panel appears; one
    system per colour, played together from the first."""
    def layer(k):
        return [confetti_system(CONFETTI_COLOURS[k], 811 + 37 * k), {"Class": "UIParticleRenderer", "Sprite": rewards.CONFETTI}]
    return {"Name": "Confetti", "Components": [
        rect((0.5, 1), pos=(0, 160), size=(10, 10)), dict(layer(0)[0], Id=IDS["Confetti"]), layer(0)[1]],
        "Children": [{"Name": "Confetti%d" % k, "Components": [rect(size=(10, 10))] + layer(k)}
                     for k in range(1, len(CONFETTI_COLOURS))]}


def tally_screen():
    """The end panel over a light dim, on its own canvas above the HUD, shown during the tally."""
    reward = {"Name": "Reward", "Components": [rect(pos=(0, -90), size=(420, 120)),
                                               {"Class": "CanvasGroup", "Id": IDS["Reward"], "BlocksRaycasts": False}],
              "Children": [
                  {"Name": "RewardCoin", "Components": [rect((0, 0.5), pos=(40, 0), size=(104, 104), pivot=(0, 0.5)),
                                                        image(COIN, raycast=False)]},
                  {"Name": "RewardText", "Components": [
                      rect((0, 0), (1, 1), pos=(70, 0), size=(-160, 0)),
                      dict(text("0", 84, INK, "MiddleLeft"), Id=IDS["RewardText"]),
                      {"Class": "AnimatedCounter", "Id": IDS["RewardCounter"], "Text": IDS["RewardText"]}]}]}
    claim_label = label("ClaimText", "Claim", 64, (0, 4), width=400, color="#FFFFFF")
    claim = button("Claim", rect(pos=(0, -370), size=(440, 150)), sprites.PANEL, CLAIM, children=[claim_label],
                   extra=[{"Class": "CanvasGroup", "Id": IDS["ClaimGroup"]}], analytics="Claim", id_=IDS["ClaimButton"])
    flyer = {"Name": "CoinFlyer", "Components": [rect(pos=(0, -90), size=(10, 10)),
                                                 {"Class": "SpriteFlyer", "Id": IDS["Flyer"], "Destination": IDS["CoinIcon"],
                                                  "ImageTemplate": COIN_TEMPLATE}]}
    panel = {"Name": "TallyPanel", "Components": [rect(size=(860, 1040)), image(sprites.PANEL, PANEL),
                                                  {"Class": "CanvasGroup", "Id": IDS["Panel"]}],
             "Children": [
                 label("Message", "", 76, (0, 400), width=780, id_=IDS["Message"]),
                 star_object("Star1", IDS["Star1"], (-230, 200), 170),
                 star_object("Star2", IDS["Star2"], (0, 236), 220),
                 star_object("Star3", IDS["Star3"], (230, 200), 170),
                 reward, unlock_progress((-40, -210)), claim]}
    return {"Name": "TallyScreen", "Components": [
        stretch(), {"Class": "Canvas", "Id": IDS["TallyCanvas"], "OverrideSorting": True, "SortingOrder": 60},
        {"Class": "TallyScreen", "Canvas": IDS["TallyCanvas"], "PanelCanvasGroup": IDS["Panel"], "TextMessage": IDS["Message"],
         "Star1": IDS["Star1"], "Star2": IDS["Star2"], "Star3": IDS["Star3"], "ClaimCanvasGroup": IDS["ClaimGroup"],
         "ClaimButton": IDS["ClaimButton"], "MoneyHolderCanvas": IDS["Reward"], "MoneyAnimatedCounter": IDS["RewardCounter"],
         "MoneySpriteFlyer": IDS["Flyer"], "ParticlesConfetti": IDS["Confetti"], "UnlockProgression": IDS["Unlock"]},
        {"Class": "PhaseComponent", "enableOn": "AfterEnter", "disableOn": "BeforeExit", "levelPhases": ["TallyPhase"]}],
        "Children": [{"Name": "TallyDim", "Components": [stretch(), image(color="#0A253030")]}, panel, flyer, confetti()]}


def hud_objects():
    """What the HUD canvas gains: the money counter, the phase row and the tally screen."""
    return [money_holder(), phase_row(), tally_screen()]


def camera_objects(street_position, street_euler, street_fov):
    """The managed cameras; the registry switches exactly one on per phase."""
    poses = [(name, address, position or street_position, euler or street_euler, fov or street_fov)
             for name, address, position, euler, fov in CAMERAS]
    return [{"Name": "Cameras", "Children": [
        {"Name": name, "Position": position, "Rotation": {"Euler": euler}, "Components": [
            {"Class": "VirtualCamera", "Priority": 10, "FieldOfView": fov}, {"Class": "ManagedCamera", "Address": address}]}
        for name, address, position, euler, fov in poses]}]


def camera_blender():
    return {"Class": "CameraBlender", "DefaultBlend": {"Style": "EaseInOut", "Time": 1.0}}


def switch_to(address):
    return {"Transitions": [{"Class": "CameraSwitchTransition", "Camera": {"CameraAddress": address}}]}


def flash():
    return {"Transitions": [{"Class": "FlashEffectTransition"}]}


def tally_phase():
    return {"Name": "Tally", "Components": [{"Class": "TallyPhase", "ShowIndicator": True, "TransitionDriver": switch_to(TALLY)}]}


def controller_fields():
    return {"LevelPhaseProgress": IDS["PhaseRow"]}


# --- assets --------------------------------------------------------------------------------------

def write_tally_assets():
    write(COIN + ".png", coin(), binary=True)
    write(STAR + ".png", star(), binary=True)
    for path, png in zip((PHASE_MARKER, PHASE_CURRENT, PHASE_DONE), phase_sprites()):
        write(path + ".png", png, binary=True)
    write_json(COIN_TEMPLATE + ".json", coin_template())
    write_json(INDICATOR_TEMPLATE + ".json", indicator_template())
    for _, address, _, _, _ in CAMERAS:
        write_json(address + ".json", {"Class": "ResourceableAddressAsset"})
    write("Sounds/Coins.wav", wav(coins_sound()), binary=True)
    write("Sounds/CoinsHit.wav", wav(hit_sound()), binary=True)
    write_json("Data/Sounds/Coins.json", {"Class": "SFXClip", "Clip": "Sounds/Coins", "Volume": 0.7})
    write_json("Data/Sounds/CoinsHit.json", {"Class": "SFXClip", "Clip": "Sounds/CoinsHit", "Volume": 0.7})
    write_json("Settings/TallyScreenSettings.json", {
        "Class": "TallyScreenSettings", "textAnimationDuration": 0.3, "panelAnimationDuration": 0.4,
        "starsAnimationDuration": 0.25, "moneyHolderAnimationDuration": 0.3, "buttonsAnimationDuration": 0.3,
        "levelEndTextList": ["Splendid!", "Great job!", "What a pool!", "Perfect!", "Dive in!"]})
    write_json("Settings/SpriteFlyerSettings.json", {
        "Class": "SpriteFlyerSettings", "flyAnimationDuration": 0.8, "numberOfSpritesToGenerate": 30, "radiusSizeInPixels": 180,
        "ease": "InCubic", "particleWaitTime": 1.0,
        "flyingHaptic": {"oneTime": False, "hapticType": "LightImpact", "delay": 60.0},
        "claimSFX": {"sfxToPlay": "Data/Sounds/Coins"}, "hitSFX": {"sfxToPlay": "Data/Sounds/CoinsHit"}})
