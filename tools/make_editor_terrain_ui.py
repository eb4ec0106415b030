#!/usr/bin/env python3
"""Writes the terrain sidebar, the neighbour editor and the level settings windows into the map
editor scene (content/scenes/MapEditor.json): the sidebar and the editor settings and help windows
under the interface root "Interface", the level-details tabs beside them (inactive until the
level-details window makes them its tabs) under "Level Details" with its tab list. The nodes this
script owns are replaced on every run; run it after tools/make_editor_ui.py, which rewrites the
level-details window. It also writes the terrain brushes' gizmo template,
content/templates/editor_terrain_brush_gizmo.json, and points the scene's gizmo holder at it."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_nodes import col, node, rt  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCENE = os.path.join(CONTENT, "scenes", "MapEditor.json")
BRUSH_GIZMO = os.path.join(CONTENT, "templates", "editor_terrain_brush_gizmo.json")
ROOT = "/Editor UI/Interface"
DETAILS = ROOT + "/Level Details"

PANEL = col(0.11, 0.13, 0.16, 0.96)
BUTTON = col(0.25, 0.31, 0.4, 1)
FIELD = col(0.07, 0.08, 0.1, 1)
WHITE = col(0.92, 0.94, 0.96, 1)
ROW = 34


def fill(pos=(0, 0), size=(0, 0)):
    return rt((0, 0), (1, 1), pos, size)


def top_row(i, x=12, width=-24, height=28):
    """A rectangle across the parent, the i-th row from its top."""
    return rt((0, 1), (1, 1), (x / 2 if width < 0 else x, -12 - i * ROW), (width, height), (0.5 if width < 0 else 0, 1))


def text(value, size=15, align="MiddleLeft", color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color}}


def image(color, raycast=True):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}


def label(name, value, rect, size=15, align="MiddleLeft"):
    return node(name, [rect, text(value, size, align)])


def button(name, path, caption, rect, color=BUTTON, kind="Button"):
    return node(name, [rect, image(color), {"type": kind, "fields": {"targetGraphic": path}}],
                [node("Text", [fill(), text(caption, 15, "MiddleCenter")])])


def toggle(name, path, caption, rect, on=False):
    return node(name, [rect, {"type": "Toggle", "fields": {"targetGraphic": path + "/Box", "graphic": path + "/Box/Check",
                                                           "isOn": on}}], [
        node("Box", [rt((0, 0.5), (0, 0.5), (12, 0), (22, 22)), image(FIELD)],
             [node("Check", [fill((0, 0), (-8, -8)), image(col(0.4, 0.8, 0.5, 1), False)])]),
        node("Label", [fill((16, 0), (-32, 0)), text(caption)]),
    ])


def slider(name, path, rect):
    return node(name, [rect, image(FIELD), {"type": "Slider", "fields": {
        "targetGraphic": path, "fillRect": path + "/Fill", "minValue": 0, "maxValue": 1}}], [
        node("Fill", [rt((0, 0), (0, 1)), image(col(0.3, 0.5, 0.75, 1), False)])])


def input_field(name, path, rect, value=""):
    return node(name, [rect, image(FIELD), {"type": "InputField", "fields": {
        "targetGraphic": path, "textComponent": path + "/Text", "text": value, "characterLimit": 64}}],
                [node("Text", [fill((0, 0), (-10, 0)), text(value)])])


def slider_row(parent, i, caption, key, with_input=True):
    """A labelled slider (and typed input) on row i; returns the nodes and the two paths."""
    s = parent + "/" + caption + " Slider"
    f = parent + "/" + caption + " Input"
    nodes = [label(caption + " Label", caption, rt((0, 1), (0, 1), (12, -12 - i * ROW), (170, 28), (0, 1))),
             slider(caption + " Slider", s, rt((0, 1), (1, 1), (190, -12 - i * ROW), (-300, 22), (0, 1)))]
    if with_input:
        nodes.append(input_field(caption + " Input", f, rt((1, 1), (1, 1), (-12, -12 - i * ROW), (90, 28), (1, 1))))
    return nodes, s, (f if with_input else None)


def window_node(name, comp, children, active=False):
    return node(name, [fill(), comp] + ([] if children is None else []), children, active=active)


def terrain_sidebar():
    p = ROOT + "/Terrain Sidebar"
    b = p + "/Panel"
    size_nodes, size_slider, size_input = slider_row(b, 3, "Brush Size", "size")
    intensity_nodes, intensity_slider, _ = slider_row(b, 4, "Intensity", "intensity", with_input=False)
    panel = node("Panel", [rt((0, 0), (1, 1), (0, -18), (0, -36)), image(PANEL)], [
        toggle("Raise", b + "/Raise", "Raise / lower (Ctrl)", top_row(0), True),
        toggle("Flatten", b + "/Flatten", "Flatten (Ctrl samples)", top_row(1)),
        toggle("Smooth", b + "/Smooth", "Smooth", top_row(2)),
        *size_nodes, *intensity_nodes,
        label("Layers Label", "Texture layers", top_row(5)),
        node("Layers", [rt((0, 1), (1, 1), (0, -12 - 6 * ROW), (-24, 180), (0.5, 1)), image(FIELD, False),
                        {"type": "VerticalLayoutGroup", "fields": {"spacing": 2, "childForceExpandWidth": True,
                                                                   "childForceExpandHeight": False,
                                                                   "childControlWidth": True, "childControlHeight": False}}]),
        button("Add Layer", b + "/Add Layer", "ADD", rt((0, 0), (0, 0), (12, 52), (80, 30), (0, 0))),
        button("Remove Layer", b + "/Remove Layer", "REMOVE", rt((0, 0), (0, 0), (98, 52), (80, 30), (0, 0))),
        button("Edit Layer", b + "/Edit Layer", "MATERIAL", rt((0, 0), (0, 0), (184, 52), (90, 30), (0, 0))),
        button("Auto Paint", b + "/Auto Paint", "AUTO-PAINT", rt((0, 0), (0, 0), (12, 12), (262, 30), (0, 0))),
        node("Templates", [fill()], [
            button("Layer Item", b + "/Templates/Layer Item", "", rt((0, 1), (1, 1), (0, 0), (0, 26), (0.5, 1)))],
             active=False),
    ])
    header = node("Header", [rt((0, 1), (1, 1), (0, 0), (0, 36), (0.5, 1)), image(col(0.19, 0.23, 0.29, 1))], [
        label("Title", "TERRAIN", fill((12, 0), (-60, 0)), 17),
        button("Expand", p + "/Header/Expand", "^", rt((1, 0.5), (1, 0.5), (-4, 0), (30, 28), (1, 0.5))),
    ])
    return node("Terrain Sidebar", [
        rt((1, 0), (1, 1), (-8, -60), (300, -120), (1, 0.5)),
        {"type": "TerrainSidebarUI", "fields": {
            "panel": b, "toggleExpandButton": p + "/Header/Expand", "expandIndicatorImage": p + "/Header/Expand",
            "toggleRaise": b + "/Raise", "toggleFlatten": b + "/Flatten", "toggleSmooth": b + "/Smooth",
            "sliderBrushSize": size_slider, "inputBrushSize": size_input, "sliderBrushIntensity": intensity_slider,
            "buttonAddLayer": b + "/Add Layer", "buttonRemoveLayer": b + "/Remove Layer",
            "buttonEditLayerMaterial": b + "/Edit Layer", "buttonAutoPaint": b + "/Auto Paint",
            "listViewLayers": b + "/Layers", "layerItemPrefab": b + "/Templates/Layer Item"}}],
        [header, panel], active=False)


def editor_settings():
    p = ROOT + "/Editor Settings Window"
    grid, gs, gi = slider_row(p, 0, "Grid Size", "grid")
    auto, ats, ati = slider_row(p, 1, "Autosave (min)", "autosave")
    return node("Editor Settings Window", [fill(), {"type": "EditorSettingsUI", "fields": {
        "windowPrefab": "Editor Small Window Frame", "initialTitle": "EDITOR SETTINGS",
        "gridSizeSlider": gs, "gridSizeInput": gi, "autosaveIntervalSlider": ats, "autosaveIntervalInput": ati,
        "buttonOk": p + "/OK Button", "buttonCancel": p + "/Cancel Button"}}], [
        *grid, *auto,
        button("OK Button", p + "/OK Button", "OK", rt((1, 0), (1, 0), (-136, 12), (110, 34), (1, 0))),
        button("Cancel Button", p + "/Cancel Button", "CANCEL", rt((1, 0), (1, 0), (-16, 12), (110, 34), (1, 0))),
    ], active=False)


def help_window():
    p = ROOT + "/Help Window"
    return node("Help Window", [fill(), {"type": "HelpUI", "fields": {
        "windowPrefab": "Editor Large Window Frame", "initialTitle": "HELP", "content": "MapEditor/Help.txt",
        "label": p + "/Text"}}], [node("Text", [fill((0, 0), (-32, -24)), text("", 15, "UpperLeft")])], active=False)


def tab(name, title, comp_type, fields, children):
    fields = dict(fields)
    fields.update({"windowPrefab": "Editor Tab Frame", "initialTitle": title})
    return node(name, [fill(), {"type": comp_type, "fields": fields}], children, active=False)


def level_info():
    p = DETAILS + "/Level Info Tab"
    return tab("Level Info Tab", "INFO", "LevelInfoUI", {"mapNameText": p + "/Name Input"}, [
        label("Name Label", "Level name", rt((0, 1), (0, 1), (12, -12), (170, 28), (0, 1))),
        input_field("Name Input", p + "/Name Input", rt((0, 1), (1, 1), (190, -12), (-202, 28), (0, 1)))])


def world():
    p = DETAILS + "/World Tab"
    rows, s, f = slider_row(p, 0, "Water Level", "water")
    return tab("World Tab", "WORLD", "WorldUI", {"waterLevelSlider": s, "waterLevelInput": f}, rows)


def sky():
    p = DETAILS + "/Sky Tab"
    fields, children = {}, []
    for i, (caption, key) in enumerate([("Sun Direction", "sunDirectionSlider"), ("Sun Pitch", "sunPitchSlider"),
                                        ("Moon Direction", "moonDirectionSlider"), ("Moon Pitch", "moonPitchSlider"),
                                        ("Day Fog", "dayFogDensitySlider"), ("Night Fog", "nightFogDensitySlider")]):
        rows, s, _ = slider_row(p, i, caption, key, with_input=False)
        fields[key] = s
        children += rows
    return tab("Sky Tab", "SKY", "SkyboxUI", fields, children)


def atmosphere():
    p = DETAILS + "/Atmosphere Tab"
    fields = {"gradingPresets": p + "/Grading"}
    children = [
        label("Grading Label", "Colour grading", rt((0, 1), (0, 1), (12, -12), (170, 28), (0, 1))),
        node("Grading", [rt((0, 1), (1, 1), (190, -12), (-202, 28), (0, 1)), image(FIELD),
                         {"type": "Dropdown", "fields": {"targetGraphic": p + "/Grading", "captionText": p + "/Grading/Label",
                                                         "templateRect": p + "/Grading/Template"}}], [
            node("Label", [fill((0, 0), (-12, 0)), text("")]),
            node("Template", [rt((0, 0), (1, 0), (0, 2), (0, 300), (0.5, 1)), image(PANEL)], active=False)]),
    ]
    for i, (caption, key) in enumerate([("Day Exposure", "dayExposureSlider"), ("Day Thickness", "dayThicknessSlider"),
                                        ("Day Sun Size", "daySunSizeSlider"), ("Night Exposure", "nightExposureSlider"),
                                        ("Night Thickness", "nightThicknessSlider"), ("Night Sun Size", "nightSunSizeSlider")]):
        rows, s, _ = slider_row(p, i + 1, caption, key, with_input=False)
        fields[key] = s
        children += rows
    return tab("Atmosphere Tab", "ATMOSPHERE", "AtmosphereUI", fields, children)


def minimap():
    p = DETAILS + "/Minimap Tab"
    rows, s, _ = slider_row(p, 0, "Field Of View", "fov", with_input=False)
    b = lambda n, cap, x, y, w=50, kind="Button": button(n, p + "/" + n, cap, rt((0, 0), (0, 0), (x, y), (w, 34), (0, 0)),  # noqa: E731
                                                        kind=kind)
    # The direction buttons move the picture's camera while they are held.
    d = lambda n, cap, x, y: b(n, cap, x, y, kind="ExtendedButton")  # noqa: E731
    return tab("Minimap Tab", "MINIMAP", "MinimapSettingsUI", {
        "minimapImage": p + "/Picture", "fovSlider": s, "buttonN": p + "/North", "buttonE": p + "/East",
        "buttonS": p + "/South", "buttonW": p + "/West", "buttonCenter": p + "/Center",
        "buttonCenterTerrain": p + "/Center Terrain", "buttonCenterObjects": p + "/Center Objects"}, [
        *rows,
        node("Picture", [rt((1, 0), (1, 1), (-12, 12), (360, -70), (1, 0)), {"type": "RawImage"}]),
        d("North", "N", 68, 160), d("West", "W", 12, 110), d("East", "E", 124, 110), d("South", "S", 68, 60),
        b("Center", "FRAME ALL", 12, 12, 110), b("Center Terrain", "TERRAIN", 128, 12, 90),
        b("Center Objects", "POINTS", 224, 12, 90),
    ])


def scenery_camera():
    p = DETAILS + "/Scenery Camera Tab"
    return tab("Scenery Camera Tab", "SCENERY CAMERA", "SceneryCameraSettingsUI", {
        "previewImage": p + "/Preview", "buttonSelect": p + "/Select Button"}, [
        node("Preview", [rt((0, 0), (1, 1), (0, 30), (-24, -84)), {"type": "RawImage"}]),
        button("Select Button", p + "/Select Button", "MOVE CAMERA", rt((0.5, 0), (0.5, 0), (0, 12), (180, 34), (0.5, 0)))])


def neighbours():
    p = DETAILS + "/Neighbours Tab"
    pic = p + "/Picture"
    return tab("Neighbours Tab", "NEIGHBOURS", "NeighboursUI", {
        "minimapImage": pic, "minimapRect": pic, "minimapButton": pic, "buttonContainer": pic + "/Buttons",
        "toggleContainer": pic + "/Arrows", "neighbourGroup": pic + "/Arrows", "byLandToggle": p + "/By Land",
        "byWaterToggle": p + "/By Water", "oneWayToggle": p + "/One Way", "reverseLinkButton": p + "/Reverse",
        "deleteLinkButton": p + "/Delete", "saveButton": p + "/Save", "capturePointButtonPrefab": p + "/Templates/Point",
        "arrowPrefab": p + "/Templates/Arrow", "renderCamera": "/Neighbour Camera"}, [
        node("Picture", [rt((0, 0), (0, 1), (12, 12), (460, -24), (0, 0)), {"type": "RawImage"},
                         {"type": "Button", "fields": {"targetGraphic": pic}}], [
            node("Arrows", [rt((0.5, 0.5), (0.5, 0.5)), {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}]),
            node("Buttons", [rt((0.5, 0.5), (0.5, 0.5))])]),
        toggle("By Land", p + "/By Land", "By land", rt((0, 1), (1, 1), (480, -12), (-492, 28), (0, 1))),
        toggle("By Water", p + "/By Water", "By water", rt((0, 1), (1, 1), (480, -12 - ROW), (-492, 28), (0, 1))),
        toggle("One Way", p + "/One Way", "One way", rt((0, 1), (1, 1), (480, -12 - 2 * ROW), (-492, 28), (0, 1))),
        button("Reverse", p + "/Reverse", "REVERSE", rt((0, 1), (0, 1), (480, -12 - 3 * ROW), (110, 30), (0, 1))),
        button("Delete", p + "/Delete", "DELETE", rt((0, 1), (0, 1), (596, -12 - 3 * ROW), (110, 30), (0, 1))),
        button("Save", p + "/Save", "SAVE", rt((1, 0), (1, 0), (-12, 12), (110, 34), (1, 0))),
        node("Templates", [fill()], [
            button("Point", p + "/Templates/Point", "", rt((0.5, 0.5), (0.5, 0.5), (0, 0), (18, 18)), col(0.9, 0.9, 0.9, 1)),
            node("Arrow", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (0, 6), (1, 0.5)), image(WHITE),
                           {"type": "Toggle", "fields": {"targetGraphic": p + "/Templates/Arrow", "isOn": False}}]),
        ], active=False),
    ])


def sanity_check():
    p = DETAILS + "/Sanity Check Tab"
    return tab("Sanity Check Tab", "SANITY CHECK", "SanityCheckUI", {
        "textProblemCounter": p + "/Counter", "listViewProblems": p + "/Problems",
        "problemItemPrefab": p + "/Templates/Problem"}, [
        label("Counter", "", top_row(0), 16),
        node("Problems", [rt((0, 0), (1, 1), (0, -20), (-24, -70)),
                          {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childForceExpandWidth": True,
                                                                     "childForceExpandHeight": False,
                                                                     "childControlWidth": True, "childControlHeight": False}}]),
        node("Templates", [fill()], [
            button("Problem", p + "/Templates/Problem", "", rt((0, 1), (1, 1), (0, 0), (0, 30), (0.5, 1)))], active=False),
    ])


def brush_gizmo():
    """The terrain brushes' outline: the gizmo, and below it the projector lifted well above the
    ground and turned so its forward axis points down at the terrain (its x-y plane is the brush)."""
    projector = node("Projector", [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "TerrainProjector"}])
    projector["transform"] = {"position": {"x": 0, "y": 1000, "z": 0}, "rotation": {"x": 90, "y": 0, "z": 0}}
    return [node("Terrain Brush Gizmo", [{"type": "TerrainBrushGizmo"}], [projector])]


TABS = [level_info, world, sky, atmosphere, minimap, scenery_camera, neighbours, sanity_check]


def main():
    with open(BRUSH_GIZMO, "w", encoding="utf-8") as f:
        json.dump(brush_gizmo(), f, indent=1)
        f.write("\n")
    scene = json.load(open(SCENE, encoding="utf-8"))
    gizmos = next(c for c in scene["children"] if c["name"] == "Gizmos")
    holder = next(c for c in gizmos["components"] if c["type"] == "MeGizmos")
    holder.setdefault("fields", {})["terrainBrushGizmoPrefab"] = "Terrain Brush Gizmo"
    ui = next(c for c in scene["children"] if c["name"] == "Editor UI")
    interface = next(c for c in ui["children"] if c["name"] == "Interface")
    owned = [terrain_sidebar(), editor_settings(), help_window()]
    tabs = [t() for t in TABS]
    names = {n["name"] for n in owned + tabs}
    children = [c for c in interface.get("children", []) if c["name"] not in names]
    # Before the notices, the night-vision label and the message window, which stay on top.
    at = next((i for i, c in enumerate(children) if c["name"] == "System Messages"), len(children))
    interface["children"] = children[:at] + owned + children[at:]
    # The tabs stay inactive under the level-details window until it makes them its tabs.
    details = next(c for c in interface["children"] if c["name"] == "Level Details")
    details["children"] = [c for c in details.get("children", []) if c["name"] not in names] + tabs
    window = next(c for c in details["components"] if c["type"] == "TabbedWindow")
    window["fields"]["tabs"] = [DETAILS + "/" + n["name"] for n in tabs]
    # The neighbour editor's own top-down camera, off until the window renders it.
    scene["children"] = [c for c in scene["children"] if c["name"] != "Neighbour Camera"]
    at = next(i for i, c in enumerate(scene["children"]) if c["name"] == "Minimap Camera") + 1
    camera = node("Neighbour Camera", [{"type": "Camera", "enabled": False, "fields": {
        "fieldOfView": 60, "nearClipPlane": 1, "farClipPlane": 5000, "clearFlags": "SolidColor",
        "backgroundColor": {"r": 0.2, "g": 0.38, "b": 0.42, "a": 1}}}])
    camera["transform"] = {"position": {"x": 0, "y": 1000, "z": 0}, "rotation": {"x": 90, "y": 0, "z": 0}}
    scene["children"].insert(at, camera)
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
