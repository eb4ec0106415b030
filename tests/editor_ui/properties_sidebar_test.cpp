// The properties sidebar in the editor scene: the fields of a selection, their widgets, and
// changes as undo steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_spawn_point.h"
#include "editor/selectable_object.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/properties_sidebar_ui.h"
#include "editor/ui/ui_extensions.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// Drives the loaded MapEditor scene and checks what the properties panel makes of a selection.
// SetUp loads the content and the scene and opens the Properties tool; a test then creates map
// objects under `late`, selects them with Select and reads the panel with Rows and Row. Values
// travel both ways: a widget edit is written to the object and can add an undo step, while a
// refresh on later steps copies stored values back into widgets without focus. Select has to come
// before Row, because the rows belong to the current selection.
class PropertiesSidebarTest : public EngineTest {
 protected:
  // The base fixture goes first, then the screen and canvas sizes, then components, content and
  // scenes, so that everything is registered before the scene is loaded by name. A failed ASSERT
  // leaves SetUp and GoogleTest then skips the test body, which is why the tests use `editor` and
  // `sidebar` without checking them again.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
    Canvas::SetScreenSize({1280, 720});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Step(2);
    editor = MapEditor::instance.get();
    ASSERT_NE(editor, nullptr);
    MapEditorUI* root = MapEditorUI::Instance();
    ASSERT_NE(root, nullptr);
    sidebar = root->propertiesSidebar.get();
    ASSERT_NE(sidebar, nullptr);
    root->OnToolChanged(MapEditorUI::ToolSidebar::Properties);
    Step();
    late = MapEditorAssistant::instance->lateAwake->transform();
  }
  // The list is taken by value and moved into the selection; an empty list clears it. The Step
  // gives the panel time to rebuild, so Rows and Row can be called straight afterwards.
  void Select(std::vector<SelectableObject*> objects) {
    editor->SetSelection(Selection(std::move(objects)));
    Step();
  }
  // The rows of the panel: each row's name (its label) and widget kind.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    RectTransform* panel = sidebar->layoutPanel.get();
    for (int i = 0; i < panel->childCount(); ++i) {
      GameObject* row = panel->GetChild(i)->gameObject();
      // A row that is still a child of the panel but switched off does not count as shown.
      if (!row->activeSelf()) continue;
      // The first component found decides the kind, so a row with two of these would be named
      // after the earlier one. A row with none gives "?", which shows up in the failed comparison
      // together with the row's name.
      std::string kind = row->GetComponent<SliderWithInput>()    ? "slider"
                         : row->GetComponent<FloatInput>()       ? "number"
                         : row->GetComponent<DropdownWithText>() ? "dropdown"
                         : row->GetComponent<InputWithText>()    ? "text"
                         : row->GetComponent<Vector3Editor>()    ? "vector"
                         : row->GetComponent<fp::Toggle>()       ? "toggle"
                                                                 : "?";
      out.push_back(row->name() + ":" + kind);
    }
    return out;
  }
  template <class T>
  T* Row(const std::string& name) const {
    // The name is the full row name, including the count for combined fields, as in "Name [2]".
    // Null means either that no such row exists or that the row has a different widget, so callers
    // assert before using it.
    Transform* t = sidebar->layoutPanel->Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }

  MapEditor* editor = nullptr;
  PropertiesSidebarUI* sidebar = nullptr;
  Transform* late = nullptr;
};

