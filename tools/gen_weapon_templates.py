#!/usr/bin/env python3
"""Writes the built-in weapon and projectile templates to content/templates/weapons/.

Each firearm fires one projectile template: hitscan bullets (pistol, shotgun pellets), ballistic
bullets (automatic and sniper rifle), an exploding rocket (rocket launcher) and a proximity-fuzed
shell (flak cannon). The other members of the family: melee weapons (knife, sword, air horn), the
repair tools (wrench, super wrench), the shell-loaded pump shotgun, the rotary machine gun with its
spinning barrel, thrown weapons and what they throw (grenade, remote charge, medical pack), and
the night-vision goggles.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates", "weapons")
MANAGERS = os.path.join(ROOT, "content", "templates", "managers.json")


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


def cube(name, position, scale, colour, **extra):
    """A child object drawn as a coloured box."""
    node = {"name": name, "transform": {"position": vec(*position), "scale": vec(*scale)},
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "PrimitiveModel", "fields": {
                               "primitive": "Cube", "color": {"r": colour[0], "g": colour[1], "b": colour[2], "a": 1.0}}}]}
    node.update(extra)
    return node


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def melee(name, kind, colour, length, fields, children=(), **config):
    """A melee weapon or tool: a box on the weapon body, no magazine, no projectile."""
    config = dict(dict(ammo=-1, spareAmmo=-2, auto=False, cooldown=0.6, unholsterTime=0.4, kickback=0,
                       randomKick=0, loud=False, effInfantry="Yes", effectiveRange=2), **config)
    fields = dict(fields)
    fields.update({"thirdPersonTransform": "/Body", "configuration": config})
    return {"name": name, "layer": 15, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": kind, "fields": fields}],
        "children": [{"name": "Body", "children": [cube("Model", (0, 0, length / 2), (0.05, 0.08, length), colour)]
                      + list(children)}]}


def thrown(name, kind, projectile, colour, fields=None, **config):
    """A thrown weapon: one item in hand, the rest in spare, thrown from a muzzle ahead of the hand."""
    config = dict(dict(auto=False, ammo=1, spareAmmo=2, resupplyNumber=1, reloadTime=0.5, cooldown=1.0,
                       unholsterTime=0.5, kickback=0, randomKick=0, spread=0.0, loud=False), **config)
    config["projectilePrefab"] = projectile
    config["muzzles"] = ["/Body/Muzzle"]
    fields = dict(fields or {})
    fields.update({"thirdPersonTransform": "/Body", "configuration": config})
    return {"name": name, "layer": 15, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": kind, "fields": fields}],
        "children": [{"name": "Body", "children": [
            cube("Model", (0, 0, 0.05), (0.08, 0.08, 0.1), colour),
            {"name": "Muzzle", "transform": {"position": vec(0, 0.1, 0.3), "rotation": vec(-15, 0, 0)}}]}]}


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
        {"type": "Light", "fields": {"type": "Point", "color": {"r": 1.0, "g": 0.6, "b": 0.2, "a": 1.0},
                                     "intensity": 2.0, "range": 8.0}},
        {"type": "Rocket", "fields": {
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
    sniper = weapon(
        "Sniper Rifle", "Sniper Bullet", auto=False, ammo=5, spareAmmo=25, resupplyNumber=5, reloadTime=3.0,
        cooldown=1.2, unholsterTime=1.0, aimFov=15, alwaysUseFineAim=False, forceSniperAimSensitivity=True,
        kickback=6, randomKick=1, spread=0.0, effInfantry="Preferred", effectiveRange=1000)
    # The scope's reticle shows only while the rifle is drawn and aimed.
    sniper["children"][0]["children"].append(
        {"name": "Scope", "transform": {"position": vec(0, 0.1, 0.1)},
         "components": [{"type": "ActivateWhenAimingWeapon", "fields": {
             "weapon": "/", "invertActivation": False, "objectToActivate": "/Body/Scope/Reticle"}}],
         "children": [dict(cube("Reticle", (0, 0, -0.1), (0.02, 0.02, 0.005), (0.1, 0.1, 0.1)), active=False)]})
    yield "sniper_rifle", sniper
    yield "shotgun", weapon(
        "Shotgun", "Shotgun Pellet", auto=False, ammo=8, spareAmmo=32, resupplyNumber=8, reloadTime=2.5,
        cooldown=0.8, unholsterTime=0.7, projectilesPerShot=8, spread=0.06, kickback=4, randomKick=0.8,
        effInfantry="Preferred", effInfantryGroup="Yes", effectiveRange=30)
    launcher = weapon(
        "Rocket Launcher", "Rocket", auto=False, ammo=1, spareAmmo=6, resupplyNumber=2, reloadTime=3.0,
        cooldown=1.0, unholsterTime=1.2, kickback=5, randomKick=1, spread=0.002, effInfantry="No",
        effInfantryGroup="Preferred", effUnarmored="Preferred", effArmored="Preferred", effectiveRange=300)
    # The warhead in the tube's mouth leaves with each shot and is back when the reload is done.
    launcher["children"][0]["children"].append(
        cube("Loaded Rocket", (0, 0.05, 0.55), (0.09, 0.09, 0.12), (0.35, 0.4, 0.3)))
    tip = launcher["children"][0]["children"][-1]
    tip["components"].append({"type": "HideOnFire", "fields": {"weapon": "/", "hideTime": 3.0}})
    yield "rocket_launcher", launcher

    yield from extra_templates()


def extra_templates():
    falloff = curve((0.0, 1.0), (1.0, 0.0))
    yield "flak_shell", {"name": "Flak Shell", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ProximityFuzeProjectile", "fields": {
            "ballistSimulation": True, "renderers": ["/Body"],
            "configuration": {"speed": 250, "lifetime": 4, "gravityMultiplier": 0.5, "damage": 120,
                              "balanceDamage": 100, "impactForce": 300},
            "explosionConfiguration": {"damage": 250, "balanceDamage": 250, "force": 300, "damageRange": 7,
                                       "damageFalloff": falloff, "balanceRange": 10, "balanceFalloff": falloff},
            "smokeTime": 4, "detonationDistance": 15, "armDistance": 10, "autoExplodeDistance": 300,
            "allowedTargetTypes": ["Air", "AirFastMover"]}}],
        "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]}
    yield "flak_cannon", weapon(
        "Flak Cannon", "Flak Shell", auto=True, ammo=20, spareAmmo=100, resupplyNumber=20, reloadTime=3.5,
        cooldown=0.25, unholsterTime=1.2, kickback=2, randomKick=0.5, spread=0.003, effInfantry="No",
        effAir="Preferred", effAirFastMover="Preferred", effectiveRange=800)
    yield "frag_grenade_projectile", {"name": "Frag Grenade Projectile", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ParticleSystem"},
        {"type": "GrenadeProjectile", "fields": {
            "configuration": {"speed": 16, "lifetime": 4}, "renderers": ["/Body"],
            "explosionConfiguration": {"damage": 500, "balanceDamage": 400, "force": 500, "damageRange": 7,
                                       "damageFalloff": falloff, "balanceRange": 10, "balanceFalloff": falloff},
            "radius": 0.1, "bounciness": 0.5, "bounceDrag": 0.2, "cleanupTime": 10}}],
        "children": [cube("Body", (0, 0, 0), (0.08, 0.08, 0.1), (0.2, 0.3, 0.15))]}
    yield "frag_grenade", thrown("Frag Grenade", "ThrowableWeapon", "Frag Grenade Projectile", (0.2, 0.3, 0.15),
                                 effInfantry="Yes", effInfantryGroup="Preferred", effectiveRange=30)
    yield "remote_charge_projectile", {"name": "Remote Charge Projectile", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "RemoteDetonatedProjectile", "fields": {
            "ballistSimulation": True, "renderers": ["/Body"], "stickRotationOffset": vec(90, 0, 0),
            "configuration": {"speed": 12, "lifetime": 600, "gravityMultiplier": 1, "damage": 900,
                              "balanceDamage": 600, "impactForce": 0},
            "explosionConfiguration": {"damage": 900, "balanceDamage": 600, "force": 800, "damageRange": 6,
                                       "damageFalloff": falloff, "balanceRange": 9, "balanceFalloff": falloff}}}],
        "children": [cube("Body", (0, 0, 0), (0.2, 0.08, 0.14), (0.6, 0.55, 0.35))]}
    yield "remote_charge", thrown("Remote Charge", "RemoteDetonatorWeapon", "Remote Charge Projectile",
                                  (0.6, 0.55, 0.35), {"detonateDelay": 0.3}, ammo=1, spareAmmo=3,
                                  effArmored="Preferred", effUnarmored="Preferred", effectiveRange=15)
    yield "medipack_projectile", {"name": "Medipack Projectile", "components": [
        {"type": "Rigidbody", "fields": {"mass": 1}},
        {"type": "BoxCollider", "fields": {"size": vec(0.3, 0.15, 0.3)}},
        {"type": "Medipack", "fields": {"configuration": {"speed": 6, "lifetime": 30},
                                        "reducedLifetimePerResupply": 5}}],
        "children": [cube("Body", (0, 0, 0), (0.3, 0.15, 0.3), (0.9, 0.9, 0.9))]}
    yield "medipack", thrown("Medipack", "ThrowableWeapon", "Medipack Projectile", (0.9, 0.9, 0.9),
                             ammo=1, spareAmmo=2, effInfantry="No", effectiveRange=5)

    yield "combat_knife", melee("Combat Knife", "MeleeWeapon", (0.3, 0.3, 0.32), 0.3, {})
    yield "sword", melee(
        "Sword", "VornSword", (0.7, 0.1, 0.1), 1.1, {"light": "/Body/Blade Light",
                                                      "skeweredSoldier": "/Body/Skewered Soldier",
                                                      "skeweredSoldierMeshRenderer": "/Body/Skewered Soldier"},
        children=[{"name": "Blade Light", "components": [{"type": "Light", "fields": {
                      "type": "Point", "color": {"r": 1.0, "g": 0.2, "b": 0.1, "a": 1.0}, "intensity": 1.5,
                      "range": 4.0}}]},
                  {"name": "Skewered Soldier", "active": False, "components": [{"type": "SkinnedMeshRenderer"}]}],
        cooldown=0.5, damage=0)
    yield "air_horn", melee("Air Horn", "Airhorn", (0.9, 0.8, 0.1), 0.25,
                            {"range": 8, "damage": 0, "balanceDamage": 250, "force": 300, "dotFov": 0.7},
                            cooldown=2.0, loud=True)
    yield "wrench", melee("Wrench", "Wrench", (0.5, 0.5, 0.55), 0.35, {"repairHealth": 50},
                          effInfantry="No", effectiveRange=2)
    yield "super_wrench", melee("Super Wrench", "SuperWrench", (0.95, 0.75, 0.1), 0.4,
                                {"repairHealth": 150, "cashParticles": "/Body/Cash"},
                                children=[{"name": "Cash", "components": [{"type": "ParticleSystem"}]}],
                                effInfantry="No", effectiveRange=2)

    pump = weapon("Pump Shotgun", "Shotgun Pellet", auto=False, ammo=6, spareAmmo=30, resupplyNumber=6,
                  reloadTime=0.5, cooldown=0.9, unholsterTime=0.7, projectilesPerShot=8, spread=0.05, kickback=4,
                  randomKick=0.8, effInfantry="Preferred", effectiveRange=30)
    pump["components"][1]["type"] = "ShellLoadedWeapon"
    pump["components"][1]["fields"]["aiReloadTimePerShell"] = 0.4
    yield "pump_shotgun", pump
    rotary = weapon("Rotary Machine Gun", "Rifle Bullet", auto=True, ammo=200, spareAmmo=400, resupplyNumber=100,
                    reloadTime=5.0, cooldown=0.04, unholsterTime=1.5, kickback=0.6, randomKick=0.4, spread=0.015,
                    effInfantry="Preferred", effInfantryGroup="Preferred", effectiveRange=300)
    rotary["children"][0]["children"].append(
        {"name": "Barrel", "components": [{"type": "SpinWhenHoldingFire", "fields": {
            "weapon": "/", "rotation": vec(0, 0, 1000), "spinUpRate": 1}}]})
    yield "rotary_machine_gun", rotary

    yield "night_vision_goggles", night_vision_goggles()
    yield "squad_leader_kit", squad_leader_kit()


def squad_leader_kit():
    """The squad leader's order tool: a tablet in hand; firing it opens the strategy screen, and
    while it is aimed a read-out under the crosshair shows the range to what the view meets."""
    def rect(anchor, size, position):
        return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                                     "sizeDelta": size, "anchoredPosition": position}}
    centre = {"x": 0.5, "y": 0.5}
    return {"name": "Squad Leader Kit", "layer": 15, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "SquadLeaderKit", "fields": {
            "thirdPersonTransform": "/Body",
            "configuration": {"ammo": -1, "spareAmmo": -2, "auto": False, "cooldown": 0.5, "unholsterTime": 0.4,
                              "kickback": 0, "randomKick": 0, "loud": False, "effInfantry": "No",
                              "effectiveRange": 0},
            "rangeCanvas": "/Range Canvas", "rangeText": "/Range Canvas/Reading"}}],
        "children": [
            {"name": "Body", "children": [cube("Model", (0, 0, 0.1), (0.2, 0.02, 0.14), (0.15, 0.17, 0.15)),
                                          cube("Screen", (0, 0.011, 0.1), (0.17, 0.002, 0.11), (0.2, 0.45, 0.3))]},
            {"name": "Range Canvas", "components": [
                {"type": "RectTransform"}, {"type": "Canvas", "enabled": False, "fields": {"sortingOrder": 40}}],
             "children": [{"name": "Reading", "components": [
                 rect(centre, {"x": 120, "y": 30}, {"x": 0, "y": -60}),
                 {"type": "Text", "fields": {"text": "999", "fontSize": 22, "alignment": "MiddleCenter",
                                             "color": {"r": 0.6, "g": 1.0, "b": 0.6, "a": 1.0}}}]}]}]}


def night_vision_goggles(at=""):
    """The goggles: a toggled item whose overlay canvas holds the black fade and the green vignette;
    `at` is the goggles' path inside the template that holds them."""
    def image(name, colour, enabled):
        return {"name": name, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                 "sizeDelta": {"x": 0, "y": 0}}},
            {"type": "Image", "enabled": enabled, "fields": {"color": colour}}]}
    return {"name": "Night Vision Goggles", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "NightVision", "fields": {
            "configuration": {"ammo": -1, "spareAmmo": -2, "loud": False},
            "cooldown": 0.5, "blackOverlay": at + "/Overlay/Canvas/Black", "vignette": at + "/Overlay/Canvas/Vignette"}}],
        "children": [{"name": "Overlay", "children": [{"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 50}}],
            "children": [image("Vignette", {"r": 0.1, "g": 0.9, "b": 0.2, "a": 0.35}, False),
                         image("Black", {"r": 0, "g": 0, "b": 0, "a": 0}, False)]}]}]}


