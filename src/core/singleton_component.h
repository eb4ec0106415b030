#pragma once
// A component base that gives class T one static instance that lives and dies with its object.
// A second T made while the first lives destroys its own whole object during its creation.
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

template <class T>
class SingletonComponent : public MonoBehaviour {
 public:
  // The registered instance, or null; never creates one.
  static T* Instance() { return instance.get(); }

  // Creation hook. A deriving class that overrides it calls the base first and returns at once
  // when Instance() is not this object: a duplicate's object no longer exists after the call.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (instance && instance.get() != self) {
      Object::DestroyImmediate(gameObject());
      return;
    }
    instance = Ref<T>(self);
  }

  // Destruction hook: forgets the instance when it is this one.
  void OnDestroy() override {
    if (instance.get() == static_cast<T*>(this)) instance.reset();
  }

  static inline Ref<T> instance;
};

}  // namespace fp
