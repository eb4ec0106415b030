// The touch HUD's weapon bag, the small weapon displays and the screen labels of world objects.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_content.h"
#include "engine/object/template_library.h"
#include "engine/runtime/log.h"
#include "engine/ui/selectable.h"
#include "frontend/ingame_ui.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "frontend/actor_info.h"
#include "frontend/jiantou.h"
#include "frontend/in_game_weapon_bag_ui.h"
#include "frontend/weapon_status_indicator.h"
#include "frontend/ammo_count_ui_text.h"
#include "player/fps_actor_controller.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

// MakeBag builds a complete bag by hand, MakeWeapon supplies loose weapons to fill it with, and
// ArmedPlayer sets up a soldier whose held weapons can really be switched. Tests that only look at
// the buttons need the first two; tests that tap them need the soldier as well.
class WeaponBagTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    // One object serves as the prefab of the weapon entries the helpers make, so none of them has
    // a null prefab. It is created after the base set-up, like every other object in the tests.
    template_ = GameObject::Create("Weapon Template");
  }
  // A button with an icon, a selection mark, a name line and two ammunition texts.
  static InGameWeaponUIItem* MakeItem(Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    InGameWeaponUIItem* item = go->AddComponent<InGameWeaponUIItem>();
    auto child = [go](const char* n) {
      GameObject* c = GameObject::Create(n);
      c->transform()->SetParent(go->transform(), false);
      return c;
    };
    item->icon = child("Icon");
    // The icon starts faint, so finding it white after a fill proves that binding a weapon resets
    // the colour.
    item->icon->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.3f));
    item->selected = child("Selected");
    item->nametext = child("Name");
    item->nametext->AddComponent<Text>();
    item->currentText = child("Current");
    item->currentText->AddComponent<Text>();
    item->spareText = child("Spare");
    item->spareText->AddComponent<Text>();
    return item;
  }
  InGameWeaponBagUI* MakeBag() {
    GameObject* go = GameObject::Create("Bag");
    // The bag's start-up marks the primary button and hides the current-weapon button, so all the
    // references must be in place before the object is activated.
    go->SetActive(false);
    InGameWeaponBagUI* bag = go->AddComponent<InGameWeaponBagUI>();
    bag->primaryItem = MakeItem(go->transform(), "Primary");
    bag->secondaryItem = MakeItem(go->transform(), "Secondary");
    bag->largeGearItem = MakeItem(go->transform(), "Large Gear");
    bag->gear1Item = MakeItem(go->transform(), "Gear 1");
    bag->gear2Item = MakeItem(go->transform(), "Gear 2");
    bag->gear3Item = MakeItem(go->transform(), "Gear 3");
    bag->nextWeapon = GameObject::Create("Next");
    bag->CurrentWeapon = GameObject::Create("Current");
    go->SetActive(true);
    return bag;
  }
  // With withEntry false the weapon has no catalogue entry and so no slot, which is what the error
  // test needs.
  Ref<Weapon> MakeWeapon(WeaponSlot slot, int ammo, int spare, bool withEntry = true) {
    Weapon* w = GameObject::Create("Weapon")->AddComponent<Weapon>();
    if (withEntry) {
      auto entry = std::make_shared<WeaponManager::WeaponEntry>();
      entry->slot = slot;
      entry->prefab = template_;
      w->weaponEntry = entry;
    }
    // Each weapon gets a sprite of its own, so comparing sprites tells which weapon an icon shows.
    w->uiSprite = std::make_shared<Sprite>();
    w->ammo = ammo;
    w->spareAmmo = spare;
    return Ref<Weapon>(w);
  }
  // The player's soldier in the registry holding a primary rifle and a secondary pistol.
  Actor* ArmedPlayer(Weapon*& rifle, Weapon*& pistol) {
    test::MakeRegistry();
    Actor* player = test::LightSoldier(0, {0, 0, 0}, false);
    // The controller's actor decides whose weapons the bag shows and switches, so it must point at
    // this soldier before a bag is opened or tapped.
    FpsActorController::instance->actor = player;
    rifle = test::GiveWeapon(player, 0);
    pistol = test::GiveWeapon(player, 1);
    // The slot is read from the weapon's entry, not from its index among the soldier's weapons, so
    // each held weapon needs an entry before the bag can place it.
    for (Weapon* w : {rifle, pistol}) {
      auto entry = std::make_shared<WeaponManager::WeaponEntry>();
      entry->slot = w == rifle ? WeaponSlot::Primary : WeaponSlot::Secondary;
      entry->prefab = template_;
      w->weaponEntry = entry;
    }
    return player;
  }
  // The object must carry a Text component, as the result of the lookup is used directly.
  static std::string TextOf(const Ref<GameObject>& go) { return go->GetComponent<Text>()->text(); }
  Ref<GameObject> template_;
};

