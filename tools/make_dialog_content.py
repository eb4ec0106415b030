#!/usr/bin/env python3
"""Writes the dialog system's built-in content.

- content/portraits/default.json and its pictures: the game's default portrait database. Every
  pose is a simply drawn face (a base picture without eyes and mouth), eye frames (open, half shut,
  shut) and mouth frames (resting, then three open shapes), all the same size so that their
  pivots (the centres) meet. The pose names are the ones the game's callers speak with.
- content/portraits/grain.png: the film grain laid over the dialog box's portrait.
- content/dialogs/briefing.json: the briefing played by the "Dialog" scene.
- content/scenes/Dialog.json: the dialog canvas as a scene of its own; it returns to the main
  menu after the last line.

The dialog blips are sounds of tools/make_sounds.py. Only the standard library is used, and a fixed
seed makes every run write the same files.

    tools/make_dialog_content.py
"""
import json
import math
import os
import random
import struct
import zlib

from ui_nodes import col, node, rt

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
W, H = 128, 160


def png(path, pixels, w, h):
    """RGBA rows top to bottom as an 8-bit PNG."""
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Picture:
    def __init__(self, w=W, h=H):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            a = c[3]
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - a) + c[k] * 255 * a) if self.px[i + 3] else int(c[k] * 255)
            self.px[i + 3] = max(self.px[i + 3], int(a * 255))

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, c)

    def save(self, path):
        png(path, self.px, self.w, self.h)


# name, display name, skin, headgear colour, headgear kind, blip, extras
POSES = [
    ("p talon", "TALON", (0.86, 0.68, 0.52), (0.28, 0.36, 0.22), "helmet", "dialog/blip_low", ""),
    ("p talon nvg", "TALON", (0.86, 0.68, 0.52), (0.28, 0.36, 0.22), "helmet", "dialog/blip_low", "nvg"),
    ("p gal", "GAL", (0.62, 0.44, 0.32), (0.18, 0.12, 0.08), "hair", "dialog/blip_high", ""),
    ("p gal intel", "GAL", (0.62, 0.44, 0.32), (0.18, 0.12, 0.08), "hair", "dialog/blip_high", "headset"),
    ("p advisor", "ADVISOR", (0.9, 0.76, 0.64), (0.72, 0.72, 0.74), "hair", "dialog/blip_mid", "tie"),
    ("p advisor tense", "ADVISOR", (0.9, 0.76, 0.64), (0.72, 0.72, 0.74), "hair", "dialog/blip_mid", "tie+tense"),
    ("p gal nvg", "GAL", (0.62, 0.44, 0.32), (0.18, 0.12, 0.08), "hair", "dialog/blip_high", "nvg"),
    ("p unknown", "UNKNOWN", (0.16, 0.16, 0.18), (0.06, 0.06, 0.07), "hair", "dialog/blip_low", "tense"),
    ("p grunt", "GRUNT", (0.8, 0.62, 0.48), (0.22, 0.32, 0.6), "helmet", "dialog/blip_mid", ""),
    ("p gruntred", "GRUNT", (0.8, 0.62, 0.48), (0.62, 0.18, 0.16), "helmet", "dialog/blip_mid", ""),
    ("p gruntred frown", "GRUNT", (0.8, 0.62, 0.48), (0.62, 0.18, 0.16), "helmet", "dialog/blip_mid", "frown+tense"),
    ("p gruntred grin", "GRUNT", (0.8, 0.62, 0.48), (0.62, 0.18, 0.16), "helmet", "dialog/blip_mid", "grin"),
    ("p runtime blue", "SOLDIER", (0.84, 0.66, 0.5), (0.2, 0.3, 0.7), "helmet", "dialog/blip_low", ""),
    ("p runtime red", "SOLDIER", (0.84, 0.66, 0.5), (0.7, 0.2, 0.18), "helmet", "dialog/blip_low", ""),
]


def has(extra, token):
    return token in extra.split("+")


def slug(name):
    return name.replace(" ", "_")


