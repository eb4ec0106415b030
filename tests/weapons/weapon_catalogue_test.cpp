// The weapon catalogue: the name hash, the secret unlocks, the bots' lists by team and zombie
// mode, the AI picks, look-up by name, default tags and grouping, the built-in catalogue content
// the preparation of weapon templates and the player's stored loadout.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/prefs/player_prefs.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "scripting/script_console.h"
#include "support/engine_fixture.h"
#include "weapons/exploding_projectile.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp::test {
namespace {

using Entry = WeaponEntry;
using EntryPtr = std::shared_ptr<WeaponEntry>;

// An entry without a template, enough for tests that only compare slots, types and names. Its
// nameHash stays -1 until a manager takes it into the catalogue.
EntryPtr MakeEntry(const std::string& name, WeaponSlot slot = WeaponSlot::Primary,
                   LoadoutType type = LoadoutType::Normal, WeaponDistance distance = WeaponDistance::Any) {
  auto e = std::make_shared<Entry>();
  e->name = name;
  e->slot = slot;
  e->type = type;
  e->distance = distance;
  return e;
}

// Fixture for the catalogue. WeaponManager keeps its list in the static `allWeapons`, so tests
// create a manager through MakeManager and then use mostly static calls.
class CatalogueTest : public EngineTest {
 protected:
  WeaponManager* MakeManager(std::vector<EntryPtr> weapons) {
    GameObject* go = GameObject::Create("Catalogue");
    // Inactive while it is filled, so the manager's start-up code runs with the weapons and both
    // secrets in place. With an active object it would run before they are assigned.
    go->SetActive(false);
    auto* m = go->AddComponent<WeaponManager>();
    // The list is moved in. Tests reach the entries through `m->weapons` or through the shared
    // pointers they kept.
    m->weapons = std::move(weapons);
    m->secretMemeWeapon = MakeEntry("Railgun");
    m->secretHalloweenWeapon = MakeEntry("Sword");
    go->SetActive(true);
    return m;
  }
};

// Fixed numbers, because hashes are stored in the player's preferences: a changed hash would no
// longer match a saved loadout.
TEST_F(CatalogueTest, NameHashIsStableAndGivesTheKnownValues) {
  EXPECT_EQ(WeaponManager::WeaponNameHash(""), 371857150);
  EXPECT_EQ(WeaponManager::WeaponNameHash("abc"), 1099313834);
  // The hash runs over UTF-16 units: one unit per Chinese character, so these differ from their
  // UTF-8 bytes' hash and stay the same from run to run.
  EXPECT_EQ(WeaponManager::WeaponNameHash("AK47自动步枪"), WeaponManager::WeaponNameHash("AK47自动步枪"));
  EXPECT_NE(WeaponManager::WeaponNameHash("手枪"), WeaponManager::WeaponNameHash("手槍"));
  // A code unit 0 ends the name.
  EXPECT_EQ(WeaponManager::WeaponNameHash(std::string("ab\0cd", 5)), WeaponManager::WeaponNameHash("ab"));
}

// Follows the list's size: two entries and the unlocked sword make 3, the railgun makes 4, a
// bundle's entry makes 5, and the rebuild brings it back to 4.
TEST_F(CatalogueTest, CreationHashesTheCatalogueAndStoredKeysUnlockTheSecrets) {
  // Stored before the manager exists, because the unlock keys are read when it is created.
  PlayerPrefs::SetInt(WeaponManager::SWORD_UNLOCK_KEY, 1);
  WeaponManager* m = MakeManager({MakeEntry("Rifle"), MakeEntry("Pistol", WeaponSlot::Secondary)});
  ASSERT_EQ(WeaponManager::allWeapons.size(), 3u);
  EXPECT_EQ(WeaponManager::allWeapons[2], m->secretHalloweenWeapon);
  EXPECT_EQ(m->weapons[0]->nameHash, WeaponManager::WeaponNameHash("Rifle"));

  // Unlocked later: in the catalogue at once (only once), stored, and hashed as it is added (the
  // loadout screen compares hashes, so a late entry must not keep -1).
  EXPECT_EQ(m->secretMemeWeapon->nameHash, -1);
  WeaponManager::UnlockSecretWeapon();
  // The second call must add nothing; the size of 4 below checks this.
  WeaponManager::UnlockSecretWeapon();
  ASSERT_EQ(WeaponManager::allWeapons.size(), 4u);
  EXPECT_EQ(PlayerPrefs::GetInt(WeaponManager::RAILGUN_UNLOCK_KEY, 0), 1);
  EXPECT_EQ(m->secretMemeWeapon->nameHash, WeaponManager::WeaponNameHash("Railgun"));

  // A content bundle's entry goes with the next rebuild; both unlocked secrets stay.
  WeaponManager::allWeapons.push_back(MakeEntry("Mod gun"));
  WeaponManager::ClearContentModWeapons();
  ASSERT_EQ(WeaponManager::allWeapons.size(), 4u);
  // The rebuild puts the railgun before the sword, although the sword was unlocked first. Code
  // must not keep an index into the list across a rebuild.
  EXPECT_EQ(WeaponManager::allWeapons[2], m->secretMemeWeapon);
  EXPECT_EQ(WeaponManager::allWeapons[3], m->secretHalloweenWeapon);
}

// A bot may use an entry if the entry is marked usable by bots and its team has it. In zombie mode
// team 1 is further limited to entries marked for zombies, while team 0 keeps its lists.
TEST_F(CatalogueTest, AiListsFollowTheTeamsEquipmentSlotsAndZombieMode) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  EntryPtr rifle = MakeEntry("Rifle"), zombieClaws = MakeEntry("Claws"), pistol = MakeEntry("Pistol", WeaponSlot::Secondary),
           grenade = MakeEntry("Grenade", WeaponSlot::Gear), launcher = MakeEntry("Launcher", WeaponSlot::LargeGear),
           notForBots = MakeEntry("Photo camera"), blueOnly = MakeEntry("Blue rifle");
  zombieClaws->canUseByZombie = true;
  notForBots->usableByAi = false;
  WeaponManager* m = MakeManager({rifle, zombieClaws, pistol, grenade, launcher, notForBots, blueOnly});
  for (int t = 0; t < 2; ++t) {
    gm->session.teamInfo.team[t] = TeamInfo();
    // Both teams receive the photo camera, so its absence from the bots' lists comes from
    // `usableByAi` alone. Team 1 does not get the blue rifle.
    for (const EntryPtr& e : m->weapons)
      if (e != blueOnly || t == 0) gm->session.teamInfo.team[t].AddWeaponEntry(e);
  }
  struct Case {
    bool zombie;
    int team;
    std::vector<EntryPtr> primary, secondary, gear, small, large;
  };
  // Lists are compared with their order, so they must keep the catalogue's. The gear list holds
  // small and large gear together; the two lists after it split them.
  const Case cases[] = {
      {false, 0, {rifle, zombieClaws, blueOnly}, {pistol}, {grenade, launcher}, {grenade}, {launcher}},
      {false, 1, {rifle, zombieClaws}, {pistol}, {grenade, launcher}, {grenade}, {launcher}},
      {true, 0, {rifle, zombieClaws, blueOnly}, {pistol}, {grenade, launcher}, {grenade}, {launcher}},
      {true, 1, {zombieClaws}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zombie " << c.zombie << " team " << c.team);
    gm->session.isZombieMode = c.zombie;
    // The lists are not recomputed when the mode changes, so they are set up again for each case,
    // after `isZombieMode` is set.
    WeaponManager::SetupAiWeaponEntries(WeaponManager::allWeapons);
    const size_t t = static_cast<size_t>(c.team);
    EXPECT_EQ(m->aiPrimaryWeapons[t], c.primary);
    EXPECT_EQ(m->aiSecondaryWeapons[t], c.secondary);
    EXPECT_EQ(m->aiGearWeapons[t], c.gear);
    EXPECT_EQ(m->aiSmallGearWeapons[t], c.small);
    EXPECT_EQ(m->aiLargeGearWeapons[t], c.large);
    for (const EntryPtr& e : m->weapons) {
      // Picks the expected list by slot. Large gear has no branch of its own because the gear list
      // includes it.
      const auto& list = e->slot == WeaponSlot::Primary ? c.primary : e->slot == WeaponSlot::Secondary ? c.secondary : c.gear;
      // CanBeUsedByAi must agree with the lists for each entry, in both modes and for both teams.
      EXPECT_EQ(WeaponManager::CanBeUsedByAi(e.get(), c.team), std::find(list.begin(), list.end(), e) != list.end())
          << e->name;
    }
  }
  // The look-up by slot ignores team and bot rules: the photo camera and the blue rifle are both
  // in the result.
  EXPECT_EQ(WeaponManager::GetWeaponEntriesOfSlot(WeaponSlot::Primary),
            (std::vector<EntryPtr>{rifle, zombieClaws, notForBots, blueOnly}));
}

// The expected arrays run primary, secondary, gear1, gear2, gear3. A slot with no stored key takes
// a default, -1 leaves it empty, and an unknown hash falls back to an entry that fits.
TEST_F(CatalogueTest, StoredPlayerLoadoutFindsTheStoredEntriesOrTheFirstOfEachSlot) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  EntryPtr rifle = MakeEntry("Rifle"), carbine = MakeEntry("Carbine"), pistol = MakeEntry("Pistol", WeaponSlot::Secondary),
           grenade = MakeEntry("Grenade", WeaponSlot::Gear), smoke = MakeEntry("Smoke", WeaponSlot::Gear),
           launcher = MakeEntry("Launcher", WeaponSlot::LargeGear);
  MakeManager({rifle, carbine, pistol, grenade, smoke, launcher});
  // Reads the hash that MakeManager has filled in, so the cases must be built after it. Before
  // that each entry would give -1, which means an empty slot.
  const auto hash = [](const EntryPtr& e) { return e->nameHash; };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> stored;
    bool allWeapons;
    std::array<EntryPtr, 5> expected;
  };
  // In the third case gear1 has no key and takes the grenade. The unknown hash in gear2 also gives
  // the grenade, which comes before the launcher. In the last case the carbine is stored but not
  // in the team's equipment, so the rifle takes its place, and gear3 stays empty beside an empty
  // gear2.
  const Case cases[] = {
      {"nothing stored: the first entry of exactly each slot, no gear3 beside a large gear2",
       {}, true, {rifle, pistol, grenade, launcher, nullptr}},
      {"stored hashes; a small gear2 leaves room for gear3",
       {{"primary", hash(carbine)}, {"gear1", hash(smoke)}, {"gear2", hash(grenade)}, {"gear3", hash(smoke)}},
       true, {carbine, pistol, smoke, grenade, smoke}},
      {"-1 empties a slot; a hash no entry has gives the first entry fitting the slot (gear fits the large slot)",
       {{"primary", -1}, {"secondary", 12345}, {"gear2", 12345}}, true, {nullptr, pistol, grenade, grenade, grenade}},
      {"only the team's equipment when the match does not give all weapons",
       {{"primary", hash(carbine)}}, false, {rifle, nullptr, grenade, nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys left from the case before would count as stored ones in this case.
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
    gm->session.gameModeParameters.playerHasAllWeapons = c.allWeapons;
    gm->session.gameModeParameters.playerTeam = 1;
    // Starts from empty equipment, so entries do not pile up over the cases. Only a rifle and a
    // grenade are added, which leaves the team without a secondary weapon or large gear.
    gm->session.teamInfo.team[1] = TeamInfo();
    gm->session.teamInfo.team[1].AddWeaponEntry(rifle);
    gm->session.teamInfo.team[1].AddWeaponEntry(grenade);
    const LoadoutSetRef set = WeaponManager::LoadStoredPlayerLoadout();
    for (int s = 0; s < 5; ++s) EXPECT_EQ(set.ForSlot(s), c.expected[static_cast<size_t>(s)]) << "slot " << s;
  }
}

// The pick walks the list in a circle from a random start. An entry matching both role and
// distance wins; failing that, one of the right role, and failing that, the entry at the start.
TEST_F(CatalogueTest, AiPickPrefersTheRoleAndDistanceAndFallsBack) {
  const LoadoutPickStrategyRef antiArmorFar{LoadoutType::AntiArmor, WeaponDistance::Far};
  EXPECT_EQ(WeaponManager::PickAiWeapon({}, antiArmorFar), nullptr);

  EntryPtr rifle = MakeEntry("Rifle", WeaponSlot::Primary, LoadoutType::Normal, WeaponDistance::Far);
  // Neither anti-armour entry is of distance Far, so asking for that takes the role-only path. The
  // rifle is Far but of another role and must not win.
  EntryPtr at1 = MakeEntry("AT1", WeaponSlot::LargeGear, LoadoutType::AntiArmor, WeaponDistance::Mid);
  EntryPtr at2 = MakeEntry("AT2", WeaponSlot::LargeGear, LoadoutType::AntiArmor, WeaponDistance::Mid);
  EntryPtr pistol = MakeEntry("Pistol", WeaponSlot::Secondary, LoadoutType::Normal, WeaponDistance::Short);
  const std::vector<EntryPtr> list{rifle, at1, pistol, at2};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding and drawing once tells the test which start the pick will draw. The seed is set
    // again before each pick so that it draws the same number.
    Random::InitState(seed);
    const int start = Random::Range(0, 4);
    // The last anti-armour entry of the circular walk from the random start.
    EntryPtr lastWalked;
    for (int k = 0; k < 4; ++k)
      if (list[static_cast<size_t>((start + k) % 4)]->type == LoadoutType::AntiArmor) lastWalked = list[static_cast<size_t>((start + k) % 4)];
    Random::InitState(seed);
    // For example, a start of 2 walks pistol, AT2, rifle, AT1: the last entry of the role is AT1,
    // while asking for any distance stops at the first, AT2.
    EXPECT_EQ(WeaponManager::PickAiWeapon(list, antiArmorFar), lastWalked);
    // Without any anti-armour entry: the entry at the random start.
    Random::InitState(seed);
    // This list also has four entries, so the same seed gives the same start: even starts land on
    // the rifle, odd ones on the pistol.
    EXPECT_EQ(WeaponManager::PickAiWeapon({rifle, pistol, rifle, pistol}, antiArmorFar), start % 2 == 0 ? rifle : pistol);
    // Any distance: the first entry of the role from the start; an exact distance is taken at once.
    Random::InitState(seed);
    EntryPtr firstAt = list[static_cast<size_t>(start)]->type == LoadoutType::AntiArmor ? list[static_cast<size_t>(start)]
                       : list[static_cast<size_t>((start + 1) % 4)]->type == LoadoutType::AntiArmor ? list[static_cast<size_t>((start + 1) % 4)]
                                                                                                    : list[static_cast<size_t>((start + 2) % 4)];
    EXPECT_EQ(WeaponManager::PickAiWeapon(list, {LoadoutType::AntiArmor, WeaponDistance::Any}), firstAt);
    Random::InitState(seed);
    // The pistol is the one normal entry of distance Short, so each seed must give it, whatever
    // the start.
    EXPECT_EQ(WeaponManager::PickAiWeapon(list, {LoadoutType::Normal, WeaponDistance::Short}), pistol);
  }
}

