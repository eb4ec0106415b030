// The loading screen's three routes: a built-in scene (night version first, "island" last), a
// legacy level archive (its shortest scene path) and a map file built by the scene constructor;
// the status line, the bar and the log along the way, and the return to the menu when a route
// cannot go on.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/map_descriptor.h"
#include "editor/scene_constructor.h"
#include "engine/scene/asset_archive.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match_fixture.h"

namespace fp::test {
namespace {

// The archive the test reader was asked to open, finished by the test frame by frame.
std::pair<std::string, std::shared_ptr<AssetArchive::Request>> pending;

// A scene that is not a match, so loading it starts nothing.
void NoPlay(Scene&) { GameObject::Create("Marker")->AddComponent<NoGameplayScene>(); }

class LoadingScreenTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // Scene 2, the loading screen, gets its bar and status line; an archive's scenes are maps.
    SceneManager::SetBuildList({{"Boot", nullptr}, {"Menu", nullptr}, {"With Bar", [this](Scene&) { BuildScreen(); }}});
    for (const char* name : {"island", "urban", "urban night", "plain"}) SceneManager::AddToBuildList({name, NoPlay});
    for (const char* name : {"Levels/a", "Levels/b", "Levels/long one"})
      SceneManager::AddToBuildList({name, [this](Scene&) { BuildMap(); }});
    SceneManager::sceneLoaded().AddListener([this](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
  }
  void TearDown() override {
    AssetArchive::SetReader({});
    MatchTest::TearDown();
  }

  // A loading screen with its bar and status line.
  void BuildScreen() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Loading Screen");
    screen = go->AddComponent<LoadingScreen>();
    GameObject* bar = GameObject::CreateWith<RectTransform>("Bar");
    bar->transform()->SetParent(go->transform(), false);
    screen->loadingBar = bar->AddComponent<RawImage>();
    GameObject* status = GameObject::CreateWith<RectTransform>("Status");
    status->transform()->SetParent(go->transform(), false);
    screen->status = status->AddComponent<Text>();
  }

  // Starts the screen on the entry and records, each frame from its start while it lives, its
  // status and bar.
  void Run(const InstantActionMaps::MapEntry& entry, int frames) {
    manager->session.lastMapEntry = entry;
    SceneManager::LoadScene("With Bar");
    for (int i = 0; i < frames; ++i) {
      Step(1);
      if (LoadingScreen* s = screen.get(); s && !s->status->text().empty()) {
        statuses.push_back(s->status->text());
        bars.push_back(s->loadingBar->rectTransform()->anchorMax().x);
      }
    }
  }

  Ref<LoadingScreen> screen;
  std::vector<std::string> loaded;
  std::vector<std::string> statuses;
  std::vector<float> bars;
};

TEST_F(LoadingScreenTest, BuiltInMapTriesTheNightVersionThenTheSceneThenTheIsland) {
  const std::string NIGHT = "Could not load night version scene, reverting to normal version.";
  const std::string FALLBACK = "Could not load normal version of scene, falling back to island.";
  struct Case {
    const char* scene;
    bool night;
    const char* loaded;
    bool nightMessage, fallbackMessage;
  };
  const Case cases[] = {{"urban", true, "urban night", false, false},
                        {"urban", false, "urban", false, false},
                        {"plain", true, "plain", true, false},
                        {"atlantis", true, "island", true, true},
                        {"atlantis", false, "island", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.night ? " night" : ""));
    InstantActionMaps::MapEntry entry;
    entry.sceneName = c.scene;
    entry.nightVersion = c.night;
    loaded.clear();
    statuses.clear();
    bars.clear();
    LogCapture log;
    Run(entry, 6);
    EXPECT_EQ(loaded, (std::vector<std::string>{"With Bar", c.loaded}));
    EXPECT_TRUE(log.Contains(std::string("Loading scene ") + c.scene));
    EXPECT_EQ(log.Contains(NIGHT), c.nightMessage);
    EXPECT_EQ(log.Contains(FALLBACK), c.fallbackMessage);
    // The status moves on at once; the bar follows the load's progress until the map replaces it.
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Starting Map");
    EXPECT_EQ(bars.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end()));
    EXPECT_GT(bars.back(), 0.0f);
  }
}

TEST_F(LoadingScreenTest, LevelArchiveLoadsItsShortestScenePathWithTheBarInTwoHalves) {
  AssetArchive::SetReader([](const std::string& path, const std::shared_ptr<AssetArchive::Request>& request) {
    pending = {path, request};
  });
  InstantActionMaps::MapEntry entry;
  entry.isCustomMap = true;
  entry.sceneName = dataDir() + "/old level.dml";
  manager->session.lastMapEntry = entry;
  SceneManager::LoadScene("With Bar");
  LogCapture log;
  std::vector<std::pair<std::string, float>> seen;
  for (int frame = 0; frame < 12; ++frame) {
    if (auto request = pending.second) {
      if (request->progress() < 0.75f) {
        request->SetProgress(request->progress() + 0.25f);
      } else if (!request->isDone()) {
        request->Finish(std::make_shared<AssetArchive>(
            pending.first, std::vector<std::string>{"Levels/long one", "Levels/a", "Levels/b"}));
      }
    }
    Step(1);
    if (LoadingScreen* s = screen.get(); s && !s->status->text().empty()) seen.emplace_back(s->status->text(), s->loadingBar->rectTransform()->anchorMax().x);
  }
  EXPECT_EQ(loaded, (std::vector<std::string>{"With Bar", "Levels/a"}));
  EXPECT_TRUE(log.Contains("Loading scene Levels/a"));
  ASSERT_TRUE(manager->levelBundle);
  EXPECT_EQ(manager->levelBundle->GetAllScenePaths().size(), 3u);
  // Unpacking fills the first half, exactly 0.5 once the archive is open; the scene the rest.
  ASSERT_GE(seen.size(), 6u);
  EXPECT_EQ(seen[0], (std::pair<std::string, float>{"Unpacking Data", 0.0f}));
  EXPECT_EQ(seen[1], (std::pair<std::string, float>{"Unpacking Data", 0.125f}));
  auto halfway = std::find(seen.begin(), seen.end(), std::pair<std::string, float>{"Starting Map", 0.5f});
  ASSERT_NE(halfway, seen.end());
  for (auto it = seen.begin(); it != halfway; ++it) EXPECT_EQ(it->first, "Unpacking Data");
  for (auto it = halfway; it != seen.end(); ++it) {
    EXPECT_EQ(it->first, "Starting Map");
    EXPECT_GE(it->second, 0.5f);
    EXPECT_LE(it->second, 1.0f);
  }
  pending = {};
}

