#!/usr/bin/env python3
"""Writes content/streaming/GameDate_TMX.json, the mobile edition's packaged game configuration.

Every weapon of the built-in catalogue (content/templates/managers.json) is listed in
`weapon1_ad_list1`: a weapon the configuration does not list needs 999 watched adverts, so an
unlisted catalogue weapon could never be chosen. The weapons in ADVERT_WEAPONS unlock after that
many watched adverts; all others are free (0). Run it after adding a weapon to the catalogue.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ADVERT_WEAPONS = {"Barrett巴雷特狙击步枪": 2, "M240重机枪": 1}


def catalogue_names():
    with open(os.path.join(ROOT, "content/templates/managers.json"), encoding="utf-8") as f:
        doc = json.load(f)
    names = []

    def walk(o):
        if isinstance(o, dict):
            if o.get("type") == "WeaponManager":
                names.extend(w["name"] for w in o.get("fields", {}).get("weapons", []))
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)

    walk(doc)
    return names


def main():
    names = catalogue_names()
    config = {
        "weapon1_ad_list1": [f"{n}:{ADVERT_WEAPONS.get(n, 0)}" for n in names],
        "NetworkModeUnlockMatchCount": 3,
        "version": "0.1.0",
        "url": "",
        "tip": "",
        "newGameImageURL": "",
        "newGameClickURL": "",
        "EnableADBanner": True,
        "EnableADFullScreen": True,
        "EnableADReward": True,
        "FirstFullDjsTime": 60,
        "FullDjsJGTime": 60,
        "FullDJS": 60,
        "ChaPingTime": 45,
        "GADBanner": "desktop-banner",
        "GADInter": "desktop-interstitial",
        "GADReward": "desktop-rewarded",
        "GoogleTest": False,
        "EnableADBattleDie": 1,
        "EnableADSettingBtn": 1,
    }
    out = os.path.join(ROOT, "content/streaming/GameDate_TMX.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(config, f, ensure_ascii=False, indent=2)
        f.write("\n")
    print(f"{out}: {len(names)} weapons")


if __name__ == "__main__":
    main()
