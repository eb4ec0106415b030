/*
 * Checks the profile object from boot onward: reading the packaged and then an optional remote
 * configuration, starting the adverts, pacing interstitials, the pending reward action, ad-free
 * time and the online counter. Boot creates the object and steps until one configuration read is
 * counted, so files, settings and version must be prepared before it; a remote configuration
 * counts as a second read. NetError, VersionOut and the pending action are static, while pacing
 * values and online time belong to the object. Weapon counts are read from the current
 * configuration record.
 */
#include <gtest/gtest.h>

#include "ads/ad_mgr.h"
#include "ads/ad_mgr_listener.h"
#include "ads/google_ad_mob_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "support/mobile_fixture.h"

namespace fp {
namespace {

class ProfileObject : public test::MobileTest {
 protected:
  // The profile object beside the advert registry, as the title scene holds them.
  RunForever* Boot(bool withRegistry = true) {
    GameObject* go = GameObject::Create("MobileServices");
    // Without the registry the configuration is still read but no advert is initialised, which
    // keeps the counter and ad-free tests clear of the advert device.
    if (withRegistry) {
      go->AddComponent<ADMgr>();
      go->AddComponent<ADMgrListener>();
    }
    RunForever* r = go->AddComponent<RunForever>();
    // configReads also rises when a read fails or the version rule stops the routine, so this wait
    // ends in those cases too.
    EXPECT_TRUE(StepUntil([r] { return r->configReads >= 1; })) << "the configuration routine ends";
    return r;
  }
  // A configuration folder holding `json` as the packaged configuration.
  void PackagedConfig(const std::string& json) {
    // The file takes the packaged name in the test's data folder, and configFolder points the
    // object there. This has to happen before Boot, which does the reading.
    WriteFile(RunForever::CONFIG_FILE, json);
    RunForever::configFolder = dataDir();
  }
  int Shows(int advertId) {
    int n = 0;
    // Each comparison adds 0 or 1. The whole text is compared, so shows of an advert with another
    // id are not counted.
    for (const std::string& c : AdvertDevice::Calls()) n += c == "Show " + std::to_string(advertId);
    return n;
  }
};

TEST_F(ProfileObject, ThePackagedConfigurationBecomesCurrentAndStartsTheAdverts) {
  RunForever* r = Boot();
  EXPECT_FALSE(RunForever::NetError);
  EXPECT_FALSE(RunForever::VersionOut);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("AK47自动步枪"), 0);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("RK-44"), 0);
  EXPECT_EQ(r->FullDJS, 60);
  EXPECT_EQ(r->GADReward, "desktop-rewarded");
  EXPECT_EQ(AdvertDevice::initializeCount(), 2) << "the plug-in is initialised twice, as its set-up asks";
  ASSERT_TRUE(GoogleAdMobManager::Exists());
  GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
  EXPECT_EQ(AdvertDevice::UnitId(m->rewardedAd), "desktop-rewarded");
  EXPECT_EQ(AdvertDevice::UnitId(m->interstitialAd), "desktop-interstitial");
  EXPECT_FALSE(r->IsDeadFull) << "the first wait of 60 s runs";
}

TEST_F(ProfileObject, WithoutTheRegistryNoAdvertIsInitialised) {
  Boot(false);
  EXPECT_EQ(AdvertDevice::initializeCount(), 0);
  EXPECT_FALSE(GoogleAdMobManager::Exists());
}

TEST_F(ProfileObject, ASecondProfileObjectDestroysItselfAndTheFirstKeepsItsState) {
  RunForever* first = Boot();
  // 125 s hold two whole minutes, the value expected below. Had the duplicate taken over, the time
  // would have begun again.
  first->onlineSeconds = 125.0f;
  // Opened after the first object has booted, so the first one's own start message is not
  // captured.
  LogCapture log;
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<RunForever>();
  Step(1);
  EXPECT_EQ(RunForever::ins.get(), first);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  EXPECT_FALSE(log.Contains("runforever start CheckWeapon")) << "the duplicate starts no configuration routine";
  EXPECT_GE(first->onlineSeconds, 125.0f);
  EXPECT_EQ(first->OnlineMin, 2);
}

