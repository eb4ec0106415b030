#pragma once
// The game configuration of the mobile edition: advert switches and network order lists, advert
// unit ids, pacing times, update switches and texts, the promotion picture, the online-mode gate
// and the number of watched adverts that unlocks each advert weapon. A plain record read from the
// packaged "GameDate_TMX.json" (content/streaming/) by the profile object; one record is current
// at a time (ins()), the built-in defaults until a file has been read.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class ConfigDyncmicClient {
 public:
  // The weapons that unlock by adverts, "name:count" each; absent when the file gives null.
  std::optional<std::vector<std::string>> weapon1_ad_list1 = std::vector<std::string>{"ak:0"};
  std::vector<std::string> unlock_ad_infantrys_list;
  int victoryPoints = 0;
  bool NetworkMode = true;
  int NetworkModeUnlockMatchCount = 3;
  std::string version;
  std::optional<std::string> version_msg;
  bool show_close = false;
  std::string str_loadout;
  std::string url;
  std::string newGameImageURL;
  std::string newGameClickURL;
  bool EnableADBanner = true;
  bool EnableADFullScreen = true;
  bool EnableADReward = true;
  bool EnableAdAutoFire = true;
  bool EnableGameLoginAD = true;
  bool EnableNewChaPing = true;
  bool EnableXinXiLiu = false;
  std::optional<std::string> UmengCode;
  int CSJBanner = 0, CSJReward = 0, CSJInterstitial = 0, CSJNewFull = 0;
  int GDTBanner = 0, GDTReward = 0, GDTInterstitial = 0, GDTNewFull = 0;
  std::string tip;
  std::optional<std::string> CSJAppKey, CSJStimulateAppPos, CSJFullAppPos, CSJBannerAppPos, CSJDialogADAppPos,
      CSJNewChaPing;
  int FullRange = 0, BannerRange = 0;
  int FirstFullDjsTime = 0;
  int FullDjsJGTime = 0;
  int FullDJS = 0;
  int ChaPingTime = 0;
  bool VCode[10] = {};  // VCode1 .. VCode9 at [1] .. [9]
  std::optional<std::string> GADBanner, GADInter, GADReward;
  bool GoogleTest = false;
  // Per-point advert switches, by key ("EnableADSettingBtn", "EnableADBattleDie", ...), 0 when absent.
  std::map<std::string, int, std::less<>> pointSwitches;
  std::vector<std::string> OrderADBanner, OrderADFullScreen, OrderADReward, OrderADInterstitial;

  // Not read from the file: weapon name -> adverts that unlock it.
  std::map<std::string, int, std::less<>> weaponlist{{"ak", 0}};

  // The per-point switch keys the record knows.
  static const std::vector<std::string>& PointSwitchKeys();
  int PointSwitch(std::string_view key) const;

  // Reads a record from JSON text; false with the fault in `error` (nothing else changes).
  static bool FromJson(std::string_view text, ConfigDyncmicClient& out, std::string& error);

  // The current record.
  static ConfigDyncmicClient& ins();
  // Makes a record current: appends "RK-44:0" to its weapon list (when it has one), rebuilds its
  // weaponlist, then makes it current.
  static void SetIns(ConfigDyncmicClient record);
  // Back to the built-in defaults (tests, a new process).
  static void ResetToDefaults();

  void BuildWeaponList();
  // 0 for an empty name, the listed count, 999 for a weapon that is not listed.
  static int GetLimitTimes(std::string_view name);
  // False only when the weapon is listed with the count 0.
  static bool WillWatchAD(std::string_view name);
};

}  // namespace fp
