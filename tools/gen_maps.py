#!/usr/bin/env python3
"""Writes the built-in maps' scene documents into content/maps/: "island" (a hilly island in the
sea), "urban" (a small town on a harbour) and "coastal" (a mainland and an offshore island joined by
a causeway over a sea channel), each also as "<name> night" with moonlight instead of the sun.

Every map holds: a heightfield terrain, the sea (water level and a water surface for the boats'
graph), roads, buildings and cover objects, the two teams' bases (capture points that can fall, with
their own spawn markers), the neutral capture points of the front line between them with flag poles
and capture circles, the neighbour records between them, the
path-finding boxes for infantry, cars and boats with their relevant points, helicopter landing
zones, vehicle and turret spawners of both teams, the path-finding object with its cover placer,
the cover manager, the order manager, the actor registry, the footstep player and the minimap camera.

A map's bases, points, links, roads, landing zones and spawners are its layout description (ISLAND,
URBAN, COASTAL), placed by MapBuilder.lay_out before the passes that add buildings and cover; more
passes (water, bounds, zones, buildings) add to the same builder. FP_MAPS_ROOT=DIR writes the maps
into DIR/content/maps instead (for trying a layout without touching the tree).

Run from anywhere: python3 tools/gen_maps.py [map ...]. Each map ships packaged navigation and
cover caches; after changing a map, regenerate its caches with
  build/src/app/flagpoint --headless --map NAME -generatenavcache content/maps/NAME_navcache.bytes"""
import json
import math
import os
import random
import sys

import map_mode_layouts

ROOT = os.environ.get("FP_MAPS_ROOT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DIRECTIONAL = "Directional"
INFANTRY, CAR, BOAT = 0, 1, 2  # PathfindingBox.Type
WATER_LAYER = 4
WATER_POINT = 1  # PathfindingRelevantPoint.Type.Water
FLAG_LAYER = 20  # CapturePoint.LAYER
GROUND_COLOR = {"r": 0.35, "g": 0.55, "b": 0.25, "a": 1}
# The built-in template of each VehicleSpawner.VehicleSpawnType, in the type's order (Jeep 0 ..
# Avenger2L2A 14; none: the type has no template yet).
DEFAULT_VEHICLES = ["Jeep", "Jeep Machine Gun", None, "Tank", "Attack Helicopter", "Attack Plane", "Rhib",
                    "Attack Boat", "Bomber Plane", "Transport Helicopter", "APC", None, None, None, None]


def vec(v):
    return {"x": v[0], "y": v[1], "z": v[2]}


def color(r, g, b):
    return {"r": r, "g": g, "b": b, "a": 1}


def obj(name, position=(0, 0, 0), rotation=None, scale=None, components=(), children=(), layer=0):
    t = {"position": vec(position)}
    if rotation:
        t["rotation"] = vec(rotation)
    if scale:
        t["scale"] = vec(scale)
    o = {"name": name, "layer": layer, "transform": t, "components": list(components)}
    if children:
        o["children"] = list(children)
    return o


def model(primitive, rgb):
    """The components of a visible low-poly part."""
    return [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "PrimitiveModel", "fields": {"primitive": primitive, "color": color(*rgb)}}]


class Terrain:
    """A square heightfield of n samples per side over `size` metres, its lowest point at `floor`."""

    def __init__(self, size, n, floor, top, height):
        self.size, self.n, self.floor, self.range = size, n, floor, top - floor
        self.samples = []
        for j in range(n):
            for i in range(n):
                x = -size / 2 + size * i / (n - 1)
                z = -size / 2 + size * j / (n - 1)
                h = min(max(height(x, z), floor), top)
                self.samples.append(round((h - floor) / self.range, 4))

    def ground(self, x, z):
        """The terrain's height at a world point (bilinear between the samples)."""
        n = self.n
        u = min(max((x + self.size / 2) / self.size * (n - 1), 0), n - 1.0001)
        v = min(max((z + self.size / 2) / self.size * (n - 1), 0), n - 1.0001)
        i, j = int(u), int(v)
        fu, fv = u - i, v - j
        h = self.samples
        a = h[j * n + i] * (1 - fu) + h[j * n + i + 1] * fu
        b = h[(j + 1) * n + i] * (1 - fu) + h[(j + 1) * n + i + 1] * fu
        return self.floor + (a * (1 - fv) + b * fv) * self.range

    def objects(self):
        return [obj("Ground", (-self.size / 2, self.floor, -self.size / 2), components=[
            {"type": "TerrainCollider", "fields": {"width": self.n, "depth": self.n, "heights": self.samples,
                                                   "size": {"x": self.size, "y": self.range, "z": self.size}}},
            {"type": "HeightfieldTerrain", "fields": {"color": GROUND_COLOR}}])]


