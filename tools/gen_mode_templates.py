#!/usr/bin/env python3
"""Writes the templates of the domination, skirmish and battalion modes and of the skirmish airdrop
into content/templates/modes/.

Each mode template is the mode component on its root with its HUD beside it: a canvas laid out for
a 1280 x 720 screen of plain coloured rectangles and texts at the top of the screen. The airdrop's
aircraft is the transport plane body of the vehicle templates (tools/gen_vehicle_templates.py),
without its flight model, seats or weapons: it only crosses the sky.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_maps import model, obj  # noqa: E402
from ui_nodes import node, rt  # noqa: E402
from gen_haunted_templates import ghost  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "modes")
BLUE, RED, GREY, DARK = (0.2, 0.45, 1.0, 1), (1.0, 0.25, 0.2, 1), (0.42, 0.42, 0.42, 1), (0, 0, 0, 0.45)


def v2(x, y):
    return {"x": x, "y": y}


def rgba(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": c[3] if len(c) > 3 else 1}


def text(s, size, align="MiddleCenter", c=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"color": rgba(c), "text": s, "fontSize": size, "alignment": align,
            "raycastTarget": False, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}}


def image(c, fill=None):
    d = {"type": "Image", "fields": {"color": rgba(c), "raycastTarget": False}}
    if fill:
        d["fields"].update({"type": "Filled", "fillMethod": fill, "fillOrigin": 0})
    return d


def hud(children):
    """The mode's canvas: above the match HUD, scaled with the screen."""
    return node("HUD", [rt((0, 0), (0, 0)), {"type": "Canvas", "fields": {"sortingOrder": 11}},
                        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                         "referenceResolution": v2(1280, 720), "matchWidthOrHeight": 0.5}}], children)


def mode(name, kind, title, component, fields, hud_children, extra_children=()):
    f = {"gameModeType": kind, "gameModeName": title, "canvas": "/HUD"}
    f.update(fields)
    return {"name": name, "components": [{"type": component, "fields": f}],
            "children": [hud(hud_children)] + list(extra_children)}


TOP = (0.5, 1)


def domination():
    def bar(team, c):
        left = team == 0
        return node("Bar " + ("Blue" if left else "Red"), [rt((0, 0), (0, 1)), image(c)])

    def indicators(side, c, x):
        return node("Battalions " + side, [rt(TOP, TOP, (x, -22), (66, 14))],
                    [node("Battalion %d" % (i + 1), [rt((0, 0), (0, 1), (11 + 22 * i, 0), (18, 0)), image(c)])
                     for i in range(3)])

    bars = node("Domination Bars", [rt(TOP, TOP, (0, -44), (560, 18), (0.5, 1)), image(DARK)],
                [bar(0, BLUE), bar(1, RED)])
    arrows = [node("Arrow Blue", [rt((0.25, 1), (0.25, 1), (0, 12), (18, 12)), text(">", 18, c=BLUE)], active=False),
              node("Arrow Red", [rt((0.75, 1), (0.75, 1), (0, 12), (18, 12)), text("<", 18, c=RED)], active=False)]
    bars["children"] += arrows
    flags = node("Round Flags", [rt((0.2, 1), (0.8, 1), (0, -70), (0, 40), (0.5, 1)),
                                 {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": "MiddleCenter",
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}}])
    info = node("Info", [rt(TOP, TOP, (0, -120), (400, 30)), text("", 22)], active=False)
    fields = {
        "flagUIEntry": "Domination Flag Entry", "flagUIContainer": "/HUD/Round Flags",
        "dominationBar": ["/HUD/Domination Bars/Bar Blue", "/HUD/Domination Bars/Bar Red"],
        "arrow": ["/HUD/Domination Bars/Arrow Blue", "/HUD/Domination Bars/Arrow Red"],
        "battalionIndicatorsBlue": "/HUD/Battalions Blue", "battalionIndicatorsRed": "/HUD/Battalions Red",
        "blipColor": rgba((1, 0.85, 0.2, 1)), "infoText": "/HUD/Info",
    }
    entry = {"name": "Domination Flag Entry", "components": [
        rt((0, 0), (0, 0), (0, 0), (40, 40)),
        {"type": "DominationFlagEntry", "fields": {"flagImage": "/Flag", "circleEdge": "/Circle Edge"}}],
        "children": [node("Circle Edge", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (40, 40)), image((1, 1, 1, 0.35))],
                          [node("Pointer", [rt(TOP, TOP, (0, 4), (6, 8)), image((1, 1, 1, 0.9))])]),
                     node("Flag", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (28, 28)), image(GREY)])]}
    return [mode("Domination Mode", "Domination", "DOMINATION", "DominationMode", fields,
                 [bars, indicators("Blue", BLUE, -320), indicators("Red", RED, 320), flags, info]), entry]


