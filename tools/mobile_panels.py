"""The mobile edition's menu panels, written into the main menu scene by make_menu_scene.py: the
daily task list (one row per task from the "Daily Task Row" template, its claim choice of a
single or a doubled reward) and the buttons of the menu page that open them. Each panel is an
overlay of the menu's canvas, hidden until its button shows it.
"""
from ui_nodes import node, rt


def _m():
    import make_menu_scene
    return make_menu_scene


def switch(target, show=True):
    return {"type": "PanelSwitch", "fields": {"target": target, "show": show}}


def plain(name, rect, s, size=28, align="MiddleCenter"):
    """A text the panel's code writes (no language handler: it would overwrite it)."""
    m = _m()
    return node(name, [rect, m.text(s, size, align)])


def overlay(C, name, words, size, children, comps):
    """A hidden overlay: a dark veil over the menu that catches clicks, the panel, its header
    and its close button."""
    m = _m()
    p = C + "/" + name
    close = m.button(p, "Close", m.centred((size[0] / 2 - 80, size[1] / 2 - 50), (120, 64)), ("关闭", "CLOSE", "關閉"), size=26)
    close["components"].append(switch(p, False))
    return node(name, [m.fill(), m.image((0, 0, 0, 0.6), True)] + comps, [
        node("Box", [m.centred((0, 0), size), m.image(m.PANEL, True)]),
        m.label("Header", m.centred((0, size[1] / 2 - 50), (size[0] - 200, 60)), words, 40),
        close,
        *children,
    ], active=False)


def daily_tasks(C):
    m = _m()
    p = C + "/Daily Tasks"
    d = p + "/Double Panel"
    double = node("Double Panel", [m.fill(), m.image((0, 0, 0, 0.5), True)], [
        node("Box", [m.centred((0, 0), (800, 360)), m.image(m.CONTROL, True)]),
        m.label("Question", m.centred((0, 80), (700, 60)), ("观看视频可获得双倍奖励", "WATCH A VIDEO FOR A DOUBLE REWARD",
                                                           "觀看視頻可獲得雙倍獎勵"), 32),
        m.button(d, "Single", m.centred((-170, -70), (280, 90)), ("领取", "CLAIM", "領取")),
        m.button(d, "Double", m.centred((170, -70), (280, 90)), ("双倍领取", "CLAIM x2", "雙倍領取"), bg=m.ACCENT),
    ], active=False)
    rows = node("Rows", [m.centred((0, -40), (1160, 660)),
                         {"type": "VerticalLayoutGroup", "fields": {
                             "spacing": 10, "childForceExpandWidth": True, "childForceExpandHeight": False,
                             "childControlWidth": True, "childControlHeight": True}}])
    return overlay(C, "Daily Tasks", ("每日任务", "DAILY TASKS", "每日任務"), (1240, 860), [rows, double], [
        {"type": "DailyTaskPanel", "fields": {"taskItemPrefab": "Daily Task Row", "parent": p + "/Rows",
                                              "doublePanel": d, "singleButton": d + "/Single", "doubleButton": d + "/Double"}}])


def daily_task_row():
    m = _m()
    r = ""
    return node("Daily Task Row", [rt((0, 1), (1, 1), (0, 0), (0, 100), (0, 1)), m.image(m.CONTROL, True),
                                   {"type": "LayoutElement", "fields": {"preferredHeight": 100}},
                                   {"type": "TaskItem", "fields": {
                                       "rewardNum": r + "/Reward", "taskName": r + "/Name", "proText": r + "/Progress",
                                       "proImage": r + "/Bar/Fill", "getButton": r + "/Get",
                                       "onGoingObj": r + "/Ongoing", "compeledObj": r + "/Completed"}}], [
        plain("Name", rt((0, 0.5), (0, 1), (30, 0), (520, 0), (0, 0.5)), "", 30, "MiddleLeft"),
        plain("Reward", rt((0, 0), (0, 0.5), (30, 0), (200, 0), (0, 0.5)), "", 26, "MiddleLeft"),
        node("Bar", [rt((0, 0.5), (0, 0.5), (580, 0), (260, 24), (0, 0.5)), m.image((0.1, 0.12, 0.15, 1))], [
            node("Fill", [m.fill(), {"type": "Image", "fields": {"color": {"r": 0.95, "g": 0.55, "b": 0.15, "a": 1},
                                                                 "type": "Filled", "fillMethod": "Horizontal",
                                                                 "raycastTarget": False}}])]),
        plain("Progress", rt((0, 0.5), (0, 0.5), (860, 0), (120, 60), (0, 0.5)), "", 26),
        m.button(r, "Get", rt((1, 0.5), (1, 0.5), (-20, 0), (160, 70), (1, 0.5)), ("领取", "CLAIM", "領取"), bg=m.ACCENT, size=28),
        m.label("Ongoing", rt((1, 0.5), (1, 0.5), (-20, 0), (160, 70), (1, 0.5)), ("进行中", "ONGOING", "進行中"), 26, c=m.DIM),
        m.label("Completed", rt((1, 0.5), (1, 0.5), (-20, 0), (160, 70), (1, 0.5)), ("已领取", "CLAIMED", "已領取"), 26, c=m.FRAME),
    ])


def menu_buttons(C):
    """The menu page's buttons that open the panels, down its left side."""
    m = _m()
    p = C + "/Menu Page"
    b = m.button(p, "Open Daily Tasks", rt((0, 0), (0, 0), (40, 40), (300, 72), (0, 0)), ("每日任务", "DAILY TASKS", "每日任務"), size=28)
    b["components"].append(switch(C + "/Daily Tasks"))
    return [b]


def panels(C):
    return [daily_tasks(C)]


def templates():
    return [daily_task_row()]
