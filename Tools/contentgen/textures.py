"""Generated PNG textures: soft, low-contrast surfaces that read well small."""
import math
import random
import struct
import zlib

from .common import write


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def rgba(c, a=255):
    return bytes([max(0, min(255, int(round(v)))) for v in c] + [a])


def soft_noise(size, seed, waves=6, low=1, high=3):
    """Tileable large-scale variation in -1..1: a few sine waves of whole periods per tile."""
    rng = random.Random(seed)
    terms = [(rng.randint(low, high), rng.randint(low, high) * rng.choice((-1, 1)), rng.uniform(0, 2 * math.pi))
             for _ in range(waves)]

    def value(x, y):
        u, v = x / size, y / size
        return sum(math.sin(2 * math.pi * (fx * u + fy * v) + p) for fx, fy, p in terms) / waves

    return value


def noisy(base, spread, seed, size=32):
    """A surface with gentle large variation and a little grain."""
    rng = random.Random(seed)
    grain = [[rng.uniform(-1, 1) for _ in range(size)] for _ in range(size)]
    soft = soft_noise(size, seed)

    def pixel(x, y):
        d = spread * (0.75 * soft(x, y) + 0.25 * grain[y][x])
        return rgba([c + d for c in base])

    return pixel


def grass(size=128):
    """Four mowing stripes across the tile (light and dark lanes with soft edges), large soft
    patches, and faint grain."""
    rng = random.Random(11)
    grain = [[rng.uniform(-1, 1) for _ in range(size)] for _ in range(size)]
    soft = soft_noise(size, 12)
    light, dark = (104, 186, 78), (84, 164, 64)

    def pixel(x, y):
        lane = 0.5 + 0.5 * math.cos(4 * math.pi * x / size)
        lane = lane * lane * (3 - 2 * lane)
        base = [d + (l - d) * lane for l, d in zip(light, dark)]
        v = 7 * soft(x, y) + 2.5 * grain[y][x]
        return rgba([base[0] + v * 0.6, base[1] + v, base[2] + v * 0.4])

    return pixel


def tiles(size=64, count=4):
    """Pale pool tiles, a hair of grout between them, each tile a shade apart."""
    rng = random.Random(21)
    shade = [[rng.uniform(-5, 5) for _ in range(count)] for _ in range(count)]
    cell = size // count

    def pixel(x, y):
        gx, gy = x % cell, y % cell
        edge = min(gx, gy, cell - 1 - gx, cell - 1 - gy)
        s = shade[y // cell][x // cell]
        tile = (226 + s, 242 + s, 248 + s)
        grout = (150, 178, 190)
        t = 1.0 if edge >= 1 else 0.35 if edge == 0 else 1.0
        return rgba([g + (c - g) * t for c, g in zip(tile, grout)])

    return pixel


def pit_shade(height=64):
    """Baked occlusion up the pit walls: darker in the crease at the floor, a little darker
    under the coping, full light between."""
    def pixel(x, y):
        v = 1.0 - y / (height - 1)  # 0 at the floor, 1 at the rim
        crease = 1.0 - 0.45 * math.exp(-v * 7.0)
        lip = 1.0 - 0.15 * math.exp(-(1.0 - v) * 18.0)
        g = 255 * crease * lip
        return rgba([g, g, g])

    return pixel


def coping(width=64, height=16):
    """Pale stone, with a joint at each end of the tile (one stone per tile along the edge)."""
    soft = soft_noise(width, 31, low=1, high=2)

    def pixel(x, y):
        joint = x == 0 or x == width - 1
        v = 5 * soft(x, y)
        if joint:
            return rgba((168, 160, 148))
        return rgba((238 + v, 232 + v, 220 + v))

    return pixel


def water_normals(size=64):
    """A tileable ripple normal map (tangent space, z up): sines of whole periods per tile."""
    rng = random.Random(41)
    waves = [(rng.randint(1, 4) * rng.choice((-1, 1)), rng.randint(1, 4), rng.uniform(0, 2 * math.pi),
              rng.uniform(0.5, 1.0)) for _ in range(7)]

    def pixel(x, y):
        u, v = x / size, y / size
        dx = dy = 0.0
        for fx, fy, p, a in waves:
            c = a * math.cos(2 * math.pi * (fx * u + fy * v) + p)
            dx += c * fx
            dy += c * fy
        n = (-dx * 0.05, -dy * 0.05, 1.0)
        length = math.sqrt(sum(c * c for c in n))
        return rgba([(c / length * 0.5 + 0.5) * 255 for c in n])

    return pixel


def water(x, y):
    wave = int(10 * math.sin((x + 2 * y) * math.pi / 8))
    return bytes([40 + wave, 150 + wave, 220, 255])


def road(size=64):
    """Asphalt with a dashed centre line along v (the road's length)."""
    soft = noisy((96, 100, 106), 6, 51, size)

    def pixel(x, y):
        if abs(x - size / 2) < 1.5 and (y % 32) < 18:
            return rgba((236, 232, 214))
        return soft(x, y)

    return pixel


def paving(size=32):
    """Square slabs with soft joints."""
    soft = noisy((206, 200, 190), 6, 61, size)

    def pixel(x, y):
        if x % 16 == 0 or y % 16 == 0:
            return rgba((172, 166, 156))
        return soft(x, y)

    return pixel


def siding(base, seed, size=32, boards=8):
    """House walls as horizontal boards with a soft shadow line under each."""
    soft = noisy(base, 5, seed, size)
    step = size // boards

    def pixel(x, y):
        r, g, b, _ = soft(x, y)
        f = 0.86 if y % step == 0 else 0.95 if y % step == 1 else 1.0
        return rgba((r * f, g * f, b * f))

    return pixel


def bricks(base, seed, size=32):
    soft = noisy(base, 8, seed, size)

    def pixel(x, y):
        row = y // 8
        joint = y % 8 == 0 or (x + (8 if row % 2 else 0)) % 16 == 0
        return rgba((214, 206, 196)) if joint else soft(x, y)

    return pixel


def shingles(base, seed, size=32):
    soft = noisy(base, 6, seed, size)

    def pixel(x, y):
        row = y // 8
        r, g, b, _ = soft(x, y)
        f = 0.8 if y % 8 == 7 or (x + (4 if row % 2 else 0)) % 8 == 0 else 1.0 - 0.012 * (y % 8)
        return rgba((r * f, g * f, b * f))

    return pixel


def write_textures():
    def save(name, size, pixel):
        w, h = size if isinstance(size, tuple) else (size, size)
        write("Textures/%s.png" % name, png(w, h, pixel), binary=True)

    save("Grass", 128, grass())
    save("Dirt", 32, noisy((120, 85, 55), 14, 2))
    save("Tiles", 64, tiles())
    save("PitShade", (4, 64), pit_shade())
    save("Coping", (64, 16), coping())
    save("Water", 32, water)
    save("WaterNormals", 64, water_normals())
    save("Road", 64, road())
    save("Paving", 32, paving())
    save("WallCream", 32, siding((238, 224, 190), 3))
    save("WallBrick", 32, bricks((176, 82, 62), 4))
    save("WallBlue", 32, siding((150, 182, 214), 5))
    save("WallSage", 32, siding((178, 200, 168), 7))
    save("Roof", 32, shingles((120, 76, 62), 6))
    save("RoofSlate", 32, shingles((92, 100, 116), 8))
    save("RoofRed", 32, shingles((182, 84, 64), 9))
