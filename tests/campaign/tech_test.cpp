// Technologies: ids per team, which entries can be bought, the seeded draw of an available entry,
// an entry's price in all 16 slots, the chart's size and the team equipment a battle gets.
#include <gtest/gtest.h>

#include <set>

#include "actors/actor_manager.h"
#include "campaign/campaign_team_prefabs.h"
#include "campaign/tech_manager.h"
#include "campaign/tech_tree.h"
#include "engine/math/random.h"
#include "engine/object/template_library.h"
#include "engine/scene/scene.h"
#include "vehicles/arcade_car.h"
#include "weapons/weapon_manager.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Checks the technology rules from the stored ids up to the equipment they bring. Unlocked ids are
// kept per team in the live campaign state; a tree works out from them and from its parent links
// which entries a team can buy, and the team equipment is gathered from the groups whose id is
// unlocked. Tests that unlock something therefore set up the live state first. Trees are built
// from pairs of an id and the indices of its parents, so the order of entries matters.
class TechTest : public test::CampaignTest {};

TEST_F(TechTest, IdsAreUnlockedPerTeamAndAnEmptyIdIsAlwaysOwned) {
  LiveState();
  EXPECT_TRUE(TechManager::IsTechIdUnlocked(0, ""));
  EXPECT_FALSE(TechManager::IsTechIdUnlocked(0, "tank"));
  TechManager::UnlockTechId(0, "tank");
  // The second unlock must add nothing: the list compared below holds the id once.
  TechManager::UnlockTechId(0, "tank");
  EXPECT_TRUE(TechManager::IsTechIdUnlocked(0, "tank"));
  EXPECT_FALSE(TechManager::IsTechIdUnlocked(1, "tank"));
  EXPECT_EQ(LiveState().teamTechStatus[0].unlockedTechIds, std::vector<std::string>{"tank"});
  // A team index past the end answers false and does not fail.
  EXPECT_FALSE(TechManager::IsTechIdUnlocked(2, "tank")) << "no third team";
}

TEST_F(TechTest, AvailabilityFollowsTheParentsUnlessAlwaysAvailable) {
  LiveState();
  // 0 root, 1 after 0, 2 after 0 and 1, 3 after 2 but always available.
  auto tree = Tree({{"a", {}}, {"b", {0}}, {"c", {0, 1}}, {"d", {2}}});
  tree->entries[3].alwaysAvailable = true;
  // x has no parents, so in its own tree nothing would hold it back; it is refused only for
  // belonging to another tree.
  auto other = Tree({{"x", {}}});
  const auto& e = tree->entries;
  EXPECT_TRUE(tree->IsAvailableForUnlock(0, &e[0])) << "no parents";
  EXPECT_FALSE(tree->IsAvailableForUnlock(0, &e[1])) << "a locked parent";
  EXPECT_FALSE(tree->IsAvailableForUnlock(0, &e[2]));
  EXPECT_TRUE(tree->IsAvailableForUnlock(0, &e[3])) << "always available despite its locked parent";
  EXPECT_FALSE(tree->IsAvailableForUnlock(0, &other->entries[0])) << "an entry of another tree";
  TechManager::UnlockEntry(0, e[0]);
  // Available means that it can be bought now, so an owned entry no longer counts.
  EXPECT_FALSE(tree->IsAvailableForUnlock(0, &e[0])) << "already unlocked";
  EXPECT_TRUE(tree->IsAvailableForUnlock(0, &e[1]));
  EXPECT_FALSE(tree->IsAvailableForUnlock(0, &e[2])) << "one of two parents locked";
  EXPECT_FALSE(tree->IsAvailableForUnlock(1, &e[1])) << "the other team has nothing";
  TechManager::UnlockEntry(0, e[1]);
  // Entry 2 opens only now that both parents, 0 and 1, are owned; one was not enough.
  EXPECT_TRUE(tree->IsAvailableForUnlock(0, &e[2]));
  EXPECT_FALSE(TechManager::IsTechTreeCompleted(0, *tree));
  // A tree is complete only with all entries owned, the always available one included.
  TechManager::UnlockEntry(0, e[2]);
  TechManager::UnlockEntry(0, e[3]);
  EXPECT_TRUE(TechManager::IsTechTreeCompleted(0, *tree));
}

