/*
 * Builds, merges, names, compares and orders property bindings. Copies of a binding share their
 * setter, getter and callback through shared pointers, which is what lets a combined binding act
 * on the originals and lets equality go by identity.
 */
#include "editor/property_binding.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace fp {

PropertyBinding PropertyBinding::Explicit(std::string type, std::string memberName, Setter set, Getter get,
                                          ShowInMapEditorAttribute attribute) {
  PropertyBinding b;
  b.type = std::move(type);
  b.memberName = std::move(memberName);
  // The name is worked out before the attribute is moved from on the next statement.
  b.name = DisplayName(attribute.name.empty() ? b.memberName : attribute.name);
  b.attribute = std::move(attribute);
  b.setValue = std::make_shared<Setter>(std::move(set));
  b.getValue = std::make_shared<Getter>(std::move(get));
  b.onChanged = std::make_shared<Callback>([] {});
  return b;
}

PropertyBinding PropertyBinding::Combined(const std::vector<PropertyBinding>& bindings) {
  if (bindings.empty()) throw std::invalid_argument("At-least one binding is required (Parameter 'bindings')");
  for (const PropertyBinding& b : bindings)
    if (b.type != bindings[0].type) throw std::invalid_argument("All bindings must be same type (Parameter 'bindings')");
  // Member name, type, range, hidden flag and enumeration info come from the first binding.
  PropertyBinding c = bindings[0];
  c.name = bindings[0].name + " [" + std::to_string(bindings.size()) + "]";
  c.setValue = std::make_shared<Setter>([bindings](const PropertyValue& v) {
    // Values are set quietly so that SetValue on the combined binding runs the callbacks once,
    // after every object has the new value.
    for (const PropertyBinding& b : bindings) b.SetValueQuiet(v);
  });
  const PropertyBinding first = bindings[0];
  c.getValue = std::make_shared<Getter>([first] { return first.GetValue(); });
  c.onChanged = std::make_shared<Callback>([bindings] {
    for (const PropertyBinding& b : bindings)
      if (b.onChanged && *b.onChanged) (*b.onChanged)();
  });
  return c;
}

std::string PropertyBinding::DisplayName(std::string_view memberName) {
  std::string out;
  // Starting from a blank capitalizes the first letter. Runs of capitals stay together: "maxHP"
  // becomes "Max HP".
  char previous = ' ';
  for (char ch : memberName) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (previous == ' ') {
      out += static_cast<char>(std::toupper(u));
    } else if (std::isupper(u) && std::islower(static_cast<unsigned char>(previous))) {
      out += ' ';
      out += ch;
    } else {
      out += ch;
    }
    previous = ch;
  }
  return out;
}

bool PropertyBinding::operator==(const PropertyBinding& o) const {
  // Two bindings built separately from the same arguments differ, since each has its own setter
  // object; enumInfo is not compared.
  return memberName == o.memberName && name == o.name && type == o.type && attribute == o.attribute && range == o.range &&
         hide == o.hide && setValue == o.setValue && getValue == o.getValue && onChanged == o.onChanged;
}

void SortBindings(std::vector<PropertyBinding>& bindings) {
  std::stable_sort(bindings.begin(), bindings.end(), [](const PropertyBinding& a, const PropertyBinding& b) {
    if (a.attribute.order != b.attribute.order) return a.attribute.order < b.attribute.order;
    return a.name < b.name;
  });
}

}  // namespace fp
