#!/usr/bin/env python3
"""Writes the "Options Helpers" object of the manager template (content/templates/managers.json):
the small followers of the options screen, each named after the option row it joins (the screen
builder, src/core/options_page.cpp, moves them there):

- the volume, field-of-view and dead-zone sliders show their value (`SliderLabel`), the
  sensitivity sliders the scaled sensitivity (`MouseSensitivityLabel`);
- the difficulty dropdown explains the chosen entry (`DropdownExplanation`);
- the bot-names dropdown shows where the names file goes while "Names file" is chosen
  (`VisibleOnDropdownValue`, the options' bot-names text);
- the frame-rate limit toggle shows the screen's refresh rate (`RefreshRateText`).

Run it after changing the list: python3 tools/make_options_helpers.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANAGERS = os.path.join(ROOT, "content", "templates", "managers.json")
NAME = "Options Helpers"

CONTROL_WIDTH = 360
ROW = 40
WHITE = {"r": 0.85, "g": 0.9, "b": 1.0, "a": 1}


def rect(x, width, height=ROW):
    # Top-left anchored, as the screen's rows are; x from the row control's left edge.
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 0, "y": 1}, "pivot": {"x": 0, "y": 1},
        "anchoredPosition": {"x": x, "y": 0}, "sizeDelta": {"x": width, "y": height}}}


def text(value="", size=20):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleLeft", "color": WHITE,
                                       "raycastTarget": False}}


def helper(row, components, children=(), x=CONTROL_WIDTH, width=140):
    h = {"name": row, "components": [rect(x, width)] + components}
    if children:
        h["children"] = list(children)
    return h


def value_label(row, multiplier):
    return helper(row, [text(), {"type": "SliderLabel", "fields": {"decimalMultiplier": multiplier}}])


def explanation(name, item, words):
    return {"name": name, "components": [rect(CONTROL_WIDTH, 620), text(words, 18),
                                         {"type": "DropdownExplanation", "fields": {"item": item}}]}


def helpers():
    out = [value_label(row, 100) for row in ("SfxVolume", "MusicVolume", "MusicStingVolume", "JoystickDeadzone")]
    out += [value_label(row, 1) for row in ("Fov", "VehicleFov")]
    out += [helper(row, [text(), {"type": "MouseSensitivityLabel"}])
            for row in ("MouseSensitivity", "SniperSensitivity", "HelicopterSensitivity", "PlaneSensitivity")]
    # The explanations sit on the dropdown, so each finds it above itself.
    out.append({"name": "Difficulty", "components": [rect(0, CONTROL_WIDTH)], "children": [
        explanation("Hard", 0, "Bots spot you sooner and aim better"),
        explanation("Easy", 1, "Bots react more slowly and miss more often")]})
    out.append(helper("BotNames", [text("Names file: ", 18), {"type": "VisibleOnDropdownValue", "fields": {"value": 2}}],
                      width=620))
    out.append(helper("LimitFramerate", [text(), {"type": "RefreshRateText"}], x=60))
    return {"name": NAME, "active": False, "components": [], "children": out}


def main():
    with open(MANAGERS, encoding="utf-8") as f:
        managers = json.load(f)
    children = [c for c in managers.get("children", []) if c.get("name") != NAME]
    managers["children"] = children + [helpers()]
    with open(MANAGERS, "w", encoding="utf-8") as f:
        json.dump(managers, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", NAME, "into", os.path.relpath(MANAGERS, ROOT))


if __name__ == "__main__":
    main()
