/*
 * Runs the live advert manager against a recorded advert device and checks what reaches
 * subscribers and which device calls were made. There is one manager per run, obtained through
 * GetInstance; InitGAD starts the loads, and frames must be stepped before their results arrive.
 * Closing a rewarded advert leads to the next load, with or without a reward, while a failed load
 * ends there.
 */
#include <gtest/gtest.h>

#include "ads/advert_panel.h"
#include "ads/google_ad_mob_manager.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "support/mobile_fixture.h"

namespace fp {
namespace {

class LiveManager : public test::MobileTest {
 protected:
  GoogleAdMobManager* Init(bool test = false) {
    GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
    m->InitGAD(AdvertUnitIds{"r-unit", "i-unit", "b-unit", test});
    // The loads started by InitGAD need frames to report back, and the tests expect them to be
    // done on return.
    Step(2);
    return m;
  }
  static int Count(const std::string& prefix) {
    int n = 0;
    // rfind at position 0 matches the start of the text alone, so a call that merely contains the
    // prefix is not counted.
    for (const std::string& c : AdvertDevice::Calls()) n += c.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(LiveManager, OneManagerForTheRunWhoseRewardReachesEverySubscriber) {
  GoogleAdMobManager* m = Init();
  EXPECT_EQ(GoogleAdMobManager::GetInstance(), m);
  std::vector<std::pair<EADSDKType, std::string>> rewards;
  GoogleAdMobManager::GetInstance()->OnADComplete.AddListener(
      [&](EADSDKType t, const std::string& text) { rewards.emplace_back(t, text); });
  ASSERT_TRUE(m->IsloadRewardComplete);
  LogCapture log;
  GoogleAdMobManager::GetInstance()->ShowRewardedAd();
  EXPECT_TRUE(log.Contains("ShowAward Is Scuressful"));
  Step(2);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].first, EADSDKType::GADReward);
  EXPECT_FALSE(m->IsloadRewardComplete) << "closed";
  Step(2);
  EXPECT_TRUE(m->IsloadRewardComplete) << "the next rewarded advert loaded at once";
}

TEST_F(LiveManager, TheTestSwitchUsesTheTestUnitsAndRegistersTheDeviceFirst) {
  GoogleAdMobManager* m = Init(true);
  EXPECT_EQ(AdvertDevice::UnitId(m->rewardedAd), "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(AdvertDevice::UnitId(m->interstitialAd), "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(m->BannerUnit(), "ca-app-pub-3940256099942544/6300978111");
  // Asserted because the next lines index the list. Both positions are pinned since the test
  // device has to be registered ahead of Initialize.
  ASSERT_GE(AdvertDevice::Calls().size(), 2u);
  EXPECT_EQ(AdvertDevice::Calls()[0], "SetTestDeviceIds 4F29A6F835F0106ABA3FB5EC18FD7285");
  EXPECT_EQ(AdvertDevice::Calls()[1], "Initialize");
  EXPECT_EQ(AdvertDevice::testDeviceIds(), (std::vector<std::string>{"4F29A6F835F0106ABA3FB5EC18FD7285"}));
}

TEST_F(LiveManager, ClosingWithoutTheRewardRaisesNothingAndLoadsTheNext) {
  UseSettings(R"({"advertShow": "skip"})");
  GoogleAdMobManager* m = Init();
  int rewards = 0;
  m->OnADComplete.AddListener([&](EADSDKType, const std::string&) { ++rewards; });
  // Counted after Init, whose own rewarded advert is already in the number, so the extra one below
  // was created after the close.
  const int created = Count("Create Rewarded");
  m->ShowRewardedAd();
  Step(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Count("Create Rewarded"), created + 1);
  EXPECT_TRUE(AdvertDevice::IsLoaded(m->rewardedAd));
}

TEST_F(LiveManager, AnInterstitialShowsOnlyOnceLoadedAndFailedLoadsAreNotRetried) {
  UseSettings(R"({"advertLoad": "fail"})");
  GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
  int failed = 0;
  // Subscribed before InitGAD, so that a failure of the loads it starts is not missed.
  m->OnAdFailedToLoadEvent.AddListener([&] { ++failed; });
  LogCapture log;
  m->InitGAD(AdvertUnitIds{"r", "i", "b", false});
  // No frame has passed yet, so nothing is loaded and the call makes no Show on the device.
  m->ShowInterstitialAd();
  Step(3);
  EXPECT_EQ(Count("Show"), 0);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.Contains("广告加载失败No fill"));
  // The two loads are those InitGAD made; a retry would raise the number.
  EXPECT_EQ(Count("Load"), 2) << "no retry";
  m->ShowInterstitialAd();
  EXPECT_EQ(Count("Show"), 0);
}

TEST_F(LiveManager, ThePlaceholderPanelCountsDownAndRewardsOnlyAWatchedAdvert) {
  AdvertPanel::presentHeadless = true;
  AdvertPanel* panel = GameObject::Create("Panel")->AddComponent<AdvertPanel>();
  MobileSettings::Current().advertSeconds = 3.0f;
  GoogleAdMobManager* m = Init();
  int rewards = 0;
  m->OnADComplete.AddListener([&](EADSDKType, const std::string&) { ++rewards; });
  m->ShowRewardedAd();
  ASSERT_TRUE(panel->showing());
  // 60 frames of 0.02 s make 1.2 s of the 3 s advert, so a close now does not count as watched.
  Step(60, 0.02f);
  EXPECT_EQ(rewards, 0) << "the panel waits for the player";
  panel->Close();  // 1.2 s in: closed early
  EXPECT_FALSE(panel->showing());
  EXPECT_EQ(rewards, 0);
  // Gives the next rewarded advert time to load after the close.
  Step(2);
  m->ShowRewardedAd();
  ASSERT_TRUE(panel->showing());
  Time::SetTimeScale(0.0f);  // offers pause the game; the countdown runs on real time
  // 160 frames make 3.2 s, past the advert's 3 s, and remaining stops at 0 instead of going below.
  Step(160, 0.02f);
  EXPECT_FLOAT_EQ(panel->remaining(), 0.0f);
  // The reward comes out of Close itself, with no frame stepped before it is counted.
  panel->Close();
  EXPECT_EQ(rewards, 1);
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace fp
