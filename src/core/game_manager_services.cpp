// The game manager's queries and services: where the game stands, pause, frame rate, team names
// and colours, language, coins, audio routing, weapon echoes and splashes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "ai/cover_manager.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "frontend/multi_lang_const.h"
#include "modes/game_mode_base.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "player/mouse_look.h"
#include "player/spectator_camera.h"
#include "weapons/decal_manager.h"
#include "world/auto_destroy.h"

namespace fp {
namespace {

int ActiveBuildIndex() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->buildIndex() : -1;
}

}  // namespace

void GameManager::Update() {
  // Key bindings first: everything below and every later component reads this frame's state.
  if (KeelInput::IsInitialized()) {
    KeelInput::Update();
    FpsActorController* player = FpsActorController::instance.get();
    bool cursorFree = player && player->IsCursorFree();
    KeelInput::SetScrollEnabled(!(KeelInput::GetButton(KeelInput::KeyBinds::ScopeModifier) || cursorFree));
  }
  if (GameModeBase* mode = GameModeBase::instance.get())
    if (Behaviour* canvas = mode->canvas.get()) canvas->SetEnabled(hudEnabled);

  // Frame-rate meter: the minimum holds each new low for 2 s.
  if (showFps && Time::timeScale() > 0.0f) {
    float smooth = Time::smoothDeltaTime();
    if (smooth > 0.0f) currentFps = std::round(Time::timeScale() * 10.0f / smooth) / 10.0f;
    if (minimumFps > currentFps) {
      minimumFps = currentFps;
      minimumFpsAction.Start();
    } else if (minimumFpsAction.Done()) {
      minimumFps = currentFps;
    }
  }
}

// ---- Queries ----

GameModeParameters* GameManager::GameParameters() {
  GameManager* gm = instance.get();
  return gm ? &gm->gameModeParameters : nullptr;
}

int GameManager::PlayerTeam() {
  GameManager* gm = instance.get();
  return gm ? gm->gameModeParameters.playerTeam : 0;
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
  return gm && gm->isPlayingCampaign;
}

bool GameManager::IsTestingContentMod() {
  GameManager* gm = instance.get();
  return gm && gm->testContentModMode;
}

bool GameManager::IsInCustomLevel() { return ActiveBuildIndex() == -1; }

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

bool GameManager::IsPaused() { return Time::timeScale() == 0.0f; }

int GameManager::GetCoin() { return PlayerPrefs::GetInt("Coin", 0); }

void GameManager::AddCoin(int amount) { SetCoin(GetCoin() + amount); }

void GameManager::SetCoin(int value) {
  PlayerPrefs::SetInt("Coin", value);
  PlayerPrefs::Save();
}

// ---- Services ----

namespace {
void SetMixerPitch(float pitch) {
  if (GameManager* gm = GameManager::instance.get())
    if (gm->sfxMixer) gm->sfxMixer->SetFloat("pitch", pitch);
}
}  // namespace

void GameManager::PauseGame() {
  MouseLook::paused = true;
  Time::SetTimeScale(0.0f);
  SetMixerPitch(Time::timeScale());
}

void GameManager::UnpauseGame() {
  MouseLook::paused = false;
  Time::SetTimeScale(1.0f);
  Time::SetFixedDeltaTime(Time::timeScale() / 60.0f);
  SetMixerPitch(Time::timeScale());
}

int GameManager::GetTargetFramerate(int refreshRate) const { return std::clamp(refreshRate, 60, 200); }

void GameManager::ApplyFramerateLimit() { Application::SetTargetFrameRate(limitFramerate ? GetTargetFramerate() : -1); }

void GameManager::OnOptionsApplied(int screenHeight) {
  if (ingame) ApplyFramerateLimit();
  UpdateUiScale(screenHeight);
}

void GameManager::UpdateUiScale(int screenHeight) {
  UI_SCALE = std::max(1.0f, static_cast<float>(screenHeight) / static_cast<float>(UI_REFERENCE_HEIGHT));
}

std::string GameManager::GetTeamName(int team) const {
  if (team == 0) return "蓝队";
  if (team == 1) return "红队";
  return "未知队伍";
}

std::string GameManager::GetRichTextColorTeamName(int team) const {
  return ColorScheme::RichTextColorTagOfTeam(team) + multiLangConst::GetValue(GetTeamName(team)) + "</color>";
}

void GameManager::SetTeamColors(const Color& team0, const Color& team1) {
  ColorScheme::teamColors = {team0, team1};
  DecalManager::bloodColors = {Color(0, 0, 1, 1), Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)};
}

void GameManager::SetupLanguage(const std::string& code) {
  // Subscribers still read the old language during the call and get the new one as argument.
  if (onLanguageChanged.listenerCount() > 0) onLanguageChanged.Invoke(code);
  gameLanguage = code;
}

// ---- Audio routing ----

void GameManager::SetOutputAudioMixer(AudioSource* source, AudioMixer kind) {
  GameManager* gm = instance.get();
  if (!source || !gm) return;
  switch (kind) {
    case AudioMixer::Master: source->outputAudioMixerGroup = gm->masterMixerGroup; break;
    case AudioMixer::Important: source->outputAudioMixerGroup = gm->importantMixerGroup; break;
    case AudioMixer::FirstPerson: source->outputAudioMixerGroup = gm->fpMixerGroup; break;
    case AudioMixer::PlayerVehicle: source->outputAudioMixerGroup = gm->playerVehicleMixerGroup; break;
    case AudioMixer::World: source->outputAudioMixerGroup = gm->worldMixerGroup; break;
    case AudioMixer::Music:
    case AudioMixer::MusicSting: source->outputAudioMixerGroup = gm->musicMixerGroup; break;
    default: source->outputAudioMixerGroup = gm->ingameMixerGroup; break;
  }
}

