#pragma once
// PLACEHOLDER game mode, used until the real game modes exist: at the match start it gives every
// spawn point its level-set owner and spawns the player's actor and the match's bots in two lines
// facing each other on the ground: the registry's bots (team split, names, skins and rolled
// loadouts) when the registry has bot templates, else `botsPerTeam` bots of each side from
// `botPrefabs`, and groups each side's bots into squads of `squadSize`; it prints the number of
// soldiers per team; once the match has started it counts frames, prints the squads with their
// orders and then declares
// `winningTeam` the winner and ends the match as the victory screen would. Until squads carry
// out their orders it sends each bot to a capture point and tells at the end how far the bots
// walked; and until squads board vehicles, every second a free bot near an empty vehicle gets
// in, and a bot at the wheel or the controls with nowhere to go drives or flies to a capture
// point. A dead player who deployed from the loadout screen respawns at the chosen spawn point of
// the player's team, with the screen's loadout.
#include <vector>

#include "core/timed_action.h"
#include "engine/object/game_object.h"
#include "modes/game_mode_base.h"

namespace fp {

class AiActorController;
class CapturePoint;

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
  // Until squads take orders: every bot walks to the nearest capture point its team does not
  // own (none: stays). Returns the number of bots sent.
  static int SendBotsToCapturePoints();
  // The bot heads for the nearest capture point its team does not own; returns it (or none).
  static CapturePoint* SendToCapturePoint(AiActorController* bot);
  // The stand-in vehicle crews: boarding near bots, destinations for idle drivers.
  static void CrewVehicles();
  static constexpr float VEHICLE_CREW_RANGE = 60.0f;
  static constexpr int VEHICLE_CREW_INTERVAL_FRAMES = 60;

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
  // Prints each team's squads and the order each holds.
  void PrintSquads();
  // Where each sent bot started, to tell how far the bots walked when the match ends.
  std::vector<std::pair<Ref<Actor>, Vector3>> sentFrom_;
  TimedAction respawnWaveAction{1.0f};
  bool started_ = false;
  bool ended_ = false;
  int frames_ = 0;
  int crewFrames_ = 0;
};

}  // namespace fp
