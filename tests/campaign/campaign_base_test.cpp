// The board base: the campaign teams, transactions, a new campaign's stock, technology purchases
// (the player's and the AI's), connections and their arrows, and the hand-over of a territory's
// battle to a match through the game manager.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/campaign_base.h"
#include "campaign/tech_manager.h"
#include "core/game_manager.h"
#include "core/manager_object.h"
#include "engine/math/random.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "modes/game_mode_base.h"
#include "weapons/weapon_manager.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Puts the board component through its creation and start steps and checks the state it leaves
// behind. Boards are configured while inactive, so their creation step sees the test's settings.
// Step() then runs the start step, which begins a new campaign unless a live state exists. Results
// are read through the static CampaignBase::cachedState and the per-team resources and
// technologies, so the board must have started before stock or purchases are checked. The
// hand-over tests add a game manager, mode templates and weapon entries, and follow a territory's
// battle into the session, the autosave and the loading scene.
class CampaignBaseTest : public test::CampaignTest {
 protected:
  // A board on an inactive object, set up by `setup` before its creation step runs.
  template <class F>
  CampaignBase* Board(F setup) {
    GameObject* go = GameObject::Create("Board");
    // Must come before AddComponent: on an active object the creation step would run at once,
    // before `setup` has filled in the fields.
    go->SetActive(false);
    auto* board = go->AddComponent<CampaignBase>();
    setup(*board);
    go->SetActive(true);
    return board;
  }
  CampaignBase* Board() {
    return Board([](CampaignBase&) {});
  }
  // The enum value is the slot index: Gold is slot 0 and Research slot 1, which the tests that
  // write slots directly rely on.
  static int Stock(int team, ResourceType type) {
    return CampaignBase::ResourcesOf(team)->availableResources[static_cast<size_t>(type)];
  }
};

TEST_F(CampaignBaseTest, ThePlayerTeamIsClampedAndTheAiTakesTheOtherOne) {
  // Each row is the value set, the player team expected and the AI team expected: 5 is clamped to
  // 1 and leaves team 0 to the AI, while -3 is clamped to 0 and leaves team 1.
  for (auto [set, player, ai] : {std::tuple{5, 1, 0}, std::tuple{-3, 0, 1}, std::tuple{0, 0, 1}, std::tuple{1, 1, 0}}) {
    CampaignBase* b = Board([set](CampaignBase& b) { b.playerTeam = set; });
    EXPECT_EQ(b->playerTeam, player) << set;
    EXPECT_EQ(b->aiTeam, ai) << set;
    EXPECT_EQ(CampaignBase::instance.get(), b);
    // The board is removed at once, so that the next row's board is alone when it becomes the
    // instance.
    Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(CampaignBaseTest, ANewCampaignSetsTheStartingStockAndTheAiTechnologies) {
  // Only the AI's list is filled; with the default player team 0, these technologies must end up
  // with team 1 and not with team 0.
  CampaignBase* board = Board([](CampaignBase& b) { b.aiTeamAvailableTech = {"marksman", "apc"}; });
  EXPECT_EQ(board->playerTeamStartingResources.size(), 2u);
  Step();
  ASSERT_NE(CampaignBase::cachedState, nullptr) << "the start step begins a new campaign";
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, -1);
  EXPECT_FALSE(CampaignBase::cachedState->isInBattle);
  for (int team : {0, 1}) {
    EXPECT_EQ(Stock(team, ResourceType::Gold), 100);
    EXPECT_EQ(Stock(team, ResourceType::Research), 5);
  }
  EXPECT_TRUE(TechManager::IsTechIdUnlocked(1, "marksman"));
  EXPECT_TRUE(TechManager::IsTechIdUnlocked(1, "apc"));
  EXPECT_FALSE(TechManager::IsTechIdUnlocked(0, "apc"));

  // However the last campaign ended, a new one starts from exactly the starting stock.
  CampaignBase::ResourcesOf(0)->availableResources[0] = 999;
  // Leftovers are written into different slots and both teams, because a reset that only adds or
  // overwrites the listed resources would miss some of them.
  CampaignBase::ResourcesOf(1)->availableResources[1] = 77;
  // No starting stock names slot 9, so it returns to 0 only if every slot is cleared before the
  // stock is handed out.
  CampaignBase::ResourcesOf(1)->availableResources[9] = 4;
  CampaignBase::ResourcesOf(0)->resourceGain[0] = 30;
  // The new list leaves out research, so the player must end with 0 research and not keep the 5
  // from the first start.
  board->playerTeamStartingResources = {{ResourceType::Gold, 40}};
  board->StartNewCampaign();
  EXPECT_EQ(Stock(0, ResourceType::Gold), 40);
  EXPECT_EQ(Stock(0, ResourceType::Research), 0);
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->resourceGain[0], 0);
  EXPECT_EQ(Stock(1, ResourceType::Gold), 100);
  EXPECT_EQ(Stock(1, ResourceType::Research), 5);
  EXPECT_EQ(CampaignBase::ResourcesOf(1)->availableResources[9], 0);
}

