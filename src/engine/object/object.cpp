/*
 * Gives each object its id and shared slot, and carries out destruction. Destroy marks and queues,
 * while DestroyImmediate acts at once; both refuse a Transform.
 */
#include "engine/object/object.h"

#include <atomic>

#include "engine/object/game_object.h"
#include "engine/runtime/engine_internal.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

// Ids start at 1. The slot is allocated apart from the object, so it outlives it while a Ref holds
// it.
Object::Object() : instanceId_(g_nextInstanceId++), slot_(std::allocate_shared<detail::ObjectSlot>(detail::PoolAllocator<detail::ObjectSlot>())) {
  slot_->ptr = this;
}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::Object(const Object& other) : Object() { name_ = other.name_; }

Object::~Object() {
  if (slot_) slot_->ptr = nullptr;
}

void Object::ReleaseSlot() {
  if (slot_) slot_->ptr = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
  if (!obj || obj->pendingDestroy_) return;
  auto& state = detail::State();
  // A delayed call does not mark the object, so it keeps running until due: a delay of 2 at time
  // 10 falls due at 12. The Ref reads null if the object dies sooner.
  if (delay > 0.0f) {
    state.delayedDestroys.push_back({Ref<Object>(obj), Time::timeAsDouble() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // The whole hierarchy stops getting callbacks now; it is freed at the end of the frame.
    go->VisitDepthFirst([](const GameObject* g) {
      auto* m = const_cast<GameObject*>(g);
      m->MarkPendingDestroy();
      for (auto& c : m->components()) c->MarkPendingDestroy();
      return false;
    });
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
      return;
    }
    c->MarkPendingDestroy();
  } else {
    obj->pendingDestroy_ = true;
  }
  state.destroyQueue.push_back(Ref<Object>(obj));
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    go->DestroyNow();
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
      return;
    }
    if (c->gameObject()) c->gameObject()->RemoveComponentNow(c);
  } else {
    ReleaseDestroyedAsset(obj);
  }
}

void ReleaseDestroyedAsset(Object* asset) {
  // A cleared slot means the asset was already destroyed, so resources are released only once.
  if (!asset || !asset->slot_ || !asset->slot_->ptr) return;
  asset->pendingDestroy_ = true;
  // Refs must read null before the resources behind the asset go away.
  asset->ReleaseSlot();
  asset->ReleaseResources();
}

}  // namespace fp
