// The game manager's queries and services: where the game stands, pause, frame rate, team names
// and colours, language, coins, audio routing, weapon echoes and splashes.
#include <algorithm>
#include <stdexcept>
#include <cmath>
#include <limits>

#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "core/framerate_limiter.h"
#include "core/game_manager.h"
#include "mods/mod_manager.h"
#include "vehicles/vehicle.h"
#include "engine/object/game_object.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/imgui/debug_gui.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "core/multi_lang_const.h"
#include "modes/game_mode_base.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "player/mouse_look.h"
#include "player/observer_camera.h"
#include "weapons/decal_manager.h"
#include "weapons/toggleable_item.h"

namespace fp {
namespace {

// The value -1 covers two cases: no active scene, and a scene whose own build index is -1.
// IsInCustomLevel and IsIngame both treat -1 as a custom level.
int ActiveBuildIndex() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->buildIndex() : -1;
}

}  // namespace

// The steps depend on their order. The bindings are refreshed before the debug keys are handled,
// and the HUD switch is read only after HandleDebugKeys, so pressing Home changes the canvas in
// the same frame.
void GameManager::Update() {
  // Key bindings first: everything below and every later component reads this frame's state.
  if (KeelInput::IsInitialized()) {
    KeelInput::Update();
    FpsActorController* player = FpsActorController::instance.get();
    bool cursorFree = player && player->IsCursorFree();
    // Scrolling is off while the ScopeModifier binding is held or the player's cursor is free.
    // Without a player cursorFree is false and the binding alone decides. The button is read after
    // KeelInput::Update, so it reflects this frame.
    KeelInput::SetScrollEnabled(!(KeelInput::GetButton(KeelInput::KeyBinds::ScopeModifier) || cursorFree));
  }
  HandleDebugKeys();
  // The canvas is set every frame, so hudEnabled is the value to change; a canvas switched
  // elsewhere is set back here on the next update.
  if (GameModeBase* mode = GameModeBase::instance.get())
    if (Behaviour* canvas = mode->canvas.get()) canvas->SetEnabled(hudEnabled);

  // Frame-rate meter: the minimum holds each new low for 2 s.
  if (showFps && Time::timeScale() > 0.0f) {
    float smooth = Time::smoothDeltaTime();
    // Multiplying by the time scale takes slow motion out of the rate, and the two tens round it
    // to one decimal. At scale 1 a smoothed frame of 0.016 s gives 10 / 0.016 = 625, shown as
    // 62.5; at scale 0.5 with 0.008 s the result is the same. A zero delta is skipped to avoid
    // dividing by zero.
    if (smooth > 0.0f) currentFps = std::round(Time::timeScale() * 10.0f / smooth) / 10.0f;
    // A lower reading replaces the minimum and restarts the hold. Once the hold has run out
    // without a new low, the minimum jumps to the current rate, so it describes recent frames and
    // not the whole match.
    if (minimumFps > currentFps) {
      minimumFps = currentFps;
      minimumFpsAction.Start();
    } else if (minimumFpsAction.Done()) {
      minimumFps = currentFps;
    }
  }
}

void GameManager::OnGUI() {
  if (!showFps) return;
  // Rounding comes before the cut, so 59.96 becomes "60.000000" and then "60.0", where cutting
  // alone would show "59.9". The substring keeps everything up to the point and one digit after
  // it.
  auto text = [](float v) {
    std::string s = std::to_string(std::round(v * 10.0f) / 10.0f);
    return s.substr(0, s.find('.') + 2);
  };
  DrawShadowedLabel(Rect(3, 0, 400, 20), text(currentFps), Color::white());
  DrawShadowedLabel(Rect(3, 18, 400, 20), text(minimumFps), Color::red());
  if (ActorManager::instance && ingame)
    DrawShadowedLabel(Rect(3, 40, 1000, 20), ActorManager::GetAITickStatusString(),
                      ActorManager::AITickIsThrottled() ? Color::red() : Color::white());
}

void GameManager::DrawShadowedLabel(const Rect& rect, const std::string& text, const Color& color) {
  DebugGui::Label(Rect(rect.x + 1, rect.y + 1, rect.width, rect.height), text, Color(0, 0, 0, 1));
  DebugGui::Label(rect, text, color);
}

void GameManager::HandleDebugKeys() {
  // Home is ignored once the match is over, so hudEnabled keeps its value from then on.
  if (!gameOver && Input::GetKeyDown(KeyCode::Home)) hudEnabled = !hudEnabled;
  if (Input::GetKeyDown(KeyCode::F11)) {
    showFps = !showFps;
    // The meter is drawn by the overlay pass, which is off until something asks for it.
    if (showFps && !DebugGui::enabled()) DebugGui::Enable();
  }
  if (generateNavCache && IsIngame() && Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
}

namespace {
// Returns null without a manager or without goggles set on it, which turns the three night-vision
// calls below into no-ops.
ToggleableItem* DefaultGoggles() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->defaultNightVisionGoggles.get() : nullptr;
}
}  // namespace

