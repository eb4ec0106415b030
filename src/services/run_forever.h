#pragma once
// The persistent player profile of the mobile edition, as far as the match uses it.
#include <functional>
#include <map>
#include <string>

namespace fp {

class WeaponEntry;

class RunForever {
 public:
  // The most "PrimaryKill" can reach.
  static constexpr int PRIMARY_KILL_CAP = 20;
  // Adds n to the stored "PrimaryKill" count, capped at PRIMARY_KILL_CAP.
  static void SetPrimaryKillCount(int n);
  // The most "BombKill" can reach.
  static constexpr int BOMB_KILL_CAP = 10;
  // Adds n explosive kills to the stored "BombKill" count, capped at BOMB_KILL_CAP.
  static void SetBombKillCount(int n);
  // Starts reading the packaged game configuration into the profile object's configuration
  // record, when the profile object exists; without one it does nothing.
  static void CheckWeaponConfig();

  // Starts the network reachability check (this edition has no advert network to reach).
  static void CheckNetCondition() {}
  // Whether an advert-gated weapon is unlocked: it has had as many watched adverts as the
  // configuration asks for it (one when it names no count).
  static bool IsWeaponUnLock(const WeaponEntry* entry);
  // Counts one watched advert for the weapon of that name.
  static void AddWeaponAdWatched(const std::string& weaponName);
  // Plays a rewarded advert; the action runs when it completes. With no advert network the advert
  // never completes: the action is kept in `pendingAdReward` and nothing is granted.
  static void ShowAdWithReward(std::function<void()> onComplete);
  // Shows an interstitial advert when allowed; with no advert network it only counts the ask.
  static void ShowFullAdIfAllow() { ++fullAdRequests; }

  static inline std::map<std::string, int> weaponAdsWatched;
  static inline std::function<void()> pendingAdReward;
  static inline int fullAdRequests = 0;
};

}  // namespace fp
