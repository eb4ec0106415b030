#pragma once
// The mode for trying a map with the player and one bot: every spawn point belongs to the
// player's team, and the bot respawns only together with the player, at his spawn point and in
// his squad.
#include <vector>

#include "modes/game_mode_base.h"

namespace fp {

class TestMode : public GameModeBase {
 public:
  // The first frame hands every spawn point to the player's team.
  void Start() override;
  // Every frame the dead of both teams (dead longer than 6 s) are sent to SpawnActorList.
  void Update() override;
  // The base start, then one bot for team 0 and none for team 1.
  void StartGame() override;
  // The base, then the player's team's dead spawn at once.
  void PlayerAcceptedLoadoutFirstTime() override;
  // The player among `actors` spawns at his selected spawn point; the others spawn there too and
  // join his squad. Nothing spawns without the player's spawn point.
  void SpawnActorList(std::vector<Actor*> actors, int team) override;
  void OnSurrender() override;
};

}  // namespace fp
