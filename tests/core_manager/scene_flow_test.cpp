// The scene flow: the halloween rule, the loading screen, non-gameplay scenes, the match end,
// restarts, legacy level archives and what every scene load resets.
#include <gtest/gtest.h>

#include "editor/map_editor.h"
#include "editor/scene_constructor.h"
#include "engine/input/input.h"
#include "engine/scene/asset_archive.h"
#include "engine/render/light.h"
#include "engine/ui/event_system.h"
#include "match_fixture.h"
#include "modes/battle_mode.h"
#include "modes/point_match.h"
#include "player/keel_input.h"
#include "player/mouse_look.h"

namespace fp::test {
namespace {

using SceneFlowTest = MatchTest;

std::string ActiveName() { return SceneManager::GetActiveScene()->name(); }

// The rule needs night mode, no campaign, and a minute that leaves 7 when divided by 20: 7, 27 and
// 47 pass, 0 and 8 do not. The last two rows keep minute 7 and break one of the other conditions
// each.
TEST_F(SceneFlowTest, HalloweenNeedsNightOutsideTheCampaignAtMinuteSevenOfTwenty) {
  struct Case {
    bool night;
    int minute;
    bool campaign;
    bool halloween;
  };
  const Case cases[] = {
      {true, 7, false, true},   {true, 27, false, true}, {true, 47, false, true}, {true, 8, false, false},
      {true, 0, false, false},  {false, 7, false, false}, {true, 7, true, false},
  };
  for (const Case& c : cases) {
    // The fixture supplies the clock's minute, so the result does not depend on when the test
    // runs.
    minute = c.minute;
    manager->session.isPlayingCampaign = c.campaign;
    GameModeParameters p;
    p.nightMode = c.night;
    // Starting from the opposite of the expected value means that a StartLevel which left the
    // field alone would fail in each row.
    p.halloweenMode = !c.halloween;  // overwritten either way
    InstantActionMaps::MapEntry entry;
    entry.sceneName = "map";
    GameManager::StartLevel(entry, p);
    EXPECT_EQ(manager->session.gameModeParameters.halloweenMode, c.halloween)
        << "night " << c.night << " minute " << c.minute << " campaign " << c.campaign;
    // The map entry's night flag is taken from the parameters; the entry built here never sets it.
    EXPECT_EQ(manager->session.lastMapEntry.nightVersion, c.night);
  }
}

TEST_F(SceneFlowTest, StartLevelGoesThroughTheLoadingScreenToTheMapAndStartsTheMatch) {
  InstantActionMaps::MapEntry entry;
  entry.name = "Test Map";
  entry.sceneName = "map";
  GameModeParameters p = manager->session.gameModeParameters;
  // Any value other than 5, the default respawn time, shows that the passed parameters reached the
  // session.
  p.respawnTime = 9;
  GameManager::StartLevel(entry, p);
  // The session is already complete here, before a single frame has run; the scenes follow later.
  EXPECT_TRUE(manager->session.hasNonDefaultGameModeParameters);
  EXPECT_EQ(manager->session.lastMapEntry.name, "Test Map");
  EXPECT_EQ(manager->session.gameModeParameters.respawnTime, 9);

  // One frame reaches the loading screen, where the game does not yet count as in play. Four more
  // cover the asynchronous load of the map and the start of the match.
  Step(1);
  EXPECT_EQ(ActiveName(), "Loading");
  EXPECT_FALSE(manager->ingame);
  Step(4);
  EXPECT_EQ(ActiveName(), "map");
  EXPECT_TRUE(manager->ingame);
  EXPECT_TRUE(InTrace("GameMode.StartGame"));
}

// A whole session handed to StartLevel becomes the manager's, flags and equipment included; the
// map-and-parameters form keeps the current session's equipment and flags.
TEST_F(SceneFlowTest, StartLevelTakesTheSessionAsOneValue) {
  MatchSession next;
  next.lastMapEntry.name = "Session Map";
  next.lastMapEntry.sceneName = "map";
  next.gameModeParameters = manager->session.gameModeParameters;
  next.gameModeParameters.actorCount = 12;
  next.isZombieMode = true;
  next.isDifficultZombieMode = true;
  // The skin is compared by pointer, so the session must carry this very object and not a copy
  // with the same content.
  const auto skin = std::make_shared<ActorSkin>();
  next.teamInfo.team[1].skin = skin;
  GameManager::StartLevel(next);
  EXPECT_TRUE(manager->session.hasNonDefaultGameModeParameters);
  EXPECT_EQ(manager->session.lastMapEntry.name, "Session Map");
  EXPECT_EQ(manager->session.gameModeParameters.actorCount, 12);
  EXPECT_TRUE(manager->session.isZombieMode);
  EXPECT_TRUE(manager->session.isDifficultZombieMode);
  EXPECT_EQ(manager->session.teamInfo.team[1].skin, skin);

  // The second call comes before any frame has run, so it works on the session the first one
  // stored. Only the actor count is changed, from 12 to 20, which separates what the parameters
  // replace from what the session keeps.
  InstantActionMaps::MapEntry entry;
  entry.sceneName = "map";
  GameModeParameters p = manager->session.gameModeParameters;
  p.actorCount = 20;
  GameManager::StartLevel(entry, p);
  EXPECT_EQ(manager->session.gameModeParameters.actorCount, 20);
  EXPECT_TRUE(manager->session.isZombieMode) << "the flags stay with the session";
  EXPECT_EQ(manager->session.teamInfo.team[1].skin, skin) << "so does the equipment";
  Step(5);
  EXPECT_EQ(ActiveName(), "map");
  EXPECT_TRUE(InTrace("GameMode.StartGame"));
}

TEST_F(SceneFlowTest, LoadingScreenFallsBackToIslandWhenTheMapSceneDoesNotExist) {
  // The fallback can only be seen if the island scene exists, so it is registered here, while
  // "atlantis" is left out on purpose.
  SceneManager::AddToBuildList({"island", [](Scene&) { GameObject::Create("Island"); }});
  InstantActionMaps::MapEntry entry;
  entry.sceneName = "atlantis";
  LogCapture log;
  GameManager::StartLevel(entry, manager->session.gameModeParameters);
  Step(4);
  EXPECT_EQ(ActiveName(), "island");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "map scene 'atlantis' does not exist; loading island"));
}

