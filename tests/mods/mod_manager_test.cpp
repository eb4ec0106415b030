// The mod manager: the mod list, the loading routine with its dialog, content bundles and what
// they register with their source mod, the problems each refused entry reports, lookups by name
// and the exception sink.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "core/manager_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/serial/template_loader.h"
#include "mods/actor_skin_content_mod.h"
#include "mods/load_content_dialog.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "mods/mutator_content_mod.h"
#include "mods/require_game_version.h"
#include "mods/skin_content_mod.h"
#include "mods/vehicle_content_mod.h"
#include "mods/weapon_content_mod.h"
#include "scripting/script_console.h"
#include "support/engine_fixture.h"
#include "support/engine_zip_writer.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

namespace fs = std::filesystem;

// Builds the JSON of a weapon template. The configuration text is pasted between braces as it
// stands, so it must be a list of "key": value pairs without braces of its own, and names must
// hold no quotes as nothing is escaped. The muzzle path works because the Body and Muzzle children
// are always added. Passing false for thirdPerson leaves that field out, which keeps the weapon
// from the AI.
std::string WeaponDoc(const std::string& name, const std::string& configuration = "\"effectiveRange\": 300, \"muzzles\": [\"/Body/Muzzle\"]",
                      bool thirdPerson = true) {
  return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"Weapon\", \"fields\": {" +
         (thirdPerson ? "\"thirdPersonTransform\": \"/Body\", " : "") + "\"configuration\": {" + configuration +
         "}}}], \"children\": [{\"name\": \"Body\", \"children\": [{\"name\": \"Muzzle\"}]}]}";
}

// The first name is the template's, the second the Vehicle component's own, which is the one the
// name lookups use. The count selects a valid or a broken template: 0 has no Vehicle, 1 has one on
// the root, and 2 or more adds a second one, unnamed, on a child.
std::string VehicleDoc(const std::string& name, const std::string& vehicleName, int vehicles = 1) {
  std::string doc = "{\"name\": \"" + name + "\", \"components\": [" +
                    (vehicles > 0 ? "{\"type\": \"ArcadeCar\", \"fields\": {\"name\": \"" + vehicleName + "\"}}" : "") + "]";
  if (vehicles > 1) doc += ", \"children\": [{\"name\": \"Second\", \"components\": [{\"type\": \"ArcadeCar\"}]}]";
  return doc + "}";
}

class ModManagerTest : public EngineTest {
 protected:
  // The manager object has to be created before the instance is read. The staging path is
  // redirected before a test can reload, so the mod list comes from this test's own folder.
  void SetUp() override {
    EngineTest::SetUp();
    ManagerObject::Create();
    mm = ModManager::instance.get();
    ASSERT_TRUE(mm);
    mm->modStagingPathOverride = dataDir() + "/Staging";
  }
  // A bundle in its own folder of the staging folder.
  std::string Bundle(const std::string& folder, const std::string& file, const std::string& root,
                     std::vector<ZipFileSpec> files) {
    // The folder's name becomes the mod's title, and with it the prefix of the mod's error lines,
    // such as "- Broken: ".
    const fs::path dir = fs::path(dataDir()) / "Staging" / folder;
    fs::create_directories(dir);
    // The manifest names the root by its template name, not by its file name. That template has to
    // be among the given files if the bundle is to be loaded and not just listed.
    files.insert(files.begin(), {"manifest.json", "{\"root\": \"" + root + "\"}"});
    const std::string path = (dir / file).string();
    WriteZip(path, files);
    return path;
  }
  // Gives null when the bundle as a whole is refused. The error is collected in a fresh string, so
  // last_error never carries text over from an earlier call.
  ModInformation* Load(const std::string& path) {
    std::string error;
    ModInformation* mod = ModManager::LoadSingleModContentBundle(path, error);
    last_error = error;
    return mod;
  }
  ModManager* mm = nullptr;
  std::string last_error;
};

