#include "world/time_of_day.h"

#include <exception>
#include <string>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "mods/fix_bundle_shaders.h"
#include "mods/mod_manager.h"
#include "world/reflection_prober.h"

namespace fp {
namespace {

constexpr float DAY_NIGHT_SHADOW_BIAS = 0.35f;
const Color NIGHT_VISION_GREEN{0.0f, 1.0f, 0.0f, 1.0f};

// The light's shadow bias becomes the day and night lights' when it is a directional light.
void SetDirectionalShadowBias(Light* light) {
  if (light && light->type == LightType::Directional) light->shadowBias = DAY_NIGHT_SHADOW_BIAS;
}

}  // namespace

void TimeOfDay::Awake() {
  SingletonComponent::Awake();
  editorDayAtmosphere.ResolveSkybox();
  nightAtmosphere.ResolveSkybox();
  if (isMapEditorScene) InstantiateSkyboxes();
}

GameObject* TimeOfDay::Child(const char* name) const {
  Transform* t = transform() ? transform()->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void TimeOfDay::SetChildren(bool day) {
  if (GameObject* d = Child("Day")) d->SetActive(day);
  if (GameObject* n = Child("Night")) n->SetActive(!day);
}

void TimeOfDay::StartGame() {
  // 1
  try {
    GameModeParameters* parameters = GameManager::GameParameters();
    if (parameters && parameters->nightMode)
      ApplyNight();
    else if (isMapEditorScene)
      ApplyDay(&editorDayAtmosphere);
    else
      ApplyDay(nullptr);
  } catch (const std::exception& e) {
    Log::Warning(std::string("The time of day could not be applied: ") + e.what());
  } catch (...) {
    Log::Warning("The time of day could not be applied");
  }
  // 2
  recordedAmbientMode = RenderSettings::ambientMode;
  // 3: only the lights of active objects, so those under the child switched off above are out.
  sceneLights.clear();
  recordedLightIntensity.clear();
  for (Light* light : Light::All()) {
    if (!light || !light->gameObject() || !light->gameObject()->activeInHierarchy()) continue;
    sceneLights.emplace_back(light);
    recordedLightIntensity[light] = light->intensity;
  }
  // 4
  try {
    if (ReflectionProber* prober = ReflectionProber::instance.get()) prober->SetupProbes();
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  } catch (...) {
    ModManager::HandleModException("the reflection probes' set-up");
  }
  // 5
  try {
    SetDirectionalShadowBias(GetSunlight());
    SetDirectionalShadowBias(GetMoonlight());
  } catch (...) {
    // The shadow bias is the set-up's last step and only a look: the lights keep the bias they had.
  }
}

void TimeOfDay::ApplyNight() {
  SetChildren(false);
  // A night without a sky material still gets its colours and fog, so the scene is never half
  // night; only the sky stays as it was.
  if (nightAtmosphere.skyboxMaterial)
    FixBundleShaders::FixMaterialShader(nightAtmosphere.skyboxMaterial.get());
  else
    Log::Warning("The night atmosphere has no skybox material; the sky stays as it is");
  RenderSettings::ambientMode = AmbientMode::Trilight;
  SetAtmosphere(nightAtmosphere);
}

void TimeOfDay::ApplyDay(const Atmosphere* a) {
  SetChildren(true);
  Atmosphere applied = a ? *a : FromRenderSettings();
  atmosphere = applied;
  if (applied.skyboxMaterial) FixBundleShaders::FixMaterialShader(applied.skyboxMaterial.get());
  SetAtmosphere(applied);
}

void TimeOfDay::SetAtmosphere(const Atmosphere& a) {
  atmosphere = a;
  ApplyAtmosphere(a);
  if (isMapEditorScene) RenderSettings::fog = a.fogDensity > 0.0f;
}

void TimeOfDay::ApplyAtmosphere(const Atmosphere& a) {
  RenderSettings::ambientSkyColor = a.sky;
  RenderSettings::ambientEquatorColor = a.equator;
  RenderSettings::ambientGroundColor = a.ground;
  RenderSettings::fogColor = a.fog;
  RenderSettings::fogDensity = a.fogDensity;
  // Every application gets its own copy, so tinting the scene's sky never touches the record's.
  if (a.skyboxMaterial)
    RenderSettings::skybox = std::make_shared<Material>(*a.skyboxMaterial);
  else if (auto fromDocument = a.SkyboxFromDocument())
    RenderSettings::skybox = std::move(fromDocument);
}

void TimeOfDay::TintAtmosphere(const Color& c, float amount, float brighten) {
  const float scale = 1.0f + brighten;
  RenderSettings::ambientSkyColor = scale * Color::Lerp(atmosphere.sky, c, amount);
  RenderSettings::ambientEquatorColor = scale * Color::Lerp(atmosphere.equator, c, amount);
  RenderSettings::ambientGroundColor = scale * Color::Lerp(atmosphere.ground, c, amount);
  RenderSettings::fogColor = Color::Lerp(atmosphere.fog, c, amount);
  Material* sky = RenderSettings::skybox.get();
  const Material* base = atmosphere.skyboxMaterial.get();
  if (sky && base && sky->HasProperty("_SkyTint")) {
    sky->SetColor("_SkyTint", Color::Lerp(base->GetColor("_SkyTint"), c, amount));
    sky->SetFloat("_Exposure", base->GetFloat("_Exposure") + brighten);
  }
}

void TimeOfDay::ApplyNightvision() {
  try {
    TintAtmosphere(NIGHT_VISION_GREEN, NIGHT_VISION_TINT, NIGHT_VISION_BRIGHTEN);
    if (ReflectionProber* prober = ReflectionProber::instance.get()) prober->SwitchToNightVision();
    RenderSettings::fogDensity *= NIGHT_VISION_FOG_FACTOR;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    for (const Ref<Light>& ref : sceneLights)
      if (Light* light = ref.get()) {
        auto it = recordedLightIntensity.find(light);
        if (it != recordedLightIntensity.end())
          light->intensity = NIGHT_VISION_LIGHT_FACTOR * it->second + NIGHT_VISION_LIGHT_ADD;
      }
  } catch (...) {
    // The look is switched on in this order and a failure skips the rest of it: night vision still
    // works, only less tinted, and ResetAtmosphere puts every recorded value back.
  }
}

void TimeOfDay::ResetAtmosphere() {
  try {
    SetAtmosphere(atmosphere);
    if (ReflectionProber* prober = ReflectionProber::instance.get()) prober->Reset();
    RenderSettings::ambientMode = recordedAmbientMode;
    for (const Ref<Light>& ref : sceneLights)
      if (Light* light = ref.get()) {
        auto it = recordedLightIntensity.find(light);
        if (it != recordedLightIntensity.end()) light->intensity = it->second;
      }
  } catch (...) {
    // As in ApplyNightvision: a failure skips the rest of the steps; the next reset tries them all again.
  }
}

void TimeOfDay::InstantiateSkyboxes() {
  if (skyboxesInstantiated) return;
  skyboxesInstantiated = true;
  editorDayAtmosphere.InstantiateSkyboxMaterial();
  nightAtmosphere.InstantiateSkyboxMaterial();
}

Light* TimeOfDay::GetSunlight() const {
  GameObject* day = Child("Day");
  return day ? day->GetComponentInChildren<Light>(true) : nullptr;
}

Light* TimeOfDay::GetMoonlight() const {
  GameObject* night = Child("Night");
  return night ? night->GetComponentInChildren<Light>(true) : nullptr;
}

bool TimeOfDay::IsDay() const {
  GameObject* day = Child("Day");
  return day && day->activeSelf();
}

TimeOfDay::Atmosphere TimeOfDay::FromRenderSettings() {
  Atmosphere a;
  a.sky = RenderSettings::ambientSkyColor;
  a.equator = RenderSettings::ambientEquatorColor;
  a.ground = RenderSettings::ambientGroundColor;
  a.fog = RenderSettings::fogColor;
  a.fogDensity = RenderSettings::fogDensity;
  a.skyboxMaterial = RenderSettings::skybox;
  return a;
}

}  // namespace fp
