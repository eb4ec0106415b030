#include "scripting/proxies/ui_widget_members.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/scripting_layer_proxies.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/script_event_manager.h"

namespace fp {

namespace {

using V2 = Vector2Proxy;
using C = ColorProxy;

// One character as UTF-8, and the first character of a UTF-8 string (a broken sequence gives
// its first byte).
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}
char32_t FirstCodePoint(const std::string& s) {
  const auto b = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (static_cast<std::size_t>(extra) >= s.size()) return lead;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((b(static_cast<std::size_t>(i)) & 0xC0) != 0x80) return lead;
    c = (c << 6) | (b(static_cast<std::size_t>(i)) & 0x3F);
  }
  return c;
}
using RectProxy = FP_PROXY("RectTransform");

// The script event of one of the widget's engine events: one per (object, engine event), made and
// hooked the first time, so two reads are one event and a raise reaches each listener once.
template <class W, class... Args>
std::shared_ptr<ScriptEventProxy> EventOf(W& widget, Event<Args...>& engineEvent) {
  return ScriptEventProxy::New(ScriptEventManager::WrapEngineEvent(&widget, engineEvent));
}

double HashOf(const void* p) { return static_cast<double>(std::hash<const void*>()(p) & 0x7FFFFFFF); }

RectTransform* RectOf(RectProxy* p) { return p ? dynamic_cast<RectTransform*>(p->TargetObject()) : nullptr; }
std::shared_ptr<RectProxy> RectProxyOf(RectTransform* r) { return RectProxy::New(static_cast<Object*>(r)); }

