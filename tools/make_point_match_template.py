#!/usr/bin/env python3
"""Writes the point match's template, content/templates/modes/point_match.json.

The mode object carries its own HUD canvas (the game manager switches it with the HUD): a score
panel under the match clock with blue's flags and score on the left, red's on the right, and the
two score bars between them that grow towards each other until they meet at the intercept.
References between its parts are paths from the template's root.
"""
import json
import os

from ui_nodes import col, node, rt


def text(s, size, align, c=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"color": col(*c), "text": s, "fontSize": size, "alignment": align, "raycastTarget": False,
            "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "supportRichText": False,
            # A dark rim, so the scores read over a bright sky as over dark ground.
            "outlineColor": {"r": 0.0, "g": 0.0, "b": 0.0, "a": 0.8}, "outlineWidth": 1.5}}


def image(c): return {"type": "Image", "fields": {"color": col(*c), "raycastTarget": False}}


TC = (0.5, 1)
BLUE = (0.2, 0.45, 1, 0.95)
RED = (1, 0.25, 0.2, 0.95)
hud = node("Point Match HUD", [rt((0, 0), (1, 1)), {"type": "Canvas", "fields": {"sortingOrder": 11}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": {"x": 1280, "y": 720}, "matchWidthOrHeight": 0.5}}],
    [node("Score Panel", [rt(TC, TC, (0, -42), (560, 30), (0.5, 1))], [
        node("Blue Flags", [rt((0, 0), (0, 1), (0, 0), (40, 0), (0, 0.5)), image((0.1, 0.2, 0.5, 0.85))], [
            node("Text", [rt((0, 0), (1, 1)), text("0", 18, "MiddleCenter")])]),
        node("Blue Score", [rt((0, 0), (0, 1), (44, 0), (70, 0), (0, 0.5)), text("0", 22, "MiddleLeft", (0.55, 0.7, 1, 1))]),
        node("Red Score", [rt((1, 0), (1, 1), (-44, 0), (70, 0), (1, 0.5)), text("0", 22, "MiddleRight", (1, 0.6, 0.55, 1))]),
        node("Red Flags", [rt((1, 0), (1, 1), (0, 0), (40, 0), (1, 0.5)), image((0.5, 0.12, 0.1, 0.85))], [
            node("Text", [rt((0, 0), (1, 1)), text("0", 18, "MiddleCenter")])]),
        node("Bars", [rt((0, 0), (1, 1), (0, 0), (-240, -14)), image((0, 0, 0, 0.45))], [
            node("Blue Bar", [rt((0, 0), (0, 1)), image(BLUE)]),
            node("Red Bar", [rt((1, 0), (1, 1)), image(RED)]),
            node("Intercept", [rt((0.5, 0), (0.5, 1), (0, 0), (4, 8)), image((1, 1, 1, 1))]),
        ]),
    ])])


def P(p): return "/Point Match HUD/Score Panel/" + p


mode = {"name": "Point Match", "components": [{"type": "PointMatch", "fields": {
    "gameModeType": "PointMatch", "gameModeName": "POINT MATCH",
    "blueScoreText": P("Blue Score"), "redScoreText": P("Red Score"),
    "blueFlagsText": P("Blue Flags/Text"), "redFlagsText": P("Red Flags/Text"),
    "blueBar": P("Bars/Blue Bar"), "redBar": P("Bars/Red Bar"), "intercept": P("Bars/Intercept")}}],
    "children": [hud]}
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "modes", "point_match.json")
with open(out, "w") as f:
    json.dump([mode], f, ensure_ascii=False, indent=1)
    f.write("\n")
