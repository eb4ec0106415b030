/*
 * Binds the interactive UI widgets to scripts: button, toggle, slider, dropdown, input field and
 * scroll rect. Each AddMembers overload first adds a shared set of members, then registers its own
 * as lambdas that forward to the widget behind the proxy. Values pass either through the widget's
 * accessor methods or straight into its public fields, and references to other UI objects are
 * unwrapped from proxies on the way in and wrapped again on the way out. No state is kept here;
 * everything read or written lives in the widget.
 */
#include "scripting/proxies/ui_widget_members.h"

#include "scripting/proxies/ui_widget_member_helpers.h"

namespace fp {

using namespace ui_widget_detail;

void AddMembers(LuaTypeBuilder<ButtonProxy>& t, const LuaState&) {
  AddSelectableMembers(t);
  // The event has a getter and no setter, so a script works with what EventOf returns and cannot
  // put another event in its place. The other widgets' events are bound the same way.
  t.Property("onClick", [](const ButtonProxy& p) { return EventOf(p.target(), p.target().onClick); });
}

void AddMembers(LuaTypeBuilder<ToggleProxy>& t, const LuaState&) {
  using P = ToggleProxy;
  AddSelectableMembers(t);
  // Writes go through SetIsOn instead of a field, so the widget gets to act on the change.
  t.Property("isOn", [](const P& p) { return p.target().isOn(); }, [](P& p, bool v) { p.target().SetIsOn(v); });
  t.Property("onValueChanged", [](const P& p) { return EventOf(p.target(), p.target().onValueChanged); });
}

void AddMembers(LuaTypeBuilder<SliderProxy>& t, const LuaState&) {
  using P = SliderProxy;
  AddSelectableMembers(t);
  // Nothing is clamped or rounded in these bindings. Value, limits, normalized value and the
  // whole-number switch all go through the slider's own setters, so the order in which a script
  // sets them is the order the widget sees.
  t.Property("value", [](const P& p) { return p.target().value(); }, [](P& p, float v) { p.target().SetValue(v); });
  t.Property("minValue", [](const P& p) { return p.target().minValue(); }, [](P& p, float v) { p.target().SetMinValue(v); });
  t.Property("maxValue", [](const P& p) { return p.target().maxValue(); }, [](P& p, float v) { p.target().SetMaxValue(v); });
  t.Property("normalizedValue", [](const P& p) { return p.target().normalizedValue(); }, [](P& p, float v) { p.target().SetNormalizedValue(v); });
  t.Property("wholeNumbers", [](const P& p) { return p.target().wholeNumbers(); }, [](P& p, bool v) { p.target().SetWholeNumbers(v); });
  t.Property("onValueChanged", [](const P& p) { return EventOf(p.target(), p.target().onValueChanged); });
  // The widget holds its rects as Ref handles: the getter takes out the raw pointer to wrap it in
  // a proxy, and the setter builds a new Ref from the pointer behind the script's proxy.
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
  // Assigning nil clears the link. The proxy pointer is tested before target() is called on it,
  // since a null one has no widget to give. The item text and both images follow the same pattern.
  t.Property("captionText", [](const P& p) { return TextProxy::New(p.target().captionText.get()); },
             [](P& p, TextProxy* x) { p.target().captionText = Ref<Text>(x ? &x->target() : nullptr); });
  t.Property("itemText", [](const P& p) { return TextProxy::New(p.target().itemText.get()); },
             [](P& p, TextProxy* x) { p.target().itemText = Ref<Text>(x ? &x->target() : nullptr); });
  t.Property("captionImage", [](const P& p) { return ImageProxy::New(p.target().captionImage.get()); },
             [](P& p, ImageProxy* x) { p.target().captionImage = Ref<Image>(x ? &x->target() : nullptr); });
  t.Property("itemImage", [](const P& p) { return ImageProxy::New(p.target().itemImage.get()); },
             [](P& p, ImageProxy* x) { p.target().itemImage = Ref<Image>(x ? &x->target() : nullptr); });
  // Options come in as a list of strings, so a script supplies their text only. The binding makes
  // this one call and does not itself follow it with RefreshShownValue.
  t.Method("AddOptions", [](P& p, const std::vector<std::string>& texts) { p.target().AddOptions(texts); }, {"options"});
  t.Method("ClearOptions", [](P& p) { p.target().ClearOptions(); });
  t.Method("RefreshShownValue", [](P& p) { p.target().RefreshShownValue(); });
  t.Method("Show", [](P& p) { p.target().Show(); });
  t.Method("Hide", [](P& p) { p.target().Hide(); });
}

void AddMembers(LuaTypeBuilder<InputFieldProxy>& t, const LuaState&) {
  using P = InputFieldProxy;
  AddSelectableMembers(t);
  // Text goes in through SetText, while several settings further down are plain fields. Keep to
  // the setter when changing this, or the widget would not be told of the new text.
  t.Property("text", [](const P& p) { return p.target().text(); }, [](P& p, const std::string& s) { p.target().SetText(s); });
  t.Property("onValueChanged", [](const P& p) { return EventOf(p.target(), p.target().onValueChanged); });
  t.Property("onEndEdit", [](const P& p) { return EventOf(p.target(), p.target().onEndEdit); });
  // As with the dropdown's links, nil is accepted and leaves the field with an empty reference.
  t.Property("textComponent", [](const P& p) { return TextProxy::New(p.target().textComponent.get()); },
             [](P& p, TextProxy* x) { p.target().textComponent = Ref<Text>(x ? &x->target() : nullptr); });
  t.Property("characterLimit", [](const P& p) { return p.target().characterLimit(); }, [](P& p, int n) { p.target().SetCharacterLimit(n); });
  t.Property("readOnly", [](const P& p) { return p.target().readOnly; }, [](P& p, bool v) { p.target().readOnly = v; });
  // These three are read-only to scripts. Focus is asked for through ActivateInputField and given
  // up through DeactivateInputField, not by assigning isFocused.
  t.Property("multiLine", [](const P& p) { return p.target().multiLine(); });
  t.Property("isFocused", [](const P& p) { return p.target().isFocused(); });
  t.Property("wasCanceled", [](const P& p) { return p.target().wasCanceled(); });
  // The position is passed on as given, with no range check against the text's length at this
  // point.
  t.Property("caretPosition", [](const P& p) { return p.target().caretPosition(); }, [](P& p, int v) { p.target().SetCaretPosition(v); });
  t.Property("caretWidth", [](const P& p) { return p.target().caretWidth; }, [](P& p, int v) { p.target().caretWidth = v; });
  t.Property("caretBlinkRate", [](const P& p) { return p.target().caretBlinkRate; }, [](P& p, float v) { p.target().caretBlinkRate = v; });
  // The two ends of the selection are separate properties, so a script that moves both does so in
  // two calls, and the widget sees the state between them.
  t.Property("selectionAnchorPosition", [](const P& p) { return p.target().selectionAnchorPosition(); },
             [](P& p, int v) { p.target().SetSelectionAnchorPosition(v); });
  t.Property("selectionFocusPosition", [](const P& p) { return p.target().selectionFocusPosition(); },
             [](P& p, int v) { p.target().SetSelectionFocusPosition(v); });
  // A flag of its own: assigning caretColor below stores the colour and leaves this untouched, so
  // a script that depends on both must set both.
  t.Property("customCaretColor", [](const P& p) { return p.target().customCaretColor; }, [](P& p, bool v) { p.target().customCaretColor = v; });
  t.Property("caretColor", [](const P& p) { return C(p.target().caretColor); }, [](P& p, const C& c) { p.target().caretColor = c.value(); });
  t.Property("selectionColor", [](const P& p) { return C(p.target().selectionColor); },
             [](P& p, const C& c) { p.target().selectionColor = c.value(); });
  t.Property("shouldHideMobileInput", [](const P& p) { return p.target().shouldHideMobileInput; },
             [](P& p, bool v) { p.target().shouldHideMobileInput = v; });
  // A character crosses as a one-character string; a longer string gives its first character.
  t.Property("asteriskChar", [](const P& p) { return Utf8Of(p.target().asteriskChar); }, [](P& p, const std::string& v) {
    // An empty string has no first character to take, so it is refused before the field is written
    // and the old mask character stays.
    if (v.empty()) throw std::invalid_argument("argument 'value' is an empty string");
    // A whole code point is taken, not a byte, so a character that needs several bytes in UTF-8
    // survives intact. Assigning "ab" stores 'a', and reading the property back gives "a".
    p.target().asteriskChar = FirstCodePoint(v);
  });
  t.Method("ActivateInputField", [](P& p) { p.target().ActivateInputField(); });
  t.Method("DeactivateInputField", [](P& p) { p.target().DeactivateInputField(); });
}

void AddMembers(LuaTypeBuilder<ScrollRectProxy>& t, const LuaState&) {
  using P = ScrollRectProxy;
  // Starts from the common widget members, where the five controls above start from
  // AddSelectableMembers.
  AddWidgetCommon(t);
  t.Property("content", [](const P& p) { return RectProxyOf(p.target().content.get()); },
             [](P& p, RectProxy* r) { p.target().content = Ref<RectTransform>(RectOf(r)); });
  t.Property("viewport", [](const P& p) { return RectProxyOf(p.target().viewport.get()); },
             [](P& p, RectProxy* r) { p.target().viewport = Ref<RectTransform>(RectOf(r)); });
  // From here to scrollSensitivity the settings are plain fields: a write only stores the value,
  // with no range check and no call into the widget.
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
  // Scroll positions go through methods, unlike the fields above. The two single-axis properties
  // each pass one float, while normalizedPosition hands over both axes in one call.
  t.Property("horizontalNormalizedPosition", [](const P& p) { return p.target().horizontalNormalizedPosition(); },
             [](P& p, float v) { p.target().SetHorizontalNormalizedPosition(v); });
  t.Property("verticalNormalizedPosition", [](const P& p) { return p.target().verticalNormalizedPosition(); },
             [](P& p, float v) { p.target().SetVerticalNormalizedPosition(v); });
  t.Property("normalizedPosition", [](const P& p) { return V2(p.target().normalizedPosition()); },
             [](P& p, const V2& v) { p.target().SetNormalizedPosition(v.value()); });
  // Assigned as a whole vector, straight into the field. To change one axis and keep the other, a
  // script has to read the velocity, build the new vector and assign it back.
  t.Property("velocity", [](const P& p) { return V2(p.target().velocity); }, [](P& p, const V2& v) { p.target().velocity = v.value(); });
  t.Method("StopMovement", [](P& p) { p.target().StopMovement(); });
}

}  // namespace fp
