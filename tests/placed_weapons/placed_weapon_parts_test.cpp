// The parts placed on the catalogue's weapons, used by the player in the island match: the
// launcher's loaded warhead leaves with the shot and is back when the reload is done, the sniper
// scope's reticle shows exactly while the rifle is aimed, the squad leader kit (a gear item the
// bots never take) opens the strategy screen and reads the range while aimed, and a planted
// charge keeps to its fuze.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/squad_leader_kit.h"
#include "ai/strategy_ui.h"
#include "core/game_manager.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "placed_fixture.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/timed_detonation.h"
#include "weapons/hide_on_fire.h"
#include "weapons/activate_when_aiming_weapon.h"

namespace fp::test {
namespace {

class PlacedWeaponPartsTest : public PlacedPartsTest {};

TEST_F(PlacedWeaponPartsTest, TheLaunchersWarheadLeavesWithTheShotAndTheScopeShowsWhileAiming) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;

  Weapon* launcher = Draw(actor, "Catalogue Rpg", 3);
  ASSERT_NE(launcher, nullptr);
  HideOnFire* tip = launcher->GetComponentInChildren<HideOnFire>(true);
  ASSERT_NE(tip, nullptr) << "the launcher shows its loaded warhead";
  EXPECT_FLOAT_EQ(tip->hideTime, launcher->configuration.reloadTime);
  Renderer* warhead = tip->GetComponent<Renderer>();
  ASSERT_NE(warhead, nullptr);
  EXPECT_TRUE(warhead->enabled());
  InputSimulator::PressMouseButton(0);
  Frames(1);
  InputSimulator::ReleaseMouseButton(0);
  EXPECT_EQ(launcher->ammo, 0) << "fired";
  EXPECT_FALSE(warhead->enabled()) << "the warhead left with the shot";
  // Hidden for hideTime (3 s), then back.
  const int hidden = static_cast<int>(std::lround(tip->hideTime / STEP));
  Frames(hidden - 10);
  EXPECT_FALSE(warhead->enabled());
  Frames(20);
  EXPECT_TRUE(warhead->enabled());

  Weapon* rifle = Draw(actor, "Catalogue Awp", 0);
  ASSERT_NE(rifle, nullptr);
  ActivateWhenAimingWeapon* scope = rifle->GetComponentInChildren<ActivateWhenAimingWeapon>(true);
  ASSERT_NE(scope, nullptr) << "the sniper rifle's scope has a reticle";
  ASSERT_NE(scope->objectToActivate.get(), nullptr);
  GameObject* reticle = scope->objectToActivate.get();
  EXPECT_FALSE(reticle->activeSelf()) << "not aimed";
  InputSimulator::PressMouseButton(1);
  Frames(30);
  ASSERT_TRUE(actor->aiming);
  EXPECT_TRUE(reticle->activeSelf()) << "aimed";
  InputSimulator::ReleaseMouseButton(1);
  Frames(30);
  EXPECT_FALSE(reticle->activeSelf());
}

TEST_F(PlacedWeaponPartsTest, TheSquadLeaderKitOpensTheStrategyScreenAndReadsTheRange) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  auto entry = EntryOfTemplate("Squad Leader Kit");
  ASSERT_TRUE(entry) << "the catalogue lists the kit";
  EXPECT_EQ(entry->slot, WeaponSlot::Gear);
  EXPECT_FALSE(entry->usableByAi) << "it works the player's strategy screen";
  Weapon* w = Draw(actor, "Squad Leader Kit", 2);
  auto* kit = dynamic_cast<SquadLeaderKit*>(w);
  ASSERT_NE(kit, nullptr);
  ASSERT_TRUE(kit->rangeCanvas && kit->rangeText);
  EXPECT_FALSE(kit->rangeCanvas->enabled()) << "no read-out until aimed";

