// The asset table: GUID lookups and aliases, the document's checks, the built-in table's
// content, and the terrain settings and buffers the game scene builder writes through.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "core/game_content.h"
#include "editor/asset_table.h"
#include "editor/biome_container.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/terrain_heightmap.h"
#include "engine/object/game_object.h"
#include "engine/render/terrain.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Parse throws std::runtime_error on a malformed document, so a test can pass literal JSON and
// catch the refusal around this one call.
AssetTableData Table(const char* text) { return AssetTableData::Parse(text); }

// One entry for each of the four asset kinds, so a lookup can also be tried with the GUID of
// another kind: p-box is a prefab and must not turn up among the textures.
const char* const kTable = R"({"comment":"test","entries":[
  {"path":"Biomes/Marsh","guid":"b-new","biome":{"terrainHeight":90,"waterLevel":1.5}},
  {"path":"Props/Box","guid":"p-box","gameObject":"Box Template"},
  {"path":"Textures/Mud","guid":"t-mud","texture":"textures/mud.png"},
  {"path":"Sounds/Hum","guid":"s-hum","audioClip":"sounds/hum.wav"}]})";

TEST(AssetTable, AliasesResolveUnderTheirOwnIdAndUnknownTargetsAddNothing) {
  // The order of the rows matters: b-old exists by the time b-older points at it. The row for x
  // names a GUID that no entry has.
  ReplacementTableData replacements = *ReplacementTableData::Parse(
      R"({"entries":[{"old":"b-old","new":"b-new"},{"old":"b-older","new":"b-old"},{"old":"x","new":"missing"}]})");
  AssetTableInstance t(Table(kTable), replacements);
  const BiomeAsset& alias = AssetTableInstance::Find(t.biomes(), t.biomeIndex(), AssetId{"b-old"});
  // An ASSERT, because the lines below dereference biome().
  ASSERT_NE(alias.biome(), nullptr);
  EXPECT_EQ(alias.id, AssetId{"b-old"});
  EXPECT_EQ(alias.biome()->terrainHeight, 90);
  // The JSON gives the biome no name; it comes from the last part of the path, so Biomes/Marsh
  // becomes Marsh.
  EXPECT_EQ(alias.biome()->name, "Marsh");
  // An alias may point at an earlier alias.
  EXPECT_EQ(AssetTableInstance::Find(t.biomes(), t.biomeIndex(), AssetId{"b-older"}).biome(), alias.biome());
  EXPECT_EQ(t.biomes().size(), 3u);  // listed once per GUID, in table then replacement order
  EXPECT_EQ(t.biomes()[0].id, AssetId{"b-new"});
  EXPECT_FALSE(AssetTableInstance::Find(t.biomes(), t.biomeIndex(), AssetId{"x"}).HasValue());
  // A lookup that finds nothing yields an asset without a value and does not throw, so callers
  // have to ask HasValue() before they use it.
  EXPECT_FALSE(AssetTableInstance::Find(t.textures(), t.textureIndex(), AssetId::empty).HasValue());
  EXPECT_FALSE(AssetTableInstance::Find(t.textures(), t.textureIndex(), AssetId{"p-box"}).HasValue());  // another kind
  EXPECT_EQ(*AssetTableInstance::Find(t.audioClips(), t.audioIndex(), AssetId{"s-hum"}).audioClip(), "sounds/hum.wav");
  EXPECT_EQ(t.prefabs()[0].templateName, "Box Template");
}

