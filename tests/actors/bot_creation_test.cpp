// The registry's bots: the team split of a match, the zombie and insect variants (with a seeded
// generator), bot names from the built-in sets and the names file, the soldier model set stored
// as "aiIndex", and the team skins.
#include <gtest/gtest.h>

#include <fstream>

#include "actors/actor_manager.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/template_library.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/actor_info.h"
#include "core/multi_lang_const.h"
#include "support/registry_fixture.h"
#include "support/soldier_fixture.h"

namespace fp::test {
namespace {

// The templates differ in health, 500 for the two teams and 200 for the variants, so a bot's
// maxHealth tells which one it was copied from. Both built-in name sets hold just two names, which
// keeps refills easy to follow.
class BotCreationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    registry = MakeRegistry();
    registry->actorPrefabBlue = LightBotTemplate("Blue", 500);
    registry->actorPrefabRed = LightBotTemplate("Red", 500);
    registry->actorPrefabZombie = LightBotTemplate("Zombie", 200);
    registry->actorPrefabZombieBoos = LightBotTemplate("Boss", 200);
    registry->actorZombeiXiangSu = LightBotTemplate("Pixel zombie", 200);
    registry->actorPrefabZombieZhizhu = LightBotTemplate("Spider", 200);
    registry->actorPrefabPanxie = LightBotTemplate("Crab", 200);
    registry->defaultActorNameSet.names = {"甲", "乙"};
    registry->defaultEnglishActorNameSet.names = {"Able", "Baker"};
  }

  // A bot template without a body: an actor and the bots' controller, of that health.
  static GameObject* LightBotTemplate(const std::string& name, float health) {
    GameObject* go = GameObject::Create(name);
    // The template is inactive so that its actor and controller can be linked to each other, and
    // the health set, before either of them starts.
    go->SetActive(false);
    Actor* a = go->AddComponent<Actor>();
    auto* c = go->AddComponent<AiActorController>();
    c->actor = a;
    a->controller = c;
    // Both values are set together: maxHealth is what the tests read on the copies, and health
    // must not start above or below it.
    a->health = a->maxHealth = health;
    a->aiControlled = true;
    return go;
  }

  static std::string TemplateOf(const Actor* a) {
    // A copy is named after its bot name; the health tells the template apart.
    return std::to_string(static_cast<int>(a->maxHealth));
  }

  GameManager* gm = nullptr;
  ActorManager* registry = nullptr;
};

// Balance is team 1's share, and the player's place is then taken off that player's team. With 10
// actors and 0.25, team 1 gets 2 of the 10 and team 0 gets 8; a player on team 0 leaves 7 and 2,
// one on team 1 leaves 8 and 1, and -1 takes no place.
TEST_F(BotCreationTest, TeamSplitFollowsBalanceActorCountAndThePlayersPlace) {
  struct Case {
    int actors;
    float balance;
    int playerTeam;
    bool even;
    size_t team0, team1;
  };
  // The edge cases: 51 actors with the even flag give 25 bots a side plus the player. One actor at
  // balance 0 with the player on team 1 gives 1 and 0, so a side never drops below zero. Three
  // actors split 1 and 2, and the player uses up team 0's only place.
  const Case cases[] = {
      {50, 0.5f, 0, false, 24, 25}, {51, 0.5f, 0, true, 25, 25}, {10, 0.25f, 0, false, 7, 2},
      {10, 0.25f, 1, false, 8, 1},  {10, 0.35f, -1, false, 6, 4}, {1, 0.0f, 1, false, 1, 0},
      {0, 0.5f, 0, false, 0, 0},    {3, 0.5f, 0, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.actors << " actors, balance " << c.balance << ", player " << c.playerTeam);
    gm->session.gameModeParameters.actorCount = c.actors;
    gm->session.gameModeParameters.balance = c.balance;
    gm->session.gameModeParameters.playerTeam = c.playerTeam;
    // One registry runs all cases, so the exact counts below hold only if the bots of the case
    // before are no longer counted.
    registry->StartGame();
    auto made = registry->CreateDefaultAiActors(c.even);
    EXPECT_EQ(made[0].size(), c.team0);
    EXPECT_EQ(made[1].size(), c.team1);
    EXPECT_EQ(registry->GetNumberOfBotsInTeam(0), static_cast<int>(c.team0));
    EXPECT_EQ(registry->GetNumberOfBotsInTeam(1), static_cast<int>(c.team1));
    for (Actor* a : made[1]) EXPECT_EQ(a->team, 1);
    EXPECT_EQ(ActorManager::ActorsOnTeam(0).size(), c.team0);
  }
  // A negative count makes no bots for that team.
  EXPECT_EQ(registry->InitializeAiActors(-3, 1)[0].size(), 0u);
}

