#!/usr/bin/env python3
"""Writes the small test level tests/editor/fixtures/small_level.dmld, a map file as the editor
saves it, from the readable description below: a 512 m grassland island in the sea, the blue base
in the west and the red base in the east, three capture points between them, a road joining the
bases with a jeep spawner at each end, a turret at each base, houses, walls, crates and rocks, a
resupply crate at each capture point, and a few cover points. It is saved without navigation graphs, so the game scans the level when it is
played. The asset GUIDs come from the same derivation as the asset table
(tools/make_map_editor_content.py).

Run it after changing the description: python3 tools/make_test_level.py [OUT.dmld]
"""
import base64
import gzip
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_map_editor_content import guid  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "editor", "fixtures", "small_level.dmld")

SIZE = 512               # terrain edge, metres (centred on the origin)
HEIGHT_RES = 513         # height samples per edge, as the editor saves a 512 terrain
ALPHA_RES = 512
TERRAIN_HEIGHT = 60      # the Grassland biome's height range
WATER = 0.0
LAYERS = ["Grass", "Sand", "Asphalt"]  # level materials, in terrain layer order
ROAD_Z = -30.0


def ground(x, z):
    """Land height in metres: a plateau about 4 m above the sea, gentle hills, beaches sloping
    into the water beyond 180 m from the centre."""
    r = math.hypot(x / 1.15, z)
    hills = 1.5 * math.sin(x / 23.0) * math.cos(z / 19.0)
    if abs(z - ROAD_Z) < 8:  # the road runs level
        hills *= max(0.0, (abs(z - ROAD_Z) - 4) / 4)
    shore = min(1.0, max(0.0, (r - 180.0) / 50.0))
    return (4.0 + hills) * (1 - shore) + (-8.0) * shore


def v(x, y, z):
    return {"x": x, "y": y, "z": z}


def on_ground(x, z, lift=0.0):
    return v(x, round(ground(x, z) + lift, 3), z)


def pose(x, z, yaw=0.0, lift=0.0):
    return {"position": on_ground(x, z, lift), "rotation": v(0, yaw, 0)}