// Two entries differ in case only, one of them from a bundle. Asking without a source gives the
// built-in one, and asking for the bundle gives the bundle's.
TEST_F(CatalogueTest, LookUpByNameIgnoresCaseAndPrefersTheAskedSource) {
  EntryPtr builtIn = MakeEntry("Carbine");
  MakeManager({builtIn, MakeEntry("Pistol")});
  EntryPtr bundled = MakeEntry("CARBINE");
  WeaponManager::allWeapons.push_back(bundled);
  ModInformation bundle, other;
  // The source is keyed by the entry's address; an entry missing from this map counts as built in.
  ModManager::weaponEntrySourceMods[bundled.get()] = &bundle;
  EXPECT_EQ(WeaponManager::GetWeaponEntryByName("carbine", nullptr), builtIn);
  EXPECT_EQ(WeaponManager::GetWeaponEntryByName("carbine", &bundle), bundled);
  // Asks for a source that has no such entry. The bundled entry is returned, although the built-in
  // one comes first in the list.
  EXPECT_EQ(WeaponManager::GetWeaponEntryByName("Carbine", &other), bundled);
  EXPECT_EQ(WeaponManager::GetWeaponEntryByName("Rocket", nullptr), nullptr);
}

// A weapon template of the given configuration, optionally firing a projectile template.
GameObject* GunTemplate(const std::string& name, bool automatic, bool loud, int perShot, GameObject* projectile = nullptr) {
  GameObject* go = GameObject::Create(name);
  // Inactive before the weapon is added, so that the weapon's start-up code does not run on what
  // is meant to be a template.
  go->SetActive(false);
  Weapon* w = go->AddComponent<Weapon>();
  w->configuration.autoFire = automatic;
  w->configuration.loud = loud;
  w->configuration.projectilesPerShot = perShot;
  w->configuration.projectilePrefab = projectile;
  return go;
}

