#pragma once
// The graphics quality level: an index into a list of named levels. Headless there is nothing to
// reconfigure, so a change only records the level (and whether its expensive changes were asked
// for) and tells the listeners.
#include <string>
#include <vector>

#include "engine/object/event.h"

namespace fp {

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Clamps to the named levels.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // Whether the last change asked for its expensive changes (anti-aliasing, shadows ...).
  static bool lastChangeWasExpensive();
  // Raised after every change of the level, with the new level.
  static Event<int>& onQualityChanged();
  // Display frames per presented frame: 0 presents at once (no vertical sync).
  static int vSyncCount();
  static void SetVSyncCount(int count);
  // Back to the default level and no vertical sync (tests).
  static void Reset();

  static constexpr int DEFAULT_LEVEL = 2;
};

}  // namespace fp
