#pragma once
// The running game mode of a match. The game manager drives it through these virtuals; the base
// applies the level layout and flag owners, opens the loadout screen for the dead player, runs the
// respawn waves that turn waiting dead actors into squads with orders and loadout choices, and
// ends the match through Win. The concrete modes override the virtuals.
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "ai/order.h"
#include "core/game_mode_parameters.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Actor;
class CapturePoint;
class RandomGenerator;
class SpawnPoint;
class Squad;
class Vehicle;

class GameModeLevelLayout;

class GameModeBase : public SingletonComponent<GameModeBase, SingletonRule::LastWins> {
 public:
  static constexpr int MINIMUM_ACTORS_IN_WAVE = 2;
  static constexpr float SPAWN_WAVE_REPEAT_TIME = 4.0f;
  static constexpr float SMOKE_SCREEN_LOADOUT_CHANCE = 0.2f;
  // Seconds an actor stays dead before an ordinary wave may take it.
  static constexpr float MIN_DEAD_TIME = 6.0f;
  static constexpr float AI_MAX_FIRST_SPAWN_TIME = 7.0f;

  // Creation hook: the instance, the start time and the canvas (the first canvas among the children).
  void Awake() override;

  // The player's team gives up (the pause menu's surrender in a campaign); empty here.
  virtual void OnSurrender() {}
  // Once at match start, after the player's actor was spawned: the level layout and flag owners,
  // then the loadout screen for the dead player after 1 s. The caller catches and logs an
  // exception from it.
  virtual void StartGame();
  // After the order manager started: the mode's default orders (every kind at every point). The
  // caller catches and logs.
  virtual void SetupOrders();
  // The first time the player closes the loadout screen: starts the respawn waves.
  virtual void PlayerAcceptedLoadoutFirstTime();
  // Told after every death (silent true for a silent kill).
  virtual void ActorDied(Actor* actor, const Vector3& position, bool silent) {
    (void)actor;
    (void)position;
    (void)silent;
  }

  // A capture point changed owner (`initial` for the layout at match start).
  // Shows "<team> 占领 <point>" for a point taken during the match.
  virtual void CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial);
  // The name the capture banner gives a point: its short name in the player's language when the
  // text table has it, else the point's object name (a map's short tag is no name).
  static std::string CapturedPointName(const CapturePoint& point);

  // The priority an order is chosen by, given its priority before the mode's say.
  virtual int ModifyOrderPriority(const Order* order, int priority) {
    (void)order;
    return priority;
  }
  // Whole seconds until the player respawns, and whether the respawn countdown shows them.
  virtual int TimeToPlayerRespawn();
  virtual bool ShowRemainingTimeToPlayerSpawn();
  // That team's actors ready to spawn (and, unless `force`, dead for more than MIN_DEAD_TIME), in
  // the registry's order, handed to SpawnActorList.
  virtual void SpawnDeadActorsOfTeam(int team, bool force);
  // Spawns the player among `actors` at its selected point and forms the bots into squads with
  // orders, vehicles and loadout strategies.
  virtual void SpawnActorList(std::vector<Actor*> actors, int team);

  // The loadout an actor spawns with when its spawner names none: its controller's loadout (the
  // player's chosen one; none for a bot, which rolls its own).
  virtual const LoadoutSetRef* GetLoadout(Actor* actor);
  // Ends the match: the victory screen, then the stored result.
  virtual void Win(int team);

  // The level layout for this mode's type, then the flag owners.
  void SetupDefaultLevelLayout();
  // The first layout of the scene for `type`, or none.
  static GameModeLevelLayout* FindLevelLayout(GameModeType type);
  void ApplyLevelLayout(GameModeLevelLayout* layout);
  // Every spawn point's initial owner from its default owner (reverse mode and configured flags
  // applied); with `allowConfigFlagsScreen` and configured flags, shows that screen instead.
  void SetupOwnersDefault(bool allowConfigFlagsScreen);
  void SetupOwnersAttackDefend(int attackerTeam, int defenderTeam, int defenderBaseCount);
  void OpenLoadoutWhileDeadAfterDelay(float seconds);
  // Opens the loadout screen when the player's actor is dead.
  void OpenLoadoutWhileDead();
  // Waves every respawn interval (1..120 s), the first after 2 s.
  void StartRecurringSpawnWave();
  // Teams 0 then 1, not forced; restarts the wave timer.
  void SpawnDeadActors();
  // Teams 0 then 1, forced.
  void ForceSpawnDeadActors();
  // Stores the strategy in the bot's controller and spawns it at `position` with no loadout.
  static void SpawnBotActor(Actor* actor, const Vector3& position, const LoadoutPickStrategyRef& strategy);
  // A vehicle for an attack order: the source's, else the last other own point's that offers one
  // (reported through `spawnPoint`).
  static Vehicle* GetAvailableVehicleForAttack(int team, Order* order, SpawnPoint*& spawnPoint);
  // Seconds since the mode was created.
  float ElapsedTime() const;
  // The respawn wave interval: the match's respawn time clamped to 1..120 s.
  static float WaveInterval();

  // The rolls of a wave's squad forming, on the given stream. The range class of a squad: an
  // attack by half its distance (Short below 120 m, Mid below 500 m, else Far); a roam Mid with
  // chance 0.6, else Far; any other order Short with chance 0.25 from a close-quarters source,
  // else Mid with chance 0.6, else Far.
  static WeaponDistance PickSquadRange(Order::OrderType type, float attackDistance, bool sourceInCqc,
                                       RandomGenerator& random);
  // One member's loadout strategy: its role by the order (anti-armour for half the defenders of a
  // point under vehicle attack, the repair kit for repairs, else smoke with chance 0.2) and its
  // distance from the squad's range, shifted Short->Mid (0.3), then Mid->Far or Far->Mid (0.4).
  static LoadoutPickStrategyRef PickMemberStrategy(Order::OrderType type, bool defendingAgainstVehicles,
                                                   WeaponDistance squadRange, RandomGenerator& random);
  // 3 to 5 members; a vehicle's seat count; 1 for a repair; never more than the actors left.
  static int PickSquadSize(Order::OrderType type, const Vehicle* vehicle, int actorsLeft, RandomGenerator& random);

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
  float startTime = 0.0f;
  TimedAction respawnWaveAction{1.0f};
  // The cap on living soldiers per team (the battalion mode lowers it).
  std::array<int, 2> maxActiveSoldiersAllowed{INT_MAX, INT_MAX};
  bool canContinuePlayingAfterGameEnd = true;

  template <class V>
  void Reflect(V& v) {
    v("canvas", canvas);
    v("gameModeType", gameModeType);
    v("gameModeName", gameModeName);
    v("allowDefaultRespawn", allowDefaultRespawn);
  }
};

}  // namespace fp
