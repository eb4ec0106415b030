#!/usr/bin/env python3
"""Writes the built-in aircraft and boat templates into content/templates/: the attack and
transport helicopters, the attack (fighter) and bomber planes, the rigid inflatable boat and the
attack boat. Each is a low-poly model built from primitives with its seats, its instruments (a
HUD panel shown to the pilot, a cockpit stick, control surfaces or rotors), its smoke, fire and
explosion effects and the team arrow, the last four taken from the car's template.

Conventions the flight models rely on:
- a helicopter's origin sits between its skids, 0.15 m above the ground it rests on, with no
  collider straight below it, so its 3 m ground probe sees the ground and not itself;
- a plane rolls on frictionless spheres (its gear), which the model shows while the gear is down;
- a boat floats on the sample points under its hull.

Run from anywhere: python3 tools/gen_vehicle_templates.py"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_maps import color, model, obj as map_obj, vec as map_vec  # noqa: E402
from gen_missile_templates import air_missile_pod  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TEMPLATES = os.path.join(ROOT, "content", "templates")
VEHICLE_LAYER = 12
AIR, AIR_FAST = 4, 5  # ActorTargetType
UNARMORED = 2
FREELOOK_UNARMED = 0  # Seat.Type.FreelookUnarmed
ALWAYS_LOCKED = 2  # Seat.Type.AlwaysLockedUnarmed
FREELOOK_ARMED = 3  # Seat.Type.FreelookArmed
HELICOPTER_INPUT, PLANE_INPUT = 1, 2  # VehicleControl.VehicleInput
NO_FRICTION = {"dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum"}


def vec(*v):
    return map_vec(v)


def obj(name, position=(0, 0, 0), rotation=None, scale=None, components=(), children=()):
    return map_obj(name, position, rotation, scale, components, children, layer=VEHICLE_LAYER)


def part(name, primitive, position, scale, rgb, rotation=None, components=()):
    return obj(name, position, rotation, scale, components=model(primitive, rgb) + list(components))


def box(center, size, material=None):
    fields = {"center": vec(*center), "size": vec(*size)}
    if material:
        fields["material"] = material
    return {"type": "BoxCollider", "fields": fields}


def seat(name, position, exit_offset, kind=ALWAYS_LOCKED, enclosed=True, hud=None, weapons=()):
    fields = {"type": kind, "animation": 0, "enclosed": enclosed, "exitOffset": vec(*exit_offset),
              "maxOccupantBalance": 200}
    if hud:
        fields["hud"] = hud
    if weapons:
        fields["weapons"] = list(weapons)
    # The box the player looks at to take the seat (the seat moves its own object to the seat
    # layer): a trigger, so it never pushes anything.
    use_box = {"type": "BoxCollider", "fields": {"isTrigger": True, "center": vec(0, 0, 0), "size": vec(0.9, 1.2, 0.9)}}
    children = []
    if name in SEAT_CAMERAS:
        camera = SEAT_CAMERAS[name]()
        children.append(camera)
        fields["camera"] = f"/{name}/{camera['name']}"
    return obj(name, position, components=[{"type": "Seat", "fields": fields}, use_box], children=children)


def bomb_sight():
    """The bombardier's sight under the nose: it looks at the point where a bomb released now
    meets the ground, and pulls its far plane in to the ground it sees."""
    camera = {"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 2000, "depth": 1},
              "enabled": False}
    return obj("Bomb Sight", (0, -1.0, 0.5), (60, 0, 0), components=[
        camera, {"type": "BombCamera", "fields": {"weapon": "/Bomb Bay", "lockTargetWhenAiming": True}},
        {"type": "CameraAutoClippingPlanes", "fields": {"maxDistance": 2000}}])


# Seats that look through a camera of their own, by seat name.
SEAT_CAMERAS = {"Bombardier Seat": bomb_sight}


# Seat weapons: (projectile, automatic, magazine, spare, reload time, cooldown, spread, effectiveness).
MACHINE_GUN = ("Rifle Bullet", True, 150, -2, 4.0, 0.08, 0.01,
               {"effInfantry": "Preferred", "effInfantryGroup": "Preferred", "effUnarmored": "Yes", "effAir": "Yes"})
CANNON = ("Rifle Bullet", True, 300, -2, 5.0, 0.05, 0.006,
          {"effInfantryGroup": "Preferred", "effUnarmored": "Preferred", "effAir": "Preferred",
           "effAirFastMover": "Preferred"})
ROCKETS = ("Rocket", False, 8, -2, 6.0, 0.3, 0.004,
           {"effInfantryGroup": "Preferred", "effUnarmored": "Preferred", "effArmored": "Preferred"})
BOMBS = ("Rocket", False, 6, -2, 8.0, 0.5, 0.02,
         {"effInfantryGroup": "Preferred", "effUnarmored": "Preferred", "effArmored": "Preferred"})


def weapon_fields(kind, muzzle, range_):
    projectile, automatic, ammo, spare, reload, cooldown, spread, effectiveness = kind
    configuration = {"auto": automatic, "ammo": ammo, "spareAmmo": spare, "reloadTime": reload,
                     "cooldown": cooldown, "unholsterTime": 0.5, "spread": spread, "effectiveRange": range_,
                     "projectilePrefab": projectile, "muzzles": [muzzle]}
    configuration.update(effectiveness)
    return {"configuration": configuration, "vehicleRigidbodyRecoilForce": 0.0}


def fixed_gun(name, position, kind, rgb, rotation=None, range_=400):
    """A weapon fixed to the hull, firing along its own forward axis; returns (object, weapon path)."""
    muzzle = f"/{name}/Muzzle"
    o = obj(name, position, rotation, components=[
        {"type": "AudioSource", "fields": {"loop": kind[1], "playOnAwake": False, "spatialBlend": 1}},
        {"type": "MountedWeapon", "fields": weapon_fields(kind, muzzle, range_)}],
        children=[part("Barrel", "Cylinder", (0, 0, 0.4), (0.15, 0.4, 0.15), rgb, rotation=(90, 0, 0)),
                  obj("Muzzle", (0, 0, 0.9))])
    return o, "/" + name


def weapon_part(template, position, rotation=None):
    """A copy of a weapon template as a part of the vehicle, its root-relative paths carried under
    the part's own name; returns (object, weapon path)."""
    prefix = "/" + template["name"]

    def carry(j):
        if isinstance(j, str) and j.startswith("/"):
            return prefix + (j if j != "/" else "")
        if isinstance(j, dict):
            return {k: carry(v) for k, v in j.items()}
        if isinstance(j, list):
            return [carry(v) for v in j]
        return j
    o = carry(copy.deepcopy(template))
    o["transform"] = {"position": vec(*position)}
    if rotation:
        o["transform"]["rotation"] = vec(*rotation)
    return o, prefix


