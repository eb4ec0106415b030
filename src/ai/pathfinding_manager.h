#pragma once
// The level's path-finding manager: one recast graph per PathfindingBox (one movement type each),
// the graph masks by which bots of each movement type query them, the step-wise scan with
// progress, removal of unreachable islands, nearest-node queries, helicopter landing zones for
// spawn points, avoidance boxes, and the navigation meshes shown as coloured meshes.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "core/game_state.h"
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

class PathfindingManager : public SingletonComponent<PathfindingManager, SingletonRule::LastWins> {
 public:
  static constexpr uint32_t DEFAULT_TAG = 0;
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

  static inline int& infantryGraphMask = GameState::Get().infantryGraphMask;
  static inline int& carGraphMask = GameState::Get().carGraphMask;
  static inline int& boatGraphMask = GameState::Get().boatGraphMask;
  // Set while the level's navigation cache is generated: touched nodes are kept for display and
  // avoidance boxes stay visible.
  static inline bool& cacheGenerationMode = GameState::Get().navCacheGenerationMode;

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

  // Display state.
  bool renderingNavMesh = false;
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
  // gives its world the physics colliders as scan input.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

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
  // On a freshly made manager of a custom level: loads the navigation and cover caches that come
  // with the level, or scans when they are missing (no level brings caches yet, so it scans).
  virtual void SetupCustomLevelPathfinding() { FindAndScan(); }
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

 private:
  std::map<std::pair<int, int>, GraphUpdateUndo::Entry> avoidanceOriginals_;
};

}  // namespace fp
