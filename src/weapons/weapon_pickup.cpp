/*
 * Puts a copy of the entry's weapon under modelParent as a display model, then checks each frame
 * whether the player's actor is near enough to collect it. Start only builds the model, while
 * Update drives the handover: it calls Give, plays the sound and deactivates the object, which
 * ends the checks. Give chooses who receives the weapon, and GiveTo equips one actor and rounds
 * its ammunition.
 */
#include "weapons/weapon_pickup.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "weapons/weapon.h"
#include "core/extensions.h"

namespace fp {

// Spare 100 with magazine 30 and multiplier 1 is 3.33 magazines, so 3 and 90 rounds; spare 75 is
// 2.5, which goes to the even 2 and gives 60. Less than half a magazine gives 0. The magazine must
// not be 0, which GiveTo checks before it calls.
int WeaponPickup::RoundedSpareAmmo(int spare, int magazine, float multiplier) {
  const float magazines = multiplier * static_cast<float>(spare) / static_cast<float>(magazine);
  return static_cast<int>(std::nearbyint(magazines)) * magazine;
}

void WeaponPickup::Start() {
  Transform* parent = modelParent.get();
  GameObject* prefab = entry ? entry->prefab.get() : nullptr;
  if (!parent || !prefab) return;
  GameObject* copy = Instantiate(prefab, parent, false);
  Transform* t = copy->transform();
  t->SetLocalPosition(Vector3());
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale(Vector3(1, 1, 1));
  if (Weapon* weapon = copy->GetComponent<Weapon>()) {
    weapon->CullFpsObjects();
    if (Transform* third = weapon->thirdPersonTransform.get()) {
      third->SetLocalPosition(Vector3());
      third->SetLocalEulerAngles(weapon->thirdPersonRotation);
      third->SetLocalScale(Vector3(1, 1, 1) * weapon->thirdPersonScale);
    }
    // The weapon component goes only after its third-person settings have been read; the model is
    // there to be looked at.
    Destroy(weapon);
  }
  copy->SetActive(true);
  if (!blueprintMaterial) return;
  for (Renderer* r : parent->gameObject()->GetComponentsInChildren<Renderer>(true))
    r->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(std::max<size_t>(r->sharedMaterials().size(), 1), blueprintMaterial));
}

void WeaponPickup::Update() {
  ActorManager* registry = ActorManager::instance.get();
  Actor* p = registry ? registry->player.get() : nullptr;
  if (!p) return;
  const Vector3 here = transform()->position();
  const Vector3 there = p->Position();
  // Height has its own, larger limit: a player 0.8 away and 1.5 higher collects the weapon, one
  // 2.5 higher does not.
  if (Extensions::HorizontalDistance(here, there) < REACH_HORIZONTAL && std::fabs(here.y - there.y) < REACH_VERTICAL) {
    Give();
    if (AudioSource* a = audio.get()) a->Play();
    gameObject()->SetActive(false);
  }
}

void WeaponPickup::Give() {
  ActorManager* registry = ActorManager::instance.get();
  Actor* player = registry ? registry->player.get() : nullptr;
  if (!player) return;
  ActorController* c = player->controller.get();
  // Without a controller or a squad the player alone gets the weapon, even when affectSquadmates
  // is set.
  Squad* squad = affectSquadmates && c ? c->GetSquad() : nullptr;
  if (!squad) {
    GiveTo(player);
    return;
  }
  // The loop runs over a copy, so a change to the squad's list during equipping cannot invalidate
  // it.
  const std::vector<Ref<ActorController>> members = squad->members;
  for (const Ref<ActorController>& member : members)
    if (ActorController* mc = member.get())
      if (Actor* a = mc->actor.get()) GiveTo(a);
}

Weapon* WeaponPickup::GiveTo(Actor* actor) {
  if (!actor || !entry) return nullptr;
  Weapon* weapon = actor->EquipNewWeaponEntry(entry, slot, autoEquip);
  if (!weapon) return nullptr;
  WeaponConfiguration& config = weapon->configuration;
  // A weapon with no magazine or no spare keeps its numbers, and the division in RoundedSpareAmmo
  // never meets a zero.
  if (config.spareAmmo >= 1 && config.ammo >= 1) {
    // The configured spare is the resupply cap; the carried spare follows it so the display and
    // the cap agree from the pickup on.
    config.spareAmmo = RoundedSpareAmmo(config.spareAmmo, config.ammo, spareAmmoMultiplier);
    weapon->spareAmmo = config.spareAmmo;
    if (!actor->aiControlled) actor->AmmoChanged();
  }
  return weapon;
}

}  // namespace fp
