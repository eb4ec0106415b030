#pragma once
// The registry of everything that moves and fights in a map scene: soldiers, vehicles, ladders,
// damage zones and trigger volumes, with the team lists, the per-frame services that rest on them
// (the AI tick scheduler, the team pair tables, capture counting, trigger occupancy, smoke
// requests, footstep audibility, damage zones) and the world queries. The static entries act on
// the scene's registry and do nothing (or answer none) without one.
//
// Indices: an actor's actorIndex is its position in `actors` and in every per-actor table, its
// teamActorIndex its position in its team's list; both are handed out once per match and never
// reused, so the lists only grow. Work that grows with the number of soldiers is budgeted per
// frame and resumed by cursors.
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <map>

#include "actors/actor_skin.h"
#include "actors/armor_rating.h"
#include "actors/explosion_configuration.h"
#include "actors/trigger_volume_actor_state.h"
#include "actors/trigger_volume_data.h"
#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_graph.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/game_object.h"
#include "actors/w_damage_info.h"

namespace fp {

struct Sprite;

class Actor;
class AiActorController;
class SkinnedMeshRenderer;
struct LoadoutSetRef;
class CapturePoint;
class DamageZone;
class Ladder;
class LandingZone;
class Projectile;
class SpawnPoint;
class SpeedLimitZone;
class TriggerVolume;
class Squad;
struct RaycastHit;
class Vehicle;

// The registry's record of one actor for capture counting, rewritten by the actor every frame.
struct ActorData {
  bool canCaptureFlag = false;
  bool dead = false;
  Vector3 position;
  int team = 0;
  Ref<CapturePoint> currentPoint;
  TimedAction currentPointValidAction;
  // Stores the point; the actor counts as at it for the next second.
  void SetCurrentPoint(CapturePoint* point);
  CapturePoint* GetCurrentCapturePoint() const;
};

// A set of bot names (data); a bot takes a name out of it.
struct ActorNameSet {
  static constexpr const char* TYPE_NAME = "ActorNameSet";
  std::vector<std::string> names;
  ActorNameSet Clone() const { return *this; }
  template <class V>
  void Reflect(V& v) {
    v("names", names);
  }
};

// One team's soldier materials made from its skin: every material slot of the skin holds the
// team's soldier material; the emission arrays have one entry per slot.
struct ActorMaterials {
  static inline int EMISSION_MATERIAL_PROPERTY_ID = 0;
  static inline int EMISSION_MAP_MATERIAL_PROPERTY_ID = 0;
  ActorMaterials() = default;
  // Puts the team material into the skin's team slot (when valid) and fills the instanced list.
  ActorMaterials(ActorSkin::MeshSkin& meshSkin, const std::shared_ptr<Material>& teamMaterial);
  std::vector<std::shared_ptr<Material>> instancedMaterials;
  std::vector<Color> defaultEmission;
  std::vector<char> hasEmissionProperty;
  std::vector<char> hasEmissionMap;
};

class ActorManager : public SingletonComponent<ActorManager, SingletonRule::LastWins> {
 public:
  static constexpr int VEHICLE_TYPE_COUNT = 15;
  static constexpr int TURRET_TYPE_COUNT = 3;
  static constexpr int MAX_AI_TICKS_PER_FRAME = 50;
  static constexpr float AI_TICK_PERIOD = 0.2f;
  static constexpr int PAIRS_PER_FRAME_DIVISOR = 42;
  static constexpr int MAX_PAIRS_PER_FRAME = 200;
  static constexpr int MIN_TEAM_TABLE_SIZE = 64;
  static constexpr int MIN_ACTOR_TABLE_SIZE = 128;
  static constexpr float HEARING_RANGE = 50.0f;
  static constexpr float PROXIMITY_NOISE_RANGE = 15.0f;
  static constexpr float PARACHUTE_TARGET_PENALTY = 150.0f;
  static constexpr float HIGH_PRIORITY_TARGET_FACTOR = 0.5f;
  static constexpr float PRONE_CAN_SEE_RAY_VERTICAL_OFFSET = 0.2f;
  static constexpr int VEHICLES_PER_FRAME = 10;
  static constexpr int AUDIBLE_FOOTSTEP_BOTS = 8;
  static constexpr int CAN_SEE_RAY_INCLUDE_VEHICLE_MASK = 8392705;
  static constexpr int CAN_SEE_RAY_NO_VEHICLE_MASK = 8388609;
  static constexpr float SMOKE_TARGET_SPACING = 25.0f;
  static constexpr float PROJECTILE_WARNING_RAY = 9999.0f;
  static constexpr float PROJECTILE_WARNING_MARGIN = 5.0f;

