// Saved match configurations: the file's exact form, the fallbacks when mods come and go, bad
// files, and names that must stay inside the configuration folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "actors/actor_manager.h"
#include "core/serialized_game_info.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "frontend/save_configuration_page.h"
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

// Reads in binary mode so that line endings and the byte order mark come back unchanged, which the
// byte-for-byte comparison in the bad-file test relies on. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the next line reads it. Opening truncates, so the same path can be reused
// from case to case.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test a small loadout world: numbered default vehicles and turrets, two mods, and
// three weapons of which two share the name "gun". The shared name forces the loader to use a
// weapon's source mod, since the name alone cannot decide.
class SavedConfigurationTest : public EngineTest {
 protected:
  // The order of the AddEntry calls matters: allWeapons ends up as rifle, gunA, gunB, and a later
  // test removes gunA by its position.
  void SetUp() override {
    EngineTest::SetUp();
    registry = GameObject::Create("Registry")->AddComponent<ActorManager>();
    // Each template carries its type number in its name, so the default for type 3 can be
    // recognised in the saved text as "Vehicle3".
    for (size_t i = 0; i < registry->defaultVehiclePrefabs.size(); ++i)
      registry->defaultVehiclePrefabs[i] = Template("Vehicle" + std::to_string(i));
    for (size_t i = 0; i < registry->defaultTurretPrefabs.size(); ++i)
      registry->defaultTurretPrefabs[i] = Template("Turret" + std::to_string(i));
    // Mod A has workshop id 0 and Mod B has 77, so both kinds of source, with and without a
    // workshop id, are covered.
    modA = AddMod("Mod A", "moda", 0);
    modB = AddMod("Mod B", "modb", 77);
    rifle = AddEntry("rifle", nullptr);
    gunA = AddEntry("gun", modA.get());
    gunB = AddEntry("gun", modB.get());
  }
  static GameObject* Template(const std::string& name) { return GameObject::Create(name, SceneManager::TemplateStore()); }
  // Appends to loadedMods, so the order of the calls is the order of the list. The returned
  // pointer lets a test change the mod's content afterwards, as if it had been loaded differently.
  std::shared_ptr<ModInformation> AddMod(const std::string& title, const std::string& dir, uint64_t id) {
    auto m = std::make_shared<ModInformation>();
    m->title = title;
    m->directoryName = dir;
    m->workshopItemId = id;
    ModManager::loadedMods.push_back(m);
    return m;
  }
  // A null source records no owner for the entry, which is how the rifle becomes a weapon without
  // a mod. The owner map is keyed by the raw entry address, so the entry has to outlive its use
  // there.
  std::shared_ptr<Entry> AddEntry(const std::string& name, ModInformation* source) {
    auto e = std::make_shared<Entry>();
    e->name = name;
    WeaponManager::allWeapons.push_back(e);
    if (source) ModManager::weaponEntrySourceMods[e.get()] = source;
    return e;
  }
  // Writes the container and reads it back into a fresh one.
  GameInfoContainer RoundTrip(const GameInfoContainer& c, std::vector<std::string>* problems = nullptr) {
    const std::string path = dataDir() + "/round.dgc";
    // EXPECT is used because the ASSERT macros return without a value and cannot appear in a
    // function that returns a container. After a failure the caller still gets whatever was
    // loaded.
    EXPECT_TRUE(SerializedGameInfo(c).WriteToFile(path).ok());
    GameInfoContainer back;
    SerializedGameInfo info;
    SerialResult r = SerializedGameInfo::DeserializeFile(path, back, info, problems);
    EXPECT_TRUE(r.ok()) << r.message();
    return back;
  }

  ActorManager* registry = nullptr;
  std::shared_ptr<ModInformation> modA, modB;
  // These references keep the entries alive after a test erases one from allWeapons, so
  // comparisons with gunA stay valid.
  std::shared_ptr<Entry> rifle, gunA, gunB;
};

