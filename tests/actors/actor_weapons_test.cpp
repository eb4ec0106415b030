// A soldier's weapons: the loadout it spawns with (a bot's from the roll table over the catalogue),
// drawing, holstering, switching, next and previous, fire-mode notices, dropping and health
// resupply.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "actors/actor_controller_defaults.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "support/soldier_fixture.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp::test {
namespace {

using EntryPtr = std::shared_ptr<WeaponEntry>;

// Tells which weapons the actor reported switching to.
class RecordingController : public ActorControllerDefaults {
 public:
  // Null is recorded too, so putting a weapon away shows up as its own entry: going from rifle to
  // pistol gives null, then the pistol.
  void SwitchedToWeapon(Weapon* weapon) override { switched.push_back(weapon); }
  bool Fire() override { return fire; }
  bool Aiming() override { return aim; }
  std::vector<Weapon*> switched;
  // Inputs the actor reads during its frames. They hold their value until the test changes them,
  // like a trigger kept pressed.
  bool fire = false, aim = false;
};

// Fixture with inactive weapon templates that catalogue and loadout entries point to. Soldiers
// carry their own copies, so dropping and destroying a carried rifle leaves the template usable
// for the next entry.
class ActorWeaponsTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    FlatGround();
    rifle = Gun("Rifle", true);
    // The rifle's alternative fire mode: a launcher sub-weapon.
    GameObject* launcher = GameObject::Create("Launcher");
    // The launcher hangs under the rifle template, so each copy of the rifle brings its own.
    // Choosing the held rifle's slot again needs this second weapon to switch to.
    launcher->transform()->SetParent(rifle->transform(), false);
    launcher->AddComponent<Weapon>()->parentWeapon = rifle->GetComponent<Weapon>();
    pistol = Gun("Pistol", false);
    grenade = Gun("Grenade", false);
  }

  static GameObject* Gun(const std::string& name, bool automatic) {
    GameObject* go = GameObject::Create(name);
    // The object is switched off before the weapon is added, so the template is configured while
    // inactive.
    go->SetActive(false);
    Weapon* w = go->AddComponent<Weapon>();
    w->configuration.autoFire = automatic;
    // The spawned-bot test looks for this 7 to see that a carried weapon starts with the
    // configured rounds.
    w->configuration.ammo = 7;
    // Short enough for the ten frames that tests step to finish the drawing.
    w->configuration.unholsterTime = 0.1f;
    return go;
  }

  // Makes an entry that belongs to no catalogue, so a test can tell a loadout's weapon from a
  // rolled one. The prefab may be null, which stands for an entry that cannot fill its slot.
  static EntryPtr Entry(const std::string& name, GameObject* prefab, WeaponSlot slot = WeaponSlot::Primary,
                        LoadoutType type = LoadoutType::Normal) {
    auto e = std::make_shared<WeaponEntry>();
    e->name = name;
    e->prefab = prefab;
    e->slot = slot;
    e->type = type;
    return e;
  }

  // A catalogue of `count` entries: position i is a rifle, pistol or grenade by i % 3.
  WeaponManager* Catalogue(int count) {
    GameObject* go = GameObject::Create("Catalogue");
    // The list is filled while the object is off, so activation finds it complete. The AI set-up
    // comes last because it works on the manager's static list.
    go->SetActive(false);
    auto* m = go->AddComponent<WeaponManager>();
    for (int i = 0; i < count; ++i) {
      // Position 4, for example, gives 4 % 3 = 1, a pistol for the secondary slot.
      GameObject* prefab = i % 3 == 0 ? rifle : i % 3 == 1 ? pistol : grenade;
      WeaponSlot slot = i % 3 == 0 ? WeaponSlot::Primary : i % 3 == 1 ? WeaponSlot::Secondary : WeaponSlot::Gear;
      // Many entries share a template, so the name carries the position and stays unique.
      m->weapons.push_back(Entry("Weapon " + std::to_string(i), prefab, slot));
    }
    go->SetActive(true);
    WeaponManager::SetupAiWeaponEntries(WeaponManager::allWeapons);
    return m;
  }

  // A plain living soldier with a recording controller.
  Actor* PlainSoldier(bool ai) {
    GameObject* go = GameObject::Create(ai ? "Bot" : "Player");
    Actor* a = go->AddComponent<Actor>();
    // The member follows the newest soldier: a second call makes it point to that soldier's
    // controller instead.
    recorder = go->AddComponent<RecordingController>();
    a->controller = recorder;
    a->aiControlled = ai;
    // This soldier skips the spawn, which is what normally brings a new actor to life, and with it
    // the spawn's loadout. It therefore starts alive with empty slots.
    a->dead = false;
    return a;
  }

  // Null means an empty slot, or a weapon without an entry. Callers compare the pointers, so two
  // entries with the same name still count as different.
  static std::shared_ptr<WeaponEntry> EntryOf(Actor* a, int slot) {
    Weapon* w = a->weapons[static_cast<size_t>(slot)].get();
    return w ? w->weaponEntry : nullptr;
  }

  GameObject *rifle = nullptr, *pistol = nullptr, *grenade = nullptr;
  RecordingController* recorder = nullptr;
};

