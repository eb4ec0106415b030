#pragma once
// The records a scripted game mode hands to its script's hooks; scripts read and write their
// fields (all but `difficulty`), and the mode reads them back after the hook.
#include <vector>

namespace fp {

class GameModeParameters;

struct SgmModifyRulesArgs {
  bool noVehicles = false;
  bool noTurrets = false;
  int playerTeam = 0;
  bool nightMode = false;
  float balance = 0.5f;
  bool spawnDeadActors = false;  // false unless the script sets it
  int difficulty = 0;            // the difficulty option when the record was made; read-only
  // noVehicles, noTurrets, playerTeam, nightMode and balance, from and to the match parameters.
  void CopyFrom(const GameModeParameters& p);
  void CopyTo(GameModeParameters& p) const;
};

}  // namespace fp
