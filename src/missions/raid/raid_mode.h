#pragma once
// Special operations: a small squad of the player's team is set down and must complete objectives
// drawn at enemy-held spawn points while the defenders detect slowly; alerted defenders fire
// flares that call patrols; the squad can blow up locked enemy vehicles with C4. When every
// objective is done the match is won outright or the squad must be picked up; the player's death
// loses it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/pathfinding_box.h"
#include "core/timed_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/runtime/routine.h"
#include "engine/ui/text.h"
#include "modes/game_mode_base.h"
#include "weapons/weapon_manager.h"
#include "missions/raid/exfil_helicopter.h"
#include "missions/raid/raid_dialog.h"
#include "missions/raid/raid_patrol.h"
#include "missions/raid/raid_patrol_generator.h"
#include "missions/raid/raid_scenario.h"

namespace fp {

class Actor;
class AiActorController;
class ExfilHelicopter;
class SpecOpsPatrolGenerator;
class GameObject;
class RandomGenerator;
class RemoteDetonatedProjectile;
class SpecOpsDialog;
class SpecOpsObjective;
class SpecOpsPatrol;
class SpecOpsScenario;
class Text;

class SpecOpsMode : public GameModeBase {
 public:
  static constexpr float SABOTAGE_VEHICLE_C4_TIMER = 30.0f;
  static constexpr float DETECTION_DISTANCE_DAY = 100.0f;
  static constexpr float DETECTION_DISTANCE_NIGHT = 60.0f;
  static constexpr float DETECTION_DISTANCE_PATROL_MULTIPLIER = 1.2f;
  static constexpr float ALERT_DETECTION_DISTANCE = 500.0f;
  static constexpr float PATROL_ALERT_DISTANCE = 140.0f;
  static constexpr float DETECTION_RATE_DAY = 0.4f;
  static constexpr float DETECTION_RATE_NIGHT = 0.33f;
  static constexpr float DETECTION_RATE_PATROL_MULTIPLIER = 0.7f;
  static constexpr float C4_COOLDOWN = 32.0f;
  static constexpr float FLARE_COOLDOWN = 120.0f;
  static constexpr float INTRO_TIME = 20.0f;
  static constexpr float SMALL_MAP_MEDIAN = 100.0f;
  static constexpr float C4_REACH = 2.0f;
  // Every layer but 2, 8, 9, 10, 11, 15, 16, 18, 22 and 23.
  static constexpr int C4_AIM_MASK = -12947205;
  static constexpr float FLARE_RAISE = 0.3f;
  static constexpr float FLARE_GATHER_DELAY = 3.0f;
  static constexpr float FLARE_PATROL_RANGE = 200.0f;
  static constexpr float FLARE_NEAREST_PATROL_RANGE = 500.0f;
  static constexpr float FLARE_VISIBILITY_RANGE = 100.0f;
  static constexpr float FLARE_VISIBILITY_MODIFIER = -300.0f;
  static constexpr float HIDING_DISTANCE = 40.0f;
  static constexpr float HIDING_DISTANCE_APART = 15.0f;
  static constexpr float UNALERT_AFTER = 20.0f;
  static constexpr float HIGHLIGHT_TIME = 30.0f;

  // ---- Decisions, each on plain values so they are checked alone ----

  // The match's settings from the difficulty option d (0 easy, 1 normal, 2 hard) and the game
  // length L, with the random draws taken from `random` in a fixed order.
  struct Settings {
    int infantryPatrolsPerRoute = 1;
    bool allowCarPatrols = false;
    bool allowBoatPatrols = false;
    bool patrolUseApc = false;
    bool patrolUseAttackBoat = false;
    std::vector<PathfindingBox::Type> patrolObjectiveTypes;
    bool exfiltrationEnabled = false;
  };
  static Settings ComputeSettings(int difficulty, int gameLength, bool isSmallMap, bool anyLandingZone,
                                  RandomGenerator& random);
  // The element at index count/2 of the sorted ground distances is below 100 m; throws on an empty list.
  static bool IsSmallMapFromDistances(std::vector<float> distances);
  // The ground distances between every spawn point and each of its outgoing neighbours.
  static std::vector<float> NeighbourDistances();
  // {attackers, defenders}: team 0 against 1 when spectating, else the player's team against the other.
  static std::pair<int, int> ChooseTeams(bool spectating, int playerTeam);
  // The attacking team's battalions plus one.
  static int AttackerCount(const GameModeParameters& parameters, int attackingTeam);
  enum class EndDecision { Victory, Exfiltration };
  static EndDecision DecideEnd(bool hasHelicopter, int squadMemberCount, int attackerCount, bool isSmallMap,
                               bool anyEnemySquadAlert);
  // An exfiltration zone's score at ground distance x from the player: 1 between 100 and 300 m,
  // rising from 50 m, falling to 0 at 3000 m.
  static float ExfilZoneScore(float distance);
  // The spawn point whose landing zone scores best from the player's position; none without zones.
  static SpawnPoint* PickExfilZone(const std::vector<SpawnPoint*>& points, const Vector3& playerPosition);
  // The day or night detection distance and rate of an unalerted defender; patrols multiply both.
  static float DetectionDistance(bool night, bool patrol);
  static float DetectionRate(bool night, bool patrol);
  // What the C4 prompt needs of the moment.
  struct C4PromptState {
    bool c4Ready = false;
    bool firstPersonCamera = false;
    bool playerAlive = false;
    bool seated = false;
    bool fallenOver = false;
    bool aimHitsVehicle = false;  // the 2 m aim ray hits a vehicle's body
    bool vehicleLocked = false;
    bool vehicleDead = false;
  };
  static bool C4PromptHolds(const C4PromptState& s);
  // The patrols a flare calls, by each patrol leader's ground distance to the flare (negative for
  // a patrol without members): all within 200 m, and the nearest when within 500 m.
  static std::vector<size_t> ChooseFlarePatrols(const std::vector<float>& leaderDistances);