TEST_F(ActorWeaponsTest, BotRollTableGivesEveryBandItsCataloguePosition) {
  // Three rolls and the catalogue position expected for each of the five slots, where -1 leaves
  // the slot empty.
  struct Band {
    int a, b, c;
    std::array<int, 5> positions;
  };
  // Rows come in pairs holding the lowest and highest rolls of a band, so a shifted limit fails.
  // Rolls 19, 49, 19 still give primary 0 and secondary 18, while 20, 50, 20 already give 3 and
  // 44. A first roll of 90 or more brings back the secondary and first gear of the lowest band,
  // with primary 8.
  const Band bands[] = {
      {0, 0, 0, {0, 18, 22, -1, 16}},     {19, 49, 19, {0, 18, 22, -1, 16}},  {20, 50, 20, {3, 44, 22, -1, 54}},
      {29, 79, 39, {3, 44, 22, -1, 54}},  {30, 80, 40, {12, 46, 22, -1, 26}}, {39, 99, 49, {12, 46, 22, -1, 26}},
      {40, 0, 50, {36, 18, 44, -1, 26}},  {59, 0, 59, {36, 18, 44, -1, 26}},  {60, 0, 60, {38, 18, 44, -1, -1}},
      {79, 0, 69, {38, 18, 44, -1, -1}},  {80, 0, 70, {4, 18, 43, -1, -1}},   {89, 0, 99, {4, 18, 43, -1, -1}},
      {90, 0, 0, {8, 18, 22, -1, 16}},    {99, 0, 0, {8, 18, 22, -1, 16}},
  };
  for (const Band& band : bands)
    EXPECT_EQ(Actor::BotLoadoutPositions(band.a, band.b, band.c), band.positions)
        << band.a << " " << band.b << " " << band.c;
}

