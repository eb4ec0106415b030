/*
 * Routes audio sources to mixer groups, plays weapon echoes from a fixed pool of sources and
 * spawns short-lived splashes. The static functions work through the current instance and do
 * nothing, or return null, when there is none. Awake has to run first, since it makes the groups
 * when no mixer was set and fills the echo pool. The pool is two lists sharing one index: the
 * sources, and the priority each was last started with, which PlayReflectionSound compares to
 * decide whether a new echo may take a busy source.
 */
#include "core/game_effects.h"

#include <limits>

#include "actors/actor.h"
#include "ai/cover_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "player/fps_actor_controller.h"
#include "core/weapon_reflection_sound.h"
#include "world/auto_destroy.h"

namespace fp {

// The base class settles which object is the instance; an object that is not it leaves before it
// builds a mixer or gathers sources.
void GameEffects::Awake() {
  SingletonComponent::Awake();
  if (instance.get() != this) return;
  if (!sfxMixer) CreateDefaultMixer();
  reflectionSources.clear();
  if (Transform* parent = reflectionAudioSourceParent.get())
    for (AudioSource* s : parent->gameObject()->GetComponentsInChildren<AudioSource>(true)) reflectionSources.push_back(s);
  // Must stay the same length as reflectionSources, because PlayReflectionSound uses one index for
  // both.
  reflectionSourcePriority.assign(reflectionSources.size(), 0);
}

// The parent given to each group sets the tree: the combat and vehicle groups sit under World, and
// World under Ingame. Important and Music hang directly on Master, outside the Ingame group that
// the "pitch" parameter is attached to.
void GameEffects::CreateDefaultMixer() {
  sfxMixer = fp::AudioMixer::Create("SFX");
  auto* master = sfxMixer->master();
  masterMixerGroup = sfxMixer->FindGroup("Master");
  ingameMixerGroup = sfxMixer->AddGroup("Ingame", master);
  auto* ingame = ingameMixerGroup.get();
  fpMixerGroup = sfxMixer->AddGroup("FirstPerson", ingame);
  playerVehicleMixerGroup = sfxMixer->AddGroup("PlayerVehicle", ingame);
  playerVehicleInteriorMixerGroup = sfxMixer->AddGroup("PlayerVehicleInterior", ingame);
  reflectionMixerGroup = sfxMixer->AddGroup("Reflection", ingame);
  importantMixerGroup = sfxMixer->AddGroup("Important", master);
  worldMixerGroup = sfxMixer->AddGroup("World", ingame);
  combatMixerGroup = sfxMixer->AddGroup("Combat", worldMixerGroup.get());
  combatFarMixerGroup = sfxMixer->AddGroup("CombatFar", worldMixerGroup.get());
  combatMuffledMixerGroup = sfxMixer->AddGroup("CombatMuffled", worldMixerGroup.get());
  combatMuffledFarMixerGroup = sfxMixer->AddGroup("CombatMuffledFar", worldMixerGroup.get());
  vehiclesMixerGroup = sfxMixer->AddGroup("Vehicles", worldMixerGroup.get());
  vehiclesFarMixerGroup = sfxMixer->AddGroup("VehiclesFar", worldMixerGroup.get());
  musicMixerGroup = sfxMixer->AddGroup("Music", master);
  // SetMixerPitch looks the parameter up by this exact name, so the two strings must change
  // together.
  sfxMixer->ExposeParameter("pitch", ingame, AudioMixerParameterTarget::GroupPitch, 1.0f);
  defaultSnapshot = sfxMixer->AddSnapshot("Default");
}

// With a null source or no instance the source keeps the group it had.
void GameEffects::SetOutputAudioMixer(AudioSource* source, AudioMixerKind kind) {
  GameEffects* fx = instance.get();
  if (!source || !fx) return;
  switch (kind) {
    case AudioMixerKind::Master: source->outputAudioMixerGroup = fx->masterMixerGroup; break;
    case AudioMixerKind::Important: source->outputAudioMixerGroup = fx->importantMixerGroup; break;
    case AudioMixerKind::FirstPerson: source->outputAudioMixerGroup = fx->fpMixerGroup; break;
    case AudioMixerKind::PlayerVehicle: source->outputAudioMixerGroup = fx->playerVehicleMixerGroup; break;
    case AudioMixerKind::World: source->outputAudioMixerGroup = fx->worldMixerGroup; break;
    case AudioMixerKind::Music:
    case AudioMixerKind::MusicSting: source->outputAudioMixerGroup = fx->musicMixerGroup; break;
    // Ingame, PlayerVehicleInterior (a vehicle's cabin source takes the interior group itself) and
    // any other value.
    default: source->outputAudioMixerGroup = fx->ingameMixerGroup; break;
  }
}

// A distance of exactly 80 already counts as far: 80 heard directly gives CombatFar, 79.9 not
// heard directly gives CombatMuffled.
void GameEffects::UpdateSoundOutputGroupCombat(AudioSource* source, float distance, bool heardDirectly) {
  GameEffects* fx = instance.get();
  if (!source || !fx) return;
  bool far = distance >= FAR_SOUND_DISTANCE;
  if (heardDirectly)
    source->outputAudioMixerGroup = far ? fx->combatFarMixerGroup : fx->combatMixerGroup;
  else
    source->outputAudioMixerGroup = far ? fx->combatMuffledFarMixerGroup : fx->combatMuffledMixerGroup;
}

std::shared_ptr<AudioMixerGroup> GameEffects::GetSoundOutputGroupVehicle(float distance, bool playerInside,
                                                                        bool visible, bool playerSeatEnclosed) {
  (void)visible;  // vehicles pass it; it does not change the choice
  GameEffects* fx = instance.get();
  if (!fx) return nullptr;
  // Being inside is decided first, so distance matters only for a listener outside. At 120 from
  // outside the result is VehiclesFar.
  if (playerInside) return playerSeatEnclosed ? fx->worldMixerGroup : fx->playerVehicleMixerGroup;
  return distance >= FAR_SOUND_DISTANCE ? fx->vehiclesFarMixerGroup : fx->vehiclesMixerGroup;
}

std::shared_ptr<AudioMixerGroup> GameEffects::GetSoundOutputGroupVehicleInterior() {
  GameEffects* fx = instance.get();
  return fx ? fx->playerVehicleInteriorMixerGroup : nullptr;
}

void GameEffects::SetWorldSoundMixForObject(GameObject* object) {
  if (object) SetWorldSoundMixForTransformRecursive(object->transform());
}

// The component search already covers the whole subtree, so the function does not call itself.
// Sources added below the transform later are not routed.
void GameEffects::SetWorldSoundMixForTransformRecursive(Transform* transform) {
  if (!transform) return;
  for (AudioSource* s : transform->gameObject()->GetComponentsInChildren<AudioSource>(true))
    SetOutputAudioMixer(s, AudioMixerKind::World);
}

void GameEffects::SetMixerPitch(float pitch) {
  if (GameEffects* fx = instance.get())
    if (fx->sfxMixer) fx->sfxMixer->SetFloat("pitch", pitch);
}

void GameEffects::RestoreDefaultSnapshot() {
  if (GameEffects* fx = instance.get())
    if (fx->defaultSnapshot) fx->defaultSnapshot->TransitionTo(0.0f);
}

const GameEffects::ReflectionKind* GameEffects::GetReflectionKind(WeaponReflectionSound kind) {
  static const ReflectionKind TABLE[] = {
      {1, 10.0f, 200.0f, 0},    // Handgun
      {3, 10.0f, 200.0f, 1},    // RifleSmall
      {8, 20.0f, 300.0f, 2},    // RifleLarge
      {15, 40.0f, 400.0f, 3},   // Launcher
      {25, 100.0f, 700.0f, 4},  // Tank
  };
  // The rows are found by offset from Handgun, so their order must follow the enum. A kind two
  // above Handgun reads row 2: base priority 8, distances 20 to 300, clip 2. Values outside the
  // five rows give null.
  int i = static_cast<int>(kind) - static_cast<int>(WeaponReflectionSound::Handgun);
  if (i < 0 || i >= 5) return nullptr;
  return &TABLE[i];
}

void GameEffects::PlayReflectionSound(bool isPlayer, bool isAutomatic, WeaponReflectionSound kind, float volume,
                                      const Vector3& point) {
  GameEffects* fx = instance.get();
  const ReflectionKind* k = GetReflectionKind(kind);
  if (!fx || !k) return;

  // Without a player actor the echo counts as far away.
  float distance = std::numeric_limits<float>::infinity();
  if (FpsActorController* pc = FpsActorController::instance.get())
    if (Actor* a = pc->actor.get()) distance = Vector3::Distance(point, a->transform()->position());
  // Nearness raises the priority in steps. A base of 3 at distance 45 becomes 18; at 100 or more,
  // or with no player actor, it stays 3.
  int priority = k->basePriority;
  if (distance < 30.0f)
    priority += 20;
  else if (distance < 60.0f)
    priority += 15;
  else if (distance < 100.0f)
    priority += 10;

  CoverManager* cover = CoverManager::instance.get();
  const auto& clips = cover && cover->IsInCqcCell(point) ? fx->reflectionsClose : fx->reflectionsOpen;
  // A clip list shorter than the table gives a null clip instead of a read past its end.
  std::shared_ptr<AudioClip> clip =
      k->clipIndex < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(k->clipIndex)] : nullptr;

