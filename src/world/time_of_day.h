#pragma once
// The level's time of day: two child objects "Day" and "Night" with their lights, exactly one of
// them active; the atmosphere (ambient colours, fog, skybox) applied to the scene's render
// settings; the scene's lights and ambient mode recorded at match start; and the green
// night-vision look the reflection prober renders its second probe with.
#include <map>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/light.h"
#include "core/time_of_day_atmosphere.h"

namespace fp {

class TimeOfDay : public SingletonComponent<TimeOfDay, SingletonRule::LastWins> {
 public:
  using Atmosphere = TimeOfDayAtmosphere;

  // How far the night-vision look pulls the colours towards green, and how much it brightens.
  static constexpr float NIGHT_VISION_TINT = 0.1f;
  static constexpr float NIGHT_VISION_BRIGHTEN = 1.1f;
  // Every light shines at FACTOR x its intensity + ADD in the night-vision look.
  static constexpr float NIGHT_VISION_LIGHT_ADD = 0.2f;
  static constexpr float NIGHT_VISION_LIGHT_FACTOR = 2.0f;
  static constexpr float NIGHT_VISION_FOG_FACTOR = 0.8f;

  template <class V>
  void Reflect(V& v) {
    v("editorDayAtmosphere", editorDayAtmosphere);
    v("nightAtmosphere", nightAtmosphere);
    v("testNight", testNight);
    v("isMapEditorScene", isMapEditorScene);
  }

  Atmosphere editorDayAtmosphere;
  Atmosphere nightAtmosphere;
  // The atmosphere applied now.
  Atmosphere atmosphere;
  bool testNight = false;
  bool isMapEditorScene = false;
  bool skyboxesInstantiated = false;
  AmbientMode recordedAmbientMode = AmbientMode::Trilight;
  std::vector<Ref<Light>> sceneLights;
  std::map<const Light*, float> recordedLightIntensity;

  void Awake() override;

  // Match start: day or night, then the lights and ambient mode are recorded, the probes set up
  // and the day and night lights given their shadow bias. No step stops the match start.
  virtual void StartGame();
  virtual void ApplyNight();
  // Day with this atmosphere, or with the scene's current settings when there is none.
  void ApplyDay(const Atmosphere* a);
  void ApplyMapEditorDay() { ApplyDay(&editorDayAtmosphere); }
  // Applies and remembers the atmosphere; in a map-editor scene fog is on exactly when it has density.
  void SetAtmosphere(const Atmosphere& a);
  // Writes the atmosphere to the scene's render settings; a skybox becomes a fresh copy.
  static void ApplyAtmosphere(const Atmosphere& a);
  void ApplyNightvision();
  void TintAtmosphere(const Color& c, float amount, float brighten);
  void ResetAtmosphere();
  void InstantiateSkyboxes();
  // The first light on "Day" (or "Night") or below it; null when there is none.
  Light* GetSunlight() const;
  Light* GetMoonlight() const;
  bool IsDay() const;
  // A new atmosphere holding the scene settings' ambient colours, fog and skybox.
  static Atmosphere FromRenderSettings();

 private:
  GameObject* Child(const char* name) const;
  void SetChildren(bool day);
};

}  // namespace fp
