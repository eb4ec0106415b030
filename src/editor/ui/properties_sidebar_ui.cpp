/*
 * Builds one editing widget per property of the selected objects and keeps widgets and properties
 * in step. A selection change runs Rebuild, which empties the panel, collects bindings and passes
 * them to MakeEditor; that picks a widget by KindOf, fills it and connects its event to
 * ChangeValue. ChangeValue drops edits that change nothing and hands the others to the undo
 * history as encoded text. In the other direction OnUpdate runs the stored refreshers, so changes
 * made elsewhere reach the widgets; these exist for a single selected object, not for a group.
 */
#include "editor/ui/properties_sidebar_ui.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

#include "editor/map_editor.h"
#include "editor/property_provider.h"
#include "editor/selectable_object.h"
#include "editor/set_property_action.h"
#include "editor/ui/ui_extensions.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/runtime/log.h"

namespace fp {

namespace {

// A binding as the undo history keeps it: values travel as an exact text of their variant.
class SidebarProperty : public IPropertyBinding {
 public:
  explicit SidebarProperty(PropertyBinding b) : binding_(std::move(b)) {}
  std::string GetValue() const override { return Encode(binding_.GetValue()); }
  void SetValue(const std::string& text) override { binding_.SetValue(Decode(text)); }
  bool Equals(const IPropertyBinding& other) const override {
    auto* o = dynamic_cast<const SidebarProperty*>(&other);
    return o && o->binding_ == binding_;
  }

