/*
 * Makes the object's Light a point light with the edited values, adding the component once and
 * reusing it afterwards.
 */
#include "editor/me_light.h"

#include "engine/render/light.h"

namespace fp {

void MeLight::Apply() {
  Light* light = gameObject()->GetComponent<Light>();
  if (!light) light = gameObject()->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = color;
  light->range = range;
  light->intensity = intensity;
}

}  // namespace fp