TEST_F(CampaignBaseTest, AStartWithALiveStateAppliesItInsteadOfANewCampaign) {
  // Creates the live state before the board exists. Turn 6 and 12 gold differ from a new
  // campaign's -1 and 100, so an overwritten state would show.
  LiveState().turnNumber = 6;
  LiveState().resources[0].availableResources[0] = 12;
  auto* live = CampaignBase::cachedState.get();
  Board();
  Step();
  // Compares addresses: the board has to go on using the same state object, not an equal copy of
  // it.
  EXPECT_EQ(CampaignBase::cachedState.get(), live);
  EXPECT_EQ(Stock(0, ResourceType::Gold), 12);
}

TEST_F(CampaignBaseTest, TransactionsPayWhenAffordableAndChangeNothingOtherwise) {
  CampaignBase* board = Board();
  Step();
  // `paid` is the answer expected from both the check and the payment; the two stock figures hold
  // after the row, whether it paid or not.
  struct Case {
    ResourceType type;
    int amount;
    bool paid;
    int goldAfter, researchAfter;
  };
  // The stock starts at 100 gold and 5 research; each row works on what the rows before left.
  const std::vector<Case> cases{
      {ResourceType::Gold, 30, true, 70, 5},     {ResourceType::Research, 6, false, 70, 5},
      {ResourceType::Research, 5, true, 70, 0},  {ResourceType::Gold, 0, true, 70, 0},
      {ResourceType::Gold, -10, true, 80, 0},    {ResourceType::Gold, 81, false, 80, 0},
      {ResourceType::Research, 0, true, 80, 0},
  };
  for (const Case& c : cases) {
    // The check has to run before the payment, because the payment changes the stock: once the row
    // for 5 research has paid, 0 are left and the same question would be answered with no.
    EXPECT_EQ(board->CanAffordTransaction(0, c.type, c.amount), c.paid) << c.amount;
    EXPECT_EQ(board->TryTransaction(0, c.type, c.amount), c.paid) << c.amount;
    EXPECT_EQ(Stock(0, ResourceType::Gold), c.goldAfter);
    EXPECT_EQ(Stock(0, ResourceType::Research), c.researchAfter);
  }
  // One price per resource slot. 50 gold is covered by the 80 in stock but 1 research is not
  // covered by 0, so paying slot by slot without checking all of them first would wrongly take the
  // gold.
  std::array<int, 16> price{};
  price[0] = 50;
  price[1] = 1;
  EXPECT_FALSE(board->TryMultiTransaction(0, price)) << "one unaffordable slot stops the whole payment";
  EXPECT_EQ(Stock(0, ResourceType::Gold), 80);
  price[1] = 0;
  EXPECT_TRUE(board->TryMultiTransaction(0, price));
  EXPECT_EQ(Stock(0, ResourceType::Gold), 30);
  EXPECT_EQ(Stock(1, ResourceType::Gold), 100) << "the other team pays nothing";
  // With a count of 1 only the gold slot is read and charged: 100 - 30 leaves 70.
  const int shortList[1] = {30};
  EXPECT_TRUE(board->TryMultiTransaction(1, shortList, 1));
  EXPECT_EQ(Stock(1, ResourceType::Gold), 70);
}

