// Pickups and resupply: the small pickup's band, delay and bounce, the weapon pickup's reach and
// spare rounding, the secret and hidden weapon triggers, resupply crates and ammunition boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/object/template_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "frontend/overlay_ui.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "support/soldier_fixture.h"
#include "weapons/ammo_box_reserve.h"
#include "weapons/ammobox.h"
#include "weapons/hidden_weapon_pickup.h"
#include "weapons/item_pickup.h"
#include "weapons/resupply_crate.h"
#include "weapons/secret_trigger_base.h"
#include "weapons/secret_weapon_trigger.h"
#include "weapons/tape_pickup.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_pickup.h"

namespace fp::test {
namespace {

// Collected whenever it is asked.
class CountingPickup : public ItemPickup {
 public:
  // Returning true lets the pickup count as collected, after which its object is gone; the tests
  // see that through a Ref.
  bool TryPickUp() override {
    ++tries;
    return true;
  }
  int tries = 0;
};

// Fixture with a registry, a light soldier of team 0 at the origin as the player, and an overlay
// that records messages. Tests that put weapons into slots replace the player with a full soldier
// from a template.
class PickupsTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    registry = MakeRegistry();
    player = LightSoldier(0, Vector3(), false);
    // The tests never hand the player to a pickup; the pickups find him through the registry, so a
    // test that uses another soldier must set this again.
    registry->player = player;
    overlay = GameObject::Create("Overlay")->AddComponent<OverlayUi>();
    overlay->overlayText = GameObject::Create("Overlay Text")->AddComponent<Text>();
  }

  // A weapon template with the given magazine and spare rounds.
  static GameObject* Gun(const std::string& name, int magazine, int spare) {
    GameObject* go = GameObject::Create(name);
    // Switched off before the Weapon is added, so the template is only a pattern to copy from and
    // never acts in the scene itself.
    go->SetActive(false);
    Weapon* w = go->AddComponent<Weapon>();
    w->configuration.ammo = magazine;
    w->configuration.spareAmmo = spare;
    w->configuration.unholsterTime = 0.1f;
    return go;
  }
  // The name hash is left unset on purpose of the checks below, which expect it to be filled in
  // when the entry joins the catalogue. The prefab may be null where only the name matters.
  static std::shared_ptr<WeaponEntry> Entry(const std::string& name, GameObject* prefab) {
    auto e = std::make_shared<WeaponEntry>();
    e->name = name;
    e->prefab = prefab;
    return e;
  }
  // A resting pickup at the point (its flight is over), past its delay unless `fresh`.
  CountingPickup* RestingPickup(const Vector3& at, bool fresh = false) {
    auto* p = GameObject::Create("Pickup")->AddComponent<CountingPickup>();
    // The pickup has to start before its state is overridden; the other way round, its start could
    // set the flight going again.
    Step();
    p->moving = false;
    p->transform()->SetPosition(at);
    if (!fresh) p->pickupDelay.Stop();
    return p;
  }

  ActorManager* registry = nullptr;
  Actor* player = nullptr;
  OverlayUi* overlay = nullptr;
};

// The band is measured from the player's position: above -0.5 and below 1.5 in height, both ends
// excluded, and about 0.7 to the side. The rows sit just on either side of each limit.
TEST_F(PickupsTest, APickupIsCollectedOnlyInsideItsBandAndAfterItsDelay) {
  const struct {
    Vector3 offset;
    bool collected;
  } cases[] = {
      {{0, 1.49f, 0}, true}, {{0, 1.5f, 0}, false}, {{0, -0.49f, 0}, true}, {{0, -0.5f, 0}, false},
      {{0.69f, 0, 0}, true}, {{0, 0, 0.71f}, false},
  };
  for (const auto& c : cases) {
    // A Ref turns false when its object is destroyed, so it can be tested after the pickup is
    // gone, where a plain pointer would dangle.
    Ref<CountingPickup> p(RestingPickup(player->Position() + c.offset));
    Step();
    EXPECT_EQ(!p, c.collected) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    // A pickup that was not collected is removed at once, so it cannot interfere with the next
    // row.
    if (p) Object::DestroyImmediate(p->gameObject());
  }
  // A fresh drop on the player's feet waits its second.
  Ref<CountingPickup> fresh(RestingPickup(player->Position(), true));
  // 40 steps are 0.8 s and the 15 after them bring it to 1.1 s, so the delay of one second ends
  // between the two checks.
  Step(40);
  EXPECT_TRUE(fresh);
  Step(15);
  EXPECT_FALSE(fresh);
}

