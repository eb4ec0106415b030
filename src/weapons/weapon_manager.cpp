/*
 * Keeps the shared list of weapon entries and answers what menus, bots and the stored loadout ask
 * of it. Awake prepares the templates, rebuilds the static catalogue from the scene manager's own
 * entries and hashes the names; later entries join through AddWeaponEntry. BuildAiWeaponTables
 * filters a given list into lists per team and kind, which must be filled before the bot getters
 * can return a weapon. Name hashes link the stored player loadout to the catalogue, so they have
 * to stay the same from run to run.
 */
#include "weapons/weapon_manager.h"

#include <algorithm>
#include <cctype>

#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/component_registry.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/run_reset.h"
#include "mods/mod_manager.h"
#include "weapons/exploding_projectile.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

// The UTF-16 code units of a UTF-8 text; a malformed byte stands for itself, so every name hashes.
std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow, and its low bits start the code
    // point. For "é" (C3 A9) extra is 1 and cp starts at 3, then (3 << 6) | 0x29 gives 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A continuation byte cannot begin a character; -1 sends it to the malformed branch.
    if (c >= 0x80 && c < 0xC0) extra = -1;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    // A sequence cut off by the end of the text is malformed too, and this test keeps the loop
    // below from reading past the end.
    bool ok = extra >= 0 && i + static_cast<size_t>(std::max(extra, 0)) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (d & 0x3F);
    }
    // Only the one byte is consumed, so the bytes after it are decoded afresh and a valid
    // character behind a broken one survives.
    if (!ok) {
      out.push_back(c);
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    // Code points above 0xFFFF take two units, a surrogate pair: U+1F600 leaves 0xF600, whose
    // upper bits give 0xD83D and whose lower ten bits give 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string UpperInvariant(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Takes a pointer to the member array, so the five public getters differ only in the list they
// name. The team is checked here, before it becomes an index.
WeaponManager::EntryPtr PickFrom(const std::array<WeaponManager::EntryList, 2> WeaponManager::*lists,
                                 const LoadoutPickStrategyRef& strategy, int team) {
  WeaponManager* m = WeaponManager::instance.get();
  if (!m || team < 0 || team > 1) return nullptr;
  return WeaponManager::PickAiWeapon((m->*lists)[static_cast<size_t>(team)], strategy);
}

// One slot of the stored player loadout (see LoadStoredPlayerLoadout).
WeaponManager::EntryPtr LoadStoredSlot(const WeaponManager::EntryList& candidates, WeaponSlot slot, const char* key) {
  // A slot that was never stored differs from one stored as empty: the first gets a default weapon
  // of exactly this slot, the second (-1) stays empty.
  if (!PlayerPrefs::HasKey(key)) {
    for (const WeaponManager::EntryPtr& e : candidates)
      if (e->slot == slot) return e;
    return nullptr;
  }
  const int hash = PlayerPrefs::GetInt(key, -1);
  if (hash == -1) return nullptr;
  WeaponManager::EntryPtr first;
  for (const WeaponManager::EntryPtr& e : candidates) {
    // The large gear slot also accepts small gear, but no other slot accepts a foreign kind. The
    // first fitting entry is remembered in case the stored hash matches none, for instance when
    // its weapon is not among the candidates.
    if (e->slot != slot && !(slot == WeaponSlot::LargeGear && e->slot == WeaponSlot::Gear)) continue;
    if (e->nameHash == hash) return e;
    if (!first) first = e;
  }
  return first;
}

}  // namespace

const WeaponConfiguration* WeaponEntry::Configuration() const {
  GameObject* t = prefab.get();
  Weapon* w = t ? t->GetComponent<Weapon>() : nullptr;
  return w ? &w->configuration : nullptr;
}

std::shared_ptr<WeaponEntry> LoadoutSetRef::ForSlot(int slot) const {
  switch (slot) {
    case 0: return primary;
    case 1: return secondary;
    case 2: return gear1;
    case 3: return gear2;
    case 4: return gear3;
    default: return nullptr;
  }
}

