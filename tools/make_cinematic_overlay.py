#!/usr/bin/env python3
"""Adds the intro overlay to the UFO cinematic (content/scenes/Coastline UFO Cinematic.json): a
full-screen black image that `Splash` fades out over the first two seconds and back in over the
cinematic's last two (its `GotoMenu` duration), and `HideMouseAtStart`, so no cursor shows while
it plays. Replaces the objects it wrote before.

Run it after changing them: python3 tools/make_cinematic_overlay.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "content", "scenes", "Coastline UFO Cinematic.json")
NAME = "Splash Overlay"


def overlay():
    fill = {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": 0, "y": 0}}}
    return {"name": NAME, "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 50}},
        {"type": "Splash", "fields": {"overlay": "/" + NAME + "/Overlay"}}, {"type": "HideMouseAtStart"}],
        "children": [{"name": "Overlay", "components": [
            fill, {"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 1}, "raycastTarget": False}}]}]}


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    scene["children"] = [c for c in scene["children"] if c.get("name") != NAME] + [overlay()]
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", NAME, "into", os.path.relpath(SCENE, ROOT))


if __name__ == "__main__":
    main()
