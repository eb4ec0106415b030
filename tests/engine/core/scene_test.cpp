/*
 * Checks how scenes are loaded, switched and unloaded through SceneManager, using two tiny scenes
 * whose loaders just create named objects. Each test asks for a load, steps frames so the request
 * can take effect, and then looks objects up by name to see which scene's contents exist. The
 * build list, set up afresh for each test, is the state they share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class SceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A scene's place in this list is its build index: Menu is 0 and Level is 1. LoadScene(1) and
    // the buildIndex check below depend on that order.
    SceneManager::SetBuildList({
        {"Menu", [](Scene&) { GameObject::Create("MenuRoot"); }},
        {"Level", [](Scene&) {
           GameObject::Create("LevelRoot");
           GameObject::Create("Enemy");
         }},
    });
  }
};

TEST_F(SceneTest, SingleLoadReplacesObjectsButKeepsDontDestroyOnLoad) {
  SceneManager::LoadScene("Menu");
  Step();
  GameObject* keeper = GameObject::Create("Manager");
  SceneManager::DontDestroyOnLoad(keeper);
  // A Ref tests false once its object is destroyed, which a raw pointer could not show after the
  // load.
  Ref<GameObject> menuRoot(GameObject::Find("MenuRoot"));
  ASSERT_TRUE(menuRoot);
  SceneManager::LoadScene(1);
  Step();
  EXPECT_FALSE(menuRoot);
  EXPECT_EQ(GameObject::Find("Manager"), keeper);
  EXPECT_NE(GameObject::Find("Enemy"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndFiresLoadedOnce) {
  std::vector<std::string> loaded;
  SceneManager::sceneLoaded().AddListener([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
  auto op = SceneManager::LoadSceneAsync("Level");
  ASSERT_TRUE(op);
  // Holding activation back keeps the load short of done: over the five steps progress may only
  // rise, ends at 0.9, and no loaded event fires.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Step();
    progress.push_back(op->progress());
  }
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_TRUE(loaded.empty());
  op->allowSceneActivation = true;
  Step(3);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
  LogCapture log;
  Log::SetEcho(false);
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // With two entries in the list, 7 is out of range; the log names a bad index as "#7" and a bad
  // name in quotes.
  EXPECT_FALSE(SceneManager::LoadScene(7));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "#7"));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
  SceneManager::LoadScene("Menu");
  Step();
  SceneManager::LoadScene("Level", LoadSceneMode::Additive);
  Step();
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
  EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
  auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Level"));
  ASSERT_TRUE(op);
  Step(4);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, EveryObjectOfALoadedSceneExistsBeforeAnyAwakes) {
  struct Finder : MonoBehaviour {
    void Awake() override { sawOther = GameObject::Find("Second") != nullptr; }
    bool sawOther = false;
  };
  static Finder* finder;
  SceneManager::AddToBuildList({"Pair", [](Scene&) {
                                  // First gets its component before Second is created, so sawOther
                                  // is true only if Awake waits until the whole loader has run.
                                  finder = GameObject::Create("First")->AddComponent<Finder>();
                                  GameObject::Create("Second");
                                }});
  SceneManager::LoadScene("Pair");
  Step();
  EXPECT_TRUE(finder->sawOther);
}

}  // namespace
}  // namespace fp
