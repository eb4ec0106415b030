#!/usr/bin/env python3
"""Writes the "island" map's scene document (content/maps/island.json): a 200 m square heightfield
of low hills that slopes into the sea at its edges, with a sun and the match's actor registry; the
sea; houses, low walls and crates standing on the hills; the spawn points; the navigation volumes
and their relevant points; the path-finding object (manager, cover placer, the names of the
packaged caches) and the cover manager. Run from the repository root, then regenerate the caches:
  build/src/app/flagpoint --headless -generatenavcache content/maps/island_navcache.bytes"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
N = 33           # samples per side
SIZE = 200.0     # metres per side
HEIGHT = 12.0    # metres at sample value 1
DIRECTIONAL = 1  # LightType::Directional
CLEAR = [(-70, 0, 8), (70, 0, 8), (0, 0, 8)]  # spawn points: x, z, radius kept free
SPAWN_LINES = (14.0, 32.0)  # |x| and |z| of the middle kept free for the soldiers' lines
INFANTRY, CAR = 0, 1  # PathfindingBox.Type


def height(x, z):
    u, v = x / (N - 1), z / (N - 1)
    # Distance from the centre, 0 in the middle, 1 at the edge.
    d = max(abs(u - 0.5), abs(v - 0.5)) * 2.0
    shore = max(0.0, min(1.0, (1.0 - d) * 4.0))
    hills = 0.25 + 0.08 * math.sin(u * 9.0) * math.cos(v * 7.0) + 0.05 * math.sin((u + v) * 13.0)
    return round(max(0.0, hills * shore), 4)


HEIGHTS = [height(x, z) for z in range(N) for x in range(N)]


def ground(x, z):
    """The terrain's height at a world point (bilinear between the samples)."""
    u = min(max((x + SIZE / 2) / SIZE * (N - 1), 0), N - 1.0001)
    v = min(max((z + SIZE / 2) / SIZE * (N - 1), 0), N - 1.0001)
    i, j = int(u), int(v)
    fu, fv = u - i, v - j
    h = HEIGHTS
    a = h[j * N + i] * (1 - fu) + h[j * N + i + 1] * fu
    b = h[(j + 1) * N + i] * (1 - fu) + h[(j + 1) * N + i + 1] * fu
    return (a * (1 - fv) + b * fv) * HEIGHT


def vec(v):
    return {"x": v[0], "y": v[1], "z": v[2]}


def obj(name, position=(0, 0, 0), rotation=None, scale=None, components=()):
    t = {"position": vec(position)}
    if rotation:
        t["rotation"] = vec(rotation)
    if scale:
        t["scale"] = vec(scale)
    return {"name": name, "layer": 0, "transform": t, "components": list(components)}


def boxes():
    r = random.Random(7)
    placed, out = [], []

    def corners(x, z, sx, sz, yaw):
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        for dx, dz in ((-sx / 2, -sz / 2), (sx / 2, -sz / 2), (-sx / 2, sz / 2), (sx / 2, sz / 2)):
            yield x + dx * c + dz * s, z - dx * s + dz * c

    def free(x, z, radius):
        if abs(x) < SPAWN_LINES[0] + radius and abs(z) < SPAWN_LINES[1] + radius:
            return False
        if any(math.hypot(x - cx, z - cz) < cr + radius for cx, cz, cr in CLEAR):
            return False
        return all(math.hypot(x - px, z - pz) > pr + radius + 3 for px, pz, pr in placed)

    def place(name, n, sx, tall, sz):
        k = tries = 0
        while k < n and tries < 5000:
            tries += 1
            x, z = round(r.uniform(-75, 75), 1), round(r.uniform(-75, 75), 1)
            radius = math.hypot(sx, sz) / 2
            yaw = r.choice([0, 15, 30, 45, 60, 90])
            hs = [ground(cx, cz) for cx, cz in corners(x, z, sx, sz, yaw)]
            if not free(x, z, radius) or min(hs) < 1.0:  # on land, clear of the sea
                continue
            bottom, top = min(hs) - 0.3, max(hs) + tall  # sunk into the slope, its height above the top
            out.append(obj(f"{name} {k + 1}", (x, round((bottom + top) / 2, 3), z), (0, yaw, 0),
                           components=[{"type": "BoxCollider", "fields": {"size": vec((sx, round(top - bottom, 3), sz))}}]))
            placed.append((x, z, radius))
            k += 1

    place("House", 10, 8, 4, 6)
    place("Low wall", 14, 10, 1, 0.6)
    place("Crate", 16, 1.5, 1.2, 1.5)
    return out


def main():
    island = {
        "name": "Island",
        "children": [
            {"name": "Ground", "layer": 0, "transform": {"position": {"x": -SIZE / 2, "y": 0, "z": -SIZE / 2}},
             "components": [
                 {"type": "TerrainCollider", "fields": {"width": N, "depth": N, "heights": HEIGHTS,
                                                        "size": {"x": SIZE, "y": HEIGHT, "z": SIZE}}},
                 {"type": "HeightfieldTerrain", "fields": {"color": {"r": 0.35, "g": 0.55, "b": 0.25, "a": 1}}}]},
            # The registry's default vehicle per spawn type: the car is the jeep (type 0).
            {"name": "Actor Manager", "components": [{"type": "ActorManager", "fields": {
                "defaultVehiclePrefabs": ["Car"] + [None] * 14}}]},
            {"name": "Projectile Pools", "components": [{"type": "ProjectilePoolManager"}]},
            {"name": "Sun", "transform": {"rotation": {"x": 50, "y": -30, "z": 0}},
             "components": [{"type": "Light", "fields": {"type": DIRECTIONAL, "intensity": 1.0,
                                                         "color": {"r": 1, "g": 0.95, "b": 0.85, "a": 1}}}]},
        ],
    }
    children = [island, {"name": "Sea", "components": [{"type": "WaterLevel"}]}]
    children += boxes()
    spawns = [("Blue base", -70, 0, 0), ("Red base", 70, 0, 1), ("Lighthouse", 0, 0, -1)]
    for n, x, z, o in spawns:
        children.append(obj(n, (x, round(ground(x, z), 3), z), components=[{"type": "SpawnPoint", "fields": {"owner": o}}]))
    for n, t, cell, radius, climb, slope in (("Island", INFANTRY, 0.5, 0.6, 0.5, 35),
                                             ("Island roads", CAR, 1.0, 1.5, 0.3, 30)):
        children.append(obj(n, (0, 4, 0), scale=(200, 16, 200), components=[{"type": "PathfindingBox", "fields": {
            "type": t, "cellSize": cell, "characterRadius": radius, "climbHeight": climb, "maxSlope": slope}}]))
    for _, x, z, _ in spawns:
        children.append(obj("Relevant Pathfinding Point", (x, round(ground(x, z) + 1, 3), z),
                            components=[{"type": "PathfindingRelevantPoint"}]))
    children.append(obj("Pathfinding", components=[
        {"type": "PathfindingManager"}, {"type": "CoverPlacer"},
        {"type": "CustomGraphCache", "fields": {"cacheFile": "maps/island_navcache.bytes"}}]))
    children.append(obj("Cover Manager", components=[{"type": "CoverManager"}]))
    doc = {"name": "island Map", "children": children}
    with open(os.path.join(ROOT, "content", "maps", "island.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
