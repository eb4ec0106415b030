#pragma once
// The reflecting property provider: takes every member of one target component whose value has a
// text form (and the object's name), sets values by member name, copies them between objects and
// turns them into map-file texts and back.
#include <string>
#include <vector>

#include "editor/property_binding.h"
#include "editor/property_provider.h"
#include "engine/object/component.h"

namespace fp {

class MaterialList;

class GoPropertyProvider : public PropertyProvider {
 public:
  // The level's material list, through which stored material GUIDs are resolved.
  struct DeserializeContext {
    MaterialList* materialList = nullptr;
  };
  // Once, before the bindings are collected ("Target already set", "Bindings already created").
  void SetTarget(Component* target);
  Component* target() const { return target_; }

  // The value's text: its serializer's, an enumeration's name, "" for no value.
  static std::string Serialize(const PropertyBinding& binding);
  // Reads the text into the binding (with its change callback); false when it does not read.
  static bool Deserialize(const PropertyBinding& binding, const std::string& text, const DeserializeContext& context);

 protected:
  std::vector<PropertyBinding> CollectBindings() override;

 private:
  Component* target_ = nullptr;
};

}  // namespace fp