TEST_F(WeaponBagTest, CreatingTheBagMarksThePrimaryAndHidesTheCurrentWeaponButton) {
  InGameWeaponBagUI* bag = MakeBag();
  EXPECT_EQ(InGameWeaponBagUI::ins.get(), bag);
  EXPECT_TRUE(bag->primaryItem->selected->activeSelf());
  for (InGameWeaponUIItem* other : {bag->secondaryItem.get(), bag->largeGearItem.get(), bag->gear1Item.get(),
                                    bag->gear2Item.get(), bag->gear3Item.get()})
    EXPECT_FALSE(other->selected->activeSelf()) << other->gameObject()->name();
  EXPECT_FALSE(bag->CurrentWeapon->activeSelf());
  // The input slot stays at -1 until a button is tapped, and then holds that button's weapon
  // index.
  EXPECT_EQ(bag->inputSlot, -1);
  // The object is destroyed at once and not at the end of the frame, so the next line can already
  // check that the static instance has been cleared.
  Object::DestroyImmediate(bag->gameObject());
  EXPECT_FALSE(InGameWeaponBagUI::ins);
}

TEST_F(WeaponBagTest, WeaponsGoOnTheirSlotsButtonsAndAFourthGearGetsNone) {
  InGameWeaponBagUI* bag = MakeBag();
  // A weapon's position in this array is the index its button is bound to, while its slot chooses
  // the button. Gear fills the three gear buttons in order: indices 3, 4 and 5 get one each and
  // index 6 is left over. The empty reference at 2 leaves the large gear button without a weapon.
  const std::array<Ref<Weapon>, 7> weapons = {
      MakeWeapon(WeaponSlot::Primary, 30, 150), MakeWeapon(WeaponSlot::Secondary, 12, -2), Ref<Weapon>(),
      MakeWeapon(WeaponSlot::Gear, 1, 2),      MakeWeapon(WeaponSlot::Gear, 2, 0),      MakeWeapon(WeaponSlot::Gear, 3, -1),
      MakeWeapon(WeaponSlot::Gear, 4, 4)};
  // Closing first shows the current-weapon button and hides the slot buttons, so the checks below
  // prove that filling the bag also opens it.
  bag->CloseSlot();
  InGameWeaponBagUI::TrySetWeapons(weapons);
  EXPECT_EQ(bag->gearCount, 4) << "every gear item counts";
  EXPECT_FALSE(bag->CurrentWeapon->activeSelf());
  EXPECT_FALSE(bag->largeGearItem->gameObject()->activeSelf()) << "no large gear carried";
  // The spare counts cover the special values: -2 is shown as unlimited, -1 as no text at all, and
  // 0 as a real count.
  const struct {
    InGameWeaponUIItem* item;
    int index;
    const char* current;
    const char* spare;
  } cases[] = {{bag->primaryItem.get(), 0, "30", "/150"}, {bag->secondaryItem.get(), 1, "12", "/∞"},
               {bag->gear1Item.get(), 3, "1", "/2"},      {bag->gear2Item.get(), 4, "2", "/0"},
               {bag->gear3Item.get(), 5, "3", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item->gameObject()->name());
    EXPECT_TRUE(c.item->gameObject()->activeSelf());
    EXPECT_TRUE(c.item->HasInit());
    EXPECT_TRUE(c.item->IsThisWeapon(c.index));
    EXPECT_EQ(c.item->thisWeapon.get(), weapons[static_cast<size_t>(c.index)].get());
    EXPECT_EQ(TextOf(c.item->currentText), c.current);
    EXPECT_EQ(TextOf(c.item->spareText), c.spare);
    Image* icon = c.item->icon->GetComponent<Image>();
    EXPECT_EQ(icon->sprite, weapons[static_cast<size_t>(c.index)]->uiSprite);
    EXPECT_EQ(icon->color(), Color::white());
  }
  EXPECT_FALSE(bag->gear3Item->IsThisWeapon(6)) << "the fourth gear item has no button";

  // Filled again with a changed array, a bound button keeps its first weapon index.
  const std::array<Ref<Weapon>, 2> changed = {MakeWeapon(WeaponSlot::Secondary, 7, 7), weapons[0]};
  InGameWeaponBagUI::TrySetWeapons(changed);
  EXPECT_TRUE(bag->secondaryItem->IsThisWeapon(1));
  EXPECT_TRUE(bag->primaryItem->IsThisWeapon(0));
  EXPECT_EQ(TextOf(bag->secondaryItem->currentText), "7") << "but shows the new weapon";
  EXPECT_FALSE(bag->gear1Item->gameObject()->activeSelf()) << "gear buttons are hidden until placed again";
}

