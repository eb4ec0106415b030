"""The game modes' descriptions of each built-in map, placed by tools/gen_maps.py:

- the attack-and-defend bases (`GameModeInfo`): the attackers' base, the defenders' main base and
  their two further bases, and the king-of-the-hill point;
- the level layouts (`GameModeLevelLayout`) of modes that start with other owners than the map's
  own: in a battalion match each side also starts holding the capture point next to its base;
- on the coastline, a connection test between two points that only the sea links
  (`SpawnPointConnection`, which logs whether the two are linked by land and by water).

The objects carry no colliders, so the maps' navigation caches stay as they are.
"""

INFO = {
    "island": ("Blue base", "Red base", "East hill", "Farm", "Lighthouse"),
    "urban": ("Blue depot", "Red depot", "Church", "Harbour", "Town hall"),
    "coastal": ("Blue camp", "Red camp", "Cliffs", "Lagoon", "Bridgehead"),
}

# mode -> (blue starts with, red starts with), beside the map's default owners
LAYOUTS = {
    "island": {"Battalion": (["Blue base", "West hill"], ["Red base", "East hill"])},
    "coastal": {"Battalion": (["Blue camp", "Radar"], ["Red camp", "Cliffs"])},
}

CONNECTION_TESTS = {"coastal": [("Beach", "Lagoon")]}


def objects(map_name):
    """The map's mode objects, as document objects at the scene's root."""
    ref = lambda name: "/" + name
    attacker, defender, base2, base3, hill = INFO[map_name]
    out = [{"name": "Game Mode Info", "components": [{"type": "GameModeInfo", "fields": {
        "attackerBase": ref(attacker), "defenderMainBase": ref(defender), "defenderBase2": ref(base2),
        "defenderBase3": ref(base3), "kingOfTheHillBase": ref(hill)}}]}]
    for mode, (blue, red) in LAYOUTS.get(map_name, {}).items():
        out.append({"name": mode + " Layout", "components": [{"type": "GameModeLevelLayout", "fields": {
            "gameMode": mode, "useDefaultOwners": True, "blueSpawns": [ref(p) for p in blue],
            "redSpawns": [ref(p) for p in red], "ghostSpawns": [], "deactivatedSpawns": []}}]})
    for a, b in CONNECTION_TESTS.get(map_name, ()):
        out.append({"name": f"Connection test {a} {b}", "components": [
            {"type": "SpawnPointConnection", "fields": {"a": ref(a), "b": ref(b)}}]})
    return out
