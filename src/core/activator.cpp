/*
 * Switches two groups of scene objects, skipping references that resolve to null.
 */
#include "core/activator.h"

namespace fp::LevelSystem {

void Activator::Trigger() {
  for (const Ref<GameObject>& go : objectsToActivate)
    if (GameObject* g = go.get()) g->SetActive(true);
  // Runs second, so an object listed in both groups ends up inactive.
  for (const Ref<GameObject>& go : objectsToDeactivate)
    if (GameObject* g = go.get()) g->SetActive(false);
}

}  // namespace fp::LevelSystem
