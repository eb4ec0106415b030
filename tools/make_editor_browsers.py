#!/usr/bin/env python3
"""Writes the list item templates of the map editor's browsers, content/templates/editor_browsers.json,
and the browser windows into content/scenes/MapEditor.json: the asset browser,
the material browser and the texture browser under the interface root "Interface" (before the
notices and the message window, which make_editor_ui.py keeps last), and the asset preview camera
at the scene's root. The editor's own cameras are kept from drawing the preview layer, where the
preview subjects stand for a frame. The nodes this script owns are replaced on every run; run it
after make_editor_ui.py."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_editor_ui import BUTTON, FIELD, ROOT, SCENE, button, image, text  # noqa: E402
from ui_nodes import col, node, rt  # noqa: E402

TEMPLATES = os.path.join(os.path.dirname(SCENE), "..", "templates", "editor_browsers.json")
ITEM = col(0.22, 0.24, 0.27, 1)

PREVIEW_LAYER = 30
PREVIEW_CAMERA = "Asset Preview Camera"
ASSET = ROOT + "/Asset Browser"
MATERIAL = ROOT + "/Material Browser"
TEXTURE = ROOT + "/Texture Browser"


def top_left(pos, size):
    return rt((0, 1), (0, 1), (pos[0], -pos[1]), size, (0, 1))


def bottom_right(pos, size):
    return rt((1, 0), (1, 0), (-pos[0], pos[1]), size, (1, 0))


def input_field(name, path, rect):
    return node(name, [rect, image(FIELD),
                       {"type": "InputField", "fields": {"targetGraphic": path, "textComponent": path + "/Text",
                                                         "characterLimit": 100}}],
                [node("Text", [rt((0, 0), (1, 1), (0, 0), (-12, 0)), text("", 16, "MiddleLeft")])])


def grid(cell):
    return {"type": "GridLayoutGroup", "fields": {"cellSize": {"x": cell[0], "y": cell[1]}, "spacing": {"x": 4, "y": 4}}}


def list_view(name, path, rect, item_template, cell):
    return node(name, [rect, grid(cell), {"type": "ListView", "fields": {"itemContainer": path, "itemPrefab": item_template}}])


def toggle_list(name, path, rect, item_template, cell):
    return node(name, [rect, grid(cell), {"type": "ToggleGroup"},
                       {"type": "ListViewToggle", "fields": {"itemContainer": path, "itemPrefab": item_template, "group": path}}])


def picture(rect):
    return node("Picture", [rect, {"type": "RawImage", "fields": {"raycastTarget": False}}])


def item_label(rect, align, size=15):
    return node("Text", [rect, text("", size, align)])


def templates():
    """The list items: a category button, an asset and a texture button with a picture above the
    label, and a material toggle with its picture left of the label and a mark while on."""
    def picture_button(name, size, side):
        return node(name, [rt((0, 1), (0, 1), (0, 0), size, (0, 1)), image(ITEM), {"type": "Button", "fields": {"targetGraphic": "/"}}], [
            picture(rt((0.5, 1), (0.5, 1), (0, -4), (side, side), (0.5, 1))),
            item_label(rt((0, 0), (1, 0), (0, 2), (-8, size[1] - side - 8), (0.5, 0)), "MiddleCenter", 14),
        ])
    return [
        node("Editor Category Item", [rt((0, 1), (0, 1), (0, 0), (200, 28), (0, 1)), image(ITEM),
                                      {"type": "Button", "fields": {"targetGraphic": "/"}}],
             [item_label(rt((0, 0), (1, 1), (4, 0), (-16, 0)), "MiddleLeft")]),
        picture_button("Editor Asset Item", (136, 160), 128),
        picture_button("Editor Texture Item", (104, 124), 96),
        node("Editor Material Item", [rt((0, 1), (0, 1), (0, 0), (300, 30), (0, 1)), image(ITEM),
                                      {"type": "Toggle", "fields": {"targetGraphic": "/", "graphic": "/Checkmark", "isOn": False}}], [
            node("Checkmark", [rt((0, 0), (0, 1), (2, 0), (4, 0), (0, 0.5)), image(col(0.95, 0.75, 0.2, 1), False)]),
            picture(rt((0, 0.5), (0, 0.5), (10, 0), (24, 24), (0, 0.5))),
            item_label(rt((0, 0), (1, 1), (20, 0), (-48, 0)), "MiddleLeft"),
        ]),
    ]


def caption(name, value, rect):
    return node(name, [rect, text(value, 15, "MiddleLeft")])


def texture_slot(name, path, rect):
    return node(name, [rect, image(BUTTON), {"type": "Button", "fields": {"targetGraphic": path}},
                       {"type": "TextureSlot", "fields": {"button": path, "picture": path + "/Picture",
                                                          "label": path + "/Label", "browser": TEXTURE}}], [
        node("Picture", [rt((0, 0.5), (0, 0.5), (4, 0), (40, 40), (0, 0.5)), {"type": "RawImage", "fields": {"raycastTarget": False}}]),
        node("Label", [rt((0, 0), (1, 1), (26, 0), (-60, 0)), text("", 15, "MiddleLeft")]),
    ])


def asset_browser():
    w = ASSET
    return node("Asset Browser", [
        rt((0, 0), (1, 1)),
        {"type": "AssetBrowserUI", "fields": {
            "windowPrefab": "Editor Large Window Frame", "initialTitle": "ASSETS", "searchInput": w + "/Search",
            "categoryListView": w + "/Categories", "assetListView": w + "/Assets", "previewRender": "/" + PREVIEW_CAMERA}}], [
        input_field("Search", w + "/Search", top_left((12, 12), (200, 30))),
        list_view("Categories", w + "/Categories", rt((0, 0), (0, 1), (12, -21), (200, -66), (0, 0.5)),
                  "Editor Category Item", (200, 28)),
        list_view("Assets", w + "/Assets", rt((0, 0), (1, 1), (106, 0), (-236, -24)), "Editor Asset Item", (136, 160)),
    ])


def material_browser():
    w = MATERIAL
    return node("Material Browser", [
        rt((0, 0), (1, 1)),
        {"type": "MaterialBrowserUI", "fields": {
            "windowPrefab": "Editor Window Frame", "initialTitle": "MATERIALS", "listView": w + "/List",
            "inputName": w + "/Name", "albedoPicker": w + "/Albedo", "normalPicker": w + "/Normal",
            "buttonClose": w + "/Close Button", "buttonAdd": w + "/Add Button", "buttonSelect": w + "/Select Button",
            "buttonCancel": w + "/Cancel Button", "buttonRemove": w + "/Remove Button"}}], [
        toggle_list("List", w + "/List", rt((0, 0), (0, 1), (12, 13), (300, -86), (0, 0.5)), "Editor Material Item", (300, 30)),
        caption("Name Caption", "Name", top_left((328, 12), (290, 22))),
        input_field("Name", w + "/Name", top_left((328, 36), (290, 30))),
        caption("Albedo Caption", "Albedo", top_left((328, 78), (290, 22))),
        texture_slot("Albedo", w + "/Albedo", top_left((328, 102), (290, 48))),
        caption("Normal Caption", "Normal map", top_left((328, 162), (290, 22))),
        texture_slot("Normal", w + "/Normal", top_left((328, 186), (290, 48))),
        button("Add Button", w + "/Add Button", "ADD", rt((0, 0), (0, 0), (12, 14), (110, 36), (0, 0))),
        button("Remove Button", w + "/Remove Button", "REMOVE", rt((0, 0), (0, 0), (132, 14), (110, 36), (0, 0))),
        button("Close Button", w + "/Close Button", "CLOSE", bottom_right((16, 14), (110, 36))),
        button("Select Button", w + "/Select Button", "SELECT", bottom_right((136, 14), (110, 36))),
        button("Cancel Button", w + "/Cancel Button", "CANCEL", bottom_right((16, 14), (110, 36))),
    ])


def texture_browser():
    w = TEXTURE
    return node("Texture Browser", [
        rt((0, 0), (1, 1)),
        {"type": "TextureBrowserUI", "fields": {
            "windowPrefab": "Editor Large Window Frame", "initialTitle": "TEXTURES", "listView": w + "/List",
            "buttonOK": w + "/OK Button", "buttonCancel": w + "/Cancel Button", "inputSearch": w + "/Search"}}], [
        input_field("Search", w + "/Search", top_left((12, 12), (260, 30))),
        list_view("List", w + "/List", rt((0, 0), (1, 1), (0, 3), (-24, -118)), "Editor Texture Item", (104, 124)),
        button("OK Button", w + "/OK Button", "OK", bottom_right((136, 14), (110, 36))),
        button("Cancel Button", w + "/Cancel Button", "CANCEL", bottom_right((16, 14), (110, 36))),
    ])


def preview_camera():
    return {"name": PREVIEW_CAMERA, "components": [
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 5, "nearClipPlane": 0.3, "farClipPlane": 1000,
                                      "cullingMask": 1 << PREVIEW_LAYER, "clearFlags": "SolidColor",
                                      "backgroundColor": col(0.16, 0.18, 0.22, 1)}},
        {"type": "AssetPreviewTextureRenderer", "fields": {"camera": "/" + PREVIEW_CAMERA, "browser": ASSET}}]}


def without_preview_layer(mask):
    mask &= ~(1 << PREVIEW_LAYER)
    return mask - (1 << 32) if mask >= (1 << 31) else mask


def main():
    with open(TEMPLATES, "w", encoding="utf-8") as f:
        json.dump(templates(), f, indent=1)
        f.write("\n")
    scene = json.load(open(SCENE, encoding="utf-8"))
    roots = scene["children"]
    ui = next(c for c in roots if c["name"] == "Editor UI")
    interface = next(c for c in ui.get("children", []) if c["name"] == "Interface")
    windows = [asset_browser(), material_browser(), texture_browser()]
    names = {w["name"] for w in windows}
    children = interface.get("children", [])
    # Where they are already, else before the notices, the night-vision label and the message window.
    at = next((i for i, c in enumerate(children) if c["name"] in names), None)
    children = [c for c in children if c["name"] not in names]
    if at is None:
        at = next((i for i, c in enumerate(children) if c["name"] == "System Messages"), len(children))
    interface["children"] = children[:at] + windows + children[at:]
    scene["children"] = [c for c in roots if c["name"] != PREVIEW_CAMERA] + [preview_camera()]
    for c in scene["children"]:
        if c["name"] in ("Flying Camera", "Top Camera", "Minimap Camera"):
            for comp in c.get("components", []):
                if comp["type"] == "Camera":
                    fields = comp.setdefault("fields", {})
                    fields["cullingMask"] = without_preview_layer(fields.get("cullingMask", -1))
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
