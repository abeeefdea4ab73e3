"""Generated sounds (16-bit mono WAV) and the sound-effect records that play them."""
import math
import random
import struct

from .common import write, write_json

SAMPLE_RATE = 11025


def wav(samples):
    """16-bit mono PCM from floats in -1..1."""
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, SAMPLE_RATE, SAMPLE_RATE * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt +
            b"data" + struct.pack("<I", len(data)) + data)


def music():
    """A calm loop: a soft arpeggio over four chords, two seconds each."""
    chords = [(261.63, 329.63, 392.00), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63), (196.00, 246.94, 293.66)]
    out = []
    note = SAMPLE_RATE // 4
    for chord in chords:
        for step in range(8):
            f = chord[step % 3] * (2 if step >= 6 else 1)
            for i in range(note):
                t = i / SAMPLE_RATE
                env = min(1.0, i / 200.0) * math.exp(-3.0 * t)
                bass = 0.12 * math.sin(2 * math.pi * chord[0] / 2 * (step * note + i) / SAMPLE_RATE)
                out.append(0.25 * env * math.sin(2 * math.pi * f * t) + bass)
    return out


def splash():
    """Water pouring in: noise swelling and fading, lightly smoothed."""
    rng = random.Random(7)
    n = int(SAMPLE_RATE * 1.2)
    out, smooth = [], 0.0
    for i in range(n):
        smooth += 0.25 * (rng.uniform(-1, 1) - smooth)
        env = math.sin(math.pi * i / n) ** 2
        out.append(0.6 * env * smooth)
    return out


def chime():
    """The level's end: two bell notes."""
    out = []
    n = int(SAMPLE_RATE * 0.9)
    for i in range(n):
        t = i / SAMPLE_RATE
        s = 0.0
        for f, start in ((659.25, 0.0), (987.77, 0.12)):
            if t >= start:
                u = t - start
                s += 0.3 * math.exp(-5.0 * u) * (math.sin(2 * math.pi * f * u) + 0.3 * math.sin(4 * math.pi * f * u))
        out.append(s)
    return out


def write_sounds():
    write("Sounds/Music.wav", wav(music()), binary=True)
    write("Sounds/Splash.wav", wav(splash()), binary=True)
    write("Sounds/Chime.wav", wav(chime()), binary=True)
    write_json("Settings/MusicSettings.json", {"Class": "MusicSettings", "audioClip": "Sounds/Music", "masterVolume": 0.6})
    write_json("Data/Sounds/Splash.json", {"Class": "SFXClip", "Clip": "Sounds/Splash", "Volume": 0.8, "PitchVariation": 0.08})
    write_json("Data/Sounds/Chime.json", {"Class": "SFXClip", "Clip": "Sounds/Chime", "Volume": 0.7})