class MapBuilder:
    def __init__(self, name, terrain, keep_free):
        self.name, self.terrain = name, terrain
        self.children = []
        self.placed = list(keep_free)  # (x, z, radius) kept clear of generated objects
        self.points = []  # (object name, x, z) of spawn and capture points
        self.links = []
        self.roads = []  # (name, (x1, z1), (x2, z2), width) in the order laid
        self.blocks = []  # (object, sx, height, sz) of every standing box

    def ground(self, x, z):
        return self.terrain.ground(x, z)

    def add(self, o):
        self.children.append(o)

    def free(self, x, z, radius):
        return all(math.hypot(x - px, z - pz) > pr + radius + 2 for px, pz, pr in self.placed)

    def block(self, name, x, z, sx, tall, sz, yaw, rgb, keep=True):
        """A solid box standing on the ground, sunk into a slope, its top `tall` above the highest
        corner; returns False when it does not fit."""
        radius = math.hypot(sx, sz) / 2
        if keep and not self.free(x, z, radius):
            return False
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        hs = [self.ground(x + dx * c + dz * s, z - dx * s + dz * c)
              for dx, dz in ((-sx / 2, -sz / 2), (sx / 2, -sz / 2), (-sx / 2, sz / 2), (sx / 2, sz / 2))]
        if min(hs) < 0.8:  # on land, clear of the sea
            return False
        bottom, top = min(hs) - 0.3, max(hs) + tall
        h = round(top - bottom, 3)
        self.add(obj(name, (round(x, 2), round((bottom + top) / 2, 3), round(z, 2)), (0, yaw, 0),
                     components=[{"type": "BoxCollider", "fields": {"size": vec((sx, h, sz))}}],
                     children=[obj("Model", scale=(sx, h, sz), components=model("Cube", rgb))]))
        self.blocks.append((self.children[-1], sx, h, sz))
        self.placed.append((x, z, radius))
        return True

    def scatter(self, name, count, sx, tall, sz, area, rgb, seed):
        r = random.Random(seed)
        k = tries = 0
        while k < count and tries < 5000:
            tries += 1
            x, z = round(r.uniform(area[0], area[1]), 1), round(r.uniform(area[2], area[3]), 1)
            if self.block(f"{name} {k + 1}", x, z, sx, tall, sz, r.choice([0, 15, 30, 45, 60, 90]), rgb):
                k += 1

    def road(self, name, a, b, width):
        self.roads.append((name, a, b, width))
        (x1, z1), (x2, z2) = a, b
        length = math.hypot(x2 - x1, z2 - z1)
        yaw = math.degrees(math.atan2(x2 - x1, z2 - z1))
        mx, mz = (x1 + x2) / 2, (z1 + z2) / 2
        self.add(obj(name, (round(mx, 2), round(self.ground(mx, mz) + 0.03, 3), round(mz, 2)), (0, round(yaw, 2), 0),
                     scale=(width, 0.1, round(length, 2)), components=model("Cube", (0.3, 0.3, 0.3))))

    def markers(self, name, x, z, count, radius):
        out = []
        for i in range(count):
            a = 2 * math.pi * i / count
            mx, mz = x + math.cos(a) * radius, z + math.sin(a) * radius
            out.append(obj(f"Marker {i + 1}", (round(mx - x, 2), round(self.ground(mx, mz) + 0.5 - self.ground(x, z), 3),
                                                round(mz - z, 2)),
                           scale=(0.3, 0.3, 0.3), components=model("Sphere", (1, 1, 0))))
        return obj(name, children=out)

    def base(self, name, short, x, z, team, capture_range=15.0):
        """A team's base: a capture point that can fall, with twelve spawn markers round its flag."""
        self.flag(name, short, x, z, team, capture_range, spawn_markers=12)

    def flag(self, name, short, x, z, team="Neutral", capture_range=20.0, spawn_markers=0):
        """A capture point with its flag pole, flag and capture circle (and, for a base, its own
        spawn markers; the others spawn their team round the point)."""
        self.placed.append((x, z, 14 if spawn_markers else 8))
        y = round(self.ground(x, z), 3)
        fields = {"defaultOwner": team, "owner": -1, "shortName": short, "pointName": short,
                  "captureRange": capture_range, "flagParent": f"/{name}/Flag mount/Flag",
                  "rangeCylinder": f"/{name}/Capture circle", "contestedSpawnpointContainer": f"/{name}/Contested spawns"}
        children = [
            obj("Pole", (0, 3.5, 0), scale=(0.15, 3.5, 0.15), components=model("Cylinder", (0.8, 0.8, 0.8)), layer=FLAG_LAYER),
            obj("Flag mount", (0.7, 5.5, 0), scale=(1, 1.5, 1), layer=FLAG_LAYER, children=[
                obj("Flag", (0, 1, 0), scale=(1.2, 0.5, 0.05), components=model("Cube", (1, 1, 1)), layer=FLAG_LAYER)]),
            obj("Capture circle", (0, 0.05, 0), scale=(capture_range * 2, 0.02, capture_range * 2),
                components=model("Cylinder", (1, 1, 1)), layer=FLAG_LAYER),
            self.markers("Contested spawns", x, z, 6, capture_range + 6)]
        if spawn_markers:
            fields["spawnpointContainer"] = f"/{name}/Markers"
            children.append(self.markers("Markers", x, z, spawn_markers, 9))
        # Its marker over the flag on the player's screen, under the map's marker canvas.
        marker = {"type": "FlagArrow", "fields": {"flagArrow": "Flag Arrow", "arrowParent": "/Flag Markers"}}
        self.add(obj(name, (x, y, z), components=[{"type": "CapturePoint", "fields": fields}, marker], children=children))
        self.points.append((name, x, z))

    def lay_out(self, layout):
        """Places a map's layout description: its bases and capture points (the front line between
        the bases), the links between them, its roads, landing zones and vehicle and turret
        spawners. Other passes (buildings, cover, water, zones) add to the same builder."""
        for name, short, x, z, team in layout["bases"]:
            self.base(name, short, x, z, team, layout.get("base_range", 15.0))
        for name, short, x, z in layout["points"]:
            self.flag(name, short, x, z, capture_range=layout.get("point_range", 20.0))
        for a, b, *kind in layout["links"]:
            land, water = kind if kind else (True, True)
            self.link(a, b, land, water)
        for name, a, b, width in layout.get("roads", ()):
            self.road(name, a, b, width)
        for target, x, z, *yaw in layout.get("landing_zones", ()):
            self.landing_zone(target, x, z, *yaw)
        for name, x, z, kind, extra in layout.get("vehicles", ()):
            self.vehicle_spawner(name, x, z, kind, **extra)
        for name, x, z, kind, extra in layout.get("turrets", ()):
            self.turret_spawner(name, x, z, kind, **extra)

    def link(self, a, b, land=True, water=True, one_way=False):
        self.links.append({"a": f"/{a}", "b": f"/{b}", "landConnection": land, "waterConnection": water,
                           "oneWay": one_way})

    def landing_zone(self, target, x, z, yaw=0):
        self.placed.append((x, z, 10))
        self.add(obj(f"Landing zone {target}", (x, round(self.ground(x, z) + 0.1, 3), z), (0, yaw, 0), scale=(24, 1, 1),
                     components=[{"type": "LandingZone", "fields": {"target": f"/{target}"}}]))

    def vehicle_spawner(self, name, x, z, kind, yaw=0, respawn="AfterDestroyed", priority=0, water=False):
        self.placed.append((x, z, 5))
        y = 0.3 if water else round(self.ground(x, z) + 0.3, 3)
        self.add(obj(name, (x, y, z), (0, yaw, 0), components=[{"type": "VehicleSpawner", "fields": {
            "typeToSpawn": kind, "respawnType": respawn, "priority": priority}}]))

    def turret_spawner(self, name, x, z, kind, yaw=0, prefab=None, reserve=True):
        # A spawner added after the scatter passes reserves no room, so the scattered objects
        # (and the packaged navigation caches built over them) stay as they were.
        if reserve:
            self.placed.append((x, z, 3))
        fields = {"typeToSpawn": kind}
        if prefab:
            fields["prefab"] = prefab
        self.add(obj(name, (x, round(self.ground(x, z), 3), z), (0, yaw, 0),
                     components=[{"type": "TurretSpawner", "fields": fields}]))

    def finish(self, nav_boxes, water_points, cache=None):
        size = self.terrain.size
        self.add(obj("Sea surface", (0, -0.05, 0), scale=(size * 1.5, 0.1, size * 1.5),
                     components=model("Cube", (0.2, 0.38, 0.42)), layer=WATER_LAYER))
        self.add(obj("Neighbours", components=[{"type": "SpawnPointNeighborManager", "fields": {"neighbors": self.links}}]))
        for n, t, cell, radius, climb, slope, cy, sy in nav_boxes:
            self.add(obj(n, (0, cy, 0), scale=(size, sy, size), components=[{"type": "PathfindingBox", "fields": {
                "type": t, "cellSize": cell, "characterRadius": radius, "climbHeight": climb, "maxSlope": slope}}]))
        for _, x, z in self.points:
            self.add(obj("Relevant Pathfinding Point", (x, round(self.ground(x, z) + 1, 3), z),
                         components=[{"type": "PathfindingRelevantPoint"}]))
        for x, z in water_points:
            self.add(obj("Relevant Pathfinding Point Water", (x, 0.2, z),
                         components=[{"type": "PathfindingRelevantPoint", "fields": {"type": WATER_POINT}}]))
        pathfinding = [{"type": "PathfindingManager"}, {"type": "CoverPlacer"}]
        if cache:
            pathfinding.append({"type": "CustomGraphCache", "fields": {"cacheFile": cache}})
        self.add(obj("Pathfinding", components=pathfinding))
        self.add(obj("Cover Manager", components=[{"type": "CoverManager"}]))
        self.add(obj("Order Manager", components=[{"type": "OrderManager"}]))

    # The registry's bot templates (one soldier model set so far) and the built-in bot names.
    ACTOR_MANAGER_FIELDS = {
        "actorPrefabBlue": "Soldier Eagle", "actorPrefabRed": "Soldier Vorn",
        "blueAiPrefabs": ["Soldier Eagle"], "redAiPrefabs": ["Soldier Vorn"],
        "bluePlayerPrefabs": ["Player Soldier Eagle"], "redPlayerPrefabs": ["Player Soldier Vorn"],
        "defaultActorNameSet": {"names": [
            "李明", "王强", "张伟", "刘洋", "陈杰", "杨帆", "赵磊", "黄涛", "周鹏", "吴昊", "徐斌", "孙浩",
            "马超", "朱军", "胡勇", "郭峰", "何亮", "高翔", "林海", "罗刚", "郑凯", "梁宇", "谢波", "宋毅",
            "唐俊", "许东", "韩冰", "冯雷", "邓飞", "曹阳"]},
        "defaultEnglishActorNameSet": {"names": [
            "Abbott", "Baker", "Carver", "Dawson", "Ellis", "Fletcher", "Garrett", "Hayes", "Ingram", "Jensen",
            "Keller", "Lawson", "Mercer", "Nolan", "Osborne", "Porter", "Quinn", "Ramsey", "Sawyer", "Tanner",
            "Underwood", "Vance", "Walsh", "Xavier", "Yates", "Zimmer", "Archer", "Brooks", "Conway", "Drake"]},
        "ammoReservePrefab": "Ammo Reserve",
    }

    # The built-in template of each turret spawn type (MachineGun 0, AntiTank 1, AntiAir 2); none
    # where the type has no template yet.
    TURRET_PREFABS = ["Machine Gun Turret", "Anti-Tank Turret", None]

    # The scene's footstep player: eight 3D sources used in turn and the built-in step sounds
    # (tools/gen_footstep_clips.py).
    FOOTSTEP_SOURCES = 8
    FOOTSTEP_CLIPS = 4

    def footsteps(self):
        files = {kind: [f"audio/footsteps/{kind}_{k}.wav" for k in range(1, self.FOOTSTEP_CLIPS + 1)]
                 for kind in ("indoor", "outdoor", "water")}
        sources = [obj(f"Footstep Source {k}", components=[{"type": "AudioSource", "fields": {
            "playOnAwake": False, "spatialBlend": 1.0, "minDistance": 2.0, "maxDistance": 60.0,
            "rolloffMode": "Linear"}}]) for k in range(1, self.FOOTSTEP_SOURCES + 1)]
        return obj("Footstep Audio", components=[{"type": "FootstepAudio", "fields": {
            "indoorClipFiles": files["indoor"], "outdoorClipFiles": files["outdoor"],
            "waterClipFiles": files["water"]}}], children=sources)

    @staticmethod
    def effects():
        """The match's marks and lights: the decal drawers (impacts, blue and yellow blood) with the
        blood spray, the one light that muzzle and blast flashes borrow, and the infra-red flare hook."""
        drawers = [("Impact", (0.08, 0.07, 0.06)), ("Blood Blue", (0.0, 0.0, 1.0)),
                   ("Blood Red", (1.0, 235 / 255, 4 / 255))]
        decals = obj("Decals", components=[
            {"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": False, "emissionEnabled": False,
                                                  "simulationSpace": "World", "maxParticles": 200}},
            {"type": "DecalManager", "fields": {"decalDrawers": ["/Decals/" + n for n, _ in drawers],
                                                "bloodDropPrefab": "Blood Drop"}}],
            children=[obj(n, components=[{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                                         {"type": "PrimitiveModel", "fields": {"primitive": "Quad", "color": color(*c)}}])
                      for n, c in drawers])
        flash = obj("Light Flash", components=[
            {"type": "Light", "fields": {"type": "Point", "color": color(1.0, 0.8, 0.5), "intensity": 1.05,
                                         "range": 10.0}},
            {"type": "MuzzleFlashManager"}])
        return [decals, flash, obj("IR Flares", components=[{"type": "IRFlaresRenderer"}])]

    # The minimap's camera: straight down over the middle of the map, framing the whole terrain
    # (map north is +z); it renders once at match start into the minimap's texture.
    def minimap_camera(self):
        size = self.terrain.size
        return obj("Minimap Camera", (0, 500, 0), rotation=(90, 0, 0), components=[
            {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": size / 2, "nearClipPlane": 1,
                                          "farClipPlane": 1000, "clearFlags": "SolidColor",
                                          "backgroundColor": {"r": 0.2, "g": 0.38, "b": 0.42, "a": 1}}},
            {"type": "MinimapCamera"}])

    # The level's placeholder main camera: an overview from the south edge, high up. It renders
    # nothing until the match starts, goes off when the player spawns, and is where the spectator
    # camera starts.
    def scenery_camera(self):
        size = self.terrain.size
        return obj("Scenery Camera", (0, 120, -size / 2), rotation=(30, 0, 0), components=[
            {"type": "Camera", "fields": {"depth": -1, "farClipPlane": 2000}},
            {"type": "SceneryCamera"}])

    def write(self, sun_rotation):
        for night in (False, True):
            name = self.name + (" night" if night else "")
            # The land, its light and the match's registry, then the sea, then everything on them.
            # The registry: bot templates, model sets and bot names, and the default vehicle per
            # spawn type and per turret spawn type.
            land = obj(self.name.capitalize(), children=self.terrain.objects() + [
                obj("Actor Manager", components=[{"type": "ActorManager", "fields": dict(
                    self.ACTOR_MANAGER_FIELDS, defaultVehiclePrefabs=DEFAULT_VEHICLES,
                    defaultTurretPrefabs=self.TURRET_PREFABS)}]),
                obj("Projectile Pools", components=[{"type": "ProjectilePoolManager"}]), self.footsteps()])
            sea = obj("Sea", components=[{"type": "WaterLevel"}])
            # The screen canvas the capture points' markers are made under, in screen pixels.
            markers = obj("Flag Markers", components=[{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 5}}])
            doc = {"name": name + " Map", "children": [land, sea] + lighting(self, sun_rotation, night) + self.effects() +
                   self.children + map_mode_layouts.objects(self.name) +
                   [self.minimap_camera(), self.scenery_camera(), markers]}
            with open(os.path.join(ROOT, "content", "maps", name + ".json"), "w") as f:
                json.dump(doc, f, indent=1)
                f.write("\n")


