/*
 * Each class overrides virtual methods of a real manager, mode, spawner, camera or UI part and
 * appends a short text to one list. Most overrides leave out the base call, so the real work is
 * not done and the trace is the result; the actor's SetTeam and the mode's Awake do run the base
 * first. Some classes also carry a callback or a throw flag, which act after the text is written,
 * so a test can look at or break a match start midway. Several texts differ from the method's
 * name, and tests have to match the text.
 */
#pragma once
// Recording doubles of everything the game manager calls while it prepares and starts a match.
// Each writes what it was asked into one shared trace, so a test reads the calls in order.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/cover_manager.h"
#include "ai/order_manager.h"
#include "ai/pathfinding_manager.h"
#include "frontend/effect_ui.h"
#include "frontend/kill_camera.h"
#include "frontend/kill_indicator_ui.h"
#include "frontend/minimap_camera.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "player/fps_actor_controller.h"
#include "player/scenery_camera.h"
#include "weapons/decal_manager.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/weapon_manager.h"
#include "world/reflection_prober.h"
#include "world/time_of_day.h"

namespace fp::test {

// The calls recorded since the last Clear, in order.
inline std::vector<std::string>& MatchTrace() {
  // A local static in an inline function is one list for the whole program, however many test
  // files include this header. It also outlives a single test: entries stay until a caller clears
  // them.
  static std::vector<std::string> trace;
  return trace;
}
inline void Record(std::string what) { MatchTrace().push_back(std::move(what)); }

// Records its name when it wakes (for templates the manager instantiates).
class RecordingMarker : public MonoBehaviour {
 public:
  // The label is read at wake time, so it has to be set before the object wakes; otherwise the
  // entry is "Marker.Awake".
  void Awake() override { Record(label + ".Awake"); }
  std::string label = "Marker";
};

class RecordingActor : public Actor {
 public:
  // The base runs first, so the team is already changed when the entry is written. With no game
  // object the name is left empty and the entry ends in a space, as in "Actor.SetTeam 1 ".
  void SetTeam(int t) override {
    Actor::SetTeam(t);
    Record("Actor.SetTeam " + std::to_string(t) + " " + (gameObject() ? gameObject()->name() : ""));
  }
};

class RecordingActorManager : public ActorManager {
 public:
  void StartGame() override { Record("ActorManager.StartGame"); }

