#!/usr/bin/env python3
"""Writes the map editor interface's content: content/templates/editor_ui.json (the window frames,
the tab frame and tab button, the notice) and, in content/scenes/MapEditor.json, the interface root
"Interface" under "Editor UI" with the windows this script owns (the message window, the progress
window, the level-details window, the colour dialog, the properties sidebar with its value
widget templates, the notice list and the night-vision label). The owned nodes
are replaced on every run; other children of "Interface" (windows placed by hand) are kept."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_nodes import col, node, rt  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCENE = os.path.join(CONTENT, "scenes", "MapEditor.json")
TEMPLATES = os.path.join(CONTENT, "templates", "editor_ui.json")

PANEL = col(0.11, 0.13, 0.16, 0.96)
BAR = col(0.19, 0.23, 0.29, 1)
BUTTON = col(0.25, 0.31, 0.4, 1)
FIELD = col(0.07, 0.08, 0.1, 1)
WHITE = col(0.92, 0.94, 0.96, 1)
TITLE_H = 36


def fill(pos=(0, 0), size=(0, 0)):
    return rt((0, 0), (1, 1), pos, size)


def text(value, size=16, align="MiddleLeft", color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color}}


def image(color, raycast=True):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}


def label(name, value, size=16, align="MiddleCenter", pos=(0, 0), sizeDelta=(0, 0)):
    return node(name, [fill(pos, sizeDelta), text(value, size, align)])


def button(name, path, caption, rect, color=BUTTON):
    return node(name, [rect, image(color), {"type": "Button", "fields": {"targetGraphic": path}}],
                [label("Text", caption, 16)])


def frame(name, size):
    """A window frame: a title bar with the title and a close button over the content rectangle."""
    return node(name, [
        rt((0.5, 0.5), (0.5, 0.5), (0, 0), size), image(PANEL),
        {"type": "WindowFrame", "fields": {"titleText": "/Title Bar/Title", "closeButton": "/Title Bar/Close Button",
                                           "containerRect": "/Content"}}], [
        node("Title Bar", [rt((0, 1), (1, 1), (0, 0), (0, TITLE_H), (0.5, 1)), image(BAR)], [
            node("Title", [fill((-18, 0), (-60, 0)), text("", 18, "MiddleLeft")]),
            button("Close Button", "/Title Bar/Close Button", "X",
                   rt((1, 0.5), (1, 0.5), (-4, 0), (30, 28), (1, 0.5)), col(0.55, 0.2, 0.2, 1)),
        ]),
        node("Content", [fill((0, -TITLE_H / 2), (0, -TITLE_H))]),
    ])


ROW_H = 30


def field_row(name, base, comps, children, height=ROW_H):
    """A labelled row for a vertical list: its layout height, its widget, and its children."""
    return node(name, [rt((0, 1), (1, 1), (0, 0), (0, height), (0.5, 1)),
                       {"type": "LayoutElement", "fields": {"preferredHeight": height, "minHeight": height}}] + comps, children)


def row_label(name="Label"):
    return node(name, [rt((0, 0), (0.4, 1), (4, 0), (-8, 0)), text("", 15, "MiddleLeft")])


def input_box(name, base, rect, font=15):
    path = base + "/" + name
    return node(name, [rect, image(FIELD), {"type": "InputField", "fields": {"targetGraphic": path, "textComponent": path + "/Text"}}],
                [node("Text", [fill((0, 0), (-10, 0)), text("", font, "MiddleLeft")])])


def slider_field(name, base):
    """A SliderWithInput row: label, track with fill and handle, and the number field."""
    s = base + "/Slider"
    track = node("Slider", [rt((0.4, 0.5), (0.78, 0.5), (0, 0), (-8, 12)), image(col(0.2, 0.23, 0.28, 1)),
                            {"type": "Slider", "fields": {"targetGraphic": s, "fillRect": s + "/Fill Area/Fill",
                                                          "handleRect": s + "/Handle Area/Handle"}}], [
        node("Fill Area", [fill()], [node("Fill", [fill(), image(col(0.35, 0.55, 0.8, 1), False)])]),
        node("Handle Area", [fill()], [node("Handle", [rt((0, 0), (0, 1), (0, 0), (10, 10)), image(WHITE, False)])]),
    ])
    return field_row(name, base, [{"type": "SliderWithInput", "fields": {
        "slider": s, "input": base + "/Input", "label": base + "/Label", "valueFormat": ""}}],
        [row_label(), track, input_box("Input", base, rt((0.78, 0), (1, 1), (0, 0), (-4, -4)))])


def number_field(name, base):
    return field_row(name, base, [{"type": "FloatInput", "fields": {"description": base + "/Label", "input": base + "/Input"}}],
                     [row_label(), input_box("Input", base, rt((0.4, 0), (1, 1), (0, 0), (-4, -4)))])


def text_field(name, base):
    return field_row(name, base, [{"type": "InputWithText", "fields": {"description": base + "/Label", "input": base + "/Input"}}],
                     [row_label(), input_box("Input", base, rt((0.4, 0), (1, 1), (0, 0), (-4, -4)))])


def dropdown_field(name, base):
    d = base + "/Dropdown"
    dropdown = node("Dropdown", [rt((0.4, 0), (1, 1), (0, 0), (-4, -4)), image(BUTTON),
                                 {"type": "Dropdown", "fields": {"targetGraphic": d, "captionText": d + "/Label",
                                                                 "itemText": d + "/Template/Item/Item Label",
                                                                 "templateRect": d + "/Template", "options": [], "value": 0}}], [
        node("Label", [fill((4, 0), (-12, 0)), text("", 15, "MiddleLeft")]),
        node("Template", [rt((0, 0), (1, 0), (0, -2), (0, 0), (0.5, 1)), image(col(0.07, 0.09, 0.12, 0.96)),
                          {"type": "VerticalLayoutGroup", "fields": {"spacing": 1, "childForceExpandWidth": True,
                                                                     "childForceExpandHeight": False, "childControlWidth": True,
                                                                     "childControlHeight": True}},
                          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [
            node("Item", [rt((0, 1), (1, 1), (0, 0), (0, 26), (0.5, 1)), image(BUTTON),
                          {"type": "Toggle", "fields": {"targetGraphic": d + "/Template/Item"}},
                          {"type": "LayoutElement", "fields": {"preferredHeight": 26}}],
                 [node("Item Label", [fill((4, 0), (-12, 0)), text("", 15, "MiddleLeft")])]),
        ], active=False),
    ])
    return field_row(name, base, [{"type": "DropdownWithText", "fields": {"description": base + "/Label", "dropdown": d}}],
                     [row_label(), dropdown])


def toggle_field(name, base):
    return field_row(name, base, [image(col(0, 0, 0, 0)), {"type": "Toggle", "fields": {"targetGraphic": base + "/Box",
                                                                                         "graphic": base + "/Box/Checkmark"}}], [
        node("Text", [rt((0, 0), (0.4, 1), (4, 0), (-8, 0)), text("", 15, "MiddleLeft")]),
        node("Box", [rt((0.4, 0.5), (0.4, 0.5), (12, 0), (22, 22)), image(FIELD)],
             [node("Checkmark", [fill((0, 0), (-8, -8)), image(col(0.35, 0.75, 0.45, 1), False)])]),
    ])


def vector3_field(name, base):
    def axis(a, x0, x1):
        b = base + "/" + a
        return node(a, [rt((x0, 0), (x1, 1), (0, 0), (-4, -4)),
                        {"type": "FloatInput", "fields": {"input": b + "/Input"}}],
                    [input_box("Input", b, fill())])
    return field_row(name, base, [{"type": "Vector3Editor", "fields": {
        "xInput": base + "/X", "yInput": base + "/Y", "zInput": base + "/Z", "description": base + "/Label"}}],
        [row_label(), axis("X", 0.4, 0.6), axis("Y", 0.6, 0.8), axis("Z", 0.8, 1.0)])


def colour_field(name, base):
    return field_row(name, base, [{"type": "ColorPicker", "fields": {
        "textDescription": base + "/Label", "textColorValue": base + "/Value", "imagePreview": base + "/Swatch",
        "buttonPick": base + "/Pick"}}], [
        row_label(),
        node("Swatch", [rt((0.4, 0.5), (0.4, 0.5), (14, 0), (24, 22)), image(WHITE, False)]),
        node("Value", [rt((0.4, 0), (0.8, 1), (34, 0), (-30, 0)), text("", 14, "MiddleLeft")]),
        button("Pick", base + "/Pick", "...", rt((1, 0.5), (1, 0.5), (-4, 0), (40, 24), (1, 0.5))),
    ])


WIDGETS = [("Editor Slider Field", slider_field), ("Editor Number Field", number_field), ("Editor Text Field", text_field),
           ("Editor Dropdown Field", dropdown_field), ("Editor Toggle Field", toggle_field),
           ("Editor Vector3 Field", vector3_field), ("Editor Colour Field", colour_field)]


def templates():
    return [
        frame("Editor Window Frame", (640, 440)),
        frame("Editor Small Window Frame", (520, 200)),
        frame("Editor Large Window Frame", (960, 600)),
        # A tab's frame is only its content area: its title is its button's label.
        node("Editor Tab Frame", [fill(), {"type": "WindowFrame", "fields": {"containerRect": "/"}}]),
        node("Editor Tab Button", [
            rt((0, 1), (0, 1), (0, 0), (150, 30), (0, 1)), image(BUTTON), {"type": "Button", "fields": {"targetGraphic": "/"}},
            {"type": "LayoutElement", "fields": {"preferredWidth": 150, "preferredHeight": 30}}],
            [label("Text", "", 15)]),
        node("Editor System Message", [
            rt((0, 0), (0, 0), (0, 0), (420, 30), (0, 0)), image(col(0, 0, 0, 0.72), False),
            {"type": "LayoutElement", "fields": {"preferredHeight": 30}}, {"type": "SystemMessage"}],
            [node("Text", [fill((4, 0), (-16, 0)), text("", 16, "MiddleLeft"),
                           {"type": "TextMaxWidth", "fields": {"maxWidth": 600}}])]),
    ] + [f(name, "") for name, f in WIDGETS]


ROOT = "/Editor UI/Interface"


def message_assistant():
    w = ROOT + "/Message UI Assistant/Message Window"
    window = node("Message Window", [
        fill(),
        {"type": "MessageUI", "fields": {
            "windowPrefab": "Editor Window Frame", "initialTitle": "MESSAGE", "messageLabel": w + "/Message",
            "inputField": w + "/Input", "inputContainer": w + "/Input", "buttonOk": w + "/OK Button",
            "buttonYes": w + "/Yes Button", "buttonNo": w + "/No Button"}}], [
        node("Message", [fill((0, 34), (-32, -100)), text("", 17, "UpperLeft")]),
        node("Input", [rt((0, 0), (1, 0), (0, 60), (-32, 32), (0.5, 0)), image(FIELD),
                       {"type": "InputField", "fields": {"targetGraphic": w + "/Input", "textComponent": w + "/Input/Text",
                                                         "characterLimit": 200}}],
             [node("Text", [fill((0, 0), (-12, 0)), text("", 16, "MiddleLeft")])]),
        button("OK Button", w + "/OK Button", "OK", rt((1, 0), (1, 0), (-16, 14), (110, 36), (1, 0))),
        button("Yes Button", w + "/Yes Button", "YES", rt((1, 0), (1, 0), (-136, 14), (110, 36), (1, 0))),
        button("No Button", w + "/No Button", "NO", rt((1, 0), (1, 0), (-16, 14), (110, 36), (1, 0))),
    ], active=False)
    return node("Message UI Assistant", [fill(), {"type": "MessageUIAssistant", "fields": {"messageUI": w}}], [window])


def progress_window():
    w = ROOT + "/Progress Window"
    return node("Progress Window", [
        fill(),
        {"type": "ProgressUI", "fields": {"windowPrefab": "Editor Small Window Frame", "initialTitle": "PROGRESS",
                                          "statusLabel": w + "/Status", "progressElement": w + "/Bar/Done",
                                          "unprogressElement": w + "/Bar/Left", "editor": "/Map Editor"}}], [
        node("Status", [rt((0, 1), (1, 1), (0, -16), (-40, 40), (0.5, 1)), text("", 16, "MiddleLeft")]),
        node("Bar", [rt((0, 0), (1, 0), (0, 40), (-40, 28), (0.5, 0)), image(FIELD, False),
                     {"type": "HorizontalLayoutGroup", "fields": {"childForceExpandWidth": False, "childForceExpandHeight": True,
                                                                  "childControlWidth": True, "childControlHeight": True}}], [
            node("Done", [rt((0, 0), (0, 1)), image(col(0.3, 0.75, 0.4, 1), False),
                          {"type": "LayoutElement", "fields": {"flexibleWidth": 0}}]),
            node("Left", [rt((0, 0), (0, 1)), {"type": "LayoutElement", "fields": {"flexibleWidth": 1}}]),
        ]),
    ], active=False)


def level_details():
    w = ROOT + "/Level Details"
    return node("Level Details", [
        fill(),
        {"type": "TabbedWindow", "fields": {
            "windowPrefab": "Editor Large Window Frame", "initialTitle": "LEVEL DETAILS", "tabPrefab": "Editor Tab Frame",
            "tabContainer": w + "/Tab Area", "tabListView": w + "/Tab List",
            "tabs": [], "applyButton": w + "/Apply Button"}}], [
        # The tab buttons share the window's width in one row.
        node("Tab List", [rt((0, 1), (1, 1), (0, -8), (-24, 30), (0.5, 1)),
                          {"type": "GridLayoutGroup", "fields": {"spacing": {"x": 4, "y": 0}, "cellSize": {"x": 150, "y": 30}}},
                          {"type": "SingleRowGrid"},
                          {"type": "ListView", "fields": {"itemContainer": w + "/Tab List", "itemPrefab": "Editor Tab Button"}}]),
        node("Tab Area", [fill((0, -4), (-24, -100))]),
        button("Apply Button", w + "/Apply Button", "APPLY", rt((1, 0), (1, 0), (-12, 10), (120, 34), (1, 0))),
    ], active=False)


def system_messages():
    return node("System Messages", [
        rt((0, 0), (0, 0), (316, 16), (420, 320), (0, 0)),
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childAlignment": "LowerLeft", "childForceExpandWidth": True,
                                                   "childForceExpandHeight": False, "childControlWidth": True,
                                                   "childControlHeight": True}},
        {"type": "SystemMessagesUI", "fields": {"messagePrefab": "Editor System Message",
                                                "messageContainer": ROOT + "/System Messages"}}])


def night_vision_indicator():
    return node("Night Vision Indicator", [rt((0.5, 1), (0.5, 1), (0, -60), (320, 30), (0.5, 1)),
                                           image(col(0.05, 0.25, 0.05, 0.8), False)],
                [label("Text", "NIGHT VISION", 17)])


def colour_picker():
    w = ROOT + "/Colour Picker"
    rows = [slider_field(n, w + "/Channels/" + n) for n in ("Red", "Green", "Blue", "Alpha")]
    return node("Colour Picker", [
        fill(),
        {"type": "ColorPickerUI", "fields": {
            "windowPrefab": "Editor Window Frame", "initialTitle": "COLOUR", "sliderRed": w + "/Channels/Red",
            "sliderGreen": w + "/Channels/Green", "sliderBlue": w + "/Channels/Blue", "sliderAlpha": w + "/Channels/Alpha",
            "textHex": w + "/Channels/Hex", "imagePreview": w + "/Preview", "buttonOk": w + "/OK Button",
            "buttonCancel": w + "/Cancel Button", "buttonBrighter": w + "/Brighter Button", "buttonDarker": w + "/Darker Button"}}], [
        node("Channels", [rt((0, 1), (1, 1), (0, -12), (-200, 180), (0, 1)),
                          {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childForceExpandWidth": True,
                                                                     "childForceExpandHeight": False, "childControlWidth": True,
                                                                     "childControlHeight": True,
                                                                     "padding": {"left": 16, "right": 8, "top": 0, "bottom": 0}}}],
             rows + [text_field("Hex", w + "/Channels/Hex")]),
        node("Preview", [rt((1, 1), (1, 1), (-16, -16), (150, 150), (1, 1)), image(col(1, 0, 1, 1), False)]),
        button("Brighter Button", w + "/Brighter Button", "+", rt((1, 1), (1, 1), (-96, -176), (70, 30), (1, 1))),
        button("Darker Button", w + "/Darker Button", "-", rt((1, 1), (1, 1), (-16, -176), (70, 30), (1, 1))),
        button("OK Button", w + "/OK Button", "OK", rt((1, 0), (1, 0), (-136, 14), (110, 36), (1, 0))),
        button("Cancel Button", w + "/Cancel Button", "CANCEL", rt((1, 0), (1, 0), (-16, 14), (110, 36), (1, 0))),
    ], active=False)


SIDEBAR_W = 340
TOOLBAR_H = 52  # the strip the toolbar keeps at the top (TOOLBAR_HEIGHT of make_editor_panels.py)


def properties_sidebar():
    w = ROOT + "/Properties Sidebar"
    return node("Properties Sidebar", [
        rt((1, 0), (1, 1), (0, -TOOLBAR_H / 2), (SIDEBAR_W, -TOOLBAR_H), (1, 0.5)),
        {"type": "PropertiesSidebarUI", "fields": {
            "panel": w + "/Panel", "toggleExpandButton": w + "/Header/Toggle", "expandIndicatorImage": w + "/Header/Toggle/Arrow",
            "layoutPanel": w + "/Panel/Fields", "sliderPrefab": "Editor Slider Field", "floatInputPrefab": "Editor Number Field",
            "dropdownPrefab": "Editor Dropdown Field", "inputPrefab": "Editor Text Field", "togglePrefab": "Editor Toggle Field",
            "vector3Prefab": "Editor Vector3 Field", "colorPickerPrefab": "Editor Colour Field"}}], [
        node("Header", [rt((0, 1), (1, 1), (0, 0), (0, 32), (0.5, 1)), image(BAR)], [
            node("Title", [fill((-14, 0), (-48, 0)), text("PROPERTIES", 17, "MiddleLeft")]),
            node("Toggle", [rt((1, 0.5), (1, 0.5), (-4, 0), (28, 24), (1, 0.5)), image(BUTTON),
                            {"type": "Button", "fields": {"targetGraphic": w + "/Header/Toggle"}}],
                 [node("Arrow", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (12, 8)), image(WHITE, False)])]),
        ]),
        node("Panel", [fill((0, -16), (0, -32)), image(PANEL)], [
            node("Fields", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                            {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childForceExpandWidth": True,
                                                                       "childForceExpandHeight": False, "childControlWidth": True,
                                                                       "childControlHeight": True,
                                                                       "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}}},
                            {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]),
        ]),
    ])


def main():
    with open(TEMPLATES, "w", encoding="utf-8") as f:
        json.dump(templates(), f, indent=1)
        f.write("\n")
    scene = json.load(open(SCENE, encoding="utf-8"))
    ui = next(c for c in scene["children"] if c["name"] == "Editor UI")
    children = ui.setdefault("children", [])
    interface = next((c for c in children if c["name"] == "Interface"), None)
    if interface is None:
        interface = {"name": "Interface"}
        children.append(interface)
    # The root's fields other scripts set are kept; its own are written again.
    kept_fields = {}
    for comp in interface.get("components", []):
        if comp["type"] == "MapEditorUI":
            kept_fields = comp.get("fields", {})
    interface["components"] = [
        fill(),
        {"type": "MapEditorUI", "fields": kept_fields | {
            "selectionRectangle": "/Editor UI/Selection Rectangle", "progressWindow": ROOT + "/Progress Window",
            "systemMessages": ROOT + "/System Messages", "levelDetailsWindow": ROOT + "/Level Details",
            "colorPickerWindow": ROOT + "/Colour Picker", "propertiesSidebar": ROOT + "/Properties Sidebar",
            "nightVisionIndicator": ROOT + "/Night Vision Indicator"}}]
    # Windows first, then the notices and the label; the message window's assistant stays last so
    # that a message is drawn over every other window.
    owned_front = [properties_sidebar(), progress_window(), level_details(), colour_picker()]
    owned_back = [system_messages(), night_vision_indicator(), message_assistant()]
    names = {n["name"] for n in owned_front + owned_back}
    previous = {c["name"]: c for c in interface.get("children", [])}
    # The level-details window keeps the tabs other scripts gave it, and their nodes under it.
    if "Level Details" in previous:
        details = next(n for n in owned_front if n["name"] == "Level Details")
        old_fields = next((c.get("fields", {}) for c in previous["Level Details"].get("components", [])
                           if c["type"] == "TabbedWindow"), {})
        details["components"][1]["fields"]["tabs"] = old_fields.get("tabs", [])
        own = {c["name"] for c in details["children"]}
        details["children"] += [c for c in previous["Level Details"].get("children", []) if c["name"] not in own]
    kept = [c for c in interface.get("children", []) if c["name"] not in names]
    interface["children"] = owned_front + kept + owned_back
    # The editor is no match: the game manager starts none in a scene with this marker (without it
    # a level opened through the loading screen is taken for a match and sent back to the menu).
    if not any(c["name"] == "No Gameplay" for c in scene["children"]):
        scene["children"].append(node("No Gameplay", [{"type": "NoGameplayScene"}]))
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