def battalion():
    def panels(side, c, x0, step):
        out = []
        for i in range(3):
            out.append(node("Battalion %s %d" % (side, i + 1), [rt(TOP, TOP, (x0 + step * i, -30), (70, 36)),
                             {"type": "BattleInfantryPanel", "fields": {"background": "", "icon": "", "label": "", "deadObject": ""}},
                             image(DARK)],
                            [node("Icon", [rt((0, 0), (0.35, 1), (0, 0), (-6, -6)), image(c)]),
                             node("Label", [rt((0.35, 0), (1, 1)), text("0", 18)]),
                             node("Dead", [rt((0, 0), (1, 1)), text("X", 26, c=(0.8, 0.8, 0.8, 1))], active=False)]))
        for p in out:
            path = "/HUD/" + p["name"]
            p["components"][1]["fields"] = {"background": path, "icon": path + "/Icon", "label": path + "/Label",
                                            "deadObject": path + "/Dead"}
        return out

    # Battalion 1 sits outermost, so the fighting one (the highest left) stands next to the centre.
    blue = panels("Blue", BLUE, -300, 78)
    red = panels("Red", RED, 300, -78)
    labels = [node("Blue Flags", [rt(TOP, TOP, (-60, -74), (60, 24)), text("0", 20, c=BLUE)]),
              node("Red Flags", [rt(TOP, TOP, (60, -74), (60, 24)), text("0", 20, c=RED)]),
              node("Center", [rt(TOP, TOP, (0, -74), (40, 24)), text("-", 22)])]
    # A row of the level's flags under the counts, one panel per spawn point in its owner's colour.
    flags = node("Flags", [rt((0.2, 1), (0.8, 1), (0, -104), (0, 24), (0.5, 1)),
                           {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8, "childAlignment": "MiddleCenter",
                            "childForceExpandWidth": False, "childForceExpandHeight": False}}])
    fields = {"blueInfantryPanels": ["/HUD/" + p["name"] for p in blue],
              "redInfantryPanels": ["/HUD/" + p["name"] for p in red],
              "blueFlagLabel": "/HUD/Blue Flags", "redFlagLabel": "/HUD/Red Flags", "centerLabel": "/HUD/Center",
              "flagPanelPrefab": "Battle Flag Panel", "flagPanelContainer": "/HUD/Flags"}
    panel = {"name": "Battle Flag Panel", "components": [
        rt((0, 0), (0, 0), (0, 0), (22, 22)), image((1, 1, 1, 1)),
        {"type": "LayoutElement", "fields": {"preferredWidth": 22, "preferredHeight": 22}},
        {"type": "BattleFlagPanel", "fields": {"targetGraphic": "/"}}]}
    return [mode("Battalion Mode", "Battalion", "BATTALION", "BattleMode", fields, blue + red + labels + [flags]), panel]


def skirmish():
    def icons(side, c, x0, step):
        return [node("Reinforcement %s %d" % (side, i + 1), [rt(TOP, TOP, (x0 + step * i, -74), (14, 14)), image(c)])
                for i in range(5)]

    balance = node("Balance", [rt(TOP, TOP, (0, -30), (480, 18), (0.5, 1)), image(RED)],
                   [node("Blue Bar", [rt((0, 0), (1, 1)), image(BLUE, "Horizontal")])])
    arrows = node("Arrows", [rt(TOP, TOP, (0, -56), (60, 20))],
                  [node("Blue Arrow", [rt((0, 0), (1, 1)), text(">>", 20, c=BLUE)], active=False),
                   node("Red Arrow", [rt((0, 0), (1, 1)), text("<<", 20, c=RED)], active=False)])
    texts = [node("Blue Infantry", [rt(TOP, TOP, (-290, -30), (60, 24)), text("0", 20, c=BLUE)]),
             node("Red Infantry", [rt(TOP, TOP, (290, -30), (60, 24)), text("0", 20, c=RED)]),
             node("Blue Flags", [rt(TOP, TOP, (-200, -56), (60, 20)), text("0", 16, c=BLUE)]),
             node("Red Flags", [rt(TOP, TOP, (200, -56), (60, 20)), text("0", 16, c=RED)]),
             node("Info", [rt(TOP, TOP, (0, -100), (400, 28)), text("", 20)]),
             node("Padlock", [rt(TOP, TOP, (0, -30), (18, 18)), image((1, 0.85, 0.2, 1))])]
    blue, red = icons("Blue", BLUE, -330, -20), icons("Red", RED, 330, 20)
    fields = {
        "blueInfantry": "/HUD/Blue Infantry", "redInfantry": "/HUD/Red Infantry", "blueFlags": "/HUD/Blue Flags",
        "redFlags": "/HUD/Red Flags", "info": "/HUD/Info", "blueArrow": "/HUD/Arrows/Blue Arrow",
        "redArrow": "/HUD/Arrows/Red Arrow", "padlock": "/HUD/Padlock", "arrowParent": "/HUD/Arrows",
        "blueBar": "/HUD/Balance/Blue Bar", "audioSource": "/Audio",
        "satelliteAudio": "ui/hit_marker", "controlBotAudio": "ui/hit_marker",
        "blueReinforcements": ["/HUD/" + n["name"] for n in blue],
        "redReinforcements": ["/HUD/" + n["name"] for n in red],
        "airdropPrefab": "Skirmish Airdrop",
    }
    audio = {"name": "Audio", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False, "volume": 0.8}}]}
    return [mode("Skirmish Mode", "Skirmish", "SKIRMISH", "SkirmishMode", fields,
                 [balance, arrows] + texts + blue + red, [audio])] + airdrop()


