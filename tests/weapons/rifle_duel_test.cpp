// End to end with the built-in content: a bot holding the automatic rifle shoots a soldier of the
// other side 30 m away until it dies, emptying and reloading its magazine on the way; the kill is
// credited to the shooter. Also: every built-in weapon fires its own projectile kind.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "scripting/vornscript_manager.h"
#include "support/soldier_fixture.h"
#include "weapons/exploding_projectile.h"
#include "weapons/projectile.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

class RifleDuelTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    GameObject::Create("Pools")->AddComponent<ProjectilePoolManager>();
    GameObject::Create("Registry")->AddComponent<ActorManager>();
  }
  // The named weapon drawn by the actor, held at its chest.
  Weapon* Arm(Actor* actor, const std::string& name) {
    GameObject* go = Instantiate(TemplateLibrary::Find(name));
    go->transform()->SetParent(actor->transform(), false);
    go->transform()->SetLocalPosition(Vector3(0.25f, 1.4f, 0.3f));
    Weapon* w = go->GetComponent<Weapon>();
    w->Equip(actor);
    actor->activeWeapon = w;
    w->Unholster();
    return w;
  }
};

TEST_F(RifleDuelTest, RifleKillsASoldierThirtyMetresAwayThroughAReload) {
  FlatGround();
  Actor* shooter = SpawnSoldier("Soldier Eagle", Vector3(0, 0, 0));
  Actor* victim = SpawnSoldier("Soldier Vorn", Vector3(0, 0, 30), 180.0f);
  ASSERT_NE(shooter->team, victim->team);
  Weapon* rifle = Arm(shooter, "Automatic Rifle");
  Step(60);
  ASSERT_TRUE(rifle->unholstered);
  rifle->ammo = 6;  // a magazine already partly fired: it runs dry before the kill
  const int spareBefore = rifle->spareAmmo;

  Actor* credited = nullptr;
  VornscriptManager::events().onActorDied.AddListener([&](Actor* dead, Actor* killer, bool) {
    if (dead == victim) credited = killer;
  });
  bool emptied = false, reloaded = false;
  for (int frame = 0; frame < 1500 && !victim->dead; ++frame) {
    // Knocked over, the body lies where its ragdoll's hips are.
    const Vector3 target = victim->fallenOver && victim->hipRigidbody ? victim->hipRigidbody->transform()->position()
                                                                      : victim->CenterPosition();
    const Vector3 aim = target - rifle->CurrentMuzzle()->position();
    rifle->Fire(aim.normalized(), false);
    if (rifle->ammo == 0) emptied = true;
    if (emptied && rifle->ammo > 0) reloaded = true;
    Step();
  }
  EXPECT_TRUE(victim->dead);
  EXPECT_TRUE(emptied);
  EXPECT_TRUE(reloaded);
  EXPECT_LT(rifle->spareAmmo, spareBefore);
  EXPECT_EQ(credited, shooter);
  EXPECT_FALSE(shooter->dead);
}

TEST_F(RifleDuelTest, EachBuiltInWeaponFiresItsProjectileKind) {
  struct Case {
    const char* weapon;
    const char* projectile;
    bool ballistic, exploding;
    int perShot;
  };
  const Case cases[] = {
      {"Automatic Rifle", "Rifle Bullet", true, false, 1}, {"Pistol", "Pistol Bullet", false, false, 1},
      {"Sniper Rifle", "Sniper Bullet", true, false, 1},   {"Shotgun", "Shotgun Pellet", false, false, 8},
      {"Rocket Launcher", "Rocket", true, true, 1},
  };
  FlatGround();
  Actor* user = SpawnSoldier("Soldier Eagle", Vector3(0, 0, 0));
  float x = 0.0f;
  for (const Case& c : cases) {
    Weapon* w = Arm(user, c.weapon);
    w->transform()->SetPosition(Vector3(x += 20.0f, 30, 0));
    Step(80);
    ASSERT_TRUE(w->unholstered) << c.weapon;
    std::vector<Projectile*> fired;
    w->onSpawnProjectiles.AddListener([&](const std::vector<Projectile*>& ps) { fired = ps; });
    w->Fire(Vector3::up(), false);
    ASSERT_EQ(static_cast<int>(fired.size()), c.perShot) << c.weapon;
    EXPECT_EQ(fired[0]->prefabInstanceId, TemplateLibrary::Find(c.projectile)->GetInstanceID()) << c.weapon;
    EXPECT_EQ(fired[0]->ballistSimulation, c.ballistic) << c.weapon;
    EXPECT_EQ(dynamic_cast<ExplodingProjectile*>(fired[0]) != nullptr, c.exploding) << c.weapon;
    EXPECT_EQ(w->ammo, w->configuration.ammo - 1) << c.weapon;
    w->Holster();
  }
}

}  // namespace
}  // namespace fp::test
