#!/usr/bin/env python3
"""Adds to content/scenes/MapEditor.json what the editor scene builders fill and read: the editor
terrain with its biome container and material list, path finding, the minimap camera, time of day
and colour grading (taken from the island map, as the play scene takes them), and the rendering
templates of the editor objects with the placeholder for a missing object template. The nodes it
owns are replaced on every run; the rest of the scene is left as it is."""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCENE = os.path.join(CONTENT, "scenes", "MapEditor.json")


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def rgba(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def part(name, primitive, color, position=(0, 0, 0), scale=(1, 1, 1), extra=()):
    return {"name": name, "transform": {"position": vec(*position), "scale": vec(*scale)},
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "PrimitiveModel", "fields": {"primitive": primitive, "color": color}}] + list(extra)}


def circle(name, color):
    return {"name": name, "components": [{"type": "LineRenderer"}, {"type": "CircleRenderer", "fields": {"color": color}}]}


def line(name, points, loop=False, extra=()):
    """A line drawn through its colour gradient (white), so a selection can recolour it."""
    return {"name": name, "components": [{"type": "LineRenderer", "fields": {
        "positions": [vec(*p) for p in points], "useWorldSpace": False, "loop": loop, "startWidth": 0.08, "endWidth": 0.08,
        "useGradient": True}}] + list(extra)}


def templates():
    flag = part("Flag", "Cube", rgba(0.75, 0.75, 0.75), (0.6, 4.2, 0), (1.2, 0.8, 0.05),
                [{"type": "MeoCapturePointAssistant", "fields": {
                    "protectionCircle": "/Editor Object Templates/Capture Point Rendering/Protection Circle",
                    "captureCircle": "/Editor Object Templates/Capture Point Rendering/Capture Circle",
                    "floorCircle": "/Editor Object Templates/Capture Point Rendering/Floor Circle",
                    "ceilingCircle": "/Editor Object Templates/Capture Point Rendering/Ceiling Circle"}}])
    return {"name": "Editor Object Templates", "active": False, "children": [
        {"name": "Capture Point Rendering", "children": [
            part("Pole", "Cylinder", rgba(0.8, 0.8, 0.8), (0, 2.3, 0), (0.15, 2.3, 0.15)), flag,
            circle("Protection Circle", rgba(1, 0.85, 0.2)), circle("Capture Circle", rgba(1, 1, 1)),
            circle("Floor Circle", rgba(0.6, 0.8, 1)), circle("Ceiling Circle", rgba(0.6, 0.8, 1))]},
        # A spawn point: its ground square turns the selection colour while it is selected, and
        # the plate over it always faces the editor camera.
        {"name": "Spawn Point Rendering", "components": [{"type": "ColorLinesWhileSelected"}], "children": [
            part("Marker", "Cube", rgba(0.2, 0.9, 0.3), (0, 0.5, 0), (0.6, 1, 0.6)),
            line("Ground Square", [(-0.8, 0.05, -0.8), (0.8, 0.05, -0.8), (0.8, 0.05, 0.8), (-0.8, 0.05, 0.8)], loop=True),
            dict(part("Plate", "Cube", rgba(0.2, 0.9, 0.3), (0, 1.6, 0), (0.5, 0.5, 0.02)),
                 components=part("Plate", "Cube", rgba(0.2, 0.9, 0.3))["components"] + [{"type": "FaceCurrentCamera"}])]},
        {"name": "Vehicle Spawn Rendering", "components": [{"type": "MeoVehicleSpawnerAssistant"}],
         "children": [part("Pad", "Cube", rgba(0.9, 0.8, 0.2), (0, 0.05, 0), (3, 0.1, 5))]},
        {"name": "Turret Spawn Rendering", "components": [{"type": "MeoTurretSpawnerAssistant"}],
         "children": [part("Pad", "Cube", rgba(0.9, 0.5, 0.2), (0, 0.05, 0), (2, 0.1, 2))]},
        {"name": "Avoidance Box Rendering", "children": [part("Box", "Cube", rgba(1, 0.3, 0.3, 0.4))]},
        # The scenery camera shows where it looks only while it is selected.
        {"name": "Scenery Camera Rendering", "children": [
            part("Body", "Cube", rgba(0.3, 0.3, 0.3), scale=(0.8, 0.6, 1.2)),
            line("View", [(0, 0, 0.6), (0, 0, 12)], extra=[{"type": "ActivatedWhileSelected"}])]},
        {"name": "Missing Prefab", "children": [part("Box", "Cube", rgba(1, 0, 1), (0, 0.5, 0))]},
    ]}


def main():
    scene = json.load(open(SCENE, encoding="utf-8"))
    island = json.load(open(os.path.join(CONTENT, "maps", "island.json"), encoding="utf-8"))
    by_name = {}
    for n in island["children"]:
        by_name.setdefault(n["name"], n)
    minimap = json.loads(json.dumps(by_name["Minimap Camera"]))
    minimap["components"][0]["fields"]["orthographic"] = False
    minimap["components"][0]["fields"]["fieldOfView"] = 60
    owned = [
        by_name["Time Of Day"], by_name["Colour Grading"], minimap,
        {"name": "Pathfinding", "components": [{"type": "PathfindingManager"}]},
        {"name": "Biome Container", "components": [{"type": "BiomeContainer"}]},
        {"name": "Editor Terrain", "components": [
            {"type": "MapEditorTerrain", "fields": {"biomeContainer": "/Biome Container"}},
            {"type": "MaterialList", "fields": {"defaultAlbedoTexture": "textures/map_editor/grass.png",
                                                "missingAlbedoTexture": "textures/map_editor/missing.png"}}]},
        templates(),
    ]
    names = {n["name"] for n in owned}
    scene["children"] = [c for c in scene["children"] if c["name"] not in names] + owned
    for c in scene["children"]:
        for comp in c.get("components", []):
            if comp["type"] == "MapEditor":
                comp.setdefault("fields", {}).update({"editorTerrain": "/Editor Terrain", "materialList": "/Editor Terrain"})
            if comp["type"] == "MapEditorAssistant":
                comp.setdefault("fields", {}).update({
                    "pathfindingManager": "/Pathfinding", "minimapCamera": "/Minimap Camera", "timeOfDay": "/Time Of Day",
                    "colorGrading": "/Colour Grading", "missingPrefab": "/Editor Object Templates/Missing Prefab",
                    "capturePointRenderingPrefab": "/Editor Object Templates/Capture Point Rendering",
                    "spawnPointRenderingPrefab": "/Editor Object Templates/Spawn Point Rendering",
                    "vehicleSpawnRenderingPrefab": "/Editor Object Templates/Vehicle Spawn Rendering",
                    "turretSpawnRenderingPrefab": "/Editor Object Templates/Turret Spawn Rendering",
                    "avoidanceBoxRenderingPrefab": "/Editor Object Templates/Avoidance Box Rendering",
                    "sceneryCameraRenderingPrefab": "/Editor Object Templates/Scenery Camera Rendering"})
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