def draw_base(skin, gear, kind, extra):
    p = Picture()
    p.rect(0, 0, W, H, (0.1, 0.12, 0.14, 1))
    uniform = (gear[0] * 0.7, gear[1] * 0.7, gear[2] * 0.7, 1) if kind == "helmet" else (0.25, 0.27, 0.3, 1)
    p.ellipse(64, 168, 60, 40, uniform)
    p.rect(54, 110, 74, 135, skin + (1,))
    if has(extra, "tie"):
        p.rect(60, 132, 68, 160, (0.6, 0.1, 0.1, 1))
    if kind == "hair":
        p.ellipse(64, 72, 40, 50, gear + (1,))
    p.ellipse(64, 78, 32, 40, skin + (1,))
    p.ellipse(32, 80, 5, 9, skin + (1,))
    p.ellipse(96, 80, 5, 9, skin + (1,))
    p.rect(62, 78, 66, 96, (skin[0] * 0.85, skin[1] * 0.85, skin[2] * 0.85, 1))
    if kind == "helmet":
        p.ellipse(64, 52, 38, 26, gear + (1,))
        p.rect(26, 52, 102, 60, gear + (1,))
    else:
        p.ellipse(64, 46, 30, 14, gear + (1,))
    if has(extra, "headset"):
        p.rect(26, 70, 32, 92, (0.1, 0.1, 0.1, 1))
        p.rect(30, 92, 50, 96, (0.1, 0.1, 0.1, 1))
    return p


def draw_eyes(openness, extra):
    p = Picture()
    for cx in (50, 78):
        if openness > 0.0:
            p.ellipse(cx, 76, 7, max(1.0, 5 * openness), (0.96, 0.96, 0.94, 1))
            if openness > 0.4:
                p.ellipse(cx, 76, 3, min(3, 4 * openness), (0.15, 0.2, 0.25, 1))
        else:
            p.rect(cx - 7, 76, cx + 7, 78, (0.25, 0.15, 0.1, 1))
        if has(extra, "tense"):
            # Brows drawn down towards the nose.
            for x in range(cx - 8, cx + 8):
                lift = (x - cx) * (0.3 if cx < 64 else -0.3)
                p.rect(x, 66 + int(lift), x + 1, 68 + int(lift), (0.25, 0.18, 0.12, 1))
        else:
            p.rect(cx - 8, 66, cx + 8, 68, (0.25, 0.18, 0.12, 1))
    if has(extra, "nvg"):
        for cx in (50, 78):
            p.ellipse(cx, 76, 9, 8, (0.2, 0.9, 0.3, 0.45))
    return p


def draw_mouth(shape, extra):
    p = Picture()
    lip = (0.5, 0.22, 0.2, 1)
    inside = (0.25, 0.05, 0.05, 1)
    if shape == 0:
        if has(extra, "grin"):
            for x in range(52, 77):
                y = 103 + int(4 * math.sin((x - 52) / 24 * math.pi))
                p.rect(x, y, x + 1, y + 2, lip)
        elif has(extra, "frown"):
            for x in range(52, 77):
                y = 107 - int(4 * math.sin((x - 52) / 24 * math.pi))
                p.rect(x, y, x + 1, y + 2, lip)
        else:
            p.rect(54, 104, 74, 106, lip)
    elif shape == 1:
        p.ellipse(64, 105, 8, 3, lip)
        p.ellipse(64, 105, 6, 1.5, inside)
    elif shape == 2:
        p.ellipse(64, 106, 10, 6, lip)
        p.ellipse(64, 106, 8, 4, inside)
    else:
        p.ellipse(64, 106, 5, 6, lip)
        p.ellipse(64, 106, 3, 4, inside)
    return p