// Sets one weapon and one vehicle on team 0, then checks the raw text instead of loading it, so a
// change that the writer and the reader both follow would still be caught here.
TEST_F(SavedConfigurationTest, FileHasByteOrderMarkAndExactMembersInOrder) {
  GameInfoContainer c;
  c.team[0].AddWeaponEntry(gunB);
  c.team[0].SetVehicle(VT::Tank, registry->defaultVehiclePrefabs[3]);
  std::string text = SerializedGameInfo(c).ToText();
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  // The type is stored as a number, 3 for the tank, next to the template's name. "skin" and
  // "mutatorInfo" are expected although the container sets no skin, and the weapons switch is
  // written as true when nobody changes it.
  const std::vector<std::string> inOrder = {
      "\"teamInfo\"",         "\"availableWeapons\"", "\"sourceDirectory\": \"modb\"", "\"sourceWorkshopId\": 77",
      "\"name\": \"gun\"",    "\"vehicleConfiguration\"", "\"type\": 3",               "\"name\": \"Vehicle3\"",
      "\"turretConfiguration\"", "\"skin\"",           "\"mutatorInfo\"",             "\"playerHasAllWeapons\": true"};
  size_t at = 0;
  for (const std::string& member : inOrder) {
    // Each search starts where the previous member was found, so a member that exists only earlier
    // in the text counts as missing. This works because no two expected strings are the same.
    size_t found = text.find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " missing or out of order in\n" << text;
    at = found;
  }
  // Pretty-printed: one member per line.
  EXPECT_NE(text.find("\n  "), std::string::npos);
}

// Team 1 gets gunB while team 0 gets gunA, so a reader that matched by name alone or mixed up the
// teams would fail. Vehicles and turrets are each set on one team only, which also shows that an
// unset list stays empty.
TEST_F(SavedConfigurationTest, RoundTripRestoresEachTeamAndTheSwitch) {
  GameInfoContainer c;
  c.team[0].AddWeaponEntry(rifle);
  c.team[0].AddWeaponEntry(gunA);
  c.team[1].AddWeaponEntry(gunB);
  c.team[0].SetVehicle(VT::Jeep, registry->defaultVehiclePrefabs[0]);
  c.team[1].SetTurret(TT::AntiAir, registry->defaultTurretPrefabs[2]);
  GameInfoContainer back = RoundTrip(c);
  EXPECT_EQ(back.team[0].availableWeapons, (std::set<std::shared_ptr<Entry>>{rifle, gunA}));
  EXPECT_EQ(back.team[1].availableWeapons, (std::set<std::shared_ptr<Entry>>{gunB}));
  EXPECT_EQ(back.team[0].AvailableVehiclePrefabs(), (std::vector<GameObject*>{registry->defaultVehiclePrefabs[0].get()}));
  EXPECT_TRUE(back.team[0].AvailableTurretPrefabs().empty());
  EXPECT_EQ(back.team[1].AvailableTurretPrefabs(), (std::vector<GameObject*>{registry->defaultTurretPrefabs[2].get()}));
  EXPECT_EQ(back.team[1].skin, nullptr);

  const std::string path = dataDir() + "/switch.dgc";
  // The switch belongs to SerializedGameInfo and not to the container, so RoundTrip cannot show
  // it. False is used because true is the default, and reading nothing would look the same.
  SerializedGameInfo info(c);
  info.playerHasAllWeapons = false;
  ASSERT_TRUE(info.WriteToFile(path).ok());
  SerializedGameInfo read;
  GameInfoContainer into;
  ASSERT_TRUE(SerializedGameInfo::DeserializeFile(path, into, read).ok());
  EXPECT_FALSE(read.playerHasAllWeapons);
}

