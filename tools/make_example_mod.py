#!/usr/bin/env python3
"""Packs the example content bundle: a rifle and a jeep made from the built-in rifle and jeep
documents under new names, and a mutator with one field of each kind, with the root template of
tests/fixtures/example_mod/root.json.

    make_example_mod.py OUT.dmc

The bundle is a zip archive: manifest.json names the root template; every other .json entry is a
template document in the same format as content/templates."""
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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.parent.mkdir(parents=True, exist_ok=True)
    templates = ROOT / "content" / "templates"
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("manifest.json", json.dumps({"root": "Example Mod"}))
        z.writestr("templates/root.json", (ROOT / "tests" / "fixtures" / "example_mod" / "root.json").read_text(encoding="utf-8"))
        z.writestr("templates/example_rifle.json", renamed(templates / "catalogue" / "ak47.json", "Example Rifle"))
        z.writestr("templates/example_jeep.json", renamed(templates / "vehicles" / "jeep.json", "Example Jeep", "EXAMPLE JEEP"))
        z.writestr("templates/example_mutator.json", json.dumps({"name": "Example Mutator", "children": [{"name": "Marker"}]}, indent=1))
        z.writestr("scripts/readme.txt", "The example mod: a rifle, a jeep and a mutator.\n")


if __name__ == "__main__":
    main()
