#pragma once
// Private to the physics library: the broadphase, with a compact copy of its two trees for rays.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fp::physics_detail {

// Bullet's two trees, laid out for a ray's walk: the nodes in the order Bullet's walk visits them
// (a node, then its second child's subtree, then its first child's), each with the layers of the
// colliders below it, so that a walk passes by whole subtrees its mask rejects.
struct QueryTree {
  struct Node {
    float min[3], max[3];  // the tree node's box, as Bullet holds it
    uint32_t layers;       // a bit per layer of the entries below (every bit for entries of bodies)
    uint32_t solidLayers;  // the same without triggers
    uint32_t end;          // the index just past this node's subtree
  };
  std::vector<Node> nodes;                        // both trees, the dynamic one first
  std::vector<const btBroadphaseProxy*> proxies;  // per node: the entry of a leaf, null inside
  // The bits a query's layer mask and trigger rule let through for an entry, from its group bits.
  static void EntryLayers(int group, uint32_t& layers, uint32_t& solidLayers);
  void Build(const btDbvt* const* trees, int count);

 private:
  std::vector<const btDbvtNode*> stack;  // Build's nodes to visit, kept for the next
};

// Bullet's dynamic-tree broadphase, keeping a copy of its trees for rays up to date. What the
// trees' upkeep in each pair search, a changed group (which the world notes through
// `NoteEntryChanged`) or a reset does, the copy is made again for; an entry made, removed or moved
// to another place in the trees is noted beside the copy instead (a few of them), since taking a
// leaf out or putting one in leaves the other leaves in the same order and their boxes as they are.
class QueryBroadphase : public btDbvtBroadphase {
 public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override {
    btBroadphaseProxy* p = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                         collisionFilterMask, dispatcher);
    Moved(p, false);
    return p;
  }
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    std::erase(added_, proxy);
    Moved(proxy, true);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
  }
  // A box that still fits the entry's padded leaf changes nothing in the trees.
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    const btDbvtNode* leaf = p->leaf;
    const btDbvtVolume before = leaf->volume;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (p->leaf != leaf || !Same(before, p->leaf->volume)) {
      const bool noted = std::find(added_.begin(), added_.end(), proxy) != added_.end();
      if (!noted) {
        Moved(proxy, true);
        Moved(proxy, false);
      }
    }
  }
  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    ++changes_;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  }
  void resetPool(btDispatcher* dispatcher) override {
    ++changes_;
    btDbvtBroadphase::resetPool(dispatcher);
  }
  // An entry's group bits (its layer, kind or trigger state) changed: the copy's layers of the
  // subtrees above it are out of date, unless it is an entry the copy does not hold.
  void NoteEntryChanged(const btBroadphaseProxy* proxy) {
    if (std::find(added_.begin(), added_.end(), proxy) == added_.end()) ++changes_;
  }

  // The copy of the trees, made again if it is out of date.
  const QueryTree& Tree() {
    if (builtAt_ != changes_) {
      const btDbvt* trees[2] = {&m_sets[0], &m_sets[1]};
      tree_.Build(trees, 2);
      builtAt_ = changes_;
      gone_.clear();
      added_.clear();
    }
    return tree_;
  }
  // Entries whose leaf in the copy no longer stands for them (removed, or moved in the trees).
  bool Gone(const btBroadphaseProxy* proxy) const {
    return std::find(gone_.begin(), gone_.end(), proxy) != gone_.end();
  }
  // Entries made or moved since the copy was made: not in it, or not where they are now.
  const std::vector<btBroadphaseProxy*>& Added() const { return added_; }

 private:
  // An entry leaves its place in the copy (`away`) or takes a new one the copy does not have.
  void Moved(btBroadphaseProxy* proxy, bool away) {
    if (builtAt_ != changes_) return;  // made again anyway before it is walked
    std::vector<btBroadphaseProxy*>& list = away ? gone_ : added_;
    if (list.size() >= 32) {
      ++changes_;
      return;
    }
    list.push_back(proxy);
  }
  static bool Same(const btDbvtVolume& a, const btDbvtVolume& b) {
    for (int i = 0; i < 3; ++i)
      if (a.Mins()[i] != b.Mins()[i] || a.Maxs()[i] != b.Maxs()[i]) return false;
    return true;
  }
  unsigned long long changes_ = 1;
  unsigned long long builtAt_ = 0;
  QueryTree tree_;
  std::vector<btBroadphaseProxy*> gone_, added_;
};

}  // namespace fp::physics_detail
