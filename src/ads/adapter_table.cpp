/*
 * Builds the adapter rows in code and answers lookups on them. The small message functions supply
 * rule lists shared by adapters of one network, BuildTable joins them with the bridge method
 * names, and AdapterRecords keeps the finished table for the whole process. Both finders scan that
 * table and hand out pointers into it, so rows must not be added, moved or removed after the first
 * use. The bridge class is not stored in a row; it follows from the row's network through
 * BridgeClassOf.
 */
#include "ads/adapter_record.h"

namespace fp {

namespace {

using E = MessageEffect;
using L = LoadArgs;
using S = ShowKind;
using T = EADSDKType;
using Y = EADStyle;
using N = AdNetwork;
// In the rows below, TXT as event text means the event carries whatever text arrived with the
// message instead of a fixed string.
constexpr const char* TXT = MESSAGE_TEXT;

// Shared by the four GDT rows. Closing raises the event without a reward request, even after a
// completion has set the flag.
std::vector<MessageRule> Gdt(bool reward) {
  std::vector<MessageRule> r{
      {"OnADShow", E::Show, ""},
      {"OnADClose", E::CloseNoRequest, "ADVIDEO_CLOSE"},
      {"OnADComplete", E::Complete, ""},
      {"OnADLoadFail", E::LoadFailed, TXT, true},
      {"OnADLoadOk", E::LoadOk, "ADVIDEO_LOAD_SUCCESS"},
      {"OnADClicked", E::Log},
  };
  // Only the reward advert accepts a skip message; for the other GDT adapters it is not in the
  // list and so is ignored.
  if (reward) r.push_back({"OnADSkip", E::Skipped, ""});
  return r;
}

std::vector<MessageRule> Ks() {
  // Unlike the GDT rules, a load failure is raised whether or not failures are being reported, and
  // completion leaves the completion flag alone.
  return {
      {"OnADLoadOk", E::LoadOk, ""},          {"OnADLoadFail", E::LoadFailedAlways, TXT, true},
      {"OnADShow", E::Show, ""},              {"OnADClicked", E::Clicked, ""},
      {"OnADSkip", E::Skipped, ""},           {"OnADComplete", E::CompleteNoFlag, ""},
      {"OnADClose", E::CloseNoRequest, "ADVIDEO_CLOSE"},
  };
}

std::vector<MessageRule> Lg() {
  // A skip has the same effect as a completion: it sets the flag, so the close that follows hands
  // over a reward request.
  return {
      {"OnADShow", E::Show, "ADVIDEO_SHOW"},           {"OnADClose", E::Close, "ADVIDEO_CLOSE"},
      {"OnADComplete", E::Complete, "ADVideoComplete"}, {"OnADSkiped", E::Complete, "ADVideoComplete"},
      {"OnADLoadFail", E::LoadFailed, "ADVideoLoadFail"}, {"OnADLoadOk", E::LoadOk, "ADVIDEO_LOAD_SUCCESS"},
      {"OnADClicked", E::Log},
  };
}

// The adapters without a bridge: FB and GAD.
std::vector<MessageRule> Plain(MessageEffect loadOk, bool gadBanner, bool videoSkip) {
  // The callers vary three things: what a finished load does, how a failure reads, and whether a
  // video skip is accepted. With gadBanner set, a failure that arrives with the text "timeout"
  // raises "ADVIDEO_LOAD_FAIL:timeout"; otherwise the event text is the fixed "ADVideoLoadFail".
  // Both forms log the message's text when debugging.
  std::vector<MessageRule> r{
      {"OnADShow", E::Show, "ADVIDEO_SHOW"},
      {"OnADClose", E::Close, "ADVIDEO_CLOSE"},
      {"OnADComplete", E::Complete, "ADVideoComplete"},
      gadBanner ? MessageRule{"OnADLoadFail", E::LoadFailed, "ADVIDEO_LOAD_FAIL:", true, true}
                : MessageRule{"OnADLoadFail", E::LoadFailed, "ADVideoLoadFail", true},
      {"OnADLoadOk", loadOk, "ADVIDEO_LOAD_SUCCESS"},
      {"OnADClicked", E::Log},
  };
  if (videoSkip) r.push_back({"OnADVideoSkiped", E::Complete, "ADVideoComplete"});
  return r;
}

std::vector<AdapterRecord> BuildTable() {
  // Rows are filled by position, so the values must follow the field order of AdapterRecord, and
  // fields left off the end keep their defaults. Inserting a field in the middle of the struct
  // would shift the values of these rows.
  std::vector<AdapterRecord> t;
  // CSJ
  {
    // The last two values are the close method, absent here, and failuresPass: a failing load or
    // show reaches the caller instead of the log.
    AdapterRecord a{"CSJRewardADMgr", T::CSJReward, Y::RewardVideo, N::CSJ, "塘畔角逐", "loadAd", L::Pos2User,
                  "showAd", S::Result, "hasCachedFinished", nullptr, true};
    // Two different skips arrive here. TTADVideoSkip counts as a completion, so when
    // TTADVideoClose follows, OnADComplete, OnADClose and a reward request come in that order;
    // TTnSkippedVideo raises OnADSkiped and leaves the flag alone.
    a.messages = {
        {"TTADVideoShow", E::Show, "ADVIDEO_SHOW"},         {"TTADVideoClose", E::Close, "ADVIDEO_CLOSE"},
        {"TTADVideoComplete", E::Complete, "ADVideoComplete"}, {"TTADVideoSkip", E::Complete, "ADVideoComplete"},
        {"TTADLoadFail", E::LoadFailed, "ADVideoLoadFail"}, {"TTnSkippedVideo", E::Skipped, "TTnSkipped"},
        {"TTADLoadOk", E::Log},                             {"TTADClicked", E::Log},
    };
    t.push_back(a);
  }
  {
    AdapterRecord a{"CSJFullscreenADMgr", T::CSJFullscreen, Y::FullScreenVideo, N::CSJ, "烽原演训", "loadFullScreenAd",
                  L::Pos2, "showFullScreenAd", S::ResultLogged, "hasFullScreenCachedFinished", nullptr, true};
    // TTnSkippedVideo is spelled as in the reward row. That causes no clash, since each adapter
    // looks only in its own list.
    a.messages = {
        {"TTFullADVideoShow", E::Show, "ADVIDEO_SHOW"},         {"TTFullADVideoClose", E::Close, "ADVIDEO_CLOSE"},
        {"TTFullADVideoComplete", E::Complete, "ADVideoComplete"}, {"TTFullADVideoSkip", E::Complete, "ADVideoComplete"},
        {"TTFullADLoadFail", E::LoadFailed, "ADVideoLoadFail"}, {"TTnSkippedVideo", E::Skipped, "TTnSkipped"},
        {"TTFullADLoadOk", E::Log},                             {"TTFullADVideoClicked", E::Log},
    };
    t.push_back(a);
  }
  {
    // Stops at the close method, so failuresPass stays false and bridge failures are logged. Only
    // this row and the GDT banner name a close method.
    AdapterRecord a{"CSJBannerADMgr", T::CSJBanner, Y::Banner, N::CSJ, "烽原演训", "loadBanner", L::Pos,
                  "showBanner", S::BaseFirstTrue, "hasBannerCachedFinished", "closeBanner"};
    a.messages = {
        {"OnADShow", E::Show, ""},
        {"OnADClose", E::CloseNoRequest, "ADVIDEO_CLOSE"},
        {"OnADComplete", E::Complete, ""},
        {"OnADLoadFail", E::LoadFailed, TXT, true},
        {"OnADLoadOk", E::LoadOk, "ADVIDEO_LOAD_SUCCESS"},
        {"OnADClicked", E::Log},
    };
    t.push_back(a);
  }
  {
    // The one row whose show clears the completion flag first and still answers with the bridge's
    // boolean.
    AdapterRecord a{"CSJInterstitialADMgr", T::CSJInterstitial, Y::Interstitial, N::CSJ, "烽原演训", "loadInteraction",
                  L::Pos, "showInteractionAd", S::BaseFirstResult, "hasInteractionFinished"};
    // Prefixed and plain names are mixed here, and each must match the Java message exactly or it
    // is ignored. Close makes no reward request, although a completion sets the flag.
    a.messages = {
        {"TTInterADVideoShow", E::Show, ""},
        {"OnADClose", E::CloseNoRequest, "ADVIDEO_CLOSE"},
        {"TTInterADVideoComplete", E::Complete, "ADVideoComplete"},
        {"TTInterADLoadFail", E::LoadFailed, "ADVideoLoadFail"},
        {"OnADLoadOk", E::LoadOk, "ADVIDEO_LOAD_SUCCESS"},
        {"TTInterADVideoClicked", E::Log},
    };
    t.push_back(a);
  }
  {
    // Separate from CSJInterstitial in type, bridge methods and message names, though both have
    // the Interstitial style; a caller choosing by style alone could not tell them apart.
    AdapterRecord a{"CSJNewInterstitialADMgr", T::CSJNewInterstitial, Y::Interstitial, N::CSJ, "烽原演训",
                  "loadNewInteraction", L::Pos2, "showNewInteractionAd", S::ResultLogged,
                  "hasNewInteractionCachedFinished", nullptr, true};
    a.messages = {
        {"TTNewInterADVideoShow", E::Show, "ADVIDEO_SHOW"},
        {"TTNewInterADVideoClose", E::Close, "ADVIDEO_CLOSE"},
        {"TTNewInterADVideoComplete", E::Complete, "ADVideoComplete"},
        {"TTNewInterADVideoSkip", E::Complete, "ADVideoComplete"},
        {"TTNewInterADLoadFail", E::LoadFailed, "ADVideoLoadFail"},
        {"TTNewInterADLoadOk", E::Log},
        {"TTNewInterADVideoClicked", E::Log},
    };
    t.push_back(a);
  }
  // GDT
  t.push_back({"GDTRewardADMgr", T::GDTReward, Y::RewardVideo, N::GDT, "TEST", "loadRewardAd", L::PosUser, "showRewardAd",
               S::BaseFirstTrue, "hasCachedFinished", nullptr, false, Gdt(true)});
  t.push_back({"GDTInterADMgr", T::GDTInter, Y::Interstitial, N::GDT, "TEST", "loadInter", L::Pos, "showInter",
               S::BaseFirstTrue, "hasInterCachedFinished", nullptr, false, Gdt(false)});
  t.push_back({"GDTBannerADMgr", T::GDTBanner, Y::Banner, N::GDT, "TEST", "loadBanner", L::Pos, "showBanner",
               S::BaseFirstTrue, "hasBannerCachedFinished", "closeBanner", false, Gdt(false)});
  // Calls the same load, show and cache methods as GDTInter; in the table the two rows differ only
  // in class name, type and style.
  t.push_back({"GDTFullScreenADMgr", T::GDTFullScreen, Y::FullScreenVideo, N::GDT, "TEST", "loadInter", L::Pos,
               "showInter", S::BaseFirstTrue, "hasInterCachedFinished", nullptr, false, Gdt(false)});
  // KS: the show call loads and shows at once; loads make no call.
  t.push_back({"KSRewardADMgr", T::KSReward, Y::RewardVideo, N::KS, nullptr, nullptr, L::None, "LoadRewardAd",
               S::BaseFirstTrue, "hasCachedFinished", nullptr, false, Ks()});
  // The null load method and LoadArgs::None make a load request call nothing. The show method is
  // therefore the one that starts with "Load", and the three KS rows share one cache method.
  t.push_back({"KSInterstitialADMgr", T::KSInterstitial, Y::Interstitial, N::KS, nullptr, nullptr, L::None,
               "LoadInterAd", S::BaseFirstTrue, "hasCachedFinished", nullptr, false, Ks()});
  t.push_back({"KSFullScreenADMgr", T::KSFullScreen, Y::FullScreenVideo, N::KS, nullptr, nullptr, L::None,
               "LoadFullScreen", S::BaseFirstTrue, "hasCachedFinished", nullptr, false, Ks()});
  // LG
  t.push_back({"LGRewardADMgr", T::LGReward, Y::RewardVideo, N::LG, "塘畔角逐", "loadVideoAd", L::Pos2User,
               "showVideoAd", S::Result, "hasVideoCachedFinished", nullptr, true, Lg()});
  // Shares its message rules with the LG reward row but takes two position arguments and no user.
  t.push_back({"LGFullscreenADMgr", T::LGFullscreen, Y::FullScreenVideo, N::LG, "塘畔角逐", "loadFullScreenAd",
               L::Pos2, "showFullScreenAd", S::Result, "hasFullScreenCachedFinished", nullptr, true, Lg()});
  // MetaAd
  {
    // A Guarded show decides from the cache whether to show or load, so the row needs a cache
    // method as well as a load and a show method. The null is the third bind argument, which this
    // network does not take.
    AdapterRecord a{"MetaAdInterstitialMgr", T::MetaAdInter, Y::Interstitial, N::MetaAd, nullptr, "adLoadInterstitialAd",
                  L::Pos, "adShowInterstitialAd", S::Guarded, "hasInterstitialAdCachedFinished"};
    // No rule here completes the advert, so no message sets the completion flag before a close.
    // The banner and full-screen rows of this network are the same in that respect.
    a.messages = {
        {"MetaInterstitialAdInitResult", E::LogInitFailed},
        {"MetaAdInterstitialLoaded", E::Log},
        {"MetaAdInterstitialAdClick", E::Log},
        {"MetaAdInterstitialAdShow", E::Show, "ADVIDEO_SHOW"},
        {"MetaAdInterstitialAdClosed", E::Close, "ADVIDEO_CLOSE"},
        {"MetaAdInterstitialAdFailed", E::LoadFailed, "ADInterstitialLoadFail"},
    };
    t.push_back(a);
  }
  {
    AdapterRecord a{"MetaAdVideoADMgr", T::MetaAdVideo, Y::RewardVideo, N::MetaAd, nullptr, "adLoadVideoAd", L::Pos,
                  "adShowVideoAd", S::Guarded, "hasVideoAdCachedFinished"};
    // Of the MetaAd rows, only this one has a Complete rule, so a completed video can lead to a
    // reward request on close. A failed show is listed with no effect and raises no event.
    a.messages = {
        {"MetaAdInitResult", E::LogErrorDebug},
        {"MetaAdVideoAdLoaded", E::Log},
        {"MetaAdVideoAdShow", E::Show, "ADVIDEO_SHOW"},
        {"MetaAdVideoAdClick", E::Log},
        {"MetaAdVideoAdClosed", E::Close, "ADVIDEO_CLOSE"},
        {"MetaAdVideoAdComplete", E::Complete, "ADVideoComplete"},
        {"MetaAdVideoAdShowFail", E::Nothing},
        {"MetaAdVideoAdFailed", E::LoadFailed, "ADVideoLoadFail"},
    };
    t.push_back(a);
  }
  {
    AdapterRecord a{"MetaAdBannerMgr", T::MetaAdBanner, Y::Banner, N::MetaAd, nullptr, "adLoadBannerAd", L::Pos,
                  "adShowBannerAd", S::Guarded, "hasBannerCachedFinished"};
    a.messages = {
        {"MetaBannerAdInitResult", E::LogInitFailed},
        {"MetaAdBannerLoaded", E::Log},
        {"MetaAdBannerAdClick", E::Log},
        {"MetaAdBannerAdShow", E::Show, "ADVIDEO_SHOW"},
        {"MetaAdBannerAdClosed", E::Close, "ADVIDEO_CLOSE"},
        {"MetaAdBannerAdFailed", E::LoadFailed, "ADBannerLoadFail"},
    };
    t.push_back(a);
  }
  {
    AdapterRecord a{"MetaAdFullscreenMgr", T::MetaAdFull, Y::FullScreenVideo, N::MetaAd, nullptr, "adLoadFullAd", L::Pos,
                  "adShowFullAd", S::Guarded, "hasFullAdCachedFinished"};
    // The skip raises OnADSkiped and does not count as a completion, unlike the skip messages of
    // the CSJ full-screen row.
    a.messages = {
        {"MetaFullAdInitResult", E::LogInitFailed},
        {"MetaAdFullAdLoaded", E::Log},
        {"MetaAdFullAdClick", E::Log},
        {"MetaAdFullAdShow", E::Show, "ADVIDEO_SHOW"},
        {"MetaAdFullAdClosed", E::Close, "ADVIDEO_CLOSE"},
        {"MetaAdFullAdSkip", E::Skipped, "ADVIDEO_SKIP"},
        {"MetaAdFullAdFailed", E::LoadFailed, "ADVideoLoadFail"},
    };
    t.push_back(a);
  }
  // ADUnion
  {
    // The style is FullScreenVideo although the type is ADUnionInter, so take the style from the
    // row and not from the name. The load and show methods are spelled as in the MetaAd
    // interstitial row; the network's bridge class keeps the calls apart.
    AdapterRecord a{"ADUnionInterstitialADMgr", T::ADUnionInter, Y::FullScreenVideo, N::ADUnion, nullptr,
                  "adLoadInterstitialAd", L::Pos, "adShowInterstitialAd", S::Guarded, "hasInterstitialCachedFinished"};
    // The init result is logged as an error in every case here, while the video row logs the same
    // message only when debugging.
    a.messages = {
        {"AdUnionInitResult", E::LogError},
        {"AdInterstitialLoaded", E::Log},
        {"AdInterstitialClick", E::Log},
        {"AdInterstitialShow", E::Show, "ADVIDEO_SHOW"},
        {"AdInterstitialClosed", E::Close, "ADVIDEO_CLOSE"},
        {"AdInterstitialComplete", E::Complete, "ADVideoComplete"},
        {"AdInterstitialShowFail", E::Nothing},
        {"AdInterstitialLoadFailed", E::LoadFailed, "ADVideoLoadFail"},
    };
    t.push_back(a);
  }
  {
    AdapterRecord a{"ADUnionVideoADMgr", T::ADUnionVideo, Y::RewardVideo, N::ADUnion, nullptr, "adLoadVideoAd", L::Pos,
                  "adShowVideoAd", S::Guarded, "hasVideoAdCachedFinished"};
    a.messages = {
        {"AdUnionInitResult", E::LogErrorDebug},
        {"AdUnionVideoAdLoaded", E::Log},
        {"AdUnionVideoAdClick", E::Log},
        {"AdUnionVideoAdShow", E::Show, "ADVIDEO_SHOW"},
        {"AdUnionVideoAdClosed", E::Close, "ADVIDEO_CLOSE"},
        {"AdUnionVideoAdComplete", E::Complete, "ADVideoComplete"},
        {"AdUnionVideoAdShowFail", E::Nothing},
        {"AdUnionVideoAdFailed", E::LoadFailed, "ADVideoLoadFail"},
    };
    t.push_back(a);
  }
  {
    // Unlike the other two ADUnion rows, the show does not check the cache first: it clears the
    // completion flag, calls the bridge and answers true.
    AdapterRecord a{"ADUnionBannerADMgr", T::ADUnionBanner, Y::Banner, N::ADUnion, nullptr, "adLoadBanner", L::Pos,
                  "adShowBanner", S::BaseFirstTrue, "hasBannerCachedFinished"};
    // A close is only written to the debug log, so listeners of OnADClose hear nothing from this
    // banner and no reward request is made.
    a.messages = {
        {"OnADShow", E::Show, "ADVIDEO_SHOW"},
        {"OnADClose", E::Log},
        {"OnADComplete", E::Complete, "ADVideoComplete"},
        {"OnADLoadFail", E::LoadFailed, "ADVideoLoadFail", true},
        {"OnADLoadOk", E::LoadOk, "ADVIDEO_LOAD_SUCCESS"},
        {"OnADClicked", E::Log},
    };
    t.push_back(a);
  }
  // Without a bridge.
  t.push_back({"FBReward", T::FBReward, Y::RewardVideo, N::FB});
  // These rows end at the network, leaving every method name null, so their rules are set
  // afterwards through back(), which must directly follow its own push_back.
  t.back().messages = Plain(E::Log, false, false);
  t.push_back({"FBInterstitial", T::FBInterstitial, Y::FullScreenVideo, N::FB});
  t.back().messages = Plain(E::LoadOk, false, false);
  t.push_back({"FBBanner", T::FBBanner, Y::Banner, N::FB});
  t.back().messages = Plain(E::SetLoadedLoadOk, false, false);
  t.push_back({"GADReward", T::GADReward, Y::RewardVideo, N::GAD});
  // The last argument adds OnADVideoSkiped, which completes the advert just as OnADComplete does.
  t.back().messages = Plain(E::SetLoadedLoadOk, false, true);
  t.push_back({"GADInterstitial", T::GADInterstitial, Y::FullScreenVideo, N::GAD});
  // A finished load marks the advert loaded but raises no OnADLoadOk, unlike the other two GAD
  // rows.
  t.back().messages = Plain(E::SetLoaded, false, true);
  t.push_back({"GADBanner", T::GADBanner, Y::Banner, N::GAD});
  t.back().messages = Plain(E::SetLoadedLoadOk, true, false);
  t.push_back({"IronSourceInterstitialADMgr", T::IronSourceInterstitial, Y::FullScreenVideo, N::IronSource});
  // A successful show is what counts as completion here, so the flag is already set when the close
  // message arrives after it.
  t.back().messages = {
      {"onInterstitialAdOpened", E::Show, "ADVIDEO_SHOW"},
      {"onInterstitialAdClosed", E::Close, "ADVIDEO_CLOSE"},
      {"onInterstitialAdShowSucceeded", E::Complete, "ADVideoComplete"},
      {"onInterstitialAdLoadFailed", E::LoadFailed, "ADVideoLoadFail", true},
      {"onInterstitialAdReady", E::Log},
      {"onInterstitialAdClicked", E::Log},
  };
  t.push_back({"IronSourceVideoADMgr", T::IronSourceVideo, Y::RewardVideo, N::IronSource});
  // Completion comes from the rewarded message, not from the show. A failed show is only written
  // to the debug log.
  t.back().messages = {
      {"onRewardedVideoAdOpened", E::Show, "ADVIDEO_SHOW"},
      {"onRewardedVideoAdClosed", E::Close, "ADVIDEO_CLOSE"},
      {"onRewardedVideoAdRewarded", E::Complete, "ADVideoComplete"},
      {"onRewardedVideoAdShowFailed", E::Log},
      {"onRewardedVideoAdLoaded", E::Log},
      {"onRewardedVideoAdClicked", E::Log},
  };
  return t;
}

}  // namespace

const std::vector<AdapterRecord>& AdapterRecords() {
  // Built on the first call, which C++ guarantees happens once even with several threads; later
  // calls return the same vector, so pointers into it stay valid.
  static const std::vector<AdapterRecord> table = BuildTable();
  return table;
}

const AdapterRecord* FindAdapterRecord(std::string_view className) {
  // A plain scan of 29 rows that compares text, not addresses. The match is exact, including case,
  // and the first hit wins.
  for (const AdapterRecord& s : AdapterRecords())
    if (className == s.className) return &s;
  return nullptr;
}

const AdapterRecord* FindAdapterRecord(EADSDKType type) {
  // Each code from 101 to 903 in EADSDKType has exactly one row, so the first match is the only
  // one. None has no row and gives null.
  for (const AdapterRecord& s : AdapterRecords())
    if (s.type == type) return &s;
  return nullptr;
}

const char* BridgeClassOf(AdNetwork network) {
  switch (network) {
    case AdNetwork::CSJ: return "com.qvz.csjsdk.CSJAdBridge";
    case AdNetwork::GDT: return "com.brin.gdtsdkbridge.GDTADBridge";
    case AdNetwork::KS: return "com.qvz.kssdk.KSADBridge";
    case AdNetwork::LG: return "com.pondrun.lgsdkbridge.LGSdkBridge";
    case AdNetwork::MetaAd: return "com.qvz.metaad.MetaAdBridge";
    case AdNetwork::ADUnion: return "com.qvz.adunion.AdUnionBridge";
    // FB, GAD and IronSource end here. A new network with a bridge needs its own case, or it is
    // treated as having none.
    default: return "";
  }
}

}  // namespace fp
