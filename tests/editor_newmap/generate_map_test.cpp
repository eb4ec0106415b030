// The new-map generator scene: the start screen leads to the generator window, which offers the
// biomes that allow new maps, maps the size choice to the terrain's resolution, logs the seed it
// hands the generator, shows its busy indicator while the terrain is generated, textures the
// terrain once and opens the editor on it (at once on OK when ready, by itself when OK came first).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/biome_container.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/scene_constructor.h"
#include "engine/ui/text.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/terrain_generator.h"
#include "editor/ui/generate_map_ui.h"
#include "editor/ui/generate_or_load_ui.h"
#include "engine/object/game_object.h"
#include "engine/render/terrain.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

constexpr const char* GENERATOR_SCENE = "MapEditor/Scenes/MapEditor-generator";

class GenerateMapTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e.message); });
    ASSERT_TRUE(SceneManager::LoadScene(GENERATOR_SCENE));
    Frames(2);
    start = FindObjectOfType<GenerateOrLoadUI>(true);
    window = FindObjectOfType<GenerateMapUI>(true);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->biomeContainer.get(), nullptr);
  }
  void TearDown() override {
    Log::RemoveSink(logId);
    EngineTest::TearDown();
  }
  static void Frames(int n) { Engine::RunFrames(n, 1.0f / 60.0f); }
  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
  void OpenWindow() {
    start->buttonGenerate->Press();
    Frames(1);
    ASSERT_TRUE(window->IsVisible());
    ASSERT_FALSE(start->gameObject()->activeSelf());
  }
  // Frames until the editor scene is active (at most n).
  bool UntilEditor(int n = 120) {
    for (int i = 0; i < n && Active() != "MapEditor"; ++i) Frames(1);
    Frames(2);
    return Active() == "MapEditor" && MapEditor::instance;
  }
  // The seed of the last "Generating a new map with seed N" line, or nothing.
  std::optional<int> LoggedSeed() const {
    const std::string prefix = "Generating a new map with seed ";
    for (auto it = logs.rbegin(); it != logs.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return std::stoi(it->substr(prefix.size()));
    return std::nullopt;
  }
  int SeedLines() const {
    int n = 0;
    for (const std::string& l : logs) n += l.rfind("Generating a new map with seed ", 0) == 0;
    return n;
  }
  GenerateOrLoadUI* start = nullptr;
  GenerateMapUI* window = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
};

