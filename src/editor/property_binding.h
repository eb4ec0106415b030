#pragma once
// One editable member of one object (or of several at once) for the map editor: its member and
// display names, value type, display order, range, and typed access. The members come from each
// component's one reflection list and its map-editor marks (ShowInMapEditor, DisplayName, Range,
// Hidden); nothing is listed by hand.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace fp {

struct EnumInfo;

// A member's value: enumerations travel as their number.
using PropertyValue = std::variant<std::monostate, bool, int64_t, double, std::string, Vector3, Color>;

struct ShowInMapEditorAttribute {
  int order = 0;
  std::string name;
  bool operator==(const ShowInMapEditorAttribute&) const = default;
};

struct PropertyBinding {
  using Setter = std::function<void(const PropertyValue&)>;
  using Getter = std::function<PropertyValue()>;
  using Callback = std::function<void()>;

  std::string memberName;
  std::string name;  // display name
  std::string type;  // value type: "boolean", "int", "float", "double", "string", "Vector3", "Color" or the enumeration's name
  ShowInMapEditorAttribute attribute;
  std::optional<std::pair<float, float>> range;
  bool hide = false;
  std::shared_ptr<Setter> setValue;
  std::shared_ptr<Getter> getValue;
  std::shared_ptr<Callback> onChanged;
  const EnumInfo* enumInfo = nullptr;

  // An explicit binding (no range, not hidden, no change callback).
  static PropertyBinding Explicit(std::string type, std::string memberName, Setter set, Getter get, ShowInMapEditorAttribute attribute);
  // Several bindings as one (several objects selected): named "{name} [{count}]"; the setter and
  // callback go to every binding, the getter reads the first. Throws std::invalid_argument
  // "At-least one binding is required" or "All bindings must be same type".
  static PropertyBinding Combined(const std::vector<PropertyBinding>& bindings);
  // The display name of a member: a character after a blank upper-cased, a blank before an
  // upper-case character that follows a lower-case one ("captureRange" -> "Capture Range").
  static std::string DisplayName(std::string_view memberName);

  PropertyValue GetValue() const { return getValue ? (*getValue)() : PropertyValue{}; }
  void SetValue(const PropertyValue& v) const {
    SetValueQuiet(v);
    if (onChanged && *onChanged) (*onChanged)();
  }
  void SetValueQuiet(const PropertyValue& v) const {
    if (setValue) (*setValue)(v);
  }
  // All nine fields equal, the operations by identity.
  bool operator==(const PropertyBinding& o) const;
};

// Orders by display order, then display name; equal keys keep their order.
void SortBindings(std::vector<PropertyBinding>& bindings);

}  // namespace fp