TEST_F(PropertiesSidebarTest, OneCapturePointListsItsFieldsInOrderWithSlidersForRanges) {
  EXPECT_TRUE(Rows().empty()) << "no selection, no fields";
  MeoCapturePoint* point = MeoCapturePoint::Create(late);
  // Set before selecting, so the first value the slider shows has to come from the object.
  point->captureRange = 12;
  Select({point->GetComponent<SelectableObject>()});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Position:vector", "Rotation:vector", "Scale:vector", "Name:text",
                                              "Short Name:text", "Owner:dropdown", "Protect Range:slider",
                                              "Capture Range:slider", "Capture Floor:slider", "Capture Ceiling:slider",
                                              "Capture Rate:slider"}));
  auto* range = Row<SliderWithInput>("Capture Range");
  ASSERT_NE(range, nullptr);
  EXPECT_FLOAT_EQ(range->GetValue(), 12.0f);
  EXPECT_FLOAT_EQ(range->GetMaximumValue(), 64.0f);
  EXPECT_EQ(range->label->text(), "Capture Range");
  auto* owner = Row<DropdownWithText>("Owner");
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->dropdown->options().size(), 3u);
  EXPECT_EQ(owner->dropdown->options()[0].text, "Blue");
  // Read as unsigned, a negative value becomes a very large one and sorts behind the others
  // instead of in front of them.
  EXPECT_EQ(owner->dropdown->options()[2].text, "Neutral") << "ordered by value read as unsigned";
  EXPECT_EQ(owner->GetSelectedValue(), "Neutral");

  // The refresh shows values changed elsewhere.
  point->captureRange = 30;
  // The point is moved through its transform, not through the sidebar, so the new position can
  // reach the widget only by the refresh during the next Step.
  point->transform()->SetPosition(Vector3(4, 5, 6));
  Step();
  EXPECT_FLOAT_EQ(range->GetValue(), 30.0f);
  EXPECT_EQ(Row<Vector3Editor>("Position")->GetValue(), Vector3(4, 5, 6));

  // Choosing an owner sets it.
  owner->SetSelectedValue("Red");
  EXPECT_EQ(point->owner, SpawnPoint::Team::Red);

  Select({});
  Step();
  EXPECT_TRUE(Rows().empty());
}

// With several objects selected, the number in brackets tells how many of them have the field.
// Both have a name, giving "Name [2]", while the short name and the capture range belong to the
// point alone and the spawn type to the spawn point alone, giving [1].
TEST_F(PropertiesSidebarTest, SeveralObjectsShowCombinedFieldsWithTheirCounts) {
  MeoCapturePoint* point = MeoCapturePoint::Create(late);
  MeoSpawnPoint* spawn = MeoSpawnPoint::Create(late);
  Select({point->GetComponent<SelectableObject>(), spawn->GetComponent<SelectableObject>()});
  std::vector<std::string> rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "Name [2]:text");
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Short Name [1]:text"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Capture Range [1]:slider"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Spawn Type [1]:dropdown"), rows.end());
  for (const std::string& r : rows) EXPECT_EQ(r.find("Position"), std::string::npos) << "no transform fields";
  EXPECT_TRUE(sidebar->refreshers.empty()) << "combined fields are not refreshed";

  // A name typed once goes to both.
  auto* name = Row<InputWithText>("Name [2]");
  ASSERT_NE(name, nullptr);
  // Activating, setting the text and deactivating make up one complete edit. The values are read
  // right after it without a Step, so the end of the edit has to write to both objects at once.
  name->input->ActivateInputField();
  name->input->SetText("Harbour");
  name->input->DeactivateInputField();
  PropertyProvider* pp = point->GetComponent<PropertyProvider>();
  PropertyProvider* sp = spawn->GetComponent<PropertyProvider>();
  // Relies on the name being the first binding of both objects; std::get throws if the binding
  // holds something other than a string.
  EXPECT_EQ(std::get<std::string>(pp->GetBindings()[0].GetValue()), "Harbour");
  EXPECT_EQ(std::get<std::string>(sp->GetBindings()[0].GetValue()), "Harbour");
}

