/*
 * Tests how AdMgrHelper picks a network for a style: the configuration holds a list of network
 * names per style, the position given to a call picks one, and its adapter is asked to show.
 * RunForever adds the pacing, with locks that refuse a further interstitial or full-screen advert
 * for a time, and Reporter counts the shows that are reported. The suite sets up an analytics host
 * for each test, since events without a host are dropped.
 */
#include <gtest/gtest.h>

#include "ads/ad_mgr_helper.h"
#include "ads_fixture.h"
#include "engine/scene/find_objects.h"
#include "services/umeng_sdk_host.h"

namespace fp {
namespace {

class NetworkChoice : public test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    RunForever::ConnectNetworkChoice();
    GameObject::Create("Analytics")->AddComponent<UmengSDKHost>();
  }
  static ConfigDyncmicClient& Config() { return ConfigDyncmicClient::ins(); }
  RunForever* Profile() {
    // IsDeadFull lifts the first-advert condition, which would otherwise refuse an interstitial.
    // Both waits are 30, so tests can step or advance past them.
    RunForever* r = GameObject::Create("Profile")->AddComponent<RunForever>();
    r->IsDeadFull = true;
    r->FullDJS = 30;
    r->ChaPingTime = 30;
    return r;
  }
};

TEST_F(NetworkChoice, ABannerFromMetaMakesItsAdapterOnceRequestsItsTypeAndAnswersFalse) {
  Config().OrderADBanner = {"Meta"};
  mgr->InitSDK(R"({"MetaAdBannerMgr": {"SetPOSID": "m"}})");
  JavaBridge::ClearCalls();
  EXPECT_FALSE(AdMgrHelper::ShowBanner(0));
  EXPECT_FALSE(AdMgrHelper::ShowBanner(0));
  int objects = 0;
  for (AdvertAdapter* a : FindObjectsOfType<AdvertAdapter>()) objects += a->gameObject()->name() == "MetaAdBannerMgr";
  EXPECT_EQ(objects, 1) << "the class-wide adapter is reused";
  const auto loads = CallsOf("adLoadBannerAd");
  EXPECT_EQ(loads.size(), 2u) << "each call asks the registry to load 803";
  // An event stands for a show that took place, so two false answers leave the count at 0 and the
  // true one below makes it 1.
  EXPECT_EQ(Reporter::Count("ev_ADBanner"), 0);

  Answer("hasBannerCachedFinished", true);
  EXPECT_TRUE(AdMgrHelper::ShowBanner(0));
  EXPECT_EQ(Reporter::Count("ev_ADBanner"), 1);
  // The switch wins over a cached advert: the same call answered true just before.
  Config().EnableADBanner = false;
  EXPECT_FALSE(AdMgrHelper::ShowBanner(0));
}

TEST_F(NetworkChoice, CSJShowsWithoutAnEventExceptForInterstitialsAndUnknownNamesSelectNothing) {
  Config().OrderADBanner = {"CSJ", "Nope"};
  Config().OrderADReward = {"CSJ"};
  Config().OrderADInterstitial = {"CSJ"};
  // Binding comes first because an unbound adapter answers false whatever answers are set for the
  // bridge.
  for (EADSDKType t : {EADSDKType::CSJBanner, EADSDKType::CSJReward, EADSDKType::CSJNewInterstitial}) Bound(t);
  Answer("hasBannerCachedFinished", true);
  Answer("hasCachedFinished", true);
  Answer("showAd", true);
  Answer("hasNewInteractionCachedFinished", true);
  Answer("showNewInteractionAd", true);
  EXPECT_TRUE(AdMgrHelper::ShowBanner(0));
  EXPECT_TRUE(AdMgrHelper::ShowReward(0));
  // Interstitials are paced and so get a profile; the banner and reward above show without one.
  Profile();
  EXPECT_TRUE(AdMgrHelper::ShowInterstitial());
  EXPECT_EQ(Reporter::Count("ev_ADBanner"), 0);
  EXPECT_EQ(Reporter::Count("ev_ADReward"), 0);
  EXPECT_EQ(Reporter::Count("ev_ADInterstitialScreen"), 1);
  JavaBridge::ClearCalls();
  // The position picks the entry: 0 is CSJ and 1 is Nope. Bad positions, the negative one
  // included, answer false without touching the bridge.
  EXPECT_FALSE(AdMgrHelper::ShowBanner(1)) << "a name of no network";
  EXPECT_FALSE(AdMgrHelper::ShowBanner(5)) << "a position past the list answers false";
  EXPECT_FALSE(AdMgrHelper::ShowBanner(-1));
  EXPECT_TRUE(JavaBridge::Calls().empty());
}

