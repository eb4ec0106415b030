#!/usr/bin/env python3
"""Writes the level upload window: the row template of its problem list
(content/templates/map_editor_upload.json) and its node "Upload" under the editor interface in
content/scenes/MapEditor.json, a tab of the level-details window (the interface root adds it).
The node is replaced on every run; the rest of the scene is left as it is. Run after
tools/make_editor_ui.py, which keeps it."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_nodes import col, node, rt  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCENE = os.path.join(CONTENT, "scenes", "MapEditor.json")
TEMPLATES = os.path.join(CONTENT, "templates", "map_editor_upload.json")
ROOT = "/Editor UI/Interface"
W = ROOT + "/Upload"

PANEL = col(0.15, 0.17, 0.21, 1)
BUTTON = col(0.25, 0.31, 0.4, 1)
FIELD = col(0.07, 0.08, 0.1, 1)
WHITE = col(0.92, 0.94, 0.96, 1)
ACCENT = col(0.95, 0.7, 0.3, 1)


def box(x, y, w, h):
    """A rectangle placed from the parent's top left corner."""
    return rt((0, 1), (0, 1), (x, -y), (w, h), (0, 1))


def text(value, size=15, align="MiddleLeft", color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color}}


def image(color, raycast=True):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}


def button(path, name, caption, rect):
    me = path + "/" + name
    return node(name, [rect, image(BUTTON), {"type": "Button", "fields": {"targetGraphic": me}}],
                [node("Text", [rt((0, 0), (1, 1)), text(caption, 15, "MiddleCenter")])])


def field(path, name, rect, lines=1):
    me = path + "/" + name
    return node(name, [rect, image(FIELD), {"type": "InputField", "fields": {
        "targetGraphic": me, "textComponent": me + "/Text", "characterLimit": 8000 if lines > 1 else 128,
        "lineType": "MultiLineNewline" if lines > 1 else "SingleLine"}}],
                [node("Text", [rt((0, 0), (1, 1), (0, 0), (-12, -6)), text("", 14, "UpperLeft" if lines > 1 else "MiddleLeft")])])


