#pragma once
// A soldier. This holds what the game core relies on so far: its team.
#include "engine/object/component.h"

namespace fp {

class Actor : public MonoBehaviour {
 public:
  // -1 for a spectator's actor.
  virtual void SetTeam(int newTeam) { team = newTeam; }
  int team = 0;

  template <class V>
  void Reflect(V& v) {
    v("team", team);
  }
};

}  // namespace fp
