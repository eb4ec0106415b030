#pragma once
// The weapon catalogue: the built-in entries, the two secret entries once unlocked, and the
// entries content bundles add; look-ups by name and by slot, grouping by tag for the loadout
// screens, and per team the lists bots draw their weapons from. The static entries act on the
// scene's manager and answer none (or nothing) without one.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace fp {

class ModInformation;
struct Sprite;
struct WeaponConfiguration;

enum class WeaponSlot : int32_t { Primary = 0, Secondary = 1, Gear = 2, LargeGear = 3 };
FP_REFLECT_ENUM(WeaponSlot, Primary, Secondary, Gear, LargeGear)

// The role of an entry (also what a bot's pick strategy asks for; Normal there means any role).
enum class LoadoutType : int32_t {
  Normal = 0,
  Stealth = 1,
  AntiArmor = 2,
  Repair = 3,
  ResupplyAmmo = 4,
  ResupplyHealth = 5,
  SmokeScreen = 6
};
FP_REFLECT_ENUM(LoadoutType, Normal, Stealth, AntiArmor, Repair, ResupplyAmmo, ResupplyHealth, SmokeScreen)

// Engagement distance; Auto is resolved from the effective range by the content loader.
enum class WeaponDistance : int32_t { Short = 0, Mid = 1, Far = 2, Any = 3, Auto = 4 };
FP_REFLECT_ENUM(WeaponDistance, Short, Mid, Far, Any, Auto)

enum class WeaponLevel : int32_t { A = 0, B = 1, C = 2, D = 3 };
FP_REFLECT_ENUM(WeaponLevel, A, B, C, D)

enum class WeaponUnlockType : int32_t { AD = 0, Shop = 1, SuperLeague = 2, AdTimeLimit = 3 };
FP_REFLECT_ENUM(WeaponUnlockType, AD, Shop, SuperLeague, AdTimeLimit)

// One weapon of the catalogue, for menus, loadouts and the AI. Entries are shared: the catalogue,
// the teams' equipment and the soldiers' weapons hold the same record.
class WeaponEntry {
 public:
  static constexpr const char* TYPE_NAME = "WeaponEntry";
  using LoadoutType = fp::LoadoutType;
  using Distance = WeaponDistance;
  using WeaponLevel = fp::WeaponLevel;
  using UnlockType = WeaponUnlockType;

  // Effective ranges (metres) below which the content loader makes Auto Short, then Mid.
  static constexpr int DISTANCE_SHORT = 120;
  static constexpr int DISTANCE_MID = 500;

  std::string name = "Weapon";
  int unlockLevel = 1;
  Ref<GameObject> prefab;
  WeaponSlot slot = WeaponSlot::Primary;
  bool canUseByZombie = false;
  bool hidden = false;
  bool usableByAi = true;
  bool usableByAiAllowOverride = true;
  bool isAvailableByDefault = true;
  int nameHash = -1;
  LoadoutType type = LoadoutType::Normal;
  Distance distance = Distance::Any;
  int sortPriority = 0;
  std::vector<std::string> tags;
  int attackValue = 0;
  int shootSpeedValue = 0;
  int reloadTimeValue = 0;
  int spareAmmoValue = 0;
  WeaponLevel weaponLevel = WeaponLevel::D;
  bool isDeafaultWp = false;
  int deafaultWpSlot = 0;
  UnlockType unlockType = UnlockType::AD;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("unlockLevel", unlockLevel);
    v("prefab", prefab);
    v("slot", slot);
    v("canUseByZombie", canUseByZombie);
    v("hidden", hidden);
    v("usableByAi", usableByAi);
    v("usableByAiAllowOverride", usableByAiAllowOverride);
    v("isAvailableByDefault", isAvailableByDefault);
    v("nameHash", nameHash);
    v("type", type);
    v("distance", distance);
    v("sortPriority", sortPriority);
    v("tags", tags);
    v("attackValue", attackValue);
    v("shootSpeedValue", shootSpeedValue);
    v("reloadTimeValue", reloadTimeValue);
    v("spareAmmoValue", spareAmmoValue);
    v("weaponLevel", weaponLevel);
    v("isDeafaultWp", isDeafaultWp);
    v("deafaultWpSlot", deafaultWpSlot);
    v("unlockType", unlockType);
  }

  // The weapon configuration of the entry's template (none without a template or Weapon).
  const WeaponConfiguration* Configuration() const;
};

// One soldier's five-slot loadout: weapon slots 0 to 4 take primary, secondary, gear1 to gear3.
struct LoadoutSetRef {
  static constexpr const char* TYPE_NAME = "LoadoutSet";
  std::shared_ptr<WeaponEntry> primary, secondary, gear1, gear2, gear3;

  // The entry for weapon slot 0 to 4 (none for any other slot).
  std::shared_ptr<WeaponEntry> ForSlot(int slot) const;
};

// What a bot asks of the catalogue's AI picks: a role (Normal: any) and a distance (Any: any).
struct LoadoutPickStrategyRef {
  static constexpr const char* TYPE_NAME = "LoadoutPickStrategy";
  LoadoutType type = LoadoutType::Normal;
  WeaponDistance distance = WeaponDistance::Any;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("distance", distance);
  }
};

