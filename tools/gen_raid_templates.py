#!/usr/bin/env python3
"""Writes the special-operations templates into content/templates/modes/raid.json: the mode
with its small HUD (the C4 prompt), the C4 charge it plants, the signal flare its defenders fire
and the ammunition crate of the sabotage objective.

The charge is the remote charge of the weapon templates (content/templates/weapons/
remote_charge_projectile.json, tools/gen_weapon_templates.py) under its own name; the mode adds the
30 s timer and the damage when it plants one.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_maps import model, obj  # noqa: E402
from gen_mode_templates import mode, text  # noqa: E402
from ui_nodes import rt  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "content", "templates", "modes", "raid.json")
CHARGE = os.path.join(ROOT, "content", "templates", "weapons", "remote_charge_projectile.json")
HELICOPTER = os.path.join(ROOT, "content", "templates", "transport_helicopter.json")


def raid_mode():
    prompt = {"name": "Plant C4", "active": False,
              "components": [rt((0.5, 0.5), (0.5, 0.5), (0, -60), (420, 30)),
                             text("[{0}] PLANT C4 ({1}s)", 22, c=(1, 0.85, 0.3, 1))]}
    fields = {"sabotagePrefab": "Raid Ammo Crate", "c4ProjectilePrefab": "Raid C4 Charge",
              "flarePrefab": "Raid Flare", "plantC4Text": "/HUD/Plant C4",
              "introCinematicPrefab": "Raid Intro", "exfilHelicopterPrefab": "Raid Exfil Helicopter"}
    return mode("Raid Mode", "SpecOps", "SPECIAL OPERATIONS", "SpecOpsMode", fields, [prompt])


def charge():
    with open(CHARGE) as f:
        t = copy.deepcopy(json.load(f))
    t["name"] = "Raid C4 Charge"
    return t


def flare():
    burn = {"name": "Burn", "components": [
        {"type": "Light", "fields": {"type": "Point", "color": {"r": 1.0, "g": 0.3, "b": 0.2, "a": 1.0},
                                     "intensity": 3, "range": 60}}] + model("Sphere", (1.0, 0.35, 0.25)),
            "transform": {"position": {"x": 0, "y": 0, "z": 0}, "scale": {"x": 0.3, "y": 0.3, "z": 0.3}}}
    return {"name": "Raid Flare", "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.5}},
        {"type": "AutoDestroy", "fields": {"duration": 60}}], "children": [burn]}


def crate():
    body = obj("Crate Body", (0, 0.4, 0), scale=(1.2, 0.8, 0.8), components=model("Cube", (0.32, 0.36, 0.22)) +
               [{"type": "BoxCollider"}, {"type": "Destructible", "fields": {"health": 300}}])
    return {"name": "Raid Ammo Crate", "components": [], "children": [body]}


def exfil_helicopter():
    """The transport helicopter with two more unarmed seats in the cabin: the first four seats take
    the crew, the rest hold a whole squad of four."""
    with open(HELICOPTER) as f:
        t = copy.deepcopy(json.load(f))
    t["name"] = "Raid Exfil Helicopter"
    seats = {c["name"]: c for c in t["children"] if any(k.get("type") == "Seat" for k in c.get("components", []))}
    last = seats["Passenger Seat 4"]
    for i, dz in ((5, -0.8), (6, -1.6)):
        extra = copy.deepcopy(last)
        extra["name"] = "Passenger Seat %d" % i
        p = extra.setdefault("transform", {}).setdefault("position", {"x": 0, "y": 0, "z": 0})
        p["z"] = p.get("z", 0) + dz
        t["children"].append(extra)
    heli = next(c for c in t["components"] if c.get("type") == "Helicopter")
    heli["fields"]["seats"] = heli["fields"]["seats"] + ["/Passenger Seat 5", "/Passenger Seat 6"]
    return t


def intro():
    """The squad's set-down scene: four soldiers by a crate seen from a camera behind them."""
    soldiers = [obj("Soldier %d" % (i + 1), (-3 + 2 * i, 0.9, 4 + (i % 2)), scale=(0.6, 1.8, 0.6),
                    components=model("Capsule", (0.28, 0.36, 0.22))) for i in range(4)]
    camera = obj("Intro Camera", (0, 3, -4), rotation=(15, 0, 0),
                 components=[{"type": "Camera", "enabled": False, "fields": {"fieldOfView": 55, "nearClipPlane": 0.2,
                                                                             "farClipPlane": 2000}}])
    crate_model = obj("Supply Crate", (0, 0.4, 7), scale=(1.2, 0.8, 0.8), components=model("Cube", (0.32, 0.36, 0.22)))
    # The helicopter that set the squad down, lifting off beyond them: scenery, its rotor spinning
    # at a fixed rate without an engine.
    # The rotor spins about its own z axis, which its mast turns upright.
    rotor = obj("Rotor Mast", (0, 1.3, 0), rotation=(-90, 0, 0), children=[
        obj("Rotor", components=[{"type": "SplashRotor"}],
            children=[obj("Blade A", scale=(9.0, 0.35, 0.05), components=model("Cube", (0.1, 0.1, 0.1))),
                      obj("Blade B", scale=(0.35, 9.0, 0.05), components=model("Cube", (0.1, 0.1, 0.1)))])])
    helicopter = obj("Departing Helicopter", (6, 9, 22), rotation=(0, -30, 0), children=[
        obj("Fuselage", scale=(2.0, 1.7, 7.0), components=model("Cube", (0.28, 0.35, 0.3))),
        obj("Tail Boom", (0, 0.3, -5.5), scale=(0.4, 0.4, 5.0), components=model("Cube", (0.28, 0.35, 0.3))),
        rotor])
    return {"name": "Raid Intro", "components": [], "children": soldiers + [crate_model, helicopter, camera]}


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        json.dump([raid_mode(), charge(), flare(), crate(), exfil_helicopter(), intro()], f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