TEST_F(ProfileObject, TheVersionRuleRaisesVersionOutAndInitialisesNoAdvert) {
  PackagedConfig(R"({"VCode5": true, "url": "https://example.invalid/new", "tip": "Update", "weapon1_ad_list1": ["X:1"],
                     "FirstFullDjsTime": 1})");
  // Version 5.2 matches the switch VCode5 by its leading number. The address and the tip are taken
  // over, but the routine stops before making the record current and before starting adverts.
  RunForever::versionOverride = "5.2";
  RunForever* r = Boot();
  EXPECT_TRUE(RunForever::VersionOut);
  EXPECT_EQ(r->Url, "https://example.invalid/new");
  EXPECT_EQ(r->TipWord, "Update");
  EXPECT_EQ(AdvertDevice::initializeCount(), 0);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("X"), 999) << "the record is not made current";
  // 100 steps of 0.05 s make 5 s, far beyond the configured first wait of 1 s, so a wait that had
  // been started would have ended.
  Step(100, 0.05f);
  EXPECT_FALSE(r->IsDeadFull) << "no first wait was started";
}

TEST_F(ProfileObject, AnUpdateSwitchOfAnotherVersionChangesNothing) {
  PackagedConfig(R"({"VCode5": true, "url": "u", "weapon1_ad_list1": ["X:1"], "FirstFullDjsTime": 1})");
  // Leading number 4 does not match VCode5, so the same kind of file is applied as an ordinary
  // configuration and its url is not taken over.
  RunForever::versionOverride = "4.0";
  RunForever* r = Boot();
  EXPECT_FALSE(RunForever::VersionOut);
  EXPECT_EQ(r->Url, "");
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("X"), 1);
  // 60 steps of 0.02 s make 1.2 s, just past the first wait of 1 s.
  Step(60, 0.02f);
  EXPECT_TRUE(r->IsDeadFull) << "full-screen adverts are allowed 1 s after the configuration";
}

TEST_F(ProfileObject, AnEmptyWeaponListKeepsTheDefaultsButSetsThePacing) {
  PackagedConfig(R"({"weapon1_ad_list1": [], "FullDJS": 7, "ChaPingTime": 9})");
  RunForever* r = Boot();
  EXPECT_FALSE(RunForever::NetError);
  // The RK-44 entry that making a record current would add is absent, which shows that the record
  // was not made current although its pacing values were copied.
  const std::map<std::string, int, std::less<>> defaults{{"ak", 0}};
  EXPECT_EQ(ConfigDyncmicClient::ins().weaponlist, defaults);
  EXPECT_EQ(r->FullDJS, 7);
  EXPECT_EQ(r->ChaPingTime, 9);
}

TEST_F(ProfileObject, AFileThatDoesNotParseSetsNetErrorAndChangesNothing) {
  // Three ways to fail: text cut short, an empty file, and valid JSON with a value of the wrong
  // type.
  for (const char* text : {"{\"FullDJS\": ", "", "{\"FullDJS\": \"seven\"}"}) {
    // NetError and the current record outlive a single object, so each round must start from a
    // clean state.
    ResetAll();
    PackagedConfig(text);
    LogCapture log;
    RunForever* r = Boot();
    EXPECT_TRUE(RunForever::NetError) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameDate_TMX.json")) << "the message names the file";
    // 0 is the value before any configuration has been applied.
    EXPECT_EQ(r->FullDJS, 0);
    EXPECT_EQ(AdvertDevice::initializeCount(), 0);
    EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("AK47自动步枪"), 999) << "the built-in defaults stay";
  }
}