# ---- lighting: the time of day with its "Day" (the sun) and "Night" (the moon, flickering lamps
# beside every base and capture point, a blinking beacon) children, the night atmosphere, the two
# reflection probes, the colour grading preset and the wind. The lamps carry no colliders, so the
# navigation caches do not change with them.

NIGHT_ATMOSPHERE = {"sky": color(0.05, 0.06, 0.11), "equator": color(0.035, 0.04, 0.06),
                    "ground": color(0.02, 0.02, 0.03), "fogDensity": 0.012, "fog": color(0.03, 0.04, 0.07),
                    "skybox": {"tint": color(0.06, 0.08, 0.16), "exposure": 0.6}}
LAMP_GLOW = (1.0, 0.85, 0.5)
GRADING_PRESET = {"island": "Default", "urban": "Muted", "coastal": "CoolIce"}
WIND = {"island": 40, "urban": 120, "coastal": 250}  # the wind's yaw, degrees


def lamp(m, name, x, z):
    """A lamp post 5 m beside a point: a pole, a glowing bulb dimmed at night, a flickering light."""
    x, z = x + 5.0, z + 3.0
    y = round(m.ground(x, z), 3)
    path = f"/Time Of Day/Night/{name}"
    return obj(name, (x, y, z), children=[
        obj("Post", (0, 2, 0), scale=(0.12, 2, 0.12), components=model("Cylinder", (0.25, 0.25, 0.28))),
        obj("Bulb", (0, 4.2, 0), scale=(0.5, 0.5, 0.5), components=[
            {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "PrimitiveModel", "fields": {"primitive": "Sphere", "color": color(1, 0.95, 0.8),
                                                  "emission": color(*LAMP_GLOW)}},
            {"type": "ChangeEmissionAtNight", "fields": {
                "targets": [{"targetRenderer": f"{path}/Bulb", "materialSlot": 0}],
                "multiplyEmissionColor": {"r": 0.8, "g": 0.8, "b": 0.8, "a": 1}}}]),
        obj("Light", (0, 3.8, 0), components=[
            {"type": "Light", "fields": {"type": "Point", "color": color(1.0, 0.8, 0.55), "intensity": 2.4,
                                         "range": 16.0}},
            {"type": "LightFlicker", "fields": {"flickerAmount": 0.15, "flickerSpeed": 3.0}}])])