TEST_F(SceneFlowTest, NoGameplaySceneMarkerKeepsAMapNumberedSceneOutOfPlay) {
  SceneManager::LoadScene("NoPlay");
  Step(3);
  // Asserted first because the test means something only if the scene has a map's build number.
  // The marker alone must then keep the game out of play.
  ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex(), 4);
  EXPECT_TRUE(manager->noGameplayScene);
  EXPECT_FALSE(GameManager::IsIngame());
  EXPECT_FALSE(manager->ingame);
  EXPECT_FALSE(InTrace("LoadActorNameSet"));
}

TEST_F(SceneFlowTest, SceneConstructorDelaysTheMatchUntilTheSceneIsBuilt) {
  SceneConstructor* constructor = nullptr;
  // The hook runs while the map is being built and fills the outer pointer, so the constructor
  // exists before the match would start.
  extraMap = [&] { constructor = GameObject::Create("Constructor")->AddComponent<SceneConstructor>(); };
  StartMap();
  // The missing name-set entry is the sign that the match start is being held back.
  EXPECT_FALSE(InTrace("LoadActorNameSet"));
  ASSERT_NE(constructor, nullptr);
  // Only this call releases the start. The name set is then loaded within two frames.
  constructor->MarkConstructed();
  Step(2);
  EXPECT_TRUE(InTrace("LoadActorNameSet"));
}

// Sets each flag by hand and then loads the menu, a scene without a match, to show that the reset
// belongs to scene loading and not to the start of a match.
TEST_F(SceneFlowTest, EverySceneLoadUnpausesAndClearsTheFlags) {
  GameManager::PauseGame();
  KeelInput::ignoreNumberRowBinds = true;
  MapEditor::isTestingMap = true;
  SceneManager::LoadScene("Menu");
  Step(1);
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_FALSE(MouseLook::paused);
  EXPECT_FALSE(KeelInput::ignoreNumberRowBinds);
  EXPECT_FALSE(MapEditor::isTestingMap);
}

