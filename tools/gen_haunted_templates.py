#!/usr/bin/env python3
"""Writes the templates of the haunted mode and the halloween content into content/templates/haunted/.

- "Skeleton Soldier": the bot soldier of tools/gen_soldier_templates.py in bone colours (team 1);
  the haunted mode makes its pool of skeletons from it.
- "Skeleton Coffin": the coffin a skeleton rises from.
- "Skeleton Altar": the altar placed between waves, with its step-on trigger and reward spot; its
  rewards are the built-in "Medipack Projectile" and "Ammo Reserve".
- "Haunted Weapon Pickup": the weapon pickup placed at the anomaly (the mode sets its weapon).
- "Ghost" and "Roaming Ghost": the hovering spirits.
- "Halloween Scroll 1" .. "Halloween Scroll 6": the scrolls the spirit track leads to.
- "Halloween Content": what the game manager places in a halloween match: the spirit track (with
  the scrolls as its trail ends) and the scripture panel that shows a collected scroll.

Run from the repository root: tools/gen_haunted_templates.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_soldier_templates as soldiers  # noqa: E402
from gen_maps import model, obj  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "content", "templates", "haunted")
BONE, DARK_BONE, WOOD, STONE = (0.86, 0.84, 0.76), (0.45, 0.43, 0.38), (0.28, 0.18, 0.1), (0.4, 0.4, 0.44)
GLOW = (0.55, 0.9, 1.0)

SCROLLS = [
    ("THE FIRST SCROLL", "The lights over the hills came back the night the old watchtower fell."),
    ("THE SECOND SCROLL", "Those who answered the field's hum never walked home again."),
    ("THE THIRD SCROLL", "The dead rise where the field is strongest, and fall where it breaks."),
    ("THE FOURTH SCROLL", "Altars remember the hands that raised them. Some of them give back."),
    ("THE FIFTH SCROLL", "The spirits guard the way. Strike them while they gather their light."),
    ("THE SIXTH SCROLL", "All six are read. Follow the last trail to where it all began."),
]


def skeleton_soldier():
    soldiers.TEAM_COLOURS = dict(soldiers.TEAM_COLOURS)
    soldiers.TEAM_COLOURS[1] = DARK_BONE
    soldiers.SKIN, soldiers.BOOTS, soldiers.DARK = BONE, DARK_BONE, (0.3, 0.29, 0.26)
    doc = soldiers.soldier("Skeleton Soldier", 1, False)
    return doc


def coffin():
    return obj("Skeleton Coffin", children=[
        obj("Box", (0, 0.25, 0), scale=(0.8, 0.5, 2.0), components=model("Cube", WOOD)),
        obj("Lid", (0.3, 0.55, 0.2), rotation=(0, 0, 25), scale=(0.8, 0.08, 2.0), components=model("Cube", WOOD))])


def altar():
    root = obj("Skeleton Altar", components=[{"type": "SkeletonAltar", "fields": {
        "trigger": "/Trigger", "spawnTransform": "/Reward Spot",
        "healthTemplate": "Medipack Projectile", "ammoTemplate": "Ammo Reserve"}}], children=[
        obj("Base", (0, 0.3, 0), scale=(1.6, 0.6, 1.6), components=model("Cube", STONE)),
        obj("Skull", (0, 0.8, 0), scale=(0.4, 0.4, 0.4), components=model("Sphere", BONE)),
        obj("Trigger", (0, 0, 0), children=[
            obj("Glow", (0, 0.02, 0), scale=(3, 0.02, 3), components=model("Cylinder", GLOW))]),
        obj("Reward Spot", (0, 1.2, 1.2))])
    return root


def weapon_pickup():
    return obj("Haunted Weapon Pickup", children=[
        obj("Pickup", components=[{"type": "WeaponPickup", "fields": {"modelParent": "/Pickup/Model"}}], children=[
            obj("Model", (0, 0.6, 0), scale=(0.15, 0.15, 0.9), components=model("Cube", (0.2, 0.2, 0.2))),
            obj("Glow", (0, 0.02, 0), scale=(1.5, 0.02, 1.5), components=model("Cylinder", GLOW))])])


def ghost(name, roamer, position=(0, 0, 0), at=""):
    """A ghost; `at` is its path inside an enclosing template ("" when it is a template of its own),
    since the references inside a template are paths from the template's root."""
    particles = [obj(n, components=[{"type": "ParticleSystem"}]) for n in
                 ("Core Particles", "Charge Particles", "Burst Particles", "Take Damage Particles")]
    explode = obj("Explode Particles", components=[{"type": "ParticleSystem"},
                                                   {"type": "AudioSource", "fields": {"playOnAwake": False,
                                                    "clip": "explosions/explosion_2"}}])
    body = obj("Body", components=[{"type": "Animator"}], children=[
        obj("Shroud", (0, 1.6, 0), scale=(0.9, 1.8, 0.9), components=model("Sphere", (0.8, 0.9, 1.0))),
        obj("Core", (0, 1.9, 0.45), scale=(0.25, 0.25, 0.25), components=model("Sphere", GLOW))])
    hitbox = obj("Hitbox", (0, 1.6, 0), components=[{"type": "SphereCollider", "fields": {"radius": 1.0}}])
    hitbox["active"] = False
    return obj(name, position, components=[
        {"type": "Ghost", "fields": {
            "isRoamer": roamer, "animator": at + "/Body", "audio": at or "/", "core": at + "/Body/Core",
            "coreParticles": at + "/Core Particles", "chargeParticles": at + "/Charge Particles",
            "burstParticles": at + "/Burst Particles", "takeDamageParticles": at + "/Take Damage Particles",
            "explodeParticles": at + "/Explode Particles", "hitbox": at + "/Hitbox",
            "lightProjectile": "Rifle Bullet", "heavyProjectile": "Rifle Bullet"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "Seeker"}], children=[body, hitbox, explode] + particles)


def scroll(i):
    title, text = SCROLLS[i - 1]
    return obj("Halloween Scroll %d" % i, components=[{"type": "HalloweenScripture", "fields": {
        "number": i, "title": title, "text": text}}], children=[
        obj("Roll", (0, 0.3, 0), rotation=(0, 0, 90), scale=(0.12, 0.35, 0.12), components=model("Cylinder", (0.9, 0.85, 0.6))),
        obj("Glow", (0, 0.02, 0), scale=(1.2, 0.02, 1.2), components=model("Cylinder", GLOW))])


def halloween_content():
    def text(size, y, h):
        return {"name": "Title" if size > 24 else "Text", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
                                                 "anchoredPosition": {"x": 0, "y": y}, "sizeDelta": {"x": 700, "y": h}}},
            {"type": "Text", "enabled": False, "fields": {"text": "", "fontSize": size, "alignment": "MiddleCenter",
                                                          "color": {"r": 0.85, "g": 0.95, "b": 1, "a": 1},
                                                          "raycastTarget": False}}]}
    panel = {"name": "Scripture UI", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0}}},
        {"type": "Canvas", "fields": {"sortingOrder": 12}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": {"x": 1280, "y": 720}, "matchWidthOrHeight": 0.5}},
        {"type": "ScriptureUI", "fields": {"title": "/Scripture UI/Title", "text": "/Scripture UI/Text"}}],
        "children": [text(36, 120, 60), text(22, 0, 160)]}
    return {"name": "Halloween Content", "components": [], "children": [
        {"name": "Spirit Track", "components": [
            {"type": "SpiritTrack", "fields": {"scrollTemplates": ["Halloween Scroll %d" % i for i in range(1, 7)]}},
            {"type": "Seeker"}]},
        panel]}


def write(name, doc):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("skeleton_soldier.json", skeleton_soldier())
    write("skeleton_coffin.json", coffin())
    write("skeleton_altar.json", altar())
    write("haunted_weapon_pickup.json", weapon_pickup())
    write("ghosts.json", [ghost("Ghost", False), ghost("Roaming Ghost", True)])
    write("halloween_scrolls.json", [scroll(i) for i in range(1, 7)])
    write("halloween_content.json", halloween_content())


if __name__ == "__main__":
    main()