def dropdown(path, name, rect):
    me = path + "/" + name
    item = node("Item", [rt((0, 1), (1, 1), (0, 0), (0, 28), (0.5, 1)), image(BUTTON),
                         {"type": "Toggle", "fields": {"targetGraphic": me + "/Template/Item"}},
                         {"type": "LayoutElement", "fields": {"preferredHeight": 28}}],
                [node("Item Label", [rt((0, 0), (1, 1), (8, 0), (-16, 0)), text("", 14)])])
    template = node("Template", [rt((0, 0), (1, 0), (0, -2), (0, 0), (0.5, 1)), image(FIELD),
                                 {"type": "VerticalLayoutGroup", "fields": {
                                     "spacing": 1, "childForceExpandWidth": True, "childForceExpandHeight": False,
                                     "childControlWidth": True, "childControlHeight": True}},
                                 {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                    [item], active=False)
    return node(name, [rect, image(FIELD), {"type": "Dropdown", "fields": {
        "targetGraphic": me, "captionText": me + "/Label", "itemText": me + "/Template/Item/Item Label",
        "templateRect": me + "/Template"}}], [node("Label", [rt((0, 0), (1, 1), (8, 0), (-16, 0)), text("", 14)]), template])


def check(path, name, caption, rect):
    me = path + "/" + name
    return node(name, [rect, image(FIELD), {"type": "Toggle", "fields": {
        "targetGraphic": me, "graphic": me + "/Checkmark", "isOn": False}}], [
        node("Checkmark", [rt((0.2, 0.2), (0.8, 0.8)), image(ACCENT, False)]),
        node("Label", [rt((1, 0), (1, 1), (10, 0), (260, 0), (0, 0.5)), text(caption, 15)]),
    ])


def panel(name, rect, children):
    return node(name, [rect, image(PANEL, False)], children, active=False)


def upload_window():
    v, c, s, d, p = W + "/Validate", W + "/Connect", W + "/Select Item", W + "/Enter Details", W + "/Publish"
    return node("Upload", [
        rt((0, 0), (1, 1)),
        {"type": "UploadUI", "fields": {
            "initialTitle": "UPLOAD",
            "panelValidate": v, "textProblemCounter": v + "/Counter", "listViewProblems": v + "/Problems",
            "problemItemPrefab": "Editor Upload Problem",
            "panelConnect": c, "buttonConnect": c + "/Connect Button", "textConnectionStatus": c + "/Status",
            "panelSelectItem": s, "dropdownItems": s + "/Items", "buttonRefreshItems": s + "/Refresh Button",
            "buttonCreateItem": s + "/Create Button", "buttonOpenItemPage": s + "/Open Page Button",
            "panelEnterDetails": d, "inputName": d + "/Name", "inputDescription": d + "/Description",
            "inputChangelog": d + "/Changelog", "imagePreview": d + "/Preview", "buttonLoadImage": d + "/Load Image Button",
            "panelPublish": p, "togglePublic": p + "/Public", "buttonPublish": p + "/Publish Button",
            "buttonLicense": p + "/License Button"}}], [
        panel("Validate", box(8, 8, 430, 150), [
            node("Counter", [box(10, 6, 410, 26), text("", 15, color=ACCENT)]),
            node("Problems", [box(10, 36, 410, 108),
                              {"type": "VerticalLayoutGroup", "fields": {"spacing": 2, "childForceExpandWidth": True,
                                                                         "childForceExpandHeight": False,
                                                                         "childControlWidth": True, "childControlHeight": True}}]),
        ]),
        panel("Connect", box(8, 166, 430, 80), [
            button(c, "Connect Button", "CONNECT", box(10, 10, 140, 30)),
            node("Status", [box(160, 10, 260, 30), text("", 14)]),
        ]),
        panel("Select Item", box(8, 254, 430, 110), [
            dropdown(s, "Items", box(10, 10, 410, 30)),
            button(s, "Refresh Button", "REFRESH", box(10, 50, 130, 30)),
            button(s, "Create Button", "CREATE ITEM", box(150, 50, 130, 30)),
            button(s, "Open Page Button", "OPEN PAGE", box(290, 50, 130, 30)),
        ]),
        panel("Enter Details", box(446, 8, 440, 300), [
            node("Name Label", [box(10, 6, 200, 22), text("Name", 14)]),
            field(d, "Name", box(10, 30, 250, 28)),
            node("Description Label", [box(10, 64, 200, 22), text("Description", 14)]),
            field(d, "Description", box(10, 88, 250, 90), 4),
            node("Changelog Label", [box(10, 184, 200, 22), text("Changelog", 14)]),
            field(d, "Changelog", box(10, 208, 250, 80), 4),
            node("Preview", [box(272, 30, 158, 98), {"type": "RawImage", "fields": {"color": WHITE}}]),
            button(d, "Load Image Button", "LOAD IMAGE", box(272, 136, 158, 30)),
        ]),
        panel("Publish", box(446, 316, 440, 80), [
            check(p, "Public", "Public", box(10, 10, 26, 26)),
            button(p, "Publish Button", "PUBLISH", box(300, 8, 130, 30)),
            button(p, "License Button", "WORKSHOP TERMS", box(300, 44, 130, 28)),
        ]),
    ], active=False)


def templates():
    return [node("Editor Upload Problem", [
        rt((0, 1), (1, 1), (0, 0), (0, 24), (0.5, 1)), image(col(0.3, 0.12, 0.12, 1)),
        {"type": "Button", "fields": {"targetGraphic": "/"}},
        {"type": "LayoutElement", "fields": {"preferredHeight": 24}}],
        [node("Text", [rt((0, 0), (1, 1), (0, 0), (-12, 0)), text("", 14)])])]


def main():
    with open(TEMPLATES, "w", encoding="utf-8") as f:
        json.dump(templates(), f, indent=1)
        f.write("\n")
    scene = json.load(open(SCENE, encoding="utf-8"))
    ui = next(c for c in scene["children"] if c["name"] == "Editor UI")
    interface = next(c for c in ui.get("children", []) if c["name"] == "Interface")
    children = [c for c in interface.get("children", []) if c["name"] != "Upload"]
    # Before the notices and the message window, which are drawn over every window.
    at = next((i for i, c in enumerate(children) if c["name"] == "System Messages"), len(children))
    children.insert(at, upload_window())
    interface["children"] = children
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