void WeaponManager::Awake() {
  // Must come first, since ClearContentModWeapons reads the built-in entries through the instance.
  SingletonComponent::Awake();
  // The built-in templates are prepared once, before any soldier carries them.
  std::vector<EntryPtr> builtIn = weapons;
  // The secret entries are prepared even while locked, because unlocking one later only appends it
  // to the catalogue.
  builtIn.push_back(secretMemeWeapon);
  builtIn.push_back(secretHalloweenWeapon);
  for (const EntryPtr& e : builtIn)
    if (GameObject* t = e ? e->prefab.get() : nullptr) GameManager::SetupWeaponPrefab(t->GetComponent<Weapon>());
  // The catalogue is rebuilt before the hashing, which walks allWeapons and would otherwise miss
  // the entries.
  ClearContentModWeapons();
  CalculateWeaponNameHashes();
}

void WeaponManager::ClearContentModWeapons() {
  WeaponManager* m = instance.get();
  allWeapons = m ? m->weapons : EntryList{};
  // Empty places in the scene's list are dropped here, and AddWeaponEntry refuses null, so neither
  // brings one into the catalogue.
  allWeapons.erase(std::remove(allWeapons.begin(), allWeapons.end(), nullptr), allWeapons.end());
  // The key exists already, so the unlock call writes no preference and merely appends the entry
  // again after the list was reset.
  if (PlayerPrefs::HasKey(RAILGUN_UNLOCK_KEY)) UnlockSecretWeapon();
  if (PlayerPrefs::HasKey(SWORD_UNLOCK_KEY)) UnlockSecretHalloweenWeapon();
}

void WeaponManager::CalculateWeaponNameHashes() {
  for (const EntryPtr& e : allWeapons)
    if (e && e->nameHash == -1) e->nameHash = WeaponNameHash(e->name);
}

void WeaponManager::AddWeaponEntry(const EntryPtr& entry) {
  // Duplicates are recognised by the shared record, not by name; two different entries with the
  // same name can both be in the catalogue.
  if (!entry || std::find(allWeapons.begin(), allWeapons.end(), entry) != allWeapons.end()) return;
  if (entry->nameHash == -1) entry->nameHash = WeaponNameHash(entry->name);
  allWeapons.push_back(entry);
}

void WeaponManager::UnlockSecretWeapon() {
  if (WeaponManager* m = instance.get()) m->UnlockSecret();
}

void WeaponManager::UnlockSecretHalloweenWeapon() {
  if (WeaponManager* m = instance.get()) m->UnlockSecretHalloween();
}

void WeaponManager::UnlockSecret() {
  // The preference is written and saved only on the first unlock, while the entry is offered to
  // the catalogue on every call; AddWeaponEntry ignores a repeat.
  if (!PlayerPrefs::HasKey(RAILGUN_UNLOCK_KEY)) {
    PlayerPrefs::SetInt(RAILGUN_UNLOCK_KEY, 1);
    PlayerPrefs::Save();
  }
  AddWeaponEntry(secretMemeWeapon);
}

void WeaponManager::UnlockSecretHalloween() {
  if (!PlayerPrefs::HasKey(SWORD_UNLOCK_KEY)) {
    PlayerPrefs::SetInt(SWORD_UNLOCK_KEY, 1);
    PlayerPrefs::Save();
  }
  AddWeaponEntry(secretHalloweenWeapon);
}

void WeaponManager::SetupAiWeaponEntries(const EntryList& entries) {
  if (WeaponManager* m = instance.get()) m->BuildAiWeaponTables(entries);
}