  // One requested smoke screen.
  struct SmokeTarget {
    Vector3 position;
    float expireTime = 0.0f;
    int team = 0;
    bool deployed = false;
    bool IsExpired() const;
  };
  // What a projectile hands over when it starts travelling.
  struct ProjectileLaunch {
    Vector3 position;
    Vector3 velocity;
    Actor* source = nullptr;
    float speed = 0.0f;  // the configured speed
    ArmorRating armorDamage = ArmorRating::SmallArms;
  };

  template <class V>
  void Reflect(V& v) {
    v("spawnPoints", spawnPoints);
    v("defaultVehiclePrefabs", defaultVehiclePrefabs);
    v("defaultTurretPrefabs", defaultTurretPrefabs);
    v("actorPrefabBlue", actorPrefabBlue);
    v("actorPrefabRed", actorPrefabRed);
    v("ammoReservePrefab", ammoReservePrefab);
    v("debug", debug);
    v("genericExplosionPrefab", genericExplosionPrefab);
    v("bloodExplosion", bloodExplosion);
    v("levelExp", levelExp);
    v("militaryRank", militaryRank);
    v("createAfterDeathPrefab", createAfterDeathPrefab);
    v("blueAiPrefabs", blueAiPrefabs);
    v("redAiPrefabs", redAiPrefabs);
    v("bluePlayerPrefabs", bluePlayerPrefabs);
    v("redPlayerPrefabs", redPlayerPrefabs);
    v("actorPrefabZombie", actorPrefabZombie);
    v("actorPrefabZombieBoos", actorPrefabZombieBoos);
    v("actorZombeiXiangSu", actorZombeiXiangSu);
    v("actorPrefabZombieZhizhu", actorPrefabZombieZhizhu);
    v("actorPrefabPanxie", actorPrefabPanxie);
    v("defaultActorNameSet", defaultActorNameSet);
    v("defaultEnglishActorNameSet", defaultEnglishActorNameSet);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // ---- registration (static, on the scene's registry)
  static void LoadActorNameSet() {
    if (ActorManager* m = instance.get()) m->LoadNameSet();
  }
  static void Register(Actor* actor) {
    if (ActorManager* m = instance.get()) m->RegisterActor(actor);
  }
  static void Drop(Actor* actor);
  static void SetAlive(Actor* actor) {
    if (ActorManager* m = instance.get()) m->OnActorAlive(actor);
  }
  static void SetDead(Actor* actor) {
    if (ActorManager* m = instance.get()) m->OnActorDead(actor);
  }
  static void OnSetTeam(Actor* actor) {
    if (ActorManager* m = instance.get()) m->OnActorSetTeam(actor);
  }
  static void RegisterLadder(Ladder* ladder) {
    if (ActorManager* m = instance.get()) m->AddLadder(ladder);
  }
  // Zones stay listed for the scene's life; a destroyed one reads as none.
  static void RegisterSpeedLimitZone(SpeedLimitZone* zone);
  // Returns the volume's index, or -1 without a registry.
  static int RegisterTrigger(TriggerVolume* volume);
  // The volume's runtime data changed (enabled, disabled, moved).
  static void UpdateTrigger(int index, const TriggerVolumeData& data);
  static const TriggerVolumeActorState* TriggerState(int index);
  static void RegisterDamageZone(DamageZone* zone);
  static void DropDamageZone(DamageZone* zone);
  static void RegisterVehicle(Vehicle* vehicle);
  // A squad joins (leaves) its team's squad list; squads of no team are not listed.
  static void RegisterSquad(Squad* squad);
  static void RemoveSquad(Squad* squad);
  static const std::vector<Ref<Squad>>& GetSquadsOnTeam(int team);
  static void SetVehicleTaken(Vehicle* vehicle);
  static void DropVehicle(Vehicle* vehicle);

  // ---- team lists
  // The team's list in registration order; an actor that moved to another team leaves a hole.
  static const std::vector<Ref<Actor>>& ActorsOnTeam(int team);
  static const std::vector<Ref<Actor>>& AliveActorsOnTeam(int team);
  static bool AllActorsOnTeamAreDead(int team) { return AliveActorsOnTeam(team).empty(); }
  static std::vector<Actor*> AliveActors();
  int GetNumberOfBotsInTeam(int team) const { return team == 0 ? team0BotCount : team1BotCount; }

  // ---- Bots, names and skins ----
  // The standard modes' bots: the match's actor count split by balance (or evenly), less the
  // player's place.
  std::map<int, std::vector<Actor*>> CreateDefaultAiActors(bool evenSplit);
  // team0Count bots of team 0, then team1Count of team 1 (negative counts as 0).
  std::map<int, std::vector<Actor*>> InitializeAiActors(int team0Count, int team1Count);
  // One bot of the team, named, listed on the scoreboard and registered (none without a template).
  Actor* CreateAIActor(int team);
  // The soldier model set: templates of the index, stored as "aiIndex".
  void SelectAiPrefab(int index);
  static int GetAiIndex();
  // The names of a names file: one a line, empty lines and single-space lines skipped; a file that
  // cannot be read or holds no name gives the single name "NO CUSTOM NAMES :(" and an error log.
  static ActorNameSet LoadCustomBotNames(const std::string& path);
  static void SetGlobalTeamSkin(int team, const std::shared_ptr<ActorSkin>& skin);
  static void ApplyGlobalTeamSkin(SkinnedMeshRenderer* renderer, int team);
  static void ApplyGlobalTeamSkin(Actor* actor) { (void)actor; }
  static void ApplyOverrideSkinnedMesh(SkinnedMeshRenderer* renderer, const ActorSkin::MeshSkin& meshSkin, int team);
  // The player's soldier takes the bot's place: its position, facing, loadout with the rounds
  // left, seat or stance, held slot, squad, ladder and parachute; the bot dies silently. A failure
  // is logged and ends the take-over where it happened.
  static void PlayerTakeOverBot(Actor* bot);
  // The weapons' entries of the actor's slots 0 to 4.
  static LoadoutSetRef CopyLoadoutOfActor(const Actor* actor);

  std::vector<Ref<GameObject>> blueAiPrefabs, redAiPrefabs, bluePlayerPrefabs, redPlayerPrefabs;
  Ref<GameObject> actorPrefabZombie, actorPrefabZombieBoos, actorZombeiXiangSu, actorPrefabZombieZhizhu,
      actorPrefabPanxie;
  ActorNameSet defaultActorNameSet, defaultEnglishActorNameSet;
  ActorNameSet actorNameSet;
  std::shared_ptr<ActorSkin> defaultActorSkin, defaultActorSkinRed;
  std::array<std::shared_ptr<ActorSkin>, 2> actorSkin;
  std::array<std::shared_ptr<ActorMaterials>, 2> actorMaterials;
  // The soldier materials by ColorScheme::ActorMaterialIndex (the teams, then the zombie looks).
  std::vector<std::shared_ptr<Material>> teamActorMaterial;

  // ---- Explosions ----
  using ExplosionConfiguration = fp::ExplosionConfiguration;
  // (source, point, configuration, armour class), raised by every blast before anyone is hurt.
  using ExplosionEvent = Event<Actor*, const Vector3&, const ExplosionConfiguration&, ArmorRating>;
  // Bots this close to a blast become alert; also the least radius searched for actors.
  static constexpr float EXPLOSION_ALERT_RANGE = 50.0f;
  // The cover rays see default geometry (layer 0) only.
  static constexpr int EXPLOSION_BLOCKING_MASK = 1;
  static constexpr float MAX_BALANCE_DAMAGE_THROUGH_WALL = 20.0f;

  // Resolves one blast: announces it, splashes, flashes, alerts and hurts the soldiers around it
  // (fall-off, cover, friendly reduction), pushes corpses and damages vehicles its class defeats.
  // True when a living actor or a vehicle was hurt. Without a registry nothing happens.
  static bool Explode(Actor* source, const Vector3& point, const ExplosionConfiguration& configuration,
                      ArmorRating damageRating, bool reduceFriendlyDamage);
  // What the most recent blast deals at a point (all zero before the first one).
  static WDamageInfo EvaluateLastExplosionDamage(const Vector3& point, bool ignoreCover);
  // A landed blood particle of the blood-explosion option bursts 0.3 m off the surface it hit.
  static void CreateBloodExplosion(const RaycastHit& hit);
  // Bots in range run from a coming blast (with requireFacing only those looking towards it).
  static void MakeActorsFleeFrom(const Vector3& point, float range, float fleeTime, float diveRadius,
                                 bool requireFacing);

  // The most recent blast of the scene.
  Ref<Actor> lastExplosionSource;
  Vector3 lastExplosionPoint;
  std::optional<ExplosionConfiguration> lastExplosionConfiguration;
  ArmorRating lastExplosionDamageRating = ArmorRating::SmallArms;
  ExplosionEvent OnExplosion;
  // The look and the blast of a blood explosion.
  Ref<GameObject> genericExplosionPrefab;
  ExplosionConfiguration bloodExplosion;
  // The player's progress, shown and stored by the HUD: kill points per level, and the level and
  // lifetime kill points read from the preferences "playerLevel" (default 1) and "killNumber"
  // (default levelExp) when the registry is created.
  int levelExp = 60;
  int playerLevel = 1;
  int killNumber = 60;
  // Rank titles and badges by player level (badges are handed over by code).
  std::vector<std::string> militaryRank;
  std::vector<std::shared_ptr<Sprite>> militaryRankSprites;

  // ---- Deaths ----
  // A dying soldier's cry is one of the first three.
  std::vector<std::shared_ptr<AudioClip>> deadAudioClips;
  // Sometimes left where a soldier of the player's side died.
  Ref<GameObject> createAfterDeathPrefab;

  // ---- match start
  virtual void StartGame();
  void InitializeLookupTables();
  // The per-frame work of a match, in order (Update runs it while in game).
  void FrameStep();

  // ---- pair tables and AI ticks
  static bool ActorsCanSeeEachOther(const Actor* a, const Actor* b);
  // Throws std::logic_error for a pair that is not one team-0 and one team-1 actor.
  static float ActorsDistance(const Actor* a, const Actor* b);
  static bool ActorCanSeePlayer(const Actor* a);
  static float ActorDistanceToPlayer(const Actor* a);
  static Actor* GetNextTargetOfActor(const Actor* a);
  static bool ActorCanHearEnemy(const Actor* a);
  static bool CanSeeRayTest(const Actor* a, const Actor* b, const Vector3& from, const Vector3& to);
  static bool AITickIsThrottled();
  static std::string GetAITickStatusString();
  // Eye distance and sight of a pair.
  bool TestPairSight(const Actor* a, const Actor* b, float& distance) const;
  // Whether b is a better target for a than a's pending one; the score it would have.
  bool EvaluateTargetCandidate(const Actor* a, const Actor* b, float distance, float& score) const;
  void TickAiControllers();
  void UpdateEnemyPairTables();
  void UpdatePairBudget();
  void GrowLookupTables();
  void UpdateVehiclePlayerDistances();
  void UpdateFootstepAudibility();

  // ---- world queries
  static SpawnPoint* RandomSpawnPoint();
  static SpawnPoint* RandomSpawnPointForTeam(int team);
  static SpawnPoint* RandomFrontlineSpawnPointForTeam(int team);
  static SpawnPoint* RandomEnemySpawnPoint(int team);
  static bool TeamHasAnySpawnPoint(int team);
  static SpawnPoint* ClosestSpawnPoint(const Vector3& position);
  static SpawnPoint* ClosestSpawnPointOwnedBy(const Vector3& position, int team);
  static LandingZone* ClosestLandingZone(const Vector3& position);
  static std::vector<Actor*> ActorsInRange(const Vector3& point, float range);
  static std::vector<Actor*> AliveActorsInRange(const Vector3& point, float range);
  static Ladder* GetLadderWithNode(NavNodeRef node);
  static bool RegisterSmokeTarget(const Vector3& position, int team, float duration);
  static bool GetSmokeTargetInRange(int team, const Vector3& point, float range, int& index, Vector3& position);
  static SmokeTarget* CompleteSmokeTarget(int team, int index);
  static void RegisterProjectile(const ProjectileLaunch& launch, Projectile* projectile = nullptr);
  // A kicked corpse drops its ammunition reserve: marks the actor, and 0.4 s later places
  // `ammoReservePrefab` at its centre.
  static void SpawnAmmoReserveOnActor(Actor* actor);
  // The record an actor rewrites every frame, or null.
  static ActorData* DataOf(const Actor* actor);

  // ---- per-frame world services
  void UpdateCapturePoints();
  // One squad of each team per frame, in rotation: a squad that can lead a cluster hosts and
  // updates one, any other loses its own.
  void UpdateSquadClusters();
  void UpdateTriggerVolumes();
  void UpdateSmokeTargets();
  void ApplyDamageZones();

  // Configuration. Default vehicle template per vehicle spawn type, and turret template per turret
  // spawn type: one entry per vehicle type and per turret type.
  std::vector<Ref<GameObject>> defaultVehiclePrefabs = std::vector<Ref<GameObject>>(VEHICLE_TYPE_COUNT);
  std::vector<Ref<GameObject>> defaultTurretPrefabs = std::vector<Ref<GameObject>>(TURRET_TYPE_COUNT);
  Ref<GameObject> actorPrefabBlue, actorPrefabRed;
  Ref<GameObject> ammoReservePrefab;
  bool debug = false;

  // Registry state.
  std::vector<Ref<SpawnPoint>> spawnPoints;
  std::vector<Ref<Actor>> actors;
  std::vector<Ref<AiActorController>> aiActorControllers;
  Ref<Actor> player;
  int playerActorIndex = -1;
  int nextActorIndex = 0;
  std::array<int, 2> teamActorCount{0, 0};
  std::array<std::vector<Ref<Actor>>, 2> teamActors;
  std::array<std::vector<Ref<Actor>>, 2> aliveActors;
  std::vector<ActorData> actorData;
  std::vector<Ref<Vehicle>> vehicles;
  std::array<std::vector<Ref<Squad>>, 2> squads;
  std::array<size_t, 2> squadClusterCursor{0, 0};
  std::vector<std::pair<Ref<SpawnPoint>, std::vector<Ref<Vehicle>>>> freeVehiclesBySpawnPoint;
  std::vector<Ref<Ladder>> ladders;
  std::vector<Ref<SpeedLimitZone>> speedLimitZones;
  std::vector<Ref<DamageZone>> damageZones;
  std::vector<TriggerVolumeData> activeTriggers;
  std::vector<TriggerVolumeActorState> triggerStates;
  std::array<std::vector<SmokeTarget>, 2> smokeTargets;
  std::array<int, 2> smokeTargetCursor{0, 0};
  int team0BotCount = 0, team1BotCount = 0;
  int capturePointCursor = 0;
  std::vector<int> capturingActorIndices;

  // Pair tables (what the AI's perception reads), rows team 0, columns team 1.
  int tableRows = 0, tableColumns = 0;
  std::vector<char> canSeeTable;
  std::vector<float> distanceTable;
  std::vector<char> canSeePlayerTable;
  std::vector<float> distanceToPlayerTable;
  std::vector<Ref<Actor>> nextTarget, pendingTarget;
  std::vector<float> pendingTargetScore;
  std::vector<char> actorCanHearEnemy;
  bool lookupTablesReady = false;
  int pairsPerFrame = 1;
  int pairRow = 0, pairColumn = 0;
  int aiTickCursor = 0;
  int aiTicksThisFrame = 0, aiTickBudget = 0;
  float aiTickFrameRatio = 0.0f;
  int vehicleCursor = 0;
  int vehicleSliceStart = 0, vehicleSliceEnd = 0;  // the last slice, for the debug overlay
  int completedPairPasses = 0;

 protected:
  virtual void LoadNameSet();
  virtual void RegisterActor(Actor* actor);
  virtual void OnActorAlive(Actor* actor);
  virtual void OnActorDead(Actor* actor);
  virtual void OnActorSetTeam(Actor* actor);
  virtual void AddLadder(Ladder* ladder);

 private:
  void OnSceneLoaded();
  int ActorCount() const { return static_cast<int>(actors.size()); }
  static bool IsTeamIndex(int team) { return team == 0 || team == 1; }
  int playerTeam() const;
  size_t Cell(int row, int column) const { return static_cast<size_t>(row) * static_cast<size_t>(tableColumns) + static_cast<size_t>(column); }
  void MakeTeamTables(int rows, int columns);
  void MakeActorTables(int size);
  void MakePlayerTables(int size);
  Routine WarnAfter(Ref<AiActorController> bot, Vector3 from, float delay);
  Routine PlaceAfter(Ref<GameObject> prefab, Vector3 at, float delay);
  // The team the actor is filed under (its team at registration or after its last move), -1 for none.
  std::vector<int> filedTeam_;
  int sceneLoadedListener_ = -1;
};

}  // namespace fp
