#pragma once
// The level's path-finding manager: one recast graph per PathfindingBox (one movement type each),
// the graph masks by which bots of each movement type query them, the step-wise scan with
// progress, removal of unreachable islands, nearest-node queries, helicopter landing zones for
// spawn points, avoidance boxes, and the navigation meshes shown as coloured meshes.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actors/nav_graph_masks.h"
#include "core/singleton_component.h"
#include "ai/alternative_path_node_set.h"
#include "ai/pathfinding_box.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_world.h"
#include "engine/object/component.h"

namespace fp {

class GameObject;
class Ladder;
class Pathfinder;
class PathfindingRelevantPoint;
class SpawnPoint;
class Transform;
struct TextAsset;

class PathfindingManager : public SingletonComponent<PathfindingManager, SingletonRule::LastWins> {
 public:
  static constexpr uint32_t DEFAULT_TAG = 0;
  // Path-search workers of the next manager made (-2: one per core, 0: searches on the calling
  // thread, so a match plays the same way on every run).
  static inline int workerThreads = -2;
  static constexpr uint32_t STEEP_TAG = 1;
  static constexpr uint32_t SHALLOW_WATER_TAG = 2;
  static constexpr uint32_t UNDERWATER_TAG = 3;
  static constexpr uint32_t ALTERNATIVE_PATH_PENALTY_TEAM0_TAG = 4;
  static constexpr uint32_t ALTERNATIVE_PATH_PENALTY_TEAM1_TAG = 5;
  static constexpr uint32_t ALTERNATIVE_PATH_PENALTY_ALL_TEAMS_TAG = 6;
  static constexpr uint32_t LADDER_TAG = 31;
  // Layers rasterised per movement type.
  static constexpr int INFANTRY_LAYER_MASK = 1;
  static constexpr int CAR_LAYER_MASK = 4097;
  static constexpr int BOAT_LAYER_MASK = 4113;
  static constexpr int LANDING_GROUND_MASK = 2232321;
  static constexpr int LANDING_OBSTACLE_MASK = 3280897;
  static constexpr std::array<Color, 6> AREA_COLORS = {Color::white(), Color::blue(), Color(0, 1, 0, 1),
                                                       Color(1, 0.92f, 0.016f, 1), Color::magenta(), Color::cyan()};

  // The graph masks of each movement type (the shared record's).
  static inline int& infantryGraphMask = NavGraphMasks::infantry;
  static inline int& carGraphMask = NavGraphMasks::car;
  static inline int& boatGraphMask = NavGraphMasks::boat;
  // Set while the level's navigation cache is generated: touched nodes are kept for display and
  // avoidance boxes stay visible.
  static inline bool cacheGenerationMode = false;

  struct Progress {
    float progress = 0;
    std::string description;
  };

  // A lazy scan: nothing happens until Step is called; Step throws NavError from a failed build.
  // It lasts across frames, so it holds the manager and its blockers as Refs: a blocker destroyed
  // with its box meanwhile is simply gone, and a destroyed manager ends the scan with a NavError.
  class ScanSequence {
   public:
    explicit ScanSequence(PathfindingManager& manager) : manager_(&manager) {}
    bool done() const { return stage_ == Stage::Done; }
    Progress Step();
    Progress Run();

   private:
    enum class Stage { Setup, StartGraph, ScanningGraph, Irrelevant, Done };
    Ref<PathfindingManager> manager_;
    Stage stage_ = Stage::Setup;
    size_t graph_ = 0;
    std::unique_ptr<NavScan> scan_;
    std::vector<Ref<GameObject>> blockerInstances_;
    void EndGraph();
  };

  Ref<Pathfinder> pathfinder;
  // Recast graph index -> the box it was built from, in scan order.
  std::vector<std::pair<int, Ref<PathfindingBox>>> graphToBox;
  std::map<int, std::vector<Ref<PathfindingRelevantPoint>>> relevantPointsByGraph;
  std::vector<NavNodeRef> avoidanceTouchedNodes;
  // Alternative-path marks per movement type.
  AlternativePathNodeSet infantryPenaltyNodes{1024};
  AlternativePathNodeSet carPenaltyNodes{512};
  AlternativePathNodeSet boatPenaltyNodes{512};

  // Display state.
  bool renderingNavMesh = false;
  // Marker of a cover point: a renderer with a child text mesh (a plain cube when unset).
  Ref<GameObject> coverPointDisplayPrefab;
  std::vector<Ref<GameObject>> coverPointMarkers;
  std::vector<Ref<GameObject>> navmeshDisplayObjects;
  std::map<PathfindingBox::Type, std::vector<Ref<GameObject>>> displayObjectsByType;
  int displayIndex = 0;
  PathfindingBox::Type displayType = PathfindingBox::Type::Infantry;
  std::string displayLabel;
  std::map<std::pair<PathfindingBox::Type, uint32_t>, Color> areaColors;
  std::map<PathfindingBox::Type, int> colorIndexByType;
  std::string cacheMessage;
  bool cacheError = false;

  // Takes (or adds) the path-finding component of this object, with one worker per core, and
  // gives its world the physics colliders and render meshes as scan input.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // The display's label and the cache message, or the cache-generation notice during its scan.
  void OnGUI() override;

  NavWorld* world() const;
  void ClearGraphs();
  void SetupPathfindingVolumes();
  void CreateGraphForBox(PathfindingBox* box);
  // Tile size in voxels and tile count for a box: start at 128, doubling while above 2048 tiles.
  static int ComputeTileSize(const Vector3& scale, float cellSize, int& tileCount);
  virtual void SetupGraphMasks();
  static PathfindingBox::Type GetTypeFromGraphName(const std::string& graphName);
  static int GetMaskFromGraphType(PathfindingBox::Type type);
  static bool HasAnyBoatGraphs() { return boatGraphMask != 0; }