// A scene load frees the cursor and stops the UI's navigation events; the scene's lighting is
// sampled: ambient colour by ambient mode, the brightest directional light as the sun.
TEST_F(SceneFlowTest, SceneLoadFreesTheCursorStopsNavigationEventsAndSamplesTheLighting) {
  struct Case {
    AmbientMode mode;
    Color ambient;
  };
  const Color sky(0.2f, 0.3f, 0.4f, 0.5f), equator(0.1f, 0.1f, 0.1f, 1.0f), ground(0.3f, 0.2f, 0.1f, 1.0f);
  // Flat mode takes the sky colour and replaces its alpha 0.5 with 1. Trilight adds sky, equator
  // and ground and multiplies by 0.333; the colours are chosen so that each channel sums to 0.6,
  // for example 0.2 + 0.1 + 0.3 for red, giving about 0.2.
  const Case cases[] = {{AmbientMode::Flat, Color(0.2f, 0.3f, 0.4f, 1.0f)},
                        {AmbientMode::Trilight, Color(0.6f * 0.333f, 0.6f * 0.333f, 0.6f * 0.333f, 1.0f)}};
  EventSystem* events = nullptr;
  Light* dim = nullptr;
  Light* bright = nullptr;
  Light* lamp = nullptr;
  // The pointers are assigned during StartMap, so they must not be used before it. The navigation
  // flag starts as true so that switching it off can be seen.
  extraMap = [&] {
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    events->sendNavigationEvents = true;
    auto light = [](const char* name, LightType type, float intensity, Color color) {
      Light* l = GameObject::Create(name)->AddComponent<Light>();
      l->type = type;
      l->intensity = intensity;
      l->color = color;
      return l;
    };
    dim = light("Dim Sun", LightType::Directional, 0.5f, Color(1, 1, 1, 1));
    bright = light("Sun", LightType::Directional, 2.0f, Color(1.0f, 0.5f, 0.25f, 0.5f));
    light("Equal Sun", LightType::Directional, 2.0f, Color(0, 0, 1, 1));  // not strictly brighter
    // The lamp is the strongest light of all but is not directional, so it must not be taken for
    // the sun.
    lamp = light("Lamp", LightType::Point, 5.0f, Color(1, 1, 1, 1));
  };
  for (const Case& c : cases) {
    // The cursor starts locked and hidden, the opposite of what the load should leave behind.
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    RenderSettings::ambientMode = c.mode;
    RenderSettings::ambientSkyColor = sky;
    RenderSettings::ambientEquatorColor = equator;
    RenderSettings::ambientGroundColor = ground;
    StartMap();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    ASSERT_NE(events, nullptr);
    EXPECT_FALSE(events->sendNavigationEvents);
    // Walks from r through the four channels by address, which relies on Color storing r, g, b and
    // a as consecutive floats.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((&manager->sceneAmbientColor.r)[i], (&c.ambient.r)[i], 1e-5f) << i;
    EXPECT_EQ(manager->sceneSunlight.get(), bright);
    // The light's colour times its intensity: (1, 0.5, 0.25) times 2 gives (2, 1, 0.5), with alpha
    // 1.
    EXPECT_EQ(manager->sceneSunlightColor, Color(2.0f, 1.0f, 0.5f, 1.0f));
    // In a gameplay scene every light loses layer 31.
    for (Light* l : {dim, bright, lamp}) EXPECT_EQ(l->cullingMask & (1 << 31), 0);
  }
}

TEST_F(SceneFlowTest, WinEndsTheMatchAndReturnsToTheMenu) {
  StartMap();
  // The second argument tells whether play goes on after the win. With false the match is over at
  // once, but the scene changes only after OnGameEnded.
  EXPECT_TRUE(GameManager::OnWin(1, false));
  EXPECT_TRUE(GameManager::gameOver);
  EXPECT_EQ(GameManager::lastMatchWinner, 1);
  EXPECT_TRUE(InTrace("KillIndicatorUi.Hide"));
  EXPECT_TRUE(InTrace("KillCamera.Hide"));
  GameManager::OnGameEnded();
  Step(1);
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_FALSE(manager->ingame);
}

TEST_F(SceneFlowTest, PlayOnKeepsTheMatchRunning) {
  StartMap();
  // The win is still accepted, so the call returns true; only the game-over state and the hiding
  // of the kill displays are left out.
  EXPECT_TRUE(GameManager::OnWin(0, true));
  EXPECT_FALSE(GameManager::gameOver);
  EXPECT_FALSE(InTrace("KillIndicatorUi.Hide"));
}

