#pragma once
// A component base that gives class T one static instance that lives and dies with its object.
// Under the default rule (FirstWins) a second T made while the first lives destroys its own whole
// object during its creation. Under LastWins the newest T becomes the instance and the older one
// stays alive and untouched: the scene-wide managers use it, because a new scene's manager can be
// created while the old scene's one still waits for its deferred destroy. Under FirstKept the
// first T stays the instance and a later one lives on beside it, unregistered. Under FirstStays
// the first T stays the instance and a later T removes itself (the component alone, at the end of
// the frame): the touch controls use it. Under FirstStarted the instance is set when a T starts,
// not when it is created: the first to start stays, and a later T removes its whole object (at
// the end of the frame) when it starts; the menu's music players use it, so a player that never
// starts is never the instance. Under FirstWinsDeferred the first T stays the instance and a later
// T is switched off and its whole object destroyed at the end of the frame (it may still be under
// construction): the run-wide profile and task managers use it.
// Base is the component class T would otherwise derive from (MonoBehaviour unless T is, say, an
// actor controller); its Awake and OnDestroy still run. The instance is forgotten by the run's
// reset too.
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/run_reset.h"

namespace fp {

enum class SingletonRule { FirstWins, LastWins, FirstKept, FirstStays, FirstStarted, FirstWinsDeferred };

template <class T, SingletonRule Rule = SingletonRule::FirstWins, class Base = MonoBehaviour>
class SingletonComponent : public Base {
 public:
  // The registered instance, or null; never creates one.
  static T* Instance() { return instance.get(); }

  // Creation hook. A deriving class that overrides it calls the base first; under FirstWins it
  // returns at once when Instance() is not this object: a duplicate's object no longer exists.
  // Under FirstStays and FirstWinsDeferred it returns when Instance() is not this one: the
  // duplicate is going.
  void Awake() override {
    (void)resetAdded_;
    T* self = static_cast<T*>(this);
    if (Rule == SingletonRule::FirstWins && instance && instance.get() != self) {
      Object::DestroyImmediate(this->gameObject());
      return;
    }
    if (Rule == SingletonRule::FirstStays && instance && instance.get() != self) {
      Object::Destroy(this);
      return;
    }
    if (Rule == SingletonRule::FirstWinsDeferred && instance && instance.get() != self) {
      this->SetEnabled(false);
      Object::Destroy(this->gameObject());
      return;
    }
    if (Rule != SingletonRule::FirstStarted && !(Rule == SingletonRule::FirstKept && instance)) instance = Ref<T>(self);
    Base::Awake();
  }

  // Start hook; only FirstStarted registers here. A deriving class that overrides it calls the
  // base first and returns at once when Instance() is not this object: the duplicate is going.
  void Start() override {
    if (Rule == SingletonRule::FirstStarted) {
      T* self = static_cast<T*>(this);
      if (instance && instance.get() != self) {
        Object::Destroy(this->gameObject());
        return;
      }
      instance = Ref<T>(self);
    }
    Base::Start();
  }

  // Destruction hook: forgets the instance when it is this one.
  void OnDestroy() override {
    if (instance.get() == static_cast<T*>(this)) instance.reset();
    Base::OnDestroy();
  }

  static inline Ref<T> instance;

 private:
  static inline const bool resetAdded_ = RunReset::Add("singleton instance", [] { instance.reset(); });
};

}  // namespace fp
