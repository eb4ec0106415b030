#!/usr/bin/env python3
"""Writes the built-in weapon and projectile templates to content/templates/weapons/.

Each weapon fires one projectile template: hitscan bullets (pistol, shotgun pellets), ballistic
bullets (automatic and sniper rifle) and an exploding rocket (rocket launcher).
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates", "weapons")


def curve(*points):
    """A linear curve through (time, value) points."""
    keys = []
    for i, (t, v) in enumerate(points):
        slope = 0.0
        if i + 1 < len(points):
            slope = (points[i + 1][1] - v) / (points[i + 1][0] - t)
        elif i > 0:
            slope = (v - points[i - 1][1]) / (t - points[i - 1][0])
        keys.append({"time": t, "value": v, "inTangent": slope, "outTangent": slope})
    return {"keys": keys}


def bullet(name, ballistic, **config):
    return {"name": name, "components": [{"type": "Projectile", "fields": {
        "ballistSimulation": ballistic, "configuration": config}}]}


def weapon(name, projectile, **config):
    config = dict(config)
    config["projectilePrefab"] = projectile
    config["muzzles"] = ["/Body/Muzzle"]
    return {"name": name, "layer": 15, "components": [
        {"type": "AudioSource", "fields": {"loop": bool(config.get("auto", False)), "playOnAwake": False}},
        {"type": "Weapon", "fields": {"thirdPersonTransform": "/Body", "configuration": config}}],
        "children": [{"name": "Body", "children": [
            {"name": "Muzzle", "transform": {"position": {"x": 0, "y": 0.05, "z": 0.6}}}]}]}


def templates():
    falloff = curve((0.0, 1.0), (1.0, 0.0))
    yield "rifle_bullet", bullet("Rifle Bullet", True, speed=600, damage=45, balanceDamage=40, lifetime=2,
                                 impactForce=150, makesFlybySound=True, dropoffEnd=400,
                                 damageDropOff=curve((0.0, 1.0), (1.0, 0.6)))
    yield "pistol_bullet", bullet("Pistol Bullet", False, damage=35, balanceDamage=30, impactForce=100,
                                  dropoffEnd=100, damageDropOff=curve((0.0, 1.0), (1.0, 0.7)))
    yield "sniper_bullet", bullet("Sniper Bullet", True, speed=900, damage=180, balanceDamage=120, lifetime=3,
                                  impactForce=400, piercing=True, makesFlybySound=True, flybyPitch=0.8,
                                  dropoffEnd=1000, damageDropOff=curve((0.0, 1.0), (1.0, 0.8)))
    yield "shotgun_pellet", bullet("Shotgun Pellet", False, damage=20, balanceDamage=25, impactForce=60,
                                   dropoffEnd=40, damageDropOff=curve((0.0, 1.0), (1.0, 0.2)))
    yield "rocket", {"name": "Rocket", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ExplodingProjectile", "fields": {
            "ballistSimulation": True, "renderers": ["/Body"],
            "configuration": {"speed": 80, "lifetime": 6, "gravityMultiplier": 0.15, "damage": 200,
                              "balanceDamage": 200, "impactForce": 800, "makesFlybySound": True,
                              "flybyPitch": 0.6, "damageDropOff": curve((0.0, 1.0), (1.0, 1.0))},
            "explosionConfiguration": {"damage": 400, "balanceDamage": 400, "force": 600, "damageRange": 6,
                                       "damageFalloff": falloff, "balanceRange": 9, "balanceFalloff": falloff},
            "smokeTime": 8}}],
        "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]}

    yield "automatic_rifle", weapon(
        "Automatic Rifle", "Rifle Bullet", auto=True, ammo=30, spareAmmo=150, resupplyNumber=30, reloadTime=2.2,
        cooldown=0.1, unholsterTime=0.8, aimFov=45, kickback=1.2, randomKick=0.3, spread=0.004,
        followupSpreadGain=0.004, followupMaxSpreadHip=0.03, followupMaxSpreadAim=0.015,
        followupSpreadStayTime=0.15, followupSpreadDissipateTime=0.6, effInfantry="Preferred",
        effInfantryGroup="Yes", effUnarmored="Yes", effectiveRange=400)
    yield "pistol", weapon(
        "Pistol", "Pistol Bullet", auto=False, ammo=12, spareAmmo=60, resupplyNumber=12, reloadTime=1.5,
        cooldown=0.15, unholsterTime=0.5, kickback=1.5, randomKick=0.4, spread=0.006,
        followupSpreadGain=0.01, followupMaxSpreadHip=0.04, followupMaxSpreadAim=0.02,
        followupSpreadStayTime=0.2, effInfantry="Yes", effectiveRange=80)
    yield "sniper_rifle", weapon(
        "Sniper Rifle", "Sniper Bullet", auto=False, ammo=5, spareAmmo=25, resupplyNumber=5, reloadTime=3.0,
        cooldown=1.2, unholsterTime=1.0, aimFov=15, alwaysUseFineAim=False, forceSniperAimSensitivity=True,
        kickback=6, randomKick=1, spread=0.0, effInfantry="Preferred", effectiveRange=1000)
    yield "shotgun", weapon(
        "Shotgun", "Shotgun Pellet", auto=False, ammo=8, spareAmmo=32, resupplyNumber=8, reloadTime=2.5,
        cooldown=0.8, unholsterTime=0.7, projectilesPerShot=8, spread=0.06, kickback=4, randomKick=0.8,
        effInfantry="Preferred", effInfantryGroup="Yes", effectiveRange=30)
    yield "rocket_launcher", weapon(
        "Rocket Launcher", "Rocket", auto=False, ammo=1, spareAmmo=6, resupplyNumber=2, reloadTime=3.0,
        cooldown=1.0, unholsterTime=1.2, kickback=5, randomKick=1, spread=0.002, effInfantry="No",
        effInfantryGroup="Preferred", effUnarmored="Preferred", effArmored="Preferred", effectiveRange=300)


def main():
    os.makedirs(OUT, exist_ok=True)
    for file_name, doc in templates():
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
