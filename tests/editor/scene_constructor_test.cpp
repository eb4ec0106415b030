// The scene construction driver: the carrier object, one builder step per frame, completion a
// frame after the last step, a failing step taking the game back to the menu, and the match
// parameters of a map file.
#include <gtest/gtest.h>

#include "editor/scene_constructor.h"
#include "editor/scene_constructor_settings.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "core/game_mode_parameters.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Records the frame of each call; runs `steps` steps.
struct CountingBuilder : ISceneConstructor {
  int steps = 3;
  std::vector<std::string> calls;
  void StartSceneConstruction() override { calls.push_back("start@" + std::to_string(Time::frameCount())); }
  std::optional<SceneConstructionProgress> Step() override {
    calls.push_back("step@" + std::to_string(Time::frameCount()));
    // The call that returns nothing is recorded too, so three steps leave four "step@" entries.
    if (steps == 0) return std::nullopt;
    --steps;
    // The counter has already gone down here: starting from 3 it is 2, 1 and 0, which reports 0.5,
    // 0.75 and 1.
    return SceneConstructionProgress("Building", 1.0f - 0.25f * steps);
  }
  void EndSceneConstruction() override { calls.push_back("end@" + std::to_string(Time::frameCount())); }
};

class SceneConstructorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The constructor is made by the scene's own load callback, so a test reaches it only through
    // onMade or the constructor field.
    SceneManager::SetBuildList({{"Start", nullptr},
                                {SceneConstructor::GAME_SCENE, [this](Scene&) { Make(); }},
                                {SceneConstructor::EDITOR_SCENE, [this](Scene&) { Make(); }},
                                {"Plain", nullptr}});
    SceneManager::LoadScene("Start");
    Step(1);
  }
  void Make() {
    constructor = GameObject::Create("Constructor")->AddComponent<SceneConstructor>();
    // Runs right after the component is added, so callbacks registered here are in place before
    // the first progress report.
    if (onMade) onMade(*constructor);
  }
  // Tests false once the object is destroyed, which the completion check relies on.
  Ref<SceneConstructor> constructor;
  std::function<void(SceneConstructor&)> onMade;
};

TEST_F(SceneConstructorTest, OneStepPerFrameAndCompletionTheFrameAfterTheLast) {
  auto builder = std::make_shared<CountingBuilder>();
  std::vector<std::string> seen;
  // Stays at -1 if completion never happens, a value no expected frame can match.
  int completedAt = -1;
  onMade = [&](SceneConstructor& c) {
    c.OnProgress([&](const SceneConstructionProgress& p) {
      seen.push_back(p.status + " " + std::to_string(p.progress) + "@" + std::to_string(Time::frameCount()));
    });
    c.OnSceneConstructed([&] { completedAt = Time::frameCount(); });
  };
  LogCapture log;
  // False picks the game scene, as the log line checked below confirms.
  ASSERT_TRUE(SceneConstructor::ReplaceSceneAsync(false, builder));
  // The carrier exists as soon as the request is made, before any frame has run. It holds the
  // builder until the new scene's constructor takes it.
  EXPECT_NE(FindObjectOfType<SceneConstructorSettings>(true), nullptr);
  for (int i = 0; i < 10; ++i) Step(1);
  ASSERT_FALSE(builder->calls.empty());
  // "start@" is six characters long, so the rest is the frame number. All later frames are given
  // relative to it, which keeps the test independent of how long the load took.
  const int f0 = std::stoi(builder->calls[0].substr(6));
  EXPECT_EQ(builder->calls, (std::vector<std::string>{"start@" + std::to_string(f0), "step@" + std::to_string(f0 + 1),
                                                      "step@" + std::to_string(f0 + 2), "step@" + std::to_string(f0 + 3),
                                                      "step@" + std::to_string(f0 + 4), "end@" + std::to_string(f0 + 4)}));
  // Four step calls give three reports, because the one that returns nothing only ends the
  // construction.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "Building 0.500000@" + std::to_string(f0 + 1));
  EXPECT_EQ(seen[2], "Building 1.000000@" + std::to_string(f0 + 3));
  // Ending and completion are separate frames: the builder ends at f0 + 4 and the callbacks run at
  // f0 + 5.
  EXPECT_EQ(completedAt, f0 + 5);
  EXPECT_FALSE(constructor);  // its object is destroyed on completion
  EXPECT_EQ(FindObjectOfType<SceneConstructorSettings>(true), nullptr);
  EXPECT_TRUE(log.Contains("Loading scene: MapEditor-GameScene"));
  EXPECT_TRUE(log.Contains("Scene construction starting"));
  EXPECT_TRUE(log.Contains("Scene construction ending"));
  EXPECT_TRUE(log.Contains("Scene is constructed"));
}

