/*
 * Translates between scene objects and the values the settings windows edit, keeping no state of
 * its own: callers pass in the object to read or change. The light and sky readers clamp slider
 * values to their ranges, while the writers store what they are given unchanged.
 */
#include "editor/ui/level_settings.h"

#include "editor/biome_container.h"
#include "engine/render/material.h"
#include "world/level_color_grading.h"
#include "world/water_level.h"

namespace fp {

float LevelSettings::ReadWaterLevel(const BiomeContainer& biome) {
  const WaterLevel* w = biome.GetWaterLevel();
  return w ? w->transform()->position().y : 0.0f;
}

void LevelSettings::WriteWaterLevel(BiomeContainer& biome, float height) {
  if (WaterLevel* w = biome.GetWaterLevel()) w->transform()->SetPosition(Vector3(0, height, 0));
}

LevelSettings::LightAngles LevelSettings::ReadLightAngles(const Quaternion& rotation) {
  const Vector3 e = rotation.eulerAngles();
  // Angles outside a range are cut to its nearer end: an x angle of 120 reads as pitch 90.
  return {LIGHT_DIRECTION.Clamp(e.y), LIGHT_PITCH.Clamp(e.x)};
}

std::vector<std::string> LevelSettings::GradingPresetOptions() {
  std::vector<std::pair<int64_t, std::string>> members = FpDescribeEnum(static_cast<LevelColorGrading::Preset*>(nullptr)).members;
  std::vector<std::string> out;
  // Counts up from 0 and stops at the first number without a member, so an option's index equals
  // its preset number: members -1, 0, 1 and 2 give three options.
  for (int64_t n = 0;; ++n) {
    const std::string* name = nullptr;
    // There is no break, so of two names with one value the later is used.
    for (const auto& [value, text] : members)
      if (value == n) name = &text;
    if (!name) break;
    out.push_back(*name);
  }
  return out;
}

void LevelSettings::SkyInputs::Read(const Material* material) {
  if (!material) return;
  skyTint = material->GetColor(SKY_TINT_PROPERTY);
  groundColor = material->GetColor(GROUND_COLOR_PROPERTY);
  exposure = SKY_EXPOSURE.Clamp(material->GetFloat(EXPOSURE_PROPERTY));
  thickness = SKY_THICKNESS.Clamp(material->GetFloat(THICKNESS_PROPERTY));
  sunSize = SUN_SIZE.Clamp(material->GetFloat(SUN_SIZE_PROPERTY));
}

void LevelSettings::SkyInputs::Apply(Material* material) const {
  if (!material) return;
  material->SetFloat(SUN_SIZE_PROPERTY, sunSize);
  material->SetFloat(THICKNESS_PROPERTY, thickness);
  material->SetFloat(EXPOSURE_PROPERTY, exposure);
  material->SetColor(SKY_TINT_PROPERTY, skyTint);
  material->SetColor(GROUND_COLOR_PROPERTY, groundColor);
}

namespace {

template <class Rules>
LevelSettings::SanityReport Run(const Rules& rules) {
  LevelSettings::SanityReport report;
  for (const auto& rule : rules) {
    ValidationResult result;
    // A failed rule's result is moved into the report, and the rules after it still run.
    if (!rule->Validate(result)) report.problems.push_back(std::move(result));
  }
  return report;
}

}  // namespace

LevelSettings::SanityReport LevelSettings::RunSanityCheck(const std::vector<std::unique_ptr<ValidationRule>>& rules) { return Run(rules); }

LevelSettings::SanityReport LevelSettings::RunSanityCheck(const std::vector<std::shared_ptr<ValidationRule>>& rules) { return Run(rules); }

// Opposite directions cancel, and a diagonal gets the full step on both axes: north and east for
// 0.1 s give (3, 0, 3).
Vector3 LevelSettings::MinimapMove(bool north, bool east, bool south, bool west, float deltaTime) {
  Vector3 d;
  const float step = MINIMAP_MOVE_SPEED * deltaTime;
  if (north) d.z += step;
  if (south) d.z -= step;
  if (east) d.x += step;
  if (west) d.x -= step;
  return d;
}

}  // namespace fp
