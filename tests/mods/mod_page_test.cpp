// The mods page and the featured-mods page on the menu's own templates: panels 180 units apart
// with the hidden mod left out, the panel's states and texts, the reload button only for mods
// with content bundles; the featured set's hash against "FeaturedModsHash", banned items, and
// tiles two to a column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_content.h"
#include "core/manager_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "mods/featured_mod_panel.h"
#include "mods/featured_mods_panel.h"
#include "mods/mod_manager.h"
#include "mods/mod_page.h"
#include "mods/mod_panel.h"
#include "mods/steam_not_connected_warning.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

namespace fs = std::filesystem;

class ModPageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ManagerObject::Create();
    mm = ModManager::instance.get();
    mm->modStagingPathOverride = dataDir() + "/Staging";
    for (const char* folder : {"Maps Only", "With Bundle", "Plain"}) fs::create_directories(dataDir() + "/Staging/" + folder);
    std::ofstream(dataDir() + "/Staging/With Bundle/pack.dmc") << "x";
    std::ofstream(dataDir() + "/Staging/Maps Only/level.dml") << "x";
    fs::create_directories(dataDir() + "/MapDescriptors");  // the hidden mod of the editor's maps
    ASSERT_TRUE(mm->ReloadMods());
    ASSERT_EQ(mm->mods.size(), 4u);
  }
  ModPage* Page() {
    GameObject* go = GameObject::Create("Mods");
    go->SetActive(false);
    GameObject* container = GameObject::Create("Panels");
    container->transform()->SetParent(go->transform(), false);
    GameObject* reload = GameObject::Create("Reload Content");
    reload->transform()->SetParent(go->transform(), false);
    auto* page = go->AddComponent<ModPage>();
    page->modPanelPrefab = TemplateLibrary::Find("Mod Panel");
    page->panelContainer = container->AddComponent<RectTransform>();
    page->reloadModContentButton = reload;
    go->SetActive(true);
    Step(1);  // Start
    return page;
  }
  ModPanel* PanelOf(ModPage* page, const std::string& title) {
    for (const auto& [panel, mod] : page->panelMods)
      if (mod->title == title) return const_cast<ModPanel*>(panel);
    return nullptr;
  }
  ModManager* mm = nullptr;
};

TEST_F(ModPageTest, PanelsStand180ApartWithoutTheHiddenModAndShowEachModsState) {
  ModPage* page = Page();
  ASSERT_EQ(page->panelMods.size(), 3u);
  EXPECT_EQ(page->nextPanelOffset, 540.0f);
  EXPECT_EQ(page->panelContainer->sizeDelta().y, 540.0f);
  std::vector<float> ys;
  for (Transform* t : page->panelContainer->children())
    if (t->gameObject()->activeSelf()) ys.push_back(static_cast<RectTransform*>(t)->anchoredPosition().y);
  EXPECT_EQ(ys, (std::vector<float>{0.0f, -180.0f, -360.0f}));
  EXPECT_FALSE(page->reloadModContentButton->activeSelf());

  ModPanel* plain = PanelOf(page, "Plain");
  ModPanel* bundle = PanelOf(page, "With Bundle");
  ASSERT_TRUE(plain && bundle);
  EXPECT_EQ(plain->title->text(), "Plain");
  EXPECT_EQ(plain->description->text(), "This mod contains ");
  EXPECT_EQ(bundle->description->text(), "This mod contains custom game content");
  EXPECT_EQ(plain->disableText->text(), "DISABLE");
  EXPECT_FALSE(plain->workshopLinkButton->gameObject()->activeSelf());

  // Toggling a mod without bundles shows no reload button; one with bundles does.
  plain->disableButton->onClick.Invoke();
  EXPECT_EQ(plain->disableText->text(), "DISABLED");
  EXPECT_EQ(PlayerPrefs::GetInt("EnableSMod_Plain", 1), 0);
  EXPECT_FALSE(page->reloadModContentButton->activeSelf());
  bundle->disableButton->onClick.Invoke();
  EXPECT_TRUE(page->reloadModContentButton->activeSelf());
  plain->disableButton->onClick.Invoke();
  EXPECT_EQ(plain->disableText->text(), "DISABLE");

  plain->ShowError("Could not load mod folder");
  EXPECT_EQ(plain->disableText->text(), "ERROR");
  EXPECT_EQ(plain->description->text(), "Could not load mod folder");
  EXPECT_FALSE(plain->disableButton->enabled());
  plain->ShowLoading();
  EXPECT_TRUE(plain->spinner->activeSelf());
  plain->EndLoading();
  EXPECT_FALSE(plain->spinner->activeSelf());
  EXPECT_TRUE(plain->disableButton->enabled());
}

class FeaturedModsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    GameObject* go = GameObject::Create("Featured Mods");
    go->SetActive(false);
    columns = GameObject::Create("Columns");
    columns->transform()->SetParent(go->transform(), false);
    columns->AddComponent<RectTransform>();
    label = GameObject::Create("New");
    label->SetActive(false);
    notConnected = GameObject::Create("Not Connected");
    notConnected->SetActive(false);
    panel = go->AddComponent<FeaturedModsPanel>();
    panel->panelParent = columns;
    panel->verticalPanelPrefab = TemplateLibrary::Find("Featured Mods Column");
    panel->modPanelPrefab = TemplateLibrary::Find("Featured Mod Tile");
    panel->newLabel = label;
    panel->notConnectedPanel = notConnected;
    go->SetActive(true);
  }
  static SteamworksWrapper::UGCQueryResult Result(uint64_t id, const std::string& title, bool banned = false) {
    SteamworksWrapper::UGCQueryResult r;
    r.details.itemId = id;
    r.details.title = title;
    r.details.banned = banned;
    r.previewImageURL = "file:///" + title + ".png";
    return r;
  }
  FeaturedModsPanel* panel = nullptr;
  GameObject *columns = nullptr, *label = nullptr, *notConnected = nullptr;
};

TEST_F(FeaturedModsTest, TheSetsHashDecidesTheNewLabelAndTilesGoTwoToAColumn) {
  EXPECT_TRUE(notConnected->activeSelf());  // never connected to a workshop service
  const std::vector<SteamworksWrapper::UGCQueryResult> results = {Result(0x1'0000'0003ull, "A"), Result(5, "B", true),
                                                                   Result(6, "C"), Result(9, "D")};
  ASSERT_TRUE(panel->verticalPanelPrefab);
  ASSERT_TRUE(panel->modPanelPrefab);
  ASSERT_TRUE(panel->modPanelPrefab->GetComponent<FeaturedModPanel>());
  panel->OnFeaturedItems(true, &results);
  // 0x100000003 ^ 5 ^ 6 ^ 9 = 0x100000009: the low 32 bits.
  EXPECT_EQ(panel->itemsHash, 9);
  EXPECT_TRUE(label->activeSelf());
  // Last to first, banned ones left out: D and C in the first column, A alone in the second.
  ASSERT_EQ(columns->transform()->childCount(), 2);
  Transform* first = columns->transform()->GetChild(0);
  Transform* second = columns->transform()->GetChild(1);
  auto tileTitle = [](Transform* slot) {
    auto* t = slot->childCount() ? slot->GetChild(0)->gameObject()->GetComponent<FeaturedModPanel>() : nullptr;
    return t ? t->titleText->text() : std::string("(empty)");
  };
  EXPECT_EQ(tileTitle(first->GetChild(0)), "D");
  EXPECT_EQ(tileTitle(first->GetChild(1)), "C");
  EXPECT_EQ(tileTitle(second->GetChild(0)), "A");
  EXPECT_EQ(tileTitle(second->GetChild(1)), "(empty)");  // an odd count leaves the last slot empty
  auto* a = second->GetChild(0)->GetChild(0)->gameObject()->GetComponent<FeaturedModPanel>();
  EXPECT_EQ(a->featuredItemId, 0x1'0000'0003ull);
  EXPECT_EQ(a->url, "file:///A.png");
  EXPECT_FALSE(a->descriptionText->gameObject()->activeSelf());
  a->Hover();
  EXPECT_EQ(a->targetScale, 1.2f);
  EXPECT_TRUE(a->descriptionText->gameObject()->activeSelf());

  // Seen: opening the page stores the hash; the same set again shows no new label.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(PlayerPrefs::GetInt(FeaturedModsPanel::HASH_KEY), 9);
  label->SetActive(false);
  panel->OnFeaturedItems(true, &results);
  EXPECT_FALSE(label->activeSelf());
  // A failed query gives the hash 0.
  panel->OnFeaturedItems(false, nullptr);
  EXPECT_EQ(panel->itemsHash, 0);
  EXPECT_TRUE(label->activeSelf());
}

// The warning shows while no workshop is connected: in this edition from the first frame on.
TEST_F(ModPageTest, TheNotConnectedWarningShowsWithoutAWorkshop) {
  GameObject* warning = GameObject::Create("Warning");
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  holder->AddComponent<SteamNotConnectedWarning>()->target = warning;
  holder->SetActive(true);
  EXPECT_FALSE(warning->activeSelf());  // hidden on creation
  Step(1);
  EXPECT_TRUE(warning->activeSelf());
}

// A folder's "icon.png" becomes the mod's icon on its panel; a file that is no picture leaves the
// plain 4 x 4 texture.
TEST_F(ModPageTest, TheFoldersIconShowsOnItsPanel) {
  const std::vector<uint8_t> png = EncodePng(2, 3, std::vector<Color32>(6, Color32(200, 10, 10, 255)));
  std::ofstream(dataDir() + "/Staging/Plain/icon.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                             static_cast<std::streamsize>(png.size()));
  std::ofstream(dataDir() + "/Staging/Maps Only/icon.png") << "not a picture";
  ASSERT_TRUE(mm->ReloadMods());
  ModPage* page = Page();
  ModPanel* plain = PanelOf(page, "Plain");
  ASSERT_TRUE(plain);
  ASSERT_TRUE(plain->image->texture);
  EXPECT_EQ(plain->image->texture->width(), 2);
  EXPECT_EQ(plain->image->texture->height(), 3);
  ModPanel* maps = PanelOf(page, "Maps Only");
  ASSERT_TRUE(maps && maps->image->texture);
  EXPECT_EQ(maps->image->texture->width(), 4);
  EXPECT_FALSE(PanelOf(page, "With Bundle")->image->texture);  // no icon file
}

}  // namespace
}  // namespace fp::test