def rocket_pod(name, position, kind, rgb, rotation=None, range_=400):
    """A fixed rocket launcher whose visible rockets follow its loaded ammunition: its barrel's
    material is cut off at the loaded share of the magazine."""
    o, path = fixed_gun(name, position, kind, rgb, rotation, range_)
    barrel = next(c for c in o["children"] if c["name"] == "Barrel")
    barrel["components"].append({"type": "RocketPodShaderController", "fields": {"weapon": path}})
    return o, path


def weapon_sights(position, seat_name, names):
    """The sight glasses before a seat, one per seat weapon in order: each is shown while its
    weapon is the seat's active one."""
    rgb = [(0.3, 1.0, 0.4), (1.0, 0.6, 0.2), (0.4, 0.7, 1.0)]
    sights = [part(n, "Cube", (0, 0, 0), (0.25, 0.25, 0.01), rgb[i % len(rgb)]) for i, n in enumerate(names)]
    return obj("Weapon Sights", position, components=[{"type": "ActivateForSeatWeapon", "fields": {
        "seat": "/" + seat_name, "objects": ["/Weapon Sights/" + n for n in names]}}], children=sights)


def flare_lamp(position):
    """The countermeasure lamp on the instrument panel: green while the flares are ready, red
    through their cooldown."""
    ready = part("Ready", "Sphere", (0, 0, 0), (0.06, 0.06, 0.06), (0.2, 1.0, 0.3))
    waiting = part("Not Ready", "Sphere", (0, 0, 0), (0.06, 0.06, 0.06), (1.0, 0.2, 0.15))
    waiting["active"] = False
    return obj("Flare Lamp", position, components=[{"type": "CountermeasureStatusIndicator", "fields": {
        "vehicle": "/", "readyObject": "/Flare Lamp/Ready", "notReadyObject": "/Flare Lamp/Not Ready"}}],
        children=[ready, waiting])


