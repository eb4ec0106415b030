#include "services/run_forever.h"

#include <algorithm>

#include "engine/prefs/player_prefs.h"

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

}  // namespace fp