TEST_F(PickupsTest, ATapeUnlocksTheMusicAndAReserveNeedsRoomForAmmunition) {
  // The key must be absent at the start, or the check for 1 below would prove nothing about the
  // tape.
  ASSERT_FALSE(PlayerPrefs::HasKey(TapePickup::UNLOCKED_MUSIC_KEY));
  auto* tape = GameObject::Create("Tape")->AddComponent<TapePickup>();
  // Called directly, so neither the band nor the delay plays a part here.
  EXPECT_TRUE(tape->TryPickUp());
  EXPECT_EQ(PlayerPrefs::GetInt(TapePickup::UNLOCKED_MUSIC_KEY, 0), 1);
  EXPECT_EQ(overlay->overlayText->text(), "FOUND A TAPE!");
  EXPECT_TRUE(overlay->IsShowing());
  // The player carries nothing to refill: the reserve stays where it lies.
  auto* reserve = GameObject::Create("Reserve")->AddComponent<AmmoBoxReserve>();
  EXPECT_FALSE(reserve->TryPickUp());
}

TEST_F(PickupsTest, APickupRestsOnASlopeAndBouncesOffAWall) {
  // A 45-degree slope under the pickup: it stops at the first touch.
  GameObject* slope = StaticBoxCollider(Vector3(20, -1, 0), Vector3(4, 1, 4), 0, "slope")->gameObject();
  slope->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  auto* onSlope = GameObject::Create("On slope")->AddComponent<CountingPickup>();
  onSlope->transform()->SetPosition(Vector3(20, 2, 0));
  Step();
  // Set after the first step, so that the pickup's own start cannot replace this speed.
  onSlope->velocity = Vector3(0, -5, 0);
  // The limit of 100 steps makes a pickup that never comes to rest fail the check below instead of
  // hanging the test.
  for (int i = 0; i < 100 && onSlope->moving; ++i) Step();
  EXPECT_FALSE(onSlope->moving);

  // A wall: the speed is reflected at 60 %.
  StaticBoxCollider(Vector3(-20, 5, 0), Vector3(1, 10, 10), 0, "wall");
  auto* atWall = GameObject::Create("At wall")->AddComponent<CountingPickup>();
  atWall->transform()->SetPosition(Vector3(-18, 5, 0));
  Step();
  // At 50 units a second it covers 1 unit per step, and the wall's face at x = -19.5 is 1.5 away,
  // so three steps are enough for the bounce. The speed turns from -50 to 50 x 0.6 = 30.
  atWall->velocity = Vector3(-50, 0, 0);
  Step(3);
  EXPECT_TRUE(atWall->moving);
  EXPECT_NEAR(atWall->velocity.x, 30.0f, 0.01f);
}

