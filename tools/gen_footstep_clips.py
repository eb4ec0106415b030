#!/usr/bin/env python3
"""Writes the built-in footstep sounds into content/audio/footsteps/: four short clips each of a
step outdoors ("outdoor_N.wav": a soft crunch of filtered noise), indoors ("indoor_N.wav": a hard
heel knock on a floor) and in water ("water_N.wav": a slosh). Mono 16-bit PCM at 22,050 Hz; every
clip of a kind differs a little (seeded), so repeated steps do not sound the same.

Run from anywhere: python3 tools/gen_footstep_clips.py"""
import math
import os
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "content", "audio", "footsteps")
RATE = 22050
COUNT = 4


def low_pass(samples, alpha):
    out, y = [], 0.0
    for x in samples:
        y += alpha * (x - y)
        out.append(y)
    return out


def envelope(i, attack, decay):
    t = i / RATE
    return min(1.0, t / attack) * math.exp(-max(0.0, t - attack) / decay)


def outdoor(rng):
    n = int(RATE * rng.uniform(0.16, 0.2))
    noise = low_pass([rng.uniform(-1, 1) for _ in range(n)], rng.uniform(0.18, 0.26))
    # Two crunches: the heel, then the ball of the foot a moment later, softer.
    second = int(RATE * rng.uniform(0.05, 0.07))
    return [noise[i] * (envelope(i, 0.004, 0.03) + 0.6 * (envelope(i - second, 0.004, 0.035) if i >= second else 0.0))
            for i in range(n)]


def indoor(rng):
    n = int(RATE * rng.uniform(0.12, 0.15))
    pitch = rng.uniform(95, 125)
    click = low_pass([rng.uniform(-1, 1) for _ in range(n)], 0.5)
    return [(0.8 * math.sin(2 * math.pi * pitch * i / RATE) * envelope(i, 0.002, 0.025)
             + 0.5 * click[i] * envelope(i, 0.0005, 0.006)) for i in range(n)]


def water(rng):
    n = int(RATE * rng.uniform(0.3, 0.36))
    noise = low_pass([rng.uniform(-1, 1) for _ in range(n)], rng.uniform(0.08, 0.12))
    wobble = rng.uniform(9, 13)
    return [noise[i] * envelope(i, 0.03, 0.09) * (0.75 + 0.25 * math.sin(2 * math.pi * wobble * i / RATE))
            for i in range(n)]


def write(path, samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(s / top * peak * 32767))) for s in samples)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind, make, peak in (("outdoor", outdoor, 0.6), ("indoor", indoor, 0.7), ("water", water, 0.55)):
        for k in range(1, COUNT + 1):
            rng = random.Random(f"{kind}-{k}")
            write(os.path.join(OUT, f"{kind}_{k}.wav"), make(rng), peak)


if __name__ == "__main__":
    main()
