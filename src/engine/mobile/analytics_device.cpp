/*
 * Turns an analytics call into one line of text, which Record appends to a shared list and logs.
 * The list and the start counter sit in one State object built on first use, so calls made during
 * static initialisation find it ready. Reset replaces both together.
 */
#include "engine/mobile/analytics_device.h"

#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
struct State {
  std::vector<std::string> calls;
  int starts = 0;
};
State& S() {
  static State s;
  return s;
}
void Record(const std::string& call) {
  S().calls.push_back(call);
  Log::Info("Analytics (desktop, nothing sent): " + call);
}
}  // namespace

// Repeated starts all count. The key stays out of the text: an empty key with channel "App" gives
// "Start App (no app key)".
void AnalyticsDevice::Start(const std::string& appKey, const std::string& channel) {
  ++S().starts;
  Record("Start " + channel + (appKey.empty() ? " (no app key)" : ""));
}
// The flag is only recorded; Record goes on logging after false.
void AnalyticsDevice::SetLogEnabled(bool enabled) { Record(std::string("SetLogEnabled ") + (enabled ? "true" : "false")); }
void AnalyticsDevice::Event(const std::string& name) { Record("Event " + name); }
void AnalyticsDevice::Event(const std::string& name, const std::string& label) { Record("Event " + name + " " + label); }
void AnalyticsDevice::SetUserLevel(int level) { Record("SetUserLevel " + std::to_string(level)); }
void AnalyticsDevice::StartLevel(const std::string& name) { Record("StartLevel " + name); }
void AnalyticsDevice::FinishLevel(const std::string& name) { Record("FinishLevel " + name); }
void AnalyticsDevice::FailLevel(const std::string& name) { Record("FailLevel " + name); }
void AnalyticsDevice::UseItem(const std::string& item, int amount, double price) {
  // std::to_string prints a double with six decimals, so 2 items at 1.5 end in "2 1.500000".
  Record("UseItem " + item + " " + std::to_string(amount) + " " + std::to_string(price));
}
// This is the live list, so later calls and Reset change what the holder sees.
const std::vector<std::string>& AnalyticsDevice::Calls() { return S().calls; }
int AnalyticsDevice::StartCount() { return S().starts; }
void AnalyticsDevice::Reset() { S() = State{}; }

namespace {
// The run's reset forgets the recorded analytics.
const bool kAnalyticsDeviceReset = RunReset::Add("AnalyticsDevice", [] {
  AnalyticsDevice::Reset();
});
}  // namespace

}  // namespace fp