TEST_F(ModManagerTest, EmptyStagingFolderGivesAnEmptyListAndMovesTheCounter) {
  const uint32_t before = mm->contentVersion;
  EXPECT_TRUE(mm->ReloadMods());
  EXPECT_TRUE(mm->mods.empty());
  // A successful reload moves the counter even when the list stays empty.
  EXPECT_EQ(mm->contentVersion, before + 1);
  EXPECT_EQ(ModManager::ModStagingPath(), dataDir() + "/Staging");
}

TEST_F(ModManagerTest, ModsAreListedNewestFirstAndAFailedScanFailsTheReload) {
  fs::create_directories(dataDir() + "/Staging/Empty");
  // Neither bundle contains the template X that its manifest names. The reload still succeeds,
  // because listing goes by the files and does not need a loadable bundle.
  Bundle("Older", "a.dmc", "X", {});
  Bundle("Newer", "b.dmc", "X", {});
  // Both files were written moments ago, so one is set back five hours to make the order certain.
  fs::last_write_time(dataDir() + "/Staging/Older/a.dmc", fs::file_time_type::clock::now() - std::chrono::hours(5));
  EXPECT_TRUE(mm->ReloadMods());
  ASSERT_EQ(mm->mods.size(), 3u);
  EXPECT_EQ(mm->mods[0]->title, "Newer");
  EXPECT_EQ(mm->mods[1]->title, "Older");
  EXPECT_EQ(mm->mods[2]->title, "Empty");  // no content: the zero time comes last

  std::string deep = dataDir() + "/Staging/Deep";
  // Eighteen levels below Deep are more than the scan accepts. This one folder makes the whole
  // reload fail, and the counter then has to stay where it was.
  for (int i = 0; i < 18; ++i) deep += "/d";
  fs::create_directories(deep);
  const uint32_t before = mm->contentVersion;
  EXPECT_FALSE(mm->ReloadMods());
  EXPECT_EQ(mm->contentVersion, before);
}

TEST_F(ModManagerTest, StartUpWithNoModsFinishesInTheFirstStepWithTheDialogHidden) {
  LogCapture log;
  Step(1);
  EXPECT_EQ(mm->loadingRoutineSteps, 1);
  EXPECT_FALSE(mm->loadingRoutineRunning);
  EXPECT_TRUE(ModManager::contentLoadingFinished);
  EXPECT_FALSE(LoadContentDialog::visible);
  EXPECT_FALSE(LoadContentDialog::showVersionWarning);
  EXPECT_FALSE(ModManager::hasLoadErrors);
}

