#pragma once
// A particle system: particles with position, velocity, size, lifetime and colour, emitted at a
// rate or on demand, moved by velocity and gravity, drawn as camera-facing quads. Simulated in
// Update on the scaled clock, so it works headless.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace fp {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startSize = 1.0f;
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
  Color startColor = Color::white();
};

struct EmitParams {
  bool applyPosition = false, applyVelocity = false, applySize = false, applyLifetime = false, applyColor = false;
  Vector3 position;
  Vector3 velocity;
  float startSize = 1.0f;
  float startLifetime = 1.0f;
  Color startColor = Color::white();
  void SetPosition(const Vector3& p) { position = p; applyPosition = true; }
  void SetVelocity(const Vector3& v) { velocity = v; applyVelocity = true; }
  void SetStartSize(float s) { startSize = s; applySize = true; }
  void SetStartLifetime(float l) { startLifetime = l; applyLifetime = true; }
  void SetStartColor(const Color& c) { startColor = c; applyColor = true; }
};

enum class ParticleSystemSimulationSpace { Local, World };

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("maxParticles", maxParticles);
    v("simulationSpace", simulationSpace);
    v("emissionEnabled", emissionEnabled);
    v("rateOverTime", rateOverTime);
    v("rateOverTimeMultiplier", rateOverTimeMultiplier);
    v("shapeAngle", shapeAngle);
    v("randomSeed", randomSeed);
    v("additive", additive);
  }

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  // Emission: particles per second while playing, scaled by the multiplier.
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;
  float rateOverTimeMultiplier = 1.0f;
  // Shape: a cone around +Z with this half angle (0 = straight ahead).
  float shapeAngle = 25.0f;
  uint32_t randomSeed = 0;
  // A system starts on the shared particle material: unlit, alpha-blended (smoke, dust, blood)
  // or, with `additive`, adding light (flashes, sparks).
  bool additive = false;

  // The picture every particle of the shared particle materials shows (a soft round sprite);
  // until one is set, particles are plain squares.
  static void SetDefaultTexture(std::shared_ptr<Texture> texture);
  // The shared particle material of the blend kind (the one a system without material uses).
  static std::shared_ptr<Material> DefaultMaterial(bool additive);

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  void Emit(const EmitParams& params, int count);
  void Simulate(float t, bool withChildren = true, bool restart = true);
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& GetParticles() const { return particles_; }

  void Start() override;
  void Update() override;
  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, detail::DrawList& out) override;

 private:
  void Step(float dt);
  void EmitOne(const EmitParams* params);
  std::vector<ParticleSystem*> Children(bool withChildren);
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  RandomGenerator rng_;
  std::shared_ptr<Mesh> quads_;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(ParticleSystemSimulationSpace, Local, World)

}  // namespace fp
