#!/usr/bin/env python3
"""Writes the built-in soldier templates and their animator controller document.

The soldier is a low-poly body of primitives on a humanoid skeleton, twice: an animated skeleton
with hit zones (layer 8) and a ragdoll skeleton of rigid bodies joined by configurable joints
(hit zones on layer 10). Both skeletons list the same transforms in the same depth-first order,
except the animated one's extra "WeaponParent" at index 14, which the ragdoll pairing leaves out.

Run from the repository root: tools/gen_soldier_templates.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TEAM_COLOURS = {0: (0.15, 0.35, 0.9), 1: (0.85, 0.15, 0.12)}
TEAM_NAMES = {0: "Eagle", 1: "Vorn"}
SKIN = (0.86, 0.7, 0.55)
BOOTS = (0.18, 0.16, 0.14)
DARK = (0.22, 0.22, 0.24)

HITBOX_LAYER, RAGDOLL_LAYER, SOLDIER_LAYER, PLAYER_BODY_LAYER = 8, 10, 17, 9
FIRST_PERSON_LAYER = 18
LOCKED, LIMITED = 0, 1
SLERP = 1


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def colour(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": 1.0}


# name, local position, collider (kind, centre, size or (radius, height)), mass, hit factor,
# visual parts (name, primitive, centre, scale, colour key), children. Each part carries its mesh
# filter and renderer in the template, so the body's renderers exist when the soldier is created.
# Colour keys: "team", "skin", "boots", "dark".
def skeleton():
    def arm(side, x):
        return (f"{side}UpperArm", (x, 0.08, 0.0), ("capsule", (0, -0.16, 0), (0.06, 0.34)), 2.5, 0.8,
                [(f"{side}UpperArmMesh", "Cube", (0, -0.16, 0), (0.11, 0.32, 0.11), "team")],
                [(f"{side}LowerArm", (0, -0.32, 0), ("capsule", (0, -0.14, 0), (0.05, 0.3)), 2.0, 0.7,
                  [(f"{side}LowerArmMesh", "Cube", (0, -0.14, 0), (0.09, 0.28, 0.09), "team")],
                  [(f"{side}Hand", (0, -0.29, 0), None, 0, 0,
                    [(f"{side}HandMesh", "Cube", (0, -0.05, 0), (0.08, 0.1, 0.08), "skin")], [])])])

    def leg(side, x):
        return (f"{side}UpperLeg", (x, -0.05, 0.0), ("capsule", (0, -0.21, 0), (0.08, 0.44)), 7.0, 0.8,
                [(f"{side}UpperLegMesh", "Cube", (0, -0.21, 0), (0.15, 0.42, 0.15), "dark")],
                [(f"{side}LowerLeg", (0, -0.42, 0), ("capsule", (0, -0.2, 0), (0.07, 0.42)), 4.0, 0.7,
                  [(f"{side}LowerLegMesh", "Cube", (0, -0.2, 0), (0.13, 0.4, 0.13), "dark")],
                  [(f"{side}Foot", (0, -0.42, 0), None, 0, 0,
                    [(f"{side}FootMesh", "Cube", (0, 0.01, 0.05), (0.12, 0.08, 0.24), "boots")], [])])])

    head = ("Head", (0, 0.08, 0), ("sphere", (0, 0.1, 0), (0.13, 0)), 5.0, 2.0,
            [("HeadMesh", "Sphere", (0, 0.1, 0), (0.24, 0.26, 0.24), "skin"),
             ("Helmet", "Sphere", (0, 0.16, -0.01), (0.28, 0.18, 0.3), "team")], [])
    neck = ("Neck", (0, 0.12, 0), None, 0, 0, [], [head])
    chest = ("Chest", (0, 0.3, 0), None, 0, 0, [], [neck, arm("Right", 0.26), arm("Left", -0.26)])
    spine = ("Spine", (0, 0.12, 0), ("box", (0, 0.22, 0), (0.36, 0.44, 0.22)), 14.0, 1.0,
             [("SpineMesh", "Cube", (0, 0.22, 0), (0.36, 0.44, 0.22), "team")], [chest])
    hips = ("Hips", (0, 0.95, 0), ("box", (0, 0, 0), (0.32, 0.2, 0.2)), 12.0, 1.0,
            [("HipsMesh", "Cube", (0, 0, 0), (0.32, 0.2, 0.2), "dark")], [spine, leg("Right", 0.1), leg("Left", -0.1)])
    return hips


HUMANOID = {
    "Hips": "Hips", "Spine": "Hips/Spine", "Chest": "Hips/Spine/Chest", "Neck": "Hips/Spine/Chest/Neck",
    "Head": "Hips/Spine/Chest/Neck/Head",
    "RightUpperArm": "Hips/Spine/Chest/RightUpperArm", "RightLowerArm": "Hips/Spine/Chest/RightUpperArm/RightLowerArm",
    "RightHand": "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand",
    "LeftUpperArm": "Hips/Spine/Chest/LeftUpperArm", "LeftLowerArm": "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm",
    "LeftHand": "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand",
    "RightUpperLeg": "Hips/RightUpperLeg", "RightLowerLeg": "Hips/RightUpperLeg/RightLowerLeg",
    "RightFoot": "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
    "LeftUpperLeg": "Hips/LeftUpperLeg", "LeftLowerLeg": "Hips/LeftUpperLeg/LeftLowerLeg",
    "LeftFoot": "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
}


def collider_component(shape):
    kind, centre, size = shape
    if kind == "box":
        return {"type": "BoxCollider", "fields": {"center": v3(*centre), "size": v3(*size)}}
    if kind == "sphere":
        return {"type": "SphereCollider", "fields": {"center": v3(*centre), "radius": size[0]}}
    return {"type": "CapsuleCollider",
            "fields": {"center": v3(*centre), "radius": size[0], "height": size[1], "direction": 1}}


def build_bone(bone, ragdoll, colours, visual_layer, path, body_path, root_prefix):
    name, pos, col, mass, factor, visuals, children = bone
    my_path = f"{path}/{name}"
    node = {"name": name, "layer": RAGDOLL_LAYER if ragdoll else (HITBOX_LAYER if col else SOLDIER_LAYER),
            "transform": {"position": v3(*pos)}, "components": [], "children": []}
    if col:
        if ragdoll:
            node["components"].append({"type": "Rigidbody", "fields": {"mass": mass}})
        node["components"].append(collider_component(col))
        node["components"].append({"type": "Hitbox", "fields": {"parent": "/", "multiplier": factor}})
        if ragdoll and body_path:
            node["components"].append({"type": "ConfigurableJoint", "fields": {
                "connectedBody": root_prefix + body_path, "axis": v3(1, 0, 0), "secondaryAxis": v3(0, 1, 0),
                "xMotion": LOCKED, "yMotion": LOCKED, "zMotion": LOCKED,
                "angularXMotion": LIMITED, "angularYMotion": LIMITED, "angularZMotion": LIMITED,
                "lowAngularXLimit": {"limit": -50.0}, "highAngularXLimit": {"limit": 50.0},
                "angularYLimit": {"limit": 35.0}, "angularZLimit": {"limit": 35.0},
                "rotationDriveMode": SLERP}})
    visual_nodes = []
    for vname, prim, centre, scale, key in visuals:
        visual_nodes.append({"name": vname, "layer": visual_layer,
                             "transform": {"position": v3(*centre), "scale": v3(*scale)},
                             "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                                            {"type": "PrimitiveModel",
                                             "fields": {"primitive": prim, "color": colour(colours[key])}}]})
    # The animated right hand carries the extra weapon parent first, so it lands at index 14.
    if not ragdoll and name == "RightHand":
        node["children"].append({"name": "WeaponParent", "layer": SOLDIER_LAYER, "transform": {"position": v3(0, -0.1, 0.04)}})
    node["children"].extend(visual_nodes)
    child_body = my_path if col else body_path
    for child in children:
        node["children"].append(build_bone(child, ragdoll, colours, visual_layer, my_path, child_body, root_prefix))
    return node


def depth_first_names(node, out):
    for child in node.get("children", []):
        out.append(child["name"])
        depth_first_names(child, out)
    return out


# The player's first-person rig: the look transform (the mover's camera parent, at head height),
# the lean and kick transform with the camera under it (which does not see the player's own body),
# and beside the camera the bob and spring transform holding the first-person weapon parent: the
# recoil springs swing the weapon while the view takes only the camera kick, so the shots go where
# the player looks.
RIG = "/CameraRoot"
LEAN = RIG + "/Lean"
SHOULDER = LEAN + "/Shoulder"
FP_CAMERA = LEAN + "/FpCamera"
FP_WEAPON_PARENT = SHOULDER + "/FpWeaponParent"
TP_WEAPON_PARENT = "/Animated/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/WeaponParent"


def player_rig():
    camera = {"name": "FpCamera", "layer": PLAYER_BODY_LAYER,
              "components": [{"type": "Camera", "fields": {
                  "nearClipPlane": 0.05, "depth": 1, "cullingMask": ~(1 << PLAYER_BODY_LAYER)}}]}
    weapon = {"name": "FpWeaponParent", "layer": FIRST_PERSON_LAYER, "transform": {"position": v3(0.2, -0.2, 0.35)}}
    shoulder = {"name": "Shoulder", "layer": PLAYER_BODY_LAYER, "children": [weapon]}
    lean = {"name": "Lean", "layer": PLAYER_BODY_LAYER, "children": [camera, shoulder]}
    return {"name": "CameraRoot", "layer": PLAYER_BODY_LAYER, "transform": {"position": v3(0, 1.53, 0)},
            "components": [{"type": "PlayerFpParent", "fields": {
                "fpCamera": FP_CAMERA, "fpCameraRoot": RIG, "fpCameraParent": LEAN, "movementProbe": RIG,
                "shoulderParent": SHOULDER, "weaponParent": FP_WEAPON_PARENT}},
                           {"type": "TestDisableFpsPlayerHand", "fields": {"weaponParent": FP_WEAPON_PARENT}}],
            "children": [lean]}


# The third-person camera (death, ragdoll, victory) sees the player's body but not the
# first-person weapon; it starts off. The listener rides on whichever camera is in use. The
# background camera, drawn first, mirrors the camera in use (its pose, field of view and enabled
# state, and the recoil camera's shifted frustum) and draws only the sky behind it.
TP_CAMERA = "/TpCamera"
AUDIO_LISTENER = "/AudioListener"


def player_views():
    tp = {"name": "TpCamera", "layer": PLAYER_BODY_LAYER,
          "components": [{"type": "Camera", "fields": {
              "nearClipPlane": 0.1, "depth": 1, "cullingMask": ~(1 << FIRST_PERSON_LAYER)}, "enabled": False}]}
    listener = {"name": "AudioListener", "layer": PLAYER_BODY_LAYER,
                "components": [{"type": "AudioListener"}, {"type": "ParentToMainCamera"}]}
    background = {"name": "BackgroundCamera", "layer": PLAYER_BODY_LAYER,
                  "components": [{"type": "Camera", "fields": {"depth": 0, "cullingMask": 0, "clearFlags": "Skybox"}},
                                 {"type": "BackgroundCamera", "fields": {"mimicMain": True}}]}
    return [tp, listener, background]


NAME_TAG = "/NameTag"


def name_tag():
    """The bot's name floats half a metre over its head, centred, in small letters."""
    return {"name": "NameTag", "layer": SOLDIER_LAYER, "transform": {"position": v3(0, 2.3, 0)},
            "children": [{"name": "Text", "layer": SOLDIER_LAYER, "components": [{"type": "TextMesh", "fields": {
                "text": "", "characterSize": 0.05, "fontSize": 40, "anchor": "MiddleCenter", "alignment": "Center"}}]}]}