def lighting(m, sun_rotation, night):
    sun = obj("Sun", rotation=sun_rotation, components=[{"type": "Light", "fields": {
        "type": DIRECTIONAL, "intensity": 1.0, "color": color(1, 0.95, 0.85)}}])
    moon = obj("Moon", rotation=sun_rotation, components=[{"type": "Light", "fields": {
        "type": DIRECTIONAL, "intensity": 0.2, "color": color(0.55, 0.65, 1.0)}}])
    lamps = [lamp(m, f"Lamp {name}", x, z) for name, x, z in m.points]
    bx, bz = m.points[-1][1] - 5.0, m.points[-1][2] - 4.0
    by = round(m.ground(bx, bz), 3)
    beacon = obj("Beacon", (bx, by, bz), children=[
        obj("Mast", (0, 4, 0), scale=(0.2, 4, 0.2), components=model("Cylinder", (0.5, 0.5, 0.5))),
        obj("Lamp", (0, 8.2, 0), scale=(0.4, 0.4, 0.4), components=model("Sphere", (0.6, 0.1, 0.1)) + [
            {"type": "EmissionBlink", "fields": {
                "target": {"targetRenderer": "/Time Of Day/Night/Beacon/Lamp", "materialSlot": 0},
                "onColor": color(1.0, 0.1, 0.05), "offColor": color(0.05, 0, 0), "onTime": 0.6, "offTime": 1.2}}])])
    day_child = dict(obj("Day", children=[sun]), active=not night)
    night_child = dict(obj("Night", children=[moon, beacon] + lamps), active=night)
    time_of_day = obj("Time Of Day", components=[{"type": "TimeOfDay", "fields": {"nightAtmosphere": NIGHT_ATMOSPHERE}}],
                      children=[day_child, night_child])
    probes = obj("Reflections", components=[{"type": "ReflectionProber", "fields": {
        "normalProbe": "/Reflections/Normal probe", "nightVisionProbe": "/Reflections/Night vision probe"}}],
        children=[obj("Normal probe", (0, 20, 0), components=[{"type": "ReflectionProbe"}]),
                  obj("Night vision probe", (0, 20, 0), components=[{"type": "ReflectionProbe", "fields": {
                      "size": vec((0, 0, 0))}}])])
    grading = obj("Colour Grading", components=[{"type": "LevelColorGrading", "fields": {
        "preset": GRADING_PRESET.get(m.name, "Default")}}])
    wind = obj("Wind", rotation=(0, WIND.get(m.name, 0), 0), components=[{"type": "WindDirection"}])
    return [time_of_day, probes, grading, wind]


# ---- island: low hills on a 200 m island; the bases at its west and east ends, five capture
# points on a front line between them (two flanks a side and the hill in the middle), about 35 m
# apart: a short run for 50 soldiers.

ISLAND = {
    "bases": [("Blue base", "BLUE", -68, 0, "Blue"), ("Red base", "RED", 68, 0, "Red")],
    "points": [("West hill", "W HILL", -34, -30), ("Village", "VILLAGE", -34, 32), ("Lighthouse", "LIGHT", 0, 0),
               ("East hill", "E HILL", 34, -30), ("Farm", "FARM", 34, 32)],
    "links": [("Blue base", "West hill"), ("Blue base", "Village"), ("West hill", "Village"),
              ("West hill", "Lighthouse"), ("Village", "Lighthouse"), ("West hill", "East hill"), ("Village", "Farm"),
              ("Lighthouse", "East hill"), ("Lighthouse", "Farm"), ("East hill", "Farm"),
              ("East hill", "Red base"), ("Farm", "Red base")],
    "roads": [("Road west", (-68, 0), (-12, 0), 5), ("Road east", (12, 0), (68, 0), 5),
              ("Road north", (-34, 32), (34, 32), 4), ("Road south", (-34, -30), (34, -30), 4)],
    "landing_zones": [("Blue base", -68, 24), ("Red base", 68, 24)],
    "vehicles": [("Blue jeep", -60, -12, "Jeep", {}), ("Blue tank", -76, -12, "Tank", {"priority": 2}),
                 ("Red jeep", 60, -12, "Jeep", {"yaw": 180}), ("Red tank", 76, -12, "Tank", {"yaw": 180, "priority": 2}),
                 ("Blue boat", -92, 40, "Rhib", {"water": True}), ("Red boat", 92, 40, "Rhib", {"yaw": 180, "water": True})],
    "turrets": [("Blue gun", -58, 8, "MachineGun", {"yaw": 90}), ("Red gun", 58, 8, "MachineGun", {"yaw": -90}),
                ("Lighthouse gun", 6, 0, "AntiTank", {})],
}


def island():
    def height(x, z):
        u, v = (x + 100) / 200, (z + 100) / 200
        d = max(abs(u - 0.5), abs(v - 0.5)) * 2.0  # 0 in the middle, 1 at the edge
        shore = max(0.0, min(1.0, (1.0 - d) * 4.0))
        hills = 0.25 + 0.08 * math.sin(u * 9.0) * math.cos(v * 7.0) + 0.05 * math.sin((u + v) * 13.0)
        return hills * shore * 12.0 - 1.5

    m = MapBuilder("island", Terrain(200.0, 33, -1.5, 10.5, height), [])
    m.lay_out(ISLAND)
    m.scatter("House", 10, 8, 4, 6, (-75, 75, -75, 75), (0.8, 0.75, 0.6), 7)
    m.scatter("Low wall", 18, 10, 1, 0.6, (-75, 75, -75, 75), (0.6, 0.6, 0.55), 8)
    m.scatter("Crate", 20, 1.5, 1.2, 1.5, (-75, 75, -75, 75), (0.55, 0.4, 0.2), 9)
    m.turret_spawner("Blue mortar", -64, 14, "MachineGun", yaw=90, prefab="Mortar Turret", reserve=False)
    m.turret_spawner("Red mortar", 64, 14, "MachineGun", yaw=-90, prefab="Mortar Turret", reserve=False)
    m.finish([("Island", INFANTRY, 0.5, 0.6, 0.5, 35, 4, 16), ("Island roads", CAR, 1.0, 1.5, 0.3, 30, 4, 16),
              ("Boat sea", BOAT, 2.0, 1.5, 0.01, 1, 0, 4)],
             [(-92, 60), (92, 60)], cache="maps/island_navcache.bytes")
    world_rules(m, buildings=["House"], ponds=[("Reservoir", [(50, 74)])],
                roads=["Road west", "Road east", "Road north"])
    furniture(m, ISLAND, (0, 16))
    # A sniper rifle at the lighthouse; a music tape in the cove behind the red base.
    weapon_pickup(m, "Sniper rifle pickup", 6, -6, {"name": "AWP狙击步枪", "prefab": "Catalogue Awp", "slot": "Primary"},
                  spare_multiplier=2.0)
    tape_pickup(m, "Music Tape", 78, -40)
    # Two secrets: the sword behind the lighthouse, the rotary railgun on the far side of the cove.
    secret_trigger(m, "Secret sword", 2, -14, "SecretWeaponTrigger", {"weaponName": "制裁之剑"})
    secret_trigger(m, "Hidden railgun", 84, -48, "HiddenWeaponPickup", {"entry": {
        "name": "电磁激光加特林", "prefab": "Catalogue Railgun", "slot": "Primary", "tags": ["ASSAULT"],
        "distance": "Mid", "isAvailableByDefault": False, "hidden": True}})
    # Over the low wall between the blue base and the West hill.
    wall_vault(m, "Wall vault", (-51, -15))
    # A blue soldier on the south-west shore brings a red squad up the beach from the east.
    scripted_event(m, "Beach ambush", "beach ambush", ((-62, -68), 7), (-32, -73),
                   [(-42, -73), (-52, -72.5), (-60, -72)], "West hill")
    m.write((50, -30, 0))


# ---- urban: a 160 m town on flat ground, a harbour along its north edge; the depots in the
# south-west and south-east, the front line through the town between them: the market and the
# church a side, the town hall and the harbour in the middle.

