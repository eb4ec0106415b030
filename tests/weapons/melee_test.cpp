// Melee weapons and repair tools: what a swing strikes first (enemy and friendly hit zones,
// vehicles blocking what lies behind them), the user's own hit zones, the sword's charge box and
// toss, the wrench on friendly, empty and driven enemy vehicles, the super wrench's gold, and the
// air horn's cone.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "frontend/ingame_ui.h"
#include "vehicles/seat.h"
#include "weapons/airhorn.h"
#include "weapons/melee_weapon.h"
#include "weapons/projectile_fixture.h"
#include "weapons/super_wrench.h"
#include "weapons/vorn_sword.h"
#include "weapons/wrench.h"

namespace fp::test {
namespace {

// A HUD that counts hit markers and remembers the vehicle bar's last flash.
class RecordingHud : public IngameUi {
 public:
  void ShowHitMarker() override { ++markers; }
  void ShowVehicleBarFlash(float ratio) override {
    ++flashes;
    lastRatio = ratio;
  }
  int markers = 0, flashes = 0;
  // Starts below any real ratio, so a test that reads it before a flash has come cannot pass by
  // chance.
  float lastRatio = -1.0f;
};

using SeatedVehicle = Vehicle;

// Fixture for the swing tests. A test builds a weapon with Melee, sets targets or a Car along +z,
// calls Swing and reads what was struck. Objects made for one case are not removed between cases,
// so tests that loop over a table keep their cases apart in space.
class MeleeTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    hud = GameObject::Create("HUD")->AddComponent<RecordingHud>();
  }

  // A drawn melee weapon of the kind at the origin, facing +z, held by a user of team 0.
  template <class W>
  W* Melee(const std::string& type, bool userIsAI, const std::string& fields = "") {
    // The template is found again by name, so each call needs a name of its own; a test that makes
    // several weapons gets "Melee 1", "Melee 2" and so on.
    const std::string name = "Melee " + std::to_string(++count_);
    // Extra fields go in before the configuration and get their comma here, so callers pass bare
    // pairs: `"repairHealth": 50` gives `{ "repairHealth": 50, "configuration": ...`. An empty
    // string adds nothing, not even the comma.
    const std::string doc = R"({ "name": ")" + name + R"(", "components": [ { "type": ")" + type + R"(",
        "fields": { )" + (fields.empty() ? "" : fields + ", ") +
                            R"("configuration": { "ammo": -1, "spareAmmo": -2, "cooldown": 0.5, "unholsterTime": 0,
          "kickback": 0, "randomKick": 0 } } } ] })";
    TemplateLoadResult r = TemplateLoader::LoadText(doc, name + ".json");
    // EXPECT and not ASSERT, because gtest's ASSERT macros only compile in functions that return
    // void.
    EXPECT_TRUE(r.ok()) << r.message();
    W* w = Instantiate(TemplateLibrary::Find(name))->template GetComponent<W>();
    // Each call replaces the fixture's user, so `user` is the holder of the newest weapon. Build
    // the weapon before comparing a hit's source with it.
    user = GameObject::Create("user")->AddComponent<Actor>();
    user->team = 0;
    user->aiControlled = userIsAI;
    w->SetUser(user);
    w->Unholster();
    // 30 steps of 0.02 s are 0.6 s, longer than the 0.5 s cooldown set above.
    Step(30);  // drawn and past the cooldown
    return w;
  }
  // Fires once and waits past the swing time.
  void Swing(Weapon* w) {
    w->Fire(Vector3::forward(), false);
    w->StopFire();
    // Ten steps are only 0.2 s, less than the cooldown, so a second swing of the same weapon needs
    // a further wait before it.
    Step(10);
  }
  // A vehicle box (layer 12) with a loose rigid body, centred at z.
  template <class V = SeatedVehicle>
  V* Car(float z) {
    GameObject* go = GameObject::Create("car");
    go->SetLayer(Projectile::VEHICLE_LAYER);
    go->transform()->SetPosition(Vector3(0, 0, z));
    go->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 0.4f));
    // Without gravity the box stays where it was put, and a speed along z can only come from a
    // blow.
    go->AddComponent<Rigidbody>()->SetUseGravity(false);
    return go->AddComponent<V>();
  }

  // Its counters run on through all cases of a test, so the tests compare differences and not
  // totals.
  RecordingHud* hud = nullptr;
  Actor* user = nullptr;

 private:
  int count_ = 0;
};

