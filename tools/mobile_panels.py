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


# The coin shop's goods: catalogue weapons for coins (names are the weapon catalogue's own).
GOODS = [("M240重机枪", 1500), ("AWP狙击步枪", 2999.5), ("巴雷特M28A狙击步枪", 3500), ("HK416突击步枪", 2000)]
# The coin tiles: coins paid after that many watched adverts.
COIN_TILES = [(300, 2), (1000, 5)]


def shop(C):
    m = _m()
    p = C + "/Coin Shop"
    rows = node("Rows", [m.centred((-200, -60), (760, 600)),
                         {"type": "VerticalLayoutGroup", "fields": {
                             "spacing": 10, "childForceExpandWidth": True, "childForceExpandHeight": False,
                             "childControlWidth": True, "childControlHeight": True}}])
    side = []
    coin_ad = m.button(p, "Coin Advert", m.centred((420, 160), (320, 90)), ("", "", ""), bg=m.ACCENT, size=28)
    coin_ad["children"] = [plain("Text", m.fill(), "", 28)]
    side.append(coin_ad)
    side.append(m.label("Coin Advert Caption", m.centred((420, 230), (320, 44)), ("领取100金币", "GET 100 COINS", "領取100金幣"), 24, c=m.DIM))
    for i, (reward, times) in enumerate(COIN_TILES):
        tp = p + "/Coin Tile %d" % i
        side.append(node("Coin Tile %d" % i, [m.centred((420, 20 - i * 150), (320, 130)), m.image(m.CONTROL, True),
                                              {"type": "Button", "fields": {"targetGraphic": tp}},
                                              {"type": "CoinGoods", "fields": {"coinReward": reward, "maxAdTime": times,
                                                                               "adTimeLabel": tp + "/Ad Time",
                                                                               "rewardLabel": tp + "/Reward"}}], [
            plain("Reward", rt((0, 0.5), (1, 1), (0, 0), (0, 0)), "", 32),
            plain("Ad Time", rt((0, 0), (1, 0.5), (0, 0), (0, 0)), "", 24),
        ]))
    side.append(m.label("Balance Caption", m.centred((-520, -370), (200, 50)), ("金币", "COINS", "金幣"), 26, "MiddleLeft", m.DIM))
    side.append(plain("Balance", m.centred((-330, -370), (200, 50)), "0", 30, "MiddleLeft"))
    side.append(plain("Tip", m.centred((250, -370), (600, 50)), "", 28))
    return overlay(C, "Coin Shop", ("商店", "SHOP", "商店"), (1500, 860), [rows, *side], [
        {"type": "ShopPanel", "fields": {"goods": [{"name": n, "price": pr} for n, pr in GOODS],
                                         "goodsPrefab": "Goods Row", "goodsParent": p + "/Rows",
                                         "coinAdButton": p + "/Coin Advert", "coinLabel": p + "/Coin Advert/Text",
                                         "balanceLabel": p + "/Balance", "tipLabel": p + "/Tip"}}])


def goods_row():
    m = _m()
    r = ""
    return node("Goods Row", [rt((0, 1), (1, 1), (0, 0), (0, 110), (0, 1)), m.image(m.CONTROL, True),
                              {"type": "LayoutElement", "fields": {"preferredHeight": 110}},
                              {"type": "GoodsEntry", "fields": {
                                  "goodsName": r + "/Name", "price": r + "/Price", "purchaseButton": r + "/Buy",
                                  "equipButton": r + "/Equip", "equipText": r + "/Equip/Text", "purchaseBg": r + "/Bought"}}], [
        plain("Name", rt((0, 0.5), (0, 1), (30, 0), (400, 0), (0, 0.5)), "", 30, "MiddleLeft"),
        plain("Price", rt((0, 0), (0, 0.5), (30, 0), (300, 0), (0, 0.5)), "", 26, "MiddleLeft"),
        m.button(r, "Buy", rt((1, 0.5), (1, 0.5), (-200, 0), (160, 70), (1, 0.5)), ("购买", "BUY", "購買"), bg=m.ACCENT, size=28),
        node("Equip", [rt((1, 0.5), (1, 0.5), (-20, 0), (160, 70), (1, 0.5)), m.image(m.CONTROL, True),
                       {"type": "Button", "fields": {"targetGraphic": r + "/Equip"}}], [plain("Text", m.fill(), "", 26)]),
        m.label("Bought", rt((1, 0.5), (1, 0.5), (-200, 0), (160, 70), (1, 0.5)), ("已购买", "BOUGHT", "已購買"), 26, c=m.FRAME)
        | {"active": False},
    ])


