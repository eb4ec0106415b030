#include "weapons/damage_zone.h"

#include "actors/actor_manager.h"

namespace fp {

void DamageZone::Awake() {
  RegisterInvokable("Register", [this] { ActorManager::RegisterDamageZone(this); });
}

void DamageZone::OnEnable() { Invoke("Register", REGISTER_DELAY); }

void DamageZone::OnDisable() {
  // A registration still waiting is dropped with the zone.
  CancelInvoke("Register");
  ActorManager::DropDamageZone(this);
}

}  // namespace fp