TEST(AssetTable, DuplicateGuidsAndBadEntriesAreRefused) {
  // Parsing and building sit in one expression, so the test asks only that the shared GUID is
  // refused, not which of the two steps refuses it.
  EXPECT_THROW(AssetTableInstance(Table(R"({"entries":[{"guid":"a","texture":"x.png"},{"guid":"a","texture":"y.png"}]})"), {}),
               std::runtime_error);
  // GUIDs are unique across kinds and across both tables: the alias p-box collides with a prefab
  // entry although its target, t-mud, is a texture. The test above builds from the same kTable, so
  // it is the alias that causes the throw here.
  ReplacementTableData clash = *ReplacementTableData::Parse(R"({"entries":[{"old":"p-box","new":"t-mud"}]})");
  EXPECT_THROW(AssetTableInstance(Table(kTable), clash), std::runtime_error);
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each document breaks a single rule. The messages give the entry's index and path, except in
  // the last case, where there is no entry to name.
  const Case cases[] = {{R"({"entries":[{"path":"A","texture":"x.png"}]})", "asset table entry 0 (A) has no guid"},
                        {R"({"entries":[{"path":"A","guid":"g"}]})", "asset table entry 0 (A) names no asset"},
                        {R"({"entries":[{"path":"A","guid":"g","texture":"x.png","audioClip":"y.wav"}]})",
                         "asset table entry 0 (A) names more than one asset"},
                        {R"({"entries":[{"path":"A","guid":"g","biome":{"terrainHeight":0}}]})",
                         "asset table entry 0 (A): the biome's terrainHeight must be above 0"},
                        {R"({"comment":"no entries"})", "the asset table has no \"entries\" array"}};
  for (const Case& c : cases) {
    try {
      Table(c.text);
      // Reached only when parsing succeeds. Without it, a document that stopped being refused
      // would pass unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      // find() returning 0 means the message starts with the expected text; the parser may add
      // more after it.
      EXPECT_EQ(std::string(e.what()).find(c.fault), 0u) << e.what();
    }
  }
  // The replacement table is more lenient than the asset table: text that is not JSON gives an
  // empty result without a throw, and a document without entries is a valid table with no aliases.
  EXPECT_FALSE(ReplacementTableData::Parse("not json"));
  EXPECT_TRUE(ReplacementTableData::Parse("{}")->entries.empty());
}

// Runs its tests against the real built-in content. The base fixture is set up first, then the
// components are registered, then the content is loaded; a failed ASSERT in SetUp keeps the test
// body from running.
class BuiltInAssetTableTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
  }
};

TEST_F(BuiltInAssetTableTest, EveryTemplateOfTheTableLoadsAndTheRockIsNotBaked) {
  // The loop below would pass without checking anything if the list were empty.
  ASSERT_FALSE(AssetTable::GetAllPrefabs().empty());
  for (const PrefabAsset& p : AssetTable::GetAllPrefabs()) {
    EXPECT_NE(p.gameObject, nullptr) << *p.path;
    // Compares two booleans, so it works in both directions: the rock must refuse baking and every
    // other prefab must allow it.
    EXPECT_EQ(p.canBakeMesh, *p.path != "Props/Nature/Rock") << *p.path;
  }
  // Asset paths are relative to the data path. Opening the file proves that it exists and can be
  // read.
  for (const TextureAsset& t : AssetTable::GetAllTextures())
    EXPECT_TRUE(std::ifstream(Application::dataPath() + "/" + *t.texture()).good()) << *t.texture();
  for (const AudioAsset& a : AssetTable::GetAllAudioClips())
    EXPECT_TRUE(std::ifstream(Application::dataPath() + "/" + *a.audioClip()).good()) << *a.audioClip();
  for (const BiomeAsset& b : AssetTable::GetAllBiomes()) EXPECT_NE(GameContent::Template(b.biome()->waterLevelPrefab), nullptr);
  // The search goes by texture path, and a path that no entry uses gives the empty asset. The
  // round trip below shows that a listed path leads back to its own entry.
  std::string texture = "textures/elsewhere.png";
  EXPECT_EQ(AssetTable::FindTexture(&texture), TextureAsset::empty);
  const TextureAsset first = AssetTable::GetAllTextures().front();
  EXPECT_EQ(AssetTable::FindTexture(first.texture()), first);
}

TEST_F(BuiltInAssetTableTest, MissingTableIsAnErrorUntilItIsThere) {
  // Kept so that the working data path can be put back for the second attempt.
  const std::string content = Application::dataPath();
  // Drops the table held so far; GetInstance then has to load again and meets the changed data
  // path.
  AssetTable::SetInstance(nullptr);
  Application::SetDataPath(dataDir());
  try {
    AssetTable::GetInstance();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unable to load asset table from resource: MapEditor/AssetTable");
  }
  Application::SetDataPath(content);
  LogCapture log;
  EXPECT_FALSE(AssetTable::GetAllBiomes().empty());  // the next call tries again
  // The table is static and outlives this test, so it is dropped here and the next user loads its
  // own.
  AssetTable::SetInstance(nullptr);
}