TEST_F(CampaignBaseTest, BuyingATechnologyPaysOnceAndAnOwnedOneCostsNothing) {
  CampaignBase* board = Board();
  Step();
  auto tree = Tree({{"tank", {}}, {"heli", {}}});
  // The price is in the tree's default currency, research here, and the additional costs come on
  // top: 5 - 4 leaves 1 research and 100 - 60 leaves 40 gold.
  tree->entries[0].price = 4;
  tree->entries[0].additionalCosts = {{ResourceType::Gold, 60}};
  tree->entries[1].price = 6;
  EXPECT_TRUE(board->TryUnlockTechTreeEntry(0, tree->entries[0]));
  EXPECT_EQ(Stock(0, ResourceType::Gold), 40);
  EXPECT_EQ(Stock(0, ResourceType::Research), 1);
  EXPECT_TRUE(TechManager::IsEntryUnlocked(0, tree->entries[0]));
  // With 1 research and 40 gold left, the price of 4 and 60 could not be paid again, so success
  // here also shows that ownership is looked at before the price.
  EXPECT_TRUE(board->TryUnlockTechTreeEntry(0, tree->entries[0])) << "owned: success without a cost";
  EXPECT_EQ(Stock(0, ResourceType::Gold), 40);
  EXPECT_FALSE(board->TryUnlockTechTreeEntry(0, tree->entries[1])) << "6 research, 1 left";
  EXPECT_FALSE(TechManager::IsEntryUnlocked(0, tree->entries[1]));
  EXPECT_EQ(Stock(0, ResourceType::Research), 1);
}

TEST_F(CampaignBaseTest, TheAiBuysItsTargetKeepsItWhenTooPoorAndStopsWhenEverythingIsOwned) {
  auto infantry = Tree({{"marksman", {}}});
  // The tank's parent is entry 0 of the same tree, the apc, so the first purchase can only be the
  // marksman or the apc.
  auto armour = Tree({{"apc", {}}, {"tank", {0}}});
  infantry->entries[0].price = 3;
  armour->entries[0].price = 3;
  armour->entries[1].price = 50;
  CampaignBase* board = Board([&](CampaignBase& b) { b.aiTeamTechTrees = {infantry, armour}; });
  Step();
  LogCapture log;

  // A fixed seed makes the AI's random choice repeatable. The next lines still accept either
  // opening purchase, so the test does not depend on which one the seed gives.
  Random::InitState(11);
  ASSERT_TRUE(CampaignBase::TryBuyNextAiTech());
  const std::string first = log.Contains("AI bought tech Tech marksman") ? "marksman" : "apc";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AI bought tech Tech " + first));
  EXPECT_TRUE(TechManager::IsTechIdUnlocked(1, first));
  // Both possible first purchases cost 3, so 5 - 3 = 2 whichever was chosen.
  EXPECT_EQ(Stock(1, ResourceType::Research), 2);

  // Two research left: the next target costs 3 (or the tank, 50) and waits for a later turn.
  log.Clear();
  ASSERT_FALSE(CampaignBase::TryBuyNextAiTech());
  // The saved target is a pair of indices, and this looks up the entry they point to in the
  // board's trees.
  const TechTreeEntry* target = CampaignBase::cachedState->ai.GetTargetTech(board->aiTeamTechTrees);
  ASSERT_NE(target, nullptr) << "the target stays saved";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AI could not buy tech " + target->name));
  // 100 research covers all that is left: at most 53, the tank's 50 and one entry at 3. From here
  // on a refusal can only mean that nothing is left to buy.
  CampaignBase::ResourcesOf(1)->availableResources[1] = 100;
  ASSERT_TRUE(CampaignBase::TryBuyNextAiTech());
  EXPECT_TRUE(TechManager::IsEntryUnlocked(1, *target)) << "the saved target is bought first";

  // Ends because each successful call adds one technology from a finite set, and the stock is
  // large enough not to stop it early.
  while (CampaignBase::TryBuyNextAiTech()) {
  }
  for (const char* id : {"marksman", "apc", "tank"}) EXPECT_TRUE(TechManager::IsTechIdUnlocked(1, id));
  EXPECT_FALSE(CampaignBase::TryBuyNextAiTech()) << "every tree is complete";
  // Accepts either an empty target or one that no longer leads to an entry; the check after it
  // asks the state's own HasTargetTech.
  EXPECT_FALSE(CampaignBase::cachedState->ai.techTarget.has_value() &&
               CampaignBase::cachedState->ai.GetTargetTech(board->aiTeamTechTrees) != nullptr)
      << "no target is saved";
  EXPECT_FALSE(CampaignBase::cachedState->ai.HasTargetTech());
}

