"""Level rewards: the items some levels give, with their icons, and the tally's bar towards the
next one (its sounds and settings); plus the tally's confetti sprite."""
import math

from .common import write, write_json
from .sounds import SAMPLE_RATE, wav
from . import sprites

ITEMS = "Data/Inventory/Items/"

# Item name -> icon drawing; the icon texture is Textures/Rewards/<name>.
ICONS = {}

# Level asset -> the item it rewards. Levels not named here give none.
LEVEL_REWARDS = {"Level2": "SunUmbrella", "Level3": "BeachBall", "Level6": "LampLantern"}

CONFETTI = "Textures/UI/Confetti"
SPARKLE = "Textures/UI/Sparkle"
FILL_SOUND = "Data/Sounds/UnlockFill"
END_SOUND = "Data/Sounds/UnlockReached"


def icon(name):
    def register(draw):
        ICONS[name] = draw
        return draw
    return register


@icon("SunUmbrella")
def sun_umbrella(size=160):
    c = size / 2
    top, rim = size * 0.14, size * 0.50
    radius = size * 0.42

    def canopy(x, y):
        # A dome over the rim line, its lower edge scalloped.
        if y > rim + size * 0.04 or y < top:
            return False
        dx = x - c
        if dx * dx + ((y - rim) * 1.35) ** 2 > radius * radius:
            return False
        if y > rim:
            k = (dx + radius) / (radius / 2.5)
            return (y - rim) <= size * 0.05 * abs(math.sin(math.pi * k))
        return True

    def stripes(x, y):
        return canopy(x, y) and int((math.atan2(y - rim - size * 0.3, x - c) + math.pi) / (math.pi / 9)) % 2 == 0

    pole = lambda x, y: abs(x - c) <= size * 0.025 and top + size * 0.02 <= y <= size * 0.90
    base = sprites.rounded_rect(size, size, size * 0.03)
    foot = lambda x, y: abs(x - c) <= size * 0.16 and size * 0.86 <= y <= size * 0.93 and base(x, y)
    return sprites._shape(size, size, [
        (lambda x, y: canopy(x, y - 4), (0, 0, 0, 45)),
        (pole, (236, 232, 222, 255)), (foot, (120, 132, 140, 255)),
        (canopy, (246, 92, 84, 255)), (stripes, (255, 246, 236, 255)),
        (sprites.circle(c, top + 2, size * 0.035), (246, 92, 84, 255))])


@icon("BeachBall")
def beach_ball(size=160):
    c = size / 2
    r = size * 0.42
    colours = [(240, 80, 80, 255), (255, 255, 255, 255), (60, 150, 230, 255), (255, 255, 255, 255), (250, 200, 60, 255),
               (255, 255, 255, 255)]

    def segment(k):
        def inside(x, y):
            if (x - c) ** 2 + (y - c) ** 2 > (r * 0.93) ** 2:
                return False
            # Curved wedges: the angle bends with the distance from the centre.
            d = math.hypot(x - c, y - c) / r
            a = (math.atan2(y - c, x - c) + 0.6 * d + math.pi) / (2 * math.pi) * 6
            return int(a) % 6 == k
        return inside

    layers = [(sprites.circle(c, c + 5, r), (0, 0, 0, 45)), (sprites.circle(c, c, r), (70, 86, 100, 255))]
    layers += [(segment(k), colours[k]) for k in range(6)]
    layers += [(sprites.circle(c, c, r * 0.16), (255, 255, 255, 255)),
               (sprites.circle(c - r * 0.42, c - r * 0.45, r * 0.14), (255, 255, 255, 120))]
    return sprites._shape(size, size, layers)


def confetti(size=32):
    """One paper strip in the middle of a square: the particle quads rotate it."""
    return sprites._shape(size, size, [(lambda x, y: abs(x - size / 2) <= size * 0.22 and abs(y - size / 2) <= size * 0.40,
                                        (255, 255, 255, 255))])


def sparkle(size=64):
    """A four-pointed glint."""
    c = size / 2

    def inside(x, y):
        dx, dy = abs(x - c) / c, abs(y - c) / c
        return math.sqrt(dx) + math.sqrt(dy) <= 1.0
    return sprites._shape(size, size, [(inside, (255, 255, 255, 255))])


def fill_sound():
    """A soft rising sweep while the bar fills."""
    n = int(SAMPLE_RATE * 0.5)
    out, phase = [], 0.0
    for t in range(n):
        f = 500 + 700 * t / n
        phase += 2 * math.pi * f / SAMPLE_RATE
        env = min(1.0, t / (SAMPLE_RATE * 0.05)) * (1 - t / n)
        out.append(0.25 * env * math.sin(phase))
    return out


def reached_sound():
    """A bright three-note chime when the reward is reached."""
    n = int(SAMPLE_RATE * 0.7)
    notes = [(0.0, 1047), (0.09, 1319), (0.18, 1568)]
    out = [0.0] * n
    for start, f in notes:
        s = int(start * SAMPLE_RATE)
        for t in range(n - s):
            out[s + t] += 0.22 * math.exp(-t / (SAMPLE_RATE * 0.16)) * math.sin(2 * math.pi * f * t / SAMPLE_RATE)
    return out


def level_fields(level):
    """The reward fields of a level asset (none for a level without a reward)."""
    item = LEVEL_REWARDS.get(level)
    return {"LevelReward": ITEMS + item} if item else {}


def write_reward_assets():
    for name, draw in sorted(ICONS.items()):
        texture = "Textures/Rewards/" + name
        write(texture + ".png", draw(), binary=True)
        write_json(ITEMS + name + ".json", {"Class": "DisplayableInventoryItem", "UniqueId": name, "Icon": texture})
    write(CONFETTI + ".png", confetti(), binary=True)
    write(SPARKLE + ".png", sparkle(), binary=True)
    write("Sounds/UnlockFill.wav", wav(fill_sound()), binary=True)
    write("Sounds/UnlockReached.wav", wav(reached_sound()), binary=True)
    write_json(FILL_SOUND + ".json", {"Class": "SFXClip", "Clip": "Sounds/UnlockFill", "Volume": 0.5})
    write_json(END_SOUND + ".json", {"Class": "SFXClip", "Clip": "Sounds/UnlockReached", "Volume": 0.7})
    write_json("Settings/ItemUnlockProgressionUISettings.json", {
        "Class": "ItemUnlockProgressionUISettings", "itemUnlockedWobbleDuration": 0.5,
        "progressEndHaptic": {"oneTime": True, "hapticType": "Success"},
        "progressEndSound": {"sfxToPlay": END_SOUND}, "progressFillSound": {"sfxToPlay": FILL_SOUND}})