TEST_F(GenerateMapTest, SizesMapToResolutionsAndTheBiomesAreOfferedByName) {
  EXPECT_EQ(GenerateMapUI::Resolution(GenerateMapUI::Size::Small), 512);
  EXPECT_EQ(GenerateMapUI::Resolution(GenerateMapUI::Size::Medium), 1024);
  EXPECT_EQ(GenerateMapUI::Resolution(GenerateMapUI::Size::Large), 2048);
  EXPECT_EQ(GenerateMapUI::Resolution(GenerateMapUI::Size::None), 2048);
  OpenWindow();
  EXPECT_EQ(window->biomeNames, (std::vector<std::string>{"Grassland", "Desert"}));
  ASSERT_EQ(window->dropdownBiomes->options().size(), 2u);
  EXPECT_EQ(window->dropdownBiomes->options()[1].text, "Desert");
  ASSERT_NE(window->selectedBiome.biome(), nullptr);
  EXPECT_EQ(window->selectedBiome.biome()->GetDisplayName(), "Grassland");
  EXPECT_EQ(window->selectedSize, GenerateMapUI::Size::Small);
  EXPECT_EQ(window->generatedSize, GenerateMapUI::Size::None);
  // Before any generation: no terrain, the placeholder shown and the busy indicator hidden.
  EXPECT_TRUE(window->hasNoTerrain);
  EXPECT_TRUE(window->placeholder->activeSelf());
  EXPECT_FALSE(window->busyIndicator->activeSelf());

  window->dropdownBiomes->SetValue(1);
  EXPECT_EQ(window->selectedBiome.biome()->GetDisplayName(), "Desert");
  struct Row {
    Toggle* toggle;
    GenerateMapUI::Size size;
    int resolution;
  };
  for (const Row& row : {Row{window->toggleMedium.get(), GenerateMapUI::Size::Medium, 1024},
                         Row{window->toggleLarge.get(), GenerateMapUI::Size::Large, 2048},
                         Row{window->toggleSmall.get(), GenerateMapUI::Size::Small, 512}}) {
    SCOPED_TRACE(row.resolution);
    row.toggle->SetIsOn(true);
    EXPECT_EQ(window->selectedSize, row.size);
    window->buttonGenerate->Press();
    const BiomeContainer& c = *window->biomeContainer;
    EXPECT_EQ(c.settings, (BiomeTerrainSettings{row.resolution, row.resolution, row.resolution, true}));
    const TerrainData& d = *c.GetTerrain()->terrainData;
    EXPECT_EQ(d.heightmapResolution(), row.resolution + 1);
    EXPECT_EQ(d.alphamapResolution(), row.resolution);
    EXPECT_FLOAT_EQ(d.size.x, static_cast<float>(row.resolution));
    EXPECT_EQ(window->generatedSize, row.size);
    EXPECT_EQ(window->generatedBiome.biome()->GetDisplayName(), "Desert");
    // The seed is logged and is the generator's.
    ASSERT_TRUE(LoggedSeed().has_value());
    EXPECT_EQ(*LoggedSeed(), c.GetGenerator()->seed);
    EXPECT_EQ(*LoggedSeed(), window->lastSeed());
    EXPECT_TRUE(window->textureWhenDone);
  }
}

TEST_F(GenerateMapTest, OkBeforeGenerateGeneratesTexturesAndOpensTheEditorOnTheTerrain) {
  OpenWindow();
  window->buttonOK->Press();
  EXPECT_TRUE(window->startWhenDone);
  ASSERT_TRUE(LoggedSeed().has_value());
  BiomeContainer* container = window->biomeContainer.get();
  Ref<BiomeContainer> carried(container);
  const int seed = container->GetGenerator()->seed;
  EXPECT_EQ(*LoggedSeed(), seed);
  Frames(1);
  // Generating: busy and no terrain; OK is ignored meanwhile.
  EXPECT_TRUE(window->isGenerating);
  EXPECT_TRUE(window->busyIndicator->activeSelf());
  EXPECT_TRUE(window->placeholder->activeSelf());
  window->buttonOK->Press();
  EXPECT_EQ(window->lastSeed(), seed);  // no second generation

  ASSERT_TRUE(UntilEditor());
  // The carried container is the editor's terrain now, made by that generation.
  MapEditorTerrain* terrain = MapEditor::instance->editorTerrain.get();
  ASSERT_NE(terrain, nullptr);
  ASSERT_EQ(terrain->biomeContainer.get(), carried.get());
  EXPECT_EQ(carried->GetGenerator()->seed, seed);
  EXPECT_TRUE(carried->GetGenerator()->IsGridComplete());
  EXPECT_EQ(terrain->biomeAsset.biome()->GetDisplayName(), "Grassland");
  EXPECT_TRUE(MapEditor::descriptorFilePath.empty());
  const TerrainData& d = *terrain->GetTerrain()->terrainData;
  EXPECT_EQ(d.heightmapResolution(), 513);
  EXPECT_EQ(d.alphamapResolution(), 512);
  // Not flat: the generator made hills.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 513; i += 8) {
    lo = std::min(lo, d.GetHeight(i, 256));
    hi = std::max(hi, d.GetHeight(i, 256));
  }
  EXPECT_GT(hi - lo, 1.0f);
  // One material per splat layer of the generated terrain, in layer order, each from the table.
  const std::vector<std::string> textures = {"textures/map_editor/sand.png", "textures/map_editor/grass.png", "textures/map_editor/rock.png"};
  MaterialList* list = MapEditor::instance->materialList.get();
  ASSERT_EQ(list->materials.size(), 3u);
  TerrainAlphamap& alphamap = terrain->GetAlphamap();
  ASSERT_EQ(alphamap.numLayers(), 3);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(list->materials[k]->name, textures[k]);
    EXPECT_TRUE(list->materials[k]->GetAlbedoAsset().HasValue());
    EXPECT_EQ(alphamap.GetLayer(static_cast<int>(k))->material, list->materials[k]);
  }
  // Textured once: grass covers some of the land, every cell is normalised.
  int grassy = 0;
  for (int x = 0; x < 512; x += 16)
    for (int y = 0; y < 512; y += 16) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += alphamap.Weight(x, y, k);
      EXPECT_NEAR(sum, 1.0, 1e-4);
      grassy += alphamap.Weight(x, y, 1) > 0.5;
    }
  EXPECT_GT(grassy, 0);
  // The grass drives the detail layer.
  int dense = 0;
  for (const auto& row : d.GetDetailLayer(0, 0, 512, 512, 0))
    for (int v : row) dense += v > 0;
  EXPECT_GT(dense, 0);

  // The carried container survives the editor scene's load and goes with the next one.
  ASSERT_TRUE(carried);
  ASSERT_TRUE(SceneManager::LoadScene(GENERATOR_SCENE));
  Frames(2);
  EXPECT_FALSE(carried);
}

