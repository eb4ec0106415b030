/*
 * Marks navigation nodes with a tag and gives the earlier tag back when a slot is reused, with a
 * ring index choosing the slot.
 */
#include "ai/alternative_path_node_set.h"

#include "engine/nav/nav_world.h"

namespace fp {

void AlternativePathPenaltyNode::UpdateTag(NavWorld& world, uint32_t tag, NavNodeRef newNode) {
  // Restoring comes before the new node's tag is read: if the same node is marked twice in a row,
  // previousTag would otherwise store the mark itself and the real tag would be lost.
  if (NavNode* held = node ? world.Node(node) : nullptr) held->SetTag(previousTag);
  node = {};
  NavNode* n = world.Node(newNode);
  if (!n) return;
  previousTag = n->tag();
  n->SetTag(tag);
  node = newNode;
}

void AlternativePathNodeSet::UpdateTag(NavWorld& world, uint32_t tag, NavNodeRef node) {
  if (nodes.empty()) return;
  nodes[static_cast<size_t>(next)].UpdateTag(world, tag, node);
  // With three slots the index runs 0, 1, 2, 0, so the fourth mark undoes the first.
  next = (next + 1) % static_cast<int>(nodes.size());
}

void AlternativePathNodeSet::Clear() {
  for (auto& slot : nodes) slot = {};
  next = 0;
}

}  // namespace fp
