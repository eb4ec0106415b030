"""The world's small details of the built-in maps, placed by tools/gen_maps.py after a map's rules
and furniture: the paved roads, the ground's normal map and texturing settings, the sea's ambience,
a field radio that a kick switches on, buoys and shore plants, a radar, a windsock and an
observation balloon at the bases, the reservoir's waves and float, a sinking boat that sheds
debris, and (in the town) the church bell and the cell-block markers of the houses.

Only the radio carries a collider (on the kick layer); regenerate the maps' navigation caches after
changing these details all the same (see tools/gen_maps.py)."""
import math
import random

KICK_LAYER = 24  # the layer the player's kick looks for
ROAD_RGB = (0.3, 0.3, 0.3)
ROAD_LIFT = 0.08  # the pavement's height over the ground
ROAD_STEP = 8.0  # metres per paved segment, so the pavement follows the ground
SEA_CLIP = "ambience/sea"
BELL_CLIP = "ambience/bell"
RADIO_CLIP = "music/menu_march"
RADIO_LAMP = (0.1, 1.0, 0.2)
RADIO_DIAL = (1.0, 0.6, 0.1)
# The lamp's tween runs from its lit colour to the dark one and back, twice, ending lit.
BLINK_TWICE = {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}, {"time": 0.5, "value": 0},
                        {"time": 0.75, "value": 1}, {"time": 1, "value": 0}]}


def _vec(v):
    return {"x": v[0], "y": v[1], "z": v[2]}


def _color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def _obj(name, position=(0, 0, 0), rotation=None, scale=None, components=(), children=(), layer=0, active=True):
    t = {"position": _vec(position)}
    if rotation:
        t["rotation"] = _vec(rotation)
    if scale:
        t["scale"] = _vec(scale)
    o = {"name": name, "layer": layer, "transform": t, "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def _model(primitive, rgb):
    return [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "PrimitiveModel", "fields": {"primitive": primitive, "color": _color(*rgb)}}]


def _r(v):
    return round(v, 3)


# ---- the ground

def terrain_components():
    """The ground's normal map, baked from its heights when the level starts, and the settings the
    terrain painter reads (an ocean floor under the sea, patchy grass)."""
    return [{"type": "TerrainNormalmapGenerator"},
            {"type": "TerrainTexturer", "fields": {"oceanFloor": True, "oceanFloorHeight": 0.0, "oceanFloorSmear": 3.0,
                                                   "patchy": True, "patchinessFrequency": 10.0, "detailAmount": 4,
                                                   "rubbleAmount": 0.1, "otherDetailChance": 0.1}}]


def paved_roads(m):
    """Every road of the map as one pavement laid by the paver: a segment every ROAD_STEP metres at
    the ground's height under it, its verges fading out (their vertices' red is 0, made alpha)."""
    roads = []
    for name, (x1, z1), (x2, z2), width in m.roads:
        length = math.hypot(x2 - x1, z2 - z1)
        n = max(1, int(math.ceil(length / ROAD_STEP)))
        points = []
        for k in range(n + 1):
            x, z = x1 + (x2 - x1) * k / n, z1 + (z2 - z1) * k / n
            points.append((_r(x), _r(m.ground(x, z) + ROAD_LIFT), _r(z)))
        roads.append({"width": width, "segments": [{"position": _vec(a), "forwardPosition": _vec(b)}
                                                   for a, b in zip(points, points[1:])]})
    return _obj("Roads", components=[
        {"type": "MeshFilter"}, {"type": "MeshRenderer"},
        {"type": "Paver", "fields": {"roads": roads, "color": _color(*ROAD_RGB)}},
        {"type": "VertexRedToAlpha"}])


# ---- sounds

def sea_ambience():
    """The surf all over the map, at the sound-effects volume of the options."""
    return _obj("Sea Ambience", (0, 2, 0), components=[
        {"type": "AudioSource", "fields": {"clip": SEA_CLIP, "loop": True, "playOnAwake": False, "volume": 0.6,
                                           "spatialBlend": 0.0}},
        {"type": "AudioVolume", "fields": {"optionId": 0, "autoPlay": True, "autoPlayDelay": 1.0}}])  # 0: SfxVolume