TEST_F(ActorWeaponsTest, SpawnedBotsCarryTheRolledCatalogueEntriesAndHoldTheFirst) {
  // The highest position in the table is 54, so 60 entries cover every row.
  WeaponManager* m = Catalogue(60);
  // A fixed seed gives the same rolls on each run.
  Random::InitState(7);
  std::set<int> primaries;
  for (int i = 0; i < 12; ++i) {
    Actor* bot = SpawnSoldier("Soldier Vorn", Vector3(static_cast<float>(i) * 2.0f, 0, 0));
    ASSERT_NE(bot, nullptr);
    // Some rolls a, b, c give exactly these slots.
    bool matched = false;
    // The rolls a bot got cannot be read back, so the test searches for any three that explain all
    // five slots. The second roll goes in tens because its bands begin at 0, 50 and 80, so no band
    // is missed.
    for (int a = 0; a < 100 && !matched; ++a)
      for (int b = 0; b < 100 && !matched; b += 10)
        for (int c = 0; c < 100 && !matched; ++c) {
          std::array<int, 5> p = Actor::BotLoadoutPositions(a, b, c);
          bool all = true;
          for (int s = 0; s < 5 && all; ++s)
            all = EntryOf(bot, s) == (p[static_cast<size_t>(s)] < 0 ? nullptr : m->weapons[static_cast<size_t>(p[static_cast<size_t>(s)])]);
          matched = all;
        }
    EXPECT_TRUE(matched) << "bot " << i << " carries no loadout of the table";
    ASSERT_NE(bot->activeWeapon.get(), nullptr);
    EXPECT_EQ(bot->activeSlot, 0);
    EXPECT_EQ(bot->activeWeapon.get(), bot->weapons[0].get());
    // Just the weapon in hand has an active object; the carried one stays switched off.
    EXPECT_TRUE(bot->weapons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(bot->weapons[1]->gameObject()->activeSelf());
    // The copy is named after its entry, "Weapon 0" for instance, and not after the shared
    // template "Rifle".
    EXPECT_EQ(bot->weapons[0]->gameObject()->name(), EntryOf(bot, 0)->name);
    EXPECT_EQ(bot->weapons[0]->ammo, 7);
    EXPECT_EQ(bot->weapons[0]->user(), bot);
    // Stores the catalogue position of the primary, so the set grows only when two bots differ.
    primaries.insert(static_cast<int>(std::find(m->weapons.begin(), m->weapons.end(), EntryOf(bot, 0)) - m->weapons.begin()));
  }
  EXPECT_GT(primaries.size(), 1u);  // the rolls differ from bot to bot
}

TEST_F(ActorWeaponsTest, ShortCatalogueGivesBotsWeaponsFromTheAiLists) {
  // Ten entries are too few for most of the table: position 18 or 22, for example, does not exist
  // here, so those slots need another source.
  WeaponManager* m = Catalogue(10);
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Random::InitState(seed);
    Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(static_cast<float>(seed) * 2.0f, 0, 0));
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(EntryOf(bot, 0), nullptr);
    const auto& primaries = m->aiPrimaryWeapons[0];
    EXPECT_NE(std::find(m->weapons.begin(), m->weapons.end(), EntryOf(bot, 0)), m->weapons.end());
    for (int s = 1; s < 5; ++s) {
      EntryPtr e = EntryOf(bot, s);
      // An empty slot is allowed everywhere except in the first, which is asserted above.
      if (!e) continue;
      // A weapon must be usable by the AI or come from position 0, 3, 4 or 8, the table positions
      // that still fit a catalogue of ten.
      EXPECT_TRUE(WeaponManager::CanBeUsedByAi(e.get(), 0) || e == m->weapons[0] || e == m->weapons[3] ||
                  e == m->weapons[4] || e == m->weapons[8]);
    }
    EXPECT_FALSE(primaries.empty());
    EXPECT_NE(bot->activeWeapon.get(), nullptr);
  }
}

TEST_F(ActorWeaponsTest, PlayerEquipsItsLoadoutAndMarksItsTools) {
  Catalogue(3);
  Actor* player = PlainSoldier(false);
  LoadoutSetRef loadout;
  loadout.secondary = Entry("Pistol", pistol, WeaponSlot::Secondary);
  loadout.gear1 = Entry("Smoke", grenade, WeaponSlot::Gear, LoadoutType::SmokeScreen);
  loadout.gear3 = Entry("Ammo bag", grenade, WeaponSlot::Gear, LoadoutType::ResupplyAmmo);
  // The entry has a type but no prefab, so slot 3 must stay empty and the repair tool must not be
  // marked, although the entry's type is Repair.
  loadout.gear2 = Entry("No template", nullptr, WeaponSlot::Gear, LoadoutType::Repair);
  player->EquipLoadout(&loadout);
  EXPECT_FALSE(player->HasWeaponInSlot(0));
  EXPECT_FALSE(player->HasWeaponInSlot(3));
  EXPECT_EQ(EntryOf(player, 1), loadout.secondary);
  EXPECT_EQ(EntryOf(player, 4), loadout.gear3);
  // The loadout has no primary, so the first filled slot, 1, is drawn.
  EXPECT_EQ(player->activeSlot, 1);
  EXPECT_EQ(player->activeWeapon.get(), player->weapons[1].get());
  EXPECT_TRUE(player->hasSmokeScreen && player->smokeScreenSlot == 2);
  EXPECT_TRUE(player->hasAmmoBox && player->ammoBoxSlot == 4);
  EXPECT_FALSE(player->hasRepairTool);
  // Three weapons were equipped, but the controller hears only of the one that is drawn.
  ASSERT_EQ(recorder->switched.size(), 1u);
  EXPECT_EQ(recorder->switched[0], player->weapons[1].get());
  // The loadout read back holds the same entry object, not an equal copy.
  EXPECT_EQ(ActorManager::CopyLoadoutOfActor(player).gear1, loadout.gear1);
}

