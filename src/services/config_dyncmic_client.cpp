/*
 * Turns JSON text into a configuration record and holds the one record the rest of the game reads.
 * FromJson fills a scratch record and hands it over only after the whole text has been read.
 * SetIns then adds a fixed weapon entry, builds the name-to-count map and swaps the record in.
 * GetLimitTimes and WillWatchAD answer from that map, so an entry in the weapon list has no effect
 * until BuildWeaponList has run.
 */
#include "services/config_dyncmic_client.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

namespace fp {

namespace {

// The slot sits inside a function so that it is built on first use, whatever the order in which
// static objects of other files start. A null pointer means that no record is current, and ins()
// then makes a default one.
std::unique_ptr<ConfigDyncmicClient>& Current() {
  static std::unique_ptr<ConfigDyncmicClient> c;
  return c;
}

using json = nlohmann::json;

// A missing key and an explicit null both leave the field at its default. A value of an unsuitable
// JSON type makes get() throw, which FromJson turns into a failed read.
template <class T>
void Read(const json& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) field = it->get<T>();
}

// Here null differs from a missing key. For weapon1_ad_list1, a missing key keeps the default
// "ak:0", while null leaves no list at all.
template <class T>
void ReadOptional(const json& j, const char* key, std::optional<T>& field) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_null()) field.reset();
  else field = it->get<T>();
}

}  // namespace

const std::vector<std::string>& ConfigDyncmicClient::PointSwitchKeys() {
  static const std::vector<std::string> keys = {
      "EnableADSettingBtn",      "EnableADSceneLoading",    "EnableADBattleStart",   "EnableADMainSingle",
      "EnableADMainReturn",      "EnableADMain",            "EnableADBattleSelect1", "EnableADBattleSelect2",
      "EnableADBattleSelect3",   "EnableADBattleSelect4",   "EnableADBattleSelect5", "EnableADBattleSelectUIOK",
      "EnableADBattleSelectUIBack", "EnableADBattleUIRun",  "EnableADBattleUISetting", "EnableADBattleUIAim",
      "EnableADBattleUIJump",    "EnableADBattleDie"};
  return keys;
}

int ConfigDyncmicClient::PointSwitch(std::string_view key) const {
  auto it = pointSwitches.find(key);
  return it == pointSwitches.end() ? 0 : it->second;
}

