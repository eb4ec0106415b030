// The terrain sidebar: the operation toggles, the size and intensity sliders and what they give
// the brushes, the layer list, and adding and removing layers through the message window with one
// undo record each.
#include <gtest/gtest.h>

#include "editor/map_editor.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/message_ui_assistant.h"
#include "editor/ui/pile_texturer.h"
#include "editor/biome_container.h"
#include "editor/ui/terrain_sidebar_ui.h"
#include "editor_ui/ui_fixture.h"
#include "terrain_fixture.h"

namespace fp {
namespace {

// Drives the terrain sidebar against a small terrain, a map editor and a message window, all built
// in SetUp. Slider, toggle and typed input go in through the widgets and are read back from the
// height and paint brushes; layer changes go in through the message window's buttons and are read
// back from the alphamap and the undo history. The sidebar's two tool switches are replaced by
// counters, so a switch can be checked without the tools themselves. Each test calls Show before
// it touches the brushes, and the auto-paint test also wires the interface hook first.
class TerrainSidebarTest : public test::EditorUiTest {
 protected:
  void SetUp() override {
    EditorUiTest::SetUp();
    land = std::make_unique<test::SmallTerrain>();
    GameObject* editorObject = GameObject::Create("Map Editor");
    // The object stays inactive while the terrain and the material list are assigned, so the
    // editor component does not start with those fields still null.
    editorObject->SetActive(false);
    editor = editorObject->AddComponent<MapEditor>();
    editor->editorTerrain = land->editorTerrain;
    editor->materialList = land->materials;
    editorObject->SetActive(true);

    GameObject* assistantGo = Rect("Message UI Assistant");
    GameObject* w = Rect("Message Window", assistantGo->transform(), false);
    message = w->AddComponent<MessageUI>();
    message->windowPrefab = Ref<WindowFrame>(FrameTemplate());
    message->messageLabel = Ref<Text>(Rect("Message", w->transform())->AddComponent<Text>());
    GameObject* input = Rect("Input", w->transform());
    message->inputField = Ref<InputField>(input->AddComponent<InputField>());
    // The input field's own object doubles as its container, so showing or hiding the container
    // acts on the field itself.
    message->inputContainer = Ref<GameObject>(input);
    message->buttonOk = Ref<Button>(MakeButton("OK", w->transform()));
    message->buttonYes = Ref<Button>(MakeButton("Yes", w->transform()));
    message->buttonNo = Ref<Button>(MakeButton("No", w->transform()));
    // The sidebar is not handed this window anywhere in the set-up; the assistant is what holds
    // it, so it must exist before a test asks for a prompt.
    assistantGo->AddComponent<MessageUIAssistant>()->messageUI = Ref<MessageUI>(message);

    GameObject* s = Rect("Terrain Sidebar", nullptr, false);
    sidebar = s->AddComponent<TerrainSidebarUI>();
    auto toggle = [&](const char* name) {
      fp::Toggle* t = Rect(name, s->transform())->AddComponent<fp::Toggle>();
      // Setting the state without notifying keeps the set-up from raising a change event, and the
      // first change a test makes is then a real one from off to on.
      t->SetIsOnWithoutNotify(false);
      return Ref<fp::Toggle>(t);
    };
    sidebar->toggleRaise = toggle("Raise");
    sidebar->toggleFlatten = toggle("Flatten");
    sidebar->toggleSmooth = toggle("Smooth");
    sidebar->sliderBrushSize = Ref<Slider>(Rect("Size", s->transform())->AddComponent<Slider>());
    sidebar->inputBrushSize = Ref<InputField>(Rect("Size Input", s->transform())->AddComponent<InputField>());
    sidebar->sliderBrushIntensity = Ref<Slider>(Rect("Intensity", s->transform())->AddComponent<Slider>());
    sidebar->listViewLayers = Ref<RectTransform>(static_cast<RectTransform*>(Rect("Layers", s->transform())->transform()));
    GameObject* item = Rect("Layer Item", s->transform(), false);
    sidebar->layerItemPrefab = Ref<Button>(MakeButton("Layer Item", item->transform(), ""));
    // Counting instead of switching lets a test tell one switch from two, which a plain flag could
    // not.
    sidebar->switchToHeightTool = [this] { ++heightSwitches; };
    sidebar->switchToPaintTool = [this] { ++paintSwitches; };
  }
  TerrainAlphamap& Alphamap() { return land->editorTerrain->GetAlphamap(); }

