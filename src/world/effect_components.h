#pragma once
// Small visual effect components placed on object templates: footprint particles, timed material colour tweens, colour and render-queue fixes,
// particle seeds, cycling blend shapes and vertex-colour fix-ups. Each acts on its own object.
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/routine.h"

namespace fp {

// Emits a footprint particle under each source (the feet) when it dips below this object, at most
// once per second per source.
class Footprints : public MonoBehaviour {
 public:
  std::vector<Ref<Transform>> sources;
  std::vector<TimedAction> sourceTimers;
  Ref<ParticleSystem> particleSystem;
  Vector3 localParticleOffset;
  float spawnDelay = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("sources", sources);
    v("particleSystem", particleSystem);
    v("localParticleOffset", localParticleOffset);
    v("spawnDelay", spawnDelay);
  }
  void Awake() override;
  void Update() override;

 private:
  Routine EmitAfterDelay(Vector3 position);
};

// Particles and material colour tweens played together: each tween goes from its target colour
// back to the material's own colour along its curve, and ends on the target colour.
class SpecialEffect : public MonoBehaviour {
 public:
  struct MaterialColorTween {
    Ref<Renderer> renderer;
    int targetMaterialIndex = 0;
    std::string colorName = "_Color";
    Color targetColor = Color::white();
    AnimationCurve lerpCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float duration = 1.0f;
    Color sourceColor;
    std::shared_ptr<Material> material;

    template <class V>
    void Reflect(V& v) {
      v("renderer", renderer);
      v("targetMaterialIndex", targetMaterialIndex);
      v("colorName", colorName);
      v("targetColor", targetColor);
      v("lerpCurve", lerpCurve);
      v("duration", duration);
    }
    // Takes the renderer's instance material of the slot and its current colour.
    void Begin();
    void SetColor(const Color& c) const;
  };

  Ref<ParticleSystem> particles;
  std::vector<MaterialColorTween> colorTweens;
  // Plays by itself each time its object is enabled (the first time once it has started), for an
  // effect that an activator switches on; otherwise whoever owns it calls Play.
  bool playOnEnable = false;
  TimedAction effectTimer{0.0f};
  bool wasRunning = false;

  template <class V>
  void Reflect(V& v) {
    v("particles", particles);
    v("colorTweens", colorTweens);
    v("playOnEnable", playOnEnable);
  }
  void Start() override;
  void OnEnable() override;
  void Update() override;
  // Plays the particles and starts the tweens.
  void Play();

 private:
  bool started_ = false;
};

class MaterialColorChanger : public MonoBehaviour {
 public:
  std::shared_ptr<Material> material;
  Color color = Color::white();
  template <class V>
  void Reflect(V& v) {
    v("color", color);
  }
  void OnEnable() override;
};

// Gives the object's renderer's own material this render queue.
class ForceRenderQueue : public MonoBehaviour {
 public:
  int queue = 2000;
  template <class V>
  void Reflect(V& v) {
    v("queue", queue);
  }
  void OnEnable() override;
};

// Puts the shared material of the object's renderer back on its shader's render queue.
class SetSharedMaterialDefaultRenderqueue : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void OnEnable() override;
};

class RandomParticleSeed : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override;
};

// One random seed for every particle system of the object and its children; plays the first when
// `play` is set.
class ForceParticleSeed : public MonoBehaviour {
 public:
  bool play = false;
  template <class V>
  void Reflect(V& v) {
    v("play", play);
  }
  void Awake() override;
};

// Blends through the first nBlendShapes shapes of the skinned mesh, `frequency` shapes a second.
class CycleBlendShapes : public MonoBehaviour {
 public:
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
  int nBlendShapes = 10;
  float frequency = 1.0f;
  template <class V>
  void Reflect(V& v) {
    v("skinnedMeshRenderer", skinnedMeshRenderer);
    v("nBlendShapes", nBlendShapes);
    v("frequency", frequency);
  }
  void Awake() override;
  void Update() override;
  // The weights at a time, for shape index `shape`.
  static float WeightAt(float time, float frequency, int nBlendShapes, int shape);
};

// The object's own mesh gets vertex alpha := red.
class VertexRedToAlpha : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override;
};

}  // namespace fp
