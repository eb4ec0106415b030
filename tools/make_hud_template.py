#!/usr/bin/env python3
"""Writes the match HUD template, content/templates/ingame_ui.json.

The HUD is plain coloured rectangles and texts laid out for a 1280 x 720 screen (scaled with the
screen): health bottom left, ammunition and weapon bottom right, crosshair and hit marker in the
middle, clock, kills and level at the top, the kill feed top left. References between its parts
are paths from the template's root.
"""
import json
import os

from ui_nodes import col, node, rt
R=""
# Every HUD text has a dark rim so it reads over a bright sky as over dark ground.
OUTLINE={"outlineColor":{"r":0.0,"g":0.0,"b":0.0,"a":0.8},"outlineWidth":1.5}
def bright(c):
    """Light text (over the sky or the world) gets the rim; dark text sits on its own light panel."""
    return 0.299*c[0]+0.587*c[1]+0.114*c[2] > 0.5
def text(s,size,align,c=(1,1,1,1),enabled=True,rich=True):
    d={"type":"Text","fields":{"color":col(*c),"text":s,"fontSize":size,"alignment":align,"raycastTarget":False,
        "horizontalOverflow":"Overflow","verticalOverflow":"Overflow","supportRichText":rich}}
    if bright(c): d["fields"].update(OUTLINE)
    if not enabled: d["enabled"]=False
    return d
def lang(cn,en,ft): return {"type":"multiLangHandler","fields":{"cn":cn,"en":en,"ft":ft}}
def image(c,fill=None,enabled=True):
    d={"type":"Image","fields":{"color":col(*c),"raycastTarget":False}}
    if fill:
        d["fields"].update({"type":"Filled","fillMethod":fill,"fillOrigin":0})
    if not enabled: d["enabled"]=False
    return d
def raw(c,enabled=True):
    d={"type":"RawImage","fields":{"color":col(*c),"raycastTarget":False}}
    if not enabled: d["enabled"]=False
    return d
BL,BR,TL,TR,TC,C=(0,0),(1,0),(0,1),(1,1),(0.5,1),(0.5,0.5)

health=node("Health",[rt(BL,BL,(24,24),(300,56),(0,0)),image((0,0,0,0.45))],[
  node("Health Bar",[rt((0,0),(1,0),(0,4),(-8,10),(0.5,0)),image((0.3,0.85,0.35,0.9),"Horizontal")]),
  node("Health Text",[rt((0,0),(1,1),(12,6),(-24,-12)),text("180",32,"MiddleLeft")]),
  node("Resupply Health",[rt((1,0.5),(1,0.5),(0,0),(28,28)),raw((1,1,1,0),False)]),
])
ammo=node("Ammo",[rt(BR,BR,(-24,24),(320,96),(1,0)),image((0,0,0,0.45))],[
  node("Current Ammo",[rt((0,0),(0.55,1),(0,-6),(0,-36)),text("",40,"MiddleRight")]),
  node("Spare Ammo",[rt((0.55,0),(1,1),(8,-6),(-8,-36)),text("",26,"MiddleLeft",(0.85,0.85,0.85,1))]),
  node("Weapon Name",[rt((0,1),(1,1),(0,-4),(-16,28),(0.5,1)),text("",20,"MiddleCenter")]),
  node("Weapon Image",[rt((0,1),(0,1),(8,-4),(1,1),(0,1)),image((1,1,1,0))]),
  node("Sight Text",[rt((0,0),(1,0),(0,-22),(0,20),(0.5,0)),text("",16,"MiddleRight",(0.9,0.9,0.6,1))]),
  node("Reload Fill",[rt((0,0),(1,0),(0,4),(-8,6),(0.5,0)),image((1,0.85,0.2,0.9),"Horizontal")]),
  node("Reloading Text",[rt((0,1),(1,1),(0,24),(0,24),(0.5,0)),text("RELOADING",20,"MiddleCenter",(1,0.85,0.2,1),False),lang("换弹中","RELOADING","換彈中")]),
  node("Resupply Ammo",[rt((0,0.5),(0,0.5),(0,0),(28,28)),raw((1,1,1,0),False)]),
])
# The weapon bag, bottom right above the ammunition: one button per carried weapon (its slot's
# tag, loaded and spare rounds, a yellow mark under the chosen one) packed to the right, and the
# next-weapon and current-weapon buttons. The primary and secondary buttons' rounds are also the
# HUD's own bag texts.
def weapon_bag():
    B=lambda p:R+"/Weapon Bag/"+p
    def item(name,slot,tag):
        return node(name,[rt((0,0),(0,0),(0,0),(84,64)),{"type":"LayoutElement","fields":{"preferredWidth":84,"preferredHeight":64}},
            {"type":"Image","fields":{"color":col(0,0,0,0.45)}},{"type":"Button","fields":{"targetGraphic":B(name)}},
            {"type":"InGameWeaponUIItem","fields":{"type":slot,"bg":B(name),"icon":B(name+"/Icon"),"selected":B(name+"/Selected"),
                "currentText":B(name+"/Current"),"spareText":B(name+"/Spare")}}],
            # The weapon's picture (its sprite once the bag knows the weapon), the slot's name over it.
            [node("Icon",[rt((0,1),(1,1),(0,-3),(-8,22),(0.5,1)),image((1,1,1,0.85))]),
             node("Tag",[rt((0,1),(1,1),(0,-3),(-8,22),(0.5,1)),text(tag[1],11,"MiddleCenter",(0.95,0.9,0.6,1)),lang(*tag)]),
             node("Current",[rt((0,0),(0.55,1),(0,-8),(0,-24)),text("",22,"MiddleRight")]),
             node("Spare",[rt((0.55,0),(1,1),(2,-8),(-4,-24)),text("",14,"MiddleLeft",(0.8,0.8,0.8,1))]),
             node("Selected",[rt((0,0),(1,0),(0,0),(0,4),(0.5,0)),image((1,0.8,0.2,1))],active=False)])
    def small(name,label):
        return node(name,[rt((0,0),(0,0),(0,0),(64,64)),{"type":"LayoutElement","fields":{"preferredWidth":64,"preferredHeight":64}},
            {"type":"Image","fields":{"color":col(0.15,0.2,0.28,0.85)}},{"type":"Button","fields":{"targetGraphic":B(name)}}],
            [node("Text",[rt((0,0),(1,1)),text(label[1],14,"MiddleCenter"),lang(*label)])])
    items=[("Primary","Primary",("主武器","PRIMARY","主武器")),("Secondary","Secondary",("副武器","SECONDARY","副武器")),
           ("Large Gear","LargeGear",("重装备","LARGE GEAR","重裝備")),("Gear 1","Gear",("装备 1","GEAR 1","裝備 1")),
           ("Gear 2","Gear",("装备 2","GEAR 2","裝備 2")),("Gear 3","Gear",("装备 3","GEAR 3","裝備 3"))]
    fields={f:B(n) for f,(n,_,_) in zip(["primaryItem","secondaryItem","largeGearItem","gear1Item","gear2Item","gear3Item"],items)}
    fields.update({"nextWeapon":B("Next Weapon"),"CurrentWeapon":B("Current Weapon")})
    return node("Weapon Bag",[rt(BR,BR,(-24,128),(700,64),(1,0)),
        {"type":"HorizontalLayoutGroup","fields":{"spacing":6,"childAlignment":"MiddleRight","childForceExpandWidth":False,
            "childForceExpandHeight":False,"childControlWidth":True,"childControlHeight":True}},
        {"type":"InGameWeaponBagUI","fields":fields}],
        [item(*i) for i in items]+[small("Current Weapon",("武器","WEAPON","武器")),small("Next Weapon",("下一个","NEXT","下一個"))])
