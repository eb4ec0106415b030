#pragma once
// The advert manager through which this edition shows its rewarded and interstitial adverts: one
// rewarded advert, one interstitial and one banner of the advert plug-in (engine/mobile/
// advert_device.h), each loaded ahead and reloaded after use. It raises OnADLoadOk and
// OnADComplete with the type GADReward; its other events can be subscribed to and are never
// raised. One manager for the whole run.
#include <string>

#include "ads/ad_types.h"
#include "core/singleton_behavior.h"
#include "engine/object/component.h"
#include "engine/object/event.h"

namespace fp {

// The advert unit ids of the three styles and the switch to the plug-in's test units.
struct AdvertUnitIds {
  std::string reward;
  std::string interstitial;
  std::string banner;
  bool test = false;
};

class GoogleAdMobManager : public SingletonBehavior<GoogleAdMobManager> {
 public:
  static constexpr const char* TEST_REWARD_UNIT = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* TEST_INTERSTITIAL_UNIT = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* TEST_BANNER_UNIT = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* TEST_DEVICE_ID = "4F7A9C2E81D05B36A9E4C7F10B28D653";

  using ADEvent = Event<EADSDKType, std::string>;
  ADEvent OnADLoadOk, OnADLoadFail, OnADShow, OnADClose, OnADComplete, OnADClicked, OnADSkiped, OnADBannerOpening,
      OnADBannerClose;
  // Listeners set on the component (invoked as the plug-in reports).
  Event<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent, OnUserEarnedRewardEvent,
      OnAdClosedEvent, OnAdLeavingApplicationEvent;

  int rewardedAd = 0;      // the plug-in's advert object ids; 0 is none
  int interstitialAd = 0;
  int bannerView = 0;
  bool bannerRequested = false;
  bool IsloadRewardComplete = false;

  // The one manager is made on first use (GetInstance: a scene object kept across scene loads).
  static bool Exists() { return _instance.get() != nullptr; }

  // Initialises the plug-in with these unit ids and loads the first rewarded and interstitial adverts.
  void InitGAD(const AdvertUnitIds& units);
  void RequestAndLoadRewardedAd();
  void RequestAndLoadInterstitialAd();
  void ShowRewardedAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestBannerAd();
  void ShowBanner();
  void DestroyBannerAd();

  // The unit id in use for a style (the test unit when the test switch is on).
  std::string RewardUnit() const { return units_.test ? TEST_REWARD_UNIT : units_.reward; }
  std::string InterstitialUnit() const { return units_.test ? TEST_INTERSTITIAL_UNIT : units_.interstitial; }
  std::string BannerUnit() const { return units_.test ? TEST_BANNER_UNIT : units_.banner; }

  void OnDestroy() override;

 private:
  AdvertUnitIds units_;
  bool keptSubscribers_ = false;
};

}  // namespace fp