TEST_F(LoadingScreenTest, UnreadableOrEmptyArchiveReturnsToTheMenuWithTheFault) {
  struct Case {
    const char* name;
    bool reader;  // false: no archive reader at all
    bool scenes;
    const char* fault;
  };
  const Case cases[] = {{"no reader", false, false, "no archive reader in this build"},
                        {"empty", true, false, "holds no scene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reader)
      AssetArchive::SetReader([](const std::string& path, const std::shared_ptr<AssetArchive::Request>& request) {
        request->Finish(std::make_shared<AssetArchive>(path, std::vector<std::string>{}));
      });
    else
      AssetArchive::SetReader({});
    InstantActionMaps::MapEntry entry;
    entry.isCustomMap = true;
    entry.sceneName = "/nowhere/x.dml";
    loaded.clear();
    LogCapture log;
    Run(entry, 6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nowhere/x.dml"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault));
    EXPECT_EQ(loaded, (std::vector<std::string>{"With Bar", "Menu"}));
    EXPECT_FALSE(manager->levelBundle);
  }
}

// A builder that reports 0.5 then 1 over two steps.
class TwoStepBuilder : public ISceneConstructor {
 public:
  void StartSceneConstruction() override {}
  std::optional<SceneConstructionProgress> Step() override {
    if (steps_ == 2) return std::nullopt;
    return SceneConstructionProgress("Building map", ++steps_ * 0.5f);
  }
  void EndSceneConstruction() override {}

 private:
  int steps_ = 0;
};

TEST_F(LoadingScreenTest, MapFileIsBuiltBesideTheScreenWhichTheConstructorUnloads) {
  Ref<SceneConstructor> constructor;
  SceneManager::AddToBuildList({SceneConstructor::GAME_SCENE, [&constructor](Scene&) {
                                  constructor = GameObject::Create("Constructor")->AddComponent<SceneConstructor>();
                                }});
  MapDescriptor::gameConstructorFactory = [](auto) { return std::make_shared<TwoStepBuilder>(); };
  const std::string file = dataDir() + "/my map.dmld";
  std::ofstream(file) << "{\"version\":3}";
  InstantActionMaps::MapEntry entry = SceneConstructor::InstantActionMapsEntry(file, SceneConstructor::Mode::Play);
  manager->session.lastMapEntry = entry;
  SceneManager::LoadScene("With Bar");
  LogCapture log;
  std::vector<std::pair<std::string, float>> seen;
  for (int frame = 0; frame < 12 && (frame == 0 || screen); ++frame) {
    Step(1);
    if (LoadingScreen* s = screen.get(); s && !s->status->text().empty()) seen.emplace_back(s->status->text(), s->loadingBar->rectTransform()->anchorMax().x);
  }
  EXPECT_FALSE(screen);  // the loading screen's scene is gone
  EXPECT_TRUE(log.Contains("Unloading loading screen (from SceneConstructor)"));
  EXPECT_NE(SceneManager::GetSceneByName(SceneConstructor::GAME_SCENE), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("With Bar"), nullptr);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front().first, "Loading scene");
  EXPECT_LE(seen.front().second, 0.1f);
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair<std::string, float>{"Building map", 0.55f}), seen.end());
  EXPECT_EQ(seen.back(), (std::pair<std::string, float>{"Building map", 1.0f}));
  Step(2);
  EXPECT_FALSE(constructor);  // completed and removed itself
}

TEST_F(LoadingScreenTest, MapFileThatCannotBeBuiltReturnsToTheMenu) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
    const char* fault;
  };
  // The last case is a program without a builder of map files into a match.
  const Case cases[] = {{"missing file", nullptr, "Map file not found"},
                        {"not a map", "map", "No header found in map descriptor. Is it a valid JSON file?"},
                        {"bad body", "{\"version\":5,\"prefabs\":7}", "JSON does not represent a valid map descriptor of version 5."},
                        {"no builder", "{\"version\":3}", "This build cannot yet build map files into a match"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dataDir() + "/" + c.name + ".dmld";
    if (c.content) std::ofstream(file) << c.content;
    loaded.clear();
    LogCapture log;
    MapDescriptor::ConstructorFactory factory = MapDescriptor::gameConstructorFactory;
    if (std::string(c.name) == "no builder") MapDescriptor::gameConstructorFactory = nullptr;
    Run(SceneConstructor::InstantActionMapsEntry(file, SceneConstructor::Mode::Play), 6);
    MapDescriptor::gameConstructorFactory = factory;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not build the map " + file + ": "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault));
    EXPECT_EQ(loaded, (std::vector<std::string>{"With Bar", "Menu"}));
  }
}

}  // namespace
}  // namespace fp::test