bool ConfigDyncmicClient::FromJson(std::string_view text, ConfigDyncmicClient& out, std::string& error) {
  // Everything is read into r, so a text that fails halfway leaves the caller's record as it was.
  ConfigDyncmicClient r;
  try {
    json j = json::parse(text);
    // An array or a bare number is valid JSON and parses without throwing, so it needs its own
    // test and message.
    if (!j.is_object()) {
      error = "the document is not a JSON object";
      return false;
    }
    ReadOptional(j, "weapon1_ad_list1", r.weapon1_ad_list1);
    Read(j, "unlock_ad_infantrys_list", r.unlock_ad_infantrys_list);
    Read(j, "victoryPoints", r.victoryPoints);
    Read(j, "NetworkMode", r.NetworkMode);
    Read(j, "NetworkModeUnlockMatchCount", r.NetworkModeUnlockMatchCount);
    Read(j, "version", r.version);
    ReadOptional(j, "version_msg", r.version_msg);
    Read(j, "show_close", r.show_close);
    Read(j, "str_loadout", r.str_loadout);
    Read(j, "url", r.url);
    Read(j, "newGameImageURL", r.newGameImageURL);
    Read(j, "newGameClickURL", r.newGameClickURL);
    Read(j, "EnableADBanner", r.EnableADBanner);
    Read(j, "EnableADFullScreen", r.EnableADFullScreen);
    Read(j, "EnableADReward", r.EnableADReward);
    Read(j, "EnableAdAutoFire", r.EnableAdAutoFire);
    Read(j, "EnableGameLoginAD", r.EnableGameLoginAD);
    Read(j, "EnableNewChaPing", r.EnableNewChaPing);
    Read(j, "EnableXinXiLiu", r.EnableXinXiLiu);
    ReadOptional(j, "UmengCode", r.UmengCode);
    Read(j, "CSJBanner", r.CSJBanner);
    Read(j, "CSJReward", r.CSJReward);
    Read(j, "CSJInterstitial", r.CSJInterstitial);
    Read(j, "CSJNewFull", r.CSJNewFull);
    Read(j, "GDTBanner", r.GDTBanner);
    Read(j, "GDTReward", r.GDTReward);
    Read(j, "GDTInterstitial", r.GDTInterstitial);
    Read(j, "GDTNewFull", r.GDTNewFull);
    Read(j, "tip", r.tip);
    ReadOptional(j, "CSJAppKey", r.CSJAppKey);
    ReadOptional(j, "CSJStimulateAppPos", r.CSJStimulateAppPos);
    ReadOptional(j, "CSJFullAppPos", r.CSJFullAppPos);
    ReadOptional(j, "CSJBannerAppPos", r.CSJBannerAppPos);
    ReadOptional(j, "CSJDialogADAppPos", r.CSJDialogADAppPos);
    ReadOptional(j, "CSJNewChaPing", r.CSJNewChaPing);
    Read(j, "FullRange", r.FullRange);
    Read(j, "BannerRange", r.BannerRange);
    Read(j, "FirstFullDjsTime", r.FirstFullDjsTime);
    Read(j, "FullDjsJGTime", r.FullDjsJGTime);
    Read(j, "FullDJS", r.FullDJS);
    Read(j, "ChaPingTime", r.ChaPingTime);
    // The loop starts at 1 to match the key names, so VCode[0] keeps its default.
    for (int n = 1; n <= 9; ++n) Read(j, ("VCode" + std::to_string(n)).c_str(), r.VCode[n]);
    ReadOptional(j, "GADBanner", r.GADBanner);
    ReadOptional(j, "GADInter", r.GADInter);
    ReadOptional(j, "GADReward", r.GADReward);
    Read(j, "GoogleTest", r.GoogleTest);
    for (const std::string& key : PointSwitchKeys()) {
      // Since v starts at 0 for each key, every known key gets an entry even when the text lacks
      // it.
      int v = 0;
      Read(j, key.c_str(), v);
      r.pointSwitches[key] = v;
    }
    Read(j, "OrderADBanner", r.OrderADBanner);
    Read(j, "OrderADFullScreen", r.OrderADFullScreen);
    Read(j, "OrderADReward", r.OrderADReward);
    Read(j, "OrderADInterstitial", r.OrderADInterstitial);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  out = std::move(r);
  return true;
}

// The reference is good only until the next SetIns or ResetToDefaults, which destroy the record
// behind it, so fetch it anew instead of storing it.
ConfigDyncmicClient& ConfigDyncmicClient::ins() {
  auto& c = Current();
  if (!c) c = std::make_unique<ConfigDyncmicClient>();
  return *c;
}

void ConfigDyncmicClient::SetIns(ConfigDyncmicClient record) {
  // This must come before BuildWeaponList, or the map would miss the entry. Being last, it also
  // overrides an earlier count for the same name.
  if (record.weapon1_ad_list1) record.weapon1_ad_list1->push_back("RK-44:0");
  record.BuildWeaponList();
  Current() = std::make_unique<ConfigDyncmicClient>(std::move(record));
}

void ConfigDyncmicClient::ResetToDefaults() { Current().reset(); }

// Entries that do not fit are skipped one by one: "ak:3" stores 3, while "ak", "a:b:3", "ak:" and
// "ak:-1" store nothing. A repeated name keeps its last count.
void ConfigDyncmicClient::BuildWeaponList() {
  if (!weapon1_ad_list1) return;
  for (const std::string& entry : *weapon1_ad_list1) {
    const size_t colon = entry.find(':');
    if (colon == std::string::npos || entry.find(':', colon + 1) != std::string::npos) continue;
    const std::string name = entry.substr(0, colon);
    const std::string count = entry.substr(colon + 1);
    int n = 0;
    // from_chars stops at the first character that is not part of the number, so the end is
    // compared too; otherwise "3x" would pass as 3. A number too large for int is reported through
    // ec.
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (ec != std::errc() || end != count.data() + count.size() || count.empty() || n < 0) continue;
    weaponlist[name] = n;
  }
}

// RunForever::HasTimesLimitUp compares the stored advert count with this limit, so 0 unlocks a
// weapon at once.
int ConfigDyncmicClient::GetLimitTimes(std::string_view name) {
  if (name.empty()) return 0;
  const auto& list = ins().weaponlist;
  auto it = list.find(name);
  return it == list.end() ? 999 : it->second;
}

bool ConfigDyncmicClient::WillWatchAD(std::string_view name) {
  const auto& list = ins().weaponlist;
  auto it = list.find(name);
  return it == list.end() || it->second != 0;
}

}  // namespace fp