TEST_F(BotCreationTest, NamesAreTakenOutOfTheSetAndRefilledFromTheBuiltInOne) {
  gm->gameLanguage = "en";
  registry->actorNameSet.names = {"Ann", "Bob", "Cy"};
  std::vector<std::string> names;
  // Both teams draw from one set. The first three bots use it up, and the fourth finds it empty
  // and brings in the English built-in names.
  for (int i = 0; i < 5; ++i) names.push_back(registry->CreateAIActor(i % 2)->gameObject()->name());
  std::vector<std::string> firstThree(names.begin(), names.begin() + 3);
  // The order in which names are drawn is not fixed, so each group is sorted before it is
  // compared.
  std::sort(firstThree.begin(), firstThree.end());
  EXPECT_EQ(firstThree, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  std::vector<std::string> lastTwo(names.begin() + 3, names.end());
  std::sort(lastTwo.begin(), lastTwo.end());
  EXPECT_EQ(lastTwo, (std::vector<std::string>{"Able", "Baker"}));
  // The built-in set is copied, never consumed.
  EXPECT_EQ(registry->defaultEnglishActorNameSet.names.size(), 2u);
  gm->gameLanguage = "cn";
  registry->LoadActorNameSet();
  EXPECT_EQ(registry->actorNameSet.names, registry->defaultActorNameSet.names);
}

TEST_F(BotCreationTest, BotNamesFileSkipsBlankLinesAndFailsToTheSingleName) {
  const std::string path = dataDir() + "/botnames.txt";
  {
    std::ofstream f(path);
    // The empty line and the line with a single space are dropped, but the two spaces in front of
    // Bob are kept: lines are tested for blankness, not trimmed.
    f << "Ann\n\n \n  Bob\n";
  }
  EXPECT_EQ(ActorManager::LoadCustomBotNames(path).names, (std::vector<std::string>{"Ann", "  Bob"}));
  {
    std::ofstream f(path, std::ios::trunc);
    // With Windows line ends the carriage return must not stay on the name, and a line holding
    // nothing else counts as blank.
    f << "Dee\r\n\r\n";
  }
  EXPECT_EQ(ActorManager::LoadCustomBotNames(path).names, std::vector<std::string>{"Dee"});
  // One file exists but holds only blank lines, the other is never written; both must end in the
  // same single name and an error.
  for (const std::string& bad : {std::string("empty"), std::string("missing")}) {
    const std::string file = dataDir() + "/" + bad + ".txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is loaded.
    if (bad == "empty") std::ofstream(file) << "\n \n";
    LogCapture log;
    EXPECT_EQ(ActorManager::LoadCustomBotNames(file).names, std::vector<std::string>{"NO CUSTOM NAMES :("}) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load custom bot names: ")) << bad;
  }
}

TEST_F(BotCreationTest, ZombieBotsAreNamedByLevelAndLeaveTheNamesAlone) {
  gm->session.isZombieMode = true;
  registry->actorNameSet.names = {"Ann"};
  for (bool insect : {false, true}) {
    gm->session.isChongziMode = insect;
    const std::string prefix = multiLangConst::GetValue(insect ? "食腐虫" : "变异者");
    const std::string suffix = multiLangConst::GetValue("级");
    for (int i = 0; i < 8; ++i) {
      const std::string name = registry->CreateAIActor(1)->gameObject()->name();
      // Sizes are in bytes, so the sum allows one single-byte digit between prefix and suffix. It
      // is an ASSERT because the checks below index into the name.
      ASSERT_EQ(name.size(), prefix.size() + 1 + suffix.size()) << name;
      EXPECT_EQ(name.substr(0, prefix.size()), prefix);
      EXPECT_GE(name[prefix.size()], '1');
      EXPECT_LE(name[prefix.size()], '4');
    }
  }
  EXPECT_EQ(registry->actorNameSet.names, std::vector<std::string>{"Ann"});
  // Sixteen zombie bots were made and Ann is still there for the first bot of team 0.
  EXPECT_EQ(registry->CreateAIActor(0)->gameObject()->name(), "Ann");
}

TEST_F(BotCreationTest, ZombieAndInsectVariantsFollowTheSeededRolls) {
  gm->session.isZombieMode = true;
  // The same seed gives the same bots; the rolls are drawn in the documented order.
  struct Draws {
    // Parallel lists: entry i of each belongs to the same bot.
    std::vector<float> health, speed, scale;
    std::vector<bool> skeleton;
  };
  auto make = [&](bool insect, bool difficult, uint32_t seed) {
    gm->session.isChongziMode = insect;
    gm->session.isDifficultChongziMode = gm->session.isDifficultZombieMode = difficult;
    // The seed is set right before the loop, so nothing else draws from the generator in between
    // and two calls with the same arguments can be compared bot by bot.
    Random::InitState(seed);
    Draws d;
    for (int i = 0; i < 40; ++i) {
      Actor* a = registry->CreateAIActor(1);
      d.health.push_back(a->maxHealth);
      d.speed.push_back(a->speedMultiplier);
      d.scale.push_back(a->transform()->localScale().x);
      d.skeleton.push_back(a->Iskulou);
    }
    return d;
  };
  for (bool difficult : {false, true}) {
    Draws zombies = make(false, difficult, 5);
    EXPECT_EQ(zombies.health, make(false, difficult, 5).health);
    for (size_t i = 0; i < zombies.health.size(); ++i) {
      // Boss 100, or the zombie template's 200; the difficult mode takes half as much again.
      const float base = zombies.health[i] / (difficult ? 1.5f : 1.0f);
      EXPECT_TRUE(base == 100.0f || base == 200.0f) << zombies.health[i];
      EXPECT_TRUE(zombies.speed[i] == 0.5f || zombies.speed[i] == 0.2f);
      EXPECT_FALSE(zombies.skeleton[i]);
      EXPECT_FLOAT_EQ(zombies.scale[i], 1.0f);
    }
    Draws insects = make(true, difficult, 9);
    Draws again = make(true, difficult, 9);
    EXPECT_EQ(insects.health, again.health);
    EXPECT_EQ(insects.scale, again.scale);
    bool small = false, large = false, normal = false;
    for (size_t i = 0; i < insects.health.size(); ++i) {
      EXPECT_TRUE(insects.skeleton[i]);
      const float s = insects.scale[i];
      // Size changes health and speed in opposite ways: half size has half the health and double
      // speed, size 1.5 has triple health and half speed. A difficult spider of size 1.5 has 1000
      // * 3 * 3 = 9000, which divides back to 1000.
      const float sizeHealth = s == 0.5f ? 0.5f : s == 1.5f ? 3.0f : 1.0f;
      const float base = insects.health[i] / sizeHealth / (difficult ? 3.0f : 1.0f);
      // The spider's 1000 or the crab template's 200.
      EXPECT_TRUE(std::abs(base - 1000.0f) < 0.01f || std::abs(base - 200.0f) < 0.01f) << insects.health[i];
      const float speed = insects.speed[i] / (s == 0.5f ? 2.0f : s == 1.5f ? 0.5f : 1.0f);
      EXPECT_TRUE(std::abs(speed - 0.5f) < 1e-5f || std::abs(speed - 0.2f) < 1e-5f) << insects.speed[i];
      small |= s == 0.5f, large |= s == 1.5f, normal |= s == 1.0f;
    }
    // The 40 bots must include all three sizes, otherwise some of the factors above would have
    // gone untried.
    EXPECT_TRUE(small && large && normal);
  }
  // Team 0 is never a variant.
  Actor* blue = registry->CreateAIActor(0);
  // The session is still in the difficult insect mode here, so this bot shows that the team
  // decides before the mode does.
  EXPECT_FLOAT_EQ(blue->maxHealth, 500.0f);
  EXPECT_FLOAT_EQ(blue->speedMultiplier, 1.0f);
}

TEST_F(BotCreationTest, PixelMapZombiesOfBothTeamsHaveAHundredHealth) {
  gm->session.isZombieMode = true;
  // The map is static and outlives the test, so it is set back at the end. The checks between are
  // EXPECTs, which let the test run on to that line even when one fails.
  GameManager::gameMap = GameMap::XiangSu;
  EXPECT_FLOAT_EQ(registry->CreateAIActor(1)->maxHealth, 100.0f);
  Actor* blue = registry->CreateAIActor(0);
  EXPECT_FLOAT_EQ(blue->maxHealth, 100.0f);
  EXPECT_FALSE(blue->Iskulou);
  GameManager::gameMap = GameMap::Robot;
}

TEST_F(BotCreationTest, ModelSetIsStoredAsAiIndex) {
  GameObject* blueB = LightBotTemplate("Blue B", 500);
  GameObject* playerB = LightBotTemplate("Player B", 180);
  registry->blueAiPrefabs = {registry->actorPrefabBlue, blueB};
  registry->redAiPrefabs = {registry->actorPrefabRed, registry->actorPrefabZombie};
  registry->bluePlayerPrefabs = {nullptr, playerB};
  registry->redPlayerPrefabs = {nullptr, playerB};
  EXPECT_EQ(ActorManager::GetAiIndex(), 0);
  // One call does several things: it stores the index, swaps both teams' templates and the
  // player's, and for set 1 also changes the map, which is why the map is put back afterwards.
  registry->SelectAiPrefab(1);
  EXPECT_EQ(ActorManager::GetAiIndex(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("aiIndex", -1), 1);
  EXPECT_EQ(registry->actorPrefabBlue.get(), blueB);
  EXPECT_EQ(gm->playerPrefab.get(), playerB);
  EXPECT_EQ(GameManager::gameMap, GameMap::XiangSu);
  GameManager::gameMap = GameMap::Robot;
  // A registry made later starts with the stored set's templates.
  GameObject* holder = GameObject::Create("Next registry");
  // The second registry is inactive until its lists are filled, since it picks its templates by
  // the stored index when activated.
  holder->SetActive(false);
  auto* next = holder->AddComponent<ActorManager>();
  next->blueAiPrefabs = registry->blueAiPrefabs;
  next->redAiPrefabs = registry->redAiPrefabs;
  holder->SetActive(true);
  EXPECT_EQ(next->actorPrefabBlue.get(), blueB);
  EXPECT_EQ(next->actorPrefabRed.get(), registry->actorPrefabZombie.get());
}

TEST_F(BotCreationTest, TeamSkinsGiveRenderersTheTeamMeshAndMaterials) {
  auto teamMaterial = std::make_shared<Material>();
  auto other = std::make_shared<Material>();
  registry->teamActorMaterial = {nullptr, teamMaterial};
  auto skin = std::make_shared<ActorSkin>();
  skin->characterSkin.mesh = std::make_shared<Mesh>();
  skin->characterSkin.materials = {other, other, other};
  // This is an index into the materials, so slot 2, the last of the three, is the team's.
  skin->characterSkin.teamMaterial = 2;
  ActorManager::SetGlobalTeamSkin(1, skin);
  ASSERT_NE(registry->actorMaterials[1], nullptr);
  // The registry's entry has the team material in all three slots, while the skin passed in is
  // itself changed only in slot 2.
  EXPECT_EQ(registry->actorMaterials[1]->instancedMaterials, (std::vector<std::shared_ptr<Material>>(3, teamMaterial)));
  EXPECT_EQ(registry->actorMaterials[1]->hasEmissionMap.size(), 3u);
  EXPECT_EQ(skin->characterSkin.materials[2], teamMaterial);
  EXPECT_EQ(skin->characterSkin.materials[0], other);

  GameObject* go = GameObject::Create("Body");
  auto* r = go->AddComponent<SkinnedMeshRenderer>();
  ActorManager::ApplyGlobalTeamSkin(r, 1);
  EXPECT_EQ(r->sharedMesh(), skin->characterSkin.mesh);
  EXPECT_EQ(r->sharedMaterials().size(), 3u);
  EXPECT_EQ(r->sharedMaterials()[0], teamMaterial);

  // An override mesh skin keeps its own materials except the team slot, which takes the first
  // material of the team's default skin.
  registry->defaultActorSkin = std::make_shared<ActorSkin>();
  registry->defaultActorSkin->characterSkin.materials = {teamMaterial};
  ActorSkin::MeshSkin hat;
  hat.materials = {other, other};
  hat.teamMaterial = 1;
  // The team slot is 1, so {other, other} becomes {other, teamMaterial}. The renderer still has
  // the mesh of the earlier call, which lets the last check see that it is kept.
  ActorManager::ApplyOverrideSkinnedMesh(r, hat, 0);
  EXPECT_EQ(r->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{other, teamMaterial}));
  EXPECT_EQ(r->sharedMesh(), skin->characterSkin.mesh);  // no mesh in the override: kept
}

TEST_F(BotCreationTest, BotNameWithMarkupIsShownAsText) {
  registry->actorNameSet.names = {"<color=red>Red</color> <b>Baron</b>"};
  GameObject* prefab = registry->actorPrefabRed.get();
  GameObject* panel = GameObject::Create("Info");
  // The panel hangs under the red template, so it is copied along with the bot. The bot must then
  // point at its own copy of the panel and label, or all bots would write into the template's.
  panel->transform()->SetParent(prefab->transform(), false);
  auto* info = panel->AddComponent<ActorInfo>();
  info->ActorName = GameObject::Create("Name")->AddComponent<Text>();
  info->ActorName->transform()->SetParent(panel->transform(), false);
  prefab->GetComponent<Actor>()->ActorInfo = info;
  Actor* bot = registry->CreateAIActor(1);
  bot->SpawnAt(Vector3(), Quaternion::identity());
  ASSERT_NE(bot->ActorInfo.get(), info);
  Text* label = bot->ActorInfo->ActorName.get();
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label, info->ActorName.get());
  EXPECT_EQ(label->text(), "<color=red>Red</color> <b>Baron</b>");
  // With rich text off the tags are drawn as plain letters, so a name cannot restyle its label.
  EXPECT_FALSE(label->supportRichText);
}

}  // namespace
}  // namespace fp::test
