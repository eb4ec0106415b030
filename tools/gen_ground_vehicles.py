#!/usr/bin/env python3
"""Writes the built-in ground vehicle and turret templates into content/templates/vehicles/:
the jeep and the armed jeep (arcade cars on ray-cast wheels), the amphibious APC with a
stabilised gun, the skid-steer tank on wheel colliders with its turret on joints, and the mounted
machine gun, anti-tank and mortar turrets, plus the mortar's shell, and the walker that its animation moves (with its animator document in
content/animators/walker.json).

Each is low-poly, built from primitives: an olive body, dark wheels and guns, and a team marker
above it (a red and a blue ball, the owner's shown); the tank also carries a team light. Every
vehicle has its seats, its seat weapons and its engine sound record.

Run from the repository root: tools/gen_ground_vehicles.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "content", "templates", "vehicles")
VEHICLE_LAYER = 12
OLIVE = (0.34, 0.4, 0.26)
SAND = (0.62, 0.56, 0.4)
DARK = (0.12, 0.12, 0.13)
STEEL = (0.3, 0.32, 0.33)
RED, BLUE = (0.85, 0.15, 0.12), (0.15, 0.35, 0.9)


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def colour(c, a=1.0):
    return {"r": c[0], "g": c[1], "b": c[2], "a": a}


def node(name, pos=(0, 0, 0), rot=None, scale=None, components=None, children=None, layer=VEHICLE_LAYER):
    t = {"position": v3(*pos)}
    if rot:
        t["rotation"] = v3(*rot)
    if scale:
        t["scale"] = v3(*scale)
    n = {"name": name, "layer": layer, "transform": t, "components": components or []}
    if children:
        n["children"] = children
    return n


def model(primitive, c):
    return [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "PrimitiveModel", "fields": {"primitive": primitive, "color": colour(c)}}]


def part(name, primitive, pos, scale, c, rot=None, children=None):
    return node(name, pos, rot, scale, model(primitive, c), children)


def particles(name, pos, lifetime, speed, size, c, rate, loop=True, duration=5.0):
    return node(name, pos, (-90, 0, 0), components=[{"type": "ParticleSystem", "fields": {
        "playOnAwake": False, "loop": loop, "duration": duration, "startLifetime": lifetime, "startSpeed": speed,
        "startSize": size, "startColor": colour(c[:3], c[3]), "rateOverTime": rate, "simulationSpace": 1,
        "shapeAngle": 15, "maxParticles": 200}}])


def common_parts(height, length):
    """Team marker, smoke, fire, explosion, block sensor and lock point."""
    return [
        node("Team Arrow", (0, height + 1.5, 0), children=[
            part("Vorn Arrow", "Sphere", (0, 0, 0), (0.4, 0.4, 0.4), RED),
            part("Eagle Arrow", "Sphere", (0, 0, 0), (0.4, 0.4, 0.4), BLUE)]),
        particles("Smoke", (0, height * 0.8, length * 0.3), 2.0, 1.5, 1.2, (0.25, 0.25, 0.25, 0.6), 8),
        particles("Fire", (0, height * 0.75, length * 0.3), 2.0, 2.0, 0.8, (1.0, 0.45, 0.1, 0.9), 20),
        particles("Explosion", (0, height * 0.5, 0), 2.0, 8.0, 2.0, (1.0, 0.6, 0.2, 1.0), 150, False, 1.0),
        node("Block Sensor", (0, height * 0.5, length * 0.5 + 0.5), scale=(2.0, 1.0, 1.0)),
        node("Lock Point", (0, height * 0.6, 0)),
    ]


def vehicle_fields(name, seats, target_type, health, avoidance, **extra):
    fields = {
        "name": name, "seats": [f"/{s}" for s in seats], "targetType": target_type, "maxHealth": health,
        "avoidanceSize": {"x": avoidance[0], "y": avoidance[1]}, "pathingRadius": max(avoidance) * 0.55,
        "blockSensor": "/Block Sensor", "targetLockPoint": "/Lock Point", "m_Jiantou": "/Team Arrow",
        "smokeParticles": "/Smoke", "fireParticles": "/Fire", "deathParticles": "/Explosion",
        "engine": {"powerGainSpeed": 1.0, "pitchGainSpeed": 1.0, "throttleGainSpeed": 2.0},
    }
    fields.update(extra)
    return fields


def seat_camera(name, pos, look):
    # A seat's own camera, off until the seated player looks through it; its look component moves
    # it after every other update, and its field of view is the options' vehicle one.
    camera = {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.05, "depth": 1}, "enabled": False}
    return node(name, pos, components=[camera, {"type": look}, {"type": "VehicleFov"}])


# Where the third-person seat camera stands, from the seat: behind and above the vehicle.
THIRD_PERSON_OFFSET = (0, 2.2, -6.5)


def seat(name, pos, exit_offset, weapons=(), seat_type=0, enclosed=False, children=None, third_person=False,
         own_camera=False, hud=None):
    fields = {"type": seat_type, "animation": 0, "enclosed": enclosed, "exitOffset": v3(*exit_offset),
              "maxOccupantBalance": 200}
    if weapons:
        fields["weapons"] = list(weapons)
    if hud:
        fields["hud"] = hud
    children = list(children or [])
    if own_camera:
        camera = seat_camera("Seat Camera", (0, 0.55, 0.35), "FirstPersonCameraLook")
        if weapons:
            # A gunner's view shows the kick of the seated player's shots.
            camera["components"].append({"type": "PlayerRecoilCamera", "fields": {"activePlayerSeat": f"/{name}"}})
        children.append(camera)
        fields["camera"] = f"/{name}/Seat Camera"
    if third_person:
        children.append(seat_camera("Third Person Camera", THIRD_PERSON_OFFSET, "ThirdPersonCameraLook"))
        fields["thirdPersonCamera"] = f"/{name}/Third Person Camera"
    children = children or None
    # The box the player looks at to take the seat (the seat moves its own object to the seat
    # layer): a trigger, so it never pushes anything.
    use_box = {"type": "BoxCollider", "fields": {"isTrigger": True, "center": v3(0, 0, 0), "size": v3(0.9, 1.2, 0.9)}}
    return node(name, pos, components=[{"type": "Seat", "fields": fields}, use_box], children=children)


def engine_audio(volume=0.8):
    return {"type": "AudioSource", "fields": {"loop": True, "playOnAwake": False, "spatialBlend": 1, "volume": volume}}


def gun_configuration(ammo, cooldown, projectile, muzzles, effective_range, auto=True, **extra):
    c = {"auto": auto, "ammo": ammo, "spareAmmo": -2, "reloadTime": 3.0, "cooldown": cooldown, "unholsterTime": 0.3,
         "kickback": 0.0, "randomKick": 0.0, "spread": 0.01, "effInfantry": "Preferred", "effInfantryGroup": "Preferred",
         "effUnarmored": "Yes", "effectiveRange": effective_range, "projectilePrefab": projectile, "muzzles": muzzles}
    c.update(extra)
    return c


# A seat weapon that is no weapon: the bots never take it against anything.
NOT_A_WEAPON = {k: "No" for k in ("effInfantry", "effInfantryGroup", "effUnarmored", "effArmored", "effAir",
                                  "effAirFastMover")}


def horn(pos):
    """The driver's horn: a seat weapon whose shot sounds it (and, being loud, marks the driver on
    the minimap for a while); it never runs out."""
    return node("Horn", pos, components=[
        {"type": "AudioSource", "fields": {"clip": "vehicles/horn", "loop": False, "playOnAwake": False,
                                           "spatialBlend": 1, "volume": 1.0}},
        {"type": "CarHorn", "fields": {"configuration": {
            "auto": False, "ammo": -1, "spareAmmo": -2, "cooldown": 0.8, "unholsterTime": 0.0, "loud": True,
            "muzzles": ["/Horn"], **NOT_A_WEAPON}, "vehicleRigidbodyRecoilForce": 0.0}}])


def repair_kit(pos):
    """The driver's repair kit: a seat weapon whose shot mends the vehicle by 100, at most once
    every 10 s; it never runs out."""
    return node("Repair Kit", pos, components=[
        {"type": "AudioSource", "fields": {"clip": "ui/heal", "loop": False, "playOnAwake": False, "spatialBlend": 1}},
        {"type": "AutoRepairVehicleWeapon", "fields": {"repairAmount": 100, "configuration": {
            "auto": False, "ammo": -1, "spareAmmo": -2, "cooldown": 10.0, "unholsterTime": 0.3,
            "muzzles": ["/Repair Kit"], **NOT_A_WEAPON}, "vehicleRigidbodyRecoilForce": 0.0}}])


def wheel(name, pos, radius, suspension=0.5, steer_angle=20.0):
    """A ray-cast wheel: the wheel object, its model (turned and spun) and the tyre inside."""
    return node(name, pos, components=[{"type": "CarWheel", "fields": {
        "suspensionHeight": suspension, "wheelRadius": radius, "suspensionAcceleration": 10,
        "suspensionDrag": 300, "wheelModel": f"/{name}/Model", "turnAngle": steer_angle if pos[2] > 0 else 0}}],
        children=[node("Model", children=[part("Tyre", "Cylinder", (0, 0, 0), (radius * 2, 0.14, radius * 2), DARK,
                                               rot=(0, 0, 90))])])


def arcade_car(name, label, paint, seats, weapon_parts=(), extra_fields=None, length=4.0, width=1.8, mass=1400,
               health=1000, body_height=0.7, roof=True):
    # The wheels hold the body up: at rest each ray reaches 0.68 m of its 0.9 m, so the root stays
    # at ground height with the tyres touching it.
    wx, wz, r = width / 2 - 0.05, length / 2 - 0.6, 0.4
    wheels = [wheel(f"Wheel {n}", (sx * wx, 0.18, sz * wz), r) for n, sx, sz in
              (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1))]
    body = [part("Body", "Cube", (0, 0.55 + body_height / 2, 0), (width, body_height, length), paint),
            part("Bonnet", "Cube", (0, 0.55 + body_height + 0.05, length * 0.3), (width * 0.9, 0.1, length * 0.3), paint),
            part("Windscreen", "Cube", (0, 0.55 + body_height + 0.3, length * 0.1), (width * 0.85, 0.5, 0.06), DARK)]
    if roof:
        body.append(part("Roll Bar", "Cube", (0, 0.55 + body_height + 0.55, -length * 0.2), (width * 0.9, 0.08, 0.08), DARK))
    fields = vehicle_fields(label, [s["name"] for s in seats], "Unarmored", health, (width + 0.2, length + 0.5),
                            ramSize=v3(width / 2, 0.5, 0.3), ramOffset=v3(0, 0.9, length / 2 + 0.1),
                            acceleration=8, topSpeed=16, speedTurnTorque=0.25, baseTurnTorque=2.5, extraStability=0.4,
                            groundSteeringDrag=1.0)
    fields.update(extra_fields or {})
    return {"name": name, "layer": VEHICLE_LAYER, "components": [
        {"type": "ArcadeCar", "fields": fields},
        {"type": "Rigidbody", "fields": {"mass": mass}},
        {"type": "BoxCollider", "fields": {"center": v3(0, 0.55 + body_height / 2, 0), "size": v3(width, body_height, length)}},
        engine_audio()],
        "children": body + wheels + list(weapon_parts) + seats + common_parts(0.55 + body_height, length) +
        [dashboard(body_height)] + steering(body_height, wx, wz, r)}


def steering(body_height, wx, wz, radius):
    """The steering wheel turns three times as far as the front wheels; the front mudguards ride up
    and down with the left front wheel's suspension."""
    column = node("Steering Column", (-0.45, 0.55 + body_height + 0.15, 0.35), (-60, 0, 0), children=[
        node("Steering Wheel", components=[{"type": "InheritDeltaRotation", "fields": {
            "target": "/Wheel FL/Model", "multiplier": v3(0, 3, 0)}}],
            children=[part("Rim", "Cylinder", (0, 0, 0), (0.38, 0.02, 0.38), DARK)])])
    guards = [node(f"Mudguard {n}", (sx * wx, 0.18, wz), components=[{"type": "InheritDeltaPosition", "fields": {
        "target": "/Wheel FL", "multiplier": v3(0, 1, 0)}}],
        children=[part("Guard", "Cube", (0, radius + 0.08, 0), (0.3, 0.04, radius * 2.2), DARK)])
        for n, sx in (("FL", -1), ("FR", 1))]
    return [column] + guards


