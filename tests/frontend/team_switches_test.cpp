// The weapon and vehicle switch pages on the built-in group and entry templates: tag groups and
// their layout, toggles kept in step across groups, per-team editing and its check-mark colours,
// Apply and ToggleAll; the vehicle dropdowns' options, team clones and mixed option, mod presets,
// ToggleAll and the write into both teams' tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/manager_object.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/vehicle_switch.h"
#include "frontend/menus/vehicle_switch_dropdown.h"
#include "frontend/menus/weapon_switch.h"
#include "frontend/menus/weapon_switch_group.h"
#include "mods/mod_manager.h"
#include "mods/vehicle_content_mod.h"
#include "frontend/menu_fixture.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

using EntryPtr = WeaponManager::EntryPtr;

// Each call makes a separate shared entry. The tests look weapons up by this pointer, not by name,
// so the same pointers must reach the catalogue, the teams and the page.
EntryPtr Weapon(const std::string& name, std::vector<std::string> tags, WeaponSlot slot = WeaponSlot::Primary) {
  auto e = std::make_shared<WeaponManager::WeaponEntry>();
  e->name = name;
  e->tags = std::move(tags);
  e->slot = slot;
  return e;
}

// Common base of both page fixtures: menu content, a live GameManager and a fixed screen size.
// Derived fixtures run this SetUp first because Team() reads through gm.
class SwitchTest : public test::MenuContentTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseMenuContent(false);
    gm = ManagerObject::Create()->GetComponent<GameManager>();
    Step();
    // Set before a page opens, since the column count and the expected anchors follow from the
    // width of 1000.
    Screen::SetResolution(1000, 1080, false);
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  // Returns the session's own record by reference, so a change made here is what the page reads
  // and a change made by the page is seen here. t is 0 or 1 and is not checked.
  TeamInfo& Team(int t) { return gm->session.teamInfo.team[static_cast<size_t>(t)]; }
  GameManager* gm = nullptr;
};

// ---- Weapon switch ----

class WeaponSwitchTest : public SwitchTest {
 protected:
  // Both teams start with the whole catalogue, so on a fresh page every toggle is on. The indexes
  // the tests use are 0 to 8 for A1 to A9, 9 for B1, 10 and 11 for Z1 and Z2, and 12 for P1.
  void SetUp() override {
    SwitchTest::SetUp();
    // Nine assault rifles (the first is a PDW too), two "ZULU" and one "BRAVO" weapon, a pistol
    // the AI may not use.
    for (int i = 1; i <= 9; ++i) catalogue.push_back(Weapon("A" + std::to_string(i), i == 1 ? std::vector<std::string>{"ASSAULT", "PDW"} : std::vector<std::string>{"ASSAULT"}));
    // Placed before the ZULU weapons on purpose: a page that kept insertion order would show BRAVO
    // first, while ordering by weapon count puts it after ZULU.
    catalogue.push_back(Weapon("B1", {"BRAVO"}));
    catalogue.push_back(Weapon("Z1", {"ZULU"}));
    // The lower-case tag has to fall into the same group as "ZULU". The test expects one such
    // title, and ZULU only outranks BRAVO if it counts two weapons.
    catalogue.push_back(Weapon("Z2", {"zulu"}));
    catalogue.push_back(Weapon("P1", {"HANDGUNS"}, WeaponSlot::Secondary));
    catalogue.back()->usableByAi = false;
    WeaponManager::allWeapons = catalogue;
    for (int t = 0; t < 2; ++t) {
      // Emptied first so that a team holds exactly the catalogue's entries and nothing from the
      // menu content.
      Team(t).availableWeapons.clear();
      for (const EntryPtr& e : catalogue) Team(t).AddWeaponEntry(e);
    }
  }
  // The object stays inactive until the group template and the panel are set, because activating
  // the page is what builds the groups. Activating it earlier would build them without either.
  WeaponSwitch* OpenPage() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Weapon Switch");
    go->SetActive(false);
    auto* page = go->AddComponent<WeaponSwitch>();
    page->weaponGroupPrefab = TemplateLibrary::Find("Weapon Switch Group");
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
    panel->transform()->SetParent(go->transform(), false);
    page->panel = static_cast<RectTransform*>(panel->transform());
    go->SetActive(true);
    return page;
  }
  std::vector<std::string> Titles(WeaponSwitch* page) {
    std::vector<std::string> titles;
    for (const Ref<WeaponSwitchGroup>& g : page->groups) titles.push_back(g->title->text());
    return titles;
  }
  // A weapon has one toggle for each group that lists it, in group order: for A1, i = 0 is the
  // ASSAULT toggle and i = 1 the PDW one. The weapon must be on the page, as the index is not
  // checked.
  Toggle* ToggleOf(WeaponSwitch* page, const EntryPtr& e, size_t i = 0) { return page->entryToggles[e][i].get(); }
  // The toggle's graphic is its check mark, so this is the mark's colour and not the label's.
  Color CheckColor(Toggle* t) { return t->graphic->color(); }
  std::vector<EntryPtr> catalogue;
};

