// The mutator browser and configuration menu on the menu's own templates: the tile grid (rows
// per column from the screen's height, bottom-up fill, content width), the configure button,
// the toggle writing the mutator's state, the row per field in order priority with the widget of
// its kind, the slider's two decimals, typed text that is no number, and refreshing that never
// writes back.
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "core/manager_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/screen.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "mods/mod_manager.h"
#include "mods/mutator_browser.h"
#include "mods/mutator_config_field.h"
#include "mods/mutator_configuration_menu.h"
#include "mods/mutator_entry_panel.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// Both tests work on the same four entries in mm->loadedMutators: the browser test compares its
// tiles with them by index, and the menu test fills in the third one and edits it through the
// widgets. SetUp fixes the screen size and the entries before any page is built, because the
// expected row counts and positions depend on both.
class MutatorBrowserTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ManagerObject::Create();
    mm = ModManager::instance.get();
    Screen::SetResolution(1920, 1080, false);
    // Start from an empty list so that indices 0 to 3 are exactly the entries added below.
    mm->loadedMutators.clear();
    for (const char* name : {"One", "Two", "Three", "Four"}) {
      MutatorEntry m;
      m.name = name;
      m.description = std::string("About ") + name;
      mm->loadedMutators.push_back(m);
    }
    mm->loadedMutators[1].configuration.labels.resize(1);  // only a label: still configurable
    // One and Four keep an empty configuration, so the tests have entries both with and without
    // fields.
    mm->loadedMutators[2].configuration.integers.resize(1);
  }
  // The object stays inactive while its component is added and its prefab and content panel are
  // assigned. Activating it then builds the grid: the test reads the tiles straight afterwards,
  // without stepping a frame.
  MutatorBrowser* Browser() {
    GameObject* go = GameObject::Create("Mutators");
    go->SetActive(false);
    go->AddComponent<RectTransform>();
    GameObject* content = GameObject::Create("Content");
    auto* panel = content->AddComponent<RectTransform>();
    content->transform()->SetParent(go->transform(), false);
    auto* b = go->AddComponent<MutatorBrowser>();
    b->uiEntryPrefab = TemplateLibrary::Find("Mutator Entry Panel");
    b->contentPanel = panel;
    go->SetActive(true);
    return b;
  }
  // Returns the tiles in child order, which the test relies on to match tile i with mutator i.
  // Inactive children are skipped.
  std::vector<MutatorEntryPanel*> Tiles(MutatorBrowser* b) {
    std::vector<MutatorEntryPanel*> out;
    for (Transform* t : b->contentPanel->children())
      if (t->gameObject()->activeSelf())
        if (auto* p = t->gameObject()->GetComponent<MutatorEntryPanel>()) out.push_back(p);
    return out;
  }
  ModManager* mm = nullptr;
};

TEST_F(MutatorBrowserTest, TilesFillColumnsFromTheBottomUpAndTheToggleWritesTheState) {
  ASSERT_TRUE(TemplateLibrary::Find("Mutator Entry Panel"));
  MutatorBrowser* b = Browser();
  EXPECT_EQ(b->rowsPerColumn, 3);  // floor(1080 * 0.7 / 220)
  const auto tiles = Tiles(b);
  ASSERT_EQ(tiles.size(), 4u);
  // Four tiles at three rows need two columns, the second only partly filled: 2 * 360 = 720.
  EXPECT_EQ(b->contentPanel->sizeDelta().x, 720.0f);  // two columns of 360
  struct Place {
    float anchorY, x;
  };
  // The row is i % 3 and the column i / 3. Each anchor is the middle of its row, (row + 0.5) / 3,
  // and x is the middle of its column, column * 360 + 180. Tile 3 therefore returns to the bottom
  // row, at 1/6, with x = 540.
  const Place places[] = {{1.0f / 6, 180}, {0.5f, 180}, {5.0f / 6, 180}, {1.0f / 6, 540}};
  for (size_t i = 0; i < tiles.size(); ++i) {
    auto* rt = tiles[i]->gameObject()->GetComponent<RectTransform>();
    // Sixths have no exact float value, so the anchor is compared with a tolerance.
    EXPECT_NEAR(rt->anchorMin().y, places[i].anchorY, 1e-5f) << i;
    EXPECT_EQ(rt->anchorMax().y, rt->anchorMin().y);
    EXPECT_EQ(rt->anchorMin().x, 0.0f);
    EXPECT_EQ(rt->anchoredPosition().x, places[i].x) << i;
    EXPECT_EQ(tiles[i]->title->text(), mm->loadedMutators[i].name);
    EXPECT_EQ(tiles[i]->description->text(), "About " + mm->loadedMutators[i].name);
  }
  // The configure button is hidden only without any field (a label counts).
  EXPECT_FALSE(tiles[0]->configButton->gameObject()->activeSelf());
  EXPECT_TRUE(tiles[1]->configButton->gameObject()->activeSelf());
  EXPECT_TRUE(tiles[2]->configButton->gameObject()->activeSelf());
  tiles[3]->toggle->SetIsOn(true);
  EXPECT_TRUE(mm->loadedMutators[3].isEnabled);
  // This is the opposite direction from the toggle above: writing the entry directly changes no
  // widget, so RefreshToggle has to bring the tile up to date.
  mm->loadedMutators[0].isEnabled = true;
  tiles[0]->RefreshToggle();
  EXPECT_TRUE(tiles[0]->toggle->isOn());
  // A low screen keeps one row per column.
  Screen::SetResolution(640, 200, false);
  // 200 * 0.7 / 220 is about 0.64, which floors to 0, so the expected 1 comes from a lower limit.
  b->SetupEntries();
  EXPECT_EQ(b->rowsPerColumn, 1);
  Screen::SetResolution(1920, 1080, false);
}

