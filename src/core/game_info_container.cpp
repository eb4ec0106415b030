/*
 * Fills both teams' equipment records by handing each load to the two in turn.
 */
#include "core/game_info_container.h"

#include "engine/runtime/log.h"
#include "mods/mod_information.h"

namespace fp {

GameInfoContainer GameInfoContainer::Default() { return GameInfoContainer(TeamInfo::Default(), TeamInfo::Default()); }

void GameInfoContainer::LoadOfficial() {
  Log::Info("Load official team info");
  for (TeamInfo& t : team) t.LoadOfficial();
}

void GameInfoContainer::AdditiveLoadSingleMod(const ModInformation& mod) {
  Log::Info("Load mod team info: " + mod.title);
  // The index passed along is 0 for TEAM_EAGLE and 1 for TEAM_VORN.
  for (int i = 0; i < 2; ++i) team[static_cast<size_t>(i)].AdditiveLoadSingleMod(mod, i);
}

}  // namespace fp
