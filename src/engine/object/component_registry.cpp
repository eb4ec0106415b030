/*
 * Keeps one table of component types for the whole program, searched by name or by C++ type.
 * Register<T> in the header builds a record of functions for T and passes it to Add; field visits
 * and the re-pointing of references after a copy then work through that record's operations.
 */
#include "engine/object/component_registry.h"

#include <memory>
#include <unordered_map>

#include "engine/runtime/log.h"

namespace fp {

namespace detail {
void SetReferenceRemapHook(void (*hook)(Component&, const ObjectRemap&));
}

namespace {

struct Registry {
  // Entries are never removed, so pointers handed out stay valid.
  std::vector<std::unique_ptr<ComponentType>> types;
  // Several names may lead to one record, whose own name stays the first one registered.
  std::unordered_map<std::string, ComponentType*> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};

// Made at the first call, so registration does not depend on the order in which static objects are
// initialised.
Registry& R() {
  static Registry r;
  return r;
}

// Re-points every reference field of a copied component that targets an object of the copied
// hierarchy to that object's copy; references to anything outside stay as they are.
void RemapComponentReferences(Component& c, const ObjectRemap& remap) {
  // A component whose exact type is not registered is left alone, so its references keep their old
  // targets.
  const ComponentType* type = ComponentRegistry::Find(c);
  if (!type) return;
  ForEachRef(
      &c, *type->ops,
      [](void* ref, const TypeOps& ops, void* user) {
        const auto& map = *static_cast<const ObjectRemap*>(user);
        if (Object* to = map.Find(ops.getRef(ref))) ops.setRef(ref, to);
      },
      const_cast<ObjectRemap*>(&remap));
}

}  // namespace

void ComponentRegistry::Add(ComponentType type) {
  auto& r = R();
  detail::SetReferenceRemapHook(&RemapComponentReferences);
  // The type is looked up first: T added as "Health" and then as "Life" keeps one record, named
  // "Health", found under both names.
  auto existing = r.byType.find(type.type);
  if (existing != r.byType.end()) {
    if (existing->second->name != type.name)
      Log::Warning("Component type '" + existing->second->name + "' registered again as '" + type.name +
                   "'; both names now make it");
    r.byName[type.name] = existing->second;
    return;
  }
  auto byName = r.byName.find(type.name);
  if (byName != r.byName.end()) {
    // The refused type is not entered by type either, so its fields cannot be visited.
    Log::Error("Component name '" + type.name + "' is already used by another type; the second is not registered");
    return;
  }
  r.types.push_back(std::make_unique<ComponentType>(std::move(type)));
  // The argument has been moved from by now, so name and type are read from the stored record.
  ComponentType* t = r.types.back().get();
  r.byName[t->name] = t;
  r.byType.emplace(t->type, t);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto it = R().byName.find(std::string(name));
  return it == R().byName.end() ? nullptr : it->second;
}

// Matches the exact type only; a class derived from a registered one is not found.
const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
  auto it = R().byType.find(std::type_index(type));
  return it == R().byType.end() ? nullptr : it->second;
}

// Lists the types in order of registration, each once, however many names it has.
std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& t : R().types) out.push_back(t.get());
  return out;
}

void ComponentRegistry::RegisterCoreComponents() { Register<Transform>("Transform"); }

bool ComponentRegistry::VisitFields(Component& c, FieldVisitor& v) {
  const ComponentType* type = Find(c);
  if (!type) return false;
  type->ops->visit(&c, v);
  return true;
}

}  // namespace fp