// For a primary weapon, two or more projectiles a shot decide first, then automatic fire. A quiet
// gun gets STEALTH as well, but quiet gear does not. Slot 7 is not one of the named slots and
// gives UNTAGGED.
TEST_F(CatalogueTest, DefaultTagsComeFromSlotAndConfiguration) {
  GameObject* rocket = GameObject::Create("Rocket");
  // The exploding projectile is what the ANTI ARMOR case has beyond its large slot.
  rocket->AddComponent<ExplodingProjectile>();
  struct Case {
    WeaponSlot slot;
    bool automatic, loud;
    int perShot;
    GameObject* projectile;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {WeaponSlot::Primary, true, false, 1, nullptr, {"ASSAULT", "STEALTH"}},
      {WeaponSlot::Primary, true, true, 1, nullptr, {"ASSAULT"}},
      {WeaponSlot::Primary, false, true, 1, nullptr, {"MARKSMAN"}},
      {WeaponSlot::Primary, true, true, 2, nullptr, {"CLOSE QUARTERS"}},
      {WeaponSlot::Secondary, true, true, 1, nullptr, {"PDW"}},
      {WeaponSlot::Secondary, false, false, 1, nullptr, {"HANDGUNS", "STEALTH"}},
      {WeaponSlot::Gear, false, false, 1, nullptr, {"EQUIPMENT"}},
      {WeaponSlot::LargeGear, false, true, 1, rocket, {"ANTI ARMOR"}},
      {static_cast<WeaponSlot>(7), false, true, 1, nullptr, {"UNTAGGED"}},
  };
  int i = 0;
  for (const Case& c : cases) {
    Entry e;
    e.slot = c.slot;
    e.prefab = GunTemplate("Gun " + std::to_string(i++), c.automatic, c.loud, c.perShot, c.projectile);
    WeaponManager::AssignDefaultTags(e);
    // The counter has already moved on, so a failure shows the case's position counted from 1.
    EXPECT_EQ(e.tags, c.tags) << i;
  }
  Entry tagged;
  // Tags set beforehand are kept as they are, including their case.
  tagged.tags = {"Mine"};
  WeaponManager::AssignDefaultTags(tagged);
  EXPECT_EQ(tagged.tags, std::vector<std::string>{"Mine"});
}

