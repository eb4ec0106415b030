#pragma once
// The game manager: the one component that lives for the whole run. It keeps the settings of the
// next or current match and the teams' equipment, reacts to every scene load, goes through the
// loading screen to a map scene, runs the match start in its fixed order, ends the match when a
// game mode declares a winner and returns to the menu or the campaign lobby. Its static queries
// and services (pause, team names, language) are used everywhere; its sound routing, weapon echoes
// and splashes forward to GameEffects on the same object. Besides the records it holds by value,
// everything is declared here only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_effects.h"
#include "core/game_state.h"
#include "core/match_session.h"
#include "core/singleton_component.h"
#include "core/time_of_day_atmosphere.h"
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/runtime/std_function.h"

namespace fp {

class Weapon;

class AssetArchive;
class AudioMixerGroup;
class AudioSource;
class Camera;
class GameObject;
class Light;
class Routine;
class Scene;
class SpriteActorDatabase;
class ToggleableItem;
class Transform;
struct Vector3;

class GameManager : public SingletonComponent<GameManager, SingletonRule::LastWins> {
 public:
  using GameMap = fp::GameMap;
  // Where an audio source is routed by kind.
  using AudioMixer = AudioMixerKind;

  static constexpr int MENU_LEVEL_INDEX = 1;
  static constexpr int LOADING_SCREEN_LEVEL_INDEX = 2;
  static constexpr int SPECTATOR_TEAM = -1;
  static constexpr int UI_REFERENCE_HEIGHT = 1080;
  static constexpr float FAR_SOUND_DISTANCE = GameEffects::FAR_SOUND_DISTANCE;
  static constexpr unsigned SUNLIGHT_BLOCKING_MASK = 0xFF3A70FBu;
  static constexpr int GAME_MODE_TYPE_COUNT = 7;

  // ---- Run-wide state ----
  // Kept in the run's GameState record.
  static inline GameMap& gameMap = GameState::Get().gameMap;
  static inline float& UI_SCALE = GameState::Get().uiScale;
  static inline bool& gameOver = GameState::Get().gameOver;
  static inline bool& triggeredUfo = GameState::Get().triggeredUfo;
  static inline std::string& gameLanguage = GameState::Get().gameLanguage;
  static inline Event<const std::string&>& onLanguageChanged = GameState::Get().onLanguageChanged;
  // The local clock's minute (0..59); replaced in tests.
  static inline std::function<int()>& localClockMinute = GameState::Get().localClockMinute;
  // The winning team of the last match that was won (-1 before any); the campaign lobby and the
  // headless run read it.
  static inline int& lastMatchWinner = GameState::Get().lastMatchWinner;

  // ---- Engine hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  // The frame-rate meter's labels while showFps is on.
  void OnGUI() override;
  // Text once in black one pixel right and down, then in its colour at the position.
  static void DrawShadowedLabel(const Rect& rect, const std::string& text, const Color& color);
  // Runs before every other component so the key bindings are refreshed before anything reads them.
  int ExecutionOrder() const override { return -1000; }
  void OnDestroy() override;

  // ---- Lifecycle and scene flow ----
  // Starts a match: the session goes through the loading screen to its map's scene, where
  // StartGame starts the match from it.
  static void StartLevel(MatchSession session);
  // The current session on this map with these parameters (the teams' equipment and the mode
  // flags stay).
  static void StartLevel(MapEntry mapEntry, GameModeParameters parameters);
  // A game mode declared the winner; false when a script consumed the match end.
  static bool OnWin(int winningTeam, bool playOn);
  // The victory camera sequence ended.
  static void OnGameEnded();
  static void ReturnToMenu();
  static void ReturnToCampaignLobby();
  // Only in a gameplay scene: back to the menu, which starts the last map again.
  static void RestartLevel();
  static GameObject* GetGameModePrefab(GameModeType type);
  static void ShowConfigFlagsScreen();

  void OnAllContentLoaded();
  void ResetGameModeParameters();
  float ElapsedGameTime() const;
  void UfoAttack();
  void CoastlineHqCall();

  // The match start from a session, as named steps in their fixed order (match_start.cpp).
  void StartGame(const MatchSession& session);

  // ---- Command line ----
  // One argument split at blanks: the first word lower-cased is the switch, the other words
  // joined by single blanks are the value (empty when there are none).
  static std::pair<std::string, std::string> SplitCommandLineArgument(const std::string& argument);
  // The switches that take a value ("-map", "-generatenavcache" ...), lower-case.
  static bool CommandLineSwitchTakesValue(const std::string& lowerCaseSwitch);
  static bool IsCommandLineSwitch(const std::string& lowerCaseSwitch);
  // One switch with its value; switches it does not know are ignored.
  void HandleCommandLineArgument(const std::string& switchName, const std::string& value);
  void EnterContentModTestMode();