def exhaust(position, rate):
    """Exhaust smoke that follows the engine: it flows while the engine has power, at the power's
    share of its full rate."""
    return obj("Exhaust", position, (0, 180, 0), components=[
        {"type": "ParticleSystem", "fields": {
            "playOnAwake": True, "loop": True, "duration": 5.0, "startLifetime": 1.2, "startSpeed": 3.0,
            "startSize": 0.6, "startColor": {"r": 0.3, "g": 0.3, "b": 0.3, "a": 0.35}, "rateOverTime": rate,
            "simulationSpace": 1, "shapeAngle": 10, "maxParticles": 100}},
        {"type": "EnginePoweredParticles", "fields": {"enginePowerControlsEmissionRate": True}}])


def turret_gun(name, position, kind, rgb, yaw_clamp=None, pitch_clamp=(-60, 15), range_=300):
    """A gun on a bearing (yaw) and a pitch joint that follows its gunner's aim; returns (object,
    weapon path)."""
    pitch_path = f"/{name}/Bearing/Pitch"
    fields = weapon_fields(kind, pitch_path + "/Muzzle", range_)
    fields.update({"bearingTransform": f"/{name}/Bearing", "pitchTransform": pitch_path,
                   "clampY": {"enabled": True, "min": pitch_clamp[0], "max": pitch_clamp[1]}})
    if yaw_clamp:
        fields["clampX"] = {"enabled": True, "min": yaw_clamp[0], "max": yaw_clamp[1]}
    pitch = obj("Pitch", (0, 0.25, 0), components=[
        {"type": "AudioSource", "fields": {"loop": kind[1], "playOnAwake": False, "spatialBlend": 1}},
        {"type": "MountedTurret", "fields": fields}],
        children=[part("Barrel", "Cylinder", (0, 0, 0.5), (0.12, 0.5, 0.12), rgb, rotation=(90, 0, 0)),
                  obj("Muzzle", (0, 0, 1.05))])
    o = obj(name, position, children=[obj("Bearing", children=[
        part("Mount", "Cylinder", (0, 0.1, 0), (0.3, 0.1, 0.3), rgb), pitch])])
    return o, pitch_path


def car_parts():
    """The team arrow and the smoke, fire and explosion effects, as the car has them."""
    with open(os.path.join(TEMPLATES, "car.json")) as f:
        car = json.load(f)
    return {c["name"]: c for c in car["children"] if c["name"] in ("Team Arrow", "Smoke", "Fire", "Explosion")}


def effects(height):
    parts = car_parts()
    out = []
    for name in ("Team Arrow", "Smoke", "Fire", "Explosion"):
        p = json.loads(json.dumps(parts[name]))
        pos = p.setdefault("transform", {}).setdefault("position", vec(0, 0, 0))
        pos["y"] = height + (1.5 if name == "Team Arrow" else 0.0)
        out.append(p)
    return out


def label(name, y):
    """One line of a HUD panel, anchored to the lower left of the screen."""
    return obj(name, components=[
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
                                             "anchoredPosition": {"x": 160, "y": y},
                                             "sizeDelta": {"x": 240, "y": 36}}},
        {"type": "Text", "fields": {"text": "0", "fontSize": 28, "color": color(0.3, 1.0, 0.4)}}])


def lamp(name, y):
    """A lamp of a HUD panel: the lit square shown while its value is true."""
    return obj(name, components=[
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
                                             "anchoredPosition": {"x": 40, "y": y},
                                             "sizeDelta": {"x": 24, "y": 24}}},
        {"type": "Image", "fields": {"color": color(0.3, 1.0, 0.4)}}])