def player_body_components():
    return [
        {"type": "CharacterController", "fields": {
            "height": 1.7, "radius": 0.4, "center": v3(0, 0.85, 0), "slopeLimit": 80.0, "stepOffset": 0.3}},
        {"type": "FirstPersonController", "fields": {"cameraParent": RIG, "m_Camera": FP_CAMERA}},
        {"type": "FirstPersonControllerInput", "fields": {"mover": "/"}},
    ]


def soldier(name, team, player):
    colours = {"team": TEAM_COLOURS[team], "skin": SKIN, "boots": BOOTS, "dark": DARK}
    visual_layer = PLAYER_BODY_LAYER if player else SOLDIER_LAYER
    animated = {"name": "Animated", "layer": SOLDIER_LAYER,
                "components": [{"type": "Animator"}, {"type": "ActorIk", "fields": {"animator": "/Animated"}}],
                "children": [build_bone(skeleton(), False, colours, visual_layer, "", None, "/Animated")]}
    ragdoll = {"name": "Ragdoll", "layer": RAGDOLL_LAYER,
               "children": [build_bone(skeleton(), True, colours, visual_layer, "", None, "/Ragdoll")]}
    a_names, r_names = depth_first_names(animated, []), depth_first_names(ragdoll, [])
    assert a_names[14] == "WeaponParent", a_names[:16]
    assert a_names[:14] + a_names[15:] == r_names
    controller = {"type": "FpsActorController", "fields": {
        "actor": "/", "fpCamera": FP_CAMERA, "tpCamera": TP_CAMERA, "fpParent": RIG, "weaponParent": FP_WEAPON_PARENT,
        "tpWeaponParent": TP_WEAPON_PARENT, "audioListenerAutoParent": AUDIO_LISTENER}} if player else \
        {"type": "AiActorController", "fields": {"actor": "/", "eyeTransform": "/Animated/Hips/Spine/Chest/Neck/Head"}}
    # Every soldier uses weapons; the bots carry their name over the head, in the team's colour.
    user = {"type": "WeaponUser"}
    head = "/Ragdoll/Hips/Spine/Chest/Neck/Head"
    doc = {
        "name": name, "layer": PLAYER_BODY_LAYER if player else SOLDIER_LAYER,
        "components": [
            {"type": "Actor", "fields": {
                "team": team, "controller": "/", "ragdoll": "/", "animator": "/Animated",
                "animatorController": "soldier", "autoMoveActor": not player,
                "hipRigidbody": "/Ragdoll/Hips", "headRigidbody": head, "ik": "/Animated"}},
            controller, user,
        ] + ([] if player else [{"type": "Seeker"}, {"type": "AIName", "fields": {"nameParent": NAME_TAG}}]) + [
            {"type": "ActiveRaggy", "fields": {
                "animatedObject": "/Animated", "ragdollObject": "/Ragdoll", "interpolateDuration": 0.5,
                "autoDisableColliders": True, "controlRenderers": True,
                "configuration": {"limbScale": 1.0, "alongAxis": "Y", "forwardAxis": "Z", "rightAxis": "X"}}},
        ],
        "children": [animated, ragdoll],
    }
    if not player:
        doc["children"].append(name_tag())
    if player:
        doc["components"] += player_body_components()
        doc["children"].append(player_rig())
        doc["children"] += player_views()
    return doc


