#pragma once
// A component base that gives class T one static instance that lives and dies with its object.
// Under the default rule (FirstWins) a second T made while the first lives destroys its own whole
// object during its creation. Under LastWins the newest T becomes the instance and the older one
// stays alive and untouched: the scene-wide managers use it, because a new scene's manager can be
// created while the old scene's one still waits for its deferred destroy. Under FirstKept the
// first T stays the instance and a later one lives on beside it, unregistered.
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

enum class SingletonRule { FirstWins, LastWins, FirstKept };

template <class T, SingletonRule Rule = SingletonRule::FirstWins>
class SingletonComponent : public MonoBehaviour {
 public:
  // The registered instance, or null; never creates one.
  static T* Instance() { return instance.get(); }

  // Creation hook. A deriving class that overrides it calls the base first; under FirstWins it
  // returns at once when Instance() is not this object: a duplicate's object no longer exists.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (Rule == SingletonRule::FirstWins && instance && instance.get() != self) {
      Object::DestroyImmediate(gameObject());
      return;
    }
    if (Rule == SingletonRule::FirstKept && instance) return;
    instance = Ref<T>(self);
  }

  // Destruction hook: forgets the instance when it is this one.
  void OnDestroy() override {
    if (instance.get() == static_cast<T*>(this)) instance.reset();
  }

  static inline Ref<T> instance;
};

}  // namespace fp