def lock_warning():
    """The warning at the top of the HUD: "LOCKED" while an enemy locks on, "MISSILE" while a
    missile tracks the vehicle (ActivateWhenLocked switches them)."""
    def marker(name, texts, rgb):
        o = obj(name, components=[
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}}},
            {"type": "Text", "fields": {"text": texts[1], "fontSize": 30, "alignment": "MiddleCenter", "color": color(*rgb)}},
            {"type": "multiLangHandler", "fields": {"cn": texts[0], "en": texts[1], "ft": texts[2]}}])
        o["active"] = False
        return o
    return obj("Lock Warning", components=[
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1},
                                             "anchoredPosition": {"x": 0, "y": -150}, "sizeDelta": {"x": 320, "y": 40}}},
        {"type": "ActivateWhenLocked", "fields": {"isBeingLockedObject": "/HUD/Lock Warning/Locked",
                                                  "isTrackedByMissileObject": "/HUD/Lock Warning/Missile"}}],
        children=[marker("Locked", ("被锁定", "LOCKED", "被鎖定"), (1.0, 0.85, 0.2)),
                  marker("Missile", ("导弹来袭", "MISSILE", "導彈來襲"), (1.0, 0.25, 0.2))])


def hud(kind, labels, lamps):
    fields = {{"HelicopterHud": "helicopter", "PlaneHud": "plane"}[kind]: "/"}
    for field, name in labels:
        fields[field] = "/HUD/" + name
    children = [label(name, 60 + 40 * i) for i, (_, name) in enumerate(labels)]
    for i, (field, name) in enumerate(lamps):
        fields[field] = {"ready": "/HUD/" + name}
        children.append(lamp(name, 60 + 40 * i))
    children.append(lock_warning())
    return obj("HUD", components=[{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 20}},
                                  {"type": kind, "fields": fields}], children=children)


def vehicle_fields(name, seats, health, target_type, avoidance, lock_height, countermeasures, ai_type=0):
    return {
        "name": name, "seats": ["/" + s for s in seats], "targetType": target_type, "maxHealth": health,
        "burnTime": 8.0, "avoidanceSize": {"x": avoidance[0], "y": avoidance[1]},
        "pathingRadius": max(avoidance) / 2, "targetLockPoint": "/Lock Point", "m_Jiantou": "/Team Arrow",
        "engine": {"powerGainSpeed": 0.5, "pitchGainSpeed": 1.0, "throttleGainSpeed": 2.0},
        "smokeParticles": "/Smoke", "fireParticles": "/Fire", "deathParticles": "/Explosion",
        "hasCountermeasures": countermeasures, "aiType": ai_type,
        # Countermeasures throw the flare of content/templates/weapons/countermeasure_flare.json.
        **({"countermeasureSpawnPrefab": "Countermeasure Flare"} if countermeasures else {}),
    }


def crew(seats, guns, hud_seat=0, kind=lambda armed: ALWAYS_LOCKED, enclosed=True):
    """The seats (name, position, exit offset) with the guns of each (seat index -> [(object, weapon
    path)]); the HUD is shown to the occupant of seat `hud_seat` (None: no HUD)."""
    out = []
    for i, (seat_name, position, exit_offset) in enumerate(seats):
        out += [g for g, _ in guns.get(i, [])]
        out.append(seat(seat_name, position, exit_offset, kind=kind(i in guns), enclosed=enclosed,
                        hud="/HUD" if i == hud_seat else None, weapons=[w for _, w in guns.get(i, [])]))
    return out


def flight_guides():
    """The cockpit's guides in front of the pilot: a marker turned along the flight path, a horizon
    that keeps the craft's pitch and heading without its roll, and one that keeps the heading only."""
    return obj("Flight Guides", (0, 1.6, 1.2), children=[
        obj("Heading Guide", components=[{"type": "HeadingGuide"}]),
        obj("Roll Guide", components=[{"type": "RollGuide"}]),
        obj("Pitch Roll Guide", components=[{"type": "PitchRollGuide"}])])


def document(template, kind, fields, body, collider, children):
    doc = obj(template, components=[{"type": kind, "fields": fields}, {"type": "Rigidbody", "fields": body},
                                    collider, audio()], children=children)
    del doc["transform"]
    return doc