// The lock starts when a show is tried, not when an advert appears. GDT is not bound here, so the
// first interstitial fails, yet StartInter is set and the next call is refused by the lock, as its
// own log line shows. A caller therefore gains nothing by trying again at once after a false
// answer.
TEST_F(NetworkChoice, PacingStartsEvenWhenTheStyleIsDisabledOrNothingIsCached) {
  Config().EnableADFullScreen = false;
  Config().OrderADInterstitial = {"GDT"};
  RunForever* r = Profile();
  LogCapture log;
  EXPECT_FALSE(AdMgrHelper::ShowInterstitial());
  EXPECT_TRUE(log.Contains("插屏开始倒计时开始"));
  EXPECT_TRUE(r->StartInter);
  EXPECT_FALSE(AdMgrHelper::ShowInterstitial());
  EXPECT_TRUE(log.Contains("插屏不能播放"));
  Step(1600, 0.02f);  // 32 s: the 30 s lock is over
  EXPECT_FALSE(r->StartInter);

  EXPECT_FALSE(AdMgrHelper::ShowFullScreen());
  // The style is switched off, but the attempt still started the full-screen lock, so enabling the
  // style does not help the next call.
  EXPECT_TRUE(r->StartFull);
  Config().EnableADFullScreen = true;
  Config().OrderADFullScreen = {"GDT"};
  EXPECT_FALSE(AdMgrHelper::ShowFullScreen()) << "the full-screen lock runs";

  // The interstitial lock ended above, so the refusal that follows comes from IsDeadFull, and its
  // log line differs from the lock's.
  r->IsDeadFull = false;
  log.Clear();
  EXPECT_FALSE(AdMgrHelper::ShowInterstitial());
  EXPECT_TRUE(log.Contains("第一次插屏时间不到"));
}

TEST_F(NetworkChoice, TypePredicatesAndTheGeneralHook) {
  for (int t : {101, 201, 301, 401, 502, 602, 701, 802}) EXPECT_TRUE(AdMgrHelper::IsRewardType(t)) << t;
  for (int t : {103, 303, 403, 503, 703}) EXPECT_TRUE(AdMgrHelper::IsBannerType(t)) << t;
  for (int t : {102, 202, 302, 402, 501, 601, 702}) EXPECT_TRUE(AdMgrHelper::IsFullScreenType(t)) << t;
  // The predicates go by code and not by adapter name: 901 is the code of the KS reward adapter
  // and 803 that of the Meta banner, and both answer false here.
  EXPECT_FALSE(AdMgrHelper::IsRewardType(901));
  EXPECT_FALSE(AdMgrHelper::IsBannerType(803));
  for (int t : {704, 804, 903}) EXPECT_FALSE(AdMgrHelper::IsFullScreenType(t)) << t;
  for (int v : {-1, 0, 1, 7}) EXPECT_FALSE(AdMgrHelper::ShowADGeneral(v));
}

TEST_F(NetworkChoice, TheProfilesBannerPacingAsksForABannerAtMostOncePerGap) {
  Config().OrderADBanner = {"GDT"};
  Bound(EADSDKType::GDTBanner);
  Answer("hasBannerCachedFinished", true);
  RunForever* r = Profile();
  Step(1);
  r->ShowBannerAdIfAllow();
  EXPECT_TRUE(CallsOf("showBanner").empty()) << "less than ChaPingTime since start";
  // Moves the clock without stepping frames. 30 equals ChaPingTime, so reaching the gap is enough;
  // the first call then starts a new gap and the second shows nothing.
  DateTime::Advance(30);
  r->ShowBannerAdIfAllow();
  r->ShowBannerAdIfAllow();
  EXPECT_EQ(CallsOf("showBanner").size(), 1u);
  EXPECT_EQ(Reporter::Count("ev_ADBanner"), 1);
}

TEST_F(NetworkChoice, AnEventWithoutAnAnalyticsHostIsDroppedSilently) {
  Object::DestroyImmediate(GameObject::Find("Analytics"));
  LogCapture log;
  Reporter::Event("ev_Go0");
  EXPECT_EQ(Reporter::Count("ev_Go0"), 0);
  EXPECT_TRUE(AnalyticsDevice::Calls().size() == 2u) << "only the first host's start";
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
  GameObject::Create("Second")->AddComponent<UmengSDKHost>();
  EXPECT_EQ(AnalyticsDevice::StartCount(), 2) << "each host starts the SDK once";
  // The event dropped earlier is not delivered late: the count becomes 1, not 2.
  Reporter::Event("ev_Go0");
  EXPECT_EQ(Reporter::Count("ev_Go0"), 1);
  // An empty level name makes no device call, which is why ev_Go0 stands directly before the
  // island entry in the list.
  UmengSDKHost::FinishLevel("");
  UmengSDKHost::FinishLevel("island");
  EXPECT_EQ(AnalyticsDevice::Calls().back(), "FinishLevel island");
  EXPECT_EQ(AnalyticsDevice::Calls()[AnalyticsDevice::Calls().size() - 2], "Event ev_Go0");
}

}  // namespace
}  // namespace fp
