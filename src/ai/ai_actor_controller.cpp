#include "ai/ai_actor_controller.h"

#include "actors/actor.h"
#include "ai/squad.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"

namespace fp {

Vector3 AiActorController::LookDirection(const Vector3& point) const {
  Vector3 from = actor ? actor->transform()->position() : transform()->position();
  Vector3 d = point - from;
  return d.sqrMagnitude() > 0.0f ? d.normalized() : facingDirection;
}

}  // namespace fp

namespace fp {

bool AiActorController::CanSeeActorFOV(const Actor* other) const {
  if (!other) return false;
  if (other->IsHighlighted()) return true;
  Vector3 from = actor ? actor->Position() : transform()->position();
  Vector3 d = other->Position() - from;
  if (d.sqrMagnitude() <= 0.0f) return true;
  return Vector3::Angle(facingDirection, d) <= fieldOfView * 0.5f;
}

bool AiActorController::CanSeeActorFog(const Actor*, float) const {
  return spottingChance >= 1.0f || Random::value() < spottingChance;
}

bool AiActorController::HasTarget() const { return target && !target->dead; }

const AiActorController::FocusDistance& AiActorController::FocusDistanceFor(FocusType type) const {
  switch (type) {
    case FocusType::Vehicle: return vehicleFocusDistance;
    case FocusType::HugeVehicle: return hugeVehicleFocusDistance;
    default: return infantryFocusDistance;
  }
}

}  // namespace fp

namespace fp {

Squad* AiActorController::GetSquad() { return squad.get(); }

void AiActorController::ChangeToSquad(Squad* newSquad) { squad = newSquad; }

void AiActorController::OnDroppedFromSquad() { squad.reset(); }

void AiActorController::CreateRougeSquad() { Squad::Create({this}); }

}  // namespace fp
