/*
 * Connects the terrain sidebar's controls to the height brush and the paint brush. DoInitialize
 * creates the brushes, gives them the terrain and the editor's history, hands them to the terrain
 * tools and attaches the listeners. From then on a toggle picks a height operation, a layer row
 * picks the paint layer, and both make the matching tool current. Size and intensity go to both
 * brushes alike. Operations that change the layers or repaint the map record the alphamap first,
 * so that they can be undone.
 */
#include "editor/ui/terrain_sidebar_ui.h"

#include <algorithm>
#include <cstdlib>

#include "editor/me_tools.h"
#include "editor/terrain_tool.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/restore_terrain_alpha_action.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

namespace fp {

void TerrainSidebarUI::OnDestroy() {
  MeTools* tools = MeTools::Instance();
  if (!tools) return;
  // The tools hold plain pointers to brushes this sidebar shares ownership of, so they must let go
  // before the brushes die. The comparison leaves a brush set by someone else in place.
  if (TerrainTool* t = tools->terrainHeightTool.get(); t && t->brush() == heightTool.get()) t->SetBrush(nullptr);
  if (TerrainTool* t = tools->terrainAlphaTool.get(); t && t->brush() == paintTool.get()) t->SetBrush(nullptr);
}

void TerrainSidebarUI::DoInitialize() {
  SidebarBase::DoInitialize();
  // A terrain assigned beforehand wins over the editor's own.
  if (!terrain && editor) terrain = editor->editorTerrain;
  if (!heightTool) heightTool = std::make_shared<TerrainHeightBrush>();
  if (!paintTool) paintTool = std::make_shared<TerrainAlphaBrush>();
  heightTool->terrain = terrain.get();
  // Initialize resets the active layer to the first one, so a brush that already has a terrain is
  // left as it is.
  if (!paintTool->terrain && terrain) paintTool->Initialize(terrain.get());
  // Both brushes write to the one history, so sculpting and painting strokes are undone in the
  // order they were made.
  if (editor) heightTool->history = paintTool->history = &editor->GetActionHistory();
  // The editor's terrain tools sculpt and paint with these brushes, and the sidebar makes them
  // current.
  if (MeTools* tools = MeTools::Instance()) {
    if (tools->terrainHeightTool) tools->terrainHeightTool->SetBrush(heightTool.get());
    if (tools->terrainAlphaTool) tools->terrainAlphaTool->SetBrush(paintTool.get());
    // Set only when empty, so a switch function supplied earlier is kept.
    if (!switchToHeightTool) switchToHeightTool = [] {
      if (MeTools* t = MeTools::Instance()) t->SwitchToTerrainHeightTool();
    };
    if (!switchToPaintTool) switchToPaintTool = [] {
      if (MeTools* t = MeTools::Instance()) t->SwitchToTerrainAlphaTool();
    };
  }

  // The listeners capture this Ref instead of a bare pointer and test it, because a control may
  // fire after the sidebar is destroyed.
  Ref<TerrainSidebarUI> self(this);
  auto hook = [&](const Ref<fp::Toggle>& t, TerrainHeightBrush::Operation op) {
    if (t) t->onValueChanged.AddListener([self, op](bool on) {
      if (self) self->OperationToggled(op, on);
    });
  };
  hook(toggleRaise, TerrainHeightBrush::Operation::Raise);
  hook(toggleFlatten, TerrainHeightBrush::Operation::Flatten);
  hook(toggleSmooth, TerrainHeightBrush::Operation::Smooth);

  // The sliders start at 20 and 50 without telling the brushes, which keep their own 10 and 0.5.
  if (sliderBrushSize) {
    sliderBrushSize->SetMinValue(SIZE_MIN);
    sliderBrushSize->SetMaxValue(SIZE_MAX_SLIDER);
    sliderBrushSize->SetValueWithoutNotify(20);
    sliderBrushSize->onValueChanged.AddListener([self](float v) {
      if (!self) return;
      // The field shows the whole part: for a v of 12.7 it reads 12, while the brushes receive
      // 12.7. The silent setter keeps this from counting as an edit.
      if (self->inputBrushSize) self->inputBrushSize->SetTextWithoutNotify(std::to_string(static_cast<int>(v)));
      self->BrushSizeChanged(v);
    });
  }
  if (inputBrushSize) {
    inputBrushSize->SetTextWithoutNotify("20");
    inputBrushSize->onEndEdit.AddListener([self](const std::string& text) {
      if (!self) return;
      char* end = nullptr;
      // A leading number is enough: "12abc" gives 12. When nothing is parsed, end stays at the
      // start of the text.
      const float typed = std::strtof(text.c_str(), &end);
      if (end == text.c_str()) return;  // not a number: nothing changes
      // Typed sizes have their own upper limit, SIZE_MAX_INPUT, separate from the slider's.
      const float v = std::clamp(typed, SIZE_MIN, SIZE_MAX_INPUT);
      // Set silently, or the slider's listener would run and pass on the slider's own value in
      // place of the typed one. The brushes get v directly on the next line.
      if (self->sliderBrushSize) self->sliderBrushSize->SetValueWithoutNotify(v);
      self->BrushSizeChanged(v);
    });
  }
  if (sliderBrushIntensity) {
    sliderBrushIntensity->SetMinValue(INTENSITY_MIN);
    sliderBrushIntensity->SetMaxValue(INTENSITY_MAX);
    sliderBrushIntensity->SetValueWithoutNotify(50);
    sliderBrushIntensity->onValueChanged.AddListener([self](float v) {
      if (self) self->BrushIntensityChanged(v);
    });
  }
  // Takes a member function pointer, so that all four buttons share one guarded listener; a
  // missing button is skipped.
  auto click = [&](const Ref<Button>& b, void (TerrainSidebarUI::*op)()) {
    if (b) b->onClick.AddListener([self, op] {
      if (self) (self.get()->*op)();
    });
  };
  click(buttonAddLayer, &TerrainSidebarUI::AddLayerClicked);
  click(buttonRemoveLayer, &TerrainSidebarUI::RemoveLayerClicked);
  click(buttonEditLayerMaterial, &TerrainSidebarUI::EditLayerMaterialClicked);
  click(buttonAutoPaint, &TerrainSidebarUI::AutoPaintClicked);

  // The sidebar opens on raising.
  if (toggleRaise) toggleRaise->SetIsOnWithoutNotify(true);
  OperationToggled(TerrainHeightBrush::Operation::Raise, true);
}

void TerrainSidebarUI::Show() {
  SidebarBase::Show();
  // Rebuilt on each showing, as the layers may have changed while the sidebar was hidden.
  RefreshLayerList();
}

void TerrainSidebarUI::OperationToggled(TerrainHeightBrush::Operation op, bool on) {
  // Toggles also report being switched off; acting on that could undo the choice of the one just
  // switched on.
  if (!on) return;
  if (switchToHeightTool) switchToHeightTool();
  heightTool->SetOperation(op);
}

void TerrainSidebarUI::BrushSizeChanged(float value) {
  heightTool->brushSize = value;
  paintTool->brushSize = value;
}

void TerrainSidebarUI::BrushIntensityChanged(float value) {
  // Scales by the slider's actual maximum, so with a maximum of 100 a value of 25 becomes 0.25.
  // The brushes' fields are written directly, which is why the clamp is done here.
  const float max = sliderBrushIntensity ? sliderBrushIntensity->maxValue() : INTENSITY_MAX;
  const float intensity = std::clamp(value / max, 0.0f, 1.0f);
  heightTool->brushIntensity = intensity;
  paintTool->brushIntensity = intensity;
}

TerrainAlphamap* TerrainSidebarUI::Alphamap() const {
  // Null stands for no terrain or a terrain without data, and the callers test for it before
  // touching layers.
  return terrain && terrain->GetTerrain() ? &terrain->GetAlphamap() : nullptr;
}

std::vector<std::string> TerrainSidebarUI::LayerNames() const {
  std::vector<std::string> out;
  if (TerrainAlphamap* a = Alphamap())
    for (const auto& l : a->GetLayers()) out.push_back(l->GetName());
  return out;
}

void TerrainSidebarUI::RefreshLayerList() {
  // Old rows are destroyed immediately, so they do not stand beside the new ones in the list view.
  for (auto& item : items_)
    if (item) Object::DestroyImmediate(item.get());
  // Cleared before the checks below, so losing the terrain leaves an empty list and not stale
  // rows.
  items_.clear();
  TerrainAlphamap* a = Alphamap();
  if (!a || !listViewLayers || !layerItemPrefab) return;
  Ref<TerrainSidebarUI> self(this);
  for (int i = 0; i < a->numLayers(); ++i) {
    GameObject* go = Instantiate(layerItemPrefab->gameObject(), listViewLayers.get(), false);
    go->SetActive(true);
    if (Text* label = go->GetComponentInChildren<Text>(true)) label->SetText(a->GetLayer(i)->GetName());
    // A row remembers its index, not its layer, so the list has to be rebuilt after layers are
    // added or removed.
    if (Button* b = go->GetComponent<Button>()) b->onClick.AddListener([self, i] {
      if (self) self->LayerClicked(i);
    });
    items_.emplace_back(go);
  }
}

void TerrainSidebarUI::LayerClicked(int index) {
  TerrainAlphamap* a = Alphamap();
  // The map may have changed since the row was made, so its index is checked again.
  if (!a || index < 0 || index >= a->numLayers()) return;
  // Choosing a layer also leaves the height tool, so the next press paints.
  if (switchToPaintTool) switchToPaintTool();
  paintTool->SetActiveLayer(a->GetLayer(index));
}

void TerrainSidebarUI::Record() {
  // Has to run before the change it covers, because the action is built from the alphamap as it
  // stands now.
  if (TerrainAlphamap* a = Alphamap(); a && editor) editor->AddUndoableAction(std::make_shared<RestoreTerrainAlphaAction>(*a));
}

void TerrainSidebarUI::AddLayerClicked() {
  Ref<TerrainSidebarUI> self(this);
  // The answer arrives in a callback, by which time the sidebar may be gone; any result but Ok
  // adds nothing.
  MessageUI::ShowPrompt(ADD_LAYER_PROMPT, ADD_LAYER_TITLE, NEW_LAYER_NAME, [self](MessageUI& m) {
    if (self && m.GetDialogResult() == MessageUI::DialogResult::Ok) self->AddLayerNamed(m.GetInputText());
  });
}

void TerrainSidebarUI::AddLayerNamed(const std::string& name) {
  TerrainAlphamap* a = Alphamap();
  // Checked before anything is recorded, so a call that cannot add a layer leaves no undo step.
  if (!a || !editor || !editor->materialList) return;
  std::shared_ptr<MapEditorMaterial> material = editor->materialList->CreateDefaultMaterial();
  material->name = name;
  // Recorded ahead of CreateLayer, so undo returns to the map without the new layer.
  Record();
  a->CreateLayer(material);
  RefreshLayerList();
  // The browser opens on the new material right away, after the list already shows its row.
  if (openMaterialBrowser) openMaterialBrowser(material, true, nullptr);
}

void TerrainSidebarUI::RemoveLayerClicked() {
  const auto& layer = paintTool->GetActiveLayer();
  if (!layer || !terrain) return;
  // Asked before the question is put, so the user is not made to confirm a removal that would be
  // refused.
  if (!terrain->CanRemoveLayer(*layer)) {
    MessageUI::ShowMessage(CANNOT_REMOVE_LAYER, REMOVE_LAYER_TITLE);
    return;
  }
  Ref<TerrainSidebarUI> self(this);
  MessageUI::ShowQuestion(REMOVE_LAYER_QUESTION, REMOVE_LAYER_TITLE, [self](MessageUI& m) {
    // The layer is not carried along: RemoveActiveLayer reads the brush's active layer when Yes
    // arrives.
    if (self && m.GetDialogResult() == MessageUI::DialogResult::Yes) self->RemoveActiveLayer();
  });
}

void TerrainSidebarUI::RemoveActiveLayer() {
  TerrainAlphamap* a = Alphamap();
  if (!a) return;
  // Taken while the layer is still in the map, so undo can bring its weights back.
  Record();
  // The brush keeps pointing at the removed layer until another is chosen in the list.
  a->RemoveLayer(paintTool->GetActiveLayer());
  RefreshLayerList();
}

void TerrainSidebarUI::EditLayerMaterialClicked() {
  const auto& layer = paintTool->GetActiveLayer();
  if (!layer) return;
  Ref<TerrainSidebarUI> self(this);
  if (openMaterialBrowser) openMaterialBrowser(layer->material, false, [self] {
    // Rebuilds the rows when the browser calls back, so their labels show the current layer names.
    if (self) self->RefreshLayerList();
  });
}

void TerrainSidebarUI::AutoPaintClicked() {
  // Without a biome container there is no water offset to work from, so the click ends before an
  // undo step is recorded.
  if (!terrain || !terrain->biomeContainer) return;
  Record();
  // The offset changes sign on the way: a water offset of 3 from the origin is passed as -3.
  if (applyPileTexturer) applyPileTexturer(-terrain->biomeContainer->GetWaterOffsetFromOriginal());
}

}  // namespace fp