TEST_F(MeleeTest, SwingStrikesTheNearestHitZoneThatNothingBlocks) {
  struct Case {
    const char* what;
    bool aiUser;
    // Distances along +z from the weapon. Targets are placed 0.5 further out than the number says,
    // so 1.5 puts the enemy at z = 2.0, while the vehicle stands exactly at carZ.
    float enemyZ, friendZ, carZ;  // 0: none
    size_t enemyHits, friendHits;
    bool carPushed;
  };
  // A vehicle at 1.0 takes the blow meant for the enemy behind it and is pushed. The teammate rows
  // differ only in who swings: a bot's blow spares its own side, a player's does not.
  const Case cases[] = {
      {"enemy ahead", true, 1.5f, 0, 0, 1, 0, false},
      {"enemy behind a vehicle", false, 2.2f, 0, 1.0f, 0, 0, true},
      {"bot's teammate", true, 0, 1.5f, 0, 0, 0, false},
      {"player's teammate", false, 0, 1.5f, 0, 0, 1, false},
      {"enemy out of reach", false, 4.0f, 0, 0, 0, 0, false},
      {"enemy before its teammate", true, 1.5f, 2.0f, 0, 1, 0, false},
  };
  // Each case moves 20 units along x, far beyond a swing's reach, because the targets of earlier
  // cases are still standing.
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeleeWeapon* w = Melee<MeleeWeapon>("MeleeWeapon", c.aiUser);
    w->transform()->SetPosition(Vector3(x, 0, 0));
    RecordingHurtable* enemy = c.enemyZ > 0 ? Target(Vector3(x, 0, c.enemyZ + 0.5f), 1) : nullptr;
    RecordingHurtable* mate = c.friendZ > 0 ? Target(Vector3(x, 0, c.friendZ + 0.5f), 0) : nullptr;
    SeatedVehicle* car = c.carZ > 0 ? Car(c.carZ) : nullptr;
    // Car places the box at x = 0, so it has to be moved into this case's lane before the swing.
    if (car) car->transform()->SetPosition(Vector3(x, 0, c.carZ));
    const int markers = hud->markers;
    Swing(w);
    EXPECT_EQ(enemy ? enemy->hits.size() : 0u, c.enemyHits);
    EXPECT_EQ(mate ? mate->hits.size() : 0u, c.friendHits);
    if (car) {
      EXPECT_EQ(car->GetComponent<Rigidbody>()->velocity().z > 0.0f, c.carPushed);
    }
    // The hit marker shows for the player's hits only.
    EXPECT_EQ(hud->markers - markers, !c.aiUser && (c.enemyHits + c.friendHits) > 0 ? 1 : 0);
    // Melee sets no damage fields, so 55, 150 and a force of 100 along the swing are the weapon's
    // own defaults. A change to those defaults has to be made here too.
    if (enemy && !enemy->hits.empty()) {
      const Hit& h = enemy->hits[0];
      EXPECT_EQ(h.source, user);
      EXPECT_FLOAT_EQ(h.health, 55.0f);
      EXPECT_FLOAT_EQ(h.balance, 150.0f);
      EXPECT_FALSE(h.splash || h.piercing || h.scripted || h.explosion);
      EXPECT_NEAR(h.force.z, 100.0f, 1e-3f);
    }
    x += 20.0f;
  }
}

TEST_F(MeleeTest, OwnHitZonesAreNeverStruckAndComeBackOnlyWhenTheyWereOn) {
  MeleeWeapon* w = Melee<MeleeWeapon>("MeleeWeapon", false);
  // This zone spans z = 0.4 to 0.8, between the weapon and the enemy at 2.0, so a swing that did
  // not leave it out would meet it first.
  BoxCollider* own = StaticBoxCollider(Vector3(0, 0, 0.6f), Vector3(1, 2, 0.4f), Hitbox::LAYER, "own zone");
  own->gameObject()->AddComponent<Hitbox>()->parent = user;
  // The zone is tied to the user twice, by its Hitbox parent and by this list of colliders.
  user->hitboxColliders.emplace_back(own);
  RecordingHurtable* enemy = Target(Vector3(0, 0, 2.0f), 1);
  Swing(w);
  EXPECT_EQ(enemy->hits.size(), 1u);
  EXPECT_TRUE(own->enabled());
  // Zones that were off before the swing stay off after it.
  own->SetEnabled(false);
  // With the ten steps inside Swing this makes 0.8 s since the last blow, so the cooldown is over.
  Step(30);
  Swing(w);
  EXPECT_EQ(enemy->hits.size(), 2u);
  EXPECT_FALSE(own->enabled());
}

