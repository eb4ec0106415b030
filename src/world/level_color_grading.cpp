/*
 * Picks a colour-grading record and applies it to the global render settings for the level's
 * lifetime. Start asks GetPresetData for the day or night record, which comes from the level
 * itself or from the preset table, with night presets computed from day ones. OnDestroy resets the
 * global grading only if this component had set it.
 */
#include "world/level_color_grading.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "engine/render/light.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

// Takes its values in the order GradingData declares its fields, so each table line reads like the
// struct.
LevelColorGrading::GradingData Row(float temperature, float tint, float hueShift, float saturation, float brightness,
                                   float contrast, float bloomIntensity, float bloomThreshold, float nightSaturation) {
  LevelColorGrading::GradingData d;
  d.temperature = temperature;
  d.tint = tint;
  d.hueShift = hueShift;
  d.saturation = saturation;
  d.brightness = brightness;
  d.contrast = contrast;
  d.bloomIntensity = bloomIntensity;
  d.bloomThreshold = bloomThreshold;
  d.nightSaturationReductionMultiplier = nightSaturation;
  return d;
}

// Upper limit for the bloom intensity after the night version multiplies it by four.
constexpr float NIGHT_BLOOM_INTENSITY_CAP = 5.0f;

}  // namespace

const std::array<LevelColorGrading::GradingData, 10>& LevelColorGrading::presetTable() {
  // The row order is a contract: GetPresetData casts the Preset value straight to an index, so a
  // new preset needs its row at the matching position and a larger array size.
  static const std::array<GradingData, 10> table = {
      Row(0, 0, 0, 0, -3, 10, 1, 0.9f, 1),         // Default
      Row(0, 0, 0, 30, 1, 8, 1.1f, 0.8f, 1),       // Bright
      Row(-3, 0, 0, -20, -10, 10, 1.5f, 0.9f, 1),  // Muted
      Row(-5, 0, 0, -30, -40, 20, 2, 0.9f, 1),     // Dark
      Row(10, 0, 0, 10, -15, 25, 1.1f, 0.8f, 1),   // HotSand
      Row(40, 15, 0, -15, -15, 40, 1.3f, 0.8f, 1), // ScorchingFire
      Row(-10, 0, 0, -5, 0, 10, 1, 0.9f, 1),       // CoolIce
      Row(-20, 6, 0, -15, -7, 30, 1, 0.9f, 1),     // FrozenSolid
      Row(-15, 30, 10, 10, -10, 10, 1.3f, 0.8f, 0.1f),  // Moody
      Row(0, 0, 80, 50, 0, 15, 2, 0.8f, 0.1f),     // Trippy
  };
  return table;
}

// Derives night values from a day record. Moody, for example, goes from temperature -15 to -20,
// from saturation 10 to 10 - 30 * 0.1 = 7, and from contrast 10 to 0.
LevelColorGrading::GradingData LevelColorGrading::GetNightVersionOfPreset(const GradingData& d) {
  GradingData n;  // tint, hue shift and the night saturation multiplier keep their defaults
  n.temperature = d.temperature - 5.0f;
  n.saturation = d.saturation - 30.0f * d.nightSaturationReductionMultiplier;
  n.brightness = d.brightness - 3.0f;
  n.contrast = d.contrast - 10.0f;
  n.bloomThreshold = d.bloomThreshold - 0.1f;
  // Dark's 2 would become 8 and is cut to 5, while Default's 1 becomes 4 and stays under the cap.
  n.bloomIntensity = std::min(NIGHT_BLOOM_INTENSITY_CAP, d.bloomIntensity * 4.0f);
  return n;
}

LevelColorGrading::GradingData LevelColorGrading::GetDefaultPreset(bool night) {
  const GradingData& d = presetTable()[0];
  return night ? GetNightVersionOfPreset(d) : d;
}

std::optional<LevelColorGrading::GradingData> LevelColorGrading::GetPresetData(bool isNight) const {
  // Custom is -1 and has no row, so it must be answered before the range check. Its night record
  // is used as written, without the night derivation.
  if (preset == Preset::Custom) return isNight ? night : day;
  const int index = static_cast<int>(preset);
  if (index < 0 || index >= static_cast<int>(presetTable().size())) {
    Log::Error("Colour grading preset " + std::to_string(index) + " does not exist");
    return std::nullopt;
  }
  const GradingData& d = presetTable()[static_cast<size_t>(index)];
  return isNight ? GetNightVersionOfPreset(d) : d;
}

void LevelColorGrading::Start() {
  GameModeParameters* parameters = GameManager::GameParameters();
  // With no game parameters the level counts as day.
  const std::optional<GradingData> d = GetPresetData(parameters && parameters->nightMode);
  if (!d) return;
  // Only these five values are passed on; hue shift and the bloom values stay in the record.
  RenderSettings::grading = ColorGradingValues{d->temperature, d->tint, d->saturation, d->brightness, d->contrast};
  applied_ = true;
}

void LevelColorGrading::OnDestroy() {
  // A component whose preset was rejected never set the grading, so it leaves the global value
  // alone.
  if (applied_) RenderSettings::grading = {};
  applied_ = false;
}

}  // namespace fp
