#pragma once
// A first-in first-out pool of scene objects. It does not know templates: any object recycled
// into it can be handed out by the next Alloc, whatever template that call passes.
#include <deque>

#include "engine/object/game_object.h"

namespace fp {

class GameOjbectPoolLite {
 public:
  explicit GameOjbectPoolLite(int size = 10) : size(size) {}

  // The oldest live recycled object, or a new copy of the template when none is left; activated.
  // Null template: null, and nothing changes.
  GameObject* Alloc(const GameObject* prefab);
  // Deactivates the object and queues it, or destroys it once more than `size` are queued (so a
  // full pool holds size + 1 objects).
  void Recycle(GameObject* obj);
  // Empties the queue, destroying every object in it that still exists.
  void Clean();

  int size;
  std::deque<Ref<GameObject>> queue;
};

}  // namespace fp
