#pragma once
// The level's colour-grading values: one of ten named presets, or the level's own day and night
// records, and the night version derived from a day record. When it starts, the record of the
// match's time of day grades the lit image (temperature, tint, saturation, brightness and
// contrast; the image has no bloom). The map editor offers the presets by name and the map file
// stores the choice.
#include <array>
#include <optional>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class LevelColorGrading : public MonoBehaviour {
 public:
  enum class Preset {
    Custom = -1,
    Default = 0,
    Bright = 1,
    Muted = 2,
    Dark = 3,
    HotSand = 4,
    ScorchingFire = 5,
    CoolIce = 6,
    FrozenSolid = 7,
    Moody = 8,
    Trippy = 9
  };

  struct GradingData {
    float temperature = 0.0f;
    float tint = 0.0f;
    float hueShift = 0.0f;
    float saturation = 0.0f;
    float brightness = 0.0f;
    float contrast = 0.0f;
    float bloomIntensity = 1.0f;
    float bloomThreshold = 0.9f;
    float nightSaturationReductionMultiplier = 1.0f;

    template <class V>
    void Reflect(V& v) {
      v("temperature", temperature);
      v("tint", tint);
      v("hueShift", hueShift);
      v("saturation", saturation);
      v("brightness", brightness);
      v("contrast", contrast);
      v("bloomIntensity", bloomIntensity);
      v("bloomThreshold", bloomThreshold);
      v("nightSaturationReductionMultiplier", nightSaturationReductionMultiplier);
    }
    bool operator==(const GradingData&) const = default;
  };

  template <class V>
  void Reflect(V& v) {
    v("preset", preset);
    v("day", day);
    v("night", night);
  }

  // The presets' records, indexed by the preset number.
  static const std::array<GradingData, 10>& presetTable();

  Preset preset = Preset::Default;
  GradingData day;
  GradingData night;

  // The level's own record for Custom; otherwise the preset's, or its night version. A preset
  // outside the table is written to the log and answers none.
  std::optional<GradingData> GetPresetData(bool night) const;
  // Grades the image with the record of the match's day or night; the grading ends with the level.
  void Start() override;
  void OnDestroy() override;
  static GradingData GetDefaultPreset(bool night);
  static GradingData GetNightVersionOfPreset(const GradingData& d);

 private:
  bool applied_ = false;
};

FP_REFLECT_ENUM(LevelColorGrading::Preset, Custom, Default, Bright, Muted, Dark, HotSand, ScorchingFire, CoolIce,
                FrozenSolid, Moody, Trippy)

}  // namespace fp