TEST_F(ActorWeaponsTest, ZombieModeBotsOfTeamOneUseTheirLoadoutAndTeamZeroRolls) {
  WeaponManager* m = Catalogue(60);
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  // Set before either soldier spawns, so the whole test runs in this mode and only the team
  // differs.
  gm->session.isZombieMode = true;
  LoadoutSetRef claws;
  claws.primary = Entry("Claws", grenade);
  Actor* zombie = SpawnSoldier("Soldier Vorn", Vector3(0, 0, 0));
  zombie->SetTeam(1);
  zombie->EquipLoadout(&claws);
  EXPECT_EQ(EntryOf(zombie, 0), claws.primary);
  // The claws loadout has no secondary. Every row of the roll table has one, so an empty slot 1
  // shows that nothing was rolled.
  EXPECT_FALSE(zombie->HasWeaponInSlot(1));
  Actor* blue = SpawnSoldier("Soldier Eagle", Vector3(4, 0, 0));
  blue->SetTeam(0);
  blue->EquipLoadout(&claws);
  // The claws entry is not in the catalogue, so finding the primary there proves that the loadout
  // was passed over.
  EXPECT_NE(std::find(m->weapons.begin(), m->weapons.end(), EntryOf(blue, 0)), m->weapons.end());
  EXPECT_NE(EntryOf(blue, 1), nullptr);
}

TEST_F(ActorWeaponsTest, SwitchingDrawsHolstersAndSwitchesTheHeldWeaponsFireMode) {
  Catalogue(3);
  Actor* a = PlainSoldier(false);
  LoadoutSetRef loadout;
  loadout.primary = Entry("Rifle", rifle);
  loadout.secondary = Entry("Pistol", pistol, WeaponSlot::Secondary);
  loadout.gear2 = Entry("Grenade", grenade, WeaponSlot::Gear);
  a->EquipLoadout(&loadout);
  Step(10);
  Weapon* r = a->weapons[0].get();
  Weapon* p = a->weapons[1].get();
  ASSERT_EQ(a->activeWeapon.get(), r);
  // Drops the notice from equipping, so the list holds just what the next switch reports.
  recorder->switched.clear();

  a->SwitchWeapon(1);
  EXPECT_EQ(a->activeWeapon.get(), p);
  EXPECT_EQ(a->activeSlot, 1);
  EXPECT_FALSE(r->gameObject()->activeSelf());
  EXPECT_TRUE(p->gameObject()->activeSelf());
  // The rifle is put away before the pistol is announced, and the controller hears of both steps.
  EXPECT_EQ(recorder->switched, (std::vector<Weapon*>{nullptr, p}));

  // Empty slot, a slot out of range: nothing.
  a->SwitchWeapon(2);
  // Slot 2 is empty because the grenade went to slot 3, and 7 lies past the five slots.
  a->SwitchWeapon(7);
  EXPECT_EQ(a->activeWeapon.get(), p);

  // The held rifle's slot again: its fire mode moves to the launcher, and the controller hears of it.
  a->SwitchWeapon(0);
  // Lets the rifle finish drawing before its slot is chosen a second time.
  Step(10);
  recorder->switched.clear();
  a->SwitchWeapon(0);
  ASSERT_EQ(recorder->switched.size(), 1u);
  // The notice names the launcher, while the active weapon remains the rifle: a fire mode changes
  // the sub-weapon, not the weapon held.
  EXPECT_EQ(recorder->switched[0], r->GetActiveSubWeapon());
  EXPECT_NE(recorder->switched[0], r);
  EXPECT_EQ(a->activeWeapon.get(), r);

  // A pistol without sub-weapons switches no fire mode and tells nothing.
  a->SwitchWeapon(1);
  Step(10);
  recorder->switched.clear();
  a->SwitchWeapon(1);
  EXPECT_TRUE(recorder->switched.empty());

  // Fallen over: no switching.
  a->fallenOver = true;
  // Slot 0 holds a rifle, so the refusal comes from the fall and not from an empty slot.
  a->SwitchWeapon(0);
  EXPECT_EQ(a->activeWeapon.get(), p);
}

