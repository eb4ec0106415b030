// Thrown, toggled and sighting items: the throw without an animation and the redraw after a
// resupply, the detonator's 0.3 s delay, the medical pack's shortened life, the toggle cooldown,
// night vision for a bot, the player and the game manager's switch, the laser sight, the
// rangefinder and the fading marker.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "weapons/binocs_alert.h"
#include "weapons/ir_flares_renderer.h"
#include "weapons/laser_sight.h"
#include "weapons/medipack.h"
#include "weapons/night_vision.h"
#include "weapons/projectile_fixture.h"
#include "weapons/rangefinder.h"
#include "weapons/remote_detonator_weapon.h"
#include "weapons/throwable_weapon.h"
#include "weapons/toggleable_item.h"

namespace fp::test {
namespace {

// Fixture for items that are thrown, toggled or looked through. SetUp loads two projectile
// templates and hooks the explosion event; Thrower and Item build weapon templates from JSON text,
// so a test names only what differs. The listeners add to `explosions` and `thrown`, which the
// tests compare after stepping time. Comments here count a step as 0.02 s.
class ThrownItemsTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    // These templates must be loaded before Launch or Thrower asks for them by name. The charge
    // has no gravity, so it flies straight at 50 m/s; the pack has speed 0 and a body without
    // gravity, so it stays where it is launched. A lifetime of 30 s outlasts the tests.
    TemplateLoadResult r = TemplateLoader::LoadDocuments({
        {"charge.json", R"({ "name": "Test Charge", "components": [ { "type": "RemoteDetonatedProjectile", "fields": {
            "ballistSimulation": true, "configuration": { "speed": 50, "lifetime": 30, "gravityMultiplier": 0 } } } ] })"},
        {"pack.json", R"({ "name": "Test Medipack", "components": [ { "type": "Rigidbody", "fields": { "useGravity": false } },
            { "type": "Medipack", "fields": { "configuration": { "speed": 0, "lifetime": 30 } } } ] })"},
    });
    // A fatal failure here ends SetUp before the listener is added, and gtest then skips the test
    // body.
    ASSERT_TRUE(r.ok()) << r.message();
    registry->OnExplosion.AddListener(
        [this](Actor*, const Vector3&, const ExplodingProjectile::ExplosionConfiguration&, ArmorRating) {
          ++explosions;
        });
  }
  // A drawn weapon of the kind holding one item and `spare` more, throwing the projectile.
  template <class W>
  W* Thrower(const std::string& type, const std::string& projectile, int spare) {
    // The counter makes each template name unique within a test, because the template is found
    // again by that name.
    const std::string name = "Thrower " + std::to_string(++count_);
    // Ammo 1 and cooldown 0 keep the throw itself free of waiting. The muzzle is the child "M" at
    // height 50, well above what the tests place near the ground.
    const std::string doc = R"({ "name": ")" + name + R"(", "components": [ { "type": ")" + type + R"(", "fields": {
        "configuration": { "ammo": 1, "spareAmmo": )" + std::to_string(spare) +
                            R"(, "resupplyNumber": 1, "cooldown": 0, "unholsterTime": 0.1, "reloadTime": 1,
          "kickback": 0, "randomKick": 0, "projectilePrefab": ")" + projectile + R"(", "muzzles": ["/M"] } } } ],
      "children": [ { "name": "M", "transform": { "position": { "x": 0, "y": 50, "z": 0 } } } ] })";
    TemplateLoadResult r = TemplateLoader::LoadText(doc, name + ".json");
    EXPECT_TRUE(r.ok()) << r.message();
    W* w = Instantiate(TemplateLibrary::Find(name))->template GetComponent<W>();
    w->Unholster();
    // 0.2 s, twice the unholster time of 0.1 s, so the caller gets a weapon that is ready to fire.
    Step(10);
    // Counts projectiles, not presses, and adds to the fixture's total, so several throwers in one
    // test would share the count.
    w->onSpawnProjectiles.AddListener([this](const std::vector<Projectile*>& s) { thrown += static_cast<int>(s.size()); });
    return w;
  }
  // A toggled item of the kind with an object it switches.
  template <class T>
  T* Item(const std::string& type) {
    // Shares the counter with Thrower. The child "On" starts inactive, so finding it active later
    // shows that the item switched it.
    const std::string name = "Item " + std::to_string(++count_);
    TemplateLoadResult r = TemplateLoader::LoadText(R"({ "name": ")" + name + R"(", "components": [ { "type": ")" + type +
                                                        R"(", "fields": { "activatedObject": "/On" } } ],
        "children": [ { "name": "On", "active": false } ] })",
                                                    name + ".json");
    EXPECT_TRUE(r.ok()) << r.message();
    return Instantiate(TemplateLibrary::Find(name))->template GetComponent<T>();
  }
  int explosions = 0;
  int thrown = 0;

 private:
  int count_ = 0;
};