TEST_F(PropertiesSidebarTest, ASliderDragIsOneUndoStepAndOtherPropertiesStartNewOnes) {
  MeoCapturePoint* point = MeoCapturePoint::Create(late);
  point->captureRange = 10;
  Select({point->GetComponent<SelectableObject>()});
  auto* range = Row<SliderWithInput>("Capture Range");
  auto* protect = Row<SliderWithInput>("Protect Range");
  ASSERT_NE(range, nullptr);
  ActionHistory& history = editor->GetActionHistory();
  // Undo steps are counted relative to this number, so earlier entries in the history do not
  // matter.
  size_t before = history.UndoCount();
  // A press on the slider selects it, as the pointer does; the refresh leaves it alone meanwhile.
  range->slider->Select();
  EXPECT_TRUE(range->isFocused());
  // Twenty changes from 10.5 to 20. Steps of 0.5 are exact in a float, so the loop does reach
  // 20.0. Undoing once must lead back to 10, the value before the drag, and not to 19.5.
  for (float v = 10.5f; v <= 20.0f; v += 0.5f) {
    range->slider->SetValue(v);
    Step();
  }
  EXPECT_FLOAT_EQ(point->captureRange, 20.0f);
  EXPECT_EQ(history.UndoCount(), before + 1) << "one drag, one undo step";
  history.Undo();
  EXPECT_FLOAT_EQ(point->captureRange, 10.0f);
  // The slider still has the focus after the undo, and a focused widget is not refreshed. Taking
  // the focus away lets the next Step show 10 again.
  EventSystem::current()->SetSelectedGameObject(nullptr);  // a click in the scene
  Step();
  EXPECT_FLOAT_EQ(range->GetValue(), 10.0f) << "the refresh shows the undone value";

  // Capture Range, Protect Range, Capture Range: three steps.
  before = history.UndoCount();
  // Going to another property and back splits the edits: capture range 10 to 11, protect range 15
  // to 40, capture range 11 to 12. The first undo therefore gives capture range 11 and the second
  // gives protect range 15, the value the point was created with.
  range->slider->Select();
  range->slider->SetValue(11);
  Step();
  protect->slider->Select();
  protect->slider->SetValue(40);
  Step();
  range->slider->Select();
  range->slider->SetValue(12);
  Step();
  EXPECT_EQ(history.UndoCount(), before + 3);
  history.Undo();
  EXPECT_FLOAT_EQ(point->captureRange, 11.0f);
  history.Undo();
  EXPECT_FLOAT_EQ(point->protectRange, 15.0f);

  // Setting the value it has is no step at all.
  before = history.UndoCount();
  // The last binding is expected to be the capture rate; the assertion below stops the test if the
  // order of the bindings changes.
  const PropertyBinding& rate = point->GetComponent<PropertyProvider>()->GetBindings().back();
  ASSERT_EQ(rate.memberName, "captureRate");
  sidebar->ChangeValue(rate, rate.GetValue());
  EXPECT_EQ(history.UndoCount(), before);
  sidebar->ChangeValue(rate, 2.0);
  EXPECT_EQ(history.UndoCount(), before + 1);
  EXPECT_FLOAT_EQ(point->captureRate, 2.0f);
}

TEST_F(PropertiesSidebarTest, AFieldBeingTypedIntoIsNotOverwrittenUntilTheEditEnds) {
  MeoCapturePoint* point = MeoCapturePoint::Create(late);
  point->shortName = "A";
  Select({point->GetComponent<SelectableObject>()});
  auto* shortName = Row<InputWithText>("Short Name");
  ASSERT_NE(shortName, nullptr);
  EXPECT_EQ(shortName->GetText(), "A");
  shortName->input->ActivateInputField();
  shortName->input->SetText("Ha");
  // A change from elsewhere arrives in the middle of typing. It must not replace "Ha" in the
  // field, and it is itself replaced when the edit ends, since the typed "Hb" is written over "B".
  point->shortName = "B";
  Step(3);
  EXPECT_EQ(shortName->GetText(), "Ha") << "the refresh leaves a focused field alone";
  shortName->input->SetText("Hb");
  shortName->input->DeactivateInputField();
  EXPECT_EQ(point->shortName, "Hb");
  point->shortName = "C";
  Step();
  EXPECT_EQ(shortName->GetText(), "C") << "after the edit the stored value shows again";

  // The same for a number field being typed into.
  auto* position = Row<Vector3Editor>("Position");
  position->xInput->input->ActivateInputField();
  position->xInput->input->SetText("7");
  // The stored x becomes 1 while the field holds "7". Leaving the field writes the typed 7 over
  // it; the other two components are not checked here.
  point->transform()->SetPosition(Vector3(1, 2, 3));
  Step(2);
  EXPECT_EQ(position->xInput->input->text(), "7");
  position->xInput->input->DeactivateInputField();
  EXPECT_FLOAT_EQ(point->transform()->position().x, 7.0f);
}

}  // namespace
}  // namespace fp::test