TEST_F(PickupsTest, SpareAmmunitionIsRoundedToWholeMagazines) {
  const struct {
    int spare, magazine;
    float multiplier;
    // The spare rounds times the multiplier, divided by the magazine, are rounded to a whole
    // count, and halves go to the even one. 90 x 0.5 / 30 = 1.5 gives 2 magazines or 60 rounds, 75
    // / 30 = 2.5 also gives 2, and 105 / 30 = 3.5 gives 4 or 120. Ten rounds are a third of a
    // magazine and round to none.
    int expected;
  } cases[] = {{90, 30, 0.5f, 60}, {90, 30, 1.0f, 90}, {75, 30, 1.0f, 60}, {105, 30, 1.0f, 120}, {10, 30, 1.0f, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(WeaponPickup::RoundedSpareAmmo(c.spare, c.magazine, c.multiplier), c.expected)
        << c.spare << " / " << c.magazine << " x " << c.multiplier;
}

TEST_F(PickupsTest, AWeaponPickupGivesTheWeaponWithinReachOnce) {
  Actor* soldier = SpawnSoldier("Player Soldier Eagle", Vector3(0, 0, 0));
  registry->player = soldier;
  auto* pickup = GameObject::Create("Weapon pickup")->AddComponent<WeaponPickup>();
  pickup->entry = Entry("Carbine", Gun("Carbine", 30, 90));
  pickup->slot = 2;
  pickup->spareAmmoMultiplier = 0.5f;
  pickup->transform()->SetPosition(Vector3(0, 0, 3));
  Step(5);
  EXPECT_FALSE(soldier->HasWeaponInSlot(2));
  // Close to the limits of the reach, sideways and upwards; at 3 units away the five steps before
  // gave nothing.
  pickup->transform()->SetPosition(soldier->Position() + Vector3(0.9f, 1.9f, 0));
  Step();
  ASSERT_TRUE(soldier->HasWeaponInSlot(2));
  Weapon* w = soldier->weapons[2].get();
  // 90 x 0.5 = 45 rounds are one and a half magazines and become 60. The configuration and the
  // live count must agree, as both are set for the given weapon.
  EXPECT_EQ(w->configuration.spareAmmo, 60);
  EXPECT_EQ(w->spareAmmo, 60);
  // The pickup switches itself off after giving the weapon, so it cannot give a second one.
  EXPECT_FALSE(pickup->gameObject()->activeSelf());

  // A melee weapon (no magazine) keeps its configuration.
  pickup->entry = Entry("Knife", Gun("Knife", -1, 90));
  // Called directly, since the pickup is now switched off. The multiplier is still 0.5, so an
  // unchanged 90 shows that it is not applied without a magazine.
  Weapon* melee = pickup->GiveTo(soldier);
  ASSERT_NE(melee, nullptr);
  EXPECT_EQ(melee->configuration.spareAmmo, 90);
}

TEST_F(PickupsTest, AWeaponPickupShowsTheWeaponsModelInItsBlueprintMaterial) {
  GameObject* gun = Gun("Shown", 30, 90);
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(gun->transform(), false);
  body->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Color::white()));
  gun->GetComponent<Weapon>()->thirdPersonTransform = body->transform();
  gun->GetComponent<Weapon>()->thirdPersonScale = 2.0f;

  GameObject* go = GameObject::Create("Weapon pickup");
  // Kept off until the model parent, entry and material are all set, so that the pickup finds them
  // when it starts. It lies 20 units from the player, out of reach, and so stays in place for the
  // checks.
  go->SetActive(false);
  go->transform()->SetPosition(Vector3(0, 0, 20));
  auto* pickup = go->AddComponent<WeaponPickup>();
  GameObject* parent = GameObject::Create("Model parent");
  parent->transform()->SetParent(go->transform(), false);
  pickup->modelParent = parent->transform();
  pickup->entry = Entry("Shown", gun);
  pickup->blueprintMaterial = Material::Lit(Color(0.2f, 0.4f, 1.0f, 0.5f));
  go->SetActive(true);
  Step(2);
  ASSERT_EQ(parent->transform()->childCount(), 1);
  GameObject* model = parent->transform()->GetChild(0)->gameObject();
  // The model is a copy for show only: it has no Weapon and is active although the gun template is
  // switched off. It takes the blueprint material in place of the white one and the scale of 2
  // from thirdPersonScale.
  EXPECT_EQ(model->GetComponent<Weapon>(), nullptr);
  EXPECT_TRUE(model->activeInHierarchy());
  Renderer* r = model->GetComponentInChildren<Renderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sharedMaterial(), pickup->blueprintMaterial);
  EXPECT_FLOAT_EQ(r->transform()->localScale().x, 2.0f);
}

