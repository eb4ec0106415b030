#!/usr/bin/env python3
"""Writes the conquest campaign's content: the board (content/campaign/board.json: territories,
connections, starting resources, the AI's first technologies), the technology trees
(content/campaign/techtrees/), the two sides' equipment by technology (content/campaign/teams/),
the command-room scene (content/scenes/CommandRoom.json: the room, its camera and light and the
actor registry whose default vehicles the equipment falls back to) and the board's templates
(content/templates/campaign.json: a territory's marker with its owner flags, a connection arrow).

The board lies on the table top (y = 0) about 1.6 m wide; territory positions are in metres.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def col(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def prim(shape, c):
    return [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "PrimitiveModel", "fields": {"primitive": shape, "color": c}}]


# Three places for miniatures around a territory's centre.
PLACES = [v3(-0.035, 0, -0.02), v3(0.035, 0, -0.02), v3(0, 0, 0.035)]


def territory(obj, name, scene, pos, owner="Neutral", battalions=0, mode="Domination", hq=False, move_again=False,
              recruits=0, recruit_cost=0, production=(), description=""):
    return {"objectName": obj, "displayName": name, "description": description, "sceneName": scene,
            "defaultGameMode": mode, "position": v3(pos[0], 0, pos[1]), "soldierPlaces": PLACES,
            "defaultOwner": owner, "startBattalionCount": battalions, "isHq": hq, "isMoveAgainTile": move_again,
            "recruitsPerTurn": recruits, "recruitCostType": "Gold", "recruitCost": recruit_cost,
            "production": [{"type": t, "amount": a} for t, a in production]}


TERRITORIES = [
    territory("Level Eagle HQ", "Eagle Headquarters", "island", (-0.7, -0.1), "Blue", 2, hq=True, recruits=1,
              recruit_cost=30, production=[("Gold", 20)], description="The blue side's headquarters."),
    territory("Level Harbour", "Harbour", "coastal", (-0.35, 0.3), production=[("Gold", 10)], move_again=True,
              description="Boats land here; a battalion that takes it may move again."),
    territory("Level Ridge", "Ridge", "island", (-0.3, -0.35), production=[("Gold", 10)]),
    territory("Level Old Town", "Old Town", "urban", (0.0, 0.0), production=[("Research", 2)], mode="PointMatch",
              description="The ruins of the old town hold the archives."),
    territory("Level Docks", "Docks", "coastal", (0.35, 0.3), production=[("Gold", 5), ("Research", 1)]),
    territory("Level Vorn HQ", "Vorn Headquarters", "urban", (0.7, 0.05), "Red", 2, hq=True, recruits=1,
              recruit_cost=30, production=[("Gold", 20)], description="The red side's headquarters."),
]

CONNECTIONS = [("Level Eagle HQ", "Level Harbour"), ("Level Eagle HQ", "Level Ridge"), ("Level Harbour", "Level Old Town"),
               ("Level Ridge", "Level Old Town"), ("Level Harbour", "Level Docks"), ("Level Old Town", "Level Docks"),
               ("Level Old Town", "Level Vorn HQ"), ("Level Docks", "Level Vorn HQ")]


def entry(name, tech_id, pos, price=10, parents=(), always=False, costs=(), description=""):
    return {"position": {"x": pos[0], "y": pos[1]}, "parents": list(parents), "alwaysAvailable": always, "name": name,
            "description": description, "icon": "", "price": price,
            "additionalCosts": [{"type": t, "amount": a} for t, a in costs], "techId": tech_id}


TECH_TREES = {
    "infantry": {"defaultPriceResource": "Research", "entries": [
        entry("Marksmen", "marksman", (0, 0), 5, description="Scoped rifles for the battalions."),
        entry("Machine Gunners", "machinegun", (200, 0), 8, [0]),
        entry("Anti-Tank Teams", "antitank", (0, 200), 10, [0], costs=[("Gold", 40)]),
        entry("Grenadiers", "grenadier", (200, 200), 12, [1, 2]),
    ]},
    "armour": {"defaultPriceResource": "Research", "entries": [
        entry("Armoured Cars", "apc", (0, 0), 6, costs=[("Gold", 30)]),
        entry("Tanks", "tank", (200, 0), 12, [0], costs=[("Gold", 60)]),
        entry("Attack Helicopters", "helicopter", (200, 200), 15, [1], costs=[("Gold", 80)]),
        entry("Field Guns", "antitank_turret", (0, 200), 8, always=True, description="Always open to research."),
    ]},
}


def team(rifles, pistols):
    return {
        "weaponGroups": [
            {"techId": "", "weaponEntryNames": rifles + pistols + ["M24手雷", "扳手"]},
            {"techId": "marksman", "weaponEntryNames": ["毛瑟98K狙击步枪", "svd半自动狙击步枪"]},
            {"techId": "machinegun", "weaponEntryNames": ["RPK 轻机枪", "M240重机枪"]},
            {"techId": "antitank", "weaponEntryNames": ["RPG火箭筒", "AT4反坦克炮"]},
            {"techId": "grenadier", "weaponEntryNames": ["M320SA榴弹发射器", "破片手雷"]},
        ],
        "vehicleGroups": [
            {"techId": "", "entries": [{"vehicleName": "", "slot": "Jeep", "priority": 0},
                                       {"vehicleName": "", "slot": "Rhib", "priority": 0},
                                       {"vehicleName": "", "slot": "TransportHelicopter", "priority": 0}]},
            {"techId": "apc", "entries": [{"vehicleName": "", "slot": "Apc", "priority": 0},
                                          {"vehicleName": "", "slot": "JeepMachineGun", "priority": 0}]},
            # Tanks also take the armoured car's slot with a better vehicle.
            {"techId": "tank", "entries": [{"vehicleName": "", "slot": "Tank", "priority": 0},
                                           {"vehicleName": "Tank", "slot": "Apc", "priority": 1}]},
            {"techId": "helicopter", "entries": [{"vehicleName": "", "slot": "AttackHelicopter", "priority": 0}]},
        ],
        "turretGroups": [
            {"techId": "", "entries": [{"turretName": "", "slot": "MachineGun", "priority": 0}]},
            {"techId": "antitank_turret", "entries": [{"turretName": "", "slot": "AntiTank", "priority": 0}]},
        ],
    }


TEAMS = {
    "eagle": team(["M4A1自动步枪", "HK416突击步枪", "Mp5冲锋枪"], ["USP手枪"]),
    "vorn": team(["AK47自动步枪", "QBZ95自动步枪", "UMP45冲锋枪"], ["M13手枪"]),
}

BOARD = {
    "playerTeam": 0,
    "playerTeamStartingResources": [{"type": "Gold", "amount": 100}, {"type": "Research", "amount": 5}],
    "aiTeamStartingResources": [{"type": "Gold", "amount": 100}, {"type": "Research", "amount": 5}],
    "aiTeamAvailableTech": ["marksman"],
    "playerTeamPrefabs": "eagle",
    "aiTeamPrefabs": "vorn",
    "aiTeamTechTrees": ["infantry", "armour"],
    "territoryTemplate": "Campaign Territory",
    "connectionTemplate": "Campaign Connection Arrow",
    "territories": TERRITORIES,
    "connections": [{"a": a, "b": b} for a, b in CONNECTIONS],
}


def node(name, components, children=(), position=None, scale=None, rotation=None, active=True, layer=0):
    n = {"name": name, "layer": layer, "components": components}
    t = {}
    if position:
        t["position"] = position
    if scale:
        t["scale"] = scale
    if rotation:
        t["rotation"] = rotation
    if t:
        n["transform"] = t
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def templates():
    marker = node("Campaign Territory", [], [
        node("Base", prim("Cylinder", col(0.55, 0.5, 0.4)), scale=v3(0.12, 0.01, 0.12), layer=29),
        node("Blue Owner", prim("Cylinder", col(0.2, 0.4, 0.95)), position=v3(0, 0.012, 0), scale=v3(0.07, 0.006, 0.07),
             active=False),
        node("Red Owner", prim("Cylinder", col(0.9, 0.2, 0.15)), position=v3(0, 0.012, 0), scale=v3(0.07, 0.006, 0.07),
             active=False),
        node("Move Again", prim("Sphere", col(1, 0.8, 0.2)), position=v3(0.06, 0.03, 0.06), scale=v3(0.02, 0.02, 0.02),
             active=False),
    ], layer=29)
    # The arrow's root is scaled to the connection's length along z (and y); its shaft is one
    # unit long in front of the root.
    arrow = node("Campaign Connection Arrow", [], [
        node("Shaft", prim("Cube", col(0.95, 0.85, 0.6)), position=v3(0, 0, 0.5), scale=v3(0.012, 0.004, 1)),
    ])
    return [marker, arrow]


def command_room():
    camera = node("Main Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": col(0.05, 0.05, 0.07),
                                                                 "fieldOfView": 50, "nearClipPlane": 0.05}}],
                  position=v3(0, 1.35, -1.25), rotation=v3(47, 0, 0))
    light = node("Lamp", [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.1, "color": col(1, 0.95, 0.85)}}],
                 rotation=v3(60, 30, 0))
    table = node("Map Table", prim("Cube", col(0.2, 0.32, 0.22)), position=v3(0, -0.03, 0), scale=v3(1.8, 0.05, 1.1))
    actors = node("Actor Manager", [{"type": "ActorManager", "fields": {
        "actorPrefabBlue": "Soldier Eagle", "actorPrefabRed": "Soldier Vorn",
        "defaultVehiclePrefabs": ["Jeep", "Jeep Machine Gun", None, "Tank", "Attack Helicopter", "Attack Plane", "Rhib",
                                  "Attack Boat", "Bomber Plane", "Transport Helicopter", "APC", None, None, None, None],
        "defaultTurretPrefabs": ["Machine Gun Turret", "Anti-Tank Turret", None], "levelExp": 60}}])
    # The command room is no match: the game manager starts nothing here.
    marker = node("Command Room", [{"type": "NoGameplayScene"}])
    return {"name": "CommandRoom Scene", "children": [marker, actors, camera, light, table]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    folder = os.path.join(CONTENT, "campaign")
    write(os.path.join(folder, "board.json"), BOARD)
    for name, tree in TECH_TREES.items():
        write(os.path.join(folder, "techtrees", name + ".json"), tree)
    for name, data in TEAMS.items():
        write(os.path.join(folder, "teams", name + ".json"), data)
    write(os.path.join(CONTENT, "scenes", "CommandRoom.json"), command_room())
    write(os.path.join(CONTENT, "templates", "campaign.json"), templates())
