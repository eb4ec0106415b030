// The domination, skirmish and battalion modes each play a whole match on a built-in map as the
// program runs it (scenes, manager object, content, bots and their squads), watched by a spectator, until
// the mode's own end rule names a winner and the result is stored.
#include <gtest/gtest.h>

#include <cstdio>

#include "actors/actor_manager.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "frontend/instant_action_maps.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/object/template_library.h"
#include "modes/airdrop_animation.h"
#include "modes/battle_mode.h"
#include "modes/domination_mode.h"
#include "modes/game_mode_base.h"
#include "modes/battle_result.h"
#include "modes/skirmish_mode.h"
#include "support/engine_fixture.h"
#include "support/menu_boot_fixture.h"
#include "support/frame_thread_paths.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr uint32_t SEED = 20261231;

struct MatchCase {
  const char* name;
  const char* map;
  GameModeType type;
  int actors;
  int gameLength;
  // Battalions per side under conquest rules (0: no conquest rules).
  int battalions;
  // Game seconds the match may take at most.
  int limitSeconds;
  // The share of the soldiers on team 1.
  float balance = 0.5f;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name << " on " << c.map; }

class ModeMatchTest : public test::MenuBootTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(ModeMatchTest, PlaysToItsEndAndNamesAWinner) {
  const MatchCase& c = GetParam();
  ASSERT_TRUE(InScene("MainMenu"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  GameObject* prefab = GameManager::GetGameModePrefab(c.type);
  ASSERT_NE(prefab, nullptr) << c.name;
  InstantActionMaps::MapEntry entry;
  entry.name = c.map;
  entry.sceneName = c.map;
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = prefab;
  parameters.actorCount = c.actors;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  parameters.gameLength = c.gameLength;
  parameters.balance = c.balance;
  parameters.useConquestRules = c.battalions > 0;
  parameters.conquestBattalions = {c.battalions, c.battalions};
  // One seed for every run, so the match plays out the same way each time it can.
  Random::InitState(SEED);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene(c.map) && gm->ingame && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene(c.map));
  GameModeBase* mode = GameModeBase::instance.get();
  ASSERT_NE(mode, nullptr);
  const float start = Time::time();
  for (int frame = 0; frame < c.limitSeconds * 60 && !BattleResult::HasResult(); frame += 30) Engine::RunFrames(30, STEP);
  if (auto* b = dynamic_cast<BattleMode*>(mode); b && !BattleResult::HasResult())
    std::printf("tickets %d %d flags %d %d alive %zu %zu cap %d %d bleeding %d\n", b->tickets[0], b->tickets[1],
                b->flagCount[0], b->flagCount[1], ActorManager::AliveActorsOnTeam(0).size(),
                ActorManager::AliveActorsOnTeam(1).size(), b->maxActiveSoldiersAllowed[0], b->maxActiveSoldiersAllowed[1],
                b->bleedingTeam);
  ASSERT_TRUE(BattleResult::HasResult()) << c.name << " did not end within " << c.limitSeconds << " s";
  const BattleResult& r = *BattleResult::latest;
  std::printf("%s on %s: team %d won after %.0f s, battalions left %d and %d\n", c.name, c.map, r.winningTeam,
              Time::time() - start, r.remainingBattalions[0], r.remainingBattalions[1]);
  EXPECT_TRUE(r.winningTeam == 0 || r.winningTeam == 1);
  EXPECT_TRUE(r.gameModeSupportsBattalions);
  EXPECT_EQ(r.remainingBattalions[static_cast<size_t>(1 - r.winningTeam)], 0);
  // The mode's own end rule: the loser's last battalion gone, or (skirmish) the balance pushed to
  // the winner's end or the loser's soldiers all dead.
  const size_t loser = static_cast<size_t>(1 - r.winningTeam);
  if (auto* d = dynamic_cast<DominationMode*>(mode)) {
    EXPECT_EQ(d->battalions[loser], 0);
  }
  if (auto* b = dynamic_cast<BattleMode*>(mode)) {
    EXPECT_EQ(b->battalions[loser], 0);
  }
  if (auto* s = dynamic_cast<SkirmishMode*>(mode)) {
    std::printf("Skirmish waves left: %d and %d\n", s->reinforcementsLeft[0], s->reinforcementsLeft[1]);
    EXPECT_TRUE(s->dominationBalance == (r.winningTeam == 0 ? 1.0f : 0.0f) ||
                ActorManager::AliveActorsOnTeam(static_cast<int>(loser)).empty());
  }
}

// The skirmish airdrop of the content: the transport crosses high over the drop point, comes down
// to its flight height over it, drops its smoke and is gone after its lifetime.
TEST_F(ModeMatchTest, TheSkirmishAirdropFliesOverAndLeaves) {
  GameObject* prefab = TemplateLibrary::Find("Skirmish Airdrop");
  ASSERT_NE(prefab, nullptr);
  GameObject* drop = Instantiate(prefab, Vector3(10.0f, 0.0f, 0.0f), Quaternion::identity());
  auto* airdrop = drop->GetComponent<AirdropAnimation>();
  ASSERT_NE(airdrop, nullptr);
  ASSERT_TRUE(airdrop->flightParent && airdrop->camera);
  Engine::RunFrames(1, STEP);
  EXPECT_GT(airdrop->flightParent->localPosition().y, 200.0f);
  Engine::RunFrames(60 * 10, STEP);  // over the drop point, low
  EXPECT_NEAR(airdrop->flightParent->localPosition().y, AirdropAnimation::FLIGHT_HEIGHT, 5.0f);
  EXPECT_GT(airdrop->transform()->childCount(), 3);  // smoke puffs
  Ref<AirdropAnimation> alive(airdrop);
  Engine::RunFrames(60 * 21, STEP);
  EXPECT_FALSE(alive);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeMatchTest,
                         ::testing::Values(MatchCase{"Domination", "island", GameModeType::Domination, 9, 0, 1, 1800},
                                           MatchCase{"Skirmish", "island", GameModeType::Skirmish, 9, 0, 0, 1800},
                                           // Five red soldiers to one blue: red soon holds twice
                                           // blue's points, and blue bleeds its tickets.
                                           MatchCase{"Battalion", "coastal", GameModeType::Battalion, 6, 0, 1, 1800, 0.8f}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fp
