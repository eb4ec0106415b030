#pragma once
// What the UI found among an object's components, kept until the components change. Looking a
// component up by type walks every component's class tree; the layout, the canvas groups and the
// widgets ask the same objects the same questions every frame, so they keep the answer and only
// check that the object still holds the same components.
#include <vector>

namespace fp {

class GameObject;

namespace detail {

// The instance ids of an object's components, in order. Ids are never reused, so an equal list
// means the very same components in the same order: every lookup made among them still holds.
class ComponentStamp {
 public:
  bool Matches(const GameObject* go) const;
  // Records the object's current components.
  void Take(const GameObject* go);
  // Forgets the record: the next Matches fails.
  void Clear() { ids_.clear(); valid_ = false; }

 private:
  std::vector<int> ids_;
  bool valid_ = false;
};

}  // namespace detail
}  // namespace fp