// The hand holds one item and the spare limit is 0, so the first throw leaves nothing to redraw.
// The resupplies then go 0 to 1 in the hand, and 0 to 1 and 1 to 2 in the spare, where the limit
// stops them.
TEST_F(ThrownItemsTest, ThrowWithoutAnimationLeavesOnThePressAndResupplyRedrawsTheEmptyHand) {
  auto* w = Thrower<ThrowableWeapon>("ThrowableWeapon", "Test Charge", 0);
  w->Fire(Vector3::forward(), false);
  EXPECT_EQ(thrown, 1);
  EXPECT_TRUE(w->holdingFire);
  w->StopFire();
  EXPECT_EQ(w->ammo, 0);
  EXPECT_FALSE(w->HasSpareAmmo());
  // Raising the limit makes room for the resupply. It hands out one item at a time (resupplyNumber
  // 1), and the empty hand gets the first.
  w->configuration.spareAmmo = 2;
  EXPECT_TRUE(w->Resupply());
  EXPECT_EQ(w->ammo, 1);
  EXPECT_FALSE(w->unholstered);  // drawn again to show the new item
  // The redraw takes the 0.1 s unholster time; 0.2 s covers it.
  Step(10);
  EXPECT_TRUE(w->unholstered);
  // With an item in hand a resupply only fills the spare.
  EXPECT_TRUE(w->Resupply());
  EXPECT_TRUE(w->unholstered);
  EXPECT_EQ(w->spareAmmo, 1);
  EXPECT_TRUE(w->Resupply());
  EXPECT_FALSE(w->Resupply());  // the spare is full: no change
}

// The first press at 0 s is due at 0.3 s. The second, at 0.1 s, would be due at 0.4 s if it
// restarted the delay, so two explosions by 0.32 s show that it does not.
TEST_F(ThrownItemsTest, DetonatorSetsOffEveryChargeOnceThreeTenthsOfASecondAfterTheFirstPress) {
  auto* detonator = Thrower<RemoteDetonatorWeapon>("RemoteDetonatorWeapon", "Test Charge", 3);
  Wall(10.0f, 1.0f);
  for (float x : {-1.0f, 1.0f}) {
    // The cast holds because the "Test Charge" template carries a RemoteDetonatedProjectile.
    auto* c = static_cast<RemoteDetonatedProjectile*>(Launch("Test Charge", Vector3(x, 1, 0), Vector3::forward()));
    // The charges come from the fixture's Launch and not from the detonator, so they are
    // registered with it by hand.
    detonator->RegisterProjectile(c);
  }
  // 0.4 s at 50 m/s is 20 m of flight, time enough to reach the wall.
  Step(20);
  // With aiming set, the press gives the detonation command instead of throwing: `thrown` stays 0
  // although an item is in hand.
  detonator->aiming = true;
  detonator->Fire(Vector3::forward(), false);
  detonator->StopFire();
  EXPECT_EQ(thrown, 0);
  EXPECT_TRUE(detonator->detonationPending);
  Step(5);
  detonator->Fire(Vector3::forward(), false);  // a second press within the delay
  detonator->StopFire();
  Step(8);  // 0.26 s
  EXPECT_EQ(explosions, 0);
  // 0.32 s after the first press, just past the delay.
  Step(3);
  EXPECT_EQ(explosions, 2);
  EXPECT_TRUE(detonator->projectiles.empty());
  EXPECT_FALSE(detonator->detonationPending);
  // Runs past 0.4 s, where a delay started by the second press would end, to show that it causes
  // no further explosions.
  Step(20);
  EXPECT_EQ(explosions, 2);
  // With no charges out the command sets off nothing.
  detonator->Fire(Vector3::forward(), false);
  detonator->StopFire();
  Step(20);
  EXPECT_EQ(explosions, 2);
  EXPECT_FALSE(detonator->detonationPending);
}

