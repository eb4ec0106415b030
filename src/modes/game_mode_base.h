#pragma once
// The running game mode of a match. The game manager drives it through these virtuals, which are
// empty here but for the spawn loadout; a game mode overrides them (today only the placeholder
// mode does).
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "modes/game_mode_parameters.h"

namespace fp {

class Actor;
class CapturePoint;
class Order;
class SpawnPoint;
class Squad;
struct LoadoutSetRef;

class GameModeBase : public SingletonComponent<GameModeBase, SingletonRule::LastWins> {
 public:
  // The running game mode (set when its template is instantiated), or none.

  // The player's team gives up (the pause menu's surrender in a campaign); empty here.
  virtual void OnSurrender() {}
  // Once at match start, after the player's actor was spawned: the level layout, the AI actors
  // and squads. The caller catches and logs an exception from it.
  virtual void StartGame() {}
  // After the order manager started: the mode's default orders (every kind at every point). The
  // caller catches and logs.
  virtual void SetupOrders();
  // The first time the player closes the loadout screen: starts the respawn waves.
  virtual void PlayerAcceptedLoadoutFirstTime() {}
  // Told after every death (silent true for a silent kill).
  virtual void ActorDied(Actor* actor, const Vector3& position, bool silent) {
    (void)actor;
    (void)position;
    (void)silent;
  }

  // A capture point changed owner (`initial` for the layout at match start).
  virtual void CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) {
    (void)point;
    (void)previousOwner;
    (void)initial;
  }

  // The priority an order is chosen by, given its priority before the mode's say.
  virtual int ModifyOrderPriority(const Order* order, int priority) {
    (void)order;
    return priority;
  }
  // Whole seconds until the player respawns, and whether the respawn countdown shows them.
  virtual int TimeToPlayerRespawn() { return 0; }
  virtual bool ShowRemainingTimeToPlayerSpawn() { return true; }

  // The loadout an actor spawns with when its spawner names none: its controller's loadout (the
  // player's chosen one; none for a bot, which rolls its own).
  virtual const LoadoutSetRef* GetLoadout(Actor* actor);

  // The AI-controlled actors of the list, in order, cut into squads of `squadSize` (the last one
  // smaller), each set out from `point` without an order, vehicle or delay, in a random formation.
  static std::vector<Squad*> CreateAiSquads(const std::vector<Actor*>& actors, int squadSize, SpawnPoint* point);

  // The mode's HUD canvas, enabled by the game manager exactly while the HUD is on.
  Ref<Behaviour> canvas;
  // The kind of mode (set on the template) and its name on the set-up pages.
  GameModeType gameModeType = GameModeType::PointMatch;
  std::string gameModeName = "NEW GAME MODE";
  // Whether the player respawns through the standard countdown (the special modes turn it off).
  bool allowDefaultRespawn = true;

  template <class V>
  void Reflect(V& v) {
    v("canvas", canvas);
    v("gameModeType", gameModeType);
    v("gameModeName", gameModeName);
    v("allowDefaultRespawn", allowDefaultRespawn);
  }
};

// Mode kinds whose matches qualify for the coastline HQ call.
class PointMatch : public GameModeBase {};
class BattleMode : public GameModeBase {};

}  // namespace fp
