#pragma once
// The manager object's sound and splash services: the sound effects mixer and its 15 groups, the
// routing of audio sources to those groups by kind, distance and hearing, the pool of weapon-echo
// sources (the children of reflectionAudioSourceParent) and the water and bullet splashes. The
// game manager's static operations of the same names forward here.
#include <memory>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/object.h"

namespace fp {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSource;
class GameObject;
class Transform;
struct Vector3;
enum class WeaponReflectionSound : int;

// Where an audio source is routed by kind (GameManager::AudioMixer).
enum class AudioMixerKind : int {
  Master = 0, Ingame = 1, Important = 2, FirstPerson = 3, PlayerVehicle = 4, PlayerVehicleInterior = 5, World = 6,
  Music = 7, MusicSting = 8
};

class GameEffects : public SingletonComponent<GameEffects, SingletonRule::LastWins> {
 public:
  static constexpr float FAR_SOUND_DISTANCE = 80.0f;

  // Echo kind table (Handgun .. Tank).
  struct ReflectionKind {
    int basePriority;
    float minDistance;
    float maxDistance;
    int clipIndex;
  };

  // Creation: builds the default mixer when none was set, and gathers the echo pool.
  void Awake() override;

  // ---- Routing ----
  static void SetOutputAudioMixer(AudioSource* source, AudioMixerKind kind);
  static void UpdateSoundOutputGroupCombat(AudioSource* source, float distance, bool heardDirectly);
  // For a vehicle's engine sounds heard from outside (playerInside false) or inside.
  static std::shared_ptr<AudioMixerGroup> GetSoundOutputGroupVehicle(float distance, bool playerInside, bool visible,
                                                                     bool playerSeatEnclosed = false);
  // For a vehicle's cabin source, heard only by the player inside.
  static std::shared_ptr<AudioMixerGroup> GetSoundOutputGroupVehicleInterior();
  static void SetWorldSoundMixForObject(GameObject* object);
  static void SetWorldSoundMixForTransformRecursive(Transform* transform);
  // The mixer's exposed "pitch" follows the time scale.
  static void SetMixerPitch(float pitch);
  // Every scene load goes back to the default snapshot.
  static void RestoreDefaultSnapshot();

  // ---- Echoes and splashes ----
  static void PlayReflectionSound(bool isPlayer, bool isAutomatic, WeaponReflectionSound kind, float volume,
                                  const Vector3& point);
  // Null for Auto and None.
  static const ReflectionKind* GetReflectionKind(WeaponReflectionSound kind);
  static void CreateBulletSplashEffect(const Vector3& point);
  static void CreateSplashEffect(bool large, const Vector3& point);
  // At match start the splashes in use become the defaults again.
  static void UseDefaultSplashes();

  // Builds the 15 mixer groups, the "pitch" parameter and the default snapshot in code, for a
  // manager object made without a mixer.
  void CreateDefaultMixer();

  std::shared_ptr<fp::AudioMixer> sfxMixer;
  std::shared_ptr<AudioMixerGroup> fpMixerGroup, playerVehicleMixerGroup, playerVehicleInteriorMixerGroup,
      reflectionMixerGroup, masterMixerGroup, ingameMixerGroup, importantMixerGroup, worldMixerGroup,
      combatMixerGroup, combatFarMixerGroup, combatMuffledMixerGroup, combatMuffledFarMixerGroup,
      vehiclesMixerGroup, vehiclesFarMixerGroup, musicMixerGroup;
  AudioMixerSnapshot* defaultSnapshot = nullptr;
  // Five clips each, one per echo kind: open ground and close quarters.
  std::vector<std::shared_ptr<AudioClip>> reflectionsOpen, reflectionsClose;
  Ref<Transform> reflectionAudioSourceParent;
  std::vector<Ref<AudioSource>> reflectionSources;
  std::vector<int> reflectionSourcePriority;
  Ref<GameObject> defaultWaterSplashLargePrefab, defaultWaterSplashPrefab, bulletSplashPrefab;
  Ref<GameObject> waterSplashLargePrefab, waterSplashPrefab;

  template <class V>
  void Reflect(V& v) {
    v("reflectionAudioSourceParent", reflectionAudioSourceParent);
    v("defaultWaterSplashLargePrefab", defaultWaterSplashLargePrefab);
    v("defaultWaterSplashPrefab", defaultWaterSplashPrefab);
    v("bulletSplashPrefab", bulletSplashPrefab);
    v("waterSplashLargePrefab", waterSplashLargePrefab);
    v("waterSplashPrefab", waterSplashPrefab);
  }
};

}  // namespace fp