TEST_F(SavedConfigurationTest, SameNamedWeaponsGoBackToTheirModOrToTheLastOfThatName) {
  GameInfoContainer c;
  c.team[0].AddWeaponEntry(gunA);
  c.team[1].AddWeaponEntry(gunB);
  // The file is written once and loaded twice, before and after the set of weapons changes, so any
  // difference comes from the lookup and not from the saved data.
  const std::string path = dataDir() + "/two.dgc";
  ASSERT_TRUE(SerializedGameInfo(c).WriteToFile(path).ok());
  GameInfoContainer back;
  SerializedGameInfo info;
  ASSERT_TRUE(SerializedGameInfo::DeserializeFile(path, back, info).ok());
  EXPECT_TRUE(back.team[0].IsWeaponEntryAvailable(gunA));
  EXPECT_TRUE(back.team[1].IsWeaponEntryAvailable(gunB));

  // Mod A is gone and a third mod brings another "gun": the last of that name is taken.
  WeaponManager::allWeapons.erase(WeaponManager::allWeapons.begin() + 1);
  // Mod C has workshop id 0 like Mod A but another folder, so it must not pass for Mod A. The list
  // is now rifle, gunB, gunC.
  auto modC = AddMod("Mod C", "modc", 0);
  auto gunC = AddEntry("gun", modC.get());
  ASSERT_TRUE(SerializedGameInfo::DeserializeFile(path, back, info).ok());
  // Team 0's gun has lost its own entry and takes gunC, the last "gun" in the list. Team 1 still
  // finds gunB through its mod, although gunC comes later. Loading into the same container
  // replaces the earlier weapons instead of adding to them.
  EXPECT_EQ(back.team[0].availableWeapons, (std::set<std::shared_ptr<Entry>>{gunC}));
  EXPECT_EQ(back.team[1].availableWeapons, (std::set<std::shared_ptr<Entry>>{gunB}));
}

TEST_F(SavedConfigurationTest, VehiclesTurretsAndSkinsFallBack) {
  // The mods point at these locals, so they must stay alive for every load in this test.
  VehicleContentMod vehiclesA, vehiclesB;
  // Both tanks have the same name, so only the source mod can lead each team back to its own.
  GameObject* tankA = Template("Big Tank");
  GameObject* tankB = Template("Big Tank");
  vehiclesA.vehicles[VT::Tank] = tankA;
  vehiclesB.vehicles[VT::Tank] = tankB;
  vehiclesB.turrets[TT::MachineGun] = Template("Gun Nest");
  modA->vehicleContentMod = &vehiclesA;
  modB->vehicleContentMod = &vehiclesB;
  SkinContentMod skinsB;
  skinsB.skins = {std::make_shared<ActorSkin>()};
  skinsB.skins[0]->name = "Desert";
  modB->skinContentMod = &skinsB;

  GameInfoContainer c;
  c.team[0].SetVehicle(VT::Tank, tankA);
  c.team[0].SetVehicle(VT::Jeep, registry->defaultVehiclePrefabs[0]);
  c.team[1].SetVehicle(VT::Tank, tankB);
  c.team[1].SetTurret(TT::MachineGun, vehiclesB.turrets[TT::MachineGun]);
  c.team[1].skin = skinsB.skins[0];
  // The text is taken before anything is changed, and both loads below read this same string.
  const std::string text = SerializedGameInfo(c).ToText();
  GameInfoContainer back;
  SerializedGameInfo info;
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(text, "t.dgc", back, info).ok());
  EXPECT_EQ(back.team[0].GetVehicle(VT::Tank).get(), tankA);
  EXPECT_EQ(back.team[1].GetVehicle(VT::Tank).get(), tankB);
  EXPECT_EQ(back.team[1].GetTurret(TT::MachineGun).get(), vehiclesB.turrets[TT::MachineGun].get());
  EXPECT_EQ(back.team[1].skin, skinsB.skins[0]);

  // A built-in vehicle comes back as the current default of its type, whatever its stored name.
  registry->defaultVehiclePrefabs[0] = Template("New Jeep");
  // Mod A gone: its tank falls back to the last same-named tank; mod B's skin and turret gone too.
  modA->vehicleContentMod = nullptr;
  modB->skinContentMod = nullptr;
  modB->vehicleContentMod = nullptr;
  // From here the only "Big Tank" is tankB, and it is reached through Mod A.
  modA->vehicleContentMod = &vehiclesB;  // only one "Big Tank" left, from another mod
  // With the list cleared, "Gun Nest" exists in no mod, so the stored turret has nothing to fall
  // back to.
  vehiclesB.turrets.clear();
  std::vector<std::string> problems;
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(text, "t.dgc", back, info, &problems).ok());
  EXPECT_EQ(back.team[0].GetVehicle(VT::Jeep)->name(), "New Jeep");
  EXPECT_EQ(back.team[0].GetVehicle(VT::Tank).get(), tankB);
  EXPECT_FALSE(back.team[1].GetTurret(TT::MachineGun));
  EXPECT_EQ(back.team[1].skin, nullptr);
  // Types the file does not list stay none.
  EXPECT_FALSE(back.team[0].GetVehicle(VT::Quad));
  // Two messages match the two items that end up empty, team 1's turret and its skin.
  EXPECT_EQ(problems.size(), 2u);
}