TEST_F(WeaponSwitchTest, GroupsComeInTheFixedTagOrderThenTheOtherTagsAndLayOutInColumns) {
  WeaponSwitch* page = OpenPage();
  ASSERT_NE(page->weaponGroupPrefab.get(), nullptr) << "the built-in group template";
  // Taken from the page's own list, so the test checks the order of the groups without repeating
  // the fixed tags.
  std::vector<std::string> expected = WeaponSwitch::FixedTags();
  // The other tags follow as the catalogue orders them: most weapons first.
  expected.push_back("ZULU");
  // One weapon against ZULU's two, so it comes last although it was added first.
  expected.push_back("BRAVO");
  EXPECT_EQ(Titles(page), expected);

  // 1000 pixels wide: 4 columns of 250; nine rifles take three rows of 30.
  WeaponSwitchGroup* assault = page->groups[0].get();
  EXPECT_FLOAT_EQ(assault->height, 90.0f);
  ASSERT_EQ(assault->entryToggle.size(), 9u);
  // Index 5 counts from zero, so this is A6: 5 % 4 = column 1 and 5 / 4 = row 1. Its anchors run
  // from 1/4 to 2/4 of the width, and its y is one row of 30 plus an inset of 5, which gives -35.
  auto* fifth = static_cast<RectTransform*>(assault->entryToggle[catalogue[5]]->transform());
  EXPECT_EQ(fifth->anchorMin(), Vector2(0.25f, 1.0f)) << "the sixth rifle: column 1 of row 1";
  EXPECT_EQ(fifth->anchorMax(), Vector2(0.5f, 1.0f));
  EXPECT_EQ(fifth->anchoredPosition(), Vector2(5.0f, -35.0f));
  // An empty fixed tag has a group of height 0; each group moves the next down by its height + 80.
  EXPECT_FLOAT_EQ(page->groups[1]->height, 0.0f);
  // Replays the page's running offset. The rifles start at 0, the next group at -(90 + 80) = -170,
  // and since that one is empty the third starts at -170 - 80 = -250.
  float y = 0.0f;
  for (const Ref<WeaponSwitchGroup>& g : page->groups) {
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(g->transform())->anchoredPosition().y, y);
    y -= g->height + WeaponSwitch::GROUP_SPACING;
  }
  // After the last group the offset includes its trailing spacing too, and the panel is made
  // exactly that tall so that it encloses all the groups.
  EXPECT_FLOAT_EQ(page->nextGroupY, y);
  EXPECT_FLOAT_EQ(page->panel->rect().height, -y);

  // A weapon the AI may not use is listed in gray.
  Text* pistol = page->entryToggles[catalogue[12]][0]->GetComponentInChildren<Text>(true);
  EXPECT_EQ(pistol->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(page->entryToggles[catalogue[0]][0]->GetComponentInChildren<Text>(true)->color(), Color(1, 1, 1, 1));
  // Leaving the page takes the groups down.
  page->gameObject()->SetActive(false);
  EXPECT_TRUE(page->groups.empty());
}

