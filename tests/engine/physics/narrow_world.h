#pragma once
// A bare Bullet collision world (no bodies, no solver) for tests and benchmarks of the narrow
// phase: objects added fixed or free, moved by hand, and stepped through collision detection alone.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/internal/narrow_phase.h"

namespace fp::physics_detail {

class NarrowWorld {
 public:
  // With `contacts` (UseTerrainContacts or UseClosedFormContacts) the world runs those
  // algorithms; without, Bullet's own.
  explicit NarrowWorld(void (*contacts)(btCollisionDispatcher*) = nullptr) {
    if (contacts) contacts(&dispatcher_);
  }
  ~NarrowWorld() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  NarrowWorld(const NarrowWorld&) = delete;
  NarrowWorld& operator=(const NarrowWorld&) = delete;

  // The object's user index is its number in the order added.
  void Add(btCollisionShape* shape, const btTransform& pose, bool fixed) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(pose);
    o->setUserIndex(static_cast<int>(objects_.size()));
    if (fixed) {
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else {
      world_.addCollisionObject(o.get());
    }
    objects_.push_back(std::move(o));
  }
  void Move(size_t i, const btTransform& pose) {
    objects_[i]->setWorldTransform(pose);
    world_.updateSingleAabb(objects_[i].get());
  }
  void Step() { world_.performDiscreteCollisionDetection(); }
  btCollisionObject& object(size_t i) { return *objects_[i]; }
  btPersistentManifold* manifold(int i) { return dispatcher_.getManifoldByIndexInternal(i); }
  const btCollisionDispatcher& dispatcher() const { return dispatcher_; }
  const btCollisionWorld& world() const { return world_; }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace fp::physics_detail