def dashboard(body_height):
    """The driver's read-outs behind the windscreen: the speed in km/h and the gear."""
    def dial(name, x, component):
        return node(name, (x, 0, 0), components=[
            {"type": "Text", "fields": {"text": "0", "fontSize": 24, "color": colour((0.3, 1.0, 0.4))}}, component])
    # The gear lever beside the driver leans 30 degrees forward in the forward gear.
    lever = node("Gear Lever", (0.35, -0.25, -0.3), components=[
        {"type": "Shifter", "fields": {"shiftForwardRotation": v3(30, 0, 0), "shiftSpeed": 5}}],
        children=[part("Stick", "Cylinder", (0, 0.12, 0), (0.04, 0.12, 0.04), DARK),
                  part("Knob", "Sphere", (0, 0.25, 0), (0.08, 0.08, 0.08), DARK)])
    return node("Dashboard", (-0.45, 0.55 + body_height + 0.1, 0.5), children=[
        dial("Speed Dial", -0.1, {"type": "Speedometer", "fields": {"target": "/", "multiplier": 3.6}}),
        dial("Gear Dial", 0.1, {"type": "GearIndicator", "fields": {"car": "/", "neutral": "N", "forward": "D",
                                                                   "reverse": "R"}}),
        lever])


def turret_gun(kind, name, pos, clamp_x, clamp_y, configuration, barrel_length=1.2, barrel=0.12, stabilised=False,
               seat_name=None, extra=None):
    """A bearing joint (yaw), a pitch joint with the gun and its muzzle."""
    fields = {"bearingTransform": f"/{name}", "pitchTransform": f"/{name}/Pitch", "configuration": configuration,
              "clampX": {"enabled": clamp_x is not None, "min": (clamp_x or (0, 0))[0], "max": (clamp_x or (0, 0))[1]},
              "clampY": {"enabled": True, "min": clamp_y[0], "max": clamp_y[1]}, "vehicleRigidbodyRecoilForce": 0.02}
    fields.update(extra or {})
    return node(name, pos, components=[], children=[
        part("Mount", "Cylinder", (0, 0.1, 0), (0.35, 0.1, 0.35), STEEL),
        node("Pitch", (0, 0.3, 0), components=[{"type": "AudioSource", "fields": {"loop": True, "playOnAwake": False}},
                                               {"type": kind, "fields": fields}], children=[
            part("Receiver", "Cube", (0, 0, 0.1), (0.25, 0.25, 0.5), DARK),
            part("Barrel", "Cylinder", (0, 0, 0.35 + barrel_length / 2), (barrel, barrel_length / 2, barrel), DARK,
                 rot=(90, 0, 0)),
            node("Muzzle", (0, 0, 0.35 + barrel_length))])])