TEST_F(TechTest, TheRandomAvailableEntryIsDrawnFromTheSharedStreamAmongTheAvailableOnly) {
  LiveState();
  auto tree = Tree({{"a", {}}, {"b", {0}}, {"c", {}}, {"d", {1}}, {"e", {}}});
  TechManager::UnlockTechId(0, "c");
  // Available: a and e (b and d wait for their parents, c is owned).
  std::set<std::string> seen;
  // Forty seeds give both candidates ample chance to appear. Setting the same seed again before
  // the second draw shows that the choice depends on the shared stream alone.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    const TechTreeEntry* first = tree->GetRandomAvailableEntry(0);
    ASSERT_NE(first, nullptr);
    seen.insert(first->techId);
    Random::InitState(seed);
    EXPECT_EQ(tree->GetRandomAvailableEntry(0), first) << "the same seed draws the same entry";
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "e"}));
  // The first draw of seed 7, worked out by hand from the stream: the candidate index drawn
  // below 5, then below 4 after each refusal.
  Random::InitState(7);
  std::vector<int> candidates{0, 1, 2, 3, 4};
  const TechTreeEntry* expected = nullptr;
  // Refused candidates are removed and the range shrinks, so the numbers used up depend on the
  // refusals. Filtering first and drawing once would keep the odds but pick other entries for the
  // same seed. The loop ends because a and e are available.
  while (!expected) {
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    const TechTreeEntry* e = &tree->entries[static_cast<size_t>(candidates[static_cast<size_t>(pick)])];
    if (tree->IsAvailableForUnlock(0, e)) expected = e;
    else candidates.erase(candidates.begin() + pick);
  }
  // The loop above has used numbers from the stream, so it is set back before the real draw.
  Random::InitState(7);
  EXPECT_EQ(tree->GetRandomAvailableEntry(0), expected);
  // Ids can be unlocked directly, without their parents being asked; with c owned already, these
  // four leave no entry to draw.
  for (const char* id : {"a", "e"}) TechManager::UnlockTechId(0, id);
  TechManager::UnlockTechId(0, "b");
  TechManager::UnlockTechId(0, "d");
  EXPECT_EQ(tree->GetRandomAvailableEntry(0), nullptr) << "nothing left to buy";
  // A tree without entries also answers null, so callers have to check for it in both cases.
  EXPECT_EQ(Tree({})->GetRandomAvailableEntry(0), nullptr);
}

TEST_F(TechTest, TheTransactionAmountPutsThePriceInTheTreeCurrencyAndAdditionalCostsOverIt) {
  struct Case {
    ResourceType currency;
    int price;
    std::vector<ResourceAmount> extra;
    int gold, research;
  };
  // Slot 0 is gold and slot 1 research. The price is written first and each extra cost is set over
  // its slot: research 12 with gold 60 gives 60 and 12, but gold 8 with gold 50 gives 50, not 58.
  const std::vector<Case> cases{
      {ResourceType::Research, 10, {}, 0, 10},
      {ResourceType::Research, 12, {{ResourceType::Gold, 60}}, 60, 12},
      {ResourceType::Gold, 8, {{ResourceType::Research, 3}}, 8, 3},
      {ResourceType::Gold, 8, {{ResourceType::Gold, 50}}, 50, 0},  // the extra cost replaces the price
  };
  for (const Case& c : cases) {
    auto tree = Tree({{"t", {}}}, c.currency);
    tree->entries[0].price = c.price;
    tree->entries[0].additionalCosts = c.extra;
    const auto amounts = tree->entries[0].GetResourceTransactionAmount();
    EXPECT_EQ(amounts.size(), 16u);
    EXPECT_EQ(amounts[0], c.gold);
    EXPECT_EQ(amounts[1], c.research);
    for (size_t i = 2; i < amounts.size(); ++i) EXPECT_EQ(amounts[i], 0);
  }
  // The defaults matter because trees that set neither a price nor a currency rely on them: 10
  // research.
  EXPECT_EQ(TechTreeEntry().price, 10);
  EXPECT_EQ(TechTree().defaultPriceResource, ResourceType::Research);
}