  // The first character names the type and the rest is the value: true is "b1", 42 is "i42".
  // Hexadecimal floats (%a) survive the round trip without rounding. The case numbers are the
  // positions of the variant's alternatives, so reordering PropertyValue means changing them here.
  static std::string Encode(const PropertyValue& v) {
    char buf[200];
    switch (v.index()) {
      case 1: return std::get<bool>(v) ? "b1" : "b0";
      case 2: std::snprintf(buf, sizeof buf, "i%" PRId64, std::get<int64_t>(v)); return buf;
      case 3: std::snprintf(buf, sizeof buf, "d%a", std::get<double>(v)); return buf;
      case 4: return "s" + std::get<std::string>(v);
      case 5: {
        const Vector3& p = std::get<Vector3>(v);
        std::snprintf(buf, sizeof buf, "v%a %a %a", static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
        return buf;
      }
      case 6: {
        const Color& c = std::get<Color>(v);
        std::snprintf(buf, sizeof buf, "c%a %a %a %a", static_cast<double>(c.r), static_cast<double>(c.g),
                      static_cast<double>(c.b), static_cast<double>(c.a));
        return buf;
      }
      default: return "n";
    }
  }
  // Reverses Encode by the leading letter. Empty text, "n" and unknown letters give an empty
  // value, and a vector or colour with too few numbers keeps 0 for the rest.
  static PropertyValue Decode(const std::string& t) {
    if (t.empty()) return {};
    const char* s = t.c_str() + 1;
    switch (t[0]) {
      case 'b': return t == "b1";
      case 'i': return static_cast<int64_t>(std::strtoll(s, nullptr, 10));
      case 'd': return std::strtod(s, nullptr);
      case 's': return t.substr(1);
      case 'v': {
        double x = 0, y = 0, z = 0;
        std::sscanf(s, "%la %la %la", &x, &y, &z);
        return Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
      }
      case 'c': {
        double r = 0, g = 0, b = 0, a = 0;
        std::sscanf(s, "%la %la %la %la", &r, &g, &b, &a);
        return Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
      }
      default: return {};
    }
  }

 private:
  PropertyBinding binding_;
};

float AsFloat(const PropertyValue& v) {
  if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<float>(*i);
  return 0.0f;
}

}  // namespace

// enumInfo is tested before the type name, so an enum gets its dropdown whatever its type is
// called. Names must match exactly; others give None.
PropertiesSidebarUI::EditorKind PropertiesSidebarUI::KindOf(const PropertyBinding& b) {
  if (b.enumInfo) return EditorKind::Enum;
  if (b.type == "float") return EditorKind::Float;
  if (b.type == "boolean") return EditorKind::Bool;
  if (b.type == "string") return EditorKind::String;
  if (b.type == "Vector3") return EditorKind::Vector3;
  if (b.type == "MapEditorMaterial") return EditorKind::Material;
  if (b.type == "Color") return EditorKind::Color;
  if (b.type == "AudioAsset") return EditorKind::AudioAsset;
  return EditorKind::None;
}

// Sorting by the unsigned value puts negative members last: -1 turns into the largest 64-bit
// number, so -1, 0, 1 are listed as 0, 1, -1. The stable sort keeps members of equal value in
// their given order.
std::vector<std::string> PropertiesSidebarUI::EnumOptions(const PropertyBinding& b) {
  std::vector<std::pair<uint64_t, std::string>> members;
  if (b.enumInfo)
    for (const auto& [value, name] : b.enumInfo->members) members.emplace_back(static_cast<uint64_t>(value), name);
  std::stable_sort(members.begin(), members.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> out;
  for (auto& m : members) out.push_back(m.second);
  return out;
}

void PropertiesSidebarUI::DoInitialize() {
  SidebarBase::DoInitialize();
  if (editor)
    selectionListener_ = editor->onSelectionChanged.AddListener([self = Ref<PropertiesSidebarUI>(this)] {
      if (self) self->Rebuild();
    });
  // Something may have been selected before the listener was added, so the panel is built once by
  // hand.
  Rebuild();
}

void PropertiesSidebarUI::OnDestroy() {
  if (editor && selectionListener_ >= 0) editor->onSelectionChanged.RemoveListener(selectionListener_);
  selectionListener_ = -1;
}

void PropertiesSidebarUI::OnUpdate() {
  SidebarBase::OnUpdate();
  // A refresher may rebuild nothing, but a change it shows may not add or drop refreshers either;
  // walk a copy so that a rebuild from a callback is safe.
  std::vector<Refresher> current = refreshers;
  for (Refresher& r : current)
    if (r.canUpdate && r.canUpdate()) r.updateValue();
}

void PropertiesSidebarUI::ClearPanel() {
  refreshers.clear();
  if (!layoutPanel) return;
  // The children are listed first because detaching them changes the count and indexes the loop
  // would walk.
  std::vector<GameObject*> old;
  for (int i = 0; i < layoutPanel->childCount(); ++i) old.push_back(layoutPanel->GetChild(i)->gameObject());
  for (GameObject* go : old) {
    // Hidden and detached before Destroy, so the old widgets are out of the layout at once,
    // whenever the objects themselves are freed.
    go->SetActive(false);
    go->transform()->SetParent(nullptr, false);
    Object::Destroy(go);
  }
}

void PropertiesSidebarUI::Rebuild() {
  ClearPanel();
  if (!editor) return;
  std::vector<SelectableObject*> objects;
  for (SelectableObject* o : editor->GetSelection().GetObjects())
    if (o) objects.push_back(o);
  if (objects.size() == 1) {
    SelectableObject* o = objects[0];
    Ref<Transform> t(o->transform());
    // Makes a binding from a getter and a setter on the transform. Widgets and undo entries can
    // hold it after the object is gone, hence the check of t: writes then do nothing and reads
    // give an empty value.
    auto vec = [&](const char* member, const char* name, int order, std::function<void(const Vector3&)> set,
                   std::function<Vector3()> get) {
      return PropertyBinding::Explicit(
          "Vector3", member,
          [t, set](const PropertyValue& v) {
            if (t)
              if (auto* p = std::get_if<Vector3>(&v)) set(*p);
          },
          [t, get]() -> PropertyValue { return t ? PropertyValue(get()) : PropertyValue(); },
          ShowInMapEditorAttribute{order, name});
    };
    MakeEditor(vec("position", "Position", -3, [t](const Vector3& p) { t->SetPosition(p); }, [t] { return t->position(); }), true);
    MakeEditor(vec("localEulerAngles", "Rotation", -2, [t](const Vector3& p) { t->SetLocalEulerAngles(p); },
                   [t] { return t->localEulerAngles(); }),
               true);
    MakeEditor(vec("localScale", "Scale", -1, [t](const Vector3& p) { t->SetLocalScale(p); }, [t] { return t->localScale(); }),
               true);
    // Selecting an object has a side effect: one without a PropertyProvider gets one here.
    PropertyProvider* provider = o->gameObject()->GetOrAddComponent<PropertyProvider>();
    std::vector<PropertyBinding> bindings = provider->GetBindings();
    for (const PropertyBinding& b : bindings)
      if (!b.hide) MakeEditor(b, true);
    return;
  }
  if (objects.size() >= 2) {
    // Bindings are grouped by name in the order first met; a vector keeps that order where a map
    // would sort. A property found on just some of the objects still forms a group: with Health on
    // two and Team on one, there are two groups and Team holds one binding.
    std::vector<std::pair<std::string, std::vector<PropertyBinding>>> groups;
    for (SelectableObject* o : objects) {
      PropertyProvider* provider = o->gameObject()->GetOrAddComponent<PropertyProvider>();
      std::vector<PropertyBinding> bindings = provider->GetBindings();
      for (const PropertyBinding& b : bindings) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == b.name; });
        if (it == groups.end()) groups.push_back({b.name, {b}});
        else it->second.push_back(b);
      }
    }
    for (auto& [name, group] : groups) {
      bool sameType = std::all_of(group.begin(), group.end(), [&](const PropertyBinding& b) { return b.type == group[0].type; });
      // One name with two types, say a float here and a string there, cannot share a widget and is
      // left out.
      if (!sameType) continue;
      MakeEditor(PropertyBinding::Combined(group), false);
    }
  }
}