  // Aimed at the ground 20 m ahead: the read-out shows the whole metres to it.
  Camera* main = GameManager::GetMainCamera();
  ASSERT_NE(main, nullptr);
  const Vector3 eye = main->transform()->position();
  Vector3 ahead = player->FacingDirection();
  ahead.y = 0;
  const Vector3 spot = eye + ahead.normalized() * 20.0f - Vector3(0, eye.y - GroundBelow(eye + ahead.normalized() * 20.0f), 0);
  InputSimulator::PressMouseButton(1);
  for (int i = 0; i < 90; ++i) {
    AimWithTheMouseAt(player, spot);
    Frames(1);
  }
  ASSERT_TRUE(actor->aiming);
  EXPECT_TRUE(kit->rangeCanvas->enabled());
  RaycastHit hit;
  const Transform* view = main->transform();
  ASSERT_TRUE(Physics::Raycast(view->position(), view->forward(), hit, 1000.0f, 1));
  EXPECT_NEAR(std::stoi(kit->rangeText->text()), hit.distance, 1.5f) << "refreshed every 0.3 s";
  EXPECT_EQ(kit->rangeText->text(), std::to_string(kit->range));
  InputSimulator::ReleaseMouseButton(1);
  Frames(5);
  EXPECT_FALSE(kit->rangeCanvas->enabled());

  // Fired, it opens the strategy screen; putting it away closes it.
  ASSERT_FALSE(StrategyUi::IsOpen());
  InputSimulator::PressMouseButton(0);
  Frames(1);
  InputSimulator::ReleaseMouseButton(0);
  Frames(1);
  EXPECT_TRUE(StrategyUi::IsOpen());
  actor->SwitchWeapon(0);
  Frames(5);
  EXPECT_FALSE(StrategyUi::IsOpen());
}

// The sabotage mode plants its charge with a 30 s fuze (TimedDetonation, as the mode adds it):
// the charge of the mode's template goes off when the fuze runs out, not before, and its blast
// hurts the bot standing beside it.
TEST_F(PlacedWeaponPartsTest, ThePlantedChargeGoesOffWhenItsFuzeRunsOut) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  Vector3 at = actor->Position() + actor->transform()->right() * 25.0f;
  at.y = GroundBelow(at);
  GameObject* prefab = TemplateLibrary::Find("Raid C4 Charge");
  ASSERT_NE(prefab, nullptr);
  GameObject* go = Instantiate(prefab, at + Vector3(0, 0.3f, 0), Quaternion::identity());
  auto* charge = go->GetComponent<RemoteDetonatedProjectile>();
  ASSERT_NE(charge, nullptr);
  TimedDetonation* fuze = go->AddComponent<TimedDetonation>();
  fuze->delay = 30.0f;
  fuze->charge = charge;
  charge->source = actor;
  charge->velocity = Vector3::down();
  charge->StartTravelling();
  Frames(static_cast<int>(29.5f / STEP));
  EXPECT_FALSE(charge->isDetonated) << "29.5 s of a 30 s fuze";
  // The bot is chosen only now: in the half minute of the fuze the match goes on, and a bot
  // chosen before it may have died or taken a seat by now.
  Actor* bot = nullptr;
  for (Actor* a : ActorManager::AliveActors())
    if (a != actor && !a->seat && !a->dead) bot = a;
  ASSERT_NE(bot, nullptr);
  Vector3 beside = charge->transform()->position() + Vector3(2.0f, 0, 0);
  beside.y = GroundBelow(beside);
  HoldStill(bot, beside);
  bot->isInvulnerable = false;
  Frames(2);
  const float health = bot->health;
  for (int i = 0; i < static_cast<int>(1.0f / STEP) && !charge->isDetonated; ++i) {
    HoldStill(bot, beside);
    Frames(1);
  }
  Frames(2);
  EXPECT_TRUE(charge->isDetonated) << "the fuze ran out";
  EXPECT_EQ(go->GetComponent<TimedDetonation>(), nullptr) << "the fuze removes itself";
  EXPECT_TRUE(bot->dead || bot->health < health) << "the blast hurts the bot 2 m away";
}

}  // namespace
}  // namespace fp::test
