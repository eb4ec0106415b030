// An engine reset starts the game afresh: every run-wide value the subsystems keep is back at its
// start, so no test inherits what an earlier one changed.
#include <gtest/gtest.h>

#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "campaign/campaign_base.h"
#include "campaign/campaign_state.h"
#include "campaign/ui/clickable_manager.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "core/game_state.h"
#include "core/options.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "modes/battle_result.h"
#include "modes/scoreboard_ui.h"
#include "mods/mod_manager.h"
#include "player/keel_input.h"
#include "player/mouse_look.h"
#include "player/input_fire.h"
#include "services/run_forever.h"
#include "weapons/decal_manager.h"
#include "weapons/night_vision.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

// The first reset gives a known start and the second is the one under test. Each value in between
// is set to something other than its start, since a value already there would pass whether or not
// the reset touched it.
TEST(GameStateTest, EngineResetPutsEveryRunWideValueBack) {
  Engine::Reset();
  // The listener captures this local by reference, so it must be gone before the test returns; the
  // second reset drops it, and the count shows that.
  int heard = 0;
  GameManager::onLanguageChanged.AddListener([&](const std::string&) { ++heard; });
  GameManager::gameOver = true;
  GameManager::triggeredUfo = true;
  GameManager::lastMatchWinner = 1;
  GameManager::UI_SCALE = 2.0f;
  GameManager::SetGameMap(GameMap::XQDZ);
  GameManager::gameLanguage = "en";
  // A hook counts as set while it holds a callable. What it would return plays no part here, only
  // that it is empty after the reset.
  GameManager::localClockMinute = [] { return 7; };
  MouseLook::paused = true;
  KeelInput::ignoreNumberRowBinds = true;
  ModManager::testingContentMod = true;
  MapEditor::isTestingMap = true;
  Options::maxDrawDistance = Options::DRAW_DISTANCE_REDUCED;
  Options::isIngameHook = [] { return true; };
  // Green and yellow go in through GameManager, but the colours are read back from
  // ColorScheme::teamColors, where the start is blue for the first team and red for the second.
  GameManager::SetTeamColors(Color(0, 1, 0, 1), Color(1, 1, 0, 1));
  DecalManager::bloodColors[0] = Color(1, 1, 1, 1);
  WeaponManager::allWeapons.push_back(std::make_shared<WeaponManager::WeaponEntry>());
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::None;

  Engine::Reset();

  EXPECT_FALSE(GameManager::gameOver);
  EXPECT_FALSE(GameManager::triggeredUfo);
  EXPECT_EQ(GameManager::lastMatchWinner, -1);
  EXPECT_FLOAT_EQ(GameManager::UI_SCALE, 1.0f);
  EXPECT_EQ(GameManager::gameMap, GameMap::Robot);
  EXPECT_EQ(GameManager::gameLanguage, "cn");
  EXPECT_FALSE(GameManager::localClockMinute);
  // Runs after the checks above have read the start values, because setting up a language may
  // change them. A listener that survived the reset would raise the count here.
  GameManager::SetupLanguage("ft");
  EXPECT_EQ(heard, 0) << "a listener of the earlier run was kept";
  EXPECT_FALSE(MouseLook::paused);
  EXPECT_FALSE(KeelInput::ignoreNumberRowBinds);
  EXPECT_FALSE(ModManager::testingContentMod);
  EXPECT_FALSE(MapEditor::isTestingMap);
  EXPECT_FLOAT_EQ(Options::maxDrawDistance, Options::DRAW_DISTANCE_FULL);
  EXPECT_FALSE(Options::isIngameHook);
  EXPECT_EQ(ColorScheme::teamColors, (std::vector<Color>{Color(0, 0, 1, 1), Color(1, 0, 0, 1)}));
  EXPECT_EQ(DecalManager::bloodColors[0], Color(0, 0, 1, 1));
  EXPECT_TRUE(WeaponManager::allWeapons.empty());
  EXPECT_EQ(ScoreboardUi::activeScoreboardType, ScoreboardUi::ScoreboardType::Scoreboard);
  // Clears away what the test did after the second reset, such as the language setup.
  Engine::Reset();
}

// Each folder registers its own run-wide state with the run's reset, singletons included.
TEST(GameStateTest, EngineResetPutsEachFoldersOwnStateBack) {
  Engine::Reset();
  PathfindingManager::infantryGraphMask = 3;
  PathfindingManager::cacheGenerationMode = true;
  Squad::nextSquadNumber = 12;
  CampaignBase::cachedState = std::make_shared<CampaignState>();
  CampaignState::interruptWriteAfterBytes = 10;
  MapDescriptor::gameConstructorFactory = [](auto) { return nullptr; };
  MapEditor::descriptorFilePath = "maps/a.dmld";
  InputFire::isPressed = true;
  RunForever::hasWatchAD["Rifle"] = true;
  RunForever::fullAdRequests = 3;
  BattleResult::latest = std::make_unique<BattleResult>();
  NightVision::isEnabled = true;
  QualitySettings::SetQualityLevel(0);
  // Finds the default level by resetting and reading it, so the test needs no fixed number for it.
  const int defaultQuality = [] {
    QualitySettings::Reset();
    return QualitySettings::GetQualityLevel();
  }();
  // Picks a level that differs from the default: 1 when the default is 0, otherwise 0. Were they
  // equal, the later check would pass without a reset.
  QualitySettings::SetQualityLevel(defaultQuality == 0 ? 1 : 0);
  Screen::SetResolution(640, 480, true);
  Application::SetTargetFrameRate(30);
  // Adding the component makes it the singleton. The assert confirms that first, because an
  // instance that was never set would also read as null after the reset.
  ClickableManager* clickables = GameObject::Create("Clickables")->AddComponent<ClickableManager>();
  ASSERT_EQ(ClickableManager::instance.get(), clickables);

  Engine::Reset();

  EXPECT_EQ(PathfindingManager::infantryGraphMask, 0);
  EXPECT_FALSE(PathfindingManager::cacheGenerationMode);
  EXPECT_EQ(Squad::nextSquadNumber, 1);
  EXPECT_FALSE(CampaignBase::cachedState);
  EXPECT_EQ(CampaignState::interruptWriteAfterBytes, -1);
  EXPECT_FALSE(MapDescriptor::gameConstructorFactory);
  EXPECT_TRUE(MapEditor::descriptorFilePath.empty());
  EXPECT_FALSE(InputFire::isPressed);
  EXPECT_TRUE(RunForever::hasWatchAD.empty());
  EXPECT_EQ(RunForever::fullAdRequests, 0);
  EXPECT_FALSE(BattleResult::latest);
  EXPECT_FALSE(NightVision::isEnabled);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), defaultQuality);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(ClickableManager::instance.get(), nullptr);
  Engine::Reset();
}

}  // namespace
}  // namespace fp
