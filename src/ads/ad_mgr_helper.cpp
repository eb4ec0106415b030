/*
 * Picks and shows an advert for a requested style, using the inputs and callbacks held in the
 * shared services. Each show call takes one snapshot of the inputs, checks its switch, turns an
 * order-list name into an adapter type, then either shows that adapter's cached advert or asks the
 * registry for a load and answers false. Full-screen and interstitial calls also pass a pacing
 * check first. The services must be connected beforehand, because with empty order lists no
 * network can be chosen.
 */
#include "ads/ad_mgr_helper.h"

#include "ads/ad_mgr.h"
#include "ads/advert_adapter.h"
#include "engine/math/random.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {

AdMgrHelper::Services AdMgrHelper::services;

namespace {

AdMgrHelper::Inputs Current() {
  // With no input source the defaults apply: the switches are on but the order lists are empty and
  // isDeadFull is false, so no show call gets as far as an adapter.
  return AdMgrHelper::services.inputs ? AdMgrHelper::services.inputs() : AdMgrHelper::Inputs{};
}

void SendEvent(const std::string& name) {
  if (AdMgrHelper::services.event) AdMgrHelper::services.event(name);
}

// The name at a position of an order list; "" when there is none.
std::string NameAt(const std::vector<std::string>& list, int position) {
  // The size is cast to int so that a negative position compares correctly. With two names,
  // positions 0 and 1 are valid, while 2 logs the warning and gives "".
  if (position < 0 || position >= static_cast<int>(list.size())) {
    Log::Warning("The advert order list has no network at position " + std::to_string(position));
    return "";
  }
  return list[static_cast<size_t>(position)];
}

struct Choice {
  EADSDKType type = EADSDKType::None;
  bool meta = false;
  bool csj = false;
};

// The adapter type of a network name in one of the four columns (banner, reward, full screen,
// interstitial).
Choice Pick(const std::string& name, int column) {
  // Indexed by column first, then network; the inner order must match the row numbers below.
  // Pick("GDT", 2) reads table[2][2], which is GDTInter, the same type column 3 gives.
  static const EADSDKType table[4][4] = {
      {EADSDKType::MetaAdBanner, EADSDKType::CSJBanner, EADSDKType::GDTBanner, EADSDKType::ADUnionBanner},
      {EADSDKType::MetaAdVideo, EADSDKType::CSJReward, EADSDKType::GDTReward, EADSDKType::ADUnionVideo},
      {EADSDKType::MetaAdFull, EADSDKType::CSJFullscreen, EADSDKType::GDTInter, EADSDKType::ADUnionInter},
      {EADSDKType::MetaAdInter, EADSDKType::CSJNewInterstitial, EADSDKType::GDTInter, EADSDKType::ADUnionInter},
  };
  int row = name == "Meta" ? 0 : name == "CSJ" ? 1 : name == "GDT" ? 2 : name == "M4399" ? 3 : -1;
  // An empty or unknown name must leave here, before -1 is used as an index; the default Choice
  // carries type None, which the callers treat as no network.
  if (row < 0) return {};
  return Choice{table[column][row], row == 0, row == 1};
}

void RequestLoad(const Choice& c) {
  if (!ADMgr::Instance()) return;
  const int type = static_cast<int>(c.type);
  if (c.meta) ADMgr::LoadAD(type, std::to_string(Random::Range(1, 10000000)), false);
  else ADMgr::LoadAD(type);
}

// Shows the chosen adapter's cached advert (with the event unless it is CSJ's), else asks for a load.
bool ShowOrLoad(const Choice& c, const char* event) {
  if (c.type == EADSDKType::None) return false;
  AdvertAdapter* a = AdvertAdapter::Instance(c.type);
  if (!a) return false;
  if (a->HasCached()) {
    // The event goes out before ADShow, so it does not depend on the show's answer.
    if (!c.csj) SendEvent(event);
    return a->ADShow();
  }
  RequestLoad(c);
  return false;
}

}  // namespace

bool AdMgrHelper::ShowBanner(int position) {
  const Inputs in = Current();
  if (!in.enableBanner) return false;
  return ShowOrLoad(Pick(NameAt(in.orderBanner, position), 0), "ev_ADBanner");
}

bool AdMgrHelper::ShowReward(int position) {
  const Inputs in = Current();
  if (!in.enableReward) return false;
  const Choice c = Pick(NameAt(in.orderReward, position), 1);
  if (c.type == EADSDKType::None) return false;
  AdvertAdapter* a = AdvertAdapter::Instance(c.type);
  if (c.meta) {
    // Read before the loads below, because the answer rests on this earlier state: if nothing was
    // cached here, the call answers false whatever ADShow returns.
    const bool cached = a->HasCached();
    if (cached) SendEvent("ev_ADReward");
    if (cached || ADMgr::Instance()) {
      a->ADLoad(a->userId, false);
      RequestLoad(c);
    }
    const bool shown = a->ADShow();
    return cached && shown;
  }
  if (c.csj) {
    if (a->HasCached()) {
      Log::Info("Coming");
      return a->ADShow();
    }
    if (ADMgr::Instance()) {
      Log::Info("ComingNo");
      RequestLoad(c);
    }
    return false;
  }
  return ShowOrLoad(c, "ev_ADReward");
}

bool AdMgrHelper::ShowFullScreen(int) {
  const Inputs in = Current();
  if (!in.isDeadFull || in.startFull) return false;
  // Pacing starts before the enable switch and the cache are looked at, so a call that shows
  // nothing still starts it.
  if (services.startFullTime) services.startFullTime();
  if (!in.enableFullScreen) return false;
  return ShowOrLoad(Pick(NameAt(in.orderFullScreen, 0), 2), "ev_ADFullScreen");
}

bool AdMgrHelper::ShowInterstitial(int) {
  const Inputs in = Current();
  if (!in.isDeadFull) {
    Log::Info("第一次插屏时间不到");
    return false;
  }
  if (in.startInter) {
    Log::Info("插屏不能播放");
    return false;
  }
  if (services.startInterTime) services.startInterTime();
  Log::Info("插屏开始倒计时开始");
  // Inputs has no switch of its own for interstitials; the full-screen one governs both styles.
  if (!in.enableFullScreen) return false;
  const Choice c = Pick(NameAt(in.orderInterstitial, 0), 3);
  if (c.type == EADSDKType::None) return false;
  AdvertAdapter* a = AdvertAdapter::Instance(c.type);
  if (a->HasCached()) {
    SendEvent("ev_ADInterstitialScreen");
    return a->ADShow();
  }
  RequestLoad(c);
  return false;
}

bool AdMgrHelper::IsRewardType(int t) {
  // Literal EADSDKType values. The last digit does not give the style: 401 is a reward type, but
  // so are 502 and 802.
  for (int v : {101, 201, 301, 401, 502, 602, 701, 802})
    if (t == v) return true;
  return false;
}

bool AdMgrHelper::IsBannerType(int t) {
  for (int v : {103, 303, 403, 503, 703})
    if (t == v) return true;
  return false;
}

bool AdMgrHelper::IsFullScreenType(int t) {
  for (int v : {102, 202, 302, 402, 501, 601, 702})
    if (t == v) return true;
  return false;
}

namespace {
// The run's reset drops the services the profile object connected.
const bool kAdMgrHelperReset = RunReset::Add("AdMgrHelper", [] {
  // From here on events are dropped and the default inputs apply until the services are connected
  // again.
  AdMgrHelper::services = AdMgrHelper::Services{};
});
}  // namespace

}  // namespace fp