def church_bell(m, x, z):
    """A bell that rings a second into the match and then every half minute."""
    m.add(_obj("Church Bell", (x, _r(m.ground(x, z) + 12.0), z), components=[
        {"type": "AudioSource", "fields": {"clip": BELL_CLIP, "loop": False, "playOnAwake": False, "volume": 1.0,
                                           "spatialBlend": 1.0, "minDistance": 10.0, "maxDistance": 250.0,
                                           "rolloffMode": "Linear"}},
        {"type": "RepeatAudio", "fields": {"startTime": 1.0, "repeatTime": 30.0}}]))


def field_radio(m, name, x, z):
    """A radio on a crate: a kick (its box is moved to the kick layer when it is made) puts out its
    red standby lamp and switches it on: the green lamp blinks twice as it sparks and then stays
    lit, the dial glows amber, and the music starts half a second later."""
    y = _r(m.ground(x, z))
    root = f"/{name}"
    playing = _obj("Playing", active=False, components=[
        {"type": "AudioSource", "fields": {"clip": RADIO_CLIP, "loop": True, "playOnAwake": False, "volume": 0.8,
                                           "spatialBlend": 1.0, "minDistance": 3.0, "maxDistance": 40.0,
                                           "rolloffMode": "Linear"}},
        {"type": "PlayAudioAfterDelay", "fields": {"delay": 0.5}}], children=[
        _obj("Lamp", (0.2, 0.75, 0.16), scale=(0.08, 0.08, 0.08), components=_model("Sphere", (0.2, 0.2, 0.2)) + [
            {"type": "SpecialEffect", "fields": {
                "particles": f"{root}/Playing/Sparks", "playOnEnable": True,
                "colorTweens": [{"renderer": f"{root}/Playing/Lamp", "targetMaterialIndex": 0, "colorName": "_Color",
                                 "targetColor": _color(*RADIO_LAMP), "duration": 1.0, "lerpCurve": BLINK_TWICE}]}}]),
        _obj("Dial", (-0.1, 0.6, 0.18), scale=(0.25, 0.1, 0.02), components=_model("Cube", (0.1, 0.1, 0.08)) + [
            {"type": "MaterialColorChanger", "fields": {"color": _color(*RADIO_DIAL)}}]),
        _obj("Sparks", (0, 0.8, 0), components=[
            {"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": False, "duration": 0.3,
                                                  "startLifetime": 0.4, "startSpeed": 2.0, "startSize": 0.05,
                                                  "rateOverTime": 40.0, "maxParticles": 20,
                                                  "startColor": _color(1.0, 0.9, 0.5)}}])])
    m.add(_obj(name, (x, y, z), components=[
        {"type": "BoxCollider", "fields": {"center": _vec((0, 0.55, 0)), "size": _vec((0.6, 0.4, 0.35))}},
        {"type": "MoveToLayer", "fields": {"layer": KICK_LAYER}},
        {"type": "KickActivator", "fields": {"objectsToActivate": [f"{root}/Playing"],
                                             "objectsToDeactivate": [f"{root}/Idle"]}}], children=[
        _obj("Crate", (0, 0.175, 0), scale=(0.7, 0.35, 0.5), components=_model("Cube", (0.3, 0.35, 0.2))),
        _obj("Set", (0, 0.55, 0), scale=(0.6, 0.4, 0.35), components=_model("Cube", (0.25, 0.27, 0.2))),
        _obj("Idle", (0.2, 0.75, 0.16), scale=(0.08, 0.08, 0.08), components=_model("Sphere", (0.8, 0.1, 0.05))),
        playing]))
    m.placed.append((x, z, 1.0))


# ---- at sea and on the shore

def buoys(m, points):
    """Buoys that bob on the sea with a turning beacon; a buoy left on land by a changed coastline
    takes itself away (its anchor, which tests the water, sits half a metre under the surface,
    below the waves' reach)."""
    for k, (x, z) in enumerate(points):
        m.add(_obj(f"Buoy {k + 1}", (x, -0.5, z), components=[{"type": "DeactivateUnderwater", "fields": {"invert": False}}],
                   children=[_obj("Float", components=[{"type": "SineHover", "fields": {"amplitude": 0.15,
                                                                                        "frequency": 1.2 + 0.1 * k}}],
                                  children=[_obj("Body", (0, 0.8, 0), scale=(0.8, 1.0, 0.8),
                                                 components=_model("Cylinder", (0.85, 0.3, 0.1))),
                                            _obj("Beacon", (0, 2.0, 0), components=[
                                                {"type": "Rotate", "fields": {"speed": _vec((0, 90, 0))}}],
                                                children=[_obj("Lens", (0.15, 0, 0), scale=(0.2, 0.2, 0.2),
                                                               components=_model("Cube", (1.0, 0.9, 0.4)))])])]))


