#pragma once
// The root of everything that lives in a scene or is kept as an asset, and Ref<T>, the weak handle
// every long-lived reference between objects goes through.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/object/block_pool.h"

namespace fp {

class Object;

namespace detail {
// Shared between an object and every Ref to it; ptr becomes null when the object is destroyed.
struct ObjectSlot {
  Object* ptr = nullptr;
};
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  // Objects are made from the block pool, so that those made together lie together.
  FP_POOLED_ALLOCATION

  // Unique for the process, never reused; positive for objects, stable for the object's life.
  int GetInstanceID() const { return instanceId_; }
  const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // True once Destroy was called on it (or on its game object), even before the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Destroys at the end of the frame (or after `delay` scaled seconds). Destroying a game object
  // destroys its components and children; destroying a component removes it from its object.
  // An asset (material, mesh, texture, shader, terrain data) belongs to the shared handles that
  // hold it: destroying it makes every Ref to it read null and frees what it keeps on the device,
  // and its memory goes with its last handle.
  static void Destroy(Object* obj, float delay = 0.0f);
  // Destroys now. Meant for the editor and for duplicate singletons; not while it is iterating.
  static void DestroyImmediate(Object* obj);

  std::shared_ptr<detail::ObjectSlot> slot() const { return slot_; }

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: new instance id, new slot, same name.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

  // Marks the object dead: every Ref to it reads null from now on.
  void ReleaseSlot();
  // An asset frees what it keeps outside its own memory (device buffers) when it is destroyed.
  virtual void ReleaseResources() {}
  void MarkPendingDestroy() { pendingDestroy_ = true; }

 private:
  friend class DestroyQueue;
  friend void ReleaseDestroyedAsset(Object* asset);
  std::string name_;
  int instanceId_;
  bool pendingDestroy_ = false;
  std::shared_ptr<detail::ObjectSlot> slot_;
};

// Destroys an object that is neither a game object nor a component (an asset), leaving its memory
// to its owner. Used by the frame's deferred destroys.
void ReleaseDestroyedAsset(Object* asset);

// A weak reference to an object. It reads as null (and compares equal to nullptr) once its object
// has been destroyed, so a destroyed target reads as none everywhere and nothing dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : slot_(p ? static_cast<const Object*>(p)->slot() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : slot_(other.rawSlot()) {}

  T* get() const { return slot_ && slot_->ptr ? static_cast<T*>(slot_->ptr) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Explicit, so a raw pointer only leaves a Ref where the code asks for it (get() or a cast) and
  // never slips into a field or a container that outlives the call.
  explicit operator T*() const { return get(); }

  void reset() { slot_.reset(); }
  // Same target (two Refs to destroyed objects are both null and compare equal).
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  const std::shared_ptr<detail::ObjectSlot>& rawSlot() const { return slot_; }

 private:
  std::shared_ptr<detail::ObjectSlot> slot_;
};

// Downcasts a Ref; null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace fp