// Two hurt soldiers stand about 2 m from the pack, one hurt soldier 20 m away, and an unhurt one 2
// m away. One round heals 30 points (100 to 130) and takes 10 s off the pack's life.
TEST_F(ThrownItemsTest, MedicalPackThatHealsTwoSoldiersExpiresTenSecondsEarlier) {
  FlatGround(0.0f);
  Actor* near1 = SpawnSoldier("Soldier Eagle", Vector3(2, 0, 0));
  Actor* near2 = SpawnSoldier("Soldier Vorn", Vector3(-2, 0, 1));
  Actor* far = SpawnSoldier("Soldier Eagle", Vector3(20, 0, 0));
  for (Actor* a : {near1, near2, far}) {
    ActorManager::Register(a);
    // 100 must lie at least 30 below full health, or the healing would be cut short and 130 not
    // reached.
    a->health = 100.0f;
  }
  // Keeps the health he spawned with. He is close to the pack, yet the expected cut remains that
  // for two healed soldiers.
  Actor* healthy = SpawnSoldier("Soldier Eagle", Vector3(0, 0, 2));
  ActorManager::Register(healthy);
  Step(1);
  Projectile* pack = Launch("Test Medipack", Vector3(0, 0.2f, 0), Vector3::forward());
  // Read before any step, as the base for the comparison. Expiry is a point in time, so passing
  // time alone does not change it.
  const float expiry = pack->expireTime;
  Step(151);  // 3.02 s: the first round
  EXPECT_FLOAT_EQ(pack->expireTime, expiry - 10.0f);
  EXPECT_FLOAT_EQ(near1->health, 130.0f);
  EXPECT_FLOAT_EQ(far->health, 100.0f);
}

// The second press comes 0.4 s after the first and is ignored; the forced one at the same moment
// goes through.
TEST_F(ThrownItemsTest, ToggleWithinTheCooldownIsIgnoredUnlessForced) {
  auto* item = Item<ToggleableItem>("ToggleableItem");
  GameObject* on = item->activatedObject.get();
  item->Toggle(false);
  EXPECT_TRUE(item->isToggledOn);
  EXPECT_TRUE(on->activeSelf());
  Step(20);  // 0.4 s
  item->Toggle(false);
  EXPECT_TRUE(item->isToggledOn);
  item->Toggle(true);
  EXPECT_FALSE(item->isToggledOn);
  EXPECT_FALSE(on->activeSelf());
  // 0.52 s counted from the forced toggle, so the wait is long enough even if that toggle starts
  // the cooldown again.
  Step(26);
  item->Toggle(false);
  EXPECT_TRUE(item->isToggledOn);
}

// `isEnabled` is shared by the whole class and stands for the player's view. A bot's goggles must
// leave it false while still switching their own object on.
TEST_F(ThrownItemsTest, BotGogglesSwitchOnlyTheirOwnObject) {
  auto* goggles = Item<NightVision>("NightVision");
  auto* bot = GameObject::Create("bot")->AddComponent<Actor>();
  bot->aiControlled = true;
  goggles->Equip(bot);
  goggles->ToggleEnable();
  EXPECT_TRUE(goggles->activatedObject->activeSelf());
  EXPECT_FALSE(NightVision::isEnabled);
}

// Follows one switch-on through the flag, the vignette, the flares and the black overlay, then
// switches off. The last two calls come without a step between them, so enabling and disabling
// must not wait for the toggle cooldown.
TEST_F(ThrownItemsTest, GameManagerSwitchTurnsThePlayersNightVisionOnAndOff) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  auto* irFlares = GameObject::Create("IR flares")->AddComponent<IRFlaresRenderer>();
  GameObject* goggles = Instantiate(TemplateLibrary::Find("Night Vision Goggles"));
  ASSERT_NE(goggles, nullptr);
  auto* nv = goggles->GetComponent<NightVision>();
  // The static switch works on the goggles held here, so they are set before the first toggle.
  gm->defaultNightVisionGoggles = nv;
  Step(1);
  Image* black = nv->blackOverlay.get();
  Image* vignette = nv->vignette.get();
  ASSERT_TRUE(black && vignette);
  GameManager::ToggleNightVision();
  EXPECT_TRUE(NightVision::isEnabled);
  EXPECT_TRUE(vignette->enabled());
  EXPECT_TRUE(irFlares->drawFlares);
  Step(1);
  // Black at first, clearing over the second half of the cooldown, then gone.
  EXPECT_TRUE(black->enabled());
  EXPECT_NEAR(black->color().a, 1.0f, 1e-4f);
  // Clearing runs from 0.25 s to 0.5 s, so at 0.36 s the alpha is about (0.5 - 0.36) / 0.25 =
  // 0.56, inside the two bounds.
  Step(17);  // 0.36 s of 0.5 s
  EXPECT_GT(black->color().a, 0.4f);
  EXPECT_LT(black->color().a, 0.8f);
  // 0.56 s, past the end of the clearing.
  Step(10);
  EXPECT_FALSE(black->enabled());
  GameManager::ToggleNightVision();
  EXPECT_FALSE(NightVision::isEnabled);
  EXPECT_FALSE(vignette->enabled());
  EXPECT_FALSE(irFlares->drawFlares);
  GameManager::EnableNightVision();
  EXPECT_TRUE(NightVision::isEnabled);
  GameManager::DisableNightVision();
  EXPECT_FALSE(NightVision::isEnabled);
}

