// Sidebars, the progress window, the notices and the value-change walk over a window's fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/map_editor.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/sidebar_base.h"
#include "editor/ui/system_message.h"
#include "editor/ui/system_messages_ui.h"
#include "engine/object/component_registry.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// Builds sidebars, the progress window, the notice list and a window with nested fields from bare
// objects, wires their references by hand and watches them over stepped frames. Small counting
// components record how often the base classes call their hooks. Where time matters, frames have a
// fixed length, so the age of a notice is the number of steps times that length.
class CountingSidebar : public SidebarBase {
 public:
  int initialised = 0, updates = 0;
  void DoInitialize() override {
    // The base initialisation still has to run, as the sidebar's own set-up belongs to it.
    SidebarBase::DoInitialize();
    ++initialised;
  }
  void OnUpdate() override { ++updates; }
};

using SidebarTest = EditorUiTest;

TEST_F(SidebarTest, ExpandCollapseAndToggleSwitchThePanelTheHookAndTheArrow) {
  GameObject* go = Rect("Properties Sidebar", nullptr, false);
  auto* s = go->AddComponent<CountingSidebar>();
  s->panel = Ref<GameObject>(Rect("Panel", go->transform()));
  s->toggleExpandButton = Ref<Button>(MakeButton("Toggle", go->transform()));
  GameObject* arrow = Rect("Arrow", go->transform());
  s->expandIndicatorImage = Ref<Image>(arrow->AddComponent<Image>());

  // Two calls to Show and the frame after them must add up to one initialisation.
  s->Show();
  s->Show();
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(s->initialised, 1) << "initialised once";
  Step();
  EXPECT_EQ(s->initialised, 1);
  EXPECT_TRUE(s->IsExpanded());
  // Counted from here because the updates so far depend on the frames already run.
  int before = s->updates;
  Step(2);
  EXPECT_EQ(s->updates, before + 2);

  s->toggleExpandButton->Press();
  EXPECT_FALSE(s->IsExpanded());
  // Collapsing switches off the component, not its object. That stops the per-frame hook while the
  // sidebar and its toggle button stay in place.
  EXPECT_FALSE(s->enabled());
  // The arrow is turned over by a negative y scale, not by a second picture.
  EXPECT_EQ(arrow->transform()->localScale(), Vector3(1, -1, 1));
  before = s->updates;
  Step(2);
  EXPECT_EQ(s->updates, before) << "the per-frame hook stops while collapsed";

  // Toggle does the same as the button, so it undoes the press above.
  s->Toggle();
  EXPECT_TRUE(s->IsExpanded());
  EXPECT_TRUE(s->enabled());
  EXPECT_EQ(arrow->transform()->localScale(), Vector3(1, 1, 1));
  s->Hide();
  EXPECT_FALSE(go->activeSelf());
}

using ProgressTest = EditorUiTest;

TEST_F(ProgressTest, TheBarSplitsTheClampedValueAndHidingClearsIt) {
  GameObject* go = Rect("Progress Window", nullptr, false);
  auto* p = go->AddComponent<ProgressUI>();
  p->windowPrefab = Ref<WindowFrame>(FrameTemplate());
  p->statusLabel = Ref<Text>(Rect("Status", go->transform())->AddComponent<Text>());
  GameObject* bar = Rect("Bar", go->transform());
  p->progressElement = Ref<LayoutElement>(Rect("Done", bar->transform())->AddComponent<LayoutElement>());
  p->unprogressElement = Ref<LayoutElement>(Rect("Left", bar->transform())->AddComponent<LayoutElement>());
  // The window is switched on only once its label and both bar parts are wired.
  go->SetActive(true);

  p->Show();
  EXPECT_FALSE(p->GetFrame()->closeButton->gameObject()->activeSelf()) << "the user cannot close it";
  EXPECT_EQ(p->statusLabel->text(), "");
  EXPECT_EQ(p->progressElement->flexibleWidth, 0.0f);
  struct Case {
    float value, done;
  };
  // The two widths always add up to one: 1.5 is held to 1 and 0, and -0.5 to 0 and 1.
  for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{1.0f, 1.0f}}) {
    p->SetProgress(c.value);
    EXPECT_FLOAT_EQ(p->progressElement->flexibleWidth, c.done) << c.value;
    EXPECT_FLOAT_EQ(p->unprogressElement->flexibleWidth, 1.0f - c.done) << c.value;
  }
  p->SetStatus("Building navigation");
  p->SetProgress(0.6f);
  // Set to 0.6 before the hide, the bar must come back to 0 and 1.
  p->Hide();
  EXPECT_EQ(p->statusLabel->text(), "");
  EXPECT_EQ(p->progressElement->flexibleWidth, 0.0f);
  EXPECT_EQ(p->unprogressElement->flexibleWidth, 1.0f);
}

class NoticeTest : public EditorUiTest {
 protected:
  // Makes the list with a notice template of its own. The template lives in the template store,
  // not in the container, so the container's child count is the number of notices.
  SystemMessagesUI* MakeList() {
    GameObject* tpl = GameObject::CreateWith<RectTransform>("Notice", SceneManager::TemplateStore());
    // This alpha of 0.8 is where the fade starts from.
    tpl->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.8f));
    GameObject* label = GameObject::CreateWith<RectTransform>("Text", SceneManager::TemplateStore());
    label->transform()->SetParent(tpl->transform(), false);
    label->AddComponent<Text>();
    auto* notice = tpl->AddComponent<SystemMessage>();
    GameObject* go = Rect("System Messages");
    auto* list = go->AddComponent<SystemMessagesUI>();
    list->messagePrefab = Ref<SystemMessage>(notice);
    list->messageContainer = Ref<RectTransform>(static_cast<RectTransform*>(go->transform()));
    return list;
  }
};

