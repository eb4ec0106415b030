#!/usr/bin/env python3
"""Writes the map editor's built-in content from the readable tables below:

- content/templates/map_editor.json: the templates a map file's play scene places (capture point,
  vehicle and turret spawners, the biome's water) and the props a level can place;
- content/MapEditor/AssetTable.json and ReplacementTable.json: every asset a map file may name by
  GUID (props, biomes, level-material textures, sounds);
- content/textures/map_editor/*.png: the small ground textures of the level materials;
- content/scenes/MapEditor-GameScene.json: the play scene of map files, with the game's managers
  (taken from the island map, so the two stay alike) and the game assistant the builder fills.

GUIDs are derived from the asset names, so they stay the same on every run. Run it after changing
a table: python3 tools/make_map_editor_content.py
"""
import json
import os
import struct
import uuid
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
NAMESPACE = uuid.UUID("6f1c2a7e-3b5d-4e8f-9a10-2b3c4d5e6f70")


def guid(name):
    return uuid.uuid5(NAMESPACE, name).hex


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def rgba(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def part(name, primitive, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, layer=0):
    t = {"position": vec(*position), "scale": vec(*scale)}
    if rotation:
        t["rotation"] = vec(*rotation)
    return {"name": name, "layer": layer, "transform": t,
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "PrimitiveModel", "fields": {"primitive": primitive, "color": color}}]}


def box_prop(name, size, color, tag=None):
    """A solid box: its collider and one model of the same size, resting on its origin."""
    t = {"name": name, "components": [{"type": "BoxCollider", "fields": {"size": vec(*size), "center": vec(0, size[1] / 2, 0)}}],
         "children": [part("Model", "Cube", color, (0, size[1] / 2, 0), size)]}
    if tag:
        t["tag"] = tag
    return t


