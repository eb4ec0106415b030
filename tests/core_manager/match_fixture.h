#pragma once
// A game manager with recording services and a small build list (boot, menu, loading screen, a
// map built per test, a map marked as no gameplay), so a test loads the map and reads the trace.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "core/manager_object.h"
#include "core/no_gameplay_scene.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "frontend/loading_screen.h"
#include "mods/mod_manager.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"
#include "support/recording_match_services.h"
#include "vehicles/vehicle.h"
#include "core/level_gravity.h"
#include "modes/scoreboard_ui.h"
#include "engine/runtime/time.h"
#include "engine/audio/audio_source.h"
#include "world/change_emission_at_night.h"

namespace fp::test {

class MatchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The lambda reads `minute` at each call, so a test can still change the time after SetUp.
    GameManager::localClockMinute = [this] { return minute; };
    // The trace is reached through a free function and not held by the fixture, so entries of an
    // earlier test would otherwise be counted here.
    MatchTrace().clear();

    // Order matters because scenes can be loaded by index: the loading screen is scene 2. "map"
    // and "Coastline" share one builder and differ only in name.
    SceneManager::SetBuildList({
        {"Boot", nullptr},
        {"Menu", nullptr},
        {"Loading", [](Scene&) { GameObject::Create("Loading")->AddComponent<LoadingScreen>(); }},
        {"map", [this](Scene&) { BuildMap(); }},
        {"NoPlay", [](Scene&) { GameObject::Create("Marker")->AddComponent<NoGameplayScene>(); }},
        {"Coastline", [this](Scene&) { BuildMap(); }},
    });

