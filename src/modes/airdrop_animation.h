#pragma once
// The fly-over of one skirmish airdrop: a transport aircraft crosses the drop point high up,
// dropping smoke as the reinforcements leave it, with a camera the dead player may watch from.
#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/runtime/routine.h"

namespace fp {

class AudioSource;
class Camera;
class GameObject;
class ParticleSystem;
class Transform;

class AirdropAnimation : public MonoBehaviour {
 public:
  static constexpr float FLIGHT_HEIGHT = 100.0f;
  static constexpr float FLIGHT_START_END_EXTRA_HEIGHT = 130.0f;
  static constexpr float FLIGHT_SPEED = 100.0f;
  static constexpr float FLIGHT_ETA = 10.0f;
  static constexpr float FLIGHT_LEAVE_TIME = 20.0f;
  static constexpr float SMOKE_DELAY = 7.5f;
  static constexpr float PUFF_DELAY = 1.0f;
  static constexpr float SCALE_FADE_TIME = 2.0f;
  static constexpr float FLIGHT_START_Z = -1000.0f;
  static constexpr float FLIGHT_END_Z = 2000.0f;
  static constexpr int SMOKE_PUFFS = 32;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // The dead player's view follows the drop through this object's camera.
  void ActivateCamera();

  // The aircraft's place along its flight at `elapsed` seconds of a flight of `lifetime` seconds.
  static Vector3 FlightPosition(float elapsed, float lifetime);
  static float FlightScale(float elapsed, float lifetime);

  Ref<Transform> flightParent, cameraParent;
  Ref<GameObject> smokePuffPrefab;
  Ref<ParticleSystem> fireSmokeParticles, smokePuffParticles;
  Ref<AudioSource> smokeDeployAudio;
  Ref<Camera> camera;
  TimedAction lifetime{30.0f};
  TimedAction cameraPan{10.0f};
  TimedAction cameraBlend{3.0f};
  bool cameraActive = false;

  template <class V>
  void Reflect(V& v) {
    v("flightParent", flightParent);
    v("cameraParent", cameraParent);
    v("smokePuffPrefab", smokePuffPrefab);
    v("fireSmokeParticles", fireSmokeParticles);
    v("smokePuffParticles", smokePuffParticles);
    v("smokeDeployAudio", smokeDeployAudio);
    v("camera", camera);
  }

 private:
  Routine Smoke();
};

}  // namespace fp