def shore_plants(m, area, count, seed):
    """Reeds and seaweed scattered over the shore: a reed that starts under water and seaweed that
    starts on land take themselves away, so each grows only on its own side of the water line."""
    r = random.Random(seed)
    for k in range(count):
        x, z = _r(r.uniform(area[0], area[1])), _r(r.uniform(area[2], area[3]))
        g = m.ground(x, z)
        m.add(_obj(f"Reeds {k + 1}", (x, _r(g + 0.4), z), scale=(0.3, 0.8, 0.3),
                   components=_model("Cylinder", (0.5, 0.6, 0.3)) + [{"type": "DeactivateUnderwater",
                                                                       "fields": {"invert": True}}]))
        x, z = _r(r.uniform(area[0], area[1])), _r(r.uniform(area[2], area[3]))
        g = m.ground(x, z)
        m.add(_obj(f"Seaweed {k + 1}", (x, _r(g + 0.3), z), scale=(0.2, 0.6, 0.2),
                   components=_model("Cylinder", (0.15, 0.35, 0.2)) + [{"type": "DeactivateUnderwater",
                                                                         "fields": {"invert": False}}]))


def sinking_boat(m, name, x, z):
    """A boat going down: smoke in the scene's light, and for twenty seconds from three seconds in,
    a piece of floating debris every second that drifts off and is gone after a while."""
    m.add(_obj(name, (x, -0.4, z), (12, 30, 8), components=[{"type": "SplashSpawnProps", "fields": {
        "spawnTemplates": ["Floating Debris"], "startTime": 3.0, "periodTime": 1.0, "duration": 20.0,
        "spawnRandomPositionMagnitude": _vec((2.0, 0.0, 2.0)), "spawnRandomRotationMagnitude": _vec((0, 180, 0))}}],
        children=[_obj("Hull", scale=(2.4, 1.0, 6.0), components=_model("Cube", (0.25, 0.22, 0.2))),
                  _obj("Smoke", (0, 1.0, 0), (-90, 0, 0), components=[
                      {"type": "ParticleSystem", "fields": {"playOnAwake": True, "loop": True, "startLifetime": 6.0,
                                                            "startSpeed": 1.5, "startSize": 2.5, "rateOverTime": 4.0,
                                                            "maxParticles": 40, "simulationSpace": "World",
                                                            "startColor": _color(0.35, 0.33, 0.3, 0.7)}},
                      {"type": "RandomParticleSeed"}, {"type": "ParticlesAmbientColor"}])]))


# ---- at the bases

def radar(m, name, x, z):
    """A mast whose dish turns at about 45 degrees a second."""
    x, z = _free(m, x, z, 1.5)
    m.add(_obj(name, (x, _r(m.ground(x, z)), z), children=[
        _obj("Mast", (0, 2.0, 0), scale=(0.2, 4.0, 0.2), components=_model("Cube", (0.4, 0.4, 0.42))),
        _obj("Dish", (0, 4.2, 0), components=[{"type": "Rotate", "fields": {"speed": _vec((0, 45, 0)),
                                                                          "randomSpeedOffset": _vec((0, 5, 0))}}],
             children=[_obj("Reflector", (0, 0, 0.2), scale=(1.8, 0.9, 0.1), components=_model("Cube", (0.7, 0.7, 0.72)))])]))
    m.placed.append((x, z, 1.5))


def windsock(m, name, x, z):
    """A pole whose sock points with the level's wind and flutters through its shapes."""
    x, z = _free(m, x, z, 1.0)
    m.add(_obj(name, (x, _r(m.ground(x, z)), z), children=[
        _obj("Pole", (0, 2.5, 0), scale=(0.1, 5.0, 0.1), components=_model("Cylinder", (0.6, 0.6, 0.6))),
        _obj("Sock", (0, 4.8, 0), components=[
            {"type": "CopyRotation", "fields": {"target": "/Wind"}},
            {"type": "SkinnedMeshRenderer"},
            {"type": "CycleBlendShapes", "fields": {"nBlendShapes": 4, "frequency": 2.0}}],
            children=[_obj("Cloth", (0, 0, -0.8), (90, 0, 0), scale=(0.35, 0.8, 0.35),
                           components=_model("Cylinder", (0.95, 0.45, 0.1)))])]))
    m.placed.append((x, z, 1.0))


