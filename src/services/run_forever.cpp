#include "services/run_forever.h"

#include <algorithm>

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/run_reset.h"
#include "services/config_dyncmic_client.h"
#include "weapons/weapon_manager.h"

namespace fp {

namespace {

void AddCapped(const char* key, int n, int cap) {
  int count = PlayerPrefs::GetInt(key, 0) + n;
  PlayerPrefs::SetInt(key, std::min(count, cap));
  PlayerPrefs::Save();
}

}  // namespace

void RunForever::SetPrimaryKillCount(int n) { AddCapped("PrimaryKill", n, PRIMARY_KILL_CAP); }

void RunForever::SetBombKillCount(int n) { AddCapped("BombKill", n, BOMB_KILL_CAP); }

// The profile object and its configuration record come with the mobile edition's services; until
// they exist there is nothing to read into.
void RunForever::CheckWeaponConfig() {}

bool RunForever::IsWeaponUnLock(const WeaponEntry* entry) {
  if (!entry) return true;
  auto asked = ConfigDyncmicClient::weaponAdCounts.find(entry->name);
  const int needed = asked == ConfigDyncmicClient::weaponAdCounts.end() ? 1 : asked->second;
  auto watched = weaponAdsWatched.find(entry->name);
  return (watched == weaponAdsWatched.end() ? 0 : watched->second) >= needed;
}

void RunForever::AddWeaponAdWatched(const std::string& weaponName) { ++weaponAdsWatched[weaponName]; }

void RunForever::ShowAdWithReward(std::function<void()> onComplete) { pendingAdReward = std::move(onComplete); }

namespace {
// The run's reset forgets the adverts watched and asked for.
const bool kRunForeverReset = RunReset::Add("RunForever", [] {
  RunForever::weaponAdsWatched.clear();
  RunForever::fullAdRequests = 0;
  RunForever::pendingAdReward = nullptr;
  ConfigDyncmicClient::enableADReward = false;
  ConfigDyncmicClient::weaponAdCounts.clear();
});
}  // namespace

}  // namespace fp
