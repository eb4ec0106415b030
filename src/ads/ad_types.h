#pragma once
// The advert styles and advert type codes. A type code's hundreds digit names the network, the
// rest the slot within it; each code is served by exactly one adapter class.
#include <string>

namespace fp {

enum class EADStyle : int { None = -1, Banner = 0, Interstitial = 1, RewardVideo = 2, FullScreenVideo = 3 };

enum class EADSDKType : int {
  None = -1,
  GADReward = 101,
  GADInterstitial = 102,
  GADBanner = 103,
  LGReward = 201,
  LGFullscreen = 202,
  FBReward = 301,
  FBInterstitial = 302,
  FBBanner = 303,
  CSJReward = 401,
  CSJFullscreen = 402,
  CSJBanner = 403,
  CSJInterstitial = 404,
  CSJNewInterstitial = 405,
  ADUnionInter = 501,
  ADUnionVideo = 502,
  ADUnionBanner = 503,
  IronSourceInterstitial = 601,
  IronSourceVideo = 602,
  GDTReward = 701,
  GDTInter = 702,
  GDTBanner = 703,
  GDTFullScreen = 704,
  MetaAdInter = 801,
  MetaAdVideo = 802,
  MetaAdBanner = 803,
  MetaAdFull = 804,
  KSReward = 901,
  KSInterstitial = 902,
  KSFullScreen = 903,
};

// The enumeration name of a type code ("CSJReward"); the number as text for an unknown code.
std::string ADTypeName(int type);
inline std::string ADTypeName(EADSDKType type) { return ADTypeName(static_cast<int>(type)); }
const char* ADStyleName(EADStyle style);

}  // namespace fp