  std::unique_ptr<test::SmallTerrain> land;
  MapEditor* editor = nullptr;
  MessageUI* message = nullptr;
  TerrainSidebarUI* sidebar = nullptr;
  int heightSwitches = 0, paintSwitches = 0;
};

TEST_F(TerrainSidebarTest, TheFirstShowRaisesAndTheSlidersStartWithoutTouchingTheBrushes) {
  sidebar->Show();
  ASSERT_NE(sidebar->heightTool, nullptr);
  // Show makes this one switch by itself; it is the base for the count of 2 further down.
  EXPECT_EQ(heightSwitches, 1);
  EXPECT_EQ(sidebar->heightTool->operation, TerrainHeightBrush::Operation::Raise);
  EXPECT_EQ(sidebar->sliderBrushSize->value(), 20.0f);
  EXPECT_EQ(sidebar->sliderBrushIntensity->value(), 50.0f);
  EXPECT_EQ(sidebar->heightTool->brushSize, 10.0f);  // the brushes keep their own values
  EXPECT_EQ(sidebar->paintTool->brushIntensity, 0.5f);
  EXPECT_EQ(sidebar->heightTool->history, &editor->GetActionHistory());

  sidebar->toggleSmooth->SetIsOn(true);
  EXPECT_EQ(sidebar->heightTool->operation, TerrainHeightBrush::Operation::Smooth);
  sidebar->toggleSmooth->SetIsOn(false);  // off does nothing
  EXPECT_EQ(sidebar->heightTool->operation, TerrainHeightBrush::Operation::Smooth);
  // One switch came from Show and one from turning Smooth on. Turning it off added none, which
  // matters because a toggle also reports its change to off.
  EXPECT_EQ(heightSwitches, 2);
  sidebar->toggleFlatten->SetIsOn(true);
  EXPECT_EQ(sidebar->heightTool->operation, TerrainHeightBrush::Operation::Flatten);

  // Intensity = value / the slider's maximum, for both brushes.
  sidebar->sliderBrushIntensity->SetValue(25);
  // The slider runs to 100, so 25 / 100 = 0.25. Both brushes are checked because one slider feeds
  // the two of them.
  EXPECT_FLOAT_EQ(sidebar->heightTool->brushIntensity, 0.25f);
  EXPECT_FLOAT_EQ(sidebar->paintTool->brushIntensity, 0.25f);
  sidebar->sliderBrushSize->SetValue(64);
  EXPECT_EQ(sidebar->heightTool->brushSize, 64.0f);
  EXPECT_EQ(sidebar->paintTool->brushSize, 64.0f);
  // A typed size beyond the slider is passed on, up to 1000.
  sidebar->inputBrushSize->SetText("750");
  sidebar->inputBrushSize->onEndEdit.Invoke("750");
  EXPECT_EQ(sidebar->heightTool->brushSize, 750.0f);
  // The slider stops at its own maximum of 100 while the brush holds 750. If the clamped slider
  // value were fed back to the brushes, the typed size would be lost.
  EXPECT_EQ(sidebar->sliderBrushSize->value(), 100.0f);
  sidebar->inputBrushSize->onEndEdit.Invoke("5000");
  EXPECT_EQ(sidebar->paintTool->brushSize, 1000.0f);
  sidebar->inputBrushSize->onEndEdit.Invoke("abc");
  // Text that is not a number leaves the last accepted size of 1000 in place rather than setting
  // it to zero.
  EXPECT_EQ(sidebar->paintTool->brushSize, 1000.0f);
}

TEST_F(TerrainSidebarTest, LayersAreAddedAndRemovedThroughTheMessageWindowEachAsOneUndoRecord) {
  // The first layer is made straight on the alphamap, past the sidebar, so it leaves no undo
  // record and the counts below start from zero.
  Alphamap().CreateLayer(land->Material("Grass"));
  sidebar->Show();
  EXPECT_EQ(sidebar->LayerNames(), std::vector<std::string>{"Grass"});
  EXPECT_EQ(sidebar->listViewLayers->childCount(), 1);

  sidebar->AddLayerClicked();
  ASSERT_TRUE(message->IsVisible());
  EXPECT_EQ(message->messageLabel->text(), "Enter a new material name");
  EXPECT_EQ(message->GetInputText(), "New layer");
  message->inputField->SetText("Sand");
  // The name is read when OK is pressed, so the text set on the line before replaces the suggested
  // "New layer".
  message->buttonOk->Press();
  EXPECT_EQ(sidebar->LayerNames(), (std::vector<std::string>{"Grass", "Sand"}));
  EXPECT_EQ(sidebar->listViewLayers->childCount(), 2);
  EXPECT_EQ(land->materials->materials.back()->name, "Sand");
  // Adding the material and adding its layer count as one record together, so a single undo takes
  // back the whole step.
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 1u);
  // A layer item makes the paint brush current on that layer.
  sidebar->LayerClicked(1);
  EXPECT_EQ(paintSwitches, 1);
  EXPECT_EQ(sidebar->paintTool->GetActiveLayer(), Alphamap().GetLayer(1));