# Props a level can place: (asset path, template).
PROPS = [
    ("Props/Buildings/House", {
        "name": "Prop House",
        # Picked in the editor by its own box, not by copies of its meshes.
        "components": [{"type": "BoxCollider", "fields": {"size": vec(8, 4.4, 6), "center": vec(0, 2.2, 0)}},
                       {"type": "SelectableObjectSettings", "fields": {"addMeshColliders": False, "stripColliders": False}}],
        "children": [part("Walls", "Cube", rgba(0.75, 0.7, 0.6), (0, 2.2, 0), (8, 4.4, 6)),
                     part("Roof", "Cube", rgba(0.5, 0.22, 0.18), (0, 4.7, 0), (8.6, 0.6, 6.6))]}),
    ("Props/Walls/Low Wall", dict(box_prop("Prop Low Wall", (10, 1.6, 0.6), rgba(0.6, 0.6, 0.55)),
                                  components=[{"type": "BoxCollider", "fields": {"size": vec(10, 1.6, 0.6), "center": vec(0, 0.8, 0)}},
                                              {"type": "CubeAutoUv", "fields": {"uvScale": 0.1}}])),
    # Steps up to a platform: the staircase mesh is built when the level is (drawn and walked on).
    ("Props/Structures/Stairs", {
        "name": "Prop Stairs",
        "children": [{"name": "Steps", "components": [
                          {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "MeshCollider"},
                          {"type": "Stairways", "fields": {"target": vec(0, 2.4, 4), "targetStepHeight": 0.2, "width": 2,
                                                           "depth": 1, "leftEdge": True, "rightEdge": True, "edgeWidth": 0.2}}]},
                     {"name": "Platform", "components": [{"type": "BoxCollider", "fields": {"size": vec(3, 0.3, 3)}}],
                      "transform": {"position": vec(0, 2.25, 5.5)},
                      "children": [part("Model", "Cube", rgba(0.5, 0.45, 0.4), (0, 0, 0), (3, 0.3, 3))]}]}),
    ("Props/Crates/Crate", box_prop("Prop Crate", (1.5, 1.5, 1.5), rgba(0.55, 0.4, 0.2))),
    # A lamp post whose light and a generator whose hum a placed copy lets the user edit.
    ("Props/Lights/Lamp Post", {
        "name": "Prop Lamp Post",
        "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.15, "height": 4, "center": vec(0, 2, 0)}}],
        "children": [part("Pole", "Cylinder", rgba(0.3, 0.3, 0.32), (0, 2, 0), (0.15, 2, 0.15)),
                     {"name": "Lamp", "transform": {"position": vec(0, 4.1, 0)},
                      "components": [{"type": "MeLight", "fields": {"color": rgba(1, 0.85, 0.6), "range": 14, "intensity": 1.2}}],
                      "children": [part("Bulb", "Sphere", rgba(1, 0.95, 0.8), (0, 0, 0), (0.4, 0.4, 0.4))]}]}),
    ("Props/Machines/Generator", {
        "name": "Prop Generator",
        "components": [{"type": "BoxCollider", "fields": {"size": vec(2, 1.4, 1.2), "center": vec(0, 0.7, 0)}},
                       {"type": "MeAudioSource", "fields": {"audioClip": guid("Sounds/Engines/Car"), "volume": 0.4,
                                                            "minDistance": 2, "maxDistance": 40}}],
        "children": [part("Body", "Cube", rgba(0.35, 0.45, 0.3), (0, 0.7, 0), (2, 1.4, 1.2))]}),
    # Refills the ammunition and health of every soldier within 12 m every few seconds: placed on
    # capture points, it keeps the few soldiers of a small match supplied where they fight.
    ("Props/Supplies/Resupply Crate", dict(box_prop("Prop Resupply Crate", (1.2, 0.8, 0.8), rgba(0.3, 0.35, 0.2)),
                                           components=[{"type": "BoxCollider", "fields": {"size": vec(1.2, 0.8, 0.8), "center": vec(0, 0.4, 0)}},
                                                       {"type": "ResupplyCrate", "fields": {"range": 12}}])),
    ("Props/Nature/Rock", box_prop("Prop Rock", (3, 2, 2.5), rgba(0.45, 0.45, 0.47), tag="Ingame Editor Dont Bake")),
    # A stretch of road: flat and without a collider, vehicles drive on the ground beneath.
    ("Props/Roads/Road Segment", {"name": "Prop Road Segment",
                                  "children": [part("Surface", "Cube", rgba(0.28, 0.28, 0.3), (0, 0.05, 0), (6, 0.1, 20))]}),
]

# Game templates of the play scene.
GAME_TEMPLATES = [
    {"name": "Map Editor Capture Point",
     "components": [{"type": "CapturePoint", "fields": {
         "defaultOwner": "Neutral", "owner": -1, "captureRange": 15.0, "flagParent": "/Flag mount/Flag",
         "rangeCylinder": "/Capture circle", "spawnpointContainer": "/Spawn Container",
         "contestedSpawnpointContainer": "/Contested Spawn Container"}}],
     "children": [part("Pole", "Cylinder", rgba(0.8, 0.8, 0.8), (0, 3.5, 0), (0.15, 3.5, 0.15), layer=20),
                  {"name": "Flag mount", "layer": 20, "transform": {"position": vec(0.7, 5.5, 0), "scale": vec(1, 1.5, 1)},
                   "children": [part("Flag", "Cube", rgba(1, 1, 1), (0, 1, 0), (1.2, 0.5, 0.05), layer=20)]},
                  part("Capture circle", "Cylinder", rgba(1, 1, 1), (0, 0.05, 0), (30, 0.02, 30), layer=20),
                  # Replaced by the builder with the map file's own spawn points.
                  {"name": "Spawn Container"}, {"name": "Contested Spawn Container"}]},
    {"name": "Map Editor Vehicle Spawner",
     "components": [{"type": "VehicleSpawner", "fields": {"typeToSpawn": "Jeep", "respawnType": "AfterDestroyed"}}],
     # The editor's arrow of the spawn direction; it removes itself in a match.
     "children": [dict(part("Editor arrow", "Cube", rgba(1, 0.8, 0.1), (0, 0.2, 1.5), (0.3, 0.1, 1.5)),
                       components=part("", "Cube", rgba(1, 0.8, 0.1))["components"] + [{"type": "DestroyInGame"}])]},
    {"name": "Map Editor Turret Spawner",
     "components": [{"type": "TurretSpawner", "fields": {"typeToSpawn": "MachineGun"}}]},
    # The biomes' water: scaled with the terrain, so its surface is one unit square.
    {"name": "Map Editor Water", "components": [{"type": "WaterLevel"}],
     "children": [part("Surface", "Cube", rgba(0.2, 0.38, 0.42), (0, -0.0001, 0), (1, 0.0002, 1), layer=4)]},
]

