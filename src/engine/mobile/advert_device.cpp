/*
 * Simulates an advert plug-in on the desktop, keeping its objects, settings and call record in one
 * shared state. Create hands out an id, Load answers through Later in the next frame, and Show
 * either fails at once or opens the advert. An opened one ends through End, reached from the
 * presenter's Finish or from a posted answer. Posted work carries an id and a generation, so
 * answers for destroyed objects or from before a reset are dropped.
 */
#include "engine/mobile/advert_device.h"

#include <map>
#include <memory>

#include "engine/mobile/mobile_settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {

struct AdvertObject {
  AdvertKind kind;
  std::string unitId;
  AdvertCallbacks callbacks;
  bool loaded = false;
  bool showing = false;
};

struct DeviceState {
  std::vector<std::string> testDevices;
  int initializeCount = 0;
  int nextId = 1;
  // Shared ownership lets Find's caller keep an object alive while a callback erases it from the
  // map.
  std::map<int, std::shared_ptr<AdvertObject>> objects;
  AdvertDevice::Presenter presenter;
  std::vector<std::string> calls;
  int generation = 0;  // answers posted before a reset are dropped
};

// Built on first use, so code running during static initialisation can reach it whatever the order
// of source files.
DeviceState& State() {
  static DeviceState s;
  return s;
}

const char* KindName(AdvertKind k) {
  switch (k) {
    case AdvertKind::Rewarded: return "Rewarded";
    case AdvertKind::Interstitial: return "Interstitial";
    case AdvertKind::Banner: return "Banner";
  }
  return "?";
}

void Record(const std::string& call) {
  State().calls.push_back(call);
  Log::Info("Advert plug-in (desktop): " + call);
}

std::shared_ptr<AdvertObject> Find(int id) {
  auto it = State().objects.find(id);
  return it == State().objects.end() ? nullptr : it->second;
}

void Call(const std::function<void(const std::string&)>& fn, const std::string& text) {
  // Callbacks are optional; calling an empty std::function would throw.
  if (fn) fn(text);
}

// Runs fn next frame unless the object is gone or the device was reset since.
void Later(int id, std::function<void(AdvertObject&)> fn) {
  const int generation = State().generation;
  MainThread::PostNextFrame([id, generation, fn = std::move(fn)] {
    if (State().generation != generation) return;
    // Looks the object up again when the frame arrives, and holds it for the whole of fn.
    if (auto o = Find(id)) fn(*o);
  });
}

void End(AdvertObject& o, bool watchedToEnd) {
  if (!o.showing) return;
  // Cleared before the callbacks, so a nested or repeated Finish returns early and cannot grant
  // the reward twice.
  o.showing = false;
  AdvertCallbacks cb = o.callbacks;  // a callback may replace or destroy the object
  if (watchedToEnd && o.kind == AdvertKind::Rewarded) Call(cb.earnedReward, "Reward 1");
  Call(cb.closed, "");
}

}  // namespace

void AdvertDevice::SetTestDeviceIds(std::vector<std::string> ids) {
  std::string text;
  // Joins with commas: "a" and "b" give "a,b".
  for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
  Record("SetTestDeviceIds " + text);
  State().testDevices = std::move(ids);
}

const std::vector<std::string>& AdvertDevice::testDeviceIds() { return State().testDevices; }

void AdvertDevice::Initialize(std::function<void()> onDone) {
  ++State().initializeCount;
  Record("Initialize");
  if (onDone) onDone();
}

int AdvertDevice::initializeCount() { return State().initializeCount; }

void AdvertDevice::SetPauseOnBackground(bool pause) { Record(std::string("SetPauseOnBackground ") + (pause ? "true" : "false")); }

int AdvertDevice::Create(AdvertKind kind, const std::string& unitId, AdvertCallbacks callbacks) {
  const int id = State().nextId++;
  auto o = std::make_shared<AdvertObject>();
  o->kind = kind;
  o->unitId = unitId;
  o->callbacks = std::move(callbacks);
  State().objects[id] = o;
  Record(std::string("Create ") + KindName(kind) + " " + unitId + " -> " + std::to_string(id));
  return id;
}