TEST_F(WeaponBagTest, AWeaponWithoutACatalogueEntryIsLoggedAndLeavesTheButtonUnbound) {
  InGameWeaponBagUI* bag = MakeBag();
  // The capture has to exist before the fill, since the error is logged during that call.
  LogCapture log;
  const std::array<Ref<Weapon>, 1> weapons = {MakeWeapon(WeaponSlot::Primary, 5, 5, false)};
  InGameWeaponBagUI::TrySetWeapons(weapons);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "error if initWeaponData"));
  EXPECT_FALSE(bag->primaryItem->HasInit());
  // The weapon holds 5 rounds, so an empty text shows that the button was skipped and not merely
  // left unmarked.
  EXPECT_EQ(TextOf(bag->primaryItem->currentText), "") << "an unbound button is not refreshed";
}

TEST_F(WeaponBagTest, UpdateAmmoWritesLoadedAndSpareCounts) {
  InGameWeaponBagUI* bag = MakeBag();
  InGameWeaponUIItem* item = bag->primaryItem.get();
  // The rows run on one button and their order matters. The last one passes -7, which writes
  // nothing, so the "/0" it expects is what the row before left behind. The loaded count is
  // handled separately: -1 clears it and 0 is shown.
  const struct {
    int loaded, spare;
    const char *current, *spareText;
  } cases[] = {{12, -2, "12", "/∞"}, {30, 90, "30", "/90"}, {-1, -1, "", ""}, {0, 0, "0", "/0"}, {5, -7, "5", "/0"}};
  for (const auto& c : cases) {
    item->UpdateAmmo(c.loaded, c.spare);
    EXPECT_EQ(TextOf(item->currentText), c.current) << c.loaded;
    EXPECT_EQ(TextOf(item->spareText), c.spareText) << c.spare << ": other negatives leave the text";
  }
}

