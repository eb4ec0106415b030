/*
 * Copies the water level from the terrain's biome container into a bound slider and input when the
 * tab is shown, and back on a change or on hiding. Without an editor, terrain or container, Biome
 * gives null and nothing is read or written.
 */
#include "editor/ui/world_ui.h"

#include "editor/biome_container.h"
#include "editor/map_editor.h"

namespace fp {

BiomeContainer* WorldUI::Biome() {
  MapEditor* e = MapEditor::instance.get();
  return e && e->editorTerrain ? e->editorTerrain->biomeContainer.get() : nullptr;
}

void WorldUI::OnInitialize() {
  waterLevel.Bind(waterLevelSlider, waterLevelInput, LevelSettings::WATER_LEVEL);
  waterLevel.onValueChanged = [this](float) { OnApply(); };
}

void WorldUI::OnShow() {
  if (BiomeContainer* b = Biome()) waterLevel.SetValue(LevelSettings::ReadWaterLevel(*b));
}

void WorldUI::OnApply() {
  if (BiomeContainer* b = Biome()) LevelSettings::WriteWaterLevel(*b, waterLevel.GetValue());
}

void WorldUI::OnHide() { OnApply(); }

}  // namespace fp