TEST_F(MutatorBrowserTest, TheMenuShowsARowPerFieldAndStoresEditsInTheField) {
  // The menu is given this element's address, so loadedMutators must not grow or shrink while the
  // menu is in use.
  MutatorEntry& m = mm->loadedMutators[2];
  m.name = "Storm";
  MutatorConfiguration& c = m.configuration;
  c.integers[0].id = "count";
  c.integers[0].displayName = "Count";
  // The priorities deliberately disagree with the order in which the fields are filled in, so the
  // row order can only come from sorting.
  c.integers[0].orderPriority = 3;
  c.integers[0].value = 5;
  c.ranges.resize(1);
  c.ranges[0].id = "share";
  c.ranges[0].displayName = "Share";
  c.ranges[0].orderPriority = 1;
  c.ranges[0].value = {0.5f, 0.0f, 1.0f, false};
  c.bools.resize(1);
  c.bools[0].displayName = "Loud";
  c.bools[0].orderPriority = 2;
  c.dropdowns.resize(1);
  c.dropdowns[0].displayName = "Mood";
  c.dropdowns[0].orderPriority = 0;
  // The selected index comes first, then the options. Starting at 1 makes the later change to 0
  // visible.
  c.dropdowns[0].value = {1, {"Calm", "Busy"}};

  GameObject* go = GameObject::Create("Mutator Config");
  go->SetActive(false);
  GameObject* titleObject = GameObject::Create("Header");
  titleObject->transform()->SetParent(go->transform(), false);
  Text* title = titleObject->AddComponent<Text>();
  GameObject* containerObject = GameObject::Create("Container");
  containerObject->transform()->SetParent(go->transform(), false);
  auto* menu = go->AddComponent<MutatorConfigurationMenu>();
  menu->title = title;
  menu->container = containerObject->AddComponent<RectTransform>();
  menu->entryPrefab = TemplateLibrary::Find("Mutator Config Field");
  go->SetActive(true);
  menu->SetMutator(&m);
  EXPECT_EQ(title->text(), "CONFIGURING Storm");
  std::vector<MutatorConfigField*> rows;
  for (Transform* t : menu->container->children()) rows.push_back(t->gameObject()->GetComponent<MutatorConfigField>());
  ASSERT_EQ(rows.size(), 4u);
  std::string labels;
  for (MutatorConfigField* r : rows) labels += r->fieldLabel->text() + ";";
  EXPECT_EQ(labels, "Mood;Share;Loud;Count;");  // ascending order priority
  MutatorConfigField *dropdownRow = rows[0], *rangeRow = rows[1], *boolRow = rows[2], *intRow = rows[3];
  EXPECT_TRUE(dropdownRow->dropdownParent->activeSelf());
  EXPECT_FALSE(dropdownRow->textFieldParent->activeSelf());
  EXPECT_EQ(dropdownRow->dropdown->value(), 1);
  EXPECT_EQ(dropdownRow->dropdown->options().size(), 2u);
  EXPECT_TRUE(rangeRow->sliderParent->activeSelf());
  EXPECT_EQ(rangeRow->slider->value(), 0.5f);
  EXPECT_EQ(rangeRow->sliderLabel->text(), "0.5");
  EXPECT_TRUE(boolRow->toggleParent->activeSelf());
  EXPECT_TRUE(intRow->textFieldParent->activeSelf());
  EXPECT_EQ(intRow->inputField->text(), "5");

  // Setting the widgets from the fields wrote nothing back.
  EXPECT_EQ(c.integers[0].value, 5);
  EXPECT_EQ(c.ranges[0].value.value, 0.5f);

  struct Slide {
    float to, stored;
  };
  // Values round to the nearest hundredth, with ties going to the even digit: 0.125 is 12.5
  // hundredths and becomes 12, while 0.375 is 37.5 and becomes 38. The slider must show the
  // rounded value too, not the one it was set to.
  for (const Slide& s : {Slide{0.125f, 0.12f}, Slide{0.375f, 0.38f}, Slide{0.333f, 0.33f}}) {
    rangeRow->slider->SetValue(s.to);
    EXPECT_EQ(c.ranges[0].value.value, s.stored) << s.to;
    EXPECT_EQ(rangeRow->slider->value(), s.stored);
  }
  boolRow->toggle->SetIsOn(true);
  EXPECT_TRUE(c.bools[0].value);
  dropdownRow->dropdown->SetValue(0);
  EXPECT_EQ(c.dropdowns[0].value.index, 0);
  intRow->OnIntegerEdited("42");
  EXPECT_EQ(c.integers[0].value, 42);
  // The earlier 42 is not kept: unreadable text stores 0, and the input field is rewritten to
  // agree with it.
  intRow->OnIntegerEdited("many");
  EXPECT_EQ(c.integers[0].value, 0);
  EXPECT_EQ(intRow->inputField->text(), "0");
  // A call while refreshing is ignored.
  intRow->isRefreshing = true;
  // With the flag clear this would store 7, as "42" was stored above.
  intRow->OnIntegerEdited("7");
  EXPECT_EQ(c.integers[0].value, 0);
  intRow->isRefreshing = false;

  // Closing the page drops the rows.
  go->SetActive(false);
  // Counts active children rather than all of them, so rows that are merely deactivated also pass
  // as dropped.
  size_t active = 0;
  for (Transform* t : menu->container->children()) active += t->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 0u);
}

}  // namespace
}  // namespace fp::test
