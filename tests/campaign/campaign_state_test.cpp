// The campaign save: its element layout, reading back every field, missing elements, the
// attackers' names, the checks on values read from a file, and writes that fail or are cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "campaign/campaign_state.h"
#include "engine/io/file.h"
#include "engine/runtime/log.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Takes campaign states to XML and back, in memory with ToText and FromText and on disk with
// Serialize and Deserialize. Reading and writing fail in different ways: input that cannot be read
// throws CampaignSaveError, while a failed write logs an error and returns false. FullState
// supplies a filled state for the layout and file tests. The static interruptWriteAfterBytes cuts
// a write short and stays in force until it is set back to -1.
class CampaignStateTest : public test::CampaignTest {};

// Gives the two teams different stocks, gains and technologies, so that swapped teams or lists
// show up in the text. The second territory keeps its default counts and has the owner -1, which
// covers a negative number as well.
CampaignState FullState() {
  CampaignState s;
  s.isPlayerTurn = true;
  s.turnNumber = 4;
  CampaignState::LevelState a;
  a.objectName = "Level Harbour";
  a.owner = 0;
  a.battalions = 3;
  a.tappedBattalions = 1;
  CampaignState::LevelState b;
  b.objectName = "Level Ridge";
  b.owner = -1;
  s.levels = {a, b};
  s.isInBattle = true;
  s.battleDestinationLevelClickable = "Level Ridge";
  // The same name twice is intended: the list holds one name for each attacker, not one for each
  // territory.
  s.conquestBattleSourceLevelClickables = {"Level Harbour", "Level Harbour"};
  s.resources[0].availableResources[0] = 100;
  s.resources[0].availableResources[1] = 5;
  s.resources[0].resourceGain[0] = 20;
  s.resources[1].availableResources[0] = 77;
  s.resources[1].resourceGain[1] = 3;
  s.teamTechStatus[0].AddTechId("tank");
  // Added as marksman, then apc, but the expected text lists apc first: the identifiers are
  // written in sorted order, whatever the order of unlocking.
  s.teamTechStatus[1].AddTechId("marksman");
  s.teamTechStatus[1].AddTechId("apc");
  s.ai.techTarget = AiState::TechTreeTarget(1, 2);
  return s;
}

// Writes one <int> line for each value, zeros included, so the expected text shows the full slot
// list.
std::string Ints(const std::string& indent, const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += indent + "<int>" + std::to_string(v) + "</int>\n";
  return out;
}

// Builds a full list of 16 slots from the few that are not zero: {{0, 100}, {1, 5}} becomes 100, 5
// and fourteen zeros.
std::vector<int> Slots(std::initializer_list<std::pair<int, int>> set) {
  std::vector<int> v(16, 0);
  for (auto [i, value] : set) v[static_cast<size_t>(i)] = value;
  return v;
}

