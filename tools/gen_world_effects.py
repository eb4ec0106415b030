#!/usr/bin/env python3
"""Writes the world's effect templates into content/templates/effects/:

- "Floating Debris": a plank of a sinking boat (the maps' "Sinking Boat" sheds one a second). It
  throws up a little spray when it appears (its particle systems share one random seed), drifts
  forward at 0.6 m/s and is gone after 12 s.

Run from anywhere: python3 tools/gen_world_effects.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DEBRIS_LIFETIME = 12.0
DEBRIS_DRIFT = 0.6


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def floating_debris():
    return {"name": "Floating Debris", "layer": 0, "components": [
        {"type": "ForceParticleSeed", "fields": {"play": True}},
        {"type": "SplashMove", "fields": {"localVelocity": v3(0, 0, DEBRIS_DRIFT)}},
        {"type": "Lifetime", "fields": {"lifetime": DEBRIS_LIFETIME}}],
        "children": [
            {"name": "Plank", "layer": 0, "transform": {"position": v3(0, 0.05, 0), "scale": v3(0.4, 0.1, 1.6)},
             "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                            {"type": "PrimitiveModel", "fields": {"primitive": "Cube",
                                                                  "color": {"r": 0.4, "g": 0.3, "b": 0.2, "a": 1}}}]},
            {"name": "Spray", "layer": 0, "transform": {"position": v3(0, 0.1, 0), "rotation": v3(-90, 0, 0)},
             "components": [{"type": "ParticleSystem", "fields": {
                 "playOnAwake": False, "loop": False, "duration": 0.5, "startLifetime": 0.8, "startSpeed": 2.5,
                 "startSize": 0.3, "rateOverTime": 20.0, "maxParticles": 12, "shapeAngle": 25,
                 "startColor": {"r": 0.9, "g": 0.95, "b": 1.0, "a": 0.7}}}]}]}


def main():
    folder = os.path.join(ROOT, "content", "templates", "effects")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "floating_debris.json"), "w") as f:
        json.dump(floating_debris(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
