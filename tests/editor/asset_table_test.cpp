// The asset table: GUID lookups and aliases, the document's checks, the built-in table's
// content, and the terrain settings and buffers the game scene builder writes through.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "core/game_content.h"
#include "editor/asset_table.h"
#include "editor/biome_container.h"
#include "editor/terrain_heightmap.h"
#include "engine/object/game_object.h"
#include "engine/render/terrain.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

AssetTableData Table(const char* text) { return AssetTableData::Parse(text); }

const char* const kTable = R"({"comment":"test","entries":[
  {"path":"Biomes/Marsh","guid":"b-new","biome":{"terrainHeight":90,"waterLevel":1.5}},
  {"path":"Props/Box","guid":"p-box","gameObject":"Box Template"},
  {"path":"Textures/Mud","guid":"t-mud","texture":"textures/mud.png"},
  {"path":"Sounds/Hum","guid":"s-hum","audioClip":"sounds/hum.wav"}]})";

TEST(AssetTable, AliasesResolveUnderTheirOwnIdAndUnknownTargetsAddNothing) {
  ReplacementTableData replacements = *ReplacementTableData::Parse(
      R"({"entries":[{"old":"b-old","new":"b-new"},{"old":"b-older","new":"b-old"},{"old":"x","new":"missing"}]})");
  AssetTableInstance t(Table(kTable), replacements);
  const BiomeAsset& alias = AssetTableInstance::Find(t.biomes(), t.biomeIndex(), AssetId{"b-old"});
  ASSERT_NE(alias.biome(), nullptr);
  EXPECT_EQ(alias.id, AssetId{"b-old"});
  EXPECT_EQ(alias.biome()->terrainHeight, 90);
  EXPECT_EQ(alias.biome()->name, "Marsh");
  // An alias may point at an earlier alias.
  EXPECT_EQ(AssetTableInstance::Find(t.biomes(), t.biomeIndex(), AssetId{"b-older"}).biome(), alias.biome());
  EXPECT_EQ(t.biomes().size(), 3u);  // listed once per GUID, in table then replacement order
  EXPECT_EQ(t.biomes()[0].id, AssetId{"b-new"});
  EXPECT_FALSE(AssetTableInstance::Find(t.biomes(), t.biomeIndex(), AssetId{"x"}).HasValue());
  EXPECT_FALSE(AssetTableInstance::Find(t.textures(), t.textureIndex(), AssetId::empty).HasValue());
  EXPECT_FALSE(AssetTableInstance::Find(t.textures(), t.textureIndex(), AssetId{"p-box"}).HasValue());  // another kind
  EXPECT_EQ(*AssetTableInstance::Find(t.audioClips(), t.audioIndex(), AssetId{"s-hum"}).audioClip(), "sounds/hum.wav");
  EXPECT_EQ(t.prefabs()[0].templateName, "Box Template");
}

TEST(AssetTable, DuplicateGuidsAndBadEntriesAreRefused) {
  EXPECT_THROW(AssetTableInstance(Table(R"({"entries":[{"guid":"a","texture":"x.png"},{"guid":"a","texture":"y.png"}]})"), {}),
               std::runtime_error);
  ReplacementTableData clash = *ReplacementTableData::Parse(R"({"entries":[{"old":"p-box","new":"t-mud"}]})");
  EXPECT_THROW(AssetTableInstance(Table(kTable), clash), std::runtime_error);
  struct Case {
    const char* text;
    const char* fault;
  };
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
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).find(c.fault), 0u) << e.what();
    }
  }
  EXPECT_FALSE(ReplacementTableData::Parse("not json"));
  EXPECT_TRUE(ReplacementTableData::Parse("{}")->entries.empty());
}

class BuiltInAssetTableTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
  }
};