TEST_F(ActorWeaponsTest, NextAndPreviousSkipEmptySlotsAndWrap) {
  Catalogue(3);
  Actor* a = PlainSoldier(true);
  LoadoutSetRef loadout;
  loadout.secondary = Entry("Pistol", pistol, WeaponSlot::Secondary);
  loadout.gear3 = Entry("Grenade", grenade, WeaponSlot::Gear);
  // A bot ignores the loadout: equip the slots one by one instead.
  a->EquipNewWeaponEntry(loadout.secondary, 1, true);
  // Not forced and not the active slot, so the pistol stays in hand.
  a->EquipNewWeaponEntry(loadout.gear3, 4, false);
  ASSERT_EQ(a->activeSlot, 1);
  struct Move {
    bool next;
    int slot;
  };
  // Each move starts where the last one ended. From 1, next passes 2 and 3 to reach 4, then wraps
  // past 0 back to 1; previous goes from 1 over 0 to 4, then down to 1.
  for (Move s : {Move{true, 4}, Move{true, 1}, Move{false, 4}, Move{false, 1}}) {
    if (s.next) a->NextWeapon();
    else a->PreviousWeapon();
    EXPECT_EQ(a->activeSlot, s.slot);
    EXPECT_EQ(a->activeWeapon.get(), a->weapons[static_cast<size_t>(s.slot)].get());
  }
  // With one weapon left, next has to come round to the same slot.
  a->DropWeapon(4);
  a->NextWeapon();
  EXPECT_EQ(a->activeSlot, 1);
  EXPECT_EQ(a->activeWeapon.get(), a->weapons[1].get());
}

TEST_F(ActorWeaponsTest, DroppingEmptiesTheSlotAndANewEntryOnTheActiveSlotIsDrawn) {
  Catalogue(3);
  Actor* a = PlainSoldier(false);
  LoadoutSetRef loadout;
  loadout.primary = Entry("Rifle", rifle);
  loadout.secondary = Entry("Pistol", pistol, WeaponSlot::Secondary);
  a->EquipLoadout(&loadout);
  // A reference that turns false once the weapon is destroyed, so its end can be checked without
  // touching the object.
  Ref<Weapon> held = a->activeWeapon;
  a->DropWeapon(0);
  EXPECT_FALSE(a->HasWeaponInSlot(0));
  EXPECT_FALSE(a->HasUnholsteredWeapon());
  // The destruction takes effect with the frame, so the reference is checked after a step.
  Step();
  EXPECT_FALSE(held);  // Drop destroys the weapon
  a->DropWeapon(0);    // an empty slot: nothing

  // Into the active slot: drawn; into another slot unforced: carried, not drawn.
  Weapon* w = a->EquipNewWeaponEntry(Entry("Grenade", grenade, WeaponSlot::Gear), 0, false);
  // The drop left slot 0 as the active one although it was empty, which is why the grenade is
  // drawn without being forced.
  EXPECT_EQ(a->activeWeapon.get(), w);
  Weapon* spare = a->EquipNewWeaponEntry(Entry("Second pistol", pistol, WeaponSlot::Secondary), 1, false);
  EXPECT_EQ(a->activeWeapon.get(), w);
  EXPECT_FALSE(spare->gameObject()->activeSelf());
  Weapon* forced = a->EquipNewWeaponEntry(Entry("Rifle", rifle), 3, true);
  // Forcing draws the weapon even though slot 3 was not active, and makes it the active slot.
  EXPECT_EQ(a->activeWeapon.get(), forced);
  EXPECT_EQ(a->activeSlot, 3);
  // No entry: the slot is emptied.
  EXPECT_EQ(a->EquipNewWeaponEntry(nullptr, 1, false), nullptr);
  EXPECT_FALSE(a->HasWeaponInSlot(1));
}

