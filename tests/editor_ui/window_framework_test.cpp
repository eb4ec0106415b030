// The editor's window framework: lazy frames, Show and Hide hooks, the tabbed window, sidebars,
// the message window, the progress window and the notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/map_editor.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/message_ui_assistant.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/sidebar_base.h"
#include "editor/ui/system_message.h"
#include "editor/ui/system_messages_ui.h"
#include "editor/ui/tabbed_window.h"
#include "engine/object/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// Records the hooks in the order they run.
class ProbeWindow : public WindowBase {
 public:
  // Null until a test attaches its vector, and Note then records nothing, so a window can be built
  // and used before recording begins. The vector belongs to the test.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) {
    // An entry is the object's name, a colon and the hook, for example "W:show", which keeps
    // windows that share one log apart.
    if (log) log->push_back(gameObject()->name() + ":" + what);
  }
  void OnInitialize() override { Note("init"); }
  void OnShow() override { Note("show"); }
  void OnHide() override { Note("hide"); }
};

class MarkerComponent : public MonoBehaviour {};

class ApplyTab : public ProbeWindow, public IApplyButtonWindow {
 public:
  // Counts the calls instead of storing a flag, so a press that reached the tab twice would show.
  int applied = 0;
  void OnApplyClicked() override { ++applied; }
};

using WindowTest = EditorUiTest;

TEST_F(WindowTest, FirstUseMakesTheFrameAroundTheContentAndStartsHidden) {
  WindowFrame* tpl = FrameTemplate();
  std::vector<std::string> log;
  auto* w = MakeWindow<ProbeWindow>("Settings Window", tpl, "SETTINGS");
  // Attached after the window is made, yet the "init" entry is still caught, because
  // initialisation waits for the first GetFrame below.
  w->log = &log;
  // Reads the field itself, which builds nothing; GetFrame is the call that makes the frame.
  EXPECT_FALSE(w->frame);
  WindowFrame* f = w->GetFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f, tpl) << "a copy of the template, not the template";
  EXPECT_EQ(f->gameObject()->name(), "Settings Window");
  EXPECT_EQ(f->transform()->parent(), canvas) << "made under the window's former parent";
  EXPECT_EQ(w->transform()->parent(), f->containerRect.get());
  EXPECT_EQ(f->content.get(), w);
  EXPECT_EQ(f->title(), "SETTINGS");
  EXPECT_FALSE(w->IsVisible());
  // The window is hidden through its frame; the content object itself stays active inside it.
  EXPECT_TRUE(w->gameObject()->activeSelf());
  // The placeholder in the container is gone from view at once.
  for (int i = 0; i < f->containerRect->childCount(); ++i)
    EXPECT_FALSE(f->containerRect->GetChild(i)->gameObject()->name() == "Placeholder" &&
                 f->containerRect->GetChild(i)->gameObject()->activeSelf());
  // Starting hidden is not a change, so no "hide" entry follows "init".
  EXPECT_EQ(log, (std::vector<std::string>{"Settings Window:init"}));
  // Initialisation runs once.
  EXPECT_EQ(w->GetFrame(), f);
  w->SetTitle("OTHER");
  EXPECT_EQ(f->title(), "OTHER");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(WindowTest, ShowAndHideRunTheirHooksOnlyOnAChange) {
  std::vector<std::string> log;
  auto* w = MakeWindow<ProbeWindow>("W", FrameTemplate());
  w->log = &log;
  w->Hide();  // initialises; hidden already, so no OnHide
  w->Show();
  // A second Show on a visible window must leave the log alone; the second Hide below checks the
  // same for the other direction.
  w->Show();
  EXPECT_TRUE(w->IsVisible());
  w->Hide();
  w->Hide();
  EXPECT_FALSE(w->IsVisible());
  w->Show();
  EXPECT_EQ(log, (std::vector<std::string>{"W:init", "W:show", "W:hide", "W:show"}));
}