void WeaponManager::BuildAiWeaponTables(const EntryList& entries) {
  GameManager* gm = GameManager::instance.get();
  // A copy: the caller may hand in one of the lists rebuilt here.
  const EntryList given = entries;
  for (size_t team = 0; team < 2; ++team) {
    EntryList primary, secondary, gear, smallGear, largeGear;
    for (const EntryPtr& e : given) {
      if (!e) continue;
      // Without a game manager the team and zombie filters drop out, and usableByAi alone decides.
      if (gm && !gm->session.teamInfo.team[team].IsWeaponEntryAvailable(e)) continue;
      if (!e->usableByAi) continue;
      // In zombie mode team 1 draws only from entries marked for zombies; team 0 is not
      // restricted.
      if (team == 1 && gm && gm->session.isZombieMode && !e->canUseByZombie) continue;
      switch (e->slot) {
        case WeaponSlot::Primary: primary.push_back(e); break;
        case WeaponSlot::Secondary: secondary.push_back(e); break;
        case WeaponSlot::Gear:
          // Each gear entry lands in two lists, the common one and the one for its size, so bots
          // can ask for gear of either size or of a given one.
          gear.push_back(e);
          smallGear.push_back(e);
          break;
        case WeaponSlot::LargeGear:
          gear.push_back(e);
          largeGear.push_back(e);
          break;
      }
    }
    // The finished lists replace the old ones whole, so calling this again leaves no entries from
    // an earlier setup.
    aiPrimaryWeapons[team] = std::move(primary);
    aiSecondaryWeapons[team] = std::move(secondary);
    aiGearWeapons[team] = std::move(gear);
    aiSmallGearWeapons[team] = std::move(smallGear);
    aiLargeGearWeapons[team] = std::move(largeGear);
  }
}

bool WeaponManager::CanBeUsedByAi(const WeaponEntry* entry, int team) {
  WeaponManager* m = instance.get();
  if (!m || !entry || team < 0 || team > 1) return false;
  const size_t t = static_cast<size_t>(team);
  // Both gear slots look in the common gear list, which holds small and large items alike. The
  // search compares records, so an entry with an equal name does not count.
  const EntryList& list = entry->slot == WeaponSlot::Primary     ? m->aiPrimaryWeapons[t]
                          : entry->slot == WeaponSlot::Secondary ? m->aiSecondaryWeapons[t]
                                                                 : m->aiGearWeapons[t];
  return std::any_of(list.begin(), list.end(), [entry](const EntryPtr& e) { return e.get() == entry; });
}

WeaponManager::EntryList WeaponManager::GetWeaponEntriesOfSlot(WeaponSlot slot) {
  EntryList out;
  for (const EntryPtr& e : allWeapons)
    if (e && e->slot == slot) out.push_back(e);
  return out;
}

WeaponManager::EntryPtr WeaponManager::GetAiWeaponPrimary(const LoadoutPickStrategyRef& s, int team) {
  return PickFrom(&WeaponManager::aiPrimaryWeapons, s, team);
}
WeaponManager::EntryPtr WeaponManager::GetAiWeaponSecondary(const LoadoutPickStrategyRef& s, int team) {
  return PickFrom(&WeaponManager::aiSecondaryWeapons, s, team);
}
WeaponManager::EntryPtr WeaponManager::GetAiWeaponAllGear(const LoadoutPickStrategyRef& s, int team) {
  return PickFrom(&WeaponManager::aiGearWeapons, s, team);
}
WeaponManager::EntryPtr WeaponManager::GetAiWeaponSmallGear(const LoadoutPickStrategyRef& s, int team) {
  return PickFrom(&WeaponManager::aiSmallGearWeapons, s, team);
}
WeaponManager::EntryPtr WeaponManager::GetAiWeaponLargeGear(const LoadoutPickStrategyRef& s, int team) {
  return PickFrom(&WeaponManager::aiLargeGearWeapons, s, team);
}