// The page starts out editing both teams, so one click changes both tables. The test clicks the
// PDW toggle first and the ASSAULT toggle second, to show that the link works in both directions.
TEST_F(WeaponSwitchTest, AWeaponInTwoGroupsSwitchesInBothAndLeavesBothTeams) {
  WeaponSwitch* page = OpenPage();
  ASSERT_EQ(page->entryToggles[catalogue[0]].size(), 2u) << "ASSAULT and PDW";
  Toggle* inAssault = ToggleOf(page, catalogue[0], 0);
  Toggle* inPdw = ToggleOf(page, catalogue[0], 1);
  ASSERT_TRUE(inAssault->isOn() && inPdw->isOn());
  inPdw->SetIsOn(false);
  EXPECT_FALSE(inAssault->isOn());
  EXPECT_FALSE(Team(0).IsWeaponEntryAvailable(catalogue[0]));
  EXPECT_FALSE(Team(1).IsWeaponEntryAvailable(catalogue[0]));
  inAssault->SetIsOn(true);
  EXPECT_TRUE(inPdw->isOn());
  EXPECT_TRUE(Team(0).IsWeaponEntryAvailable(catalogue[0]) && Team(1).IsWeaponEntryAvailable(catalogue[0]));
}

TEST_F(WeaponSwitchTest, EditingOneTeamLeavesTheOtherAndCheckMarksTakeTheTeamColours) {
  WeaponSwitch* page = OpenPage();
  // The argument counts like the team dropdown: 0 is both teams, 1 is team 0 and 2 is team 1. That
  // is why 2 gives an editedTeam of 1.
  page->SetTeam(2);  // team 1 only
  EXPECT_EQ(page->editedTeam, 1);
  EXPECT_EQ(CheckColor(ToggleOf(page, catalogue[1])), ColorScheme::TeamColorBrighter(1));
  ToggleOf(page, catalogue[1])->SetIsOn(false);
  EXPECT_TRUE(Team(0).IsWeaponEntryAvailable(catalogue[1]));
  EXPECT_FALSE(Team(1).IsWeaponEntryAvailable(catalogue[1]));
  // Changes the tables behind the page's back to get each combination: weapon 1 is now with team 0
  // only, weapon 2 with team 1 only, weapon 3 with neither and weapon 4 with both. The page shows
  // this once SetTeam runs again.
  Team(0).RemoveWeaponEntry(catalogue[2]);
  Team(1).RemoveWeaponEntry(catalogue[3]);
  Team(0).RemoveWeaponEntry(catalogue[3]);

  page->SetTeam(0);  // both
  EXPECT_TRUE(ToggleOf(page, catalogue[1])->isOn()) << "either team has it";
  EXPECT_EQ(CheckColor(ToggleOf(page, catalogue[1])), ColorScheme::TeamColorBrighter(0)) << "only team 0 has it";
  EXPECT_EQ(CheckColor(ToggleOf(page, catalogue[2])), ColorScheme::TeamColorBrighter(1)) << "only team 1 has it";
  EXPECT_EQ(CheckColor(ToggleOf(page, catalogue[4])), Color(1, 1, 1, 1)) << "both have it";
  EXPECT_FALSE(ToggleOf(page, catalogue[3])->isOn()) << "neither has it";
  // A weapon that neither team has gets the same white as one both have. Only a difference between
  // the teams brings in a team colour.
  EXPECT_EQ(CheckColor(ToggleOf(page, catalogue[3])), Color(1, 1, 1, 1));
  // Switched while editing both, the weapon goes to both teams and its marks turn white.
  ToggleOf(page, catalogue[3])->SetIsOn(true);
  EXPECT_TRUE(Team(0).IsWeaponEntryAvailable(catalogue[3]) && Team(1).IsWeaponEntryAvailable(catalogue[3]));

  page->SetTeam(1);  // team 0 only
  EXPECT_TRUE(ToggleOf(page, catalogue[1])->isOn());
  EXPECT_FALSE(ToggleOf(page, catalogue[2])->isOn());
  // While one team is edited, the mark takes that team's colour even on a toggle that is off.
  EXPECT_EQ(CheckColor(ToggleOf(page, catalogue[2])), ColorScheme::TeamColorBrighter(0));
}

