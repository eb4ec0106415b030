/*
 * Loads the time of day into six sliders when shown and writes all six back at any change, so the
 * time of day itself holds the settings. Without a time of day, loading and applying both do
 * nothing.
 */
#include "editor/ui/skybox_ui.h"

#include "editor/map_editor.h"
#include "world/time_of_day.h"

namespace fp {

void SkyboxUI::OnInitialize() {
  using S = LevelSettings;
  // These settings have no typed input, so each is bound to its slider alone.
  sunDirection.Bind(sunDirectionSlider, nullptr, S::LIGHT_DIRECTION);
  sunPitch.Bind(sunPitchSlider, nullptr, S::LIGHT_PITCH);
  moonDirection.Bind(moonDirectionSlider, nullptr, S::LIGHT_DIRECTION);
  moonPitch.Bind(moonPitchSlider, nullptr, S::LIGHT_PITCH);
  dayFogDensity.Bind(dayFogDensitySlider, nullptr, S::FOG_DENSITY, S::FOG_DENSITY_FORMAT);
  nightFogDensity.Bind(nightFogDensitySlider, nullptr, S::FOG_DENSITY, S::FOG_DENSITY_FORMAT);
  for (SettingsSlider* s : {&sunDirection, &sunPitch, &moonDirection, &moonPitch, &dayFogDensity, &nightFogDensity})
    s->onValueChanged = [this](float) { OnApply(); };
}

void SkyboxUI::OnShow() {
  TimeOfDay* t = TimeOfDay::Instance();
  if (!t) return;
  // OnApply returns early while this is set, so a half-loaded set of values cannot overwrite the
  // lights or fog.
  loading = true;
  // A missing light leaves its two sliders as they were.
  if (Light* sun = t->GetSunlight()) {
    const auto a = LevelSettings::ReadLightAngles(sun->transform()->rotation());
    sunDirection.SetValue(a.direction);
    sunPitch.SetValue(a.pitch);
  }
  if (Light* moon = t->GetMoonlight()) {
    const auto a = LevelSettings::ReadLightAngles(moon->transform()->rotation());
    moonDirection.SetValue(a.direction);
    moonPitch.SetValue(a.pitch);
  }
  dayFogDensity.SetValue(LevelSettings::FogDensityToInput(t->editorDayAtmosphere.fogDensity));
  nightFogDensity.SetValue(LevelSettings::FogDensityToInput(t->nightAtmosphere.fogDensity));
  loading = false;
}

void SkyboxUI::OnApply() {
  TimeOfDay* t = TimeOfDay::Instance();
  if (loading || !t) return;
  if (Light* sun = t->GetSunlight())
    sun->transform()->SetRotation(LevelSettings::LightRotation({sunDirection.GetValue(), sunPitch.GetValue()}));
  if (Light* moon = t->GetMoonlight())
    moon->transform()->SetRotation(LevelSettings::LightRotation({moonDirection.GetValue(), moonPitch.GetValue()}));
  // The slider holds a fraction of the scale: at 0.05, an input of 0.5 is stored as a density of
  // 0.025.
  t->editorDayAtmosphere.fogDensity = LevelSettings::InputToFogDensity(dayFogDensity.GetValue());
  t->nightAtmosphere.fogDensity = LevelSettings::InputToFogDensity(nightFogDensity.GetValue());
  // Comes last, so that the lighting is reapplied with the new angles and densities.
  if (MapEditor::instance) MapEditor::instance->ReapplyTimeOfDay();
}

void SkyboxUI::OnHide() { OnApply(); }

}  // namespace fp