TEST_F(SceneConstructorTest, CallbacksAfterCompletion) {
  SceneConstructor* sc = GameObject::Create("c")->AddComponent<SceneConstructor>();
  int runs = 0, progress = 0;
  // Completion is marked by hand, without a scene load or a builder, to test the callback rules
  // alone.
  sc->MarkConstructed();
  sc->OnSceneConstructed([&] { ++runs; });
  EXPECT_EQ(runs, 1);  // at once
  sc->OnProgress([&](const SceneConstructionProgress&) { ++progress; });
  // Marking twice is harmless to subscribers: the completion callback has run once and is not
  // repeated.
  sc->MarkConstructed();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(progress, 0);
}

TEST_F(SceneConstructorTest, WithoutACarrierTheSceneCompletesUnbuilt) {
  bool done = false;
  onMade = [&](SceneConstructor& c) { c.OnSceneConstructed([&] { done = true; }); };
  LogCapture log;
  // Loading the scene directly, not through ReplaceSceneAsync, leaves it without a carrier. The
  // constructor logs an error but still completes, so code waiting for completion is not left
  // hanging.
  SceneManager::LoadScene(SceneConstructor::GAME_SCENE);
  Step(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No SceneConstructorSettings found!"));
  for (int i = 0; i < 3 && !done; ++i) Step(1);
  EXPECT_TRUE(done);
}

TEST_F(SceneConstructorTest, AFailingStepAbandonsTheConstruction) {
  // Only Step is replaced, so start and end calls are still recorded by the base and can be
  // checked.
  struct Failing : CountingBuilder {
    std::optional<SceneConstructionProgress> Step() override { throw std::runtime_error("broken record"); }
  };
  // Scene 1 is the menu the game returns to.
  SceneManager::SetBuildList({{"Start", nullptr},
                              {"Menu", nullptr},
                              {SceneConstructor::GAME_SCENE, [this](Scene&) { Make(); }},
                              {SceneConstructor::EDITOR_SCENE, [this](Scene&) { Make(); }}});
  auto builder = std::make_shared<Failing>();
  bool done = false;
  onMade = [&](SceneConstructor& c) { c.OnSceneConstructed([&] { done = true; }); };
  LogCapture log;
  SceneConstructor::ReplaceSceneAsync(true, builder);
  // Enough frames for the load, the failing step and the load of the menu.
  Step(6);
  EXPECT_FALSE(done);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The map could not be built: broken record; back to the menu"));
  // EndSceneConstruction is not called after a failing step, so a builder cannot count on it to
  // release what it set up.
  EXPECT_EQ(std::count_if(builder->calls.begin(), builder->calls.end(), [](auto& s) { return s.rfind("end", 0) == 0; }), 0);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

TEST_F(SceneConstructorTest, AnUntakenCarrierIsGoneAfterTheSecondLoad) {
  // Leaves a carrier that no constructor takes, because the scene that follows has none.
  SceneConstructor::LoadConstructedSceneAsync(false, std::make_shared<CountingBuilder>(), LoadSceneMode::Single);
  // Replace the request by a scene without a constructor.
  SceneManager::LoadScene("Plain");
  Step(2);
  EXPECT_NE(FindObjectOfType<SceneConstructorSettings>(true), nullptr);  // survived the first load
  SceneManager::LoadScene("Start");
  Step(2);
  // The carrier outlives one load and no more, so an abandoned request cannot feed its builder to
  // a later construction.
  EXPECT_EQ(FindObjectOfType<SceneConstructorSettings>(true), nullptr);
}

TEST_F(SceneConstructorTest, MatchParametersOfAMapFile) {
  // Night mode is the one value taken from the argument; the others must come out the same in both
  // rounds.
  for (bool night : {false, true}) {
    const GameModeParameters p = SceneConstructor::LoadingScreenParameters(night);
    EXPECT_FLOAT_EQ(p.balance, 0.5f);
    EXPECT_FALSE(p.noVehicles);
    EXPECT_FALSE(p.noTurrets);
    EXPECT_FALSE(p.configFlags);
    EXPECT_FALSE(p.bloodExplosions);
    EXPECT_EQ(p.nightMode, night);
    EXPECT_TRUE(p.playerHasAllWeapons);
    EXPECT_FALSE(p.reverseMode);
    EXPECT_EQ(p.playerTeam, 0);
    EXPECT_EQ(p.respawnTime, 5);
    EXPECT_EQ(p.actorCount, 50);
    EXPECT_EQ(p.gameLength, 1);
    EXPECT_EQ(p.loadedLevelEntry, 10);
  }
  // Progress is held within 0 to 1 when it is constructed, so a builder that overshoots cannot
  // push a bar past its ends.
  EXPECT_FLOAT_EQ(SceneConstructionProgress("x", 1.7f).progress, 1.0f);
  EXPECT_FLOAT_EQ(SceneConstructionProgress("x", -2.0f).progress, 0.0f);
}

}  // namespace
}  // namespace fp