bag=weapon_bag()
def bar(name,amin,amax,pos,size,piv):
    return node(name,[rt(amin,amax,pos,size,piv),image((1,1,1,0.9))])
cross=node("Crosshair",[rt(C,C,(0,0),(36,36))],[
  bar("Top",(0.5,1),(0.5,1),(0,0),(3,12),(0.5,1)),
  bar("Bottom",(0.5,0),(0.5,0),(0,0),(3,12),(0.5,0)),
  bar("Left",(0,0.5),(0,0.5),(0,0),(12,3),(0,0.5)),
  bar("Right",(1,0.5),(1,0.5),(0,0),(12,3),(1,0.5)),
])
hit=node("Hitmarker",[rt(C,C,(0,0),(22,22)),raw((1,1,1,0.9),False),
  {"type":"AudioSource","fields":{"clip":"ui/hit_marker","playOnAwake":False,"volume":0.7}}])
vign=node("Damage Vignette",[rt((0,0),(1,1)),raw((1,1,1,0))])
dmg=node("Damage Indicator",[rt(C,C,(0,0),(12,140)),raw((1,0,0,0))])
clock=node("Game Time",[rt(TC,TC,(0,-12),(200,32),(0.5,1)),text("0 : 0",24,"MiddleCenter")])
kills=node("Kills",[rt(TR,TR,(-24,-12),(260,120),(1,1))],[
  node("Kill Text",[rt((0,1),(1,1),(0,0),(0,30),(0.5,1)),text("0",26,"MiddleRight")]),
  node("Player Level",[rt((0,1),(1,1),(0,-34),(0,24),(0.5,1)),text("Lv.1",20,"MiddleRight")]),
  node("Exp",[rt((0,1),(1,1),(0,-62),(0,20),(0.5,1))],[
    node("Exp Number",[rt((0,0),(0.75,1)),text("0",16,"MiddleRight",(0.85,0.85,0.85,1))]),
    node("Level Exp Text",[rt((0.75,0),(1,1),(4,0),(-4,0)),text("",16,"MiddleLeft",(0.85,0.85,0.85,1))]),
  ]),
  node("Exp Bar",[rt((0,1),(1,1),(0,-86),(0,6),(0.5,1)),image((0.35,0.7,1,0.9),"Horizontal")]),
  node("Rank Badge",[rt((0,1),(0,1),(0,0),(1,1),(0,1)),image((1,1,1,0))]),
  node("Player Head",[rt((0,1),(0,1),(0,0),(1,1),(0,1)),image((1,1,1,0))]),
])
streak=node("Kill Icons",[rt(TC,TC,(0,-60),(96,96),(0.5,1)),{"type":"CanvasGroup","fields":{"alpha":0}}],[
  node("Kill Icon",[rt((0,0),(1,1)),image((1,0.8,0.2,0.9),None,False)]),
])
killimg=node("Kill Image",[rt(C,C,(0,90),(64,64)),image((1,0.3,0.2,0.8),None,False)])
squad=node("Squad Text",[rt(BL,BL,(24,92),(300,24),(0,0)),text("",18,"MiddleLeft",(0.8,0.95,0.8,1),False)])
veh=node("Vehicle Health Background",[rt((0.5,0),(0.5,0),(0,24),(360,12),(0.5,0)),raw((0,0,0,0.5))],[
  node("Vehicle Health",[rt((0,0),(1,1),(0,0),(0,0),(0,0.5)),raw((0.95,0.6,0.15,0.95))]),
])
flag=node("Flag Indicator",[rt(TC,TC,(0,-50),(36,36),(0.5,1)),raw((0,0,0,0.5))],[
  node("Flag Background",[rt((0,0),(1,1)),raw((1,1,1,0.7))]),
  node("Flag",[rt((0.25,0.25),(0.75,0.75)),raw((1,1,1,1))]),
],active=False)
texts=[node("Resupply HP Text",[rt(BL,BL,(24,150),(300,24),(0,0)),text("+HP",18,"MiddleLeft",(0.5,1,0.5,1),False)]),
       node("Resupply Ammo Text",[rt(BR,BR,(-24,160),(300,24),(1,0)),text("+AMMO",18,"MiddleRight",(1,0.9,0.5,1),False)]),
       node("Recover Health Tip",[rt(BL,BL,(24,84),(400,24),(0,0))],[node("Tip",[rt((0,0),(1,1)),text("HOLD STILL TO RECOVER",16,"MiddleLeft",(0.8,1,0.8,1)),lang("静止以恢复生命","HOLD STILL TO RECOVER","靜止以恢復生命")])]),
       node("Add Bullet Panel",[rt(C,C,(0,0),(1,1))],active=None)]
