#!/usr/bin/env python3
"""Writes what a new level starts from: the biomes' terrain generators and pile texturers
(content/templates/map_editor_biomes.json, named by the biomes of tools/make_map_editor_content.py)
and the generator scene, content/scenes/MapEditor-generator.json: the start screen (load, generate,
exit), the generator window (biome, size, Generate, OK, Cancel), the biome container the terrain is
generated in, and a camera and sun to look at it."""
import json
import os

from ui_nodes import col, node, rt
import make_editor_panels

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

PANEL = (0.07, 0.09, 0.12, 0.92)
CONTROL = (0.16, 0.2, 0.27, 1)
ACCENT = (0.95, 0.55, 0.15, 1)
WHITE = (1, 1, 1, 1)


def key(t, v):
    return {"time": t, "value": v, "inTangent": 0, "outTangent": 0}


def ramp(t0, t1):
    """0 up to t0, rising straight to 1 at t1, 1 beyond."""
    slope = 1.0 / (t1 - t0)
    return {"keys": [{"time": t0, "value": 0, "inTangent": 0, "outTangent": slope},
                     {"time": t1, "value": 1, "inTangent": slope, "outTangent": 0}]}


def generator(name, textures, base, amplitude, details):
    return {"name": name, "components": [{"type": "TerrainGenerator", "fields": {
        "octaves": 5, "frequency": 3.0, "persistence": 0.5, "baseHeight": base, "amplitude": amplitude,
        "layerTextures": textures, "detailPrototypes": details, "stepsPerGeneration": 8}}]}


def texturer(name, layers, details):
    # The box covers any terrain a biome can have (up to 4096 on a side, centred on the origin).
    return {"name": name, "transform": {"scale": {"x": 10000, "y": 10000, "z": 10000}},
            "components": [{"type": "PileTexturer", "fields": {"layers": layers, "detailLayers": details, "heightOffset": 0}}]}


SAND, GRASS, ROCK = "textures/map_editor/sand.png", "textures/map_editor/grass.png", "textures/map_editor/rock.png"

BIOME_TEMPLATES = [
    # Sand everywhere, grass from 4 m above the water (with some noise), rock on slopes over 25 degrees.
    generator("Grassland Terrain Generator", [SAND, GRASS, ROCK], 0.04, 0.3, 1),
    texturer("Grassland Pile Texturer", [
        {"type": "Set", "outputGain": 1},
        {"type": "Height", "curve": ramp(2.5, 4.0), "outputNoise": 0.3, "noiseFrequency": 10, "noiseSeed": 7},
        {"type": "Slope", "curve": ramp(25, 40)},
    ], [{"layerIndex": 1, "densityCurve": ramp(0.2, 1.0), "densityMultiplier": 8}]),
    # Sand, rock on slopes over 20 degrees.
    generator("Desert Terrain Generator", [SAND, ROCK], 0.05, 0.25, 0),
    texturer("Desert Pile Texturer", [
        {"type": "Set", "outputGain": 1},
        {"type": "Slope", "curve": ramp(20, 35), "outputNoise": 0.2, "noiseFrequency": 6, "noiseSeed": 3},
    ], []),
]


def text(s, size, align="MiddleCenter", c=WHITE):
    return {"type": "Text", "fields": {"color": col(*c), "text": s, "fontSize": size, "alignment": align,
                                       "raycastTarget": False, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}}


def image(c, raycast=False):
    return {"type": "Image", "fields": {"color": col(*c), "raycastTarget": raycast}}


