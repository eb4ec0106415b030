#pragma once
// The stranded saucer of the coastline map: kicking it switches the activator's objects, marks the
// UFO event as triggered for the rest of the program run, and (when no hostile UFO is in the scene)
// brings one 15 s later. The switcher shows one of two objects by whether the event was triggered.
#include "engine/runtime/routine.h"
#include "core/kick_activator.h"

namespace fp {

class StrandedUfo : public LevelSystem::KickActivator {
 public:
  static constexpr float ATTACK_DELAY = 15.0f;
  void Trigger() override;
  // Waits ATTACK_DELAY (scaled) seconds, then has the game manager create the hostile UFO.
  Routine Attack();
};

}  // namespace fp
