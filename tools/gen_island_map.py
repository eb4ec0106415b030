#!/usr/bin/env python3
"""Writes the "island" map's scene document (content/maps/island.json): houses, low walls and
crates on the island's ground, the sea, the spawn points, the navigation volumes and their
relevant points, the path-finding object (manager, cover placer, the packaged caches' names) and
the cover manager.
When the "Island" template (content/templates/island.json) brings a terrain ground, every box
stands on that terrain; otherwise the document brings a flat ground box of its own. Run from the
repository root; afterwards regenerate the caches:
  build/src/app/flagpoint --headless -generatenavcache content/maps/island_navcache.bytes"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TEMPLATE = os.path.join(ROOT, "content", "templates", "island.json")
CLEAR = [(-70, 0, 8), (70, 0, 8), (0, 0, 8)]  # spawn points: x, z, radius kept free
SPAWN_LINES = (14.0, 32.0)  # |x| and |z| of the middle area kept free for the soldiers' lines


def terrain():
    """The template's ground as a height function, or None."""
    if not os.path.exists(TEMPLATE):
        return None
    doc = json.load(open(TEMPLATE))
    for child in doc.get("children", []):
        for comp in child.get("components", []):
            if comp.get("type") != "TerrainCollider":
                continue
            f = comp["fields"]
            n, m, size = f["width"], f["depth"], f["size"]
            hs = f["heights"]
            p = child.get("transform", {}).get("position", {})
            ox, oy, oz = p.get("x", 0), p.get("y", 0), p.get("z", 0)

            def height(x, z):
                u = min(max((x - ox) / size["x"] * (n - 1), 0), n - 1.0001)
                v = min(max((z - oz) / size["z"] * (m - 1), 0), m - 1.0001)
                i, j = int(u), int(v)
                fu, fv = u - i, v - j
                h00, h10 = hs[j * n + i], hs[j * n + i + 1]
                h01, h11 = hs[(j + 1) * n + i], hs[(j + 1) * n + i + 1]
                h = (h00 * (1 - fu) + h10 * fu) * (1 - fv) + (h01 * (1 - fu) + h11 * fu) * fv
                return oy + h * size["y"]

            return height
    return None


def main():
    ground = terrain()
    flat = ground is None
    if flat:
        ground = lambda x, z: 1.0  # the document's own ground box: top at y = 1
    r = random.Random(7)
    boxes = []
    if flat:
        boxes.append({"name": "Island ground", "position": [0, -1, 0], "size": [180, 4, 180]})
    placed = []

    def corners(x, z, sx, sz, yaw):
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        for dx, dz in ((-sx / 2, -sz / 2), (sx / 2, -sz / 2), (-sx / 2, sz / 2), (sx / 2, sz / 2)):
            yield x + dx * c + dz * s, z - dx * s + dz * c

    def free(x, z, radius):
        if abs(x) < SPAWN_LINES[0] + radius and abs(z) < SPAWN_LINES[1] + radius:
            return False
        for cx, cz, cr in CLEAR:
            if math.hypot(x - cx, z - cz) < cr + radius:
                return False
        return all(math.hypot(x - px, z - pz) > pr + radius + 3 for px, pz, pr in placed)

    def place(name, n, sx, height, sz):
        k = tries = 0
        while k < n and tries < 5000:
            tries += 1
            x, z = round(r.uniform(-75, 75), 1), round(r.uniform(-75, 75), 1)
            radius = math.hypot(sx, sz) / 2
            yaw = r.choice([0, 15, 30, 45, 60, 90])
            hs = [ground(cx, cz) for cx, cz in corners(x, z, sx, sz, yaw)]
            if not free(x, z, radius) or min(hs) < 1.0:  # on land, clear of the sea
                continue
            bottom, top = min(hs) - 0.3, max(hs) + height
            boxes.append({"name": f"{name} {k + 1}", "position": [x, round((bottom + top) / 2, 3), z],
                          "size": [sx, round(top - bottom, 3), sz], "rotation": [0, yaw, 0]})
            placed.append((x, z, radius))
            k += 1

    place("House", 10, 8, 4, 6)
    place("Low wall", 14, 10, 1, 0.6)
    place("Crate", 16, 1.5, 1.2, 1.5)
    spawns = [("Blue base", -70, 0, 0), ("Red base", 70, 0, 1), ("Lighthouse", 0, 0, -1)]

    def vec(v):
        return {"x": v[0], "y": v[1], "z": v[2]}

    def obj(name, position=(0, 0, 0), rotation=None, scale=None, components=()):
        t = {"position": vec(position)}
        if rotation:
            t["rotation"] = vec(rotation)
        if scale:
            t["scale"] = vec(scale)
        return {"name": name, "layer": 0, "transform": t, "components": list(components)}

    children = [{"name": "Island"}, obj("Sea", components=[{"type": "WaterLevel"}])]
    for bx in boxes:
        children.append(obj(bx["name"], bx["position"], bx.get("rotation"),
                            components=[{"type": "BoxCollider", "fields": {"size": vec(bx["size"])}}]))
    for n, x, z, o in spawns:
        children.append(obj(n, (x, round(ground(x, z), 3), z), components=[{"type": "SpawnPoint", "fields": {"owner": o}}]))
    infantry, car = 0, 1  # PathfindingBox.Type
    for n, t, cell, radius, climb, slope in (("Island", infantry, 0.5, 0.6, 0.5, 35),
                                             ("Island roads", car, 1.0, 1.5, 0.3, 30)):
        children.append(obj(n, (0, 4, 0), scale=(184, 16, 184), components=[{"type": "PathfindingBox", "fields": {
            "type": t, "cellSize": cell, "characterRadius": radius, "climbHeight": climb, "maxSlope": slope}}]))
    for n, x, z, _ in spawns:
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