def mg_configuration(muzzle):
    return gun_configuration(200, 0.08, "Rifle Bullet", [muzzle], 350, kickback=0.2, randomKick=0.2,
                             effArmored="No", effAir="Yes")


def jeep():
    seats = [seat("Driver Seat", (-0.45, 1.1, 0.0), (-1.6, -1.1, 0), weapons=["/Horn"], third_person=True),
             seat("Passenger Seat", (0.45, 1.1, 0.0), (1.6, -1.1, 0), seat_type=3),
             seat("Rear Seat L", (-0.45, 1.15, -1.1), (-1.6, -1.15, 0), seat_type=3),
             seat("Rear Seat R", (0.45, 1.15, -1.1), (1.6, -1.15, 0), seat_type=3)]
    return arcade_car("Jeep", "JEEP", OLIVE, seats, [horn((0, 0.9, 1.9))], extra_fields={"aiType": 0})


def armed_jeep():
    gun = turret_gun("MountedTurret", "Gun Mount", (0, 1.45, -0.9), None, (-40, 15), mg_configuration("/Gun Mount/Pitch/Muzzle"))
    seats = [seat("Driver Seat", (-0.45, 1.1, 0.2), (-1.6, -1.1, 0), weapons=["/Horn"], third_person=True),
             seat("Gunner Seat", (0, 1.35, -1.3), (-1.6, -1.35, 0), weapons=["/Gun Mount/Pitch"], seat_type=1),
             seat("Passenger Seat", (0.45, 1.1, 0.2), (1.6, -1.1, 0), seat_type=3)]
    return arcade_car("Jeep Machine Gun", "ARMED JEEP", OLIVE, seats, [gun, horn((0, 0.9, 1.9))], {"aiType": 1})


