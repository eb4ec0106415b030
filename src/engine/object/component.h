#pragma once
// Components: everything attached to a game object. Every callback is optional; the frame loop
// calls them in the order of architecture's frame (FixedUpdate, Start, Update, LateUpdate ...).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/object.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/std_function.h"

namespace fp {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// Maps objects of a cloned hierarchy to their copies; used to re-point references after a copy.
class ObjectRemap {
 public:
  ObjectRemap();
  ~ObjectRemap();
  ObjectRemap(const ObjectRemap&) = delete;
  ObjectRemap& operator=(const ObjectRemap&) = delete;
  void Add(const Object* from, Object* to);
  // The copy of `from`, or null when `from` is outside the copied hierarchy.
  Object* Find(const Object* from) const;
  // Re-points r to the copy of its target when the target was copied; leaves it otherwise.
  template <class T>
  void Apply(Ref<T>& r) const {
    if (Object* to = Find(r.get()))
      if (T* typed = dynamic_cast<T*>(to)) r = Ref<T>(typed);
  }

 private:
  // A hash table from each original to its copy (in component.cpp, which keeps <unordered_map>
  // out of every file that sees a component).
  struct Table;
  std::unique_ptr<Table> map_;
};

// The frame and physics callbacks a component's class can override, as bits. The frame loop and the
// physics step skip a component for a callback its class provably leaves to the empty default.
enum ComponentCallback : uint32_t {
  CB_FIXED_UPDATE = 1u << 0,
  CB_UPDATE = 1u << 1,
  CB_LATE_UPDATE = 1u << 2,
  CB_ON_GUI = 1u << 3,
  CB_COLLISION_ENTER = 1u << 4,
  CB_COLLISION_STAY = 1u << 5,
  CB_COLLISION_EXIT = 1u << 6,
  CB_TRIGGER_ENTER = 1u << 7,
  CB_TRIGGER_STAY = 1u << 8,
  CB_TRIGGER_EXIT = 1u << 9,
  CB_ALL = ~0u,
};

// Identifies a running step routine of a component; 0 is none.
struct RoutineHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
 public:
  Component();
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Object callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
  // Immediate-mode debug overlay pass.
  virtual void OnGUI() {}
  virtual void OnApplicationQuit() {}
  // Components with a lower order run their callbacks first in each phase (default 0).
  virtual int ExecutionOrder() const { return 0; }

  // Whether the callbacks of this component run: its object is active in the hierarchy of a
  // loaded scene, it is enabled (for behaviours) and not destroyed. The object's state is read
  // from the copy the object keeps in the component.
  bool IsLive() const { return !IsPendingDestroy() && life_.objectActive && IsEnabled(); }
  // The frame passes keep a copy of this: a class whose answer changes tells them, as
  // Behaviour::SetEnabled does (detail::NoteEnabled).
  virtual bool IsEnabled() const { return true; }

  // Copies this component for Instantiate. The default copy uses the copy constructor recorded by
  // AddComponent; a component that cannot be copy-constructed overrides this.
  virtual std::unique_ptr<Component> Clone() const;
  // Re-points references into a copied hierarchy; the default defers to the reflection hook.
  virtual void RemapReferences(const ObjectRemap& remap);