TEST_F(TechTest, TheViewportIsTheFurthestEntryPlusTheMarginOr100WithoutEntries) {
  TechTree empty;
  empty.UpdateViewportSize();
  EXPECT_FLOAT_EQ(empty.viewportSize.x, 100.0f);
  EXPECT_FLOAT_EQ(empty.viewportSize.y, 100.0f);
  TechTree tree;
  // The largest x and the largest y are taken separately, here from the same entry: 200 + 300 =
  // 500 and 100 + 300 = 400.
  tree.entries = {TechTreeEntry(Vector2(50, -20)), TechTreeEntry(Vector2(200, 100)), TechTreeEntry(Vector2(-40, 30))};
  tree.UpdateViewportSize();
  EXPECT_FLOAT_EQ(tree.viewportSize.x, 500.0f);
  EXPECT_FLOAT_EQ(tree.viewportSize.y, 400.0f);
  TechTree negative;
  // The maximum starts at 0, so entries with negative positions still leave the full margin of
  // 300.
  negative.entries = {TechTreeEntry(Vector2(-50, -20))};
  negative.UpdateViewportSize();
  EXPECT_FLOAT_EQ(negative.viewportSize.x, 300.0f);
  EXPECT_FLOAT_EQ(negative.viewportSize.y, 300.0f);
}

TEST_F(TechTest, ACopiedTreeKeepsItsEntriesPointingAtItself) {
  auto tree = Tree({{"a", {}}});
  // Entries point back at their tree. A plain member copy would leave them pointing at the source
  // tree.
  TechTree copy = *tree;
  EXPECT_EQ(copy.entries[0].techTree, &copy);
  // A moved tree has a new address as well, so moving must set the pointers again just like
  // copying.
  TechTree moved = std::move(copy);
  EXPECT_EQ(moved.entries[0].techTree, &moved);
}

// Gives the team equipment tests a weapon list and default prefabs with known names. The weapon
// list is static, so it is saved on the way in and put back before the base class tears down.
class TeamInfoTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    savedWeapons = WeaponManager::allWeapons;
    WeaponManager::allWeapons.clear();
    for (const char* name : {"Rifle", "Pistol", "Sniper"}) {
      auto e = std::make_shared<WeaponManager::WeaponEntry>();
      e->name = name;
      WeaponManager::allWeapons.push_back(e);
    }
    auto* registry = GameObject::Create("Actor Manager")->AddComponent<ActorManager>();
    // Slots not filled below stay empty.
    registry->defaultVehiclePrefabs.resize(15);
    registry->defaultTurretPrefabs.resize(3);
    registry->defaultVehiclePrefabs[0] = Template("Default Jeep");
    registry->defaultVehiclePrefabs[3] = Template("Default Tank");
    registry->defaultTurretPrefabs[0] = Template("Default Gun");
    // Templates found by name are the registered vehicles, keyed by their Vehicle's name.
    registry->defaultVehiclePrefabs[13] = Template("Heavy Tank");
    registry->defaultVehiclePrefabs[14] = Template("Light Tank");
    LiveState();
  }
  void TearDown() override {
    WeaponManager::allWeapons = savedWeapons;
    CampaignTest::TearDown();
  }
  // Builds a template in the template store and adds it to the library. The name goes on both the
  // object and its vehicle component: lookups use the vehicle's name, while the checks read the
  // object's.
  static GameObject* Template(const std::string& name) {
    GameObject* t = GameObject::Create(name, SceneManager::TemplateStore());
    t->AddComponent<ArcadeCar>()->name = name;
    TemplateLibrary::Add(t);
    return t;
  }
  // Turns an empty reference into a word, so that empty slots can be compared like filled ones.
  static std::string Name(const Ref<GameObject>& go) { return go ? go->name() : "none"; }
  WeaponManager::EntryList savedWeapons;
};

