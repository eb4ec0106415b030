// The built-in content folder: every document loads, the manager object and the scenes come from
// their documents, and a broken document is reported by file and fault while the rest still load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/manager_object.h"
#include "engine/io/file.h"
#include "engine/audio/audio_source.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/instant_action_maps.h"
#include "frontend/loading_screen.h"
#include "modes/point_match.h"
#include "modes/victory_ui.h"
#include "mods/mod_manager.h"
#include "weapons/night_vision.h"
#include "world/auto_destroy.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class BuiltInContentTest : public test::EngineTest {
 protected:
  void TearDown() override {
    Application::SetDataPath(builtIn_);
    test::EngineTest::TearDown();
  }
  const std::string builtIn_ = Application::dataPath();
};

TEST_F(BuiltInContentTest, EveryBuiltInTemplateDocumentLoads) {
  TemplateLoadResult r = GameContent::Load();
  EXPECT_TRUE(r.ok()) << r.message();
  for (const char* name : {"_Managers", "Player Soldier Eagle", "Player Soldier Vorn", "Soldier Eagle", "Soldier Vorn",
                           "Ingame UI", "Point Match", "Spectator Camera"})
    EXPECT_NE(TemplateLibrary::Find(name), nullptr) << name;
}

TEST_F(BuiltInContentTest, ManagerObjectComesFromItsTemplateWithItsReferences) {
  GameObject* root = ManagerObject::Create();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "_Managers");
  EXPECT_TRUE(root->activeSelf());
  EXPECT_NE(root->GetComponent<ModManager>(), nullptr);
  GameManager* gm = root->GetComponent<GameManager>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(GameManager::instance.get(), gm);
  // Template fields point at the templates, the echo parent at the copy's own child.
  EXPECT_EQ(gm->playerPrefab.get(), TemplateLibrary::Find("Player Soldier Eagle"));
  EXPECT_EQ(gm->playerPrefabRed.get(), TemplateLibrary::Find("Player Soldier Vorn"));
  EXPECT_EQ(gm->defaultGameModePrefab.get(), TemplateLibrary::Find("Point Match"));
  EXPECT_EQ(GameManager::GetGameModePrefab(GameModeType::PointMatch), TemplateLibrary::Find("Point Match"));
  EXPECT_EQ(gm->session.gameModeParameters.gameModePrefab.get(), gm->defaultGameModePrefab.get());
  GameEffects* effects = root->GetComponent<GameEffects>();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(GameEffects::instance.get(), effects);
  ASSERT_NE(effects->reflectionAudioSourceParent.get(), nullptr);
  EXPECT_EQ(effects->reflectionAudioSourceParent->root(), root->transform());
  ASSERT_EQ(effects->reflectionSources.size(), 8u);
  for (const Ref<AudioSource>& s : effects->reflectionSources) {
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
  }
  // A bullet stopped by the level raises a puff of dust there: a short upward burst of a few
  // particles that the splash removes after ten seconds.
  GameObject* dust = TemplateLibrary::Find("Bullet Impact Dust");
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(effects->bulletSplashPrefab.get(), dust);
  const ParticleSystem* puff = dust->GetComponentInChildren<ParticleSystem>();
  ASSERT_NE(puff, nullptr);
  EXPECT_FALSE(puff->loop);
  EXPECT_TRUE(puff->playOnAwake && puff->emissionEnabled);
  EXPECT_GE(puff->rateOverTime * puff->duration, 8.0f);
  EXPECT_LE(puff->maxParticles, 32);
  EXPECT_GT(puff->transform()->forward().y, 0.99f) << "the puff rises from the ground";
  GameManager::CreateBulletSplashEffect(Vector3(4, 1, -2));
  GameObject* made = GameObject::Find("Bullet Impact Dust(Clone)");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->position(), Vector3(4, 1, -2));
  ASSERT_NE(made->GetComponent<AutoDestroy>(), nullptr);
  EXPECT_FLOAT_EQ(made->GetComponent<AutoDestroy>()->duration, 10.0f);
  // The point match with its HUD: the canvas the manager switches with the HUD, the numbers, the bars.
  PointMatch* mode = gm->defaultGameModePrefab->GetComponent<PointMatch>();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->gameModeType, GameModeType::PointMatch);
  EXPECT_TRUE(mode->blueScoreText && mode->redScoreText && mode->blueFlagsText && mode->redFlagsText);
  EXPECT_TRUE(mode->blueBar && mode->redBar && mode->intercept);
  EXPECT_EQ(mode->blueBar->transform()->root(), gm->defaultGameModePrefab->transform());
  // The in-game UI carries the victory screen, its graphics and both end sounds.
  GameObject* ui = TemplateLibrary::Find("Ingame UI");
  ASSERT_NE(ui, nullptr);
  VictoryUi* victory = ui->GetComponentInChildren<VictoryUi>(true);
  ASSERT_NE(victory, nullptr);
  EXPECT_TRUE(victory->victoryContainer && victory->victoryBackground && victory->victoryLine && victory->victoryText &&
              victory->newVictoryText && victory->VectoryImage && victory->DefeatImage && victory->levelText &&
              victory->nextLevelText && victory->expSlider && victory->audio);
  EXPECT_TRUE(victory->victoryClip && victory->defeatClip);
  // The night-vision switch works on the manager object's own goggles, with their overlay.
  auto* goggles = dynamic_cast<NightVision*>(gm->defaultNightVisionGoggles.get());
  ASSERT_NE(goggles, nullptr);
  EXPECT_EQ(goggles->transform()->root(), root->transform());
  EXPECT_TRUE(goggles->blackOverlay && goggles->vignette && goggles->overlayCanvas);
  NightVision::isEnabled = false;
  GameManager::ToggleNightVision();
  EXPECT_TRUE(NightVision::isEnabled);
  EXPECT_TRUE(goggles->vignette->enabled());
  GameManager::DisableNightVision();
  EXPECT_FALSE(NightVision::isEnabled);
}