// Clones the prefab into the panel; null when the prefab or the panel is not set, in which case
// MakeEditor leaves that property without an editor.
template <class T>
T* PropertiesSidebarUI::Make(const Ref<T>& prefab, const std::string& label) {
  if (!prefab || !layoutPanel) return nullptr;
  GameObject* go = Instantiate(prefab->gameObject(), layoutPanel.get(), false);
  if (!go) return nullptr;
  go->SetName(label);
  go->SetActive(true);
  return go->GetComponent<T>();
}

// The cases follow one pattern: create the widget, fill it through updateValue, then add the
// listener. Filling comes first so the starting value cannot come back as an edit. The lambdas
// copy the binding and hold the widget by Ref, as they outlive this call.
void PropertiesSidebarUI::MakeEditor(const PropertyBinding& binding, bool keepRefresher) {
  Refresher r;
  auto change = [self = Ref<PropertiesSidebarUI>(this), binding](const PropertyValue& v) {
    if (self) self->ChangeValue(binding, v);
  };
  switch (KindOf(binding)) {
    case EditorKind::Enum: {
      DropdownWithText* w = Make(dropdownPrefab, binding.name);
      if (!w) return;
      w->SetDescription(binding.name);
      w->SetOptions(EnumOptions(binding));
      Ref<DropdownWithText> ref(w);
      r.updateValue = [ref, binding] {
        PropertyValue v = binding.GetValue();
        if (!ref || !binding.enumInfo) return;
        if (auto* i = std::get_if<int64_t>(&v))
          if (const std::string* name = binding.enumInfo->NameOf(*i)) ref->SetSelectedValue(*name);
      };
      r.canUpdate = [] { return true; };
      r.updateValue();
      w->onSelectedValueChanged.AddListener([binding, change](const std::string& text) {
        // The text, not the position, leads back to the number, because the options were sorted by
        // EnumOptions.
        if (std::optional<int64_t> v = binding.enumInfo->ValueOf(text)) change(*v);
      });
      break;
    }
    case EditorKind::Float: {
      if (binding.range) {
        SliderWithInput* w = Make(sliderPrefab, binding.name);
        if (!w) return;
        w->SetDescription(binding.name);
        w->SetRange(binding.range->first, binding.range->second);
        Ref<SliderWithInput> ref(w);
        r.updateValue = [ref, binding] {
          if (ref) ref->SetValue(AsFloat(binding.GetValue()));
        };
        // No refresh while the user is in the field, or a half-typed number would be overwritten
        // at the next update.
        r.canUpdate = [ref] { return ref && !ref->isFocused(); };
        r.updateValue();
        w->onValueChanged.AddListener([change](float v) { change(static_cast<double>(v)); });
      } else {
        FloatInput* w = Make(floatInputPrefab, binding.name);
        if (!w) return;
        w->SetDescription(binding.name);
        Ref<FloatInput> ref(w);
        r.updateValue = [ref, binding] {
          if (ref) ref->SetValue(AsFloat(binding.GetValue()));
        };
        r.canUpdate = [ref] { return ref && !ref->isFocuesed(); };
        r.updateValue();
        w->onValueChanged.AddListener([change](float v) { change(static_cast<double>(v)); });
      }
      break;
    }
    case EditorKind::Bool: {
      fp::Toggle* w = Make(togglePrefab, binding.name);
      if (!w) return;
      UIExtensions::SetText(w, binding.name);
      Ref<fp::Toggle> ref(w);
      r.updateValue = [ref, binding] {
        PropertyValue v = binding.GetValue();
        // Set without notifying, because this runs on updates and would otherwise raise the change
        // event itself.
        if (ref)
          if (auto* b = std::get_if<bool>(&v)) ref->SetIsOnWithoutNotify(*b);
      };
      r.canUpdate = [] { return true; };
      r.updateValue();
      w->onValueChanged.AddListener([change](bool on) { change(on); });
      break;
    }
    case EditorKind::String: {
      InputWithText* w = Make(inputPrefab, binding.name);
      if (!w) return;
      w->SetDescription(binding.name);
      Ref<InputWithText> ref(w);
      r.updateValue = [ref, binding] {
        PropertyValue v = binding.GetValue();
        if (!ref || !ref->input) return;
        if (auto* s = std::get_if<std::string>(&v)) ref->input->SetTextWithoutNotify(*s);
      };
      r.canUpdate = [ref] { return ref && !ref->isFocused(); };
      r.updateValue();
      // Committed when editing ends, so typing a word makes one change rather than one per letter.
      w->onEndEdit.AddListener([change](const std::string& text) { change(text); });
      break;
    }
    case EditorKind::Vector3: {
      Vector3Editor* w = Make(vector3Prefab, binding.name);
      if (!w) return;
      w->SetDescription(binding.name);
      Ref<Vector3Editor> ref(w);
      r.updateValue = [ref, binding] {
        PropertyValue v = binding.GetValue();
        if (ref)
          if (auto* p = std::get_if<Vector3>(&v)) ref->SetValue(p->x, p->y, p->z);
      };
      r.canUpdate = [ref] { return ref && !ref->isFocused(); };
      r.updateValue();
      w->onValueChanged.AddListener([change](Vector3 p) { change(p); });
      break;
    }
    case EditorKind::Color: {
      ColorPicker* w = Make(colorPickerPrefab, binding.name);
      if (!w) return;
      w->SetDescription(binding.name);
      Ref<ColorPicker> ref(w);
      r.updateValue = [ref, binding] {
        PropertyValue v = binding.GetValue();
        if (ref)
          if (auto* c = std::get_if<Color>(&v)) ref->SetColor(*c);
      };
      r.canUpdate = [] { return true; };
      r.updateValue();
      w->onColorChanged.AddListener([change](Color c) { change(c); });
      break;
    }
    default: {
      std::string text = UNSUPPORTED;
      // UNSUPPORTED has to contain {0}: without it find returns npos and replace throws.
      text.replace(text.find("{0}"), 3, binding.type);
      Log::Warning(text);
      return;
    }
  }
  // Skipped for a group of objects: its widgets show the value read at build time until the next
  // Rebuild, though edits still go through.
  if (keepRefresher) refreshers.push_back(std::move(r));
}

void PropertiesSidebarUI::ChangeValue(const PropertyBinding& binding, const PropertyValue& value) {
  PropertyValue typed = value;
  // Narrowed to float and widened again to match what a float property reads back: 0.1 becomes
  // 0.10000000149. Otherwise the comparison below would see a change in an unchanged value.
  if (binding.type == "float")
    if (auto* d = std::get_if<double>(&value)) typed = static_cast<double>(static_cast<float>(*d));
  // This also ends the echo if a widget raises its event when a refresher sets it.
  if (binding.GetValue() == typed) return;
  auto property = std::make_shared<SidebarProperty>(binding);
  if (editor) SetPropertyAction::Record(editor->GetActionHistory(), property, SidebarProperty::Encode(typed));
  else binding.SetValue(typed);
}

}  // namespace fp
