#!/usr/bin/env python3
"""Writes the main menu scene, content/scenes/MainMenu.json, and the templates its pages fill in
at run time, content/templates/menus.json.

The menu is plain coloured rectangles and texts on one canvas laid out for 1920 x 1080 (scaled
with the screen's height). The page switcher ("Menu" object) shows one page at a time: the splash
(any key or a click goes on), the menu, the play page (map pack tabs, a button per map, the game
mode and the start), the instant-action settings, the weapon and vehicle switches, the custom maps
browser and the configuration page. Which widget does what is set by MenuAction components (an
operation by name). References are paths from the scene's root objects (templates: from the
template's root).
"""
import json
import os

from ui_nodes import col, node, rt
import mobile_panels

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

PANEL = (0.07, 0.09, 0.12, 0.92)
CONTROL = (0.16, 0.2, 0.27, 1)
ACCENT = (0.95, 0.55, 0.15, 1)
FRAME = (1, 0.8, 0.2, 1)
WHITE = (1, 1, 1, 1)
DIM = (0.75, 0.8, 0.88, 1)


def centred(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


def fill():
    return rt((0, 0), (1, 1))


def text(s, size, align="MiddleCenter", c=WHITE, rich=True):
    return {"type": "Text", "fields": {"color": col(*c), "text": s, "fontSize": size, "alignment": align,
                                       "raycastTarget": False, "horizontalOverflow": "Overflow",
                                       "verticalOverflow": "Overflow", "supportRichText": rich}}


def lang(cn, en, ft):
    return {"type": "multiLangHandler", "fields": {"cn": cn, "en": en, "ft": ft}}


def image(c, raycast=False):
    return {"type": "Image", "fields": {"color": col(*c), "raycastTarget": raycast}}


def action(name, argument=0, txt=""):
    return {"type": "MenuAction", "fields": {"action": name, "argument": argument, "text": txt}}


def label(name, rect, words, size=28, align="MiddleCenter", c=WHITE):
    """A text in the three languages: words = (cn, en, ft)."""
    return node(name, [rect, text(words[0], size, align, c), lang(*words)])


def button(path, name, rect, words, op=None, argument=0, txt="", bg=CONTROL, size=30, extra=None):
    me = path + "/" + name
    comps = [rect, image(bg, True), {"type": "Button", "fields": {"targetGraphic": me}}]
    if op:
        comps.append(action(op, argument, txt))
    children = [label("Text", fill(), words, size)] + (extra or [])
    return node(name, comps, children)


def check(path, name, rect, words, on=False, op=None):
    """A toggle: its box, the check mark and a label to its right."""
    me = path + "/" + name
    comps = [rect, image(CONTROL, True),
             {"type": "Toggle", "fields": {"targetGraphic": me, "graphic": me + "/Checkmark", "isOn": on}}]
    if op:
        comps.append(action(op))
    return node(name, comps, [
        node("Checkmark", [rt((0.2, 0.2), (0.8, 0.8)), image(ACCENT)]),
        label("Label", rt((1, 0), (1, 1), (16, 0), (420, 0), (0, 0.5)), words, 26, "MiddleLeft"),
    ])


def dropdown(path, name, rect, options, value=0, op=None, size=26, up=False):
    """A dropdown with its caption and an inactive list template of one toggle item; the list
    opens below the box, or above it when `up`."""
    me = path + "/" + name
    comps = [rect, image(CONTROL, True), {"type": "Dropdown", "fields": {
        "targetGraphic": me, "captionText": me + "/Label", "itemText": me + "/Template/Item/Item Label",
        "templateRect": me + "/Template", "options": [{"text": o} for o in options], "value": value}}]
    if op:
        comps.append(action(op))
    item = node("Item", [rt((0, 1), (1, 1), (0, 0), (0, 44), (0.5, 1)), image(CONTROL, True),
                         {"type": "Toggle", "fields": {"targetGraphic": me + "/Template/Item"}},
                         {"type": "LayoutElement", "fields": {"preferredHeight": 44}}],
                [node("Item Label", [rt((0, 0), (1, 1), (14, 0), (-28, 0)), text("", size, "MiddleLeft")])])
    place = rt((0, 1), (1, 1), (0, 4), (0, 0), (0.5, 0)) if up else rt((0, 0), (1, 0), (0, -4), (0, 0), (0.5, 1))
    template = node("Template", [place, image(PANEL, True),
                                 {"type": "VerticalLayoutGroup", "fields": {
                                     "spacing": 2, "childForceExpandWidth": True, "childForceExpandHeight": False,
                                     "childControlWidth": True, "childControlHeight": True}},
                                 {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                    [item], active=False)
    return node(name, comps, [
        node("Label", [rt((0, 0), (1, 1), (14, 0), (-28, 0)), text(options[value] if options else "", size, "MiddleLeft")]),
        template,
    ])


def header(words):
    """A page's title, left of the page's own controls."""
    return label("Header", rt((0, 1), (0, 1), (300, -110), (700, 60), (0, 1)), words, 40, "MiddleLeft")


# ---- The pages ---------------------------------------------------------------------------------

C = "/Canvas"


def page(name, children, comps=None):
    return node(name, [fill()] + (comps or []), children, active=False)


def splash():
    p = C + "/Splash"
    return page("Splash", [
        node("Start Anywhere", [fill(), image((0, 0, 0, 0.001), True), {"type": "Button", "fields": {"targetGraphic": p + "/Start Anywhere"}},
                                action("OpenPage", 1)]),
        # A ring that grows out of nothing once every 1.5 s around the start mark, and the hint
        # that swells in over its first second and then beats.
        node("Start Ring", [centred((0, -160), (60, 60)), image((0.95, 0.55, 0.15, 0.35)),
                            {"type": "UiAnimator", "fields": {"scale": v3(2, 2, 1), "periodTime": 1.5}}]),
        with_component(label("Hint", centred((0, -260), (1200, 60)), ("点击任意处开始", "CLICK ANYWHERE TO START", "點擊任意處開始"), 36, c=DIM),
                       {"type": "PulsingGraphic", "fields": {"pulseSpeed": 2, "startupTime": 1}}),
    ])


def with_component(n, comp):
    n["components"].append(comp)
    return n


# The language badges, content/textures/ui/: a mark on a black ground per language.
LANGUAGE_BADGES = {"cn": "language_cn.png", "en": "language_en.png", "ft": "language_ft.png"}


def language_badges():
    from make_dialog_content import png
    w, h = 96, 48
    marks = {"cn": ((0.85, 0.15, 0.12), lambda x, y: 12 <= x < 84 and 12 <= y < 36),
             "en": ((0.2, 0.35, 0.85), lambda x, y: 40 <= x < 56 or 18 <= y < 30),
             "ft": ((0.2, 0.7, 0.35), lambda x, y: (x - 48) ** 2 + (y - 24) ** 2 < 18 ** 2)}
    for code, file in LANGUAGE_BADGES.items():
        rgb, inside = marks[code]
        px = bytearray()
        for y in range(h):
            for x in range(w):
                c = rgb if inside(x, y) else (0, 0, 0)
                px += bytes(int(v * 255) for v in c) + b"\xff"
        png(os.path.join(CONTENT, "textures", "ui", file), px, w, h)


def menu_page():
    p = C + "/Menu Page"
    rows = [("Play", ("开始游戏", "PLAY", "開始遊戲"), "OpenPage", 2),
            ("Campaign", ("战役", "CAMPAIGN", "戰役"), "OpenPage", 4),
            ("Options", ("设置", "OPTIONS", "設置"), "OpenPage", 5),
            ("Mods", ("模组", "MODS", "模組"), "OpenPage", 6),
            ("Roadmap", ("路线图", "ROADMAP", "路線圖"), "OpenPage", 10),
            ("Map Editor", ("地图编辑器", "MAP EDITOR", "地圖編輯器"), "StartMapEditor", 0),
            ("Quit", ("退出", "QUIT", "退出"), "Shutdown", 0)]
    # Each row's label slides right while the pointer is over the row; the row remembers its place.
    children = [with_component(with_component(button(p, name, centred((0, 128 - i * 96), (520, 80)), words, op, arg, size=34),
                                              {"type": "MoveOnHover", "fields": {"target": p + "/" + name + "/Text",
                                                                                 "offset": {"x": 24, "y": 0}, "changeSpeed": 4}}),
                               {"type": "GotoMe", "fields": {"index": i}})
                for i, (name, words, op, arg) in enumerate(rows)]
    # The notice under the title, prepared in the three languages; the page shows the current one.
    n = p + "/Notice"
    children.append(node("Notice", [rt((0.5, 1), (0.5, 1), (0, -140), (1200, 50), (0.5, 1)),
                                    {"type": "NoticePanel", "fields": {"Noticetxt": n + "/Chinese", "noticeEn": n + "/English",
                                                                       "noticeFt": n + "/Traditional"}}], [
        node("Chinese", [fill(), text("公告：三张地图，七种模式，祝你好运，指挥官。", 26, c=DIM)]),
        node("English", [fill(), text("NOTICE: THREE MAPS, SEVEN MODES. GOOD LUCK, COMMANDER.", 26, c=DIM)]),
        node("Traditional", [fill(), text("公告：三張地圖，七種模式，祝你好運，指揮官。", 26, c=DIM)])]))
    children += mobile_panels.menu_buttons(C)
    children += [
        button(p, "Chinese", rt((1, 1), (1, 1), (-200, -40), (140, 56), (1, 1)), ("中文", "中文", "中文"), "SetupLanguage", txt="cn", size=26),
        button(p, "English", rt((1, 1), (1, 1), (-40, -40), (140, 56), (1, 1)), ("EN", "EN", "EN"), "SetupLanguage", txt="en", size=26),
        # The current language's badge left of the buttons, painted on black and drawn through the
        # black filter.
        node("Language Badge", [rt((1, 1), (1, 1), (-360, -44), (96, 48), (1, 1)), image(WHITE),
                                {"type": "multiLangImageHandler", "fields": {k: "ui/" + f for k, f in LANGUAGE_BADGES.items()}},
                                {"type": "ChangePic"}]),
    ]
    return page("Menu Page", children, [{"type": "GetMemoryClass", "fields": {"memoryClass": 0}}])


# Map packs of the play page: (tab words, pack number, select operation, frame field, entries).
def entry(name, scene, bots=50, balance=0.5, respawn=10):
    return {"name": name, "sceneName": scene, "isCustomMap": False, "hasLoadedMetaData": True,
            "suggestedBots": bots, "nightVersion": False, "isZombieMode": False, "isDifficultZombieMode": False,
            "isChongziMode": False, "isDifficultChongziMode": False, "balance": balance, "respawnTime": respawn,
            "mapEditorMode": 1}


ISLAND, URBAN, COASTAL = ("Island", "island"), ("Urban", "urban"), ("Coastal", "coastal")
OFFICIAL = [entry(*ISLAND), entry(*URBAN), entry(*COASTAL)]
# Pack 1 (the play page opens on it): the three maps.
XIANGSU = [entry(*ISLAND), entry(*URBAN), entry(*COASTAL)]
# Pack 0: the maps at other sizes; its tab opens on its fifth map.
ROBOT = [entry("Island Skirmish", "island", 20), entry("Urban Skirmish", "urban", 20), entry("Coastal Skirmish", "coastal", 20),
         entry("Island Battle", "island", 80), entry("Coastal Battle", "coastal", 80)]
# Pack 2: uneven sides.
XQDZ = [entry("Island Assault", "island", 60, 0.4), entry("Urban Assault", "urban", 60, 0.4), entry("Coastal Assault", "coastal", 60, 0.4)]

PACKS = [  # tab order: tab 0 pack 0, tab 1 pack 1, tab 2 pack 2
    (("机甲战场", "ROBOT FRONT", "機甲戰場"), "SelectRobotLevel", "robotMapSelectImages", ROBOT),
    (("像素战场", "PIXEL FRONT", "像素戰場"), "SelectXiangSuLevel", "xiangSuMapSelectImages", XIANGSU),
    (("星际战场", "STAR FRONT", "星際戰場"), "SelectSpaceLevel", "spaceMapSelectImages", XQDZ),
]


def play_page():
    p = C + "/Play"
    tabs, panels, play_fields = [], [], {"firstTexts": [], "toggles": [], "panels": [],
                                         "robotMapSelectImages": [], "spaceMapSelectImages": [], "xiangSuMapSelectImages": []}
    for t, (words, op, frames, maps) in enumerate(PACKS):
        tp = p + "/Tabs/Tab %d" % t
        tabs.append(node("Tab %d" % t, [rt((0, 1), (0, 1), (t * 330, 0), (310, 70), (0, 1)), image(CONTROL, True),
                                        {"type": "Toggle", "fields": {"targetGraphic": tp, "graphic": tp + "/Underline",
                                                                      "group": p + "/Tabs", "isOn": t == 1}}],
                         [node("Underline", [rt((0, 0), (1, 0), (0, 0), (0, 70), (0.5, 0)), image(ACCENT)]),
                          label("Text", fill(), words, 30)]))
        play_fields["firstTexts"].append(tp + "/Text")
        play_fields["toggles"].append(tp)
        pp = p + "/Maps/Pack %d" % t
        buttons = []
        for i, m in enumerate(maps):
            bp = pp + "/Map %d" % i
            buttons.append(node("Map %d" % i, [rt((0, 1), (0, 1), ((i % 3) * 400, -(i // 3) * 260), (380, 240), (0, 1)),
                                               image(CONTROL, True), {"type": "Button", "fields": {"targetGraphic": bp}},
                                               action(op, i)], [
                node("Frame", [rt((0, 0), (1, 1), (0, 0), (12, 12)), image(FRAME)], active=False),
                # The map's preview (content/textures/maps/, tools/make_map_previews.sh) over the tile colour.
                node("Picture", [rt((0, 0), (1, 1), (0, 0), (-12, -12)), image((0.22, 0.3, 0.25, 1)),
                                 {"type": "MapPreview", "fields": {"sceneName": m["sceneName"]}}]),
                node("Name", [rt((0, 0), (1, 0), (0, 10), (0, 44), (0.5, 0)), text(m["name"], 30)]),
                node("Bots", [rt((0, 1), (1, 1), (0, -10), (-20, 36), (0.5, 1)), text("%d" % m["suggestedBots"], 24, "MiddleRight", DIM)]),
            ] + [mobile_panels.map_lock(bp, m["name"], n) for (lp, lm, n) in mobile_panels.MAP_LOCKS if (lp, lm) == (t, i)]))
            play_fields[frames].append(bp + "/Frame")
        panels.append(node("Pack %d" % t, [fill()], buttons, active=t == 1))
        play_fields["panels"].append(pp)
    fields = dict(play_fields)
    fields.update({"tip": p + "/Tip", "tipText": p + "/Tip/Text", "coinText": p + "/Coins/Count",
                   "playerNameText": p + "/Player/Nick", "rewardTip": p + "/Reward Tip",
                   "rewardImage": p + "/Reward Tip/Icon", "rewardText": p + "/Reward Tip/Text"})
    return page("Play", [
        node("Tabs", [rt((0, 1), (0, 1), (120, -150), (990, 70), (0, 1)), {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], tabs),
        node("Maps", [rt((0, 1), (0, 1), (120, -250), (1260, 520), (0, 1))], panels),
        node("Player", [rt((1, 1), (1, 1), (-60, -150), (520, 220), (1, 1)), image(PANEL)], [
            node("Nick", [rt((0, 1), (1, 1), (20, -10), (-40, 44), (0.5, 1)), text("Soilder", 30, "MiddleLeft")]),
            node("Player Name", [rt((0, 1), (1, 1), (20, -56), (-40, 36), (0.5, 1)), text("", 24, "MiddleLeft", DIM)]),
            node("Level", [rt((0, 1), (0, 1), (20, -100), (160, 40), (0, 1)), text("Lv.1", 28, "MiddleLeft", ACCENT)]),
            node("Level Number", [rt((0, 1), (0, 1), (180, -100), (60, 40), (0, 1)), text("1", 22, "MiddleLeft", DIM)]),
            node("Rank", [rt((0, 1), (1, 1), (260, -100), (-280, 40), (0, 1)), text("", 26, "MiddleLeft")]),
            node("Rank Badge", [rt((1, 1), (1, 1), (-20, -100), (40, 40), (1, 1)), image((1, 1, 1, 0))]),
            node("Level Slider", [rt((0, 0), (1, 0), (0, 24), (-40, 14), (0.5, 0)), image(CONTROL),
                                  {"type": "Slider", "fields": {"fillRect": p + "/Player/Level Slider/Fill Area/Fill", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False}}],
                 [node("Fill Area", [fill()], [node("Fill", [rt((0, 0), (0, 1)), image(ACCENT)])])]),
        ]),
        node("Coins", [rt((1, 1), (1, 1), (-60, -390), (520, 60), (1, 1)), image(PANEL)], [
            label("Label", rt((0, 0), (0.5, 1), (20, 0), (-20, 0)), ("金币", "COINS", "金幣"), 26, "MiddleLeft", DIM),
            node("Count", [rt((0.5, 0), (1, 1), (-20, 0), (-20, 0)), text("0", 30, "MiddleRight", FRAME)]),
        ]),
        button(p, "More Settings", rt((1, 0), (1, 0), (-60, 190), (520, 80), (1, 0)), ("更多设置", "MORE SETTINGS", "更多設置"), "OpenPage", 3),
        button(p, "Start", rt((1, 0), (1, 0), (-60, 60), (520, 110), (1, 0)), ("开始匹配", "Start Game", "開始匹配"), "StartAndCancel", bg=ACCENT, size=40),
        node("Tip", [rt((0.5, 0), (0.5, 0), (0, 300), (900, 70)), image(PANEL)], [node("Text", [fill(), text("", 30)])], active=False),
        node("Reward Tip", [rt((0.5, 0), (0.5, 0), (0, 400), (400, 70)), image(PANEL)], [
            node("Icon", [rt((0, 0.5), (0, 0.5), (40, 0), (50, 50)), image((1, 1, 1, 1))]),
            node("Text", [fill(), text("", 30)])], active=False),
        label("Mode Label", rt((1, 0), (1, 0), (-420, 300), (160, 60), (1, 0)), ("模式", "MODE", "模式"), 28, "MiddleRight", DIM),
        # Last among the page's widgets, so its open list draws above the others.
        dropdown(p, "Game Mode", rt((1, 0), (1, 0), (-60, 300), (340, 60), (1, 0)),
                 ["POINT MATCH", "DOMINATION", "SKIRMISH", "SPECIAL OPERATIONS", "HAUNTED", "BATTALION", "TEST"], up=True),
    ], [{"type": "PlayPanel", "fields": fields}])


def instant_action_page():
    p = C + "/Instant Action"
    toggles = [("Night", ("夜战", "NIGHT", "夜戰"), False), ("Reverse", ("攻守互换", "REVERSE SIDES", "攻守互換"), False),
               ("Configure Flags", ("设置旗点", "CONFIGURE FLAGS", "設置旗點"), False),
               ("All Weapons", ("玩家可用全部武器", "PLAYER HAS ALL WEAPONS", "玩家可用全部武器"), True),
               ("Blood Explosions", ("血腥爆炸", "BLOOD EXPLOSIONS", "血腥爆炸"), False)]
    children = [team_preview_picture(), header(("更多设置", "MORE SETTINGS", "更多設置"))]
    for i, (name, words, on) in enumerate(toggles):
        children.append(check(p, name, rt((0, 1), (0, 1), (200, -260 - i * 80), (48, 48), (0, 1)), words, on))
    children += [
        label("Length Label", rt((0, 1), (0, 1), (900, -260), (260, 48), (0, 1)), ("时长", "GAME LENGTH", "時長"), 26, "MiddleLeft", DIM),
        label("Config Label", rt((0, 1), (0, 1), (900, -340), (260, 48), (0, 1)), ("配置", "CONFIGURATION", "配置"), 26, "MiddleLeft", DIM),
        # The match's numbers and sides: the bot count (the chosen map's suggestion until edited),
        # the respawn time, the player's team and the balance of the two teams' battalions.
        label("Bots Label", rt((0, 1), (0, 1), (900, -420), (260, 48), (0, 1)), ("机器人数量", "BOTS", "機器人數量"), 26, "MiddleLeft", DIM),
        input_field(p, "Bots", rt((0, 1), (0, 1), (1180, -420), (560, 48), (0, 1)), "50"),
        label("Respawn Label", rt((0, 1), (0, 1), (900, -500), (260, 48), (0, 1)), ("复活时间", "RESPAWN TIME", "復活時間"), 26, "MiddleLeft", DIM),
        input_field(p, "Respawn Time", rt((0, 1), (0, 1), (1180, -500), (560, 48), (0, 1)), "10"),
        label("Team Label", rt((0, 1), (0, 1), (900, -580), (260, 48), (0, 1)), ("队伍", "TEAM", "隊伍"), 26, "MiddleLeft", DIM),
        label("Balance Label", rt((0, 1), (0, 1), (900, -660), (260, 48), (0, 1)), ("兵力平衡", "BALANCE", "兵力平衡"), 26, "MiddleLeft", DIM),
        slider(p, "Balance", rt((0, 1), (0, 1), (1180, -660), (560, 48), (0, 1)), 0.5),
        label("Blue Skin Label", rt((0, 1), (0, 1), (200, -660), (260, 48), (0, 1)), ("蓝队皮肤", "BLUE SKIN", "藍隊皮膚"), 26, "MiddleLeft", DIM),
        label("Red Skin Label", rt((0, 1), (0, 1), (200, -740), (260, 48), (0, 1)), ("红队皮肤", "RED SKIN", "紅隊皮膚"), 26, "MiddleLeft", DIM),
    ]
    links = [("Weapons", ("武器", "WEAPONS", "武器"), 8), ("Vehicles", ("载具", "VEHICLES", "載具"), 9),
             ("Custom Maps", ("自定义地图", "CUSTOM MAPS", "自定義地圖"), 7), ("Save Config", ("保存配置", "SAVE CONFIGURATION", "保存配置"), 11)]
    for i, (name, words, target) in enumerate(links):
        children.append(button(p, name, rt((0, 0), (0, 0), (200 + i * 400, 200), (380, 80), (0, 0)), words, "OpenPage", target))
    children.append(button(p, "Mutators", rt((0, 0), (0, 0), (200, 300), (380, 80), (0, 0)), ("变异器", "MUTATORS", "變異器"), "OpenPage", 13))
    children.append(button(p, "Start", rt((1, 0), (1, 0), (-60, 60), (520, 110), (1, 0)), ("开始匹配", "Start Game", "開始匹配"), "StartAndCancel", bg=ACCENT, size=40))
    # The dropdowns last, so their open lists draw above the rest.
    children.append(dropdown(p, "Configuration", rt((0, 1), (0, 1), (1180, -340), (560, 48), (0, 1)), ["LOAD CONFIGURATION", "Default Weapons/Vehicles"]))
    children.append(dropdown(p, "Game Length", rt((0, 1), (0, 1), (1180, -260), (560, 48), (0, 1)), ["Short", "Medium", "Long"], 2))
    children.append(dropdown(p, "Team", rt((0, 1), (0, 1), (1180, -580), (560, 48), (0, 1)), ["Blue", "Red", "Spectator"]))
    children.append(dropdown(p, "Red Skin", rt((0, 1), (0, 1), (470, -740), (380, 48), (0, 1)), ["Default"], up=True))
    children.append(dropdown(p, "Blue Skin", rt((0, 1), (0, 1), (470, -660), (380, 48), (0, 1)), ["Default"], up=True))
    return page("Instant Action", children)


# ---- The team preview, the portrait rig and the menu music ----------------------------------------

CAMPAIGN_LAYER = 25
PREVIEW_LAYER = 30
PORTRAIT_LAYER = 31
TEAM_COLOURS = [(0.2, 0.35, 0.85), (0.85, 0.2, 0.15)]


def mask(bits):
    """A layer mask as the signed 32-bit number the documents hold."""
    bits &= 0xFFFFFFFF
    return bits - (1 << 32) if bits >= 1 << 31 else bits


def team_preview_picture():
    """The stage's picture behind the set-up page's widgets (the stage camera renders into it)."""
    return node("Team Preview", [fill(), {"type": "RawImage", "fields": {"color": col(1, 1, 1, 1), "raycastTarget": False}}])


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def box(name, pos, scale, c, prim="Cube", layer=PREVIEW_LAYER, rot=None):
    t = {"position": v3(*pos), "scale": v3(*scale)}
    if rot:
        t["rotation"] = v3(*rot)
    return {"name": name, "layer": layer, "transform": t,
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "PrimitiveModel", "fields": {"primitive": prim, "color": col(*c)}}]}


def stage_soldier(name, pos, facing, team_colour, layer=PREVIEW_LAYER):
    """A box soldier: legs, body in the team's colour, head and helmet, and a weapon holder in its
    right hand."""
    skin, dark = (0.84, 0.66, 0.5), (0.16, 0.17, 0.15)
    helmet = tuple(c * 0.7 for c in team_colour)
    parts = [box("Left Leg", (-0.1, 0.42, 0), (0.14, 0.84, 0.16), dark, layer=layer),
             box("Right Leg", (0.1, 0.42, 0), (0.14, 0.84, 0.16), dark, layer=layer),
             box("Body", (0, 1.1, 0), (0.38, 0.55, 0.24), team_colour, layer=layer),
             box("Left Arm", (-0.25, 1.05, 0.08), (0.1, 0.5, 0.1), team_colour, layer=layer, rot=(-35, 0, 0)),
             box("Right Arm", (0.25, 1.05, 0.12), (0.1, 0.5, 0.1), team_colour, layer=layer, rot=(-60, 0, 0)),
             box("Head", (0, 1.55, 0), (0.24, 0.26, 0.24), skin, "Sphere", layer=layer),
             box("Helmet", (0, 1.65, 0), (0.28, 0.14, 0.3), helmet, layer=layer),
             {"name": "Weapon Parent", "layer": layer, "transform": {"position": v3(0.18, 1.0, 0.35)}}]
    return {"name": name, "layer": layer, "transform": {"position": v3(*pos), "rotation": v3(0, facing, 0)},
            "components": [{"type": "Animator", "fields": {"logWarnings": False}}], "children": parts}


def team_preview_stage():
    """The stage: both teams facing the camera, soldiers in front, vehicles behind, far below the
    menu where no other camera looks; its camera renders on demand into the set-up page's picture."""
    root = "/Game Preview"
    teams, children = [], []
    for t, side in enumerate((-1, 1)):
        soldiers = []
        for k in range(3):
            name = f"Team {t} Soldier {k}"
            x = side * (2.6 + 1.1 * k)
            children.append(stage_soldier(name, (x, 0, -3.0 + 0.3 * k), 180 - side * 20, TEAM_COLOURS[t]))
            soldiers.append(root + "/" + name)
        holders = {}
        for kind, pos, turn in (("jeep", (side * 4.5, 0, 3.0), -side * 30), ("tank", (side * 9.5, 0, 6.0), -side * 20),
                                ("plane", (side * 11.0, 4.5, 15.0), -side * 10), ("helicopter", (side * 4.5, 4.5, 11.0), -side * 35)):
            name = f"Team {t} {kind.capitalize()}"
            children.append({"name": name, "layer": PREVIEW_LAYER,
                             "transform": {"position": v3(*pos), "rotation": v3(0, 180 + turn, 0)}, "components": []})
            holders[kind] = root + "/" + name
        teams.append({"actors": soldiers, "weaponParents": [s + "/Weapon Parent" for s in soldiers], **holders})
    children.append(box("Ground", (0, -0.05, 6), (60, 0.1, 40), (0.2, 0.22, 0.2)))
    children.append({"name": "Stage Light", "layer": PREVIEW_LAYER, "transform": {"rotation": v3(40, 160, 0)},
                     "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.1,
                                                                 "cullingMask": 1 << PREVIEW_LAYER}}]})
    children.append({"name": "Stage Camera", "layer": PREVIEW_LAYER,
                     "transform": {"position": v3(0, 2.6, -12.5), "rotation": v3(8, 0, 0)},
                     "components": [{"type": "Camera", "fields": {
                         "fieldOfView": 50, "cullingMask": 1 << PREVIEW_LAYER, "clearFlags": "SolidColor",
                         "backgroundColor": col(0.05, 0.07, 0.1)}}]})
    # The configuration page's icon: while that page asks, this camera draws the stage over the
    # menu's own camera.
    children.append({"name": "Icon Camera", "layer": PREVIEW_LAYER,
                     "transform": {"position": v3(0, 2.6, -12.5)},
                     "components": [{"type": "Camera", "fields": {
                         "depth": 1, "fieldOfView": 45.2, "cullingMask": 1 << PREVIEW_LAYER, "clearFlags": "SolidColor",
                         "backgroundColor": col(0.05, 0.07, 0.1)}}]})
    return {"name": "Game Preview", "transform": {"position": v3(0, -1000, 0)},
            "components": [{"type": "GamePreview", "fields": {
                "team": teams, "camera": root + "/Stage Camera", "iconCamera": root + "/Icon Camera",
                "picture": C + "/Instant Action/Team Preview"}}],
            "children": children}


def portrait_rig():
    """The portrait rig: one soldier under a camera, a key light and the accent light, on layer 31,
    inactive between renders; it paints the dialogs' runtime poses."""
    root = "/Portrait Generator"
    rig = root + "/Rig"
    soldier = stage_soldier("Soldier", (0, 0, 0), 180, (0.45, 0.47, 0.42), PORTRAIT_LAYER)
    return {"name": "Portrait Generator", "transform": {"position": v3(0, -2000, 0)},
            "components": [{"type": "RuntimePortraitGenerator", "fields": {
                "camera": rig + "/Camera Parent/Camera", "rootObject": rig, "cameraParent": rig + "/Camera Parent",
                "teamColorLight": rig + "/Accent Light", "runtimeDatabase": "default"}}],
            "children": [{"name": "Rig", "layer": PORTRAIT_LAYER, "active": False, "components": [], "children": [
                soldier,
                {"name": "Camera Parent", "layer": PORTRAIT_LAYER, "transform": {"position": v3(0, 1.5, 0)}, "components": [],
                 "children": [{"name": "Camera", "layer": PORTRAIT_LAYER, "transform": {"position": v3(0, 0, -1.3)},
                               "components": [{"type": "Camera", "fields": {
                                   "fieldOfView": 30, "cullingMask": mask(1 << PORTRAIT_LAYER), "clearFlags": "SolidColor",
                                   "backgroundColor": col(0.1, 0.12, 0.14)}}]}]},
                {"name": "Key Light", "layer": PORTRAIT_LAYER, "transform": {"rotation": v3(30, 150, 0)},
                 "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.0}}]},
                {"name": "Accent Light", "layer": PORTRAIT_LAYER, "transform": {"rotation": v3(10, -120, 0)},
                 "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 0.8}}]}]}]}


def menu_music():
    """The menu's music: the plain background loop by default; once the preference "unlockedmusic"
    exists the switch plays the unlocked playlist instead."""
    return [
        {"name": "Background Sound", "components": [
            {"type": "AudioSource", "fields": {"loop": True, "playOnAwake": False, "volume": 0.5}},
            {"type": "BackGroundMusic", "fields": {"BGMs": ["music/menu_ambience"]}}]},
        {"name": "Background Music", "active": False, "components": [
            {"type": "AudioSource", "fields": {"loop": False, "playOnAwake": False, "volume": 0.5}},
            {"type": "MenuMusic", "fields": {"audio": "/Background Music", "clips": ["music/menu_theme", "music/menu_march"]}}]},
        {"name": "Sound Manager", "components": [
            {"type": "AudioSource", "fields": {"loop": False, "playOnAwake": False}},
            {"type": "SoundMgr", "fields": {"Sounds": ["ui/order_quick", "ui/order_commit"]}}]},
        {"name": "Music Switch", "components": [
            {"type": "MusicSwitch", "fields": {"backgroundSound": "/Background Sound", "backgroundMusic": "/Background Music"}}]},
    ]


def title_panel_templates():
    """The title screen's packaged panels: the rising notice line and the question box."""
    flow = node("UI/FlowText", [centred((0, 0), (1200, 70)), text("", 40, "MiddleCenter")])
    d = ""
    box = node("UI/Dialog", [centred((0, 0), (1000, 420)), image(PANEL, True),
                             {"type": "Dialog", "fields": {
                                 "m_pContentText": d + "/Content", "m_pYesButton": d + "/Yes", "m_pNoButton": d + "/No",
                                 "m_pConfirmButton": d + "/Confirm", "m_pYesText": d + "/Yes/Text",
                                 "m_pNoText": d + "/No/Text", "m_pConfirmText": d + "/Confirm/Text"}}], [
        node("Content", [rt((0, 0.4), (1, 1), (0, 0), (-80, -40)), text("", 34, "MiddleCenter")]),
        button(d, "Yes", rt((0.5, 0), (0.5, 0), (-180, 50), (300, 90), (0.5, 0)), ("确定", "YES", "確定"), bg=ACCENT),
        button(d, "No", rt((0.5, 0), (0.5, 0), (180, 50), (300, 90), (0.5, 0)), ("取消", "NO", "取消")),
        button(d, "Confirm", rt((0.5, 0), (0.5, 0), (0, 50), (300, 90), (0.5, 0)), ("确定", "OK", "確定"), bg=ACCENT),
    ])
    return [flow, box]


def roadmap_page():
    """The roadmap page: its caption and a placeholder of question and exclamation marks."""
    p = caption_page("Roadmap", ("路线图", "ROADMAP", "路線圖"))
    p["children"].append(node("Placeholder", [centred((0, -100), (1400, 80)), text("", 40, c=FRAME),
                                              {"type": "RoadmapMapText"}]))
    p["components"].append({"type": "HardCrocMeme"})
    return p


def title_panel_manager():
    """The panel manager the title screen's notices and questions go through."""
    return {"name": "UI Manager", "components": [{"type": "UIManager", "fields": {"m_pButtonDownSound": "ui/order_quick"}}]}


def scroll(path, content, content_rect, vertical):
    """The page's scrolling area below its header: a masked viewport and its content rect."""
    return node("Scroll", [rt((0, 0), (1, 1), (0, -60), (-120, -400)), image(PANEL, True), {"type": "RectMask2D"},
                           {"type": "ScrollRect", "fields": {"content": path + "/Scroll/" + content, "viewport": path + "/Scroll",
                                                              "horizontal": not vertical, "vertical": vertical, "movementType": "Clamped"}}],
                [node(content, [content_rect])])


def weapon_switch_page():
    p = C + "/Weapon Switch"
    return page("Weapon Switch", [
        header(("武器", "WEAPONS", "武器")),
        scroll(p, "Panel", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), vertical=True),
        button(p, "Toggle All", rt((1, 1), (1, 1), (-60, -140), (300, 64), (1, 1)), ("全选/全不选", "TOGGLE ALL", "全選/全不選"), "WeaponSwitch.ToggleAll", size=26),
        dropdown(p, "Team", rt((1, 1), (1, 1), (-380, -140), (300, 64), (1, 1)), ["BOTH TEAMS", "TEAM BLUE", "TEAM RED"], 0, "WeaponSwitch.SetTeam"),
    ], [{"type": "WeaponSwitch", "fields": {"weaponGroupPrefab": "Weapon Switch Group", "panel": p + "/Scroll/Panel"}}])


VEHICLE_TYPES = ["Jeep", "JeepMachineGun", "Quad", "Tank", "AttackHelicopter", "AttackPlane", "Rhib", "AttackBoat",
                 "BomberPlane", "TransportHelicopter", "Apc", "FT136HAW_Eagle", "FT136HAW_Vorn", "Avenger4L", "Avenger2L2A"]
TURRET_TYPES = ["MachineGun", "AntiTank", "AntiAir"]


def vehicle_switch_page():
    p = C + "/Vehicle Switch"
    rows = [("VehicleSwitchVehicleDropdown", t) for t in VEHICLE_TYPES] + [("VehicleSwitchTurretDropdown", t) for t in TURRET_TYPES]
    children = [header(("载具", "VEHICLES", "載具"))]
    # Rows in three columns, built bottom up so each open list draws above the rows beneath it.
    cells = []
    for i, (kind, t) in enumerate(rows):
        column, row = i // 6, i % 6
        rp = p + "/Row %s" % t
        d = dropdown(rp, "Dropdown", rt((0, 0.5), (1, 0.5), (150, 0), (-150, 48), (0, 0.5)), ["ORIGINAL"], 0, None, 22)
        d["components"].append({"type": kind, "fields": {"type": t}})
        cells.append(node("Row %s" % t, [rt((0, 1), (0, 1), (80 + column * 600, -260 - row * 90), (560, 56), (0, 1))],
                          [node("Name", [rt((0, 0), (0, 1), (0, 0), (140, 0), (0, 0.5)), text(t, 20, "MiddleLeft", DIM)]), d]))
    children += list(reversed(cells))
    children += [
        button(p, "Toggle All", rt((1, 1), (1, 1), (-60, -140), (300, 64), (1, 1)), ("全部/无", "ALL / NONE", "全部/無"), "VehicleSwitch.ToggleAll", size=26),
        dropdown(p, "Team", rt((1, 1), (1, 1), (-380, -140), (300, 64), (1, 1)), ["BOTH TEAMS", "TEAM BLUE", "TEAM RED"]),
        dropdown(p, "Preset", rt((1, 1), (1, 1), (-700, -140), (300, 64), (1, 1)), ["LOAD MOD"]),
    ]
    return page("Vehicle Switch", children, [{"type": "VehicleSwitch", "fields": {"presetDropdown": p + "/Preset", "teamDropdown": p + "/Team"}}])


def custom_maps_page():
    p = C + "/Custom Maps"
    return page("Custom Maps", [
        header(("自定义地图", "CUSTOM MAPS", "自定義地圖")),
        scroll(p, "Content", rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), vertical=False),
        label("No Maps", centred((0, 0), (1400, 80)), ("没有找到自定义地图", "NO CUSTOM MAPS FOUND", "沒有找到自定義地圖"), 32, c=DIM),
        button(p, "Workshop", rt((1, 1), (1, 1), (-60, -140), (300, 64), (1, 1)), ("创意工坊", "WORKSHOP", "創意工坊"), size=26),
    ], [{"type": "CustomMapsBrowser", "fields": {"customMapEntryPrefab": "Custom Map Tile", "contentPanel": p + "/Scroll/Content",
                                                  "noMapsPanel": p + "/No Maps", "workshopButton": p + "/Workshop"}}])


def input_field(path, name, rect, value):
    me = path + "/" + name
    return node(name, [rect, image(CONTROL, True),
                       {"type": "InputField", "fields": {"targetGraphic": me, "textComponent": me + "/Text", "text": value, "characterLimit": 100}}],
                [node("Text", [rt((0, 0), (1, 1), (14, 0), (-28, 0)), text(value, 28, "MiddleLeft", rich=False)])])


def slider(path, name, rect, value=0):
    me = path + "/" + name
    return node(name, [rect, image(CONTROL, True),
                       {"type": "Slider", "fields": {"targetGraphic": me, "fillRect": me + "/Fill Area/Fill", "handleRect": me + "/Handle Area/Handle",
                                                     "minValue": 0, "maxValue": 1, "value": value}}],
                [node("Fill Area", [fill()], [node("Fill", [rt((0, 0), (0, 1)), image(ACCENT)])]),
                 node("Handle Area", [fill()], [node("Handle", [rt((0, 0), (0, 1), (0, 0), (20, 8)), image(WHITE)])])])


def save_config_page():
    p = C + "/Save Game Config"
    return page("Save Game Config", [
        header(("保存配置", "SAVE CONFIGURATION", "保存配置")),
        label("Name Label", rt((0, 1), (0, 1), (200, -260), (300, 56), (0, 1)), ("名字", "NAME", "名字"), 28, "MiddleLeft", DIM),
        input_field(p, "Name", rt((0, 1), (0, 1), (520, -260), (700, 56), (0, 1)), "MyNewConfig"),
        label("Icon Label", rt((0, 1), (0, 1), (200, -360), (600, 48), (0, 1)), ("图标", "ICON", "圖標"), 28, "MiddleLeft", DIM),
        slider(p, "Horizontal", rt((0, 1), (0, 1), (200, -430), (500, 24), (0, 1))),
        slider(p, "Vertical", rt((0, 1), (0, 1), (200, -480), (500, 24), (0, 1))),
        slider(p, "Zoom", rt((0, 1), (0, 1), (200, -530), (500, 24), (0, 1))),
        check(p, "Header Toggle", rt((0, 1), (0, 1), (200, -600), (48, 48), (0, 1)), ("标题", "HEADER", "標題"), True),
        input_field(p, "Header Text", rt((0, 1), (0, 1), (520, -600), (700, 48), (0, 1)), "A GAME CONFIGURATION"),
        check(p, "Footer Toggle", rt((0, 1), (0, 1), (200, -670), (48, 48), (0, 1)), ("署名", "FOOTER", "署名"), True),
        input_field(p, "Footer Text", rt((0, 1), (0, 1), (520, -670), (700, 48), (0, 1)), "BY *YOUR NAME HERE*"),
        button(p, "Save", rt((1, 0), (1, 0), (-60, 60), (520, 110), (1, 0)), ("保存", "SAVE", "保存"), "SaveConfiguration", bg=ACCENT, size=40),
        label("Saved", rt((1, 0), (1, 0), (-60, 190), (520, 60), (1, 0)), ("已保存", "SAVED", "已保存"), 30, c=FRAME),
    ], [{"type": "SaveConfigurationPage", "fields": {
        "nameField": p + "/Name", "okFeedbackObject": p + "/Saved", "iconHorizontalSlider": p + "/Horizontal",
        "iconVerticalSlider": p + "/Vertical", "iconZoomSlider": p + "/Zoom", "iconHeaderToggle": p + "/Header Toggle",
        "iconHeaderInput": p + "/Header Text", "iconFooterToggle": p + "/Footer Toggle", "iconFooterInput": p + "/Footer Text"}}])


def campaign_page():
    """Continue the saved campaign or start a new one; a new one over an existing campaign asks
    first. The page's CampaignMenu greys "continue" when there is nothing to continue."""
    p = C + "/Campaign"
    return page("Campaign", [
        header(("征服战役", "CONQUEST CAMPAIGN", "征服戰役")),
        button(p, "Continue", centred((0, 60), (560, 96)), ("继续", "CONTINUE", "繼續"), "ContinueConquest", bg=ACCENT, size=38),
        button(p, "New", centred((0, -60), (560, 96)), ("新战役", "NEW CAMPAIGN", "新戰役"), "NewConquest", size=38),
        node("Confirm New", [fill(), image((0, 0, 0, 0.6), True)], [
            node("Dialog", [centred((0, 0), (900, 340)), image(PANEL, True)], [
                label("Question", rt((0, 1), (1, 1), (0, -40), (-60, 120), (0.5, 1)),
                      ("开始新战役将覆盖当前战役。确定吗？", "A NEW CAMPAIGN REPLACES THE CURRENT ONE. START IT?",
                       "開始新戰役將覆蓋當前戰役。確定嗎？"), 32),
                button(p + "/Confirm New/Dialog", "Yes", rt((0.5, 0), (0.5, 0), (-180, 50), (300, 84), (0.5, 0)),
                       ("确定", "START NEW", "確定"), "ConfirmNewConquest", bg=ACCENT, size=32),
                button(p + "/Confirm New/Dialog", "No", rt((0.5, 0), (0.5, 0), (180, 50), (300, 84), (0.5, 0)),
                       ("取消", "CANCEL", "取消"), "CancelNewConquest", size=32),
            ]),
        ], active=False),
    ], [{"type": "CampaignMenu", "fields": {"soldiers": "/Campaign Stage", "continueButton": p + "/Continue", "continueLabel": p + "/Continue/Text",
                                            "confirmNewPanel": p + "/Confirm New"}}])


def campaign_stage():
    """Two soldiers of the campaign beside the campaign page's choices, moving now and then: far
    below the menu on their own layer, drawn by their own camera over the menu's while the page is
    shown (the page's CampaignMenu shows and hides the stage)."""
    def soldier(name, x, facing, colour):
        s = stage_soldier(name, (x, 0, 0), facing, colour, layer=CAMPAIGN_LAYER)
        s["components"].append({"type": "CampaignActor"})
        return s
    return {"name": "Campaign Stage", "active": False, "transform": {"position": v3(0, -2000, 0)}, "children": [
        soldier("Campaign Soldier Blue", -2.2, 200, TEAM_COLOURS[0]),
        soldier("Campaign Soldier Red", 2.2, 160, TEAM_COLOURS[1]),
        {"name": "Stage Light", "layer": CAMPAIGN_LAYER, "transform": {"rotation": v3(40, 160, 0)},
         "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.1, "cullingMask": 1 << CAMPAIGN_LAYER}}]},
        {"name": "Stage Camera", "layer": CAMPAIGN_LAYER, "transform": {"position": v3(0, 1.2, -6.5)},
         "components": [{"type": "Camera", "fields": {"depth": 1, "fieldOfView": 40, "clearFlags": "Depth",
                                                      "cullingMask": 1 << CAMPAIGN_LAYER}}]}]}


def mods_page():
    """The mods page: a panel per mod, 180 units apart, and the button that reloads the content."""
    p = C + "/Mods"
    return page("Mods", [
        header(("模组", "MODS", "模組")),
        scroll(p, "Panels", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), vertical=True),
        button(p, "Reload Content", rt((1, 1), (1, 1), (-60, -140), (360, 64), (1, 1)), ("重新载入", "RELOAD CONTENT", "重新載入"), size=26),
        label("Not Connected", rt((0, 0), (1, 0), (0, 60), (0, 48), (0.5, 0)),
              ("未连接创意工坊：只列出本地模组", "NOT CONNECTED TO THE WORKSHOP: LOCAL MODS ONLY", "未連接創意工坊：只列出本地模組"), 26, c=DIM),
    ], [{"type": "ModPage", "fields": {"modPanelPrefab": "Mod Panel", "panelContainer": p + "/Scroll/Panels",
                                       "reloadModContentButton": p + "/Reload Content"}},
        {"type": "SteamNotConnectedWarning", "fields": {"target": p + "/Not Connected"}}])


def featured_mods_page():
    """Featured workshop items; without a workshop service only the not-connected panel shows."""
    p = C + "/Featured Mods"
    return page("Featured Mods", [
        header(("推荐模组", "FEATURED MODS", "推薦模組")),
        scroll(p, "Columns", rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), vertical=False),
        label("New", rt((1, 1), (1, 1), (-60, -140), (200, 48), (1, 1)), ("新", "NEW", "新"), 28, c=ACCENT),
        label("Not Connected", centred((0, 0), (1400, 80)), ("未连接创意工坊", "NOT CONNECTED TO THE WORKSHOP", "未連接創意工坊"), 32, c=DIM),
    ], [{"type": "FeaturedModsPanel", "fields": {"panelParent": p + "/Scroll/Columns", "verticalPanelPrefab": "Featured Mods Column",
                                                 "modPanelPrefab": "Featured Mod Tile", "newLabel": p + "/New",
                                                 "notConnectedPanel": p + "/Not Connected"}}])


def mod_templates():
    """The mods page's panel and the featured page's column and tile."""
    panel = node("Mod Panel", [rt((0, 1), (1, 1), (0, 0), (0, 170), (0, 1)), image(CONTROL, True),
                               {"type": "ModPanel", "fields": {
                                   "title": "/Title", "description": "/Description", "disableText": "/Disable/Text",
                                   "image": "/Icon", "disableButton": "/Disable", "spinner": "/Spinner",
                                   "workshopLinkButton": "/Workshop"}}], [
        node("Icon", [rt((0, 0), (0, 1), (10, 0), (150, -20), (0, 0.5)), {"type": "RawImage", "fields": {"raycastTarget": False}}]),
        node("Title", [rt((0, 1), (1, 1), (180, -10), (-420, 44), (0, 1)), text("", 30, "MiddleLeft", ACCENT, rich=False)]),
        node("Description", [rt((0, 0), (1, 1), (180, 10), (-420, -64), (0, 0)), text("", 22, "UpperLeft", DIM, rich=False)]),
        node("Disable", [rt((1, 0.5), (1, 0.5), (-20, 0), (200, 64), (1, 0.5)), image(PANEL, True),
                         {"type": "Button", "fields": {"targetGraphic": "/Disable"}},
                         {"type": "ButtonHoverTransition", "fields": {"overlayGraphic": "/Disable", "normalColor": col(*PANEL), "hoverColor": col(*CONTROL)}},
                         {"type": "ButtonHoverTransition", "fields": {"overlayGraphic": "/Disable/Text", "normalColor": col(*WHITE), "hoverColor": col(*ACCENT)}}],
             [node("Text", [fill(), text("DISABLE", 24)])]),
        node("Workshop", [rt((1, 0.5), (1, 0.5), (-240, 0), (160, 64), (1, 0.5)), image(PANEL, True),
                          {"type": "Button", "fields": {"targetGraphic": "/Workshop"}}],
             [node("Text", [fill(), text("WORKSHOP", 20)])], active=False),
        node("Spinner", [rt((1, 0.5), (1, 0.5), (-420, 0), (48, 48), (1, 0.5)), image(ACCENT)], active=False),
    ])
    column = node("Featured Mods Column", [rt((0, 0), (0, 1), (0, 0), (420, 0), (0, 0.5))], [
        node("Top", [rt((0, 0.5), (1, 1), (0, 0), (-20, -20), (0.5, 0.5))]),
        node("Bottom", [rt((0, 0), (1, 0.5), (0, 0), (-20, -20), (0.5, 0.5))]),
    ])
    tile = node("Featured Mod Tile", [fill(), {"type": "FeaturedModPanel", "fields": {
        "image": "/Picture", "titleText": "/Title", "descriptionText": "/Description",
        "subscribeButton": "/Subscribe", "subscribeImage": "/Subscribe"}}], [
        node("Picture", [fill(), image(WHITE)]),
        node("Title", [rt((0, 0), (1, 0), (0, 6), (0, 36), (0.5, 0)), text("", 26, rich=False)]),
        node("Description", [rt((0, 0), (1, 1), (10, 50), (-20, -60)), text("", 20, "UpperLeft", rich=False)], active=False),
        node("Subscribe", [rt((1, 1), (1, 1), (-10, -10), (48, 48), (1, 1)), image(ACCENT, True),
                           {"type": "Button", "fields": {"targetGraphic": "/Subscribe"}}], active=False),
    ])
    return [panel, column, tile]


def mutators_page():
    """The mutator browser: a tile per loaded mutator, columns filled from the bottom up."""
    p = C + "/Mutators"
    return page("Mutators", [
        header(("变异器", "MUTATORS", "變異器")),
        scroll(p, "Content", rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), vertical=False),
    ], [{"type": "MutatorBrowser", "fields": {"uiEntryPrefab": "Mutator Entry Panel", "contentPanel": p + "/Scroll/Content"}}])


def mutator_config_page():
    """One mutator's fields, a row each, stacked from the top."""
    p = C + "/Mutator Config"
    rows = scroll(p, "Container", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), vertical=True)
    rows["children"][0]["components"] += [
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childForceExpandWidth": True, "childForceExpandHeight": False,
                                                   "childControlWidth": True, "childControlHeight": True}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]
    return page("Mutator Config", [
        node("Header", [rt((0, 1), (0, 1), (300, -110), (1300, 60), (0, 1)), text("CONFIGURING", 40, "MiddleLeft")]),
        rows,
    ], [{"type": "MutatorConfigurationMenu", "fields": {"title": p + "/Header", "container": p + "/Scroll/Container",
                                                         "entryPrefab": "Mutator Config Field"}}])


def mutator_templates():
    """The browser's tile and the configuration menu's row."""
    tile = node("Mutator Entry Panel", [rt((0, 0), (0, 0), (0, 0), (340, 200)), image(CONTROL, True),
                                        {"type": "MutatorEntryPanel", "fields": {
                                            "title": "/Title", "description": "/Description", "image": "/Picture",
                                            "toggle": "/Enabled", "configButton": "/Configure"}}], [
        node("Picture", [rt((0, 0), (0, 1), (10, 0), (120, -20), (0, 0.5)), {"type": "RawImage", "fields": {"raycastTarget": False}}]),
        node("Title", [rt((0, 1), (1, 1), (140, -10), (-150, 40), (0, 1)), text("", 26, "MiddleLeft", ACCENT)]),
        node("Description", [rt((0, 0), (1, 1), (140, 60), (-150, -110), (0, 0)), text("", 18, "UpperLeft", DIM)]),
        node("Enabled", [rt((0, 0), (0, 0), (140, 10), (40, 40), (0, 0)), image(CONTROL, True),
                         {"type": "Toggle", "fields": {"targetGraphic": "/Enabled", "graphic": "/Enabled/Checkmark", "isOn": False}}],
             [node("Checkmark", [rt((0.2, 0.2), (0.8, 0.8)), image(ACCENT)])]),
        node("Configure", [rt((1, 0), (1, 0), (-10, 10), (140, 40), (1, 0)), image(PANEL, True),
                           {"type": "Button", "fields": {"targetGraphic": "/Configure"}}],
             [node("Text", [fill(), text("CONFIGURE", 18)])]),
    ])
    r = ""
    row = node("Mutator Config Field", [rt((0, 1), (1, 1), (0, 0), (0, 64), (0, 1)),
                                        {"type": "LayoutElement", "fields": {"preferredHeight": 64}},
                                        {"type": "MutatorConfigField", "fields": {
                                            "textFieldParent": "/Text Field", "sliderParent": "/Slider Group",
                                            "toggleParent": "/Toggle Group", "dropdownParent": "/Dropdown Group",
                                            "fieldLabel": "/Label", "inputField": "/Text Field", "slider": "/Slider Group/Slider",
                                            "sliderLabel": "/Slider Group/Value", "toggle": "/Toggle Group/Toggle",
                                            "dropdown": "/Dropdown Group/Dropdown"}}], [
        node("Label", [rt((0, 0), (0.4, 1), (20, 0), (-20, 0), (0, 0.5)), text("", 26, "MiddleLeft")]),
        node("Text Field", [rt((0.4, 0), (1, 1), (0, 8), (-40, -16), (0, 0.5)), image(CONTROL, True),
                            {"type": "InputField", "fields": {"targetGraphic": "/Text Field", "textComponent": "/Text Field/Text", "characterLimit": 100}}],
             [node("Text", [rt((0, 0), (1, 1), (14, 0), (-28, 0)), text("", 24, "MiddleLeft", rich=False)])], active=False),
        node("Slider Group", [rt((0.4, 0), (1, 1), (0, 0), (-40, 0), (0, 0.5))], [
            node("Slider", [rt((0, 0.5), (0.8, 0.5), (0, 0), (0, 24), (0, 0.5)), image(CONTROL, True),
                            {"type": "Slider", "fields": {"targetGraphic": "/Slider Group/Slider", "fillRect": "/Slider Group/Slider/Fill Area/Fill",
                                                          "handleRect": "/Slider Group/Slider/Handle Area/Handle"}}],
                 [node("Fill Area", [fill()], [node("Fill", [rt((0, 0), (0, 1)), image(ACCENT)])]),
                  node("Handle Area", [fill()], [node("Handle", [rt((0, 0), (0, 1), (0, 0), (20, 8)), image(WHITE)])])]),
            node("Value", [rt((0.8, 0), (1, 1), (10, 0), (-10, 0), (0, 0.5)), text("", 24, "MiddleLeft")]),
        ], active=False),
        node("Toggle Group", [rt((0.4, 0), (1, 1), (0, 0), (-40, 0), (0, 0.5))], [
            node("Toggle", [rt((0, 0.5), (0, 0.5), (0, 0), (40, 40), (0, 0.5)), image(CONTROL, True),
                            {"type": "Toggle", "fields": {"targetGraphic": "/Toggle Group/Toggle", "graphic": "/Toggle Group/Toggle/Checkmark"}}],
                 [node("Checkmark", [rt((0.2, 0.2), (0.8, 0.8)), image(ACCENT)])]),
        ], active=False),
        node("Dropdown Group", [rt((0.4, 0), (1, 1), (0, 0), (-40, 0), (0, 0.5))],
             [dropdown("/Dropdown Group", "Dropdown", rt((0, 0), (1, 1), (0, 8), (0, -16), (0, 0.5)), [])], active=False),
    ])
    return [tile, row]


def caption_page(name, words):
    return page(name, [header(words),
                       label("Empty", centred((0, 0), (1400, 80)), ("敬请期待", "COMING LATER", "敬請期待"), 32, c=DIM)])


def scene():
    pages = [splash(), menu_page(), play_page(), instant_action_page(),
             campaign_page(),
             mods_page(),
             custom_maps_page(), weapon_switch_page(), vehicle_switch_page(),
             roadmap_page(),
             save_config_page(),
             featured_mods_page(),
             mutators_page(), mutator_config_page()]
    canvas = node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 0}},
                             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                                 "referenceResolution": {"x": 1920, "y": 1080}, "matchWidthOrHeight": 1}},
                             {"type": "GraphicRaycaster"}], [
        node("Background", [fill(), image((0.05, 0.07, 0.1, 1))], active=False),
        node("Title Image", [rt((0, 1), (1, 1), (0, -30), (0, 90), (0.5, 1))], [
            node("Title", [fill(), text("FLAGPOINT", 72, "MiddleCenter", ACCENT)])]),
        *pages,
        button(C, "Back Button", rt((0, 1), (0, 1), (40, -40), (200, 64), (0, 1)), ("返回", "BACK", "返回"), "GoBack", size=28),
        node("Cant Enter Tip", [centred((0, -380), (1100, 80)), image(PANEL)], [
            label("Text", fill(), ("该模式暂未开放", "THIS MODE IS NOT AVAILABLE YET", "該模式暫未開放"), 32, c=FRAME)], active=False),
        *mobile_panels.panels(C),
    ])
    menu = node("Menu", [
        {"type": "MainMenu", "fields": {
            "playerRankImage": C + "/Play/Player/Rank Badge", "playerRank": C + "/Play/Player/Rank",
            "playerNameText": C + "/Play/Player/Player Name", "cantEnterTip": C + "/Cant Enter Tip",
            "background": C + "/Background", "splash": C + "/Splash", "mainMenu": C + "/Menu Page", "play": C + "/Play",
            "instantAction": C + "/Instant Action", "campaign": C + "/Campaign", "mods": C + "/Mods",
            "customMaps": C + "/Custom Maps", "weaponSwitch": C + "/Weapon Switch", "vehicleSwitch": C + "/Vehicle Switch",
            "roadmap": C + "/Roadmap", "saveGameConfig": C + "/Save Game Config", "featuredMods": C + "/Featured Mods",
            "mutators": C + "/Mutators", "mutatorConfig": C + "/Mutator Config", "titleImage": C + "/Title Image",
            "backButton": C + "/Back Button", "levelSlider": C + "/Play/Player/Level Slider",
            "lLevelText": C + "/Play/Player/Level", "sLevelText": C + "/Play/Player/Level Number",
            "cnText": C + "/Menu Page/Chinese/Text", "enText": C + "/Menu Page/English/Text",
            "ChangeNameTips": C + "/Change Name Tip"}},
        # The set-up page lives with the switcher so that it is there on every page; its widgets
        # are on the play and instant-action pages.
        {"type": "InstantActionMaps", "fields": {
            "officialEntries": OFFICIAL, "xiangSuEntries": XIANGSU, "robotEntries": ROBOT, "xqdzEntries": XQDZ,
            "gameModes": ["PointMatch", "Domination", "Skirmish", "SpecOps", "Haunted", "Battalion", "Test"],
            "gameModeDropdown": C + "/Play/Game Mode", "customMapsBrowser": C + "/Custom Maps",
            "nightToggle": C + "/Instant Action/Night", "reverseToggle": C + "/Instant Action/Reverse",
            "configFlagsToggle": C + "/Instant Action/Configure Flags",
            "playerHasAllWeaponsToggle": C + "/Instant Action/All Weapons",
            "bloodExplosionsToggle": C + "/Instant Action/Blood Explosions",
            "gameLengthDropdown": C + "/Instant Action/Game Length",
            "gameConfigDropdown": C + "/Instant Action/Configuration",
            "botNumberField": C + "/Instant Action/Bots", "respawnTimeField": C + "/Instant Action/Respawn Time",
            "teamDropdown": C + "/Instant Action/Team", "balanceSlider": C + "/Instant Action/Balance",
            "balanceSliderImage": C + "/Instant Action/Balance",
            "skinDropdown0": C + "/Instant Action/Blue Skin", "skinDropdown1": C + "/Instant Action/Red Skin"}},
    ])
    # The menu's actor registry: the player's level and rank, the soldier sets of the map packs and
    # the teams' default vehicles for the vehicle switch.
    actors = node("Actor Manager", [{"type": "ActorManager", "fields": {
        "actorPrefabBlue": "Soldier Eagle", "actorPrefabRed": "Soldier Vorn",
        "blueAiPrefabs": ["Soldier Eagle"], "redAiPrefabs": ["Soldier Vorn"],
        "bluePlayerPrefabs": ["Player Soldier Eagle"], "redPlayerPrefabs": ["Player Soldier Vorn"],
        "defaultVehiclePrefabs": ["Jeep", "Jeep Machine Gun", None, "Tank", "Attack Helicopter", "Attack Plane", "Rhib",
                                  "Attack Boat", "Bomber Plane", "Transport Helicopter", "APC", None, None, None, None],
        "defaultTurretPrefabs": ["Machine Gun Turret", "Anti-Tank Turret", None],
        "levelExp": 60,
        "militaryRank": ["列兵", "上等兵", "下士", "中士", "上士", "四级军士长", "三级军士长", "二级军士长", "一级军士长"]}}])
    camera = node("Main Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": col(0.03, 0.04, 0.06),
                                                                "cullingMask": mask(~((1 << CAMPAIGN_LAYER) | (1 << PREVIEW_LAYER) | (1 << PORTRAIT_LAYER)))}}])
    return {"name": "MainMenu Scene",
            "children": [*menu_music(), menu, actors, camera, canvas, team_preview_stage(), campaign_stage(), portrait_rig(),
                         title_panel_manager()]}