TEST_F(ProfileObject, ARemoteConfigurationAppliesWhenItReadsAndAFailedOneChangesNothing) {
  UseSettings(R"({"remoteConfig": "file://)" + dataDir() + R"(/missing.json"})");
  LogCapture log;
  RunForever* r = Boot();
  // The failed remote read is counted as well. It logs a warning and leaves NetError alone, unlike
  // a failed packaged read.
  ASSERT_TRUE(StepUntil([r] { return r->configReads >= 2; }));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing.json"));
  EXPECT_FALSE(RunForever::NetError);
  EXPECT_EQ(r->FullDJS, 60) << "the packaged configuration stays in force";
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("AK47自动步枪"), 0);

  // The first text does not parse; the second parses but has a number where a list belongs.
  // Neither may be applied in part.
  for (const char* broken : {"{\"FullDJS\": [", "{\"weapon1_ad_list1\": 5}"}) {
    ResetAll();
    const std::string remote = WriteFile("remote.json", broken);
    UseSettings(R"({"remoteConfig": "file://)" + remote + R"("})");
    RunForever* again = Boot();
    ASSERT_TRUE(StepUntil([again] { return again->configReads >= 2; }));
    EXPECT_EQ(again->FullDJS, 60) << broken;
    EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("AK47自动步枪"), 0) << broken;
  }

  ResetAll();
  const std::string remote = WriteFile("remote.json", R"({"weapon1_ad_list1": ["Remote:4"], "FullDJS": 11})");
  UseSettings(R"({"remoteConfig": "file://)" + remote + R"("})");
  RunForever* applied = Boot();
  ASSERT_TRUE(StepUntil([applied] { return applied->configReads >= 2; }));
  // The remote values replace the packaged ones, here 11 instead of 60.
  EXPECT_EQ(applied->FullDJS, 11);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("Remote"), 4);
}

TEST_F(ProfileObject, InterstitialsArePacedAtOnePerThirtySecondsAndNoneInAdFreeTime) {
  RunForever* r = Boot();
  GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
  Step(2);  // the interstitial loads
  ASSERT_TRUE(AdvertDevice::IsLoaded(m->interstitialAd));
  // The id is kept so that the shows of this one advert can be counted.
  const int first = m->interstitialAd;
  RunForever::ShowFullAdIfAllow();
  EXPECT_EQ(Shows(first), 0) << "less than 30 s since the object started";
  // The pacing clock starts with the object, so even the first interstitial has to wait out the 30
  // s.
  DateTime::Advance(30);
  RunForever::ShowFullAdIfAllow();
  EXPECT_EQ(Shows(first), 1);
  RunForever::ShowFullAdIfAllow();
  Step(3);
  DateTime::Advance(29);
  RunForever::ShowFullAdIfAllow();
  int shows = 0;
  // Here rfind with position 0 tests for a prefix, so shows count whatever the advert's id. That
  // matters once another interstitial has been loaded.
  for (const std::string& c : AdvertDevice::Calls()) shows += c.rfind("Show ", 0) == 0;
  EXPECT_EQ(shows, 1) << "at most one interstitial within 30 s";
  // The refused attempt did not restart the interval: 29 s and this one second count from the last
  // show.
  DateTime::Advance(1);
  Step(2);
  RunForever::ShowFullAdIfAllow();
  shows = 0;
  for (const std::string& c : AdvertDevice::Calls()) shows += c.rfind("Show ", 0) == 0;
  EXPECT_EQ(shows, 2);

  r->UnlockNoAd24Hour(2);
  // 60 s satisfy the pacing, so the two hours of ad-free time are what holds the advert back.
  DateTime::Advance(60);
  Step(2);
  RunForever::ShowFullAdIfAllow();
  shows = 0;
  for (const std::string& c : AdvertDevice::Calls()) shows += c.rfind("Show ", 0) == 0;
  EXPECT_EQ(shows, 2) << "none while the ad-free time runs";
}

