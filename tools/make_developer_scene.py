#!/usr/bin/env python3
"""Writes content/scenes/DeveloperTools.json, the developer room: a scene no match starts in
(`NoGameplayScene`) that carries the developer and test components, each on the kind of object it
works on, so they load and run where a developer can try them:

  build/src/app/flagpoint --scene DeveloperTools --window

L saves "screenshot.png", I reloads the room; the animated box gets its "moving" trigger once a
second, the segment probe finds its closest point, the capture point reports whether it is a
front line, the loadout override is handed over after half a second, and the display corner caps
the frame rate at the screen's refresh rate while the LimitFramerate option is on, and W/S and
A/D drive and steer the test car.

Run it after changing the description: python3 tools/make_developer_scene.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes", "DeveloperTools.json")
LIMIT_FRAMERATE = 13  # the LimitFramerate toggle: the option ids are read by number


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def node(name, pos=(0, 0, 0), components=(), children=(), rot=None, scale=None, active=True):
    n = {"name": name, "transform": {"position": v3(*pos)}, "components": list(components)}
    if rot:
        n["transform"]["rotation"] = v3(*rot)
    if scale:
        n["transform"]["scale"] = v3(*scale)
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def box(name, pos, scale, colour, components=(), children=()):
    model = [comp("MeshFilter"), comp("MeshRenderer"),
             comp("PrimitiveModel", primitive="Cube", color={"r": colour[0], "g": colour[1], "b": colour[2], "a": 1.0})]
    return node(name, pos, model + list(components), children, scale=scale)


def test_car(name, pos):
    """The stand-alone test car: a box on four wheel colliders that the raw "Vertical" and
    "Horizontal" axes (W/S, A/D) drive and steer, each wheel's tyre following its collider."""
    def wheel(tag, x, z):
        collider = node(f"Wheel {tag}", (x, 0, z), [comp("WheelCollider", radius=0.38, mass=20, suspensionDistance=0.2,
                                                           suspensionSpring={"spring": 30000, "damper": 4000,
                                                                             "targetPosition": 0.5})])
        tyre = node(f"Tyre {tag}", (x, 0, z), [
            comp("MeshFilter"), comp("MeshRenderer"),
            comp("PrimitiveModel", primitive="Cylinder", color={"r": 0.1, "g": 0.1, "b": 0.1, "a": 1.0})],
            scale=(0.76, 0.12, 0.76))
        return collider, tyre
    parts = {tag: wheel(tag, x, z) for tag, x, z in (("FL", -0.8, 1.3), ("FR", 0.8, 1.3), ("RL", -0.8, -1.3),
                                                       ("RR", 0.8, -1.3))}
    path = "/" + name
    car = comp("CarController", WheelColForward=[f"{path}/Wheel FL", f"{path}/Wheel FR"],
               WheelColBack=[f"{path}/Wheel RL", f"{path}/Wheel RR"],
               wheelsMeshF=[f"{path}/Tyre FL", f"{path}/Tyre FR"], wheelsMeshB=[f"{path}/Tyre RL", f"{path}/Tyre RR"],
               MassCenter=f"{path}/Mass Center")
    body = box("Body", (0, 0.5, 0), (1.8, 0.6, 4.0), (0.7, 0.2, 0.2))
    children = [body, node("Mass Center", (0, -0.3, 0))] + [p for pair in parts.values() for p in pair]
    return node(name, pos, [comp("Rigidbody", mass=1000), comp("BoxCollider", center=v3(0, 0.5, 0), size=v3(1.8, 0.6, 4.0)),
                            car], children)


def scene():
    return {"name": "DeveloperTools Scene", "children": [
        # No match is started here; a room opened on its own still gets the persistent managers.
        node("Level Rules", components=[comp("NoGameplayScene"), comp("LevelTester")]),
        node("Camera", (0, 6, -18), [
            comp("Camera"), comp("AudioListener"), comp("TakeScreenshot"), comp("RestartLevel")], rot=(15, 0, 0)),
        node("Model Camera", (0, 6, -18), [comp("Camera", enabled=False)], rot=(15, 0, 0)),
        node("Post Processing", components=[
            comp("TestPostProcessing", fpModelCamera="/Model Camera", worldCamera="/Camera")]),
        node("Sun", (0, 40, 0), [
            comp("Light", type="Directional", intensity=1.0), comp("PositionLight"), comp("EnvMapAnimator"),
            comp("LoadLightMap")], rot=(50, 30, 0)),
        node("Ground", (-40, 0, -40), [
            comp("Terrain", detailObjectDensity=0.8, detailObjectDistance=60.0), comp("DetailObjectQuality")]),
        box("Floor", (0, -0.5, 0), (80, 1, 80), (0.4, 0.45, 0.4), [comp("BoxCollider")]),
        box("Animated Box", (-6, 1, 0), (2, 2, 2), (0.8, 0.5, 0.2), [comp("Animator"), comp("TestAnimation")]),
        node("Segment", (-4, 1, 6), [comp("TestSMath", end="/Segment/End", probe="/Probe")],
             children=[node("End", (8, 0, 0))]),
        node("Probe", (1, 3, 8)),
        box("Dummy", (4, 0.5, 0), (1, 1, 1), (0.6, 0.6, 0.7), [comp("BaseDummyObj")]),
        node("Rocks", (10, 0, 10), [comp("Rocky", depth=2.0, depthOctaves=3, iterations=4)]),
        node("Capture Point", (0, 0, 14), [comp("CapturePoint", pointName="Test Point"), comp("TestCapturePointIsFrontline")]),
        test_car("Test Car", (14, 0.6, -8)),
        node("Spawn UI Override", components=[comp("TestOverrideSpawnUI")]),
        node("Aircraft Eject Probe", (0, 30, 20), [comp("TestShouldEject")]),
        node("Build Constants", components=[comp("DevConfig")]),
        node("Placeholders", components=[
            comp("aa"), comp("DialogManager"), comp("MenuActor"), comp("minimapCam"), comp("StaticFrictionTest"),
            comp("TestCinematicActor")]),
        # The display corner: the frame-rate cap follows the LimitFramerate option; the resolution
        # steps down to 90 % of the screen's width when the room starts.
        node("Display", components=[
            comp("DynamicResolution"),
            comp("ObjectOptionsToggler", option=LIMIT_FRAMERATE, trueObject="/Display/Frame Rate Limiter")],
            children=[node("Frame Rate Limiter", components=[comp("FramerateLimiter")], active=False)]),
    ]}


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