TEST(BiomeTerrainSettings, OutOfRangeValuesBecomeStandardWithAnError) {
  LogCapture log;
  // The fields are corrected one by one: 300 and 5000 each become 1024 with an error of their own,
  // while the 1024 between them is left alone, hence exactly two errors.
  BiomeTerrainSettings s{300, 1024, 5000, false};
  s.OverrideWithSaneDefaults();
  EXPECT_EQ(s, (BiomeTerrainSettings{1024, 1024, 1024, false}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Terrain size out of bounds. Using standard value."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Alphamap resolution out of bounds. Using standard value."));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // The limits differ by field: 4096 passes in second place. Accepted values come back unchanged,
  // including the flag.
  BiomeTerrainSettings kept{512, 4096, 512, true};
  kept.OverrideWithSaneDefaults();
  EXPECT_EQ(kept, (BiomeTerrainSettings{512, 4096, 512, true}));
}

// Adds no setup of its own; it gives the terrain tests their own suite name while they still get
// the loaded content, whose first biome they use.
class TerrainBufferTest : public BuiltInAssetTableTest {};

TEST_F(TerrainBufferTest, PopulateCentresTheLandAndBuffersCheckTheirRegions) {
  BiomeContainer* c = GameObject::Create("Biome")->AddComponent<BiomeContainer>();
  const BiomeAsset grass = AssetTable::GetAllBiomes().front();
  c->Populate(grass, BiomeTerrainSettings::standard);
  Terrain* t = c->GetTerrain();
  ASSERT_NE(t, nullptr);
  // Height samples sit on the corners of the cells, so a side of 1024 needs 1025 of them.
  EXPECT_EQ(t->terrainData->heightmapResolution(), 1025);
  EXPECT_EQ(t->terrainData->size.x, 1024.0f);
  // Shifted by half the size, so the land runs from -512 to 512 around the origin.
  EXPECT_EQ(t->transform()->position(), Vector3(-512, 0, -512));
  GameObject* water = c->GetWaterLevel()->gameObject();
  EXPECT_EQ(water->transform()->localScale(), Vector3(1024, 1024, 1024));
  // The same biome and settings again change nothing; another size only re-applies the settings.
  c->Populate(grass, BiomeTerrainSettings::standard);
  // The Terrain object stays the same here and after the resize below, so pointers to it remain
  // usable.
  EXPECT_EQ(c->GetTerrain(), t);
  c->Populate(grass, BiomeTerrainSettings{512, 512, 512, false});
  EXPECT_EQ(c->GetTerrain(), t);
  EXPECT_EQ(t->terrainData->heightmapResolution(), 513);
  EXPECT_THROW(c->Populate(BiomeAsset::empty, BiomeTerrainSettings::standard), std::invalid_argument);

  // Built after the resize, so it takes the 513 samples of the smaller terrain.
  TerrainHeightmap h(*t);
  EXPECT_EQ(h.width(), 513);
  h.SetHeights(2, 3, Grid2{{0.25, 0.5}});  // one column of two samples: [x=2][y=3..4]
  EXPECT_DOUBLE_EQ(h.Sample(2, 4), 0.5);
  EXPECT_FLOAT_EQ(t->terrainData->GetHeights(2, 4, 1, 1)[0][0], 0.5f);  // engine rows are [y][x]
  EXPECT_DOUBLE_EQ(h.FindMaximumValue(), 0.5);
  struct Case {
    int x, y, w, h;
    const char* fault;
  };
  // The last valid index is 512. A start of 513 is refused even with a width of zero, and a start
  // of 510 with a width of 4 would reach 513. Negative sizes have messages of their own.
  const Case cases[] = {{513, 0, 0, 1, "Trying to access data outside of heightmap."},
                        {0, 0, -1, 1, "Region width must be larger than or equal to zero. (Parameter 'width')"},
                        {0, 0, 1, -1, "Region height must be larger than or equal to zero. (Parameter 'height')"},
                        {510, 0, 4, 1, "Trying to access data outside of heightmap."}};
  for (const Case& k : cases) {
    try {
      h.GetHeights(k.x, k.y, k.w, k.h);
      ADD_FAILURE() << k.fault;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), k.fault);
    }
  }
  EXPECT_NO_THROW(h.GetHeights(512, 512, 1, 1));

  MaterialList* list = c->gameObject()->AddComponent<MaterialList>();
  // Weights belong to cells and need no extra sample: 512 here against 513 in the heightmap.
  TerrainAlphamap a(*t);
  EXPECT_EQ(a.width(), 512);
  // An empty layer leaves the weights at zero, unlike CreateLayer further down. The list holds
  // neither m1 nor m2, so both layers get placeholder materials, as the name checked below shows.
  a.CreateEmptyLayer(list->FindOrCreate("m1"));
  a.CreateEmptyLayer(list->FindOrCreate("m2"));
  // The block is indexed [x][y][layer], and each cell is scaled to a sum of 1: 0.2 / 0.8 = 0.25
  // and 0.6 / 0.8 = 0.75. A cell whose sum is zero cannot be divided and stays as it is.
  a.SetAlpha(1, 1, Grid3{{{0.2, 0.6}, {0.0, 0.0}}});
  EXPECT_DOUBLE_EQ(a.Weight(1, 1, 0), 0.25);
  EXPECT_DOUBLE_EQ(a.Weight(1, 1, 1), 0.75);
  EXPECT_DOUBLE_EQ(a.Weight(1, 2, 0), 0.0);  // all zeros stay zeros
  EXPECT_FLOAT_EQ(t->terrainData->GetAlphamap(1, 1, 1), 0.75f);
  EXPECT_EQ(a.GetLayer(1)->GetName(), "Missing material: m2");
  try {
    // The last cell is 511, so x = 512 is already outside.
    a.SetAlpha(512, 0, Grid3{{{1.0}}});
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Trying to access data outside of alphamap.");
  }
  // A new layer starts at 1e-6 in every cell, so each cell keeps a positive sum.
  a.SetAlpha(0, 0, Grid3{{{1.0, 0.0}}});
  auto third = a.CreateLayer(list->FindOrCreate("m3"));
  EXPECT_EQ(a.numLayers(), 3);
  EXPECT_EQ(t->terrainData->alphamapLayers(), 3);
  // The cell held 1 and 0; the new weight makes the sum 1 + 1e-6, by which all three are divided.
  EXPECT_NEAR(a.Weight(0, 0, 2), 1e-6 / (1 + 1e-6), 1e-12);
  EXPECT_NEAR(a.Weight(5, 5, 2), 1.0, 1e-12);  // a cell of zeros is all new layer
  EXPECT_NEAR(a.Weight(1, 1, 1), 0.75 / (1 + 1e-6), 1e-9);
  // Removing the second of three keeps the first and moves the third down.
  a.RemoveLayer(a.GetLayer(1));
  EXPECT_EQ(a.numLayers(), 2);
  EXPECT_EQ(a.GetLayer(1), third);
  EXPECT_EQ(third->FindIndex(), 1);
  // The cell loses its 0.75 and is scaled again. What remains is in the ratio 0.25 to 1e-6, so the
  // first layer's share rises to almost 1.
  EXPECT_NEAR(a.Weight(1, 1, 0), 0.25 / (0.25 + 1e-6), 1e-9);
  EXPECT_EQ(t->terrainData->alphamapLayers(), 2);
  a.RemoveLayer(a.GetLayer(1));
  // The layer object survives its removal through the shared pointer, but has no index any more.
  EXPECT_EQ(third->FindIndex(), -1);
}