TEST_F(CampaignStateTest, WritesEveryFieldInTheSaveLayoutAndReadsItBack) {
  const CampaignState state = FullState();
  const std::string text = state.ToText();
  // Eight spaces: the slot values lie four levels below the root, at two spaces a level.
  const std::string i4 = "        ";
  // The text begins with the three bytes of the UTF-8 byte order mark. Element names, their order,
  // the indentation and the line ends are all part of the comparison, so any change to the save
  // layout has to be made here too.
  const std::string expected =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<CampaignState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
      "  <isPlayerTurn>true</isPlayerTurn>\n"
      "  <turnNumber>4</turnNumber>\n"
      "  <levels>\n"
      "    <LevelState>\n"
      "      <objectName>Level Harbour</objectName>\n"
      "      <owner>0</owner>\n"
      "      <battalions>3</battalions>\n"
      "      <tappedBattalions>1</tappedBattalions>\n"
      "    </LevelState>\n"
      "    <LevelState>\n"
      "      <objectName>Level Ridge</objectName>\n"
      "      <owner>-1</owner>\n"
      "      <battalions>0</battalions>\n"
      "      <tappedBattalions>0</tappedBattalions>\n"
      "    </LevelState>\n"
      "  </levels>\n"
      "  <isInBattle>true</isInBattle>\n"
      "  <battleDestinationLevelClickable>Level Ridge</battleDestinationLevelClickable>\n"
      "  <conquestBattleSourceLevelClickables>\n"
      "    <string>Level Harbour</string>\n"
      "    <string>Level Harbour</string>\n"
      "  </conquestBattleSourceLevelClickables>\n"
      "  <resources>\n"
      "    <ConquestTeamResources>\n"
      "      <resourceGain>\n" + Ints(i4, Slots({{0, 20}})) + "      </resourceGain>\n"
      "      <availableResources>\n" + Ints(i4, Slots({{0, 100}, {1, 5}})) + "      </availableResources>\n"
      "    </ConquestTeamResources>\n"
      "    <ConquestTeamResources>\n"
      "      <resourceGain>\n" + Ints(i4, Slots({{1, 3}})) + "      </resourceGain>\n"
      "      <availableResources>\n" + Ints(i4, Slots({{0, 77}})) + "      </availableResources>\n"
      "    </ConquestTeamResources>\n"
      "  </resources>\n"
      "  <teamTechStatus>\n"
      "    <TechStatus>\n"
      "      <unlockedTechIds>\n"
      "        <string>tank</string>\n"
      "      </unlockedTechIds>\n"
      "    </TechStatus>\n"
      "    <TechStatus>\n"
      "      <unlockedTechIds>\n"
      "        <string>apc</string>\n"
      "        <string>marksman</string>\n"
      "      </unlockedTechIds>\n"
      "    </TechStatus>\n"
      "  </teamTechStatus>\n"
      "  <ai>\n"
      "    <techTarget>\n"
      "      <techTreeIndex>1</techTreeIndex>\n"
      "      <entryIndex>2</entryIndex>\n"
      "    </techTarget>\n"
      "  </ai>\n"
      "</CampaignState>\n";
  EXPECT_EQ(text, expected);

  // The second argument is only a name for the source, used in error messages; no file of that
  // name is opened.
  auto back = CampaignState::FromText(text, "full.xml");
  EXPECT_TRUE(back->isPlayerTurn);
  EXPECT_EQ(back->turnNumber, 4);
  ASSERT_EQ(back->levels.size(), 2u);
  EXPECT_EQ(back->levels[0].objectName, "Level Harbour");
  EXPECT_EQ(back->levels[0].owner, 0);
  EXPECT_EQ(back->levels[0].battalions, 3);
  EXPECT_EQ(back->levels[0].tappedBattalions, 1);
  EXPECT_EQ(back->levels[1].owner, -1);
  EXPECT_TRUE(back->isInBattle);
  EXPECT_EQ(back->battleDestinationLevelClickable, "Level Ridge");
  EXPECT_EQ(back->conquestBattleSourceLevelClickables, state.conquestBattleSourceLevelClickables);
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(back->resources[t].availableResources, state.resources[t].availableResources);
    EXPECT_EQ(back->resources[t].resourceGain, state.resources[t].resourceGain);
    EXPECT_EQ(back->teamTechStatus[t].unlockedTechIds, state.teamTechStatus[t].unlockedTechIds);
  }
  ASSERT_TRUE(back->ai.techTarget.has_value());
  EXPECT_EQ(back->ai.techTarget->techTreeIndex, 1);
  EXPECT_EQ(back->ai.techTarget->entryIndex, 2);
  EXPECT_EQ(back->ToText(), text) << "a second write is the same file";
}

TEST_F(CampaignStateTest, ANewStateWritesAnEmptyDestinationAndLeavesOutTheMissingTarget) {
  // Empty text and empty lists are still written, as self-closing elements, but an optional target
  // without a value is left out completely, which leaves <ai /> with no content.
  const std::string text = CampaignState().ToText();
  EXPECT_NE(text.find("<turnNumber>-1</turnNumber>"), std::string::npos);
  EXPECT_NE(text.find("<battleDestinationLevelClickable />"), std::string::npos);
  EXPECT_NE(text.find("<conquestBattleSourceLevelClickables />"), std::string::npos);
  EXPECT_EQ(text.find("techTarget"), std::string::npos);
  EXPECT_NE(text.find("<ai />"), std::string::npos);
}