def color(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def blob(data):
    return base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii")


def floats(values):
    return struct.pack("<%df" % len(values), *values)


# ---- capture points: (name, short name, owner, x, z, capture range, spawn points, contested)
POINTS = [
    ("Blue Base", "BLUE", "Blue", -120, 0, 14, 8, 3),
    ("West Farm", "WEST", "Neutral", -45, 45, 12, 4, 2),
    ("Crossroads", "CROSS", "Neutral", 0, -10, 12, 4, 2),
    ("East Mill", "EAST", "Neutral", 45, 45, 12, 4, 2),
    ("Red Base", "RED", "Red", 120, 0, 14, 8, 3),
]
LINKS = [(0, 1), (0, 2), (1, 2), (2, 3), (1, 3), (3, 4), (2, 4)]


def spawn_ring(x, z, count, radius, kind, start):
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        sx, sz = round(x + radius * math.cos(a), 2), round(z + radius * math.sin(a), 2)
        out.append({"name": "Spawn %d" % (start + i), "type": kind,
                    "transform": pose(sx, sz, round(math.degrees(-a) % 360, 1), 0.5)})
    return out


def capture_points():
    out = []
    for name, short, owner, x, z, rng, normal, contested in POINTS:
        spawns = spawn_ring(x, z, normal, rng + 6, "Normal", 1) + spawn_ring(x, z, contested, rng + 14, "Contested", normal + 1)
        out.append({"transform": pose(x, z), "name": name, "shortName": short, "owner": owner,
                    "protectRange": rng + 10, "captureRange": rng, "captureCeiling": 10, "captureFloor": 3,
                    "captureRate": 1, "spawnPoints": spawns})
    return out


# ---- placed objects: (asset path, name, x, z, yaw)
def prefabs():
    items = []
    for i, x in enumerate(range(-110, 111, 20)):  # the road, in 20 m segments along x
        items.append(("Props/Roads/Road Segment", "Road %d" % (i + 1), x, ROAD_Z, 90))
    houses = [(-52, 38, 0), (-38, 52, 90), (-8, -2, 0), (8, -20, 90), (38, 52, 0), (52, 38, 90)]
    for i, (x, z, yaw) in enumerate(houses):
        items.append(("Props/Buildings/House", "House %d" % (i + 1), x, z, yaw))
    walls = [(-100, 14, 0), (-100, -14, 0), (100, 14, 0), (100, -14, 0), (-20, 20, 30), (20, 20, -30)]
    for i, (x, z, yaw) in enumerate(walls):
        items.append(("Props/Walls/Low Wall", "Wall %d" % (i + 1), x, z, yaw))
    crates = [(-110, 8), (-112, 10), (110, 8), (112, 10), (-3, -18), (3, -18), (-45, 30), (45, 30)]
    for i, (x, z) in enumerate(crates):
        items.append(("Props/Crates/Crate", "Crate %d" % (i + 1), x, z, 15 * i))
    for i, (x, z) in enumerate([(-70, -60), (70, -60), (0, 70)]):
        items.append(("Props/Nature/Rock", "Rock %d" % (i + 1), x, z, 40 * i))
    # A resupply crate beside each capture point's flag: with few soldiers nobody else brings
    # ammunition, and bots that have fired their last round stand beside enemies without a fight.
    for i, (_, short, _, x, z, _, _, _) in enumerate(POINTS):
        items.append(("Props/Supplies/Resupply Crate", "Supplies %s" % short, x + 2.5, z + 2.5, 0))
    return [{"name": name, "prefab": {"guid": guid(path)},
             "transform": {"position": on_ground(x, z), "rotation": v(0, yaw, 0), "scale": v(1, 1, 1)},
             "properties": []} for path, name, x, z, yaw in items]


def terrain():
    step = SIZE / (HEIGHT_RES)  # the saved grid is one sample short of the terrain's own
    heights = []
    for ix in range(HEIGHT_RES):        # x outermost
        for iy in range(HEIGHT_RES):    # then y (the world's z)
            h = ground(-SIZE / 2 + ix * step, -SIZE / 2 + iy * step)
            heights.append(max(0.0, min(1.0, round(h / TERRAIN_HEIGHT * 1024) / 1024)))
    cell = SIZE / ALPHA_RES
    grass, sand, road = [], [], []
    for ix in range(ALPHA_RES):
        for iy in range(ALPHA_RES):
            x, z = -SIZE / 2 + (ix + 0.5) * cell, -SIZE / 2 + (iy + 0.5) * cell
            r = 1.0 if abs(z - ROAD_Z) < 3 and abs(x) < 122 else 0.0
            s = 0.0 if r else (1.0 if ground(x, z) < 1.5 else 0.0)
            grass.append(1.0 - r - s)
            sand.append(s)
            road.append(r)
    return {"size": SIZE, "waterLevel": WATER, "biome": {"guid": guid("Biomes/Grassland")},
            "heightmap": {"resolution": HEIGHT_RES, "data": blob(floats(heights))},
            "alphamap": {"resolution": ALPHA_RES, "layers": [{"material": material_guid(n)} for n in LAYERS],
                         "data": blob(floats(grass + sand + road))}}


def material_guid(name):
    # A level material's own id: a lower-case hyphenated UUID text.
    g = guid("level material " + name)
    return "%s-%s-%s-%s-%s" % (g[:8], g[8:12], g[12:16], g[16:20], g[20:])


def materials():
    return [{"guid": material_guid(n), "name": n, "albedoTexture": {"guid": guid("Textures/Ground/" + n)},
             "normalTexture": {"guid": ""}} for n in LAYERS]


# ---- cover points, in the path-finding manager's binary cover stream
COVER = [(-100, 15.5, 180, 2), (-100, -15.5, 0, 2), (100, 15.5, 180, 2), (100, -15.5, 0, 2),
         (-20, 21.2, 210, 0), (20, 21.2, 150, 1), (-3, -16.8, 0, 2), (3, -16.8, 0, 2)]


def cover_stream():
    out = bytearray()

    def u8(b):
        out.append(b)

    def i32(n):
        out.extend(struct.pack("<i", n))

    def text(s):
        b = s.encode("utf-8")
        n = len(b)
        while True:
            c = n & 0x7F
            n >>= 7
            u8(c | 0x80 if n else c)
            if not n:
                break
        out.extend(b)

    lib, entry_cls, type_cls = "Flagpoint.Game", "CoverPointList+Entry", "CoverPoint+Type"
    u8(0); i32(1); i32(-1); i32(1); i32(0)                      # stream header, root id 1
    u8(12); i32(2); text(lib)                                   # the library
    u8(5); i32(1); text("CoverPointList"); i32(1); text("entries"); u8(4); text(entry_cls + "[]"); i32(2); i32(2)
    u8(9); i32(3)                                               # entries -> array 3
    u8(7); i32(3); u8(0); i32(1); i32(len(COVER)); u8(4); text(entry_cls); i32(2)
    for k in range(len(COVER)):
        u8(9); i32(4 + k)
    next_id = 4 + len(COVER)
    first_type = None
    for k, (x, z, yaw, kind) in enumerate(COVER):
        p = on_ground(x, z, 0.0)
        q = (0.0, math.sin(math.radians(yaw) / 2), 0.0, math.cos(math.radians(yaw) / 2))
        if k == 0:
            u8(5); i32(4); text(entry_cls); i32(9)
            for name in ("px", "py", "pz", "qx", "qy", "qz", "qw", "type", "coverage"):
                text(name)
            for kind_code in (0,) * 7 + (4, 0):
                u8(kind_code)
            for _ in range(7):
                u8(11)                                          # Single
            text(type_cls); i32(2)
            u8(2)                                               # Byte
            i32(2)
        else:
            u8(1); i32(4 + k); i32(4)
        for f in (p["x"], p["y"], p["z"]) + q:
            out.extend(struct.pack("<f", f))
        if first_type is None:
            first_type = next_id
            u8(5); i32(next_id); text(type_cls); i32(1); text("value__"); u8(0); u8(8); i32(2)
        else:
            u8(1); i32(next_id); i32(first_type)
        next_id += 1
        i32(kind)
        u8(200)                                                 # coverage
    u8(11)                                                      # message end
    return bytes(out)


def level():
    return {
        "version": 3, "name": "Small Level", "isAutosave": False,
        "capturePoints": capture_points(),
        "neighbours": [{"capturePointA": a, "capturePointB": b, "landConnection": True, "waterConnection": True,
                        "oneWay": False} for a, b in LINKS],
        "minimapCamera": {"position": {"position": v(0, 400, 0)}, "fieldOfView": 40},
        "sceneryCamera": {"transform": {"position": v(0, 90, -170), "rotation": v(25, 0, 0)}},
        "worldData": {"waterLevel": WATER, "serializedVersion": 1},
        "timeOfDay": {"sunlight": color(1, 0.95, 0.85), "moonlight": color(0.3, 0.35, 0.5),
                      "sunlightPitch": 50, "sunlightDirection": 330, "moonlightPitch": 40, "moonlightDirection": 150,
                      "daySkyLight": color(0.55, 0.62, 0.7), "dayEquatorLight": color(0.45, 0.45, 0.45),
                      "dayGroundLight": color(0.2, 0.2, 0.18), "dayFogLight": color(0.7, 0.75, 0.8), "dayFogDensity": 0.002,
                      "nightSkyLight": color(0.05, 0.06, 0.11), "nightEquatorLight": color(0.035, 0.04, 0.06),
                      "nightGroundLight": color(0.02, 0.02, 0.03), "nightFogLight": color(0.03, 0.04, 0.07),
                      "nightFogDensity": 0.01, "serializedVersion": 1},
        "prefabs": prefabs(),
        "materials": materials(),
        "vehicleSpawners": [
            {"name": "Blue jeep", "transform": pose(-104, ROAD_Z, 90), "vehicle": "Jeep", "respawn": "AfterDestroyed",
             "spawnTime": 20, "spawnHeight": 0.8},
            {"name": "Red jeep", "transform": pose(104, ROAD_Z, 270), "vehicle": "Jeep", "respawn": "AfterDestroyed",
             "spawnTime": 20, "spawnHeight": 0.8},
            {"name": "Blue quad", "transform": pose(-110, ROAD_Z + 8, 90), "vehicle": "Quad", "respawn": "AfterMoved",
             "spawnTime": 30, "spawnHeight": 0.6},
            {"name": "Red quad", "transform": pose(110, ROAD_Z + 8, 270), "vehicle": "Quad", "respawn": "AfterMoved",
             "spawnTime": 30, "spawnHeight": 0.6}],
        "turretSpawners": [
            {"name": "Blue gun", "transform": pose(-100, 20, 90), "turret": "MachineGun"},
            {"name": "Red gun", "transform": pose(100, 20, 270), "turret": "MachineGun"}],
        "avoidanceBoxes": [
            {"name": "Mill pond", "transform": {"position": on_ground(60, 70), "rotation": v(0, 0, 0), "scale": v(10, 4, 10)},
             "applyToAllTypes": True, "type": "Infantry", "penalty": 0.5, "unwalkable": False}],
        "terrain": terrain(),
        "astarPath": {"data": ""},
        "coverPoints": {"data": blob(cover_stream())},
        "atmosphereData": {"colorGradingPreset": 1, "serializedVersion": 1,
                           "day": {"exposure": 1.3, "thickness": 1, "sunSize": 0.04, "tint": color(0.5, 0.5, 0.5),
                                   "ground": color(0.37, 0.35, 0.34)},
                           "night": {"exposure": 0.6, "thickness": 1, "sunSize": 0.02, "tint": color(0.06, 0.08, 0.16),
                                     "ground": color(0.05, 0.05, 0.06)}},
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else OUT
    text = json.dumps(level(), ensure_ascii=False, separators=(",", ":"))
    with open(out, "wb") as f:
        f.write(b"\xef\xbb\xbf" + text.encode("utf-8"))
    print("wrote %s (%d bytes)" % (out, len(text) + 3))


if __name__ == "__main__":
    main()
