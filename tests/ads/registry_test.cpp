/*
 * Covers the registry from configuration to show. InitSDK reads a JSON text, makes and binds an
 * adapter for each known key, and files it under its type code. Operations that take a type code
 * work on that map, while those that walk the enabled list, such as ADLoad, HasCached and
 * ShowADWithRetry, also need InitSDK to have succeeded. The map, the load counter, the initialised
 * flag and the pending retry are static, so a test that starts over calls ResetProcessState.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace fp {
namespace {

using test::RaisedEvent;

class Registry : public test::AdsTest {};

// The style parameters are plain ints, with -1 for any style, hence the casts.
constexpr int REWARD = static_cast<int>(EADStyle::RewardVideo);
constexpr int BANNER = static_cast<int>(EADStyle::Banner);

TEST_F(Registry, AnEmptyRegistryDoesNothingAndAnswersFalse) {
  ADMgr::LoadAD(401);
  ADMgr::LoadAD(401, "user", true);
  ADMgr::ADForceClose(403);
  ADMgr::LoadADAutoAll();
  // Loads of unregistered codes do not use up a number, so the counter is still 1.
  EXPECT_EQ(ADMgr::loadCounter, 1);
  EXPECT_FALSE(ADMgr::ShowADByADType(401));
  EXPECT_FALSE(ADMgr::HasCahced(401, -1));
  // RewardVideo is what an unregistered code gets, so the answer does not prove that an adapter
  // exists; IsConfigAD and the map tell that.
  EXPECT_EQ(ADMgr::GetADStyleOf(403), EADStyle::RewardVideo);
  EXPECT_FALSE(ADMgr::IsConfigAD());
  EXPECT_EQ(ADMgr::FindADManagerOfStyle(401, REWARD), nullptr);
  EXPECT_TRUE(JavaBridge::Calls().empty());
}

TEST_F(Registry, BeforeInitSDKTheEnabledListOperationsIgnoreAdaptersRegisteredByType) {
  ADMgr::InitSDKByType(401);
  Answer("hasCachedFinished", true);
  JavaBridge::ClearCalls();
  // Filled by hand, so the refusals below cannot be put down to an empty list; what is missing is
  // a successful InitSDK.
  mgr->enabledTypes = {401};
  mgr->ADLoad(-1);
  EXPECT_FALSE(mgr->HasCached(REWARD));
  mgr->ShowADWithRetry(REWARD);
  EXPECT_TRUE(JavaBridge::Calls().empty());
  // The retry is not even registered, so nothing would fire later.
  EXPECT_FALSE(ADMgrListener::pendingRetry);
  // The type-code operations reach it.
  EXPECT_TRUE(ADMgr::IsConfigAD());
  EXPECT_TRUE(ADMgr::HasCachedOfType(401));
  ADMgr::LoadAD(401);
  EXPECT_EQ(CallsOf("loadAd").size(), 1u);
  LogCapture log;
  ADMgr::InitSDKByType(301);
  EXPECT_TRUE(log.Contains("other ad sdk"));
  EXPECT_EQ(ADMgr::registry.count(301), 0u);
}

TEST_F(Registry, InitSDKRegistersTheFirstValidConfigurationOnly) {
  mgr->InitSDK(R"({"CSJRewardADMgr": {"SetAPPKEY": "key-1", "SetPOSID": "pos-1"}, "GDTBannerADMgr": {"SetPOSID": "b"}})");
  ASSERT_TRUE(ADMgr::initialised);
  // One configuration has already succeeded, so this one is ignored and 201 gets no entry.
  mgr->InitSDK(R"({"LGRewardADMgr": {}})");
  EXPECT_EQ(mgr->enabledTypes, (std::vector<int>{401, 703})) << "document order";
  EXPECT_EQ(ADMgr::registry.count(201), 0u);
  auto* csj = static_cast<AdvertAdapter*>(ADMgr::registry.at(401).adapter());
  EXPECT_EQ(csj->appKey, "key-1");
  EXPECT_EQ(csj->posId, "pos-1");
  EXPECT_EQ(csj->gameObject()->name(), "CSJRewardADMgr");
  // The bind call already carries key-1, so settings are applied before the adapter is bound.
  EXPECT_EQ(CallsOf("bind").front(), "com.qvz.csjsdk.CSJAdBridge.bind(<currentActivity>, \"key-1\", \"塘畔角逐\")");
}

// Adapters are made only from the fixed table of adapter class names, and only the two settings
// are called: a configuration text can name no other class and call no other method.
TEST_F(Registry, TheConfigurationMakesOnlyTableAdaptersAndCallsOnlyTheirSettings) {
  LogCapture log;
  // Unknown names are skipped with a warning and do not fail the text: the answer is true even
  // though nothing was registered.
  EXPECT_TRUE(mgr->InitSDKByJsonConfig(R"({"GameObject": {"SetName": "x"}, "ADMgr": {}, "RunForever": {}})"));
  EXPECT_FALSE(ADMgr::IsConfigAD());
  EXPECT_EQ(GameObject::Find("GameObject"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "names no known adapter: GameObject"));

  ADMgr::ResetProcessState();
  // Keys are handled in order and without rollback: the first is registered, the second fails on
  // Destroy, and the third is not reached.
  mgr->InitSDK(R"({"CSJBannerADMgr": {"SetPOSID": "a"}, "GDTRewardADMgr": {"Destroy": ""}, "KSRewardADMgr": {}})");
  EXPECT_FALSE(ADMgr::initialised) << "a setting the adapter lacks ends the registration";
  EXPECT_EQ(ADMgr::registry.count(403), 1u) << "adapters before the fault stay registered";
  EXPECT_EQ(ADMgr::registry.count(701), 0u);
  EXPECT_EQ(ADMgr::registry.count(901), 0u);

  ADMgr::ResetProcessState();
  // A refused setting, a value or root that is not an object, broken JSON and empty text all come
  // back as false rather than as an exception.
  EXPECT_FALSE(mgr->InitSDKByJsonConfig(R"({"FBReward": {"SetAPPKEY": "k"}})")) << "FB takes no app key";
  EXPECT_FALSE(mgr->InitSDKByJsonConfig(R"({"CSJRewardADMgr": "SetAPPKEY"})"));
  EXPECT_FALSE(mgr->InitSDKByJsonConfig("[1, 2]"));
  EXPECT_FALSE(mgr->InitSDKByJsonConfig("{oops"));
  EXPECT_FALSE(mgr->InitSDKByJsonConfig(""));
}

TEST_F(Registry, CountedLoadsShareOneCounterFromTwo) {
  Bound(EADSDKType::CSJReward);
  Bound(EADSDKType::GDTReward);
  // Placed in the map directly, since LoadAD needs no more than an entry under the code.
  ADMgr::registry[401] = ADManagerHolder{Ref<CADManager>(AdvertAdapter::Instance(EADSDKType::CSJReward))};
  ADMgr::registry[701] = ADManagerHolder{Ref<CADManager>(AdvertAdapter::Instance(EADSDKType::GDTReward))};
  // The counter starts at 1 and is raised before use, so the three loads carry 2, 3 and 4 across
  // both networks. The number takes the place of the user text, as no user is given.
  ADMgr::LoadAD(401);
  ADMgr::LoadAD(701);
  ADMgr::LoadAD(401);
  EXPECT_EQ(CallsOf("loadAd"), (std::vector<std::string>{"com.qvz.csjsdk.CSJAdBridge.loadAd(\"pos\", 2, \"2\")",
                                                         "com.qvz.csjsdk.CSJAdBridge.loadAd(\"pos\", 2, \"4\")"}));
  EXPECT_EQ(CallsOf("loadRewardAd"), (std::vector<std::string>{"com.brin.gdtsdkbridge.GDTADBridge.loadRewardAd(\"pos\", \"3\")"}));
  EXPECT_EQ(ADMgr::loadCounter, 4);
}

TEST_F(Registry, CacheTestsFollowTheStyleUnlessItIsAny) {
  ADMgr::InitSDKByType(401);
  Answer("hasCachedFinished", true);
  EXPECT_TRUE(ADMgr::HasCahced(401, -1));
  EXPECT_TRUE(ADMgr::HasCahced(401, REWARD));
  // The bridge reports a cached advert, but 401 is a reward type, so asking for a banner gets
  // false.
  EXPECT_FALSE(ADMgr::HasCahced(401, BANNER));
  EXPECT_EQ(ADMgr::GetADStyleOf(401), EADStyle::RewardVideo);
  EXPECT_EQ(ADMgr::GetADStyleOf(403), EADStyle::RewardVideo) << "not registered";
}

// The walk follows enabledTypes in order: 403 is passed over for its style, 201 has nothing cached
// and is sent a load, and 401 is cached and tried. The retry repeats the whole walk and not just
// the failed show, which is why loadVideoAd reaches 2 along with showAd.
TEST_F(Registry, ShowWithRetryWalksTheEnabledTypesAndRetriesOnceAfterASecond) {
  mgr->InitSDK(R"({"CSJBannerADMgr": {}, "LGRewardADMgr": {}, "CSJRewardADMgr": {}})");
  ASSERT_EQ(mgr->enabledTypes, (std::vector<int>{403, 201, 401}));
  // This answer does not reach the LG adapter's cache test, so 201 stays uncached throughout.
  Answer("hasCachedFinished", true);  // the CSJ reward advert is cached, its show fails
  Answer("showAd", false);
  JavaBridge::ClearCalls();
  mgr->ShowADWithRetry(REWARD);
  EXPECT_TRUE(CallsOf("loadBanner").empty()) << "a type of another style is passed over without a load";
  EXPECT_EQ(CallsOf("loadVideoAd").size(), 1u) << "an uncached type is asked to load and the walk goes on";
  EXPECT_EQ(CallsOf("showAd").size(), 1u);
  EXPECT_TRUE(ADMgrListener::pendingRetry) << "nothing shown: the retry waits";

  Answer("showAd", true);
  Step(51, 0.02f);  // the last of these frames comes exactly 1.0 s after the registration
  EXPECT_EQ(CallsOf("showAd").size(), 1u);
  Step(1, 0.02f);
  EXPECT_EQ(CallsOf("showAd").size(), 2u);
  EXPECT_EQ(CallsOf("loadVideoAd").size(), 2u);
  EXPECT_FALSE(ADMgrListener::pendingRetry);
  Step(100, 0.02f);
  EXPECT_EQ(CallsOf("showAd").size(), 2u) << "a retry fires at most once";

  JavaBridge::ClearCalls();
  mgr->ShowADWithRetry(REWARD);
  EXPECT_EQ(CallsOf("showAd").size(), 1u);
  EXPECT_FALSE(ADMgrListener::pendingRetry) << "a shown advert clears the retry";
}

// Both triggers load again, but by different routes. A completion starts a fresh load with "UUID"
// as its user text and no countdown line; a failure goes through the limited retries, whose first
// line says 5.
TEST_F(Registry, ACompletedAdvertReloadsFreshAndAFailedLoadReloadsAsARetry) {
  mgr->InitSDK(R"({"CSJRewardADMgr": {"SetPOSID": "p"}})");
  JavaBridge::ClearCalls();
  LogCapture log;
  mgr->TriggerADComplete(EADSDKType::CSJReward, "done");
  EXPECT_EQ(CallsOf("loadAd"), (std::vector<std::string>{"com.qvz.csjsdk.CSJAdBridge.loadAd(\"p\", 2, \"UUID\")"}));
  EXPECT_FALSE(log.Contains("ADLoad Times:"));
  EXPECT_TRUE(log.Contains("Enter TriggerADComplete"));
  EXPECT_TRUE(log.Contains("OnADComplete != null"));
  EXPECT_TRUE(log.Contains("msgdone"));
  EXPECT_TRUE(log.Contains("Exit TriggerADComplete"));
  mgr->TriggerADLoadFail(EADSDKType::CSJReward, "no fill");
  EXPECT_TRUE(log.Contains("ADLoad Times:5 Name:CSJRewardADMgr"));
  EXPECT_EQ(CallsOf("loadAd").size(), 2u);
}

TEST_F(Registry, TypeListsAreReadUpToTheFirstBadPiece) {
  EXPECT_FALSE(mgr->ParseSDKTypeList(""));
  EXPECT_TRUE(mgr->ParseSDKTypeList("401,703"));
  // 201 is added before x stops the reading, and 202 is not reached. The false answer undoes
  // neither the 201 nor the two codes from the call before.
  EXPECT_FALSE(mgr->ParseSDKTypeList("201,x,202"));
  EXPECT_EQ(mgr->enabledTypes, (std::vector<int>{401, 703, 201}));
}

// The dispatcher subscribed in its first frame, so it also logs events raised by hand, with the
// type's name rather than its number.
TEST_F(Registry, EventsReachSubscribersInOrderAndTheDispatcherLogsThem) {
  LogCapture log;
  mgr->TriggerADShow(EADSDKType::CSJReward, "hello");
  mgr->TriggerADClicked(EADSDKType::GDTBanner, "c");
  EXPECT_EQ(events, (std::vector<RaisedEvent>{{"Show", EADSDKType::CSJReward, "hello"}, {"Clicked", EADSDKType::GDTBanner, "c"}}));
  EXPECT_TRUE(log.Contains("OnADShow:CSJReward Msg:hello"));
  EXPECT_TRUE(log.Contains("OnADClicked:GDTBanner Msg:c"));
}

}  // namespace
}  // namespace fp
