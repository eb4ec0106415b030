#include "modes/stranded_ufo.h"

#include "core/game_manager.h"
#include "engine/scene/find_objects.h"
#include "modes/ufo.h"

namespace fp {

void StrandedUfo::Trigger() {
  KickActivator::Trigger();
  GameManager::triggeredUfo = true;
  // Each kick while no UFO exists starts its own attack.
  if (!FindObjectOfType<Ufo>()) StartRoutine(Attack());
}

Routine StrandedUfo::Attack() {
  co_await Wait::Seconds(ATTACK_DELAY);
  if (GameManager* gm = GameManager::instance.get()) gm->UfoAttack();
}

}  // namespace fp