// Two frames per bundle: the frame that shows its path, then the frame that loads it.
TEST_F(ModManagerTest, TheRoutineTakesTwoFramesPerBundleAndWarnsOfMemoryAndVersion) {
  // The component gives no version, so the required version read after loading is its default.
  const std::string a = Bundle("First", "a.dmc", "A", {{"a.json", "{\"name\": \"A\", \"components\": [{\"type\": \"RequireGameVersion\"}]}"}});
  const std::string b = Bundle("Second", "b.dmc", "B", {{"b.json", "{\"name\": \"B\"}"}});
  auto first = std::make_shared<ModInformation>(dataDir() + "/Staging/First");
  auto second = std::make_shared<ModInformation>(dataDir() + "/Staging/Second");
  ModManager::activeModsSource = [&] { return std::vector<ModInformation*>{first.get(), second.get()}; };
  // The memory figures are replaced so that the warning does not depend on the machine. Megabytes
  // are counted in millions of bytes: 1'900'000'000 appears as 1900 MB in the message.
  ModManager::allocatedBytesSource = [] { return 1'900'000'000LL; };
  ModManager::systemMemoryMbSource = [] { return 3000LL; };  // 1900 / 2000 = 0.95
  mm->ReloadModContent();
  EXPECT_TRUE(LoadContentDialog::visible);
  EXPECT_EQ(LoadContentDialog::panel, LoadContentDialog::Panel::Bar);
  // Five steps in all: 1 and 3 show a path, 2 and 4 load that bundle, and 5 finishes and returns
  // false. Progress is the number of bundles already done over the total, so 0 / 2 and then 1 / 2.
  EXPECT_TRUE(mm->StepLoadingRoutine());
  EXPECT_EQ(LoadContentDialog::progress, 0.0f);
  EXPECT_EQ(LoadContentDialog::description, a);
  EXPECT_EQ(first->requiredGameVersion, 0);  // shown, not yet loaded
  EXPECT_TRUE(mm->StepLoadingRoutine());
  EXPECT_EQ(first->requiredGameVersion, 21);  // the component's default
  EXPECT_TRUE(mm->StepLoadingRoutine());
  EXPECT_EQ(LoadContentDialog::progress, 0.5f);
  EXPECT_EQ(LoadContentDialog::description, b);
  EXPECT_TRUE(mm->StepLoadingRoutine());
  // Loading the last bundle does not finish the routine; the flag changes only in the closing
  // step.
  EXPECT_FALSE(ModManager::contentLoadingFinished);
  EXPECT_FALSE(mm->StepLoadingRoutine());
  EXPECT_EQ(mm->loadingRoutineSteps, 5);
  EXPECT_TRUE(ModManager::contentLoadingFinished);
  EXPECT_EQ(LoadContentDialog::errorText,
            "You are loading a lot of heavy mods at one time, so game performance may suffer. You can unsubscribe "
            "from a few mods to solve this issue. Memory in use: 1900 MB, Available system memory: 3000 MB\n");
  // The memory warning alone sets this, though both bundles loaded without a refused entry.
  EXPECT_TRUE(ModManager::hasLoadErrors);
  EXPECT_EQ(LoadContentDialog::panel, LoadContentDialog::Panel::Error);
  // The default build number (20) is below the bundle's 21: the version panel follows the errors.
  EXPECT_TRUE(LoadContentDialog::showVersionWarning);
  LoadContentDialog::CloseErrorPanel();
  EXPECT_EQ(LoadContentDialog::panel, LoadContentDialog::Panel::Version);

  struct Case {
    long long system;
    int build;
    bool beta;
    LoadContentDialog::Panel panel;
  };
  // The share is taken of the system's memory less 1000 MB: 3000 gives 1900 / 2000 and warns, 3200
  // gives 1900 / 2200 and does not. Build 21 equals the required version and passes, and a beta
  // build skips the version panel even at 20.
  const Case cases[] = {
      {3200, 20, false, LoadContentDialog::Panel::Version},  // 1900 / 2200 = 0.86: no warning
      {3200, 21, false, LoadContentDialog::Panel::None},
      {3200, 20, true, LoadContentDialog::Panel::None},
      {1000, 21, false, LoadContentDialog::Panel::Error},  // small systems are warned too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    ModManager::systemMemoryMbSource = [&] { return c.system; };
    GameManager::instance->buildNumber = c.build;
    GameManager::instance->isBeta = c.beta;
    // Starting again has to drop the errors of the run before. Otherwise the first case would
    // still show the memory warning's error panel instead of the version panel.
    mm->ReloadModContent();
    // Runs the routine to its end without frames; the panel is final only after the step that
    // returns false.
    while (mm->StepLoadingRoutine()) {
    }
    EXPECT_EQ(LoadContentDialog::panel, c.panel);
  }
}

TEST_F(ModManagerTest, ATestBundleRegistersEachItemWithItsSourceMod) {
  // Set before the load, because the mutator's enabled state checked at the end depends on the
  // bundle being under test.
  ModManager::testingContentMod = true;
  // Tank and apc name the same template, to show that one prefab can fill two places. Only the
  // rifle asks for the distance "Auto"; the pistol leaves it out, so its range of 500 must not
  // change its distance.
  const std::string path = Bundle(
      "Armoury", "armoury.dmc", "Armoury Root",
      {{"templates/root.json",
        "{\"name\": \"Armoury Root\", \"components\": ["
        "{\"type\": \"WeaponContentMod\", \"fields\": {\"weaponEntries\": [{\"name\": \"Mod Rifle\", \"prefab\": \"Mod Rifle\", "
        "\"distance\": \"Auto\"}, {\"name\": \"Mod Pistol\", \"prefab\": \"Mod Pistol\", \"slot\": \"Secondary\"}]}},"
        "{\"type\": \"VehicleContentMod\", \"fields\": {\"tank\": \"Mod Tank\", \"apc\": \"Mod Tank\", \"jeep\": \"Mod Jeep\"}},"
        "{\"type\": \"ActorSkinContentMod\", \"fields\": {\"skins\": [{\"name\": \"Desert\"}]}},"
        "{\"type\": \"MutatorContentMod\", \"fields\": {\"mutators\": [{\"name\": \"Low Gravity\", \"mutatorPrefab\": \"Gravity Mutator\"}]}},"
        "{\"type\": \"RequireGameVersion\", \"fields\": {\"version\": 19}}]}"},
       {"templates/rifle.json", WeaponDoc("Mod Rifle"), true},
       {"templates/pistol.json", WeaponDoc("Mod Pistol", "\"effectiveRange\": 500, \"muzzles\": [\"/Body/Muzzle\"]")},
       {"templates/tank.json", VehicleDoc("Mod Tank", "Big Tank")},
       {"templates/jeep.json", VehicleDoc("Mod Jeep", "Dune Jeep")},
       {"templates/mutator.json", "{\"name\": \"Gravity Mutator\"}"},
       {"scripts/gravity.lua", "print('low')"}});
  ModInformation* mod = Load(path);
  ASSERT_TRUE(mod) << last_error;
  EXPECT_EQ(mod->title, "Armoury");
  EXPECT_FALSE(ModManager::hasLoadErrors) << LoadContentDialog::errorText;
  EXPECT_EQ(mod->requiredGameVersion, 19);

  // Both lookups use another letter case than the bundle, so they also show that case is ignored.
  auto rifle = WeaponManager::GetWeaponEntryByName("MOD RIFLE", mod);
  auto pistol = WeaponManager::GetWeaponEntryByName("mod pistol", mod);
  ASSERT_TRUE(rifle && pistol);
  EXPECT_EQ(ModManager::GetWeaponEntrySourceMod(rifle.get()), mod);
  EXPECT_EQ(rifle->distance, WeaponDistance::Mid);  // 300 m
  EXPECT_EQ(pistol->distance, WeaponDistance::Any);
  EXPECT_TRUE(rifle->isAvailableByDefault);
  EXPECT_EQ(rifle->prefab->layer(), 15);
  // The layer has to reach the children too, not just the prefab's root.
  EXPECT_EQ(rifle->prefab->transform()->Find("Body/Muzzle")->gameObject()->layer(), 15);
  EXPECT_EQ(rifle->prefab->GetComponent<Weapon>()->configuration.effInfantry, WeaponEffectiveness::Preferred);

  ASSERT_TRUE(mod->HasVehicleContentMod());
  GameObject* tank = mod->vehicleContentMod->GetVehiclePrefab(VehicleSpawner::VehicleSpawnType::Tank);
  ASSERT_TRUE(tank);
  EXPECT_EQ(mod->vehicleContentMod->GetVehiclePrefab(VehicleSpawner::VehicleSpawnType::Apc), tank);
  EXPECT_EQ(tank->layer(), Vehicle::LAYER);
  // Checked against the constant and against the number, so a change of the constant alone is
  // noticed.
  EXPECT_EQ(tank->layer(), 12);
  EXPECT_EQ(ModManager::GetPrefabSourceMod(tank), mod);
  // Each vehicle type has its own list, so the shared template is listed once under Tank and once
  // under Apc, both times as the same object.
  const auto tanks = ModManager::GetModVehiclePrefabs(static_cast<int>(VehicleSpawner::VehicleSpawnType::Tank));
  const auto apcs = ModManager::GetModVehiclePrefabs(static_cast<int>(VehicleSpawner::VehicleSpawnType::Apc));
  ASSERT_EQ(tanks.size(), 1u);
  ASSERT_EQ(apcs.size(), 1u);
  EXPECT_EQ(apcs[0].prefab.get(), tank);
  EXPECT_EQ(ModManager::GetModVehiclePrefabs(static_cast<int>(VehicleSpawner::VehicleSpawnType::Jeep)).size(), 1u);

  ASSERT_TRUE(mod->HasSkinContentMod());
  ASSERT_EQ(mod->skinContentMod->skins.size(), 1u);
  EXPECT_EQ(mod->skinContentMod->skins[0]->name, "Desert");
  EXPECT_EQ(ModManager::GetSkinSourceMod(mod->skinContentMod->skins[0].get()), mod);
  ASSERT_FALSE(mm->actorSkins.empty());
  // Compares pointers: the manager's list holds the very skin of the content mod, added at its
  // end.
  EXPECT_EQ(mm->actorSkins.back(), mod->skinContentMod->skins[0]);

  const auto enabled = ModManager::GetAllEnabledMutators();
  ASSERT_EQ(enabled.size(), 1u);  // a tested bundle's mutator starts enabled
  EXPECT_EQ(enabled[0]->name, "Low Gravity");
  EXPECT_EQ(enabled[0]->sourceMod, mod);
  // Text files of a bundle are found by their path inside the archive; a path that the bundle does
  // not contain gives no id.
  ASSERT_TRUE(ModManager::GetTextAssetBundleId("scripts/gravity.lua").has_value());
  EXPECT_FALSE(ModManager::GetTextAssetBundleId("built-in.lua").has_value());
}

// The name tables key templates by their Vehicle's name: the actor registry's defaults first, then
// the loaded mods' templates in load order.
TEST_F(ModManagerTest, NameLookupIgnoresCasePrefersTheModAndFallsBackToTheLast) {
  auto* registry = GameObject::Create("Actor Manager")->AddComponent<ActorManager>();
  ASSERT_TRUE(TemplateLoader::LoadText(VehicleDoc("Built-in Tank", "Twin")).ok());
  GameObject* builtIn = TemplateLibrary::Find("Built-in Tank");
  registry->defaultVehiclePrefabs[3] = Ref<GameObject>(builtIn);
  // Three templates now share the vehicle name "Twin": the built-in one, A's and B's, in this
  // order. A also brings a turret, whose name must stay out of the vehicle table.
  ModInformation* a = Load(Bundle("A", "a.dmc", "RA", {{"r.json", "{\"name\": \"RA\", \"components\": [{\"type\": \"VehicleContentMod\", \"fields\": {\"tank\": \"Twin Tank\", \"turretAntiAir\": \"Gun\"}}]}"},
                                                      {"t.json", VehicleDoc("Twin Tank", "Twin")}, {"g.json", VehicleDoc("Gun", "Sky Gun")}}));
  ModInformation* b = Load(Bundle("B", "b.dmc", "RB", {{"r.json", "{\"name\": \"RB\", \"components\": [{\"type\": \"VehicleContentMod\", \"fields\": {\"tank\": \"Twin Tank\"}}]}"},
                                                      {"t.json", VehicleDoc("Twin Tank", "Twin")}}));
  ASSERT_TRUE(a && b) << last_error;
  GameObject* fromA = a->vehicleContentMod->GetVehiclePrefab(VehicleSpawner::VehicleSpawnType::Tank);
  GameObject* fromB = b->vehicleContentMod->GetVehiclePrefab(VehicleSpawner::VehicleSpawnType::Tank);
  // Both bundles call their template "Twin Tank", yet each keeps its own object.
  ASSERT_NE(fromA, fromB);
  // A lookup first seeks an entry whose source is the given mod. Null matches the built-in entry,
  // which has no source; a mod that registered nothing finds no match and gets the last entry,
  // here B's.
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("TWIN", a), fromA);
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("twin", b), fromB);
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("Twin", nullptr), builtIn);  // none: the built-in one
  ModInformation other;
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("Twin", &other), fromB);  // the last of that name
  // Turrets have their own table.
  EXPECT_EQ(ModManager::GetTurretPrefabByName("SKY GUN", a), a->vehicleContentMod->GetVehiclePrefab(TurretSpawner::TurretSpawnType::AntiAir));
  LogCapture log;
  // Sky Gun exists, but as a turret, so the vehicle lookup gives null and logs the name in the
  // lower case used as the key.
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("Sky Gun"), nullptr);
  EXPECT_TRUE(log.Contains("Could not find prefab of name sky gun"));
  // The object's name is not the key.
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("Twin Tank", a), nullptr);
}