def audio():
    return {"type": "AudioSource", "fields": {"loop": True, "playOnAwake": False, "spatialBlend": 1, "volume": 0.8}}


def helicopter(template, name, rgb, seats, health, length, rotor_force, manouverability, ai_type, guns, extras=()):
    """seats: (name, position, exit offset) with the pilot first; guns: seat index -> [(object,
    weapon path)]."""
    fields = vehicle_fields(name, [s[0] for s in seats], health, AIR, (3.0, length), 1.3, True, ai_type)
    fields.update({"rotorForce": rotor_force, "manouverability": manouverability})
    fuselage = (2.0, 1.7, length * 0.55)
    children = [
        part("Fuselage", "Cube", (0, 1.3, 0), fuselage, rgb),
        part("Canopy", "Sphere", (0, 1.6, length * 0.22), (1.6, 1.2, 1.8), (0.2, 0.3, 0.35)),
        part("Tail Boom", "Cube", (0, 1.6, -length * 0.45), (0.4, 0.4, length * 0.45), rgb),
        part("Tail Fin", "Cube", (0, 2.2, -length * 0.68), (0.15, 1.2, 0.8), rgb),
        part("Skid L", "Cube", (-0.9, 0.0, 0), (0.15, 0.3, length * 0.45), (0.15, 0.15, 0.15),
             components=[box((0, 0, 0), (1, 1, 1))]),
        part("Skid R", "Cube", (0.9, 0.0, 0), (0.15, 0.3, length * 0.45), (0.15, 0.15, 0.15),
             components=[box((0, 0, 0), (1, 1, 1))]),
        obj("Main Rotor", (0, 2.4, 0), components=[{"type": "Rotor", "fields": {"rotationSpeed": vec(0, 1000, 0)}}],
            children=[part("Blade A", "Cube", (0, 0, 0), (length * 0.9, 0.05, 0.35), (0.1, 0.1, 0.1)),
                      part("Blade B", "Cube", (0, 0, 0), (0.35, 0.05, length * 0.9), (0.1, 0.1, 0.1))]),
        obj("Tail Rotor", (0.3, 1.8, -length * 0.68),
            components=[{"type": "Rotor", "fields": {"rotationSpeed": vec(1000, 0, 0)}}],
            children=[part("Blade", "Cube", (0, 0, 0), (0.05, 1.4, 0.2), (0.1, 0.1, 0.1))]),
        obj("Stick", (0, 0.9, length * 0.2),
            components=model("Cube", (0.1, 0.1, 0.1)) + [{"type": "Joystick", "fields": {
                "vehicleInputType": HELICOPTER_INPUT, "driverSeat": "/" + seats[0][0]}}]),
        obj("Lock Point", (0, 1.3, 0)),
        hud("HelicopterHud", [("horizontalSpeedText", "Speed"), ("verticalSpeedText", "Climb"),
                              ("altitudeText", "Altitude")],
            [("autoHover", "Auto Hover"), ("countermeasureIndicator", "Flares")]),
        exhaust((0, 2.1, -length * 0.2), 12),
        flare_lamp((seats[0][1][0] + 0.25, seats[0][1][1] - 0.2, seats[0][1][2] + 0.6)),
    ]
    children += crew(seats, guns) + effects(1.5) + [flight_guides()] + list(extras)
    return document(template, "Helicopter", fields, {"mass": 2500.0, "drag": 0.4, "angularDrag": 2.5},
                    box((0, 1.3, 0), fuselage), children)


LIFT = {"keys": [{"time": -90, "value": 0}, {"time": -25, "value": -0.5}, {"time": -10, "value": 0.0},
                 {"time": 0, "value": 0.4}, {"time": 15, "value": 1.0}, {"time": 25, "value": 0.5},
                 {"time": 90, "value": 0}]}
CONTROL = {"keys": [{"time": -90, "value": 0.2}, {"time": -20, "value": 1.0}, {"time": 20, "value": 1.0},
                    {"time": 40, "value": 0.4}, {"time": 90, "value": 0.2}]}


