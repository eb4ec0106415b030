/*
 * Ties a minimap marker to one actor. SetActor stores the actor, tints the marker and, for the
 * player, creates the sight cone; the overrides then read position, heading and visibility from
 * that actor whenever they are called. With no actor they fall back to the origin, heading 0 and
 * hidden.
 */
#include "frontend/actor_blip.h"

#include <typeinfo>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "ai/forced_ai_target.h"
#include "ai/squad.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/math/euler_yaw.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "player/fps_actor_controller.h"

namespace fp {

namespace {
bool OnPlayerSquad(Actor* a) {
  FpsActorController* player = FpsActorController::instance.get();
  ActorController* c = a->controller.get();
  return player && c && player->playerSquad && c->GetSquad() == player->playerSquad.get();
}
}  // namespace

void ActorBlip::SetActor(Actor* a, bool isPlayer) {
  // typeid compares the exact dynamic type, so a class derived from ForcedAiTarget would still get
  // a marker. The marker is disabled before any actor is stored.
  if (!a || typeid(*a) == typeid(ForcedAiTarget)) {
    SetEnabled(false);
    return;
  }
  actor = a;
  if (RawImage* image = blipImage.get())
    image->SetColor(Color::Lerp(ColorScheme::TeamColor(a->team), Color::white(), OnPlayerSquad(a) ? 0.8f : 0.2f));
  isPlayerBlip = isPlayer;
  alwaysUpdate = isPlayer;
  if (isPlayer && sightConePrefab) {
    GameObject* cone = Instantiate(sightConePrefab.get(), transform(), false);
    if (cone) {
      cone->SetActive(true);
      // Anchoring to the centre with a zero offset puts the cone in the middle of the marker.
      if (auto* rt = dynamic_cast<RectTransform*>(cone->transform())) {
        rt->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        rt->SetAnchoredPosition(Vector2());
      }
      sightCone = cone->GetComponent<RawImage>();
    }
  }
}

Vector3 ActorBlip::GetWorldPosition() const {
  Actor* a = actor.get();
  return a ? a->transform()->position() : Vector3::zero();
}

float ActorBlip::GetHeading() const {
  Actor* a = actor.get();
  if (!a) return 0.0f;
  // The player's heading follows the active camera, not the way the soldier faces.
  if (isPlayerBlip) {
    FpsActorController* player = FpsActorController::instance.get();
    Camera* cam = player ? player->GetActiveCamera() : nullptr;
    return cam ? EulerYaw(cam->transform()->rotation()) : 0.0f;
  }
  ActorController* c = a->controller.get();
  if (!c) return 0.0f;
  const Vector3 facing = c->FacingDirection();
  // A facing vector shorter than 0.0001 has no usable direction.
  if (facing.sqrMagnitude() < 1e-8f) return 0.0f;
  return a->LookYaw(facing);
}

bool ActorBlip::ShouldShow() const {
  Actor* a = actor.get();
  if (!a || a->dead || a->IsSeated()) return false;
  if (GameManager::IsSpectating()) return true;
  return a->team == GameManager::PlayerTeam() || a->IsHighlighted();
}

void ActorBlip::LateUpdate() {
  if (isPlayerBlip)
    if (RawImage* cone = sightCone.get()) {
      Actor* a = actor.get();
      // ShouldShow is false for anyone seated, so the seated case is added here to keep the
      // player's cone visible in a vehicle.
      cone->SetEnabled((a && a->IsSeated()) || ShouldShow());
    }
  MinimapBlip::LateUpdate();
}

}  // namespace fp
