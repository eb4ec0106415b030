#pragma once
// The registry of component types by name: documents, templates and the map editor make
// components by name and reach their reflected fields through it.
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <memory>
#include <vector>

#include "engine/object/reflect.h"
#include "engine/object/transform.h"

namespace fp {

struct ComponentType {
  std::string name;
  std::type_index type;
  const TypeOps* ops;                 // record operations: visits the reflected fields
  // Adds a default-constructed component to an object. For a transform type it hands back the
  // object's own transform when that is of the type, and null otherwise.
  Component* (*add)(GameObject& go);
  // Transform types only (else null): a new transform of the type, for an object built around it.
  std::unique_ptr<Transform> (*makeTransform)() = nullptr;
};

class ComponentRegistry {
 public:
  // Registers T under `name` (e.g. "Health"); registering the same type again is harmless.
  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered by name");
    if constexpr (std::is_base_of_v<Transform, T>) {
      Add(ComponentType{std::move(name), std::type_index(typeid(T)), &OpsOf<T>(),
                        [](GameObject& go) -> Component* { return dynamic_cast<T*>(go.transform()); },
                        []() -> std::unique_ptr<Transform> {
                          auto t = std::make_unique<T>();
                          t->SetCloner([](const Component& src) -> std::unique_ptr<Component> {
                            return std::make_unique<T>(static_cast<const T&>(src));
                          });
                          return t;
                        }});
    } else {
      Add(ComponentType{std::move(name), std::type_index(typeid(T)), &OpsOf<T>(),
                        [](GameObject& go) -> Component* { return go.AddComponent<T>(); }});
    }
  }
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const std::type_info& type);
  // The registered type of a component (its most derived type), or null.
  static const ComponentType* Find(const Component& c) { return Find(typeid(c)); }
  static std::vector<const ComponentType*> All();
  // Registers the engine's own object types (Transform); each engine library registers its
  // components from its own start-up function the same way.
  static void RegisterCoreComponents();

  // Visits the reflected fields of a component; false when its type is not registered.
  static bool VisitFields(Component& c, FieldVisitor& v);

 private:
  static void Add(ComponentType type);
};

}  // namespace fp
