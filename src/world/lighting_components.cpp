/*
 * Drives four independent lighting effects from component callbacks. Particle tinting happens
 * once, in Start, from the game manager's scene colours. The sun override works as a pair around
 * one camera's render: the colour saved before culling is put back after rendering. Flicker and
 * blinking advance in Update, the first by a capped step towards a random target, the second by a
 * timer restarted at each change of state.
 */
#include "world/lighting_components.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/runtime/time.h"

namespace fp {

// ---- ParticlesAmbientColor ----

Color ParticlesAmbientColor::Shade(const Color& k, float s) const {
  GameManager* gm = GameManager::instance.get();
  Color ambient = gm ? gm->sceneAmbientColor : Color::black();
  const Color sun = gm ? gm->sceneSunlightColor : Color::black();
  // The floor is applied before ambientIntensity, so that factor scales the floor too. With no
  // game manager, the default settings and a white k, each colour channel comes out at 0.05.
  ambient.r = std::max(ambient.r, minAmbienceColor.r);
  ambient.g = std::max(ambient.g, minAmbienceColor.g);
  ambient.b = std::max(ambient.b, minAmbienceColor.b);
  ambient = ambient * ambientIntensity;
  return Color::Lerp(k, k * (ambient + s * sun), weight);
}

void ParticlesAmbientColor::Start() {
  float s = sunlightIntensity;
  if (useSunlightRaycast && !GameManager::IsInSunlight(transform()->position())) s = 0.0f;
  if (ParticleSystem* ps = GetComponent<ParticleSystem>()) ps->startColor = Shade(ps->startColor, s);
}

// ---- FPLightIntensity ----

void FPLightIntensity::OnEnable() {
  // The camera events are shared by all cameras, so the listener lets through only the camera on
  // this object. The ids are kept for OnDisable to unregister.
  preCullListener_ = Camera::onPreCull().AddListener([this](Camera* c) {
    if (c && c->gameObject() == gameObject()) OnPreCull();
  });
  postRenderListener_ = Camera::onPostRender().AddListener([this](Camera* c) {
    if (c && c->gameObject() == gameObject()) OnPostRender();
  });
}

void FPLightIntensity::OnDisable() {
  Camera::onPreCull().RemoveListener(preCullListener_);
  Camera::onPostRender().RemoveListener(postRenderListener_);
  preCullListener_ = postRenderListener_ = -1;
}

void FPLightIntensity::OnPreCull() {
  if (!isInShadow) return;
  GameManager* gm = GameManager::instance.get();
  // The light is looked up again before each shadowed render and kept in sunLight, so OnPostRender
  // restores the same light whose colour was saved here.
  sunLight = gm ? gm->sceneSunlight : Ref<Light>();
  if (Light* sun = sunLight.get()) {
    savedSunColor = sun->color;
    sun->color = Color::black();
  }
}

void FPLightIntensity::OnPostRender() {
  if (!isInShadow) return;
  if (Light* sun = sunLight.get()) sun->color = savedSunColor;
}

// ---- LightFlicker ----

void LightFlicker::Awake() {
  light = Ref<Light>(GetComponent<Light>());
  const float intensity = light ? light->intensity : 0.0f;
  // An intensity of 1 with flickerAmount 0.2 gives targets between 0.8 and 1.2.
  maxIntensity = intensity + flickerAmount;
  minIntensity = intensity - flickerAmount;
}

void LightFlicker::Update() {
  Light* l = light.get();
  if (!l) return;
  l->intensity = Mathf::MoveTowards(l->intensity, random.Range(minIntensity, maxIntensity), Time::deltaTime() * flickerSpeed);
}

// ---- EmissionBlink ----

void EmissionBlink::Start() {
  if (EMISSION_COLOR_ID < 0) EMISSION_COLOR_ID = Shader::PropertyToID("_EmissionColor");
  isOn = false;
  blinkTimer.StartLifetime(offTime);
  ShowState();
}

void EmissionBlink::Update() {
  if (!blinkTimer.TrueDone()) return;
  SetState(!isOn);
}

void EmissionBlink::SetState(bool on) {
  isOn = on;
  // The timer restarts on each call, so a state set from outside also lasts its full onTime or
  // offTime.
  blinkTimer.StartLifetime(on ? onTime : offTime);
  ShowState();
}

void EmissionBlink::ShowState() {
  // An unset target is left quietly alone; Get would report it to the mod error sink at every
  // blink.
  if (!target.HasTarget()) return;
  if (std::shared_ptr<Material> m = target.Get()) m->SetColor(EMISSION_COLOR_ID < 0 ? Shader::PropertyToID("_EmissionColor") : EMISSION_COLOR_ID, isOn ? onColor : offColor);
}

}  // namespace fp
