#!/usr/bin/env python3
"""Writes the built-in guided-missile, flare, pickup and effect templates to content/templates/weapons/.

- Lock-on launchers fire target-seeking missiles: the hand-held "Guided Missile Launcher" and the
  vehicle-mounted "Air Missile Pod" (a tracker with a wide cone, for aircraft).
- The "Wire Guided Missile Launcher" steers its missile along its muzzle.
- "Countermeasure Flare" is what a vehicle with countermeasures throws out: a burning light that
  sinks slowly and is removed after a minute.
- Pickups: the "Ammo Reserve" a kicked soldier drops, the "Music Tape", the "Resupply Crate" and the
  thrown "Ammo Box Projectile".
- "Blood Drop": the flying drop that leaves a blood mark where it lands.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_weapon_templates import curve  # noqa: E402  the same linear curves as the guns

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates", "weapons")


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def rgb(r, g, b):
    return {"r": r, "g": g, "b": b, "a": 1.0}


def part(name, primitive, position, scale, colour, **extra):
    node = {"name": name, "transform": {"position": vec(*position), "scale": vec(*scale)},
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "PrimitiveModel", "fields": {"primitive": primitive, "color": rgb(*colour)}}]}
    node.update(extra)
    return node


FALLOFF = curve((0.0, 1.0), (1.0, 0.0))


def missile(name, kind, fields, config):
    return {"name": name, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "Light", "fields": {"type": "Point", "color": rgb(1.0, 0.7, 0.3), "intensity": 2.0, "range": 8.0}},
        {"type": kind, "fields": dict({
            "ballistSimulation": True, "renderers": ["/Body"], "trailParticles": "/Trail",
            "configuration": dict({"impactForce": 800, "balanceDamage": 300,
                                   "damageDropOff": curve((0.0, 1.0), (1.0, 1.0))}, **config),
            "explosionConfiguration": {"damage": 500, "balanceDamage": 400, "force": 700, "damageRange": 7,
                                       "damageFalloff": FALLOFF, "balanceRange": 10, "balanceFalloff": FALLOFF},
            "smokeTime": 6}, **fields)}],
        "children": [part("Body", "Cylinder", (0, 0, 0), (0.12, 0.6, 0.12), (0.8, 0.8, 0.75),
                          **{"transform": {"position": vec(0, 0, 0), "rotation": vec(90, 0, 0),
                                           "scale": vec(0.12, 0.6, 0.12)}}),
                     {"name": "Trail", "transform": {"position": vec(0, 0, -0.6)},
                      "components": [{"type": "ParticleSystem", "fields": {
                          "playOnAwake": False, "loop": True, "startLifetime": 1.5, "startSpeed": 0.5,
                          "startSize": 0.6, "startColor": rgb(0.85, 0.85, 0.85), "rateOverTime": 40}}]}]}


def launcher(name, projectile, tracker, layer=15, kind="Weapon", **config):
    config = dict(config)
    config["projectilePrefab"] = projectile
    config["muzzles"] = ["/Body/Muzzle"]
    children = [{"name": "Body", "children": [
        part("Tube", "Cube", (0, 0, 0.55), (0.14, 0.14, 1.1), (0.3, 0.33, 0.25)),
        {"name": "Muzzle", "transform": {"position": vec(0, 0.03, 1.15)}}]}]
    if tracker is not None:
        children.append({"name": "Tracker", "transform": {"position": vec(0, 0.03, 1.0)},
                         "components": [{"type": "TargetTracker", "fields": tracker}]})
    return {"name": name, "layer": layer, "components": [
        {"type": "AudioSource", "fields": {"loop": False, "playOnAwake": False}},
        {"type": kind, "fields": {"thirdPersonTransform": "/Body", "configuration": config}}],
        "children": children}


def air_missile_pod():
    """The aircraft's lock-on pod: a mounted weapon (on the vehicle's layer) that fires only once its
    wide-coned tracker has held a vehicle for 1.5 s. The vehicle templates carry a copy of it on a
    seat (tools/gen_vehicle_templates.py)."""
    return launcher(
        "Air Missile Pod", "Guided Missile",
        {"fieldOfView": 40, "scanFrequency": 5, "lockTime": 1.5, "requireLockToFire": True,
         "onlyLockWhenWeaponIsEquipped": True, "lockType": "Vehicle"}, layer=0, kind="MountedWeapon",
        **dict(LOCK_ON, ammo=2, spareAmmo=8, resupplyNumber=2, reloadTime=6.0, unholsterTime=0.3, kickback=0,
               randomKick=0))


LOCK_ON = dict(auto=False, ammo=1, spareAmmo=4, resupplyNumber=1, reloadTime=3.5, cooldown=1.0,
               unholsterTime=1.4, kickback=4, randomKick=1, spread=0.0, effInfantry="No", effInfantryGroup="No",
               effUnarmored="Preferred", effArmored="Preferred", effAir="Preferred", effAirFastMover="Preferred",
               effectiveRange=800, pose=3)


def templates():
    yield "guided_missile", missile(
        "Guided Missile", "TargetSeekingMissile",
        {"ejectSpeed": 12, "thrusterStartTime": 0.4, "damage": 800, "divingDamage": 1500,
         "correctionAcceleration": 200, "maxDrift": 0.5, "driftSpeed": 1},
        {"speed": 110, "lifetime": 15, "gravityMultiplier": 0.3, "damage": 800})
    yield "wire_guided_missile", missile(
        "Wire Guided Missile", "WireGuidedMissile",
        {"correctionGain": 0.002, "maxCorrection": 0.05, "controlLossDistance": 400},
        {"speed": 90, "lifetime": 8, "gravityMultiplier": 0.4, "damage": 900})
    lock_on = LOCK_ON
    yield "guided_missile_launcher", launcher(
        "Guided Missile Launcher", "Guided Missile",
        {"fieldOfView": 20, "scanFrequency": 5, "lockTime": 2, "requireAim": True, "requireLockToFire": False,
         "lockType": "Vehicle"}, **lock_on)
    yield "air_missile_pod", air_missile_pod()
    yield "wire_guided_missile_launcher", launcher(
        "Wire Guided Missile Launcher", "Wire Guided Missile", None,
        **dict(lock_on, spareAmmo=5, effAir="No", effAirFastMover="No", effectiveRange=400))

    yield "countermeasure_flare", {"name": "Countermeasure Flare", "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.5}},
        {"type": "FlareEffect", "fields": {"launchSpeed": 20, "launchRandomHorizontalSpeed": 5,
                                           "activationTime": 0.3, "activatedObject": "/Burn"}},
        {"type": "AutoDestroy", "fields": {"duration": 60}}],
        "children": [{"name": "Burn", "active": False, "components": [
            {"type": "Light", "fields": {"type": "Point", "color": rgb(1.0, 0.85, 0.6), "intensity": 3.0,
                                         "range": 25.0}},
            {"type": "FlareFlicker", "fields": {"flickerAmount": 0.6, "flickerSpeed": 30}}],
            "children": [part("Glow", "Sphere", (0, 0, 0), (0.3, 0.3, 0.3), (1.0, 0.9, 0.7))]}]}

    yield "ammo_reserve", {"name": "Ammo Reserve", "components": [{"type": "AmmoBoxReserve"}],
                           "children": [part("Model", "Cube", (0, 0.1, 0), (0.3, 0.2, 0.2), (0.35, 0.35, 0.15))]}
    yield "music_tape", {"name": "Music Tape", "components": [{"type": "TapePickup"}],
                         "children": [part("Model", "Cube", (0, 0.05, 0), (0.2, 0.05, 0.12), (0.1, 0.1, 0.1))]}
    yield "resupply_crate", {"name": "Resupply Crate", "components": [
        {"type": "BoxCollider", "fields": {"size": vec(1.2, 0.8, 0.8)}},
        {"type": "ResupplyCrate", "fields": {"range": 3}}],
        "children": [part("Model", "Cube", (0, 0, 0), (1.2, 0.8, 0.8), (0.3, 0.35, 0.2))]}
    yield "ammo_box_projectile", {"name": "Ammo Box Projectile", "components": [
        {"type": "Rigidbody", "fields": {"mass": 2}},
        {"type": "BoxCollider", "fields": {"size": vec(0.4, 0.25, 0.3)}},
        {"type": "Ammobox", "fields": {"configuration": {"speed": 6, "lifetime": 40}}}],
        "children": [part("Body", "Cube", (0, 0, 0), (0.4, 0.25, 0.3), (0.35, 0.35, 0.15))]}
    yield "blood_drop", {"name": "Blood Drop", "components": [
        {"type": "BloodParticle"}],
        "children": [part("Drop", "Sphere", (0, 0, 0), (0.06, 0.06, 0.06), (0.6, 0.0, 0.0))]}


def main():
    os.makedirs(OUT, exist_ok=True)
    for file_name, doc in templates():
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
