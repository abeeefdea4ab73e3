"""Generated PNG textures."""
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


def noisy(base, spread, seed):
    rng = random.Random(seed)
    table = [[rng.uniform(-spread, spread) for _ in range(32)] for _ in range(32)]

    def pixel(x, y):
        d = table[y][x]
        return bytes([max(0, min(255, int(c + d))) for c in base] + [255])

    return pixel


def tiles(x, y):
    grout = x % 8 == 0 or y % 8 == 0
    return bytes([150, 175, 185, 255] if grout else [225, 240, 245, 255])


def water(x, y):
    wave = int(14 * math.sin((x + 2 * y) * math.pi / 8))
    return bytes([20 + wave, 120 + wave, 215, 255])


def write_textures():
    write("Textures/Grass.png", png(32, 32, noisy((70, 150, 60), 18, 1)), binary=True)
    write("Textures/Dirt.png", png(32, 32, noisy((120, 85, 55), 14, 2)), binary=True)
    write("Textures/Tiles.png", png(32, 32, tiles), binary=True)
    write("Textures/Water.png", png(32, 32, water), binary=True)
    write("Textures/WallCream.png", png(32, 32, noisy((235, 220, 180), 6, 3)), binary=True)
    write("Textures/WallBrick.png", png(32, 32, noisy((170, 70, 50), 16, 4)), binary=True)
    write("Textures/WallBlue.png", png(32, 32, noisy((120, 150, 200), 8, 5)), binary=True)
    write("Textures/Roof.png", png(32, 32, noisy((90, 60, 50), 10, 6)), binary=True)