def line(i):
    return node("Kill Line %d"%i,[rt((0,1),(1,1),(0,0),(0,26),(0.5,1)),
        {"type":"LayoutElement","fields":{"preferredHeight":26}},
        {"type":"KillIndicator","fields":{"background":R+"/Kill Feed/Kill Line %d/Mask/Background"%i,
            "mask":R+"/Kill Feed/Kill Line %d/Mask"%i,"text":R+"/Kill Feed/Kill Line %d/Mask/Text"%i}}],[
        node("Mask",[rt((0,0),(0,1)),{"type":"RectMask2D"}],[
          node("Background",[rt((0,0),(1,1)),image((1,1,1,0))]),
          node("Text",[rt((0,0),(0,1),(8,0),(360,0),(0,0.5)),text("",18,"MiddleLeft",(0.08,0.08,0.1,1))]),
        ])])
feed=node("Kill Feed",[rt(TL,TL,(24,-12),(380,4*26+3*4),(0,1)),
    {"type":"VerticalLayoutGroup","fields":{"spacing":4,"childForceExpandWidth":True,"childForceExpandHeight":False,"childControlWidth":True,"childControlHeight":True}},
    {"type":"KillIndicatorUi","fields":{"ma":R+"/Kill Feed/Kill Chime"}}],
    [node("Kill Chime",[rt((0,0),(0,0)),{"type":"LayoutElement","fields":{"ignoreLayout":True}},
       {"type":"AudioSource","fields":{"clip":"ui/kill_chime","playOnAwake":False,"volume":0.8}}])]+[line(i) for i in range(1,5)])
# The second kill pool: a killer and a victim side by side with a marker between them; a line stays
# until it is reused or hidden. Its lines are laid out switched off and the pool switches them on
# when it is created.
def info_line(i):
    I=lambda p:R+"/Kill Info/Kill Info Line %d/Mask/"%i+p
    return node("Kill Info Line %d"%i,[rt((0,1),(1,1),(0,0),(0,26),(0.5,1)),
        {"type":"LayoutElement","fields":{"preferredHeight":26}},
        {"type":"KillIfo","fields":{"background":I("Background"),"mask":R+"/Kill Info/Kill Info Line %d/Mask"%i,
            "killertext":I("Killer"),"victimtext":I("Victim"),"Bg":I("Marker")}}],[
        node("Mask",[rt((0,0),(0,1)),{"type":"RectMask2D"}],[
          node("Background",[rt((0,0),(1,1)),image((1,1,1,0))]),
          node("Killer",[rt((0,0),(0.45,1),(0,0),(-8,0)),text("",18,"MiddleRight",(0.08,0.08,0.1,1))]),
          node("Marker",[rt((0.47,0.3),(0.53,0.7)),image((0.08,0.08,0.1,0.9))]),
          node("Victim",[rt((0.55,0),(1,1),(8,0),(-8,0)),text("",18,"MiddleLeft",(0.08,0.08,0.1,1))]),
        ])],active=False)
kill_info=node("Kill Info",[rt(TL,TL,(24,-140),(380,3*26+2*4),(0,1)),
    {"type":"VerticalLayoutGroup","fields":{"spacing":4,"childForceExpandWidth":True,"childForceExpandHeight":False,"childControlWidth":True,"childControlHeight":True}},
    {"type":"KillIfoUi","fields":{"ma":R+"/Kill Feed/Kill Chime"}},{"type":"ActivateAndSetUIScale"}],
    [info_line(i) for i in range(1,4)])
# The layout frame of the 16:9 safe area, seen while the template is edited; it switches itself
# off in the game.
guide=node("Safe Area Guide",[rt((0.05,0.05),(0.95,0.95)),image((0,1,0,0.15)),{"type":"DeactivateIngame"}])
# The chat panel's place; the single-player game has no chat, so its controller does nothing.
chat=node("Chat",[rt(BL,BL,(24,300),(380,120),(0,0)),{"type":"ChatController"}])
heal=node("Heal Sounds",[{"type":"AudioSource","fields":{"playOnAwake":False}},{"type":"SoundBank","fields":{"clips":["ui/heal"]}}])
res=node("Resupply Sounds",[{"type":"AudioSource","fields":{"playOnAwake":False}},{"type":"SoundBank","fields":{"clips":["ui/resupply"]}}])
P=lambda p:R+"/"+p
# The detection HUD of stealthy bots: its own canvas above the HUD; blips and indicators come from
# the built-in templates of content/templates/detection_hud.json.
detect=node("Detection HUD",[{"type":"RectTransform"},{"type":"Canvas","fields":{"sortingOrder":20}},
  {"type":"DetectionUi","fields":{"blipPrefab":"Detection Blip","indicatorPrefab":"Detection Indicator",
    "indicatorPanel":P("Detection HUD/Indicators")}}],
  [node("Indicators",[rt(C,C)])])
# The minimap: collapsed out of sight above the screen until the map button or the Map key opens
# it at the top of the screen; the spawn-point letters' markers in a bar under the kills.
minimap=node("Minimap",[rt((0.5,1),(0.5,1),(0,201.8),(10,10),(0.5,0)),
  {"type":"MinimapUi","fields":{"ingameMinimapRect":P("Minimap"),"ingameParent":P("Minimap"),
    "minimap":P("Minimap/Minimap Image"),"minimapSpawnPointPrefab":"Minimap Spawn Point",
    "spawnPointTopPrefab":"Minimap Spawn Point Top","spawnPointTopContainer":P("Spawn Point Markers"),
    "actorBlipPrefab":"Actor Blip","vehicleBlipPrefab":"Vehicle Blip","loadoutParent":P("Loadout Screen/Minimap"),"m_miniminimap":P("Map Button/Hint"),"changeMiniMapButton":P("Map Button")}}],
  [node("Minimap Image",[rt((0,0),(1,1)),raw((1,1,1,1))])])
markers=node("Spawn Point Markers",[rt(TR,TR,(-24,-140),(260,26),(1,1)),
  {"type":"HorizontalLayoutGroup","fields":{"spacing":4,"childAlignment":"MiddleRight","childForceExpandWidth":False,
    "childForceExpandHeight":False,"childControlWidth":True,"childControlHeight":True}}])