// Tags are matched without regard to case and returned in capitals. An entry with two tags appears
// in two groups: B is under both SNIPER and ASSAULT.
TEST_F(CatalogueTest, TagGroupingPutsTheFirstTagsFirstThenTheLargestGroups) {
  EntryPtr a = MakeEntry("A"), b = MakeEntry("B"), c = MakeEntry("C"), gear = MakeEntry("G", WeaponSlot::Gear),
           large = MakeEntry("L", WeaponSlot::LargeGear);
  a->tags = {"assault"};
  b->tags = {"Sniper", "assault"};
  c->tags = {"sniper", "", "Odd"};
  gear->tags = {"grenades"};
  large->tags = {"anti armor"};
  MakeManager({a, b, c, gear, large});
  std::vector<std::string> ordered;
  // The tag asked for first leads the order even though no weapon has it. SNIPER and ASSAULT
  // follow with two entries each, their mutual order left open, and ODD with one entry comes last.
  auto map = WeaponManager::GetWeaponTagDictionary(WeaponSlot::Primary, {"HANDGUNS"}, ordered, false);
  ASSERT_EQ(ordered.size(), 4u);
  EXPECT_EQ(ordered[0], "HANDGUNS");
  EXPECT_TRUE(map.count("HANDGUNS") && map["HANDGUNS"].empty());
  EXPECT_EQ(ordered[3], "ODD");
  EXPECT_EQ(map["SNIPER"], (std::vector<EntryPtr>{b, c}));
  EXPECT_EQ(map["ASSAULT"], (std::vector<EntryPtr>{a, b}));
  // C carries an empty tag, which must not become a group.
  EXPECT_EQ(map.count(""), 0u);

  // Asking for gear includes large gear, hence both tags. The result replaces the earlier content
  // of `ordered`.
  auto gearMap = WeaponManager::GetWeaponTagDictionary(WeaponSlot::Gear, {}, ordered, false);
  EXPECT_EQ(ordered, (std::vector<std::string>{"ANTI ARMOR", "GRENADES"}));
  // With the last argument true the slot no longer limits the result: three tags from the
  // primaries and two from the gear make 5.
  auto all = WeaponManager::GetWeaponTagDictionary(WeaponSlot::Gear, {"ASSAULT"}, ordered, true);
  EXPECT_EQ(ordered.size(), 5u);
  EXPECT_EQ(ordered[0], "ASSAULT");
}

