#include "world/death_collider.h"

#include <algorithm>

#include "actors/hitbox.h"
#include "actors/hurtable.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"

namespace fp {

void DeathCollider::Awake() {
  if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
  // A trigger without a body meets only bodies; the soldiers' hitboxes have none, so the zone
  // carries a kinematic body of its own to meet them.
  if (!GetComponent<Rigidbody>()) {
    Rigidbody* body = gameObject()->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
}

void DeathCollider::Start() { hitboxLayer = Hitbox::LAYER; }

void DeathCollider::Update() { Rearm(false); }
void DeathCollider::FixedUpdate() { Rearm(false); }

// The owners it hurt get their flag back once their delay has passed, and when the zone goes
// away before that.
void DeathCollider::Rearm(bool all) {
  const float now = Time::time();
  std::erase_if(pending_, [&](const Pending& p) {
    if (!all && p.at > now) return false;
    if (Hurtable* h = p.owner.get()) h->canHurtByMagma = true;
    return true;
  });
}

void DeathCollider::OnDestroy() { Rearm(true); }

void DeathCollider::OnTriggerStay(Collider* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  if (!go || (go->layer() != hitboxLayer && go->layer() != RAGDOLL_LAYER)) return;
  Hitbox* hitbox = go->GetComponent<Hitbox>();
  Hurtable* owner = hitbox ? hitbox->parent.get() : nullptr;
  if (!owner || !owner->canHurtByMagma) return;
  owner->canHurtByMagma = false;
  pending_.push_back({Ref<Hurtable>(owner), Time::time() + REARM_DELAY});
  owner->Damage(nullptr, DAMAGE, 0.0f, false, true, go->transform()->position(), Vector3(0, 5, 0), Vector3(0, 5, 0));
}

}  // namespace fp
