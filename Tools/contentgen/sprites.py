"""Generated UI sprites: white shapes (tinted by their images' colours) drawn with smooth,
anti-aliased edges, and the coloured switch faces of the settings popup."""
import math

from .common import write
from .textures import png

SAMPLES = 4  # per axis, for the edge coverage


def _coverage(inside, x, y):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def _shape(size_x, size_y, layers):
    """`layers`: (inside(x, y), (r, g, b, a)) drawn in order, each over the ones before."""
    def pixel(x, y):
        r = g = b = a = 0.0
        for inside, colour in layers:
            c = _coverage(inside, x, y)
            if c == 0:
                continue
            la = colour[3] / 255.0 * c
            out_a = la + a * (1 - la)
            if out_a > 0:
                r = (colour[0] * la + r * a * (1 - la)) / out_a
                g = (colour[1] * la + g * a * (1 - la)) / out_a
                b = (colour[2] * la + b * a * (1 - la)) / out_a
            a = out_a
        return bytes([int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))])
    return png(size_x, size_y, pixel)


def rounded_rect(w, h, radius, inset=0.0):
    def inside(x, y):
        qx = abs(x - w / 2) - (w / 2 - inset - radius)
        qy = abs(y - h / 2) - (h / 2 - inset - radius)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) <= radius
    return inside


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def gear(size, teeth=8):
    """A gear: a ring with rounded-off teeth round it and a hole in the middle."""
    c = size / 2
    outer, root, hole = size * 0.46, size * 0.34, size * 0.15

    def inside(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy)
        if d < hole or d > outer:
            return False
        if d <= root:
            return True
        # Teeth are trapezoids: wide at the root, narrower at the tip.
        a = (math.atan2(dy, dx) * teeth / (2 * math.pi)) % 1.0
        half = 0.24 - 0.08 * (d - root) / (outer - root)
        return abs(a - 0.5) < half
    return inside


WHITE = (255, 255, 255, 255)
SWITCH_ON = (92, 196, 112, 255)
SWITCH_OFF = (178, 186, 196, 255)
KNOB = (255, 255, 255, 255)
SHADOW = (0, 0, 0, 60)


def switch(on):
    w, h = 160, 84
    track = rounded_rect(w, h, h / 2 - 4, inset=4)
    kx = w - h / 2 if on else h / 2
    return _shape(w, h, [(track, SWITCH_ON if on else SWITCH_OFF),
                         (circle(kx, h / 2 + 3, h / 2 - 12), SHADOW),
                         (circle(kx, h / 2, h / 2 - 12), KNOB)])


def hand(size=128):
    """The tap hint: a finger tip with two rings spreading from where it touches."""
    c = size / 2
    ring = lambda r0, r1: (lambda x, y: r0 <= math.hypot(x - c, y - c) <= r1)
    return _shape(size, size, [(ring(size * 0.40, size * 0.45), (255, 255, 255, 120)),
                               (ring(size * 0.28, size * 0.33), (255, 255, 255, 190)),
                               (circle(c, c, size * 0.18), WHITE)])


def write_sprites():
    write("Textures/UI/Panel.png", _shape(96, 96, [(rounded_rect(96, 96, 36), WHITE)]), binary=True)
    write("Textures/UI/Disk.png", _shape(128, 128, [(circle(64, 64, 62), WHITE)]), binary=True)
    write("Textures/UI/Gear.png", _shape(128, 128, [(gear(128), WHITE)]), binary=True)
    write("Textures/UI/SwitchOn.png", switch(True), binary=True)
    write("Textures/UI/SwitchOff.png", switch(False), binary=True)
    write("Textures/UI/Hand.png", hand(), binary=True)


PANEL = {"Texture": "Textures/UI/Panel", "Border": [40, 40, 40, 40]}
DISK = "Textures/UI/Disk"
GEAR = "Textures/UI/Gear"
SWITCH_ON_SPRITE = "Textures/UI/SwitchOn"
SWITCH_OFF_SPRITE = "Textures/UI/SwitchOff"
HAND = "Textures/UI/Hand"