TEST_F(PickupsTest, SecretTriggerResolvesItsEntryAfterTheUnlockAddsIt) {
  Actor* soldier = SpawnSoldier("Player Soldier Eagle", Vector3(0, 0, 0));
  registry->player = soldier;
  GameObject* catalogue = GameObject::Create("Catalogue");
  // The manager is kept off until its secret weapon is set, so it wakes with the entry in place.
  catalogue->SetActive(false);
  auto* m = catalogue->AddComponent<WeaponManager>();
  m->secretHalloweenWeapon = Entry("Sword", Gun("Sword", -1, -1));
  catalogue->SetActive(true);
  // The secret weapon is held by the manager but is not listed until it is unlocked. The list is
  // static, so this also makes sure that nothing is left in it from elsewhere.
  ASSERT_TRUE(WeaponManager::allWeapons.empty());

  GameObject* volume = GameObject::Create("Secret");
  auto* trigger = volume->AddComponent<SecretWeaponTrigger>();
  trigger->weaponName = "Sword";
  trigger->autoEquipSlot = 3;
  Step();
  EXPECT_EQ(trigger->entry, nullptr);  // not in the catalogue yet

  BoxCollider* walker = StaticBoxCollider(Vector3(), Vector3(1, 1, 1), SecretTriggerBase::PLAYER_LAYER, "body");
  // The entry into the volume is played by hand with a collider on the player's layer. This one
  // call unlocks the sword, finds the entry by name, equips it, shows the message, stores the key
  // and hides the volume.
  trigger->OnTriggerEnter(walker);
  EXPECT_EQ(trigger->entry, m->secretHalloweenWeapon);
  ASSERT_TRUE(soldier->HasWeaponInSlot(3));
  EXPECT_EQ(soldier->weapons[3]->weaponEntry, m->secretHalloweenWeapon);
  EXPECT_EQ(overlay->overlayText->text(), "YOU FOUND THE <color=#ff2222ff>Sword</color>");
  EXPECT_EQ(m->secretHalloweenWeapon->nameHash, WeaponManager::WeaponNameHash("Sword"));
  EXPECT_EQ(PlayerPrefs::GetInt(WeaponManager::SWORD_UNLOCK_KEY, 0), 1);
  EXPECT_FALSE(volume->activeSelf());
}

TEST_F(PickupsTest, HiddenPickupAddsItsEntryHashedAndListedOrHidesWhenAlreadyThere) {
  Actor* soldier = SpawnSoldier("Player Soldier Eagle", Vector3(0, 0, 0));
  registry->player = soldier;
  auto entry = Entry("Golden Pistol", Gun("Golden Pistol", 7, 21));
  entry->hidden = true;
  GameObject* volume = GameObject::Create("Hidden");
  auto* hidden = volume->AddComponent<HiddenWeaponPickup>();
  hidden->entry = entry;
  // The slot the found weapon goes into, checked below through the soldier's weapons.
  hidden->autoEquipSlot = 1;
  Step();
  ASSERT_TRUE(volume->activeSelf());
  // Something other than the player's body does not set it off.
  hidden->OnTriggerEnter(StaticBoxCollider(Vector3(), Vector3(1, 1, 1), 17, "soldier"));
  EXPECT_TRUE(volume->activeSelf());
  hidden->OnTriggerEnter(StaticBoxCollider(Vector3(), Vector3(1, 1, 1), SecretTriggerBase::PLAYER_LAYER, "body"));
  ASSERT_EQ(WeaponManager::allWeapons.size(), 1u);
  EXPECT_EQ(WeaponManager::allWeapons[0], entry);
  EXPECT_EQ(entry->nameHash, WeaponManager::WeaponNameHash("Golden Pistol"));
  // Once found, the entry loses its hidden mark, so it is an ordinary listed weapon from then on.
  EXPECT_FALSE(entry->hidden);
  EXPECT_EQ(soldier->weapons[1]->weaponEntry, entry);
  EXPECT_EQ(overlay->overlayText->text(), "YOU FOUND THE <color=#2299ffff>Golden Pistol</color>");

  // On the next level the weapon is already available: the pickup is gone at the start.
  GameObject* again = GameObject::Create("Hidden again");
  // A different entry object with the same name and no prefab, so the match cannot rest on the
  // pointer.
  again->AddComponent<HiddenWeaponPickup>()->entry = Entry("Golden Pistol", nullptr);
  Step();
  EXPECT_FALSE(again->activeSelf());
}