TEST_F(CampaignBaseTest, TheAiWithoutTreesBuysNothing) {
  Board();
  Step();
  EXPECT_FALSE(CampaignBase::TryBuyNextAiTech());
}

TEST_F(CampaignBaseTest, AiTargetsAreKeptAsTreeAndEntryIndices) {
  auto a = Tree({{"a", {}}});
  auto b = Tree({{"b0", {}}, {"b1", {}}});
  std::vector<std::shared_ptr<TechTree>> trees{a, b};
  AiState ai;
  EXPECT_EQ(ai.GetTargetTech(trees), nullptr);
  // Takes a pointer to an entry inside the trees and keeps its position: tree 1, entry 1. The
  // trees must therefore be passed in the same order when the target is read back.
  ai.SetTargetTech(&b->entries[1], trees);
  ASSERT_TRUE(ai.techTarget.has_value());
  EXPECT_EQ(ai.techTarget->techTreeIndex, 1);
  EXPECT_EQ(ai.techTarget->entryIndex, 1);
  EXPECT_EQ(ai.GetTargetTech(trees), &b->entries[1]);
  // Tree 1 exists but has only entries 0 and 1, so it is the entry index that fails the range
  // check.
  ai.techTarget = AiState::TechTreeTarget(1, 5);
  EXPECT_EQ(ai.GetTargetTech(trees), nullptr) << "out of range";
  ai.techTarget = AiState::TechTreeTarget();
  EXPECT_EQ(ai.GetTargetTech(trees), nullptr) << "-1 is no target";
  ai.SetTargetTech(nullptr, trees);
  EXPECT_FALSE(ai.techTarget.has_value());
}

// Compares each axis with a small tolerance, since the expected lengths come from float arithmetic
// such as 1 - 2 * 0.08. `what` names the failing step, because one test calls this many times.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST_F(CampaignBaseTest, ArrowsStartAndEndOffTheTerritoryCentresAndStretchToTheirLength) {
  LevelClickable* a = Territory("Level A", Vector3(0, 0, 0));
  LevelClickable* b = Territory("Level B", Vector3(1, 0, 0));
  Transform* t = GameObject::Create("Arrow")->transform();
  ExpectNear(CampaignBase::GetLevelRadiusOffsetPoint(a, Vector3(0, 0, 1)), Vector3(0, 0, 0.08f), "radius point");

  // Between two territories both ends are pulled in by the radius of 0.08: the arrow runs from x =
  // 0.08 to x = 0.92, a length of 0.84. It is raised by 0.02 in y, and the length goes into the y
  // and z scale while x stays 1.
  CampaignBase::SetArrowTransform(t, a, b);
  ExpectNear(t->position(), Vector3(0.08f, 0.02f, 0), "from one rim");
  ExpectNear(t->localScale(), Vector3(1, 0.84f, 0.84f), "to the other");
  ExpectNear(t->forward(), Vector3(1, 0, 0), "looking along the connection");

  // A plain point has no radius, so only the start is pulled in: 2 - 0.08 = 1.92.
  CampaignBase::SetArrowTransform(t, a, Vector3(0, 0, 2));
  ExpectNear(t->position(), Vector3(0, 0.02f, 0.08f), "from the rim");
  ExpectNear(t->localScale(), Vector3(1, 1.92f, 1.92f), "to the point itself");
  ExpectNear(t->forward(), Vector3(0, 0, 1), "towards the point");

  // With two plain points neither end is pulled in. From z = 1 to z = -2 the length is 3, and the
  // arrow faces down the z axis.
  CampaignBase::SetArrowTransformPosition(t, Vector3(1, 0, 1), Vector3(1, 0, -2));
  ExpectNear(t->position(), Vector3(1, 0.02f, 1), "start");
  ExpectNear(t->localScale(), Vector3(1, 3, 3), "length 3");
  ExpectNear(t->forward(), Vector3(0, 0, -1), "backwards");
}

