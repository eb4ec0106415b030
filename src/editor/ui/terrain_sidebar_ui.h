#pragma once
// The sidebar shown while a terrain brush is the current tool: the three sculpting operations,
// the brush size and intensity of both brushes, the terrain's texture layers (a click paints with
// that layer), and adding, removing, re-texturing and auto-painting layers, each layer change one
// undo record entered before the change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/map_editor_terrain.h"
#include "editor/ui/sidebar_base.h"
#include "editor/ui/terrain_alpha_brush.h"
#include "editor/ui/terrain_height_brush.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace fp {

class TerrainSidebarUI : public SidebarBase {
 public:
  static constexpr const char* ADD_LAYER_PROMPT = "Enter a new material name";
  static constexpr const char* ADD_LAYER_TITLE = "Add layer";
  static constexpr const char* NEW_LAYER_NAME = "New layer";
  static constexpr const char* REMOVE_LAYER_TITLE = "Remove layer";
  static constexpr const char* CANNOT_REMOVE_LAYER = "This layer cannot be removed.";
  static constexpr const char* REMOVE_LAYER_QUESTION = "Are you sure you want to remove this layer?";
  // The brush size slider runs 1..100, a typed size up to 1000; the intensity slider 1..100.
  static constexpr float SIZE_MIN = 1, SIZE_MAX_SLIDER = 100, SIZE_MAX_INPUT = 1000;
  static constexpr float INTENSITY_MIN = 1, INTENSITY_MAX = 100;

  template <class V>
  void Reflect(V& v) {
    SidebarBase::Reflect(v);
    v("toggleRaise", toggleRaise);
    v("toggleFlatten", toggleFlatten);
    v("toggleSmooth", toggleSmooth);
    v("sliderBrushSize", sliderBrushSize);
    v("inputBrushSize", inputBrushSize);
    v("sliderBrushIntensity", sliderBrushIntensity);
    v("buttonAddLayer", buttonAddLayer);
    v("buttonRemoveLayer", buttonRemoveLayer);
    v("buttonEditLayerMaterial", buttonEditLayerMaterial);
    v("buttonAutoPaint", buttonAutoPaint);
    v("listViewLayers", listViewLayers);
    v("layerItemPrefab", layerItemPrefab);
  }

  Ref<fp::Toggle> toggleRaise, toggleFlatten, toggleSmooth;
  Ref<Slider> sliderBrushSize;
  Ref<InputField> inputBrushSize;  // typed brush sizes, beyond the slider up to 1000
  Ref<Slider> sliderBrushIntensity;
  Ref<Button> buttonAddLayer, buttonRemoveLayer, buttonEditLayerMaterial, buttonAutoPaint;
  // The layer list: one button per layer (from layerItemPrefab, labelled by its "Text" child).
  Ref<RectTransform> listViewLayers;
  Ref<Button> layerItemPrefab;

  Ref<MapEditorTerrain> terrain;
  // The two brushes; made here when the tools have not handed theirs.
  std::shared_ptr<TerrainHeightBrush> heightTool;
  std::shared_ptr<TerrainAlphaBrush> paintTool;
  // Make the height or the paint brush the current tool (the tool manager sets them).
  std::function<void()> switchToHeightTool, switchToPaintTool;
  // Opens the material browser for a layer's material (the browser sets it): whether the layer
  // was just made, and what to run when the browser closes.
  std::function<void(const std::shared_ptr<MapEditorMaterial>&, bool browseNew, std::function<void()> onClose)> openMaterialBrowser;
  // Runs the biome's pile texturer on the terrain with this height offset (the texturer sets it).
  std::function<void(float heightOffset)> applyPileTexturer;

  void Show() override;
  // The sidebar starts hidden and initialises on its first Show (which makes the height brush
  // current), not when the editor starts.
  void Start() override {
    if (!isInitialize) Hide();
  }
  // The tools only borrow the brushes: they are told to let go before the brushes go.
  void OnDestroy() override;
  void BrushSizeChanged(float value);
  void BrushIntensityChanged(float value);
  void RefreshLayerList();
  void LayerClicked(int index);
  void AddLayerClicked();
  void RemoveLayerClicked();
  void EditLayerMaterialClicked();
  void AutoPaintClicked();
  // The layer names in the list, in order.
  std::vector<std::string> LayerNames() const;

 protected:
  void DoInitialize() override;

 private:
  void OperationToggled(TerrainHeightBrush::Operation op, bool on);
  void AddLayerNamed(const std::string& name);
  void RemoveActiveLayer();
  TerrainAlphamap* Alphamap() const;
  void Record();
  std::vector<Ref<GameObject>> items_;
};

}  // namespace fp
