// The island's two secrets in the program's own match: walking into the box behind the lighthouse
// unlocks the secret sword (stored once in the preferences) and puts it into the player's hands;
// walking into the box past the cove adds the hidden railgun to the catalogue, listed from then on,
// and puts it into the player's hands. Each tells the player in its own colour and is gone after.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/actor.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/text.h"
#include "frontend/overlay_ui.h"
#include "island_play_fixture.h"
#include "player/fps_actor_controller.h"
#include "support/frame_thread_paths.h"
#include "weapons/hidden_weapon_pickup.h"
#include "weapons/secret_weapon_trigger.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

std::shared_ptr<WeaponManager::WeaponEntry> Listed(const std::string& name) {
  for (const auto& e : WeaponManager::allWeapons)
    if (e && e->name == name) return e;
  return nullptr;
}

template <class T>
T* OnlyOne() {
  auto all = FindObjectsOfType<T>(true);
  return all.size() == 1 ? all[0] : nullptr;
}

class MapSecretsTest : public IslandPlayTest {
 protected:
  // The player stands in the box's middle and a few frames run.
  void WalkInto(FpsActorController* player, MonoBehaviour* trigger) {
    const Vector3 at = trigger->transform()->parent()->position();
    player->SetPositionAndRotation(Vector3(at.x, GroundBelow(at) + 0.05f, at.z), Quaternion::identity());
    Frames(5);
  }
  static std::string Overlay() {
    OverlayUi* overlay = OverlayUi::instance.get();
    return overlay && overlay->IsShowing() && overlay->overlayText ? overlay->overlayText->text() : std::string();
  }
};

TEST_F(MapSecretsTest, TheSwordBehindTheLighthouseAndTheRailgunPastTheCoveAreThePlayersForTheFinding) {
  PlayerPrefs::DeleteKey(WeaponManager::SWORD_UNLOCK_KEY);
  PlayerPrefs::DeleteKey(WeaponManager::RAILGUN_UNLOCK_KEY);
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;

  SecretWeaponTrigger* sword = OnlyOne<SecretWeaponTrigger>();
  ASSERT_NE(sword, nullptr) << "the island has one secret weapon trigger";
  EXPECT_EQ(sword->transform()->parent()->gameObject()->name(), "Secret sword");
  EXPECT_EQ(sword->weaponName, "制裁之剑");
  EXPECT_FALSE(Listed("制裁之剑")) << "locked until found";
  EXPECT_TRUE(sword->gameObject()->activeInHierarchy());
  WalkInto(player, sword);
  EXPECT_FALSE(sword->gameObject()->activeSelf()) << "found once";
  EXPECT_EQ(PlayerPrefs::GetInt(WeaponManager::SWORD_UNLOCK_KEY, 0), 1) << "the unlock is stored";
  ASSERT_TRUE(Listed("制裁之剑")) << "the catalogue lists the sword from now on";
  EXPECT_EQ(Overlay(), "YOU FOUND THE <color=#ff2222ff>制裁之剑</color>");
  ASSERT_NE(actor->weapons[0].get(), nullptr);
  EXPECT_EQ(actor->weapons[0]->gameObject()->name(), "制裁之剑");
  EXPECT_EQ(actor->activeWeapon.get(), actor->weapons[0].get()) << "drawn at once";

  HiddenWeaponPickup* railgun = OnlyOne<HiddenWeaponPickup>();
  ASSERT_NE(railgun, nullptr) << "the island hides one weapon";
  EXPECT_EQ(railgun->transform()->parent()->gameObject()->name(), "Hidden railgun");
  ASSERT_TRUE(railgun->entry);
  EXPECT_TRUE(railgun->gameObject()->activeInHierarchy()) << "the railgun is not listed yet";
  EXPECT_FALSE(Listed("电磁激光加特林"));
  WalkInto(player, railgun);
  EXPECT_FALSE(railgun->gameObject()->activeSelf()) << "found once";
  const auto listed = Listed("电磁激光加特林");
  ASSERT_TRUE(listed) << "added to the catalogue";
  EXPECT_FALSE(listed->hidden) << "the loadout screens list it";
  EXPECT_EQ(Overlay(), "YOU FOUND THE <color=#2299ffff>电磁激光加特林</color>");
  ASSERT_NE(actor->weapons[0].get(), nullptr);
  EXPECT_EQ(actor->weapons[0]->gameObject()->name(), "电磁激光加特林");
  EXPECT_EQ(actor->activeWeapon.get(), actor->weapons[0].get());
}

}  // namespace
}  // namespace fp