// Two mods that are not workshop items (id 0) with same-named templates and skins: each stored item
// comes back from its own folder's mod, not from the first mod whose id is also 0.
TEST_F(SavedConfigurationTest, ModsWithoutWorkshopIdAreToldApartByFolder) {
  // Mod A comes before Mod C in loadedMods and both have id 0. The configuration uses only Mod C's
  // items, so a lookup that stopped at the first matching id would return Mod A's tank and skin.
  auto modC = AddMod("Mod C", "modc", 0);
  VehicleContentMod vehiclesA, vehiclesC;
  GameObject* tankA = Template("Big Tank");
  GameObject* tankC = Template("Big Tank");
  vehiclesA.vehicles[VT::Tank] = tankA;
  vehiclesC.vehicles[VT::Tank] = tankC;
  modA->vehicleContentMod = &vehiclesA;
  modC->vehicleContentMod = &vehiclesC;
  SkinContentMod skinsA, skinsC;
  skinsA.skins = {std::make_shared<ActorSkin>()};
  skinsC.skins = {std::make_shared<ActorSkin>()};
  skinsA.skins[0]->name = skinsC.skins[0]->name = "Night";
  modA->skinContentMod = &skinsA;
  modC->skinContentMod = &skinsC;
  GameInfoContainer c;
  c.team[0].SetVehicle(VT::Tank, tankC);
  c.team[0].skin = skinsC.skins[0];
  GameInfoContainer back;
  SerializedGameInfo info;
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(SerializedGameInfo(c).ToText(), "c.dgc", back, info).ok());
  EXPECT_EQ(back.team[0].GetVehicle(VT::Tank).get(), tankC);
  EXPECT_EQ(back.team[0].skin, skinsC.skins[0]);
}

TEST_F(SavedConfigurationTest, OneTeamObjectChangesOnlyTeamZeroAndMutatorsFollowTheMember) {
  ModManager* mm = GameObject::Create("Mods")->AddComponent<ModManager>();
  mm->loadedMutators.assign(2, MutatorEntry());
  mm->loadedMutators[0].name = "Low Gravity";
  mm->loadedMutators[0].isEnabled = true;
  mm->loadedMutators[1].name = "Fog";
  // The default container gives both teams all three weapons, so a team the file does not mention
  // can be recognised by its count of three.
  GameInfoContainer c = GameInfoContainer::Default();
  SerializedGameInfo info;
  std::vector<std::string> problems;
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(
                  R"({"teamInfo": [{"availableWeapons": [{"name": "rifle"}]}], "extra": 1})", "one.dgc", c, info, &problems)
                  .ok());
  EXPECT_EQ(c.team[0].availableWeapons, (std::set<std::shared_ptr<Entry>>{rifle}));
  EXPECT_EQ(c.team[1].availableWeapons.size(), 3u);
  EXPECT_TRUE(mm->loadedMutators[0].isEnabled);  // no mutatorInfo: left alone

  // This text has no teamInfo but does have mutatorInfo, which acts as the full list of enabled
  // mutators: Fog is switched on, and Low Gravity is switched off because it is not named.
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(R"({"mutatorInfo": [{"name": "Fog"}, {"name": "Gone"}]})", "m.dgc",
                                                  c, info, &problems)
                  .ok());
  EXPECT_FALSE(mm->loadedMutators[0].isEnabled);
  EXPECT_TRUE(mm->loadedMutators[1].isEnabled);
  // The list is shared by both loads and holds one message, so the unknown member "extra" in the
  // first text is ignored without a report.
  EXPECT_EQ(problems, (std::vector<std::string>{"mutator 'Gone' is not loaded; skipped"}));
}

