#pragma once
// The registry of component types by name: documents, templates and the map editor make
// components by name and reach their reflected fields through it.
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/object/reflect.h"

namespace fp {

struct ComponentType {
  std::string name;
  std::type_index type;
  const TypeOps* ops;                 // record operations: visits the reflected fields
  Component* (*add)(GameObject& go);  // adds a default-constructed component to an object
};

class ComponentRegistry {
 public:
  // Registers T under `name` (e.g. "Health"); registering the same type again is harmless.
  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered by name");
    Add(ComponentType{std::move(name), std::type_index(typeid(T)), &OpsOf<T>(),
                      [](GameObject& go) -> Component* { return go.AddComponent<T>(); }});
  }
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const std::type_info& type);
  // The registered type of a component (its most derived type), or null.
  static const ComponentType* Find(const Component& c) { return Find(typeid(c)); }
  static std::vector<const ComponentType*> All();

  // Visits the reflected fields of a component; false when its type is not registered.
  static bool VisitFields(Component& c, FieldVisitor& v);

 private:
  static void Add(ComponentType type);
};

}  // namespace fp
