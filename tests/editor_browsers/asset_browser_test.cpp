// The asset browser: categories from the table paths, the built-in kinds, the fuzzy search with
// its threshold, placing an entry through the place tool, and the background preview pictures
// (visible entries first, stored pictures at once, a failure ending the loop).
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/meo_capture_point.h"
#include "editor/meo_prefab.h"
#include "editor/meo_prefab_assistant.h"
#include "editor/meo_spawn_point.h"
#include "editor/ui/job_exception_monitor.h"
#include "editor_browsers/browser_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/image.h"

namespace fp {
namespace {

using Entries = std::vector<std::string>;
const std::string ZWSP = "\xE2\x80\x8B";

TEST(AssetBrowserPaths, TheCategoryIsTheFourthPartOfLongPathsTheThirdOfFourElseEmpty) {
  const struct {
    const char* path;
    const char* category;
  } cases[] = {{"A/B/C/D/E", "D"}, {"A/B/C/D/E/F", "D"}, {"A/B/C/D", "C"}, {"A/B/C", ""}, {"A", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(AssetBrowserUI::CategoryOfPath(c.path), c.category) << c.path;
}

class AssetBrowserTest : public test::BrowserTest {};

TEST_F(AssetBrowserTest, BuildingListsCategoriesByNameAndShowsTheBuiltInKinds) {
  EXPECT_FALSE(browser->built());
  Open();
  ASSERT_TRUE(browser->built());
  EXPECT_EQ(AssetBrowserUI::SEARCH_RESULTS, ZWSP + "Search Results");
  Entries categories;
  for (const auto& c : browser->categoryList().categories) categories.push_back(c->name);
  EXPECT_EQ(categories, (Entries{"", "Built-in Types", "Crates", "Deep", "Rocks", ZWSP + "Search Results"}));
  Entries buttons;
  for (Button* b : browser->categoryListView->Items()) buttons.push_back(UIExtensions::GetText(b));
  EXPECT_EQ(buttons, categories);
  // Two paths naming "Crates" share one category, in the order the table lists them.
  EXPECT_EQ(Names(browser->categoryList().categories[2]->entries), (Entries{"Wooden Crate", "Barrel"}));
  EXPECT_EQ(Names(browser->categoryList().categories[0]->entries), (Entries{"Lamp"}));
  EXPECT_EQ(Names(browser->builtInCategory()->entries),
            (Entries{"Capture  Point", "Spawn  Point", "Vehicle  Spawn", "Turret  Spawn", "Avoidance  Box"}));
  EXPECT_EQ(Names(browser->entriesByName()),
            (Entries{"Ammo Crate", "Avoidance  Box", "Barrel", "Boulder  Big", "Capture  Point", "Lamp", "Spawn  Point",
                     "Turret  Spawn", "Vehicle  Spawn", "Wooden Crate"}));
  for (size_t i = 0; i < browser->entriesByName().size(); ++i) EXPECT_EQ(browser->entriesByName()[i]->orderByName, static_cast<int>(i));
  EXPECT_EQ(Entry("Wooden Crate")->asset.id, AssetId{"g-wooden"});
  EXPECT_FALSE(Entry("Capture  Point")->asset.HasValue());
  // The built-in kinds are shown first, in name order.
  EXPECT_EQ(Shown(), (Entries{"Avoidance  Box", "Capture  Point", "Spawn  Point", "Turret  Spawn", "Vehicle  Spawn"}));
  // Choosing a category shows its entries.
  Button* crates = browser->categoryListView->Items()[2];
  crates->Press();
  EXPECT_EQ(Shown(), (Entries{"Barrel", "Wooden Crate"}));
  // The lists are built once: hiding and showing again keeps them.
  browser->Hide();
  Open();
  EXPECT_EQ(browser->categoryListView->Items().size(), 6u);
  EXPECT_EQ(browser->assetListView->Items().size(), 10u);
}

TEST_F(AssetBrowserTest, SearchListsEntriesAboveAThirdOfTheBestScoreHighestFirst) {
  Open();
  InputField* search = browser->searchInput.get();
  search->SetText("crate");
  EXPECT_EQ(Entry("Wooden Crate")->orderByScore, 38);
  EXPECT_EQ(Entry("Ammo Crate")->orderByScore, 38);
  EXPECT_EQ(Entry("Barrel")->orderByScore, 3);
  EXPECT_EQ(Names(browser->searchResultsCategory()->entries), (Entries{"Wooden Crate", "Ammo Crate"}));
  // Equal scores keep the list's order, which is the name order.
  EXPECT_EQ(Shown(), (Entries{"Ammo Crate", "Wooden Crate"}));

  search->SetText("point");
  EXPECT_EQ(Entry("Capture  Point")->orderByScore, 38);
  EXPECT_EQ(Entry("Spawn  Point")->orderByScore, 38);
  EXPECT_EQ(Entry("Avoidance  Box")->orderByScore, 5);
  EXPECT_EQ(Shown(), (Entries{"Capture  Point", "Spawn  Point"}));
  // Clearing the field shows the built-in kinds, ordered by the last search's scores.
  search->SetText("");
  EXPECT_EQ(Shown(), (Entries{"Capture  Point", "Spawn  Point", "Avoidance  Box", "Turret  Spawn", "Vehicle  Spawn"}));

  // One letter: scores 1 to 3 and the threshold 1, so only a word start or the name's end counts.
  search->SetText("b");
  EXPECT_EQ(Names(browser->searchResultsCategory()->entries), (Entries{"Avoidance  Box", "Barrel", "Boulder  Big"}));
  search->SetText("r");
  EXPECT_TRUE(browser->searchResultsCategory()->entries.empty());
  EXPECT_TRUE(Shown().empty());
  // Spaces only score 0 everywhere and list nothing.
  search->SetText("   ");
  EXPECT_EQ(Entry("Barrel")->orderByScore, 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AssetBrowserTest, ChoosingAnEntryHandsANewObjectToThePlaceToolAndCloses) {
  EXPECT_FALSE(browser->PlaceAgain());
  Open();
  Entry("Capture  Point")->listItem->Press();
  ASSERT_EQ(tools.placed.size(), 1u);
  ASSERT_EQ(tools.placed[0].size(), 1u);
  EXPECT_NE(tools.placed[0][0]->gameObject()->GetComponent<MeoCapturePoint>(), nullptr);
  EXPECT_FALSE(browser->IsVisible());
  // Placing again makes another object of the same kind.
  EXPECT_TRUE(browser->PlaceAgain());
  ASSERT_EQ(tools.placed.size(), 2u);
  EXPECT_NE(tools.placed[1][0], tools.placed[0][0]);
  EXPECT_NE(tools.placed[1][0]->gameObject()->GetComponent<MeoCapturePoint>(), nullptr);

  Open();
  browser->searchInput->SetText("boulder");
  Entry("Boulder  Big")->listItem->Press();
  ASSERT_EQ(tools.placed.size(), 3u);
  auto* prefab = tools.placed[2][0]->gameObject()->GetComponent<MeoPrefab>();
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->GetAssetId(), "g-boulder");
  // The last placement survives closing and reopening.
  Open();
  browser->Hide();
  EXPECT_TRUE(browser->PlaceAgain());
  EXPECT_EQ(tools.placed[3][0]->gameObject()->GetComponent<MeoPrefab>()->GetAssetId(), "g-boulder");
}

TEST_F(AssetBrowserTest, WithoutAnAssetTableTheBuiltInKindsAreStillOffered) {
  const std::string content = Application::dataPath();
  AssetTable::SetInstance(nullptr);
  Application::SetDataPath(dataDir());
  Open();
  Application::SetDataPath(content);
  EXPECT_TRUE(Logged(LogLevel::Error, "The asset browser lists no templates: Unable to load asset table from resource: MapEditor/AssetTable"));
  EXPECT_EQ(Names(browser->entriesByName()),
            (Entries{"Avoidance  Box", "Capture  Point", "Spawn  Point", "Turret  Spawn", "Vehicle  Spawn"}));
  EXPECT_EQ(Shown(), Names(browser->entriesByName()));
}

TEST_F(AssetBrowserTest, EscapeClosesTheBrowser) {
  Open();
  InputSimulator::PressKey(KeyCode::Escape);
  Step(2);
  InputSimulator::ReleaseKey(KeyCode::Escape);
  EXPECT_FALSE(browser->IsVisible());
}

class AssetBrowserJobsTest : public test::BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    if (HasFatalFailure()) return;
    // A browser whose jobs are taken by hand.
    Object::DestroyImmediate(browser->gameObject());
    Object::DestroyImmediate(renderer->gameObject());
    MakeBrowser(false);
  }
  std::string Next() {
    auto job = browser->GetNextRenderJob();
    return job ? job->entry->name : "(none)";
  }
};

TEST_F(AssetBrowserJobsTest, PreviewJobsPreferEntriesShownInTheList) {
  Open();
  ASSERT_EQ(browser->renderJobs().size(), 10u);
  // The built-in kinds are shown: theirs come first, in list order.
  EXPECT_EQ(Next(), "Avoidance  Box");
  EXPECT_EQ(Next(), "Capture  Point");
  browser->categoryListView->Items()[2]->Press();  // Crates
  EXPECT_EQ(Next(), "Barrel");
  EXPECT_EQ(Next(), "Wooden Crate");
  // Nothing shown has a job left: the first job in name order.
  EXPECT_EQ(Next(), "Ammo Crate");
  // A hidden browser shows nothing.
  browser->categoryListView->Items()[1]->Press();  // Built-in Types
  browser->Hide();
  EXPECT_EQ(Next(), "Boulder  Big");
  Open();
  EXPECT_EQ(Next(), "Spawn  Point");
  EXPECT_EQ(Next(), "Turret  Spawn");
  EXPECT_EQ(Next(), "Vehicle  Spawn");
  EXPECT_EQ(Next(), "Lamp");
  EXPECT_EQ(Next(), "(none)");
}

TEST_F(AssetBrowserTest, PreviewsAreRenderedOneEveryTwoFramesAsPicturesOf128) {
  Open();
  // The loop took the first shown job when the lists were built.
  EXPECT_TRUE(renderer->IsRunning());
  EXPECT_EQ(browser->renderJobs().size(), 9u);
  Step(2);
  EXPECT_EQ(browser->renderJobs().size(), 8u);
  RawImage* picture = ListItemPicture::Of(Entry("Avoidance  Box")->listItem.get());
  ASSERT_NE(picture, nullptr);
  auto* texture = dynamic_cast<RenderTexture*>(picture->texture.get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), AssetPreviewTextureRenderer::TEXTURE_SIZE);
  EXPECT_EQ(texture->height(), 128);
  EXPECT_EQ(texture->depth(), 0);
  EXPECT_EQ(renderer->camera->orthographicSize > 0.0f, true);
  Step(40);
  EXPECT_TRUE(browser->renderJobs().empty());
  EXPECT_FALSE(renderer->IsRunning());
  for (const auto& e : browser->entriesByName()) {
    RawImage* p = ListItemPicture::Of(e->listItem.get());
    ASSERT_NE(p, nullptr);
    EXPECT_NE(dynamic_cast<RenderTexture*>(p->texture.get()), nullptr) << e->name;
  }
  // The preview subjects are gone, and no template was changed.
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>(true))
    EXPECT_NE(r->gameObject()->layer(), AssetPreviewTextureRenderer::PREVIEW_LAYER) << r->gameObject()->name();
  EXPECT_EQ(tools.placed.size(), 0u);
}

