/*
 * Keeps one process-wide list of enabled lights and the static scene settings, and computes
 * ambient colour and fog from those settings on the CPU. A light enters the list in OnEnable and
 * leaves it in OnDisable or on destruction, with listed_ guarding against double entries. All()
 * hands out the live list itself, so enabling or disabling a light while iterating over it
 * invalidates the iteration.
 */
#include "engine/render/light.h"

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace fp {
namespace {
std::vector<Light*>& Listed() {
  static std::vector<Light*> v;
  return v;
}
}  // namespace

// listed_ is not copied: the copy stays out of the list until its own OnEnable runs. A new data
// member must be added here too, or copies silently get its default.
Light::Light(const Light& o)
    : Behaviour(o),
      type(o.type),
      color(o.color),
      intensity(o.intensity),
      range(o.range),
      spotAngle(o.spotAngle),
      shadows(o.shadows),
      shadowStrength(o.shadowStrength),
      shadowBias(o.shadowBias),
      bounceIntensity(o.bounceIntensity),
      cullingMask(o.cullingMask) {}

// Removes the raw pointer from the list, so no entry outlives its light.
Light::~Light() { OnDisable(); }
void Light::OnEnable() {
  RenderSystem::Ensure();
  if (!listed_) Listed().push_back(this);
  listed_ = true;
}
void Light::OnDisable() {
  if (!listed_) return;
  std::erase(Listed(), this);
  listed_ = false;
}
const std::vector<Light*>& Light::All() { return Listed(); }

AmbientMode RenderSettings::ambientMode = AmbientMode::Trilight;
// Daylight sky fill by default: a face turned away from the sun keeps its own colour, darker,
// rather than going black, in a scene that sets no lighting of its own.
Color RenderSettings::ambientSkyColor{0.52f, 0.56f, 0.64f, 1.0f};
Color RenderSettings::ambientEquatorColor{0.42f, 0.42f, 0.42f, 1.0f};
Color RenderSettings::ambientGroundColor{0.3f, 0.27f, 0.23f, 1.0f};
float RenderSettings::ambientIntensity = 1.0f;
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
std::shared_ptr<Material> RenderSettings::skybox;
Ref<Light> RenderSettings::sun;
ColorGradingValues RenderSettings::grading;

Color RenderSettings::AmbientAt(const Vector3& normal) {
  Color c;
  if (ambientMode == AmbientMode::Flat) {
    c = ambientSkyColor;
  } else {
    // Sky from above, ground from below, the equator colour at the horizon.
    float y = Mathf::Clamp(normal.normalized().y, -1.0f, 1.0f);
    // Any mode but Flat lands here, Skybox included. A normal with y = 0.5 gets red halfway
    // between 0.42 and 0.52, so 0.47.
    c = y >= 0.0f ? Color::LerpUnclamped(ambientEquatorColor, ambientSkyColor, y)
                  : Color::LerpUnclamped(ambientEquatorColor, ambientGroundColor, -y);
  }
  c = c * ambientIntensity;
  c.a = 1.0f;
  return c;
}

float RenderSettings::FogFactor(float d) {
  if (!fog) return 1.0f;
  float f = 1.0f;
  switch (fogMode) {
    case FogMode::Linear:
      // Equal distances would divide by zero, so they mean no fog. With start 0 and end 300, d =
      // 75 gives 0.75.
      f = fogEndDistance != fogStartDistance ? (fogEndDistance - d) / (fogEndDistance - fogStartDistance) : 1.0f;
      break;
    case FogMode::Exponential: f = std::exp(-fogDensity * d); break;
    case FogMode::ExponentialSquared: f = std::exp(-(fogDensity * d) * (fogDensity * d)); break;
  }
  return Mathf::Clamp01(f);
}

// These values repeat the initialisers above; change both together.
void RenderSettings::Reset() {
  ambientMode = AmbientMode::Trilight;
  ambientSkyColor = {0.52f, 0.56f, 0.64f, 1.0f};
  ambientEquatorColor = {0.42f, 0.42f, 0.42f, 1.0f};
  ambientGroundColor = {0.3f, 0.27f, 0.23f, 1.0f};
  ambientIntensity = 1.0f;
  fog = false;
  fogMode = FogMode::ExponentialSquared;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  skybox.reset();
  sun.reset();
  grading = {};
}

}  // namespace fp