// A bundle's template named like a built-in one stays the bundle's: the bundle's own references
// reach it, the built-in name still means the built-in template, and the lookups prefer it only
// for its mod.
TEST_F(ModManagerTest, ABundleTemplateNamedLikeABuiltInOneNeverShadowsIt) {
  auto* registry = GameObject::Create("Actor Manager")->AddComponent<ActorManager>();
  ASSERT_TRUE(TemplateLoader::LoadText(VehicleDoc("Jeep Body", "Jeep")).ok());
  GameObject* builtIn = TemplateLibrary::Find("Jeep Body");
  registry->defaultVehiclePrefabs[0] = Ref<GameObject>(builtIn);
  // Capturing starts after the built-in template is loaded, so the log holds what the bundle's own
  // load writes.
  LogCapture log;
  ModInformation* mod = Load(Bundle("Remix", "remix.dmc", "Remix Root",
                                    {{"r.json", "{\"name\": \"Remix Root\", \"components\": [{\"type\": \"VehicleContentMod\", \"fields\": {\"jeep\": \"Jeep Body\"}}]}"},
                                     {"j.json", VehicleDoc("Jeep Body", "Jeep")}}));
  ASSERT_TRUE(mod) << last_error;
  GameObject* modJeep = mod->vehicleContentMod->GetVehiclePrefab(VehicleSpawner::VehicleSpawnType::Jeep);
  ASSERT_TRUE(modJeep);
  EXPECT_NE(modJeep, builtIn);
  EXPECT_EQ(TemplateLibrary::Find("Jeep Body"), builtIn);
  // The bundle's templates do not enter the shared library, not even a root whose name is free.
  EXPECT_EQ(TemplateLibrary::Find("Remix Root"), nullptr);
  EXPECT_FALSE(log.Contains("replaces an earlier template"));
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("jeep", mod), modJeep);
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("jeep", nullptr), builtIn);
  // Leaving the mod out means the same as passing null.
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("jeep"), builtIn);
  ModManager::ClearContentModData();
  // With the bundle's entry gone nothing matches the mod, so the lookup falls back to the last
  // entry of the name, now the built-in one.
  EXPECT_EQ(ModManager::GetVehiclePrefabByName("jeep", mod), builtIn);  // the last left of the name
}

