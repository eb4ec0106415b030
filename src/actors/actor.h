#pragma once
// A soldier. This holds what the game core relies on so far: its team.
#include "engine/object/component.h"

namespace fp {

class Actor : public MonoBehaviour {
 public:
  // -1 for a spectator's actor.
  virtual void SetTeam(int newTeam) { team = newTeam; }
  int team = 0;
  // Driven by the AI (false for the player's actor).
  bool aiControlled = false;
  // The ammunition of a held weapon changed (the HUD follows the player's).
  virtual void AmmoChanged() {}
};

}  // namespace fp