TEST_F(WeaponBagTest, TappingAButtonSwitchesThePlayersWeaponAndMovesTheMark) {
  Weapon* rifle = nullptr;
  Weapon* pistol = nullptr;
  Actor* player = ArmedPlayer(rifle, pistol);
  InGameWeaponBagUI* bag = MakeBag();
  // Nothing has filled the bag by hand here. Opening it takes the weapons from the player's
  // soldier, which is why the pistol's button is bound to index 1 straight afterwards.
  bag->selectSlotOpen();
  EXPECT_FALSE(bag->nextWeapon->activeSelf());
  EXPECT_TRUE(bag->secondaryItem->IsThisWeapon(1));
  bag->secondaryItem->OnClickThis();
  EXPECT_EQ(bag->InputSlot(), 1);
  EXPECT_TRUE(bag->secondaryItem->selected->activeSelf());
  EXPECT_FALSE(bag->primaryItem->selected->activeSelf());
  // The mark moves at once, but the weapon itself is given 60 frames, or 1.2 s, to change.
  Step(60);
  EXPECT_EQ(player->activeWeapon.get(), pistol);

  // Closing swaps the two states: the slot buttons disappear, and the next-weapon and
  // current-weapon buttons take their place.
  bag->CloseSlot();
  EXPECT_FALSE(bag->primaryItem->gameObject()->activeSelf());
  EXPECT_TRUE(bag->nextWeapon->activeSelf());
  EXPECT_TRUE(bag->CurrentWeapon->activeSelf());
}

TEST_F(WeaponBagTest, ThePlayersSoldierFillsTheBagAtSpawnWritesItsGearAmmoAndClosesItInASeat) {
  test::MakeRegistry();
  Actor* player = test::LightSoldier(0, {0, 0, 0}, false);
  FpsActorController::instance->actor = player;
  InGameWeaponBagUI* bag = MakeBag();
  GameObject* gun = GameObject::Create("Gun");
  // The gun is only a prefab for the loadout, so it stays inactive and takes no part in the scene
  // itself.
  gun->SetActive(false);
  gun->AddComponent<Weapon>()->configuration.ammo = 7;
  // Each call makes a separate entry around the same gun, so one prefab can stand in several
  // slots.
  auto entry = [gun](WeaponSlot slot) {
    auto e = std::make_shared<WeaponManager::WeaponEntry>();
    e->slot = slot;
    e->prefab = gun;
    return e;
  };
  // The loadout has no secondary, yet the gear keeps its fixed places: gear1 is weapon 2 and gear2
  // is weapon 3. The buttons must be bound to these indices and not to a count of the weapons
  // carried.
  LoadoutSetRef loadout;
  loadout.primary = entry(WeaponSlot::Primary);
  loadout.gear1 = entry(WeaponSlot::Gear);
  loadout.gear2 = entry(WeaponSlot::Gear);
  player->EquipLoadout(&loadout);
  EXPECT_TRUE(bag->primaryItem->IsThisWeapon(0));
  EXPECT_TRUE(bag->gear1Item->IsThisWeapon(2));
  EXPECT_TRUE(bag->gear2Item->IsThisWeapon(3));
  EXPECT_EQ(bag->gear2Item->thisWeapon.get(), player->weapons[3].get());
  EXPECT_FALSE(bag->gear3Item->gameObject()->activeSelf());

  // The gear slots' rounds reach their buttons, also with no HUD about.
  player->weapons[3]->ammo = 2;
  player->weapons[3]->spareAmmo = 5;
  player->UpdateAmmoUi();
  EXPECT_EQ(TextOf(bag->gear2Item->currentText), "2");
  EXPECT_EQ(TextOf(bag->gear2Item->spareText), "/5");

  // A bot's loadout leaves the player's bag alone.
  Actor* bot = test::LightSoldier(0, {5, 0, 0});
  LoadoutSetRef botLoadout;
  botLoadout.gear3 = entry(WeaponSlot::Gear);
  // The button is switched on by hand, so the bot's loadout is applied to a bag in a known state.
  bag->gear1Item->gameObject()->SetActive(true);
  bot->EquipLoadout(&botLoadout);
  EXPECT_TRUE(bag->gear1Item->gameObject()->activeSelf());

  // Taking a seat closes the bag; leaving it fills it again.
  Vehicle* jeep = test::MakeVehicle("Jeep", 1);
  // The seat change alone has to close the bag; the test does not call CloseSlot itself.
  ASSERT_TRUE(player->EnterSeat(jeep->seats[0].get(), false));
  EXPECT_FALSE(bag->primaryItem->gameObject()->activeSelf());
  EXPECT_TRUE(bag->nextWeapon->activeSelf());
  EXPECT_TRUE(bag->CurrentWeapon->activeSelf());
  player->LeaveSeat(false);
  // Leaving the seat must restore the bag without another loadout, so the soldier's current
  // weapons are read again.
  EXPECT_TRUE(bag->primaryItem->gameObject()->activeSelf());
  EXPECT_TRUE(bag->gear2Item->gameObject()->activeSelf());
  EXPECT_FALSE(bag->nextWeapon->activeSelf());
  EXPECT_FALSE(bag->CurrentWeapon->activeSelf());
}

