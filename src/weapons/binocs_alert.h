#pragma once
// Sighting components on weapon templates: the laser sight (a beam and a dot where it meets
// something, on while its user is alert and not sprinting), the rangefinder read-out (sampled a
// few times a second) and the fading marker of the binoculars.
#include <memory>
#include <string>

#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "weapons/weapon.h"

namespace fp {

class BinocsAlert : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("color", color);
  }
  void Start() override;
  void Update() override;

  Color color = Color::white();
  TimedAction lifeAction{1.3f};
  std::shared_ptr<Material> material;
};

}  // namespace fp