def portraits():
    folder = os.path.join(ROOT, "portraits")
    poses = []
    for name, display, skin, gear, kind, blip, extra in POSES:
        s = slug(name)
        draw_base(skin, gear, kind, extra).save(os.path.join(folder, s, "base.png"))
        eyes = []
        for i, openness in enumerate((1.0, 0.45, 0.0)):
            draw_eyes(openness, extra).save(os.path.join(folder, s, "eyes%d.png" % i))
            eyes.append("%s/eyes%d.png" % (s, i))
        mouths = []
        for i in range(4):
            draw_mouth(i, extra).save(os.path.join(folder, s, "mouth%d.png" % i))
            mouths.append("%s/mouth%d.png" % (s, i))
        poses.append({"name": name, "defaultDisplayName": display, "firstTalkFrameIsIdle": True,
                      "baseSprite": s + "/base.png", "talkOverlaySprites": mouths,
                      "blinkOverlaySprites": eyes, "blipSound": blip})
    with open(os.path.join(folder, "default.json"), "w") as f:
        json.dump({"sourceTextureMaxHeight": H, "poses": poses}, f, indent=1)
        f.write("\n")
    rng = random.Random(7)
    grain = Picture(64, 64)
    for y in range(64):
        for x in range(64):
            v = rng.random()
            grain.put(x, y, (v, v, v, 0.35))
    grain.save(os.path.join(folder, "grain.png"))


def line(character, text, actor=0, poses=(), trigger="PlayerInput", delay=0.3, effect="None", sound="", clear=True, panel=True):
    d = {"character": character, "text": text, "actorIndex": actor,
         "actorActions": [{"actorIndex": a, "actionName": n} for a, n in poses],
         "nextLineTrigger": trigger, "nextLineDelay": delay, "effect": effect}
    if sound:
        d["sound"] = sound
    if not clear:
        d["clearText"] = False
    if not panel:
        d["showDialogPanel"] = False
    return d


def briefing():
    lines = [
        line("", "", poses=[(0, "p advisor"), (1, "p talon")], trigger="Automatic", delay=1.0, effect="FadeIn", panel=False),
        line("ADVISOR", "Talon, you are cleared for the raid.\\nThe convoy moves at dawn.", sound="dialog/radio_click"),
        line("ADVISOR", " Keep your head down and your radio on.", clear=False),
        line("TALON", "Understood. Going dark now.", actor=1, poses=[(1, "p talon nvg")], effect="Flash"),
        line("OPERATOR", "Channel two is yours. I will be listening.", actor=2),
        line("ADVISOR", "Good luck out there.", poses=[(0, "p advisor")], trigger="Automatic", delay=2.5),
        line("", "", trigger="Automatic", delay=2.2, effect="FadeOut", panel=False),
    ]
    folder = os.path.join(ROOT, "dialogs")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "briefing.json"), "w") as f:
        json.dump({"spriteDatabases": ["default"], "lines": lines}, f, indent=1)
        f.write("\n")


def text(s, size, align, c=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"color": col(*c), "text": s, "fontSize": size, "alignment": align,
                                       "raycastTarget": False, "verticalOverflow": "Overflow"}}


def image(c):
    return {"type": "Image", "fields": {"color": col(*c), "raycastTarget": False}}


def portrait(name, amin, amax):
    """A frame for the portrait, whose picture reaches up its frame as far as its height says."""
    picture = image((1, 1, 1, 1))
    picture["fields"]["preserveAspect"] = True
    return node(name + " Frame", [rt(amin, amax)], [
        node(name, [rt((0, 0), (1, 1), (0, 0), (0, 0), (0.5, 0)), picture, {"type": "SpriteDialogActor"}])])