def apc():
    gun = turret_gun("MountedStabilizedTurret", "Turret", (0, 2.05, 0.3), None, (-45, 10),
                     gun_configuration(60, 0.25, "Flak Shell", ["/Turret/Pitch/Muzzle"], 400, effArmored="Yes",
                                       effAir="Yes", kickback=0.5),
                     barrel_length=1.6, barrel=0.14, extra={
                         "clampNotch": [{"type": "AffectMax", "bearingAngle": 180, "notchWidth": 25,
                                         "notchSlopeWidth": 15, "notchHeight": 10}],
                         "useMaxTurnSpeed": True, "maxTurnSpeed": 90, "useSpring": True})
    gun["children"].insert(0, part("Turret Body", "Cube", (0, 0.15, 0), (1.1, 0.4, 1.3), SAND))
    seats = [seat("Driver Seat", (-0.5, 1.3, 1.4), (-2.0, -1.3, 0), seat_type=2, enclosed=True, third_person=True),
             seat("Gunner Seat", (0, 1.6, 0.3), (-2.0, -1.6, 0), weapons=["/Turret/Pitch"], seat_type=2, enclosed=True,
                  hud="/Gunner HUD")] + [
        seat(f"Troop Seat {i + 1}", (sx * 0.5, 1.3, -0.4 - 0.8 * row), (sx * 2.0, -1.3, 0), enclosed=True)
        for i, (sx, row) in enumerate(((-1, 0), (1, 0), (-1, 1), (1, 1)))]
    car = arcade_car("APC", "APC", SAND, seats, [gun], {
        "aiType": 2, "isAmphibious": True, "targetType": "Armored", "armorDamagedBy": "HeavyArms",
        "smallArmsMultiplier": 0.0, "acceleration": 6, "topSpeed": 12, "burnTime": 6}, length=5.2, width=2.4,
        mass=9000, health=2200, body_height=1.1, roof=False)
    car["components"].append({"type": "FloatingRigidbody"})
    car["children"].append(aim_panel("Gunner HUD", "/Turret/Pitch"))
    return car


def aim_panel(name, turret):
    """A gunner's HUD: a panel at the lower right of the screen whose dot shows where the
    stabilised turret's joints point within their limits (left to right the bearing, bottom to top
    the pitch)."""
    def rect(anchor_min, anchor_max, position, size, pivot=None):
        f = {"anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
             "anchoredPosition": {"x": position[0], "y": position[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}
        if pivot:
            f["pivot"] = {"x": pivot[0], "y": pivot[1]}
        return {"type": "RectTransform", "fields": f}
    dot = node("Aim Dot", components=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10)),
        {"type": "Image", "fields": {"color": colour((0.3, 1.0, 0.4))}},
        {"type": "MountedStabilizedTurretUIAimIndicator", "fields": {"turret": turret}}])
    panel = node("Aim Panel", components=[
        rect((1, 0), (1, 0), (-120, 100), (160, 100)),
        {"type": "Image", "fields": {"color": colour((0.1, 0.2, 0.12), 0.5)}}], children=[dot])
    hud = node("Gunner HUD", components=[{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 20}}],
               children=[panel])
    hud["active"] = False
    return hud


def saloon():
    """A saloon car on four wheel colliders (the wheel-collider drive model): the back wheels
    drive, the front wheels steer; the tyres are models under their colliders."""
    length, width, body_height = 4.2, 1.8, 0.6
    wheel_fields = {"radius": 0.36, "mass": 20, "suspensionDistance": 0.25,
                    "suspensionSpring": {"spring": 35000, "damper": 4500, "targetPosition": 0.5}}
    wheels, drive = [], []
    for n, sx, sz in (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)):
        wheels.append(node(f"Wheel {n}", (sx * (width / 2 - 0.1), 0.5, sz * 1.3),
                           components=[{"type": "WheelCollider", "fields": wheel_fields}],
                           children=[part("Tyre", "Cylinder", (0, 0, 0), (0.72, 0.12, 0.72), DARK, rot=(0, 0, 90))]))
        drive.append({"collider": f"/Wheel {n}", "motor": sz < 0, "steer": sz > 0})
    seats = [seat("Driver Seat", (-0.4, 1.0, 0.0), (-1.6, -1.0, 0), weapons=["/Horn"], third_person=True),
             seat("Passenger Seat", (0.4, 1.0, 0.0), (1.6, -1.0, 0), seat_type=3)]
    body = [part("Body", "Cube", (0, 0.55 + body_height / 2, 0), (width, body_height, length), SAND),
            part("Cabin", "Cube", (0, 0.55 + body_height + 0.3, -0.2), (width * 0.9, 0.6, length * 0.5), SAND),
            part("Windscreen", "Cube", (0, 0.55 + body_height + 0.3, length * 0.05 + 0.2), (width * 0.85, 0.5, 0.06), DARK)]
    fields = vehicle_fields("SALOON", [s["name"] for s in seats], "Unarmored", 900, (width + 0.2, length + 0.5),
                            ramSize=v3(width / 2, 0.5, 0.3), ramOffset=v3(0, 0.9, length / 2 + 0.1),
                            aiType=0, maxTorque=450, maxSteer=35, turningRadius=6, extraStability=0.4, wheels=drive)
    return {"name": "Saloon", "layer": VEHICLE_LAYER, "components": [
        {"type": "Car", "fields": fields},
        {"type": "Rigidbody", "fields": {"mass": 1200}},
        {"type": "BoxCollider", "fields": {"center": v3(0, 0.55 + body_height / 2, 0), "size": v3(width, body_height, length)}},
        engine_audio(),
        # The list of the car's wheel colliders.
        {"type": "UnlockWheels", "fields": {"wheels": [d["collider"] for d in drive]}}],
        "children": body + wheels + [horn((0, 0.8, 2.0))] + seats + common_parts(0.55 + body_height + 0.6, length)}