TEST_F(WeaponBagTest, TheInGameUiCarriesTheBagWhoseButtonsSwitchThePlayersWeapon) {
  ASSERT_TRUE(GameContent::Load().ok());
  Weapon* rifle = nullptr;
  Weapon* pistol = nullptr;
  // The player is armed before the UI is created, so the controller already has its soldier when
  // the bag and HUD start up.
  Actor* player = ArmedPlayer(rifle, pistol);
  const GameObject* t = TemplateLibrary::Find("Ingame UI");
  ASSERT_NE(t, nullptr);
  // The instance is activated explicitly, and the step after it lets the start-up code run before
  // the static instances are read.
  Instantiate(t)->SetActive(true);
  Step();
  InGameWeaponBagUI* bag = InGameWeaponBagUI::ins.get();
  ASSERT_NE(bag, nullptr) << "the in-game UI carries the weapon bag";
  for (InGameWeaponUIItem* item : bag->Items()) {
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->icon && item->currentText && item->spareText) << item->gameObject()->name();
  }
  IngameUi* hud = IngameUi::instance.get();
  ASSERT_NE(hud, nullptr);
  // The pointers are compared, not the texts: the HUD and the bag must share the same Text
  // objects, so that a count written by the HUD appears on the button.
  EXPECT_EQ(hud->PcurrentAmmo.get(), bag->primaryItem->currentText->GetComponent<Text>())
      << "the HUD's primary rounds are the primary button's";
  EXPECT_EQ(hud->SspareAmmo.get(), bag->secondaryItem->spareText->GetComponent<Text>());

  InGameWeaponBagUI::TrySetWeapons(player->weapons);
  // Pressing the Button component, unlike calling OnClickThis, also tests that the built-in UI
  // connects the click to the bag.
  bag->secondaryItem->GetComponent<Button>()->Press();
  EXPECT_EQ(bag->InputSlot(), 1);
  EXPECT_TRUE(bag->secondaryItem->selected->activeSelf());
  Step(60);
  EXPECT_EQ(player->activeWeapon.get(), pistol);
  // The pistol at index 1 is in hand, so stepping on comes round to the rifle at index 0.
  bag->nextWeapon->GetComponent<Button>()->Press();
  Step(60);
  EXPECT_EQ(player->activeWeapon.get(), rifle) << "the next-weapon button steps on";
}

