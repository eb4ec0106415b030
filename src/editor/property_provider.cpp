/*
 * Turns a component's reflected fields into bindings that the editor reads and writes as variant
 * values. A field visit picks the fields of a supported type, and each becomes a binding whose
 * closures keep a reference to the component and the member's name, not a pointer to the field. A
 * get or set therefore visits the component again and works on the field inside that visit. The
 * provider collects the marked bindings of its object and children on first use and keeps the
 * list; nothing here rebuilds it when components come or go.
 */
#include "editor/property_provider.h"

#include <functional>

#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/runtime/log.h"

namespace fp {

namespace {

// Runs fn on the field of that name, inside the visit (members reached through accessors are
// only valid there).
class FieldByName : public FieldVisitor {
 public:
  // Keeps only a view of the name, so the string must outlive the visitor; the binding closures
  // pass their own captured copy.
  FieldByName(std::string_view name, std::function<void(const FieldInfo&, void*, const TypeOps&)> fn) : name_(name), fn_(std::move(fn)) {}
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override {
    // Only the first field of that name is used; a later duplicate is passed over.
    if (!done_ && info.name == name_) {
      done_ = true;
      fn_(info, value, ops);
    }
  }

 private:
  std::string_view name_;
  std::function<void(const FieldInfo&, void*, const TypeOps&)> fn_;
  bool done_ = false;
};

class AllFields : public FieldVisitor {
 public:
  std::function<void(const FieldInfo&, void*, const TypeOps&)> fn;
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override { fn(info, value, ops); }
};

// The float members of a record (x, y, z of a vector; r, g, b, a of a colour), in order.
std::vector<std::pair<void*, const TypeOps*>> Floats(void* record, const TypeOps& ops) {
  std::vector<std::pair<void*, const TypeOps*>> out;
  // A record without a visit function gives an empty list, so Read returns an empty value for it
  // and Write changes nothing.
  if (!ops.visit) return out;
  AllFields v;
  v.fn = [&](const FieldInfo&, void* p, const TypeOps& o) {
    // The pointers are used after this inner visit ends, so the members and their TypeOps must
    // outlive it.
    if (o.kind == FieldKind::Float) out.emplace_back(p, &o);
  };
  ops.visit(record, v);
  return out;
}

// The value type of a field, or "" when it has no text form.
std::string TypeOf(const TypeOps& ops) {
  switch (ops.kind) {
    case FieldKind::Bool: return "boolean";
    // Only a type named exactly "int" passes; another integer type gives "" and BindingsOf leaves
    // the field out.
    case FieldKind::Int: return ops.typeName && ops.typeName() == "int" ? "int" : "";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::String: return "string";
    case FieldKind::Enum:
      // The name in the enum info wins over the plain type name, which is the fallback.
      if (ops.enumInfo && ops.enumInfo()) return ops.enumInfo()->typeName;
      return ops.typeName ? ops.typeName() : "";
    case FieldKind::Record: {
      const std::string name = ops.typeName ? ops.typeName() : "";
      return name == "Vector3" || name == "Color" ? name : "";
    }
    default: return "";
  }
}

PropertyValue Read(void* p, const TypeOps& ops) {
  switch (ops.kind) {
    case FieldKind::Bool: return ops.getBool(p);
    case FieldKind::Int:
    case FieldKind::Enum: return ops.getInt(p);
    case FieldKind::Float:
    case FieldKind::Double: return ops.getFloat(p);
    case FieldKind::String: return *static_cast<const std::string*>(p);
    case FieldKind::Record: {
      auto f = Floats(p, ops);
      auto at = [&](size_t i) { return i < f.size() ? static_cast<float>(f[i].second->getFloat(f[i].first)) : 0.0f; };
      // The number of float members alone picks the result: three make a Vector3, four a Color,
      // and another count gives an empty value.
      if (f.size() == 3) return Vector3(at(0), at(1), at(2));
      if (f.size() == 4) return Color(at(0), at(1), at(2), at(3));
      return {};
    }
    default: return {};
  }
}

// Stores the value only when it holds the alternative that the field's kind expects; otherwise the
// field stays as it was, with no conversion. A Float field wants a double, so an int64_t of 3 sent
// to it is ignored.
void Write(void* p, const TypeOps& ops, const PropertyValue& v) {
  switch (ops.kind) {
    case FieldKind::Bool:
      if (auto* b = std::get_if<bool>(&v)) ops.setBool(p, *b);
      break;
    case FieldKind::Int:
    case FieldKind::Enum:
      if (auto* i = std::get_if<int64_t>(&v)) ops.setInt(p, *i);
      break;
    case FieldKind::Float:
    case FieldKind::Double:
      if (auto* d = std::get_if<double>(&v)) ops.setFloat(p, *d);
      break;
    case FieldKind::String:
      if (auto* s = std::get_if<std::string>(&v)) *static_cast<std::string*>(p) = *s;
      break;
    case FieldKind::Record: {
      auto f = Floats(p, ops);
      // Value type and member count must both match: a Vector3 sent to a record of four floats
      // writes nothing.
      if (auto* vec = std::get_if<Vector3>(&v); vec && f.size() == 3) {
        const float c[] = {vec->x, vec->y, vec->z};
        for (size_t i = 0; i < 3; ++i) f[i].second->setFloat(f[i].first, c[i]);
      } else if (auto* col = std::get_if<Color>(&v); col && f.size() == 4) {
        const float c[] = {col->r, col->g, col->b, col->a};
        for (size_t i = 0; i < 4; ++i) f[i].second->setFloat(f[i].first, c[i]);
      }
      break;
    }
    default: break;
  }
}

PropertyBinding FieldBinding(Component& component, const FieldInfo& info, const TypeOps& ops, std::string type) {
  PropertyBinding b;
  b.memberName = std::string(info.name);
  b.type = std::move(type);
  // A negative displayOrder means the field is not marked, so the attribute keeps its default
  // order.
  if (info.displayOrder >= 0) b.attribute.order = info.displayOrder;
  b.attribute.name = std::string(info.displayName);
  // Falls back to the member name when no display name is given. CopyProperties pairs bindings by
  // this name.
  b.name = PropertyBinding::DisplayName(b.attribute.name.empty() ? b.memberName : b.attribute.name);
  if (info.hasRange) b.range = std::make_pair(info.rangeMin, info.rangeMax);
  b.hide = info.hidden;
  if (ops.kind == FieldKind::Enum && ops.enumInfo) b.enumInfo = ops.enumInfo();
  // Each closure looks the component up when it is called. Once the reference gives null, the
  // getter returns an empty value and the setter does nothing.
  Ref<Component> target(&component);
  const std::string member = b.memberName;
  b.getValue = std::make_shared<PropertyBinding::Getter>([target, member] {
    PropertyValue out;
    if (Component* c = target.get()) {
      FieldByName v(member, [&](const FieldInfo&, void* p, const TypeOps& o) { out = Read(p, o); });
      ComponentRegistry::VisitFields(*c, v);
    }
    return out;
  });
  b.setValue = std::make_shared<PropertyBinding::Setter>([target, member](const PropertyValue& value) {
    if (Component* c = target.get()) {
      FieldByName v(member, [&](const FieldInfo&, void* p, const TypeOps& o) { Write(p, o, value); });
      ComponentRegistry::VisitFields(*c, v);
    }
  });
  b.onChanged = std::make_shared<PropertyBinding::Callback>([target] {
    // dynamic_cast of a null pointer gives null, so a component that is gone and one without the
    // interface are both skipped.
    if (auto* n = dynamic_cast<IPropertyChangeNotify*>(target.get())) n->OnPropertyChanged();
  });
  return b;
}

}  // namespace

std::vector<PropertyBinding> PropertyProvider::BindingsOf(Component& component, bool marked) {
  std::vector<PropertyBinding> out;
  AllFields v;
  v.fn = [&](const FieldInfo& info, void*, const TypeOps& ops) {
    if (marked && info.displayOrder < 0) return;
    std::string type = TypeOf(ops);
    if (type.empty()) return;
    out.push_back(FieldBinding(component, info, ops, std::move(type)));
  };
  ComponentRegistry::VisitFields(component, v);
  return out;
}

const std::vector<PropertyBinding>& PropertyProvider::GetBindings() {
  // A flag rather than a test for an empty list, so an object without bindings is not searched
  // again at each call.
  if (!collected_) {
    bindings_ = CollectBindings();
    collected_ = true;
  }
  return bindings_;
}

std::vector<PropertyBinding> PropertyProvider::CollectBindings() {
  std::vector<PropertyBinding> out;
  for (Component* c : gameObject()->GetComponentsInChildren<Component>(false)) {
    if (c == this) continue;
    for (PropertyBinding& b : BindingsOf(*c, true)) out.push_back(std::move(b));
  }
  // Sorted after all components have added theirs, so the order runs across components and not
  // just within each one.
  SortBindings(out);
  return out;
}

void PropertyProvider::SetValue(const std::string& memberName, const PropertyValue& value) {
  // Two components may share a member name; the first in the list's order gets the value.
  for (const PropertyBinding& b : GetBindings())
    if (b.memberName == memberName) {
      b.SetValue(value);
      return;
    }
  Log::Error("Unable to find property: " + memberName);
}

// Adds a provider to either object that lacks one, so a copy can change the component lists of
// both.
void PropertyProvider::CopyProperties(Component& source, Component& destination, bool notify) {
  PropertyProvider* from = source.gameObject()->GetComponent<PropertyProvider>();
  if (!from) from = source.gameObject()->AddComponent<PropertyProvider>();
  PropertyProvider* to = destination.gameObject()->GetComponent<PropertyProvider>();
  if (!to) to = destination.gameObject()->AddComponent<PropertyProvider>();
  // Both lists are copied, so the loops do not depend on the providers' own vectors while setters
  // and change callbacks run.
  const std::vector<PropertyBinding> a = from->GetBindings(), b = to->GetBindings();
  for (const PropertyBinding& s : a)
    for (const PropertyBinding& d : b) {
      // The search goes on after a match: each destination binding with that name and type is set,
      // and if several sources match it, the last one wins.
      if (d.name != s.name || d.type != s.type) continue;
      if (notify)
        d.SetValue(s.GetValue());
      else
        d.SetValueQuiet(s.GetValue());
    }
}

}  // namespace fp
