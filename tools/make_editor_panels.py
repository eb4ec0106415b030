#!/usr/bin/env python3
"""Writes the editor's list templates, content/templates/editor_panels.json (a list button and a
tree item that grows more of itself), and adds to the interface root "Interface" of
content/scenes/MapEditor.json the toolbar (across the top), the hierarchy sidebar (down the left
side, below the toolbar) and the save and load dialogs (in the window frame of tools/make_editor_ui.py). Sizes suit
a 16:9 window from 1280 x 720 up. The nodes it owns are replaced on every run and placed before the
notices and the message window, so that those draw over them; the rest is left as it is."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_nodes import col, node, rt  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCENE = os.path.join(CONTENT, "scenes", "MapEditor.json")
TEMPLATES = os.path.join(CONTENT, "templates", "editor_panels.json")
ROOT = "/Editor UI/Interface"

TOOLBAR_HEIGHT = 52  # the strip the toolbar keeps at the top, as the other windows leave it
SIDEBAR_WIDTH = 300

PANEL = col(0.11, 0.13, 0.16, 0.96)
BAR = col(0.19, 0.23, 0.29, 1)
BUTTON = col(0.25, 0.31, 0.4, 1)
FIELD = col(0.07, 0.08, 0.1, 1)
ACCENT = col(0.35, 0.6, 0.9, 1)
WHITE = col(0.92, 0.94, 0.96, 1)
CATEGORY = col(0.7, 0.82, 1, 1)
CLEAR = col(0, 0, 0, 0)


def text(value, size=15, align="MiddleLeft", color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False, "horizontalOverflow": "Overflow"}}


def image(color, raycast=True):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}


def inset(left, right, top, bottom):
    """A rect filling its parent less the given margins."""
    return rt((0, 0), (1, 1), ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(top + bottom)))


def element(height=None, width=None, flex_w=None, flex_h=None):
    f = {}
    if height is not None:
        f.update({"minHeight": height, "preferredHeight": height})
    if width is not None:
        f.update({"minWidth": width, "preferredWidth": width})
    if flex_w is not None:
        f["flexibleWidth"] = flex_w
    if flex_h is not None:
        f["flexibleHeight"] = flex_h
    return {"type": "LayoutElement", "fields": f}


def column(spacing=0, left=0):
    return {"type": "VerticalLayoutGroup", "fields": {
        "spacing": spacing, "childForceExpandWidth": True, "childForceExpandHeight": False,
        "childControlWidth": True, "childControlHeight": True,
        "padding": {"left": left, "right": 0, "top": 0, "bottom": 0}}}


def row(spacing=4):
    return {"type": "HorizontalLayoutGroup", "fields": {
        "spacing": spacing, "childForceExpandWidth": True, "childForceExpandHeight": True,
        "childControlWidth": True, "childControlHeight": True}}


def fit_height():
    return {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}


def button(name, path, caption, rect, size=15):
    return node(name, [rect, image(BUTTON), {"type": "Button", "fields": {"targetGraphic": path}}],
                [node("Text", [rt((0, 0), (1, 1)), text(caption, size, "MiddleCenter")])])


def check_toggle(name, path, caption, rect):
    """A check box with its caption to the right."""
    return node(name, [rect, image(CLEAR), {"type": "Toggle", "fields": {
        "targetGraphic": path + "/Box", "graphic": path + "/Box/Check", "isOn": False}}], [
        node("Box", [rt((0, 0.5), (0, 0.5), (12, 0), (24, 24)), image(FIELD)],
             [node("Check", [rt((0, 0), (1, 1), (0, 0), (-8, -8)), image(ACCENT, False)])]),
        node("Text", [inset(32, 0, 0, 0), text(caption, 15)])])


def scroll_list(name, path, rect, content_extra=()):
    """A scrolling column; list items go under its "Content"."""
    return node(name, [rect, image(FIELD), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "fields": {"content": path + "/Content", "viewport": path,
                                                         "horizontal": False, "vertical": True,
                                                         "movementType": "Clamped", "scrollSensitivity": 30}}],
                [node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), column(2), fit_height(),
                                  *content_extra])])


def name_input(path, rect, label):
    """The name field: its text input with the description beside it."""
    return node("Map Name", [rect, image(FIELD), {"type": "InputField", "fields": {
        "targetGraphic": path, "textComponent": path + "/Text", "characterLimit": 100}},
        {"type": "InputWithText", "fields": {"description": label, "input": path}}],
                [node("Text", [inset(8, 8, 0, 0), text("", 16)])])


# --- templates -----------------------------------------------------------------------------------

def list_item():
    return node("Editor List Item", [rt((0, 1), (1, 1), (0, 0), (0, 26), (0.5, 1)), element(26), image(BUTTON),
                                     {"type": "Button", "fields": {"targetGraphic": "/"}}],
                [node("Text", [inset(8, 8, 0, 0), text("", 15)])])


def tree_item():
    """A tree item: its row (the expand arrow and the clickable label) over its child items."""
    return node("Editor Tree Item", [
        rt((0, 1), (1, 1), (0, 0), (0, 24), (0.5, 1)), column(0), fit_height(),
        {"type": "TreeView", "fields": {
            "itemContainer": "/Items", "itemPrefab": "/", "itemText": "/Row/Label/Item Text",
            "categoryText": "/Row/Label/Category Text", "interactButton": "/Row/Label", "expandButton": "/Row/Expand"}}], [
        node("Row", [rt((0, 1), (1, 1), (0, 0), (0, 24), (0.5, 1)), element(24),
                     {"type": "HorizontalLayoutGroup", "fields": {
                         "spacing": 2, "childForceExpandWidth": False, "childForceExpandHeight": True,
                         "childControlWidth": True, "childControlHeight": True}}], [
            node("Expand", [rt((0, 0), (0, 0)), element(None, 22), image(BAR),
                            {"type": "Button", "fields": {"targetGraphic": "/Row/Expand"}}],
                 [node("Arrow", [rt((0, 0), (1, 1)), text("v", 13, "MiddleCenter")])]),
            node("Label", [rt((0, 0), (0, 0)), element(None, None, 1), image(CLEAR),
                           {"type": "Button", "fields": {"targetGraphic": "/Row/Label"}}], [
                node("Item Text", [inset(6, 4, 0, 0), text("", 14)]),
                node("Category Text", [inset(6, 4, 0, 0), text("", 13, "MiddleLeft", CATEGORY)])])]),
        node("Items", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), column(0, 16), fit_height()])])


def templates():
    return [list_item(), tree_item()]


# --- toolbar ----------------------------------------------------------------------------------------

# (kind, field, object name, caption): b a button, t a toggle, g a tool toggle of the exclusive group.
TOOLBAR = [
    ("b", "buttonSave", "Save", "SAVE"), ("b", "buttonLoad", "Load", "LOAD"), ("b", "buttonPlay", "Play", "PLAY"),
    ("b", "buttonLevelDetails", "Level Details", "DETAILS"), ("t", "toggleNavMesh", "Nav Mesh", "NAVMESH"),
    ("t", "toggleNight", "Night", "NIGHT"), ("t", "toggleMute", "Mute", "MUTE"),
    ("b", "buttonEditorSettings", "Editor Settings", "SETTINGS"), ("b", "buttonExit", "Exit", "EXIT"),
    ("b", "buttonOrientation", "Orientation", "GLOBAL"),
    ("g", "toggleSelect", "Select", "SELECT"), ("g", "toggleTranslate", "Translate", "MOVE"),
    ("g", "toggleRotate", "Rotate", "ROTATE"), ("g", "toggleScale", "Scale", "SCALE"),
    ("g", "toggleTerrain", "Terrain", "TERRAIN"), ("g", "togglePlace", "Place", "PLACE"),
    ("g", "togglePhoto", "Photo", "PHOTO"),
    ("b", "buttonMaterials", "Materials", "MATERIALS"), ("b", "buttonAssets", "Assets", "ASSETS"),
    ("b", "buttonHelp", "Help", "HELP"),
]


def tool_toggle(name, path, caption, group=None):
    """A toggle drawn as a button whose bar along the bottom lights while it is on."""
    fields = {"targetGraphic": path, "graphic": path + "/On", "isOn": False}
    if group:
        fields["group"] = group
    return node(name, [rt((0, 0), (0, 0)), image(BUTTON if not group else BAR), {"type": "Toggle", "fields": fields}], [
        node("On", [rt((0, 0), (1, 0), (0, 0), (0, 4), (0.5, 0)), image(ACCENT, False)]),
        node("Text", [rt((0, 0), (1, 1)), text(caption, 12, "MiddleCenter")])])


def toolbar():
    me = ROOT + "/Tools Menu"
    fields, children = {}, []
    for kind, field, name, caption in TOOLBAR:
        path = me + "/" + name
        if kind == "b":
            control = button(name, path, caption, rt((0, 0), (0, 0)), 12)
        else:
            control = tool_toggle(name, path, caption, me if kind == "g" else None)
        # Each control asks for its caption's width and shares what is left evenly, so a long
        # caption fits from 1280 pixels up.
        control["components"].insert(1, {"type": "LayoutElement", "fields": {
            "preferredWidth": 8 * len(caption) + 10, "flexibleWidth": 1}})
        children.append(control)
        fields[field] = path
    return node("Tools Menu", [
        rt((0, 1), (1, 1), (0, 0), (0, TOOLBAR_HEIGHT), (0.5, 1)), image(PANEL),
        {"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 3, "childForceExpandWidth": True, "childForceExpandHeight": True,
            "childControlWidth": True, "childControlHeight": True,
            "padding": {"left": 4, "right": 4, "top": 4, "bottom": 4}}},
        {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}},
        {"type": "ToolsMenuUI", "fields": fields}], children)


# --- hierarchy sidebar ----------------------------------------------------------------------------

def hierarchy():
    me = ROOT + "/Hierarchy"
    panel = me + "/Panel"
    return node("Hierarchy", [
        rt((0, 0), (0, 1), (SIDEBAR_WIDTH / 2, -TOOLBAR_HEIGHT / 2), (SIDEBAR_WIDTH, -TOOLBAR_HEIGHT)),
        {"type": "HierarchySidebarUI", "fields": {
            "panel": panel, "toggleExpandButton": me + "/Header", "expandIndicatorImage": me + "/Header/Arrow",
            "treeView": panel + "/Tree/Content", "buttonCreateGroup": panel + "/Groups/Group",
            "buttonRemoveGroup": panel + "/Groups/Ungroup", "buttonRenameGroup": panel + "/Groups/Rename"}}], [
        node("Header", [rt((0, 1), (1, 1), (0, 0), (0, 30), (0.5, 1)), image(BAR),
                        {"type": "Button", "fields": {"targetGraphic": me + "/Header"}}], [
            node("Title", [inset(10, 34, 0, 0), text("HIERARCHY", 15)]),
            node("Arrow", [rt((1, 0.5), (1, 0.5), (-16, 0), (14, 10)), image(WHITE, False)])]),
        node("Panel", [inset(0, 0, 30, 0), image(PANEL)], [
            node("Groups", [rt((0, 1), (1, 1), (0, -6), (-12, 28), (0.5, 1)), row(4)], [
                button("Group", panel + "/Groups/Group", "GROUP", rt((0, 0), (0, 0)), 13),
                button("Ungroup", panel + "/Groups/Ungroup", "UNGROUP", rt((0, 0), (0, 0)), 13),
                button("Rename", panel + "/Groups/Rename", "RENAME", rt((0, 0), (0, 0)), 13)]),
            scroll_list("Tree", panel + "/Tree", inset(6, 6, 40, 6), (
                {"type": "TreeView", "fields": {"itemContainer": panel + "/Tree/Content",
                                                "itemPrefab": "Editor Tree Item"}},))])])


# --- save and load dialogs --------------------------------------------------------------------------

def dialog(name, component, title, fields, extra, confirm):
    """A level file dialog in the standard window frame (640 x 440, 404 high under the title bar)."""
    me = ROOT + "/" + name
    fields = dict(fields, **{"windowPrefab": "Editor Window Frame", "initialTitle": title,
                             "mapList": me + "/Map List/Content", "mapName": me + "/Map Name",
                             confirm[0]: me + "/" + confirm[1], "buttonCancel": me + "/Cancel Button"})
    return node(name, [rt((0, 0), (1, 1)), {"type": component, "fields": fields}], [
        node("List Title", [rt((0, 1), (1, 1), (0, -8), (-32, 22), (0.5, 1)), text("MAPS", 14, "MiddleLeft", CATEGORY)]),
        scroll_list("Map List", me + "/Map List", inset(16, 16, 34, 112),
                    ({"type": "ListView", "fields": {"itemContainer": me + "/Map List/Content",
                                                     "itemPrefab": "Editor List Item"}},)),
        node("Name Label", [rt((0, 0), (0, 0), (48, 72), (64, 32)), text("NAME", 15)]),
        name_input(me + "/Map Name", rt((0, 0), (1, 0), (40, 72), (-112, 32)), me + "/Name Label"),
        *extra,
        button(confirm[1], me + "/" + confirm[1], confirm[2], rt((1, 0), (1, 0), (-136, 14), (110, 36), (1, 0))),
        button("Cancel Button", me + "/Cancel Button", "CANCEL", rt((1, 0), (1, 0), (-16, 14), (110, 36), (1, 0))),
    ], active=False)


def save_dialog():
    me = ROOT + "/Save Map Window"
    return dialog("Save Map Window", "SaveMapUI", "SAVE MAP", {"togglePathfinding": me + "/Pathfinding"},
                  [check_toggle("Pathfinding", me + "/Pathfinding", "SAVE PATHFINDING",
                                rt((0, 0), (0, 0), (16, 32), (240, 36), (0, 0.5)))],
                  ("buttonSave", "Save Button", "SAVE"))


def load_dialog():
    me = ROOT + "/Load Map Window"
    return dialog("Load Map Window", "LoadMapUI", "LOAD MAP", {"showAutosaveFiles": me + "/Autosaves"},
                  [check_toggle("Autosaves", me + "/Autosaves", "SHOW AUTOSAVES",
                                rt((0, 0), (0, 0), (16, 32), (240, 36), (0, 0.5)))],
                  ("buttonLoad", "Load Button", "LOAD"))


def main():
    with open(TEMPLATES, "w", encoding="utf-8") as f:
        json.dump(templates(), f, indent=1)
        f.write("\n")
    scene = json.load(open(SCENE, encoding="utf-8"))
    ui = next(c for c in scene["children"] if c["name"] == "Editor UI")
    interface = next(c for c in ui["children"] if c["name"] == "Interface")
    owned = [toolbar(), hierarchy(), save_dialog(), load_dialog()]
    children = interface.setdefault("children", [])
    # A node already there is replaced where it stands; a new one goes before the notices, the
    # night-vision label and the message window, which draw over it.
    back = {"System Messages", "Night Vision Indicator", "Message UI Assistant"}
    for n in owned:
        at = next((i for i, c in enumerate(children) if c["name"] == n["name"]), None)
        if at is not None:
            children[at] = n
        else:
            at = next((i for i, c in enumerate(children) if c["name"] in back), len(children))
            children.insert(at, n)
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
