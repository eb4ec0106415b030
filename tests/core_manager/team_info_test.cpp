// Team equipment: defaults, the official content, and what a mod adds to each team.
#include <gtest/gtest.h>

#include "actors/actor_manager.h"
#include "core/game_info_container.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "mods/skin_content_mod.h"
#include "mods/vehicle_content_mod.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

using Entry = WeaponManager::WeaponEntry;
using VT = VehicleSpawner::VehicleSpawnType;
using TT = TurretSpawner::TurretSpawnType;

// Gives the tests a registry of default templates and four weapon entries, one for each mix of
// official or mod with default or hidden. What a test finds in a TeamInfo can so be traced to its
// source by name.
class TeamInfoTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registry = GameObject::Create("Registry")->AddComponent<ActorManager>();
    // A template's place in the list is its type: "Vehicle3" is the default for VT::Tank,
    // "Turret1" the one for TT::AntiTank. The checks below rely on this numbering.
    for (size_t i = 0; i < registry->defaultVehiclePrefabs.size(); ++i)
      registry->defaultVehiclePrefabs[i] = Template("Vehicle" + std::to_string(i));
    for (size_t i = 0; i < registry->defaultTurretPrefabs.size(); ++i)
      registry->defaultTurretPrefabs[i] = Template("Turret" + std::to_string(i));
    rifle = AddEntry("rifle", true, nullptr);
    secret = AddEntry("secret", false, nullptr);
    mod.title = "Big Mod";
    modGun = AddEntry("mod gun", true, &mod);
    modHidden = AddEntry("mod hidden", false, &mod);
  }
  // Goes into the template store instead of the active scene, so it stands for a prefab and not
  // for an object of the level.
  static GameObject* Template(const std::string& name) { return GameObject::Create(name, SceneManager::TemplateStore()); }
  // Registers the entry globally, as loaded weapons are. A null source leaves it out of the source
  // map, which makes it an official entry.
  std::shared_ptr<Entry> AddEntry(const std::string& name, bool byDefault, ModInformation* source) {
    auto e = std::make_shared<Entry>();
    e->name = name;
    e->isAvailableByDefault = byDefault;
    WeaponManager::allWeapons.push_back(e);
    // The map is keyed by the entry's raw address, so the entry has to outlive its place there;
    // allWeapons and the fixture's own pointers both hold it.
    if (source) ModManager::weaponEntrySourceMods[e.get()] = source;
    return e;
  }

  ActorManager* registry = nullptr;
  // The source map keeps this object's address, hence a member that lasts for the whole test and
  // not a local of SetUp.
  ModInformation mod;
  std::shared_ptr<Entry> rifle, secret, modGun, modHidden;
};

TEST_F(TeamInfoTest, FreshRecordHoldsNothing) {
  // The registry is filled at this point, so an empty result shows that plain construction does
  // not take the defaults; Default() has to be called for them.
  TeamInfo t;
  EXPECT_TRUE(t.AvailableVehiclePrefabs().empty());
  EXPECT_TRUE(t.AvailableTurretPrefabs().empty());
  EXPECT_TRUE(t.availableWeapons.empty());
  EXPECT_FALSE(t.IsWeaponEntryAvailable(rifle));
  EXPECT_EQ(t.skin, nullptr);
  GameInfoContainer c;
  EXPECT_TRUE(c.team[GameInfoContainer::TEAM_EAGLE].availableWeapons.empty());
  EXPECT_TRUE(c.team[GameInfoContainer::TEAM_VORN].AvailableVehiclePrefabs().empty());
}

TEST_F(TeamInfoTest, DefaultTakesEveryEntryAvailableByDefaultAndEveryDefaultTemplate) {
  TeamInfo t = TeamInfo::Default();
  EXPECT_TRUE(t.IsWeaponEntryAvailable(rifle));
  // A mod's entry counts here as well: Default goes by isAvailableByDefault and not by the source.
  // LoadOfficial, tested below, leaves this same entry out.
  EXPECT_TRUE(t.IsWeaponEntryAvailable(modGun));
  EXPECT_FALSE(t.IsWeaponEntryAvailable(secret));
  auto vehicles = t.AvailableVehiclePrefabs();
  ASSERT_EQ(vehicles.size(), 15u);
  EXPECT_EQ(vehicles[3]->name(), "Vehicle3");
  EXPECT_EQ(t.AvailableTurretPrefabs().size(), 3u);
  GameInfoContainer c = GameInfoContainer::Default();
  EXPECT_EQ(c.team[1].AvailableTurretPrefabs().size(), 3u);
}