def solid(name, pos, scale, c, prim="Cube", comps=(), children=None):
    n = {"name": name, "transform": {"position": dict(zip("xyz", pos)), "scale": dict(zip("xyz", scale))},
         "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                        {"type": "PrimitiveModel", "fields": {"primitive": prim, "color": col(*c)}}, *comps]}
    if children:
        n["children"] = children
    return n


def operator():
    """The radio operator between the portraits: a modelled character whose poses are triggers of
    its animator, whose mouth steps through the eight shapes of its strip while it talks and whose
    eyes look at the camera and blink with the dialog."""
    O = "/Operator"
    eyes = {"name": "Eyes", "transform": {"position": {"x": 0, "y": 1.66, "z": 0.13}},
            "components": [{"type": "Eyes", "fields": {"eyeCardRenderer": O + "/Eyes/Eye Card", "lookTarget": "/Camera"}}],
            "children": [solid("Eye Card", (0, 0, 0), (0.16, 0.04, 0.01), (0.1, 0.1, 0.12))]}
    mouth = solid("Mouth", (0, 1.52, 0.13), (0.09, 0.03, 0.01), (0.35, 0.12, 0.1),
                  comps=[{"type": "Mouth", "fields": {"mouthMaterialIndex": 0}}])
    return {"name": "Operator", "transform": {"position": {"x": 0, "y": 0, "z": 0}},
            "components": [{"type": "Animator", "fields": {"logWarnings": False}},
                           {"type": "AnimatorDialogActor", "fields": {"animator": O, "eyes": O + "/Eyes", "mouth": O + "/Mouth"}},
                           {"type": "DialogAnimationEventListener"}],
            "children": [solid("Body", (0, 1.0, 0), (0.5, 0.7, 0.3), (0.35, 0.45, 0.3)),
                         solid("Head", (0, 1.6, 0), (0.28, 0.3, 0.26), (0.84, 0.66, 0.5), "Sphere"),
                         solid("Headset", (0, 1.74, 0), (0.32, 0.05, 0.05), (0.1, 0.1, 0.1)),
                         eyes, mouth]}


def dialog_scene():
    P = lambda p: "/Dialog Canvas/" + p
    canvas = node("Dialog Canvas", [
        rt((0, 0), (0, 0)), {"type": "Canvas", "fields": {"sortingOrder": 50}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": {"x": 1280, "y": 720},
                                            "matchWidthOrHeight": 0.5}},
        {"type": "AudioSource", "fields": {"playOnAwake": False, "volume": 0.6}},
        {"type": "DialogCanvas", "fields": {
            "actors": [P("Dialog Parent/Left Portrait Frame/Left Portrait"), P("Dialog Parent/Right Portrait Frame/Right Portrait"),
                       "/Operator"],
            "dialogParent": P("Dialog Parent"), "dialogPanel": P("Dialog Parent/Dialog Panel"),
            "characterText": P("Dialog Parent/Dialog Panel/Character Text"),
            "dialogText": P("Dialog Parent/Dialog Panel/Dialog Text"), "effectImage": P("Effect Image"),
            "dialogName": "briefing", "quitToMenuWhenDone": True}}], [
        node("Dialog Parent", [rt((0, 0), (1, 1))], [
            portrait("Left Portrait", (0.04, 0.3), (0.34, 0.95)),
            portrait("Right Portrait", (0.66, 0.3), (0.96, 0.95)),
            node("Dialog Panel", [rt((0.05, 0.03), (0.95, 0.28)), image((0, 0, 0, 0.75))], [
                node("Character Text", [rt((0, 1), (1, 1), (24, -8), (-48, 36), (0.5, 1)),
                                        text("", 26, "UpperLeft", (1, 0.85, 0.4, 1))]),
                node("Dialog Text", [rt((0, 0), (1, 1), (0, -20), (-48, -64)), text("", 24, "UpperLeft")]),
            ]),
        ]),
        node("Effect Image", [rt((0, 0), (1, 1)), {"type": "RawImage", "fields": {"color": col(0, 0, 0, 0), "raycastTarget": False}}]),
    ])
    # The camera looks back along the z axis at the operator; its clear colour is the backdrop of
    # the portraits.
    camera = node("Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": col(0.08, 0.09, 0.11, 1)}},
                             {"type": "AudioListener"}])
    camera["transform"] = {"position": {"x": 0, "y": 1.45, "z": 2.8}, "rotation": {"x": 0, "y": 180, "z": 0}}
    light = {"name": "Key Light", "transform": {"rotation": {"x": 30, "y": 160, "z": 0}},
             "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.2}}]}
    marker = node("Not Gameplay", [{"type": "NoGameplayScene"}])
    scene = {"name": "Dialog Scene", "children": [marker, camera, light, operator(), canvas]}
    with open(os.path.join(ROOT, "scenes", "Dialog.json"), "w") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    portraits()
    briefing()
    dialog_scene()
