/*
 * Copies fixed targets into the ActorIk found at start.
 */
#include "actors/force_ik.h"

#include "engine/object/game_object.h"

namespace fp {

void ForceIk::Start() {
  actorIk = GetComponent<ActorIk>();
  ActorIk* ik = actorIk.get();
  if (!ik) return;
  ik->handTargetL = ikTargetL;
  ik->handTargetR = ikTargetR;
  // A hand without a target has its IK switched off.
  ik->SetHandIkEnabled(static_cast<bool>(ikTargetL), static_cast<bool>(ikTargetR));
}

void ForceIk::Update() {
  ActorIk* ik = actorIk.get();
  Transform* look = lookTarget.get();
  if (!ik || !look) return;
  // Copied every frame so the aim follows a moving target.
  ik->aimPoint = look->position();
  ik->weight = 1.0f;
  ik->turnBody = false;
}

}  // namespace fp