def tank():
    hull_h, length, width = 1.0, 6.0, 3.0
    wheel_fields = {"radius": 0.45, "mass": 80, "suspensionDistance": 0.3,
                    "suspensionSpring": {"spring": 400000, "damper": 40000, "targetPosition": 0.3},
                    # Tracks slide sideways as the tank turns on the spot.
                    "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1.0, "asymptoteSlip": 0.5,
                                         "asymptoteValue": 0.75, "stiffness": 0.6}}
    left, right = [], []
    for side, sx, out in (("L", -1, left), ("R", 1, right)):
        for i, z in enumerate((1.9, 1.1, 0.3, -0.5, -1.3, -2.1)):
            out.append(node(f"Wheel {side}{i}", (sx * (width / 2 - 0.35), 0.62, z),
                            components=[{"type": "WheelCollider", "fields": wheel_fields}]))
    cannon = node("Cannon", (0, 0.25, 0.9), components=[
        {"type": "Rigidbody", "fields": {"mass": 400}},
        {"type": "HingeJoint", "fields": {"connectedBody": "/Tower", "axis": v3(1, 0, 0), "useLimits": True,
                                          "limits": {"min": -20, "max": 8}, "useSpring": True,
                                          "spring": {"spring": 60000, "damper": 6000, "targetPosition": 0}}}],
        children=[part("Barrel", "Cylinder", (0, 0, 1.6), (0.22, 1.6, 0.22), OLIVE, rot=(90, 0, 0)),
                  node("Muzzle", (0, 0, 3.3))])
    # The barrel's model rides the seated gunner's recoil, along its own axes and without turning.
    cannon["children"][0]["components"].append({"type": "PlayerRecoilTransform", "fields": {
        "activePlayerSeat": "/Gunner Seat", "positionWeight": v3(1, 1, 1), "rotationWeight": v3(0, 0, 0)}})
    tower = node("Tower", (0, 2.15, -0.2), components=[
        {"type": "Rigidbody", "fields": {"mass": 3000}},
        {"type": "BoxCollider", "fields": {"center": v3(0, 0, 0), "size": v3(2.0, 0.7, 2.6)}},
        {"type": "ConfigurableJoint", "fields": {
            "connectedBody": "/", "axis": v3(1, 0, 0), "secondaryAxis": v3(0, 0, -1),
            "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
            "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Free",
            "rotationDriveMode": "XYAndZ",
            "angularXDrive": {"positionSpring": 4000000, "positionDamper": 400000}}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "TankTurret", "fields": {
            "towerJoint": "/Tower", "cannonJoint": "/Tower/Cannon", "cannonRenderer": "/Tower/Cannon/Barrel",
            "vehicleRigidbodyRecoilForce": 0.0,
            "configuration": gun_configuration(1, 4.0, "Rocket", ["/Tower/Cannon/Muzzle"], 500, auto=False,
                                               spareAmmo=-2, reloadTime=4.0, kickback=8000, randomKick=2000,
                                               effInfantry="Yes", effArmored="Preferred", effUnarmored="Preferred",
                                               spread=0.002)}}],
        children=[part("Tower Body", "Cube", (0, 0, 0), (2.0, 0.7, 2.6), OLIVE),
                  part("Hatch", "Cylinder", (0.4, 0.4, -0.4), (0.6, 0.08, 0.6), OLIVE),
                  part("Team Light", "Sphere", (-0.6, 0.42, -0.9), (0.25, 0.25, 0.25), (1, 1, 1)),
                  part("Team Light Low", "Cube", (-0.6, 0.42, -0.9), (0.22, 0.22, 0.22), (1, 1, 1)),
                  cannon])
    # The team light: the round lamp from the High quality setting up, a plain block below it.
    tower["components"].append({"type": "QualitySwitcher", "fields": {
        "hqLevel": 2, "hqObject": "/Tower/Team Light", "lqObject": "/Tower/Team Light Low"}})
    tower["components"].append({"type": "OwnerIndicator", "fields": {"indicatorRenderer": "/Tower/Team Light"}})
    def track(side, sx):
        # The belt's texture runs with the hull's forward speed; the links (a blend shape of the
        # link belt) move on one link per 0.3 m the track's side travels.
        t = part(f"Track {side}", "Cube", (sx * (width / 2 - 0.3), 0.7, 0), (0.6, 0.2, length), DARK, rot=(-90, 0, 0))
        t["components"].append({"type": "UvVehicleTrackScroll", "fields": {
            "targetMaterial": {"targetRenderer": f"/Track {side}"}, "speedAxis": v3(0, 0, 1), "offsetPerSpeed": {"x": 0, "y": 0.5}}})
        # (The links face the hull's forward: the track's box is turned on its side.)
        t.setdefault("children", []).append(node("Links", rot=(90, 0, 0), components=[
            {"type": "SkinnedMeshRenderer"},
            {"type": "GeometryTrack", "fields": {"renderer": f"/Track {side}/Links", "linkDistance": 0.3,
                                                 "vehicleRigidbody": "/"}}]))
        return t
    seats = [seat("Driver Seat", (-0.6, 1.4, 2.0), (-2.4, -1.4, 0), weapons=["/Repair Kit"], seat_type=2, enclosed=True,
                  third_person=True, own_camera=True),
             seat("Gunner Seat", (0, 1.9, -0.2), (-2.4, -1.9, -1), weapons=["/Tower"], seat_type=2, enclosed=True,
                  third_person=True, own_camera=True)]
    fields = vehicle_fields("TANK", ["Driver Seat", "Gunner Seat"], "Armored", 3000, (width + 0.4, length + 0.6),
                            armorDamagedBy="AntiTank", smallArmsMultiplier=0.0, heavyArmsMultiplier=0.1, burnTime=8,
                            ramSize=v3(width / 2, 0.6, 0.3), ramOffset=v3(0, 1.0, length / 2 + 0.1),
                            wheelCollidersLeft=[f"/Wheel L{i}" for i in range(6)],
                            wheelCollidersRight=[f"/Wheel R{i}" for i in range(6)],
                            tracksLeft="/Track L", tracksRight="/Track R", towerJoint="/Tower",
                            towerRigidbody="/Tower", ownerIndicator="/Tower", maxTorque=7000, extraStability=1.0,
                            autoDestroyOnKill=["/Tower/Hatch"], aiType=0)
    # The tower stays on the same team light as the hull's driver.
    return {"name": "Tank", "layer": VEHICLE_LAYER, "components": [
        {"type": "Tank", "fields": fields},
        {"type": "Rigidbody", "fields": {"mass": 24000, "angularDrag": 2.0}},
        {"type": "BoxCollider", "fields": {"center": v3(0, 1.3, 0), "size": v3(width, hull_h, length)}},
        engine_audio(1.0)],
        "children": [part("Hull", "Cube", (0, 1.3, 0), (width, hull_h, length), OLIVE),
                     part("Glacis", "Cube", (0, 1.55, length / 2 - 0.3), (width * 0.95, 0.4, 0.8), OLIVE, rot=(20, 0, 0)),
                     track("L", -1), track("R", 1), tower, repair_kit((-0.6, 1.2, 1.6)), turret_needle()] +
        fuel_drums(length) + left + right + seats + common_parts(2.6, length)}


