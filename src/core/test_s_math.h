#pragma once
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

// Every frame: the segment from this object to `end`, and from `probe` to the point of that
// segment closest to it (kept in `closest`, for the debug lines).
class TestSMath : public MonoBehaviour {
 public:
  Ref<Transform> end;
  Ref<Transform> probe;
  Vector3 closest;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("end", end);
    v("probe", probe);
  }
};

}  // namespace fp