BIOMES = [
    ("Biomes/Grassland", {"nameOverride": "Grassland", "waterLevel": 0.0, "terrainHeight": 60,
                          "waterLevelPrefab": "Map Editor Water", "groundColor": rgba(0.35, 0.55, 0.25),
                          # tools/make_new_map_content.py writes these two.
                          "terrainGeneratorPrefab": "Grassland Terrain Generator", "pileTexturerPrefab": "Grassland Pile Texturer"}),
    ("Biomes/Desert", {"nameOverride": "Desert", "waterLevel": -2.0, "terrainHeight": 80,
                       "waterLevelPrefab": "Map Editor Water", "groundColor": rgba(0.8, 0.7, 0.45),
                       "terrainGeneratorPrefab": "Desert Terrain Generator", "pileTexturerPrefab": "Desert Pile Texturer"}),
]

# Ground textures of level materials: (asset path, file, two colours of a small check pattern).
TEXTURES = [
    ("Textures/Ground/Grass", "textures/map_editor/grass.png", (70, 120, 50), (60, 105, 45)),
    ("Textures/Ground/Sand", "textures/map_editor/sand.png", (205, 185, 130), (190, 170, 120)),
    ("Textures/Ground/Rock", "textures/map_editor/rock.png", (120, 118, 115), (100, 98, 96)),
    ("Textures/Ground/Asphalt", "textures/map_editor/asphalt.png", (70, 70, 74), (60, 60, 64)),
    # Shown for a level material whose texture is gone.
    ("Textures/Missing", "textures/map_editor/missing.png", (255, 0, 255), (40, 0, 40)),
]

SOUNDS = [
    ("Sounds/Engines/Car", "sounds/engines/car.wav"),
    ("Sounds/Engines/Helicopter", "sounds/engines/helicopter.wav"),
    ("Sounds/Interface/Chime", "sounds/ui/kill_chime.wav"),
]