class WeaponManager : public SingletonComponent<WeaponManager, SingletonRule::LastWins> {
 public:
  using WeaponEntry = fp::WeaponEntry;
  using WeaponSlot = fp::WeaponSlot;
  using LoadoutSet = LoadoutSetRef;
  using EntryPtr = std::shared_ptr<WeaponEntry>;
  using EntryList = std::vector<EntryPtr>;

  static constexpr const char* RAILGUN_UNLOCK_KEY = "railgun unlock";
  static constexpr const char* SWORD_UNLOCK_KEY = "sword unlock";

  template <class V>
  void Reflect(V& v) {
    v("weapons", weapons);
    v("secretMemeWeapon", secretMemeWeapon);
    v("secretHalloweenWeapon", secretHalloweenWeapon);
  }

  // Sets the instance, rebuilds the catalogue and hashes its names.
  void Awake() override;

  // The current catalogue: the built-in entries in order, then unlocked secret entries and content
  // bundle entries in the order they were added.
  static inline EntryList allWeapons;

  // The player's first-person arms: the box-men look and the default look; the tracer material.
  std::shared_ptr<Mesh> boxArms;
  std::shared_ptr<Mesh> defaultArms;
  std::shared_ptr<Material> shootLineMaterial;
  // Rank pictures indexed by the entries' weaponLevel.
  std::vector<std::shared_ptr<Sprite>> wpLevelSprites;

  // The built-in entries in catalogue order, and the two secret ones.
  EntryList weapons;
  EntryPtr secretMemeWeapon;
  EntryPtr secretHalloweenWeapon;

  // Per team (0, 1) the entries bots may draw, by kind.
  std::array<EntryList, 2> aiPrimaryWeapons, aiSecondaryWeapons, aiGearWeapons, aiSmallGearWeapons,
      aiLargeGearWeapons;

  // The catalogue becomes the built-in entries plus the secret ones whose key is stored.
  static void ClearContentModWeapons();
  // Every entry still at -1 gets the hash of its name.
  static void CalculateWeaponNameHashes();
  // Appends an entry to the catalogue once, hashing its name now if it has no hash yet (the
  // loadout screen stores and compares hashes, so a late entry must not keep -1).
  static void AddWeaponEntry(const EntryPtr& entry);
  static void UnlockSecretWeapon();
  static void UnlockSecretHalloweenWeapon();
  // Rebuilds the five AI lists of both teams from the entries.
  static void SetupAiWeaponEntries(const EntryList& entries);
  static bool CanBeUsedByAi(const WeaponEntry* entry, int team);
  static EntryList GetWeaponEntriesOfSlot(WeaponSlot slot);
  static EntryPtr GetAiWeaponPrimary(const LoadoutPickStrategyRef& strategy, int team);
  static EntryPtr GetAiWeaponSecondary(const LoadoutPickStrategyRef& strategy, int team);
  static EntryPtr GetAiWeaponAllGear(const LoadoutPickStrategyRef& strategy, int team);
  static EntryPtr GetAiWeaponSmallGear(const LoadoutPickStrategyRef& strategy, int team);
  static EntryPtr GetAiWeaponLargeGear(const LoadoutPickStrategyRef& strategy, int team);
  // The entry of that name (any letter case): the first from the given mod (none: built-in and
  // secret entries), else the last match, else none.
  static EntryPtr GetWeaponEntryByName(std::string_view name, const ModInformation* mod = nullptr);
  // Tag -> entries, for the slot (Gear takes LargeGear too) or every slot; the first tags lead the
  // ordered list, then the other tags by their number of entries, most first.
  static std::map<std::string, EntryList> GetWeaponTagDictionary(WeaponSlot slot,
                                                                 const std::vector<std::string>& firstTags,
                                                                 std::vector<std::string>& orderedTags,
                                                                 bool allSlots);

  // The stable name hash over the name's UTF-16 code units (stored by the loadout screen).
  static int32_t WeaponNameHash(std::string_view utf8Name);
  // The player's loadout as stored in the preferences: per slot the name hash of the chosen entry
  // under "primary", "secondary", "gear1", "gear2" and "gear3" (-1: the slot is empty). A stored
  // hash no entry has gives the first entry that fits the slot; a slot never stored takes the
  // first entry of exactly that slot. Only entries the player may use are taken: every entry when
  // the match gives the player all weapons, else those of the player's team's equipment. gear3 is
  // filled only when gear2 holds a small gear item.
  static LoadoutSet LoadStoredPlayerLoadout();
  // An entry from the list, preferring the strategy's role and distance (none for an empty list).
  static EntryPtr PickAiWeapon(const EntryList& list, const LoadoutPickStrategyRef& strategy);
  // Writes the default tags of an entry that has none, from its weapon's configuration.
  static void AssignDefaultTags(WeaponEntry& entry);

 protected:
  // The scene manager's side of the static entries above.
  virtual void BuildAiWeaponTables(const EntryList& entries);
  virtual void UnlockSecret();
  virtual void UnlockSecretHalloween();
};

}  // namespace fp
