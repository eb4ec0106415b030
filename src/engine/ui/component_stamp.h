#pragma once
// What the UI found among an object's components, kept until the components change. Looking a
// component up by type walks every component's class tree; the layout, the canvas groups and the
// widgets ask the same objects the same questions every frame, so they keep the answer and only
// check that the object still holds the same components.
#include <cstdint>

namespace fp {

class GameObject;

namespace detail {

// The version of an object's component list (GameObject::componentsVersion). Versions are never
// reused, so an equal one means the very same components in the same order: every lookup made
// among them still holds.
class ComponentStamp {
 public:
  bool Matches(const GameObject* go) const;
  // Records the object's current components.
  void Take(const GameObject* go);
  // Forgets the record: the next Matches fails.
  void Clear() { version_ = 0; }

 private:
  uint64_t version_ = 0;  // 0: nothing recorded
};

}  // namespace detail
}  // namespace fp
