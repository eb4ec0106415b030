#include "weapons/binocs_alert.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "weapons/projectile.h"

namespace fp {

// ---- BinocsAlert --------------------------------------------------------------------------------

void BinocsAlert::Start() {
  lifeAction.Start();
  if (Renderer* r = GetComponentInChildren<Renderer>(true)) material = r->sharedMaterial();
}

void BinocsAlert::Update() {
  // Full colour for the first half of its life, fading to black over the second half.
  if (material) material->SetColor("_TintColor", Color::Lerp(Color::black(), color, 2.0f - 2.0f * lifeAction.Ratio()));
  if (lifeAction.TrueDone()) Destroy(gameObject());
}

}  // namespace fp
