// The board as content: the built-in documents read and build a board, and a broken document is
// refused with its file and its fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "campaign/campaign_board_loader.h"
#include "campaign/tech_manager.h"
#include "core/game_content.h"
#include "engine/runtime/log.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

class BoardLoaderTest : public test::CampaignTest {
 protected:
  // A copy of the built-in documents in a folder of its own, with board.json replaced by `board`.
  std::string Folder(const std::string& board = {}) {
    const std::string folder = dataDir() + "/campaign";
    // Overwriting lets one test call this several times: each call puts the built-in files back
    // first, so a board.json written for one case does not reach the next.
    fs::copy(CampaignBoardLoader::DefaultFolder(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader reads it.
    if (!board.empty()) std::ofstream(folder + "/board.json", std::ios::trunc) << board;
    return folder;
  }
  // `extra` is pasted directly after the aiTeamTechTrees array, so it has to begin with a comma.
  // Nothing is escaped.
  static std::string Board(const std::string& territories, const std::string& connections = "[]",
                           const std::string& extra = "") {
    return "{\"playerTeamPrefabs\": \"eagle\", \"aiTeamPrefabs\": \"vorn\", \"aiTeamTechTrees\": [\"infantry\"]" + extra +
           ", \"territories\": " + territories + ", \"connections\": " + connections + "}";
  }
  static std::string Territory(const std::string& name, int battalions = 0) {
    return "{\"objectName\": \"" + name + "\", \"sceneName\": \"island\", \"startBattalionCount\": " +
           std::to_string(battalions) + "}";
  }
};

TEST_F(BoardLoaderTest, TheBuiltInBoardReadsAndBuildsItsTerritoriesConnectionsAndTechnologies) {
  GameContent::RegisterComponents();
  GameContent::EnsureLoaded();
  CampaignBoardContent content = CampaignBoardLoader::Load(CampaignBoardLoader::DefaultFolder());
  EXPECT_EQ(content.board.territories.size(), 6u);
  EXPECT_EQ(content.aiTeamTechTrees.size(), 2u);
  ASSERT_NE(content.playerTeamPrefabs, nullptr);
  // Each entry points back at its tree by raw address, so the trees must stay where they are while
  // the content is passed around.
  for (const auto& tree : content.aiTeamTechTrees)
    for (const TechTreeEntry& e : tree->entries) EXPECT_EQ(e.techTree, tree.get());

  CampaignBase* board = CampaignBoardLoader::Build(content);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(CampaignBase::instance.get(), board);
  ASSERT_EQ(board->levels.size(), 6u);
  EXPECT_EQ(board->levels[0]->gameObject()->name(), "Level Eagle HQ");
  // Owner 0 is the player, 1 the AI and -1 nobody.
  EXPECT_EQ(board->levels[0]->owner, 0);
  EXPECT_TRUE(board->levels[0]->blueOwnerIndicator->activeSelf());
  EXPECT_EQ(board->levels[5]->owner, 1);
  EXPECT_EQ(board->levels[1]->owner, -1);
  EXPECT_EQ(board->levels[0]->soldierRootTransforms.size(), 3u);
  EXPECT_EQ(board->activeConnections.size(), content.board.connections.size());
  for (LevelClickableConnection* c : board->activeConnections) EXPECT_NE(c->indicator.get(), nullptr);
  // The cached state, the AI's technology and the first income are checked only after a frame has
  // run.
  Step();
  ASSERT_NE(CampaignBase::cachedState, nullptr);
  EXPECT_TRUE(TechManager::IsTechIdUnlocked(1, "marksman")) << "the AI's first technology";
  EXPECT_EQ(CampaignBase::cachedState->levels.size(), 6u);
  // The starting 100 gold and the first turn's income, paid before the first move.
  EXPECT_EQ(CampaignBase::ResourcesOf(0)->availableResources[0], 100 + CampaignBase::ResourcesOf(0)->resourceGain[0]);
  // With a gain of 0 the check above would pass even if no income had been paid.
  EXPECT_GT(CampaignBase::ResourcesOf(0)->resourceGain[0], 0);
}

TEST_F(BoardLoaderTest, ABrokenDocumentIsRefusedNamingTheFileAndTheFault) {
  struct Case {
    std::string board;
    std::string file;
    std::string fault;
  };
  // Each fault is a fragment of the message, not the whole of it. The last two cases expect the
  // path of the absent team or tree document, not that of the board.json which names it.
  const std::vector<Case> cases{
      {"{\"territories\": [", "board.json", "board.json"},
      {Board("[" + Territory("Level A") + ", " + Territory("Level A") + "]"), "board.json", "used twice"},
      {Board("[" + Territory("Level A", 4) + "]"), "board.json", "starts with 4 battalions"},
      {Board("[{\"objectName\": \"Level A\"}]"), "board.json", "names no sceneName"},
      {Board("[" + Territory("Level A") + "]", "[{\"a\": \"Level A\", \"b\": \"Level Z\"}]"), "board.json",
       "names a territory the board does not have"},
      {Board("[" + Territory("Level A") + "]", "[{\"a\": \"Level A\", \"b\": \"Level A\"}]"), "board.json", "to itself"},
      {Board("[]", "[]", ", \"playerTeamStartingResources\": [{\"type\": 20, \"amount\": 5}]"), "board.json",
       "out of 0..15"},
      {"{\"playerTeamPrefabs\": \"nobody\", \"aiTeamPrefabs\": \"vorn\"}", "teams/nobody.json", "missing"},
      {"{\"playerTeamPrefabs\": \"eagle\", \"aiTeamPrefabs\": \"vorn\", \"aiTeamTechTrees\": [\"none\"]}",
       "techtrees/none.json", "missing"},
  };
  for (const Case& c : cases) {
    const std::string folder = Folder(c.board);
    try {
      CampaignBoardLoader::Load(folder);
      // A document that loads by mistake is recorded as a failure and the loop goes on to the
      // remaining cases.
      ADD_FAILURE() << "loaded: " << c.board;
    } catch (const CampaignContentError& e) {
      EXPECT_NE(std::string(e.what()).find(folder + "/" + c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST_F(BoardLoaderTest, ATreeWhoseParentIsNotAnotherEntryIsRefused) {
  const std::string folder = Folder();
  // The tree has a single entry, so parent index 0 is the entry itself.
  std::ofstream(folder + "/techtrees/infantry.json", std::ios::trunc)
      << "{\"entries\": [{\"name\": \"A\", \"techId\": \"a\", \"parents\": [0]}]}";
  EXPECT_THROW(CampaignBoardLoader::Load(folder), CampaignContentError);
  // This replaces the tree above. The two names differ, so the shared tech id is the only
  // repetition.
  std::ofstream(folder + "/techtrees/infantry.json", std::ios::trunc)
      << "{\"entries\": [{\"name\": \"A\", \"techId\": \"a\"}, {\"name\": \"B\", \"techId\": \"a\"}]}";
  try {
    CampaignBoardLoader::Load(folder);
    FAIL();
  } catch (const CampaignContentError& e) {
    EXPECT_NE(std::string(e.what()).find("repeats the tech id 'a'"), std::string::npos) << e.what();
  }
}

TEST_F(BoardLoaderTest, TheBoardSceneWithABrokenBoardIsLoggedAndBuildsNoBoard) {
  Folder("{ broken");
  const std::string builtIn = Application::dataPath();
  // The data path is shared by the whole process. It is put back before the log is checked, and
  // the check in between is non-fatal, so later tests find the built-in documents again.
  Application::SetDataPath(dataDir());
  LogCapture log;
  EXPECT_EQ(CampaignBoardLoader::BuildDefault(), nullptr);
  Application::SetDataPath(builtIn);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The campaign board cannot be built"));
  EXPECT_TRUE(log.Contains("board.json"));
}

}  // namespace
}  // namespace fp
