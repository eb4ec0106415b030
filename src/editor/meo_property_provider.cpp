/*
 * Adds the object's name as an editable string to the bindings the base class collects.
 */
#include "editor/meo_property_provider.h"

namespace fp {

std::vector<PropertyBinding> MeoPropertyProvider::CollectBindings() {
  std::vector<PropertyBinding> out = PropertyProvider::CollectBindings();
  // The closures hold a Ref, so a binding that outlives the object reads as empty and ignores
  // writes.
  Ref<GameObject> owner(gameObject());
  out.push_back(PropertyBinding::Explicit(
      "string", "name",
      [owner](const PropertyValue& v) {
        if (auto* s = std::get_if<std::string>(&v))
          if (GameObject* go = owner.get()) go->SetName(*s);
      },
      [owner]() -> PropertyValue { return owner ? PropertyValue(owner->name()) : PropertyValue{}; }, {1, ""}));
  // The name was appended last; sorting moves it to its place by order.
  SortBindings(out);
  return out;
}

}  // namespace fp