// Checks the catalogue on the template itself, without creating a manager. The indexes below are
// fixed positions, so inserting an entry in the middle of the built-in list would shift them.
TEST_F(CatalogueTest, BuiltInCatalogueFillsTheBotTableWithWeaponsOfTheRightKinds) {
  GameContent::Load();
  GameObject* managers = TemplateLibrary::Find("_Managers");
  ASSERT_NE(managers, nullptr);
  WeaponManager* m = managers->GetComponent<WeaponManager>();
  ASSERT_NE(m, nullptr);
  // An ASSERT, because index 54 is read below and needs at least 55 entries.
  ASSERT_GE(m->weapons.size(), 55u);
  std::set<std::string> names;
  for (const EntryPtr& e : m->weapons) {
    ASSERT_NE(e, nullptr);
    // Names must be unique because look-up by name and the stored name hashes could not tell two
    // equal ones apart.
    EXPECT_TRUE(names.insert(e->name).second) << "two entries are named " << e->name;
    ASSERT_NE(e->prefab.get(), nullptr) << e->name;
    EXPECT_NE(e->prefab->GetComponent<Weapon>(), nullptr) << e->name;
    // Every gun fires a projectile template.
    if (e->slot == WeaponSlot::Primary || e->slot == WeaponSlot::Secondary) {
      EXPECT_NE(e->Configuration()->projectilePrefab.get(), nullptr) << e->name;
    }
  }
  auto at = [&](size_t i) { return m->weapons[i]; };
  // Positions that must hold guns of the given slot; the checks below do the same for the special
  // roles.
  for (size_t i : {0u, 3u, 4u, 8u, 12u, 36u, 38u}) EXPECT_EQ(at(i)->slot, WeaponSlot::Primary) << i;
  for (size_t i : {18u, 46u}) EXPECT_EQ(at(i)->slot, WeaponSlot::Secondary) << i;
  EXPECT_EQ(at(44)->type, LoadoutType::AntiArmor);
  EXPECT_EQ(at(22)->tags, std::vector<std::string>{"GRENADES"});
  EXPECT_EQ(at(16)->type, LoadoutType::ResupplyAmmo);
  EXPECT_EQ(at(54)->type, LoadoutType::ResupplyHealth);
  EXPECT_EQ(at(26)->type, LoadoutType::Repair);
  // The kinds play as such: the shotgun fires pellets, the sniper rifle waits between shots.
  EXPECT_GE(at(12)->Configuration()->projectilesPerShot, 2);
  EXPECT_GT(at(4)->Configuration()->cooldown, 1.0f);
  EXPECT_TRUE(at(8)->Configuration()->autoFire);
  ASSERT_NE(m->secretMemeWeapon, nullptr);
  EXPECT_FALSE(m->secretMemeWeapon->isAvailableByDefault);
}