TEST_F(ActorWeaponsTest, AmmoResupplyFillsSpareRoundsAndTracksTheNeed) {
  Catalogue(3);
  Actor* a = PlainSoldier(true);
  GameObject* tool = Gun("Wrench", false);
  tool->GetComponent<Weapon>()->configuration.ammo = -1;
  tool->GetComponent<Weapon>()->configuration.spareAmmo = -1;
  Weapon* gun = a->EquipNewWeaponEntry(Entry("Rifle", rifle), 0, true);
  Weapon* wrench = a->EquipNewWeaponEntry(Entry("Wrench", tool, WeaponSlot::Gear, LoadoutType::Repair), 2, false);
  ASSERT_NE(wrench, nullptr);
  Step();
  // Changed on the carried copy, so the template keeps its own values for other tests' weapons.
  gun->configuration.spareAmmo = 50;
  gun->configuration.resupplyNumber = 10;
  // Full: nothing taken, false, but the resupply timer restarts; a tool never asks for ammunition.
  gun->spareAmmo = 50;
  // The timer is stopped first, so finding it running afterwards can only be the work of
  // ResupplyAmmo.
  a->resupplyAmmoAction.Stop();
  EXPECT_FALSE(a->ResupplyAmmo());
  EXPECT_FALSE(a->resupplyAmmoAction.TrueDone());
  EXPECT_FALSE(a->needsResupply);
  // At half its spare rounds the held weapon asks; one resupply is not enough, two are.
  gun->spareAmmo = 25;
  // Writing the field directly does not update the need, so the actor is told to work it out
  // again.
  a->AmmoChanged();
  EXPECT_TRUE(a->needsResupply);
  EXPECT_TRUE(a->ResupplyAmmo());
  // 25 + 10 = 35 is more than half of 50, so the need is cleared. Starting from 15 the same amount
  // reaches only 25.
  EXPECT_EQ(gun->spareAmmo, 35);
  EXPECT_FALSE(a->needsResupply);
  gun->spareAmmo = 15;
  EXPECT_TRUE(a->ResupplyAmmo());
  EXPECT_TRUE(a->needsResupply);  // 25 is still at most half
  a->dead = true;
  // The rifle still has room for rounds, so false here comes from the soldier being dead.
  EXPECT_FALSE(a->ResupplyAmmo());
}

TEST_F(ActorWeaponsTest, ControllerFiresAndAimsTheHeldWeaponEveryFrame) {
  Catalogue(3);
  Actor* a = PlainSoldier(true);
  Weapon* gun = a->EquipNewWeaponEntry(Entry("Rifle", rifle), 0, true);
  Step(10);  // drawn
  recorder->fire = true;
  Step();
  EXPECT_TRUE(a->wasFiring);
  // Firing puts the soldier in combat, so the timer of that period must be running.
  EXPECT_FALSE(a->combatAction.TrueDone());
  recorder->fire = false;
  Step();
  EXPECT_FALSE(a->wasFiring);
  // Aiming: the soldier aims when its controller asks and the weapon can be aimed, and keeps
  // aiming a moment after the controller lets go.
  recorder->aim = true;
  Step();
  EXPECT_TRUE(a->IsAiming());
  EXPECT_TRUE(gun->aiming);
  recorder->aim = false;
  Step();
  EXPECT_TRUE(a->IsAiming());
  // The aim outlasts one frame after release but must have ended after these fifteen more.
  Step(15);
  EXPECT_FALSE(a->IsAiming());
  EXPECT_FALSE(gun->aiming);
  // Fallen over: no aim, no fire.
  recorder->aim = recorder->fire = true;
  // Both inputs stay pressed, so the fall has to override them. It ends the aim within one frame.
  a->fallenOver = true;
  Step();
  EXPECT_FALSE(a->IsAiming());
  EXPECT_FALSE(a->wasFiring);
}