TEST_F(WindowTest, ClosingTheFrameHidesTheContentAndAFrameWithoutTemplateIsPlain) {
  std::vector<std::string> log;
  auto* w = MakeWindow<ProbeWindow>("W", FrameTemplate());
  w->log = &log;
  w->Show();
  // The press lands on the frame's button, not on the window, so this checks that closing the
  // frame still reaches the content's OnHide.
  w->GetFrame()->closeButton->Press();
  EXPECT_FALSE(w->IsVisible());
  EXPECT_EQ(log.back(), "W:hide");

  auto* bare = MakeWindow<ProbeWindow>("Bare", nullptr, "BARE");
  bare->Show();
  ASSERT_NE(bare->GetFrame(), nullptr);
  EXPECT_TRUE(bare->IsVisible());
  // Without a template there is no container to fill, so the content hangs directly below the
  // frame.
  EXPECT_EQ(bare->transform()->parent(), bare->GetFrame()->transform());
  bare->Hide();
  EXPECT_FALSE(bare->IsVisible());
}

TEST_F(WindowTest, TheFirstFrameInitialisesAWindow) {
  auto* w = MakeWindow<ProbeWindow>("W", FrameTemplate());
  // Neither Show nor GetFrame has been called here: one engine frame alone must create the frame
  // and leave it inactive.
  Step();
  EXPECT_TRUE(w->frame);
  EXPECT_FALSE(w->frame->gameObject()->activeSelf());
}

// The tabbed window.
struct Tabs {
  // Plain pointers to what Make built, with tabs in the order of the titles, so index i means the
  // same tab here, in the window's own list and in the button list.
  TabbedWindow* window;
  std::vector<ProbeWindow*> tabs;
  Button* apply;
};

// Builds a complete tabbed window by hand, so the tests can reach its tabs, their buttons and the
// apply button.
class TabbedWindowTest : public EditorUiTest {
 protected:
  // The tab at index applyTab is built as an ApplyTab; the default of -1 equals no index, so every
  // tab is then a plain ProbeWindow.
  Tabs Make(std::vector<std::string> titles, int applyTab = -1) {
    Tabs t;
    // Kept inactive until the references are all filled in; SetActive at the end switches the
    // finished window on.
    GameObject* go = Rect("Level Details", nullptr, false);
    t.window = go->AddComponent<TabbedWindow>();
    t.window->windowPrefab = Ref<WindowFrame>(FrameTemplate());
    GameObject* tabPrefab = GameObject::CreateWith<RectTransform>("Tab Frame", SceneManager::TemplateStore());
    auto* tf = tabPrefab->AddComponent<WindowFrame>();
    // The tab frame is its own container, so a tab's content sits directly below it.
    tf->containerRect = Ref<RectTransform>(static_cast<RectTransform*>(tabPrefab->transform()));
    t.window->tabPrefab = Ref<WindowFrame>(tf);
    t.window->tabContainer = Ref<RectTransform>(static_cast<RectTransform*>(Rect("Tab Area", go->transform())->transform()));
    GameObject* list = Rect("Tab List", go->transform());
    auto* listView = list->AddComponent<ListView>();
    listView->itemContainer = Ref<RectTransform>(static_cast<RectTransform*>(list->transform()));
    GameObject* bt = GameObject::CreateWith<RectTransform>("Tab Button", SceneManager::TemplateStore());
    bt->AddComponent<Image>();
    listView->itemPrefab = Ref<Button>(bt->AddComponent<Button>());
    GameObject* label = GameObject::CreateWith<RectTransform>("Text", SceneManager::TemplateStore());
    // TabLabel looks the label up by the child name "Text", so name and parent must stay as they
    // are.
    label->transform()->SetParent(bt->transform(), false);
    label->AddComponent<Text>();
    t.window->tabListView = Ref<ListView>(listView);
    t.apply = MakeButton("Apply", go->transform(), "APPLY");
    t.window->applyButton = Ref<Button>(t.apply);
    for (size_t i = 0; i < titles.size(); ++i) {
      GameObject* tabGo = Rect(titles[i], go->transform(), false);
      ProbeWindow* tab = static_cast<int>(i) == applyTab ? tabGo->AddComponent<ApplyTab>() : tabGo->AddComponent<ProbeWindow>();
      tab->initialTitle = titles[i];
      tab->log = &log;
      // Present only so that a test can check that the tabbed window takes it away again.
      tabGo->AddComponent<ContentSizeFitter>();
      t.window->tabs.push_back(Ref<WindowBase>(tab));
      t.tabs.push_back(tab);
    }
    go->SetActive(true);
    return t;
  }
  Button* TabButton(Tabs& t, int i) {
    // The index is not checked, so the window must have been initialised first: the list has no
    // buttons for the tabs before that.
    return t.window->tabListView->Items()[static_cast<size_t>(i)];
  }
  std::string TabLabel(Tabs& t, int i) {
    return TabButton(t, i)->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text();
  }
  std::vector<std::string> log;
};