def airdrop():
    rgb = (0.3, 0.33, 0.28)
    length, span = 22.0, 30.0
    # The transport's body as the vehicle templates shape their planes, seen from below.
    body = obj("Transport", components=[], children=[
        obj("Fuselage", (0, 1.5, 0), scale=(2.6, 2.6, length), components=model("Cube", rgb)),
        obj("Wing", (0, 2.4, 0), scale=(span, 0.25, 3.4), components=model("Cube", rgb)),
        obj("Tail Plane", (0, 2.2, -length * 0.45), scale=(span * 0.35, 0.15, 1.8), components=model("Cube", rgb)),
        obj("Fin", (0, 3.6, -length * 0.45), scale=(0.2, 3.0, 2.0), components=model("Cube", rgb)),
        obj("Engine L", (-span * 0.25, 2.0, 1.0), scale=(1.2, 1.2, 3.0), components=model("Cube", (0.2, 0.2, 0.2))),
        obj("Engine R", (span * 0.25, 2.0, 1.0), scale=(1.2, 1.2, 3.0), components=model("Cube", (0.2, 0.2, 0.2))),
    ])
    flight = obj("Flight", (0, 230, -1000), children=[body])
    cam = obj("Camera Pivot", (0, 100, 0), children=[
        obj("Airdrop Camera", (0, 0, -60), components=[
            {"type": "Camera", "enabled": False, "fields": {"fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 4000}}])])
    audio = {"name": "Smoke Audio", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}]}
    root = {"name": "Skirmish Airdrop", "components": [{"type": "AirdropAnimation", "fields": {
        "flightParent": "/Flight", "cameraParent": "/Camera Pivot", "smokePuffPrefab": "Airdrop Smoke Puff",
        "smokeDeployAudio": "/Smoke Audio", "camera": "/Camera Pivot/Airdrop Camera"}}],
        "children": [flight, cam, audio]}
    puff = {"name": "Airdrop Smoke Puff", "components": [],
            "children": [obj("Puff", scale=(6, 6, 6), components=model("Sphere", (0.85, 0.85, 0.8)))]}
    return [root, puff]


def haunted():
    """The haunted mode: its wave counter, the vignette, the intro blackout and the end screen on
    its canvas; the anomaly's highlighter, force field and orb beside it. The skeletons, coffins,
    altars and pickups it places are the templates of tools/gen_haunted_templates.py."""
    full = ((0, 0), (1, 1))
    wave = node("Wave Panel", [rt(TOP, TOP, (0, -40), (320, 36)), image(DARK)],
                [node("Wave Counter", [rt(*full), text("WAVE 1: 0/0", 22)])], active=False)
    vignette = node("Vignette", [rt(*full), image((0.05, 0.0, 0.08, 0.55))], active=False)
    blackout = node("Blackout", [rt(*full), image((0, 0, 0, 1))], active=False)
    end = node("Game End Panel", [rt(*full), image((0, 0, 0, 0.6)),
                                  {"type": "AudioSource", "fields": {"playOnAwake": False, "clip": "ui/hit_marker"}}],
               [node("Title", [rt((0.5, 0.7), (0.5, 0.7), (0, 0), (600, 60)), text("", 44)]),
                node("Text", [rt((0.5, 0.4), (0.5, 0.4), (0, 0), (600, 300)), text("", 20)])], active=False)
    glow = (0.55, 0.85, 1.0)
    highlighter = obj("Point Highlighter", children=[
        obj("Beam", (0, 30, 0), scale=(0.6, 60, 0.6), components=model("Cylinder", glow))])
    field = obj("Forcefield", scale=(35, 35, 35), children=[
        obj("Shell", components=model("Sphere", (0.35, 0.6, 1.0)))])
    orb = obj("Orb", (0, 4, 0), scale=(1.5, 1.5, 1.5), components=model("Sphere", glow))
    explosion = {"name": "Explosion Audio", "components": [{"type": "AudioSource", "fields": {
        "playOnAwake": False, "clip": "explosions/explosion_1"}}]}
    def source(name, clip, loop=False, volume=0.8):
        return {"name": name, "components": [{"type": "AudioSource", "fields": {
            "playOnAwake": False, "clip": clip, "loop": loop, "volume": volume, "spatialBlend": 1.0}}]}
    hum = source("Damage Hum", "engines/tank", True, 0.5)
    walks = [source("Skeleton Walk %d" % i, "footsteps/terrain_%d" % i, True, 0.6) for i in (1, 2)]
    approach = source("Skeleton Approach", "")
    approach["components"].append({"type": "SoundBank", "fields": {
        "clips": ["footsteps/indoor_1", "footsteps/indoor_2", "footsteps/indoor_3"],
        "audioSource": "/Skeleton Approach"}})
    def curve(*points):
        return {"keys": [{"time": t, "value": v, "inTangent": 0.0, "outTangent": 0.0} for t, v in points]}
    fields = {
        "allowDefaultRespawn": False,
        # The field swells a little, then collapses to nothing; the intro stays black, then clears.
        "explosionCurve": curve((0, 1.0), (0.3, 1.15), (1, 0.0)),
        "introFade": curve((0, 1.0), (0.5, 1.0), (1, 0.0)),
        "damageHum": "/Damage Hum", "skeletonWalkSounds": ["/Skeleton Walk 1", "/Skeleton Walk 2"],
        "skeletonApproachSoundBank": "/Skeleton Approach",
        "skeletonTemplate": "Skeleton Soldier",
        "skeletonLoadout": ["M1 加兰德步枪", "", "", "", ""],
        "skeletonSpecialLoadout": ["M240重机枪", "", "", "", ""],
        "allyLoadout": ["AK47自动步枪", "USP手枪", "M24手雷", "", ""],
        "playerLoadout": ["M4A1自动步枪", "USP手枪", "M24手雷", "医疗包", ""],
        "secondaryPickups": ["沙漠之鹰", "柯尔特左轮", "Uzi微型冲锋枪"],
        "earlyPrimaryPickups": ["MP7冲锋枪", "baker贝克霰弹枪", "SKS射手步枪"],
        "latePrimaryPickups": ["M240重机枪", "HK416突击步枪", "Hunter猎人霰弹枪"],
        "pointHighlighter": "/Point Highlighter", "forcefieldTransform": "/Forcefield",
        "forcefieldRenderer": "/Forcefield/Shell", "orbObject": "/Orb",
        "weaponPickupTemplate": "Haunted Weapon Pickup", "spawnCoffinTemplate": "Skeleton Coffin",
        "altarTemplate": "Skeleton Altar", "transportTemplate": "Car",
        "waveUi": "/HUD/Wave Panel", "waveCounterText": "/HUD/Wave Panel/Wave Counter",
        "vignette": "/HUD/Vignette", "blackout": "/HUD/Blackout", "gameEndPanel": "/HUD/Game End Panel",
        "gameEndTitle": "/HUD/Game End Panel/Title", "gameEndText": "/HUD/Game End Panel/Text",
        "explosionAudio": "/Explosion Audio",
    }
    # The spirits of the night: two guarding ghosts on either side of the middle of the map and two
    # roamers out towards its corners (the mode stands at the map's origin; each built-in map has
    # land there). They start 2 m up and settle onto the ground as they move.
    ghosts = obj("Ghosts", children=[
        ghost(n, roamer, position, "/Ghosts/" + n) for n, roamer, position in (
            ("Ghost", False, (-10, 2, -55)), ("Ghost 2", False, (10, 2, 50)),
            ("Roaming Ghost", True, (70, 2, -70)), ("Roaming Ghost 2", True, (-70, 2, 70)))])
    root = mode("Haunted Mode", "Haunted", "HAUNTED", "SpookOpsMode", fields, [wave, vignette, blackout, end],
                [highlighter, field, orb, explosion, hum, approach] + walks + [ghosts])
    root["components"].append({"type": "Seeker"})
    return [root]


def main():
    os.makedirs(OUT, exist_ok=True)
    for file_name, templates in (("domination.json", domination()), ("battalion.json", battalion()),
                                 ("skirmish.json", skirmish()), ("haunted.json", haunted())):
        with open(os.path.join(OUT, file_name), "w") as f:
            json.dump(templates, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
