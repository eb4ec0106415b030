#pragma once
// Squads in cars travelling together near the front: a host squad whose members all sit in its
// car gathers the same-team squads close by that move the same way. While the host is near the
// front, every squad of the cluster is held to the slowest one's top speed, and each child gets a
// small bonus or penalty that keeps the children spread along the host's heading.
#include <set>

#include "engine/object/component.h"

namespace fp {

class Squad;

class SquadCluster {
 public:
  static constexpr float BASE_RADIUS = 35.0f;
  static constexpr float RADIUS_PER_CHILD = 5.0f;
  // Near the front: the host is closer than this to an enemy base (or under fire).
  static constexpr float FRONT_DISTANCE = 150.0f;
  // Children move the same way when their heading's dot with the host's exceeds this.
  static constexpr float SAME_HEADING_DOT = 0.6f;

  explicit SquadCluster(Squad* host) : host(host) {}

  void AddChild(Squad* squad);
  void RemoveChild(Squad* squad);
  float GetRadius() const;
  float GetMaxAllowedSpeed() const;
  void Update();
  // The host forgets its cluster and every child leaves it.
  void Destroy();

  Ref<Squad> host;
  // Ordered by squad number, so updates visit children the same way every run.
  struct ByNumber {
    bool operator()(const Squad* a, const Squad* b) const;
  };
  std::set<Squad*, ByNumber> children;
  float maxAllowedSpeed = 0.0f;
  bool restrictSpeed = false;
};

}  // namespace fp