TEST_F(ProfileObject, TheOnlineCounterCountsWholeMinutesUpToTen) {
  RunForever* r = Boot(false);
  struct Case {
    float seconds;
    int minutes;
  };
  // The step adds 0.02 s before the minutes are taken: 59.82 s is still 0, 119.82 s is 1 and
  // 599.82 s is 9. The ten-minute case must come last because it stops the counter.
  for (const Case& c : {Case{59.8f, 0}, Case{119.8f, 1}, Case{599.8f, 9}}) {
    r->onlineSeconds = c.seconds;
    Step(1, 0.02f);
    EXPECT_EQ(r->OnlineMin, c.minutes) << c.seconds;
  }
  LogCapture log;
  // 599.99 + 0.02 passes 600 s, the tenth minute.
  r->onlineSeconds = 599.99f;
  Step(1, 0.02f);
  EXPECT_EQ(r->OnlineMin, 10);
  EXPECT_TRUE(log.Contains("完成"));
  // Still counting, this would give 61 minutes.
  r->onlineSeconds = 3700.0f;
  Step(1, 0.02f);
  EXPECT_EQ(r->OnlineMin, 10) << "the counter has stopped";
}

TEST_F(ProfileObject, TheRewardedFlowRunsTheLatestActionOnceOnTheReward) {
  Boot();
  Step(2);  // the rewarded advert loads
  int first = 0, second = 0;
  RunForever::ShowAdWithReward([&] { ++first; });
  RunForever::ShowAdWithReward([&] { ++second; });  // replaces the pending action
  Step(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The action is cleared once it has run, so a later reward cannot run it again.
  EXPECT_FALSE(RunForever::rewardAction);
  Step(3);
  EXPECT_EQ(second, 1) << "one reward runs one completion";
}

TEST_F(ProfileObject, ARewardedAdvertClosedEarlyRunsNothingAndStaysPending) {
  UseSettings(R"({"advertShow": "skip"})");
  Boot();
  Step(2);
  int granted = 0;
  RunForever::ShowAdWithReward([&] { ++granted; });
  Step(3);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(RunForever::rewardAction) << "the flow stays pending";
  // The next rewarded advert (loaded after the close) is watched to its end.
  MobileSettings::Current().advertShow = AdvertShowOutcome::Complete;
  // Shown directly through the manager without passing a new action, so what the reward runs is
  // the one still pending from the skipped advert.
  GoogleAdMobManager::GetInstance()->ShowRewardedAd();
  Step(3);
  EXPECT_EQ(granted, 1);
}

TEST_F(ProfileObject, AdFreeTimeIsStoredAndReadBackByTheNextProfileObject) {
  RunForever* r = Boot(false);
  EXPECT_FALSE(r->IsNoAd()) << "no stored end: the end is the start";
  r->UnlockNoAd24Hour(2);
  EXPECT_TRUE(r->IsNoAd());
  // The argument is in hours: 2 * 3600 = 7200 s.
  EXPECT_DOUBLE_EQ(r->RemainTime(), 7200.0);
  // Reloading the stored values and resetting the process state stands for a restart: the next
  // object can know the end time only from storage.
  PlayerPrefs::Reload();
  RunForever::ResetProcessState();
  RunForever* next = Boot(false);
  EXPECT_TRUE(next->IsNoAd());
  // One second past the end. The remaining time turns negative instead of stopping at zero.
  DateTime::Advance(7201);
  EXPECT_FALSE(next->IsNoAd());
  EXPECT_LT(next->RemainTime(), 0.0);
}

TEST_F(ProfileObject, CanShowADStampsOnlyWhenMoreThanTheSecondsPassed) {
  DateTime stored = DateTime::Now();
  DateTime::Advance(10);
  // Exactly 10 s is not more than 10, so the answer is no and the stamp stays. At 11 s the answer
  // is yes and the caller's variable is set to the present time, which starts the next interval.
  EXPECT_FALSE(RunForever::CanShowAD(stored, 10));
  DateTime::Advance(1);
  EXPECT_TRUE(RunForever::CanShowAD(stored, 10));
  EXPECT_DOUBLE_EQ(stored.seconds(), DateTime::Now().seconds());
  DateTime::Advance(-20);  // a clock set back counts as elapsed time too
  EXPECT_TRUE(RunForever::CanShowAD(stored, 10));
  EXPECT_TRUE(RunForever::IsOdd(3));
  EXPECT_FALSE(RunForever::IsOdd(4));
}

}  // namespace
}  // namespace fp
