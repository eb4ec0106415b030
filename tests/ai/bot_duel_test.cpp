// End to end with the built-in soldiers and rifle: two bots of opposite sides 40 m apart in the
// open see each other, turn to face each other, and one shoots the other dead.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "scripting/vornscript_manager.h"
#include "support/soldier_fixture.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

class BotDuelTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    GameObject::Create("Pools")->AddComponent<ProjectilePoolManager>();
    GameObject::Create("Registry")->AddComponent<ActorManager>()->StartGame();
  }
  // A registered bot of the template, spawned facing along the yaw, holding the rifle in slot 0.
  Actor* ArmedBot(const std::string& templateName, const Vector3& at, float yaw) {
    Actor* a = Create(templateName, at);
    ActorManager::Register(a);
    a->SpawnAt(at, Quaternion::Euler(0, yaw, 0));
    GameObject* go = Instantiate(TemplateLibrary::Find("Automatic Rifle"));
    go->transform()->SetParent(a->transform(), false);
    go->transform()->SetLocalPosition(Vector3(0.25f, 1.4f, 0.3f));
    Weapon* w = go->GetComponent<Weapon>();
    w->configuration.spareAmmo = -2;  // the duel is settled by aim, not by who runs dry first
    w->Equip(a);
    a->weapons[0] = w;
    a->activeWeapon = w;
    w->Unholster();
    return a;
  }
};

TEST_F(BotDuelTest, TwoBotsFortyMetresApartSeeTurnAndOneKillsTheOther) {
  FlatGround();
  // Each starts 30 degrees off the line to the other: inside the field of view, not on target.
  Actor* blue = ArmedBot("Soldier Eagle", Vector3(0, 0, -20), 30.0f);
  Actor* red = ArmedBot("Soldier Vorn", Vector3(0, 0, 20), 150.0f);
  ASSERT_NE(blue->team, red->team);
  ASSERT_TRUE(blue->aiControlled && red->aiControlled);
  auto* blueBot = static_cast<AiActorController*>(blue->controller.get());
  auto* redBot = static_cast<AiActorController*>(red->controller.get());
  Actor* killer = nullptr;
  VornscriptManager::events().onActorDied.AddListener([&](Actor* dead, Actor* by, bool) {
    if (dead == blue || dead == red) killer = by;
  });
  bool sawEachOther = false, turned = false;
  for (int frame = 0; frame < 6000 && !blue->dead && !red->dead; ++frame) {
    Step();
    if (blueBot->GetTarget() == red && redBot->GetTarget() == blue) sawEachOther = true;
    const Vector3 line = (red->Position() - blue->Position()).normalized();
    if (Vector3::Dot(blueBot->FacingDirection().normalized(), line) > 0.99f) turned = true;
  }
  EXPECT_TRUE(sawEachOther);
  EXPECT_TRUE(turned);
  ASSERT_TRUE(blue->dead != red->dead) << "one of them is dead, the other alive";
  EXPECT_EQ(killer, blue->dead ? red : blue) << "killed by the other bot's shots";
}

}  // namespace
}  // namespace fp::test
