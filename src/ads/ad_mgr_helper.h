#pragma once
// The entry point through which game code asks for an advert of a style without knowing the
// networks: the configuration's enable switch and ordered network names per style pick the
// adapter; a cached advert is shown, otherwise the registry is asked to load that network's type.
// Each advert shown is reported to the analytics calls.
#include <string>
#include <vector>

#include "ads/ad_types.h"

namespace fp {

class ConfigDyncmicClient;
class RunForever;

class AdMgrHelper {
 public:
  // The configuration's switches and order lists and the profile object's pacing, as the
  // network choice reads them (filled by the mobile services from the current configuration).
  struct Inputs {
    bool enableBanner = true, enableReward = true, enableFullScreen = true;
    std::vector<std::string> orderBanner, orderReward, orderFullScreen, orderInterstitial;
    bool isDeadFull = false, startFull = false, startInter = false;
  };
  // The services' side: the current inputs, the pacing routines and the analytics event call.
  struct Services {
    Inputs (*inputs)() = nullptr;
    void (*startFullTime)() = nullptr;
    void (*startInterTime)() = nullptr;
    void (*event)(const std::string&) = nullptr;
  };
  static Services services;

  // A position outside the order list answers false and does nothing (no out-of-range error).
  static bool ShowBanner(int position);
  static bool ShowReward(int position);
  static bool ShowFullScreen(int ignored = 0);
  static bool ShowInterstitial(int ignored = 0);
  // The hook for an advert at a numbered interface point: does nothing.
  static bool ShowADGeneral(int switchValue) { (void)switchValue; return false; }

  static bool IsRewardType(int type);
  static bool IsBannerType(int type);
  static bool IsFullScreenType(int type);
};

}  // namespace fp