void GameManager::UpdateSoundOutputGroupCombat(AudioSource* source, float distance, bool heardDirectly) {
  GameManager* gm = instance.get();
  if (!source || !gm) return;
  bool far = distance >= FAR_SOUND_DISTANCE;
  if (heardDirectly)
    source->outputAudioMixerGroup = far ? gm->combatFarMixerGroup : gm->combatMixerGroup;
  else
    source->outputAudioMixerGroup = far ? gm->combatMuffledFarMixerGroup : gm->combatMuffledMixerGroup;
}

std::shared_ptr<AudioMixerGroup> GameManager::GetSoundOutputGroupVehicle(float distance, bool playerInside,
                                                                        bool visible, bool playerSeatEnclosed) {
  (void)visible;  // vehicles pass it; it does not change the choice
  GameManager* gm = instance.get();
  if (!gm) return nullptr;
  if (playerInside) return playerSeatEnclosed ? gm->worldMixerGroup : gm->playerVehicleMixerGroup;
  return distance >= FAR_SOUND_DISTANCE ? gm->vehiclesFarMixerGroup : gm->vehiclesMixerGroup;
}

void GameManager::SetWorldSoundMixForObject(GameObject* object) {
  if (object) SetWorldSoundMixForTransformRecursive(object->transform());
}

void GameManager::SetWorldSoundMixForTransformRecursive(Transform* transform) {
  if (!transform) return;
  for (AudioSource* s : transform->gameObject()->GetComponentsInChildren<AudioSource>(true))
    SetOutputAudioMixer(s, AudioMixer::World);
}

const GameManager::ReflectionKind* GameManager::GetReflectionKind(Weapon::ReflectionSound kind) {
  static const ReflectionKind TABLE[] = {
      {1, 10.0f, 200.0f, 0},    // Handgun
      {3, 10.0f, 200.0f, 1},    // RifleSmall
      {8, 20.0f, 300.0f, 2},    // RifleLarge
      {15, 40.0f, 400.0f, 3},   // Launcher
      {25, 100.0f, 700.0f, 4},  // Tank
  };
  int i = static_cast<int>(kind) - static_cast<int>(Weapon::ReflectionSound::Handgun);
  if (i < 0 || i >= 5) return nullptr;
  return &TABLE[i];
}

void GameManager::PlayReflectionSound(bool isPlayer, bool isAutomatic, Weapon::ReflectionSound kind, float volume,
                                      const Vector3& point) {
  GameManager* gm = instance.get();
  const ReflectionKind* k = GetReflectionKind(kind);
  if (!gm || !k) return;

  // Without a player actor the echo counts as far away.
  float distance = std::numeric_limits<float>::infinity();
  if (FpsActorController* pc = FpsActorController::instance.get())
    if (Actor* a = pc->actor.get()) distance = Vector3::Distance(point, a->transform()->position());
  int priority = k->basePriority;
  if (distance < 30.0f)
    priority += 20;
  else if (distance < 60.0f)
    priority += 15;
  else if (distance < 100.0f)
    priority += 10;

  CoverManager* cover = CoverManager::instance.get();
  const auto& clips = cover && cover->IsInCqcCell(point) ? gm->reflectionsClose : gm->reflectionsOpen;
  std::shared_ptr<AudioClip> clip =
      k->clipIndex < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(k->clipIndex)] : nullptr;

  int effective = isPlayer ? 1000 : (isAutomatic ? priority - 8 : priority);

  int chosen = -1;
  for (size_t i = 0; i < gm->reflectionSources.size(); ++i) {
    AudioSource* s = gm->reflectionSources[i].get();
    if (!s) continue;
    if (!s->isPlaying() || gm->reflectionSourcePriority[i] <= effective) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  if (chosen < 0) return;  // every source plays something more important

  AudioSource* s = gm->reflectionSources[static_cast<size_t>(chosen)].get();
  gm->reflectionSourcePriority[static_cast<size_t>(chosen)] = effective;
  s->priority = isPlayer ? 50 : 255;
  s->transform()->SetPosition(point);
  s->outputAudioMixerGroup = isPlayer ? gm->worldMixerGroup : gm->reflectionMixerGroup;
  s->minDistance = k->minDistance;
  s->maxDistance = k->maxDistance;
  s->rolloffMode = AudioRolloffMode::Linear;
  s->volume = volume;
  s->Stop();
  s->clip = clip;
  s->loop = false;
  s->Play();
}

void GameManager::CreateBulletSplashEffect(const Vector3& point) {
  GameManager* gm = instance.get();
  if (!gm || !gm->bulletSplashPrefab) return;
  if (GameObject* go = Instantiate(gm->bulletSplashPrefab.get(), point, Quaternion::identity()))
    go->AddComponent<AutoDestroy>()->duration = 10.0f;
}

void GameManager::CreateSplashEffect(bool large, const Vector3& point) {
  GameManager* gm = instance.get();
  if (!gm) return;
  GameObject* prefab = large ? gm->waterSplashLargePrefab.get() : gm->waterSplashPrefab.get();
  if (!prefab) return;
  if (GameObject* go = Instantiate(prefab, point, Quaternion::identity())) go->AddComponent<AutoDestroy>()->duration = 10.0f;
}

void GameManager::SetupRecursiveLayer(Transform* transform, int layer) {
  if (transform && transform->gameObject()) transform->gameObject()->SetLayerRecursively(layer);
}

}  // namespace fp
