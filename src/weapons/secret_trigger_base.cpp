/*
 * Runs the finds hidden in a level. A collider on the player layer calls the subclass's Give, then
 * the object switches off so it can't fire twice; Announce shows the find and equips it.
 */
#include "weapons/secret_trigger_base.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/physics/collider.h"
#include "frontend/overlay_ui.h"
#include "weapons/hidden_weapon_pickup.h"
#include "weapons/secret_weapon_trigger.h"

namespace fp {

void SecretTriggerBase::Start() {
  // Team -1 hides the whole parent, along with anything else under it; a trigger without a parent
  // stays active.
  if (GameManager::PlayerTeam() == -1)
    if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void SecretTriggerBase::OnTriggerEnter(Collider* other) {
  if (!other || other->gameObject()->layer() != PLAYER_LAYER) return;
  Give();
  gameObject()->SetActive(false);
}

void SecretTriggerBase::Announce(const std::shared_ptr<WeaponEntry>& found, const char* colorTag) {
  OverlayUi::ShowOverlayText(std::string("YOU FOUND THE ") + colorTag + found->name + "</color>", OVERLAY_TIME);
  ActorManager* registry = ActorManager::instance.get();
  if (Actor* player = registry ? registry->player.get() : nullptr) player->EquipNewWeaponEntry(found, autoEquipSlot, true);
}

void SecretWeaponTrigger::Start() {
  SecretTriggerBase::Start();
  entry = ResolveEntry();
}

void HiddenWeaponPickup::Start() {
  SecretTriggerBase::Start();
  if (!entry) return;
  // A weapon of this name already in the catalogue leaves nothing to find, so the pickup hides.
  for (const auto& e : WeaponManager::allWeapons)
    if (e && e->name == entry->name) {
      gameObject()->SetActive(false);
      return;
    }
}

}  // namespace fp