// A registry document may list fewer defaults than there are types: the rest count as none.
TEST_F(TeamInfoTest, ShortDefaultListsGiveNoTemplateForTheMissingTypes) {
  // Keeps Vehicle0 to Vehicle3. The types from the fifth on have no list element to read, and the
  // result is 4 templates, not 15 with nulls among them.
  registry->defaultVehiclePrefabs.resize(4);
  registry->defaultTurretPrefabs.clear();
  TeamInfo t = TeamInfo::Default();
  auto vehicles = t.AvailableVehiclePrefabs();
  ASSERT_EQ(vehicles.size(), 4u);
  EXPECT_EQ(vehicles[3]->name(), "Vehicle3");
  EXPECT_TRUE(t.AvailableTurretPrefabs().empty());
}

TEST_F(TeamInfoTest, SetOperationsAndSequencesReadTheMapsAfresh) {
  TeamInfo t;
  t.AddWeaponEntry(secret);
  EXPECT_TRUE(t.IsWeaponEntryAvailable(secret));
  t.RemoveWeaponEntry(secret);
  EXPECT_FALSE(t.IsWeaponEntryAvailable(secret));
  GameObject* jeep = Template("Jeep");
  t.SetVehicle(VT::Jeep, jeep);
  // The Avenger is set before the Tank yet comes after it in the result, so the order is that of
  // the types and not of the calls.
  t.SetVehicle(VT::Avenger2L2A, jeep);
  t.SetVehicle(VT::Tank, Template("Tank"));
  auto v = t.AvailableVehiclePrefabs();
  ASSERT_EQ(v.size(), 3u);  // the shared template is yielded twice, in type order
  EXPECT_EQ(v[0], jeep);
  EXPECT_EQ(v[1]->name(), "Tank");
  EXPECT_EQ(v[2], jeep);
  // A null template is skipped by the sequence, which drops from 3 to 2. The earlier result v is a
  // separate vector and does not change.
  t.SetVehicle(VT::Tank, nullptr);
  EXPECT_EQ(t.AvailableVehiclePrefabs().size(), 2u);
  t.SetTurret(TT::AntiAir, jeep);
  EXPECT_EQ(t.AvailableTurretPrefabs(), std::vector<GameObject*>{jeep});
}

TEST_F(TeamInfoTest, LoadOfficialKeepsModWeaponsAndRestoresDefaultVehiclesAndTurrets) {
  TeamInfo t;
  // This entry is hidden by default, so it can be available after LoadOfficial only because it was
  // kept from before.
  t.AddWeaponEntry(modHidden);
  t.SetVehicle(VT::Tank, Template("Mod Tank"));
  t.skin = std::make_shared<ActorSkin>();
  // A second pointer to the same skin, so that the check below compares identity: LoadOfficial
  // must leave the skin alone and not put an equal one in its place.
  auto skin = t.skin;
  t.LoadOfficial();
  EXPECT_TRUE(t.IsWeaponEntryAvailable(modHidden));
  EXPECT_TRUE(t.IsWeaponEntryAvailable(rifle));
  EXPECT_FALSE(t.IsWeaponEntryAvailable(modGun));  // official entries only
  EXPECT_FALSE(t.IsWeaponEntryAvailable(secret));
  // The mod's tank is overwritten by the registry's template, unlike the mod's weapon, which
  // stays.
  EXPECT_EQ(t.GetVehicle(VT::Tank)->name(), "Vehicle3");
  EXPECT_EQ(t.AvailableTurretPrefabs().size(), 3u);
  EXPECT_EQ(t.skin, skin);

  LogCapture log;
  GameInfoContainer c;
  c.LoadOfficial();
  EXPECT_TRUE(log.Contains("Load official team info"));
  EXPECT_TRUE(c.team[1].IsWeaponEntryAvailable(rifle));
}

