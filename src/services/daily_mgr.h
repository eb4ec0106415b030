#pragma once
#include "core/singleton_behavior.h"
#include "engine/object/object.h"

namespace fp {

// The day roll-over watcher of the league's daily counters: on creation, every 5 s of real time
// and when the application resumes, a new day of the year deletes the counters.
// The watcher: made on first use (Instance, a scene object kept across scene loads); a later one
// stays unregistered and idle.
class DailyMgr : public SingletonBehavior<DailyMgr> {
 public:
  static constexpr int RefreshHour = 0;
  static inline Ref<DailyMgr>& ins = _instance;  // the base's instance
  void Awake() override;
  void Update() override;
  // Compares the stored day of the year with today's; a new day deletes the league's counters.
  void Check();

 private:
  float lastCheck_ = 0.0f;
};

}  // namespace fp