def turret_needle():
    """The dial before the driver whose needle turns with the turret's bearing on the hull."""
    return node("Turret Dial", (-0.6, 1.75, 2.5), children=[
        part("Face", "Cylinder", (0, 0, 0.02), (0.2, 0.01, 0.2), DARK, rot=(90, 0, 0)),
        node("Needle", components=[{"type": "DeltaRotationIndicator", "fields": {
            "target": "/Tower", "relativeTo": "/", "targetRotationAxis": v3(0, 1, 0),
            "indicatorRotationAxis": v3(0, 0, 1)}}],
            children=[part("Pointer", "Cube", (0, 0.05, 0), (0.015, 0.1, 0.01), (1.0, 0.85, 0.2))])])


def fuel_drums(length):
    """Two fuel drums on the rear deck: hits on them go to the tank, and enough of them burst a
    drum, which falls off with the tank's velocity."""
    out = []
    for side, sx in (("L", -1), ("R", 1)):
        name = f"Fuel Drum {side}"
        pos = (sx * 0.8, 2.05, -length / 2 + 0.35)
        drum = part(name, "Cylinder", pos, (0.5, 0.4, 0.5), OLIVE, rot=(0, 0, 90))
        drum["components"] += [
            {"type": "BoxCollider", "fields": {"center": v3(0, 0, 0), "size": v3(1, 2, 1)}},
            {"type": "VehicleDestructibleHitbox", "fields": {
                "health": 300, "armorDamagedBy": "HeavyArms", "heavyArmsMultiplier": 0.1, "canBeDestroyed": True,
                "propagateDamage": True, "disableOnDeath": [f"/{name}"], "activateOnDeath": [f"/{name} Wreck"]}}]
        wreck = part(f"{name} Wreck", "Cylinder", pos, (0.5, 0.4, 0.5), DARK, rot=(0, 0, 90))
        wreck["layer"] = 0
        wreck["active"] = False
        wreck["components"] += [{"type": "Rigidbody", "fields": {"mass": 60}},
                                {"type": "BoxCollider", "fields": {"center": v3(0, 0, 0), "size": v3(1, 2, 1)}}]
        out += [drum, wreck]
    return out