// The menu's set-up page lists every built-in map, in each pack, with the widgets its start reads.
TEST_F(BuiltInContentTest, MenuSetUpPageListsTheBuiltInMaps) {
  app::RegisterScenes();
  ManagerObject::Create();
  SceneManager::LoadScene("MainMenu");
  Step();
  InstantActionMaps* page = InstantActionMaps::instance.get();
  ASSERT_NE(page, nullptr);
  const std::vector<std::string> maps = GameContent::SceneDocumentNames("maps");
  for (const auto* list : {&page->officialEntries, &page->xiangSuEntries, &page->robotEntries, &page->xqdzEntries}) {
    ASSERT_FALSE(list->empty());
    for (const InstantActionMaps::MapEntry& e : *list) {
      EXPECT_FALSE(e.isCustomMap || e.isZombieMode || e.isDifficultZombieMode || e.isChongziMode || e.isDifficultChongziMode)
          << e.sceneName;
      EXPECT_NE(std::find(maps.begin(), maps.end(), e.sceneName), maps.end()) << e.sceneName;
    }
  }
  auto scenesOf = [](const std::vector<InstantActionMaps::MapEntry>& list) {
    std::vector<std::string> scenes;
    for (const InstantActionMaps::MapEntry& e : list) scenes.push_back(e.sceneName);
    return scenes;
  };
  EXPECT_EQ(scenesOf(page->officialEntries), (std::vector<std::string>{"island", "urban", "coastal"}));
  EXPECT_EQ(scenesOf(page->xiangSuEntries), (std::vector<std::string>{"island", "urban", "coastal"}));
  // The play page's tab 0 opens on the fifth map of pack 0.
  EXPECT_GE(page->robotEntries.size(), 5u);
  // Every game-mode type is offered, in type order; the dropdown has one option per mode.
  std::vector<GameModeType> every;
  for (int t = 0; t < GameManager::GAME_MODE_TYPE_COUNT; ++t) every.push_back(static_cast<GameModeType>(t));
  ASSERT_EQ(page->gameModes, every);
  ASSERT_NE(page->gameModeDropdown.get(), nullptr);
  EXPECT_EQ(page->gameModeDropdown->options().size(), every.size());
  EXPECT_EQ(page->gameModes.front(), GameModeType::PointMatch) << "the page's default mode";
  EXPECT_NE(GameManager::GetGameModePrefab(GameModeType::PointMatch), nullptr);
  EXPECT_NE(page->nightToggle.get(), nullptr);
  // Started at once with a mode that has a template, map 0 of the default pack goes to the
  // loading screen with its entry's values.
  int playable = -1;
  for (size_t i = 0; i < every.size() && playable < 0; ++i)
    if (GameManager::GetGameModePrefab(every[i])) playable = static_cast<int>(i);
  ASSERT_GE(playable, 0) << "no game mode has a template";
  page->gameModeDropdown->SetValue(playable);
  page->SelectMap(0, 1);
  ASSERT_TRUE(page->StartGame());
  EXPECT_EQ(GameManager::instance->session.lastMapEntry.sceneName, "island");
  EXPECT_EQ(GameManager::instance->session.gameModeParameters.actorCount, 50);
  EXPECT_EQ(GameManager::instance->session.gameModeParameters.gameModePrefab.get(), GameManager::GetGameModePrefab(every[static_cast<size_t>(playable)]));
  EXPECT_EQ(GameManager::instance->session.gameModeParameters.gameModePrefab.get(), TemplateLibrary::Find("Point Match"));
}