TEST_F(CampaignBaseTest, ConnectionsWithBothEndsAreRegisteredAndGetAnArrow) {
  LevelClickable* a = Territory("Level A", Vector3(0, 0, 0));
  LevelClickable* b = Territory("Level B", Vector3(0, 0, 1));
  LevelClickable* c = Territory("Level C", Vector3(1, 0, 0));
  GameObject* arrow = GameObject::Create("Arrow Template", SceneManager::TemplateStore());
  auto ab = std::make_shared<LevelClickableConnection>(a, b);
  auto bc = std::make_shared<LevelClickableConnection>(b, c);
  auto broken = std::make_shared<LevelClickableConnection>(a, nullptr);
  CampaignBase* board = Board([&](CampaignBase& board) {
    board.levelConnectionPrefab = arrow;
    // The broken connection stands between the two good ones, so the check on activeConnections
    // also shows that skipping it neither stops the set-up nor changes the order.
    board.levelConnections = {ab, broken, bc};
  });
  EXPECT_EQ(board->activeConnections, (std::vector<LevelClickableConnection*>{ab.get(), bc.get()}));
  EXPECT_EQ(a->GetConnectedLevels(), std::vector<LevelClickable*>{b});
  EXPECT_EQ(b->GetConnectedLevels(), (std::vector<LevelClickable*>{a, c}));
  EXPECT_EQ(b->GetConnectionTo(c), bc.get());
  EXPECT_FALSE(a->HasConnectionTo(c));
  EXPECT_EQ(broken->indicator.get(), nullptr) << "a connection with a missing end is ignored";
  ASSERT_NE(ab->indicator.get(), nullptr);
  ExpectNear(ab->indicator->transform()->position(), Vector3(0, 0.02f, 0.08f), "the arrow is placed");
  bc->isEnabled = false;
  // The flag was changed after the board was set up; this call carries it over to the arrows,
  // hiding the disabled one and leaving the other visible.
  board->UpdateLevelConnections();
  EXPECT_TRUE(ab->indicator->activeSelf());
  EXPECT_FALSE(bc->indicator->activeSelf());
}

class HandOverTest : public CampaignBaseTest {
 protected:
  void SetUp() override {
    CampaignBaseTest::SetUp();
    // The scene list has to contain "Loading", because the hand-over test ends with that scene
    // active.
    SceneManager::SetBuildList({{"Boot", nullptr}, {"Menu", nullptr}, {"Loading", nullptr}, {"CommandRoom", nullptr}});
    gm = ManagerObject::Create()->GetComponent<GameManager>();
    for (GameModeType type : {GameModeType::Domination, GameModeType::PointMatch}) {
      GameObject* t = GameObject::Create(type == GameModeType::Domination ? "Domination Mode" : "Point Match Mode",
                                         SceneManager::TemplateStore());
      t->AddComponent<GameModeBase>()->gameModeType = type;
      // The manager finds a mode's template by using the mode's enum value as the index, so each
      // template goes into the slot of its own type.
      gm->officialGameModePrefabs[static_cast<size_t>(type)] = t;
    }
    // The weapon list is static and outlives the test. It is copied before the two rifles are
    // added and put back in TearDown, or they would leak into later tests.
    savedWeapons = WeaponManager::allWeapons;
    for (const char* name : {"Blue Rifle", "Red Rifle"}) {
      auto e = std::make_shared<WeaponManager::WeaponEntry>();
      e->name = name;
      WeaponManager::allWeapons.push_back(e);
    }
  }
  void TearDown() override {
    WeaponManager::allWeapons = savedWeapons;
    CampaignBaseTest::TearDown();
  }
  // Builds a side whose equipment is a single rifle, given by name; the name must match one of the
  // entries added in SetUp for the weapon to be found.
  static std::shared_ptr<CampaignTeamPrefabs> Team(const std::string& rifle) {
    auto p = std::make_shared<CampaignTeamPrefabs>();
    p->weaponGroups = {{"", {rifle}}};
    return p;
  }
  // Set in SetUp and not owned here. It dangles once a test destroys the manager's object, so it
  // must not be used after that.
  GameManager* gm = nullptr;
  WeaponManager::EntryList savedWeapons;
};