TEST_F(ActorWeaponsTest, SeatedSoldiersSwitchAmongTheSeatsMountedWeapons) {
  Catalogue(3);
  Actor* a = PlainSoldier(false);
  Weapon* pistolHeld = a->EquipNewWeaponEntry(Entry("Pistol", pistol, WeaponSlot::Secondary), 1, true);
  ASSERT_EQ(a->activeWeapon.get(), pistolHeld);
  GameObject* turret = GameObject::Create("Turret");
  Seat* seat = turret->AddComponent<Seat>();
  std::vector<Weapon*> mounted;
  for (const char* name : {"Cannon", "Coaxial", "Smoke launcher"}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(turret->transform(), false);
    mounted.push_back(go->AddComponent<Weapon>());
    seat->weapons.emplace_back(mounted.back());
  }
  // The seat is set directly instead of being entered, so the pistol remains the active weapon
  // until the first switch.
  a->seat = seat;
  EXPECT_FALSE(a->CanHoldWeapons());  // an unarmed seat
  EXPECT_TRUE(a->CanFire());          // but it has mounted weapons

  // In this seat the number picks from the mounted weapons, so 1 means the coaxial gun and not the
  // pistol in personal slot 1.
  a->SwitchWeapon(1);
  EXPECT_EQ(a->activeWeapon.get(), mounted[1]);
  EXPECT_EQ(seat->activeWeapon.get(), mounted[1]);
  EXPECT_EQ(a->activeSlot, 1);  // the personal slot is kept for leaving the seat
  a->NextWeapon();
  EXPECT_EQ(a->activeWeapon.get(), mounted[2]);
  // Three weapons are mounted, so next goes from index 2 round to 0, and previous goes from 0 back
  // to 2.
  a->NextWeapon();
  EXPECT_EQ(a->activeWeapon.get(), mounted[0]);
  a->PreviousWeapon();
  EXPECT_EQ(a->activeWeapon.get(), mounted[2]);
  // A slot past the mounted weapons is a personal one, which this seat does not allow.
  a->SwitchWeapon(4);
  EXPECT_EQ(a->activeWeapon.get(), mounted[2]);
  seat->type = Seat::Type::FreelookArmed;
  // With no mounted weapons left and a seat type that allows personal ones, number 1 means the
  // pistol's slot again.
  seat->weapons.clear();
  a->SwitchWeapon(1);
  EXPECT_EQ(a->activeWeapon.get(), pistolHeld);
}

TEST_F(ActorWeaponsTest, PlayerTakesOverABotsPlaceLoadoutAndRoundsLeft) {
  WeaponManager* m = Catalogue(60);
  Actor* player = SpawnSoldier("Player Soldier Eagle", Vector3(-20, 0, 0));
  ASSERT_NE(player, nullptr);
  // The takeover call is given only the bot, so the player has to be known through the
  // controller's shared instance.
  ASSERT_EQ(FpsActorController::instance->actor.get(), player);
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(10, 0, 5), 90.0f);
  Step(10);
  // Moves the bot off the first slot, so the player's active slot of 1 must come from the bot and
  // not from a default.
  bot->SwitchWeapon(1);
  Step(10);
  // Values other than the configured 7 rounds, so a freshly filled weapon would fail the check.
  bot->weapons[1]->ammo = 3;
  bot->weapons[1]->spareAmmo = 4;
  std::array<EntryPtr, 5> carried;
  // Noted before the takeover, as the bot is dead afterwards. The shared pointers keep the entries
  // valid in any case.
  for (int s = 0; s < 5; ++s) carried[static_cast<size_t>(s)] = EntryOf(bot, s);
  ActorManager::PlayerTakeOverBot(bot);
  EXPECT_TRUE(bot->dead);
  EXPECT_FALSE(player->dead);
  EXPECT_NEAR((player->transform()->position() - Vector3(10, 0, 5)).magnitude(), 0.0f, 0.1f);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(EntryOf(player, s), carried[static_cast<size_t>(s)]) << s;
  ASSERT_NE(player->weapons[1].get(), nullptr);
  EXPECT_EQ(player->activeSlot, 1);
  EXPECT_EQ(player->weapons[1]->ammo, 3);
  EXPECT_EQ(player->weapons[1]->spareAmmo, 4);
  EXPECT_NE(std::find(m->weapons.begin(), m->weapons.end(), EntryOf(player, 0)), m->weapons.end());
}

TEST_F(ActorWeaponsTest, HealthResupplyAddsThirtyUpToTheMaximum) {
  struct Case {
    float health;
    bool dead;
    bool changed;
    float after;
  };
  // 100 + 30 = 130; 490 + 30 would be 520 and is cut to 500; full health reports no change; and a
  // dead soldier gets nothing.
  for (Case c : {Case{100, false, true, 130}, Case{490, false, true, 500}, Case{500, false, false, 500},
                 Case{100, true, false, 100}}) {
    // Each case gets a new soldier, so the timer checked below was not started by an earlier one.
    Actor* a = PlainSoldier(true);
    a->maxHealth = 500;
    a->health = c.health;
    a->dead = c.dead;
    EXPECT_EQ(a->ResupplyHealth(), c.changed) << c.health;
    EXPECT_FLOAT_EQ(a->health, c.after);
    // The timer restarts for every living soldier, even the one already at 500, and stays done
    // only for the dead one.
    EXPECT_EQ(a->resupplyHealthAction.TrueDone(), c.dead);
  }
}

}  // namespace
}  // namespace fp::test