mapbutton=node("Map Button",[rt(TR,TR,(-24,-172),(72,28),(1,1)),
  {"type":"Image","fields":{"color":col(0,0,0,0.45)}},{"type":"Button","fields":{"targetGraphic":P("Map Button")}}],
  [node("Text",[rt((0,0),(1,1)),text("MAP",16,"MiddleCenter"),lang("地图","MAP","地圖")]),
   node("Hint",[rt((1,0.5),(1,0.5),(-80,0),(200,24),(1,0.5)),text("Press M for the map",14,"MiddleRight",(0.85,0.85,0.85,1)),
     lang("按 M 键打开地图","Press M for the map","按 M 鍵打開地圖")])])
# The loadout screen: its own canvas above the HUD; the five weapon tiles on the left (a large
# gear item takes the one tile of gear2 and gear3), the minimap on the right for the spawn choice,
# the deploy and tactics buttons under it. A tile opens its picker over the tiles and the
# inspector over the minimap; the pickers' buttons come from content/templates/loadout.json.
L=lambda p:P("Loadout Screen/"+p)
def tile_bar(name,y): return node(name,[rt((0,0),(0,0),(170,y),(200,8),(0,0.5)),image((1,0.8,0.2,0.9),"Horizontal")])
def tile(name,y,h=80):
    path="Loadout/"+name
    return node(name,[rt((0,1),(1,1),(0,y),(-40,h),(0.5,1)),{"type":"Image","fields":{"color":col(0.12,0.16,0.22,0.95)}},
        {"type":"Button","fields":{"targetGraphic":L(path)}},
        {"type":"WeaponInfo","fields":{"attackImage":L(path+"/Attack"),"shootSpeedImage":L(path+"/Fire Rate"),
            "reloadTimeImage":L(path+"/Reload"),"spareAmmoImage":L(path+"/Spare Ammo")}}],
        [node("Image",[rt((0,0.5),(0,0.5),(10,0),(140,h-16),(0,0.5)),image((1,1,1,1))]),
         node("Text",[rt((0,1),(1,1),(170,-6),(-180,26),(0,1)),text("",20,"MiddleLeft")]),
         tile_bar("Attack",36),tile_bar("Fire Rate",26),tile_bar("Reload",16),tile_bar("Spare Ammo",6)])
def picker(name,slot):
    return node(name,[rt((0,0),(0.62,1),(20,0),(-20,-40)),image((0.05,0.07,0.1,0.92)),
        {"type":"WeaponSelectionUi","fields":{"slot":slot,"tagButtonPanel":L(name+"/Tags"),"weaponEntryPanel":L(name+"/Groups"),
            "tagGroupButtonPrefab":"Tag Button","tagGroupContainerPrefab":"Tag Group","weaponEntryPrefab":"Weapon Entry",
            "weaponEntrySmallPrefab":"Weapon Entry Small","backButton":L(name+"/Back"),"defaultTags":[]}}],
        [node("Tags",[rt((0,1),(0,1),(10,-10),(0,44),(0,1))]),
         node("Groups",[rt((0,0),(1,1),(0,-64),(0,-64),(0,1))]),
         node("Back",[rt((1,1),(1,1),(-10,-10),(100,40),(1,1)),{"type":"Image","fields":{"color":col(0.3,0.1,0.1,0.95)}},
             {"type":"Button","fields":{"targetGraphic":L(name+"/Back")}}],
             [node("Text",[rt((0,0),(1,1)),text("BACK",18,"MiddleCenter"),lang("返回","BACK","返回")])])])
def wide_button(name,pos,size,c,label,cn,en,ft):
    return node(name,[rt(BR,BR,pos,size,(1,0)),{"type":"Image","fields":{"color":col(*c)}},
        {"type":"Button","fields":{"targetGraphic":L(name)}}],
        [node("Text",[rt((0,0),(1,1)),text(label,24,"MiddleCenter")]+([lang(cn,en,ft)] if cn else []))])
# The canvas starts closed: opening it is what pins the minimap into the screen's spawn map.
loadout=node("Loadout Screen",[rt((0,0),(1,1)),{"type":"Canvas","enabled":False,"fields":{"sortingOrder":30}},{"type":"GraphicRaycaster"},
  {"type":"LoadoutUi","fields":{"canvas":P("Loadout Screen"),"loadoutContainer":L("Loadout"),"loadoutParent":L("Loadout"),
    "minimapContainer":L("Minimap"),"minimapParent":L("Minimap"),"arsenalInspectorContainer":L("Inspector"),
    "primaryButton":L("Loadout/Primary"),"secondaryButton":L("Loadout/Secondary"),"gear1Button":L("Loadout/Gear1"),
    "gear2Button":L("Loadout/Gear2"),"gear3Button":L("Loadout/Gear3"),"largeGear2Button":L("Loadout/Large Gear2"),
    "deployText":L("Deploy Button/Text"),"deployButton":L("Deploy Button"),"tacticsButton":L("Tactics Button"),
    "inspectorImage":L("Inspector/Image"),"inspectorText":L("Inspector/Name"),"confirmButton":L("Inspector/Confirm"),
    "primaryWeaponSelection":L("Primary Picker"),"secondaryWeaponSelection":L("Secondary Picker"),
    "gearWeaponSelection":L("Gear Picker"),"playerRank":L("Rank"),"playerLevelText":L("Level")}}],
  [node("Shade",[rt((0,0),(1,1)),image((0,0,0,0.6))]),
   node("Loadout",[rt((0,0),(0.45,1),(20,0),(-20,-40))],[
     tile("Primary",-20,120),tile("Secondary",-150),tile("Gear1",-240),tile("Gear2",-330),tile("Gear3",-420),
     tile("Large Gear2",-330,170)]),
   node("Minimap",[rt((0.62,0.2),(1,1),(-20,-20),(-40,-40))]),
   node("Inspector",[rt((0.62,0.2),(1,1),(-20,-20),(-40,-40)),image((0.05,0.07,0.1,0.92))],[
     node("Image",[rt((0.5,1),(0.5,1),(0,-30),(260,180),(0.5,1)),image((1,1,1,1))]),
     node("Name",[rt((0,1),(1,1),(0,-230),(0,30),(0.5,1)),text("",24,"MiddleCenter")]),
     node("Confirm",[rt((0.5,0),(0.5,0),(0,30),(200,48),(0.5,0)),{"type":"Image","fields":{"color":col(0.15,0.45,0.2,0.95)}},
       {"type":"Button","fields":{"targetGraphic":L("Inspector/Confirm")}}],
       [node("Text",[rt((0,0),(1,1)),text("EQUIP",22,"MiddleCenter"),lang("装备","EQUIP","裝備")])])]),
   picker("Primary Picker","Primary"),picker("Secondary Picker","Secondary"),picker("Gear Picker","Gear"),
   wide_button("Deploy Button",(-20,20),(280,64),(0.15,0.45,0.2,0.95),"","","",""),
   wide_button("Tactics Button",(-320,20),(200,64),(0.15,0.2,0.28,0.95),"TACTICS","战术","TACTICS","戰術"),
   node("Rank",[rt(TL,TL,(20,-8),(300,28),(0,1)),text("",18,"MiddleLeft")]),
   node("Level",[rt(TL,TL,(330,-8),(120,28),(0,1)),text("",18,"MiddleLeft")])])