def stationary_turret(name, label, gun, seat_pos, exit_offset, target_type="Unarmored", health=600,
                      armor="HeavyArms", base_colour=SAND, extra_children=()):
    seats = [seat("Gunner Seat", seat_pos, exit_offset, weapons=[f"/{gun['name']}/Pitch"], seat_type=1)]
    fields = vehicle_fields(label, ["Gunner Seat"], target_type, health, (1.6, 1.6), isTurret=True,
                            armorDamagedBy=armor, aiType=0, canCapturePoints=False)
    return {"name": name, "layer": VEHICLE_LAYER, "components": [
        {"type": "Vehicle", "fields": fields},
        {"type": "BoxCollider", "fields": {"center": v3(0, 0.5, 0), "size": v3(1.2, 1.0, 1.2)}}],
        "children": [part("Base", "Cylinder", (0, 0.4, 0), (1.0, 0.4, 1.0), base_colour),
                     part("Shield", "Cube", (0, 1.3, 0.5), (1.0, 0.6, 0.06), base_colour)] + [gun] +
        list(extra_children) + seats + common_parts(1.4, 1.2)}


def mg_turret():
    gun = turret_gun("MountedTurret", "Gun Mount", (0, 0.8, 0), (-70, 70), (-35, 20), mg_configuration("/Gun Mount/Pitch/Muzzle"))
    # The sight lies folded on the receiver and stands up while the gunner aims.
    pitch = gun["children"][1]
    pitch["children"] += [
        node("Sight Idle", (0, 0.14, 0.05), rot=(90, 0, 0)),
        node("Sight Aim", (0, 0.22, 0.05)),
        node("Sight", (0, 0.14, 0.05), rot=(90, 0, 0), components=[{"type": "AimTransform", "fields": {
            "idleTransform": "/Gun Mount/Pitch/Sight Idle", "aimTransform": "/Gun Mount/Pitch/Sight Aim",
            "changeSpeed": 5, "userSeat": "/Gunner Seat"}}],
            children=[part("Frame", "Cube", (0, 0.05, 0), (0.1, 0.1, 0.01), DARK)])]
    return stationary_turret("Machine Gun Turret", "MG TURRET", gun, (0, 0.6, -0.8), (0, -0.6, -1.2))


def at_turret():
    conf = gun_configuration(1, 3.0, "Rocket", ["/Launcher/Pitch/Muzzle"], 450, auto=False, reloadTime=3.0,
                             effInfantry="Yes", effArmored="Preferred", effUnarmored="Preferred", spread=0.003)
    gun = turret_gun("MountedTurret", "Launcher", (0, 0.8, 0), (-60, 60), (-25, 15), conf, barrel_length=1.4, barrel=0.2)
    # The elevation hand wheel beside the launcher turns five times as far as the launcher pitches.
    gun["children"].append(node("Elevation Wheel", (0.3, 0.3, -0.1), rot=(0, 90, 0), components=[
        {"type": "AimingWheel", "fields": {"target": "/Launcher/Pitch", "rotationMultiplier": 5, "axis": "X"}}],
        children=[part("Rim", "Cylinder", (0, 0, 0), (0.22, 0.02, 0.22), STEEL, rot=(90, 0, 0)),
                  part("Handle", "Cube", (0.09, 0, -0.04), (0.02, 0.02, 0.08), DARK)]))
    return stationary_turret("Anti-Tank Turret", "AT TURRET", gun, (0, 0.6, -0.8), (0, -0.6, -1.2), health=900)


def mortar_turret():
    conf = gun_configuration(1, 2.5, "Mortar Shell", ["/Tube/Pitch/Muzzle"], 300, auto=False, reloadTime=2.5,
                             effInfantry="Preferred", effInfantryGroup="Preferred", effUnarmored="Yes", spread=0.0)
    gun = turret_gun("Mortar", "Tube", (0, 0.5, 0), None, (-60, -60), conf, barrel_length=1.2, barrel=0.16,
                     extra={"maxRange": 300, "minRange": 20, "defaultRange": 100, "trajectoryHeight": 60,
                            "targetSpreadRange": 3, "aimIndicator": "/Aim Marker", "vehicleRigidbodyRecoilForce": 0})
    # The mortar's tube points up and keeps still; the shells find their own arc.
    for k in ("bearingTransform", "pitchTransform", "clampX", "clampY"):
        gun["children"][1]["components"][1]["fields"].pop(k, None)
    gun["children"][1]["transform"]["rotation"] = v3(-60, 0, 0)
    marker = node("Aim Marker", layer=2, children=[part("Ring", "Cylinder", (0, 0.05, 0), (3, 0.02, 3), RED)])
    marker["active"] = False
    return stationary_turret("Mortar Turret", "MORTAR", gun, (0, 0.6, -0.9), (0, -0.6, -1.3), health=500,
                             base_colour=OLIVE, extra_children=[marker])


def mortar_shell():
    falloff = {"keys": [{"time": 0.0, "value": 1.0, "inTangent": -1.0, "outTangent": -1.0},
                        {"time": 1.0, "value": 0.0, "inTangent": -1.0, "outTangent": -1.0}]}
    return {"name": "Mortar Shell", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ExplodingProjectile", "fields": {"ballistSimulation": True, "renderers": ["/Body"], "configuration": {
            "speed": 60, "lifetime": 30, "gravityMultiplier": 1.0, "damage": 200, "balanceDamage": 200,
            "impactForce": 400, "makesFlybySound": True},
            "explosionConfiguration": {"damage": 350, "balanceDamage": 350, "force": 500, "damageRange": 9,
                                       "damageFalloff": falloff, "balanceRange": 12, "balanceFalloff": falloff}}}],
        "children": [part("Body", "Sphere", (0, 0, 0), (0.16, 0.16, 0.3), DARK)]}