// With steps of 0.05 s the checks fall at 58, 65, 69 and 72 frames, which is 2.9, 3.25, 3.45 and
// 3.6 s after the notice was added.
TEST_F(NoticeTest, ANoticeStaysThreeSecondsThenFadesAndIsGoneAfterHalfASecond) {
  SystemMessagesUI* list = MakeList();
  Step();
  SystemMessage* n = list->Add("Autosaved as 'Autosave #0'");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetComponentInChildren<Text>(true)->text(), "Autosaved as 'Autosave #0'");
  EXPECT_FLOAT_EQ(n->showDuration, 3.0f);
  EXPECT_FLOAT_EQ(n->fadeLength, 0.5f);
  // The notice destroys itself in the end. A Ref turns false then, while the plain pointer would
  // be left dangling.
  Ref<SystemMessage> kept(n);
  const float dt = 0.05f;
  Step(58, dt);  // 2.9 s
  ASSERT_TRUE(kept);
  EXPECT_FLOAT_EQ(kept->image->color().a, 0.8f) << "no fade before 3 s";
  Step(7, dt);  // 3.25 s: half way down the ease, below the start alpha
  ASSERT_TRUE(kept);
  float mid = kept->image->color().a;
  EXPECT_LT(mid, 0.8f);
  EXPECT_GT(mid, 0.0f);
  Step(4, dt);  // 3.45 s
  ASSERT_TRUE(kept);
  EXPECT_LT(kept->image->color().a, mid);
  Step(3, dt);  // 3.6 s
  EXPECT_FALSE(kept) << "gone about 3.5 s after it was made";
}

TEST_F(NoticeTest, TwoNoticesKeepTheirOwnClocksAndAssembledNoticesNeverShow) {
  SystemMessagesUI* list = MakeList();
  list->Add("placed while assembling");
  Step();
  // One frame later the early notice may be gone or merely hidden; after the next frame it must be
  // gone.
  EXPECT_EQ(list->messageContainer->childCount() == 0 || !list->messageContainer->GetChild(0)->gameObject()->activeSelf(), true);
  Step();
  EXPECT_EQ(list->messageContainer->childCount(), 0);
  Ref<SystemMessage> a(list->Add("first")), b(list->Add("second"));
  Step(40, 0.05f);  // 2 s
  Ref<SystemMessage> c(list->Add("third"));
  // The first two are now 72 frames old, past their 3.5 s, while the third has lived 32 frames, or
  // 1.6 s.
  Step(32, 0.05f);  // 3.6 s for the first two
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  ASSERT_TRUE(c) << "made 2 s later, it has 1.9 s to go";
  // That makes 68 frames or 3.4 s for the third, still fading; four more bring it to 3.6 s.
  Step(36, 0.05f);
  ASSERT_TRUE(c);
  Step(4, 0.05f);
  EXPECT_FALSE(c);
  list->Add("x");
  list->Add("y");
  list->Clear();
  // The count is read a frame after Clear, which leaves time for the removed objects to go.
  Step();
  EXPECT_EQ(list->messageContainer->childCount(), 0);
}

// The value-change walk.
class CountingWidget : public MonoBehaviour, public IValueChangeCallbackProvider {
 public:
  int registered = 0;
  // Kept so the test can raise a change as the widget would after an edit.
  DelOnValueChangedCallback callback;
  void RegisterOnValueChangeCallback(const DelOnValueChangedCallback& cb) override {
    ++registered;
    callback = cb;
  }
};
// Takes no callback itself but offers its fields to the walk, which has to go one level deeper to
// find the inner widget.
class WidgetGroup : public MonoBehaviour, public IValueChangeFieldsProvider {
 public:
  template <class V>
  void Reflect(V& v) {
    v("inner", inner);
  }
  Ref<CountingWidget> inner;
};
// Holds one field of each sort the walk can meet: a widget that takes the callback, a group that
// leads to another, and a plain label that does neither and has to be passed over.
class SettingsWindow : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("fog", fog);
    v("group", group);
    v("plain", plain);
  }
  Ref<CountingWidget> fog;
  Ref<WidgetGroup> group;
  Ref<Text> plain;
};

using ValueChangeTest = EditorUiTest;

TEST_F(ValueChangeTest, EveryProviderAmongTheFieldsGetsTheCallbackNestedOnesToo) {
  ComponentRegistry::Register<CountingWidget>("TestCountingWidget");
  ComponentRegistry::Register<WidgetGroup>("TestWidgetGroup");
  ComponentRegistry::Register<SettingsWindow>("TestSettingsWindow");
  GameObject* go = Rect("Settings");
  auto* w = go->AddComponent<SettingsWindow>();
  w->fog = Ref<CountingWidget>(Rect("Fog", go->transform())->AddComponent<CountingWidget>());
  w->group = Ref<WidgetGroup>(Rect("Group", go->transform())->AddComponent<WidgetGroup>());
  // The inner widget's object sits beside the group's, not under it, so it is reached through the
  // group's field and not through the object tree.
  w->group->inner = Ref<CountingWidget>(Rect("Inner", go->transform())->AddComponent<CountingWidget>());
  w->plain = Ref<Text>(Rect("Label", go->transform())->AddComponent<Text>());
  int changes = 0;
  w->RegisterAllOnValueChangeCallbacks([&] { ++changes; });
  EXPECT_EQ(w->fog->registered, 1);
  EXPECT_EQ(w->group->inner->registered, 1);
  // Both widgets hold the same callback, so firing each once brings the one counter to 2.
  w->fog->callback();
  w->group->inner->callback();
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace fp::test
