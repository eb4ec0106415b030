// The compact copy of the broadphase's trees that ray queries walk.
#include "engine/physics/internal/query_broadphase.h"

#include "engine/physics/internal/bullet_world.h"

namespace fp::physics_detail {

void QueryTree::EntryLayers(int group, uint32_t& layers, uint32_t& solidLayers) {
  // Only a collider's own entry carries its layer; a body's entry stands for colliders of any.
  if (!(group & PROXY_COLLIDER)) {
    layers = solidLayers = ~0u;
    return;
  }
  layers = 1u << ProxyGroupLayer(group);
  solidLayers = (group & PAIR_TRIGGERS) ? 0u : layers;
}

void QueryTree::Build(const btDbvt* const* trees, int count) {
  nodes.clear();
  proxies.clear();
  // In the order of Bullet's walk: its stack pops a node's second child first.
  stack.clear();
  for (int t = 0; t < count; ++t) {
    if (!trees[t]->m_root) continue;
    stack.push_back(trees[t]->m_root);
    while (!stack.empty()) {
      const btDbvtNode* n = stack.back();
      stack.pop_back();
      Node node;
      const btVector3& mn = n->volume.Mins();
      const btVector3& mx = n->volume.Maxs();
      for (int i = 0; i < 3; ++i) {
        node.min[i] = mn[i];
        node.max[i] = mx[i];
      }
      node.layers = node.solidLayers = 0;
      node.end = 0;
      // The walk waits on memory, node after node: what it reads next is asked for early (a
      // node's children as it meets them, a leaf's entry for the pass below).
      if (n->isinternal()) {
        proxies.push_back(nullptr);
        __builtin_prefetch(n->childs[0]);
        __builtin_prefetch(n->childs[1]);
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
      } else {
        __builtin_prefetch(&static_cast<const btBroadphaseProxy*>(n->data)->m_collisionFilterGroup);
        proxies.push_back(static_cast<const btBroadphaseProxy*>(n->data));
      }
      nodes.push_back(node);
    }
  }
  // Bottom up: a subtree ends where its last child's ends, and holds what its children hold.
  for (size_t i = nodes.size(); i-- > 0;) {
    Node& node = nodes[i];
    if (proxies[i]) {
      EntryLayers(proxies[i]->m_collisionFilterGroup, node.layers, node.solidLayers);
      node.end = static_cast<uint32_t>(i + 1);
      continue;
    }
    const Node& first = nodes[i + 1];
    const Node& second = nodes[first.end];
    node.end = second.end;
    node.layers = first.layers | second.layers;
    node.solidLayers = first.solidLayers | second.solidLayers;
  }
}

}  // namespace fp::physics_detail
