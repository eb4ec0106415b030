// The match start: its steps in order, the guarded steps, the spectator start and the switches
// that leave turrets and vehicles out.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/render/light.h"
#include "engine/scene/find_objects.h"
#include "match_fixture.h"

namespace fp::test {
namespace {

using StartGameTest = MatchTest;

// Before the match starts the screen goes black for a frame; the match start then ends in the
// state a match runs in.
TEST_F(StartGameTest, MatchStartLeavesTheMatchState) {
  manager->testContentModMode = true;  // so the value monitor canvas is made too
  auto oldMaterials = ChangeEmissionAtNight::tweakedMaterials;
  oldMaterials->emplace(Material::Lit(Color::white()), nullptr);
  GameManager::gameOver = true;
  manager->hudEnabled = false;
  LogCapture log;
  StartMap();

  const std::vector<std::string> prepare = {"EffectUi.Clear", "ResetDecals", "EffectUi.FadeOut 0.0"};
  ASSERT_GE(MatchTrace().size(), prepare.size());
  EXPECT_EQ(std::vector<std::string>(MatchTrace().begin(), MatchTrace().begin() + 3), prepare);
  EXPECT_TRUE(InTrace("EffectUi.FadeIn 0.2"));

  EXPECT_TRUE(log.Contains("Starting game in scene map with game mode Recording Mode"));
  EXPECT_TRUE(manager->ingame);
  EXPECT_FALSE(GameManager::gameOver);
  EXPECT_TRUE(manager->hudEnabled);
  EXPECT_NE(ChangeEmissionAtNight::tweakedMaterials, oldMaterials);
  EXPECT_TRUE(ChangeEmissionAtNight::tweakedMaterials->empty());
  EXPECT_EQ(sceneSource->outputAudioMixerGroup, effects->worldMixerGroup);
  EXPECT_EQ(ScoreboardUi::activeScoreboardType, ScoreboardUi::ScoreboardType::Scoreboard);
  EXPECT_EQ(effects->waterSplashPrefab.get(), splash);
  EXPECT_EQ(effects->waterSplashLargePrefab.get(), splash);
  EXPECT_FALSE(placedVehicle);
  EXPECT_NE(GameObject::Find("Value Monitor(Clone)"), nullptr);
  EXPECT_NE(GameObject::Find("Mutator(Clone)"), nullptr);
  EXPECT_GT(manager->gameStartTime, 0.0f);
  EXPECT_LE(manager->gameStartTime, Time::time());
  ASSERT_TRUE(GameModeBase::instance);
  EXPECT_EQ(GameModeBase::instance->transform()->position(), Vector3());
}

// Each step that relies on an earlier one runs after it.
TEST_F(StartGameTest, EachStepRunsAfterWhatItReliesOn) {
  StartMap();
  const std::pair<const char*, const char*> needs[] = {
      {"GameMode.Awake", "GameMode.StartGame"},                 // the mode exists before it starts
      {"ActorManager.StartGame", "Register team 0"},            // the registry is ready for the player
      {"FindNearbyStuff SP1", "Actor.SetTeam 0 Blue Player(Clone)"},  // spawn points know their surroundings
      {"GenerateLandingZones", "GameMode.StartGame"},           // path finding is set up for the mode
      {"InitializePools", "GameMode.StartGame"},
      {"Register team 0", "GameMode.StartGame"},                // the mode starts with the player spawned
      {"GameMode.StartGame", "SpawnTurrets Turret0"},
      {"OrderManager.StartGame", "GameMode.SetupOrders"},       // default orders need the order tables
      {"GameMode.SetupOrders", "RefreshAllOrders"},
      {"TimeOfDay.StartGame", "MinimapCamera.Render"},          // the minimap shows the level's lighting
      {"Mutator.Awake", "SpawnVehicleWhenClear VS0"},           // vehicles come last
  };
  const auto& t = MatchTrace();
  for (auto [first, then] : needs) {
    auto a = std::find(t.begin(), t.end(), first);
    auto b = std::find(t.begin(), t.end(), then);
    ASSERT_NE(a, t.end()) << first;
    ASSERT_NE(b, t.end()) << then;
    EXPECT_LT(a - t.begin(), b - t.begin()) << first << " should come before " << then;
  }
}

// The game mode starts with the player's actor spawned and registered, the HUD up and the match on.
TEST_F(StartGameTest, GameModeStartsWithThePlayerSpawnedAndTheHudUp) {
  bool sawPlayer = false, sawHud = false, sawIngame = false;
  mode->onStartGame = [&] {
    GameObject* player = GameObject::Find("Blue Player(Clone)");
    sawPlayer = player && player->GetComponent<Actor>()->team == 0;
    GameObject* hud = GameObject::Find("Hud(Clone)");
    sawHud = hud && hud->activeInHierarchy();
    sawIngame = manager->ingame;
  };
  // The mode component of the match is a copy of the template's; the hook goes with it.
  StartMap();
  EXPECT_TRUE(sawPlayer);
  EXPECT_TRUE(sawHud);
  EXPECT_TRUE(sawIngame);
  EXPECT_TRUE(InTrace("Register team 0"));
}

// The scene's lighting is sampled again after the time of day set the level's lights.
TEST_F(StartGameTest, SunIsSampledAgainAfterTheTimeOfDayStarts) {
  Light* sun = nullptr;
  extraMap = [&] {
    sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 1.0f;
    sun->color = Color(1, 1, 1, 1);
    for (TimeOfDay* tod : FindObjectsOfType<TimeOfDay>(true))
      if (auto* r = dynamic_cast<RecordingTimeOfDay*>(tod)) r->onStartGame = [&] { sun->color = Color(1.0f, 0.5f, 0.0f, 1.0f); };
  };
  StartMap();
  EXPECT_EQ(manager->sceneSunlight.get(), sun);
  EXPECT_EQ(manager->sceneSunlightColor, Color(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(StartGameTest, LevelGravityMarkerSetsGravityAfterTheSceneReset) {
  extraMap = [] { GameObject::Create("Gravity")->AddComponent<LevelGravity>()->gravity = Vector3(0, -3, 0); };
  Physics::SetGravity(Vector3(1, 1, 1));
  StartMap();
  EXPECT_EQ(Physics::gravity(), Vector3(0, -3, 0));
}

TEST_F(StartGameTest, SceneLoadResetsGravityWithoutAMarker) {
  Physics::SetGravity(Vector3(1, 1, 1));
  StartMap();
  EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
}

TEST_F(StartGameTest, ExceptionsInModeStartOrdersAndOneVehicleSpawnerAreLoggedAndSetUpGoesOn) {
  mode->throwOnStart = true;
  mode->throwOnOrders = true;
  extraMap = [this] { vehicleSpawners[0]->throwOnSpawn = true; };
  LogCapture log;
  StartMap();

  EXPECT_TRUE(log.Contains(LogLevel::Exception, "mode start failed"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "orders failed"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "vehicle spawner failed"));
  // Everything after each failure still ran.
  for (const char* step : {"SpawnTurrets Turret1", "OrderManager.StartGame", "RefreshAllOrders", "Mutator.Awake",
                           "SpawnVehicleWhenClear VS1"})
    EXPECT_TRUE(InTrace(step)) << step;
}

TEST_F(StartGameTest, AFailingTurretSpawnerSkipsTheRemainingTurretsOnly) {
  extraMap = [this] { turrets[0]->throwOnSpawn = true; };
  LogCapture log;
  StartMap();
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "turret failed"));
  EXPECT_TRUE(InTrace("SpawnTurrets Turret0"));
  EXPECT_FALSE(InTrace("ActivateTurret Turret0 0"));
  EXPECT_FALSE(InTrace("SpawnTurrets Turret1"));
  EXPECT_TRUE(InTrace("OrderManager.StartGame"));
  EXPECT_TRUE(InTrace("SpawnVehicleWhenClear VS0"));
}

TEST_F(StartGameTest, DisabledSpawnersAreSkipped) {
  extraMap = [this] {
    turrets[1]->SetEnabled(false);
    vehicleSpawners[0]->SetEnabled(false);
  };
  StartMap();
  EXPECT_FALSE(InTrace("SpawnTurrets Turret1"));
  EXPECT_FALSE(InTrace("SpawnVehicleWhenClear VS0"));
  EXPECT_TRUE(InTrace("SpawnVehicleWhenClear VS1"));
}

TEST_F(StartGameTest, NoTurretsAndNoVehiclesSpawnNoneButPlacedVehiclesAreStillRemoved) {
  manager->session.gameModeParameters.noTurrets = true;
  manager->session.gameModeParameters.noVehicles = true;
  StartMap();
  for (const std::string& e : MatchTrace()) {
    EXPECT_EQ(e.find("SpawnTurrets"), std::string::npos) << e;
    EXPECT_EQ(e.find("SpawnVehicleWhenClear"), std::string::npos) << e;
  }
  EXPECT_FALSE(placedVehicle);
}

TEST_F(StartGameTest, PlayerOfTeamOneComesFromTheRedTemplate) {
  manager->session.gameModeParameters.playerTeam = 1;
  StartMap();
  EXPECT_TRUE(InTrace("Actor.SetTeam 1 Red Player(Clone)"));
  EXPECT_TRUE(InTrace("Register team 1"));
}

TEST_F(StartGameTest, SpectatorGetsABlueActorOfTeamMinusOneAndTheWavesStartWithoutTheLoadout) {
  manager->session.gameModeParameters.playerTeam = GameManager::SPECTATOR_TEAM;
  GameObject* cam = Template("Spectator Cam");
  cam->AddComponent<RecordingMarker>()->label = "SpectatorCamera";
  manager->spectatorCameraPrefab = cam;
  MatchTrace().clear();
  extraMap = [] { GameObject::Create("Player Controller")->AddComponent<RecordingFpsActorController>(); };
  scenery->transform()->SetPosition(Vector3(5, 6, 7));
  StartMap();
  Step(1);

  EXPECT_TRUE(InTrace("Actor.SetTeam -1 Blue Player(Clone)"));
  auto tail = TraceFrom("SpectatorCamera.Awake");
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(tail[1], "FpsActorController.DisableCameras");
  EXPECT_EQ(tail[2], "SceneryCamera.DisableCamera");
  EXPECT_EQ(CountInTrace("GameMode.PlayerAcceptedLoadoutFirstTime"), 1);
  GameObject* made = GameObject::Find("Spectator Cam(Clone)");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->position(), Vector3(5, 6, 7));
}

TEST_F(StartGameTest, HalloweenMatchAppliesNightDecorationAtmosphereAndDropsTheTimeOfDay) {
  manager->session.gameModeParameters.halloweenMode = true;
  GameObject* deco = Template("Halloween");
  deco->AddComponent<RecordingMarker>()->label = "Halloween";
  manager->halloweenPrefab = deco;
  manager->halloweenAtmosphere.fogDensity = 0.07f;
  manager->halloweenAtmosphere.sky = Color(0.1f, 0.0f, 0.2f, 1.0f);
  manager->halloweenAtmosphere.ground = Color(0.0f, 0.05f, 0.0f, 1.0f);
  manager->halloweenAtmosphere.fog = Color(0.3f, 0.2f, 0.1f, 1.0f);
  extraMap = [] { GameObject::Create("Prober")->AddComponent<RecordingReflectionProber>(); };
  StartMap();
  auto tail = TraceFrom("TimeOfDay.ApplyNight");
  ASSERT_GE(tail.size(), 4u);
  EXPECT_EQ(tail[1], "Halloween.Awake");
  EXPECT_EQ(tail[2], "ReflectionProber.SetupProbes");
  EXPECT_EQ(tail[3], "MinimapCamera.Render");
  EXPECT_FALSE(InTrace("TimeOfDay.StartGame"));
  EXPECT_FALSE(TimeOfDay::instance);
  // The atmosphere reaches the render settings, with exponential fog.
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.07f);
  EXPECT_EQ(RenderSettings::fogColor, Color(0.3f, 0.2f, 0.1f, 1.0f));
  EXPECT_EQ(RenderSettings::ambientSkyColor, Color(0.1f, 0.0f, 0.2f, 1.0f));
  EXPECT_EQ(RenderSettings::ambientGroundColor, Color(0.0f, 0.05f, 0.0f, 1.0f));
  EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
}

TEST_F(StartGameTest, RoutingReachesTheActiveSceneSourcesOnly) {
  // The manager keeps its own echo sources on their groups.
  StartMap();
  EXPECT_EQ(sceneSource->outputAudioMixerGroup, effects->worldMixerGroup);
  ASSERT_FALSE(effects->reflectionSources.empty());
  EXPECT_EQ(effects->reflectionSources[0]->outputAudioMixerGroup, nullptr);
}

}  // namespace
}  // namespace fp::test
