#!/usr/bin/env python3
"""Writes the templates of the match screens, content/templates/screens.json: the scoreboard's row,
the battle plan's marker, arrow and shield, the configure-flags screen and its button, the
objectives' row and the capture points' flag marker. Plain coloured rectangles and texts."""
import json
import os

from ui_nodes import col, node, rt
def text(s,size,align,c=(1,1,1,1),enabled=True):
    d={"type":"Text","fields":{"color":col(*c),"text":s,"fontSize":size,"alignment":align,"raycastTarget":False,
        "horizontalOverflow":"Overflow","verticalOverflow":"Overflow"}}
    # Light text gets a dark rim, so it reads over a bright sky as over dark ground; dark text
    # sits on its own light panel.
    if 0.299*c[0]+0.587*c[1]+0.114*c[2] > 0.5:
        d["fields"].update({"outlineColor":{"r":0.0,"g":0.0,"b":0.0,"a":0.8},"outlineWidth":1.2})
    if not enabled: d["enabled"]=False
    return d
def image(c,raycast=False,enabled=True):
    d={"type":"Image","fields":{"color":col(*c),"raycastTarget":raycast}}
    if not enabled: d["enabled"]=False
    return d
def raw(c,raycast=False,enabled=True):
    d={"type":"RawImage","fields":{"color":col(*c),"raycastTarget":raycast}}
    if not enabled: d["enabled"]=False
    return d
def button(name,path,pos,size,c,label,amin=(0.5,0),amax=(0.5,0)):
    return node(name,[rt(amin,amax,pos,size,(0.5,0)),image(c,True),{"type":"Button","fields":{"targetGraphic":path}}],
        [node("Text",[rt((0,0),(1,1)),text(label,22,"MiddleCenter")])])

def scoreboard_entry():
    # The cells share the row by a horizontal layout: the name takes six parts, each counter one.
    cells=[("Name",6,"MiddleLeft"),("K",1,"MiddleCenter"),("D",1,"MiddleCenter"),("F",1,"MiddleCenter"),("V",1,"MiddleCenter")]
    return node("Scoreboard Entry",[rt((0,1),(1,1),(0,0),(0,20),(0.5,1)),{"type":"LayoutElement","fields":{"preferredHeight":20}},
        {"type":"HorizontalLayoutGroup","fields":{"childForceExpandWidth":False,"childForceExpandHeight":True,
            "childControlWidth":True,"childControlHeight":True,"padding":{"left":8,"right":0,"top":0,"bottom":0}}},
        {"type":"ScoreboardActorEntry","fields":{"nameText":"/Name","kText":"/K","dText":"/D","fText":"/F","vText":"/V",
            "background":"/Background"}}],
        [node("Background",[rt((0,0),(1,1)),{"type":"LayoutElement","fields":{"ignoreLayout":True}},image((1,1,0.6,0.25),False,False)])]+
        [node(n,[rt((0,0),(0,1)),{"type":"LayoutElement","fields":{"flexibleWidth":w,"minWidth":0,"preferredWidth":0}},text("" if n=="Name" else "0",16,al)])
         for n,w,al in cells])

def tactics_templates():
    point=node("Tactics Point",[rt((0.5,0.5),(0.5,0.5),(0,0),(40,40)),image((1,1,1,0.9),True),
        {"type":"TacticsPoint","fields":{"graphic":"/"}}])
    arrow=node("Attack Arrow",[rt((0.5,0.5),(0.5,0.5),(0,0),(10,10),(0,0.5)),image((1,0.35,0.2,0.85)),
        {"type":"TacticsOrderIndicator","fields":{"graphic":"/"}}],
        [node("Head",[rt((1,0.5),(1,0.5),(0,0),(18,18)),image((1,0.35,0.2,0.85))])])
    shield=node("Defend Shield",[rt((0.5,0.5),(0.5,0.5),(0,0),(56,56)),image((0.3,0.7,1,0.6)),
        {"type":"TacticsOrderIndicator","fields":{"graphic":"/"}}])
    return [point,arrow,shield]

def config_flags():
    flag_button=node("Config Flag Button",[rt((0.5,0.5),(0.5,0.5),(0,0),(56,32)),image((1,1,1,1),True),
        {"type":"Button","fields":{"targetGraphic":"/"}}],
        [node("Label",[rt((0,0),(1,1)),text("",16,"MiddleCenter",(0,0,0,1))])])
    screen=node("Configure Flags",[rt((0,0),(0,0)),{"type":"Canvas","fields":{"sortingOrder":45}},
        {"type":"CanvasScaler","fields":{"uiScaleMode":"ScaleWithScreenSize","referenceResolution":{"x":1280,"y":720},"matchWidthOrHeight":0.5}},
        {"type":"GraphicRaycaster"},
        {"type":"ConfigFlagsUi","fields":{"panel":"/Panel","minimapImage":"/Panel/Minimap","buttonPrefab":"Config Flag Button",
            "playButton":"/Panel/Play","resetButton":"/Panel/Reset"}}],
        [node("Shade",[rt((0,0),(1,1)),image((0,0,0,0.7),True)]),
         node("Panel",[rt((0.5,0.5),(0.5,0.5),(0,0),(640,700))],[
             node("Title",[rt((0,1),(1,1),(0,0),(0,40),(0.5,1)),text("CONFIGURE FLAGS",28,"MiddleCenter")]),
             node("Minimap",[rt((0.5,1),(0.5,1),(0,-44),(560,560),(0.5,1)),raw((1,1,1,1))]),
             button("Reset","/Panel/Reset",(-110,10),(200,56),(0.3,0.2,0.1,0.95),"RESET"),
             button("Play","/Panel/Play",(110,10),(200,56),(0.15,0.45,0.2,0.95),"PLAY")])])
    return [flag_button,screen]

def objectives():
    entry=node("Objective Entry",[rt((0,1),(1,1),(0,0),(0,30),(0.5,1)),{"type":"LayoutElement","fields":{"preferredHeight":30}},
        {"type":"ObjectiveEntry","fields":{"text":"/Text","distanceText":"/World Indicator/Distance","indicatorLine":"/Indicator Line",
            "worldIndicator":"/World Indicator","strikethrough":"/Text/Strikethrough"}}],
        [node("Text",[rt((0,0),(1,1),(40,0),(-40,0)),text("",20,"MiddleLeft")],[
            node("Strikethrough",[rt((0,0.5),(1,0.5),(0,0),(0,2)),raw((1,1,1,0.9))])]),
         node("Indicator Line",[rt((0,0.5),(0,0.5),(8,0),(24,2),(0,0.5)),image((1,1,1,0.8))]),
         node("World Indicator",[rt((0,0.5),(0,0.5),(0,0),(0,2),(0,0.5)),image((1,0.85,0.2,0.6))],[
             node("Distance",[rt((1,0.5),(1,0.5),(0,14),(100,20)),text("",16,"MiddleCenter")])])])
    flag=node("Flag Arrow",[rt((0.5,0.5),(0.5,0.5),(0,0),(30,30)),image((0.42,0.42,0.42,1))],
        [node("Label",[rt((0.5,1),(0.5,1),(0,14),(200,20)),text("",16,"MiddleCenter")])])
    return [entry,flag]

out=[scoreboard_entry()]+tactics_templates()+config_flags()+objectives()
path=os.path.join(os.path.dirname(os.path.abspath(__file__)),"..","content","templates","screens.json")
with open(path,"w") as f:
    json.dump(out,f,ensure_ascii=False,indent=1)
    f.write("\n")
