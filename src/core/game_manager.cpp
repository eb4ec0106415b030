/*
 * Carries a match from the menu into a level and back. StartLevel stores the session on the
 * manager object, which outlives scene changes, and opens the loading screen. Each scene load then
 * passes through OnSceneLoaded, ResetForNewScene and OnSceneReady, and the last starts
 * StartIngameLevelRoutine in a gameplay scene or cleans up after a level elsewhere. That routine
 * prepares navigation before it calls StartGame. A restart takes the same road: RestartLevel marks
 * the session and goes to the menu, where OnSceneReady starts it again.
 */
#include "core/game_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <typeinfo>

#include "ai/pathfinding_manager.h"
#include "core/color_scheme.h"
#include "core/options.h"
#include "engine/imgui/debug_gui.h"
#include "engine/physics/physics.h"
#include "engine/input/input.h"
#include "engine/render/light.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "core/no_gameplay_scene.h"
#include "engine/scene/find_objects.h"
#include "editor/map_editor.h"
#include "editor/scene_constructor.h"
#include "engine/audio/audio_source.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/asset_archive.h"
#include "engine/scene/scene.h"
#include "frontend/dialog/sprite_actor_database.h"
#include "frontend/effect_ui.h"
#include "frontend/kill_camera.h"
#include "frontend/kill_indicator_ui.h"
#include "core/multi_lang_const.h"
#include "frontend/save_configuration_page.h"
#include "modes/battle_mode.h"
#include "modes/game_mode_base.h"
#include "modes/point_match.h"
#include "mods/fix_bundle_shaders.h"
#include "mods/mod_manager.h"
#include "player/keel_input.h"
#include "player/mouse_look.h"
#include "scripting/vornscript_manager.h"
#include "weapons/decal_manager.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

const Color BLACK(0, 0, 0, 1);

int SystemClockMinute() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_min;
}

// localClockMinute, when set, stands in for the system clock, which makes the minute tested in
// StartLevel controllable.
int CurrentMinute() { return GameManager::localClockMinute ? GameManager::localClockMinute() : SystemClockMinute(); }

Scene* ActiveScene() { return SceneManager::GetActiveScene(); }

