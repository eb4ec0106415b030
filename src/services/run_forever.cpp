#include "services/run_forever.h"

#include <algorithm>

#include "engine/prefs/player_prefs.h"

namespace fp {

void RunForever::SetPrimaryKillCount(int n) {
  int count = PlayerPrefs::GetInt("PrimaryKill", 0) + n;
  PlayerPrefs::SetInt("PrimaryKill", std::min(count, PRIMARY_KILL_CAP));
  PlayerPrefs::Save();
}

// The profile object and its configuration record come with the mobile edition's services; until
// they exist there is nothing to read into.
void RunForever::CheckWeaponConfig() {}

}  // namespace fp
