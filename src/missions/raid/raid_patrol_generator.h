#pragma once
// Builds the patrol routes of a special-operations match: marks rough slopes of the navigation
// mesh, searches paths between every pair of spawn points of each movement type on the
// navigation workers, samples two points of each path, keeps the points near the scenarios,
// thins them and orders them into a loop. The finished searches are handed back on the main
// thread (the mode drains them every frame); the routes are registered with the mode once every
// search of every type has finished.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "ai/pathfinding_box.h"
#include "engine/math/vector3.h"

namespace fp {

class NavWorld;
class SpecOpsMode;
struct NavPath;

class SpecOpsPatrolGenerator {
 public:
  using Type = PathfindingBox::Type;
  static constexpr float NORMAL_Y_PENALTY_THRESHOLD = 0.97f;
  static constexpr float SMOOTHNESS_THRESHOLD = 0.98f;
  static constexpr float WAYPOINT_NORMALIZED_PATH_DISTANCES[2] = {0.3f, 0.7f};
  static constexpr float WAYPOINT_NORMALIZED_PATH_DISTANCE_RANDOM = 0.2f;
  static constexpr float MAX_SCENARIO_DISTANCE = 300.0f;
  static constexpr int MIN_PATH_POINTS = 11;
  static constexpr int TAG_MASK_NO_UNDERWATER = -9;

  // ---- Steps on plain values ----

  // 5 when the defenders are team 1, 4 when team 0.
  static uint32_t SlopeTag(int defendingTeam);
  // A node of normal y below 0.97 with n connections to collected nodes, m of them with a normal
  // dot product of at least 0.98, is tagged when n < 2 or m < n - 1.
  static bool IsRoughSlope(float normalY, const std::vector<float>& neighbourDots);
  // The two sample indices of a path of `count` points for the random offsets r0, r1 in [-0.2, 0.2];
  // none for a path of 10 points or fewer.
  static std::vector<int> SampleIndices(int count, float r0, float r1);
  // The samples within 300 m (straight line) of some scenario point.
  static std::vector<Vector3> KeepNearScenarios(const std::vector<Vector3>& samples,
                                                const std::vector<Vector3>& scenarioPoints);
  // Removes count - max(count / 3, 4) samples, each from the closest remaining pair: for infantry
  // the one farther from the centroid of the input (first on ties), else the nearer (second on ties).
  static std::vector<Vector3> Thin(std::vector<Vector3> samples, Type type);
  // The samples as a loop: the XZ hull first, then each other sample inserted after the edge
  // start of the edge nearest to it, cheapest first. Empty when the hull does not close.
  static std::vector<Vector3> OrderLoop(const std::vector<Vector3>& samples);
  // Every unordered pair (i < j) of n spawn points, in order: one search each.
  static std::vector<std::pair<int, int>> SpawnPointPairs(int n);

  // ---- The generator ----

  // How a search is started: from, to, the type, and the completion (called on any thread).
  using SearchStarter = std::function<void(const Vector3& from, const Vector3& to, Type type,
                                           std::function<void(bool error, std::vector<Vector3> points)> done)>;

  explicit SpecOpsPatrolGenerator(SpecOpsMode* mode, SearchStarter starter = {});
  ~SpecOpsPatrolGenerator();
  // Tags the slopes of the level's navigation mesh for the defending team.
  void TagSlopes(NavWorld& world);
  // Starts the route searches of every type.
  void StartSearches();
  // On the main thread: the finished searches are counted and sampled; when none is pending any
  // more the routes are built and registered (once).
  void DeliverFinishedSearches();
  // Every type's samples are turned into routes and registered with the mode.
  void BuildRoutes();

  // One search from `from` to `to`, counted as pending until it is delivered.
  void StartSearch(const Vector3& from, const Vector3& to, Type type);
  int Pending(Type type) const;
  bool RoutesBuilt() const { return routesBuilt; }
  bool AnySearchStarted() const { return searchesStarted > 0; }

  SpecOpsMode* mode = nullptr;
  std::map<Type, int> pendingPaths;
  std::map<Type, std::vector<Vector3>> samples;

 private:
  struct Finished {
    Type type;
    bool error;
    std::vector<Vector3> points;
  };
  bool NonePending() const;
  SearchStarter starter;
  // Filled by whatever thread finishes a search, drained on the main thread.
  struct Inbox {
    std::mutex lock;
    std::vector<Finished> finished;
  };
  std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
  int searchesStarted = 0;
  bool routesBuilt = false;
};

}  // namespace fp