TEST_F(TeamInfoTest, ModSkinsGoToTheTeamsByIndexClampedToTheLast) {
  SkinContentMod skins;
  mod.skinContentMod = &skins;
  // Two teams take skins by index, held to the last one. With n = 1 both get skin0; with n = 3
  // they get skin0 and skin1, and skin2 goes unused.
  for (int n : {1, 3}) {
    skins.skins.clear();
    for (int i = 0; i < n; ++i) {
      skins.skins.push_back(std::make_shared<ActorSkin>());
      skins.skins.back()->name = "skin" + std::to_string(i);
    }
    GameInfoContainer c;
    c.AdditiveLoadSingleMod(mod);
    ASSERT_TRUE(c.team[0].skin && c.team[1].skin) << n;
    EXPECT_EQ(c.team[0].skin->name, "skin0") << n;
    EXPECT_EQ(c.team[1].skin->name, n == 1 ? "skin0" : "skin1") << n;
  }
  // With no skins there is no last index to clamp to, so the list must be checked for being empty
  // first; the team then keeps its null skin.
  skins.skins.clear();
  GameInfoContainer c;
  c.AdditiveLoadSingleMod(mod);
  EXPECT_EQ(c.team[0].skin, nullptr);
}

TEST_F(TeamInfoTest, ModWithOnlyATankChangesTheTankAndResetsEveryTurretType) {
  VehicleContentMod content;
  GameObject* modTank = Template("Mod Tank");
  content.vehicles[VT::Tank] = modTank;
  mod.vehicleContentMod = &content;
  GameInfoContainer c = GameInfoContainer::Default();
  GameObject* jeep = Template("Custom Jeep");
  GameObject* turret = Template("Custom Turret");
  // Values that differ from the defaults, so the checks can tell a slot that was kept from one
  // that was reset. The null machine gun shows that an emptied slot is filled again too.
  for (TeamInfo& t : c.team) {
    t.SetVehicle(VT::Jeep, jeep);
    t.SetTurret(TT::AntiTank, turret);
    t.SetTurret(TT::MachineGun, nullptr);
  }
  LogCapture log;
  c.AdditiveLoadSingleMod(mod);
  EXPECT_TRUE(log.Contains("Load mod team info: Big Mod"));
  for (TeamInfo& t : c.team) {
    EXPECT_EQ(t.GetVehicle(VT::Tank).get(), modTank);
    // The mod has no jeep, so the custom one stays: vehicles are merged type by type.
    EXPECT_EQ(t.GetVehicle(VT::Jeep).get(), jeep);
    EXPECT_EQ(t.GetVehicle(VT::Quad)->name(), "Vehicle2");
    // The mod has no turrets at all, yet the custom and the null turret both give way to the
    // registry's. Turrets are replaced as a whole, unlike vehicles.
    EXPECT_EQ(t.GetTurret(TT::MachineGun)->name(), "Turret0");
    EXPECT_EQ(t.GetTurret(TT::AntiTank)->name(), "Turret1");
    EXPECT_EQ(t.GetTurret(TT::AntiAir)->name(), "Turret2");
    // The mod's default weapons, not its hidden ones.
    EXPECT_TRUE(t.IsWeaponEntryAvailable(modGun));
    EXPECT_FALSE(t.IsWeaponEntryAvailable(modHidden));
  }
}

TEST_F(TeamInfoTest, WithoutARegistryTheDefaultsAreEmpty) {
  // Destroyed at once and not at the end of a frame, because Default is called on the next line.
  // The registry pointer must not be used after this.
  Object::DestroyImmediate(registry->gameObject());
  TeamInfo t = TeamInfo::Default();
  EXPECT_TRUE(t.AvailableVehiclePrefabs().empty());
  // Weapons come from WeaponManager's list and not from the registry, so they are still there.
  EXPECT_TRUE(t.IsWeaponEntryAvailable(rifle));
}

}  // namespace
}  // namespace fp::test