def add_goggles_to_managers():
    """The manager object carries the game's own night-vision goggles, which its night-vision
    switch toggles."""
    with open(MANAGERS) as f:
        managers = json.load(f)
    goggles = night_vision_goggles("/Night Vision Goggles")
    children = managers.get("children", [])
    at = next((i for i, c in enumerate(children) if c.get("name") == goggles["name"]), len(children))
    managers["children"] = children[:at] + [goggles] + children[at + 1:]
    for component in managers["components"]:
        if component["type"] == "GameManager":
            component.setdefault("fields", {})["defaultNightVisionGoggles"] = "/" + goggles["name"]
    with open(MANAGERS, "w") as f:
        json.dump(managers, f, indent=2, ensure_ascii=False)
        f.write("\n")


# The sound each template's own audio source plays (content/sounds/, written by make_sounds.py).
CLIPS = {
    "automatic_rifle": "shots/rifle_auto", "pistol": "shots/pistol", "sniper_rifle": "shots/sniper",
    "shotgun": "shots/shotgun", "pump_shotgun": "shots/shotgun", "rocket_launcher": "shots/launcher",
    "rotary_machine_gun": "shots/machine_gun_auto", "flak_cannon": "shots/flak_auto",
    "rocket": "explosions/explosion_1", "flak_shell": "explosions/explosion_1",
    "frag_grenade_projectile": "explosions/explosion_2", "remote_charge_projectile": "explosions/explosion_3",
    "combat_knife": "weapons/melee_swing", "sword": "weapons/melee_swing",
    "night_vision_goggles": "weapons/item_toggle",
}


def with_clip(file_name, doc):
    clip = CLIPS.get(file_name)
    if clip:
        for component in doc["components"]:
            if component["type"] == "AudioSource":
                component["fields"] = dict({"clip": clip}, **component["fields"])
    return doc


def main():
    add_goggles_to_managers()
    os.makedirs(OUT, exist_ok=True)
    for file_name, doc in templates():
        doc = with_clip(file_name, doc)
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