TEST_F(WeaponSwitchTest, ToggleAllTurnsEverythingOffFirstAndApplyHandsOverTheWeaponsLeftOn) {
  auto* wmGo = GameObject::Create("Weapons");
  auto* wm = wmGo->AddComponent<WeaponManager>();
  // Assigned again after the manager component is added, so that the page and the manager both
  // work from the fixture's list.
  WeaponManager::allWeapons = catalogue;
  WeaponSwitch* page = OpenPage();
  // Everything is on at this point, so the first call switches off. With everything off, the next
  // call switches on.
  page->ToggleAll();
  for (auto& [entry, toggles] : page->entryToggles)
    for (const Ref<Toggle>& t : toggles) EXPECT_FALSE(t->isOn()) << entry->name;
  EXPECT_TRUE(Team(0).availableWeapons.empty());
  page->ToggleAll();
  for (auto& [entry, toggles] : page->entryToggles)
    for (const Ref<Toggle>& t : toggles) EXPECT_TRUE(t->isOn()) << entry->name;
  // Back to all off, so that only the two weapons switched on below can reach the AI list.
  page->ToggleAll();

  // Switched on in the reverse of catalogue order, so the expected list of 2 then 6 cannot come
  // from the order of the clicks.
  ToggleOf(page, catalogue[6])->SetIsOn(true);
  ToggleOf(page, catalogue[2])->SetIsOn(true);
  page->Apply();
  for (int t = 0; t < 2; ++t)
    EXPECT_EQ(wm->aiPrimaryWeapons[static_cast<size_t>(t)], (WeaponManager::EntryList{catalogue[2], catalogue[6]}))
        << "in catalogue order, team " << t;
}

// ---- Vehicle switch ----