// A board whose own match settings mark the parameters, as the conquest board's do.
class MarkingBoard : public CampaignBase {
 public:
  void SetGameParameters(GameModeParameters& p) override {
    p.useConquestRules = true;
    p.actorCount = 60;
  }
};

TEST_F(HandOverTest, ATerritoryBattleGoesToTheGameManagerWithItsMapParametersSaveAndEquipment) {
  LevelClickable* harbour = Territory("Level Harbour");
  harbour->displayName = "Harbour";
  harbour->sceneName = "coastal";
  // PointMatch, not the first mode registered, so the template check below fails if the
  // territory's own choice is ignored.
  harbour->defaultGameMode = GameModeType::PointMatch;
  Territory("Level Ridge")->SetOwner(0);
  GameObject* go = GameObject::Create("Board");
  // Repeats the steps of Board(), which can only create a plain CampaignBase, because this test
  // needs the derived board.
  go->SetActive(false);
  auto* board = go->AddComponent<MarkingBoard>();
  // The player is team 1 here, so the AI gets team 0 and the equipment has to follow the teams:
  // the red rifle in slot 1, the blue one in slot 0.
  board->playerTeam = 1;
  board->playerTeamPrefabs = Team("Red Rifle");
  board->aiTeamPrefabs = Team("Blue Rifle");
  go->SetActive(true);
  EXPECT_TRUE(gm->session.isPlayingCampaign) << "the board marks the campaign as playing";
  Step();
  Miniature(harbour, 1);

  board->StartLevelClickable(harbour);
  EXPECT_EQ(gm->session.lastMapEntry.name, "Harbour");
  EXPECT_EQ(gm->session.lastMapEntry.sceneName, "coastal");
  const GameModeParameters& p = gm->session.gameModeParameters;
  EXPECT_EQ(p.gameModePrefab.get(), gm->officialGameModePrefabs[static_cast<size_t>(GameModeType::PointMatch)].get());
  EXPECT_FALSE(p.playerHasAllWeapons);
  EXPECT_EQ(p.playerTeam, 1);
  EXPECT_TRUE(p.useConquestRules) << "the board's own settings are applied";
  EXPECT_EQ(p.actorCount, 60);
  EXPECT_TRUE(gm->session.hasNonDefaultGameModeParameters);

  // Saved with the in-battle flag and the battle's territory.
  auto saved = CampaignState::DeserializeAutoSave();
  EXPECT_TRUE(saved->isInBattle);
  EXPECT_EQ(saved->battleDestinationLevelClickable, "Level Harbour");
  // The saved levels follow the order in which the territories were made: Harbour with its one
  // miniature is 0, Ridge with owner 0 is 1.
  ASSERT_EQ(saved->levels.size(), 2u);
  EXPECT_EQ(saved->levels[0].battalions, 1);
  EXPECT_EQ(saved->levels[1].owner, 0);
  EXPECT_TRUE(CampaignBase::cachedState->isInBattle);

  // Each side fields its own technologies' equipment.
  auto names = [](const TeamInfo& t) {
    std::vector<std::string> n;
    for (const auto& e : t.availableWeapons) n.push_back(e->name);
    return n;
  };
  EXPECT_EQ(names(gm->session.teamInfo.team[1]), std::vector<std::string>{"Red Rifle"});
  EXPECT_EQ(names(gm->session.teamInfo.team[0]), std::vector<std::string>{"Blue Rifle"});

  Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading") << "the loading screen takes the match on";
}

TEST_F(HandOverTest, WithoutAGameManagerNothingStartsAndTheFaultIsLogged) {
  // Destroyed immediately, so that no manager is left when the board is created.
  Object::DestroyImmediate(gm->gameObject());
  LevelClickable* harbour = Territory("Level Harbour");
  CampaignBase* board = Board();
  Step();
  LogCapture log;
  board->StartLevelClickable(harbour);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "there is no game manager"));
  // The missing manager has to be noticed before anything is saved, or the autosave would claim a
  // battle that never began.
  EXPECT_FALSE(CampaignState::AutoSaveFileExists());
}

}  // namespace
}  // namespace fp
