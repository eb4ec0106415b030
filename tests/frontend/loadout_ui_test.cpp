// The loadout screen and its weapon pickers: the slots read at match start, the large-gear moves
// of a finalised choice, the slot preferences, deploying alive and dead, advert-gated weapons,
// and the pickers' filters, empty entry, grid and default weapons.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "core/test_override_spawn_ui.h"
#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/loadout_ui.h"
#include "frontend/weapon_selection_ui.h"
#include "modes/game_mode_base.h"
#include "player/fps_actor_controller.h"
#include "services/config_dyncmic_client.h"
#include "services/run_forever.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

using EntryPtr = std::shared_ptr<WeaponEntry>;

// The attack value of 50 is what the tile test later sees as a bar filled to 0.5.
EntryPtr MakeEntry(const std::string& name, WeaponSlot slot, std::vector<std::string> tags = {"T"}) {
  auto e = std::make_shared<WeaponEntry>();
  e->name = name;
  e->slot = slot;
  e->tags = std::move(tags);
  e->attackValue = 50;
  return e;
}

// Remembers the last hit it took.
class HitActor : public Actor {
 public:
  // Records the arguments, then passes them on to Actor::Damage, so the health really drops and
  // the test can check both.
  bool Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
              bool isScripted, const Vector3& point, const Vector3& direction, const Vector3& impactForce,
              bool isExplosion) override {
    lastSource = source, lastHealth = healthDamage, lastBalance = balanceDamage, lastPiercing = isPiercing;
    lastSplash = isSplashDamage, lastForce = impactForce;
    return Actor::Damage(source, healthDamage, balanceDamage, isSplashDamage, isPiercing, isScripted, point, direction,
                         impactForce, isExplosion);
  }
  Actor* lastSource = nullptr;
  // These start at values the deploy test does not expect (balance -1 against 0, splash true
  // against false, force 1,1,1 against zero), so a hit that never arrives fails the checks.
  float lastHealth = 0.0f, lastBalance = -1.0f;
  bool lastPiercing = false, lastSplash = true;
  Vector3 lastForce{1, 1, 1};
};

class CountingMode : public GameModeBase {
 public:
  void PlayerAcceptedLoadoutFirstTime() override { ++accepted; }
  int accepted = 0;
};

// A rectangle under a parent; with `tile` it is a loadout tile: an "Image" child, a text and the bars.
RectTransform* Rect(const std::string& name, Transform* parent, bool tile = false) {
  // A null parent is allowed and leaves the object at the root, as the templates below do.
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  go->transform()->SetParent(parent, false);
  if (tile) {
    GameObject* img = GameObject::CreateWith<RectTransform>("Image");
    img->transform()->SetParent(go->transform(), false);
    img->AddComponent<Image>();
    GameObject* label = GameObject::CreateWith<RectTransform>("Text");
    label->transform()->SetParent(go->transform(), false);
    label->AddComponent<Text>();
    WeaponInfo* info = go->AddComponent<WeaponInfo>();
    // The bar is the same Image that the "Image" child carries; tests read its fillAmount through
    // WeaponInfo.
    info->attackImage = img->GetComponent<Image>();
  }
  return static_cast<RectTransform*>(go->transform());
}

// A button template: a button, an "Image", a text and a hidden "Frame".
GameObject* ButtonTemplate(const std::string& name) {
  RectTransform* r = Rect(name, nullptr, true);
  r->gameObject()->AddComponent<Button>();
  // Hidden until its button is chosen; the advert test checks that a selection turns it on.
  Rect("Frame", r)->gameObject()->SetActive(false);
  // Templates stay inactive. A test that uses one directly as a button has to activate it first.
  r->gameObject()->SetActive(false);
  return r->gameObject();
}

GameObject* GroupTemplate() {
  RectTransform* group = Rect("Group", nullptr);
  // Builds Group, Viewport, Content, one inside the other. The picker tests reach Content with
  // GetChild(0)->GetChild(0), so this nesting must stay.
  Rect("Content", Rect("Viewport", group));
  group->gameObject()->SetActive(false);
  return group->gameObject();
}