TEST_F(TeamInfoTest, UnlockedGroupsContributeAndTheHighestPriorityOrTheFirstAmongEqualsKeepsASlot) {
  using VT = VehicleSpawner::VehicleSpawnType;
  using TT = TurretSpawner::TurretSpawnType;
  CampaignTeamPrefabs p;
  // A group with an empty id belongs to everyone. The unknown gun is dropped without a failure,
  // which leaves two weapons. The locked group's id is never unlocked in this test.
  p.weaponGroups = {{"", {"Rifle", "Pistol", "No Such Gun"}}, {"marksman", {"Sniper"}}, {"locked", {"Sniper"}}};
  // Each entry gives a template name, a slot and a priority. An empty name asks for the slot's
  // default prefab.
  p.vehicleGroups = {
      {"", {{"", VT::Jeep, 0}}},
      // Equal priority: the earlier entry keeps the Jeep slot.
      {"armour", {{"Light Tank", VT::Jeep, 0}, {"Light Tank", VT::Tank, 1}}},
      // Higher priority takes the tank slot; lower or equal changes nothing.
      {"heavy", {{"Heavy Tank", VT::Tank, 2}, {"Light Tank", VT::Tank, 2}, {"", VT::Tank, 1}}},
      {"locked", {{"Heavy Tank", VT::AttackHelicopter, 5}}},
  };
  // The second group does get unlocked, but its name matches no template, so it tests a failed
  // lookup and not a missing technology.
  p.turretGroups = {{"", {{"", TT::MachineGun, 0}}}, {"armour", {{"Missing Gun", TT::AntiTank, 0}}}};

  // Nothing unlocked: only the groups without a technology.
  TeamInfo bare = TechManager::GenerateTeamInfo(0, p);
  EXPECT_EQ(bare.availableWeapons.size(), 2u);
  EXPECT_EQ(Name(bare.GetVehicle(VT::Jeep)), "Default Jeep");
  // None of the free groups offers a tank, so the slot stays empty.
  EXPECT_EQ(Name(bare.GetVehicle(VT::Tank)), "none");
  EXPECT_EQ(Name(bare.GetTurret(TT::MachineGun)), "Default Gun");

  for (const char* id : {"marksman", "armour", "heavy"}) TechManager::UnlockTechId(0, id);
  // The groups run in order and a slot changes hands only for a strictly higher priority. Jeep:
  // default at 0, then Light Tank at 0 is refused. Tank: Light Tank at 1, Heavy Tank at 2 replaces
  // it, then 2 and 1 are refused.
  TeamInfo info = TechManager::GenerateTeamInfo(0, p);
  // Compared as a set of names, so the order of the weapons does not matter.
  std::set<std::string> weapons;
  for (const auto& e : info.availableWeapons) weapons.insert(e->name);
  EXPECT_EQ(weapons, (std::set<std::string>{"Rifle", "Pistol", "Sniper"}));
  EXPECT_EQ(Name(info.GetVehicle(VT::Jeep)), "Default Jeep") << "the first of equal priority keeps the slot";
  EXPECT_EQ(Name(info.GetVehicle(VT::Tank)), "Heavy Tank") << "priority 2 over 1; the later 2 and the 1 change nothing";
  EXPECT_EQ(Name(info.GetVehicle(VT::AttackHelicopter)), "none") << "a locked group gives nothing";
  EXPECT_EQ(Name(info.GetTurret(TT::AntiTank)), "none") << "a name no template has leaves the slot empty";
  EXPECT_EQ(Name(TechManager::GenerateTeamInfo(1, p).GetVehicle(VT::Tank)), "none") << "team 1 owns none of it";
}

}  // namespace
}  // namespace fp