 protected:
  void LoadNameSet() override { Record("LoadActorNameSet"); }
  // The actor is not passed on to the base. The entry shows the team as it is at this moment, so
  // it also tells whether the team was set before registration. The actor must not be null.
  void RegisterActor(Actor* actor) override { Record(std::string("Register team ") + std::to_string(actor->team)); }
};

class RecordingWeaponManager : public WeaponManager {
 protected:
  void BuildAiWeaponTables(const std::vector<std::shared_ptr<WeaponEntry>>&) override { Record("SetupAiWeaponEntries"); }
  void UnlockSecret() override { Record("UnlockSecretWeapon"); }
};

class RecordingEffectUi : public EffectUi {
 protected:
  void ClearFades() override { Record("EffectUi.Clear"); }
  void StartFade(FadeType, float duration, const Color&, bool toColor) override {
    // The text of the duration is cut to three characters, not rounded: 0.5 becomes "0.500000" and
    // then "0.5", while 1.25 becomes "1.2". Fade type and colour are not recorded.
    Record(std::string(toColor ? "EffectUi.FadeOut " : "EffectUi.FadeIn ") + std::to_string(duration).substr(0, 3));
  }
};

class RecordingSceneryCamera : public SceneryCamera {
 public:
  void EnableRender() override { Record("SceneryCamera.EnableRender"); }
  void DisableCamera() override { Record("SceneryCamera.DisableCamera"); }
};

class RecordingFpsActorController : public FpsActorController {
 public:
  void DisableCameras() override { Record("FpsActorController.DisableCameras"); }
};

class RecordingNeighborManager : public SpawnPointNeighborManager {
 public:
  void StartGame() override { Record("SpawnPointNeighborManager.StartGame"); }
};

class RecordingCoverManager : public CoverManager {
 public:
  void StartGame() override { Record("CoverManager.StartGame"); }
  // Answers from the flag whatever the position is, and leaves no entry in the trace.
  bool IsInCqcCell(const Vector3&) const override { return cqc; }
  bool cqc = false;
};

class RecordingDecalManager : public DecalManager {
 protected:
  void ClearDecals() override { Record("ResetDecals"); }
};

class RecordingPoolManager : public ProjectilePoolManager {
 protected:
  void ResetPools(const GameInfoContainer&) override { Record("InitializePools"); }
};

class RecordingTimeOfDay : public TimeOfDay {
 public:
  void StartGame() override {
    Record("TimeOfDay.StartGame");
    // An empty std::function throws when called, hence the check. Whatever the callback records
    // comes after "TimeOfDay.StartGame".
    if (onStartGame) onStartGame();
  }
  void ApplyNight() override { Record("TimeOfDay.ApplyNight"); }
  // Runs inside StartGame (a test changes the level's lights there).
  std::function<void()> onStartGame;
};

class RecordingReflectionProber : public ReflectionProber {
 public:
  void SetupProbes() override { Record("ReflectionProber.SetupProbes"); }
};

class RecordingMinimapCamera : public MinimapCamera {
 public:
  void Render() override { Record("MinimapCamera.Render"); }
};

class RecordingPathfindingManager : public PathfindingManager {
 public:
  void SetupGraphMasks() override { Record("SetupGraphMasks"); }
  void ApplyAvoidanceBoxes() override { Record("ApplyAvoidanceBoxes"); }
  void FindClosestNavmeshesToSpawnPoints() override { Record("FindClosestNavmeshesToSpawnPoints"); }
  void GenerateLandingZones() override { Record("GenerateLandingZones"); }
};

class RecordingSpawnPoint : public SpawnPoint {
 public:
  // The object's name tells several spawn points apart, so each needs a game object.
  void FindNearbyStuff() override { Record("FindNearbyStuff " + gameObject()->name()); }
};

class RecordingGameMode : public GameModeBase {
 public:
  void Awake() override {
    // The base goes first, so anything it records stands before "GameMode.Awake".
    GameModeBase::Awake();
    Record("GameMode.Awake");
  }
  void StartGame() override {
    Record("GameMode.StartGame");
    // The callback runs before the throw, so a test that sets both still gets its look at the
    // scene, and the entry is in the trace either way.
    if (onStartGame) onStartGame();
    if (throwOnStart) throw std::runtime_error("mode start failed");
  }
  void SetupOrders() override {
    Record("GameMode.SetupOrders");
    if (throwOnOrders) throw std::runtime_error("orders failed");
  }
  void PlayerAcceptedLoadoutFirstTime() override { Record("GameMode.PlayerAcceptedLoadoutFirstTime"); }
  // Runs inside StartGame (a test looks at what the match start made before it).
  std::function<void()> onStartGame;
  bool throwOnStart = false;
  bool throwOnOrders = false;
};

class RecordingTurretSpawner : public TurretSpawner {
 public:
  void SpawnTurrets() override {
    Record("SpawnTurrets " + gameObject()->name());
    // The entry is written before the throw, so the trace names the spawner that failed and shows
    // which calls still followed it.
    if (throwOnSpawn) throw std::runtime_error("turret failed");
  }
  void ActivateTurret(int team) override { Record("ActivateTurret " + gameObject()->name() + " " + std::to_string(team)); }
  bool throwOnSpawn = false;
};

class RecordingOrderManager : public OrderManager {
 public:
  void StartGame() override { Record("OrderManager.StartGame"); }

 protected:
  void RefreshOrders() override { Record("RefreshAllOrders"); }
};

// RecordingVehicleSpawner in the same namespace counts scheduled vehicles instead. The different
// name lets one test include both headers.
class TracingVehicleSpawner : public VehicleSpawner {
 public:
  void SpawnVehicleWhenClear() override {
    Record("SpawnVehicleWhenClear " + gameObject()->name());
    if (throwOnSpawn) throw std::runtime_error("vehicle spawner failed");
  }
  bool throwOnSpawn = false;
};

class RecordingKillUi : public KillIndicatorUi {
 protected:
  void HideLines() override { Record("KillIndicatorUi.Hide"); }
};

class RecordingKillCamera : public KillCamera {
 protected:
  void HideCanvas() override { Record("KillCamera.Hide"); }
};

}  // namespace fp::test
