#!/usr/bin/env python3
"""Writes the special-operations templates into content/templates/modes/spec_ops.json: the mode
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
OUT = os.path.join(ROOT, "content", "templates", "modes", "spec_ops.json")
CHARGE = os.path.join(ROOT, "content", "templates", "weapons", "remote_charge_projectile.json")


def spec_ops():
    prompt = {"name": "Plant C4", "active": False,
              "components": [rt((0.5, 0.5), (0.5, 0.5), (0, -60), (420, 30)),
                             text("[{0}] PLANT C4 ({1}s)", 22, c=(1, 0.85, 0.3, 1))]}
    fields = {"sabotagePrefab": "Spec Ops Ammo Crate", "c4ProjectilePrefab": "Spec Ops C4 Charge",
              "flarePrefab": "Spec Ops Flare", "plantC4Text": "/HUD/Plant C4"}
    return mode("Spec Ops Mode", "SpecOps", "SPECIAL OPERATIONS", "SpecOpsMode", fields, [prompt])


def charge():
    with open(CHARGE) as f:
        t = copy.deepcopy(json.load(f))
    t["name"] = "Spec Ops C4 Charge"
    return t


def flare():
    burn = {"name": "Burn", "components": [
        {"type": "Light", "fields": {"type": "Point", "color": {"r": 1.0, "g": 0.3, "b": 0.2, "a": 1.0},
                                     "intensity": 3, "range": 60}}] + model("Sphere", (1.0, 0.35, 0.25)),
            "transform": {"position": {"x": 0, "y": 0, "z": 0}, "scale": {"x": 0.3, "y": 0.3, "z": 0.3}}}
    return {"name": "Spec Ops Flare", "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.5}},
        {"type": "AutoDestroy", "fields": {"duration": 60}}], "children": [burn]}


def crate():
    body = obj("Crate Body", (0, 0.4, 0), scale=(1.2, 0.8, 0.8), components=model("Cube", (0.32, 0.36, 0.22)) +
               [{"type": "BoxCollider"}, {"type": "Destructible", "fields": {"health": 300}}])
    return {"name": "Spec Ops Ammo Crate", "components": [], "children": [body]}


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        json.dump([spec_ops(), charge(), flare(), crate()], f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
