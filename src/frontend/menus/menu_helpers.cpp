/*
 * Lets menu pages skip null checks: an empty reference is ignored, and a team index outside the
 * stored list gives null instead of an invalid element.
 */
#include "frontend/menus/menu_helpers.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"

namespace fp {

void SetActiveIfAny(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

TeamInfo* TeamEquipment(int team) {
  GameManager* gm = GameManager::instance.get();
  if (!gm || team < 0 || team >= static_cast<int>(gm->session.teamInfo.team.size())) return nullptr;
  return &gm->session.teamInfo.team[static_cast<size_t>(team)];
}

}  // namespace fp