std::string ActiveSceneName() {
  Scene* s = ActiveScene();
  return s ? s->name() : std::string();
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and destruction

void GameManager::Awake() {
  SingletonComponent::Awake();
  if (instance.get() != this) return;  // a second manager object is gone
  // The root object is kept, not just this one, so the session survives the scene loads between
  // menu, loading screen and level.
  if (gameObject()) SceneManager::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
  ResetGameModeParameters();
  EnsureConfigurationFolder();
  // OnWin schedules the call by this string, so both names must match.
  RegisterInvokable("CoastlineHqCall", [this] { CoastlineHqCall(); });
  defaultSpriteActorDatabases.clear();
  for (const std::string& name : defaultSpriteActorDatabaseNames)
    if (std::shared_ptr<SpriteActorDatabase> db = SpriteActorDatabase::Find(name)) {
      db->InitializeRuntimeData();
      defaultSpriteActorDatabases.push_back(db);
    }
  // The listener captures this, so OnDestroy has to remove it before the object goes.
  sceneLoadedListener_ =
      SceneManager::sceneLoaded().AddListener([this](Scene* scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

void GameManager::OnDestroy() {
  if (sceneLoadedListener_) SceneManager::sceneLoaded().RemoveListener(sceneLoadedListener_);
  sceneLoadedListener_ = 0;
  SingletonComponent::OnDestroy();
}

// An existing folder is no error for create_directories. A failure is logged and startup goes on.
void GameManager::EnsureConfigurationFolder() {
  try {
    std::filesystem::create_directories(SaveConfigurationPage::GetFolderPath());
  } catch (const std::exception& e) {
    Log::Exception(e, "creating the saved match configuration folder");
  }
}

// Writes the defaults straight into the stored session. halloweenMode is not among them because
// StartLevel works it out for each match.
void GameManager::ResetGameModeParameters() {
  GameModeParameters& p = session.gameModeParameters;
  p.playerHasAllWeapons = true;
  p.noVehicles = false;
  p.nightMode = false;
  p.configFlags = false;
  p.playerTeam = 0;
  p.balance = 0.5f;
  p.gameLength = 2;
  p.noTurrets = false;
  p.respawnTime = 5;
  p.reverseMode = false;
  p.bloodExplosions = false;
  p.gameModePrefab = defaultGameModePrefab;
  p.actorCount = testContentModMode ? 0 : 50;
}

void GameManager::OnAllContentLoaded() {
  if (!testContentModMode) session.teamInfo = GameInfoContainer::Default();
}

// ---------------------------------------------------------------------------------------------
// Scene flow

void GameManager::StartLevel(MatchSession next) {
  // The session is taken by value, so a caller may pass the manager's own session, as OnSceneReady
  // does for a restart.
  GameManager* gm = instance.get();
  if (!gm) {
    Log::Error("StartLevel: there is no game manager");
    return;
  }
  if (gm->testContentModMode) ModManager::FinalizeLoadedModContent();
  GameModeParameters& parameters = next.gameModeParameters;
  // Replaces whatever the caller had set. Outside the campaign, a night match started at minute 7,
  // 27 or 47 of the hour gets it.
  parameters.halloweenMode = !next.isPlayingCampaign && parameters.nightMode && CurrentMinute() % 20 == 7;
  next.lastMapEntry.nightVersion = parameters.nightMode;
  next.hasNonDefaultGameModeParameters = true;
  next.mutators = ModManager::ChosenMutators();
  // Stored before the load is requested, because the scenes that follow read the session from the
  // manager.
  gm->session = std::move(next);
  SceneManager::LoadScene(LOADING_SCREEN_LEVEL_INDEX);
}

void GameManager::StartLevel(MapEntry mapEntry, GameModeParameters parameters) {
  GameManager* gm = instance.get();
  if (!gm) {
    Log::Error("StartLevel: there is no game manager");
    return;
  }
  // Starts from a copy of the current session so that everything but the map and the parameters
  // carries over.
  MatchSession next = gm->session;
  next.lastMapEntry = std::move(mapEntry);
  next.gameModeParameters = std::move(parameters);
  StartLevel(std::move(next));
}

void GameManager::OnSceneLoaded(Scene* scene) {
  // Drops delayed calls left from the previous scene, such as the one OnWin schedules seven
  // seconds ahead.
  CancelInvoke();
  if (!scene || scene->name() != "MapEditor-GameScene") MapEditor::isTestingMap = false;
  UnpauseGame();
  ResetForNewScene();
  if (EventSystem* events = EventSystem::current()) events->sendNavigationEvents = false;
}

// Puts global state that a level may have changed, such as cursor, gravity and mouse look, back to
// its defaults before OnSceneReady runs.
void GameManager::ResetForNewScene() {
  Cursor::SetLockState(CursorLockMode::None);
  Cursor::SetVisible(true);
  KeelInput::ignoreNumberRowBinds = false;
  EffectUi::Clear();
  Physics::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
  MouseLook::paused = false;
  GameEffects::RestoreDefaultSnapshot();

  noGameplayScene = FindObjectOfType<NoGameplayScene>() != nullptr;

  if (SceneConstructor* constructor = FindObjectOfType<SceneConstructor>()) {
    // Construction may finish after this object is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<GameManager> self(this);
    constructor->OnSceneConstructed([self] {
      if (GameManager* gm = self.get()) gm->OnSceneReady();
    });
  } else {
    OnSceneReady();
  }
}

void GameManager::OnSceneReady() {
  DecalManager::ResetDecals();
  SampleSceneLighting();
  if (IsIngame()) {
    Log::Info("isIngame == true");
    ApplyFramerateLimit();
    StartRoutine(StartIngameLevelRoutine());
  } else {
    Application::SetTargetFrameRate(GetTargetFramerate());
    ingame = false;
    // The loading screen lies between StartLevel and the level, so the cache request and the level
    // bundle must last through it. They are dropped only in other scenes outside a match.
    if (!IsInLoadingScreen()) {
      generateNavCache = false;
      if (levelBundle) {
        Log::Info("Unloading level bundle");
        Object::Destroy(levelBundle.get());
        levelBundle.reset();
      }
      if (session.restartPending) {
        // Cleared before StartLevel copies the session; otherwise the new session would carry the
        // flag and start the level again at the next return to the menu.
        session.restartPending = false;
        StartLevel(session);
      }
    }
  }
  if (IsInMainMenu() || IsInMapEditor()) session.isPlayingCampaign = false;
  if (Options::instance) Options::instance->ApplyAtEndOfFrame();
}

Routine GameManager::StartIngameLevelRoutine() {
  Log::Info("enter  startingamelevel");
  SetTeamColors(Color(0, 0, 1, 1), Color(1, 0, 0, 1));
  if (IsInCustomLevel()) FixBundleShaders::FixAllRenderersInScene();
  EffectUi::FadeOut(EffectUi::FadeType::FullScreen, 0.0f, BLACK);
  co_await Wait::NextFrame();

  // A cache run ends here and never reaches StartGame. The black cover is removed first so that
  // the result can be seen.
  if (generateNavCache) {
    EffectUi::Clear();
    GenerateNavCache();
    co_return;
  }
  // Navigation has to be ready before StartGame. A scene that matches none of these branches goes
  // straight on with what it already has.
  if (IsInCustomLevel()) {
    SetupCustomLevelPathfinding();
  } else if (ActiveSceneName() == SceneConstructor::GAME_SCENE) {
    // A map file's play scene has its own path-finding manager: the graphs stored in the file, or
    // a scan of the built level. A level on which no soldier could find a way is not played.
    PathfindingManager* pm = PathfindingManager::instance.get();
    if (pm) pm->SetupCustomLevelPathfinding();
    if (!pm || !pm->HasNavigationNodes()) {
      Log::Error("The map's navigation could not be built (no walkable ground inside its play area); back to the menu");
      ReturnToMenu();
      // ReturnToMenu only asks for a scene load, so the routine must end itself here or StartGame
      // would still run.
      co_return;
    }
  } else if (PathfindingManager::SceneHasGraphCache()) {
    // A built-in map that packages its caches is set up from them (or scanned) like a custom one.
    if (PathfindingManager* pm = PathfindingManager::instance.get()) pm->SetupCustomLevelPathfinding();
  }
  Log::Info("enter startGame");
  StartGame(session);
}

void GameManager::SetupCustomLevelPathfinding() {
  if (!pathfindingPrefab) return;
  GameObject* go = Instantiate(pathfindingPrefab.get());
  if (PathfindingManager* pm = go ? go->GetComponentInChildren<PathfindingManager>() : nullptr)
    pm->SetupCustomLevelPathfinding();
}

// Prefers the path-finding manager already in the scene and creates one from the prefab only when
// there is none.
void GameManager::GenerateNavCache() {
  PathfindingManager* pm = PathfindingManager::instance.get();
  if (!pm && pathfindingPrefab) {
    GameObject* go = Instantiate(pathfindingPrefab.get());
    pm = go ? go->GetComponentInChildren<PathfindingManager>() : nullptr;
  }
  if (!pm) {
    Log::Error("The level has no path-finding manager; no navigation cache was written");
    return;
  }
  // The overlay shows the outcome over the navigation meshes.
  DebugGui::Enable();
  pm->GenerateLevelCaches(navCacheWritebackPath);
  Log::Info(pm->cacheMessage);
}

void GameManager::SampleSceneLighting() {
  Color ambient;
  switch (RenderSettings::ambientMode) {
    case AmbientMode::Trilight:
      // An average of the three colours: channels of 0.2, 0.3 and 0.4 add up to 0.9 and give about
      // 0.3.
      ambient = (RenderSettings::ambientSkyColor + RenderSettings::ambientEquatorColor + RenderSettings::ambientGroundColor) *
                0.333f;
      break;
    case AmbientMode::Flat: ambient = RenderSettings::ambientLight(); break;
    default:
      // Samples three directions; one factor both averages them and applies the intensity. An
      // intensity of 1.5 multiplies the sum by 0.5.
      ambient = (RenderSettings::AmbientAt(Vector3::up()) + RenderSettings::AmbientAt(Vector3::forward()) +
                 RenderSettings::AmbientAt(Vector3::down())) *
                (RenderSettings::ambientIntensity / 3.0f);
      break;
  }
  // The sums and factors above also changed alpha, so it is set back to opaque.
  ambient.a = 1.0f;
  sceneAmbientColor = ambient;

  const bool gameplay = IsIngame();
  Light* sun = nullptr;
  for (Light* light : Light::All()) {
    // The sun is the directional light with the highest intensity; on a tie the one met first
    // stays.
    if (light->type == LightType::Directional && (!sun || light->intensity > sun->intensity)) sun = light;
    // Applies to every light in a gameplay scene, not just the sun: layer 31 is taken out of its
    // mask.
    if (gameplay) light->cullingMask &= ~(1 << 31);
  }
  sceneSunlight = sun;
  if (sun) {
    sceneSunlightColor = sun->color * sun->intensity;
    sceneSunlightColor.a = 1.0f;
  }
}

bool GameManager::IsInSunlight(const Vector3& point) {
  GameManager* gm = instance.get();
  Light* sun = gm ? gm->sceneSunlight.get() : nullptr;
  if (!sun) return true;
  // A directional light shines along its forward axis, so the ray runs the opposite way, from the
  // point towards the light. The point is sunlit when nothing in the mask is hit within 9999.
  return !Physics::Raycast(point, -sun->transform()->forward(), 9999.0f, static_cast<int>(SUNLIGHT_BLOCKING_MASK));
}

// ---------------------------------------------------------------------------------------------
// Match end

bool GameManager::OnWin(int winningTeam, bool playOn) {
  // A true result from the script event cancels the win: the function returns false before the
  // winner is stored or anything is hidden.
  if (VornscriptManager::events().onMatchEnd.Invoke(winningTeam)) return false;
  lastMatchWinner = winningTeam;
  // With playOn the winner is recorded, but the match is not marked as over.
  if (!playOn) {
    gameOver = true;
    KillIndicatorUi::Hide();
    KillCamera::Hide();
  }
  GameManager* gm = instance.get();
  // The finale needs the triggered event, the built-in map of this name in any letter case, and a
  // win by team 0 with the player on it.
  if (gm && triggeredUfo && !IsInCustomLevel() && Lower(ActiveSceneName()) == "coastline" && winningTeam == 0 &&
      gm->session.gameModeParameters.playerTeam == 0) {
    GameObject* prefab = gm->session.gameModeParameters.gameModePrefab.get();
    GameModeBase* mode = prefab ? prefab->GetComponent<GameModeBase>() : nullptr;
    // typeid compares the exact class, so a mode derived from either of these does not count.
    if (mode && (typeid(*mode) == typeid(PointMatch) || typeid(*mode) == typeid(BattleMode))) {
      gm->Invoke("CoastlineHqCall", 7.0f);
      WeaponManager::UnlockSecretWeapon();
    }
  }
  return true;
}

// Without a manager the game goes to the menu.
void GameManager::OnGameEnded() {
  GameManager* gm = instance.get();
  if (gm && gm->session.isPlayingCampaign)
    ReturnToCampaignLobby();
  else
    ReturnToMenu();
}

void GameManager::ReturnToMenu() { SceneManager::LoadScene(MENU_LEVEL_INDEX); }

void GameManager::ReturnToCampaignLobby() { SceneManager::LoadScene("CommandRoom"); }

// Does nothing outside a match. The level is not reloaded directly: passing through the menu lets
// OnSceneReady release the old level bundle first.
void GameManager::RestartLevel() {
  GameManager* gm = instance.get();
  if (!gm || !IsIngame()) return;
  gm->session.restartPending = true;
  ReturnToMenu();
}

GameObject* GameManager::GetGameModePrefab(GameModeType type) {
  GameManager* gm = instance.get();
  int i = static_cast<int>(type);
  // The enum value is the index into the prefab list, so the list must keep the enum's order; a
  // type beyond its end gives null.
  if (!gm || i < 0 || i >= static_cast<int>(gm->officialGameModePrefabs.size())) return nullptr;
  return gm->officialGameModePrefabs[static_cast<size_t>(i)].get();
}

void GameManager::ShowConfigFlagsScreen() {
  GameManager* gm = instance.get();
  if (gm && gm->configureFlagPrefab) Instantiate(gm->configureFlagPrefab.get());
}

float GameManager::ElapsedGameTime() const { return Time::time() - gameStartTime; }

void GameManager::UfoAttack() {
  if (ufoPrefab) Instantiate(ufoPrefab.get());
}

// Reached through the name registered in Awake, once the delay set in OnWin has passed.
void GameManager::CoastlineHqCall() {
  if (hqCallPrefab) Instantiate(hqCallPrefab.get());
}

}  // namespace fp
