// The catalogue's ammunition box in the program's own match on the island: the player draws it,
// throws it with the fire button, and the box on the ground refills the spare ammunition of the
// living soldiers within 6 m of it 3 s after it was thrown, and every 3 s after that; a soldier
// further away gets nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/object/transform.h"
#include "engine/scene/find_objects.h"
#include "island_play_fixture.h"
#include "player/fps_actor_controller.h"
#include "support/frame_thread_paths.h"
#include "weapons/ammobox.h"
#include "weapons/throwable_weapon.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

class MapAmmoBoxTest : public IslandPlayTest {};

TEST_F(MapAmmoBoxTest, TheThrownAmmunitionBoxRefillsTheLivingAroundItEveryThreeSeconds) {
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  Actor* far = nullptr;
  for (Actor* a : ActorManager::AliveActors())
    if (a != actor && !a->seat) far = a;
  ASSERT_NE(far, nullptr);
  far->isInvulnerable = true;

  std::shared_ptr<WeaponManager::WeaponEntry> boxEntry;
  for (const auto& e : WeaponManager::allWeapons)
    if (e && e->name == "弹药箱") boxEntry = e;
  ASSERT_TRUE(boxEntry) << "the catalogue lists the ammunition box";
  EXPECT_EQ(boxEntry->type, LoadoutType::ResupplyAmmo);
  Weapon* rifle = actor->weapons[0].get();
  ASSERT_NE(rifle, nullptr);
  ASSERT_GT(rifle->configuration.spareAmmo, 2);
  Weapon* bag = actor->EquipNewWeaponEntry(boxEntry, 2, true);
  ASSERT_NE(bag, nullptr);
  EXPECT_NE(dynamic_cast<ThrowableWeapon*>(bag), nullptr) << "the box is thrown";
  EXPECT_EQ(bag->configuration.ammo, 1);
  EXPECT_TRUE(actor->hasAmmoBox);
  EXPECT_EQ(actor->ammoBoxSlot, 2);
  Frames(60);  // drawn

  // Throw it at the ground a few metres ahead.
  const Vector3 eye = player->fpCamera->transform()->position();
  const Vector3 ahead = Vector3(player->FacingDirection().x, 0, player->FacingDirection().z).normalized();
  Vector3 spot = eye + ahead * 3.0f;
  spot.y = GroundBelow(spot);
  for (int i = 0; i < 60; ++i) {
    AimWithTheMouseAt(player, spot);
    Frames(1);
  }
  EXPECT_TRUE(FindObjectsOfType<Ammobox>().empty());
  InputSimulator::PressMouseButton(0);
  Ammobox* box = nullptr;
  for (int i = 0; i < 120 && !box; ++i) {
    Frames(1);
    for (Ammobox* b : FindObjectsOfType<Ammobox>()) box = b;
  }
  InputSimulator::ReleaseMouseButton(0);
  ASSERT_NE(box, nullptr) << "the fire button throws an ammunition box";
  EXPECT_EQ(bag->ammo + bag->spareAmmo, 2) << "one of the three boxes left the hand";
  Ref<Ammobox> alive(box);

  // From now on: the player's rifle is out of spare ammunition, and another soldier out of spare,
  // kept 20 m from the box.
  rifle->spareAmmo = 0;
  Weapon* farWeapon = nullptr;
  for (const Ref<Weapon>& w : far->weapons)
    if (w && w->configuration.spareAmmo > 0 && !farWeapon) farWeapon = w.get();
  ASSERT_NE(farWeapon, nullptr);
  farWeapon->spareAmmo = 0;
  auto keepFar = [&] {
    Vector3 p = box->transform()->position() + Vector3(20, 0, 0);
    p.y = GroundBelow(p) + 0.05f;
    far->transform()->SetPosition(p);
  };
  // 2.8 s after the throw: nothing yet.
  for (int i = 0; i < 168; ++i) {
    keepFar();
    Frames(1);
  }
  ASSERT_TRUE(alive);
  EXPECT_LT(Vector3::Distance(box->transform()->position(), actor->Position()), Ammobox::RESUPPLY_RANGE)
      << "the box lies by the player";
  EXPECT_EQ(rifle->spareAmmo, 0);
  // At 3 s: one refill of the rifle's resupply number.
  for (int i = 0; i < 18; ++i) {
    keepFar();
    Frames(1);
  }
  EXPECT_EQ(rifle->spareAmmo, rifle->configuration.resupplyNumber);
  EXPECT_GT(Vector3::Distance(box->transform()->position(), far->Position()), Ammobox::RESUPPLY_RANGE);
  EXPECT_EQ(farWeapon->spareAmmo, 0) << "20 m from the box";
  // And again 3 s later.
  for (int i = 0; i < 180; ++i) {
    keepFar();
    Frames(1);
  }
  EXPECT_EQ(rifle->spareAmmo, std::min(rifle->configuration.spareAmmo, 2 * rifle->configuration.resupplyNumber));
  EXPECT_EQ(farWeapon->spareAmmo, 0);
}

}  // namespace
}  // namespace fp
