#pragma once
// The new-map generator window: pick a biome and one of three sizes, generate the biome's terrain
// with a random seed behind the progress window, texture it with the biome's pile texturer, and
// on OK open the editor on the generated terrain. OK before any generation generates first and
// opens the editor by itself once the terrain is complete and textured.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/asset_table.h"
#include "editor/biome_container.h"
#include "editor/terrain_generator.h"
#include "editor/ui/progress_ui.h"
#include "engine/math/random.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace fp {

class GameObject;

class GenerateMapUI : public MonoBehaviour {
 public:
  enum class Size { None = 0, Small = 1, Medium = 2, Large = 3 };
  // Small 512, Medium 1024, Large (and None) 2048.
  static int Resolution(Size size);
  static constexpr const char* PROGRESS_TITLE = "GENERATING MAP";
  static constexpr const char* STATUS_CRUNCHING = "Crunching numbers...";
  static constexpr const char* STATUS_FINALIZING = "Finalizing...";

  template <class V>
  void Reflect(V& v) {
    v("generatorContainer", generatorContainer);
    v("biomeContainer", biomeContainer);
    v("busyIndicator", busyIndicator);
    v("placeholder", placeholder);
    v("toggleSmall", toggleSmall);
    v("toggleMedium", toggleMedium);
    v("toggleLarge", toggleLarge);
    v("dropdownBiomes", dropdownBiomes);
    v("buttonGenerate", buttonGenerate);
    v("buttonOK", buttonOK);
    v("buttonCancel", buttonCancel);
    v("progressWindow", progressWindow);
  }

  Ref<GameObject> generatorContainer;  // set in the scene; no step uses it
  Ref<BiomeContainer> biomeContainer;
  Ref<GameObject> busyIndicator;
  Ref<GameObject> placeholder;
  Ref<Toggle> toggleSmall, toggleMedium, toggleLarge;
  Ref<Dropdown> dropdownBiomes;
  Ref<Button> buttonGenerate, buttonOK, buttonCancel;
  Ref<ProgressUI> progressWindow;
  Event<> onCancel;

  std::map<std::string, BiomeAsset> biomesByName;
  std::vector<std::string> biomeNames;  // the dropdown's options, in asset-table order
  BiomeAsset generatedBiome;
  Size generatedSize = Size::None;
  BiomeAsset selectedBiome;
  Size selectedSize = Size::Small;
  bool isGenerating = false;
  bool hasNoTerrain = true;
  bool textureWhenDone = false;
  bool startWhenDone = false;
  RandomGenerator random;

  void Show();
  void Hide();
  bool IsVisible() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SelectBiome(const std::string& displayName);
  void SelectSize(Size size);
  void Generate();
  void OnOK();
  void OnCancel();
  // The seed of the last generation.
  int lastSeed() const { return lastSeed_; }
  bool editorStarted() const { return editorStarted_; }

 private:
  void SetUpBiomes();
  void StartEditor();
  Routine GenerationRoutine(std::shared_ptr<TerrainGenerator::Generation> generation);
  void ShowProgress();
  void SetProgress(const char* status, float progress);
  void HideProgress();
  RoutineHandle generationRoutine_{};
  bool setUp_ = false;
  bool editorStarted_ = false;
  int lastSeed_ = 0;
};

}  // namespace fp
