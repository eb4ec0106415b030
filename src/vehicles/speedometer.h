#pragma once
// A speed read-out: the forward speed of `target` in its own axes times `multiplier` (3.6: km/h
// from m/s), without sign, truncated towards zero, into the text beside it.
#include <string>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Rigidbody;
class Text;

class Speedometer : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("multiplier", multiplier);
  }

  void Awake() override;
  void Update() override;

  static std::string SpeedText(float forwardSpeed, float multiplier);

  Ref<Rigidbody> target;
  float multiplier = 3.6f;
  Ref<Text> text;
};

}  // namespace fp
