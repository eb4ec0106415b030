/*
 * Registers the script members that several UI widget types have in common, through templates
 * filled in for each proxy class P. AddGraphicMembers and AddSelectableMembers both begin with
 * AddWidgetCommon, so a widget file calls one of them and not the common part as well;
 * AddLayoutMembers stands alone and is added beside them. Members that need the widget get it
 * through target() at the moment a script uses them. The rest converts characters to and from
 * UTF-8, gives an engine event its script event, and goes between rectangle proxies and
 * transforms.
 */
#pragma once
// Helpers the UI widget member files share (ui_widget_members.cpp, ui_control_members.cpp).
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

namespace fp::ui_widget_detail {

using V2 = Vector2Proxy;
using C = ColorProxy;

// One character as UTF-8, and the first character of a UTF-8 string (a broken sequence gives
// its first byte).
inline std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: the top four bits, 2, go into E2, the middle six, 0x02, into 82 and
    // the low six, 0x2C, into AC.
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
inline char32_t FirstCodePoint(const std::string& s) {
  // char may be signed; without the cast a byte such as 0xE2 would come out negative and fail the
  // lead byte comparisons below.
  const auto b = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // An empty string gets through: s[0] at the end of a const string is the null character, so lead
  // is 0 and the size check below returns 0.
  const unsigned char lead = b(0);
  // The lead byte tells how many continuation bytes follow. A stray continuation byte such as 0x82
  // counts as none and comes back as itself.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (static_cast<std::size_t>(extra) >= s.size()) return lead;
  // The shift leaves just the lead byte's own bits: for E2 82 AC extra is 2, the mask is 0x0F and
  // c starts at 2, then grows to 0x82 and 0x20AC.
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


// Gives null for a null proxy and also when the target is some other type of object, so a caller
// has to check the result.
inline RectTransform* RectOf(RectProxy* p) { return p ? dynamic_cast<RectTransform*>(p->TargetObject()) : nullptr; }
inline std::shared_ptr<RectProxy> RectProxyOf(RectTransform* r) { return RectProxy::New(static_cast<Object*>(r)); }

// The scene object and its transform, the name and tag, hash and text: what every widget has.
template <class P>
void AddWidgetCommon(LuaTypeBuilder<P>& t) {
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  // Name and tag belong to the scene object, so setting one through a widget changes it for the
  // other components on that object too.
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  // The hash comes from the widget's address, not from its contents, so changing the widget's
  // properties leaves it as it is.
  t.Method("GetHashCode", [](const P& p) { return PointerHash(&p.target()); });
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
  // The names listed are the parameters taken by reference, which cannot stand for nil;
  // eventCamera is a pointer and so is not among them.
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
  // These three take no value from the widget: the proxy is unnamed, and each widget type gives
  // the same constants.
  t.Property("flexibleWidth", [](const P&) { return -1.0f; });
  t.Property("flexibleHeight", [](const P&) { return -1.0f; });
  t.Property("layoutPriority", [](const P&) { return 0; });
}

// Buttons, toggles, sliders, dropdowns and input fields.
template <class P>
void AddSelectableMembers(LuaTypeBuilder<P>& t) {
  AddWidgetCommon(t);
  // The word template is needed because the object's type depends on P; without it the < would be
  // read as less-than.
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

}  // namespace fp::ui_widget_detail