  // ---- Scenario draw, insertion and intro ----

  // One box of the space the intro scene needs, in the insertion frame (x right, y up, z forward).
  struct ClearanceBox {
    Vector3 offset, halfScale;
  };
  static const ClearanceBox CLEARANCE_BOXES[5];
  static constexpr int CLEARANCE_STEPS = 16;
  static constexpr float CLEARANCE_STEP_DEGREES = 8.75f;
  static constexpr int LEVEL_MASK = 2232321;
  static constexpr float INTRO_SKIP_FADE = 1.0f;
  // The scenarios wanted: min(game length + 1, points - 1 on a small map or - 0 otherwise).
  static int DrawCount(int gameLength, int spawnPointCount, bool smallMap);
  // The heading turn of clearance try i: 8.75 * i degrees, to the right for odd i, left for even.
  static float ClearanceYawStep(int i);
  // An insertion node's score at ground distance h from the nearest scenario: 0 up to 100 m, 1
  // from 200 to 300 m, falling to 0 at 3000 m.
  static float InsertionScore(float h);
  // The index of the first best score (a later one must be strictly higher); -1 for none.
  static int BestInsertionIndex(const std::vector<float>& scores);
  // "TALON-1".. for team 0, "VORN-1".. for team 1.
  static std::string AttackerName(int team, int index);

  // ---- The mode ----

  SpecOpsMode() = default;
  // A copy of the template: its set fields only (the run-time state starts fresh).
  SpecOpsMode(const SpecOpsMode& o)
      : GameModeBase(o), sabotagePrefab(o.sabotagePrefab), c4ProjectilePrefab(o.c4ProjectilePrefab),
        flarePrefab(o.flarePrefab), introCinematicPrefab(o.introCinematicPrefab),
        exfilHelicopterPrefab(o.exfilHelicopterPrefab), plantC4Text(o.plantC4Text) {}
  void Awake() override;
  ~SpecOpsMode() override;
  void StartGame() override;
  void SetupOrders() override;
  void PlayerAcceptedLoadoutFirstTime() override;
  void Update() override;

  bool IntroIsDone() const { return playerHasControl && introTimer.TrueDone(); }
  bool C4IsReady() const { return c4Cooldown.TrueDone(); }
  bool FlareIsOnCooldown() const { return !flareCooldown.TrueDone(); }
  // Fires a flare over the actor unless the one flare per 120 s was fired; with a spawn point the
  // patrols near the flare are called there 3 s later.
  void FireFlare(Actor* actor, SpawnPoint* spawnPoint);
  // Plants a charge that goes off after 30 s with twice the vehicle's maximum health as damage.
  RemoteDetonatedProjectile* SpawnC4(const Vector3& position, const Quaternion& rotation, Vehicle* vehicle,
                                     Actor* sourceActor);
  void OnObjectiveCompleted(SpecOpsObjective* objective);
  void OnExfiltrationLiftOff();
  void OnEnemiesStartRoaming(SpecOpsScenario* scenario);
  void OnAssassinationTargetIdentified(Actor* officer);
  bool AllAttackersDead() const;
  void OnIncomingPatrol(SpecOpsPatrol* patrol);
  // A route of the patrol generator (at least two points): the patrols of its type on it.
  void RegisterPatrol(PathfindingBox::Type type, const std::vector<Vector3>& waypoints);
  // Draws the scenarios at the level's spawn points and returns the points left free.
  std::vector<SpawnPoint*> DrawScenarios();
  // Where the squad is set down, from the free points of the draw.
  Vector3 ChooseInsertionPoint(const std::vector<SpawnPoint*>& freeSpawnPoints);
  // The insertion point and heading, and whether the intro scene fits there.
  void SetInsertionPoint(const Vector3& position);
  // Whether the five clearance boxes at the position, turned to the heading, are clear.
  static bool ClearanceFits(const Vector3& position, const Quaternion& heading);
  void CreateAttackerActors();
  void SpawnAttackerSquad();
  // Waits the seconds, or less when Fire, Jump or OpenLoadout is pressed.
  Routine SkippableWait(float seconds);

