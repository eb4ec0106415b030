#pragma once
// SpecialEffect: a burst of particles with material colour tweens (the file is named for what it
// plays).
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace fp {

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

}  // namespace fp