# The centre overlay message and the countdown picture, shown while the HUD is.
overlay=node("Overlay",[rt((0,0),(1,1)),{"type":"Canvas","fields":{"sortingOrder":15}},
  {"type":"OverlayUi","fields":{"overlayText":P("Overlay/Overlay Text"),"image":P("Overlay/Overlay Backing"),
    "countDown":P("Overlay/Count Down"),"canvas":P("Overlay")}}],
  [node("Overlay Backing",[rt(C,C,(0,140),(640,48)),image((0,0,0,0.45))],active=False),
   node("Overlay Text",[rt(C,C,(0,140),(640,48)),text("",26,"MiddleCenter",(1,1,1,1),False)]),
   node("Count Down",[rt(C,C,(0,60),(400,80))],[node("Text",[rt((0,0),(1,1)),text("GET READY",44,"MiddleCenter",(1,0.9,0.4,1)),
     lang("准备战斗","GET READY","準備戰鬥")])],active=False)])
# While the player is dead: the respawn countdown or the hint to pick a point.
countdown=node("Spawn Countdown",[rt((0,0),(1,1)),{"type":"Canvas","fields":{"sortingOrder":12}},
  {"type":"SpawnCountdownUi","fields":{"respawnImage":P("Spawn Countdown/Respawn Panel/Respawn Fill"),
    "respawnPanel":P("Spawn Countdown/Respawn Panel"),"respawnTimeBigText":P("Spawn Countdown/Respawn Panel/Big Text"),
    "respawnHintText":P("Spawn Countdown/Respawn Hint"),"respawnTimeText":P("Spawn Countdown/Respawn Time Text"),
    "canvas":P("Spawn Countdown")}}],
  [node("Respawn Panel",[rt(C,C,(0,-120),(96,96))],[
     node("Respawn Fill",[rt((0,0),(1,1)),image((1,1,1,0.6),"Radial360")]),
     node("Big Text",[rt((0,0),(1,1)),text("",40,"MiddleCenter")])],active=False),
   node("Respawn Time Text",[rt(C,C,(0,-190),(800,32)),text("",22,"MiddleCenter",(1,1,1,1),False)]),
   node("Respawn Hint",[rt(C,C,(0,-190),(800,32)),text("Pick a spawn point on the map",22,"MiddleCenter",(1,0.9,0.5,1),False),
     lang("在地图上选择一个重生点","Pick a spawn point on the map","在地圖上選擇一個重生點")])])
# The damage tint and the fades with their eye-lids, above the HUD and under the pause menu. The
# fade graphics are white: each fade tints them with its colour.
dmgtint=node("Take Damage Effect",[rt((0,0),(1,1)),image((0,0,0,0)),{"type":"CanvasGroup","fields":{"alpha":0.35}},{"type":"TakeDamageEffect","fields":{"m_fMaxTime":0.5,"image":P("Take Damage Effect")}}])
effects=node("Effects",[rt((0,0),(1,1)),{"type":"Canvas","fields":{"sortingOrder":30}},
  {"type":"EffectUi","fields":{"fadeGraphics":[P("Effects/Fade"),P("Effects/Eye Lids/Top"),P("Effects/Eye Lids/Bottom")],
    "fadeImage":P("Effects/Fade"),"eyeLidParent":P("Effects/Eye Lids"),"eyeLidTop":P("Effects/Eye Lids/Top"),
    "eyeLidBottom":P("Effects/Eye Lids/Bottom")}}],
  [node("Fade",[rt((0,0),(1,1)),raw((1,1,1,1),False)]),
   node("Eye Lids",[rt((0,0),(1,1))],[
     node("Top",[rt((0,1),(1,1),(0,0),(0,720),(0.5,0)),raw((1,1,1,1))]),
     node("Bottom",[rt((0,0),(1,0),(0,0),(0,720),(0.5,1)),raw((1,1,1,1))])],active=False)])
# The pause menu: its own canvas above everything, hidden until Escape opens it.
def menu_button(name,y,cn,en,ft,active=None):
    return node(name,[rt((0.5,1),(0.5,1),(0,y),(320,48),(0.5,1)),
        {"type":"Image","fields":{"color":col(0.15,0.2,0.28,0.95)}},
        {"type":"Button","fields":{"targetGraphic":P("Pause Menu/Panel/"+name)}}],
        [node("Text",[rt((0,0),(1,1)),text(en,22,"MiddleCenter"),lang(cn,en,ft)])],active=active)