def balloon(m, name, x, z, height=45.0):
    """An observation balloon high over a base, its lift balancing its weight."""
    m.add(_obj(name, (x, _r(m.ground(x, z) + height), z), components=[
        {"type": "Rigidbody", "fields": {"mass": 50.0, "drag": 1.0, "angularDrag": 1.0}},
        {"type": "ConstantForce", "fields": {"force": _vec((0, 9.81, 0))}}],
        children=[_obj("Envelope", scale=(4, 5, 4), components=_model("Sphere", (0.8, 0.8, 0.75))),
                  _obj("Basket", (0, -3.2, 0), scale=(0.8, 0.6, 0.8), components=_model("Cube", (0.4, 0.3, 0.2)))]))


def _free(m, x, z, radius):
    for ring in range(0, 12):
        for k in range(max(1, ring * 6)):
            a = 2 * math.pi * k / max(1, ring * 6)
            px, pz = round(x + math.cos(a) * ring * 3.0, 1), round(z + math.sin(a) * ring * 3.0, 1)
            if m.free(px, pz, radius) and m.ground(px, pz) > 0.8:
                return px, pz
    raise SystemExit(f"{m.name}: no free land near ({x}, {z})")


# ---- the island's reservoir

def reservoir_details(m, name):
    """Waves over the reservoir's water (drawn after the solid objects, their texture drifting) and
    a float held at the water's height whose size does not follow the flat surface's scale."""
    for o in m.children:
        if o["name"] != name:
            continue
        surface = next(c for c in o["children"] if c["name"] == "Water surface")
        y = surface["transform"]["position"]["y"]
        inner = surface["transform"]["scale"]["x"]
        top = _r(o["transform"]["position"]["y"] + y + 0.02)
        surface.setdefault("children", []).append(
            _obj("Float", components=_model("Sphere", (0.9, 0.9, 0.85)) + [
                {"type": "KeepScale", "fields": {"scaleMultiplier": _vec((0.6, 0.6, 0.6))}},
                {"type": "ForceHeight", "fields": {"height": top}}]))
        o["children"].append(_obj("Waves", (0, _r(y + 0.05), 0), scale=(_r(inner / 10), 1, _r(inner / 10)),
                                  components=_model("Plane", (0.25, 0.5, 0.6)) + [
                                      {"type": "PolyWater", "fields": {"WaveHeight": 0.05}},
                                      {"type": "UvAutoScroll", "fields": {
                                          "targetMaterial": {"targetRenderer": f"/{name}/Waves"},
                                          "speed": {"x": 0.02, "y": 0.01}}},
                                      {"type": "ForceRenderQueue", "fields": {"queue": 3000}}]))
        for wall in o["children"]:
            if wall["name"].startswith("Wall"):
                wall["children"][0]["components"].append({"type": "SetSharedMaterialDefaultRenderqueue"})
        return
    raise SystemExit(f"{m.name}: no {name} for its details")


def cell_blocks(m, prefix):
    """Marks the town's houses as cell blocks."""
    for o, _, _, _ in m.blocks:
        if o["name"].startswith(prefix):
            o["components"].append({"type": "CellBlock"})


def world_details(m, bases, radio_at, buoy_points, shore, wreck_at, reservoir=None, bell_at=None, houses=None):
    """Every detail above for one map: `bases` are (team, x, z) of the two bases."""
    for team, x, z in bases:
        out = -1 if x < 0 else 1
        radar(m, f"{team} radar", x + out * 14, z - 10)
        windsock(m, f"{team} windsock", x - out * 4, z + 14)
    team, x, z = bases[0]
    balloon(m, f"{team} observation balloon", x, z)
    field_radio(m, "Field Radio", *_free(m, *radio_at, 1.0))
    buoys(m, buoy_points)
    shore_plants(m, *shore)
    sinking_boat(m, "Sinking Boat", *wreck_at)
    if reservoir:
        reservoir_details(m, reservoir)
    if bell_at:
        church_bell(m, *bell_at)
    if houses:
        cell_blocks(m, houses)
    m.add(sea_ambience())