// Tests call Catalogue() before Screen() or Picker(), since the loadout and the pickers take their
// weapons from it when they start. Preferences, the game map and the advert configuration are
// reached through static calls and survive a test, so SetUp gives them known values.
class LoadoutUiTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Slots saved by an earlier test would otherwise be loaded as this test's loadout.
    PlayerPrefs::DeleteAll();
    ConfigDyncmicClient::ins().EnableADReward = false;  // this test's premise: no advert rewards
    GameManager::SetGameMap(GameMap::Robot);
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
  }
  void TearDown() override {
    // The grid test ends on the XiangSu map, which would change the tags the pickers keep in later
    // tests.
    GameManager::SetGameMap(GameMap::Robot);
    test::EngineTest::TearDown();
  }

  void Catalogue(std::vector<EntryPtr> weapons) {
    GameObject* go = GameObject::Create("Catalogue");
    // Kept inactive until the weapons are in place, so the manager wakes with a full list.
    go->SetActive(false);
    auto* m = go->AddComponent<WeaponManager>();
    m->weapons = std::move(weapons);
    // These two stay out of the weapon list and carry the default tag "T", which none of the
    // expected tag lists contains.
    m->secretMemeWeapon = MakeEntry("Railgun", WeaponSlot::Primary);
    m->secretHalloweenWeapon = MakeEntry("Sword", WeaponSlot::Primary);
    go->SetActive(true);
  }

  // The picker builds its tags and groups when it is activated, so the slot, panels and templates
  // must be set before that. Tests read tagGroups straight after this call, without a Step.
  WeaponSelectionUi* Picker(WeaponSlot slot, Transform* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Picker");
    go->SetActive(false);
    go->transform()->SetParent(parent, false);
    auto* p = go->AddComponent<WeaponSelectionUi>();
    p->slot = slot;
    p->tagButtonPanel = Rect("Tags", go->transform());
    p->weaponEntryPanel = Rect("Groups", go->transform());
    p->tagGroupButtonPrefab = Ref<GameObject>(ButtonTemplate("Tag Button"));
    // Only the tag button needs this in addition to what ButtonTemplate provides; it is added to
    // the template so that the copies have it as well.
    p->tagGroupButtonPrefab->AddComponent<RawImage>();
    p->tagGroupContainerPrefab = Ref<GameObject>(GroupTemplate());
    p->weaponEntryPrefab = Ref<GameObject>(ButtonTemplate("Weapon Entry"));
    p->weaponEntrySmallPrefab = Ref<GameObject>(ButtonTemplate("Weapon Entry Small"));
    go->SetActive(true);
    return p;
  }

  // The screen with its tiles and three pickers, started as at match start.
  LoadoutUi* Screen() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Loadout UI");
    go->SetActive(false);
    Canvas* c = go->AddComponent<Canvas>();
    ui = go->AddComponent<LoadoutUi>();
    ui->canvas = c;
    Transform* t = go->transform();
    ui->loadoutContainer = Rect("Loadout", t);
    ui->minimapContainer = Rect("Minimap", t);
    ui->arsenalInspectorContainer = Rect("Inspector", t);
    ui->inspectorText = Rect("Inspector Name", t)->gameObject()->AddComponent<Text>();
    ui->primaryButton = Rect("Primary", t, true);
    ui->secondaryButton = Rect("Secondary", t, true);
    ui->gear1Button = Rect("Gear1", t, true);
    ui->gear2Button = Rect("Gear2", t, true);
    ui->gear3Button = Rect("Gear3", t, true);
    // A second tile for the same slot as gear2: a large item shows here, with the gear2 and gear3
    // tiles out of use.
    ui->largeGear2Button = Rect("Large Gear2", t, true);
    ui->deployText = Rect("Deploy Text", t)->gameObject()->AddComponent<Text>();
    ui->recommendationOff = true;
    go->SetActive(true);
    // The pickers join after the screen is active but before its first frame, which Step(1) runs.
    ui->primaryWeaponSelection = Picker(WeaponSlot::Primary, t);
    ui->secondaryWeaponSelection = Picker(WeaponSlot::Secondary, t);
    ui->gearWeaponSelection = Picker(WeaponSlot::Gear, t);
    Step(1);
    return ui;
  }

  // The true includes inactive objects; tiles can be read while the screen is closed or the tile
  // hidden.
  static std::string TileText(RectTransform* tile) { return tile->GetComponentInChildren<Text>(true)->text(); }

  GameManager* gm = nullptr;
  LoadoutUi* ui = nullptr;
  // googletest builds a new fixture for each test, so a test may change an entry, such as its
  // unlockType, without affecting the others.
  EntryPtr rifle = MakeEntry("Rifle", WeaponSlot::Primary, {"RIFLES"});
  EntryPtr sniper = MakeEntry("Sniper", WeaponSlot::Primary, {"RIFLES", "SNIPERS"});
  EntryPtr pistol = MakeEntry("Pistol", WeaponSlot::Secondary);
  EntryPtr grenade = MakeEntry("Grenade", WeaponSlot::Gear);
  EntryPtr smoke = MakeEntry("Smoke", WeaponSlot::Gear);
  EntryPtr rocket = MakeEntry("Rocket", WeaponSlot::LargeGear);
};