TEST_F(CampaignStateTest, MissingElementsKeepTheValuesOfCreationAndUnknownOnesAreIgnored) {
  // Short in three ways: most elements are absent, only one of the two teams is given, and that
  // team has a single slot value. The unknown futureField must be skipped without an error.
  auto s = CampaignState::FromText(
      "<?xml version=\"1.0\"?><CampaignState><isPlayerTurn>true</isPlayerTurn><futureField>9</futureField>"
      "<resources><ConquestTeamResources><availableResources><int>40</int></availableResources></ConquestTeamResources>"
      "</resources></CampaignState>",
      "short.xml");
  EXPECT_TRUE(s->isPlayerTurn);
  EXPECT_EQ(s->turnNumber, -1);
  EXPECT_TRUE(s->levels.empty());
  EXPECT_FALSE(s->isInBattle);
  EXPECT_EQ(s->battleDestinationLevelClickable, "");
  // The second team is not in the text but must still exist, since other code indexes the lists
  // with team 0 and 1.
  ASSERT_EQ(s->resources.size(), 2u);
  EXPECT_EQ(s->resources[0].availableResources, Slots({{0, 40}})) << "a short slot list is filled up with zeros";
  EXPECT_EQ(s->resources[0].resourceGain, Slots({}));
  EXPECT_EQ(s->resources[1].availableResources, Slots({}));
  EXPECT_EQ(s->teamTechStatus.size(), 2u);
  EXPECT_FALSE(s->ai.techTarget.has_value());
}

TEST_F(CampaignStateTest, ThreeAttackersFromOneTerritoryGiveThreeEqualNames) {
  LevelClickable* harbour = Territory("Level Harbour");
  LevelClickable* ridge = Territory("Level Ridge");
  std::vector<SoldierMiniature*> attackers{Miniature(harbour), Miniature(harbour), Miniature(harbour), Miniature(ridge)};
  CampaignState s;
  s.SaveConquestAttackSource(attackers);
  // Repeated names are neither merged nor reordered, so the number of attackers from each
  // territory can be counted from the list.
  EXPECT_EQ(s.conquestBattleSourceLevelClickables,
            (std::vector<std::string>{"Level Harbour", "Level Harbour", "Level Harbour", "Level Ridge"}));
  s.SaveStartLevelClickable(*ridge);
  EXPECT_EQ(s.battleDestinationLevelClickable, "Level Ridge");
  auto back = CampaignState::FromText(s.ToText(), "attack.xml");
  EXPECT_EQ(back->conquestBattleSourceLevelClickables, s.conquestBattleSourceLevelClickables);
}

TEST_F(CampaignStateTest, CachingTheBoardRecordsEveryTerritoryWithItsTappedMiniatures) {
  LevelClickable* a = Territory("Level A");
  LevelClickable* b = Territory("Level B");
  a->SetOwner(1);
  Miniature(a, 1);
  // A tapped miniature counts in both figures: two on the territory give battalions 2, one of them
  // tapped gives tappedBattalions 1.
  Miniature(a, 1)->SetTapped(true);
  // The object is active, so the creation step runs inside AddComponent and the board has its
  // levels without a Step(). The territories must therefore be made before this line.
  auto* board = GameObject::Create("Board")->AddComponent<CampaignBase>();
  ASSERT_EQ(board->levels.size(), 2u);
  CampaignState s;
  // The second argument becomes the state's isInBattle flag.
  s.CacheState(*board, true);
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_EQ(s.levels[0].objectName, "Level A");
  EXPECT_EQ(s.levels[0].owner, 1);
  EXPECT_EQ(s.levels[0].battalions, 2);
  EXPECT_EQ(s.levels[0].tappedBattalions, 1);
  EXPECT_EQ(s.levels[1].objectName, "Level B");
  EXPECT_EQ(s.levels[1].owner, -1);
  EXPECT_TRUE(s.isInBattle);
  (void)b;
}