pause=node("Pause Menu",[rt((0,0),(1,1)),{"type":"Canvas","fields":{"sortingOrder":40}},{"type":"GraphicRaycaster"},
  {"type":"IngameMenuUi","fields":{"canvas":P("Pause Menu"),
    "backToEditorButton":P("Pause Menu/Panel/Back To Editor"),"surrenderButton":P("Pause Menu/Panel/Surrender"),
    "unavailableInCampaign":[P("Pause Menu/Panel/Restart")],
    "resumeButton":P("Pause Menu/Panel/Resume"),"restartButton":P("Pause Menu/Panel/Restart"),
    "optionsButton":P("Pause Menu/Panel/Options"),"menuButton":P("Pause Menu/Panel/Main Menu"),
    "quitButton":P("Pause Menu/Panel/Quit")}}],
  [node("Shade",[rt((0,0),(1,1)),image((0,0,0,0.55))]),
   node("Panel",[rt(C,C,(0,0),(380,470)),image((0.05,0.07,0.1,0.9))],[
     node("Title",[rt((0,1),(1,1),(0,-16),(0,44),(0.5,1)),text("PAUSED",30,"MiddleCenter"),lang("暂停","PAUSED","暫停")]),
     menu_button("Resume",-72,"继续","Resume","繼續"),
     menu_button("Restart",-128,"重新开始","Restart","重新開始"),
     menu_button("Options",-184,"设置","Options","設置"),
     menu_button("Main Menu",-240,"主菜单","Main Menu","主菜單"),
     menu_button("Back To Editor",-296,"返回编辑器","Back to Editor","返回編輯器",False),
     menu_button("Surrender",-352,"投降","Surrender","投降",False),
     menu_button("Quit",-408,"退出游戏","Quit","退出遊戲"),
   ])])
# The scoreboard: its own canvas, shown while the scoreboard key is held; a panel per team whose
# rows come from the "Scoreboard Entry" template of content/templates/screens.json.
def scoreboard():
    S=lambda p:P("Scoreboard/"+p)
    def header(x):
        return node("Header",[rt((0,1),(1,1),(0,0),(0,28),(0.5,1))],[
            node(n,[rt((a,0),(b,1),(8 if n=="Name" else 0,0)),text(n if n!="Name" else "NAME",16,al,(0.8,0.8,0.8,1))])
            for n,a,b,al in (("Name",0.0,0.6,"MiddleLeft"),("K",0.6,0.7,"MiddleCenter"),("D",0.7,0.8,"MiddleCenter"),
                             ("F",0.8,0.9,"MiddleCenter"),("V",0.9,1,"MiddleCenter"))])
    def team(name,amin,amax,c):
        return node(name,[rt(amin,amax,(0,0),(-20,-20)),image(c)],[header(0),
            node("Rows",[rt((0,0),(1,1),(0,-14),(0,-28)),
                {"type":"VerticalLayoutGroup","fields":{"spacing":1,"childForceExpandWidth":True,"childForceExpandHeight":False,
                    "childControlWidth":True,"childControlHeight":True}}])])
    return node("Scoreboard",[rt((0,0),(1,1)),{"type":"Canvas","enabled":False,"fields":{"sortingOrder":25}},
        {"type":"ScoreboardUi","fields":{"scoreboardEntryPrefab":"Scoreboard Entry","team0Panel":S("Team 0/Rows"),
            "team1Panel":S("Team 1/Rows"),"canvas":P("Scoreboard")}}],
        [team("Team 0",(0.05,0.04),(0.5,0.96),(0.05,0.1,0.3,0.85)),team("Team 1",(0.5,0.04),(0.95,0.96),(0.3,0.05,0.05,0.85))])
# The battle plan: the loadout screen's tactics tab, a panel over the loadout's minimap holding a
# marker per spawn point, the drawn orders and the rubber-band arrow; hidden on the deploy tab.
# Its canvas sorts and takes the pointer on its own, shown while the loadout screen is.
def battle_plan():
    B=lambda p:L("Battle Plan/"+p)
    return node("Battle Plan",[rt((0.62,0.2),(1,1),(-20,-20),(-40,-40)),{"type":"Canvas","fields":{"sortingOrder":31,"overrideSorting":True}},
        {"type":"GraphicRaycaster"},{"type":"BattlePlanUi","fields":{"tacticsPanel":B("Tactics Panel"),"tacticsPointPrefab":"Tactics Point",
            "attackArrowPrefab":"Attack Arrow","defendShieldPrefab":"Defend Shield","arrow":B("Tactics Panel/Rubber Band"),
            "canvas":L("Battle Plan")}}],
        [node("Tactics Panel",[rt((0,0),(1,1)),{"type":"Image","fields":{"color":col(0,0,0,0.25)}}],[
            node("Rubber Band",[rt((0.5,0.5),(0.5,0.5),(0,0),(10,8),(0,0.5)),image((1,0.85,0.2,0.9))],active=False)],
            active=False)])
# The objective list: its own canvas, shown instead of the scoreboard when a mode makes the
# objectives the active list; rows from the "Objective Entry" template, place 0 a title.
def objectives():
    return node("Objectives",[rt((0,0),(1,1)),{"type":"Canvas","enabled":False,"fields":{"sortingOrder":25}},
        {"type":"ObjectiveUi","fields":{"entryPrefab":"Objective Entry","container":P("Objectives/Container"),"canvas":P("Objectives")}}],
        [node("Container",[rt((0,1),(0,1),(40,-120),(520,400),(0,1)),
            {"type":"VerticalLayoutGroup","fields":{"spacing":4,"childForceExpandWidth":True,"childForceExpandHeight":False,
                "childControlWidth":True,"childControlHeight":True}}],
            [node("Title",[rt((0,1),(1,1),(0,0),(0,34),(0.5,1)),{"type":"LayoutElement","fields":{"preferredHeight":34}},
                text("OBJECTIVES",24,"MiddleLeft"),lang("任务目标","OBJECTIVES","任務目標")])])])