class VehicleSwitchTest : public SwitchTest {
 protected:
  // The defaults, the mod and the teams' tables must all be in place before OpenPage, because the
  // page builds its options and first selection from them.
  void SetUp() override {
    SwitchTest::SetUp();
    auto* am = GameObject::Create("Actor Manager")->AddComponent<ActorManager>();
    jeep = Template("Jeep");
    tank = Template("Tank");
    gun = Template("Machine Gun Turret");
    am->defaultVehiclePrefabs[0] = jeep;
    // The default prefabs are what ORIGINAL stands for: the tank row's templates[0] must be this
    // object.
    am->defaultVehiclePrefabs[3] = tank;
    am->defaultTurretPrefabs[0] = gun;
    modTank = Template("Heavy Tank");
    content.vehicles[VehicleSpawner::VehicleSpawnType::Tank] = modTank;
    auto mod = std::make_shared<ModInformation>();
    mod->title = "Heavy Pack";
    // The mod holds the address of the fixture's member, so content has to outlive any use of the
    // mod.
    mod->vehicleContentMod = &content;
    ModManager::loadedMods.push_back(mod);
    // Both teams start on the defaults, so each row opens on option 0.
    for (int t = 0; t < 2; ++t) {
      Team(t).SetVehicle(VehicleSpawner::VehicleSpawnType::Jeep, jeep);
      Team(t).SetVehicle(VehicleSpawner::VehicleSpawnType::Tank, tank);
      Team(t).SetTurret(TurretSpawner::TurretSpawnType::MachineGun, gun);
    }
  }
  // Made in the template store instead of the running scene, so these objects serve as prefabs to
  // point at and compare.
  static GameObject* Template(const std::string& name) { return GameObject::Create(name, SceneManager::TemplateStore()); }
  // A dropdown widget of the page: a caption and a list template, as the menu scene has them.
  template <class D>
  static D* Row(GameObject* page, const std::string& name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(page->transform(), false);
    // The Dropdown goes on before the row component, so it is already there when D is added to the
    // same object.
    go->AddComponent<Dropdown>();
    return go->AddComponent<D>();
  }
  // A dropdown without a row component, for the page's own controls. The page may append to the
  // options given here, as it does with the mod titles after "LOAD MOD".
  static Dropdown* Plain(GameObject* page, const std::string& name, std::vector<std::string> options) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(page->transform(), false);
    auto* d = go->AddComponent<Dropdown>();
    d->AddOptions(options);
    return d;
  }
  // The rows and both plain dropdowns are wired while the object is inactive, because activation
  // configures the page. The jeep row keeps its default type, while the tank row's type must be
  // set before activation for it to offer tank templates.
  VehicleSwitch* OpenPage() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Vehicle Switch");
    go->SetActive(false);
    jeepRow = Row<VehicleSwitchVehicleDropdown>(go, "Jeep Row");
    auto* tanks = Row<VehicleSwitchVehicleDropdown>(go, "Tank Row");
    tanks->type = VehicleSpawner::VehicleSpawnType::Tank;
    tankRow = tanks;
    gunRow = Row<VehicleSwitchTurretDropdown>(go, "Gun Row");
    auto* page = go->AddComponent<VehicleSwitch>();
    page->presetDropdown = Plain(go, "Preset", {"LOAD MOD"});
    // The index is the team number plus one, with 0 for both: BLUE is team 0 and RED is team 1.
    page->teamDropdown = Plain(go, "Team", {"BOTH", "BLUE", "RED"});
    go->SetActive(true);
    return page;
  }
  static std::vector<std::string> Texts(const Dropdown* d) {
    std::vector<std::string> texts;
    for (const auto& o : d->options()) texts.push_back(o.text);
    return texts;
  }
  VehicleContentMod content;
  GameObject *jeep = nullptr, *tank = nullptr, *gun = nullptr, *modTank = nullptr;
  VehicleSwitchDropdown *jeepRow = nullptr, *tankRow = nullptr, *gunRow = nullptr;
};