  // A layer the biome's texturer writes cannot be removed.
  land->editorTerrain->texturerRuleCount = 2;
  // The active layer is index 1. With a rule count of 2 it falls among the texturer's layers 0 and
  // 1 and is refused; with a count of 1 only layer 0 is covered, and the sidebar goes on to ask
  // for confirmation.
  sidebar->RemoveLayerClicked();
  ASSERT_TRUE(message->IsVisible());
  EXPECT_EQ(message->messageLabel->text(), "This layer cannot be removed.");
  message->buttonOk->Press();
  EXPECT_EQ(Alphamap().numLayers(), 2);
  land->editorTerrain->texturerRuleCount = 1;
  sidebar->RemoveLayerClicked();
  EXPECT_EQ(message->messageLabel->text(), "Are you sure you want to remove this layer?");
  message->buttonNo->Press();
  EXPECT_EQ(Alphamap().numLayers(), 2);
  sidebar->RemoveLayerClicked();
  message->buttonYes->Press();
  EXPECT_EQ(sidebar->LayerNames(), std::vector<std::string>{"Grass"});
  // The addition and the confirmed removal make two records. The refused attempt and the one
  // answered with No left nothing in the history.
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 2u);
  // Undo brings the layer back with its weights.
  editor->GetActionHistory().Undo();
  EXPECT_EQ(Alphamap().numLayers(), 2);
  // The brush still points at the removed layer: painting is refused by the terrain model.
  editor->GetActionHistory().Redo();
  // Redo has taken the layer out again, but the brush keeps its pointer to it, so the stroke ends
  // in an exception instead of writing weights to another layer.
  EXPECT_THROW(sidebar->paintTool->Paint(Vector3(16, 0, 16), 0.1f), std::invalid_argument);
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

// Auto-paint through the hook the assembled interface sets: one undo record, the biome texturer's
// height offset set to minus the water's move, and the painted weights read back into the layers.
TEST_F(TerrainSidebarTest, AutoPaintRunsTheBiomesTexturerAndReadsTheWeightsBack) {
  Alphamap().CreateLayer(land->Material("Grass"));
  Alphamap().CreateLayer(land->Material("Sand"));
  sidebar->Show();
  GameObject* interfaceObject = GameObject::Create("Interface");
  // The interface object is never activated here; only its wiring method is called, so the test
  // needs none of the interface's other parts.
  interfaceObject->SetActive(false);
  MapEditorUI* ui = interfaceObject->AddComponent<MapEditorUI>();
  ui->terrainSidebar = sidebar;
  ui->WireTerrainSidebar();

  GameObject* texturerObject = GameObject::Create("Texturer");
  texturerObject->transform()->SetPosition(Vector3(16.5f, 0, 16.5f));
  // The texturer is centred on the 33 m terrain, and a scale of 100 reaches far past its edges, so
  // sample (5, 5) is well inside its area.
  texturerObject->transform()->SetLocalScale(Vector3(100, 100, 100));
  PileTexturer* texturer = texturerObject->AddComponent<PileTexturer>();
  texturer->layers.resize(2);
  texturer->layers[0].type = PileTexturer::Layer::Type::Set;
  texturer->layers[0].outputGain = 1.0f;
  texturer->layers[1].type = PileTexturer::Layer::Type::Set;
  // The layers are applied in order: the first sets its weight to 1, then the second sets its own
  // to 0.25, which leaves 0.75 for the first.
  texturer->layers[1].outputGain = 0.25f;
  land->container->texturer = Ref<GameObject>(texturerObject);
  land->container->initialWaterLevel = -2.0f;  // the water (at 0) has been raised by 2

  const double before = Alphamap().Weight(5, 5, 1);
  // A second layer starts with a tiny weight rather than exactly zero. The value is kept so that
  // the undo can be compared with it.
  EXPECT_NEAR(before, 1e-6, 1e-9);
  sidebar->AutoPaintClicked();
  EXPECT_FLOAT_EQ(texturer->heightOffset, -2.0f);
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 1u);
  EXPECT_NEAR(Alphamap().Weight(5, 5, 1), 0.25, 1e-6);
  EXPECT_NEAR(Alphamap().Weight(5, 5, 0), 0.75, 1e-6);
  // The editor's layer weights and the terrain's own alphamap are separate copies, so their
  // agreement shows that the painted result was read back.
  EXPECT_NEAR(Alphamap().Weight(5, 5, 1), land->terrain->terrainData->GetAlphamap(5, 5, 1), 1e-6);
  editor->GetActionHistory().Undo();
  // The tolerance of 1e-9 is fine enough to tell the starting weight of about 1e-6 from a plain
  // zero.
  EXPECT_NEAR(Alphamap().Weight(5, 5, 1), before, 1e-9);
}

}  // namespace
}  // namespace fp