  // Component queries, forwarded to the game object.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Delayed calls by name. A component registers the methods it can have called by name.
  void RegisterInvokable(std::string name, std::function<void()> fn);
  bool HasInvokable(std::string_view name) const;
  bool CallByName(std::string_view name);
  // The method registered under `name`, or null. It stays at this address for the component's life
  // (registering the name again replaces the method in place).
  std::function<void()>* FindInvokable(std::string_view name);
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Step routines owned by this component; they end when it is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  // Starts a routine registered under a name with RegisterRoutine (so it can be stopped by name).
  RoutineHandle StartRoutine(std::string_view name);
  void RegisterRoutine(std::string name, std::function<Routine()> factory);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // Implementation state used by the frame loop.
  struct LifeState {
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool registered = false;     // listed for frame callbacks
    bool waitingToStart = false; // not live when its Start was due; starts once it is live
    bool objectActive = false;   // the object's activeInHierarchy, kept by the object, for passes
                                 // that read the component but not the object
    bool askedForCalls = false;  // it asked for a delayed call once: the scheduler keeps a copy
                                 // of its destroy and active marks
    int bucketOrder = 0;
    // While waiting to start: its turn among the waiting, by when its Start was due. Turns are
    // compared as serial numbers, so that they may wrap around.
    uint32_t waitTurn = 0;
    size_t bucketIndex = 0;
  };
  LifeState& life() { return life_; }
  void SetCloner(std::unique_ptr<Component> (*cloner)(const Component&)) { cloner_ = cloner; }
  // Callbacks (ComponentCallback bits) this component's class may override: all of them unless
  // it was made through AddComponent<T> (or copied from one that was).
  uint32_t callbacks() const { return callbacks_; }
  void SetCallbacks(uint32_t callbacks) { callbacks_ = callbacks; }
  // Steps out of, or back into, frame passes (CB_FIXED_UPDATE, CB_UPDATE, CB_LATE_UPDATE,
  // CB_ON_GUI bits): a component with nothing to do in a pass for a while leaves it, so that the
  // pass does not visit it every frame. Back in, it is called at its usual place in the order,
  // in the pass running now too when that place is still ahead. A copy starts out of the same
  // passes as its original.
  void SetPassesPaused(uint32_t passes, bool paused);
  uint32_t pausedPasses() const { return pausedPasses_; }
  // The callbacks class T overrides, found from its members' types: a callback T does not
  // redeclare is still the one declared by Component. Anything unclear counts as overridden.
  template <class T>
  static constexpr uint32_t CallbacksOf();

 protected:
  friend class GameObject;
  friend class Object;
  void AttachTo(GameObject* owner);
  // Marks the component destroyed and tells the delayed calls, which keep a copy of the mark so
  // that a pass does not read the component before calling it.
  void MarkPendingDestroy();

 private:
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's transform, which the object keeps for life
  LifeState life_;
  std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
  uint32_t callbacks_ = CB_ALL;
  uint32_t pausedPasses_ = 0;
  // The methods and routines registered by name (tables defined in component.cpp).
  struct Invokables;
  struct RoutineFactories;
  std::unique_ptr<Invokables> invokables_;
  std::unique_ptr<RoutineFactories> routineFactories_;
};

// A component that can be switched on and off; a disabled behaviour gets no frame callbacks.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabled() const override { return enabled_; }
  bool isActiveAndEnabled() const { return IsLive(); }

 private:
  bool enabled_ = true;
};

// A behaviour with the game's own logic (the base of the game's script components).
class MonoBehaviour : public Behaviour {
 public:
  MonoBehaviour() = default;
  MonoBehaviour(const MonoBehaviour&) = default;
};

}  // namespace fp

#include "engine/object/game_object.h"

namespace fp {
template <class T>
constexpr uint32_t Component::CallbacksOf() {
  uint32_t mask = 0;
  auto unless = [&mask](bool inherited, uint32_t bit) {
    if (!inherited) mask |= bit;
  };
  unless(requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }, CB_FIXED_UPDATE);
  unless(requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }, CB_UPDATE);
  unless(requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }, CB_LATE_UPDATE);
  unless(requires { requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>; }, CB_ON_GUI);
  using OnCollision = void (Component::*)(const Collision&);
  unless(requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>; }, CB_COLLISION_ENTER);
  unless(requires { requires std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>; }, CB_COLLISION_STAY);
  unless(requires { requires std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>; }, CB_COLLISION_EXIT);
  using OnTrigger = void (Component::*)(Collider*);
  unless(requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>; }, CB_TRIGGER_ENTER);
  unless(requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; }, CB_TRIGGER_STAY);
  unless(requires { requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>; }, CB_TRIGGER_EXIT);
  // Bits no callback uses yet stay set, so that a later callback counts as overridden.
  return mask | ~(2 * static_cast<uint32_t>(CB_TRIGGER_EXIT) - 1);
}

template <class T> T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
}  // namespace fp