# The walker strides 1.5 m a second and turns 45 degrees a second on the spot: its animation's
# root motion moves it, not a physics model.
WALK_SPEED, TURN_RATE = 1.5, 45.0


def linear(key_times, values):
    """Keys of a curve that runs straight from value to value."""
    keys = []
    for i, (t, v) in enumerate(zip(key_times, values)):
        if i + 1 < len(key_times):
            slope = (values[i + 1] - v) / (key_times[i + 1] - t)
        keys.append([t, v, keys[-1][3] if keys else slope, slope])
    keys[-1][3] = keys[-1][2]
    return keys


def walker_animator():
    """The walker's animator document: standing, striding forward and turning either way, chosen by
    the driver's movement input; the root curves of the clips carry the walker along."""
    params = [{"name": n, "type": t, "default": d} for n, t, d in (
        ("input forward", "float", 0), ("input right", "float", 0), ("moving", "bool", False), ("sprint", "bool", False),
        ("jump", "bool", False), ("crouch", "bool", False), ("lean", "float", 0), ("touching ground", "bool", False))]

    def stride(swing):
        return [{"path": "Leg L", "property": "localEulerAngles.x", "keys": [[0, -swing], [0.5, swing], [1, -swing]]},
                {"path": "Leg R", "property": "localEulerAngles.x", "keys": [[0, swing], [0.5, -swing], [1, swing]]}]
    clips = {
        "Stand": {"length": 1, "loop": True, "curves": stride(0)},
        "Walk": {"length": 1, "loop": True, "curves": stride(25) + [
            {"path": "", "property": "localPosition.z", "keys": linear([0, 1], [0, WALK_SPEED])}]},
        "Turn Left": {"length": 1, "loop": True, "curves": stride(10) + [
            {"path": "", "property": "localEulerAngles.y", "keys": linear([0, 1], [0, -TURN_RATE])}]},
        "Turn Right": {"length": 1, "loop": True, "curves": stride(10) + [
            {"path": "", "property": "localEulerAngles.y", "keys": linear([0, 1], [0, TURN_RATE])}]},
    }

    def go(frm, to, parameter, mode, threshold):
        return {"from": frm, "to": to, "duration": 0.2, "hasExitTime": False,
                "conditions": [{"parameter": parameter, "mode": mode, "threshold": threshold}]}
    transitions = [go("Stand", "Walk", "input forward", "greater", 0.2), go("Walk", "Stand", "input forward", "less", 0.2),
                   go("Stand", "Turn Left", "input right", "less", -0.2), go("Turn Left", "Stand", "input right", "greater", -0.2),
                   go("Stand", "Turn Right", "input right", "greater", 0.2), go("Turn Right", "Stand", "input right", "less", 0.2)]
    states = [{"name": n, "clip": n, "loop": True} for n in clips]
    return {"name": "Walker", "parameters": params, "clips": clips,
            "layers": [{"name": "Base Layer", "defaultState": "Stand", "states": states, "transitions": transitions}]}


def walker():
    """A two-legged walker: a cabin on two legs whose stride comes from its animation; a capsule
    carries it along the animation's root motion and lets it fall. One enclosed seat."""
    seats = [seat("Pilot Seat", (0, 2.9, 0.2), (-2.0, -2.9, 0), seat_type=2, enclosed=True, third_person=True)]
    fields = vehicle_fields("WALKER", ["Pilot Seat"], "Armored", 1500, (2.2, 2.2), animator="/",
                            animatorController="walker", inputSmoothness=16, armorDamagedBy="HeavyArms",
                            smallArmsMultiplier=0.0, heavyArmsMultiplier=0.5, aiType=1)

    def leg(side, sx):
        return node(f"Leg {side}", (sx * 0.55, 2.1, 0), children=[
            part("Thigh", "Cube", (0, -0.5, 0), (0.3, 1.0, 0.3), OLIVE),
            part("Shin", "Cube", (0, -1.4, 0.1), (0.25, 0.9, 0.25), DARK),
            part("Foot", "Cube", (0, -1.95, 0.2), (0.45, 0.15, 0.7), DARK)])
    return {"name": "Walker", "layer": VEHICLE_LAYER, "components": [
        {"type": "AnimationDrivenVehicle", "fields": fields},
        {"type": "CharacterController", "fields": {"height": 3.4, "radius": 0.9, "center": v3(0, 1.75, 0),
                                                   "stepOffset": 0.5, "slopeLimit": 45}},
        # Root motion is measured and handed to the vehicle, which moves itself.
        {"type": "Animator", "fields": {"applyRootMotion": True}},
        engine_audio()],
        "children": [part("Cabin", "Cube", (0, 2.8, 0), (1.6, 1.2, 1.8), OLIVE),
                     part("Visor", "Cube", (0, 3.0, 0.91), (1.3, 0.35, 0.04), DARK),
                     leg("L", -1), leg("R", 1)] + seats + common_parts(3.4, 1.8)}


def main():
    os.makedirs(OUT, exist_ok=True)
    animators = os.path.join(ROOT, "content", "animators")
    with open(os.path.join(animators, "walker.json"), "w") as f:
        json.dump(walker_animator(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    for doc in (jeep(), armed_jeep(), apc(), saloon(), tank(), mg_turret(), at_turret(), mortar_turret(), mortar_shell(),
                walker()):
        path = os.path.join(OUT, doc["name"].lower().replace(" ", "_").replace("-", "_") + ".json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