TEST_F(MeleeTest, WrenchRepairsFriendlyAndEmptyVehiclesAndHurtsADrivenEnemy) {
  struct Case {
    const char* what;
    bool manned;
    int ownerTeam;
    float health, expected;
  };
  // One swing is worth 50 either way: 500 becomes 550 on a repair and 450 on a driven enemy. At
  // 1000 the vehicle is full and the repair adds nothing.
  const Case cases[] = {
      {"friendly, driven", true, 0, 500, 550},
      {"enemy, empty", false, 1, 500, 550},
      {"enemy, driven", true, 1, 500, 450},
      {"friendly at full health", true, 0, 1000, 1000},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wrench* w = Melee<Wrench>("Wrench", false, R"("repairHealth": 50)");
    w->transform()->SetPosition(Vector3(x, 0, 0));
    SeatedVehicle* car = Car(1.0f);
    car->transform()->SetPosition(Vector3(x, 0, 1.0f));
    // Without this block the vehicle has no seats at all, which is how the empty case is made. The
    // driver is built alike in all manned rows, so ownerTeam alone tells friend from enemy.
    if (c.manned) {
      // A driver in seat 0.
      auto* seat = GameObject::Create("driver seat")->AddComponent<Seat>();
      seat->occupant = GameObject::Create("driver")->AddComponent<Actor>();
      car->seats.emplace_back(seat);
    }
    car->ownerTeam = c.ownerTeam;
    car->health = c.health;
    const int flashes = hud->flashes;
    Swing(w);
    EXPECT_FLOAT_EQ(car->health, c.expected);
    // The player's repair swing flashes the bar even when nothing changed; a hurt enemy does not.
    const bool repairs = !(c.manned && c.ownerTeam != 0);
    EXPECT_EQ(hud->flashes - flashes, repairs ? 1 : 0);
    if (repairs) {
      EXPECT_FLOAT_EQ(hud->lastRatio, c.expected / 1000.0f);
    }
    x += 20.0f;
  }
  EXPECT_TRUE(Melee<Wrench>("Wrench", true)->CanRepair());
}

TEST_F(MeleeTest, SuperWrenchTurnsTheWholePropToGoldOnePhysicsStepLater) {
  SuperWrench* w = Melee<SuperWrench>("SuperWrench", false);
  auto gold = Material::Lit(Color(1, 0.8f, 0, 1));
  w->goldMaterial = gold;
  auto plain = Material::Lit(Color::white());
  // The body and collider sit on a child, while the renderers are on the root and on a second
  // child. Gold on all of them shows that the change goes up from the struck body to the root and
  // down again.
  auto prop = [&](float x, bool kinematic) {
    GameObject* root = GameObject::Create("prop");
    root->transform()->SetPosition(Vector3(x, 0, 1.0f));
    root->AddComponent<MeshRenderer>()->SetSharedMaterials({plain, plain});
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(root->transform(), false);
    part->transform()->SetLocalPosition(Vector3(0, 0, 0));
    part->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    auto* body = part->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(kinematic);
    GameObject* trim = GameObject::Create("trim");
    trim->transform()->SetParent(root->transform(), false);
    trim->AddComponent<MeshRenderer>()->SetSharedMaterials({plain});
    return root;
  };
  GameObject* loose = prop(0.0f, false);
  // SwingHit is called directly, without Fire, so the checks before Step see the state right after
  // the blow: the body already moves, but the material is still the plain one.
  w->SwingHit();
  Rigidbody* body = loose->GetComponentInChildren<Rigidbody>();
  EXPECT_GT(body->velocity().z, 0.0f);
  EXPECT_FLOAT_EQ(body->drag(), 0.2f);
  EXPECT_EQ(loose->GetComponent<MeshRenderer>()->sharedMaterials()[0], plain);
  Step(2);
  for (Renderer* r : loose->GetComponentsInChildren<Renderer>(true))
    for (const auto& m : r->sharedMaterials()) EXPECT_EQ(m, gold) << r->gameObject()->name();
  // Both material slots must survive; a single gold material in their place would leave the second
  // slot empty.
  EXPECT_EQ(loose->GetComponent<MeshRenderer>()->sharedMaterials().size(), 2u);

  // A kinematic body falls back to the ordinary swing, which leaves it as it is.
  w->transform()->SetPosition(Vector3(20, 0, 0));
  GameObject* fixed = prop(20.0f, true);
  w->SwingHit();
  // The same wait that was enough for the loose prop, so a plain material here means no change
  // rather than a late one.
  Step(2);
  EXPECT_EQ(fixed->GetComponent<MeshRenderer>()->sharedMaterials()[0], plain);
}

// Adds flat ground at height 0, on which whole soldiers from templates can stand.
class SoldierMeleeTest : public MeleeTest {
 protected:
  void SetUp() override {
    MeleeTest::SetUp();
    FlatGround(0.0f);
  }
  // A registered soldier of the template standing on the ground at (x, z).
  Actor* SoldierAt(const char* templateName, float x, float z) {
    Actor* a = SpawnSoldier(templateName, Vector3(x, 0, z));
    ActorManager::Register(a);
    Step(2);
    return a;
  }
};

