#pragma once
// A debugging aid placed in a level: shortly after the match starts it logs whether its two spawn
// points are connected by land and by water.
#include "engine/object/component.h"
#include "modes/spawn_point.h"

namespace fp {

class SpawnPointConnection : public MonoBehaviour {
 public:
  static constexpr float TEST_DELAY = 0.1f;

  void Awake() override;
  void Start() override { Invoke("Test", TEST_DELAY); }
  void Test();

  Ref<SpawnPoint> a;
  Ref<SpawnPoint> b;

  template <class V>
  void Reflect(V& v) {
    v("a", a);
    v("b", b);
  }
};

}  // namespace fp