  // ---- Queries ----
  static GameModeParameters* GameParameters();
  static int PlayerTeam();
  static bool IsSpectating();
  static bool IsPlayingCampaign();
  static bool IsTestingContentMod();
  static bool IsInCustomLevel();
  static bool IsIngame();
  static bool IsInMainMenu();
  static bool IsInLoadingScreen();
  static bool IsInMapEditor();
  static bool IsPaused();
  // The night-vision switch: on, off and toggled (with the item's cooldown) on the manager's
  // default goggles; nothing without them.
  static void EnableNightVision();
  static void DisableNightVision();
  static void ToggleNightVision();
  // Whether a point sees the sun: true without a sun, else when nothing on the sunlight-blocking
  // layers lies on the 9999 m ray from the point towards the sun.
  static bool IsInSunlight(const Vector3& point);
  // The player's active enabled camera, else the spectator's, else the scene's main camera; none
  // when there is none of them.
  static Camera* GetMainCamera();
  static bool IsConnectedToSteam() { return false; }
  static int GetCoin();
  static void AddCoin(int amount);
  static void SetCoin(int value);

  // ---- Services ----
  static void PauseGame();
  static void UnpauseGame();
  // The refresh rate of the screen's current mode clamped to 60..200.
  int GetTargetFramerate() const;
  // Target frame rate: GetTargetFramerate when the LimitFramerate option is on, else -1 (no limit).
  void ApplyFramerateLimit();
  void OnOptionsApplied(int screenHeight);
  static void UpdateUiScale(int screenHeight);
  // The simplified-Chinese team name (callers pass it through the localisation lookup).
  std::string GetTeamName(int team) const;
  std::string GetRichTextColorTeamName(int team) const;
  static void SetTeamColors(const Color& team0, const Color& team1);
  static void SetupLanguage(const std::string& code);
  static void SetGameMap(GameMap map) { gameMap = map; }

  // ---- Audio routing and effects (forwards to GameEffects) ----
  static void SetOutputAudioMixer(AudioSource* source, AudioMixer kind);
  static void UpdateSoundOutputGroupCombat(AudioSource* source, float distance, bool heardDirectly);
  // For a vehicle's engine sounds heard from outside (playerInside false) or inside.
  static std::shared_ptr<AudioMixerGroup> GetSoundOutputGroupVehicle(float distance, bool playerInside, bool visible,
                                                                     bool playerSeatEnclosed = false);
  static void SetWorldSoundMixForObject(GameObject* object);
  static void SetWorldSoundMixForTransformRecursive(Transform* transform);
  static void PlayReflectionSound(bool isPlayer, bool isAutomatic, WeaponReflectionSound kind, float volume,
                                  const Vector3& point);
  static void CreateBulletSplashEffect(const Vector3& point);
  static void CreateSplashEffect(bool large, const Vector3& point);
  static void SetupRecursiveLayer(Transform* transform, int layer);
  // Prepares a weapon template for play (shaders, the AI's halt rule, looping fire sound, the
  // projectile's shadows, sound routing, a broken parent chain). A step that raises is reported to
  // the mod error sink and the template is used as far as it was prepared.
  static void SetupWeaponPrefab(Weapon* weapon);
  // Prepares a vehicle or turret template before its first use: its sounds go to the world group,
  // the object and everything below it to the vehicle layer, and a Default AI use strategy is
  // resolved. A failing template is reported through the mod exception sink and is used as far as
  // it was prepared.
  static void SetupVehiclePrefab(GameObject* prefab);

  using ReflectionKind = GameEffects::ReflectionKind;
  // Null for Auto and None.
  static const ReflectionKind* GetReflectionKind(WeaponReflectionSound kind);

