#pragma once
// The analytics SDK of this desktop edition: every call is written to the log and kept in
// Calls(); nothing is sent anywhere.
#include <string>
#include <vector>

namespace fp {

class AnalyticsDevice {
 public:
  static void Start(const std::string& appKey, const std::string& channel);
  static void SetLogEnabled(bool enabled);
  static void Event(const std::string& name);
  static void Event(const std::string& name, const std::string& label);
  static void SetUserLevel(int level);
  static void StartLevel(const std::string& name);
  static void FinishLevel(const std::string& name);
  static void FailLevel(const std::string& name);
  static void UseItem(const std::string& item, int amount, double price);
  // Every call so far, e.g. "Start App_Android", "Event scene_GameLogin".
  static const std::vector<std::string>& Calls();
  static int StartCount();
  static void Reset();
};

}  // namespace fp
