/*
 * Drives map generation from button click to open editor. The listeners record the chosen biome
 * and size, and Generate copies them, fills the biome container and starts a routine that advances
 * the generation one step per frame. Update works separately from that routine: it reads
 * completion from the container's generator and derives isGenerating and hasNoTerrain from it. Two
 * pending flags, textureWhenDone and startWhenDone, carry requests from the buttons to the first
 * frame on which the terrain is complete, where texturing runs before the editor starts.
 */
#include "editor/ui/generate_map_ui.h"

#include <chrono>
#include <climits>

#include "editor/biome_container.h"
#include "editor/generated_scene_constructor.h"
#include "editor/scene_constructor.h"
#include "editor/ui/pile_texturer.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace fp {

int GenerateMapUI::Resolution(Size size) {
  switch (size) {
    case Size::Small:
      return 512;
    case Size::Medium:
      return 1024;
    default:
      return 2048;
  }
}

void GenerateMapUI::Show() { gameObject()->SetActive(true); }
void GenerateMapUI::Hide() { gameObject()->SetActive(false); }
bool GenerateMapUI::IsVisible() const { return gameObject()->activeSelf(); }

void GenerateMapUI::Awake() {
  // Seeded from the clock, so map seeds differ from run to run. The cast keeps the low 32 bits,
  // which are the ones that change fastest.
  random = RandomGenerator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (GameObject* b = busyIndicator.get()) b->SetActive(false);
  if (GameObject* p = placeholder.get()) p->SetActive(true);
}

void GenerateMapUI::Start() {
  // A second call would add every listener again, and one click would then generate twice.
  if (setUp_) return;
  setUp_ = true;
  SetUpBiomes();
  // The listeners hold a Ref and look it up on each event, so an event that outlives the window
  // does nothing.
  Ref<GenerateMapUI> self(this);
  auto sizeToggle = [self](Toggle* toggle, Size size) {
    if (toggle)
      toggle->onValueChanged.AddListener([self, size](bool on) {
        // Turning a toggle off raises the same event, so only the toggle switched on sets the
        // size.
        if (GenerateMapUI* w = self.get(); w && on) w->SelectSize(size);
      });
  };
  sizeToggle(toggleSmall.get(), Size::Small);
  sizeToggle(toggleMedium.get(), Size::Medium);
  sizeToggle(toggleLarge.get(), Size::Large);
  // A generation that cannot start (no biome to start from, say) is logged; the window stays.
  auto guarded = [self](void (GenerateMapUI::*fn)()) {
    return [self, fn] {
      GenerateMapUI* w = self.get();
      if (!w) return;
      try {
        (w->*fn)();
      } catch (const std::exception& e) {
        Log::Exception(e, "Unable to generate a new map");
      }
    };
  };
  if (Button* b = buttonGenerate.get()) b->onClick.AddListener(guarded(&GenerateMapUI::Generate));
  if (Button* b = buttonOK.get()) b->onClick.AddListener(guarded(&GenerateMapUI::OnOK));
  if (Button* b = buttonCancel.get())
    b->onClick.AddListener([self] {
      if (GenerateMapUI* w = self.get()) w->OnCancel();
    });
}

// Fills the lookup by name and the ordered name list together. The list is needed because the
// dropdown reports an index, while the map iterates in alphabetical order.
void GenerateMapUI::SetUpBiomes() {
  biomesByName.clear();
  biomeNames.clear();
  for (const BiomeAsset& biome : AssetTable::GetAllBiomes()) {
    if (!biome.biome() || !biome.biome()->allowNewMaps) continue;
    const std::string name = biome.biome()->GetDisplayName();
    // Display names key the choice: a second biome of a name already offered is left out.
    if (biomesByName.count(name)) {
      Log::Warning("Two biomes are named \"" + name + "\"; the second is not offered");
      continue;
    }
    biomesByName[name] = biome;
    biomeNames.push_back(name);
  }
  // The first name is also dropdown entry 0, so the choice and the display agree from the start
  // and the value below can be set without a notification.
  if (!biomeNames.empty()) selectedBiome = biomesByName[biomeNames.front()];
  if (Dropdown* d = dropdownBiomes.get()) {
    std::vector<Dropdown::OptionData> options;
    for (const std::string& n : biomeNames) options.push_back(Dropdown::OptionData{n, nullptr});
    d->SetOptions(std::move(options));
    d->SetValueWithoutNotify(0);
    Ref<GenerateMapUI> self(this);
    d->onValueChanged.AddListener([self](int index) {
      GenerateMapUI* w = self.get();
      if (w && index >= 0 && index < static_cast<int>(w->biomeNames.size())) w->SelectBiome(w->biomeNames[static_cast<size_t>(index)]);
    });
  }
}

void GenerateMapUI::SelectBiome(const std::string& displayName) {
  auto it = biomesByName.find(displayName);
  if (it != biomesByName.end()) selectedBiome = it->second;
}

void GenerateMapUI::SelectSize(Size size) { selectedSize = size; }

