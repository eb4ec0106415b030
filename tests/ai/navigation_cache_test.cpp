/*
 * Checks that navigation graphs and cover points survive being written to cache files and loaded
 * again, and that unusable files lead to a fresh scan. The first group works on the cover stream
 * itself: its record layout, exact round trip, refusal of damaged bytes and file naming. The
 * second builds a small level, writes both caches, resets the engine and rebuilds the same level
 * to compare node and cover counts with the first scan. There the order matters: level, then cache
 * component, then manager, then setup, because setup decides between loading and scanning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "ai/cover_placer.h"
#include "ai/cover_point.h"
#include "ai/cover_point_list.h"
#include "ai/custom_graph_cache.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "engine/imgui/debug_gui.h"
#include "engine/io/file.h"
#include "engine/io/io_error.h"
#include "engine/io/nrbf.h"
#include "engine/io/text_asset.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "modes/spawn_point.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"

namespace fp::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The yaw is in degrees around the vertical axis. The component belongs to its new scene object,
// so the returned pointer is valid just as long as that object lives.
CoverPoint* MakePoint(const Vector3& at, float yaw, CoverPoint::Type type, uint8_t coverage) {
  GameObject* go = GameObject::Create("Cover Point");
  go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  auto* p = go->AddComponent<CoverPoint>();
  p->type = type;
  p->coverage = coverage;
  return p;
}

// After a hit the search resumes one byte further on, not past the whole match, so overlapping
// matches would count too. When nothing more is found the loop ends before the increment, which
// keeps the iterator from stepping past the end.
size_t Occurrences(const Bytes& bytes, std::string_view text) {
  size_t n = 0;
  for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end(); ++it) ++n;
  return n;
}

class CoverCacheTest : public EngineTest {};

TEST_F(CoverCacheTest, StreamHasTheRecordLayoutAndRoundTripsExactly) {
  // The coverages 0 and 255 are the two ends of a uint8_t, and the yaws include a negative one and
  // one beyond 180 degrees, so a narrowed or normalised value would show up in the comparison
  // below.
  std::vector<CoverPoint*> points = {
      MakePoint({1.25f, 2.5f, -3.75f}, 37.5f, CoverPoint::Type::LeanLeft, 0),
      MakePoint({-100.1f, 0.3f, 7}, -90, CoverPoint::Type::LeanRight, 255),
      MakePoint({0, 0, 0}, 181, CoverPoint::Type::Crouch, 17),
  };
  points[1]->taken = true;
  // One point is marked as taken before writing, so the checks at the end can tell whether that
  // flag leaks into the stream.
  Bytes bytes = CoverPointList::Serialize(points);

  // Header first, then the library record; the message end closes the stream.
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes[0], 0x00);
  // The header record fills bytes 0 to 16: one byte of record type and four 32-bit integers. Byte
  // 17 is therefore the type of the second record.
  EXPECT_EQ(bytes[17], 0x0C);
  EXPECT_EQ(bytes.back(), 0x0B);
  // The entry class is named by the array record and the first entry only; later entries refer
  // back to the first entry's metadata.
  EXPECT_EQ(Occurrences(bytes, "CoverPointList+Entry"), 3u);  // also inside "CoverPointList+Entry[]"
  // The count stays at two although three points are written, because the later enum values refer
  // back to the first one's metadata, as the entries do.
  EXPECT_EQ(Occurrences(bytes, "CoverPoint+Type"), 2u);       // the member's type info and the first enum
  NrbfDocument doc = NrbfReader::Read(bytes);
  // The document must exist before its root is followed. The same goes for the size checks further
  // down, which guard the indexing after them.
  ASSERT_NE(doc.root, nullptr);
  EXPECT_EQ(doc.root->className, "CoverPointList");
  ASSERT_EQ(doc.root->members.size(), 1u);
  EXPECT_EQ(doc.root->members[0].name, "entries");
  EXPECT_EQ(doc.root->members[0].type.className, "CoverPointList+Entry[]");
  NrbfObject* array = doc.root->Get<NrbfObject*>("entries");
  ASSERT_TRUE(array->isArray);
  EXPECT_EQ(array->elementType.className, "CoverPointList+Entry");
  ASSERT_EQ(array->elements.size(), 3u);
  const NrbfObject* first = std::get<NrbfObject*>(array->elements[0]);
  std::vector<std::string> names;
  for (const auto& m : first->members) names.push_back(m.name);
  // Names are compared as an ordered list, so swapping two members fails even if a reader that
  // looks them up by name would still cope. Index 7 below relies on this order.
  EXPECT_EQ(names, (std::vector<std::string>{"px", "py", "pz", "qx", "qy", "qz", "qw", "type", "coverage"}));
  EXPECT_EQ(first->members[7].type.className, "CoverPoint+Type");
  EXPECT_EQ(first->Get<NrbfObject*>("type")->members[0].name, "value__");

  GameObject* parent = GameObject::Create("Pathfinding");
  std::vector<CoverPoint*> back = CoverPointList::Deserialize(parent->transform(), bytes);
  ASSERT_EQ(back.size(), points.size());
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i]->gameObject()->name(), "Cover Point");
    EXPECT_EQ(back[i]->transform()->parent(), parent->transform());
    EXPECT_EQ(back[i]->transform()->position(), points[i]->transform()->position());
    // The components are compared one by one for exact equality: the rotation has to come back
    // bit-faithful, not merely as a nearly equal orientation.
    Quaternion a = back[i]->transform()->rotation(), b = points[i]->transform()->rotation();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(back[i]->type, points[i]->type);
    EXPECT_EQ(back[i]->coverage, points[i]->coverage);
    // The second source point was taken when it was written, yet the loaded one is free. The
    // member list above has no entry for this state, so it starts afresh with each load.
    EXPECT_FALSE(back[i]->taken);
  }
  // Writing the loaded points must give the same bytes. As the taken flag differs between the two
  // sets, this also shows that the flag has no influence on the output.
  EXPECT_EQ(CoverPointList::Serialize(back), bytes);
}

TEST_F(CoverCacheTest, MalformedStreamsAreRefusedAndMakeNothing) {
  Bytes good = CoverPointList::Serialize({MakePoint({1, 2, 3}, 0, CoverPoint::Type::Crouch, 9),
                                          MakePoint({4, 5, 6}, 90, CoverPoint::Type::LeanLeft, 1)});
  // The points that produced the stream have to go first, otherwise the check that a refused load
  // leaves no cover point behind would find these two.
  for (CoverPoint* p : FindObjectsOfType<CoverPoint>()) Object::DestroyImmediate(p->gameObject());
  // Overwrites the first match in a copy and leaves the good stream as it is. Both texts must have
  // the same length: names are stored with a length prefix, so a longer or shorter one would
  // damage the framing instead of testing the name check.
  auto replaced = [&](std::string_view from, std::string_view to) {
    Bytes b = good;
    auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
    EXPECT_NE(it, b.end());
    std::copy(to.begin(), to.end(), it);
    return b;
  };
  // The offset counts whole floats from the first entry's px, so 0 replaces px and 1 would replace
  // py. It depends on the first point above having x = 1.
  auto withFloat = [&](size_t entryFloat, float value) {
    // The first entry's px follows its class record; find the bytes of 1.0f.
    Bytes b = good;
    const uint8_t one[] = {0x00, 0x00, 0x80, 0x3F};
    auto it = std::search(b.begin(), b.end(), std::begin(one), std::end(one));
    EXPECT_NE(it, b.end());
    std::memcpy(&*it + entryFloat * 4, &value, 4);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"no message end", Bytes(good.begin(), good.end() - 1)},
      {"another root class", replaced("CoverPointList", "CoverPointLisX")},
      {"a renamed member", replaced("coverage", "coverags")},
      {"another enum class", replaced("CoverPoint+Type", "CoverPoint+Tyqe")},
      {"not a number", withFloat(0, std::nanf(""))},
      {"an unknown cover type", [&] {
         Bytes b = good;
         // value__ of the first entry: the Int32 after "value__", its type codes and library id.
         const std::string_view key = "value__";
         // The name is 7 bytes long, followed by 2 type codes and a 4-byte library id, so the
         // value starts 7 + 2 + 4 = 13 bytes after the match. Writing one byte there changes the
         // low byte of the little-endian integer.
         auto it = std::search(b.begin(), b.end(), key.begin(), key.end());
         it += static_cast<std::ptrdiff_t>(key.size() + 2 + 4);
         *it = 7;
         return b;
       }()},
      {"garbage", Bytes(64, 0x42)},
  };
  // Each stream goes through both forms of loading: the byte form throws, while the asset form
  // turns the same failure into a false result and a log entry that names the asset. The scene is
  // checked after both, so an error found late in the stream must not leave earlier entries behind
  // as objects.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(CoverPointList::Deserialize(nullptr, c.bytes), IoError);
    LogCapture log;
    TextAsset asset{"cover.bytes", c.bytes};
    EXPECT_FALSE(CoverPointList::Deserialize(nullptr, asset));
    EXPECT_TRUE(log.Contains("cover.bytes"));
    EXPECT_TRUE(FindObjectsOfType<CoverPoint>().empty());
  }
}

// Ten points are written first and two afterwards to the same path. Were the second write laid
// over the first, the tail of the longer stream would remain and the byte comparison would fail.
TEST_F(CoverCacheTest, FileWriteReplacesALongerFileWhole) {
  const std::string path = dataDir() + "/level_coverpoints.bytes";
  std::vector<CoverPoint*> many;
  for (int i = 0; i < 10; ++i) many.push_back(MakePoint({float(i), 0, 0}, 0, CoverPoint::Type::Crouch, 1));
  ASSERT_TRUE(CoverPointList::Serialize(many, path));
  std::vector<CoverPoint*> two(many.begin(), many.begin() + 2);
  ASSERT_TRUE(CoverPointList::Serialize(two, path));
  EXPECT_EQ(File::ReadAllBytes(path), CoverPointList::Serialize(two));
  LogCapture log;
  // A missing folder is reported by the return value and the log. An exception escaping here would
  // fail the test.
  EXPECT_FALSE(CoverPointList::Serialize(two, dataDir() + "/no/such/folder/x.bytes"));
  EXPECT_FALSE(log.Entries().empty());
}

// The ending is replaced at the very end of the name, so "a.b.bytes" keeps its inner dot. A name
// without the full ".bytes" ending gives an empty path, including "bytes" with no dot.
TEST_F(CoverCacheTest, CoverFileNaming) {
  struct Case {
    const char* nav;
    const char* cover;
  } cases[] = {
      {"maps/island.bytes", "maps/island_coverpoints.bytes"},
      {"/tmp/a.b.bytes", "/tmp/a.b_coverpoints.bytes"},
      {"island.json", ""},
      {"bytes", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PathfindingManager::CoverPointListPath(c.nav), c.cover) << c.nav;
}

// A small scanned level: ground with a low wall, one spawn point as the relevant point.
class LevelCacheTest : public EngineTest {
 protected:
  // Cache tests call this once before writing and again after the engine reset. The geometry and
  // box settings must be the same both times, since the node and cover counts of the two runs are
  // compared.
  void Level() {
    StaticBoxCollider({0, -0.5f, 0}, {40, 1, 40}, 0, "ground");
    StaticBoxCollider({0, 0.5f, 0}, {8, 1, 0.6f}, 0, "low wall");
    GameObject* box = GameObject::Create("Level");
    box->transform()->SetLocalScale({40, 10, 40});
    auto* b = box->AddComponent<PathfindingBox>();
    b->cellSize = 0.25f;
    b->characterRadius = 0.5f;
    GameObject* sp = GameObject::Create("Spawn");
    sp->transform()->SetPosition({-10, 0, -10});
    sp->AddComponent<SpawnPoint>();
  }
  PathfindingManager* Manager() {
    GameObject* go = GameObject::Create("Pathfinding");
    auto* m = go->AddComponent<PathfindingManager>();
    m->pathfinder->SetThreadCount(0);
    go->AddComponent<CoverPlacer>();
    return m;
  }
  // The walkable flag is added as 0 or 1, so blocked nodes are visited but do not count.
  static int NodeCount(PathfindingManager* m) {
    int n = 0;
    m->world()->ForEachNode(-1, [&](NavNodeRef, NavNode& node) { n += node.walkable(); });
    return n;
  }
  // Looks below the manager's own object, which is where both scanned and loaded cover points are
  // expected to hang.
  static size_t CoverCount(PathfindingManager* m) { return m->GetComponentsInChildren<CoverPoint>().size(); }
  // Writes both caches of the level with the cache-generation steps, then clears the scene.
  void WriteCaches(const std::string& navPath) {
    Level();
    PathfindingManager* m = Manager();
    // A fatal assertion needs a function returning void, which is why this helper hands its
    // results over through the two fixture members instead of returning them.
    ASSERT_TRUE(m->GenerateLevelCaches(navPath));
    EXPECT_EQ(m->cacheMessage, "Navmesh cache saved to " + navPath + ", cover points to " +
                                   PathfindingManager::CoverPointListPath(navPath));
    EXPECT_FALSE(m->cacheError);
    // These counts are the reference for every later comparison and have to be taken before the
    // reset below removes the scene.
    scannedNodes = NodeCount(m);
    scannedCover = CoverCount(m);
    ASSERT_GT(scannedCover, 0u);
    // The cache mode shows the meshes and a marker per cover point with its coverage.
    EXPECT_TRUE(m->IsRenderingNavMesh());
    // The sizes must agree before the loop pairs markers and points by index. The pairing also
    // requires the markers to be in the order in which the points are found below the manager.
    ASSERT_EQ(m->coverPointMarkers.size(), scannedCover);
    std::vector<CoverPoint*> points = m->GetComponentsInChildren<CoverPoint>();
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject* marker = m->coverPointMarkers[i].get();
      EXPECT_EQ(marker->transform()->position(), points[i]->transform()->position());
      EXPECT_EQ(marker->GetComponentInChildren<TextMesh>()->text(), std::to_string(points[i]->coverage));
      // Crouch points are blue, and both leaning types share green.
      Color want = points[i]->type == CoverPoint::Type::Crouch ? Color::blue() : Color(0, 1, 0, 1);
      EXPECT_EQ(marker->GetComponent<Renderer>()->sharedMaterial()->color(), want);
    }
    m->HideNavmeshes();
    EXPECT_TRUE(m->coverPointMarkers.empty());
    // From here on the manager, points and markers of this level are gone. Callers have to build
    // the level and a manager again.
    Engine::Reset();
  }
  int scannedNodes = 0;
  size_t scannedCover = 0;
};

TEST_F(LevelCacheTest, BundledCacheIsLoadedInsteadOfScanning) {
  const std::string nav = dataDir() + "/level.bytes";
  WriteCaches(nav);
  Level();
  GameObject* holder = GameObject::Create("Level Caches");
  auto* cache = holder->AddComponent<CustomGraphCache>();
  cache->Load(nav, PathfindingManager::CoverPointListPath(nav), PathfindingManager::MAX_GRAPH_CACHE_BYTES,
              PathfindingManager::MAX_COVER_CACHE_BYTES);
  PathfindingManager* m = Manager();
  // The capture begins after the files were read, so the messages checked below come from the
  // setup call.
  LogCapture log;
  m->SetupCustomLevelPathfinding();
  EXPECT_TRUE(log.Contains("Loading bundled graphcache"));
  EXPECT_FALSE(log.Contains("Scanning graphs..."));
  EXPECT_EQ(NodeCount(m), scannedNodes);
  EXPECT_EQ(CoverCount(m), scannedCover);
  m->SetupGraphMasks();
  // Equal counts alone would not show that the loaded graph can be queried, so a node is also
  // looked up near a spot beside the wall.
  EXPECT_TRUE(PathfindingManager::FindClosestNode({5, 0, 5}, PathfindingBox::Type::Infantry));
}

TEST_F(LevelCacheTest, MissingHalfOrRefusedCachesAreScannedAndLeftAlone) {
  const std::string nav = dataDir() + "/level.bytes";
  const std::string cover = PathfindingManager::CoverPointListPath(nav);
  WriteCaches(nav);
  // Kept in memory as the intact originals from which the damaged variants are cut.
  const Bytes navBytes = File::ReadAllBytes(nav), coverBytes = File::ReadAllBytes(cover);
  const std::string badNav = dataDir() + "/bad.bytes", badCover = dataDir() + "/bad_coverpoints.bytes";
  auto write = [](const std::string& path, Bytes b) { File::WriteAllBytes(path, b); };
  struct Case {
    const char* what;
    // Runs at the start of its own case, not when the table is built. Two cases write the same bad
    // graph file, so preparing them all up front would leave just the later content for both.
    std::function<void()> prepare;
    std::string navPath, coverPath;
    uint64_t maxNav = PathfindingManager::MAX_GRAPH_CACHE_BYTES;
    const char* message;
  } cases[] = {
      {"no caches", [] {}, "", "", PathfindingManager::MAX_GRAPH_CACHE_BYTES,
       "No bundled graphcache found, scanning pathfinding"},
      {"cover cache missing", [] {}, nav, dataDir() + "/none.bytes", PathfindingManager::MAX_GRAPH_CACHE_BYTES,
       "No bundled graphcache found, scanning pathfinding"},
      {"graph cache truncated", [&] { write(badNav, Bytes(navBytes.begin(), navBytes.begin() + 100)); }, badNav,
       cover, PathfindingManager::MAX_GRAPH_CACHE_BYTES, "Bundled graphcache refused"},
      {"graph cache corrupted", [&] { Bytes b = navBytes; b[b.size() / 2] ^= 0x5A; write(badNav, b); }, badNav,
       cover, PathfindingManager::MAX_GRAPH_CACHE_BYTES, "Bundled graphcache refused"},
      {"cover cache truncated", [&] { write(badCover, Bytes(coverBytes.begin(), coverBytes.end() - 9)); }, nav,
       badCover, PathfindingManager::MAX_GRAPH_CACHE_BYTES, "Bundled graphcache refused"},
      {"graph cache oversized", [] {}, nav, cover, 1000, "is more than the limit of 1000 bytes"},
  };
  // A cache pair is used whole or not at all: an intact graph file next to a missing or cut cover
  // file still leads to a full scan. The corrupted case keeps the file's length and changes one
  // middle byte, so a size check alone would not catch it. The oversized case uses the good files
  // with a limit of 1000 bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    // The snapshot comes after the preparation, which may just have written the file, and before
    // loading. Absent files are represented by empty bytes.
    const Bytes navBefore = File::Exists(c.navPath) ? File::ReadAllBytes(c.navPath) : Bytes{};
    const Bytes coverBefore = File::Exists(c.coverPath) ? File::ReadAllBytes(c.coverPath) : Bytes{};
    Level();
    auto* cache = GameObject::Create("Level Caches")->AddComponent<CustomGraphCache>();
    // Unlike in the test above, the capture starts before loading, so a refusal logged while the
    // files are read is seen as well.
    LogCapture log;
    cache->Load(c.navPath, c.coverPath, c.maxNav, PathfindingManager::MAX_COVER_CACHE_BYTES);
    PathfindingManager* m = Manager();
    m->SetupCustomLevelPathfinding();
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_TRUE(log.Contains("Scanning graphs..."));
    EXPECT_EQ(NodeCount(m), scannedNodes);
    EXPECT_EQ(CoverCount(m), scannedCover);
    // The scan that stands in for a refused cache must not write its result back: the file on disk
    // still holds the bytes from the snapshot.
    if (!c.navPath.empty() && File::Exists(c.navPath)) {
      EXPECT_EQ(File::ReadAllBytes(c.navPath), navBefore);
    }
    if (!c.coverPath.empty() && File::Exists(c.coverPath)) {
      EXPECT_EQ(File::ReadAllBytes(c.coverPath), coverBefore);
    }
    // Without this the next case would add a second level and manager to the scene, and its counts
    // could not be compared with the reference.
    Engine::Reset();
  }
}

TEST_F(LevelCacheTest, CustomLevelScanIsLazyAndEndsWithCover) {
  Level();
  GameObject* other = GameObject::Create("Not relevant");
  other->transform()->SetPosition({10, 0, 10});
  other->AddComponent<SpawnPoint>()->isRelevantPathfindingPoint = false;
  PathfindingManager* m = Manager();
  // Creating the scan must do no work yet. The relevant points are made during the steps, so
  // finding none here shows that nothing has run.
  auto scan = m->ScanCustomLevelAsync();
  EXPECT_TRUE(FindObjectsOfType<PathfindingRelevantPoint>().empty());
  std::vector<float> progress;
  while (!scan.done()) progress.push_back(scan.Step().progress);
  // Progress may repeat a value but not fall, and the last step must report exactly 1.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  // Two spawn points exist, but the second has opted out, so one relevant point remains. It sits
  // one unit above its spawn point: (-10, 0, -10) becomes (-10, 1, -10).
  ASSERT_EQ(FindObjectsOfType<PathfindingRelevantPoint>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<PathfindingRelevantPoint>()[0]->transform()->position(), Vector3(-10, 1, -10));
  EXPECT_GT(CoverCount(m), 0u);
  // A failing step ends the one-call form with a logged error instead of an exception.
  m->pathfinder.reset();
  LogCapture log;
  // With the pathfinder gone a step has to fail. The stepwise form is not used here, since this
  // call is the one that turns the failure into a log entry.
  m->ScanCustomLevel();
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "scanning the custom level"));
}

TEST_F(LevelCacheTest, CacheModeReportsEveryFailedWrite) {
  Level();
  PathfindingManager* m = Manager();
  LogCapture log;
  // Three failures are tried on one manager: a wrong file ending, a missing folder and a blocked
  // cover file. Each must set the error flag and replace the message.
  EXPECT_FALSE(m->GenerateLevelCaches(dataDir() + "/level.nav"));
  EXPECT_TRUE(m->cacheError);
  EXPECT_NE(m->cacheMessage.find("must end in .bytes"), std::string::npos);
  EXPECT_FALSE(m->GenerateLevelCaches(dataDir() + "/missing/level.bytes"));
  EXPECT_TRUE(m->cacheError);
  // Searching backwards from position 0 can match at the start only, so this is a prefix test.
  // Whatever follows the two file names is left open.
  EXPECT_EQ(m->cacheMessage.rfind("Unable to write the navmesh cache " + dataDir() + "/missing/level.bytes and its cover points", 0), 0u)
      << m->cacheMessage;
  // The cover points cannot be written: the old navigation cache stays, so the pair still matches,
  // and no temporary file is left.
  File::WriteAllBytes(dataDir() + "/covers.bytes", std::vector<uint8_t>{1, 2, 3});
  // A directory that already has the cover file's name makes that single write fail, while the
  // graph file beside it could be written. This is the case in which a half-updated pair could
  // arise.
  std::filesystem::create_directory(dataDir() + "/covers_coverpoints.bytes");
  EXPECT_FALSE(m->GenerateLevelCaches(dataDir() + "/covers.bytes"));
  EXPECT_TRUE(m->cacheError);
  EXPECT_NE(m->cacheMessage.find("both files are left as they were"), std::string::npos) << m->cacheMessage;
  EXPECT_NE(m->cacheMessage.find("covers_coverpoints.bytes"), std::string::npos) << m->cacheMessage;
  EXPECT_EQ(File::ReadAllBytes(dataDir() + "/covers.bytes"), (std::vector<uint8_t>{1, 2, 3}));
  for (const auto& e : std::filesystem::directory_iterator(dataDir()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  EXPECT_TRUE(m->IsRenderingNavMesh());

  // The overlay: the display's label and the message, red for an error.
  DebugGui::Enable();
  Step();
  const auto& texts = DebugGui::lastTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "All Infantry navmesh graphs"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), m->cacheMessage), 2);
  m->HideNavmeshes();
  PathfindingManager::cacheGenerationMode = true;
  Step();
  // The whole list is compared, so the label and the earlier message must have disappeared. The
  // check is non-fatal, so a mismatch still reaches the line that clears the flag.
  EXPECT_EQ(DebugGui::lastTexts(),
            std::vector<std::string>{"SCANNING PATHFINDING & GENERATING NAVMESH. THIS MAY TAKE A WHILE!"});
  // The flag is static and would otherwise stay set beyond this test's manager.
  PathfindingManager::cacheGenerationMode = false;
}

}  // namespace
}  // namespace fp::test