TEST_F(TerrainBufferTest, AlphamapStateRevertsLayersSplatLayersAndWeights) {
  BiomeContainer* c = GameObject::Create("Biome")->AddComponent<BiomeContainer>();
  c->Populate(AssetTable::GetAllBiomes().front(), BiomeTerrainSettings{512, 512, 512, false});
  Terrain* t = c->GetTerrain();
  MaterialList* list = c->gameObject()->AddComponent<MaterialList>();
  TerrainAlphamap a(*t);
  auto grass = a.CreateEmptyLayer(list->FindOrCreate("grass"));
  auto sand = a.CreateEmptyLayer(list->FindOrCreate("sand"));
  a.SetAlpha(3, 4, Grid3{{{0.2, 0.6}}});
  // A copy, since plain auto drops the reference; otherwise the changes below would alter the
  // expected value too.
  const auto splatBefore = t->terrainData->terrainLayers;
  // The state holds a pointer to its alphamap, so the alphamap has to outlive it. The count below
  // shows that it covers every cell of both layers, not just the painted one.
  const TerrainAlphamap::State before = a.GetState();
  EXPECT_EQ(before.alphamap, &a);
  EXPECT_EQ(before.SampleCount(), size_t(512) * 512 * 2);
  // A change of every kind: a new layer, one taken out, painted weights.
  auto rock = a.CreateLayer(list->FindOrCreate("rock"));
  a.RemoveLayer(grass);
  a.SetAlpha(3, 4, Grid3{{{1.0, 0.0}}});
  ASSERT_EQ(a.GetLayer(0), sand);
  // Taken before the first Revert, which overwrites the layers and weights of the live alphamap.
  const TerrainAlphamap::State after = a.GetState();
  before.Revert();
  ASSERT_EQ(a.numLayers(), 2);
  // The very same layer objects return, not copies, so pointers held elsewhere are valid again and
  // find their index.
  EXPECT_EQ(a.GetLayer(0), grass);
  EXPECT_EQ(a.GetLayer(1), sand);
  EXPECT_EQ(grass->FindIndex(), 0);
  // The rock layer was created after the snapshot, so reverting takes it out.
  EXPECT_EQ(rock->FindIndex(), -1);
  EXPECT_EQ(t->terrainData->terrainLayers, splatBefore);
  EXPECT_DOUBLE_EQ(a.Weight(3, 4, 0), 0.25);
  EXPECT_DOUBLE_EQ(a.Weight(3, 4, 1), 0.75);
  EXPECT_FLOAT_EQ(t->terrainData->GetAlphamap(3, 4, 1), 0.75f);  // written back to the terrain
  // And forward again.
  after.Revert();
  ASSERT_EQ(a.numLayers(), 2);
  EXPECT_EQ(a.GetLayer(0), sand);
  EXPECT_EQ(a.GetLayer(1), rock);
  EXPECT_DOUBLE_EQ(a.Weight(3, 4, 0), 1.0);
  EXPECT_FLOAT_EQ(t->terrainData->GetAlphamap(3, 4, 0), 1.0f);
  EXPECT_EQ(t->terrainData->alphamapLayers(), 2);
}

