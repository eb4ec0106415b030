#!/usr/bin/env python3
"""Writes the conquest campaign's content: the board (content/campaign/board.json: territories,
connections, starting resources, the AI's first technologies), the technology trees
(content/campaign/techtrees/), the two sides' equipment by technology (content/campaign/teams/),
the command-room scene (content/scenes/CommandRoom.json: the room, its main camera and viewpoints,
the clickable table, wall board and charts, the world-map canvas, the resource labels, the battle
start panel with its camera and diorama, the tech tree windows, and the actor registry whose
default vehicles the equipment falls back to) and the board's templates
(content/templates/campaign.json: a territory's marker with its owner flags and hover glow, a
connection arrow, a move arrow, a battalion miniature, a territory panel and its button, a tech
tree card and arrow).

Clickable groups of the room: 0 the overview (table and wall board), 1 the map table (the
territories), 2 the wall board (the two charts).

The board lies on the table top (y = 0) about 1.6 m wide; territory positions are in metres.
"""
import json
import os

from ui_nodes import rt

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
    "territoryPanelTemplate": "Campaign Territory Panel",
    "miniatureTemplate": "Campaign Soldier Miniature",
    "moveArrowTemplate": "Campaign Move Arrow",
    "worldMapCanvas": "World Map Canvas",
    "territoryClickableGroup": 1,
    "maxBattalions": 15,
    "phaseText": "Board Canvas/Phase/Text",
    "endTurnButton": "Board Canvas/End Turn",
    "phaseCycleName": "DAY",
    "turnPhases": [{"name": "MORNING", "nightTime": False}, {"name": "AFTERNOON", "nightTime": False},
                   {"name": "NIGHT", "nightTime": True}],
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
    marker = node("Campaign Territory", [{"type": "BoxCollider", "fields": {"center": v3(0, 0.02, 0), "size": v3(0.13, 0.04, 0.13)}}], [
        node("Base", prim("Cylinder", col(0.55, 0.5, 0.4)), scale=v3(0.12, 0.01, 0.12), layer=29),
        node("Hover", prim("Cylinder", col(1, 0.95, 0.6)), position=v3(0, -0.004, 0), scale=v3(0.14, 0.006, 0.14), active=False),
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
    move_arrow = node("Campaign Move Arrow", [], [
        node("Shaft", prim("Cube", col(1, 0.6, 0.15)), position=v3(0, 0.01, 0.5), scale=v3(0.02, 0.006, 1)),
    ])
    miniature = node("Campaign Soldier Miniature", [{"type": "SoldierMiniature", "fields": {"miniatureRenderer": "/Body"}}], [
        node("Body", prim("Capsule", col(0.8, 0.8, 0.8)), position=v3(0, 0.022, 0), scale=v3(0.018, 0.022, 0.018)),
    ])
    return [marker, arrow, move_arrow, miniature] + ui_templates()


def text(s, size, align="MiddleCenter", c=(1, 1, 1, 1), wrap=False):
    return {"type": "Text", "fields": {"color": col(*c), "text": s, "fontSize": size, "alignment": align, "raycastTarget": False,
                                       "horizontalOverflow": "Wrap" if wrap else "Overflow", "verticalOverflow": "Overflow"}}


def image(c, raycast=False):
    return {"type": "Image", "fields": {"color": col(*c), "raycastTarget": raycast}}


def ui(name, comps, children=(), active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def button(name, path, amin, amax, pos, size, c, label, size_text=18, pivot=(0.5, 0.5)):
    return ui(name, [rt(amin, amax, pos, size, pivot), image(c, True), {"type": "Button", "fields": {"targetGraphic": path}}],
              [ui("Text", [rt((0, 0), (1, 1)), text(label, size_text)])])


def ui_templates():
    """The territory panel (anchored at the screen point of its territory, above it), its added
    button, and the tech tree's card and arrow."""
    panel_button = button("Campaign Panel Button", "/", (0.5, 0), (0.5, 0), (0, 8), (120, 34), (0.75, 0.45, 0.1, 1), "MOVE",
                          pivot=(0.5, 0))
    panel = ui("Campaign Territory Panel", [rt((0, 0), (0, 0), (0, 0), (240, 150), (0.5, 0)), {"type": "LevelHighlightPanel", "fields": {
        "backgroundGraphics": ["/Card/Band", "/Recruit"], "nameText": "/Card/Name", "descriptionText": "/Card/Description",
        "image": "/Card/Picture", "highlightContainer": "/Card", "recruitContainer": "/Recruit", "buttonPrefab": "Campaign Panel Button",
        "recruitText": "/Recruit/Text", "recruitButton": "/Recruit/Recruit"}}], [
        ui("Card", [rt((0, 0), (1, 1)), image((0.08, 0.08, 0.1, 0.9), True)], [
            ui("Band", [rt((0, 1), (1, 1), (0, 0), (0, 34), (0.5, 1)), image((0.3, 0.3, 0.3, 1))]),
            ui("Picture", [rt((0, 1), (0, 1), (6, -4), (26, 26), (0, 1)), image((1, 1, 1, 0.15))]),
            ui("Name", [rt((0, 1), (1, 1), (18, -4), (-40, 26), (0.5, 1)), text("", 20)]),
            ui("Description", [rt((0, 0), (1, 1), (0, 14), (-16, -90)), text("", 14, "UpperLeft", wrap=True)]),
        ]),
        # The recruit line floats clear of the territory's marker, which stays clickable below it.
        ui("Recruit", [rt((0.5, 0), (0.5, 0), (0, 30), (200, 30), (0.5, 0)), image((0.3, 0.3, 0.3, 0.9), True)], [
            ui("Text", [rt((0, 0), (1, 1), (-20, 0), (-44, 0)), text("", 16)]),
            button("Recruit", "/Recruit/Recruit", (1, 0.5), (1, 0.5), (-4, 0), (36, 24), (0.2, 0.55, 0.25, 1), "+", 18, (1, 0.5)),
        ]),
    ])
    card = ui("Campaign Tech Card", [rt((0, 1), (0, 1), (0, 0), (170, 100)), image((0.1, 0.1, 0.1, 0.4), True),
                                     {"type": "TechTreeEntryPanel", "fields": {"title": "/Title", "description": "/Hover/Description",
                                                                               "icon": "/Icon", "unlockButton": "/Unlock", "hoverPanel": "/Hover"}}], [
        ui("Title", [rt((0, 1), (1, 1), (20, -6), (-48, 24), (0.5, 1)), text("", 16)]),
        ui("Icon", [rt((0, 1), (0, 1), (6, -6), (32, 32), (0, 1)), {"type": "RawImage", "fields": {"color": col(1, 1, 1, 0.4), "raycastTarget": False}}]),
        button("Unlock", "/Unlock", (0.5, 0), (0.5, 0), (0, 6), (158, 30), (0.2, 0.35, 0.6, 1), "", 13, (0.5, 0)),
        ui("Hover", [rt((1, 0.5), (1, 0.5), (4, 0), (220, 90), (0, 0.5)), image((0.05, 0.05, 0.05, 0.95))], [
            ui("Description", [rt((0, 0), (1, 1), (0, 0), (-12, -12)), text("", 14, "UpperLeft", wrap=True)]),
        ], active=False),
    ])
    arrow = ui("Campaign Tech Arrow", [rt((0, 1), (0, 1), (0, 0), (10, 4), (0, 0.5)), image((0.9, 0.85, 0.6, 0.9))])
    return [panel_button, panel, card, arrow]


ALL_BUT_DIORAMA = 2147483647  # every layer but 31
BATTLE_LAYERS = -1073741824  # layers 30 and 31


def screen_canvas(name, order, comps, children, active=True):
    return ui(name, [rt((0, 0), (0, 0)), {"type": "Canvas", "fields": {"sortingOrder": order}}, {"type": "GraphicRaycaster"}] + comps,
              children, active)


def viewpoints():
    overview = node("Overview", [{"type": "CommandRoomCamera", "fields": {"fieldOfView": 50, "clickableGroups": [0]}}],
                    position=v3(0, 1.35, -1.25), rotation=v3(47, 0, 0))
    table = node("Table", [{"type": "CommandRoomPanCamera", "fields": {
        "fieldOfView": 45, "clickableGroups": [1], "backTarget": "/Viewpoints/Overview", "showWorldMapUi": True,
        "maxPanHorizontal": 0.3, "maxPanVertical": 0.15, "panSpeed": 0.5}}], position=v3(0, 1.35, -0.7), rotation=v3(60, 0, 0))
    board = node("Wall Board", [{"type": "CommandRoomSwivelCamera", "fields": {
        "fieldOfView": 40, "clickableGroups": [2], "backTarget": "/Viewpoints/Overview", "turnHorizontal": 8, "turnVertical": 4}}],
                 position=v3(0, 0.75, 0.2), rotation=v3(0, 0, 0))
    return node("Viewpoints", [], [overview, table, board])


def board_labels():
    def label(name, y, comp):
        return ui(name, [rt((0, 1), (0, 1), (16, y), (260, 30), (0, 1)), comp], [
            ui("Text", [rt((0, 0), (1, 1)), text("", 20, "MiddleLeft")])])
    return screen_canvas("Board Canvas", 5, [{"type": "ClickableGroupCanvas", "fields": {"activeClickableGroups": [1]}}], [
        label("Gold", -12, {"type": "ResourceLabel", "fields": {"resourceType": "Gold"}}),
        label("Research", -44, {"type": "ResourceLabel", "fields": {"resourceType": "Research"}}),
        label("Battalions", -76, {"type": "BattalionLabel"}),
        ui("Phase", [rt((0.5, 1), (0.5, 1), (0, -12), (420, 34), (0.5, 1))], [ui("Text", [rt((0, 0), (1, 1)), text("", 24)])]),
        button("End Turn", "/Board Canvas/End Turn", (1, 0), (1, 0), (-16, 44), (180, 48), (0.2, 0.4, 0.7, 0.95), "END TURN",
               20, (1, 0)),
        # Headquarters' word on the coastline: the stranded craft until its event has been set off in
        # this run of the game, then its flight.
        ui("HQ Messages", [rt((1, 1), (1, 1), (-16, -12), (420, 60), (1, 1)),
                           {"type": "UfoHqMessageSwitcher", "fields": {"preTrigger": "/Board Canvas/HQ Messages/Before",
                                                                       "postTrigger": "/Board Canvas/HQ Messages/After"}}], [
            ui("Before", [rt((0, 0), (1, 1)), text("HQ: scouts report a strange wreck on the coastline.", 16, "UpperRight", wrap=True)]),
            ui("After", [rt((0, 0), (1, 1)), text("HQ: the coastline craft has flown. Keep watching the sky.", 16, "UpperRight", wrap=True)],
               active=False)]),
        ui("Hint", [rt((0.5, 0), (0.5, 0), (0, 10), (900, 26), (0.5, 0)),
                    text("Click a territory of yours to lift its battalions, then a neighbour; MOVE or Space moves them. Right click puts back.", 15)]),
    ])


def battle_panel():
    def place(name, x, z):
        return node(name, [], position=v3(x, -0.02, z), rotation=v3(-50, 0, 0))
    cam = node("Battle Camera", [
        {"type": "Camera", "fields": {"fieldOfView": 35, "nearClipPlane": 0.02, "depth": 1, "cullingMask": BATTLE_LAYERS,
                                      "clearFlags": "SolidColor", "backgroundColor": col(0.03, 0.03, 0.05)}},
        {"type": "StartBattleUi", "fields": {
            "focusPoint": "/Battle Camera/Focus",
            "attackerRoots": ["/Battle Camera/Attacker 1", "/Battle Camera/Attacker 2", "/Battle Camera/Attacker 3"],
            "defenderRoots": ["/Battle Camera/Defender 1", "/Battle Camera/Defender 2", "/Battle Camera/Defender 3"],
            "battleCanvas": "/Battle Canvas", "buttonContainer": "/Battle Canvas/Buttons", "playButton": "/Battle Canvas/Buttons/Play",
            "autoResolveButton": "/Battle Canvas/Buttons/Auto", "cancelButton": "/Battle Canvas/Buttons/Cancel",
            "battleTitle": "/Battle Canvas/Title", "autoBattleParticles": "/Battle Camera/Hits"}}], [
        node("Focus", [], position=v3(0, 0, 0.45), rotation=v3(-50, 0, 0)),
        place("Attacker 1", -0.09, 0.36), place("Attacker 2", -0.12, 0.4), place("Attacker 3", -0.07, 0.43),
        place("Defender 1", 0.09, 0.36), place("Defender 2", 0.12, 0.4), place("Defender 3", 0.07, 0.43),
        node("Hits", [{"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": False, "emissionEnabled": False,
                                                           "startLifetime": 0.25, "startSpeed": 0.2, "startSize": 0.01,
                                                           "startColor": col(1, 0.85, 0.3), "maxParticles": 50}}], layer=31),
    ], position=v3(0, 1.35, -1.25))
    # The panel covers the screen: while it is open the pointer reaches no clickable of the room.
    canvas = screen_canvas("Battle Canvas", 40, [], [
        ui("Blocker", [rt((0, 0), (1, 1)), image((0, 0, 0, 0), True)]),
        ui("Title", [rt((0, 1), (1, 1), (0, -20), (0, 50), (0.5, 1)), text("", 34)]),
        ui("Buttons", [rt((0.5, 0), (0.5, 0), (0, 30), (660, 60), (0.5, 0))], [
            button("Play", "/Battle Canvas/Buttons/Play", (0, 0.5), (0, 0.5), (110, 0), (200, 52), (0.15, 0.45, 0.2, 0.95), "PLAY BATTLE"),
            button("Auto", "/Battle Canvas/Buttons/Auto", (0.5, 0.5), (0.5, 0.5), (0, 0), (200, 52), (0.25, 0.3, 0.55, 0.95), "AUTO-RESOLVE"),
            button("Cancel", "/Battle Canvas/Buttons/Cancel", (1, 0.5), (1, 0.5), (-110, 0), (200, 52), (0.45, 0.15, 0.1, 0.95), "CANCEL"),
        ]),
    ])
    return [cam, canvas]


def tech_window(name, tree, title):
    path = "/" + name
    return screen_canvas(name, 30, [{"type": "TechTreeUi", "fields": {
        "techTreeName": tree, "panelContainer": path + "/Chart", "entryPanelPrefab": "Campaign Tech Card",
        "arrowPrefab": "Campaign Tech Arrow", "closeButton": path + "/Close"}}], [
        ui("Shade", [rt((0, 0), (1, 1)), image((0, 0, 0, 0.8), True)]),
        ui("Title", [rt((0, 1), (1, 1), (0, -16), (0, 44), (0.5, 1)), text(title, 30)]),
        ui("Chart", [rt((0.5, 0.5), (0.5, 0.5), (-200, 180), (500, 500), (0, 1))]),
        button("Close", path + "/Close", (1, 1), (1, 1), (-16, -16), (130, 40), (0.45, 0.15, 0.1, 0.95), "CLOSE", pivot=(1, 1)),
    ])


def command_room():
    camera = node("Main Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": col(0.05, 0.05, 0.07),
                                                                 "fieldOfView": 50, "nearClipPlane": 0.05, "cullingMask": ALL_BUT_DIORAMA}},
                                  {"type": "CommandRoomMainCamera", "fields": {"defaultTarget": "/Viewpoints/Overview"}}],
                  position=v3(0, 1.35, -1.25), rotation=v3(47, 0, 0))
    light = node("Lamp", [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.1, "color": col(1, 0.95, 0.85)}}],
                 rotation=v3(60, 30, 0))
    table = node("Map Table", prim("Cube", col(0.2, 0.32, 0.22)) + [
        {"type": "BoxCollider"},
        {"type": "CommandRoomClickableCameraTarget", "fields": {"clickableGroup": 0, "target": "/Viewpoints/Table",
                                                                 "hoverActivate": "/Map Table/Glow"}}],
                 [node("Glow", prim("Cube", col(0.45, 0.6, 0.4)), position=v3(0, 0.02, 0), scale=v3(1.01, 1, 1.01), active=False)],
                 position=v3(0, -0.03, 0), scale=v3(1.8, 0.05, 1.1))
    wall = node("Wall Board", prim("Cube", col(0.35, 0.25, 0.15)) + [
        {"type": "BoxCollider"},
        {"type": "CommandRoomClickableCameraTarget", "fields": {"clickableGroup": 0, "target": "/Viewpoints/Wall Board",
                                                                 "hoverActivate": "/Wall Board/Glow"}}],
                [node("Glow", prim("Cube", col(0.6, 0.45, 0.25)), position=v3(0, 0, -0.3), scale=v3(1.03, 1.05, 0.5), active=False)],
                position=v3(0, 0.75, 1.1), scale=v3(1.2, 0.6, 0.04))

    def chart(name, x, window):
        return node(name, prim("Cube", col(0.85, 0.82, 0.7)) + [
            {"type": "BoxCollider"},
            {"type": "CommandRoomClickableEvent", "fields": {"clickableGroup": 2, "hoverActivate": "/" + name + "/Glow",
                                                             "OnClickEvent": [{"target": "/" + window, "method": "Show"}]}}],
                    [node("Glow", prim("Cube", col(1, 1, 0.8)), position=v3(0, 0, -0.6), scale=v3(1.06, 1.06, 0.5), active=False)],
                    position=v3(x, 0.75, 1.07), scale=v3(0.42, 0.4, 0.02))
    charts = [chart("Infantry Chart", -0.26, "Tech Tree Infantry"), chart("Armour Chart", 0.26, "Tech Tree Armour")]
    manager = node("Clickable Manager", [{"type": "ClickableManager"}])
    world_map = screen_canvas("World Map Canvas", 10, [{"type": "ClickableGroupCanvas", "fields": {"activeClickableGroups": [1]}}], [])
    actors = node("Actor Manager", [{"type": "ActorManager", "fields": {
        "actorPrefabBlue": "Soldier Eagle", "actorPrefabRed": "Soldier Vorn",
        "defaultVehiclePrefabs": ["Jeep", "Jeep Machine Gun", None, "Tank", "Attack Helicopter", "Attack Plane", "Rhib",
                                  "Attack Boat", "Bomber Plane", "Transport Helicopter", "APC", None, None, None, None],
        "defaultTurretPrefabs": ["Machine Gun Turret", "Anti-Tank Turret", None], "levelExp": 60}}])
    # The command room is no match: the game manager starts nothing here.
    marker = node("Command Room", [{"type": "NoGameplayScene"}])
    return {"name": "CommandRoom Scene", "children": [marker, actors, manager, camera, viewpoints(), light, table, wall] + charts +
            [world_map, board_labels()] + battle_panel() +
            [tech_window("Tech Tree Infantry", "infantry", "INFANTRY"), tech_window("Tech Tree Armour", "armour", "ARMOUR")]}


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
