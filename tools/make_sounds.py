#!/usr/bin/env python3
"""Writes the game's built-in sounds to content/sounds/ as 16-bit mono WAV files.

Every sound is synthesised here from noise, tones and envelopes with a fixed seed, so running the
script again gives the same files. Only the standard library is used.

    tools/make_sounds.py [output folder]   (default: content/sounds next to this script's folder)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write(folder, name, samples):
    path = os.path.join(folder, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def count(seconds):
    return int(seconds * RATE)


def lowpass(samples, amount):
    """One-pole low-pass; amount in (0, 1], smaller is darker."""
    out, y = [], 0.0
    for s in samples:
        y += amount * (s - y)
        out.append(y)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def decay(samples, seconds):
    """Exponential fade with the given time constant."""
    return [s * math.exp(-i / (seconds * RATE)) for i, s in enumerate(samples)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def tone(hz, seconds, amplitude=1.0, sweep_to=None):
    n = count(seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = hz if sweep_to is None else hz + (sweep_to - hz) * i / max(1, n - 1)
        phase += 2 * math.pi * f / RATE
        out.append(amplitude * math.sin(phase))
    return out


def gunshot(rng, length, body, crack, tail):
    """A sharp crack over a darker body that rings out."""
    n = noise(rng, length)
    crack_part = decay(lowpass(n, crack), 0.012)
    body_part = decay(lowpass(n, body), tail)
    thump = decay(tone(90, length, 0.6, sweep_to=45), 0.05)
    return mix(crack_part, [2.0 * s for s in body_part], thump)


def explosion(rng, length):
    n = noise(rng, length)
    rumble = decay(lowpass(lowpass(n, 0.04), 0.08), 0.45)
    blast = decay(lowpass(n, 0.3), 0.08)
    boom = decay(tone(60, length, 0.8, sweep_to=25), 0.3)
    return mix([3.0 * s for s in rumble], blast, boom)


def footstep(rng, kind):
    if kind == "water":
        n = noise(rng, 0.25)
        body = decay(lowpass(n, 0.15), 0.06)
        bubble = decay(tone(rng.uniform(500, 700), 0.25, 0.3, sweep_to=rng.uniform(900, 1200)), 0.05)
        return mix(body, bubble)
    n = noise(rng, 0.16)
    bright = 0.35 if kind == "indoor" else 0.12
    thud = decay(tone(rng.uniform(70, 90), 0.16, 0.8), 0.03)
    scuff = decay(lowpass(n, bright), 0.025 if kind == "indoor" else 0.04)
    return mix(thud, scuff)


def blip(hz):
    """A short square-ish beep that fades at once: one typed character of a dialog."""
    n = count(0.045)
    out = []
    for i in range(n):
        phase = (i * hz / RATE) % 1.0
        square = 1.0 if phase < 0.5 else -1.0
        sine = math.sin(2 * math.pi * hz * i / RATE)
        out.append((0.35 * square + 0.65 * sine) * math.exp(-i / (0.012 * RATE)) * min(1.0, i / 40.0))
    return lowpass(out, 0.5)


def engine_loop(seconds, base_hz):
    """An engine drone whose length is a whole number of firing cycles, so it loops cleanly."""
    cycles = max(1, round(seconds * base_hz))
    n = int(cycles * RATE / base_hz)
    out = []
    for i in range(n):
        t = i / RATE
        p = 2 * math.pi * base_hz * t
        s = 0.6 * math.sin(p) + 0.3 * math.sin(2 * p + 0.5) + 0.2 * math.sin(3 * p + 1.1)
        pulse = 0.5 + 0.5 * math.sin(p / 2)
        out.append(s * (0.6 + 0.4 * pulse))
    return out


def chime(notes, note_length):
    out = []
    for k, hz in enumerate(notes):
        start = count(k * note_length * 0.6)
        note = decay(mix(tone(hz, note_length * 2, 0.7), tone(hz * 2, note_length * 2, 0.2)), note_length * 0.6)
        if len(out) < start + len(note):
            out.extend([0.0] * (start + len(note) - len(out)))
        for i, s in enumerate(note):
            out[start + i] += s
    return out


def click(rng, seconds, hz):
    n = noise(rng, seconds)
    return mix(decay(lowpass(n, 0.5), 0.004), decay(tone(hz, seconds, 0.4), 0.01))


def horn(seconds):
    """A car horn: two reedy tones a third apart, sounded at once, with a short rise and fall."""
    n = count(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for hz in (370.0, 466.2):
            phase = (hz * t) % 1.0
            s += 0.5 * (2.0 * phase - 1.0) + 0.5 * math.sin(2 * math.pi * hz * t)
        envelope = min(1.0, i / (0.01 * RATE), (n - i) / (0.04 * RATE))
        out.append(s * envelope)
    return lowpass(out, 0.35)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    rng = random.Random(20261231)

    write(folder, "shots/rifle", gunshot(rng, 0.35, 0.08, 0.6, 0.07))
    # The automatic weapons loop this clip while the trigger is held: one shot per 0.1 s.
    write(folder, "shots/rifle_auto", gunshot(rng, 0.1, 0.08, 0.6, 0.03))
    write(folder, "shots/machine_gun_auto", gunshot(rng, 0.075, 0.06, 0.5, 0.025))
    write(folder, "shots/pistol", gunshot(rng, 0.3, 0.12, 0.7, 0.05))
    write(folder, "shots/shotgun", gunshot(rng, 0.5, 0.05, 0.5, 0.12))
    write(folder, "shots/sniper", gunshot(rng, 0.7, 0.05, 0.8, 0.18))
    write(folder, "shots/launcher", mix(decay(lowpass(noise(rng, 0.6), 0.05), 0.2), decay(tone(140, 0.6, 0.5, 60), 0.1)))
    write(folder, "shots/flak_auto", gunshot(rng, 0.2, 0.04, 0.4, 0.06))
    for i in range(3):
        write(folder, "explosions/explosion_%d" % (i + 1), explosion(rng, 1.6))
    for kind in ("terrain", "indoor", "water"):
        for i in range(4):
            write(folder, "footsteps/%s_%d" % (kind, i + 1), footstep(rng, kind))
    write(folder, "engines/car", engine_loop(1.0, 38.0))
    write(folder, "engines/tank", engine_loop(1.0, 24.0))
    write(folder, "engines/helicopter", engine_loop(1.0, 18.0))
    write(folder, "ui/kill_chime", chime([880.0, 1318.5], 0.12))
    write(folder, "ui/hit_marker", click(rng, 0.06, 2400.0))
    write(folder, "ui/heal", chime([523.3, 659.3, 784.0], 0.1))
    write(folder, "ui/resupply", mix(click(rng, 0.08, 900.0), [0.0] * count(0.1) + click(rng, 0.08, 1200.0)))
    write(folder, "weapons/melee_swing", decay(lowpass(noise(rng, 0.25), 0.2), 0.06))
    write(folder, "weapons/item_toggle", click(rng, 0.05, 1500.0))
    # The end of a match: a rising fanfare for a win, a falling line for a defeat.
    write(folder, "ui/victory", chime([523.3, 659.3, 784.0, 1046.5], 0.22))
    write(folder, "ui/defeat", chime([392.0, 311.1, 261.6], 0.3))
    # The squad order overlay: opening, a committed order, a quick one and a cancelled call.
    write(folder, "ui/order_open", chime([659.3, 880.0], 0.06))
    write(folder, "ui/order_commit", chime([784.0, 1046.5, 1318.5], 0.07))
    write(folder, "ui/order_quick", chime([1046.5], 0.08))
    write(folder, "ui/order_cancel", chime([440.0, 329.6], 0.08))
    # Dialog typing blips, one voice per kind of speaker, and the radio's click at a line's start.
    write(folder, "dialog/blip_low", blip(220.0))
    write(folder, "dialog/blip_mid", blip(330.0))
    write(folder, "dialog/blip_high", blip(494.0))
    write(folder, "dialog/radio_click", mix(click(rng, 0.05, 1800.0), decay(tone(1400.0, 0.06, 0.3), 0.02)))
    # The cars' horn, a seat weapon of their drivers.
    write(folder, "vehicles/horn", horn(0.6))


if __name__ == "__main__":
    main()