TEST_F(TabbedWindowTest, TabsGetButtonsLabelledWithTheirTitlesAndStartHidden) {
  Tabs t = Make({"Info", "World", "Sky"});
  t.window->GetFrame();
  Step();  // the tabs' size fitters go at the end of the frame
  ASSERT_EQ(t.window->tabListView->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TabLabel(t, i), t.tabs[i]->initialTitle);
    EXPECT_FALSE(t.tabs[i]->IsVisible());
    EXPECT_EQ(t.tabs[i]->GetFrame()->transform()->parent(), t.window->tabContainer.get());
    EXPECT_EQ(t.tabs[i]->GetComponent<ContentSizeFitter>(), nullptr);
  }
  // A tab's title is its button's label.
  t.tabs[1]->SetTitle("WORLD SETTINGS");
  EXPECT_EQ(TabLabel(t, 1), "WORLD SETTINGS");
}

TEST_F(TabbedWindowTest, ShowingSelectsTheFirstTabAndButtonsSwitchTabs) {
  Tabs t = Make({"Info", "World", "Sky"});
  // GetFrame is not called first; Show has to initialise the window, create the tab buttons and
  // pick a tab by itself.
  t.window->Show();
  EXPECT_EQ(t.window->currentTab(), t.tabs[0]);
  EXPECT_TRUE(t.tabs[0]->IsVisible());
  EXPECT_FALSE(t.tabs[1]->IsVisible());
  EXPECT_FALSE(t.apply->gameObject()->activeSelf()) << "no tab offers apply";
  TabButton(t, 2)->Press();
  EXPECT_EQ(t.window->currentTab(), t.tabs[2]);
  EXPECT_FALSE(t.tabs[0]->IsVisible());
  EXPECT_TRUE(t.tabs[2]->IsVisible());
  t.window->Hide();
  // A tab passes if it is inactive in the hierarchy or not visible itself; hiding the outer window
  // may achieve either.
  for (auto* tab : t.tabs) EXPECT_FALSE(tab->gameObject()->activeInHierarchy() && tab->IsVisible());
  EXPECT_EQ(t.window->currentTab(), nullptr);
}

TEST_F(TabbedWindowTest, ShowWithTabFindsTheTabHoldingTheTypeOrKeepsTheFirst) {
  Tabs t = Make({"Info", "Neighbours", "Sky"});
  // The marker sits on a child of the tab, so the search has to look below the tab's own object.
  Rect("Marker", t.tabs[1]->transform())->AddComponent<MarkerComponent>();
  t.window->ShowWithTab<MarkerComponent>();
  EXPECT_EQ(t.window->currentTab(), t.tabs[1]);
  t.window->Hide();
  // Hide cleared the current tab, so a search that finds nothing ends on tab 0 and not on
  // "Neighbours", which was shown last.
  t.window->ShowWithTab<InputField>();
  EXPECT_EQ(t.window->currentTab(), t.tabs[0]) << "no tab holds it: the first tab stays";
}

TEST_F(TabbedWindowTest, TheApplyButtonShowsForATabThatOffersItAndCallsIt) {
  Tabs t = Make({"Info", "Upload"}, 1);
  t.window->Show();
  // The window opens on "Info", which has no apply handler, although another tab does: the button
  // follows the current tab.
  EXPECT_FALSE(t.apply->gameObject()->activeSelf());
  TabButton(t, 1)->Press();
  EXPECT_TRUE(t.apply->gameObject()->activeSelf());
  t.apply->Press();
  // The cast holds because Make was told to build index 1 as an ApplyTab.
  EXPECT_EQ(static_cast<ApplyTab*>(t.tabs[1])->applied, 1);
  TabButton(t, 0)->Press();
  EXPECT_FALSE(t.apply->gameObject()->activeSelf());
}

}  // namespace
}  // namespace fp::test
