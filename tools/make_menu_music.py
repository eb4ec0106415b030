#!/usr/bin/env python3
"""Writes the main menu's music to content/sounds/music/ as 16-bit mono WAV files.

Three pieces, synthesised here from additive tones and envelopes with fixed seeds (running the
script again gives the same files): the plain background loop the menu plays by default
("menu_ambience"), and the two tracks of the unlocked music's playlist ("menu_theme",
"menu_march"). Only the standard library is used.

    tools/make_menu_music.py [output folder]   (default: content/sounds next to this script's folder)
"""
import math
import os
import random
import sys

from make_sounds import RATE, count, write

A4 = 440.0


def note_hz(semitones_from_a4):
    return A4 * 2.0 ** (semitones_from_a4 / 12.0)


def voice(hz, seconds, attack=0.05, release=0.3, harmonics=(1.0, 0.5, 0.25), vibrato=0.0):
    """A soft additive note with an attack and release envelope."""
    n = count(seconds)
    out = [0.0] * n
    a, r = max(1, count(attack)), max(1, count(release))
    for i in range(n):
        t = i / RATE
        env = min(1.0, i / a) * min(1.0, (n - i) / r)
        f = hz * (1.0 + vibrato * math.sin(2 * math.pi * 5.0 * t))
        s = 0.0
        for k, amp in enumerate(harmonics):
            s += amp * math.sin(2 * math.pi * f * (k + 1) * t)
        out[i] = s * env
    return out


def place(track, samples, start_seconds, gain=1.0):
    start = count(start_seconds)
    need = start + len(samples)
    if len(track) < need:
        track.extend([0.0] * (need - len(track)))
    for i, s in enumerate(samples):
        track[start + i] += s * gain


def fade_ends(track, seconds=0.05):
    n = max(1, count(seconds))
    for i in range(min(n, len(track))):
        track[i] *= i / n
        track[-1 - i] *= i / n
    return track


def theme():
    """A slow four-chord progression with a melody on top (16 s)."""
    beat = 0.5
    chords = [(-9, -5, -2), (-14, -10, -7), (-7, -3, 0), (-12, -8, -5)]  # C, G, D-ish, A minor-ish
    track = []
    for bar in range(8):
        root = chords[bar % 4]
        for n in root:
            place(track, voice(note_hz(n - 12), beat * 4, attack=0.3, release=0.8, harmonics=(1.0, 0.3)), bar * beat * 4, 0.18)
    rng = random.Random(76)
    melody_scale = [0, 2, 3, 5, 7, 8, 10, 12]
    t = 0.0
    while t < 8 * beat * 4 - beat:
        step = rng.choice([1, 1, 2])
        n = melody_scale[rng.randrange(len(melody_scale))] - 9
        place(track, voice(note_hz(n), beat * step, attack=0.02, release=0.2, harmonics=(1.0, 0.4, 0.15), vibrato=0.004), t, 0.22)
        t += beat * step
    return fade_ends(track)


def march():
    """A brisk drum and horn figure (12 s)."""
    beat = 0.375
    rng = random.Random(124)
    track = []
    bars = 8
    for bar in range(bars):
        for b in range(4):
            t = (bar * 4 + b) * beat
            # The drum: a short noise burst, darker on the off-beats.
            hit = [rng.uniform(-1, 1) * math.exp(-i / (0.03 * RATE)) for i in range(count(0.12))]
            place(track, hit, t, 0.35 if b % 2 == 0 else 0.2)
        figure = [0, 0, 7, 5] if bar % 2 == 0 else [3, 5, 7, 12]
        for b, n in enumerate(figure):
            place(track, voice(note_hz(n - 21), beat * 0.9, attack=0.01, release=0.08, harmonics=(1.0, 0.7, 0.5, 0.3)),
                  (bar * 4 + b) * beat, 0.2)
        place(track, voice(note_hz(-33), beat * 4, attack=0.05, release=0.3, harmonics=(1.0, 0.2)), bar * 4 * beat, 0.25)
    return fade_ends(track)


def ambience():
    """A low drone under slow filtered wind (10 s); it loops, so its ends match."""
    seconds = 10.0
    n = count(seconds)
    rng = random.Random(8124)
    track = [0.0] * n
    y = 0.0
    for i in range(n):
        t = i / RATE
        # Whole cycles over the loop keep its seam silent.
        drone = 0.3 * math.sin(2 * math.pi * 55.0 * t) + 0.15 * math.sin(2 * math.pi * 82.5 * t)
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * t / seconds)
        y += 0.02 * (rng.uniform(-1, 1) - y)
        track[i] = (drone + 2.0 * y) * swell
    return fade_ends(track, 0.02)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    write(folder, "music/menu_ambience", ambience())
    write(folder, "music/menu_theme", theme())
    write(folder, "music/menu_march", march())


if __name__ == "__main__":
    main()