TEST_F(BuiltInAssetTableTest, EveryTemplateOfTheTableLoadsAndTheRockIsNotBaked) {
  ASSERT_FALSE(AssetTable::GetAllPrefabs().empty());
  for (const PrefabAsset& p : AssetTable::GetAllPrefabs()) {
    EXPECT_NE(p.gameObject, nullptr) << *p.path;
    EXPECT_EQ(p.canBakeMesh, *p.path != "Props/Nature/Rock") << *p.path;
  }
  for (const TextureAsset& t : AssetTable::GetAllTextures())
    EXPECT_TRUE(std::ifstream(Application::dataPath() + "/" + *t.texture()).good()) << *t.texture();
  for (const AudioAsset& a : AssetTable::GetAllAudioClips())
    EXPECT_TRUE(std::ifstream(Application::dataPath() + "/" + *a.audioClip()).good()) << *a.audioClip();
  for (const BiomeAsset& b : AssetTable::GetAllBiomes()) EXPECT_NE(GameContent::Template(b.biome()->waterLevelPrefab), nullptr);
  std::string texture = "textures/elsewhere.png";
  EXPECT_EQ(AssetTable::FindTexture(&texture), TextureAsset::empty);
  const TextureAsset first = AssetTable::GetAllTextures().front();
  EXPECT_EQ(AssetTable::FindTexture(first.texture()), first);
}

TEST_F(BuiltInAssetTableTest, MissingTableIsAnErrorUntilItIsThere) {
  const std::string content = Application::dataPath();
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
  AssetTable::SetInstance(nullptr);
}

TEST(BiomeTerrainSettings, OutOfRangeValuesBecomeStandardWithAnError) {
  LogCapture log;
  BiomeTerrainSettings s{300, 1024, 5000, false};
  s.OverrideWithSaneDefaults();
  EXPECT_EQ(s, (BiomeTerrainSettings{1024, 1024, 1024, false}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Terrain size out of bounds. Using standard value."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Alphamap resolution out of bounds. Using standard value."));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  BiomeTerrainSettings kept{512, 4096, 512, true};
  kept.OverrideWithSaneDefaults();
  EXPECT_EQ(kept, (BiomeTerrainSettings{512, 4096, 512, true}));
}

class TerrainBufferTest : public BuiltInAssetTableTest {};

TEST_F(TerrainBufferTest, PopulateCentresTheLandAndBuffersCheckTheirRegions) {
  BiomeContainer* c = GameObject::Create("Biome")->AddComponent<BiomeContainer>();
  const BiomeAsset grass = AssetTable::GetAllBiomes().front();
  c->Populate(grass, BiomeTerrainSettings::standard);
  Terrain* t = c->GetTerrain();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->terrainData->heightmapResolution(), 1025);
  EXPECT_EQ(t->terrainData->size.x, 1024.0f);
  EXPECT_EQ(t->transform()->position(), Vector3(-512, 0, -512));
  GameObject* water = c->GetWaterLevel()->gameObject();
  EXPECT_EQ(water->transform()->localScale(), Vector3(1024, 1024, 1024));
  // The same biome and settings again change nothing; another size only re-applies the settings.
  c->Populate(grass, BiomeTerrainSettings::standard);
  EXPECT_EQ(c->GetTerrain(), t);
  c->Populate(grass, BiomeTerrainSettings{512, 512, 512, false});
  EXPECT_EQ(c->GetTerrain(), t);
  EXPECT_EQ(t->terrainData->heightmapResolution(), 513);
  EXPECT_THROW(c->Populate(BiomeAsset::empty, BiomeTerrainSettings::standard), std::invalid_argument);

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

  TerrainAlphamap a(*t);
  EXPECT_EQ(a.width(), 512);
  a.CreateEmptyLayer({"m1", "One", nullptr});
  a.CreateEmptyLayer({"m2", "Two", nullptr});
  a.SetAlpha(1, 1, Grid3{{{0.2, 0.6}, {0.0, 0.0}}});
  EXPECT_DOUBLE_EQ(a.Weight(1, 1, 0), 0.25);
  EXPECT_DOUBLE_EQ(a.Weight(1, 1, 1), 0.75);
  EXPECT_DOUBLE_EQ(a.Weight(1, 2, 0), 0.0);  // all zeros stay zeros
  EXPECT_FLOAT_EQ(t->terrainData->GetAlphamap(1, 1, 1), 0.75f);
  EXPECT_THROW(a.SetAlpha(512, 0, Grid3{{{1.0}}}), std::invalid_argument);
}

}  // namespace
}  // namespace fp