TEST_F(CampaignStateTest, TheAutosaveLivesInTheSavesFolderOfTheDataFolder) {
  EXPECT_EQ(CampaignState::GetAutoSavePath(), dataDir() + "/Saves/autosave.xml");
  // The folder is already there although nothing has been saved yet, so the first write does not
  // meet a missing directory.
  EXPECT_TRUE(fs::is_directory(dataDir() + "/Saves"));
  EXPECT_FALSE(CampaignState::AutoSaveFileExists());
  ASSERT_TRUE(FullState().SerializeAutoSave());
  EXPECT_TRUE(CampaignState::AutoSaveFileExists());
  EXPECT_EQ(CampaignState::DeserializeAutoSave()->turnNumber, 4);
}

TEST_F(CampaignStateTest, AFailedWriteIsLoggedAndDoesNotThrow) {
  // The save's folder is a file: nothing can be written below it.
  const std::string blocker = dataDir() + "/blocker";
  std::ofstream(blocker) << "x";
  LogCapture log;
  // Starts as true, so the check for false below proves that Serialize returned a value and did
  // not merely leave the variable alone.
  bool ok = true;
  EXPECT_NO_THROW(ok = FullState().Serialize(blocker + "/autosave.xml"));
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write the campaign save " + blocker + "/autosave.xml"));
}

TEST_F(CampaignStateTest, ReadingAMissingOrMalformedFileThrowsNamingTheFile) {
  const std::string missing = dataDir() + "/none.xml";
  EXPECT_THROW(CampaignState::Deserialize(missing), CampaignSaveError);
  const std::string bad = dataDir() + "/bad.xml";
  // The root element is never closed. The stream is a temporary that closes at the end of the
  // statement, so the whole text is on disk before Deserialize opens the file.
  std::ofstream(bad) << "<CampaignState><turnNumber>3</turnNumber>";
  // Caught by hand and not with EXPECT_THROW, because the message has to be inspected for the
  // file's path.
  try {
    CampaignState::Deserialize(bad);
    FAIL() << "a malformed file must not read";
  } catch (const CampaignSaveError& e) {
    EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
  }
  // Valid XML, but with a different root element; being well-formed is not enough to be read as a
  // campaign.
  std::ofstream(bad, std::ios::trunc) << "<OtherRecord/>";
  EXPECT_THROW(CampaignState::Deserialize(bad), CampaignSaveError);
  // The right structure with a word where a number belongs: it must throw and not quietly turn
  // into 0 or the default.
  std::ofstream(bad, std::ios::trunc) << "<CampaignState><turnNumber>many</turnNumber></CampaignState>";
  EXPECT_THROW(CampaignState::Deserialize(bad), CampaignSaveError);
}