def plane(template, name, rgb, seats, health, length, span, thrust, sensitivity, base_lift, guns, extras=()):
    fields = vehicle_fields(name, [s[0] for s in seats], health, AIR_FAST, (span, length), 1.4, True)
    fields.update({
        "liftVsAngleOfAttack": LIFT, "controlVsAngleOfAttack": CONTROL, "thruster": "/Thruster", "baseLift": base_lift,
        "acceleration": thrust[0], "accelerationThrottleUp": thrust[1], "accelerationThrottleDown": thrust[2],
        "pitchSensitivity": sensitivity[0], "yawSensitivity": sensitivity[1], "rollSensitivity": sensitivity[2],
        "landingGearActivationObjects": ["/Gear Nose", "/Gear L", "/Gear R"],
    })
    fuselage = (1.4, 1.4, length)
    pilot = "/" + seats[0][0]

    def surface(surface_name, position, scale, weights, rotation):
        return part(surface_name, "Cube", position, scale, rgb, components=[{"type": "ControlSurface", "fields": {
            "vehicleInputType": PLANE_INPUT, "seat": pilot, "input": weights, "rotation": vec(*rotation)}}])

    def gear(gear_name, position):
        return obj(gear_name, position, children=[
            part("Wheel", "Sphere", (0, 0, 0), (0.6, 0.6, 0.6), (0.1, 0.1, 0.1),
                 components=[{"type": "SphereCollider", "fields": {"radius": 0.5, "material": NO_FRICTION}}])])

    children = [
        part("Fuselage", "Cube", (0, 1.5, 0), fuselage, rgb),
        part("Canopy", "Sphere", (0, 2.2, length * 0.25), (0.9, 0.7, 2.0), (0.2, 0.3, 0.35)),
        part("Wing", "Cube", (0, 1.4, 0), (span, 0.15, 2.4), rgb),
        part("Tail Plane", "Cube", (0, 1.6, -length * 0.45), (span * 0.4, 0.1, 1.2), rgb),
        surface("Aileron L", (-span * 0.35, 1.4, -1.3), (span * 0.25, 0.08, 0.4), {"x": 0, "y": 0, "z": 1, "w": 0},
                (20, 0, 0)),
        surface("Aileron R", (span * 0.35, 1.4, -1.3), (span * 0.25, 0.08, 0.4), {"x": 0, "y": 0, "z": -1, "w": 0},
                (20, 0, 0)),
        surface("Elevator", (0, 1.6, -length * 0.5 - 0.6), (span * 0.4, 0.06, 0.4), {"x": 0, "y": 0, "z": 0, "w": 1},
                (25, 0, 0)),
        surface("Rudder", (0, 2.6, -length * 0.5), (0.1, 1.6, 0.8), {"x": 1, "y": 0, "z": 0, "w": 0}, (0, 25, 0)),
        gear("Gear Nose", (0, 0.5, length * 0.35)),
        gear("Gear L", (-1.2, 0.5, -0.5)),
        gear("Gear R", (1.2, 0.5, -0.5)),
        obj("Thruster", (0, 1.5, -length * 0.5)),
        obj("Stick", (0, 1.3, length * 0.3),
            components=model("Cube", (0.1, 0.1, 0.1)) + [{"type": "Joystick", "fields": {
                "vehicleInputType": PLANE_INPUT, "driverSeat": pilot}}]),
        obj("Lock Point", (0, 1.5, 0)),
        hud("PlaneHud", [("speedLabel", "Speed"), ("altitudeLabel", "Altitude")],
            [("gearIndicator", "Gear"), ("airbrakeIndicator", "Airbrake"), ("countermeasureIndicator", "Flares")]),
        exhaust((0, 1.5, -length * 0.5 - 0.3), 20),
        flare_lamp((seats[0][1][0] + 0.3, seats[0][1][1] - 0.25, seats[0][1][2] + 0.6)),
        obj("Keel Point", (0, 2.6, -length * 0.5)),
    ]
    children += crew(seats, guns) + effects(1.5) + [flight_guides()] + list(extras)
    doc = document(template, "Plane", fields, {"mass": 6000.0, "drag": 0.15, "angularDrag": 2.0},
                   box((0, 1.5, 0), fuselage), children)
    # The airframe's drag grows with speed along each axis (most sideways), and the fin pushes
    # against sideslip and sink at the tail, which keeps the nose along the flight path.
    doc["components"] += [
        {"type": "AircraftDrag", "fields": {
            "forwardDragGain": 0.0005, "sideDragGain": 0.01, "upDragGain": 0.005,
            "forwardAngularDragGain": 0.005, "sideAngularDragGain": 0.01, "upAngularDragGain": 0.01}},
        {"type": "DirectionalDragForce", "fields": {
            "forwardDrag": 0.0, "sideDrag": 0.3, "upwardsDrag": 0.05, "forceApplyPoint": "/Keel Point"}}]
    return doc