#include <filesystem>
#include <fstream>

#include "editor/map_descriptor.h"
#include "editor/map_editor.h"

namespace fp {
namespace {

TEST_F(SceneConstructorTest, LoadingScreenWorkResolvesBareNamesInTheLevelFolder) {
  InstantActionMaps::MapEntry entry = SceneConstructor::InstantActionMapsEntry("Harbour", SceneConstructor::Mode::PlayTest);
  const std::string expected = (std::filesystem::path(MapDescriptor::DATA_PATH()) / "Harbour.dmld").string();
  try {
    // The work is advanced by hand here, so an exception inside it surfaces from MoveNext and can
    // be caught directly.
    SceneConstructor::LoadingScreenWork(entry)->MoveNext();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Map file not found: " + expected);
  }
  std::filesystem::create_directories(MapDescriptor::DATA_PATH());
  std::ofstream(expected) << "{\"version\":3}";
  // Cleared first, so that the check below proves the work itself sets it.
  MapEditor::isTestingMap = false;
  MapDescriptor::gameConstructorFactory = nullptr;
  EXPECT_THROW(SceneConstructor::LoadingScreenWork(entry)->MoveNext(), std::runtime_error);  // no builder
  // Both the flag and the path are set before the missing builder is noticed, and they keep their
  // values after the exception.
  EXPECT_TRUE(MapEditor::isTestingMap);
  EXPECT_EQ(MapEditor::descriptorFilePath, expected);

  // With a builder: the scene loads additively beside the current one and the bar starts at 0.
  MapDescriptor::gameConstructorFactory = [](auto) { return std::make_shared<CountingBuilder>(); };
  auto job = SceneConstructor::LoadingScreenWork(entry);
  EXPECT_TRUE(job->MoveNext());
  EXPECT_EQ(job->Current().status, "Loading scene");
  EXPECT_FLOAT_EQ(job->Current().progress, 0.0f);
  std::vector<float> bar;
  // The job moves first and the frame follows, so each value read is what the bar would show
  // before that frame. The limit of 12 stops a job that never ends from hanging the test.
  for (int i = 0; i < 12 && job->MoveNext(); ++i) {
    bar.push_back(job->Current().progress);
    Step(1);
  }
  // The old scene must still be there, which a single-mode load would have removed.
  EXPECT_NE(SceneManager::GetSceneByName("Start"), nullptr);
  // 0.1 + 0.9 x each of the builder's reports (0.5, 0.75, 1), and nothing above 1.
  for (float p : {0.55f, 0.775f, 1.0f}) EXPECT_NE(std::find_if(bar.begin(), bar.end(), [p](float b) { return std::fabs(b - p) < 1e-5f; }), bar.end()) << p;
  EXPECT_LE(*std::max_element(bar.begin(), bar.end()), 1.0f);
}

}  // namespace
}  // namespace fp
