/*
 * Starts the analytics device once and forwards game events to it. Calls pass through Ready, so
 * they are dropped quietly when no host is running. Reporter sends through the same gate but also
 * keeps its own count per event name.
 */
#include "services/umeng_sdk_host.h"

#include "engine/mobile/analytics_device.h"
#include "services/reporter.h"
#include "engine/runtime/run_reset.h"

namespace fp {

void UmengSDKHost::Awake() {
  SingletonComponent::Awake();
  Run();
}

void UmengSDKHost::Start() { ins = Ref<UmengSDKHost>(this); }

void UmengSDKHost::OnDestroy() { SingletonComponent::OnDestroy(); }

void UmengSDKHost::Run() {
  // Makes repeated calls harmless, so the device is not started twice.
  if (hasRun) return;
  hasRun = true;
  // The app key of the game's analytics account is deployment configuration; this build has none.
  AnalyticsDevice::Start("", CHANNEL);
  AnalyticsDevice::SetLogEnabled(false);
}

// Needs both a live host in ins and a completed Run.
bool UmengSDKHost::Ready() {
  UmengSDKHost* h = ins.get();
  return h && h->hasRun;
}

void UmengSDKHost::Event(const std::string& name) {
  if (Ready()) AnalyticsDevice::Event(name);
}

void UmengSDKHost::Event(const std::string& name, const std::string& label) {
  if (!Ready()) return;
  // An empty label sends the plain event instead of a labelled one.
  if (label.empty()) AnalyticsDevice::Event(name);
  else AnalyticsDevice::Event(name, label);
}

void UmengSDKHost::SetUserLevel(int level) {
  if (!Ready()) return;
  AnalyticsDevice::SetUserLevel(level);
  AnalyticsDevice::UseItem("测试道具", 1, 1);
}

void UmengSDKHost::StartLevel(const std::string& name) {
  // Empty level names are dropped, here and in the finish and fail calls.
  if (Ready() && !name.empty()) AnalyticsDevice::StartLevel(name);
}
void UmengSDKHost::FinishLevel(const std::string& name) {
  if (Ready() && !name.empty()) AnalyticsDevice::FinishLevel(name);
}
void UmengSDKHost::FailLevel(const std::string& name) {
  if (Ready() && !name.empty()) AnalyticsDevice::FailLevel(name);
}
void UmengSDKHost::UseItem(const std::string& item, int amount, double price) {
  if (Ready()) AnalyticsDevice::UseItem(item, amount, price);
}

void Reporter::Event(const std::string& name) {
  if (!UmengSDKHost::Ready()) return;
  // Counted after the Ready check, so dropped events do not raise the count.
  ++counts()[name];
  AnalyticsDevice::Event(name);
}

int Reporter::Count(const std::string& name) {
  // Uses find because operator[] would insert a zero entry for each name asked about.
  auto it = counts().find(name);
  return it == counts().end() ? 0 : it->second;
}

std::map<std::string, int>& Reporter::counts() {
  static std::map<std::string, int> c;
  return c;
}

namespace {
// The run's reset forgets the counted events.
const bool kReporterReset = RunReset::Add("Reporter", [] {
  Reporter::ResetCounts();
});
}  // namespace

}  // namespace fp
