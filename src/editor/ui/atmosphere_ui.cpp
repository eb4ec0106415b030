/*
 * Copies atmosphere settings between the scene and the tab's controls. OnShow reads the scene into
 * the controls with loading set, and a later change of any control runs OnApply, which writes the
 * preset and both skies together. Scene objects are looked up at each use, and a missing one is
 * skipped.
 */
#include "editor/ui/atmosphere_ui.h"

#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "engine/render/material.h"
#include "world/level_color_grading.h"
#include "world/time_of_day.h"

namespace fp {

namespace {

LevelColorGrading* Grading() {
  return MapEditorAssistant::instance ? MapEditorAssistant::instance->colorGrading.get() : nullptr;
}

}  // namespace

void AtmosphereUI::SkyUIInputs::InitializeSliderRanges() {
  exposure.Bind(exposureSlider, nullptr, LevelSettings::SKY_EXPOSURE);
  thickness.Bind(thicknessSlider, nullptr, LevelSettings::SKY_THICKNESS);
  sunSize.Bind(sunSizeSlider, nullptr, LevelSettings::SUN_SIZE);
}

void AtmosphereUI::SkyUIInputs::UpdateInputs(const Material* material) {
  values.Read(material);
  exposure.SetValue(values.exposure);
  thickness.SetValue(values.thickness);
  sunSize.SetValue(values.sunSize);
}

// Writes the whole set of values, so UpdateInputs must have run first for the parts without a
// slider to be the material's own.
void AtmosphereUI::SkyUIInputs::Apply(Material* material) {
  values.exposure = exposure.GetValue();
  values.thickness = thickness.GetValue();
  values.sunSize = sunSize.GetValue();
  values.Apply(material);
}

void AtmosphereUI::OnInitialize() {
  if (gradingPresets) {
    std::vector<Dropdown::OptionData> options;
    for (const std::string& name : LevelSettings::GradingPresetOptions()) options.push_back({name, nullptr});
    gradingPresets->SetOptions(options);
    gradingPresets->SetValueWithoutNotify(0);
    gradingPresets->onValueChanged.AddListener([this](int) {
      // Set before OnApply, which reads it to tell a picked preset from one that is merely
      // displayed.
      presetChosen_ = true;
      OnApply();
    });
  }
  for (SkyUIInputs* in : {&dayInputs, &nightInputs}) {
    in->InitializeSliderRanges();
    for (SettingsSlider* s : {&in->exposure, &in->thickness, &in->sunSize}) s->onValueChanged = [this](float) { OnApply(); };
  }
}

void AtmosphereUI::OnShow() {
  // While this is set OnApply returns at once, so filling one slider cannot write the others' old
  // values into the scene.
  loading = true;
  presetChosen_ = false;
  // A level on its own grading (Custom) shows the first preset.
  if (gradingPresets)
    if (LevelColorGrading* g = Grading()) gradingPresets->SetValueWithoutNotify(LevelSettings::GradingPresetIndex(static_cast<int>(g->preset)));
  if (TimeOfDay* t = TimeOfDay::Instance()) {
    dayInputs.UpdateInputs(t->editorDayAtmosphere.skyboxMaterial.get());
    nightInputs.UpdateInputs(t->nightAtmosphere.skyboxMaterial.get());
  }
  loading = false;
}

void AtmosphereUI::OnApply() {
  if (loading) return;
  // With a Custom level the dropdown shows a preset the level does not use. Moving a slider then
  // leaves Custom alone, because presetChosen_ is still false; picking a preset replaces it.
  if (gradingPresets)
    if (LevelColorGrading* g = Grading())
      // A level's own grading stays until the user picks a preset.
      if (presetChosen_ || g->preset != LevelColorGrading::Preset::Custom)
        g->preset = static_cast<LevelColorGrading::Preset>(gradingPresets->value());
  if (TimeOfDay* t = TimeOfDay::Instance()) {
    // Comes before the two Apply calls, which fetch the materials afterwards and so write to those
    // in use from here on.
    t->InstantiateSkyboxes();
    dayInputs.Apply(t->editorDayAtmosphere.skyboxMaterial.get());
    nightInputs.Apply(t->nightAtmosphere.skyboxMaterial.get());
  }
  if (MapEditor::instance) MapEditor::instance->ReapplyTimeOfDay();
}

// Writes even if nothing was changed, so merely opening and leaving the tab also runs
// InstantiateSkyboxes.
void AtmosphereUI::OnHide() { OnApply(); }

}  // namespace fp
