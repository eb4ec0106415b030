#pragma once
// Joins two points of the navigation meshes that the recast scan cannot join (a ladder is one).
// After every scan and graph update it keeps two nodes on the link graph, connected with each
// other and with the nearest mesh nodes of its movement type. A one-way link is entered only at
// its start and left only at its end.
#include <map>
#include <utility>

#include "actors/pathfinding_box_type.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_world.h"
#include "engine/object/component.h"

namespace fp {

class Pathfinder;
class Transform;

class PathfindingLink : public MonoBehaviour, public NavGraphModifier {
 public:
  static constexpr const char* LINK_GRAPH_NAME = "PointGraph (used for node links)";
  static constexpr Color GIZMO_COLOR{0.807843f, 0.533333f, 0.188235f, 0.5f};
  static constexpr Color GIZMO_SELECTED_COLOR{0.921569f, 0.482353f, 0.125490f, 1.0f};

  PathfindingLink() = default;
  // A copy (an instantiated template) takes the settings only: it makes nodes of its own.
  PathfindingLink(const PathfindingLink& other)
      : MonoBehaviour(other), NavGraphModifier(other), end(other.end), costFactor(other.costFactor),
        oneWay(other.oneWay), type(other.type) {}

  template <class V>
  void Reflect(V& v) {
    v("end", end);
    v("costFactor", costFactor);
    v("oneWay", oneWay);
    v("type", type);
  }

  // The far end; the near end is the link's own transform.
  Ref<Transform> end;
  float costFactor = 1.0f;
  bool oneWay = false;
  // Selects the graphs whose nodes the ends connect to.
  PathfindingBoxType type = PathfindingBoxType::Infantry;
  NavNodeRef connectedNode1, connectedNode2;
  Vector3 clamped1, clamped2;
  bool postScanCalled = false;
  NavNodeRef startNode, endNode;

  Transform* StartTransform() const;
  Transform* EndTransform() const { return end.get(); }
  // Reads or moves the far end (the map editor drags it).
  Vector3 MeEndPosition() const;
  void SetMeEndPosition(const Vector3& position);
  NavNodeRef StartNode() const { return startNode; }
  NavNodeRef EndNode() const { return endNode; }
  virtual Vector3 StartPosition() const;
  virtual Vector3 EndPosition() const;
  // Both transforms exist.
  virtual bool IsOk() const;
  // Called for each link-graph node this link creates (a ladder tags its nodes).
  virtual void OnNodeCreated(NavNode& node) { (void)node; }

  // The link whose start or end node this is, or none.
  static PathfindingLink* GetNodeLink(NavNodeRef node);
  // After graphs were replaced without a scan (a cache was loaded): empties the link graph and
  // rebuilds every active link on it.
  static void RebuildAll(NavWorld& world);

  // Registers as a modifier of the active path-finding component (done on enable and start; the
  // path-finding manager calls it for links made before it).
  void RegisterModifier();
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnPostScan(NavWorld& world) override { InternalOnPostScan(world); }
  void OnGraphsUpdated(NavWorld& world) override;
  void InternalOnPostScan(NavWorld& world);
  void Apply(NavWorld& world, bool forceNewCheck);

  // Forgets every listed link (the run's reset).
  static void ForgetAll();

 private:
  static std::map<std::pair<int, int>, Ref<PathfindingLink>>& reference();
  static std::vector<Ref<PathfindingLink>>& active();
  // True when the node exists and is this link's own (a cleared graph's index may be reused).
  bool Owns(NavWorld& world, NavNodeRef node) const;
  Ref<Pathfinder> pathfinder_;
};

}  // namespace fp
