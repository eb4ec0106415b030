// The match start: StartGame's named steps on a loaded map scene and the spawning they call.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/cover_manager.h"
#include "ai/order_manager.h"
#include "ai/pathfinding_manager.h"
#include "core/game_manager.h"
#include "core/level_gravity.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "frontend/effect_ui.h"
#include "frontend/minimap_camera.h"
#include "modes/game_mode_base.h"
#include "modes/scoreboard_ui.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "mods/mod_manager.h"
#include "player/fps_actor_controller.h"
#include "player/scenery_camera.h"
#include "vehicles/vehicle.h"
#include "weapons/decal_manager.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/weapon_manager.h"
#include "world/change_emission_at_night.h"
#include "world/reflection_prober.h"
#include "world/time_of_day.h"

namespace fp {
namespace {

const Color BLACK(0, 0, 0, 1);

// Used for log messages; without an active scene it gives an empty string instead of failing.
std::string ActiveSceneName() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

Scene* ActiveScene() { return SceneManager::GetActiveScene(); }

}  // namespace

// The match start on a loaded map scene, as named steps in their fixed order. Each step reads the
// session it is handed and the manager's own templates.
void GameManager::StartGame(const MatchSession& s) {
  // Each step is a lambda without captures, which converts to a plain function pointer; that lets
  // the table be constexpr, and is why the manager and session arrive as arguments.
  struct Step {
    const char* name;
    void (*run)(GameManager& gm, const MatchSession& s);
  };
  // The array order is the run order. Steps have no common guard: an exception that a step doesn't
  // catch itself leaves StartGame and skips everything after it.
  static constexpr Step STEPS[] = {
      {"enter the match",
       [](GameManager& gm, const MatchSession&) {
         gm.ingame = true;
         gameOver = false;
         gm.hudEnabled = true;
       }},
      {"fresh night materials",
       [](GameManager&, const MatchSession&) {
         // A new map is installed rather than the old one emptied, so no material from an earlier
         // match is found in it, while any other holder of the old map keeps it intact.
         ChangeEmissionAtNight::tweakedMaterials = std::make_shared<ChangeEmissionAtNight::MaterialMap>();
       }},
      {"bot names", [](GameManager&, const MatchSession&) { ActorManager::LoadActorNameSet(); }},
      {"scene audio to the world group", [](GameManager& gm, const MatchSession&) { gm.RouteSceneAudioToWorld(); }},
      {"HUD and game mode",
       [](GameManager& gm, const MatchSession& s) {
         if (gm.ingameUiPrefab) {
           GameObject* ui = Instantiate(gm.ingameUiPrefab.get());
           if (ui) ui->SetActive(true);
         }
         // The mode object is created here, but its StartGame comes much later, after the actors,
         // navigation and player steps. The template can't be null, since StartGame checked it
         // before the first step.
         Instantiate(s.gameModeParameters.gameModePrefab.get(), Vector3(), Quaternion::identity());
       }},
      {"content mod value monitor",
       [](GameManager& gm, const MatchSession&) {
         if (gm.testContentModMode && gm.valueMonitorCanvasPrefab) Instantiate(gm.valueMonitorCanvasPrefab.get());
       }},
      {"fade in",
       [](GameManager&, const MatchSession&) {
         EffectUi::FadeIn(EffectUi::FadeType::FullScreen, 0.2f, BLACK);
         if (SceneryCamera* sc = SceneryCamera::instance.get()) sc->EnableRender();
         ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Scoreboard;
       }},
      {"bot weapon tables", [](GameManager&, const MatchSession&) { WeaponManager::SetupAiWeaponEntries(WeaponManager::allWeapons); }},
      {"actors",
       [](GameManager& gm, const MatchSession&) {
         if (ActorManager* am = ActorManager::instance.get()) am->StartGame();
         // Default vehicle and turret templates are prepared here, ahead of the turret and vehicle
         // steps further down that run the spawners.
         gm.SetupDefaultVehiclePrefabs();
       }},
      {"spawn point neighbours",
       [](GameManager&, const MatchSession&) {
         if (SpawnPointNeighborManager* n = SpawnPointNeighborManager::instance.get()) n->StartGame();
       }},
      {"cover", [](GameManager&, const MatchSession&) { if (CoverManager* c = CoverManager::instance.get()) c->StartGame(); }},
      {"decals", [](GameManager&, const MatchSession&) { DecalManager::ResetDecals(); }},
      {"projectile pools", [](GameManager&, const MatchSession& s) { ProjectilePoolManager::InitializePools(s.teamInfo); }},
      {"time of day",
       [](GameManager& gm, const MatchSession& s) {
         // ApplyHalloweenMode uses the TimeOfDay instance itself, so the instance is cleared only
         // afterwards. From then on, code that looks it up finds none.
         if (s.gameModeParameters.halloweenMode) {
           gm.ApplyHalloweenMode();
           TimeOfDay::instance.reset();
         } else if (TimeOfDay* tod = TimeOfDay::instance.get()) {
           tod->StartGame();
         }
       }},
      {"minimap", [](GameManager&, const MatchSession&) { if (MinimapCamera* mc = MinimapCamera::instance.get()) mc->Render(); }},
      {"scene lighting", [](GameManager& gm, const MatchSession&) { gm.SampleSceneLighting(); }},
      {"navigation",
       [](GameManager&, const MatchSession&) {
         // All four navigation calls depend on the manager being present; a map without one skips
         // the step and the match still starts.
         if (PathfindingManager* pm = PathfindingManager::instance.get()) {
           pm->SetupGraphMasks();
           pm->ApplyAvoidanceBoxes();
           pm->FindClosestNavmeshesToSpawnPoints();
           pm->GenerateLandingZones();
         }
       }},
      {"splashes", [](GameManager&, const MatchSession&) { GameEffects::UseDefaultSplashes(); }},
      {"level gravity",
       [](GameManager&, const MatchSession&) {
         // Without a marker in the level nothing is set, so the gravity already in force stays.
         if (LevelGravity* lg = FindObjectOfType<LevelGravity>()) Physics::SetGravity(lg->gravity);
       }},
      {"placed vehicles removed (vehicles exist only through spawners)",
       [](GameManager&, const MatchSession&) {
         // Must stay ahead of the turret and vehicle steps: run after them, it would also destroy
         // the vehicles that the spawners had just made.
         for (Vehicle* v : FindObjectsOfType<Vehicle>(true))
           if (v->gameObject()) Object::Destroy(v->gameObject());
       }},
      {"spawn points' surroundings",
       [](GameManager&, const MatchSession&) {
         if (ActorManager* am = ActorManager::instance.get())
           for (const Ref<SpawnPoint>& sp : am->spawnPoints)
             if (sp) sp->FindNearbyStuff();
       }},
      {"player", [](GameManager& gm, const MatchSession& s) { gm.SpawnPlayer(s); }},
      {"game mode start",
       [](GameManager&, const MatchSession&) {
         // An exception from the mode is logged and the start goes on, so turrets, orders,
         // mutators and vehicles still come even when the mode's own start fails.
         if (GameModeBase* mode = GameModeBase::instance.get()) {
           try {
             mode->StartGame();
           } catch (const std::exception& e) {
             Log::Exception(e, "the game mode's start");
           } catch (...) {
             Log::Exception("the game mode's start");
           }
         }
       }},
      {"turrets", [](GameManager& gm, const MatchSession& s) { gm.SpawnTurrets(s); }},
      {"orders", [](GameManager&, const MatchSession&) { if (OrderManager* om = OrderManager::instance.get()) om->StartGame(); }},
      {"game mode orders",
       [](GameManager&, const MatchSession&) {
         // Guarded separately from the mode's start, so a failure there doesn't stop the orders
         // from being set up, and a failure here still lets the refresh and later steps run.
         if (GameModeBase* mode = GameModeBase::instance.get()) {
           try {
             mode->SetupOrders();
           } catch (const std::exception& e) {
             Log::Exception(e, "the game mode's default orders");
           } catch (...) {
             Log::Exception("the game mode's default orders");
           }
         }
       }},
      {"orders refreshed", [](GameManager&, const MatchSession&) { OrderManager::RefreshAllOrders(); }},
      {"start time", [](GameManager& gm, const MatchSession&) { gm.gameStartTime = Time::time(); }},
      {"spectator camera",
       [](GameManager& gm, const MatchSession&) {
         // The routine waits for the end of the frame, while the loop over the steps runs straight
         // through, so its second half comes after the mutator and vehicle steps.
         if (IsSpectating()) gm.StartRoutine(gm.SpectatorStartRoutine());
       }},
      {"mutators", [](GameManager&, const MatchSession& s) { ModManager::SpawnSessionMutators(s.mutators); }},
      {"vehicles", [](GameManager& gm, const MatchSession& s) { gm.SpawnVehicles(s); }},
  };
  GameObject* modePrefab = s.gameModeParameters.gameModePrefab.get();
  Log::Info("Starting game in scene " + ActiveSceneName() + " with game mode " +
            (modePrefab ? modePrefab->name() : std::string("(none)")));
  // Checked before the first step, so a match without a mode never sets the in-match flag or
  // creates a HUD.
  if (!modePrefab) {
    // Without a mode nothing ever ends the match (its template failed to load or was never
    // named): back to the menu instead.
    Log::Error("The match in " + ActiveSceneName() +
               " has no game mode template (see the template errors above); back to the main menu");
    ReturnToMenu();
    return;
  }
  for (const Step& step : STEPS) step.run(*this, s);
}

// Covers the audio sources present in the active scene when it runs. The HUD, mode and player are
// created by later steps, so their sources aren't reached from here.
void GameManager::RouteSceneAudioToWorld() {
  // Each source is guarded by itself: one failing source is reported and the rest are still
  // routed (a single guard around the loop would silently leave every later source unrouted).
  for (AudioSource* source : FindObjectsOfTypeInScene<AudioSource>(ActiveScene(), true)) {
    try {
      SetOutputAudioMixer(source, AudioMixer::World);
    } catch (const std::exception& e) {
      Log::Warning(std::string("Could not route an audio source to the world group: ") + e.what());
    }
  }
}

// Order matters: night is applied first, then the Halloween atmosphere and fog mode go over it,
// and the reflection probes are set up last, once those settings are in place. The time of day,
// the template and the prober are each optional.
void GameManager::ApplyHalloweenMode() {
  if (TimeOfDay* tod = TimeOfDay::instance.get()) tod->ApplyNight();
  if (halloweenPrefab) Instantiate(halloweenPrefab.get(), Vector3(), Quaternion::identity());
  TimeOfDay::ApplyAtmosphere(halloweenAtmosphere);
  RenderSettings::fogMode = FogMode::Exponential;
  if (ReflectionProber* rp = ReflectionProber::instance.get()) rp->SetupProbes();
}

void GameManager::SpawnPlayer(const MatchSession& s) {
  int team = s.gameModeParameters.playerTeam;
  // Only the chosen team's template is tried. If the red one is missing, team 1 gets the warning
  // and no player, even when the default template exists.
  GameObject* prefab = team == 1 ? playerPrefabRed.get() : playerPrefab.get();
  if (!prefab) {
    Log::Warning("No player template: the match starts without a player actor");
    return;
  }
  // The player is created 10000 units up rather than at a spawn point; nothing in this method
  // moves it down to the map.
  GameObject* player = Instantiate(prefab, Vector3(0.0f, 10000.0f, 0.0f), Quaternion::identity());
  Actor* actor = player ? player->GetComponentInChildren<Actor>(true) : nullptr;
  // If the template holds no actor, the copy stays in the scene but is never given a team or
  // registered.
  if (!actor) return;
  // The team is set before registration, so the actor manager receives an actor that already has
  // its side.
  actor->SetTeam(team);
  ActorManager::Register(actor);
}

// Goes through the spawn points rather than searching the scene, so a turret spawner that no spawn
// point lists is not used here.
void GameManager::SpawnTurrets(const MatchSession& s) {
  if (s.gameModeParameters.noTurrets) return;
  ActorManager* am = ActorManager::instance.get();
  if (!am) return;
  // One guard for the whole walk: a failing spawner is logged and the remaining ones are skipped.
  try {
    for (const Ref<SpawnPoint>& sp : am->spawnPoints) {
      if (!sp) continue;
      for (const Ref<TurretSpawner>& ts : sp->turretSpawners) {
        if (!ts || !ts->enabled()) continue;
        ts->SpawnTurrets();
        // Activation follows spawning and is given the spawn point's current owner. The mode's
        // start has already run, so an owner it assigned is the one used.
        ts->ActivateTurret(sp->owner);
      }
    }
  } catch (const std::exception& e) {
    Log::Exception(e, "spawning turrets");
  } catch (...) {
    Log::Exception("spawning turrets");
  }
}

// Prepares each distinct template once, remembering it in the manager's list. A template found in
// both default lists is handled with the vehicles and skipped with the turrets, and one already
// prepared for an earlier match is skipped while the list still holds it.
void GameManager::SetupDefaultVehiclePrefabs() {
  ActorManager* am = ActorManager::instance.get();
  if (!am) return;
  for (const auto* list : {&am->defaultVehiclePrefabs, &am->defaultTurretPrefabs})
    for (const Ref<GameObject>& prefab : *list) {
      if (!prefab || std::find(preparedVehiclePrefabs.begin(), preparedVehiclePrefabs.end(), prefab) != preparedVehiclePrefabs.end())
        continue;
      // Recorded before the preparation, so a template whose preparation throws is not tried again
      // on a later call.
      preparedVehiclePrefabs.push_back(prefab);
      SetupVehiclePrefab(prefab.get());
    }
}

// Searches the scene for spawners and guards each by itself: one that throws is logged and the
// next still runs, unlike SpawnTurrets, where a failure ends the walk.
void GameManager::SpawnVehicles(const MatchSession& s) {
  if (s.gameModeParameters.noVehicles) return;
  for (VehicleSpawner* spawner : FindObjectsOfType<VehicleSpawner>()) {
    if (!spawner->enabled()) continue;
    try {
      spawner->SpawnVehicleWhenClear();
    } catch (const std::exception& e) {
      // The object may be missing, in which case the message carries an empty name instead of
      // reading through null.
      Log::Exception(e, "vehicle spawner " + (spawner->gameObject() ? spawner->gameObject()->name() : std::string()));
    } catch (...) {
      Log::Exception("vehicle spawner");
    }
  }
}

Routine GameManager::SpectatorStartRoutine() {
  CreateSpectatorCamera();
  co_await Wait::EndOfFrame();
  // The mode is looked up after the wait, not before, so a mode that disappeared during the frame
  // is simply skipped. A spectator has no loadout to confirm, so this call tells the mode to go
  // ahead.
  if (GameModeBase* mode = GameModeBase::instance.get()) mode->PlayerAcceptedLoadoutFirstTime();
}

// Hands the view over to the spectator camera, which starts at the scenery camera's position and
// rotation, or at the default pose when there is none. The player and scenery cameras are disabled
// even if no spectator template is set.
void GameManager::CreateSpectatorCamera() {
  SceneryCamera* scenery = SceneryCamera::instance.get();
  if (spectatorCameraPrefab) {
    Vector3 pos;
    Quaternion rot = Quaternion::identity();
    if (scenery) {
      pos = scenery->transform()->position();
      rot = scenery->transform()->rotation();
    }
    Instantiate(spectatorCameraPrefab.get(), pos, rot);
  }
  if (FpsActorController* c = FpsActorController::instance.get()) c->DisableCameras();
  if (scenery) scenery->DisableCamera();
}

}  // namespace fp