URBAN = {
    "bases": [("Blue depot", "BLUE", -60, -50, "Blue"), ("Red depot", "RED", 60, -50, "Red")],
    "point_range": 15.0,
    "points": [("Market", "MARKET", -36, 10), ("Town hall", "HALL", 0, -36), ("Harbour", "HARBOUR", 0, 42),
               ("Church", "CHURCH", 36, 10)],
    "links": [("Blue depot", "Market", True, False), ("Blue depot", "Town hall", True, False),
              ("Market", "Town hall", True, False), ("Market", "Harbour", True, False),
              ("Red depot", "Church", True, False), ("Red depot", "Town hall", True, False),
              ("Church", "Town hall", True, False), ("Church", "Harbour", True, False)],
    "roads": [(f"Street {i + 1}", (x, -70), (x, 52), 7) for i, x in enumerate((-52, -20, 20, 52))] +
             [(f"Avenue {i + 1}", (-72, z), (72, z), 7) for i, z in enumerate((-55, -24, 8, 38))],
    "landing_zones": [("Blue depot", -38, -66, 90), ("Red depot", 38, -66, 90)],
    "vehicles": [("Blue jeep", -60, -66, "Jeep", {}), ("Blue apc", -72, -40, "Apc", {"priority": 1}),
                 ("Red jeep", 60, -66, "Jeep", {}), ("Red apc", 72, -40, "Apc", {"priority": 1})],
    "turrets": [("Blue gun", -50, -42, "MachineGun", {"yaw": 90}), ("Red gun", 50, -42, "MachineGun", {"yaw": -90}),
                ("Harbour gun", 8, 42, "MachineGun", {})],
}


def urban():
    def height(x, z):
        if z > 56:
            return max(-3.0, 1.5 - (z - 56) * 0.6)  # the quay wall drops into the harbour
        return 1.5 + 0.3 * math.sin(x / 23.0) * math.cos(z / 31.0)

    m = MapBuilder("urban", Terrain(160.0, 41, -3.0, 3.0, height), [])
    m.lay_out(URBAN)
    # Blocks of houses between the streets.
    r = random.Random(21)
    k = 0
    for bx in (-70, -36, 0, 36, 70):
        for bz in (-40, -8, 23):
            for _ in range(2):
                x, z = bx + r.uniform(-7, 7), bz + r.uniform(-6, 6)
                if m.block(f"House {k + 1}", round(x, 1), round(z, 1), r.choice([8, 10, 12]), r.choice([4, 6, 9]),
                           r.choice([7, 9]), r.choice([0, 90]), (0.75, 0.7, 0.65)):
                    k += 1
    m.scatter("Barricade", 20, 4, 1.1, 0.8, (-72, 72, -68, 52), (0.5, 0.5, 0.45), 22)
    m.scatter("Car wreck", 8, 2, 1.3, 4.2, (-72, 72, -68, 52), (0.35, 0.3, 0.3), 23)
    m.scatter("Crate", 12, 1.5, 1.2, 1.5, (-72, 72, -68, 52), (0.55, 0.4, 0.2), 24)
    m.finish([("Town", INFANTRY, 0.4, 0.5, 0.5, 35, 3, 16), ("Town streets", CAR, 0.8, 1.5, 0.3, 30, 3, 16),
              ("Boat harbour", BOAT, 1.0, 1.5, 0.01, 1, 0, 4)],
             [(0, 70)], cache="maps/urban_navcache.bytes")
    world_rules(m, buildings=["House"], building_rgb=(0.75, 0.7, 0.65), crossings=True)
    furniture(m, URBAN, (0, 0))
    # A saloon parked on the blue depot's street: the wheel-collider car.
    m.add(obj("Blue saloon", (-52, round(m.ground(-52, -40) + 0.3, 3), -40), components=[{"type": "VehicleSpawner", "fields": {
        "typeToSpawn": "Jeep", "respawnType": "AfterDestroyed", "priority": 0, "prefab": "Saloon"}}]))
    m.write((40, 60, 0))


KICK_LAYER = 24  # the layer the player's kick looks for


def stranded_ufo(m, candidates):
    """The stranded saucer of the hidden UFO event, half sunk into the first free patch of land
    among the candidates; kicking its hull (a collider on the kick layer) sets the event off."""
    for x, z in candidates:
        if m.free(x, z, 6) and m.ground(x, z) > 0.8:
            break
    else:
        raise SystemExit("no free land for the stranded UFO")
    y = round(m.ground(x, z) + 0.6, 3)
    m.add(obj("Stranded UFO", (x, y, z), (8, 30, -12), components=[{"type": "StrandedUfo"}], children=[
        obj("Hull", layer=KICK_LAYER, components=[{"type": "BoxCollider", "fields": {"size": vec((9, 1.6, 9))}}]),
        obj("Disc", scale=(10, 1.0, 10), components=model("Sphere", (0.5, 0.55, 0.6))),
        obj("Dome", (0, 0.7, 0), scale=(3.5, 1.8, 3.5), components=model("Sphere", (0.35, 0.6, 0.65)))]))
    m.placed.append((x, z, 6))


# ---- coastal: a mainland west of a 30 m sea channel, an island east of it, a causeway across

CHANNEL = (35.0, 65.0)  # x of the channel's banks


# The front line runs from the blue camp on the mainland over the bridgehead and the causeway to
# the cliffs on the island, the red camp at the island's north end; each side holds two points
# behind its base's neighbours, and the sea links each flank with the other side's.
COASTAL = {
    "bases": [("Blue camp", "BLUE", -60, 0, "Blue"), ("Red camp", "RED", 88, 50, "Red")],
    "points": [("Beach", "BEACH", -22, -40), ("Radar", "RADAR", -22, 40), ("Bridgehead", "BRIDGE", 20, 0),
               ("Cliffs", "CLIFFS", 82, 0), ("Lagoon", "LAGOON", 86, -50)],
    "links": [("Blue camp", "Beach", True, True), ("Blue camp", "Radar", True, True),
              ("Beach", "Bridgehead", True, True), ("Radar", "Bridgehead", True, False),
              ("Bridgehead", "Cliffs", True, True), ("Cliffs", "Lagoon", True, True),
              ("Cliffs", "Red camp", True, True), ("Lagoon", "Red camp", True, True),
              ("Beach", "Lagoon", False, True), ("Radar", "Red camp", False, True)],
    "roads": [("Coast road", (-60, 0), (40, 0), 6), ("Island road", (60, 0), (88, 0), 6),
              ("Island north road", (84, 0), (88, 50), 5), ("Island south road", (84, 0), (86, -50), 5),
              ("Radar road", (-22, 40), (-22, 0), 5), ("Beach road", (-22, -40), (-22, 0), 5)],
    "landing_zones": [("Blue camp", -60, 25), ("Red camp", 88, 75)],
    "vehicles": [("Blue jeep", -50, -12, "Jeep", {}), ("Blue helicopter", -72, -22, "AttackHelicopter", {"priority": 1}),
                 ("Red jeep", 80, 37, "Jeep", {}), ("Red helicopter", 95, 60, "AttackHelicopter", {"priority": 1}),
                 ("Blue boat", -106, 20, "AttackBoat", {"yaw": 180, "water": True}),
                 ("Red boat", 60, 55, "AttackBoat", {"water": True})],
    "turrets": [("Blue gun", -50, 10, "MachineGun", {"yaw": 90}), ("Red gun", 80, 60, "MachineGun", {"yaw": -90}),
                ("Cliff gun", 78, 8, "AntiTank", {"yaw": -90})],
}