// The beam is cut at 10 m, but the dot also shows on a wall farther away. Its scale grows with
// distance as 1 + 0.05 per metre: 4.9 m gives 1.245 and 49.9 m gives 3.495.
TEST_F(ThrownItemsTest, LaserBeamAndDotFollowWhatTheLaserMeets) {
  GameObject* laserObject = GameObject::Create("laser");
  laserObject->transform()->SetPosition(Vector3(0, 1, 0));
  GameObject* beam = GameObject::Create("beam");
  beam->transform()->SetParent(laserObject->transform(), false);
  GameObject* dot = GameObject::Create("dot");
  auto* laser = laserObject->AddComponent<LaserSight>();
  laser->beamTransform = beam->transform();
  laser->dotObject = dot;
  Step(1);
  // Off without a weapon in use: no beam, no dot.
  EXPECT_FLOAT_EQ(beam->transform()->localScale().z, 0.0f);
  EXPECT_FALSE(dot->activeSelf());
  // Stands in for a weapon in use, which this bare object does not have.
  laser->forceOn = true;
  struct Case {
    float wallZ;  // 0: nothing ahead
    float beam;
    bool dotShown;
    float dotScale;
  };
  const Case cases[] = {{5.0f, 4.9f, true, 1.245f}, {50.0f, 10.0f, true, 3.495f}, {0.0f, 10.0f, false, 0}};
  float x = 0.0f;
  for (const Case& c : cases) {
    laserObject->transform()->SetPosition(Vector3(x, 1, 0));
    // The box is 0.2 m thick, so its near face is 0.1 m before its centre: wallZ 5 is met at 4.9
    // m.
    if (c.wallZ > 0) StaticBoxCollider(Vector3(x, 1, c.wallZ), Vector3(1, 1, 0.2f), 0, "wall");
    Step(1);
    EXPECT_NEAR(beam->transform()->localScale().z, c.beam, 1e-3f) << c.wallZ;
    EXPECT_EQ(dot->activeSelf(), c.dotShown) << c.wallZ;
    if (c.dotShown) {
      EXPECT_NEAR(dot->transform()->localScale().x, c.dotScale, 1e-3f) << c.wallZ;
    }
    // Moves the laser clear of the earlier walls, which are 1 m wide, so the last case has nothing
    // ahead.
    x += 10.0f;
  }
}

// The near face is at 12.85 - 0.1 = 12.75 m, so "12" shows that the reading is cut down to whole
// metres and not rounded to 13.
TEST_F(ThrownItemsTest, RangefinderShowsWholeMetresOrItsNoReadingText) {
  StaticBoxCollider(Vector3(0, 1, 12.85f), Vector3(1, 1, 0.2f), 0, "wall");
  GameObject* text = GameObject::Create("readout");
  auto* readout = text->AddComponent<Text>();
  GameObject* go = GameObject::Create("rangefinder");
  // Kept inactive until the text is assigned, because the first reading is taken on activation,
  // before any step.
  go->SetActive(false);
  go->transform()->SetPosition(Vector3(0, 1, 0));
  auto* finder = go->AddComponent<Rangefinder>();
  finder->rangeText = readout;
  go->SetActive(true);
  EXPECT_EQ(readout->text(), "12");
  // Moved 5 m sideways, past the edge of the 1 m wide wall. The readout keeps the old value until
  // the next sample.
  go->transform()->SetPosition(Vector3(5, 1, 0));
  Step(10);
  EXPECT_EQ(readout->text(), "12");  // the next sample is due 0.5 s after the last
  // 0.52 s after activation, so the sample at 0.5 s has been taken.
  Step(16);
  EXPECT_EQ(readout->text(), "-");
}

// Ratio 0.75 at 0.98 s means a life of about 1.3 s. The tint is full up to half of it, then falls
// in a line: at 0.75 it is (1 - 0.75) x 2 = 0.5.
TEST_F(ThrownItemsTest, MarkerFadesOverTheSecondHalfOfItsLifeAndRemovesItself) {
  GameObject* marker = GameObject::Create("marker");
  auto material = Material::Lit(Color::white());
  // The material is shared so that the test's own handle sees the tint written to it.
  marker->AddComponent<MeshRenderer>()->SetSharedMaterials({material});
  auto* alert = marker->AddComponent<BinocsAlert>();
  alert->color = Color(1, 0, 0, 1);
  // A Ref turns empty when its object is destroyed, which a raw pointer would not show.
  Ref<GameObject> ref = marker;
  Step(25);  // 0.5 s
  EXPECT_NEAR(material->GetColor("_TintColor").r, 1.0f, 1e-4f);
  Step(24);  // 0.98 s: ratio 0.75
  EXPECT_NEAR(material->GetColor("_TintColor").r, 0.5f, 0.05f);
  // 1.38 s, past the end of the marker's life.
  Step(20);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace fp::test