void GameManager::EnableNightVision() {
  if (ToggleableItem* goggles = DefaultGoggles()) goggles->ToggleEnable();
}

void GameManager::DisableNightVision() {
  if (ToggleableItem* goggles = DefaultGoggles()) goggles->ToggleDisable();
}

void GameManager::ToggleNightVision() {
  if (ToggleableItem* goggles = DefaultGoggles()) goggles->Toggle(false);
}

// The pointer leads into the live manager's session, so writes through it change the current
// match's parameters. It is null without a manager and must not be kept beyond the manager's life.
GameModeParameters* GameManager::GameParameters() {
  GameManager* gm = instance.get();
  return gm ? &gm->session.gameModeParameters : nullptr;
}

// Without a manager the answer is team 0, so IsSpectating is false then.
int GameManager::PlayerTeam() {
  GameManager* gm = instance.get();
  return gm ? gm->session.gameModeParameters.playerTeam : 0;
}

Camera* GameManager::GetMainCamera() {
  if (FpsActorController* player = FpsActorController::instance.get())
    if (Camera* c = player->GetActiveCamera(); c && c->isActiveAndEnabled()) return c;
  if (SpectatorCamera* spectator = SpectatorCamera::instance.get())
    if (Camera* c = spectator->camera.get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

bool GameManager::IsSpectating() { return PlayerTeam() == SPECTATOR_TEAM; }

bool GameManager::IsPlayingCampaign() {
  GameManager* gm = instance.get();
  return gm && gm->session.isPlayingCampaign;
}

bool GameManager::IsTestingContentMod() {
  GameManager* gm = instance.get();
  return gm && gm->testContentModMode;
}

bool GameManager::IsInCustomLevel() { return ActiveBuildIndex() == -1; }

// noGameplayScene overrides the scene test. Otherwise build indices from 3 up and custom levels at
// -1 count as in game, while 0, the menu (1) and the loading screen (2) do not.
bool GameManager::IsIngame() {
  GameManager* gm = instance.get();
  if (gm && gm->noGameplayScene) return false;
  return IsInCustomLevel() || ActiveBuildIndex() > LOADING_SCREEN_LEVEL_INDEX;
}

bool GameManager::IsInMainMenu() { return ActiveBuildIndex() == MENU_LEVEL_INDEX; }

bool GameManager::IsInLoadingScreen() { return ActiveBuildIndex() == LOADING_SCREEN_LEVEL_INDEX; }

bool GameManager::IsInMapEditor() {
  Scene* s = SceneManager::GetActiveScene();
  return s && s->name() == "MapEditor";
}

// The exact comparison works because PauseGame sets the scale to exactly zero; slow motion does
// not count as paused.
bool GameManager::IsPaused() { return Time::timeScale() == 0.0f; }

int GameManager::GetCoin() { return PlayerPrefs::GetInt("Coin", 0); }

void GameManager::AddCoin(int amount) { SetCoin(GetCoin() + amount); }

// Saves on every change, so the new amount does not wait for a later save of the preferences.
void GameManager::SetCoin(int value) {
  PlayerPrefs::SetInt("Coin", value);
  PlayerPrefs::Save();
}

void GameManager::PauseGame() {
  MouseLook::paused = true;
  Time::SetTimeScale(0.0f);
  GameEffects::SetMixerPitch(Time::timeScale());
}

// The scale always returns to 1, whatever it was before the pause. It is set first because the
// fixed step (1/60 s) and the mixer pitch are both read back from it.
void GameManager::UnpauseGame() {
  MouseLook::paused = false;
  Time::SetTimeScale(1.0f);
  Time::SetFixedDeltaTime(Time::timeScale() / 60.0f);
  GameEffects::SetMixerPitch(Time::timeScale());
}

int GameManager::GetTargetFramerate() const { return FramerateLimiter::ScreenRefreshRateClamped(60, 200); }

void GameManager::ApplyFramerateLimit() {
  Application::SetTargetFrameRate(Options::GetToggle(OptionToggle::Id::LimitFramerate) ? GetTargetFramerate() : -1);
}

// The frame limit is applied only during a match, while the UI scale follows the screen height
// everywhere.
void GameManager::OnOptionsApplied(int screenHeight) {
  if (ingame) ApplyFramerateLimit();
  UpdateUiScale(screenHeight);
}

// Scales up only: 2160 lines give 2.0 and 1440 give about 1.33, while 720 would give 0.67 and is
// held at 1.
void GameManager::UpdateUiScale(int screenHeight) {
  UI_SCALE = std::max(1.0f, static_cast<float>(screenHeight) / static_cast<float>(UI_REFERENCE_HEIGHT));
}

std::string GameManager::GetTeamName(int team) const {
  if (team == 0) return "蓝队";
  if (team == 1) return "红队";
  return "未知队伍";
}

// The name is looked up before the colour tags are added, so the lookup key is exactly the text
// from GetTeamName. Changing those literals would change the keys.
std::string GameManager::GetRichTextColorTeamName(int team) const {
  return ColorScheme::RichTextColorTagOfTeam(team) + multiLangConst::GetValue(GetTeamName(team)) + "</color>";
}

// Only the scheme takes the given colours; the blood decals get the same fixed colour per team on
// every call.
void GameManager::SetTeamColors(const Color& team0, const Color& team1) {
  ColorScheme::teamColors = {team0, team1};
  DecalManager::SetBloodDecalColor(0, Color(0, 0, 1, 1));
  DecalManager::SetBloodDecalColor(1, Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
}

// Subscribers are notified even when the code equals the current language.
void GameManager::SetupLanguage(const std::string& code) {
  // Subscribers still read the old language during the call and get the new one as argument.
  if (onLanguageChanged.listenerCount() > 0) onLanguageChanged.Invoke(code);
  gameLanguage = code;
}

void GameManager::SetOutputAudioMixer(AudioSource* source, AudioMixer kind) { GameEffects::SetOutputAudioMixer(source, kind); }

void GameManager::UpdateSoundOutputGroupCombat(AudioSource* source, float distance, bool heardDirectly) {
  GameEffects::UpdateSoundOutputGroupCombat(source, distance, heardDirectly);
}

std::shared_ptr<AudioMixerGroup> GameManager::GetSoundOutputGroupVehicle(float distance, bool playerInside,
                                                                        bool visible, bool playerSeatEnclosed) {
  return GameEffects::GetSoundOutputGroupVehicle(distance, playerInside, visible, playerSeatEnclosed);
}

void GameManager::SetWorldSoundMixForObject(GameObject* object) { GameEffects::SetWorldSoundMixForObject(object); }

void GameManager::SetWorldSoundMixForTransformRecursive(Transform* transform) {
  GameEffects::SetWorldSoundMixForTransformRecursive(transform);
}

const GameManager::ReflectionKind* GameManager::GetReflectionKind(WeaponReflectionSound kind) {
  return GameEffects::GetReflectionKind(kind);
}

void GameManager::PlayReflectionSound(bool isPlayer, bool isAutomatic, WeaponReflectionSound kind, float volume,
                                      const Vector3& point) {
  GameEffects::PlayReflectionSound(isPlayer, isAutomatic, kind, volume, point);
}

void GameManager::CreateBulletSplashEffect(const Vector3& point) { GameEffects::CreateBulletSplashEffect(point); }

void GameManager::CreateSplashEffect(bool large, const Vector3& point) { GameEffects::CreateSplashEffect(large, point); }

void GameManager::SetupRecursiveLayer(Transform* transform, int layer) {
  if (transform && transform->gameObject()) transform->gameObject()->SetLayerRecursively(layer);
}

}  // namespace fp

namespace fp {

void GameManager::SetupVehiclePrefab(GameObject* prefab) {
  if (!prefab) return;
  try {
    SetWorldSoundMixForObject(prefab);
    // Sounds and layers are set before the component check, so a template without a Vehicle still
    // has both when it is reported.
    SetupRecursiveLayer(prefab->transform(), Vehicle::LAYER);
    Vehicle* vehicle = prefab->GetComponent<Vehicle>();
    if (!vehicle) {
      ModManager::HandleModException("Vehicle template " + prefab->name() + " has no Vehicle component");
      return;
    }
    // Only Default is resolved, so a strategy chosen on the template is kept and a second call
    // leaves the first result alone.
    if (vehicle->aiUseStrategy == Vehicle::AiUseStrategy::Default) {
      // Aircraft and the Capture and Roam types may be taken from any spawn; a ground vehicle of
      // another type is used only from the frontline spawn.
      const bool anySpawn = vehicle->IsAircraft() || vehicle->aiType == Vehicle::AiType::Capture ||
                            vehicle->aiType == Vehicle::AiType::Roam;
      vehicle->aiUseStrategy = anySpawn ? Vehicle::AiUseStrategy::FromAnySpawn : Vehicle::AiUseStrategy::OnlyFromFrontlineSpawn;
    }
    // The seats' mounted weapons are prepared here once mounted weapons exist.
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  } catch (...) {
    // Reached by exceptions not derived from std::exception. They carry no message to pass on, so
    // the template's name identifies the failure.
    ModManager::HandleModException("Vehicle template " + prefab->name() + " could not be prepared");
  }
}

}  // namespace fp