WeaponManager::EntryPtr WeaponManager::PickAiWeapon(const EntryList& list, const LoadoutPickStrategyRef& strategy) {
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  // The walk begins at a random place and wraps round, visiting each place once: with 4 entries
  // and start 2 the order is 2, 3, 0, 1.
  const int start = Random::Range(0, count);
  EntryPtr fallback;
  for (int k = 0; k < count; ++k) {
    const EntryPtr& e = list[static_cast<size_t>((start + k) % count)];
    if (!e) continue;
    if (strategy.type != LoadoutType::Normal && e->type != strategy.type) continue;
    if (strategy.distance == WeaponDistance::Any) return e;
    // An entry of the right role but the wrong distance is kept in case nothing better follows; a
    // later one replaces it, so the last such entry wins.
    fallback = e;
    if (e->distance == WeaponDistance::Any || e->distance == strategy.distance) return e;
  }
  // Role outranks distance. When no entry has the role, the one at the random start is returned
  // anyway, so a caller must not rely on the type of what it gets.
  return fallback ? fallback : list[static_cast<size_t>(start)];
}

WeaponManager::EntryPtr WeaponManager::GetWeaponEntryByName(std::string_view name, const ModInformation* mod) {
  EntryPtr last;
  for (const EntryPtr& e : allWeapons) {
    if (!e || !EqualsIgnoreCase(e->name, name)) continue;
    if (ModManager::GetWeaponEntrySourceMod(e.get()) == mod) return e;
    last = e;
  }
  return last;
}

