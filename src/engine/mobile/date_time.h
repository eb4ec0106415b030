#pragma once
// The local date-time of the device: seconds since the epoch with their calendar fields in the
// local time zone, and the text form the profile stores dates in ("2027-01-02 07:09:08"). The
// clock can be replaced (tests, a day roll-over), so nothing asks the host's clock directly.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/runtime/std_function.h"

namespace fp {

class DateTime {
 public:
  DateTime() = default;
  explicit DateTime(double secondsSinceEpoch) : seconds_(secondsSinceEpoch) {}

  // The current local date-time: the replaced clock when one is set, else the host's.
  static DateTime Now();
  // Replaces the clock (nullptr gives the host's back).
  static void SetClock(std::function<double()> secondsSinceEpoch);
  // A fixed clock at `seconds`, moved on by Advance (tests).
  static void FreezeAt(double seconds);
  static void Advance(double seconds);
  // The local midnight-based date-time of a calendar day and time of day.
  static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  double seconds() const { return seconds_; }
  DateTime AddSeconds(double s) const { return DateTime(seconds_ + s); }
  DateTime AddMinutes(double m) const { return DateTime(seconds_ + m * 60.0); }
  DateTime AddHours(double h) const { return DateTime(seconds_ + h * 3600.0); }
  // this - other, in seconds.
  double SecondsSince(const DateTime& other) const { return seconds_ - other.seconds_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;  // 1..366
  int Hour() const;
  int Minute() const;
  int Second() const;

  // "yyyy-MM-dd HH:mm:ss" in local time, to the second.
  std::string ToText() const;
  // Reads ToText's form back; false (out unchanged) for any other text.
  static bool Parse(std::string_view text, DateTime& out);

  bool operator<(const DateTime& o) const { return seconds_ < o.seconds_; }

 private:
  double seconds_ = 0.0;
};

}  // namespace fp
