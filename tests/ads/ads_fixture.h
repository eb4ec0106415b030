/*
 * Builds one scene object with the registry and, unless withListener is false, the dispatcher,
 * then records what the registry raises into events as name, type and text. Tests act through
 * Bound or the registry, and read results back with CallsOf for the bridge and events for the
 * registry. Both records grow during a test until something clears them.
 */
#pragma once
// The advert registry and dispatcher in a scene, with the desktop bridges answering as set.
#include "ads/ad_mgr.h"
#include "ads/ad_mgr_listener.h"
#include "ads/advert_adapter.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "support/mobile_fixture.h"

namespace fp::test {

struct RaisedEvent {
  std::string event;
  EADSDKType type;
  std::string text;
  bool operator==(const RaisedEvent&) const = default;
};

class AdsTest : public MobileTest {
 protected:
  void SetUp() override {
    MobileTest::SetUp();
    GameObject* go = GameObject::Create("Adverts");
    mgr = go->AddComponent<ADMgr>();
    // The flag is read here, so a suite without a dispatcher has to set it before SetUp runs.
    if (withListener) listener = go->AddComponent<ADMgrListener>();
    Step(1);  // Start: the registry's own subscriptions, then the test's
    auto record = [this](const char* name) {
      return [this, name](EADSDKType t, const std::string& msg) { events.push_back({name, t, msg}); };
    };
    mgr->OnADShow.AddListener(record("Show"));
    mgr->OnADClose.AddListener(record("Close"));
    mgr->OnADComplete.AddListener(record("Complete"));
    mgr->OnADLoadFail.AddListener(record("LoadFail"));
    mgr->OnADLoadOk.AddListener(record("LoadOk"));
    mgr->OnADClicked.AddListener(record("Clicked"));
    mgr->OnADSkiped.AddListener(record("Skiped"));
  }
  // The class-wide adapter of a type, bound to its bridge.
  AdvertAdapter* Bound(EADSDKType type, const std::string& posId = "pos") {
    AdvertAdapter* a = AdvertAdapter::Instance(type);
    a->SetPOSID(posId);
    a->InitSDK();
    return a;
  }
  // Answers go by method name alone: hasBannerCachedFinished set once holds for the Meta, CSJ and
  // GDT banners alike.
  static void Answer(const std::string& method, bool value) {
    MobileSettings::Current().bridgeAnswers[method] = value;
  }
  // Matches the full method name, so loadAd does not count loadRewardAd. The texts are copies and
  // outlive ClearCalls.
  static std::vector<std::string> CallsOf(const std::string& method) {
    std::vector<std::string> out;
    for (const JavaBridge::Call& c : JavaBridge::Calls())
      if (c.method == method) out.push_back(c.ToText());
    return out;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const RaisedEvent& e : events) out.push_back(e.event);
    return out;
  }

  bool withListener = true;
  ADMgr* mgr = nullptr;
  ADMgrListener* listener = nullptr;
  std::vector<RaisedEvent> events;
};

}  // namespace fp::test