TEST_F(ModManagerTest, EveryRefusedEntryIsALineOfTheDialog) {
  // Each entry has one fault. Ghost names no prefab and Hollow's has no Weapon, which give the
  // same message; Gap has a null muzzle, Blind no third-person transform, Cart no Vehicle and
  // Twins two. The mutator names no prefab.
  const std::string path = Bundle(
      "Broken", "broken.dmc", "Root",
      {{"root.json",
        "{\"name\": \"Root\", \"components\": ["
        "{\"type\": \"WeaponContentMod\", \"fields\": {\"weaponEntries\": [{\"name\": \"Ghost\"}, {\"name\": \"Hollow\", \"prefab\": \"Hollow\"},"
        "{\"name\": \"Gap\", \"prefab\": \"Gap\"}, {\"name\": \"Blind\", \"prefab\": \"Blind\"}]}},"
        "{\"type\": \"VehicleContentMod\", \"fields\": {\"jeep\": \"Cart\", \"tank\": \"Twins\"}},"
        "{\"type\": \"MutatorContentMod\", \"fields\": {\"mutators\": [{\"name\": \"Empty Mutator\"}]}}]}"},
       {"hollow.json", "{\"name\": \"Hollow\"}"},
       {"gap.json", WeaponDoc("Gap", "\"muzzles\": [\"/Body/Muzzle\", null]")},
       {"blind.json", WeaponDoc("Blind", "\"effectiveRange\": 119.9", false)},
       {"cart.json", VehicleDoc("Cart", "", 0)},
       {"twins.json", VehicleDoc("Twins", "Twin Car", 2)}});
  ModInformation* mod = Load(path);
  // A refused entry does not refuse the bundle: the mod is returned and the faults go to the
  // dialog's text.
  ASSERT_TRUE(mod) << last_error;
  EXPECT_TRUE(ModManager::hasLoadErrors);
  // The whole text is compared, so the order counts: weapons, vehicles, then mutators. Cart is
  // reported by its template name as it has no Vehicle to ask, Twins by the name of its first
  // Vehicle, Twin Car.
  EXPECT_EQ(LoadContentDialog::errorText,
            "- Broken: Did not load broken weapon entry Ghost, the entry has no Weapon prefab.\n"
            "- Broken: Did not load broken weapon entry Hollow, the entry has no Weapon prefab.\n"
            "- Broken: Did not load broken weapon entry Gap, the weapon has one or more null muzzles.\n"
            "- Broken: Third Person Transform not setup on Blind, disabling AI from using this weapon.\n"
            "- Broken: Did not load vehicle prefab Cart, the prefab has no Vehicle component.\n"
            "- Broken: Did not load vehicle prefab Twin Car, the prefab has multiple Vehicle components.\n"
            "- Broken: Could not load mutator prefab from mutator entry Empty Mutator\n");
  // The weapon without a third-person transform still loads, kept from the AI, at short range.
  auto blind = WeaponManager::GetWeaponEntryByName("Blind", mod);
  ASSERT_TRUE(blind);
  EXPECT_FALSE(blind->usableByAi);
  // The entry does not ask for "Auto", so the range of 119.9 leaves the distance alone.
  EXPECT_EQ(blind->distance, WeaponDistance::Any);
  EXPECT_FALSE(WeaponManager::GetWeaponEntryByName("Gap", mod));
}

