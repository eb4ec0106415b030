#pragma once
// Alternative-path marks: nodes of paths that bots have taken carry a team tag for a while, so
// that seekers paying that tag's penalty spread over other routes. A fixed ring of slots per
// movement type undoes the oldest mark when a new one arrives.
#include <cstdint>
#include <vector>

#include "engine/nav/nav_graph.h"

namespace fp {

class NavWorld;

struct AlternativePathPenaltyNode {
  uint32_t previousTag = 0;  // the held node's tag before it was marked
  NavNodeRef node;           // none while the slot is empty

  // Gives the held node its earlier tag back, then marks `newNode` with `tag`.
  void UpdateTag(NavWorld& world, uint32_t tag, NavNodeRef newNode);
};

struct AlternativePathNodeSet {
  std::vector<AlternativePathPenaltyNode> nodes;
  int next = 0;

  explicit AlternativePathNodeSet(size_t slots = 0) : nodes(slots) {}
  // Marks the node in the slot at `next`, then moves `next` on, wrapping at the end.
  void UpdateTag(NavWorld& world, uint32_t tag, NavNodeRef node);
  // Forgets every slot without touching tags (the graphs were replaced).
  void Clear();
};

}  // namespace fp
