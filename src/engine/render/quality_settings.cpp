/*
 * Keeps one process-wide quality state behind static accessors. Setting the level stores it before
 * raising the event, so a listener that reads the level back gets the new one. A hook added during
 * static initialisation restores the defaults on a run reset and then drops the listeners.
 */
#include "engine/render/quality_settings.h"
#include "engine/runtime/run_reset.h"

#include <algorithm>

namespace fp {
namespace {
struct QualityState {
  int level = QualitySettings::DEFAULT_LEVEL;
  bool expensive = false;
  int vSyncCount = 0;
};
QualityState& Q() {
  static QualityState q;
  return q;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> list = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return list;
}

int QualitySettings::GetQualityLevel() { return Q().level; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // Six names give the range 0 to 5, so -1 becomes 0 and 9 becomes 5. Listeners are told even when
  // the level stays the same.
  Q().level = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
  Q().expensive = applyExpensiveChanges;
  onQualityChanged().Invoke(Q().level);
}

int QualitySettings::vSyncCount() { return Q().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { Q().vSyncCount = std::max(0, count); }

bool QualitySettings::lastChangeWasExpensive() { return Q().expensive; }

Event<int>& QualitySettings::onQualityChanged() {
  static Event<int> e;
  return e;
}

void QualitySettings::Reset() { Q() = QualityState{}; }

namespace {
// The run's reset puts the quality settings back to their defaults.
const bool kQualitySettingsReset = RunReset::Add("QualitySettings", [] {
  QualitySettings::Reset();
  QualitySettings::onQualityChanged().RemoveAllListeners();
});
}  // namespace

}  // namespace fp
