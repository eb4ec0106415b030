// The neighbour editor as a window: a button per capture point, arrows that follow the working
// copy, the controls' state, and the write-back when the window hides.
#include <gtest/gtest.h>

#include "editor/controller/editor_fixture.h"
#include "editor/editor_object_components.h"
#include "editor/meo_capture_point.h"
#include "editor/ui/editor_ui_components.h"
#include "editor/ui/neighbours_ui.h"
#include "editor/ui/window_frame.h"

namespace fp {
namespace {

// Builds a working neighbour window out of bare objects, then drives it as a user would, by
// pressing its point buttons and switching its toggles. Each action goes through the window into
// the link editor it holds, and the tests compare three things that must agree: the editor's
// links, the arrow objects and the state of the controls. The capture points keep their old
// neighbours during editing, so the stored records are checked after Hide() or the save button.
// The fixture wires every reference before a test calls Show().
class NeighboursWindowTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorObjectComponents();
    RegisterEditorUIComponents();
    // Created inactive, so the prefabs, containers and controls assigned below are all in place
    // before a test shows the window.
    GameObject* w = Rect("Neighbours", nullptr, false);
    window = w->AddComponent<NeighboursUI>();
    // The frame prefab is built in the template store, apart from the canvas, and its container
    // reference points at its own child.
    Scene* store = SceneManager::TemplateStore();
    GameObject* frame = GameObject::CreateWith<RectTransform>("Frame", store);
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", store);
    content->transform()->SetParent(frame->transform(), false);
    WindowFrame* f = frame->AddComponent<WindowFrame>();
    f->containerRect = Ref<RectTransform>(static_cast<RectTransform*>(content->transform()));
    window->windowPrefab = Ref<WindowFrame>(f);
    window->minimapRect = Ref<RectTransform>(static_cast<RectTransform*>(Rect("Picture", w->transform())->transform()));
    window->buttonContainer = Ref<RectTransform>(static_cast<RectTransform*>(Rect("Buttons", w->transform())->transform()));
    window->toggleContainer = Ref<RectTransform>(static_cast<RectTransform*>(Rect("Arrows", w->transform())->transform()));
    auto toggle = [&](const char* name) { return Ref<fp::Toggle>(Rect(name, w->transform())->AddComponent<fp::Toggle>()); };
    window->byLandToggle = toggle("By Land");
    window->byWaterToggle = toggle("By Water");
    window->oneWayToggle = toggle("One Way");
    auto button = [&](const char* name, Transform* parent) {
      GameObject* go = Rect(name, parent);
      go->AddComponent<Image>();
      return Ref<Button>(go->AddComponent<Button>());
    };
    window->reverseLinkButton = button("Reverse", w->transform());
    window->deleteLinkButton = button("Delete", w->transform());
    window->saveButton = button("Save", w->transform());
    // The templates are active themselves but sit under an inactive parent, which keeps them off
    // the screen. They are also outside the button and arrow containers, so the child counts
    // checked in the tests include only what the window put there.
    GameObject* templates = Rect("Templates", w->transform(), false);
    window->capturePointButtonPrefab = button("Point Button", templates->transform());
    GameObject* arrow = Rect("Arrow", templates->transform());
    // The arrow needs both components: the tests read colour and raycastTarget from the Image, and
    // interactable and the selection click from the Toggle.
    arrow->AddComponent<Image>();
    window->arrowPrefab = Ref<fp::Toggle>(arrow->AddComponent<fp::Toggle>());
    a = MeoCapturePoint::Create(nullptr);
    b = MeoCapturePoint::Create(nullptr);
    c = MeoCapturePoint::Create(nullptr);
  }
  // A null parent means the canvas root, which must already exist, so the base SetUp() has to run
  // before the first call.
  GameObject* Rect(const std::string& name, Transform* parent, bool active = true) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(parent ? parent : canvasTransform(), false);
    if (!active) go->SetActive(false);
    return go;
  }
  Transform* canvasTransform() { return GameObject::Find("Editor UI")->transform(); }
  // Presses the real button instead of calling the link editor, so the window's own click wiring
  // is covered too. The point must have a button by then, because at() does not create a missing
  // entry.
  void Click(MeoCapturePoint* p) { window->buttons().at(p)->Press(); }

  NeighboursUI* window = nullptr;
  MeoCapturePoint *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(NeighboursWindowTest, DrawnLinksGetArrowsAndAreWrittenBackWhenTheWindowHides) {
  b->AddNeighbour(c, true, false, true);
  window->Show();
  ASSERT_TRUE(window->IsVisible());
  EXPECT_EQ(window->buttons().size(), 3u);
  EXPECT_EQ(window->buttonContainer->childCount(), 3);
  ASSERT_EQ(window->links().links().size(), 1u);
  // The stored link is selected and shown.
  EXPECT_TRUE(window->byLandToggle->isOn());
  EXPECT_FALSE(window->byWaterToggle->isOn());
  EXPECT_TRUE(window->oneWayToggle->isOn());
  EXPECT_TRUE(window->deleteLinkButton->interactable());
  GameObject* stored = window->ArrowObject(window->links().links()[0]->link.get());
  ASSERT_NE(stored, nullptr);
  // The stored link is one-way, so its arrow has the unidirectional colour.
  EXPECT_EQ(stored->GetComponent<Image>()->color(), window->unidirectionalArrowColor);

  Click(a);
  ASSERT_NE(window->links().pendingArrow(), nullptr);
  // This object is kept across the next click: the preview arrow itself becomes the new link's
  // arrow, so the same pointer turns interactable once b is clicked.
  GameObject* pending = window->ArrowObject(window->links().pendingArrow().get());
  ASSERT_NE(pending, nullptr);
  EXPECT_FALSE(pending->GetComponent<fp::Toggle>()->interactable());  // a preview
  EXPECT_FALSE(pending->GetComponent<Image>()->raycastTarget);
  Click(b);
  EXPECT_EQ(window->links().links().size(), 2u);
  EXPECT_TRUE(pending->GetComponent<fp::Toggle>()->interactable());
  EXPECT_EQ(window->toggleContainer->childCount(), 3);  // two links and the new pending arrow
  // Clicking the new link's arrow selects it; the user's toggle edits it.
  pending->GetComponent<fp::Toggle>()->SetIsOn(true);
  EXPECT_EQ(window->links().selectedLink(), window->links().links()[1].get());
  // The stored link had water off and a new link starts with it on, so this change from false to
  // true shows that the toggles were reloaded from the newly selected link.
  EXPECT_TRUE(window->byWaterToggle->isOn());
  window->byWaterToggle->SetIsOn(false);
  EXPECT_FALSE(window->links().links()[1]->byWater);
  window->MinimapClicked();
  // The click on the picture drops the pending arrow that started at b, taking the count from 3 to
  // 2.
  EXPECT_EQ(window->toggleContainer->childCount(), 2);

  window->Hide();
  ASSERT_EQ(a->GetNeighbours().size(), 1u);
  EXPECT_EQ(a->GetNeighbours()[0].capturePointB, b);
  EXPECT_FALSE(a->GetNeighbours()[0].waterConnection);
  // Still one record, the stored link to c: the new link is kept on its start, a, and adds nothing
  // to b.
  EXPECT_EQ(b->GetNeighbours().size(), 1u);
}

TEST_F(NeighboursWindowTest, DeletingTheOnlyLinkTurnsTheControlsOffAndSaveWritesAndHides) {
  a->AddNeighbour(b, true, true, false);
  window->Show();
  EXPECT_TRUE(window->reverseLinkButton->interactable());
  window->deleteLinkButton->Press();
  EXPECT_TRUE(window->links().links().empty());
  // With no link left to select there is nothing to edit, so all three toggles and both link
  // buttons must be off.
  for (const Ref<fp::Toggle>& t : {window->byLandToggle, window->byWaterToggle, window->oneWayToggle})
    EXPECT_FALSE(t->interactable());
  EXPECT_FALSE(window->reverseLinkButton->interactable());
  EXPECT_FALSE(window->deleteLinkButton->interactable());
  EXPECT_EQ(window->toggleContainer->childCount(), 0);
  EXPECT_EQ(a->GetNeighbours().size(), 1u);  // not written until the window hides
  window->saveButton->Press();
  EXPECT_FALSE(window->IsVisible());
  // The write replaces the old records, so the link deleted in the window disappears from a as
  // well.
  EXPECT_TRUE(a->GetNeighbours().empty());
}

}  // namespace
}  // namespace fp
