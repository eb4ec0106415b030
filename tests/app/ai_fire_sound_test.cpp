// In the program's match on the island, a bot's shots reach the player through the combat mixer
// groups chosen by the bot's distance to the player and whether it sees the player: a shot from
// 25 m down the road goes to the near group, one from 100 m to the far group, and the player's own
// shot keeps the first-person group.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_effects.h"
#include "engine/audio/audio_source.h"
#include "engine/object/transform.h"
#include "island_play_fixture.h"
#include "player/fps_actor_controller.h"
#include "support/frame_thread_paths.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

class AiFireSoundTest : public IslandPlayTest {
 protected:
  // The shooter's weapon fires one shot along its own forward; the group its fire sound took.
  std::shared_ptr<AudioMixerGroup> ShotGroup(Weapon* w) {
    AudioSource* source = w->audioSource.get();
    EXPECT_NE(source, nullptr);
    if (!source) return nullptr;
    source->outputAudioMixerGroup.reset();
    for (int i = 0; i < 120 && !source->outputAudioMixerGroup; ++i) {
      w->Fire(w->transform()->forward(), true);
      Frames(1);
      w->StopFire();
    }
    return source->outputAudioMixerGroup;
  }
};

TEST_F(AiFireSoundTest, ABotsShotIsRoutedByItsDistanceToThePlayerAndTheViewBetweenThem) {
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* me = player->actor.get();
  me->isInvulnerable = true;
  Actor* bot = LoneEnemyOf(me);
  ASSERT_NE(bot, nullptr);
  bot->isInvulnerable = true;
  GameEffects* fx = GameEffects::instance.get();
  ASSERT_NE(fx, nullptr);
  ASSERT_TRUE(fx->combatMixerGroup && fx->combatFarMixerGroup && fx->combatMuffledMixerGroup && fx->combatMuffledFarMixerGroup);

  auto onRoad = [&](float x) { return Vector3(x, GroundBelow(Vector3(x, 0, 0)) + 0.05f, 0.0f); };
  player->SetPositionAndRotation(onRoad(-60.0f), Quaternion::identity());
  struct Case {
    float x;
    bool far;
  } cases[] = {{-35.0f, false}, {40.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    bot->SetPositionAndRotation(onRoad(c.x), Quaternion::LookRotation(Vector3(0, 0, 1)));
    Frames(90);  // the registry's pair tables take the new places in
    Weapon* w = bot->activeWeapon.get();
    ASSERT_NE(w, nullptr);
    const float distance = ActorManager::ActorDistanceToPlayer(bot);
    EXPECT_NEAR(distance, Vector3::Distance(bot->Position(), me->Position()), 3.0f);
    const bool sees = ActorManager::ActorCanSeePlayer(bot);
    const auto group = ShotGroup(w);
    ASSERT_TRUE(group) << "the shot's sound took a group";
    if (c.far) EXPECT_EQ(group, sees ? fx->combatFarMixerGroup : fx->combatMuffledFarMixerGroup);
    else EXPECT_EQ(group, sees ? fx->combatMixerGroup : fx->combatMuffledMixerGroup);
  }
  // The player's own shot is not a combat sound.
  Weapon* mine = me->activeWeapon.get();
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(mine->audioSource);
  const auto before = mine->audioSource->outputAudioMixerGroup;
  mine->Fire(mine->transform()->forward(), true);
  Frames(2);
  mine->StopFire();
  EXPECT_EQ(mine->audioSource->outputAudioMixerGroup, before);
  EXPECT_NE(mine->audioSource->outputAudioMixerGroup, fx->combatMixerGroup);
}

}  // namespace
}  // namespace fp
