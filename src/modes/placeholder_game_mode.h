#pragma once
// PLACEHOLDER game mode, used until the real game modes exist: at the match start it gives every
// spawn point its level-set owner and spawns the player's actor and the match's bots in two lines
// facing each other on the ground: the registry's bots (team split, names, skins and rolled
// loadouts) when the registry has bot templates, else `botsPerTeam` bots of each side from
// `botPrefabs`, and groups each side's bots into squads of `squadSize`, which take their orders
// from the order manager and carry them out; it prints the number of soldiers per team and every
// capture point that changes owner; after `winAfterFrames` frames it prints the squads with their
// orders and the points' owners, and declares `winningTeam` the winner, ending the match as the
// victory screen would. A dead player who deployed from the loadout screen respawns at the chosen
// spawn point of the player's team, with the screen's loadout.
#include <vector>

#include "core/timed_action.h"
#include "engine/object/game_object.h"
#include "modes/game_mode_base.h"

namespace fp {

class SpawnPoint;

class PlaceholderGameMode : public GameModeBase {
 public:
  void StartGame() override;

  // Spawns `perTeam` soldiers of each side from its template in a line across the map, team 0
  // at z = -lineDistance facing +z, team 1 at +lineDistance facing -z, each on the level ground
  // under its place; registers each with the actor registry. Returns them, team 0 first.
  static std::vector<Actor*> SpawnSoldierLines(const std::vector<Ref<GameObject>>& prefabs, int perTeam,
                                               float lineDistance);
  // Places already made soldiers of each team (index = team) in the two lines and spawns them.
  static void SpawnInLines(const std::vector<std::vector<Actor*>>& teams, float lineDistance);
  void Update() override;
  // Until the respawn waves exist: every respawn interval (the match's respawn time, 1 to 120 s)
  // a dead player who asked to spawn comes back at the spawn point its controller selected.
  // True when the player was spawned.
  bool RespawnPlayer();
  static float RespawnInterval();
  // Prints the new owner of a point taken during the match.
  void CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) override;
  // Capture point owner changes since the match started (the level layout not counted).
  int captureChanges = 0;

  // Below 0: no side ever wins (the window's endless match).
  int winAfterFrames = 60;
  int winningTeam = 0;
  int botsPerTeam = 4;
  // Bots per squad.
  int squadSize = 4;
  // The bot template of team 0 and of team 1 (missing or none: no bots of that side).
  std::vector<Ref<GameObject>> botPrefabs;
  // Distance of each side's line from the middle of the map, metres.
  float lineDistance = 12.0f;

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("winAfterFrames", winAfterFrames);
    v("winningTeam", winningTeam);
    v("botsPerTeam", botsPerTeam);
    v("squadSize", squadSize);
    v("botPrefabs", botPrefabs);
    v("lineDistance", lineDistance);
  }

 private:
  void SpawnSoldiers();
  // Prints each team's squads and the order each holds, and the capture points' owners.
  void PrintSquads();
  TimedAction respawnWaveAction{1.0f};
  // Bots that come into the match at their spawn point on the first frame.
  std::vector<std::pair<Ref<Actor>, Ref<SpawnPoint>>> pendingSpawns_;
  bool started_ = false;
  bool ended_ = false;
  int frames_ = 0;
};

}  // namespace fp