def boat(template, name, rgb, seats, health, length, width, speed, turn, armored, guns):
    fields = vehicle_fields(name, [s[0] for s in seats], health, UNARMORED, (width, length), 1.0, False)
    floats = [("Float FL", (-width * 0.35, 0, length * 0.35)), ("Float FR", (width * 0.35, 0, length * 0.35)),
              ("Float L", (-width * 0.4, 0, 0)), ("Float R", (width * 0.4, 0, 0)),
              ("Float RL", (-width * 0.35, 0, -length * 0.35)), ("Float RR", (width * 0.35, 0, -length * 0.35))]
    fields.update({"speed": speed, "turnSpeed": turn, "stability": 0.6,
                   "floatingSamplers": ["/" + f for f, _ in floats]})
    if armored:
        fields["armorDamagedBy"] = 1
    hull = (width, 0.9, length)
    children = [
        part("Hull", "Cube", (0, 0.35, 0), hull, rgb),
        part("Bow", "Cube", (0, 0.45, length * 0.5), (width * 0.7, 0.7, 1.2), rgb, rotation=(0, 45, 0)),
        part("Console", "Cube", (0, 1.2, 0), (1.0, 0.8, 0.8), (0.2, 0.2, 0.2)),
        obj("Planing", (0, 0.6, 0), components=[{"type": "WaterPlaning", "fields": {
            "width": width * 0.5, "height": 0.6, "speedThreshold": 7.0, "accelerationPerSpeed": 0.6}}]),
        obj("Lock Point", (0, 1.0, 0)),
    ]
    children += [obj(f, p) for f, p in floats]
    # A gunner works the seat's gun; the others may use their own weapons.
    children += crew(seats, guns, hud_seat=None, kind=lambda armed: FREELOOK_UNARMED if armed else FREELOOK_ARMED,
                     enclosed=False) + effects(1.0)
    return document(template, "Boat", fields, {"mass": 1500.0, "drag": 1.2, "angularDrag": 2.0},
                    box((0, 0.35, 0), hull), children)