def centred(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


def fill():
    return rt((0, 0), (1, 1))


def button(path, name, pos, words, size=(300, 70)):
    me = path + "/" + name
    return node(name, [centred(pos, size), image(CONTROL, True), {"type": "Button", "fields": {"targetGraphic": me}}],
                [node("Text", [fill(), text(words, 30)])])


def check(path, name, pos, words, on, group):
    me = path + "/" + name
    return node(name, [centred(pos, (40, 40)), image(CONTROL, True),
                       {"type": "Toggle", "fields": {"targetGraphic": me, "graphic": me + "/Checkmark", "isOn": on, "group": group}}], [
        node("Checkmark", [rt((0.2, 0.2), (0.8, 0.8)), image(ACCENT)]),
        node("Label", [rt((1, 0), (1, 1), (16, 0), (200, 0), (0, 0.5)), text(words, 28, "MiddleLeft")]),
    ])


def dropdown(path, name, pos, size):
    me = path + "/" + name
    item = node("Item", [rt((0, 1), (1, 1), (0, 0), (0, 44), (0.5, 1)), image(CONTROL, True),
                         {"type": "Toggle", "fields": {"targetGraphic": me + "/Template/Item"}},
                         {"type": "LayoutElement", "fields": {"preferredHeight": 44}}],
                [node("Item Label", [rt((0, 0), (1, 1), (14, 0), (-28, 0)), text("", 26, "MiddleLeft")])])
    template = node("Template", [rt((0, 0), (1, 0), (0, -4), (0, 0), (0.5, 1)), image(PANEL, True),
                                 {"type": "VerticalLayoutGroup", "fields": {
                                     "spacing": 2, "childForceExpandWidth": True, "childForceExpandHeight": False,
                                     "childControlWidth": True, "childControlHeight": True}},
                                 {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                    [item], active=False)
    return node(name, [centred(pos, size), image(CONTROL, True), {"type": "Dropdown", "fields": {
        "targetGraphic": me, "captionText": me + "/Label", "itemText": me + "/Template/Item/Item Label",
        "templateRect": me + "/Template"}}], [
        node("Label", [rt((0, 0), (1, 1), (14, 0), (-28, 0)), text("", 26, "MiddleLeft")]), template])


C = "/Canvas"


def start_screen():
    p = C + "/Start Screen"
    return node("Start Screen", [centred((0, 0), (700, 420)), image(PANEL),
                                 {"type": "GenerateOrLoadUI", "fields": {
                                     "generateDialog": C + "/Generate Map", "loadDialog": C + "/Load Map Window",
                                     "buttonLoad": p + "/Load", "buttonGenerate": p + "/Generate", "buttonExit": p + "/Exit"}}], [
        node("Title", [centred((0, 150), (600, 60)), text("MAP EDITOR", 44, c=ACCENT)]),
        button(p, "Generate", (0, 50), "NEW MAP"),
        button(p, "Load", (0, -40), "LOAD MAP"),
        button(p, "Exit", (0, -130), "EXIT"),
    ])


def generate_window():
    p = C + "/Generate Map"
    return node("Generate Map", [rt((0, 0), (0, 1), (0, 0), (560, 0), (0, 0.5)), image(PANEL),
                                 {"type": "GenerateMapUI", "fields": {
                                     "generatorContainer": "/Biome Container", "biomeContainer": "/Biome Container",
                                     "busyIndicator": p + "/Busy", "placeholder": p + "/Placeholder",
                                     "toggleSmall": p + "/Sizes/Small", "toggleMedium": p + "/Sizes/Medium",
                                     "toggleLarge": p + "/Sizes/Large", "dropdownBiomes": p + "/Biome",
                                     "buttonGenerate": p + "/Generate", "buttonOK": p + "/OK", "buttonCancel": p + "/Cancel",
                                     "progressWindow": C + "/Progress Window"}}], [
        node("Title", [centred((0, 380), (500, 60)), text("NEW MAP", 40, c=ACCENT)]),
        node("Biome Label", [centred((-150, 280), (200, 44)), text("Biome", 28, "MiddleLeft")]),
        dropdown(p, "Biome", (80, 280), (300, 50)),
        node("Size Label", [centred((-150, 190), (200, 44)), text("Size", 28, "MiddleLeft")]),
        node("Sizes", [centred((0, 120), (500, 120)), {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], [
            check(p + "/Sizes", "Small", (-200, 30), "Small (512)", True, p + "/Sizes"),
            check(p + "/Sizes", "Medium", (-200, -20), "Medium (1024)", False, p + "/Sizes"),
            check(p + "/Sizes", "Large", (-200, -70), "Large (2048)", False, p + "/Sizes"),
        ]),
        button(p, "Generate", (0, -60), "GENERATE"),
        button(p, "OK", (-90, -160), "OK", (160, 70)),
        button(p, "Cancel", (90, -160), "CANCEL", (160, 70)),
        node("Busy", [centred((0, -260), (500, 50)), text("Generating...", 28, c=ACCENT)], active=False),
        node("Placeholder", [centred((0, -320), (500, 50)), text("Generate a terrain to see it here", 24)]),
    ], active=False)


def load_window():
    # The editor's own load dialog, here under the canvas.
    make_editor_panels.ROOT = C
    return make_editor_panels.load_dialog()


def progress_window():
    # The editor's progress window (its frame template is the editor interface's small frame).
    w = C + "/Progress Window"
    return node("Progress Window", [
        fill(),
        {"type": "ProgressUI", "fields": {"windowPrefab": "Editor Small Window Frame", "initialTitle": "PROGRESS",
                                          "statusLabel": w + "/Status", "progressElement": w + "/Bar/Done",
                                          "unprogressElement": w + "/Bar/Left"}}], [
        node("Status", [rt((0, 1), (1, 1), (0, -16), (-40, 40), (0.5, 1)), text("", 16, "MiddleLeft")]),
        node("Bar", [rt((0, 0), (1, 0), (0, 40), (-40, 28), (0.5, 0)), image((0.07, 0.08, 0.1, 1)),
                     {"type": "HorizontalLayoutGroup", "fields": {"childForceExpandWidth": False, "childForceExpandHeight": True,
                                                                  "childControlWidth": True, "childControlHeight": True}}], [
            node("Done", [rt((0, 0), (0, 1)), image((0.3, 0.75, 0.4, 1)), {"type": "LayoutElement", "fields": {"flexibleWidth": 0}}]),
            node("Left", [rt((0, 0), (0, 1)), {"type": "LayoutElement", "fields": {"flexibleWidth": 1}}]),
        ]),
    ], active=False)


def generator_scene():
    canvas = node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 0}},
                             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                                 "referenceResolution": {"x": 1920, "y": 1080}, "matchWidthOrHeight": 1}},
                             {"type": "GraphicRaycaster"}], [start_screen(), generate_window(), load_window(), progress_window()])
    camera = {"name": "Main Camera", "transform": {"position": {"x": 0, "y": 420, "z": -520},
                                                   "rotation": {"x": 40, "y": 0, "z": 0}},
              "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": col(0.55, 0.7, 0.85),
                                                           "farClipPlane": 6000}}]}
    sun = {"name": "Sun", "transform": {"rotation": {"x": 50, "y": -30, "z": 0}},
           "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.1, "color": col(1, 0.96, 0.88)}}]}
    return {"name": "MapEditor-generator Scene", "children": [
        {"name": "Biome Container", "components": [{"type": "BiomeContainer"}]},
        camera, sun,
        {"name": "Event System", "components": [{"type": "EventSystem"}]},
        # No match starts here.
        {"name": "No Gameplay", "components": [{"type": "NoGameplayScene"}]},
        canvas,
    ]}


def write_json(rel, doc):
    with open(os.path.join(CONTENT, rel), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write_json("templates/map_editor_biomes.json", BIOME_TEMPLATES)
    write_json("scenes/MapEditor-generator.json", generator_scene())


if __name__ == "__main__":
    main()