void GenerateMapUI::Generate() {
  // The choice is copied because the user may pick another biome or size while this one generates;
  // StartEditor must pass on the biome the terrain was made from.
  generatedBiome = selectedBiome;
  generatedSize = selectedSize;
  const int r = Resolution(generatedSize);
  BiomeContainer* container = biomeContainer.get();
  if (!container) throw std::runtime_error("The generator window has no biome container");
  const BiomeTerrainSettings settings{r, r, r, true};
  // EndUpdate is owed only when BeginUpdate returned true. Both the failing and the normal path
  // pay it, and the failure is then thrown on to the button's handler.
  const bool began = container->BeginUpdate();
  try {
    container->Populate(generatedBiome, settings);
  } catch (...) {
    if (began) container->EndUpdate();
    throw;
  }
  if (began) container->EndUpdate();
  TerrainGenerator* generator = container->GetGenerator();
  if (!generator) throw std::runtime_error("The biome container has no terrain generator");
  lastSeed_ = random.Range(INT_MIN, INT_MAX);
  Log::Info("Generating a new map with seed " + std::to_string(lastSeed_));
  generator->seed = lastSeed_;
  // Started before the old routine is stopped, so if this throws, the earlier generation's routine
  // goes on undisturbed.
  std::shared_ptr<TerrainGenerator::Generation> generation = generator->GenerateAsync();
  // A new generation replaces one still running.
  StopRoutine(generationRoutine_);
  generationRoutine_ = StartRoutine(GenerationRoutine(std::move(generation)));
  // Set last, so a failure above requests no texturing. Update clears it once the terrain is
  // complete.
  textureWhenDone = true;
}

// The generation is taken by value, so the suspended routine shares ownership and keeps it alive
// between frames. Each pass does one MoveNext, reports progress and waits a frame.
Routine GenerateMapUI::GenerationRoutine(std::shared_ptr<TerrainGenerator::Generation> generation) {
  ShowProgress();
  while (true) {
    if (!generation->MoveNext()) {
      HideProgress();
      co_return;
    }
    TerrainGenerator* generator = biomeContainer ? biomeContainer->GetGenerator() : nullptr;
    // A null status leaves the current text in place, so the first message stays until the
    // generator begins applying its result.
    SetProgress(generator && generator->isApplying() ? STATUS_FINALIZING : nullptr, generation->Current());
    co_await Wait::NextFrame();
  }
}

void GenerateMapUI::Update() {
  BiomeContainer* container = biomeContainer.get();
  isGenerating = false;
  hasNoTerrain = true;
  if (TerrainGenerator* g = container ? container->GetGenerator() : nullptr) {
    // With a generator present both flags are equal: an incomplete grid gives true and true, a
    // complete one false and false. Without a generator nothing is generating, yet terrain is
    // still missing.
    isGenerating = hasNoTerrain = !g->IsGridComplete();
  }
  if (GameObject* b = busyIndicator.get()) b->SetActive(isGenerating);
  if (GameObject* p = placeholder.get()) p->SetActive(hasNoTerrain);
  if (container) {
    if (container->waterLevel) container->waterLevel->gameObject()->SetActive(!hasNoTerrain);
    if (GameObject* backdrop = container->GetBackdrop()) backdrop->SetActive(!hasNoTerrain);
  }
  // Past this point hasNoTerrain is false, which happens only when the container and its generator
  // exist, so the container is used below without a check.
  if (isGenerating || hasNoTerrain) return;
  if (textureWhenDone) {
    // Cleared before the work, so texturing is tried once per generation and not on every frame.
    textureWhenDone = false;
    PileTexturer* texturer = container->texturer ? container->texturer->GetComponentInChildren<PileTexturer>(true) : nullptr;
    if (texturer && container->GetTerrain()) texturer->ApplyTexture({container->GetTerrain()});
  }
  if (startWhenDone) {
    startWhenDone = false;
    StartEditor();
  }
}

// Ignored while generating. Without terrain it asks for the editor and generates; with terrain it
// opens the editor at once, unless texturing is still pending.
void GenerateMapUI::OnOK() {
  if (isGenerating) return;
  if (hasNoTerrain) {
    startWhenDone = true;
    Generate();
  } else if (!textureWhenDone) {
    StartEditor();
  }
}

void GenerateMapUI::OnCancel() { onCancel.Invoke(); }

// Needs a container. It must be marked to persist before the scene is replaced, because the
// constructor passed to the new scene works from that same container.
void GenerateMapUI::StartEditor() {
  SetEnabled(false);
  editorStarted_ = true;
  BiomeContainer* container = biomeContainer.get();
  container->PersistToNextScene();
  auto builder = std::make_shared<GeneratedSceneConstructor>(container, generatedBiome);
  SceneConstructor::ReplaceSceneAsync(true, std::move(builder));
}

void GenerateMapUI::ShowProgress() {
  ProgressUI* p = progressWindow.get();
  if (!p) return;
  p->SetTitle(PROGRESS_TITLE);
  p->SetStatus(STATUS_CRUNCHING);
  p->SetProgress(0.0f);
  p->Show();
}

void GenerateMapUI::SetProgress(const char* status, float progress) {
  ProgressUI* p = progressWindow.get();
  if (!p) return;
  if (status) p->SetStatus(status);
  p->SetProgress(progress);
}

void GenerateMapUI::HideProgress() {
  if (ProgressUI* p = progressWindow.get()) p->Hide();
}

}  // namespace fp
