#pragma once
// Components that make water look and feel like water, on top of the scene's water queries:
// ripples around moving bodies, a waving low-polygon water mesh, the blue tint of a camera under
// water, objects kept only where they start in (or out of) water, and the moving and spawning
// parts of splash effects.
#include <memory>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

namespace fp {

class Mesh;

// Emits one particle on the water surface above its object at the particle system's rate while
// the object is in water and its body (if any) moves faster than speedThreshold.
class WaterRipples : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("speedThreshold", speedThreshold);
  }
  void Awake() override;
  void Update() override;

  float speedThreshold = 2.0f;
  Ref<Rigidbody> rigidbody;
  Ref<ParticleSystem> particles;
  TimedAction emitTimer;
};

// A waving low-polygon water surface: the mesh is made flat-shaded when it starts, and each frame
// every vertex's height follows circular waves around waveCentre.
class PolyWater : public MonoBehaviour {
 public:
  static constexpr const char* EDGE_BLEND_KEYWORD = "WATER_EDGEBLEND_ON";

  template <class V>
  void Reflect(V& v) {
    v("waveCentre", waveCentre);
    v("WaveSpeed", WaveSpeed);
    v("WaveHeight", WaveHeight);
    v("WavePattern", WavePattern);
    v("EdgeBlend", EdgeBlend);
    v("ForceFlatShading", ForceFlatShading);
  }
  void Start() override;
  void Update() override;

  Vector3 waveCentre{2.0f, 0.0f, 2.0f};
  float WaveSpeed = -0.3f;
  float WaveHeight = 0.48f;
  float WavePattern = 0.62f;
  bool EdgeBlend = true;
  bool ForceFlatShading = true;
  std::shared_ptr<Mesh> _mesh;
  std::vector<Vector3> vertices;
  // Whether the edge-blend keyword is on (the renderer has no depth textures, so it ends off).
  bool edgeBlendKeyword = false;
};

// Tints the whole screen (0.2, 0.2, 0.5, 0.9) while its camera is enabled and under water.
class UnderwaterCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override;
  void OnEnable() override;
  void OnGUI() override;
  // Whether the overlay shows this frame.
  bool ShowsOverlay() const;

  Ref<Camera> camera;
};

// Keeps its object active only where it starts in water (or, with invert, only out of water).
class DeactivateUnderwater : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("invert", invert);
  }
  void Start() override;

  bool invert = false;
};

// Moves its local position by localVelocity every second.
class SplashMove : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("localVelocity", localVelocity);
  }
  void Update() override;

  Vector3 localVelocity{0.0f, 0.0f, 1.0f};
};

// Spawns a random one of its templates around itself: first after startTime, then every
// periodTime, until duration has passed since it started.
class SplashSpawnProps : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("spawnTemplates", spawnTemplates);
    v("startTime", startTime);
    v("periodTime", periodTime);
    v("duration", duration);
    v("spawnRandomPositionMagnitude", spawnRandomPositionMagnitude);
    v("spawnRandomRotationMagnitude", spawnRandomRotationMagnitude);
  }
  void Awake() override;
  void Start() override;
  void Spawn();

  std::vector<Ref<GameObject>> spawnTemplates;
  float startTime = 3.0f;
  float periodTime = 1.0f;
  float duration = 20.0f;
  Vector3 spawnRandomPositionMagnitude;
  Vector3 spawnRandomRotationMagnitude;
  int spawned = 0;
};

}  // namespace fp