TEST_F(AssetBrowserTest, ATemplatesOwnPictureIsUsedAtOnce) {
  GameObject* lamp = TemplateLibrary::Find("Lamp");
  GameObject* a = GameObject::Create("Assistant");
  a->transform()->SetParent(lamp->transform(), false);
  a->AddComponent<MeoPrefabAssistant>()->previewTexture = "textures/map_editor/grass.png";
  Open();
  Step(30);
  ASSERT_TRUE(browser->renderJobs().empty());
  RawImage* picture = ListItemPicture::Of(Entry("Lamp")->listItem.get());
  ASSERT_NE(picture->texture, nullptr);
  EXPECT_EQ(dynamic_cast<RenderTexture*>(picture->texture.get()), nullptr);
  EXPECT_EQ(picture->texture, LoadContentTexture("textures/map_editor/grass.png"));
}

TEST_F(AssetBrowserTest, AFailureWhileMakingAPreviewEndsTheLoopAndLeavesTheOtherJobs) {
  // The browser is built without its renderer, then one entry's subject fails.
  browser->previewRender = nullptr;
  Open();
  ASSERT_EQ(browser->renderJobs().size(), 10u);
  Entry("Avoidance  Box")->createObject = []() -> MapEditorObject* { throw std::runtime_error("no box today"); };
  browser->previewRender = renderer.get();
  renderer->ProcessJobs();
  Step(4);
  EXPECT_FALSE(renderer->IsRunning());
  EXPECT_TRUE(Logged(LogLevel::Error, "An exception occured while rendering asset preview textures"));
  EXPECT_TRUE(Logged(LogLevel::Error, "no box today"));
  EXPECT_EQ(browser->renderJobs().size(), 9u);
  EXPECT_EQ(ListItemPicture::Of(Entry("Capture  Point")->listItem.get())->texture, nullptr);
  Step(10);
  EXPECT_EQ(browser->renderJobs().size(), 9u);
}