TEST_F(LoadoutUiTest, AMatchStartsClosedWithTheStoredSlotsOnTheTiles) {
  // The list order decides the fallbacks: Grenade is the first gear item, so it fills gear1, which
  // has no preference, and gear3, whose hash matches nothing.
  Catalogue({rifle, sniper, pistol, grenade, smoke, rocket});
  PlayerPrefs::SetInt("primary", sniper->nameHash);
  PlayerPrefs::SetInt("secondary", -1);
  PlayerPrefs::SetInt("gear2", smoke->nameHash);
  PlayerPrefs::SetInt("gear3", 12345);
  Screen();
  EXPECT_FALSE(LoadoutUi::IsOpen());
  EXPECT_FALSE(LoadoutUi::HasBeenOpen());
  // Starting closed does not count as having been closed; this turns true only after the Hide()
  // below.
  EXPECT_FALSE(LoadoutUi::HasBeenClosed());
  // Hash match, -1 empty, never stored: first of the slot; a small gear2 lets gear3 load (an
  // unknown hash: the first gear item).
  EXPECT_EQ(ui->loadout.primary, sniper);
  EXPECT_EQ(ui->loadout.secondary, nullptr);
  EXPECT_EQ(ui->loadout.gear1, grenade);
  EXPECT_EQ(ui->loadout.gear2, smoke);
  EXPECT_EQ(ui->loadout.gear3, grenade);
  EXPECT_EQ(TileText(ui->primaryButton.get()), "Sniper");
  EXPECT_EQ(TileText(ui->secondaryButton.get()), "空");
  // An attack value of 50 fills half the bar, so 100 would fill it; an empty slot shows 0.
  EXPECT_FLOAT_EQ(ui->primaryButton->GetComponent<WeaponInfo>()->attackImage->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(ui->secondaryButton->GetComponent<WeaponInfo>()->attackImage->fillAmount(), 0.0f);
  EXPECT_TRUE(ui->gear2Button->gameObject()->activeSelf());
  EXPECT_FALSE(ui->largeGear2Button->gameObject()->activeSelf());
  EXPECT_EQ(TileText(ui->gear3Button.get()), "Grenade");

  LoadoutUi::Show(false);
  EXPECT_TRUE(LoadoutUi::IsOpen());
  EXPECT_TRUE(LoadoutUi::HasBeenOpen());
  LoadoutUi::Hide();
  EXPECT_TRUE(LoadoutUi::HasBeenClosed());

  // A large gear2 leaves gear3 empty and takes the large tile.
  PlayerPrefs::SetInt("gear2", rocket->nameHash);
  // LoadLoadout only rereads the preferences into the loadout; the tiles follow with
  // UpdateWeaponTiles.
  ui->LoadLoadout();
  ui->UpdateWeaponTiles();
  EXPECT_EQ(ui->loadout.gear2, rocket);
  // Gear3 was given 12345, which loaded as Grenade above; beside a large gear2 that preference no
  // longer counts.
  EXPECT_EQ(ui->loadout.gear3, nullptr);
  EXPECT_TRUE(ui->largeGear2Button->gameObject()->activeSelf());
  EXPECT_FALSE(ui->gear3Button->gameObject()->activeSelf());
  EXPECT_EQ(TileText(ui->largeGear2Button.get()), "Rocket");
}

// The developer component hands its own object to the screen after half a second; the screen
// stretches it over the loadout's parent.
TEST_F(LoadoutUiTest, TheSpawnScreenOverrideTestHandsItsObjectToTheScreen) {
  Catalogue({rifle, pistol, grenade});
  Screen();
  ui->loadoutParent = Rect("Loadout Parent", ui->transform());
  GameObject* tester = GameObject::CreateWith<RectTransform>("Override");
  tester->AddComponent<TestOverrideSpawnUI>();
  // 20 steps of 0.02 s make 0.4 s, still short of the half second; the 10 steps after the check
  // bring it to 0.6 s.
  Step(20, 0.02f);
  EXPECT_FALSE(ui->overrideLoadout);
  Step(10, 0.02f);
  EXPECT_EQ(ui->overrideLoadout.get(), tester);
  EXPECT_EQ(tester->transform()->parent(), ui->loadoutParent.get());
}

TEST_F(LoadoutUiTest, FinalizeSelectionMovesLargeGearBetweenTheGearSlots) {
  Catalogue({rifle, sniper, pistol, grenade, smoke, rocket});
  Screen();
  // Tiles are numbered 0 primary, 1 secondary, 2 to 4 gear1 to gear3. In every expected result
  // with the rocket, it sits in gear2 and gear3 is empty. First row: rocket chosen for gear1 over
  // pistol, grenade, smoke; grenade moves to gear1, rocket takes gear2, pistol and smoke drop out.
  // In the third row gear2 holds sniper, a Primary entry, which does not move, so gear1 ends
  // empty.
  struct Case {
    const char* what;
    int tile;
    EntryPtr chosen;
    std::array<EntryPtr, 3> before, after;  // gear1 .. gear3
  } cases[] = {
      {"large on gear1 with two small: gear2's item moves to gear1", 2, rocket, {pistol, grenade, smoke}, {grenade, rocket, nullptr}},
      {"large on gear1, small only in gear3", 2, rocket, {pistol, nullptr, smoke}, {smoke, rocket, nullptr}},
      {"large on gear1 over a large gear2", 2, rocket, {pistol, sniper, nullptr}, {nullptr, rocket, nullptr}},
      {"small on gear1", 2, smoke, {grenade, rocket, nullptr}, {smoke, rocket, nullptr}},
      {"large on gear2 empties gear3", 3, rocket, {grenade, smoke, grenade}, {grenade, rocket, nullptr}},
      {"small on gear2 keeps gear3", 3, grenade, {grenade, smoke, smoke}, {grenade, grenade, smoke}},
      {"large on gear3 goes to gear2", 4, rocket, {grenade, smoke, grenade}, {grenade, rocket, nullptr}},
      {"the empty entry on gear3", 4, nullptr, {grenade, smoke, grenade}, {grenade, smoke, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written straight into the loadout, so no row depends on the result of the one before.
    ui->loadout.gear1 = c.before[0], ui->loadout.gear2 = c.before[1], ui->loadout.gear3 = c.before[2];
    ui->OpenWeaponSelector(c.tile);
    EXPECT_FALSE(ui->loadoutContainer->gameObject()->activeSelf());
    // Tiles 2 to 4 share this one picker; openSelectorIndex tells which slot the choice belongs
    // to.
    EXPECT_TRUE(ui->gearWeaponSelection->gameObject()->activeSelf());
    // WeaponSelected only puts the entry into the inspector; the slots change in
    // FinalizeSelection. The null button means there is nothing to frame.
    ui->WeaponSelected(c.chosen, nullptr);
    ui->FinalizeSelection();
    EXPECT_EQ(ui->loadout.gear1, c.after[0]);
    EXPECT_EQ(ui->loadout.gear2, c.after[1]);
    EXPECT_EQ(ui->loadout.gear3, c.after[2]);
    EXPECT_EQ(ui->openSelectorIndex, c.tile) << "kept";
    EXPECT_TRUE(ui->loadoutContainer->gameObject()->activeSelf());
    EXPECT_FALSE(ui->gearWeaponSelection->gameObject()->activeSelf());
  }
  // The primary tile; the choice is stored for the next match.
  ui->OpenWeaponSelector(0);
  ui->WeaponSelected(sniper, nullptr);
  EXPECT_EQ(ui->inspectorText->text(), "Sniper");
  ui->FinalizeSelection();
  EXPECT_EQ(ui->loadout.primary, sniper);
  EXPECT_EQ(TileText(ui->primaryButton.get()), "Sniper");
  // The default of 0 keeps "never stored" apart from a stored -1, the value for an empty slot.
  EXPECT_EQ(PlayerPrefs::GetInt("primary", 0), sniper->nameHash);
  // The last row above left gear3 empty, and an empty slot is saved as -1.
  EXPECT_EQ(PlayerPrefs::GetInt("gear3", 0), -1);
  ui->LoadLoadout();
  EXPECT_EQ(ui->loadout.primary, sniper) << "read back at the next start";
  // Cancelled or with no picker open, nothing changes.
  ui->OpenWeaponSelector(0);
  ui->WeaponSelected(rifle, nullptr);
  // Drops the pending rifle, so the FinalizeSelection that follows has nothing to write and sniper
  // stays.
  ui->CancelWeaponSelection();
  ui->FinalizeSelection();
  EXPECT_EQ(ui->loadout.primary, sniper);
}

// Works on the preferences alone, without a screen. The index follows the tile numbers, so 3 means
// gear2, not gear3.
TEST_F(LoadoutUiTest, SaveDefaultSlotEntryWritesTheSlotsPreference) {
  Catalogue({rifle, pistol, grenade, rocket});
  LoadoutUi::SaveDefaultSlotEntry(0, rifle.get());
  LoadoutUi::SaveDefaultSlotEntry(1, nullptr);
  // Stored first, so the check after the small gear2 shows that gear3 was left alone rather than
  // never set.
  PlayerPrefs::SetInt("gear3", grenade->nameHash);
  LoadoutUi::SaveDefaultSlotEntry(3, grenade.get());
  EXPECT_EQ(PlayerPrefs::GetInt("gear3", 0), grenade->nameHash) << "a small gear2 leaves gear3";
  LoadoutUi::SaveDefaultSlotEntry(3, rocket.get());
  EXPECT_EQ(PlayerPrefs::GetInt("primary", 0), rifle->nameHash);
  EXPECT_EQ(PlayerPrefs::GetInt("secondary", 0), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("gear2", 0), rocket->nameHash);
  EXPECT_EQ(PlayerPrefs::GetInt("gear3", 0), -1) << "a large gear2 empties gear3";
  // The rocket has just set gear3 to -1, so finding the grenade's hash there shows that index 7
  // wrote it.
  LoadoutUi::SaveDefaultSlotEntry(7, grenade.get());
  EXPECT_EQ(PlayerPrefs::GetInt("gear3", 0), grenade->nameHash) << "indices above 3 write gear3";
}

TEST_F(LoadoutUiTest, DeployKillsALivingPlayerAndClosesForADeadOneStartingTheWavesOnce) {
  Catalogue({rifle, pistol});
  CountingMode* mode = GameObject::Create("Mode")->AddComponent<CountingMode>();
  HitActor* player = test::LightSoldier<HitActor>(0, Vector3(), false);
  // High enough to survive the 200 damage of a deploy, which the "alive" half of the test depends
  // on.
  player->health = player->maxHealth = 500.0f;
  Screen();
  FpsActorController* controller = FpsActorController::instance.get();
  ASSERT_EQ(controller->actor.get(), player);
  // Compares addresses: the controller works on the screen's own loadout, so a change made on the
  // screen reaches the next spawn without copying.
  EXPECT_EQ(controller->GetLoadout(), &ui->loadout) << "the player spawns with the screen's loadout";

  controller->OpenLoadout();
  EXPECT_TRUE(LoadoutUi::IsOpen());
  // The deploy label is refreshed during a frame, so its text is read only after a Step.
  Step(1);
  EXPECT_EQ(ui->deployText->text(), "复活");
  ui->OnDeployClick();
  EXPECT_LT(player->health, 500.0f);
  // For a living player, deploying is a hit on the player's own actor: 200 health, no balance
  // damage, piercing, no splash, no source and no force.
  EXPECT_FLOAT_EQ(player->lastHealth, 200.0f);
  EXPECT_FLOAT_EQ(player->lastBalance, 0.0f);
  EXPECT_TRUE(player->lastPiercing);
  EXPECT_FALSE(player->lastSplash);
  EXPECT_EQ(player->lastSource, nullptr);
  EXPECT_EQ(player->lastForce, Vector3());
  EXPECT_TRUE(LoadoutUi::IsOpen()) << "alive: the screen stays";
  EXPECT_EQ(mode->accepted, 0);

  // Only the flag is set; from the next frame on the screen treats the player as dead, and the
  // same click closes it and readies the spawn.
  player->dead = true;
  Step(1);
  EXPECT_EQ(ui->deployText->text(), "进入战斗");
  ui->OnDeployClick();
  EXPECT_FALSE(LoadoutUi::IsOpen());
  EXPECT_EQ(mode->accepted, 1);
  EXPECT_TRUE(controller->readyToSpawn);
  // Both clicks together, alive and dead, leave the count at 1.
  EXPECT_EQ(RunForever::fullAdRequests, 1);
  // Opened again so that a second close happens with the player still dead; the mode must not be
  // told twice.
  LoadoutUi::Show(false);
  ui->OnDeployClick();
  EXPECT_EQ(mode->accepted, 1) << "only the first close starts the waves";
}

TEST_F(LoadoutUiTest, AnAdvertGatedLockedWeaponStopsTheSelection) {
  // The unlock type alone does not lock: SetUp switches advert rewards off, and they come on only
  // after Screen() has built the pickers.
  sniper->unlockType = WeaponUnlockType::AD;
  EntryPtr limited = MakeEntry("Limited", WeaponSlot::Primary);
  limited->unlockType = WeaponUnlockType::AdTimeLimit;
  Catalogue({rifle, sniper, limited, pistol});
  Screen();
  ConfigDyncmicClient::ins().EnableADReward = true;
  // The number is how many adverts a weapon needs: 0 lets rifle through at once, 1 holds sniper
  // back until the reward runs.
  ConfigDyncmicClient::ins().weaponlist["Rifle"] = 0;  // listed with no advert: free
  ConfigDyncmicClient::ins().weaponlist[sniper->name] = 1;  // one watched advert unlocks it
  // The button must bear the weapon's name, because the reward finds the weapon to unlock through
  // it.
  GameObject* button = ButtonTemplate(sniper->name);
  button->SetActive(true);

  ui->OpenWeaponSelector(0);
  ui->WeaponSelected(rifle, nullptr);
  EXPECT_EQ(ui->inspectedEntry, rifle);
  ui->WeaponSelected(sniper, button);
  EXPECT_EQ(ui->inspectedEntry, rifle) << "the advert starts, the inspector is unchanged";
  EXPECT_EQ(ui->inspectorText->text(), "Rifle");
  // Stops the test here if no advert was started, since the next line would call an empty action.
  ASSERT_TRUE(RunForever::rewardAction);
  RunForever::rewardAction();  // the advert completes: the weapon named like the button unlocks
  EXPECT_TRUE(RunForever::IsWeaponUnLock(sniper.get()));
  ui->WeaponSelected(limited, nullptr);
  EXPECT_EQ(ui->inspectedEntry, rifle) << "a time-limited weapon opens its panel instead";
  // The same call as before the advert; now that sniper is unlocked it reaches the inspector.
  ui->WeaponSelected(sniper, button);
  EXPECT_EQ(ui->inspectedEntry, sniper);
  EXPECT_TRUE(button->transform()->Find("Frame")->gameObject()->activeSelf()) << "the chosen button is framed";
}

TEST_F(LoadoutUiTest, PickersFilterByTeamAndStyleAndLayTheEntriesOutInAGrid) {
  std::vector<EntryPtr> weapons;
  for (int i = 0; i < 6; ++i) weapons.push_back(MakeEntry("Gun" + std::to_string(i), WeaponSlot::Primary, {"MANY"}));
  EntryPtr hidden = MakeEntry("Hidden", WeaponSlot::Primary, {"MANY"});
  hidden->hidden = true;
  weapons.push_back(hidden);
  EntryPtr pixel = MakeEntry("Pixel", WeaponSlot::Primary, {"像素"});
  EntryPtr tech = MakeEntry("Tech", WeaponSlot::Primary, {"科技"});
  // Listed in the catalogue but never added to team 0 below, so its tag must vanish from the
  // picker.
  EntryPtr blocked = MakeEntry("Blocked", WeaponSlot::Primary, {"BLOCKED"});
  // Carries two tags and so appears in two groups, which lets the Show(both) check below tell
  // which group wins.
  EntryPtr both = MakeEntry("Both", WeaponSlot::Primary, {"FEW", "MANY"});
  EntryPtr byDefault = MakeEntry("Default", WeaponSlot::Primary, {"FEW"});
  byDefault->isDeafaultWp = true;
  byDefault->deafaultWpSlot = 0;
  weapons.insert(weapons.end(), {pixel, tech, blocked, both, byDefault});
  Catalogue(weapons);
  // With this off, the picker offers only what team 0 has been given.
  gm->session.gameModeParameters.playerHasAllWeapons = false;
  gm->session.gameModeParameters.playerTeam = 0;
  for (const EntryPtr& e : weapons)
    if (e != blocked) gm->session.teamInfo.team[0].AddWeaponEntry(e);

  // The tag order is not that of the catalogue, where 像素 and 科技 come before FEW. It agrees with
  // the number of weapons: MANY has the most, FEW has two, the style's tag one.
  struct Case {
    GameMap style;
    std::vector<std::string> tags;
  } cases[] = {
      {GameMap::Robot, {"MANY", "FEW", "科技"}},
      {GameMap::XiangSu, {"MANY", "FEW", "像素"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    GameManager::SetGameMap(c.style);
    // Clears the "primary" preference written in the previous pass, so each picker has to store
    // the default weapon itself.
    PlayerPrefs::DeleteAll();
    WeaponSelectionUi* p = Picker(WeaponSlot::Primary, nullptr);
    // The blocked tag has nothing the team may use; the style drops its foreign tags.
    EXPECT_EQ(p->tags, c.tags);
    // Five tags are counted here: MANY, 像素, 科技, BLOCKED and FEW, giving 1720, although only three
    // of them remain.
    EXPECT_EQ(p->tagButtonPanel->sizeDelta().x, 5 * 340.0f + 20.0f) << "sized before filtering";
    ASSERT_EQ(p->tagGroups.size(), c.tags.size());
    Transform* many = p->tagGroups[0]->transform()->GetChild(0)->GetChild(0);
    // The empty entry, six guns and Both (the hidden one is skipped): eight buttons.
    ASSERT_EQ(many->childCount(), 8);
    EXPECT_EQ(many->GetChild(0)->GetComponentInChildren<Text>(true)->text(), "空");
    EXPECT_EQ(many->GetChild(1)->gameObject()->name(), "Gun0");
    // Three columns 390 apart and rows 190 apart: button 3 returns to x 195, one row lower at
    // -210.
    const Vector2 expected[] = {{195, -20}, {585, -20}, {975, -20}, {195, -210}};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(static_cast<RectTransform*>(many->GetChild(i))->anchoredPosition(), expected[i]) << i;
    // Eight buttons in three columns need three rows: 3 * 190 + 60 = 630.
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(many)->sizeDelta().y, 3 * 190.0f + 60.0f);
    // Showing an entry opens the first group that lists it.
    p->Show(both);
    EXPECT_EQ(p->openTagIndex, 0);
    EXPECT_TRUE(p->tagGroups[0]->activeSelf());
    p->Show(byDefault);
    // Default has only the FEW tag, so the second group opens and the first one closes.
    EXPECT_EQ(p->openTagIndex, 1);
    EXPECT_FALSE(p->tagGroups[0]->activeSelf());
    EXPECT_EQ(p->tagTexts[1]->color(), Color::yellow());
    EXPECT_EQ(p->tagTexts[0]->color(), Color::white());
    p->Show(nullptr);
    // The empty entry is in no particular tag's favour, so showing it returns to the first group.
    EXPECT_EQ(p->openTagIndex, 0);
    // The default weapon rewrote its slot's preference.
    EXPECT_EQ(PlayerPrefs::GetInt("primary", 0), byDefault->nameHash);
  }
  // Six buttons fill two rows exactly, 440; a seventh starts a third row, 630.
  EXPECT_EQ(WeaponSelectionUi::ContentHeight(6), 2 * 190.0f + 60.0f);
  EXPECT_EQ(WeaponSelectionUi::ContentHeight(7), 630.0f);
}

TEST_F(LoadoutUiTest, APickerWithNothingUsableOffersTheEmptyEntryAlone) {
  Catalogue({rifle});
  // Nothing is added to team 0 in this test, so even rifle, the only weapon in the catalogue, is
  // not usable.
  gm->session.gameModeParameters.playerHasAllWeapons = false;
  gm->session.gameModeParameters.playerTeam = 0;
  WeaponSelectionUi* p = Picker(WeaponSlot::Primary, nullptr);
  // One tag must remain even so, otherwise there would be no group to hold the empty entry.
  ASSERT_EQ(p->tags.size(), 1u);
  Transform* group = p->tagGroups[0]->transform()->GetChild(0)->GetChild(0);
  ASSERT_EQ(group->childCount(), 1);
  EXPECT_EQ(group->GetChild(0)->GetComponentInChildren<Text>(true)->text(), "空");
}

}  // namespace
}  // namespace fp
