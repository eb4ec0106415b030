#pragma once
// The headless match's progress report: once per simulated minute a line with the time, the
// score (a point match's points, or domination's battalions and round bars), the flags each side holds, the deaths in that minute, each side's squads grouped by the
// order they hold, how many squad members' orders target a capture point (a point that can be
// taken), and the vehicles in use (the ones with a driver). Bench scripts read these lines.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/object/object.h"

namespace fp {
class GameModeBase;
}

namespace fp::app {

class MatchReport {
 public:
  // Listens to the deaths of the match; call once before the match starts.
  void Attach();
  // Call once a frame: prints the minute's line when the match has passed a whole minute.
  void Frame();
  // The line for the minute that just ended (also used by tests).
  std::string MinuteLine(int minute) const;
  // While content mods are loaded: their weapons in the bots' lists, those bots carry and the
  // vehicles of theirs that bots drove since the match began.
  std::string ModContentLine() const;
  // Remembers the content mods' vehicles that a bot drives now.
  void NoteModVehiclesDriven();
  int deathsThisMinute = 0;
  int deathsInMatch = 0;

 private:
  Ref<GameModeBase> mode_;
  int minutesReported_ = 0;
  std::map<const void*, std::set<std::string>> drivenModVehicles_;  // per mod, since the match began
};

}  // namespace fp::app