// Damaged files never crash, never change the equipment when they cannot be read, and are never
// written by loading; a file with names no longer loaded gives what is still there.
TEST_F(SavedConfigurationTest, BadFilesLoadWhatTheyCanAndStayAsTheyWere) {
  struct Case {
    const char* label;
    std::string text;
    bool ok;
  };
  const std::string good = SerializedGameInfo(GameInfoContainer(TeamInfo::Default(), TeamInfo())).ToText();
  // The truncated text starts out valid, so the error shows up only partway through; "wrong type"
  // is valid JSON with a number where the list of teams belongs. The last case also starts with a
  // byte order mark, which the reader must accept.
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2), false},
      {"not JSON", "this is not a configuration", false},
      {"empty", "", false},
      {"wrong type", R"({"teamInfo": 5})", false},
      {"unknown weapon", "\xEF\xBB\xBF" R"({"teamInfo": [{"availableWeapons": [{"name": "laser"}, {"name": "rifle"}]}]})", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    const std::string path = dataDir() + "/bad.dgc";
    WriteAll(path, k.text);
    GameInfoContainer c = GameInfoContainer::Default();
    // A copy and not a reference, so it still shows the old weapons if the load changes the
    // container.
    const auto before = c.team[0].availableWeapons;
    SerializedGameInfo info;
    std::vector<std::string> problems;
    LogCapture log;
    SerialResult r = SerializedGameInfo::DeserializeFile(path, c, info, &problems);
    EXPECT_EQ(r.ok(), k.ok) << r.message();
    if (!k.ok) {
      EXPECT_NE(r.message().find("bad.dgc"), std::string::npos) << r.message();
      EXPECT_EQ(c.team[0].availableWeapons, before);
    } else {
      EXPECT_EQ(c.team[0].availableWeapons, (std::set<std::shared_ptr<Entry>>{rifle}));
      EXPECT_EQ(problems, (std::vector<std::string>{"team 0: weapon 'laser' is not loaded; skipped"}));
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "weapon 'laser' is not loaded"));
    }
    // Checked for good and bad cases alike: loading must not repair or rewrite the file.
    EXPECT_EQ(ReadAll(path), k.text);
  }
  GameInfoContainer c;
  SerializedGameInfo info;
  // A missing file is a failure and not an empty configuration.
  EXPECT_FALSE(SerializedGameInfo::DeserializeFile(dataDir() + "/missing.dgc", c, info).ok());
}

TEST_F(SavedConfigurationTest, TypedNamesStayInsideTheConfigurationFolder) {
  struct Case {
    std::string typed, file;
    bool changed;
  };
  // Each separator or forbidden character becomes one underscore, and so does each "..":
  // "../../evil" has two of each and gives four underscores. Reserved device names get an
  // underscore in front. An empty name takes the default without a message, while " . " takes it
  // with one because something typed was dropped. Long names are cut to 100 characters.
  const std::vector<Case> cases = {
      {"Tank rush", "Tank rush", false},
      {"", "MyNewConfig", false},
      {"../../evil", "____evil", true},
      {"..", "_", true},
      {"a/b\\c", "a_b_c", true},
      {"/etc/passwd", "_etc_passwd", true},
      {"C:\\x", "C__x", true},
      {"what?*<>|\"", "what______", true},
      {std::string("tab\there"), "tab_here", true},
      {"CON", "_CON", true},
      {"lpt1", "_lpt1", true},
      {" . ", "MyNewConfig", true},
      {std::string(300, 'x'), std::string(100, 'x'), true},
  };
  // weakly_canonical accepts paths that do not exist yet, which matters because the folder is
  // created only after the loop. It also resolves "..", so a name that climbed out would show a
  // different parent.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(dataDir() + "/GameConfigurations");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    std::string message;
    EXPECT_EQ(SaveConfigurationPage::SafeConfigurationName(k.typed, &message), k.file);
    EXPECT_EQ(!message.empty(), k.changed) << message;
    std::filesystem::path p = std::filesystem::weakly_canonical(SaveConfigurationPage::ConfigurationPath(k.typed));
    EXPECT_EQ(p.parent_path(), folder);
  }
  std::filesystem::create_directories(SaveConfigurationPage::GetFolderPath());
  LogCapture log;
  std::string message;
  ASSERT_TRUE(SaveConfigurationPage::Save("../escape", GameInfoContainer(), false, &message).ok());
  // The file name is appended directly, so GetFolderPath has to end with a separator.
  EXPECT_TRUE(std::filesystem::exists(SaveConfigurationPage::GetFolderPath() + "__escape.dgc"));
  // This is where "../escape" would have landed, one level above the configuration folder.
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/escape.dgc"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "was saved as '__escape'"));
}

}  // namespace
}  // namespace fp::test