# The strategy screen: its own sorting canvas, the minimap pinned in its middle ("Map", the
# minimap's strategy parent) under a panel that takes taps and the menu button; the point, the
# menu of orders and the squad's order marker sit on the panel in map coordinates.
def strategy_screen():
    G=lambda p:P("Strategy Screen/"+p)
    def entry(name,label,cn,ft):
        return node(name,[rt((0,1),(1,1),(0,0),(0,36),(0.5,1)),{"type":"LayoutElement","fields":{"preferredHeight":36}},
            {"type":"Image","fields":{"color":col(0.12,0.16,0.22,0.95)}},{"type":"Button","fields":{"targetGraphic":G("Panel/Menu/"+name)}}],
            [node("Text",[rt((0,0),(1,1)),text(label,18,"MiddleCenter"),lang(cn,label,ft)])])
    menu=[("Move","MOVE","移动","移動"),("Regroup","REGROUP","集合","集合"),("Attack","ATTACK","进攻","進攻"),
          ("Defend","DEFEND","防守","防守"),("Enter Vehicle","ENTER VEHICLE","搭乘载具","搭乘載具")]
    minimap["components"][1]["fields"]["strategyParent"]=G("Map")
    return node("Strategy Screen",[rt((0,0),(1,1)),{"type":"Canvas","enabled":False,"fields":{"sortingOrder":28,"overrideSorting":True}},
        {"type":"GraphicRaycaster"},
        {"type":"StrategyUi","fields":{"strategyPanel":G("Panel"),"pointGraphic":G("Panel/Point"),"pointDropdown":G("Panel/Menu"),
            "squadOrderMarker":G("Panel/Order Marker"),"dropdownButtons":[G("Panel/Menu/"+m[0]) for m in menu],
            "closeButton":G("Close"),"canvas":G("")[:-1]}}],
        [node("Shade",[rt((0,0),(1,1)),image((0,0,0,0.6))]),
         node("Title",[rt(TC,TC,(0,-10),(400,36),(0.5,1)),text("STRATEGY",28,"MiddleCenter"),lang("战略","STRATEGY","戰略")]),
         node("Map",[rt(C,C,(0,-10),(620,620))]),
         node("Panel",[rt(C,C,(0,-10),(620,620)),{"type":"Image","fields":{"color":col(0,0,0,0)}},{"type":"StrategyPanel"}],[
             node("Order Marker",[rt((0.5,0.5),(0.5,0.5),(0,0),(26,26)),raw((1,0.85,0.2,1))],active=False),
             node("Point",[rt((0.5,0.5),(0.5,0.5),(0,0),(14,14)),image((1,1,1,0.95))],active=False),
             node("Menu",[rt((0.5,0.5),(0.5,0.5),(12,0),(170,5*36+4*2),(0,1)),
                 {"type":"VerticalLayoutGroup","fields":{"spacing":2,"childForceExpandWidth":True,"childForceExpandHeight":False,
                     "childControlWidth":True,"childControlHeight":True}}],[entry(*m) for m in menu],active=False)]),
         node("Close",[rt(TR,TR,(-24,-12),(120,40),(1,1)),{"type":"Image","fields":{"color":col(0.3,0.1,0.1,0.95)}},
             {"type":"Button","fields":{"targetGraphic":G("Close")}}],
             [node("Text",[rt((0,0),(1,1)),text("CLOSE",18,"MiddleCenter"),lang("关闭","CLOSE","關閉")])])])
# The call button's overlay: the order points' icons, the selector over the aimed point or the
# framed enemy with its label, and the overlay's sounds.
def order_points():
    O=lambda p:P("Order Points/"+p)
    def sound(name,clip):
        return node(name,[{"type":"AudioSource","fields":{"clip":clip,"playOnAwake":False,"volume":0.7}}])
    return node("Order Points",[rt((0,0),(1,1)),{"type":"Canvas","enabled":False,"fields":{"sortingOrder":14}},
        {"type":"SquadPointUi","fields":{"pointOrderContainer":O("Points"),"targetOrderContainer":O("Targets"),"selector":O("Selector"),
            "selectorLabel":O("Selector/Label"),"pointSelector":O("Selector/Point Frame"),"targetSelector":O("Selector/Target Frame"),
            "openUiSound":O("Open Sound"),"orderUiSound":O("Order Sound"),"orderQuickUiSound":O("Quick Order Sound"),
            "cancelOrderUiSound":O("Cancel Sound"),"canvas":P("Order Points")}}],
        [node("Points",[rt((0,0),(1,1),(0,0),(0,0),(0,0))]),
         node("Targets",[rt((0,0),(1,1),(0,0),(0,0),(0,0))]),
         node("Selector",[rt(C,C,(0,0),(50,50))],[
             node("Point Frame",[rt((0,0),(1,1)),image((1,1,1,0.35))]),
             node("Target Frame",[rt((0,0),(1,1)),image((1,0.2,0.2,0.35))]),
             node("Label",[rt((0.5,1),(0.5,1),(0,18),(300,24)),text("ISSUE ORDER",18,"MiddleCenter")])]),
         sound("Open Sound","ui/order_open"),sound("Order Sound","ui/order_commit"),
         sound("Quick Order Sound","ui/order_quick"),sound("Cancel Sound","ui/order_cancel")])
loadout["children"].append(battle_plan())
# The end-of-match screen: its own canvas above the HUD and under the pause menu; the container
# stays hidden until the match ends. The line's width and every fade are set by the VictoryUi.
# The dialog box: speaker portrait (with its film grain), name and typed text, bottom left above
# the health; the box opens and closes on its own canvas, drawn over the HUD and the open minimap.
def dialog_box():
    D=lambda p:P("Dialog Box/Container/"+p)
    return node("Dialog Box",[rt((0,0),(1,1)),{"type":"Canvas","fields":{"sortingOrder":22,"overrideSorting":True}},
      {"type":"AudioSource","fields":{"playOnAwake":False,"volume":0.5}},
      {"type":"IngameDialog","fields":{"dialogContainer":P("Dialog Box/Container"),"title":D("Title"),"text":D("Text"),
        "actor":D("Portrait Frame/Portrait"),"grain":D("Portrait Frame/Grain"),"grainTexture":"grain.png"}}],[
      node("Container",[rt((0,0),(0,0),(24,132),(600,140),(0,0)),image((0,0,0,0.7))],[
        node("Portrait Frame",[rt((0,0),(0,1),(8,0),(120,-16),(0,0.5)),image((0.1,0.12,0.14,1))],[
          node("Portrait",[rt((0,0),(1,1)),{"type":"Image","fields":{"color":col(1,1,1,1),"raycastTarget":False,"preserveAspect":True}},{"type":"SpriteDialogActor"}]),
          node("Grain",[rt((0,0),(1,1)),raw((1,1,1,1))])]),
        node("Title",[rt((0,1),(1,1),(68,-8),(-152,28),(0.5,1)),text("",20,"UpperLeft",(1,0.85,0.4,1))]),
        node("Text",[rt((0,0),(1,1),(68,-18),(-152,-56)),
          {"type":"Text","fields":{"color":col(1,1,1,1),"text":"","fontSize":20,"alignment":"UpperLeft","raycastTarget":False}}])])])
