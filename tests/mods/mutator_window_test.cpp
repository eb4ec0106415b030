// The mutator pages in the window, as a player clicks them (drawn offscreen, clicks through the
// event system): the instant-action page opens the mutator browser, a tile's toggle enables the
// mutator, its configure button opens the configuration menu whose widgets set the values, and
// the next match started from the menu spawns the mutator with those values.
#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/main_menu.h"
#include "modes/game_mode_base.h"
#include "mods/mod_manager.h"
#include "mods/mutator_browser.h"
#include "mods/mutator_config_field.h"
#include "mods/mutator_configuration_menu.h"
#include "mods/mutator_entry_panel.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

class MutatorWindowTest : public test::OffscreenWindowTest {
 protected:
  // A click on a widget the player can see.
  void Click(Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name();
    OffscreenWindowTest::Click(widget);
  }
  static Button* ButtonNamed(GameObject* root, const std::string& name) {
    for (Button* b : root->GetComponentsInChildren<Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }
};

TEST_F(MutatorWindowTest, AMutatorEnabledAndSetInTheMenuIsActiveInTheNextMatch) {
  SceneManager::LoadScene(0);
  MainMenu* menu = nullptr;
  for (int i = 0; i < 120 && !(menu && MainMenu::ContentLoaded()); ++i) {
    Frames(1);
    menu = MainMenu::instance.get();
  }
  ASSERT_NE(menu, nullptr);
  ModManager* mm = ModManager::instance.get();
  ASSERT_NE(mm, nullptr);
  // A mutator as the manager's template would carry it: a template and two fields.
  GameObject* marker = GameObject::Create("Window Mutator", SceneManager::TemplateStore());
  TemplateLibrary::Add(marker);
  MutatorEntry entry;
  entry.name = "Window Mutator";
  entry.description = "Clicked on";
  entry.mutatorPrefab = marker;
  entry.configuration.bools.resize(1);
  entry.configuration.bools[0].id = "loud";
  entry.configuration.bools[0].displayName = "Loud";
  mm->loadedMutators.push_back(entry);

  Click(ButtonNamed(menu->splash.get(), "Start Anywhere"));
  Click(ButtonNamed(menu->mainMenu.get(), "Play"));
  Click(ButtonNamed(menu->play.get(), "More Settings"));
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_INSTANT_ACTION);
  Click(ButtonNamed(menu->instantAction.get(), "Mutators"));
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_MUTATORS);
  MutatorBrowser* browser = MutatorBrowser::instance.get();
  ASSERT_NE(browser, nullptr);
  MutatorEntryPanel* tile = nullptr;
  for (MutatorEntryPanel* p : browser->contentPanel->gameObject()->GetComponentsInChildren<MutatorEntryPanel>())
    if (p->shownMutator && p->shownMutator->name == "Window Mutator") tile = p;
  ASSERT_NE(tile, nullptr) << "the browser shows the loaded mutator";
  Click(tile->toggle.get());
  EXPECT_TRUE(mm->loadedMutators.back().isEnabled);

  Click(tile->configButton.get());
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_MUTATOR_CONFIG);
  MutatorConfigurationMenu* config = MutatorConfigurationMenu::instance.get();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->title->text(), "CONFIGURING Window Mutator");
  std::vector<MutatorConfigField*> rows;
  for (Transform* t : config->container->children())
    if (t->gameObject()->activeSelf()) rows.push_back(t->gameObject()->GetComponent<MutatorConfigField>());
  ASSERT_EQ(rows.size(), 1u);
  Click(rows[0]->toggle.get());
  EXPECT_TRUE(mm->loadedMutators.back().configuration.bools[0].value);

  // Back to the set-up page and start the match there.
  Click(menu->backButton->GetComponent<Button>());
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_MUTATORS);
  Click(menu->backButton->GetComponent<Button>());
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_INSTANT_ACTION);
  Click(ButtonNamed(menu->instantAction.get(), "Start"));
  menu = nullptr;
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->session.mutators.has_value());
  ASSERT_EQ(gm->session.mutators->size(), 1u);
  EXPECT_EQ((*gm->session.mutators)[0].name, "Window Mutator");
  ASSERT_EQ((*gm->session.mutators)[0].fields.size(), 1u);
  EXPECT_EQ((*gm->session.mutators)[0].fields[0].serializedValue, "True");
  // Switched off in the menu now: the match still spawns what the session carries.
  mm->loadedMutators.back().isEnabled = false;
  mm->loadedMutators.back().configuration.bools[0].value = false;
  GameObject* spawned = nullptr;
  for (int i = 0; i < 900 && !spawned; ++i) {
    Frames(1);
    if (GameModeBase::instance) spawned = GameObject::Find("Window Mutator(Clone)");
  }
  ASSERT_NE(spawned, nullptr) << "the match spawned the mutator";
  EXPECT_TRUE(ModManager::instance->loadedMutators.back().isEnabled);
  EXPECT_TRUE(ModManager::instance->loadedMutators.back().configuration.bools[0].value);
}

}  // namespace
}  // namespace fp