def animator_document():
    bools = ["dead", "seated", "reloading", "climbing", "ragdolled", "falling", "onBack", "moving", "sprinting",
             "idle", "crouched", "prone", "swim forward", "swim", "parachute"]
    ints = ["seated type", "seated direction"]
    floats = ["movement x", "movement y", "lean", "hurt x", "ladder y", "pose type"]
    triggers = ["reset", "hurt", "climb obstacle", "unholster", "melee", "hail", "regroup", "move", "halt"]
    params = [{"name": n, "type": "bool", "default": False} for n in bools]
    params += [{"name": n, "type": "int", "default": 0} for n in ints]
    params += [{"name": n, "type": "float", "default": 0} for n in floats]
    params += [{"name": n, "type": "trigger"} for n in triggers]
    breathe = {"length": 3.0, "loop": True,
               "curves": [{"path": "Hips", "property": "localPosition.y", "keys": [[0, 0.95], [1.5, 0.94], [3, 0.95]]}]}
    return {
        "name": "Soldier",
        "parameters": params,
        "clips": {"Breathe": breathe},
        "humanoid": HUMANOID,
        "layers": [
            {"name": "Base Layer", "weight": 1, "ikPass": True, "defaultState": "Stand",
             "states": [{"name": "Stand", "clip": "Breathe", "loop": True},
                        {"name": "Dead", "length": 1},
                        {"name": "Seated", "length": 1},
                        {"name": "Climbing", "length": 1, "loop": True}],
             "anyState": [{"to": "Stand", "duration": 0.1, "conditions": [{"parameter": "reset", "mode": "if"}]}],
             "transitions": [
                 {"from": "Stand", "to": "Dead", "duration": 0.1, "conditions": [{"parameter": "dead", "mode": "if"}]},
                 {"from": "Stand", "to": "Seated", "duration": 0.2, "conditions": [{"parameter": "seated", "mode": "if"}]},
                 {"from": "Seated", "to": "Stand", "duration": 0.2, "conditions": [{"parameter": "seated", "mode": "ifNot"}]},
                 {"from": "Stand", "to": "Climbing", "duration": 0.2, "conditions": [{"parameter": "climbing", "mode": "if"}]},
                 {"from": "Climbing", "to": "Stand", "duration": 0.2, "conditions": [{"parameter": "climbing", "mode": "ifNot"}]}]},
            {"name": "Weapon", "weight": 1, "defaultState": "Hold", "states": [{"name": "Hold", "length": 1, "loop": True}]},
            {"name": "Fallen", "weight": 0, "defaultState": "Limp", "states": [{"name": "Limp", "length": 1, "loop": True}]},
        ],
    }


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    templates = os.path.join(ROOT, "content", "templates")
    animators = os.path.join(ROOT, "content", "animators")
    os.makedirs(templates, exist_ok=True)
    os.makedirs(animators, exist_ok=True)
    for team in (0, 1):
        t = TEAM_NAMES[team]
        write(os.path.join(templates, f"soldier_{t.lower()}.json"), soldier(f"Soldier {t}", team, False))
        write(os.path.join(templates, f"player_soldier_{t.lower()}.json"), soldier(f"Player Soldier {t}", team, True))
    write(os.path.join(animators, "soldier.json"), animator_document())


if __name__ == "__main__":
    main()