def coastal():
    def height(x, z):
        edge = max(abs(x), abs(z))
        coast = max(0.0, min(1.0, (110 - edge) / 12.0))  # the open sea round the map
        channel = min(1.0, max(abs(x - 50.0) - 9.0, 0.0) / 6.0)  # 15 m half width with sloping banks
        land = 2.0 + 1.5 * math.sin(x / 19.0) * math.sin(z / 27.0)
        return -3.0 + (land + 3.0) * coast * channel

    m = MapBuilder("coastal", Terrain(240.0, 49, -3.0, 4.0, height), [(50, 0, 30)])
    m.lay_out(COASTAL)
    # The causeway: a deck from bank to bank at the height of the land at its ends.
    deck_y = max(m.ground(CHANNEL[0] - 6, 0), m.ground(CHANNEL[1] + 6, 0))
    deck_len = CHANNEL[1] - CHANNEL[0] + 20
    m.add(obj("Causeway", (50, round(deck_y - 0.5, 3), 0), components=[
        {"type": "BoxCollider", "fields": {"size": vec((deck_len, 1.0, 8))}}],
        children=[obj("Model", scale=(deck_len, 1.0, 8), components=model("Cube", (0.5, 0.45, 0.4)))]))
    # The old airstrip along x = 0, where the mainland is level: cover keeps off it.
    m.road("Airstrip", (0, -96), (0, 96), 14)
    m.placed += [(0, z, 6) for z in range(-95, 96, 10)]
    m.scatter("Bunker", 8, 6, 2.5, 6, (-95, 25, -90, 90), (0.55, 0.55, 0.5), 31)
    m.scatter("Hut", 6, 6, 3.5, 5, (70, 98, -90, 90), (0.7, 0.6, 0.45), 32)
    m.scatter("Sandbags", 20, 3, 1.0, 0.8, (-95, 98, -90, 90), (0.65, 0.6, 0.4), 33)
    m.scatter("Rock", 12, 2.5, 1.5, 2.5, (-95, 98, -90, 90), (0.45, 0.45, 0.45), 34)
    stranded_ufo(m, [(-25, -35), (-20, 40), (-60, -30), (15, -60)] +
                 [(x, z) for x in range(-90, 30, 10) for z in range(-90, 91, 10)])
    m.finish([("Coast", INFANTRY, 0.5, 0.5, 0.5, 35, 2, 16), ("Coast roads", CAR, 1.0, 1.5, 0.3, 30, 2, 16),
              ("Boat channel", BOAT, 2.0, 1.5, 0.01, 1, 0, 4)],
             [(50, -40), (50, 40), (-112, 0)], cache="maps/coastal_navcache.bytes")
    world_rules(m, buildings=["Hut"], building_rgb=(0.7, 0.6, 0.45), roads=["Island road"])
    speed_limit_zone(m, "Speed limit Causeway", (CHANNEL[0] - 10, 0), (CHANNEL[1] + 10, 0), 8)
    furniture(m, COASTAL, (-22, 20))
    m.write((35, 120, 0))


# ---- the world's rules, placed from each map's layout once it is built: a pond above the sea,
# the level's bounds, a death zone under the terrain, speed-limit zones on the roads the bots
# drive, the distance field on the path-finding object, and houses generated from wall data.

POND_WATER_RGB = (0.2, 0.42, 0.5)
POND_WALL_RGB = (0.55, 0.55, 0.52)
ROOF_RGB = (0.45, 0.28, 0.22)
INTERIOR_RGB = (0.12, 0.11, 0.1)
LEVEL_CEILING = 400.0  # aircraft fly inside the bounds


def level_bounds(m):
    """The playable box: the whole terrain, from below its floor up to the aircraft's ceiling."""
    bottom = m.terrain.floor - 20.0
    m.add(obj("Level Bounds", (0, round((bottom + LEVEL_CEILING) / 2, 3), 0),
              scale=(m.terrain.size, LEVEL_CEILING - bottom, m.terrain.size), components=[{"type": "LevelBounds"}]))


def death_zone(m):
    """A burning trigger a little under the lowest ground, wider than the map: whatever falls
    through the world ends there."""
    size = m.terrain.size * 2
    m.add(obj("Death Zone", (0, round(m.terrain.floor - 13.0, 3), 0), components=[
        {"type": "BoxCollider", "fields": {"size": vec((size, 20, size)), "isTrigger": True}},
        {"type": "DeathCollider"}]))


def speed_limit_zone(m, name, a, b, width, multiplier=0.5):
    """A slow box along a stretch of road, 6 m tall, a metre wider than the road on each side."""
    (x1, z1), (x2, z2) = a, b
    length = max(math.hypot(x2 - x1, z2 - z1), width)
    yaw = math.degrees(math.atan2(x2 - x1, z2 - z1)) if (x1, z1) != (x2, z2) else 0
    mx, mz = (x1 + x2) / 2, (z1 + z2) / 2
    m.add(obj(name, (round(mx, 2), round(m.ground(mx, mz) + 2.0, 3), round(mz, 2)), (0, round(yaw, 2), 0),
              scale=(width + 2, 6, round(length, 2)),
              components=[{"type": "SpeedLimitZone", "fields": {"speedMultiplier": multiplier}}]))


def slow_roads(m, names):
    for name, a, b, width in m.roads:
        if name in names:
            speed_limit_zone(m, f"Speed limit {name}", a, b, width)


def slow_crossings(m):
    """A slow box on every crossing of two roads."""
    k = 0
    for i, (n1, a1, b1, w1) in enumerate(m.roads):
        for n2, a2, b2, w2 in m.roads[i + 1:]:
            (x1, z1), (x2, z2), (x3, z3), (x4, z4) = a1, b1, a2, b2
            d = (x2 - x1) * (z4 - z3) - (z2 - z1) * (x4 - x3)
            if abs(d) < 1e-6:
                continue
            t = ((x3 - x1) * (z4 - z3) - (z3 - z1) * (x4 - x3)) / d
            u = ((x3 - x1) * (z2 - z1) - (z3 - z1) * (x2 - x1)) / d
            if 0 <= t <= 1 and 0 <= u <= 1:
                x, z = x1 + (x2 - x1) * t, z1 + (z2 - z1) * t
                k += 1
                speed_limit_zone(m, f"Speed limit crossing {k}", (x, z), (x, z), max(w1, w2) + 2)


def distance_field(m):
    for o in m.children:
        if o["name"] == "Pathfinding":
            o["components"].append({"type": "DistanceField"})
            return
    raise SystemExit(m.name + ": no path-finding object for the distance field")


def pond(m, name, candidates, inner=12.0, wall=0.6):
    """A walled pond on the first free, fairly level spot among the candidates: a water volume
    whose surface lies 1.8 m above the highest ground under it, well above the sea."""
    half = inner / 2 + wall
    for x, z in candidates:
        hs = [m.ground(x + dx, z + dz) for dx in (-half, 0, half) for dz in (-half, 0, half)]
        if m.free(x, z, half * 1.42) and min(hs) > 0.8 and max(hs) - min(hs) < 1.5:
            break
    else:
        raise SystemExit(m.name + ": no free level ground for the pond")
    bottom, top = round(min(hs) - 0.4, 3), round(max(hs) + 1.8, 3)
    rim = top + 0.3
    walls = []
    for k, (dx, dz, sx, sz) in enumerate(((0, -half + wall / 2, 2 * half, wall), (0, half - wall / 2, 2 * half, wall),
                                          (-half + wall / 2, 0, wall, inner), (half - wall / 2, 0, wall, inner))):
        walls.append(obj(f"Wall {k + 1}", (dx, round((bottom + rim) / 2 - bottom, 3), dz), components=[
            {"type": "BoxCollider", "fields": {"size": vec((sx, round(rim - bottom, 3), sz))}}],
            children=[obj("Model", scale=(sx, round(rim - bottom, 3), sz), components=model("Cube", POND_WALL_RGB))]))
    m.add(obj(name, (x, bottom, z), children=walls + [
        obj("Water", (0, round((top - bottom) / 2, 3), 0), scale=(inner, round(top - bottom, 3), inner),
            components=[{"type": "WaterVolume"}]),
        obj("Water surface", (0, round(top - bottom - 0.02, 3), 0), scale=(inner, 0.04, inner),
            components=model("Cube", POND_WATER_RGB), layer=WATER_LAYER)]))
    m.placed.append((x, z, half * 1.42))


