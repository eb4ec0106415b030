#pragma once
// What the level settings windows read from and write into the scene, apart from their widgets:
// the ranges of their inputs, the water level, the lights' angles and the fog density as the sky
// tab edits them, the colour-grading presets offered, the sky material's inputs, the sanity
// report, the autosave interval in minutes and the minimap camera's moves. None of it records an
// undo step; the level file is written from the scene objects these change.
#include <memory>
#include <string>
#include <vector>

#include "editor/validation_rule.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace fp {

class BiomeContainer;
class Material;

struct LevelSettings {
  // A slider with a typed input: typed values may go beyond the slider's end up to maxInput.
  struct Range {
    float min = 0, maxInput = 1, maxSlider = 1;
    // A typed (or set) value, kept within min..maxInput.
    float Clamp(float v) const { return v < min ? min : (v > maxInput ? maxInput : v); }
    // Where the slider stands for a value: within min..maxSlider.
    float SliderPosition(float v) const { return v < min ? min : (v > maxSlider ? maxSlider : v); }
  };
  static constexpr Range WATER_LEVEL{-100, 1000, 100};
  static constexpr Range FOG_DENSITY{0, 1, 1};
  static constexpr Range LIGHT_DIRECTION{0, 360, 360};
  static constexpr Range LIGHT_PITCH{0, 90, 90};
  static constexpr Range SKY_EXPOSURE{0, 8, 8};
  static constexpr Range SKY_THICKNESS{0, 5, 5};
  static constexpr Range SUN_SIZE{0, 1, 1};
  static constexpr Range FIELD_OF_VIEW{0, 90, 90};
  static constexpr Range GRID_SIZE{0.01f, 10, 10};
  static constexpr Range AUTOSAVE_MINUTES{0, 30, 30};
  static constexpr const char* FOG_DENSITY_FORMAT = "0.00";
  static constexpr const char* GRID_SIZE_FORMAT = "0.0";
  static constexpr const char* AUTOSAVE_FORMAT = "0";

  // The sky tab edits fog density as a fraction of this.
  static constexpr float FOG_DENSITY_SCALE = 0.05f;
  static float FogDensityToInput(float density) { return FOG_DENSITY.Clamp(density / FOG_DENSITY_SCALE); }
  static float InputToFogDensity(float input) { return input * FOG_DENSITY_SCALE; }

  // The world tab: the water object's world height, and moving it to (0, h, 0).
  static float ReadWaterLevel(const BiomeContainer& biome);
  static void WriteWaterLevel(BiomeContainer& biome, float height);

  // A light as the sky tab shows it: its turn about the vertical axis and its pitch, each within
  // its slider's range; written back as the rotation (pitch, direction, 0).
  struct LightAngles {
    float direction = 0, pitch = 0;
  };
  static LightAngles ReadLightAngles(const Quaternion& rotation);
  static Quaternion LightRotation(const LightAngles& angles) { return Quaternion::Euler(angles.pitch, angles.direction, 0.0f); }

  // The grading presets offered, in number order: every preset numbered 0 or more (not Custom).
  static std::vector<std::string> GradingPresetOptions();
  // The dropdown index for a level's preset: its number; Custom shows as the first option.
  static int GradingPresetIndex(int presetNumber) { return presetNumber < 0 ? 0 : presetNumber; }

  // The five sky material inputs of one time of day.
  struct SkyInputs {
    Color skyTint, groundColor;
    float exposure = 0, thickness = 0, sunSize = 0;
    static constexpr const char* SUN_SIZE_PROPERTY = "_SunSize";
    static constexpr const char* THICKNESS_PROPERTY = "_AtmosphereThickness";
    static constexpr const char* EXPOSURE_PROPERTY = "_Exposure";
    static constexpr const char* SKY_TINT_PROPERTY = "_SkyTint";
    static constexpr const char* GROUND_COLOR_PROPERTY = "_GroundColor";
    // Read from a sky material, each slider value within its range; none leaves them as they are.
    void Read(const Material* material);
    void Apply(Material* material) const;
  };

  // The sanity tab: every rule run in order; the failed ones' results in that order.
  struct SanityReport {
    static constexpr const char* NO_PROBLEMS = "No problems found!";
    static constexpr const char* PROBLEMS = "Please fix the following problems:";
    std::vector<ValidationResult> problems;
    const char* Header() const { return problems.empty() ? NO_PROBLEMS : PROBLEMS; }
  };
  static SanityReport RunSanityCheck(const std::vector<std::unique_ptr<ValidationRule>>& rules);
  static SanityReport RunSanityCheck(const std::vector<std::shared_ptr<ValidationRule>>& rules);

  // The editor settings: the autosave interval is kept in seconds and edited in minutes.
  static float AutosaveSecondsToInput(float seconds) { return AUTOSAVE_MINUTES.Clamp(seconds / 60.0f); }
  static float InputToAutosaveSeconds(float minutes) { return minutes * 60.0f; }

  // The minimap tab's move buttons: world +z, -z, +x and -x at this speed while held.
  static constexpr float MINIMAP_MOVE_SPEED = 30.0f;
  static Vector3 MinimapMove(bool north, bool east, bool south, bool west, float deltaTime);
};

}  // namespace fp