// Throws from a virtual method that the template preparation reaches, to stand for a broken weapon
// in a content bundle.
class MisbehavingWeapon : public Weapon {
 public:
  bool IsMountedWeapon() const override { throw std::runtime_error("broken mount"); }
};

// A weapon that is not automatic and has an effective range of 700 gets the long-range halt rule,
// and its fire sound stops looping.
TEST_F(CatalogueTest, PreparedTemplatesGetTheHaltRuleLoopedFireSoundAndNoParentCycle) {
  GameObject* go = GunTemplate("Marksman", false, true, 1);
  Weapon* w = go->GetComponent<Weapon>();
  AudioSource* audio = go->AddComponent<AudioSource>();
  audio->loop = true;
  w->configuration.effectiveRange = 700;
  GameObject* other = GunTemplate("Other", true, true, 1);
  Weapon* o = other->GetComponent<Weapon>();
  // The two weapons name each other as parent, so following the links would never end. Preparing
  // one clears its own link and leaves the other's, which makes a chain that ends.
  w->parentWeapon = o;
  o->parentWeapon = w;
  GameManager::SetupWeaponPrefab(w);
  EXPECT_EQ(w->configuration.haltStrategy, Weapon::HaltStrategy::PreferredLongRange);
  EXPECT_FALSE(audio->loop);
  EXPECT_EQ(w->parentWeapon.get(), nullptr);
  EXPECT_EQ(o->parentWeapon.get(), w);

  // An automatic weapon or a short range keeps Auto.
  GameObject* smg = GunTemplate("Smg", true, true, 1);
  smg->GetComponent<Weapon>()->configuration.effectiveRange = 700;
  GameManager::SetupWeaponPrefab(smg->GetComponent<Weapon>());
  EXPECT_EQ(smg->GetComponent<Weapon>()->configuration.haltStrategy, Weapon::HaltStrategy::Auto);

  // A failing template is reported to the mod error sink and does not escape.
  ScriptConsole* console = GameObject::Create("console")->AddComponent<ScriptConsole>();
  // Set while the failing template is prepared, with the console already present, since the test
  // reads the report from its lines. It is static, so it is put back afterwards for the tests that
  // follow.
  ModManager::testingContentMod = true;
  GameObject* bad = GameObject::Create("Bad");
  bad->SetActive(false);
  EXPECT_NO_THROW(GameManager::SetupWeaponPrefab(bad->AddComponent<MisbehavingWeapon>()));
  ModManager::testingContentMod = false;
  // Exactly one line: the failure is reported once, with the exception's own text in it.
  ASSERT_EQ(console->lines().size(), 1u);
  EXPECT_NE(console->lines()[0].find("broken mount"), std::string::npos);
}

}  // namespace
}  // namespace fp::test
