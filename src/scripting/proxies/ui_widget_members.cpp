/*
 * Fills the script types of canvases, canvas groups, texts, images and raw images, with one
 * AddMembers overload for each proxy class. Each overload combines the shared members from the
 * helpers with its own, which for the most part read or write straight through target() on the
 * engine widget. Values with an engine setter go through it, while plain fields are assigned
 * directly with no range check here. The Lua state is used by the three graphic types only, which
 * pass it on for their nil fallbacks.
 */
#include "scripting/proxies/ui_widget_members.h"

#include "scripting/proxies/ui_widget_member_helpers.h"

namespace fp {

using namespace ui_widget_detail;

void AddMembers(LuaTypeBuilder<CanvasProxy>& t, const LuaState&) {
  using P = CanvasProxy;
  // A new canvas on a new scene object of its own; the proxy is new and not cached.
  // On a rectangle transform, as every canvas is laid out, and with a raycaster, so that its
  // widgets take clicks (scripts have no raycaster type to add one with).
  t.Constructor([] {
    // The object is created with its rectangle transform, so the transform is in place when the
    // canvas is attached in the next step.
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    return std::make_shared<P>(canvas);
  });
  AddWidgetCommon(t);
  t.Property("isRootCanvas", [](const P& p) { return p.target().isRootCanvas(); });
  // Goes through New, unlike the constructor, because this canvas already exists and may have a
  // proxy.
  t.Property("rootCanvas", [](const P& p) { return P::New(p.target().rootCanvas()); });
  t.Property("renderOrder", [](const P& p) { return p.target().renderOrder(); });
  t.Property("sortingOrder", [](const P& p) { return p.target().sortingOrder; }, [](P& p, int v) { p.target().sortingOrder = v; });
  t.Property("normalizedSortingGridSize", [](const P& p) { return p.target().normalizedSortingGridSize; },
             [](P& p, float v) { p.target().normalizedSortingGridSize = v; });
  // The layer's id and name are two members, and each setter writes only its own.
  t.Property("sortingLayerID", [](const P& p) { return p.target().sortingLayerID; }, [](P& p, int v) { p.target().sortingLayerID = v; });
  t.Property("sortingLayerName", [](const P& p) { return p.target().sortingLayerName; },
             [](P& p, const std::string& v) { p.target().sortingLayerName = v; });
  t.Property("targetDisplay", [](const P& p) { return p.target().targetDisplay; }, [](P& p, int v) { p.target().targetDisplay = v; });
  t.Property("overrideSorting", [](const P& p) { return p.target().overrideSorting; }, [](P& p, bool v) { p.target().overrideSorting = v; });
  t.Property("pixelPerfect", [](const P& p) { return p.target().pixelPerfect; }, [](P& p, bool v) { p.target().pixelPerfect = v; });
  t.Property("overridePixelPerfect", [](const P& p) { return p.target().overridePixelPerfect; },
             [](P& p, bool v) { p.target().overridePixelPerfect = v; });
  // Unlike the fields around it, the scale is changed through SetScaleFactor, so keep the call and
  // do not assign a field.
  t.Property("scaleFactor", [](const P& p) { return p.target().scaleFactor(); }, [](P& p, float v) { p.target().SetScaleFactor(v); });
  t.Property("referencePixelsPerUnit", [](const P& p) { return p.target().referencePixelsPerUnit; },
             [](P& p, float v) { p.target().referencePixelsPerUnit = v; });
  t.Property("planeDistance", [](const P& p) { return p.target().planeDistance; }, [](P& p, float v) { p.target().planeDistance = v; });
  t.Static("ForceUpdateCanvases", [] { Canvas::ForceUpdateCanvases(); });
}

void AddMembers(LuaTypeBuilder<CanvasGroupProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using P = CanvasGroupProxy;
  AddWidgetCommon(t);
  // The group's values are assigned with no clamp here, so an alpha of 1.5 is passed on as 1.5.
  t.Property("alpha", [](const P& p) { return p.target().alpha; }, [](P& p, float v) { p.target().alpha = v; });
  t.Property("interactable", [](const P& p) { return p.target().interactable; }, [](P& p, bool v) { p.target().interactable = v; });
  t.Property("blocksRaycasts", [](const P& p) { return p.target().blocksRaycasts; }, [](P& p, bool v) { p.target().blocksRaycasts = v; });
  t.Property("ignoreParentGroups", [](const P& p) { return p.target().ignoreParentGroups; },
             [](P& p, bool v) { p.target().ignoreParentGroups = v; });
}

void AddMembers(LuaTypeBuilder<TextProxy>& t, const LuaState& lua) {
  using P = TextProxy;
  AddGraphicMembers(t, lua);
  AddLayoutMembers(t);
  // The string goes through SetText, whereas the font settings below are plain fields.
  t.Property("text", [](const P& p) { return p.target().text(); }, [](P& p, const std::string& s) { p.target().SetText(s); });
  t.Property("fontSize", [](const P& p) { return p.target().fontSize; }, [](P& p, int v) { p.target().fontSize = v; });
  t.Property("lineSpacing", [](const P& p) { return p.target().lineSpacing; }, [](P& p, float v) { p.target().lineSpacing = v; });
  t.Property("supportRichText", [](const P& p) { return p.target().supportRichText; }, [](P& p, bool v) { p.target().supportRichText = v; });
  t.Property("alignByGeometry", [](const P& p) { return p.target().alignByGeometry; }, [](P& p, bool v) { p.target().alignByGeometry = v; });
  t.Property("resizeTextForBestFit", [](const P& p) { return p.target().resizeTextForBestFit; },
             [](P& p, bool v) { p.target().resizeTextForBestFit = v; });
  // The two limits are set one at a time and not compared here. Going from 10 and 40 to 50 and 60,
  // a script that sets the minimum first passes through 50 and 40.
  t.Property("resizeTextMinSize", [](const P& p) { return p.target().resizeTextMinSize; }, [](P& p, int v) { p.target().resizeTextMinSize = v; });
  t.Property("resizeTextMaxSize", [](const P& p) { return p.target().resizeTextMaxSize; }, [](P& p, int v) { p.target().resizeTextMaxSize = v; });
  t.Property("pixelsPerUnit", [](const P& p) { return p.target().pixelsPerUnit(); });
  t.Method("FontTextureChanged", [](P& p) { p.target().FontTextureChanged(); });
}

void AddMembers(LuaTypeBuilder<ImageProxy>& t, const LuaState& lua) {
  using P = ImageProxy;
  AddGraphicMembers(t, lua);
  AddLayoutMembers(t);
  // nil clears the sprite.
  t.Property("sprite", [](const P& p) { return SpriteProxy::New(p.target().sprite); },
             [](P& p, SpriteProxy* s) { p.target().sprite = s ? s->asset() : nullptr; });
  // Kept apart from sprite: setting or clearing the override leaves the sprite member as it was.
  t.Property("overrideSprite", [](const P& p) { return SpriteProxy::New(p.target().overrideSprite); },
             [](P& p, SpriteProxy* s) { p.target().overrideSprite = s ? s->asset() : nullptr; });
  // The fill amount has a setter of its own; the other fill settings are assigned directly,
  // fillOrigin as a bare number with no check here.
  t.Property("fillAmount", [](const P& p) { return p.target().fillAmount(); }, [](P& p, float v) { p.target().SetFillAmount(v); });
  t.Property("fillCenter", [](const P& p) { return p.target().fillCenter; }, [](P& p, bool v) { p.target().fillCenter = v; });
  t.Property("fillClockwise", [](const P& p) { return p.target().fillClockwise; }, [](P& p, bool v) { p.target().fillClockwise = v; });
  t.Property("fillOrigin", [](const P& p) { return p.target().fillOrigin; }, [](P& p, int v) { p.target().fillOrigin = v; });
  t.Property("preserveAspect", [](const P& p) { return p.target().preserveAspect; }, [](P& p, bool v) { p.target().preserveAspect = v; });
  t.Property("alphaHitTestMinimumThreshold", [](const P& p) { return p.target().alphaHitTestMinimumThreshold; },
             [](P& p, float v) { p.target().alphaHitTestMinimumThreshold = v; });
  t.Property("hasBorder", [](const P& p) { return p.target().hasBorder(); });
  t.Property("pixelsPerUnit", [](const P& p) { return p.target().pixelsPerUnit(); });
}

void AddMembers(LuaTypeBuilder<RawImageProxy>& t, const LuaState& lua) {
  using P = RawImageProxy;
  // AddLayoutMembers is not called for this type, so it gets none of the shared size members that
  // texts and images have.
  AddGraphicMembers(t, lua);
  // The same pattern as an image's sprite: nil leaves the widget with a null texture.
  t.Property("texture", [](const P& p) { return TextureProxy::New(p.target().texture); },
             [](P& p, TextureProxy* tex) { p.target().texture = tex ? tex->asset() : nullptr; });
}

}  // namespace fp