TEST_F(PickupsTest, ForASpectatorTheSecretTriggersDisappear) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  // Team -1 stands for a spectator, who has no soldier to walk into the volume.
  gm->session.gameModeParameters.playerTeam = -1;
  GameObject* parent = GameObject::Create("Secrets");
  GameObject* volume = GameObject::Create("Secret");
  volume->transform()->SetParent(parent->transform(), false);
  volume->AddComponent<SecretWeaponTrigger>()->weaponName = "Sword";
  Step();
  // The trigger hides its parent and not just itself, so whatever else is grouped under that
  // parent disappears too.
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(PickupsTest, CratesRefillEveryoneInRangeAndBoxesOnlyTheLiving) {
  auto* crate = GameObject::Create("Crate")->AddComponent<ResupplyCrate>();
  // The two stand on either side of a range of 3. The one inside belongs to the other team than
  // the player and is still refilled.
  Actor* near = LightSoldier(1, Vector3(2.9f, 0, 0));
  Actor* far = LightSoldier(0, Vector3(3.1f, 0, 0));
  near->health = far->health = 10.0f;
  Step(160);  // first call within 3 s, then every 3 s
  // 160 steps are 3.2 s, time for one refill and perhaps a second, so only a lower limit is
  // checked: at least 30 on top of 10.
  EXPECT_GE(near->health, 40.0f);
  EXPECT_FLOAT_EQ(far->health, 10.0f);
  EXPECT_FALSE(near->atResupplyCrateAction.TrueDone());
  crate->gameObject()->SetActive(false);  // switched off: no more refills
  near->health = 10.0f;
  Step(160);
  EXPECT_FLOAT_EQ(near->health, 10.0f);

  GameObject* boxObject = GameObject::Create("Ammo box");
  boxObject->SetActive(false);
  boxObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // A lifetime of 30 s far outlasts the 3.2 s of steps below, so the box cannot expire during the
  // checks. The object is off while this is set.
  boxObject->AddComponent<Ammobox>()->configuration.lifetime = 30.0f;
  boxObject->transform()->SetPosition(Vector3(50, 0, 0));
  Actor* living = LightSoldier(0, Vector3(55, 0, 0));
  // Nearer to the box than the living soldier, 4 units against 5, so distance cannot be why he
  // gets nothing.
  Actor* dead = LightSoldier(0, Vector3(54, 0, 0));
  dead->dead = true;
  boxObject->SetActive(true);
  Step(140);  // 2.8 s: not yet
  EXPECT_TRUE(living->resupplyAmmoAction.TrueDone());
  // This brings the time to 3.2 s, past the box's first round at 3 s. An action that is no longer
  // done marks a soldier who has just been resupplied.
  Step(20);
  EXPECT_FALSE(living->resupplyAmmoAction.TrueDone());
  EXPECT_TRUE(dead->resupplyAmmoAction.TrueDone());
}

}  // namespace
}  // namespace fp::test
