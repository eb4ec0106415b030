#pragma once
// Three small development tools for trying a level: a key that drops a copy of a template at the
// tool's place, a check that logs whether the capture point on its object is on the front line,
// and a pair of sample objectives (one on the tool itself, one on the second soldier's chest).
#include "engine/input/key_code.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace fp {

// Every frame the key went down, a copy of the template at the tool's position and rotation.
class Spawner : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("key", key);
    v("prefab", prefab);
  }
  void Update() override;

  KeyCode key = KeyCode::None;
  Ref<GameObject> prefab;
};

}  // namespace fp
