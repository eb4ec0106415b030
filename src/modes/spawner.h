#pragma once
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