TEST_F(SceneFlowTest, ConsumedMatchEndKeepsGameOverFalse) {
  StartMap();
  // Minus one is no team, so a 0 afterwards proves that the listener ran and received the winner.
  int raisedWith = -1;
  // A reference, because Consume has to act on the same event object that OnWin raises.
  auto& onMatchEnd = VornscriptManager::events().onMatchEnd;
  onMatchEnd.AddListener([&](int team) {
    raisedWith = team;
    onMatchEnd.Consume();
  });
  // False tells the caller that a listener took over the match end. The winner is not recorded
  // either, so lastMatchWinner keeps its starting value of -1.
  EXPECT_FALSE(GameManager::OnWin(0, false));
  EXPECT_EQ(raisedWith, 0);
  EXPECT_FALSE(GameManager::gameOver);
  EXPECT_EQ(GameManager::lastMatchWinner, -1);
  EXPECT_FALSE(InTrace("KillIndicatorUi.Hide"));
  Step(2);
  EXPECT_EQ(ActiveName(), "map");
}

// Neither the menu nor the loading screen has a match to restart, so the request must leave no
// pending flag that a later menu load could act on.
TEST_F(SceneFlowTest, RestartLevelOnlyActsInAGameplayScene) {
  for (const char* scene : {"Menu", "Loading"}) {
    SceneManager::LoadScene(scene);
    Step(1);
    ASSERT_EQ(ActiveName(), scene);
    GameManager::RestartLevel();
    EXPECT_FALSE(manager->session.restartPending) << scene;
  }
}

TEST_F(SceneFlowTest, RestartLevelGoesBackThroughTheMenuAndStartsTheSameMapAgain) {
  InstantActionMaps::MapEntry entry;
  entry.sceneName = "map";
  GameManager::StartLevel(entry, manager->session.gameModeParameters);
  Step(5);
  ASSERT_EQ(ActiveName(), "map");
  // Removes the first match's StartGame entry; otherwise the final check would pass without a
  // restart.
  MatchTrace().clear();
  std::vector<std::string> entered;
  // Added only after the first map has loaded, so the list holds the restart's scenes alone.
  SceneManager::sceneLoaded().AddListener([&](Scene* s, LoadSceneMode) { entered.push_back(s->name()); });
  GameManager::RestartLevel();
  // The flag carries the request across the menu load and must be gone once the map is running, or
  // the next visit to the menu would start the match again.
  EXPECT_TRUE(manager->session.restartPending);
  Step(6);
  EXPECT_EQ(entered, (std::vector<std::string>{"Menu", "Loading", "map"}));
  EXPECT_FALSE(manager->session.restartPending);
  EXPECT_TRUE(InTrace("GameMode.StartGame"));
}

TEST_F(SceneFlowTest, LevelArchiveIsUnloadedOnceOnTheMenuAndNotOnTheLoadingScreen) {
  // The test keeps its own reference, so it can still ask the archive about its state after the
  // manager has let go of it.
  auto archive = std::make_shared<AssetArchive>("legacy.dml", std::vector<std::string>{"level"});
  manager->levelBundle = archive;
  manager->session.lastMapEntry.sceneName = "Menu";  // the loading screen goes on to the menu
  LogCapture log;
  SceneManager::LoadScene("Loading");
  Step(1);
  ASSERT_EQ(ActiveName(), "Loading");
  // The archive has to survive the loading screen, because the scene loaded next may come from it.
  EXPECT_TRUE(manager->levelBundle);
  Step(3);  // the asynchronous load of the next scene
  ASSERT_EQ(ActiveName(), "Menu");
  EXPECT_FALSE(manager->levelBundle);
  EXPECT_TRUE(archive->IsPendingDestroy());
  // A second visit to the menu finds no archive, so it must not log another unload.
  SceneManager::LoadScene("Menu");
  Step(2);
  int unloads = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching messages.
  for (const LogEntry& e : log.Entries()) unloads += e.message == "Unloading level bundle";
  EXPECT_EQ(unloads, 1);
}

