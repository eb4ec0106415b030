// The mobile edition's services in the program's match on "island": the player's kills advance
// the daily kill tasks and the league's primary-kill task, whose claim adds league experience.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "island_play_fixture.h"
#include "support/frame_thread_paths.h"
#include "player/fps_actor_controller.h"
#include "services/daily_task_manager.h"
#include "services/run_forever.h"
#include "services/scene_game_login.h"
#include "services/super_league.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

class MobileMatchTest : public IslandPlayTest {};

TEST_F(MobileMatchTest, ThePlayersKillsAdvanceTheDailyAndLeagueTasks) {
  test::FrameThreadPaths paths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(DailyTaskManager::instance) << "the title scene started the daily tasks";
  Actor* me = player->actor.get();
  me->isInvulnerable = true;
  ASSERT_NE(me->activeWeapon.get(), nullptr);
  ASSERT_EQ(me->activeWeapon.get(), me->weapons[0].get()) << "the primary weapon in hand";
  const int before1 = DailyTaskManager::dailyTasks()[1].progress;
  const int before4 = DailyTaskManager::dailyTasks()[4].progress;
  int kills = 0;
  for (int round = 0; round < 60 && kills < 20; ++round) {
    for (Actor* a : ActorManager::AliveActors()) {
      if (kills >= 20) break;
      if (a == me || a->team == me->team || a->dead) continue;
      a->Damage(me, 10000.0f, 0.0f, false, true, false, a->CenterPosition(), Vector3::forward(), Vector3(), false);
      if (a->dead) ++kills;
    }
    Frames(60);
  }
  ASSERT_GT(kills, 0);
  EXPECT_EQ(DailyTaskManager::dailyTasks()[1].progress, before1 + kills);
  EXPECT_EQ(DailyTaskManager::dailyTasks()[4].progress, before4 + kills);
  EXPECT_EQ(RunForever::GetPrimaryKillCount(), std::min(kills, 20));
  if (kills >= 10) {
    EXPECT_TRUE(DailyTaskManager::dailyTasks()[1].isFinished);
  }

  // After the match: the league's primary-kill task is claimed for 50 league experience once
  // twenty primary kills are in.
  if (kills < 20) GTEST_SKIP() << "only " << kills << " enemies to kill";
  ASSERT_TRUE(SuperLeague::TaskReady(0));
  GameObject* go = GameObject::Create("League");
  SuperLeague* league = go->AddComponent<SuperLeague>();
  const int exp = SuperLeague::GetExp();
  league->OnClickGetTaskExpShowMsg(0);
  league->OnClickSingleEXP();
  EXPECT_EQ(SuperLeague::GetExp(), exp + 50);
}

}  // namespace
}  // namespace fp