TEST_F(SoldierMeleeTest, SwordSkewersOnlyWithinItsChargeBoxAndTossesWithTwoHundredDamage) {
  VornSword* sword = Melee<VornSword>("VornSword", false);
  struct Case {
    const char* what;
    float x, z;
    bool fallen;
    bool struck;
  };
  // The rows stay clear of the box's exact edges: 1.5 ahead is inside, while 0.2, 2.6 and 0.6 to
  // the side are outside. The last row repeats the accepted place, so only the fall can rule the
  // soldier out.
  const Case cases[] = {
      {"ahead", 0, 1.5f, false, true},          {"too far", 0, 2.6f, false, false},
      {"too close", 0, 0.2f, false, false},     {"to the side", 0.6f, 1.5f, false, false},
      {"fallen over", 0, 1.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Actor* enemy = SoldierAt("Soldier Vorn", c.x, c.z);
    // The blade at the height of the soldier's centre.
    sword->transform()->SetPosition(Vector3(0, enemy->CenterPosition().y, 0));
    enemy->fallenOver = c.fallen;
    EXPECT_EQ(sword->FindChargeTarget() == enemy, c.struck);
    // Moved far away, so the next case cannot find this soldier in the charge box.
    enemy->SetPositionAndRotation(Vector3(100, 0, 100), Quaternion::identity());
    enemy->fallenOver = false;
    Step(1);
  }

  // The sword still has the height set for the last case, which fits this soldier because it comes
  // from the same template.
  Actor* enemy = SoldierAt("Soldier Vorn", 0, 1.5f);
  ASSERT_EQ(sword->FindChargeTarget(), enemy);
  sword->Skewer(enemy);
  EXPECT_TRUE(enemy->isDeactivated);
  EXPECT_FLOAT_EQ(sword->sprintBobMultiplier, 0.15f);
  // Read after the skewering, so the 200 below is the damage of the toss alone. Holstering is what
  // lets the victim go: it is active again and the wielder's bob returns from 0.15 to 1.
  const float health = enemy->health;
  sword->Holster();
  EXPECT_FALSE(sword->skeweredActor);
  EXPECT_FALSE(enemy->isDeactivated);
  EXPECT_FLOAT_EQ(health - enemy->health, 200.0f);
  EXPECT_FLOAT_EQ(sword->sprintBobMultiplier, 1.0f);
}

TEST_F(SoldierMeleeTest, AirHornBlastsEverySoldierInItsConeThatNoWallHides) {
  // With no balance damage the blast is judged by lost health alone. dotFov is compared with the
  // cosine of the angle off the horn's axis.
  Airhorn* horn = Melee<Airhorn>("Airhorn", false, R"("range": 8, "damage": 10, "balanceDamage": 0, "dotFov": 0.7)");
  struct Case {
    const char* what;
    const char* soldier;
    float x, z;
    bool blasted;
  };
  // The soldier at (1, 6) has a cosine of 6 / 6.08 = 0.99 and is inside the 0.7 limit; the one at
  // (5, 2) has 2 / 5.39 = 0.37 and is outside. The one behind the wall is 6.2 away with 0.97, so
  // only the wall can save him.
  const Case cases[] = {
      {"enemy ahead", "Soldier Vorn", 0, 5, true},
      {"teammate ahead", "Soldier Eagle", 1, 6, true},
      {"outside the cone", "Soldier Vorn", 5, 2, false},
      {"behind a wall", "Soldier Vorn", -1.5f, 6, false},
      {"beyond range", "Soldier Vorn", 0, 12, false},
  };
  // All five soldiers stand there for one blast, so their health is noted first. The entries keep
  // the order of the table, because the last loop pairs them by index.
  std::vector<std::pair<Actor*, float>> soldiers;
  for (const Case& c : cases) {
    Actor* a = SoldierAt(c.soldier, c.x, c.z);
    soldiers.emplace_back(a, a->health);
  }
  const float y = soldiers[0].first->CenterPosition().y;
  horn->transform()->SetPosition(Vector3(0, y, 0));
  // The wall covers x from -2 to -1 around z = 4. The line from the horn to the soldier at (-1.5,
  // 6) passes x = -1 at z = 4, so it only clips the wall's edge; moving either one can change the
  // case.
  StaticBoxCollider(Vector3(-1.5f, y, 4), Vector3(1, 4, 0.3f), 0, "wall");
  horn->SwingHit();
  for (size_t i = 0; i < soldiers.size(); ++i)
    EXPECT_EQ(soldiers[i].first->health < soldiers[i].second, cases[i].blasted) << cases[i].what;
}

}  // namespace
}  // namespace fp::test