TEST_F(WeaponBagTest, TheCounterAndTheReadinessIndicatorFollowTheWeapon) {
  Weapon* w = MakeWeapon(WeaponSlot::Primary, 17, 60).get();
  GameObject* label = GameObject::Create("Count");
  // The counter is given no weapon and finds it among its parents, so the label is attached before
  // the component is added. It writes to the Text on its own object.
  label->transform()->SetParent(w->transform(), false);
  label->AddComponent<Text>();
  AmmoCountUiText* loaded = label->AddComponent<AmmoCountUiText>();
  GameObject* spareLabel = GameObject::Create("Spare");
  spareLabel->transform()->SetParent(w->transform(), false);
  spareLabel->AddComponent<Text>();
  AmmoCountUiText* spare = spareLabel->AddComponent<AmmoCountUiText>();
  // The same component shows either count, and this flag selects the spare rounds instead of the
  // loaded ones.
  spare->spareAmmo = true;

  GameObject* go = GameObject::Create("Status");
  WeaponStatusIndicator* s = go->AddComponent<WeaponStatusIndicator>();
  s->weapon = w;
  s->textIndicator = go->AddComponent<Text>();
  s->readyText = "READY";
  s->notReadyText = "WAIT";
  s->reloadText = "RELOAD";
  Image* tint = GameObject::Create("Tint")->AddComponent<Image>();
  s->tintTargets = {Ref<Graphic>(tint)};
  s->readyColor = Color::green();
  s->notReadyColor = Color::red();
  s->readyObject = GameObject::Create("Ready");
  s->notReadyObject = GameObject::Create("Not Ready");
  w->unholstered = false;
  Step();
  EXPECT_EQ(loaded->text->text(), "17") << "the weapon found among the parents";
  EXPECT_EQ(spare->text->text(), "60");

  // Row 1 is ready although the weapon is holstered, because that is ignored; row 3 is the same
  // weapon with the flag off and has to wait. In row 2 reloading beats everything else and has its
  // own text, but it shares the colour and object of the not-ready state.
  const struct {
    bool reloading, unholstered, ignoreUnholster;
    bool ready;
    const char* text;
  } cases[] = {{false, false, true, true, "READY"},
               {true, true, true, false, "RELOAD"},
               {false, false, false, false, "WAIT"},
               {false, true, false, true, "READY"}};
  for (const auto& c : cases) {
    w->reloading = c.reloading;
    w->unholstered = c.unholstered;
    s->ignoreUnholster = c.ignoreUnholster;
    // The indicator refreshes its text, colour and objects in its frame update, so each row needs
    // a step before it is checked.
    Step();
    EXPECT_EQ(s->IsReady(), c.ready) << c.text;
    EXPECT_EQ(s->textIndicator->text(), c.text);
    EXPECT_EQ(tint->color(), c.ready ? Color::green() : Color::red());
    EXPECT_EQ(s->readyObject->activeSelf(), c.ready);
    EXPECT_EQ(s->notReadyObject->activeSelf(), !c.ready);
  }
  // With the cooldown not ignored, readiness is the weapon's cooling-down state.
  w->reloading = false;
  s->ignoreCooldown = false;
  Step();
  EXPECT_EQ(s->IsReady(), w->CoolingDown());
}

TEST_F(WeaponBagTest, ScreenLabelsFaceTheMainCameraAndSitOnTheirTargetsScreenPoint) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  // The camera is turned away from the default rotation, so a label that never turned would fail
  // the angle check.
  camGo->transform()->SetEulerAngles({10, 30, 0});
  Camera* cam = camGo->AddComponent<Camera>();
  GameObject* target = GameObject::Create("Bot");
  target->transform()->SetPosition({4, 1, 20});
  ActorInfo* panel = GameObject::CreateWith<RectTransform>("Panel")->AddComponent<ActorInfo>();
  panel->Target = target->transform();
  Jiantou* arrow = GameObject::CreateWith<RectTransform>("Arrow")->AddComponent<Jiantou>();
  // An unusual position makes it visible if the arrow is moved although it has no target.
  arrow->transform()->SetPosition({7, 7, 7});
  Step();
  const Vector3 screen = cam->WorldToScreenPoint(target->transform()->position());
  // Only x and y come from the projection. The depth that WorldToScreenPoint returns in z is
  // dropped, and the panel must lie at z = 0.
  EXPECT_NEAR(Vector3::Distance(panel->transform()->position(), Vector3(screen.x, screen.y, 0)), 0.0f, 1e-3f);
  // Rotations are compared by the angle between them, because a quaternion and its negative
  // describe the same rotation and a comparison by components could fail.
  for (Component* c : {static_cast<Component*>(panel), static_cast<Component*>(arrow)})
    EXPECT_LT(Quaternion::Angle(c->transform()->rotation(), camGo->transform()->rotation()), 0.01f);
  EXPECT_EQ(arrow->transform()->position(), Vector3(7, 7, 7)) << "no target: it only turns";
}

}  // namespace
}  // namespace fp