TEST_F(ModManagerTest, AutoDistanceFollowsTheEffectiveRange) {
  struct Case {
    const char* range;
    WeaponDistance distance;
  };
  // The cases sit on both sides of each limit: below 120 is Short, from 120 to below 500 is Mid,
  // and 500 itself is already Far.
  const Case cases[] = {{"119.9", WeaponDistance::Short}, {"120", WeaponDistance::Mid}, {"499.9", WeaponDistance::Mid},
                        {"500", WeaponDistance::Far}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    // Templates are found by name, so each case needs a name of its own to get the template with
    // its own range.
    const std::string name = "Gun" + std::to_string(n++);
    auto entry = std::make_shared<WeaponEntry>();
    entry->name = name;
    // Auto is a request and not a result: preprocessing replaces it with the class that fits the
    // weapon's effective range.
    entry->distance = WeaponDistance::Auto;
    ASSERT_TRUE(TemplateLoader::LoadText(WeaponDoc(name, std::string("\"effectiveRange\": ") + c.range)).ok());
    entry->prefab = Ref<GameObject>(TemplateLibrary::Find(name));
    // A null source mod is accepted here, and so is a weapon with no muzzles listed; it is a null
    // entry in the list that gets a weapon refused.
    EXPECT_TRUE(ModManager::PreprocessWeaponEntryPrefab(*entry, nullptr));
    EXPECT_EQ(entry->distance, c.distance);
  }
}