# Retired GUIDs kept for old levels: (old name, current asset path).
REPLACEMENTS = [("Props/Crates/Old Crate", "Props/Crates/Crate")]


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in pixels[y * width:(y + 1) * width] for c in p) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_json(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def asset_table():
    entries = []
    for path, template in PROPS:
        entries.append({"path": path, "guid": guid(path), "gameObject": template["name"]})
    for path, biome in BIOMES:
        entries.append({"path": path, "guid": guid(path), "biome": dict(biome, uuid=str(uuid.uuid5(NAMESPACE, "biome " + path)))})
    for path, file, _, _ in TEXTURES:
        entries.append({"path": path, "guid": guid(path), "texture": file})
    for path, file in SOUNDS:
        entries.append({"path": path, "guid": guid(path), "audioClip": file})
    return {"comment": "Made by tools/make_map_editor_content.py; every asset a map file may name by GUID.", "entries": entries}


def game_scene():
    island = json.load(open(os.path.join(CONTENT, "maps", "island.json"), encoding="utf-8"))
    by_name = {}
    for n in island["children"]:
        by_name.setdefault(n["name"], n)  # the first of a name: "Island" is also a navigation box
    managers = dict(by_name["Island"])
    managers["name"] = "Managers"
    managers["children"] = [c for c in managers["children"] if c["name"] != "Ground"]
    keep = ["Time Of Day", "Reflections", "Colour Grading", "Wind", "Decals", "Light Flash", "IR Flares",
            "Cover Manager", "Order Manager", "Scenery Camera"]
    roots = [managers] + [by_name[n] for n in keep]
    minimap = json.loads(json.dumps(by_name["Minimap Camera"]))
    minimap["components"][0]["fields"]["orthographic"] = False
    minimap["components"][0]["fields"]["fieldOfView"] = 60
    roots.append(minimap)
    roots += [
        {"name": "Neighbours", "components": [{"type": "SpawnPointNeighborManager"}]},
        {"name": "Pathfinding", "components": [{"type": "PathfindingManager"}, {"type": "CoverPlacer"}, {"type": "DistanceField"}]},
        # Fitted to the level's play area by the builder.
        {"name": "Infantry area", "components": [{"type": "PathfindingBox", "fields": {
            "type": 0, "cellSize": 0.5, "characterRadius": 0.6, "climbHeight": 0.5, "maxSlope": 35}}]},
        {"name": "Car area", "components": [{"type": "PathfindingBox", "fields": {
            "type": 1, "cellSize": 1.0, "characterRadius": 1.5, "climbHeight": 0.3, "maxSlope": 30}}]},
        {"name": "Boat area", "components": [{"type": "PathfindingBox", "fields": {
            "type": 2, "cellSize": 2.0, "characterRadius": 1.5, "climbHeight": 0.01, "maxSlope": 1}}]},
        {"name": "Biome Container", "components": [{"type": "BiomeContainer"}]},
        {"name": "Late Awake", "active": False},
        {"name": "Game Assistant", "components": [{"type": "MapEditorGameAssistant", "fields": {
            "lateAwake": "/Late Awake", "biomeContainer": "/Biome Container", "neighbourManager": "/Neighbours",
            "pathfindingManager": "/Pathfinding", "minimapCamera": "/Minimap Camera", "sceneryCamera": "/Scenery Camera",
            "timeOfDay": "/Time Of Day", "colorGrading": "/Colour Grading",
            "capturePointPrefab": "Map Editor Capture Point", "vehicleSpawnerPrefab": "Map Editor Vehicle Spawner",
            "turretSpawnerPrefab": "Map Editor Turret Spawner",
            "pathfindingBoxes": ["/Infantry area", "/Car area", "/Boat area"], "playAreaMargin": 40.0}},
            {"type": "MaterialList", "fields": {"defaultAlbedoTexture": "textures/map_editor/grass.png",
                                                "missingAlbedoTexture": "textures/map_editor/missing.png"}}]},
        {"name": "Scene Constructor", "components": [{"type": "SceneConstructor"}]},
    ]
    return {"name": "MapEditor-GameScene", "children": roots}


def main():
    write_json("templates/map_editor.json", GAME_TEMPLATES + [t for _, t in PROPS])
    table = asset_table()
    write_json("MapEditor/AssetTable.json", table)
    by_path = {e["path"]: e["guid"] for e in table["entries"]}
    write_json("MapEditor/ReplacementTable.json",
               {"entries": [{"old": guid(old), "new": by_path[new]} for old, new in REPLACEMENTS]})
    for _, file, a, b in TEXTURES:
        pixels = [a if ((x // 4) + (y // 4)) % 2 == 0 else b for y in range(16) for x in range(16)]
        path = os.path.join(CONTENT, file)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(16, 16, pixels))
    write_json("scenes/MapEditor-GameScene.json", game_scene())


if __name__ == "__main__":
    main()