TEST_F(SceneFlowTest, MenuClearsTheCampaignFlag) {
  manager->session.isPlayingCampaign = true;
  SceneManager::LoadScene("Menu");
  Step(1);
  EXPECT_FALSE(manager->session.isPlayingCampaign);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

class CoastlineTest : public MatchTest {
 protected:
  // Starts a match on "Coastline" with a game mode template of the given kind and wins it.
  template <class Mode>
  void WinOnCoastline(int winner, int playerTeam = 0) {
    // The mode and the call template are put in place before the scene loads, because the match is
    // created from the session's parameters during the load.
    GameObject* prefab = Template("Coastline Mode");
    prefab->AddComponent<Mode>();
    manager->session.gameModeParameters.gameModePrefab = prefab;
    manager->session.gameModeParameters.playerTeam = playerTeam;
    GameObject* call = Template("HQ Call");
    // The marker writes "HqCall.Awake" to the trace when a copy of the template wakes, which is
    // how the tests see that the call was made.
    call->AddComponent<RecordingMarker>()->label = "HqCall";
    manager->hqCallPrefab = call;
    GameManager::triggeredUfo = true;
    SceneManager::LoadScene("Coastline");
    Step(3);
    // Drops what the start of the match recorded, so later checks see only the effects of the win.
    MatchTrace().clear();
    GameManager::OnWin(winner, false);
  }
};

TEST_F(CoastlineTest, StrandedUfoWinInAPointMatchCallsHqAfterSevenSecondsAndUnlocksTheSecretWeapon) {
  WinOnCoastline<PointMatch>(0);
  EXPECT_TRUE(InTrace("UnlockSecretWeapon"));
  EXPECT_TRUE(manager->IsInvoking("CoastlineHqCall"));
  // A step is 0.02 s, so 340 steps stop at 6.8 s and 20 more reach 7.2 s. The call, due at 7 s,
  // must fall between the two checks.
  Step(340);  // 6.8 s
  EXPECT_FALSE(InTrace("HqCall.Awake"));
  Step(20);
  EXPECT_TRUE(InTrace("HqCall.Awake"));
}

TEST_F(CoastlineTest, NoHqCallForOtherModesOrWinners) {
  WinOnCoastline<RecordingGameMode>(0);  // a mode kind other than PointMatch or BattleMode
  EXPECT_FALSE(InTrace("UnlockSecretWeapon"));
  EXPECT_FALSE(manager->IsInvoking("CoastlineHqCall"));
}

// BattleMode does lead to the call when team 0 wins, so the winner is the only reason it stays
// away here.
TEST_F(CoastlineTest, NoHqCallWhenTeamOneWins) {
  WinOnCoastline<BattleMode>(1);
  EXPECT_FALSE(InTrace("UnlockSecretWeapon"));
}

TEST_F(CoastlineTest, LeavingTheSceneCancelsThePendingCall) {
  WinOnCoastline<BattleMode>(0);
  // Asserted so that the last check cannot pass merely because nothing was ever scheduled.
  ASSERT_TRUE(manager->IsInvoking("CoastlineHqCall"));
  GameManager::OnGameEnded();
  Step(1);
  EXPECT_FALSE(manager->IsInvoking("CoastlineHqCall"));
}

TEST_F(SceneFlowTest, AllContentLoadedRebuildsTheDefaultEquipmentUnlessAModIsTested) {
  auto entry = std::make_shared<WeaponManager::WeaponEntry>();
  WeaponManager::allWeapons.push_back(entry);
  ModManager::FinalizeLoadedModContent();
  EXPECT_TRUE(manager->session.teamInfo.team[0].IsWeaponEntryAvailable(entry));

  auto later = std::make_shared<WeaponManager::WeaponEntry>();
  WeaponManager::allWeapons.push_back(later);
  // In this mode the equipment built earlier stays in place, so a weapon added since then does not
  // appear.
  manager->testContentModMode = true;
  ModManager::FinalizeLoadedModContent();
  EXPECT_FALSE(manager->session.teamInfo.team[0].IsWeaponEntryAvailable(later));
}

TEST_F(SceneFlowTest, GameModeCanvasFollowsTheHudFlag) {
  StartMap();
  ASSERT_TRUE(GameModeBase::instance);
  Behaviour* canvas = GameObject::Create("Canvas")->AddComponent<RecordingMarker>();
  // The canvas is attached once the running mode exists, and the mode then copies the HUD flag to
  // it within a frame, in both directions.
  GameModeBase::instance->canvas = canvas;
  manager->hudEnabled = false;
  Step(1);
  EXPECT_FALSE(canvas->enabled());
  manager->hudEnabled = true;
  Step(1);
  EXPECT_TRUE(canvas->enabled());
}

}  // namespace
}  // namespace fp::test
