/*
 * Turns advert type codes and styles into readable names for text such as log lines. Both
 * functions answer for values they do not know, so callers need no check first.
 */
#include "ads/ad_types.h"

#include <map>

namespace fp {

// The table is built on the first call and kept. Code 405 gives "CSJNewInterstitial"; 999 has no
// entry and gives "999".
std::string ADTypeName(int type) {
  static const std::map<int, const char*> names = {
      {-1, "None"}, {101, "GADReward"}, {102, "GADInterstitial"}, {103, "GADBanner"}, {201, "LGReward"},
      {202, "LGFullscreen"}, {301, "FBReward"}, {302, "FBInterstitial"}, {303, "FBBanner"}, {401, "CSJReward"},
      {402, "CSJFullscreen"}, {403, "CSJBanner"}, {404, "CSJInterstitial"}, {405, "CSJNewInterstitial"},
      {501, "ADUnionInter"}, {502, "ADUnionVideo"}, {503, "ADUnionBanner"}, {601, "IronSourceInterstitial"},
      {602, "IronSourceVideo"}, {701, "GDTReward"}, {702, "GDTInter"}, {703, "GDTBanner"}, {704, "GDTFullScreen"},
      {801, "MetaAdInter"}, {802, "MetaAdVideo"}, {803, "MetaAdBanner"}, {804, "MetaAdFull"}, {901, "KSReward"},
      {902, "KSInterstitial"}, {903, "KSFullScreen"}};
  auto it = names.find(type);
  return it == names.end() ? std::to_string(type) : it->second;
}

const char* ADStyleName(EADStyle style) {
  switch (style) {
    case EADStyle::None: return "None";
    case EADStyle::Banner: return "Banner";
    case EADStyle::Interstitial: return "Interstitial";
    case EADStyle::RewardVideo: return "RewardVideo";
    case EADStyle::FullScreenVideo: return "FullScreenVideo";
  }
  // Reached only by a number cast to EADStyle that matches no enumerator.
  return "None";
}

}  // namespace fp
