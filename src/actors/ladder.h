#pragma once
// A climbable ladder placed in a level: it answers the geometry a climbing soldier asks (heights,
// closest points, the two exits) and is an off-mesh link of the path finding, from its bottom
// exit to its top exit, so the AI can plan over it. Half a second after it starts it joins the
// actor registry and looks up its two path-finding nodes (tagged as ladder nodes, found by the
// path-finding manager); a ladder without nodes still works for soldiers who reach it.
//
// Positions are in world space; "up" is the ladder object's up axis. The bottom is the object's
// position, the top lies `height` metres up that axis.
#include "actors/pathfinding_link.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_graph.h"
#include "engine/object/reflect.h"

namespace fp {

class Ladder : public PathfindingLink {
 public:
  // Seconds after start before the ladder registers itself.
  static constexpr float REGISTER_DELAY = 0.5f;

  Ladder();
  Ladder(const Ladder& other);

  template <class V>
  void Reflect(V& v) {
    v("height", height);
    v("bottomExitDirection", bottomExitDirection);
    v("topExitDirection", topExitDirection);
  }

  void Start() override;

  Vector3 GetBottomPosition() const;
  Vector3 GetTopPosition() const;
  // Not clamped.
  Vector3 GetPositionAtHeight(float h) const;
  // Height along the ladder of the point's projection onto its axis, clamped to 0..height.
  float GetProjectedHeightAtPosition(const Vector3& point) const;
  Vector3 GetClosestPositionTo(const Vector3& point) const;
  // bottomExitDirection as a point of the ladder's local space.
  Vector3 GetBottomExitPosition() const;
  // The top plus topExitDirection turned and scaled by the ladder object (no translation).
  Vector3 GetTopExitPosition() const;

  bool IsOk() const override { return true; }
  Vector3 StartPosition() const override { return GetBottomExitPosition(); }
  Vector3 EndPosition() const override { return GetTopExitPosition(); }
  // Called by the link builder for each node it creates: marks it as a ladder node.
  void OnNodeCreated(NavNode& node);
  // Joins the registry's ladder list and finds the path-finding nodes at the two exits.
  void Register();

  float height = 10.0f;
  Vector3 bottomExitDirection{0, 0, -1};
  Vector3 topExitDirection{0, 0, 1};
  NavNodeRef bottomNode;
  NavNodeRef topNode;

 private:
  Vector3 Up() const;
};

}  // namespace fp