  // A defender of `team`, registered; the registry's bot unless `createDefender` is set.
  Actor* CreateDefender(int team);
  // The players' enemy's scenarios and patrols still hold an alerted squad with members.
  bool AnyEnemySquadAlert() const;
  // Initialises a scenario at the point; a scenario whose set-up throws is logged and its
  // soldiers leave the level. Returns whether it was kept.
  bool TryInitializeScenario(std::unique_ptr<SpecOpsScenario> scenario, SpawnPoint* point);
  // The C4 prompt's conditions now, for the player's camera and actor.
  C4PromptState CurrentC4PromptState(Vehicle*& vehicle) const;

  // Set on the template.
  Ref<GameObject> sabotagePrefab, c4ProjectilePrefab, flarePrefab, introCinematicPrefab, exfilHelicopterPrefab;
  Ref<Text> plantC4Text;

  int attackingTeam = 0, defendingTeam = 1;
  std::vector<Ref<Actor>> attackerActors;
  std::unique_ptr<SpecOpsDialog> dialog;
  std::vector<std::unique_ptr<SpecOpsScenario>> ownedScenarios;
  std::vector<SpecOpsScenario*> activeScenarios;
  std::vector<SpecOpsPatrol*> activePatrols;
  std::vector<SpecOpsObjective*> activeObjectives;
  std::map<const SpawnPoint*, SpecOpsScenario*> scenarioAtSpawn;
  Vector3 attackerSpawnPosition;
  Quaternion attackerSpawnRotation = Quaternion::identity();
  bool playerHasControl = false;
  bool introCinematicFits = false;
  bool playerHasPatriotTac = false;
  std::vector<std::unique_ptr<SpecOpsPatrol>> ownedPatrols;
  // The squad's bots' loadouts, kept while they are in use.
  std::vector<LoadoutSetRef> attackerLoadouts;
  std::unique_ptr<SpecOpsPatrolGenerator> patrolGenerator;
  std::unique_ptr<ExfilHelicopter> exfilHelicopter;
  // Tests start the route searches on their own navigation stand-in.
  std::function<void(SpecOpsPatrolGenerator&)> startPatrolGenerator;
  bool isSmallMap = false;
  std::map<const AiActorController*, float> attackerLastSpottedTime;
  Settings settings;
  Ref<Squad> attackerSquad;
  bool attackersHaveDefaultSkin = true;
  TimedAction c4Cooldown{C4_COOLDOWN};
  TimedAction introTimer{INTRO_TIME};
  TimedAction flareCooldown{FLARE_COOLDOWN};
  bool exfiltrationStarted = false;
  Ref<GameObject> lastFlare;
  int attackerCount = 4;
  // The stored difficulty option (0 easy, 1 normal, 2 hard), read at the start.
  int difficulty = 1;
  bool hasHelicopter = false;
  // The end that was started: "victory", "exfiltration", "exfiltration victory" or "defeat".
  std::string endSequence;
  // Tests make their own light soldiers.
  std::function<Actor*(int team)> createDefender;

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("sabotagePrefab", sabotagePrefab);
    v("c4ProjectilePrefab", c4ProjectilePrefab);
    v("flarePrefab", flarePrefab);
    v("introCinematicPrefab", introCinematicPrefab);
    v("exfilHelicopterPrefab", exfilHelicopterPrefab);
    v("plantC4Text", plantC4Text);
  }

  // Every spawn point is the defenders' ghost point; no point can be captured; vehicle spawners
  // never respawn and only the transport ones (Jeep, Quad, Rhib) stay on.
  void PrepareSpawnPoints();

 private:
  Routine IntroRoutine();
  Routine FlareCallsPatrols(Vector3 at, SpawnPoint* spawnPoint);
  Routine SpawnPatrolNextFrame(SpecOpsPatrol* patrol);
  void DecideEndOrExfiltrate();
  void StartExfiltration();
  void UpdateStealth();
  void UpdateC4Prompt();
  Routine VictorySequence();
  Routine ExfiltrationVictorySequence();
  Routine DefeatSequence();
  Routine FadeInAfterSetUp();
};

}  // namespace fp
