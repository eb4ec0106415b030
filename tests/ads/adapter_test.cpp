/*
 * Drives single advert adapters through their bridge. A test takes a type's class-wide adapter,
 * feeds it a network's messages with JavaBridge::SendMessage, and compares the calls recorded on
 * the bridge, the events the registry raised and the reward requests waiting in the dispatcher's
 * queue. Bound sets a position and initialises the adapter; Instance alone leaves it unbound, and
 * it still turns messages into events. Recorded calls and events pile up during a test, so several
 * tests clear them just before the step they count.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace fp {
namespace {

using test::RaisedEvent;

class Adapters : public test::AdsTest {};

// A fresh load reaches the network once and logs no countdown line, so the five loadAd calls are
// that one plus four retries. The five failures log five lines, from 5 down to 1, but one of them
// makes no call: 5 lines, yet 1 + 4 = 5 calls.
TEST_F(Adapters, FiveFailuresAfterAFreshLoadReachTheNetworkFiveTimesInAll) {
  mgr->InitSDK(R"({"CSJRewardADMgr": {"SetPOSID": "p"}})");
  AdvertAdapter* csj = AdvertAdapter::Instance(EADSDKType::CSJReward);
  LogCapture log;
  // Drops what InitSDK put on the bridge, so the count below starts at the fresh load.
  JavaBridge::ClearCalls();
  csj->ADLoad("u", false);
  for (int i = 0; i < 5; ++i) JavaBridge::SendMessage("CSJRewardADMgr", "TTADLoadFail", "no fill");
  EXPECT_EQ(CallsOf("loadAd").size(), 5u);
  std::vector<std::string> times;
  for (const LogEntry& e : log.Entries())
    if (e.message.rfind("ADLoad Times:", 0) == 0) times.push_back(e.message);
  EXPECT_EQ(times, (std::vector<std::string>{"ADLoad Times:5 Name:CSJRewardADMgr", "ADLoad Times:4 Name:CSJRewardADMgr",
                                             "ADLoad Times:3 Name:CSJRewardADMgr", "ADLoad Times:2 Name:CSJRewardADMgr",
                                             "ADLoad Times:1 Name:CSJRewardADMgr"}));
  // Each failure raises LoadFail, whether or not a load follows it. The text is fixed: the "no
  // fill" sent with the message does not appear in it.
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(events.back(), (RaisedEvent{"LoadFail", EADSDKType::CSJReward, "ADVideoLoadFail"}));
}

// ADLoad leaves the bridge untouched even for a bound KS adapter; the request goes out from
// ADShow, as LoadRewardAd with the position given to Bound. Calls are cleared after binding so
// that the empty check sees the load alone.
TEST_F(Adapters, KSLoadsMakeNoCallAndItsShowLoadsAndShowsInOne) {
  AdvertAdapter* ks = Bound(EADSDKType::KSReward, "ks-pos");
  JavaBridge::ClearCalls();
  ks->ADLoad("u", false);
  EXPECT_TRUE(JavaBridge::Calls().empty());
  EXPECT_TRUE(ks->ADShow());
  EXPECT_EQ(CallsOf("LoadRewardAd"), (std::vector<std::string>{"com.qvz.kssdk.KSADBridge.LoadRewardAd(\"ks-pos\")"}));
}

// The completion flag links two messages: a complete message sets it, and the next close uses it
// up and queues one reward request. That is why the second close raises its Close event but adds
// nothing to the queue. No frame is stepped here, so the dispatcher takes nothing out and the
// queue length equals the number of requests so far.
TEST_F(Adapters, ACompletedAdvertRequestsOneRewardOnItsClose) {
  Bound(EADSDKType::CSJReward);
  JavaBridge::SendMessage("CSJRewardADMgr", "TTADVideoComplete");
  JavaBridge::SendMessage("CSJRewardADMgr", "TTADVideoClose");
  JavaBridge::SendMessage("CSJRewardADMgr", "TTADVideoClose");
  EXPECT_EQ(events, (std::vector<RaisedEvent>{{"Complete", EADSDKType::CSJReward, "ADVideoComplete"},
                                              {"Close", EADSDKType::CSJReward, "ADVIDEO_CLOSE"},
                                              {"Close", EADSDKType::CSJReward, "ADVIDEO_CLOSE"}}));
  EXPECT_EQ(listener->rewardQueue, (std::deque<EADSDKType>{EADSDKType::CSJReward})) << "one request for 401";

  // The CSJ reward adapter keeps its completion across a show.
  AdvertAdapter* csj = AdvertAdapter::Instance(EADSDKType::CSJReward);
  JavaBridge::SendMessage("CSJRewardADMgr", "TTADVideoComplete");
  // If this show cleared the flag, the close after it would queue nothing and the size would stay
  // at 1.
  csj->ADShow();
  JavaBridge::SendMessage("CSJRewardADMgr", "TTADVideoClose");
  EXPECT_EQ(listener->rewardQueue.size(), 2u);

  // GDT closes without a request; a show through the base clears the completion.
  Bound(EADSDKType::GDTReward);
  JavaBridge::SendMessage("GDTRewardADMgr", "OnADComplete");
  JavaBridge::SendMessage("GDTRewardADMgr", "OnADClose");
  EXPECT_EQ(listener->rewardQueue.size(), 2u);
  EXPECT_EQ(events.back(), (RaisedEvent{"Close", EADSDKType::GDTReward, "ADVIDEO_CLOSE"}));
  AdvertAdapter* lg = Bound(EADSDKType::LGReward);
  JavaBridge::SendMessage("LGRewardADMgr", "OnADComplete");
  lg->ADShow();  // the LG show does not go through the base: the completion stays
  JavaBridge::SendMessage("LGRewardADMgr", "OnADClose");
  // Two CSJ requests are already waiting, so an LGReward at the back proves that the completion
  // set before the show survived it.
  EXPECT_EQ(listener->rewardQueue.back(), EADSDKType::LGReward);
  AdvertAdapter* gdtBanner = Bound(EADSDKType::GDTBanner);
  // The flag is set by hand, with no message sent, so the change seen afterwards can come from the
  // show alone.
  gdtBanner->m_IsCompleted = true;
  EXPECT_TRUE(gdtBanner->ADShow());
  EXPECT_FALSE(gdtBanner->m_IsCompleted) << "a base-first show clears the completion";
}

// A skip message means one of two things: the advert counts as watched and raises Complete, or it
// raises Skiped. The CSJ reward adapter knows both, TTADVideoSkip for the first and
// TTnSkippedVideo for the second, so the choice goes by message name and not by network.
TEST_F(Adapters, SkipMessagesCountAsCompletionWhereListed) {
  struct Case {
    EADSDKType type;
    const char* object;
    const char* message;
    RaisedEvent raised;
  };
  const Case cases[] = {
      {EADSDKType::CSJReward, "CSJRewardADMgr", "TTADVideoSkip", {"Complete", EADSDKType::CSJReward, "ADVideoComplete"}},
      {EADSDKType::CSJFullscreen, "CSJFullscreenADMgr", "TTFullADVideoSkip",
       {"Complete", EADSDKType::CSJFullscreen, "ADVideoComplete"}},
      {EADSDKType::CSJNewInterstitial, "CSJNewInterstitialADMgr", "TTNewInterADVideoSkip",
       {"Complete", EADSDKType::CSJNewInterstitial, "ADVideoComplete"}},
      {EADSDKType::GADReward, "GADReward", "OnADVideoSkiped", {"Complete", EADSDKType::GADReward, "ADVideoComplete"}},
      {EADSDKType::GADInterstitial, "GADInterstitial", "OnADVideoSkiped",
       {"Complete", EADSDKType::GADInterstitial, "ADVideoComplete"}},
      {EADSDKType::LGFullscreen, "LGFullscreenADMgr", "OnADSkiped", {"Complete", EADSDKType::LGFullscreen, "ADVideoComplete"}},
      {EADSDKType::CSJReward, "CSJRewardADMgr", "TTnSkippedVideo", {"Skiped", EADSDKType::CSJReward, "TTnSkipped"}},
      {EADSDKType::GDTReward, "GDTRewardADMgr", "OnADSkip", {"Skiped", EADSDKType::GDTReward, ""}},
      {EADSDKType::MetaAdFull, "MetaAdFullscreenMgr", "MetaAdFullAdSkip", {"Skiped", EADSDKType::MetaAdFull, "ADVIDEO_SKIP"}},
      {EADSDKType::KSFullScreen, "KSFullScreenADMgr", "OnADSkip", {"Skiped", EADSDKType::KSFullScreen, ""}},
  };
  for (const Case& c : cases) {
    AdvertAdapter::Instance(c.type);
    events.clear();
    // The argument "t" appears in none of the expected texts: for these messages the adapter
    // supplies the text itself, even where it is empty.
    EXPECT_TRUE(JavaBridge::SendMessage(c.object, c.message, "t")) << c.message;
    // Asserted rather than expected, because the next line reads events[0] and must not do so on
    // an empty list.
    ASSERT_EQ(events.size(), 1u) << c.message;
    EXPECT_EQ(events[0], c.raised) << c.object << " " << c.message;
  }
  AdvertAdapter::Instance(EADSDKType::GDTInter);
  events.clear();
  EXPECT_FALSE(JavaBridge::SendMessage("GDTInterADMgr", "OnADSkip")) << "only the GDT reward adapter takes it";
  EXPECT_TRUE(events.empty());
}

// The argument is "boom" in each case, which tells the text rules apart: the KS reward adapter
// passes it through, the CSJ reward adapter replaces it with ADVideoLoadFail, and the GAD banner
// puts a prefix before it, giving ADVIDEO_LOAD_FAIL:boom. An empty list means that the message
// raises nothing, so code waiting for LoadOk gets none from the CSJ reward's TTADLoadOk.
TEST_F(Adapters, EachAdapterTurnsItsOwnMessagesIntoTheListedEvents) {
  struct Case {
    EADSDKType type;
    const char* object;
    const char* message;
    std::vector<RaisedEvent> raised;
  };
  const std::vector<Case> cases = {
      {EADSDKType::ADUnionBanner, "ADUnionBannerADMgr", "OnADClose", {}},
      {EADSDKType::ADUnionBanner, "ADUnionBannerADMgr", "OnADLoadOk", {{"LoadOk", EADSDKType::ADUnionBanner, "ADVIDEO_LOAD_SUCCESS"}}},
      {EADSDKType::KSReward, "KSRewardADMgr", "OnADLoadFail", {{"LoadFail", EADSDKType::KSReward, "boom"}}},
      {EADSDKType::KSReward, "KSRewardADMgr", "OnADClicked", {{"Clicked", EADSDKType::KSReward, ""}}},
      {EADSDKType::KSReward, "KSRewardADMgr", "OnADComplete", {{"Complete", EADSDKType::KSReward, ""}}},
      {EADSDKType::CSJBanner, "CSJBannerADMgr", "OnADLoadFail", {{"LoadFail", EADSDKType::CSJBanner, "boom"}}},
      {EADSDKType::CSJBanner, "CSJBannerADMgr", "OnADShow", {{"Show", EADSDKType::CSJBanner, ""}}},
      {EADSDKType::GDTInter, "GDTInterADMgr", "OnADLoadFail", {{"LoadFail", EADSDKType::GDTInter, "boom"}}},
      {EADSDKType::CSJReward, "CSJRewardADMgr", "TTADLoadFail", {{"LoadFail", EADSDKType::CSJReward, "ADVideoLoadFail"}}},
      {EADSDKType::CSJReward, "CSJRewardADMgr", "TTADLoadOk", {}},
      {EADSDKType::GADBanner, "GADBanner", "OnADLoadFail", {{"LoadFail", EADSDKType::GADBanner, "ADVIDEO_LOAD_FAIL:boom"}}},
      {EADSDKType::MetaAdBanner, "MetaAdBannerMgr", "MetaAdBannerAdFailed", {{"LoadFail", EADSDKType::MetaAdBanner, "ADBannerLoadFail"}}},
      {EADSDKType::MetaAdInter, "MetaAdInterstitialMgr", "MetaAdInterstitialAdFailed",
       {{"LoadFail", EADSDKType::MetaAdInter, "ADInterstitialLoadFail"}}},
      {EADSDKType::MetaAdVideo, "MetaAdVideoADMgr", "MetaAdVideoAdShowFail", {}},
      {EADSDKType::IronSourceVideo, "IronSourceVideoADMgr", "onRewardedVideoAdRewarded",
       {{"Complete", EADSDKType::IronSourceVideo, "ADVideoComplete"}}},
      {EADSDKType::FBInterstitial, "FBInterstitial", "OnADLoadOk", {{"LoadOk", EADSDKType::FBInterstitial, "ADVIDEO_LOAD_SUCCESS"}}},
      {EADSDKType::FBReward, "FBReward", "OnADLoadOk", {}},
  };
  for (const Case& c : cases) {
    AdvertAdapter::Instance(c.type);
    // The cases share one event list. Emptying it allows whole vectors to be compared, so an extra
    // event fails as much as a missing one.
    events.clear();
    JavaBridge::SendMessage(c.object, c.message, "boom");
    EXPECT_EQ(events, c.raised) << c.object << " " << c.message;
  }
  // A GAD banner's failure never reports a load.
  for (const RaisedEvent& e : events) EXPECT_NE(e.event, "LoadOk");
}

// An adapter takes the message names on its own list. Another network's name, a lifecycle name
// such as OnDestroy and a settings method such as SetAPPKEY answer false and have no effect, which
// is why appKey stays empty. Settings come from the registry's configuration or a direct call
// instead.
TEST_F(Adapters, MessagesOutsideTheAdaptersListAreIgnored) {
  AdvertAdapter* csj = AdvertAdapter::Instance(EADSDKType::CSJReward);
  LogCapture log;
  EXPECT_FALSE(JavaBridge::SendMessage("CSJRewardADMgr", "OnADLoadFail", "x")) << "a GDT message name";
  EXPECT_FALSE(JavaBridge::SendMessage("CSJRewardADMgr", "OnDestroy"));
  EXPECT_FALSE(JavaBridge::SendMessage("CSJRewardADMgr", "SetAPPKEY", "stolen"));
  EXPECT_FALSE(JavaBridge::SendMessage("GameManager", "PauseGame"));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(csj->appKey, "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "OnDestroy is not one CSJRewardADMgr accepts"));
}

TEST_F(Adapters, MessagesBeforeTheRegistryExistsRaiseNothingButKeepTheCompletion) {
  // The fixture puts registry and dispatcher on one object, so this destroys both. The new
  // dispatcher gets an object of its own, and listener is pointed at it because the old pointer no
  // longer refers to a live component.
  Object::DestroyImmediate(mgr->gameObject());
  GameObject* l = GameObject::Create("L");
  listener = l->AddComponent<ADMgrListener>();
  AdvertAdapter* csj = AdvertAdapter::Instance(EADSDKType::CSJReward);
  // The reward request goes from the adapter to the dispatcher without the registry: the
  // completion is kept, the close clears it, and one request is queued although there is no
  // registry to raise the events.
  JavaBridge::SendMessage("CSJRewardADMgr", "TTADVideoComplete");
  EXPECT_TRUE(csj->m_IsCompleted);
  JavaBridge::SendMessage("CSJRewardADMgr", "TTADVideoClose");
  EXPECT_FALSE(csj->m_IsCompleted);
  EXPECT_EQ(listener->rewardQueue.size(), 1u);
}

// OnADLoadOk sets the loaded state, and the show answers from it without asking a bridge. A show
// uses the state up: after the FB banner's show HasCached is false again, so another load message
// is needed before the next one.
TEST_F(Adapters, FBAndGADAnswerFromTheirLoadedFlag) {
  AdvertAdapter* fbBanner = AdvertAdapter::Instance(EADSDKType::FBBanner);
  fbBanner->InitSDK();
  EXPECT_TRUE(fbBanner->m_IsDebug);
  EXPECT_FALSE(fbBanner->ADShow());
  JavaBridge::SendMessage("FBBanner", "OnADLoadOk");
  EXPECT_TRUE(fbBanner->HasCached());
  events.clear();
  EXPECT_FALSE(fbBanner->ADShow()) << "the banner answers false even though it showed";
  EXPECT_EQ(events, (std::vector<RaisedEvent>{{"Show", EADSDKType::FBBanner, "ADVIDEO_SHOW"}}));
  EXPECT_FALSE(fbBanner->HasCached());
  EXPECT_THROW(fbBanner->SetAPPKEY("k"), NotImplementedError);

  AdvertAdapter* gad = AdvertAdapter::Instance(EADSDKType::GADInterstitial);
  EXPECT_FALSE(gad->ADShow());
  events.clear();
  JavaBridge::SendMessage("GADInterstitial", "OnADLoadOk");
  EXPECT_TRUE(events.empty()) << "the GAD interstitial only marks itself loaded";
  EXPECT_TRUE(gad->ADShow());
  // Nothing is cleared in this test, so the empty list also covers the FB InitSDK and the shows
  // tried before loading.
  EXPECT_TRUE(JavaBridge::Calls().empty()) << "no network call";
}

// Networks differ in how they report a failed binding: KS logs a warning where CSJ, Meta and
// ADUnion log errors, each with its own text, and InitSDK returns normally in all these cases. The
// log runs through the whole test without clearing, which works because the expected texts differ.
TEST_F(Adapters, BindingFollowsTheNetworksStyleAndReportsFailures) {
  LogCapture log;
  AdvertAdapter* gdt = Bound(EADSDKType::GDTReward);
  EXPECT_EQ(CallsOf("enableDebug").size(), 1u) << "GDT always switches the bridge's debugging";
  EXPECT_EQ(CallsOf("bind").back(), "com.brin.gdtsdkbridge.GDTADBridge.bind(<currentActivity>, \"\", \"TEST\")");
  EXPECT_TRUE(gdt->bridge);

  UseSettings(R"({"bridge": {"missingClasses": ["com.qvz.csjsdk.CSJAdBridge", "com.qvz.metaad.MetaAdBridge"]}})");
  AdvertAdapter* csj = Bound(EADSDKType::CSJReward);
  EXPECT_FALSE(csj->bridge);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[TTADMgr] init sdk fail."));
  Bound(EADSDKType::MetaAdVideo);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find MetaAdBridge"));

  UseSettings(R"({"bridge": {"activity": false}})");
  JavaBridge::ClearCalls();
  AdvertAdapter* lg = Bound(EADSDKType::LGReward);
  EXPECT_FALSE(lg->bridge) << "no activity: the LG adapter does not look for its bridge";
  EXPECT_TRUE(JavaBridge::Calls().empty());

  // Empty settings bring the activity back; without it the next adapters could stop before the
  // call that is meant to fail.
  UseSettings("{}");
  // One armed failure serves one call, so it is armed again for the KS adapter below. The message
  // given here ends up in the logged text.
  JavaBridge::FailNextCall("bind refused");
  Bound(EADSDKType::ADUnionVideo);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ADUnionVideoADMgr init error: bind refused"));
  JavaBridge::FailNextCall("no");
  Bound(EADSDKType::KSInterstitial);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[KSADMgr] init sdk fail: no"));
}

// A guarded ADShow asks the bridge for a cached advert first. Without one it sends a load for the
// position and answers false, so the caller has to show again later; with one it shows and answers
// true. No load result is simulated here: the difference comes from the answer set for
// hasBannerCachedFinished.
TEST_F(Adapters, GuardedShowsLoadInsteadWhenNothingIsCached) {
  AdvertAdapter* meta = Bound(EADSDKType::MetaAdBanner, "m");
  JavaBridge::ClearCalls();
  EXPECT_FALSE(meta->ADShow());
  EXPECT_EQ(CallsOf("adLoadBannerAd"), (std::vector<std::string>{"com.qvz.metaad.MetaAdBridge.adLoadBannerAd(\"m\")"}));
  EXPECT_TRUE(CallsOf("adShowBannerAd").empty());
  Answer("hasBannerCachedFinished", true);
  EXPECT_TRUE(meta->ADShow());
  EXPECT_EQ(CallsOf("adShowBannerAd").size(), 1u);
}

// The GDT interstitial catches a Java exception in its show and its load, and the CSJ reward
// adapter does so in its cache test, where the failure turns into false and an error line. The CSJ
// reward show does not catch it, so code that calls that ADShow directly must be ready for a
// JavaException.
TEST_F(Adapters, BridgeFailuresAreLoggedAndAnsweredFalseExceptWhereTheyPass) {
  AdvertAdapter* gdt = Bound(EADSDKType::GDTInter);
  JavaBridge::FailNextCall("java.lang.RuntimeException");
  EXPECT_FALSE(gdt->ADShow());
  JavaBridge::FailNextCall("java.lang.RuntimeException");
  EXPECT_NO_THROW(gdt->ADLoad("u", false));
  AdvertAdapter* csj = Bound(EADSDKType::CSJReward);
  LogCapture log;
  JavaBridge::FailNextCall("gone");
  EXPECT_FALSE(csj->HasCached());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[CSJ Reward HasCachedAll] error: gone"));
  JavaBridge::FailNextCall("gone");
  EXPECT_THROW(csj->ADShow(), JavaException) << "the CSJ reward show lets a failure pass to its caller";
}

// Every adapter of the table, never bound: loads do nothing, shows and cache tests answer false,
// closes do nothing, and nothing throws.
TEST_F(Adapters, UninitialisedAdaptersAnswerFalseAndNeverThrow) {
  // Walking the table covers a new adapter as soon as it has a record.
  for (const AdapterRecord& record : AdapterRecords()) {
    AdvertAdapter* a = AdvertAdapter::Instance(record.type);
    ASSERT_NE(a, nullptr) << record.className;
    // The object must carry the class name, since SendMessage addresses an adapter by it.
    EXPECT_EQ(a->gameObject()->name(), record.className);
    EXPECT_EQ(a->SDKType(), record.type);
    EXPECT_NO_THROW(a->ADLoad("u", false)) << record.className;
    EXPECT_NO_THROW(a->ADLoad("u", true)) << record.className;
    // Both start as true, so a call that threw before assigning could not pass for a false answer.
    bool shown = true, cached = true;
    EXPECT_NO_THROW(shown = a->ADShow()) << record.className;
    EXPECT_NO_THROW(cached = a->HasCached()) << record.className;
    EXPECT_NO_THROW(a->ADClose()) << record.className;
    EXPECT_FALSE(shown) << record.className;
    EXPECT_FALSE(cached) << record.className;
  }
  // A record added to or taken from the table needs this count changed with it.
  EXPECT_EQ(AdapterRecords().size(), 29u);
  EXPECT_TRUE(JavaBridge::Calls().empty());
  EXPECT_EQ(AdvertAdapter::Instance(EADSDKType::None), nullptr);
}

}  // namespace
}  // namespace fp