TEST_F(VehicleSwitchTest, EachTypeOffersTheOriginalNoneAndTheModTemplatesWithTeamClones) {
  VehicleSwitch* page = OpenPage();
  EXPECT_TRUE(page->hasBeenConfigured);
  EXPECT_EQ(Texts(page->presetDropdown.get()), (std::vector<std::string>{"LOAD MOD", "Heavy Pack"}));
  // The label is white at about half opacity (alpha 80 in hex). shortNames keeps the same option
  // without the markup.
  const std::string none = "<color=#ffffff80>none</color>";
  // Option order is the same in each row: 0 the original, 1 none, then mod templates, and last the
  // mixed entry, "/" until the teams differ. With no mod jeep the mixed entry is 2 here, while in
  // the tank row it is 3.
  EXPECT_EQ(Texts(jeepRow->dropdownShared.get()), (std::vector<std::string>{"ORIGINAL", none, "/"}));
  EXPECT_EQ(Texts(tankRow->dropdownShared.get()), (std::vector<std::string>{"ORIGINAL", none, "Heavy Tank - Heavy Pack", "/"}));
  // The team clones have no mixed entry, since a single team cannot differ from itself.
  EXPECT_EQ(Texts(tankRow->dropdownTeam[0].get()), (std::vector<std::string>{"ORIGINAL", none, "Heavy Tank - Heavy Pack"}));
  EXPECT_EQ(tankRow->shortNames, (std::vector<std::string>{"ORIGINAL", "none", "Heavy Tank"}));
  EXPECT_EQ(tankRow->templates[0].get(), tank);
  // Indexed by mod and then by vehicle type, it holds the option a preset should select. The mod's
  // tank is option 2; a type the mod lacks stays 0, which is the original.
  EXPECT_EQ(page->modVehicleOptions[0][static_cast<size_t>(VehicleSpawner::VehicleSpawnType::Tank)], 2);
  EXPECT_EQ(page->modVehicleOptions[0][0], 0);
  // The clones sit beside the shared dropdown (same parent) and are hidden while both teams are edited.
  for (Dropdown* clone : {tankRow->dropdownTeam[0].get(), tankRow->dropdownTeam[1].get()}) {
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform()->parent(), tankRow->transform()->parent());
    EXPECT_EQ(clone->GetComponent<VehicleSwitchDropdown>(), nullptr);
    EXPECT_FALSE(clone->gameObject()->activeSelf());
  }
  EXPECT_EQ(tankRow->dropdownShared->value(), 0) << "both teams on the original";
  // Reopening the page rebuilds the clones instead of adding more.
  page->gameObject()->SetActive(false);
  page->gameObject()->SetActive(true);
  Step();
  // Three rows of one shared dropdown and two clones make 9, plus the preset and team dropdowns:
  // 11. Clones left over from the first opening would raise the count.
  EXPECT_EQ(page->gameObject()->transform()->childCount(), 3 * 3 + 2);
}

TEST_F(VehicleSwitchTest, TeamsOnDifferentChoicesShowTheMixedOptionInTheirColours) {
  VehicleSwitch* page = OpenPage();
  page->teamDropdown->SetValue(2);  // team 1
  EXPECT_FALSE(page->editingBothTeams);
  EXPECT_TRUE(jeepRow->dropdownTeam[1]->gameObject()->activeSelf());
  EXPECT_FALSE(jeepRow->dropdownShared->gameObject()->activeSelf());
  // Team 1 goes to none while team 0 stays on the original, so the shared dropdown has to move to
  // its mixed entry, index 2 in the jeep row.
  jeepRow->dropdownTeam[1]->SetValue(1);
  Dropdown* shared = jeepRow->dropdownShared.get();
  EXPECT_EQ(shared->value(), 2) << "the last option stands for differing teams";
  EXPECT_EQ(shared->options().back().text, ColorScheme::RichTextColorTagOfTeam(0) + "ORIGINAL</color> / " +
                                                ColorScheme::RichTextColorTagOfTeam(1) + "none</color>");
  EXPECT_EQ(page->selectionKind, VehicleSwitch::VehicleSelectionKind::Mixed);
  EXPECT_EQ(VehicleSwitch::GetModPresetText(), "CUSTOM VEHICLES");
  // Choosing the mixed option itself changes neither team.
  page->teamDropdown->SetValue(0);
  // Puts both teams on the original first, so that a change made by picking the mixed entry on the
  // next line would show.
  shared->SetValue(0);
  shared->SetValue(2);
  EXPECT_EQ(jeepRow->dropdownTeam[0]->value(), 0);
  EXPECT_EQ(jeepRow->dropdownTeam[1]->value(), 0);
  // The clone is hidden while both teams are edited, yet setting its value still updates the
  // shared dropdown.
  jeepRow->dropdownTeam[1]->SetValue(1);
  EXPECT_EQ(shared->value(), 2);
  // Both clones agreeing again: the shared dropdown shows their choice.
  jeepRow->dropdownTeam[0]->SetValue(1);
  EXPECT_EQ(shared->value(), 1);
  // Closing the page writes the selections into the teams' tables; nothing here calls
  // SaveTeamInfo. The choice none is stored as a null template.
  page->gameObject()->SetActive(false);
  EXPECT_EQ(Team(0).GetVehicle(VehicleSpawner::VehicleSpawnType::Jeep).get(), nullptr);
  EXPECT_EQ(Team(1).GetVehicle(VehicleSpawner::VehicleSpawnType::Jeep).get(), nullptr);
  EXPECT_EQ(Team(0).GetVehicle(VehicleSpawner::VehicleSpawnType::Tank).get(), tank) << "other types as they were";
}

