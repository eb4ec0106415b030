/*
 * Clears the league's daily counters when the stored day of the year differs from today's,
 * checking on creation and then at intervals of at least five seconds.
 */
#include "services/daily_mgr.h"

#include "engine/mobile/date_time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "services/run_forever.h"

namespace fp {

void DailyMgr::Awake() {
  SingletonBehavior::Awake();
  if (ins.get() != this) return;
  lastCheck_ = Time::realtimeSinceStartup();
  Check();
}

void DailyMgr::Update() {
  if (ins.get() != this) return;
  const float now = Time::realtimeSinceStartup();
  if (now - lastCheck_ < 5.0f) return;
  lastCheck_ = now;
  Check();
}

void DailyMgr::Check() {
  const DateTime now = DateTime::Now();
  // The fallback -1 matches no real day, so the first run always counts as a new one.
  if (PlayerPrefs::GetInt("lastDayOfYear", -1) == now.DayOfYear() || now.Hour() < RefreshHour) return;
  PlayerPrefs::SetInt("lastDayOfYear", now.DayOfYear());
  PlayerPrefs::Save();
  Log::Info("每日刷新的数据");
  RunForever::DeleteUpdateTaskData();
}

}  // namespace fp
