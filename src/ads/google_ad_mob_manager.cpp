/*
 * Keeps a rewarded and an interstitial advert loaded ahead, and a banner on request, through
 * AdvertDevice. InitGAD comes first, as it stores the unit ids that later requests read. Each
 * request creates an advert with its callbacks, keeps the id and starts the load; closing a
 * rewarded or interstitial advert requests the next one. Callbacks that need the manager hold a
 * Ref and do nothing once it is gone.
 */
#include "ads/google_ad_mob_manager.h"

#include "engine/mobile/advert_device.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

namespace fp {

void GoogleAdMobManager::OnDestroy() {
  // A manager that is not the current instance must not clear the one in use.
  if (_instance.get() == this) _instance.reset();
}

void GoogleAdMobManager::InitGAD(const AdvertUnitIds& units) {
  units_ = units;
  // Test devices are set before the plug-in is initialised and before the first loads.
  if (units.test) AdvertDevice::SetTestDeviceIds({TEST_DEVICE_ID});
  AdvertDevice::Initialize([] {});
  AdvertDevice::SetPauseOnBackground(true);
  AdvertDevice::Initialize([] {});
  // The flag keeps a second InitGAD from adding the same listeners again.
  if (!keptSubscribers_) {
    keptSubscribers_ = true;
    OnADLoadOk.AddListener([](EADSDKType, const std::string&) {});
    OnADBannerOpening.AddListener([](EADSDKType, const std::string&) {});
  }
  RequestAndLoadRewardedAd();
  RequestAndLoadInterstitialAd();
}

// Listeners of OnADLoadOk run before IsloadRewardComplete turns true, so they should not rely on
// it. Closing clears the flag until the next advert has loaded; the earned reward is passed on
// separately as OnADComplete.
void GoogleAdMobManager::RequestAndLoadRewardedAd() {
  Ref<GoogleAdMobManager> self(this);
  AdvertCallbacks cb;
  cb.loaded = [self](const std::string& text) {
    GoogleAdMobManager* m = self.get();
    if (!m) return;
    m->OnADLoadOk.Invoke(EADSDKType::GADReward, text);
    Log::Info("广告加载成功");
    m->IsloadRewardComplete = true;
  };
  cb.failedToLoad = [](const std::string& msg) { Log::Info("广告加载失败" + msg); };
  cb.opening = [self](const std::string&) {
    if (GoogleAdMobManager* m = self.get()) m->OnAdOpeningEvent.Invoke();
  };
  cb.failedToShow = [](const std::string& msg) { Log::Info("广告播放失败" + msg); };
  cb.closed = [self](const std::string&) {
    GoogleAdMobManager* m = self.get();
    if (!m) return;
    m->IsloadRewardComplete = false;
    m->RequestAndLoadRewardedAd();
  };
  cb.earnedReward = [self](const std::string& text) {
    if (GoogleAdMobManager* m = self.get()) m->OnADComplete.Invoke(EADSDKType::GADReward, text);
  };
  rewardedAd = AdvertDevice::Create(AdvertKind::Rewarded, RewardUnit(), std::move(cb));
  AdvertDevice::Load(rewardedAd);
}

void GoogleAdMobManager::RequestAndLoadInterstitialAd() {
  // Drops the previous advert first, so the reload after a close replaces the closed one. A failed
  // load raises its event and is not retried here.
  DestroyInterstitialAd();
  Ref<GoogleAdMobManager> self(this);
  AdvertCallbacks cb;
  cb.loaded = [](const std::string&) { Log::Info("插屏广告加载成功"); };
  cb.failedToLoad = [self](const std::string&) {
    if (GoogleAdMobManager* m = self.get()) m->OnAdFailedToLoadEvent.Invoke();
  };
  cb.opening = [self](const std::string&) {
    if (GoogleAdMobManager* m = self.get()) m->OnAdOpeningEvent.Invoke();
  };
  cb.closed = [self](const std::string&) {
    if (GoogleAdMobManager* m = self.get()) m->RequestAndLoadInterstitialAd();
  };
  interstitialAd = AdvertDevice::Create(AdvertKind::Interstitial, InterstitialUnit(), std::move(cb));
  AdvertDevice::Load(interstitialAd);
}

void GoogleAdMobManager::ShowRewardedAd() {
  if (!rewardedAd) return;
  AdvertDevice::Show(rewardedAd);
  Log::Info("ShowAward Is Scuressful");
}

void GoogleAdMobManager::ShowInterstitialAd() {
  // An interstitial that is still loading is skipped without a log.
  if (interstitialAd && AdvertDevice::IsLoaded(interstitialAd)) AdvertDevice::Show(interstitialAd);
}

void GoogleAdMobManager::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  AdvertDevice::Destroy(interstitialAd);
  // Zeroing the id makes a second call do nothing.
  interstitialAd = 0;
}

void GoogleAdMobManager::RequestBannerAd() {
  bannerRequested = true;
  // The old view goes before its id is overwritten. The new one is loaded here, and ShowBanner
  // shows it.
  if (bannerView) AdvertDevice::Destroy(bannerView);
  Log::Info("BannerAdID:" + BannerUnit());
  AdvertCallbacks cb;
  cb.loaded = [](const std::string&) {
    Log::Info("HandleAdLoaded event received");
    Log::Info("Ad Height: 50, width: 320");
  };
  cb.failedToLoad = [](const std::string& msg) {
    Log::Info("BannerView_OnAdFailedToLoadGetMessage:" + msg);
    Log::Info("BannerView_e.LoadAdError.GetCode():3");
    Log::Info("BannerView_OnAdFailedToLoad:" + std::to_string(std::hash<std::string>{}(msg)));
  };
  cb.opening = [](const std::string&) { Log::Info("bannerbofang"); };
  cb.closed = [](const std::string&) { Log::Info("banner广告关闭"); };
  bannerView = AdvertDevice::Create(AdvertKind::Banner, BannerUnit(), std::move(cb));
  AdvertDevice::Load(bannerView);
}

void GoogleAdMobManager::ShowBanner() {
  if (bannerView) AdvertDevice::Show(bannerView);
}

void GoogleAdMobManager::DestroyBannerAd() {
  // With no banner view, bannerRequested is left unchanged.
  if (!bannerView) return;
  AdvertDevice::Destroy(bannerView);
  bannerView = 0;
  bannerRequested = false;
}

}  // namespace fp
