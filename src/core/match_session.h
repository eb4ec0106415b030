#pragma once
// The match session: what one match is started with, as one value. The game manager holds the
// current one, StartLevel hands a new one on through the loading screen, and StartGame starts the
// match from it: the mode parameters, the two teams' equipment, the map entry and the flags of the
// campaign, the zombie and insect variants and a pending restart.
#include "core/game_info_container.h"
#include "core/game_mode_parameters.h"
#include "core/map_entry.h"
#include "core/serialized_game_info.h"

namespace fp {

struct MatchSession {
  GameModeParameters gameModeParameters;
  // Set once a match was started with these parameters (the set-up page then restores its widgets
  // from them instead of its defaults).
  bool hasNonDefaultGameModeParameters = false;
  // Both teams' equipment.
  GameInfoContainer teamInfo;
  // The map the match runs on (the last one started).
  MapEntry lastMapEntry;
  bool isPlayingCampaign = false;
  // The map entry's variants: the red team as zombies (or insects), harder or not.
  bool isZombieMode = false, isDifficultZombieMode = false, isChongziMode = false, isDifficultChongziMode = false;
  // The next menu visit starts the same match again.
  bool restartPending = false;
  // The mutators chosen for the match with their field values, taken when the level starts; none
  // for a match started without StartLevel, which then spawns the mutators enabled at its start.
  std::optional<std::vector<SerializedMutatorInfo>> mutators;
};

}  // namespace fp
