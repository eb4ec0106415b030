/*
 * Converts between seconds since the epoch and local calendar fields through the C library, and
 * supplies the current time from a replaceable clock. Now asks the function held in Clock() and
 * falls back to the system clock when it is empty. FreezeAt installs a function that reads the
 * shared variable frozen, which Advance then moves.
 */
#include "engine/mobile/date_time.h"
#include "engine/runtime/run_reset.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace fp {

namespace {

std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}

double frozen = 0.0;

std::tm Local(double seconds) {
  // Rounding down keeps times before the epoch in the right second: -0.5 becomes -1, where a plain
  // cast would give 0.
  std::time_t t = static_cast<std::time_t>(std::floor(seconds));
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

DateTime DateTime::Now() {
  if (Clock()) return DateTime(Clock()());
  using namespace std::chrono;
  return DateTime(duration<double>(system_clock::now().time_since_epoch()).count());
}

void DateTime::SetClock(std::function<double()> secondsSinceEpoch) { Clock() = std::move(secondsSinceEpoch); }

void DateTime::FreezeAt(double seconds) {
  frozen = seconds;
  // The function reads frozen at each call instead of holding a copy, which is how a later Advance
  // shows up in Now. Under another clock, Advance changes nothing that Now returns.
  Clock() = [] { return frozen; };
}

void DateTime::Advance(double seconds) { frozen += seconds; }

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return DateTime(static_cast<double>(std::mktime(&tm)));
}

int DateTime::Year() const { return Local(seconds_).tm_year + 1900; }
int DateTime::Month() const { return Local(seconds_).tm_mon + 1; }
int DateTime::Day() const { return Local(seconds_).tm_mday; }
int DateTime::DayOfYear() const { return Local(seconds_).tm_yday + 1; }
int DateTime::Hour() const { return Local(seconds_).tm_hour; }
int DateTime::Minute() const { return Local(seconds_).tm_min; }
int DateTime::Second() const { return Local(seconds_).tm_sec; }

std::string DateTime::ToText() const {
  std::tm tm = Local(seconds_);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
  if (text.size() != 19) return false;
  int y, mo, d, h, mi, s;
  // The tail catches leftover text: "2027-1-02 07:09:08x" also has 19 characters, but it fills
  // seven fields instead of six and is refused.
  char tail;
  std::string copy(text);
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
  out = FromLocal(y, mo, d, h, mi, s);
  return true;
}

namespace {
// The run's reset goes back to the host's clock.
const bool kDateTimeReset = RunReset::Add("DateTime", [] {
  Clock() = nullptr;
  frozen = 0.0;
});
}  // namespace

}  // namespace fp