def house_holes(sx, h, sz, floors):
    """A door in the middle of the front wall (-z) and a window every 3 m along every wall on every
    floor (not over the door): boxes 0.6 m thick across the walls, in the house's own space."""
    fh = h / floors
    holes = [{"center": vec((0, round(0.3 + 1.05, 3), -sz / 2)), "scale": vec((1.2, 2.1, 0.6))}]
    for f in range(floors):
        y = round(f * fh + fh * 0.55 + (0.3 if f == 0 else 0), 3)
        for along, across, axis in ((sx, -sz / 2, "x"), (sx, sz / 2, "x"), (sz, -sx / 2, "z"), (sz, sx / 2, "z")):
            n = int(along // 3)
            for i in range(n):
                u = round(-along / 2 + along * (i + 0.5) / n, 3)
                if f == 0 and axis == "x" and across < 0 and abs(u) < 1.4:
                    continue  # the door
                centre = (u, y, across) if axis == "x" else (across, y, u)
                holes.append({"center": vec(centre), "scale": vec((0.9, 1.0, 0.6)),
                              "rotation": vec((0, 0 if axis == "x" else 90, 0))})
    return holes


def generated_buildings(m, prefixes, rgb):
    """The standing boxes whose names start with a prefix become houses: walls with doors and
    windows generated from the footprint by the building component, a roof, and a dark inside
    seen through the openings. The box collider stays, so the navigation sees the same solid."""
    for o, sx, h, sz in m.blocks:
        if not o["name"].startswith(prefixes):
            continue
        floors = max(1, round(h / 3.2))
        footprint = [{"x": -sx / 2, "y": -sz / 2}, {"x": sx / 2, "y": -sz / 2}, {"x": sx / 2, "y": sz / 2},
                     {"x": -sx / 2, "y": sz / 2}]
        o["children"] = [
            obj("Walls", (0, round(-h / 2, 3), 0), components=[
                {"type": "MeshFilter"}, {"type": "MeshRenderer"},
                {"type": "Building", "fields": {"floorHeight": round(h / floors, 3), "floors": floors,
                                                "vertices": footprint, "holes": house_holes(sx, h, sz, floors),
                                                "wallColor": color(*rgb), "generateOnStart": True}}]),
            obj("Roof", (0, round(h / 2 + 0.1, 3), 0), scale=(sx + 0.4, 0.2, sz + 0.4), components=model("Cube", ROOF_RGB)),
            obj("Inside", scale=(sx - 0.5, round(h - 0.2, 3), sz - 0.5), components=model("Cube", INTERIOR_RGB))]


def world_rules(m, buildings=(), building_rgb=(0.8, 0.75, 0.6), ponds=(), roads=(), crossings=False):
    for name, candidates in ponds:
        pond(m, name, candidates)
    level_bounds(m)
    death_zone(m)
    slow_roads(m, roads)
    if crossings:
        slow_crossings(m)
    distance_field(m)
    if buildings:
        generated_buildings(m, tuple(buildings), building_rgb)


# ---- a level's furniture, placed from each map's layout after the world's rules: a watchtower
# with a ladder at every base, a resupply crate beside every base, destructible cover on the
# front line and a burning wreck that hurts whoever stands in it.

TOWER_RGB = (0.5, 0.42, 0.3)
LADDER_RGB = (0.35, 0.3, 0.25)
CRATE_RGB = (0.3, 0.35, 0.2)
DRUM_RGB = (0.45, 0.38, 0.2)  # rusty olive: no team's colour
WRECK_RGB = (0.2, 0.18, 0.17)


def spots(x, z, step=3.0):
    """Points on rings round (x, z), nearest first."""
    for ring in range(0, 12):
        for k in range(max(1, ring * 6)):
            a = 2 * math.pi * k / max(1, ring * 6)
            yield round(x + math.cos(a) * ring * step, 1), round(z + math.sin(a) * ring * step, 1)


def free_spot(m, x, z, radius):
    """The first free patch of land round (x, z)."""
    for px, pz in spots(x, z):
        if m.free(px, pz, radius) and min(m.ground(px + dx, pz + dz) for dx in (-radius, radius)
                                          for dz in (-radius, radius)) > 0.8:
            return px, pz
    raise SystemExit(f"{m.name}: no free land near ({x}, {z})")


def watchtower(m, name, x, z, size=3.0, tall=6.0):
    """A solid tower with a ladder up its west face; the ladder's top exit is on the roof."""
    for x, z in spots(x, z):
        # room for the ladder and its foot on the west side too
        if m.free(x - size, z, size) and m.ground(x - size / 2 - 1.2, z) > 0.8 and \
                m.block(name, x, z, size, tall, size, 0, TOWER_RGB):
            break
    else:
        raise SystemExit(f"{m.name}: {name} does not fit")
    tower, _, h, _ = m.blocks[-1]
    top = tower["transform"]["position"]["y"] + h / 2
    lx = round(x - size / 2 - 0.3, 2)
    foot = round(m.ground(lx - 0.6, z), 3)
    height = round(top - foot, 3)
    m.add(obj(f"{name} ladder", (lx, foot, z), (0, 90, 0), components=[
        {"type": "Ladder", "fields": {"height": height, "bottomExitDirection": vec((0, 0, -1)),
                                      "topExitDirection": vec((0, 0, 1.2))}}],
        children=[obj("Model", (0, height / 2, 0), scale=(0.6, height, 0.1), components=model("Cube", LADDER_RGB))]))
    m.placed.append((lx - 1, z, 1.0))


def resupply_crate(m, name, x, z):
    x, z = free_spot(m, x, z, 1.5)
    y = round(m.ground(x, z) + 0.4, 3)
    m.add(obj(name, (x, y, z), components=[
        {"type": "BoxCollider", "fields": {"size": vec((1.2, 0.8, 0.8))}},
        {"type": "ResupplyCrate", "fields": {"range": 3}}],
        children=[obj("Model", scale=(1.2, 0.8, 0.8), components=model("Cube", CRATE_RGB))]))
    m.placed.append((x, z, 1.0))


def linear_falloff():
    """Full effect at the centre, none at the edge of the range."""
    return {"keys": [{"time": 0.0, "value": 1.0, "inTangent": -1.0, "outTangent": -1.0},
                     {"time": 1.0, "value": 0.0, "inTangent": -1.0, "outTangent": -1.0}]}


# The blast of the fuel drums going up: the wreck it leaves sets it off as it appears.
DRUM_BLAST = {"damage": 150, "balanceDamage": 200, "infantryDamageMultiplier": 1, "force": 400, "damageRange": 5,
              "damageFalloff": linear_falloff(), "balanceRange": 7, "balanceFalloff": linear_falloff()}


def fuel_drums(m, name, x, z):
    """Cover that small arms wear down: the drums blow up and give way to a low heap of scrap."""
    x, z = free_spot(m, x, z, 1.5)
    g = round(m.ground(x, z), 3)
    wreck = obj("Wreck", (0, 0.15, 0), scale=(2.0, 0.3, 1.2), components=model("Cube", WRECK_RGB) + [
        {"type": "ExplodeOnActivate", "fields": {"explosion": DRUM_BLAST, "armorRating": "HeavyArms", "delay": 0.1}}])
    m.add(obj(name, (x, g, z), components=[
        {"type": "Destructible", "fields": {"armorDamagedBy": "SmallArms", "health": 200, "takeSplashDamage": True,
                                            "disableOnDeath": [f"/{name}/Intact"],
                                            "activateOnDeath": [f"/{name}/Wreck"]}}],
        children=[
            obj("Intact", (0, 0.6, 0), components=[{"type": "BoxCollider", "fields": {"size": vec((2.0, 1.2, 1.0))}}],
                children=[obj("Model", scale=(2.0, 1.2, 1.0), components=model("Cylinder", DRUM_RGB))]),
            dict(wreck, active=False)]))
    m.placed.append((x, z, 1.2))


def burning_wreck(m, name, x, z, damage=20.0):
    """A burnt-out car whose fire hurts whoever stands in it (a 4 by 2 by 4 m box)."""
    x, z = free_spot(m, x, z, 2.5)
    g = round(m.ground(x, z), 3)
    m.add(obj(name, (x, g, z), children=[
        obj("Hull", (0, 0.5, 0), components=[{"type": "BoxCollider", "fields": {"size": vec((1.8, 1.0, 3.6))}}],
            children=[obj("Model", scale=(1.8, 1.0, 3.6), components=model("Cube", WRECK_RGB))]),
        obj("Fire", (0, 1.0, 0), scale=(4, 2, 4), components=[
            {"type": "DamageZone", "fields": {"damagePerSecond": damage, "balanceDamagePerSecond": 0}}]),
        # Bots on foot and in vehicles route around the fire: the ground within 4.5 m of the wreck
        # (the centres of its navigation triangles) costs them dear.
        obj("Avoid Fire", (0, 1.0, 0), scale=(9, 3, 9), components=[
            {"type": "AvoidanceBox", "fields": {"applyToAllTypes": True, "penalty": 10000, "unwalkable": False}}])]))
    m.placed.append((x, z, 2.5))


def furniture(m, layout, wreck_at):
    """Towers and crates a few metres behind each base, toward the map's edge; drums beside every
    other front-line point; the wreck at `wreck_at`."""
    for name, short, x, z, team in layout["bases"]:
        out = -1 if x < 0 else 1
        watchtower(m, f"{team} watchtower", x + out * 10, z + 8)
        resupply_crate(m, f"{team} resupply crate", x + out * 4, z - 6)
    for k, (name, short, x, z) in enumerate(layout["points"]):
        if k % 2 == 0:
            fuel_drums(m, f"Fuel drums {k // 2 + 1}", x + 6, z + 4)
    burning_wreck(m, "Burning wreck", *wreck_at)


def wall_vault(m, name, near):
    """A path-finding link over the middle of the low wall nearest `near`: the scan cannot join the
    ground on its two sides through it, so bots would walk round; with the link they climb over.
    The link's own object is the near end, its child "End" the far end (1.2 m off each face)."""
    walls = [(o, sx, h, sz) for o, sx, h, sz in m.blocks if o["name"].startswith("Low wall")]
    o, sx, h, sz = min(walls, key=lambda w: math.hypot(w[0]["transform"]["position"]["x"] - near[0],
                                                         w[0]["transform"]["position"]["z"] - near[1]))
    p, yaw = o["transform"]["position"], math.radians(o["transform"].get("rotation", {}).get("y", 0))
    fx, fz = math.sin(yaw), math.cos(yaw)  # the wall's thickness axis
    off = sz / 2 + 1.2
    ax, az = round(p["x"] - fx * off, 2), round(p["z"] - fz * off, 2)
    bx, bz = round(p["x"] + fx * off, 2), round(p["z"] + fz * off, 2)
    ay, by = round(m.ground(ax, az) + 0.1, 3), round(m.ground(bx, bz) + 0.1, 3)
    m.add(obj(name, (ax, ay, az), components=[
        {"type": "PathfindingLink", "fields": {"end": f"/{name}/End", "type": INFANTRY, "costFactor": 1.0}}],
        children=[obj("End", (round(bx - ax, 2), round(by - ay, 3), round(bz - az, 2)))]))


def weapon_pickup(m, name, x, z, entry, slot=0, spare_multiplier=1.0):
    """A catalogue weapon lying on the ground (its model is made from the entry's template at
    start) that the player takes by walking over it."""
    x, z = free_spot(m, x, z, 1.0)
    g = round(m.ground(x, z), 3)
    m.add(obj(name, (x, g, z), components=[
        {"type": "WeaponPickup", "fields": {"entry": entry, "slot": slot, "autoEquip": True,
                                            "spareAmmoMultiplier": spare_multiplier, "modelParent": f"/{name}/Model"}}],
        children=[obj("Model", (0, 0.15, 0), (0, 0, 90))]))
    m.placed.append((x, z, 1.0))


def tape_pickup(m, name, x, z):
    """A copy of the "Music Tape" template: it pops up, comes to rest and is the player's for the
    walking over (it unlocks the menu's music)."""
    import gen_missile_templates  # noqa: E402  the one source of the tape's document
    tape = next(doc for file_name, doc in gen_missile_templates.templates() if file_name == "music_tape")
    x, z = free_spot(m, x, z, 1.0)
    o = json.loads(json.dumps(tape))
    o["transform"] = {"position": vec((x, round(m.ground(x, z) + 0.3, 3), z))}
    o["layer"] = 0
    m.add(o)
    m.placed.append((x, z, 0.5))


def secret_trigger(m, name, x, z, kind, fields, slot=0):
    """A secret: a 2 m trigger box, a child of an empty holder (a spectator's match takes the
    holder away); the player's body walking into it gives the weapon, drawn in `slot`."""
    x, z = free_spot(m, x, z, 1.0)
    g = round(m.ground(x, z), 3)
    m.add(obj(name, (x, g, z), children=[obj("Trigger", (0, 1.0, 0), components=[
        {"type": "BoxCollider", "fields": {"size": vec((2, 2, 2)), "isTrigger": True}},
        {"type": kind, "fields": dict(fields, autoEquipSlot=slot)}])]))
    m.placed.append((x, z, 1.0))


# ---- a scripted event: a trigger volume whose binding fires a named trigger when a soldier of one
# side first comes into it; the actor spawner listening to that trigger brings a squad of the
# other side in at its place, whose bots walk the scripted paths of a path group (one path each,
# side by side, meeting at a sync node before the last leg, where they crouch), then attack a point.
# Nothing here has a collider, so the navigation caches do not change with it.

def scripted_event(m, name, trigger, volume, spawner, route, target, team_in=0, team_out=1, count=3, spacing=1.6):
    """`volume`: ((x, z) centre, half size); `spawner`: (x, z); `route`: the (x, z) nodes walked to
    after the spawner's place; `target`: the capture point the squad then attacks."""
    (vx, vz), half = volume
    vy = round(m.ground(vx, vz), 3)
    corners = [(-half, -half), (half, -half), (half, half), (-half, half)]
    m.add(obj(f"{name} volume", (vx, vy, vz), components=[
        {"type": "TriggerVolume", "fields": {"vertices": [vec((cx, 0, cz)) for cx, cz in corners],
                                             "floor": 3.0, "ceiling": 8.0}},
        {"type": "TriggerVolumeBinding", "fields": {"trigger": trigger, "team": team_in}}]))
    sx, sz = spawner
    m.add(obj(f"{name} spawner", (sx, round(m.ground(sx, sz), 3), sz), components=[
        {"type": "ActorSpawner", "fields": {
            "triggers": [trigger], "onlyTriggerOnce": True, "spawnType": "Bot", "team": f"Team{team_out}",
            "count": count, "order": {"type": "Attack", "target": f"/{target}", "allowRequestNewOrders": True},
            "pathDriver": f"/{name} paths"}}]))
    nodes = [spawner] + list(route)
    paths = []
    for k in range(count):
        side = (k - (count - 1) / 2) * spacing
        points = []
        for i, (x, z) in enumerate(nodes):
            # sideways to the leg that ends here (the first node: the first leg)
            ax, az = nodes[max(i - 1, 0)] if i else nodes[0]
            bx, bz = (x, z) if i else nodes[1]
            lx, lz = bz - az, -(bx - ax)
            n = math.hypot(lx, lz) or 1.0
            # every path starts at the spawner's place, where its bots stand
            off = side if i else 0.0
            px, pz = round(x + lx / n * off, 2), round(z + lz / n * off, 2)
            if m.ground(px, pz) < 0.8 or not m.free(px, pz, 0.3):
                raise SystemExit(f"{m.name}: {name}'s path {k + 1} node {i} at ({px}, {pz}) is not on free land")
            last, before_last = i == len(nodes) - 1, i == len(nodes) - 2
            points.append({"localPosition": vec((px, round(m.ground(px, pz), 3), pz)),
                           "speed": 2.5 if before_last else 4.0, "slowDownForNextTurn": i == 1,
                           "stance": "Crouched" if last else "Standing",
                           "synchronize": before_last, "syncNumber": 1 if before_last else 0,
                           "waitTime": 0.0})
        paths.append(obj(f"Path {k + 1}", components=[{"type": "ScriptedPath", "fields": {"pathNodes": points}}]))
    m.add(obj(f"{name} paths", components=[{"type": "ScriptedPathGroup"}, {"type": "ScriptedPathDriver"}],
              children=paths))


MAPS = {"island": island, "urban": urban, "coastal": coastal}

if __name__ == "__main__":
    for name in sys.argv[1:] or MAPS:
        MAPS[name]()
