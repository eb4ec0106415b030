#pragma once
// The persistent player profile of the mobile edition, as far as the match uses it.
namespace fp {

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
};

}  // namespace fp
