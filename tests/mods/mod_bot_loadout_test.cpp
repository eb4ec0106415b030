// Bots and content-bundle weapons: while a bundle gives a team's bots weapons, that team's bots
// take the AI picks of the catalogue (so the bundle's weapons reach their hands); a team without
// any keeps the fixed roll table over the built-in catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "support/soldier_fixture.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp::test {
namespace {

using EntryPtr = std::shared_ptr<WeaponEntry>;

class ModBotLoadoutTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    FlatGround();
    GameObject* go = GameObject::Create("Catalogue");
    go->SetActive(false);
    catalogue = go->AddComponent<WeaponManager>();
    // Positions by i % 3: a rifle, a pistol, a grenade; 60 entries cover every roll position.
    for (int i = 0; i < 60; ++i) {
      const WeaponSlot slot = i % 3 == 0 ? WeaponSlot::Primary : i % 3 == 1 ? WeaponSlot::Secondary : WeaponSlot::Gear;
      catalogue->weapons.push_back(Entry("Weapon " + std::to_string(i), slot));
    }
    go->SetActive(true);
    modRifle = Entry("Bundle Rifle", WeaponSlot::Primary);
    WeaponManager::AddWeaponEntry(modRifle);
    ModManager::weaponEntrySourceMods[modRifle.get()] = &mod;
  }
  void TearDown() override {
    ModManager::weaponEntrySourceMods.erase(modRifle.get());
    SoldierTest::TearDown();
  }

  EntryPtr Entry(const std::string& name, WeaponSlot slot) {
    GameObject* prefab = GameObject::Create(name);
    prefab->SetActive(false);
    prefab->AddComponent<Weapon>()->configuration.ammo = 5;
    auto e = std::make_shared<WeaponEntry>();
    e->name = name;
    e->prefab = prefab;
    e->slot = slot;
    e->usableByAi = true;
    return e;
  }

  static EntryPtr EntryOf(Actor* a, int slot) {
    Weapon* w = a->weapons[static_cast<size_t>(slot)].get();
    return w ? w->weaponEntry : nullptr;
  }

  WeaponManager* catalogue = nullptr;
  EntryPtr modRifle;
  ModInformation mod;
};

TEST_F(ModBotLoadoutTest, BotsOfATeamWithBundleWeaponsCarryThemAndOthersKeepTheRollTable) {
  // The bundle's rifle is in the AI lists of team 0 only.
  WeaponManager::EntryList team0 = WeaponManager::allWeapons, team1 = catalogue->weapons;
  WeaponManager::SetupAiWeaponEntries(team0);
  catalogue->aiPrimaryWeapons[1].clear();
  for (const EntryPtr& e : team1)
    if (e->slot == WeaponSlot::Primary) catalogue->aiPrimaryWeapons[1].push_back(e);
  ASSERT_TRUE(WeaponManager::CanBeUsedByAi(modRifle.get(), 0));
  ASSERT_FALSE(WeaponManager::CanBeUsedByAi(modRifle.get(), 1));

  Random::InitState(11);
  int carried = 0;
  for (int i = 0; i < 40; ++i) {
    Actor* bot = Create("Soldier Eagle", Vector3(static_cast<float>(i) * 2.0f, 0, 0), 0);
    ASSERT_TRUE(bot && bot->aiControlled);
    bot->SpawnAt(Vector3(static_cast<float>(i) * 2.0f, 0, 0), Quaternion::identity());
    const EntryPtr primary = EntryOf(bot, 0);
    ASSERT_TRUE(primary);
    const auto& list = catalogue->aiPrimaryWeapons[0];
    EXPECT_NE(std::find(list.begin(), list.end(), primary), list.end()) << primary->name;
    EXPECT_TRUE(EntryOf(bot, 1) && EntryOf(bot, 1)->slot == WeaponSlot::Secondary);
    EXPECT_TRUE(EntryOf(bot, 2) && EntryOf(bot, 2)->slot == WeaponSlot::Gear);
    EXPECT_FALSE(EntryOf(bot, 4));  // the AI picks fill four slots
    if (primary == modRifle) ++carried;
  }
  EXPECT_GT(carried, 0);

  // Team 1's bots: every slot from a position of the roll table, never the bundle's rifle.
  for (int i = 0; i < 12; ++i) {
    Actor* bot = Create("Soldier Vorn", Vector3(static_cast<float>(i) * 2.0f, 0, 10), 1);
    ASSERT_TRUE(bot);
    bot->SpawnAt(Vector3(static_cast<float>(i) * 2.0f, 0, 10), Quaternion::identity());
    EXPECT_NE(EntryOf(bot, 0), modRifle);
    bool matched = false;
    for (int a = 0; a < 100 && !matched; ++a)
      for (int b = 0; b < 100 && !matched; b += 10)
        for (int c = 0; c < 100 && !matched; ++c) {
          const std::array<int, 5> p = Actor::BotLoadoutPositions(a, b, c);
          bool all = true;
          for (size_t s = 0; s < 5 && all; ++s)
            all = EntryOf(bot, static_cast<int>(s)) == (p[s] < 0 ? nullptr : catalogue->weapons[static_cast<size_t>(p[s])]);
          matched = all;
        }
    EXPECT_TRUE(matched) << "bot " << i;
  }
}

// The second gear takes another role than the first gear's, at any distance.
TEST_F(ModBotLoadoutTest, TheSecondGearAvoidsTheFirstGearsRole) {
  EntryPtr smoke = Entry("Smoke", WeaponSlot::Gear);
  smoke->type = LoadoutType::SmokeScreen;
  EntryPtr launcher = Entry("Launcher", WeaponSlot::LargeGear);
  launcher->type = LoadoutType::AntiArmor;
  catalogue->aiSmallGearWeapons[0] = {smoke};
  catalogue->aiGearWeapons[0] = {smoke, launcher};
  catalogue->aiPrimaryWeapons[0] = {modRifle};
  LoadoutPickStrategyRef antiArmor;
  antiArmor.type = LoadoutType::AntiArmor;
  antiArmor.distance = WeaponDistance::Far;
  LoadoutPickStrategyRef smokeScreen = antiArmor;
  smokeScreen.type = LoadoutType::SmokeScreen;
  std::map<std::string, int> secondGears;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    Random::InitState(seed);
    const auto picked = Actor::AiPickedLoadout(antiArmor, 0);
    EXPECT_EQ(picked[0], modRifle);
    EXPECT_EQ(picked[2], smoke);     // the only small gear
    EXPECT_EQ(picked[3], launcher);  // the role differs from the first gear's: kept
    EXPECT_FALSE(picked[4]);
    // The same role as the first gear's becomes no particular role: either gear may come.
    const auto repeated = Actor::AiPickedLoadout(smokeScreen, 0);
    ASSERT_TRUE(repeated[3]);
    ++secondGears[repeated[3]->name];
  }
  EXPECT_EQ(secondGears.size(), 2u);
}

}  // namespace
}  // namespace fp::test
