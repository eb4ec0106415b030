#pragma once
// Inline members of GameObject that need Transform complete; included at the end of transform.h.
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

template <class Fn>
bool GameObject::VisitDepthFirst(Fn&& fn) const {
  if (fn(this)) return true;
  for (Transform* child : transform_->children())
    if (child->gameObject()->VisitDepthFirst(fn)) return true;
  return false;
}

inline GameObject* GameObject::Parent() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

template <class T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  if (!component) return nullptr;
  const GameObject* go = component->gameObject();
  // Find the index of the component in its object so the copy's matching one is returned.
  size_t index = 0;
  for (; index < go->components().size(); ++index)
    if (go->components()[index].get() == component) break;
  GameObject* copy = Instantiate(go, position, rotation, parent);
  if (!copy || index >= copy->components().size()) return nullptr;
  return dynamic_cast<T*>(copy->components()[index].get());
}

}  // namespace fp