def nickname(C):
    m = _m()
    p = C + "/Nickname"
    return overlay(C, "Nickname", ("修改昵称", "NICKNAME", "修改暱稱"), (900, 500), [
        m.label("Current Caption", m.centred((-220, 90), (300, 50)), ("当前昵称", "NAME", "當前暱稱"), 28, "MiddleLeft", m.DIM),
        plain("Name", m.centred((120, 90), (400, 50)), "", 32, "MiddleLeft"),
        m.input_field(p, "Input", m.centred((0, 0), (700, 70)), ""),
        m.button(p, "Change", m.centred((0, -120), (420, 90)), ("观看视频修改", "WATCH A VIDEO TO CHANGE", "觀看視頻修改"), bg=m.ACCENT, size=28),
    ], [{"type": "ChangeNemePanel", "fields": {"nameLabel": p + "/Name", "menuPlayerNameLabel": C + "/Play/Player/Nick",
                                                "nameInput": p + "/Input", "changeButton": p + "/Change",
                                                "closeButton": p + "/Close"}}])


def remove_ads(C):
    m = _m()
    p = C + "/Remove Ads"
    o = p + "/Offer"
    offer = node("Offer", [m.centred((0, -20), (800, 340))], [
        m.label("Caption", m.centred((0, 110), (780, 60)), ("观看3次视频，2小时内免广告", "WATCH 3 VIDEOS FOR 2 HOURS WITHOUT ADVERTS",
                                                           "觀看3次視頻，2小時內免廣告"), 30),
        plain("Count", m.centred((-40, 30), (80, 60)), "0", 40, "MiddleRight"),
        plain("Of", m.centred((40, 30), (80, 60)), "/3", 40, "MiddleLeft"),
        m.button(o, "Watch", m.centred((0, -90), (360, 90)), ("观看视频", "WATCH A VIDEO", "觀看視頻"), bg=m.ACCENT, size=30),
    ])
    return overlay(C, "Remove Ads", ("免广告", "NO ADVERTS", "免廣告"), (900, 520), [
        offer,
        plain("Count Again", m.centred((0, -200), (300, 40)), "0", 24),
        plain("Countdown", m.centred((0, -20), (600, 80)), "", 44) | {"active": False},
    ], [{"type": "PayPanel", "fields": {"adNum1Label": o + "/Count", "adNum2Label": p + "/Count Again",
                                        "djsLabel": p + "/Countdown", "noadPanel": o,
                                        "noadButton": C + "/Menu Page/Open Remove Ads", "adButton": o + "/Watch"}}])


def map_lock(path, code, times):
    """A map tile's lock: an overlay that catches the tile's clicks until `times` adverts were
    watched for the map."""
    m = _m()
    me = path + "/Lock"
    return node("Lock", [m.fill(), m.image((0, 0, 0, 0.75), True), {"type": "Button", "fields": {"targetGraphic": me}},
                         {"type": "AdMask", "fields": {"unlockCode": code, "adTime": times, "adTextLabel": me + "/Count"}}], [
        m.label("Caption", rt((0, 0.5), (1, 1)), ("观看视频解锁", "WATCH TO UNLOCK", "觀看視頻解鎖"), 30, c=m.FRAME),
        plain("Count", rt((0, 0), (1, 0.5)), "", 28),
    ])


# The league ladder: coin rewards and catalogue weapons, in ladder order; the rank bands.
LEAGUE = ["500金币", "伞式轻机枪", "1000金币", "HK416突击步枪", "500金币",
          "svd半自动狙击步枪", "1000金币", "RPK 轻机枪", "500金币", "UMP45冲锋枪"]
BANDS = ["青铜", "白银", "黄金"]