def victory_screen():
    V=lambda p:P("Victory Screen/Container/"+p)
    return node("Victory Screen",[rt((0,0),(1,1)),{"type":"Canvas","fields":{"sortingOrder":35}},
      {"type":"AudioSource","fields":{"playOnAwake":False,"volume":0.9}},
      {"type":"VictoryUi","fields":{"canvas":P("Victory Screen"),"victoryContainer":P("Victory Screen/Container"),
        "victoryBackground":V("Background"),"victoryLine":V("Line"),"victoryText":V("Victory Text"),
        "newVictoryText":V("New Victory Text"),"VectoryImage":V("Victory Image"),"DefeatImage":V("Defeat Image"),
        "levelText":V("Level/Level Text"),"nextLevelText":V("Level/Next Level Text"),"expSlider":V("Level/Exp Fill"),
        "audio":P("Victory Screen"),"victoryClip":"ui/victory","defeatClip":"ui/defeat"}}],
      [node("Container",[rt((0,0),(1,1))],[
         node("Background",[rt((0,0),(1,1)),image((0,0,0,1))]),
         node("Line",[rt((0.5,0.5),(0.5,0.5),(0,0),(0,4)),image((1,0.85,0.3,1))]),
         node("Victory Image",[rt(C,C,(0,120),(120,120)),image((1,0.8,0.2,0.9))]),
         node("Defeat Image",[rt(C,C,(0,120),(120,120)),image((0.45,0.45,0.5,0.9))]),
         node("Victory Text",[rt(C,C,(0,36),(800,64)),text("",56,"MiddleCenter")]),
         node("New Victory Text",[rt(C,C,(0,-40),(800,40)),text("",28,"MiddleCenter")]),
         node("Level",[rt(C,C,(0,-110),(420,40))],[
           node("Level Text",[rt((0,0),(0,1),(0,0),(90,0),(0,0.5)),text("",20,"MiddleLeft")]),
           node("Next Level Text",[rt((1,0),(1,1),(0,0),(90,0),(1,0.5)),text("",20,"MiddleRight")]),
           node("Exp Back",[rt((0,0.5),(1,0.5),(0,0),(-200,10)),image((0,0,0,0.6))]),
           node("Exp Fill",[rt((0,0.5),(1,0.5),(0,0),(-200,10)),image((0.35,0.7,1,0.9),"Horizontal")])])])],
      active=None)
hud={"name":"Ingame UI","components":[rt((0,0),(0,0)),{"type":"Canvas","fields":{"sortingOrder":10}},{"type":"GraphicRaycaster"},
  {"type":"CanvasScaler","fields":{"uiScaleMode":"ScaleWithScreenSize","referenceResolution":{"x":1280,"y":720},"matchWidthOrHeight":0.5}},
  {"type":"IngameUi","fields":{
    "ResupplyHPText":P("Resupply HP Text"),"ResupplyAmmoText":P("Resupply Ammo Text"),"gameTimeText":P("Game Time"),
    "killImage":P("Kill Image"),"weaponName":P("Ammo/Weapon Name"),"recoverHealthTip":P("Recover Health Tip"),
    "playerHeadImage":P("Kills/Player Head"),"killText":P("Kills/Kill Text"),"playerLevel":P("Kills/Player Level"),
    "playerLevelImage":P("Kills/Rank Badge"),"expNumber":P("Kills/Exp/Exp Number"),"levelExpText":P("Kills/Exp/Level Exp Text"),
    "expImage":P("Kills/Exp Bar"),"sightTexture":P("Crosshair"),"reloadFillImage":P("Ammo/Reload Fill"),
    "reloadingText":P("Ammo/Reloading Text"),"currentAmmo":P("Ammo/Current Ammo"),"spareAmmo":P("Ammo/Spare Ammo"),
    "addBulletPanel":P("Add Bullet Panel"),"PcurrentAmmo":P("Weapon Bag/Primary/Current"),"PspareAmmo":P("Weapon Bag/Primary/Spare"),
    "ScurrentAmmo":P("Weapon Bag/Secondary/Current"),"SspareAmmo":P("Weapon Bag/Secondary/Spare"),
    "health":P("Health/Health Text"),"healthImage":P("Health/Health Bar"),"sightText":P("Ammo/Sight Text"),
    "weapon":P("Ammo/Weapon Image"),"hitmarker":P("Hitmarker"),"damageVignette":P("Damage Vignette"),
    "damageIndicator":P("Damage Indicator"),"healSounds":P("Heal Sounds"),"resupplySounds":P("Resupply Sounds"),
    "resupplyHealthIndicator":P("Health/Resupply Health"),"resupplyAmmoIndicator":P("Ammo/Resupply Ammo"),
    "vehicleHealthBackground":P("Vehicle Health Background"),"vehicleHealth":P("Vehicle Health Background/Vehicle Health"),
    "flagIndicatorParent":P("Flag Indicator"),"flagIndicatorBackground":P("Flag Indicator/Flag Background"),
    "flagIndicator":P("Flag Indicator/Flag"),"squadText":P("Squad Text"),
    "FixedKillImage":P("Kill Icons/Kill Icon"),"killCanvaGroup":P("Kill Icons")}}],
  "children":[vign,dmg,health,ammo,bag,cross,hit,clock,kills,streak,killimg,squad,veh,flag]+texts+[feed,kill_info,guide,chat,heal,res,minimap,markers,mapbutton,overlay,countdown,dmgtint,detect,effects,loadout,scoreboard(),objectives(),order_points(),strategy_screen(),dialog_box(),victory_screen(),pause]}
# The kill camera: its own camera (rendering the killer into a picture) and a canvas above the HUD.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "kill_camera_nodes.json")) as f:
    hud["children"] += json.load(f)
for c in hud["children"]:
    if c.get("active") is None: c.pop("active",None)
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "ingame_ui.json")
with open(out, "w") as f:
    json.dump([hud], f, ensure_ascii=False, indent=1)
    f.write("\n")