def templates():
    g = ""
    # Copies of a template are laid out in their new parent from the template's local positions,
    # so every rect that stretches with its parent keeps its pivot on its left edge: its children
    # then sit at the same local places whatever the width.
    group = node("Weapon Switch Group", [rt((0, 1), (1, 1), (0, 0), (0, 60), (0, 1)),
                                         {"type": "WeaponSwitchGroup", "fields": {"container": g + "/Container", "entryPrefab": "Weapon Switch Entry",
                                                                                  "title": g + "/Title"}}], [
        node("Group Toggle", [rt((0, 1), (0, 1), (10, 0), (40, 40), (0, 1)), image(CONTROL, True),
                              {"type": "Toggle", "fields": {"targetGraphic": g + "/Group Toggle", "graphic": g + "/Group Toggle/Checkmark", "isOn": True}}],
             [node("Checkmark", [rt((0.2, 0.2), (0.8, 0.8)), image(ACCENT)])]),
        node("Title", [rt((0, 1), (1, 1), (70, 0), (-80, 40), (0, 1)), text("", 30, "MiddleLeft", ACCENT)]),
        node("Container", [rt((0, 1), (1, 1), (0, -50), (0, 0), (0, 1))]),
    ])
    e = ""
    entry_t = node("Weapon Switch Entry", [rt((0, 1), (0.25, 1), (5, -5), (-10, 28), (0, 1)), image((0, 0, 0, 0), True),
                                           {"type": "Toggle", "fields": {"targetGraphic": e + "/Box", "graphic": e + "/Box/Checkmark", "isOn": True}}], [
        node("Box", [rt((0, 0.5), (0, 0.5), (0, 0), (24, 24), (0, 0.5)), image(CONTROL, True)],
             [node("Checkmark", [rt((0.2, 0.2), (0.8, 0.8)), image(WHITE)])]),
        node("Label", [rt((0, 0), (1, 1), (34, 0), (-34, 0), (0, 0.5)), text("", 20, "MiddleLeft")]),
    ])
    t = ""
    tile = node("Custom Map Tile", [rt((0, 0), (0, 0), (0, 0), (340, 200)), image(CONTROL, True),
                                    {"type": "Button", "fields": {"targetGraphic": "/"}},
                                    {"type": "CustomMapEntry", "fields": {"image": t + "/Picture"}}], [
        node("Picture", [rt((0, 0), (1, 1), (0, 20), (-12, -52)), image((1, 1, 1, 1))]),
        node("Title", [rt((0, 0), (1, 0), (0, 6), (0, 36), (0.5, 0)), text("", 26)]),
    ])
    return [group, entry_t, tile, *mutator_templates(), *mod_templates(), *title_panel_templates(),
            *mobile_panels.templates()]


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write(os.path.join(CONTENT, "scenes", "MainMenu.json"), scene())
    write(os.path.join(CONTENT, "templates", "menus.json"), templates())
    language_badges()