def league(C):
    m = _m()
    p = C + "/League"
    t = p + "/Task Panel"
    a = p + "/Advert Panel"
    ladder = node("Ladder", [m.centred((0, 180), (1740, 300)),
                             {"type": "HorizontalLayoutGroup", "fields": {
                                 "spacing": 10, "childForceExpandWidth": False, "childForceExpandHeight": False,
                                 "childControlWidth": True, "childControlHeight": True}}])
    tasks = []
    for k, words in enumerate([("突击步枪任务", "RIFLE KILLS", "突擊步槍任務"), ("手雷任务", "GRENADE KILLS", "手雷任務"),
                               ("在线任务", "PLAY TIME", "在線任務")]):
        rp = p + "/Task %d" % k
        tasks.append(node("Task %d" % k, [m.centred((-300, -100 - k * 100), (1000, 86)), m.image(m.CONTROL),
                                          {"type": "LeagueTaskRow", "fields": {"task": k, "text": rp + "/Text",
                                                                               "receiveBtn": rp + "/Receive",
                                                                               "receiveImg": rp + "/Received"}}], [
            plain("Text", rt((0, 0), (1, 1), (30, 0), (-260, 0), (0, 0.5)), "", 28, "MiddleLeft"),
            m.button(rp, "Receive", rt((1, 0.5), (1, 0.5), (-20, 0), (200, 66), (1, 0.5)), ("领取", "CLAIM", "領取"), bg=m.ACCENT, size=28)
            | {"active": False},
            m.label("Received", rt((1, 0.5), (1, 0.5), (-20, 0), (200, 66), (1, 0.5)), ("已领取", "CLAIMED", "已領取"), 26, c=m.FRAME)
            | {"active": False},
        ]))
    ad_exp = m.button(p, "Advert Experience", m.centred((560, -200), (400, 90)), ("观看视频获得经验", "WATCH FOR EXPERIENCE",
                                                                              "觀看視頻獲得經驗"), bg=m.ACCENT, size=28)
    task_panel = node("Task Panel", [m.fill(), m.image((0, 0, 0, 0.5), True)], [
        node("Box", [m.centred((0, 0), (800, 360)), m.image(m.CONTROL, True)]),
        m.label("Question", m.centred((0, 80), (700, 60)), ("观看视频可获得双倍经验", "WATCH A VIDEO FOR DOUBLE EXPERIENCE",
                                                           "觀看視頻可獲得雙倍經驗"), 30),
        m.button(t, "Single", m.centred((-170, -70), (280, 90)), ("领取", "CLAIM", "領取")),
        m.button(t, "Double", m.centred((170, -70), (280, 90)), ("双倍领取", "CLAIM x2", "雙倍領取"), bg=m.ACCENT),
    ], active=False)
    advert_panel = node("Advert Panel", [m.fill(), m.image((0, 0, 0, 0.5), True)], [
        node("Box", [m.centred((0, 0), (800, 360)), m.image(m.CONTROL, True)]),
        m.label("Question", m.centred((0, 80), (700, 60)), ("观看视频获得100经验？", "WATCH A VIDEO FOR 100 EXPERIENCE?",
                                                           "觀看視頻獲得100經驗？"), 30),
        m.button(a, "Confirm", m.centred((-170, -70), (280, 90)), ("确定", "YES", "確定"), bg=m.ACCENT),
        m.button(a, "Cancel", m.centred((170, -70), (280, 90)), ("取消", "NO", "取消")),
    ], active=False)
    notice = node("Advert Notice", [m.centred((0, -380), (700, 70)), m.image(m.PANEL)], [
        m.label("Text", m.fill(), ("暂无视频，请稍后再试", "NO VIDEO YET, TRY AGAIN LATER", "暫無視頻，請稍後再試"), 28, c=m.FRAME)],
        active=False)
    return overlay(C, "League", ("联赛", "LEAGUE", "聯賽"), (1820, 1000), [ladder, *tasks, ad_exp, task_panel, advert_panel, notice], [
        {"type": "SuperLeague", "fields": {
            "leagueList": [{"name": n} for n in LEAGUE], "duanWeiStrings": BANDS,
            "leagueEntryPrefab": "League Row", "leagueEntryCoinPrefab": "League Coin Row", "leagueParent": p + "/Ladder",
            "starPrefabs": ["League Stars %d" % (i + 1) for i in range(5)],
            "m_Tasks": [p + "/Task %d" % k for k in range(3)],
            "m_TaskMsgPanel": t, "m_adLevelMsgPanel": a, "Adtips": p + "/Advert Notice",
            "singleButton": t + "/Single", "doubleButton": t + "/Double", "adExpButton": p + "/Advert Experience",
            "confirmButton": a + "/Confirm", "cancelButton": a + "/Cancel"}}])