// The scene object and its transform, the name and tag, hash and text: what every widget has.
template <class P>
void AddWidgetCommon(LuaTypeBuilder<P>& t) {
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  t.Method("GetHashCode", [](const P& p) { return HashOf(&p.target()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  t.Property("enabled", [](const P& p) { return p.target().enabled(); }, [](P& p, bool on) { p.target().SetEnabled(on); });
  t.Property("isActiveAndEnabled", [](const P& p) { return p.target().isActiveAndEnabled(); });
  AddIdentityMembers(t);
}

// Texts, images and raw images.
template <class P>
void AddGraphicMembers(LuaTypeBuilder<P>& t, const LuaState& lua) {
  AddWidgetCommon(t);
  t.Property("canvas", [](const P& p) { return CanvasProxy::New(p.target().canvas()); });
  t.Property("color", [](const P& p) { return C(p.target().color()); }, [](P& p, const C& c) { p.target().SetColor(c.value()); });
  t.Property("depth", [](const P& p) { return p.target().depth(); });
  t.Property("maskable", [](const P& p) { return p.target().maskable; }, [](P& p, bool v) { p.target().maskable = v; });
  t.Property("raycastTarget", [](const P& p) { return p.target().raycastTarget; }, [](P& p, bool v) { p.target().raycastTarget = v; });
  t.Property("rectTransform", [](const P& p) { return RectProxyOf(p.target().rectTransform()); });
  t.Method("CrossFadeAlpha", [](P& p, float alpha, float duration, bool unscaled) { p.target().CrossFadeAlpha(alpha, duration, unscaled); },
           {"alpha", "duration", "ignoreTimeScale"});
  t.Method("CrossFadeColor", [](P& p, const C& c, float duration, bool unscaled, bool useAlpha) {
    p.target().CrossFadeColor(c.value(), duration, unscaled, useAlpha);
  }, {"targetColor", "duration", "ignoreTimeScale", "useAlpha"});
  t.Method("CrossFadeColor", [](P& p, const C& c, float duration, bool unscaled, bool useAlpha, bool useRGB) {
    p.target().CrossFadeColor(c.value(), duration, unscaled, useAlpha, useRGB);
  }, {"targetColor", "duration", "ignoreTimeScale", "useAlpha", "useRGB"});
  AddNilFallback<P>(lua, lua_detail::MemberKind::Method, "CrossFadeColor", {{"self", "targetColor"}});
  t.Method("Raycast", [](const P& p, const V2& sp) { return p.target().Raycast(sp.value()); }, {"sp"});
  t.Method("Raycast", [](const P& p, const V2& sp, FP_PROXY("Camera")*) { return p.target().Raycast(sp.value()); }, {"sp", "eventCamera"});
  AddNilFallback<P>(lua, lua_detail::MemberKind::Method, "Raycast", {{"self", "sp"}});
  t.Method("SetNativeSize", [](P& p) { p.target().SetNativeSize(); });
  t.Method("IsActive", [](const P& p) { return p.target().IsActive(); });
  t.Method("IsDestroyed", [](const P& p) { return p.target().IsDestroyed(); });
}

template <class P>
void AddLayoutMembers(LuaTypeBuilder<P>& t) {
  t.Property("preferredWidth", [](const P& p) { return p.target().preferredWidth(); });
  t.Property("preferredHeight", [](const P& p) { return p.target().preferredHeight(); });
  t.Property("minWidth", [](const P& p) { return p.target().minWidth(); });
  t.Property("minHeight", [](const P& p) { return p.target().minHeight(); });
  t.Property("flexibleWidth", [](const P&) { return -1.0f; });
  t.Property("flexibleHeight", [](const P&) { return -1.0f; });
  t.Property("layoutPriority", [](const P&) { return 0; });
}

// Buttons, toggles, sliders, dropdowns and input fields.
template <class P>
void AddSelectableMembers(LuaTypeBuilder<P>& t) {
  AddWidgetCommon(t);
  t.Property("animator", [](const P& p) { return AnimatorProxy::New(p.target().gameObject()->template GetComponent<Animator>()); });
  // The widget's target graphic; nil clears it.
  t.Property("image", [](const P& p) { return ImageProxy::New(p.target().image()); },
             [](P& p, ImageProxy* image) { p.target().targetGraphic = Ref<Graphic>(image ? &image->target() : nullptr); });
  t.Property("interactable", [](const P& p) { return p.target().interactable(); }, [](P& p, bool v) { p.target().SetInteractable(v); });
  t.Method("IsInteractable", [](const P& p) { return p.target().IsInteractable(); });
  t.Method("Select", [](P& p) { p.target().Select(); });
  t.Method("IsActive", [](const P& p) { return p.target().IsActive(); });
  t.Method("IsDestroyed", [](const P& p) { return p.target().IsDestroyed(); });
}

}  // namespace

void AddMembers(LuaTypeBuilder<CanvasProxy>& t, const LuaState&) {
  using P = CanvasProxy;
  // A new canvas on a new scene object of its own; the proxy is new and not cached.
  // On a rectangle transform, as every canvas is laid out, and with a raycaster, so that its
  // widgets take clicks (scripts have no raycaster type to add one with).
  t.Constructor([] {
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    return std::make_shared<P>(canvas);
  });
  AddWidgetCommon(t);
  t.Property("isRootCanvas", [](const P& p) { return p.target().isRootCanvas(); });
  t.Property("rootCanvas", [](const P& p) { return P::New(p.target().rootCanvas()); });
  t.Property("renderOrder", [](const P& p) { return p.target().renderOrder(); });
  t.Property("sortingOrder", [](const P& p) { return p.target().sortingOrder; }, [](P& p, int v) { p.target().sortingOrder = v; });
  t.Property("normalizedSortingGridSize", [](const P& p) { return p.target().normalizedSortingGridSize; },
             [](P& p, float v) { p.target().normalizedSortingGridSize = v; });
  t.Property("sortingLayerID", [](const P& p) { return p.target().sortingLayerID; }, [](P& p, int v) { p.target().sortingLayerID = v; });
  t.Property("sortingLayerName", [](const P& p) { return p.target().sortingLayerName; },
             [](P& p, const std::string& v) { p.target().sortingLayerName = v; });
  t.Property("targetDisplay", [](const P& p) { return p.target().targetDisplay; }, [](P& p, int v) { p.target().targetDisplay = v; });
  t.Property("overrideSorting", [](const P& p) { return p.target().overrideSorting; }, [](P& p, bool v) { p.target().overrideSorting = v; });
  t.Property("pixelPerfect", [](const P& p) { return p.target().pixelPerfect; }, [](P& p, bool v) { p.target().pixelPerfect = v; });
  t.Property("overridePixelPerfect", [](const P& p) { return p.target().overridePixelPerfect; },
             [](P& p, bool v) { p.target().overridePixelPerfect = v; });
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
  t.Property("text", [](const P& p) { return p.target().text(); }, [](P& p, const std::string& s) { p.target().SetText(s); });
  t.Property("fontSize", [](const P& p) { return p.target().fontSize; }, [](P& p, int v) { p.target().fontSize = v; });
  t.Property("lineSpacing", [](const P& p) { return p.target().lineSpacing; }, [](P& p, float v) { p.target().lineSpacing = v; });
  t.Property("supportRichText", [](const P& p) { return p.target().supportRichText; }, [](P& p, bool v) { p.target().supportRichText = v; });
  t.Property("alignByGeometry", [](const P& p) { return p.target().alignByGeometry; }, [](P& p, bool v) { p.target().alignByGeometry = v; });
  t.Property("resizeTextForBestFit", [](const P& p) { return p.target().resizeTextForBestFit; },
             [](P& p, bool v) { p.target().resizeTextForBestFit = v; });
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
  t.Property("overrideSprite", [](const P& p) { return SpriteProxy::New(p.target().overrideSprite); },
             [](P& p, SpriteProxy* s) { p.target().overrideSprite = s ? s->asset() : nullptr; });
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
  AddGraphicMembers(t, lua);
  t.Property("texture", [](const P& p) { return TextureProxy::New(p.target().texture); },
             [](P& p, TextureProxy* tex) { p.target().texture = tex ? tex->asset() : nullptr; });
}

void AddMembers(LuaTypeBuilder<ButtonProxy>& t, const LuaState&) {
  AddSelectableMembers(t);
  t.Property("onClick", [](const ButtonProxy& p) { return EventOf(p.target(), p.target().onClick); });
}

void AddMembers(LuaTypeBuilder<ToggleProxy>& t, const LuaState&) {
  using P = ToggleProxy;
  AddSelectableMembers(t);
  t.Property("isOn", [](const P& p) { return p.target().isOn(); }, [](P& p, bool v) { p.target().SetIsOn(v); });
  t.Property("onValueChanged", [](const P& p) { return EventOf(p.target(), p.target().onValueChanged); });
}

void AddMembers(LuaTypeBuilder<SliderProxy>& t, const LuaState&) {
  using P = SliderProxy;
  AddSelectableMembers(t);
  t.Property("value", [](const P& p) { return p.target().value(); }, [](P& p, float v) { p.target().SetValue(v); });
  t.Property("minValue", [](const P& p) { return p.target().minValue(); }, [](P& p, float v) { p.target().SetMinValue(v); });
  t.Property("maxValue", [](const P& p) { return p.target().maxValue(); }, [](P& p, float v) { p.target().SetMaxValue(v); });
  t.Property("normalizedValue", [](const P& p) { return p.target().normalizedValue(); }, [](P& p, float v) { p.target().SetNormalizedValue(v); });
  t.Property("wholeNumbers", [](const P& p) { return p.target().wholeNumbers(); }, [](P& p, bool v) { p.target().SetWholeNumbers(v); });
  t.Property("onValueChanged", [](const P& p) { return EventOf(p.target(), p.target().onValueChanged); });
  t.Property("fillRect", [](const P& p) { return RectProxyOf(p.target().fillRect.get()); },
             [](P& p, RectProxy* r) { p.target().fillRect = Ref<RectTransform>(RectOf(r)); });
  t.Property("handleRect", [](const P& p) { return RectProxyOf(p.target().handleRect.get()); },
             [](P& p, RectProxy* r) { p.target().handleRect = Ref<RectTransform>(RectOf(r)); });
}

void AddMembers(LuaTypeBuilder<DropdownProxy>& t, const LuaState&) {
  using P = DropdownProxy;
  AddSelectableMembers(t);
  // The widget's own option index, unshifted.
  t.Property("value", [](const P& p) { return p.target().value(); }, [](P& p, int v) { p.target().SetValue(v); });
  t.Property("onValueChanged", [](const P& p) { return EventOf(p.target(), p.target().onValueChanged); });
  t.Property("captionText", [](const P& p) { return TextProxy::New(p.target().captionText.get()); },
             [](P& p, TextProxy* x) { p.target().captionText = Ref<Text>(x ? &x->target() : nullptr); });
  t.Property("itemText", [](const P& p) { return TextProxy::New(p.target().itemText.get()); },
             [](P& p, TextProxy* x) { p.target().itemText = Ref<Text>(x ? &x->target() : nullptr); });
  t.Property("captionImage", [](const P& p) { return ImageProxy::New(p.target().captionImage.get()); },
             [](P& p, ImageProxy* x) { p.target().captionImage = Ref<Image>(x ? &x->target() : nullptr); });
  t.Property("itemImage", [](const P& p) { return ImageProxy::New(p.target().itemImage.get()); },
             [](P& p, ImageProxy* x) { p.target().itemImage = Ref<Image>(x ? &x->target() : nullptr); });
  t.Method("AddOptions", [](P& p, const std::vector<std::string>& texts) { p.target().AddOptions(texts); }, {"options"});
  t.Method("ClearOptions", [](P& p) { p.target().ClearOptions(); });
  t.Method("RefreshShownValue", [](P& p) { p.target().RefreshShownValue(); });
  t.Method("Show", [](P& p) { p.target().Show(); });
  t.Method("Hide", [](P& p) { p.target().Hide(); });
}

void AddMembers(LuaTypeBuilder<InputFieldProxy>& t, const LuaState&) {
  using P = InputFieldProxy;
  AddSelectableMembers(t);
  t.Property("text", [](const P& p) { return p.target().text(); }, [](P& p, const std::string& s) { p.target().SetText(s); });
  t.Property("onValueChanged", [](const P& p) { return EventOf(p.target(), p.target().onValueChanged); });
  t.Property("onEndEdit", [](const P& p) { return EventOf(p.target(), p.target().onEndEdit); });
  t.Property("textComponent", [](const P& p) { return TextProxy::New(p.target().textComponent.get()); },
             [](P& p, TextProxy* x) { p.target().textComponent = Ref<Text>(x ? &x->target() : nullptr); });
  t.Property("characterLimit", [](const P& p) { return p.target().characterLimit(); }, [](P& p, int n) { p.target().SetCharacterLimit(n); });
  t.Property("readOnly", [](const P& p) { return p.target().readOnly; }, [](P& p, bool v) { p.target().readOnly = v; });
  t.Property("multiLine", [](const P& p) { return p.target().multiLine(); });
  t.Property("isFocused", [](const P& p) { return p.target().isFocused(); });
  t.Property("wasCanceled", [](const P& p) { return p.target().wasCanceled(); });
  t.Property("caretPosition", [](const P& p) { return p.target().caretPosition(); }, [](P& p, int v) { p.target().SetCaretPosition(v); });
  t.Property("caretWidth", [](const P& p) { return p.target().caretWidth; }, [](P& p, int v) { p.target().caretWidth = v; });
  t.Property("caretBlinkRate", [](const P& p) { return p.target().caretBlinkRate; }, [](P& p, float v) { p.target().caretBlinkRate = v; });
  t.Property("selectionAnchorPosition", [](const P& p) { return p.target().selectionAnchorPosition(); },
             [](P& p, int v) { p.target().SetSelectionAnchorPosition(v); });
  t.Property("selectionFocusPosition", [](const P& p) { return p.target().selectionFocusPosition(); },
             [](P& p, int v) { p.target().SetSelectionFocusPosition(v); });
  t.Property("customCaretColor", [](const P& p) { return p.target().customCaretColor; }, [](P& p, bool v) { p.target().customCaretColor = v; });
  t.Property("caretColor", [](const P& p) { return C(p.target().caretColor); }, [](P& p, const C& c) { p.target().caretColor = c.value(); });
  t.Property("selectionColor", [](const P& p) { return C(p.target().selectionColor); },
             [](P& p, const C& c) { p.target().selectionColor = c.value(); });
  t.Property("shouldHideMobileInput", [](const P& p) { return p.target().shouldHideMobileInput; },
             [](P& p, bool v) { p.target().shouldHideMobileInput = v; });
  // A character crosses as a one-character string; a longer string gives its first character.
  t.Property("asteriskChar", [](const P& p) { return Utf8Of(p.target().asteriskChar); }, [](P& p, const std::string& v) {
    if (v.empty()) throw std::invalid_argument("argument 'value' is an empty string");
    p.target().asteriskChar = FirstCodePoint(v);
  });
  t.Method("ActivateInputField", [](P& p) { p.target().ActivateInputField(); });
  t.Method("DeactivateInputField", [](P& p) { p.target().DeactivateInputField(); });
}

void AddMembers(LuaTypeBuilder<ScrollRectProxy>& t, const LuaState&) {
  using P = ScrollRectProxy;
  AddWidgetCommon(t);
  t.Property("content", [](const P& p) { return RectProxyOf(p.target().content.get()); },
             [](P& p, RectProxy* r) { p.target().content = Ref<RectTransform>(RectOf(r)); });
  t.Property("viewport", [](const P& p) { return RectProxyOf(p.target().viewport.get()); },
             [](P& p, RectProxy* r) { p.target().viewport = Ref<RectTransform>(RectOf(r)); });
  t.Property("horizontal", [](const P& p) { return p.target().horizontal; }, [](P& p, bool v) { p.target().horizontal = v; });
  t.Property("vertical", [](const P& p) { return p.target().vertical; }, [](P& p, bool v) { p.target().vertical = v; });
  t.Property("inertia", [](const P& p) { return p.target().inertia; }, [](P& p, bool v) { p.target().inertia = v; });
  t.Property("elasticity", [](const P& p) { return p.target().elasticity; }, [](P& p, float v) { p.target().elasticity = v; });
  t.Property("decelerationRate", [](const P& p) { return p.target().decelerationRate; }, [](P& p, float v) { p.target().decelerationRate = v; });
  t.Property("horizontalScrollbarSpacing", [](const P& p) { return p.target().horizontalScrollbarSpacing; },
             [](P& p, float v) { p.target().horizontalScrollbarSpacing = v; });
  t.Property("verticalScrollbarSpacing", [](const P& p) { return p.target().verticalScrollbarSpacing; },
             [](P& p, float v) { p.target().verticalScrollbarSpacing = v; });
  t.Property("scrollSensitivity", [](const P& p) { return p.target().scrollSensitivity; }, [](P& p, float v) { p.target().scrollSensitivity = v; });
  t.Property("horizontalNormalizedPosition", [](const P& p) { return p.target().horizontalNormalizedPosition(); },
             [](P& p, float v) { p.target().SetHorizontalNormalizedPosition(v); });
  t.Property("verticalNormalizedPosition", [](const P& p) { return p.target().verticalNormalizedPosition(); },
             [](P& p, float v) { p.target().SetVerticalNormalizedPosition(v); });
  t.Property("normalizedPosition", [](const P& p) { return V2(p.target().normalizedPosition()); },
             [](P& p, const V2& v) { p.target().SetNormalizedPosition(v.value()); });
  t.Property("velocity", [](const P& p) { return V2(p.target().velocity); }, [](P& p, const V2& v) { p.target().velocity = v.value(); });
  t.Method("StopMovement", [](P& p) { p.target().StopMovement(); });
}

}  // namespace fp
