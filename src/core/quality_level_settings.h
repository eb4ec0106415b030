#pragma once
// The device quality level record. The level stays Low for the whole run; the checks read the
// device and change nothing.
#include <cstdint>

namespace fp {

class QualityLevelSettings {
 public:
  enum class Level { Low = 0, Normal = 2, Ultimate = 4, EditorOnly = 5 };
  static constexpr int LevelLowInt = 0;
  static constexpr int LevelNormalInt = 2;
  static constexpr int LevelUltimateInt = 4;

  static inline Level level = Level::Low;
  static inline int levelInt = LevelLowInt;

  static bool IsLowLevel() { return levelInt == LevelLowInt; }
  static bool IsNotLowLevel() { return levelInt != LevelLowInt; }
  static bool IsUltimateLevel() { return levelInt == LevelUltimateInt; }
  // Reads the system memory size (in megabytes, 0 when unknown) and changes nothing.
  static std::int64_t CheckAutoQualitySettings();
  static void ApplyQualitySettings(Level) {}
};

}  // namespace fp