TEST_F(BuiltInContentTest, ScenesAreBuiltFromTheirDocuments) {
  app::RegisterScenes();
  SceneManager::LoadScene("LoadingScreen");
  Step();  // the load happens at the end of the frame; nothing of the scene has run yet
  Scene* s = SceneManager::GetActiveScene();
  ASSERT_NE(s, nullptr);
  std::vector<GameObject*> roots = s->GetRootGameObjects();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "Loading Screen");
  LoadingScreen* screen = roots[0]->GetComponent<LoadingScreen>();
  ASSERT_NE(screen, nullptr);
  // Its bar and status line are the document's own widgets.
  EXPECT_NE(screen->loadingBar.get(), nullptr);
  EXPECT_NE(screen->status.get(), nullptr);
  EXPECT_NE(screen->title.get(), nullptr);

  // Building the island twice copies its document each time and leaves the template alone: the
  // scene's roots are the document's objects, in its order.
  std::vector<std::string> documented;
  const nlohmann::json island = nlohmann::json::parse(File::ReadAllText(Application::dataPath() + "/maps/island.json"));
  for (const auto& child : island.at("children")) documented.push_back(child.at("name").get<std::string>());
  ASSERT_GE(documented.size(), 2u);
  EXPECT_EQ(documented[0], "Island");
  EXPECT_EQ(documented[1], "Sea");
  for (int i = 0; i < 2; ++i) {
    SceneManager::LoadScene("island");
    Step();
    std::vector<std::string> names;
    for (GameObject* g : SceneManager::GetActiveScene()->GetRootGameObjects()) names.push_back(g->name());
    EXPECT_EQ(names, documented);
  }
}

TEST_F(BuiltInContentTest, BrokenDocumentIsReportedByFileAndTheOthersLoad) {
  test::TempDir content;
  std::filesystem::create_directories(content / "templates");
  std::ofstream(content / "templates/good.json") << R"({ "name": "Good", "components": [ { "type": "Actor", "fields": { "team": 1 } } ] })";
  std::ofstream(content / "templates/broken.json") << "{ \"name\": \"Broken\",\n  \"components\": [ { \"type\": \"NoSuchThing\" } ] }";
  Application::SetDataPath(content.path());
  LogCapture log;
  TemplateLoadResult r = GameContent::Load();
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].ToString().find("broken.json"), std::string::npos) << r.message();
  EXPECT_NE(r.errors[0].ToString().find("NoSuchThing"), std::string::npos) << r.message();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json"));
  EXPECT_NE(TemplateLibrary::Find("Good"), nullptr);
  EXPECT_EQ(TemplateLibrary::Find("Broken"), nullptr);
}

TEST_F(BuiltInContentTest, MissingManagerTemplateStillGivesAWorkingManager) {
  test::TempDir empty;
  std::filesystem::create_directories(empty / "templates");
  Application::SetDataPath(empty.path());
  LogCapture log;
  GameObject* root = ManagerObject::Create();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<GameManager>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "_Managers"));
}

}  // namespace
}  // namespace fp