  ScanSequence FindAndScanAsync() { return ScanSequence(*this); }
  void FindAndScan();
  // ---- caches
  // Largest navigation and cover caches read; a larger file is refused unread.
  static constexpr uint64_t MAX_GRAPH_CACHE_BYTES = 256ull << 20;
  static constexpr uint64_t MAX_COVER_CACHE_BYTES = 64ull << 20;
  // Loads the graphs and cover points of the scene's CustomGraphCache when it holds both, else
  // (or when either is refused) scans the level and places cover. Nothing when the level's own
  // graphs were already loaded from its map file.
  virtual void SetupCustomLevelPathfinding();
  // Whether the loaded scene packages its graph caches (a `CustomGraphCache`): a built-in map that
  // does is set up from them like a custom level.
  static bool SceneHasGraphCache();
  // Set when a map file's stored navigation graphs replaced this manager's graphs.
  bool graphsFromLevelFile = false;
  // Whether any graph holds a node (a scan of a level with no walkable ground holds none).
  bool HasNavigationNodes() const;
  // Throws NavError or IoError naming what is wrong; the graphs stay as they were then.
  void LoadCustomGraphCache(const TextAsset& asset);
  // Cover points under this object; false (logged) when the stream is refused.
  bool LoadCustomCoverPoints(const TextAsset& asset);
  // Throws IoError when the stream is refused; no point is made then.
  void LoadCustomCoverPoints(std::span<const uint8_t> stream);
  // Writes the graphs to `path`; false with cacheMessage and cacheError set when it fails.
  bool GenerateNavmeshCache(const std::string& path, bool withEditorSettings);
  bool GenerateCoverPointList(const std::string& path);
  std::vector<uint8_t> GenerateCoverPointList();
  // The cover cache written beside a navigation cache: "x.bytes" -> "x_coverpoints.bytes"; empty
  // for a path that does not end in ".bytes".
  static std::string CoverPointListPath(const std::string& navCachePath);
  // The cache-generation mode's steps: scan and place cover, write the navigation cache to
  // `path` (which must end in ".bytes") and the cover cache beside it, then apply the avoidance
  // boxes (after writing, so the cache holds none) and show the meshes. cacheMessage tells the
  // outcome; cacheError is set when either file could not be written.
  bool GenerateLevelCaches(const std::string& path);
  // A relevant point 1 m above every spawn point marked as one.
  void CreateRelevantPointsForCustomLevel();
  // The custom level's scan as a lazy sequence (the map editor steps it once per frame behind
  // its progress window): relevant points, the graph scan, then cover placement. Step throws
  // what a step raises.
  class CustomLevelScan {
   public:
    explicit CustomLevelScan(PathfindingManager& manager) : manager_(&manager), scan_(manager) {}
    bool done() const { return stage_ == 3; }
    Progress Step();

   private:
    PathfindingManager* manager_;
    ScanSequence scan_;
    int stage_ = 0;  // 0 relevant points, 1 scanning, 2 cover, 3 done
  };
  CustomLevelScan ScanCustomLevelAsync() { return CustomLevelScan(*this); }
  // Runs the whole sequence at once; an exception is logged and ends it.
  void ScanCustomLevel();

  // ---- alternative path penalties
  // Marks a node of a path a bot took with its team's tag, in the ring of the movement type.
  // Ladder, under-water and already marked nodes keep their tags.
  static void PushAlternatePathNode(NavNodeRef node, PathfindingBox::Type type, int team);
  void DisableIrrelevantAreas();

  // Adds each containing box's penalty to the nodes (or makes them unwalkable), per movement type.
  virtual void ApplyAvoidanceBoxes();
  // Gives every node changed by ApplyAvoidanceBoxes back the tag, penalty and walkability it had
  // before the first application (boxes removed or moved in the editor).
  void RevertAvoidanceBoxes();

  // Nearest walkable node over the graphs of the type; tagMask -1 takes every tag.
  // Finds a ladder's two nodes: a node tagged LADDER_TAG within 1 m of one exit with a connection
  // to a node tagged LADDER_TAG within 1 m of the other exit, in any point graph. On success sets
  // the ladder's bottomNode and topNode and returns true; otherwise changes nothing.
  static bool FindLadderNodes(Ladder& ladder);
  static NavNearest FindClosestNode(const Vector3& position, PathfindingBox::Type type, int tagMask = -1);
  static Vector3 GetNodeNormal(const NavNode& node);
  virtual void FindClosestNavmeshesToSpawnPoints();
  static bool ShouldEjectFromAircraftAtPosition(const Vector3& position);
  std::vector<NavNodeRef> GetGraphNodesInBoxTransform(const Transform& box, PathfindingBox::Type type) const;

  virtual void GenerateLandingZones();
  // Throws std::runtime_error when no infantry node is near the spawn point.
  void GenerateLandingZone(SpawnPoint& spawn);
  static bool IsLandingGroundLevel(const Vector3& point);

  // Called at every death by damage; records nothing.
  static void RegisterDeath(const Vector3& position) { (void)position; }

  void DisplayNavmeshes();
  void HideNavmeshes();
  bool IsRenderingNavMesh() const { return renderingNavMesh; }
  Color GetAreaColor(uint32_t area, PathfindingBox::Type type);
  void ShowDisplayType();
  // One marker per cover point under this object: blue for Crouch, green otherwise, its text the
  // coverage.
  void ShowCoverPointMarkers();

 private:
  std::map<std::pair<int, int>, GraphUpdateUndo::Entry> avoidanceOriginals_;
  // The graphs were replaced: the marks' nodes are gone.
  void ForgetAlternativePathMarks();
};

}  // namespace fp