TEST_F(VehicleSwitchTest, AModPresetSetsItsTemplatesAndTheOriginalElsewhereForBothTeams) {
  VehicleSwitch* page = OpenPage();
  // Moves the jeep off its original first, so that finding it back there later proves the preset
  // reset it.
  jeepRow->dropdownShared->SetValue(1);
  page->presetDropdown->SetValue(1);
  // The preset dropdown works as a command: it returns to its "LOAD MOD" entry once the mod is
  // applied, and selectionKind tells what was loaded.
  EXPECT_EQ(page->presetDropdown->value(), 0);
  EXPECT_EQ(page->selectionKind, VehicleSwitch::VehicleSelectionKind::SingleMod);
  EXPECT_EQ(VehicleSwitch::GetModPresetText(), "MOD: Heavy Pack");
  for (int t = 0; t < 2; ++t) {
    // The tables are read with the page still open, so applying a preset must write them at once.
    EXPECT_EQ(Team(t).GetVehicle(VehicleSpawner::VehicleSpawnType::Tank).get(), modTank) << t;
    EXPECT_EQ(Team(t).GetVehicle(VehicleSpawner::VehicleSpawnType::Jeep).get(), jeep) << "back to the original, team " << t;
    EXPECT_EQ(Team(t).GetTurret(TurretSpawner::TurretSpawnType::MachineGun).get(), gun);
  }
  // Reopened, the page shows the teams' templates: the mod tank is its first mod option.
  page->gameObject()->SetActive(false);
  // Must come after the page is closed, since closing writes the page's own choices over the
  // tables. On reopening, the null template is read back as option 1, none.
  Team(1).SetVehicle(VehicleSpawner::VehicleSpawnType::Jeep, Ref<GameObject>());
  page->gameObject()->SetActive(true);
  EXPECT_EQ(tankRow->dropdownTeam[0]->value(), 2);
  EXPECT_EQ(jeepRow->dropdownTeam[1]->value(), 1);
  // Index 2 means mixed in this row but the mod tank in the tank row, because the jeep row has no
  // mod option in between.
  EXPECT_EQ(jeepRow->dropdownShared->value(), 2) << "the teams differ";
}

TEST_F(VehicleSwitchTest, ToggleAllSwitchesEverythingOffThenBackToTheOriginals) {
  VehicleSwitch* page = OpenPage();
  // The page opens with vehicles selected, so the first call sets each row to none.
  page->ToggleAll();
  EXPECT_EQ(page->selectionKind, VehicleSwitch::VehicleSelectionKind::None);
  EXPECT_EQ(VehicleSwitch::GetModPresetText(), "NO VEHICLES");
  // ToggleAll is followed by an explicit save so that the tables can be checked without closing
  // the page.
  page->SaveTeamInfo();
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(Team(t).GetVehicle(VehicleSpawner::VehicleSpawnType::Tank).get(), nullptr);
    EXPECT_EQ(Team(t).GetTurret(TurretSpawner::TurretSpawnType::MachineGun).get(), nullptr);
  }
  // With everything off, the second call selects the originals.
  page->ToggleAll();
  EXPECT_EQ(page->selectionKind, VehicleSwitch::VehicleSelectionKind::Original);
  EXPECT_EQ(VehicleSwitch::GetModPresetText(), "ORIGINAL VEHICLES");
  page->SaveTeamInfo();
  for (int t = 0; t < 2; ++t) EXPECT_EQ(Team(t).GetVehicle(VehicleSpawner::VehicleSpawnType::Tank).get(), tank);
}

}  // namespace
}  // namespace fp
