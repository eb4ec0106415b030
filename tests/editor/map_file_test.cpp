// The map file's records: the golden document round trip, the enumeration texts, the blobs and
// their limits, and the apply operations onto game objects.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "ai/avoidance_box.h"
#include "editor/map_descriptor.h"
#include "editor/map_descriptor_data_v1.h"
#include "editor/map_descriptor_exception.h"
#include "editor/utils_io.h"
#include "engine/io/base64.h"
#include "engine/io/gzip.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "support/engine_fixture.h"
#include "world/level_color_grading.h"
#include "world/time_of_day.h"

namespace fp {
namespace {

using namespace descriptor_v1;

// Holds the map file records to their exact text form and to their effect on game objects. The
// format tests parse and write documents, decode enumeration texts and blobs, and check limits
// together with the error messages, all without the engine fixture. The apply tests build objects
// under the engine fixture, copy a record onto them and read the objects back. Records are built
// afresh in each test, so no test relies on the result of another.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(FP_EDITOR_FIXTURES) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Packs each float as four bytes, then compresses and encodes them the way terrain blobs are
// stored; four values give 16 bytes before compression. The list must not be empty, because
// Base64Encode refuses zero bytes.
std::string FloatBlob(const std::vector<float>& values) {
  std::vector<uint8_t> bytes(values.size() * 4);
  std::memcpy(bytes.data(), values.data(), bytes.size());  // the build hosts are little-endian
  return UtilsIO::Base64Encode(bytes);
}

TEST(MapFileFormat, GoldenFileRoundTripsByteForByte) {
  const std::string golden = ReadFixture("golden.dmld");
  // A fixture that cannot be opened reads as an empty text, and three bytes would be the mark
  // alone, so the test stops here instead of comparing nothing.
  ASSERT_GT(golden.size(), 3u);
  MapDescriptorDataV1 map;
  ASSERT_TRUE(ParseMapDescriptorBody(golden, map));
  // The match is on bytes, so the order of keys, the spelling of numbers, the escapes and the
  // leading mark all belong to the format. A change to any of them in the writer shows up here.
  EXPECT_EQ(map.ToJsonText(), golden);

  // A few fields, to be sure the values went through the records and not around them.
  EXPECT_EQ(map.version, 3);
  // Escapes are resolved on reading: the quotes are plain characters in the record, and the last
  // letter is held as its two UTF-8 bytes.
  EXPECT_EQ(map.name, "Twin \"Quay\"\xC3\xA9");
  ASSERT_EQ(map.capturePoints.size(), 2u);
  EXPECT_EQ(map.capturePoints[0].GetOwner(), SpawnPoint::Team::Blue);
  EXPECT_EQ(map.capturePoints[0].spawnPoints[0].GetSpawnType(), MeoSpawnType::Contested);
  EXPECT_TRUE(map.capturePoints[1].spawnPoints.empty());
  EXPECT_FLOAT_EQ(map.avoidanceBoxes[0].penalty, 0.257f);
  // Samples are resolution squared in number, so these four stand for a 2 x 2 grid.
  EXPECT_EQ(map.terrain.heightmap.DecodeSamples(), (std::vector<float>{0.0f, 0.25f, 0.5f, 1.0f}));
  EXPECT_EQ(map.terrain.alphamap.DecodeWeights().size(), 8u);
  EXPECT_TRUE(AstarDataV1::IsNullOrEmpty(&map.astarPath));
  EXPECT_EQ(map.coverPoints.ToBytes(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(MapFileFormat, DefaultRecordWritesEveryKeyAndEmptyArrays) {
  MapDescriptorDataV1 map;
  const std::string text = map.ToJsonText();
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(text.substr(3, 48), "{\"version\":0,\"name\":\"\",\"isAutosave\":false,\"captu");
  // Empty lists are written as [] and nested records in full with zeros, so a reader finds every
  // one of these keys even in an untouched record.
  EXPECT_NE(text.find("\"capturePoints\":[],\"neighbours\":[],\"minimapCamera\":{\"position\":{\"position\":{\"x\":0,\"y\":0,\"z\":0}},\"fieldOfView\":0}"),
            std::string::npos);
  EXPECT_NE(text.find("\"astarPath\":{\"data\":\"\"}"), std::string::npos);
  // The writer puts the whole document on one line.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Read back without the mark, keys in another order, unknown keys ignored.
  MapDescriptorDataV1 back;
  // Only two known keys are present. Missing ones are no error, and the nested unknown value is
  // skipped as a whole.
  ASSERT_TRUE(ParseMapDescriptorBody(R"({"name":"x","extra":{"deep":[1,2]},"version":2})", back));
  EXPECT_EQ(back.version, 2);
  EXPECT_EQ(back.name, "x");
  EXPECT_FALSE(back.AppliesTimeOfDayAndAtmosphere());
}

TEST(MapFileFormat, EnumTextsAreCaseSensitiveAndTakeDefinedNumbers) {
  struct Case {
    const char* text;
    bool ok;
    VehicleSpawner::VehicleSpawnType value;
  };
  // A text is accepted if it is the exact name or a whole number that belongs to a defined value,
  // so "3" and "Tank" mean the same. Case, blanks and a decimal point are not forgiven, and 14 is
  // accepted where 15 is not.
  const Case cases[] = {
      {"Tank", true, VehicleSpawner::VehicleSpawnType::Tank},
      {"FT136HAW_Vorn", true, VehicleSpawner::VehicleSpawnType::FT136HAW_Vorn},
      {"3", true, VehicleSpawner::VehicleSpawnType::Tank},
      {"14", true, VehicleSpawner::VehicleSpawnType::Avenger2L2A},
      {"tank", false, {}},
      {"TANK", false, {}},
      {" Tank", false, {}},
      {"", false, {}},
      {"3.0", false, {}},
      {"15", false, {}},  // a number naming no vehicle never reaches a spawner
      {"-1", false, {}},
  };
  for (const Case& c : cases) {
    VehicleSpawnerDataV1 d;
    d.vehicle = c.text;
    // The value column counts only for accepted rows; refused rows leave it at {} and are checked
    // for the exception alone.
    if (c.ok)
      EXPECT_EQ(d.GetVehicleType(), c.value) << c.text;
    else
      EXPECT_THROW(d.GetVehicleType(), std::invalid_argument) << c.text;
  }
  CapturePointDataV1 cp;
  // The sign is not what decides: -1 is the number of Neutral and passes here, whereas no vehicle
  // has that number.
  cp.owner = "-1";
  EXPECT_EQ(cp.GetOwner(), SpawnPoint::Team::Neutral);
  cp.owner = "red";
  EXPECT_THROW(cp.GetOwner(), std::invalid_argument);
  EXPECT_EQ(CapturePointDataV1::TEAM.Encode(SpawnPoint::Team::Red), "Red");
  // Writing is more lenient than reading: a value without a name is encoded as its digits instead
  // of raising an error.
  EXPECT_EQ(AvoidanceBoxDataV1::TYPE.Encode(static_cast<PathfindingBox::Type>(9)), "9");
  EXPECT_EQ(TurretSpawnerDataV1::TURRET.Decode("AntiTank"), TurretSpawner::TurretSpawnType::AntiTank);
  EXPECT_EQ(VehicleSpawnerDataV1::RESPAWN.Decode("Never"), VehicleSpawner::RespawnType::Never);
  EXPECT_EQ(SpawnPointDataV1::SPAWN.Decode("Normal"), MeoSpawnType::Normal);
}

TEST(MapFileFormat, BlobErrorsCarryTheirFixedTexts) {
  try {
    UtilsIO::Base64Encode({});
    FAIL() << "no bytes must be refused";
  } catch (const BlobError& e) {
    EXPECT_STREQ(e.what(), "Unable to compress or encode Base64 data.");
  }
  // Each text fails at a different stage: nothing to decode, characters outside the Base64
  // alphabet, and valid Base64 whose bytes are no compressed stream. The message is the same for
  // all, and only the cause tells them apart.
  for (const char* bad : {"", "not base64!", "AAAA"}) {
    try {
      UtilsIO::Base64Decode(bad, 1024);
      FAIL() << bad;
    } catch (const BlobError& e) {
      EXPECT_STREQ(e.what(), "Unable to decompress or decode Base64 data.");
      EXPECT_FALSE(e.cause().empty());
    }
  }
  const std::vector<uint8_t> bytes = {9, 8, 7, 6};
  // The second argument caps the decoded size and is inclusive: four bytes fit a limit of 4.
  EXPECT_EQ(UtilsIO::Base64Decode(UtilsIO::Base64Encode(bytes), 4), bytes);
}

TEST(MapFileFormat, ColoursClampOnlyWhenApplied) {
  // The record keeps 1.5 and -0.5 as given, so saving does not alter a colour; ToColor is what
  // limits the channels to 0 to 1.
  ColorDataV1 c(Color(1.5f, -0.5f, 0.25f, 1.0f));
  EXPECT_FLOAT_EQ(c.r, 1.5f);
  const Color applied = c.ToColor();
  EXPECT_FLOAT_EQ(applied.r, 1.0f);
  EXPECT_FLOAT_EQ(applied.g, 0.0f);
  EXPECT_FLOAT_EQ(applied.b, 0.25f);
}

TEST(MapFileFormat, ChecksOfCamerasAndNavigation) {
  MinimapCameraDataV1 minimap;
  // The default field of view is 0, which marks a minimap camera that was never set; a value above
  // zero is enough to make it valid.
  EXPECT_FALSE(minimap.IsValid());
  minimap.fieldOfView = 0.1f;
  EXPECT_TRUE(minimap.IsValid());
  SceneryCameraDataV1 scenery;
  EXPECT_FALSE(scenery.IsValid());
  // For the scenery camera a single non-zero angle is enough, even with the position still at the
  // origin.
  scenery.transform.rotation.y = 0.001f;
  EXPECT_TRUE(scenery.IsValid());
  PositionDataV1 nearZero;
  // Zero is tested with a tolerance, so a coordinate of a millionth still counts as unset.
  nearZero.position = Vector3(0.000001f, 0, 0);
  EXPECT_TRUE(nearZero.IsZero());
  // The check is static and takes a pointer, so a missing record can be asked about like an empty
  // one.
  EXPECT_TRUE(AstarDataV1::IsNullOrEmpty(nullptr));
  AstarDataV1 astar;
  astar.data = "x";
  // Only the presence of text is tested; whether it decodes is not looked at here.
  EXPECT_FALSE(AstarDataV1::IsNullOrEmpty(&astar));
}

TEST(MapFileFormat, CoverPointErrors) {
  CoverPointsDataV1 empty;
  try {
    empty.ToBytes();
    FAIL();
  } catch (const MapDescriptorException::InvalidCoverPoints& e) {
    EXPECT_STREQ(e.what(), "Unable to decompress or deserialize cover points from descriptor.");
    // The outer message is fixed for every kind of bad cover data, so the actual reason has to be
    // read from the cause.
    EXPECT_EQ(e.causeMessage(), "No bytes found in Base64 encoded data string.");
  }
  CoverPointsDataV1 bad;
  bad.data = "@@@@";
  EXPECT_THROW(bad.ToBytes(), MapDescriptorException::InvalidCoverPoints);
}

// Terrain blobs: the declared resolution is checked before anything is decoded, and a stream is
// never inflated beyond the bytes its samples take.
TEST(MapFileFormat, TerrainBlobsAreBoundedByTheirResolution) {
  struct Case {
    int resolution;
    const char* message;
  };
  // The blob is the same in each row, so the declared resolution alone decides. The first three
  // are turned away by the size check; 3 passes it and then fails because nine samples need 36
  // bytes and the blob holds 16.
  for (const Case& c : {Case{0, "Invalid terrain heightmap size: must be larger than zero and less than 10k."},
                        Case{10001, "Invalid terrain heightmap size: must be larger than zero and less than 10k."},
                        Case{-5, "Invalid terrain heightmap size: must be larger than zero and less than 10k."},
                        Case{3, "Unable to decode terrain heightmap. Invalid compression or Base64 encoding."}}) {
    HeightmapDataV1 h;
    h.resolution = c.resolution;
    h.data = FloatBlob({1, 2, 3, 4});  // too few samples for 3 x 3
    try {
      h.DecodeSamples();
      FAIL() << c.resolution;
    } catch (const MapDescriptorException::InvalidTerrainData& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Longer than resolution squared: the extra samples are ignored.
  HeightmapDataV1 longer;
  longer.resolution = 1;
  // Twelve bytes are stored where a 1 x 1 grid needs four, and the first sample alone comes back.
  longer.data = FloatBlob({0.5f, 7, 7});
  EXPECT_EQ(longer.DecodeSamples(), std::vector<float>{0.5f});

  // A bomb: a few kilobytes of text that would inflate to 64 MB, declared as a 2 x 2 grid.
  std::vector<uint8_t> zeros(64u << 20);
  HeightmapDataV1 bomb;
  bomb.resolution = 2;
  // The blob is assembled from the two lower-level steps at the highest compression level, and the
  // length check that follows confirms that the text itself stays small. Its length therefore
  // gives no warning; the limit has to act while inflating.
  bomb.data = Base64::Encode(GZip::Compress(zeros, 9));
  EXPECT_LT(bomb.data.size(), 200000u);
  try {
    bomb.DecodeSamples();
    FAIL();
  } catch (const MapDescriptorException::InvalidTerrainData& e) {
    EXPECT_STREQ(e.what(), "Unable to decode terrain heightmap. Invalid compression or Base64 encoding.");
  }

  AlphamapDataV1 many;
  many.resolution = 2;
  // One layer above the limit. The data below holds exactly four weights per layer for the 2 x 2
  // grid, so its length is right and the layer count is the only thing wrong.
  many.layers.resize(MapFileLimits::MAX_ALPHAMAP_LAYERS + 1);
  many.data = FloatBlob(std::vector<float>(4 * many.layers.size(), 0.0f));
  EXPECT_THROW(many.DecodeWeights(), MapDescriptorException::InvalidTerrainData);
  AlphamapDataV1 zero;
  try {
    // An untouched record has resolution 0 and no data; the size check comes first, so the message
    // speaks of the size and not of the encoding.
    zero.DecodeWeights();
    FAIL();
  } catch (const MapDescriptorException::InvalidTerrainData& e) {
    EXPECT_STREQ(e.what(), "Invalid terrain alphamap size: must be larger than zero and less than 10k.");
  }
}

TEST(MapFileFormat, MalformedDocumentsAreRefusedWithTheKey) {
  struct Case {
    std::string text;
    const char* fragment;
  };
  // The 40 brackets are never closed, so the text is also incomplete. The expected message shows
  // that the depth limit of 32 stops the parser before it reaches the end.
  std::string deep = "{\"prefabs\":";
  for (int i = 0; i < 40; ++i) deep += "[";
  // The messages carry the full path of the key, including the array index. 4294967296 is 2 to the
  // power 32, one more than 32 bits can hold, and 1e300 is a valid JSON number far beyond the
  // range of a float.
  const Case cases[] = {
      {R"({"version":"3"})", "version: expected an integer"},
      {R"({"version":4294967296})", "version: the integer does not fit 32 bits"},
      {R"({"capturePoints":[{"captureRange":1e300}]})", "capturePoints[0].captureRange"},
      {R"({"neighbours":{}})", "neighbours: expected an array"},
      {R"({"terrain":{"heightmap":{"data":5}}})", "terrain.heightmap.data: expected a text"},
      {deep, "nested deeper than 32"},
      {"{\"version\":", "not a JSON text"},
  };
  for (const Case& c : cases) {
    MapDescriptorDataV1 map;
    try {
      ParseMapDescriptorBody(c.text, map);
      FAIL() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// Apply operations onto the game's objects.
class MapFileApplyTest : public test::EngineTest {};

TEST_F(MapFileApplyTest, AvoidancePenaltyIsAHundredTimesTruncated) {
  struct Case {
    float penalty;
    uint32_t game;
  };
  // The product is cut, not rounded: 0.257 gives 25.7 and becomes 25, and 99.999 gives 9999.9 and
  // becomes 9999. The result is unsigned, so a negative penalty ends at 0 instead of wrapping
  // round to a huge cost.
  for (const Case& c : {Case{0.257f, 25}, Case{1.0f, 100}, Case{0.0f, 0}, Case{99.999f, 9999}, Case{100.0f, 10000},
                        Case{-3.0f, 0}})
    EXPECT_EQ(AvoidanceBoxDataV1::GamePenalty(c.penalty), c.game) << c.penalty;
}

TEST_F(MapFileApplyTest, GameVehicleSpawnerIsRaisedBySpawnHeight) {
  GameObject* go = GameObject::Create("spawner");
  go->SetActive(false);
  VehicleSpawner* spawner = go->AddComponent<VehicleSpawner>();
  VehicleSpawnerDataV1 d;
  d.name = "Tank spawner";
  d.transform.position = Vector3(20, 1, 20);
  d.transform.rotation = Vector3(0, 90, 0);
  d.vehicle = "AttackBoat";
  d.respawn = "AfterMoved";
  d.spawnTime = 30;
  d.spawnHeight = 0.75f;
  d.CopyTo(*spawner);
  EXPECT_EQ(go->name(), "Tank spawner");
  // The stored height of 1 plus the spawn height of 0.75; x stays as stored.
  EXPECT_NEAR(go->transform()->position().y, 1.75f, 1e-5f);
  EXPECT_NEAR(go->transform()->position().x, 20.0f, 1e-5f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(spawner->typeToSpawn, VehicleSpawner::VehicleSpawnType::AttackBoat);
  EXPECT_EQ(spawner->respawnType, VehicleSpawner::RespawnType::AfterMoved);
  EXPECT_FLOAT_EQ(spawner->spawnTime, 30.0f);

  // An undefined vehicle is refused before anything is changed.
  d.vehicle = "attackboat";
  // The name changes along with the vehicle, so a copy that wrote fields before decoding the
  // vehicle would leave "other" on the object.
  d.name = "other";
  EXPECT_THROW(d.CopyTo(*spawner), std::invalid_argument);
  EXPECT_EQ(go->name(), "Tank spawner");
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

using namespace descriptor_v1;

TEST_F(MapFileApplyTest, MinimapCameraIsLiftedAndClipped) {
  struct Case {
    Vector3 stored;
    Vector3 start;
    Vector3 expected;
  };
  // A stored position of zero means that none was set, and the camera keeps its own place. After
  // that, a height below 300 is replaced by 399, not raised by a fixed amount: 100 and 250 both
  // end at 399, while 300 and 450 stay.
  const Case cases[] = {
      {Vector3(0, 0, 0), Vector3(5, 100, 6), Vector3(5, 399, 6)},     // zero position: stays, lifted
      {Vector3(1, 250, 2), Vector3(0, 0, 0), Vector3(1, 399, 2)},     // moved, then lifted
      {Vector3(1, 450, 2), Vector3(0, 0, 0), Vector3(1, 450, 2)},     // high enough
      {Vector3(0, 0, 0), Vector3(0, 300, 0), Vector3(0, 300, 0)},     // 300 is not below 300
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Minimap");
    Camera* camera = go->AddComponent<Camera>();
    go->transform()->SetPosition(c.start);
    MinimapCameraDataV1 d;
    d.position.position = c.stored;
    d.fieldOfView = 42;
    d.CopyTo(*camera);
    const Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    // The clip planes follow the final height, so they must be set after the lift. At 399 the far
    // plane is 400 and the near plane 200; at 450 they are 451 and 251.
    EXPECT_FLOAT_EQ(camera->farClipPlane, c.expected.y + 1);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, c.expected.y + 1 - 200);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 42);
  }
}

TEST_F(MapFileApplyTest, TimeOfDayVersionZeroKeepsTheDayAndClearsBothFogs) {
  for (int version : {0, 1}) {
    SCOPED_TRACE(version);
    GameObject* go = GameObject::Create("Time");
    go->SetActive(false);
    TimeOfDay* tod = go->AddComponent<TimeOfDay>();
    GameObject* dayChild = GameObject::Create("Day");
    dayChild->transform()->SetParent(go->transform(), false);
    // The lights are not assigned to the component anywhere in this test, so CopyTo has to find
    // the sun among the objects built here.
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetParent(dayChild->transform(), false);
    GameObject* nightChild = GameObject::Create("Night");
    nightChild->transform()->SetParent(go->transform(), false);
    Light* moon = GameObject::Create("Moon")->AddComponent<Light>();
    moon->transform()->SetParent(nightChild->transform(), false);
    // The starting values differ from zero and from the stored ones, so the checks can tell a
    // value that was kept from one that was cleared or copied.
    tod->editorDayAtmosphere.sky = Color(0.1f, 0.2f, 0.3f, 1);
    tod->editorDayAtmosphere.fogDensity = 0.5f;
    tod->nightAtmosphere.fogDensity = 0.5f;

    TimeOfDayDataV1 d;
    d.serializedVersion = version;
    d.sunlight = ColorDataV1(Color(2, 0.5f, 0.5f, 1));
    d.nightSkyLight = ColorDataV1(Color(0.05f, 0.05f, 0.1f, 1));
    d.daySkyLight = ColorDataV1(Color(0.9f, 0.9f, 0.9f, 1));
    d.dayFogDensity = 3.0f;
    d.nightFogDensity = 0.25f;
    d.sunlightPitch = 40;
    d.sunlightDirection = 120;
    d.CopyTo(*tod);
    // Sunlight colour and night sky are applied for both versions; the stored red of 2 is limited
    // to 1 on the way.
    EXPECT_FLOAT_EQ(sun->color.r, 1.0f);
    EXPECT_FLOAT_EQ(tod->nightAtmosphere.sky.b, 0.1f);
    // Version 0 leaves the day sky and the sun's angles as they were, yet sets both fog densities
    // to 0 instead of copying the stored 3 and 0.25.
    if (version == 0) {
      EXPECT_FLOAT_EQ(tod->editorDayAtmosphere.sky.r, 0.1f);
      EXPECT_FLOAT_EQ(tod->editorDayAtmosphere.fogDensity, 0.0f);
      EXPECT_FLOAT_EQ(tod->nightAtmosphere.fogDensity, 0.0f);
      EXPECT_NEAR(sun->transform()->eulerAngles().x, 0.0f, 1e-3f);
    } else {
      EXPECT_FLOAT_EQ(tod->editorDayAtmosphere.sky.r, 0.9f);
      // The stored density of 3 is limited to 1, while the night value of 0.25 lies within the
      // range and passes unchanged.
      EXPECT_FLOAT_EQ(tod->editorDayAtmosphere.fogDensity, 1.0f);
      EXPECT_FLOAT_EQ(tod->nightAtmosphere.fogDensity, 0.25f);
      EXPECT_NEAR(sun->transform()->eulerAngles().x, 40.0f, 1e-3f);
      EXPECT_NEAR(sun->transform()->eulerAngles().y, 120.0f, 1e-3f);
    }
  }
}

TEST_F(MapFileApplyTest, AtmosphereVersionZeroSetsTheDefaultPreset) {
  GameObject* go = GameObject::Create("Look");
  go->SetActive(false);
  LevelColorGrading* grading = go->AddComponent<LevelColorGrading>();
  TimeOfDay* tod = go->AddComponent<TimeOfDay>();
  AtmosphereDataV1 d;
  d.colorGradingPreset = 4;
  // Starting from Dark makes the result below a real write: with version 0 the stored preset 4 is
  // ignored and Default is set, not merely left alone.
  grading->preset = LevelColorGrading::Preset::Dark;
  d.CopyTo(*grading, *tod);
  EXPECT_EQ(grading->preset, LevelColorGrading::Preset::Default);
  d.serializedVersion = 1;
  d.CopyTo(*grading, *tod);
  EXPECT_EQ(grading->preset, LevelColorGrading::Preset::HotSand);
  // A number that names no preset falls back to Default without an error, and replaces the HotSand
  // set just before.
  d.colorGradingPreset = 99;
  d.CopyTo(*grading, *tod);
  EXPECT_EQ(grading->preset, LevelColorGrading::Preset::Default);
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

using namespace descriptor_v1;

TEST_F(MapFileApplyTest, GameAvoidanceBoxGetsTheScaledPenalty) {
  GameObject* go = GameObject::Create("box");
  go->SetActive(false);
  AvoidanceBox* box = go->AddComponent<AvoidanceBox>();
  AvoidanceBoxDataV1 d;
  d.name = "Pond";
  d.transform.position = Vector3(8, 0, 8);
  d.transform.scale = Vector3(4, 2, 4);
  d.type = "Boat";
  // 0.257 times a hundred is 25.7, which is cut to the 25 expected below.
  d.penalty = 0.257f;
  d.unwalkable = true;
  d.CopyTo(*box);
  EXPECT_EQ(go->name(), "Pond");
  EXPECT_EQ(box->penalty, 25u);
  EXPECT_EQ(box->type, PathfindingBox::Type::Boat);
  EXPECT_FALSE(box->applyToAllTypes);
  EXPECT_TRUE(box->unwalkable);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, 2.0f);
}

TEST_F(MapFileApplyTest, VersionOneTransformWrapsTheTemplate) {
  // The template root sits at (5,0,0), turned 90 degrees about y, scaled 2: its position is
  // dropped, its rotation and scale stay under the stored transform.
  GameObject* root = GameObject::Create("template");
  root->transform()->SetPositionAndRotation(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
  root->transform()->SetLocalScale(Vector3(2, 2, 2));
  GameObject* parent = GameObject::Create("Level");
  GameObject* instance = GameObject::Create("Crate");
  PrefabObjectDataV1 d;
  d.transform.position = Vector3(10, 1, 0);
  d.transform.rotation = Vector3(0, 90, 0);
  d.transform.scale = Vector3(1, 3, 1);
  // Counted beforehand because the conversion works with a temporary pivot object; exactly one new
  // child shows that only the instance stays under the parent.
  const int before = static_cast<int>(parent->transform()->childCount());
  d.ConvertV1Transform(*instance->transform(), *root->transform(), parent->transform());
  Transform* t = instance->transform();
  EXPECT_EQ(t->parent(), parent->transform());
  EXPECT_EQ(static_cast<int>(parent->transform()->childCount()), before + 1);  // the pivot is gone
  EXPECT_NEAR(t->position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(t->position().y, 1.0f, 1e-4f);
  // The stored 90 degrees and the template's own 90 add up, since both turn about y.
  EXPECT_NEAR(t->eulerAngles().y, 180.0f, 1e-3f);
  // The stored scale of 3 is multiplied by the template's 2. The height is a clear axis to check,
  // because turning about y does not mix it with the other two.
  EXPECT_NEAR(t->lossyScale().y, 6.0f, 1e-4f);
}

}  // namespace
}  // namespace fp