  // The player's 1000 beats every other echo, whose highest value is 25 + 20 = 45. Automatic fire
  // gives up 8, so a distant burst of base 1 gets -7 and yields to single shots.
  int effective = isPlayer ? 1000 : (isAutomatic ? priority - 8 : priority);

  int chosen = -1;
  for (size_t i = 0; i < fx->reflectionSources.size(); ++i) {
    AudioSource* s = fx->reflectionSources[i].get();
    if (!s) continue;
    // The first source that fits is taken, in pool order. An equal priority is enough to replace a
    // playing echo, so a newer shot takes over from an older one of the same rank.
    if (!s->isPlaying() || fx->reflectionSourcePriority[i] <= effective) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  if (chosen < 0) return;  // every source plays something more important

  AudioSource* s = fx->reflectionSources[static_cast<size_t>(chosen)].get();
  // The value stays after the echo ends, which does no harm because an idle source is accepted
  // before its priority is read.
  fx->reflectionSourcePriority[static_cast<size_t>(chosen)] = effective;
  s->priority = isPlayer ? 50 : 255;
  s->transform()->SetPosition(point);
  s->outputAudioMixerGroup = isPlayer ? fx->worldMixerGroup : fx->reflectionMixerGroup;
  s->minDistance = k->minDistance;
  s->maxDistance = k->maxDistance;
  s->rolloffMode = AudioRolloffMode::Linear;
  s->volume = volume;
  // The source may still be playing the echo it loses, so it is stopped before its clip is
  // swapped.
  s->Stop();
  s->clip = clip;
  s->loop = false;
  s->Play();
}

namespace {
void SpawnSplash(GameObject* prefab, const Vector3& point) {
  if (!prefab) return;
  if (GameObject* go = Instantiate(prefab, point, Quaternion::identity())) go->AddComponent<AutoDestroy>()->duration = 10.0f;
}
}  // namespace

void GameEffects::CreateBulletSplashEffect(const Vector3& point) {
  if (GameEffects* fx = instance.get()) SpawnSplash(fx->bulletSplashPrefab.get(), point);
}

void GameEffects::CreateSplashEffect(bool large, const Vector3& point) {
  if (GameEffects* fx = instance.get())
    SpawnSplash(large ? fx->waterSplashLargePrefab.get() : fx->waterSplashPrefab.get(), point);
}

// Only the two water splashes have a separate prefab in use; bulletSplashPrefab has no default to
// return to.
void GameEffects::UseDefaultSplashes() {
  GameEffects* fx = instance.get();
  if (!fx) return;
  fx->waterSplashLargePrefab = fx->defaultWaterSplashLargePrefab;
  fx->waterSplashPrefab = fx->defaultWaterSplashPrefab;
}

}  // namespace fp