TEST_F(ModManagerTest, DamagedBundlesAreReportedAndLoadNothing) {
  const fs::path dir = fs::path(dataDir()) / "Staging" / "Bad";
  fs::create_directories(dir);
  std::string nested;
  for (int i = 0; i < 20; ++i) nested += "d/";
  // The archive is a std::string because its bytes may include zeros, where a plain C string would
  // end. The detail is just the part of the message that tells this case from the others.
  struct Case {
    const char* file;
    std::string zip;
    const char* detail;
  };
  const std::string good = MakeZip({{"manifest.json", "{\"root\": \"R\"}"}, {"r.json", "{\"name\": \"R\"}"}});
  // A zip is read from the record at its end, 22 bytes when it has no comment, so cutting off 30
  // removes it. The huge file holds two bytes but declares 0xFFFFFFF0, which is 4294967280, so its
  // refusal rests on the declared size. The bomb is 8 << 20 spaces, 8388608 bytes that pack into
  // very little.
  const Case cases[] = {
      {"truncated.dmc", good.substr(0, good.size() - 30), "cannot be read as a zip archive"},
      {"escape.dmc", MakeZip({{"manifest.json", "{\"root\": \"R\"}"}, {"../../escape.lua", "x"}}), "leaves its folder"},
      {"huge.dmc", MakeZip({{"manifest.json", "{}", false, 0xFFFFFFF0u}}), "declares 4294967280 bytes"},
      {"bomb.dmc", MakeZip({{"manifest.json", std::string(8 << 20, ' '), true}}), "refused as a zip bomb"},
      {"nomanifest.dmc", MakeZip({{"r.json", "{\"name\": \"R\"}"}}), "the bundle has no manifest.json"},
      {"unknown.dmc", MakeZip({{"manifest.json", "{\"root\": \"U\"}"}, {"u.json", "{\"name\": \"U\", \"components\": [{\"type\": \"ShellCommand\"}]}"}}),
       "ShellCommand"},
      {"noroot.dmc", MakeZip({{"manifest.json", "{\"root\": \"Missing\"}"}}), "names the root template Missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (dir / c.file).string();
    // Binary mode keeps the archive's bytes unchanged, and the temporary stream is closed before
    // Load opens the file.
    std::ofstream(path, std::ios::binary) << c.zip;
    LoadContentDialog::ClearErrorPanelText();
    EXPECT_FALSE(Load(path));
    // The message has a fixed beginning with the mod's title and the full path, followed by the
    // detail of the case; the two parts are checked apart.
    EXPECT_NE(last_error.find("- Bad: Could not load content mod at " + path + ", details: "), std::string::npos) << last_error;
    EXPECT_NE(last_error.find(c.detail), std::string::npos) << last_error;
  }
  // None of the refused bundles may stay behind in the list of loaded mods.
  EXPECT_TRUE(ModManager::loadedMods.empty());
  // From Staging/Bad the entry "../../escape.lua" leads two folders up, into the data folder, so
  // this is where the file would have appeared.
  EXPECT_FALSE(fs::exists(fs::path(dataDir()) / "escape.lua"));
}

TEST_F(ModManagerTest, ModExceptionsReachTheConsoleOnlyWhileTesting) {
  LogCapture log;
  ModManager::testingContentMod = false;
  ModManager::HandleModException(std::runtime_error("boom outside"));
  ModManager::HandleModException("odd failure");
  // Neither form, the exception or the plain text, may write anything at all while no bundle is
  // being tested.
  EXPECT_TRUE(log.Entries().empty());
  ModManager::testingContentMod = true;
  ModManager::HandleModException(std::runtime_error("boom inside"));
  EXPECT_TRUE(log.Contains("boom inside"));
  // The flag belongs to the class and not to this test's manager, so it is put back to false.
  ModManager::testingContentMod = false;
}

}  // namespace
}  // namespace fp::test