TEST_F(CampaignStateTest, ValuesOutOfRangeAndDocumentTypesAreRefusedWithAMessage) {
  // Builds a save with one territory from owner, battalions and tapped battalions, so that a row
  // can break one rule and keep the others.
  auto level = [](int owner, int battalions, int tapped) {
    return "<CampaignState><levels><LevelState><objectName>Level X</objectName><owner>" + std::to_string(owner) +
           "</owner><battalions>" + std::to_string(battalions) + "</battalions><tappedBattalions>" +
           std::to_string(tapped) + "</tappedBattalions></LevelState></levels></CampaignState>";
  };
  // Builds a save whose first team has `count` resource gains, to test both sides of the limit of
  // 16.
  auto slots = [](int count) {
    std::string ints;
    for (int i = 0; i < count; ++i) ints += "<int>1</int>";
    return "<CampaignState><resources><ConquestTeamResources><resourceGain>" + ints +
           "</resourceGain></ConquestTeamResources></resources></CampaignState>";
  };
  // `fault` is a part of the message that names the broken rule, so a row cannot pass by being
  // refused for some other reason.
  struct Case {
    std::string text;
    std::string fault;
  };
  // Owners run from -1 to 1, battalions from 0 to 3, and tapped ones may not exceed the battalions
  // present: 3 tapped is refused with 2 battalions although 3 is allowed with 3. At most 16 slots
  // and two teams are read, and the turn number may not go below -1.
  const std::vector<Case> cases{
      {level(2, 1, 0), "has the owner 2"},
      {level(-2, 1, 0), "has the owner -2"},
      {level(0, 4, 0), "has 4 battalions"},
      {level(0, -1, 0), "has -1 battalions"},
      {level(0, 2, 3), "3 tapped battalions of 2"},
      {slots(17), "17 resource slots"},
      {"<CampaignState><resources><ConquestTeamResources/><ConquestTeamResources/><ConquestTeamResources/></resources>"
       "</CampaignState>",
       "3 teams"},
      {"<CampaignState><turnNumber>-5</turnNumber></CampaignState>", "below -1"},
      {"<?xml version=\"1.0\"?><!DOCTYPE CampaignState [<!ENTITY big \"xxxxxxxx\">]>"
       "<CampaignState><battleDestinationLevelClickable>&big;</battleDestinationLevelClickable></CampaignState>",
       "document type"},
  };
  for (const Case& c : cases) {
    try {
      CampaignState::FromText(c.text, "save.xml");
      // Reached only when FromText did not throw. It records the failure and lets the loop go on,
      // so one bad row does not hide the rest.
      ADD_FAILURE() << "read without complaint: " << c.text;
    } catch (const CampaignSaveError& e) {
      EXPECT_NE(std::string(e.what()).find("save.xml"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
  // The limits themselves read: owner 1 with three battalions, all tapped, and 16 slots.
  EXPECT_NO_THROW(CampaignState::FromText(level(1, 3, 3), "save.xml"));
  // 16 slots are accepted where 17 were refused above, which fixes the limit exactly.
  EXPECT_NO_THROW(CampaignState::FromText(slots(16), "save.xml"));
}

TEST_F(CampaignStateTest, AWriteCutShortLeavesTheLastSaveLoadableAndTheOneBeforeAsBackup) {
  const std::string path = CampaignState::GetAutoSavePath();
  CampaignState s = FullState();
  s.turnNumber = 1;
  ASSERT_TRUE(s.Serialize(path));
  // A backup is made only from an existing save, so after the first write there is none.
  EXPECT_FALSE(File::Exists(path + ".bak")) << "the first save has nothing to back up";
  s.turnNumber = 2;
  ASSERT_TRUE(s.Serialize(path));
  EXPECT_EQ(CampaignState::Deserialize(path)->turnNumber, 2);
  EXPECT_EQ(CampaignState::Deserialize(path + ".bak")->turnNumber, 1) << "the previous save is kept";

  // The process dies 200 bytes into the next write.
  CampaignState::interruptWriteAfterBytes = 200;
  // Turn 3 marks the write that is cut short, so each of the three files can be told apart by its
  // turn number.
  s.turnNumber = 3;
  LogCapture log;
  EXPECT_FALSE(s.Serialize(path));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write the campaign save"));
  ASSERT_TRUE(File::Exists(path + ".tmp"));
  // Exactly 200 bytes show that the write really was cut off part way and went to the temporary
  // file, not straight over the save.
  EXPECT_EQ(fs::file_size(path + ".tmp"), 200u) << "the cut-off write stayed in the temporary file";
  EXPECT_THROW(CampaignState::Deserialize(path + ".tmp"), CampaignSaveError);
  EXPECT_EQ(CampaignState::Deserialize(path)->turnNumber, 2) << "the campaign still loads as last saved";
  // The backup still holds turn 1: the files are moved along only after a complete write, so a
  // failed one costs neither the save nor its backup.
  EXPECT_EQ(CampaignState::Deserialize(path + ".bak")->turnNumber, 1);

  // The next whole write replaces the leftover and moves the last save to the backup.
  CampaignState::interruptWriteAfterBytes = -1;
  // The same state now goes through: the temporary file is written anew with turn 3 and becomes
  // the save, turn 2 moves to the backup in place of turn 1, and no temporary file remains.
  ASSERT_TRUE(s.Serialize(path));
  EXPECT_EQ(CampaignState::Deserialize(path)->turnNumber, 3);
  EXPECT_EQ(CampaignState::Deserialize(path + ".bak")->turnNumber, 2);
  EXPECT_FALSE(File::Exists(path + ".tmp"));
}

}  // namespace
}  // namespace fp