    // Must precede MakeTemplates, which writes through both `manager` and `effects`.
    GameObject* managers = ManagerObject::Create();
    manager = managers->GetComponent<GameManager>();
    effects = managers->GetComponent<GameEffects>();
    MakeServices();
    MakeTemplates();
  }

  // Creates the object in the template store instead of the active scene, so it does not belong to
  // a scene that a map load replaces.
  static GameObject* Template(const std::string& name) { return GameObject::Create(name, SceneManager::TemplateStore()); }

  void MakeServices() {
    GameObject* s = GameObject::Create("Services");
    // Without this the services would go with the scene that was active in SetUp, and BuildMap
    // would write through a dangling `actors`.
    SceneManager::DontDestroyOnLoad(s);
    actors = s->AddComponent<RecordingActorManager>();
    s->AddComponent<RecordingWeaponManager>();
    s->AddComponent<RecordingEffectUi>();
    scenery = s->AddComponent<RecordingSceneryCamera>();
    s->AddComponent<RecordingNeighborManager>();
    s->AddComponent<RecordingCoverManager>();
    s->AddComponent<RecordingDecalManager>();
    s->AddComponent<RecordingPoolManager>();
    s->AddComponent<RecordingMinimapCamera>();
    s->AddComponent<RecordingPathfindingManager>();
    s->AddComponent<RecordingOrderManager>();
    s->AddComponent<RecordingKillUi>();
    s->AddComponent<RecordingKillCamera>();
  }

  void MakeTemplates() {
    GameObject* hud = Template("Hud");
    hud->AddComponent<RecordingMarker>()->label = "Hud";
    manager->ingameUiPrefab = hud;
    modePrefab = Template("Recording Mode");
    mode = modePrefab->AddComponent<RecordingGameMode>();
    manager->defaultGameModePrefab = modePrefab;
    // The session's parameters and the manager's default name the same template, so either route
    // to a mode leads to the recording one.
    manager->session.gameModeParameters.gameModePrefab = modePrefab;
    GameObject* blue = Template("Blue Player");
    blue->AddComponent<RecordingActor>();
    manager->playerPrefab = blue;
    GameObject* red = Template("Red Player");
    red->AddComponent<RecordingActor>();
    manager->playerPrefabRed = red;
    GameObject* monitor = Template("Value Monitor");
    monitor->AddComponent<RecordingMarker>()->label = "ValueMonitor";
    manager->valueMonitorCanvasPrefab = monitor;
    GameObject* mutator = Template("Mutator");
    mutator->AddComponent<RecordingMarker>()->label = "Mutator";
    MutatorEntry entry;
    entry.name = "test mutator";
    entry.isEnabled = true;
    entry.mutatorPrefab = mutator;
    // Needs ModManager::instance to exist already; the entry is enabled beforehand so that a test
    // need not switch it on.
    ModManager::instance->loadedMutators.push_back(entry);
    splash = Template("Splash");
    effects->defaultWaterSplashPrefab = splash;
    // Both sizes share one template, so the template alone does not tell a small splash from a
    // large one.
    effects->defaultWaterSplashLargePrefab = splash;
  }

  // The map: two spawn points (owners 0 and 1) with a turret spawner each, two vehicle spawners,
  // a placed vehicle, a time of day and an audio source; then whatever the test adds.
  void BuildMap() {
    std::vector<Ref<SpawnPoint>> points;
    for (int i = 0; i < 2; ++i) {
      GameObject* go = GameObject::Create("SP" + std::to_string(i));
      auto* sp = go->AddComponent<RecordingSpawnPoint>();
      sp->owner = i;
      GameObject* t = GameObject::Create("Turret" + std::to_string(i));
      turrets.push_back(t->AddComponent<RecordingTurretSpawner>());
      sp->turretSpawners.push_back(turrets.back());
      points.push_back(sp);
    }
    // The list follows creation order, so index 0 has owner 0 and index 1 has owner 1.
    actors->spawnPoints = points;
    for (int i = 0; i < 2; ++i)
      vehicleSpawners.push_back(GameObject::Create("VS" + std::to_string(i))->AddComponent<TracingVehicleSpawner>());
    placedVehicle = GameObject::Create("Placed Vehicle");
    placedVehicle->AddComponent<Vehicle>();
    GameObject::Create("Time Of Day")->AddComponent<RecordingTimeOfDay>();
    sceneSource = GameObject::Create("Ambience")->AddComponent<AudioSource>();
    sceneSource->playOnAwake = false;
    // Runs last, so the hook can use everything placed above; the check is needed because calling
    // an empty std::function throws. Set it before loading the map.
    if (extraMap) extraMap();
  }

  // Loads the map and runs until the match has started.
  void StartMap() {
    SceneManager::LoadScene("map");
    // A fixed number of frames, not a wait on a condition: a start sequence that took longer would
    // need a larger count here.
    Step(3);
  }

  // The trace from the first entry equal to `from` on.
  std::vector<std::string> TraceFrom(const std::string& from) const {
    // Later repeats are kept: from "b", the trace a, b, c, b gives b, c, b. If `from` never
    // occurs, the result is empty.
    const auto& t = MatchTrace();
    auto it = std::find(t.begin(), t.end(), from);
    return std::vector<std::string>(it, t.end());
  }
  static int CountInTrace(const std::string& what) {
    return static_cast<int>(std::count(MatchTrace().begin(), MatchTrace().end(), what));
  }
  static bool InTrace(const std::string& what) { return CountInTrace(what) > 0; }

  int minute = 0;
  GameManager* manager = nullptr;
  GameEffects* effects = nullptr;
  RecordingActorManager* actors = nullptr;
  RecordingSceneryCamera* scenery = nullptr;
  GameObject* modePrefab = nullptr;
  RecordingGameMode* mode = nullptr;  // on the template
  GameObject* splash = nullptr;
  // Each BuildMap appends two entries here and to `vehicleSpawners`, so indices 0 and 1 come from
  // the first load and 2 and 3 from a second.
  std::vector<RecordingTurretSpawner*> turrets;
  std::vector<TracingVehicleSpawner*> vehicleSpawners;
  // A Ref, unlike the raw pointers around it, tests false once its object is destroyed, so a test
  // can check whether the vehicle survived.
  Ref<GameObject> placedVehicle;
  AudioSource* sceneSource = nullptr;
  std::function<void()> extraMap;
};

}  // namespace fp::test