void AdvertDevice::Load(int id) {
  Record("Load " + std::to_string(id));
  if (!Find(id)) return;
  Later(id, [](AdvertObject& o) {
    // The setting is read when the answer is due, not when Load was called. A failure leaves an
    // earlier successful load in place.
    if (MobileSettings::Current().advertLoadSucceeds) {
      o.loaded = true;
      // The temporary copy keeps the callback alive until it returns.
      Call(AdvertCallbacks(o.callbacks).loaded, "");
    } else {
      Call(AdvertCallbacks(o.callbacks).failedToLoad, "No fill");
    }
  });
}

bool AdvertDevice::IsLoaded(int id) {
  auto o = Find(id);
  return o && o->loaded;
}

void AdvertDevice::Show(int id) {
  Record("Show " + std::to_string(id));
  auto o = Find(id);
  if (!o) return;
  AdvertCallbacks cb = o->callbacks;
  // A banner stays loaded and is never marked as showing, so Finish has no effect on it; showing
  // an unloaded one reports nothing.
  if (o->kind == AdvertKind::Banner) {
    if (o->loaded) Call(cb.opening, "");
    return;
  }
  if (!o->loaded) {
    Call(cb.failedToShow, "The advert has not loaded");
    return;
  }
  // This failure comes before loaded is cleared, so the advert can be shown again without another
  // Load.
  if (MobileSettings::Current().advertShow == AdvertShowOutcome::Fail) {
    Call(cb.failedToShow, "The advert could not be shown");
    return;
  }
  // One load pays for one showing. Both flags change before the callback and presenter run, so
  // either may call Finish straight away.
  o->loaded = false;
  o->showing = true;
  Call(cb.opening, "");
  // A true answer leaves the ending to Finish; false or no presenter falls through to the
  // settings.
  if (State().presenter && State().presenter(id, o->kind, MobileSettings::Current().advertSeconds)) return;
  // The outcome is fixed now and used next frame; if Finish came first, End does nothing.
  const bool complete = MobileSettings::Current().advertShow == AdvertShowOutcome::Complete;
  Later(id, [complete](AdvertObject& obj) { End(obj, complete); });
}

void AdvertDevice::Finish(int id, bool watchedToEnd) {
  Record("Finish " + std::to_string(id) + (watchedToEnd ? " watched" : " closed early"));
  if (auto o = Find(id)) End(*o, watchedToEnd);
}

void AdvertDevice::Destroy(int id) {
  // No closed callback is sent, even if the advert is showing.
  Record("Destroy " + std::to_string(id));
  State().objects.erase(id);
}

bool AdvertDevice::Exists(int id) { return Find(id) != nullptr; }

std::string AdvertDevice::UnitId(int id) {
  auto o = Find(id);
  return o ? o->unitId : std::string();
}

void AdvertDevice::SetPresenter(Presenter presenter) { State().presenter = std::move(presenter); }

bool AdvertDevice::HasPresenter() { return static_cast<bool>(State().presenter); }

// Refers to the live list, which later calls extend; copy it to keep a snapshot.
const std::vector<std::string>& AdvertDevice::Calls() { return State().calls; }

void AdvertDevice::ClearCalls() { State().calls.clear(); }

void AdvertDevice::Reset() {
  DeviceState& s = State();
  // Ids restart at 1, so without the carried-over count an old answer for id 1 could reach a new
  // object with that id.
  const int generation = s.generation + 1;
  s = DeviceState{};
  s.generation = generation;
}

namespace {
// The run's reset forgets the plug-in's adverts (a new generation).
const bool kAdvertDeviceReset = RunReset::Add("AdvertDevice", [] {
  AdvertDevice::Reset();
});
}  // namespace

}  // namespace fp
