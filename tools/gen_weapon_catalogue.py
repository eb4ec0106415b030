#!/usr/bin/env python3
"""Writes the built-in weapon catalogue: one weapon template per entry in
content/templates/catalogue/, and the catalogue's entries (in catalogue order, with the two
secret entries) as the WeaponManager component of the manager object (content/templates/managers.json).

The bots' loadout table picks catalogue positions directly, so the order below is part of the
game: primaries at 0, 3, 4, 8, 12, 36 and 38; sidearms at 18 and 46; the anti-armour launcher at 44
(drawn as a sidearm and as gear); grenades at 22, the grenade launcher at 43; the ammunition bag at
16, the medical pack at 54 and the wrench at 26.

Names are the keys of the localisation table. Run from anywhere: tools/gen_weapon_catalogue.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates", "catalogue")
MANAGERS = os.path.join(ROOT, "content", "templates", "managers.json")

# The configuration of each kind (Weapon.configuration fields) and its model: (length, width, colour).
KINDS = {
    "rifle": (dict(auto=True, ammo=30, spareAmmo=150, resupplyNumber=30, reloadTime=2.2, cooldown=0.1,
                   unholsterTime=0.8, aimFov=45, kickback=1.2, randomKick=0.3, spread=0.004,
                   followupSpreadGain=0.004, followupMaxSpreadHip=0.03, followupMaxSpreadAim=0.015,
                   effInfantry="Preferred", effInfantryGroup="Yes", effectiveRange=400, pose=0),
              (0.8, 0.05, (0.42, 0.27, 0.13))),
    "smg": (dict(auto=True, ammo=32, spareAmmo=160, resupplyNumber=32, reloadTime=1.8, cooldown=0.07,
                 unholsterTime=0.6, aimFov=50, kickback=0.8, randomKick=0.4, spread=0.008,
                 followupSpreadGain=0.005, followupMaxSpreadHip=0.04, followupMaxSpreadAim=0.02,
                 effInfantry="Preferred", effectiveRange=150, pose=0),
            (0.55, 0.05, (0.25, 0.25, 0.28))),
    "marksman": (dict(auto=False, ammo=10, spareAmmo=60, resupplyNumber=10, reloadTime=2.4, cooldown=0.3,
                      unholsterTime=0.9, aimFov=30, kickback=2.5, randomKick=0.4, spread=0.002,
                      effInfantry="Preferred", effectiveRange=700, pose=0),
                 (0.95, 0.07, (0.35, 0.25, 0.15))),
    "sniper": (dict(auto=False, ammo=5, spareAmmo=25, resupplyNumber=5, reloadTime=3.0, cooldown=1.2,
                    unholsterTime=1.0, aimFov=15, forceSniperAimSensitivity=True, kickback=6, randomKick=1,
                    spread=0.0, effInfantry="Preferred", effectiveRange=1000, pose=0,
                    sightModes=[{"name": "4x", "overrideFov": True, "fov": 15},
                                {"name": "8x", "overrideFov": True, "fov": 8}]),
               (1.15, 0.08, (0.15, 0.2, 0.15))),
    "mg": (dict(auto=True, ammo=100, spareAmmo=300, resupplyNumber=50, reloadTime=4.5, cooldown=0.09,
                unholsterTime=1.3, aimFov=45, kickback=1.6, randomKick=0.5, spread=0.01,
                followupSpreadGain=0.003, followupMaxSpreadHip=0.05, followupMaxSpreadAim=0.025,
                applyHeat=True, heatGainPerShot=0.01, effInfantry="Preferred", effInfantryGroup="Preferred",
                effUnarmored="Yes", effectiveRange=500, pose=1),
           (1.1, 0.1, (0.18, 0.18, 0.16))),
    "shotgun": (dict(auto=False, ammo=8, spareAmmo=32, resupplyNumber=8, reloadTime=2.5, cooldown=0.8,
                     unholsterTime=0.7, projectilesPerShot=8, spread=0.06, kickback=4, randomKick=0.8,
                     effInfantry="Preferred", effInfantryGroup="Yes", effectiveRange=30, pose=0),
                (0.85, 0.08, (0.4, 0.28, 0.15))),
    "pistol": (dict(auto=False, ammo=12, spareAmmo=60, resupplyNumber=12, reloadTime=1.5, cooldown=0.15,
                    unholsterTime=0.5, kickback=1.5, randomKick=0.4, spread=0.006, followupSpreadGain=0.01,
                    followupMaxSpreadHip=0.04, followupMaxSpreadAim=0.02, effInfantry="Yes",
                    effectiveRange=80, pose=2),
               (0.22, 0.05, (0.15, 0.15, 0.15))),
    "machine_pistol": (dict(auto=True, ammo=20, spareAmmo=100, resupplyNumber=20, reloadTime=1.6, cooldown=0.06,
                            unholsterTime=0.5, kickback=1.0, randomKick=0.6, spread=0.012, effInfantry="Yes",
                            effectiveRange=60, pose=2),
                       (0.3, 0.05, (0.2, 0.2, 0.22))),
    "launcher": (dict(auto=False, ammo=1, spareAmmo=6, resupplyNumber=2, reloadTime=3.0, cooldown=1.0,
                      unholsterTime=1.2, kickback=5, randomKick=1, spread=0.002, effInfantry="No",
                      effInfantryGroup="Preferred", effUnarmored="Preferred", effArmored="Preferred",
                      effectiveRange=300, pose=3),
                 (1.1, 0.12, (0.3, 0.35, 0.2))),
    "grenade_launcher": (dict(auto=False, ammo=1, spareAmmo=10, resupplyNumber=3, reloadTime=2.0, cooldown=0.8,
                              unholsterTime=0.8, kickback=3, randomKick=0.6, spread=0.004, effInfantry="Yes",
                              effInfantryGroup="Preferred", effUnarmored="Yes", effectiveRange=200, pose=3),
                         (0.7, 0.1, (0.3, 0.32, 0.22))),
    "grenade": (dict(auto=False, ammo=1, spareAmmo=3, resupplyNumber=1, reloadTime=0.6, cooldown=1.0,
                     unholsterTime=0.5, kickback=0, randomKick=0, effInfantry="Yes", effInfantryGroup="Preferred",
                     effectiveRange=35, pose=4),
                (0.1, 0.1, (0.25, 0.35, 0.2))),
    "smoke": (dict(auto=False, ammo=1, spareAmmo=2, resupplyNumber=1, reloadTime=0.6, cooldown=1.0,
                   unholsterTime=0.5, kickback=0, randomKick=0, loud=False, effInfantry="No",
                   effectiveRange=35, pose=4),
              (0.12, 0.08, (0.6, 0.6, 0.6))),
    "charge": (dict(auto=False, ammo=1, spareAmmo=2, resupplyNumber=1, reloadTime=1.0, cooldown=1.0,
                    unholsterTime=0.6, kickback=0, randomKick=0, effInfantry="Yes", effUnarmored="Preferred",
                    effArmored="Yes", effectiveRange=20, pose=4),
               (0.2, 0.12, (0.5, 0.4, 0.2))),
    # An ammunition bag is thrown: one box in hand, two in spare; the box on the ground refills the
    # soldiers around it.
    "ammo_bag": (dict(auto=False, ammo=1, spareAmmo=2, resupplyNumber=1, reloadTime=0.5, cooldown=2.0,
                      unholsterTime=0.5, kickback=0, randomKick=0, loud=False, effInfantry="No",
                      effUnarmored="No", effectiveRange=5, haltStrategy="Never", pose=4),
                 (0.3, 0.2, (0.35, 0.35, 0.15))),
    # The other tools never use ammunition.
    "medipack": (dict(auto=False, ammo=-1, spareAmmo=-1, reloadTime=0.5, cooldown=2.0, unholsterTime=0.5,
                      kickback=0, randomKick=0, loud=False, effInfantry="No", effUnarmored="No",
                      effectiveRange=5, haltStrategy="Never", pose=4),
                 (0.3, 0.2, (0.85, 0.85, 0.85))),
    "wrench": (dict(auto=False, ammo=-1, spareAmmo=-1, reloadTime=0.5, cooldown=0.6, unholsterTime=0.5,
                    kickback=0, randomKick=0, loud=False, effInfantry="No", effUnarmored="No",
                    effectiveRange=3, haltStrategy="Never", pose=5),
               (0.35, 0.05, (0.5, 0.5, 0.55))),
    "sword": (dict(auto=False, ammo=-1, spareAmmo=-1, reloadTime=0.5, cooldown=0.7, unholsterTime=0.6,
                   kickback=0, randomKick=0, loud=False, effInfantry="Preferred", effectiveRange=3, pose=5),
              (1.0, 0.05, (0.8, 0.1, 0.1))),
}

# slot, tags
SLOT = {"rifle": ("Primary", "ASSAULT"), "smg": ("Primary", "ASSAULT"), "marksman": ("Primary", "MARKSMAN"),
        "sniper": ("Primary", "MARKSMAN"), "mg": ("Primary", "ASSAULT"), "shotgun": ("Primary", "CLOSE QUARTERS"),
        "pistol": ("Secondary", "HANDGUNS"), "machine_pistol": ("Secondary", "PDW"),
        "launcher": ("LargeGear", "ANTI ARMOR"), "grenade_launcher": ("LargeGear", "GRENADES"),
        "grenade": ("Gear", "GRENADES"), "smoke": ("Gear", "GRENADES"), "charge": ("Gear", "ANTI ARMOR"),
        "ammo_bag": ("Gear", "EQUIPMENT"), "medipack": ("Gear", "EQUIPMENT"), "wrench": ("Gear", "EQUIPMENT"),
        "sword": ("Primary", "CLOSE QUARTERS")}
ROLE = {"launcher": "AntiArmor", "charge": "AntiArmor", "ammo_bag": "ResupplyAmmo", "medipack": "ResupplyHealth",
        "wrench": "Repair", "smoke": "SmokeScreen"}
DISTANCE = {"smg": "Short", "shotgun": "Short", "pistol": "Short", "machine_pistol": "Short", "marksman": "Far",
            "sniper": "Far", "rifle": "Mid", "mg": "Mid"}
ZOMBIE_OK = {"sword"}
# The projectile template each firing kind shoots (content/templates/weapons/); thrown items and
# tools fire none.
PROJECTILE = {"rifle": "Rifle Bullet", "smg": "Rifle Bullet", "mg": "Rifle Bullet", "marksman": "Sniper Bullet",
              "sniper": "Sniper Bullet", "shotgun": "Shotgun Pellet", "pistol": "Pistol Bullet",
              "machine_pistol": "Pistol Bullet", "launcher": "Rocket", "grenade_launcher": "Rocket",
              "grenade": "Frag Grenade Projectile", "charge": "Remote Charge Projectile",
              "ammo_bag": "Ammo Box Projectile"}
# The weapon class of the kinds that are not plain firearms (by kind, then by file for a variant).
COMPONENT = {"grenade": "ThrowableWeapon", "ammo_bag": "ThrowableWeapon", "charge": "RemoteDetonatorWeapon",
             "wrench": "Wrench",
             "sword": "VornSword"}
COMPONENT_BY_FILE = {"super_wrench": "SuperWrench"}

# In catalogue order: (name, file, kind).
CATALOGUE = [
    ("AK47自动步枪", "ak47", "rifle"),
    ("M4A4自动步枪", "m4a4", "rifle"),
    ("AUG自动步枪", "aug", "rifle"),
    ("M4A1自动步枪", "m4a1", "rifle"),
    ("AWP狙击步枪", "awp", "sniper"),
    ("巴雷特M28A狙击步枪", "barrett_m28a", "sniper"),
    ("G28狙击步枪", "g28", "marksman"),
    ("Famas自动步枪", "famas", "rifle"),
    ("M240重机枪", "m240", "mg"),
    ("QBZ95自动步枪", "qbz95", "rifle"),
    ("MP7冲锋枪", "mp7", "smg"),
    ("司登冲锋枪", "sten", "smg"),
    ("baker贝克霰弹枪", "baker_shotgun", "shotgun"),
    ("M1 加兰德步枪", "m1_garand", "marksman"),
    ("毛瑟98K狙击步枪", "kar98k", "sniper"),
    ("三八栓式步枪", "type38", "marksman"),
    ("子弹包", "ammo_bag", "ammo_bag"),
    ("伞式轻机枪", "paratrooper_lmg", "mg"),
    ("M13手枪", "m13", "pistol"),
    ("USP手枪", "usp", "pistol"),
    ("HK45战术手枪", "hk45", "pistol"),
    ("沙漠之鹰", "desert_eagle", "pistol"),
    ("M24手雷", "m24_grenade", "grenade"),
    ("M24烟雾弹", "m24_smoke", "smoke"),
    ("C4炸药包", "c4", "charge"),
    ("刺雷", "spike_mine", "charge"),
    ("扳手", "wrench", "wrench"),
    ("柯尔特左轮", "colt_revolver", "pistol"),
    ("automag手枪", "automag", "pistol"),
    ("HK416突击步枪", "hk416", "rifle"),
    ("RPK 轻机枪", "rpk", "mg"),
    ("QBB95轻机枪", "qbb95", "mg"),
    ("Mp5冲锋枪", "mp5", "smg"),
    ("Uzi微型冲锋枪", "uzi", "machine_pistol"),
    ("格鲁500狙击步枪", "gru500", "sniper"),
    ("Hunter猎人霰弹枪", "hunter_shotgun", "shotgun"),
    ("SKS射手步枪", "sks", "marksman"),
    ("svd半自动狙击步枪", "svd", "sniper"),
    ("UMP45冲锋枪", "ump45", "smg"),
    ("AK74M 3自动步枪", "ak74m", "rifle"),
    ("G3半自动步枪", "g3", "marksman"),
    ("M320SA榴弹发射器", "m320", "grenade_launcher"),
    ("AT4反坦克炮", "at4", "launcher"),
    ("榴弹发射器", "grenade_launcher", "grenade_launcher"),
    ("RPG火箭筒", "rpg", "launcher"),
    ("M24集束手雷", "m24_cluster", "grenade"),
    ("AF2011手枪", "af2011", "pistol"),
    ("破片手雷", "frag_grenade", "grenade"),
    ("震撼弹", "stun_grenade", "grenade"),
    ("Barrett巴雷特狙击步枪", "barrett", "sniper"),
    ("DP28轻机枪", "dp28", "mg"),
    ("PP野牛冲锋枪", "pp_bizon", "smg"),
    ("Machine Gun 41重机枪", "mg41", "mg"),
    ("RPG-7AT火箭筒", "rpg7", "launcher"),
    ("医疗包", "medipack", "medipack"),
    ("弹药箱", "ammo_box", "ammo_bag"),
    ("医疗箱", "medical_box", "medipack"),
    ("超级扳手", "super_wrench", "wrench"),
]
# Weapons of content/templates/weapons/ that the catalogue lists as they stand, after the generated
# entries (so the bots' fixed positions above keep their weapons): (name, template, slot, tag, type,
# distance).
LISTED_TEMPLATES = [
    ("Pump Shotgun", "Pump Shotgun", "Primary", "CLOSE QUARTERS", "Normal", "Short"),
    ("Rotary Machine Gun", "Rotary Machine Gun", "Primary", "ASSAULT", "Normal", "Mid"),
    ("Combat Knife", "Combat Knife", "Gear", "EQUIPMENT", "Normal", "Short"),
    ("Guided Missile Launcher", "Guided Missile Launcher", "LargeGear", "ANTI ARMOR", "AntiArmor", "Any"),
    ("Wire Guided Missile Launcher", "Wire Guided Missile Launcher", "LargeGear", "ANTI ARMOR", "AntiArmor", "Any"),
    ("Air Horn", "Air Horn", "Gear", "EQUIPMENT", "Normal", "Short"),
    ("Squad Leader Kit", "Squad Leader Kit", "Gear", "EQUIPMENT", "Normal", "Any"),
]
# Listed weapons that only the player can use (the leader kit works the player's strategy screen).
PLAYER_ONLY = {"Squad Leader Kit"}
SECRET_MEME = ("电磁激光加特林", "railgun", "mg")
SECRET_HALLOWEEN = ("制裁之剑", "sword", "sword")


def template_name(file_name):
    return "Catalogue " + file_name.replace("_", " ").title()


METAL = (0.24, 0.25, 0.27)
DARK = (0.13, 0.13, 0.14)


def part(name, centre, size, colour, primitive="Cube"):
    """One lit, coloured primitive of a weapon's model (centre and size in the weapon's frame: +z
    forward along the barrel, +y up)."""
    return {"name": name, "layer": 15,
            "transform": {"position": {"x": centre[0], "y": centre[1], "z": centre[2]},
                          "scale": {"x": size[0], "y": size[1], "z": size[2]}},
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "PrimitiveModel", "fields": {
                               "primitive": primitive,
                               "color": {"r": colour[0], "g": colour[1], "b": colour[2], "a": 1.0}}}]}


def barrel(name, z0, z1, radius, colour, y=0.0):
    """A round tube along z from z0 to z1 (the cylinder primitive stands along y, so it is turned)."""
    node = part(name, (0, y, (z0 + z1) / 2), (radius * 2, (z1 - z0) / 2, radius * 2), colour, "Cylinder")
    node["transform"]["rotation"] = {"x": 90, "y": 0, "z": 0}
    return node


def model_parts(kind, length, width, colour):
    """The parts of a weapon's model: a firearm reads by its receiver, barrel, stock, grip,
    magazine and sight; a thrown item, bag or blade by its own shape. `colour` is the furniture
    (stock, grip, hand guard); the metal parts are dark steel. The model spans z 0 .. length."""
    L, w = length, width
    if kind in ("grenade", "smoke", "charge"):
        return [part("Model", (0, 0, L / 2), (w, w * 1.3, L), colour, "Capsule" if kind != "charge" else "Cube"),
                part("Fuse", (0, w * 0.8, L / 2), (w * 0.3, w * 0.4, w * 0.3), METAL)]
    if kind in ("ammo_bag", "medipack"):
        marks = [part("Model", (0, 0, L / 2), (w, w * 0.8, L), colour)]
        if kind == "medipack":
            marks += [part("Cross", (0, w * 0.41, L / 2), (w * 0.6, 0.01, L * 0.2), (0.85, 0.1, 0.1)),
                      part("Cross Bar", (0, w * 0.41, L / 2), (w * 0.2, 0.01, L * 0.6), (0.85, 0.1, 0.1))]
        else:
            marks += [part("Strap", (0, w * 0.41, L / 2), (w * 1.02, 0.01, L * 0.15), DARK)]
        return marks
    if kind == "wrench":
        return [part("Model", (0, 0, L * 0.45), (w * 0.6, w, L * 0.9), colour),
                part("Jaw", (0, w * 0.6, L * 0.92), (w * 0.6, w * 2.2, w * 1.2), colour)]
    if kind == "sword":
        return [part("Model", (0, 0, L * 0.6), (w * 0.25, w * 1.2, L * 0.8), (0.8, 0.82, 0.85)),
                part("Guard", (0, 0, L * 0.2), (w * 0.6, w * 3.5, w * 0.6), colour),
                part("Hilt", (0, 0, L * 0.1), (w * 0.5, w * 0.6, L * 0.2), DARK)]
    if kind in ("launcher", "grenade_launcher"):
        tube = barrel("Model", 0, L, w * 0.5, colour)
        return [tube,
                part("Grip", (0, -w * 0.75, L * 0.45), (w * 0.35, w * 0.9, w * 0.45), DARK),
                part("Sight", (w * 0.55, w * 0.35, L * 0.5), (w * 0.25, w * 0.4, w * 0.6), METAL),
                barrel("Muzzle Ring", L * 0.96, L, w * 0.56, DARK)]
    # Firearms: a receiver over the grip, a barrel to the muzzle, furniture and a magazine.
    pistol = kind in ("pistol", "machine_pistol")
    h = w * 1.6
    if pistol:
        parts = [part("Model", (0, h * 0.1, L * 0.5), (w, h * 0.8, L), METAL),
                 part("Grip", (0, -h * 0.6, L * 0.18), (w * 0.9, h * 1.2, L * 0.32), colour),
                 part("Sight", (0, h * 0.55, L * 0.9), (w * 0.3, h * 0.2, L * 0.08), DARK)]
        if kind == "machine_pistol":
            parts.append(part("Magazine", (0, -h * 1.6, L * 0.18), (w * 0.7, h * 1.2, L * 0.22), DARK))
        return parts
    receiver = L * 0.38
    stock = L * 0.3
    parts = [
        part("Model", (0, 0, stock + receiver / 2), (w, h, receiver), METAL),
        part("Stock", (0, -h * 0.15, stock / 2), (w * 0.85, h * 1.1, stock), colour),
        part("Grip", (0, -h * 0.85, stock + receiver * 0.15), (w * 0.8, h * 0.9, w * 0.9), colour),
        part("Hand Guard", (0, -h * 0.05, stock + receiver + L * 0.1), (w * 1.05, h * 0.8, L * 0.2), colour),
        barrel("Barrel", stock + receiver, L, w * 0.2, DARK),
        part("Sight", (0, h * 0.6, stock + receiver * 0.55), (w * 0.35, h * 0.25, receiver * 0.35), DARK),
    ]
    if kind != "shotgun":
        curved = kind in ("rifle", "smg")
        parts.append(part("Magazine", (0, -h * 1.1, stock + receiver * 0.7), (w * 0.7, h * 1.4, w * 1.1), DARK))
        if curved:
            parts[-1]["transform"]["rotation"] = {"x": 15, "y": 0, "z": 0}
    if kind == "sniper":
        parts.append(barrel("Scope", stock + receiver * 0.1, stock + receiver * 1.05, w * 0.28, DARK, y=h * 0.85))
    if kind == "mg":
        parts.append(part("Box", (0, -h * 1.0, stock + receiver * 0.5), (w * 1.4, h * 1.0, receiver * 0.4), colour))
    return parts


def weapon_template(file_name, kind):
    config, (length, width, colour) = KINDS[kind]
    config = dict(config)
    if config.get("ammo", 0) != -1:
        config["muzzles"] = ["/Body/Muzzle"]
    if kind in PROJECTILE:
        config["projectilePrefab"] = PROJECTILE[kind]
    muzzle = {"name": "Muzzle", "transform": {"position": {"x": 0, "y": 0.03 if kind not in BARREL_CENTRED else 0,
                                                           "z": length}}}
    if config.get("loud", True) and kind in PROJECTILE and kind not in ("grenade", "charge"):
        muzzle["children"] = [muzzle_flash(width)]
    body = {"name": "Body", "children": model_parts(kind, length, width, colour) + [muzzle]}
    if file_name in LASER_SIGHTED:
        body["children"].append(laser_sight(length, width))
    if kind in RANGEFINDER_KINDS:
        body["children"].append(rangefinder(length, width))
    if file_name in AMMO_COUNTED:
        body["children"].append(ammo_counter(length, width))
    if kind == "sniper":
        body["children"].append(scope_reticle(length, width))
    if kind == "launcher":
        body["children"].append(loaded_rocket(length, width, config["reloadTime"]))
    return {"name": template_name(file_name), "layer": 15, "components": [
        {"type": "AudioSource", "fields": {"loop": bool(config.get("auto", False)), "playOnAwake": False}},
        {"type": COMPONENT_BY_FILE.get(file_name, COMPONENT.get(kind, "Weapon")),
         "fields": {"thirdPersonTransform": "/Body", "thirdPersonRotation": {"x": 0, "y": 0, "z": 0},
                    "configuration": config}}],
        "children": [body]}


# Weapons with a laser sight under the barrel, and the kinds whose scope carries a rangefinder.
LASER_SIGHTED = {"mp5", "ump45"}
RANGEFINDER_KINDS = {"sniper"}


def laser_sight(length, width):
    """A laser under the barrel: the beam (a thin red bar along the beam object's z, which the
    laser scales to the beam's length) and the dot it shows where the ray meets something."""
    return {"name": "Laser", "transform": {"position": {"x": 0, "y": -width * 1.2, "z": length * 0.7}},
            "components": [{"type": "LaserSight", "fields": {
                "maxBeamLength": 10, "dotScaleGainPerMeter": 0.05, "aiUserDotScaleMultiplier": 1.5,
                "beamTransform": "/Body/Laser/Beam", "dotObject": "/Body/Laser/Dot"}}],
            "children": [
                {"name": "Beam", "children": [part("Ray", (0, 0, 0.5), (0.004, 0.004, 1.0), (1.0, 0.1, 0.1))]},
                {"name": "Dot", "children": [part("Spot", (0, 0, 0), (0.03, 0.03, 0.03), (1.0, 0.1, 0.1),
                                                  primitive="Sphere")]}]}


def rangefinder(length, width):
    """The scope's range read-out: a small screen on its left that shows the distance in whole
    metres to what the scope looks at, twice a second."""
    return {"name": "Rangefinder", "transform": {"position": {"x": -width * 0.9, "y": width * 1.6, "z": length * 0.35}},
            "components": [{"type": "Rangefinder", "fields": {
                "rangeText": "/Body/Rangefinder/Reading", "noReadingText": "-", "maxDistance": 1000,
                "samplesPerSecond": 2}}],
            "children": [{"name": "Reading", "transform": {"scale": {"x": 0.001, "y": 0.001, "z": 0.001}},
                          "components": [
                              {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
                              {"type": "RectTransform", "fields": {"sizeDelta": {"x": 80, "y": 24}}},
                              {"type": "Text", "fields": {"text": "-", "fontSize": 18,
                                                          "color": {"r": 1.0, "g": 0.4, "b": 0.1, "a": 1}}}]}]}


# Weapons whose body carries a read-out of its rounds (loaded over spare) and a readiness light:
# green and "READY", red and "WAIT" while it is drawn, "RELOAD" while it reloads.
AMMO_COUNTED = {"aug", "famas", "railgun"}


def ammo_counter(length, width):
    at = "/Body/Ammo Counter/"

    def ui(name, pos, size, *components):
        return {"name": name, "components": [{"type": "RectTransform", "fields": {
            "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0}, "pivot": {"x": 0, "y": 0},
            "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}}, *components]}

    def label(text, size, colour):
        return {"type": "Text", "fields": {"text": text, "fontSize": size, "color": colour, "raycastTarget": False}}
    amber, grey = {"r": 1.0, "g": 0.6, "b": 0.1, "a": 1}, {"r": 0.7, "g": 0.7, "b": 0.7, "a": 1}
    return {"name": "Ammo Counter", "transform": {"position": {"x": -width * 0.9, "y": width * 1.2, "z": length * 0.2},
                                                  "scale": {"x": 0.001, "y": 0.001, "z": 0.001}},
            "components": [
                {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
                {"type": "RectTransform", "fields": {"sizeDelta": {"x": 90, "y": 48}}},
                {"type": "WeaponStatusIndicator", "fields": {
                    "weapon": "/", "ignoreUnholster": False, "ignoreCooldown": True, "textIndicator": at + "Status",
                    "readyText": "READY", "notReadyText": "WAIT", "reloadText": "RELOAD", "tintTargets": [at + "Light"],
                    "readyColor": {"r": 0.2, "g": 0.9, "b": 0.3, "a": 1}, "notReadyColor": {"r": 0.9, "g": 0.2, "b": 0.15, "a": 1}}}],
            "children": [
                ui("Rounds", (0, 20), (50, 28), label("0", 24, amber), {"type": "AmmoCountUiText"}),
                ui("Spare", (52, 24), (38, 20), label("0", 14, grey), {"type": "AmmoCountUiText", "fields": {"spareAmmo": True}}),
                ui("Light", (0, 2), (12, 12), {"type": "Image", "fields": {"color": {"r": 1, "g": 1, "b": 1, "a": 1},
                                                                           "raycastTarget": False}}),
                ui("Status", (16, 0), (74, 16), label("READY", 12, grey))]}


def scope_reticle(length, width):
    """The scope's reticle at its eyepiece, shown only while the rifle is drawn and aimed."""
    h = width * 1.6
    return {"name": "Scope Eyepiece", "transform": {"position": {"x": 0, "y": h * 0.85, "z": length * 0.3}},
            "components": [{"type": "ActivateWhenAimingWeapon", "fields": {
                "weapon": "/", "invertActivation": False, "objectToActivate": "/Body/Scope Eyepiece/Reticle"}}],
            "children": [dict(part("Reticle", (0, 0, 0), (width * 0.4, width * 0.4, 0.004), (0.1, 0.1, 0.1)),
                              active=False)]}


def loaded_rocket(length, width, reload_time):
    """The warhead in the tube's mouth: it leaves with each shot and is back when the reload is done."""
    tip = part("Loaded Rocket", (0, 0, length * 1.02), (width * 0.8, width * 0.8, width * 1.2), (0.35, 0.4, 0.3),
               "Sphere")
    tip["components"].append({"type": "HideOnFire", "fields": {"weapon": "/", "hideTime": reload_time}})
    return tip


# Kinds whose bore is the middle of the model (tubes), so the muzzle sits on the axis.
BARREL_CENTRED = {"launcher", "grenade_launcher"}


def muzzle_flash(width):
    """The flash a shot plays at the muzzle: a short burst of bright, soft sparks thrown forward."""
    return {"name": "Flash", "layer": 15, "components": [{"type": "ParticleSystem", "fields": {
        "playOnAwake": False, "loop": False, "duration": 0.03, "startLifetime": 0.05, "startSpeed": 3.0,
        "startSize": max(0.12, width * 2.2), "startColor": {"r": 1.0, "g": 0.78, "b": 0.35, "a": 1.0},
        "rateOverTime": 300, "maxParticles": 24, "shapeAngle": 20, "simulationSpace": "Local",
        "additive": True}}]}


def entry(name, file_name, kind, **extra):
    config = KINDS[kind][0]
    slot, tag = SLOT[kind]
    tags = [tag] if config.get("loud", True) else [tag, "STEALTH"]
    e = {"name": name, "prefab": template_name(file_name), "slot": slot, "tags": tags,
         "type": ROLE.get(kind, "Normal"), "distance": DISTANCE.get(kind, "Any"),
         "canUseByZombie": kind in ZOMBIE_OK}
    e.update(extra)
    return e


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = set()
    for name, file_name, kind in CATALOGUE + [SECRET_MEME, SECRET_HALLOWEEN]:
        wanted.add(file_name + ".json")
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(weapon_template(file_name, kind), f, indent=1, ensure_ascii=False)
            f.write("\n")
    for old in os.listdir(OUT):
        if old.endswith(".json") and old not in wanted:
            os.remove(os.path.join(OUT, old))
    fields = {
        "weapons": [entry(*e) for e in CATALOGUE] + [
            dict({"name": name, "prefab": prefab, "slot": slot, "tags": [tag], "type": kind, "distance": distance,
                  "canUseByZombie": False}, **({"usableByAi": False} if name in PLAYER_ONLY else {}))
            for name, prefab, slot, tag, kind, distance in LISTED_TEMPLATES],
        "secretMemeWeapon": entry(*SECRET_MEME, isAvailableByDefault=False, hidden=True),
        "secretHalloweenWeapon": entry(*SECRET_HALLOWEEN, isAvailableByDefault=False, hidden=True),
    }
    with open(MANAGERS) as f:
        managers = json.load(f)
    components = [c for c in managers["components"] if c["type"] != "WeaponManager"]
    at = next((i + 1 for i, c in enumerate(components) if c["type"] == "GameManager"), len(components))
    components.insert(at, {"type": "WeaponManager", "fields": fields})
    managers["components"] = components
    with open(MANAGERS, "w") as f:
        f.write(json.dumps(managers, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