  // ---- Fields (set on the manager object) ----
  // The current match session: its parameters, the teams' equipment, the map and the mode flags.
  MatchSession session;
  bool ingame = false;
  int buildNumber = 20;
  bool isBeta = false;
  Ref<GameObject> ingameUiPrefab;
  Ref<GameObject> playerPrefab;
  Ref<GameObject> playerPrefabRed;
  Ref<GameObject> spectatorCameraPrefab;
  Ref<GameObject> configureFlagPrefab;
  Ref<GameObject> defaultGameModePrefab;
  Ref<GameObject> editorTestGameModePrefab;
  // The game's default portrait databases, named by their documents (content/portraits/<name>.json);
  // read and initialized when the manager is created.
  std::vector<std::string> defaultSpriteActorDatabaseNames;
  std::vector<std::shared_ptr<SpriteActorDatabase>> defaultSpriteActorDatabases;
  // One entry per GameModeType.
  std::vector<Ref<GameObject>> officialGameModePrefabs = std::vector<Ref<GameObject>>(GAME_MODE_TYPE_COUNT);
  bool hudEnabled = true;
  TimeOfDayAtmosphere halloweenAtmosphere;
  Ref<GameObject> halloweenPrefab;
  Ref<GameObject> ufoPrefab, hqCallPrefab;
  bool generateNavCache = false;
  std::string navCacheWritebackPath;
  Ref<GameObject> pathfindingPrefab;
  // The archive of a legacy custom level, stored by the loading screen.
  std::shared_ptr<AssetArchive> levelBundle;
  Ref<GameObject> valueMonitorCanvasPrefab;
  // The night-vision item the night-vision switch works on.
  Ref<ToggleableItem> defaultNightVisionGoggles;
  Color sceneAmbientColor;
  Color sceneSunlightColor;
  // The brightest directional light of the scene, or none.
  Ref<Light> sceneSunlight;
  bool showFps = false;
  float currentFps = 0.0f;
  float minimumFps = 0.0f;
  TimedAction minimumFpsAction{2.0f};
  float gameStartTime = 0.0f;
  bool testContentModMode = false;
  bool noGameplayScene = false;
  Ref<AudioSource> secretTapeSound;
  GameModeType currentGameMode = GameModeType::Battalion;

  // The fields a manager template sets, in declaration order.
  template <class V>
  void Reflect(V& v) {
    v("ingame", ingame);
    v("buildNumber", buildNumber);
    v("isBeta", isBeta);
    v("ingameUiPrefab", ingameUiPrefab);
    v("playerPrefab", playerPrefab);
    v("playerPrefabRed", playerPrefabRed);
    v("spectatorCameraPrefab", spectatorCameraPrefab);
    v("configureFlagPrefab", configureFlagPrefab);
    v("defaultGameModePrefab", defaultGameModePrefab);
    v("editorTestGameModePrefab", editorTestGameModePrefab);
    v("defaultSpriteActorDatabases", defaultSpriteActorDatabaseNames);
    v("officialGameModePrefabs", officialGameModePrefabs);
    v("hudEnabled", hudEnabled);
    v("halloweenAtmosphere", halloweenAtmosphere);
    v("halloweenPrefab", halloweenPrefab);
    v("ufoPrefab", ufoPrefab);
    v("hqCallPrefab", hqCallPrefab);
    v("gameModeParameters", session.gameModeParameters);
    v("hasNonDefaultGameModeParameters", session.hasNonDefaultGameModeParameters);
    v("generateNavCache", generateNavCache);
    v("navCacheWritebackPath", navCacheWritebackPath);
    v("pathfindingPrefab", pathfindingPrefab);
    v("defaultNightVisionGoggles", defaultNightVisionGoggles);
    v("valueMonitorCanvasPrefab", valueMonitorCanvasPrefab);
    v("isPlayingCampaign", session.isPlayingCampaign);
    v("sceneAmbientColor", sceneAmbientColor);
    v("sceneSunlightColor", sceneSunlightColor);
    v("showFps", showFps);
    v("gameStartTime", gameStartTime);
    v("restartPending", session.restartPending);
    v("testContentModMode", testContentModMode);
    v("isZombieMode", session.isZombieMode);
    v("isDifficultZombieMode", session.isDifficultZombieMode);
    v("isChongziMode", session.isChongziMode);
    v("isDifficultChongziMode", session.isDifficultChongziMode);
    v("lastMapEntry", session.lastMapEntry);
    v("noGameplayScene", noGameplayScene);
    v("secretTapeSound", secretTapeSound);
    v("currentGameMode", currentGameMode);
  }

 private:
  void OnSceneLoaded(Scene* scene);
  void ResetForNewScene();
  void OnSceneReady();
  Routine StartIngameLevelRoutine();
  Routine SpectatorStartRoutine();
  void SetupCustomLevelPathfinding();
  // The cache-generation mode's steps on the loaded level, instead of starting the match.
  void GenerateNavCache();
  void SampleSceneLighting();
  void ApplyHalloweenMode();
  void SpawnPlayer(const MatchSession& session);
  void SpawnTurrets(const MatchSession& session);
  void SpawnVehicles(const MatchSession& session);
  // The registry's default vehicle and turret templates, each prepared once.
  void SetupDefaultVehiclePrefabs();
  std::vector<Ref<GameObject>> preparedVehiclePrefabs;
  void CreateSpectatorCamera();
  void EnsureConfigurationFolder();
  void RouteSceneAudioToWorld();
  void TestContentMod(const std::string& path);
  // The debug keys: Home (HUD), F11 (frame-rate meter), Escape while generating caches.
  void HandleDebugKeys();

  int sceneLoadedListener_ = 0;
};

}  // namespace fp
