#!/usr/bin/env python3
"""Writes the "island" map's scene document (content/maps/island.json): a 200 m square heightfield
of low hills that slopes into the sea at its edges, with a sun and the match's actor registry.
Run from the repository root."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
N = 33           # samples per side
SIZE = 200.0     # metres per side
HEIGHT = 12.0    # metres at sample value 1
DIRECTIONAL = 1  # LightType::Directional


def height(x, z):
    u, v = x / (N - 1), z / (N - 1)
    # Distance from the centre, 0 in the middle, 1 at the edge.
    d = max(abs(u - 0.5), abs(v - 0.5)) * 2.0
    shore = max(0.0, min(1.0, (1.0 - d) * 4.0))
    hills = 0.25 + 0.08 * math.sin(u * 9.0) * math.cos(v * 7.0) + 0.05 * math.sin((u + v) * 13.0)
    return round(max(0.0, hills * shore), 4)


def main():
    heights = [height(x, z) for z in range(N) for x in range(N)]
    island = {
        "name": "Island",
        "children": [
            {"name": "Ground", "layer": 0, "transform": {"position": {"x": -SIZE / 2, "y": 0, "z": -SIZE / 2}},
             "components": [
                 {"type": "TerrainCollider", "fields": {"width": N, "depth": N, "heights": heights,
                                                        "size": {"x": SIZE, "y": HEIGHT, "z": SIZE}}},
                 {"type": "HeightfieldTerrain", "fields": {"color": {"r": 0.35, "g": 0.55, "b": 0.25, "a": 1}}}]},
            {"name": "Actor Manager", "components": [{"type": "ActorManager"}]},
            {"name": "Projectile Pools", "components": [{"type": "ProjectilePoolManager"}]},
            {"name": "Sun", "transform": {"rotation": {"x": 50, "y": -30, "z": 0}},
             "components": [{"type": "Light", "fields": {"type": DIRECTIONAL, "intensity": 1.0,
                                                         "color": {"r": 1, "g": 0.95, "b": 0.85, "a": 1}}}]},
        ],
    }
    doc = {"name": "island Map", "children": [island, {"name": "Sea"}]}
    with open(os.path.join(ROOT, "content", "maps", "island.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