def league_row(name, colour):
    m = _m()
    r = ""
    bgs = [((0.2, 0.22, 0.26, 1)), colour, ((0.35, 0.37, 0.4, 1))]
    return node(name, [rt((0, 1), (0, 1), (0, 0), (164, 300), (0, 1)), m.image((0, 0, 0, 0), True),
                       {"type": "Button", "fields": {"targetGraphic": "/"}},
                       {"type": "LayoutElement", "fields": {"preferredWidth": 164, "preferredHeight": 300}},
                       {"type": "SuperLeagueEntry", "fields": {
                           "starParent": r + "/Stars", "duanWeiText": r + "/Band", "levelText": r + "/Level",
                           "rewardText": r + "/Reward", "gotMask": r + "/Got", "activeImage": r + "/Active",
                           "progImage": r + "/ProgBar/Fill", "bgs": [r + "/Bg %d" % i for i in range(3)]}}], [
        *[node("Bg %d" % i, [m.fill(), m.image(c)], active=False) for i, c in enumerate(bgs)],
        node("Active", [rt((0, 1), (1, 1), (0, 0), (0, 8), (0.5, 1)), m.image(m.FRAME)]),
        plain("Level", rt((0, 1), (1, 1), (0, -14), (0, 40), (0.5, 1)), "", 32),
        plain("Band", rt((0, 1), (1, 1), (0, -56), (0, 34), (0.5, 1)), "", 24),
        node("Stars", [rt((0, 1), (1, 1), (0, -96), (0, 24), (0.5, 1))]),
        plain("Reward", rt((0, 0), (1, 0), (0, 60), (-10, 90), (0.5, 0)), "", 22),
        node("ProgBar", [rt((0, 0), (1, 0), (0, 20), (-20, 16), (0.5, 0)), m.image((0.1, 0.12, 0.15, 1))], [
            node("Fill", [m.fill(), {"type": "Image", "fields": {"color": {"r": 0.95, "g": 0.55, "b": 0.15, "a": 1},
                                                                 "type": "Filled", "fillMethod": "Horizontal",
                                                                 "raycastTarget": False}}])]),
        m.label("Got", m.fill(), ("已领取", "CLAIMED", "已領取"), 30, c=m.FRAME) | {"active": False},
    ])


def league_stars(n):
    m = _m()
    return node("League Stars %d" % n, [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (n * 24, 20))], [
        node("Star %d" % i, [rt((0, 0), (0, 1), (i * 24 + 2, 0), (20, 0), (0, 0.5)), m.image(m.FRAME)]) for i in range(n)])


# The play page's locked maps: (pack, map, adverts).
MAP_LOCKS = [(2, 2, 3)]


def menu_buttons(C):
    """The menu page's buttons that open the panels, down its left side."""
    m = _m()
    p = C + "/Menu Page"
    out = []
    for i, (name, target, words) in enumerate([
            ("Open Daily Tasks", "Daily Tasks", ("每日任务", "DAILY TASKS", "每日任務")),
            ("Open Coin Shop", "Coin Shop", ("商店", "SHOP", "商店")),
            ("Open Nickname", "Nickname", ("修改昵称", "NICKNAME", "修改暱稱")),
            ("Open Remove Ads", "Remove Ads", ("免广告", "NO ADVERTS", "免廣告")),
            ("Open League", "League", ("联赛", "LEAGUE", "聯賽"))]):
        b = m.button(p, name, rt((0, 0), (0, 0), (40, 40 + i * 90), (300, 72), (0, 0)), words, size=28)
        b["components"].append(switch(C + "/" + target))
        out.append(b)
    return out


def panels(C):
    m = _m()
    tip = node("Change Name Tip", [m.centred((0, -380), (700, 80)), m.image(m.PANEL)], [
        m.label("Text", m.fill(), ("昵称已修改", "NAME CHANGED", "暱稱已修改"), 32, c=m.FRAME)], active=False)
    return [daily_tasks(C), shop(C), nickname(C), remove_ads(C), league(C), tip]


def templates():
    return [daily_task_row(), goods_row(), league_row("League Row", (0.95, 0.75, 0.3, 1)),
            league_row("League Coin Row", (0.95, 0.85, 0.35, 1)), *[league_stars(n) for n in range(1, 6)]]