TEST_F(AssetBrowserTest, StrippingKeepsOnlyWhatDraws) {
  GameObject* root = GameObject::Create("Subject");
  root->AddComponent<BoxCollider>();
  root->AddComponent<Rigidbody>();
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(root->transform(), false);
  body->AddComponent<MeshFilter>();
  body->AddComponent<MeshRenderer>();
  body->AddComponent<SphereCollider>();
  GameObject* off = GameObject::Create("Off");
  off->transform()->SetParent(root->transform(), false);
  off->AddComponent<BoxCollider>();
  off->SetActive(false);
  AssetPreviewTextureRenderer::StripSubject(*root);
  EXPECT_EQ(root->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(root->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(body->GetComponent<SphereCollider>(), nullptr);
  EXPECT_NE(body->GetComponent<MeshFilter>(), nullptr);
  EXPECT_NE(body->GetComponent<MeshRenderer>(), nullptr);
  // An inactive object is skipped with its children.
  EXPECT_NE(off->GetComponent<BoxCollider>(), nullptr);
}

// A job that waits two frames then ends, or throws after its first wait.
Routine TwoFrames(int& steps, bool fail) {
  ++steps;
  co_await Wait::NextFrame();
  ++steps;
  if (fail) throw std::runtime_error("job failed");
  co_await Wait::NextFrame();
  ++steps;
}

class MonitorHost : public MonoBehaviour {};

TEST_F(AssetBrowserTest, TheJobMonitorWaitsAsTheJobDoesAndReportsHowItEnded) {
  for (bool fail : {false, true}) {
    int steps = 0, plainSteps = 0, calls = 0;
    std::exception_ptr reported;
    JobExceptionMonitor monitor([&](std::exception_ptr e) {
      ++calls;
      reported = e;
    });
    MonitorHost* host = GameObject::Create("Host")->AddComponent<MonitorHost>();
    host->StartRoutine(monitor.Monitor(TwoFrames(steps, fail)));
    // The same job run plainly, to compare the frames it advances in.
    if (!fail) host->StartRoutine(TwoFrames(plainSteps, false));
    EXPECT_EQ(steps, 1);
    for (int i = 0; i < 4 && !fail; ++i) {
      Step(1);
      EXPECT_EQ(steps, plainSteps) << "frame " << i;
    }
    Step(4);
    EXPECT_EQ(calls, 1) << fail;
    EXPECT_EQ(steps, fail ? 2 : 3);
    EXPECT_EQ(reported != nullptr, fail);
    EXPECT_EQ(monitor.error != nullptr, fail);
    Object::DestroyImmediate(host->gameObject());
  }
}

}  // namespace
}  // namespace fp
