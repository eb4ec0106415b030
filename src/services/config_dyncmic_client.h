#pragma once
// The parts of the downloaded game configuration that the loadout screen asks about: whether
// weapons may be unlocked by watching adverts, and per weapon name how many adverts unlock it.
#include <map>
#include <string>
#include <string_view>

namespace fp {

class ConfigDyncmicClient {
 public:
  // Weapons may be unlocked by adverts (off until a configuration turns it on).
  static inline bool enableADReward = false;
  // Weapon name -> adverts that unlock it; a weapon not listed is advert-gated.
  static inline std::map<std::string, int, std::less<>> weaponAdCounts;

  static bool EnableADReward() { return enableADReward; }
  // False only when the configuration lists the weapon with an advert count of 0.
  static bool WillWatchAD(std::string_view weaponName) {
    auto it = weaponAdCounts.find(weaponName);
    return it == weaponAdCounts.end() || it->second != 0;
  }
};

}  // namespace fp
