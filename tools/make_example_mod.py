#!/usr/bin/env python3
"""Packs the example content bundle: a rifle and a jeep made from the built-in rifle and jeep
documents under new names, a soldier skin, and a mutator with one field of each kind whose Lua
behaviour reads the configured values and gives every spawning vehicle "waves" times its health.
The sources are in tests/fixtures/example_mod: root.json (the root template), mutator.json (the
mutator's template) and scripts/*.lua.

    make_example_mod.py OUT.dmc [--config FILE.dgc WAVES] [--break script]

With --config it also writes a saved match configuration that enables the mutator with "waves"
set to WAVES. "--break" packs a broken mod, to see how one is reported: "script" gives the mutator's script a
syntax error, "component" gives the rifle's template a component of an unknown type, "field" drops
the weapon entry's "prefab" (the template it names).

The bundle is a zip archive: manifest.json names the root template; every other .json entry is a
template document in the same format as content/templates."""
import argparse
import json
import sys
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def renamed(path, name, vehicle_name=None):
    doc = json.loads(path.read_text(encoding="utf-8"))
    doc["name"] = name
    doc.pop("guid", None)
    if vehicle_name:
        for c in doc.get("components", []):
            if c.get("type") == "ArcadeCar":
                c.setdefault("fields", {})["name"] = vehicle_name
    return json.dumps(doc, indent=1, ensure_ascii=False)


def write_config(path, waves):
    info = {"mutatorInfo": [{"sourceDirectory": "", "sourceWorkshopId": 0, "name": "Example Mutator",
                             "fields": [{"id": "waves", "serializedValue": str(waves)}]}],
            "playerHasAllWeapons": True}
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\ufeff" + json.dumps(info, indent=1), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--config", nargs=2, metavar=("FILE", "WAVES"))
    parser.add_argument("--break", dest="broken", choices=["script", "component", "field"])
    args = parser.parse_args()
    out = Path(args.out)
    if args.config:
        write_config(Path(args.config[0]), int(args.config[1]))
    sources = ROOT / "tests" / "fixtures" / "example_mod"
    out.parent.mkdir(parents=True, exist_ok=True)
    templates = ROOT / "content" / "templates"
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("manifest.json", json.dumps({"root": "Example Mod"}))
        root = json.loads((sources / "root.json").read_text(encoding="utf-8"))
        if args.broken == "field":
            for c in root["components"]:
                for e in c.get("fields", {}).get("weaponEntries", []):
                    e.pop("prefab", None)
        z.writestr("templates/root.json", json.dumps(root, indent=1))
        rifle = renamed(templates / "catalogue" / "ak47.json", "Example Rifle")
        if args.broken == "component":
            doc = json.loads(rifle)
            doc["components"].append({"type": "NoSuchPart"})
            rifle = json.dumps(doc, indent=1)
        z.writestr("templates/example_rifle.json", rifle)
        z.writestr("templates/example_jeep.json", renamed(templates / "vehicles" / "jeep.json", "Example Jeep", "EXAMPLE JEEP"))
        z.writestr("templates/example_mutator.json", (sources / "mutator.json").read_text(encoding="utf-8"))
        for script in sorted((sources / "scripts").glob("*.lua")):
            text = script.read_text(encoding="utf-8")
            if args.broken == "script" and script.name == "example_rule.lua":
                text = text.replace("function ExampleRule:Awake()", "function ExampleRule:Awake(", 1)
            z.writestr("scripts/" + script.name, text)


if __name__ == "__main__":
    main()
