// The island's pickups in the program's own match: the sniper rifle lying at the lighthouse goes
// into the player's primary slot (drawn, with twice its spare magazines) once the player walks
// over it, and the music tape in the cove behind the red base, once come to rest, is collected by
// walking over it: it unlocks the menu's music and tells the player so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/actor.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/text.h"
#include "frontend/overlay_ui.h"
#include "island_play_fixture.h"
#include "player/fps_actor_controller.h"
#include "support/frame_thread_paths.h"
#include "weapons/laser_sight.h"
#include "weapons/projectile.h"
#include "weapons/rangefinder.h"
#include "weapons/tape_pickup.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_pickup.h"

namespace fp {
namespace {

template <class T>
T* Named(const std::string& name) {
  for (T* c : FindObjectsOfType<T>())
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

class MapPickupsTest : public IslandPlayTest {};

TEST_F(MapPickupsTest, TheLighthouseRifleAndTheCovesTapeAreThePlayersForTheWalkingOver) {
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;

  WeaponPickup* rifle = Named<WeaponPickup>("Sniper rifle pickup");
  ASSERT_NE(rifle, nullptr) << "the island has a weapon pickup at the lighthouse";
  ASSERT_TRUE(rifle->entry);
  ASSERT_TRUE(rifle->entry->prefab);
  EXPECT_GT(rifle->modelParent->childCount(), 0) << "it shows the rifle's model";
  EXPECT_EQ(rifle->modelParent->GetComponentInChildren<Weapon>(true), nullptr) << "a model, not a weapon";
  const Weapon* before = actor->weapons[0].get();
  // 1.5 m away it stays; on it, the rifle is the player's.
  const Vector3 at = rifle->transform()->position();
  Vector3 near = at + Vector3(1.5f, 0, 0);
  near.y = GroundBelow(near) + 0.05f;
  player->SetPositionAndRotation(near, Quaternion::identity());
  Frames(5);
  EXPECT_TRUE(rifle->gameObject()->activeSelf());
  player->SetPositionAndRotation(Vector3(at.x, GroundBelow(at) + 0.05f, at.z), Quaternion::identity());
  Frames(3);
  EXPECT_FALSE(rifle->gameObject()->activeSelf()) << "taken, the pickup is gone";
  Weapon* taken = actor->weapons[0].get();
  ASSERT_NE(taken, nullptr);
  EXPECT_NE(taken, before);
  EXPECT_EQ(taken->gameObject()->name(), rifle->entry->name) << "the catalogue's sniper rifle";
  EXPECT_EQ(taken->configuration.ammo, 5);
  EXPECT_EQ(actor->activeWeapon.get(), taken) << "drawn at once";
  // The rifle's 5-round magazine and 25 spare: twice the spare, whole magazines.
  EXPECT_EQ(taken->configuration.spareAmmo, 50);

  // The rifle's scope carries a rangefinder: "-" towards the empty sky, whole metres to the
  // ground it looks at.
  Rangefinder* range = taken->GetComponentInChildren<Rangefinder>(true);
  ASSERT_NE(range, nullptr) << "the sniper rifle's scope has a rangefinder";
  ASSERT_TRUE(range->rangeText);
  const Vector3 eye = player->fpCamera->transform()->position();
  const Vector3 ahead = Vector3(player->FacingDirection().x, 0, player->FacingDirection().z).normalized();
  for (int i = 0; i < 90; ++i) {
    AimWithTheMouseAt(player, eye + ahead * 100.0f + Vector3(0, 400, 0));
    Frames(1);
  }
  EXPECT_EQ(range->rangeText->text(), "-") << "nothing within 1000 m up there";
  const Vector3 spot = eye + ahead * 12.0f + Vector3(0, -eye.y + GroundBelow(eye + ahead * 12.0f), 0);
  for (int i = 0; i < 90; ++i) {
    AimWithTheMouseAt(player, spot);
    Frames(1);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(range->transform()->position(), range->transform()->forward(), hit, 1000.0f,
                               Projectile::HIT_MASK));
  EXPECT_GT(hit.distance, 6.0f);
  EXPECT_LT(hit.distance, 20.0f);
  EXPECT_EQ(range->rangeText->text(), std::to_string(static_cast<int>(hit.distance)));

  // A laser-sighted gun: its beam reaches out while the soldier is ready, with the dot where it
  // meets the ground; sprinting switches it off.
  std::shared_ptr<WeaponManager::WeaponEntry> mp5;
  for (const auto& e : WeaponManager::allWeapons)
    if (e && e->name == "Mp5冲锋枪") mp5 = e;
  ASSERT_TRUE(mp5);
  Weapon* laserGun = actor->EquipNewWeaponEntry(mp5, 0, true);
  ASSERT_NE(laserGun, nullptr);
  LaserSight* laser = laserGun->GetComponentInChildren<LaserSight>(true);
  ASSERT_NE(laser, nullptr) << "the catalogue's MP5 carries a laser sight";
  for (int i = 0; i < 90; ++i) {
    AimWithTheMouseAt(player, spot);
    Frames(1);
  }
  ASSERT_TRUE(laser->beamTransform && laser->dotObject);
  const float beam = laser->beamTransform->localScale().z;
  EXPECT_GT(beam, 0.0f);
  EXPECT_LE(beam, laser->maxBeamLength);
  EXPECT_TRUE(laser->dotObject->activeSelf()) << "the dot on the ground ahead";
  RaycastHit dotHit;
  ASSERT_TRUE(Physics::Raycast(laser->transform()->position(), laser->transform()->forward(), dotHit,
                               LaserSight::RAY_LENGTH, LaserSight::HIT_MASK));
  EXPECT_LT(Vector3::Distance(laser->dotObject->transform()->position(), dotHit.point), 0.05f) << "where the ray meets";
  EXPECT_NEAR(beam, std::min(laser->maxBeamLength, dotHit.distance), 0.05f);
  EXPECT_LT(Vector3::Distance(dotHit.point, spot), 5.0f) << "about where the soldier looks";
  InputSimulator::PressKey(KeyCode::W);
  InputSimulator::PressKey(KeyCode::LeftShift);
  Frames(30);
  EXPECT_FLOAT_EQ(laser->beamTransform->localScale().z, 0.0f) << "no beam while sprinting";
  EXPECT_FALSE(laser->dotObject->activeSelf());
  InputSimulator::ReleaseKey(KeyCode::LeftShift);
  InputSimulator::ReleaseKey(KeyCode::W);

  // The tape: it has come to rest on the ground long since.
  TapePickup* tape = Named<TapePickup>("Music Tape");
  ASSERT_NE(tape, nullptr) << "the island hides a music tape";
  EXPECT_FALSE(tape->moving);
  const Vector3 t = tape->transform()->position();
  EXPECT_NEAR(t.y, GroundBelow(t), 0.2f) << "resting on the ground";
  PlayerPrefs::DeleteKey(TapePickup::UNLOCKED_MUSIC_KEY);
  Ref<TapePickup> alive(tape);
  player->SetPositionAndRotation(Vector3(t.x, GroundBelow(t) + 0.05f, t.z), Quaternion::identity());
  Frames(3);
  EXPECT_FALSE(alive) << "collected";
  EXPECT_EQ(PlayerPrefs::GetInt(TapePickup::UNLOCKED_MUSIC_KEY, 0), 1) << "the menu's music is unlocked";
  OverlayUi* overlay = OverlayUi::instance.get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsShowing());
  ASSERT_TRUE(overlay->overlayText);
  EXPECT_EQ(overlay->overlayText->text(), "FOUND A TAPE!");
}

}  // namespace
}  // namespace fp