int32_t WeaponManager::WeaponNameHash(std::string_view utf8Name) {
  const std::u16string units = ToUtf16(utf8Name);
  // Units at even positions feed h1 and those at odd positions h2, in unsigned arithmetic that
  // wraps at 32 bits. For "A", h1 is (5381 * 33) ^ 65 = 177636, h2 stays 5381, and the result is
  // 372029405. Preferences hold these numbers, so a change to a constant or to the order would
  // detach stored loadouts from their weapons. Letter case counts here, unlike in
  // GetWeaponEntryByName.
  uint32_t h1 = 5381, h2 = 5381;
  for (size_t i = 0; i < units.size(); i += 2) {
    if (units[i] == 0) break;
    h1 = (h1 * 33u) ^ units[i];
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    h2 = (h2 * 33u) ^ units[i + 1];
  }
  return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

void WeaponManager::AssignDefaultTags(WeaponEntry& entry) {
  if (!entry.tags.empty()) return;
  const WeaponConfiguration* c = entry.Configuration();
  const bool automatic = c && c->autoFire;
  // An entry without a configuration counts as loud and not automatic, so a primary one becomes
  // "MARKSMAN" without "STEALTH".
  const bool loud = !c || c->loud;
  std::string tag;
  switch (entry.slot) {
    case WeaponSlot::Gear:
    case WeaponSlot::LargeGear: {
      tag = "EQUIPMENT";
      GameObject* projectile = c ? c->projectilePrefab.get() : nullptr;
      if (projectile) {
        bool grenade = false;
        for (Component* comp : projectile->GetComponents<Component>()) {
          // The component is recognised by its registered type name. "GRENADES" is tested first
          // and wins over "ANTI ARMOR" when a projectile would qualify for both.
          const ComponentType* type = ComponentRegistry::Find(*comp);
          if (type && type->name == "GrenadeProjectile") grenade = true;
        }
        if (grenade) tag = "GRENADES";
        else if (projectile->GetComponent<ExplodingProjectile>()) tag = "ANTI ARMOR";
      }
      // Gear leaves here with its single tag, so it never receives "STEALTH", whatever its
      // loudness.
      entry.tags = {tag};
      return;
    }
    case WeaponSlot::Secondary: tag = automatic ? "PDW" : "HANDGUNS"; break;
    case WeaponSlot::Primary:
      // The projectile count is asked before automatic fire: a weapon with 8 projectiles per shot
      // is "CLOSE QUARTERS" even if it is automatic.
      tag = c && c->projectilesPerShot >= 2 ? "CLOSE QUARTERS" : automatic ? "ASSAULT" : "MARKSMAN";
      break;
    default: tag = "UNTAGGED"; break;
  }
  entry.tags = loud ? std::vector<std::string>{tag} : std::vector<std::string>{tag, "STEALTH"};
}

std::map<std::string, WeaponManager::EntryList> WeaponManager::GetWeaponTagDictionary(
    WeaponSlot slot, const std::vector<std::string>& firstTags, std::vector<std::string>& orderedTags, bool allSlots) {
  EntryList entries;
  if (allSlots) {
    entries = allWeapons;
  } else {
    entries = GetWeaponEntriesOfSlot(slot);
    if (slot == WeaponSlot::Gear) {
      EntryList large = GetWeaponEntriesOfSlot(WeaponSlot::LargeGear);
      entries.insert(entries.end(), large.begin(), large.end());
    }
  }
  std::map<std::string, EntryList> byTag;
  for (const EntryPtr& e : entries) {
    if (!e) continue;
    // This writes into the shared record, so the default tags stay on the entry after the
    // grouping.
    AssignDefaultTags(*e);
    // An entry is listed under each of its tags. Upper-casing the key merges spellings such as
    // "Pdw" and "PDW" into one group.
    for (const std::string& t : e->tags)
      if (!t.empty()) byTag[UpperInvariant(t)].push_back(e);
  }
  orderedTags.clear();
  // The first tags are compared as given with upper-case keys, so callers need to pass them in
  // upper case for the match to work.
  for (const auto& [tag, list] : byTag)
    if (std::find(firstTags.begin(), firstTags.end(), tag) == firstTags.end()) orderedTags.push_back(tag);
  // The map yields its tags in alphabetical order and the stable sort keeps that order among
  // equals: ASSAULT 4, HANDGUNS 6, PDW 4 becomes HANDGUNS, ASSAULT, PDW.
  std::stable_sort(orderedTags.begin(), orderedTags.end(),
                   [&](const std::string& a, const std::string& b) { return byTag[a].size() > byTag[b].size(); });
  orderedTags.insert(orderedTags.begin(), firstTags.begin(), firstTags.end());
  // A first tag without entries gets an empty list, so each tag in orderedTags can be looked up in
  // the result; existing lists are left alone.
  for (const std::string& t : orderedTags) byTag.try_emplace(t);
  return byTag;
}

LoadoutSetRef WeaponManager::LoadStoredPlayerLoadout() {
  const GameManager* gm = GameManager::instance.get();
  const int team = GameManager::PlayerTeam();
  // With no game manager this is true, and that also guards the use of gm in the loop below, which
  // is reached only when it is false.
  const bool all = !gm || gm->session.gameModeParameters.playerHasAllWeapons;
  EntryList candidates;
  for (const EntryPtr& e : allWeapons) {
    if (!e) continue;
    if (!all && (team < 0 || team > 1 || !gm->session.teamInfo.team[static_cast<size_t>(team)].IsWeaponEntryAvailable(e)))
      continue;
    candidates.push_back(e);
  }
  LoadoutSetRef set;
  set.primary = LoadStoredSlot(candidates, WeaponSlot::Primary, "primary");
  set.secondary = LoadStoredSlot(candidates, WeaponSlot::Secondary, "secondary");
  set.gear1 = LoadStoredSlot(candidates, WeaponSlot::Gear, "gear1");
  set.gear2 = LoadStoredSlot(candidates, WeaponSlot::LargeGear, "gear2");
  // Large gear in gear2 takes the place of both gear slots, so gear3 stays empty. It also stays
  // empty when gear2 holds nothing.
  if (set.gear2 && set.gear2->slot != WeaponSlot::LargeGear)
    set.gear3 = LoadStoredSlot(candidates, WeaponSlot::Gear, "gear3");
  return set;
}

namespace {
// The run's reset empties the weapon catalogue.
const bool kWeaponManagerReset = RunReset::Add("WeaponManager", [] {
  // The list is static and outlives the scene's manager, so entries would otherwise carry over
  // into the next run.
  WeaponManager::allWeapons.clear();
});
}  // namespace

}  // namespace fp