TEMPLATE_FILES = {
    "attack_helicopter.json": helicopter(
        "Attack Helicopter", "ATTACK HELICOPTER", (0.3, 0.33, 0.25),
        [("Pilot Seat", (0, 1.6, 0.6), (-2.0, -1.5, 0)), ("Gunner Seat", (0, 1.6, 1.8), (2.0, -1.5, 0))],
        1800, 11.0, 5.5, 1.2, 0,
        {0: [rocket_pod("Rocket Pod L", (-1.4, 1.0, 0.5), ROCKETS, (0.12, 0.12, 0.12), rotation=(3, 0, 0)),
             rocket_pod("Rocket Pod R", (1.4, 1.0, 0.5), ROCKETS, (0.12, 0.12, 0.12), rotation=(3, 0, 0))],
         # The gunner's chin gun, and the lock-on missiles under the nose, fired along it: a bot
         # gunner takes them against vehicles and aircraft, the gun against soldiers.
         # The chin gun looks down: from 15 degrees up to 60 down (its rest is the middle, and the
         # bots engage what lies within 60 degrees of it).
         1: [turret_gun("Chin Gun", (0, 0.35, 3.3), MACHINE_GUN, (0.12, 0.12, 0.12), yaw_clamp=(-110, 110),
                        pitch_clamp=(-15, 60)),
             weapon_part(air_missile_pod(), (0, 0.5, 2.4))]},
        [weapon_sights((0, 2.1, 2.5), "Gunner Seat", ["Gun Sight", "Missile Sight"])]),
    "transport_helicopter.json": helicopter(
        "Transport Helicopter", "TRANSPORT HELICOPTER", (0.28, 0.35, 0.3),
        [("Pilot Seat", (-0.4, 1.6, 1.8), (-2.0, -1.5, 0)), ("Copilot Seat", (0.4, 1.6, 1.8), (2.0, -1.5, 0)),
         ("Passenger Seat 1", (-0.5, 1.4, 0.2), (-2.0, -1.4, 0)), ("Passenger Seat 2", (0.5, 1.4, 0.2), (2.0, -1.4, 0)),
         ("Passenger Seat 3", (-0.5, 1.4, -1.0), (-2.0, -1.4, 0)), ("Passenger Seat 4", (0.5, 1.4, -1.0), (2.0, -1.4, 0))],
        1500, 14.0, 5.0, 0.9, 2,
        {2: [turret_gun("Door Gun L", (-1.2, 1.2, 0.2), MACHINE_GUN, (0.12, 0.12, 0.12), yaw_clamp=(-160, -20))],
         3: [turret_gun("Door Gun R", (1.2, 1.2, 0.2), MACHINE_GUN, (0.12, 0.12, 0.12), yaw_clamp=(20, 160))]}),
    "attack_plane.json": plane(
        "Attack Plane", "FIGHTER", (0.45, 0.47, 0.5),
        [("Pilot Seat", (0, 2.0, 1.8), (-3.0, -2.0, 0))], 1200, 11.0, 10.0, (10.0, 14.0, 8.0), (1.0, 0.5, 1.0), 0.6,
        {0: [fixed_gun("Cannon", (0.5, 1.3, 5.0), CANNON, (0.12, 0.12, 0.12), range_=800),
             rocket_pod("Wing Rockets", (0, 1.1, 0.8), ROCKETS, (0.12, 0.12, 0.12), range_=600)]},
        [weapon_sights((0, 2.45, 2.4), "Pilot Seat", ["Gun Sight", "Rocket Sight"])]),
    "bomber_plane.json": plane(
        "Bomber Plane", "BOMBER", (0.35, 0.38, 0.3),
        [("Pilot Seat", (0, 2.0, 3.0), (-4.0, -2.0, 0)), ("Bombardier Seat", (0, 1.6, 4.5), (4.0, -1.6, 0))],
        2000, 16.0, 18.0, (9.0, 11.0, 7.0), (0.7, 0.35, 0.6), 0.8,
        {1: [fixed_gun("Bomb Bay", (0, 0.6, 0), BOMBS, (0.12, 0.12, 0.12), rotation=(90, 0, 0), range_=1000)]}),
    "rhib.json": boat(
        "Rhib", "RHIB", (0.2, 0.2, 0.22),
        [("Driver Seat", (0, 1.2, -0.6), (-2.0, 0.5, 0)), ("Passenger Seat 1", (-0.5, 1.0, 1.0), (-2.0, 0.5, 0)),
         ("Passenger Seat 2", (0.5, 1.0, 1.0), (2.0, 0.5, 0))], 800, 6.0, 2.4, 18.0, 2.5, False,
        {1: [turret_gun("Bow Gun", (-0.5, 0.9, 2.0), MACHINE_GUN, (0.12, 0.12, 0.12), yaw_clamp=(-120, 120))]}),
    "attack_boat.json": boat(
        "Attack Boat", "ATTACK BOAT", (0.3, 0.34, 0.38),
        [("Driver Seat", (0, 1.3, -0.5), (-2.5, 0.5, 0)), ("Gunner Seat", (0, 1.3, 2.2), (2.5, 0.5, 0)),
         ("Passenger Seat", (0, 1.1, -2.2), (2.5, 0.5, 0))], 1500, 9.0, 3.2, 14.0, 1.8, True,
        {1: [turret_gun("Deck Gun", (0, 1.0, 2.9), MACHINE_GUN, (0.12, 0.12, 0.12), yaw_clamp=(-150, 150))]}),
}


def main():
    for file_name, doc in TEMPLATE_FILES.items():
        with open(os.path.join(TEMPLATES, file_name), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