TEST_F(GenerateMapTest, OkAfterGeneratingOpensTheGeneratedTerrainWhateverIsChosenSince) {
  OpenWindow();
  window->buttonGenerate->Press();
  for (int i = 0; i < 60 && (window->hasNoTerrain || window->textureWhenDone); ++i) Frames(1);
  ASSERT_FALSE(window->hasNoTerrain);
  ASSERT_FALSE(window->textureWhenDone);
  EXPECT_FALSE(window->busyIndicator->activeSelf());
  EXPECT_FALSE(window->placeholder->activeSelf());
  EXPECT_EQ(Active(), GENERATOR_SCENE);  // nothing opens without OK
  // Cancel goes back to the start screen and keeps the terrain.
  window->buttonCancel->Press();
  Frames(1);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_TRUE(start->gameObject()->activeSelf());
  start->buttonGenerate->Press();
  Frames(1);
  EXPECT_FALSE(window->hasNoTerrain);
  // Another biome and size chosen, then OK without Generate.
  window->dropdownBiomes->SetValue(1);
  window->toggleMedium->SetIsOn(true);
  const int seed = window->lastSeed();
  window->buttonOK->Press();
  EXPECT_EQ(SeedLines(), 1) << "OK on a ready terrain generates nothing";
  EXPECT_EQ(window->biomeContainer->GetGenerator()->seed, seed);
  ASSERT_TRUE(UntilEditor(10));
  MapEditorTerrain* terrain = MapEditor::instance->editorTerrain.get();
  EXPECT_EQ(terrain->biomeAsset.biome()->GetDisplayName(), "Grassland");
  EXPECT_EQ(terrain->GetTerrain()->terrainData->alphamapResolution(), 512);
}

TEST_F(GenerateMapTest, LoadOnTheStartScreenOpensTheLoadDialogOnTheLevelFolder) {
  std::filesystem::create_directories(MapDescriptor::DATA_PATH());
  std::filesystem::copy_file(std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld", MapDescriptor::DATA_PATH() + "/Small Level.dmld");
  ASSERT_NE(start->loadDialog.get(), nullptr);
  EXPECT_FALSE(start->loadDialog->IsVisible());
  start->buttonLoad->Press();
  Frames(2);
  ASSERT_TRUE(start->loadDialog->IsVisible());
  EXPECT_EQ(start->loadDialog->mode, SceneConstructor::Mode::Edit);
  bool listed = false;
  for (Text* t : start->loadDialog->GetComponentsInChildren<Text>(true)) listed |= t->text() == "Small Level";
  EXPECT_TRUE(listed) << "the level folder's level is offered";
}

}  // namespace
}  // namespace fp
