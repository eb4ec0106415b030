#pragma once
// The equipment of both teams of a match: team 0 (TEAM_EAGLE) and team 1 (TEAM_VORN).
#include <array>

#include "core/team_info.h"

namespace fp {

class GameInfoContainer {
 public:
  static constexpr int TEAM_EAGLE = 0;
  static constexpr int TEAM_VORN = 1;

  // Two empty teams.
  GameInfoContainer() = default;
  GameInfoContainer(TeamInfo eagle, TeamInfo vorn) : team{std::move(eagle), std::move(vorn)} {}

  // Two TeamInfo::Default() records.
  static GameInfoContainer Default();

  void LoadOfficial();
  void AdditiveLoadSingleMod(const ModInformation& mod);

  std::array<TeamInfo, 2> team;
};

}  // namespace fp