TEST_F(TerrainBufferTest, LevelMaterialsAddRemoveAndPlaceholders) {
  MaterialList* list = GameObject::Create("Materials")->AddComponent<MaterialList>();
  list->missingAlbedoTexture = "textures/map_editor/missing.png";
  list->defaultAlbedoTexture = "textures/map_editor/grass.png";
  LogCapture log;
  auto m = list->CreateDefaultMaterial();
  EXPECT_EQ(m->name, "New Material");
  // The usual text form of a GUID: 32 digits and four hyphens, the first after eight digits.
  EXPECT_EQ(m->guid.size(), 36u);
  EXPECT_EQ(m->guid[8], '-');
  EXPECT_EQ(*m->GetAlbedoAsset().path, "Textures/Ground/Grass");
  // CreateDefaultMaterial has already put the material in the list, so this second Add only logs
  // an error and the size stays 1.
  list->Add(m);
  EXPECT_EQ(list->materials.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Material already in list: MapEditor.MapEditorMaterial"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Placeholders: a new one each time, never in the list.
  auto p1 = list->FindOrCreate("nope"), p2 = list->FindOrCreate("nope");
  EXPECT_NE(p1, p2);
  EXPECT_EQ(p1->name, "Missing material: nope");
  // The placeholder gets a GUID of its own, not the one asked for, so it cannot be taken for the
  // missing material.
  EXPECT_NE(p1->guid, "nope");
  EXPECT_EQ(list->FindOrNull("nope"), nullptr);
  EXPECT_EQ(list->FindOrCreate(m->guid), m);
  // Removal renames the material and gives it the missing texture; its users hear of it twice.
  int changes = 0;
  m->onTextureChanged->handlers.push_back([&] { ++changes; });
  // Copied first, to show that removal changes name and textures but keeps the GUID.
  const std::string guid = m->guid;
  list->Remove(m);
  EXPECT_EQ(m->name, "Removed");
  EXPECT_EQ(m->guid, guid);
  EXPECT_EQ(*m->GetAlbedoAsset().path, "Textures/Missing");
  EXPECT_EQ(m->GetNormalAsset(), TextureAsset::empty);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(list->materials.empty());
  list->Remove(m);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Material not in list: MapEditor.MapEditorMaterial"));
  // A material without albedo is added with the warning.
  list->Add(std::make_shared<MapEditorMaterial>(list, "Bare"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Material texture not set! Loading this map will result in pink object and/or terrain."));
  EXPECT_EQ(list->materials.size(), 1u);
  EXPECT_NE(list->materials[0]->GetAlbedoTexture(), nullptr);  // the missing texture
}

TEST_F(TerrainBufferTest, HeightAboveGroundAndWaterFromTheEditorTerrain) {
  BiomeContainer* c = GameObject::Create("Biome")->AddComponent<BiomeContainer>();
  c->Populate(AssetTable::GetAllBiomes().front(), BiomeTerrainSettings{512, 512, 512, false});
  GameObject* go = GameObject::Create("Editor terrain");
  // The object stays inactive until biomeContainer is set, so the code that runs on activation
  // finds it. The layer checked below is a result of that activation.
  go->SetActive(false);
  MapEditorTerrain* terrain = go->AddComponent<MapEditorTerrain>();
  terrain->biomeContainer = c;
  go->SetActive(true);
  EXPECT_EQ(c->GetTerrain()->gameObject()->layer(), 28);  // the terrain layer
  EXPECT_EQ(terrain->GetTerrainSize(), 512);
  LogCapture log;
  // Created on the first call and kept: the second call returns the same object, and the warning
  // appears once.
  TerrainHeightmap& h = terrain->GetHeightmap();
  EXPECT_EQ(&terrain->GetHeightmap(), &h);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Heightmap created"));
  terrain->SetWaterLevel(15);
  EXPECT_FLOAT_EQ(terrain->GetWaterLevel(), 15);
  // Ground 5 m high in the west half, 20 m in the east half (of a 60 m range).
  Grid2 grid(h.width(), std::vector<double>(h.height()));
  // Heights are stored as fractions of the 60 m range, so 5 m is 5 / 60 and 20 m is 20 / 60. The
  // first index is x, which makes the halves west and east.
  for (int x = 0; x < h.width(); ++x)
    for (int y = 0; y < h.height(); ++y) grid[x][y] = (x < h.width() / 2 ? 5.0 : 20.0) / 60.0;
  h.SetHeights(0, 0, grid);
  Step(1);
  const Vector3 west(-100, 25, 0), east(100, 25, 0);
  // The result is empty off the terrain, so it is checked before it is dereferenced.
  ASSERT_TRUE(terrain->TerrainElevation(west));
  EXPECT_NEAR(*terrain->TerrainElevation(west), 5.0f, 0.05f);
  EXPECT_NEAR(*terrain->HeightAboveGround(west), 20.0f, 0.05f);
  // The higher of ground and water counts. In the west water at 15 covers ground at 5, so 25 - 15
  // = 10; in the east the ground at 20 is higher, so both calls give 5.
  EXPECT_NEAR(*terrain->HeightAboveGroundOrWater(west), 10.0f, 0.05f);
  EXPECT_NEAR(*terrain->HeightAboveGround(east), 5.0f, 0.05f);
  EXPECT_NEAR(*terrain->HeightAboveGroundOrWater(east), 5.0f, 0.05f);
  EXPECT_NEAR(*terrain->HeightAboveGround(Vector3(-100, -500, 0)), -505.0f, 0.05f);  // far below still finds it
  EXPECT_FALSE(terrain->TerrainElevation(Vector3(900, 0, 0)));  // off the terrain
  EXPECT_NEAR(terrain->HighestMountain(), 5.0f, 1e-3f);  // 20 m of land minus 15 m of water
  // World z becomes the map's y. The terrain starts at -256, so x = 0 lies 256 m in and gives 256
  // * 513 / 512 = 256.5, while z = -256 is the edge and gives 0.
  const Vector3 coords = terrain->WorldPositionToHeightmapCoords(Vector3(0, 0, -256));
  EXPECT_NEAR(coords.x, 256.0f * 513 / 512, 1e-3f);
  EXPECT_NEAR(coords.y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace fp
