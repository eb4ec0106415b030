#pragma once
// A component base that gives class T one static instance, created on demand and kept across
// scene loads (the advert managers and the daily-task manager derive from it). The run's reset
// forgets the instance.
#include "core/type_name.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/scene.h"

namespace fp {

template <class T>
class SingletonBehavior : public MonoBehaviour {
 public:
  static T* Instance() { return GetInstance(); }

  // The live instance; when there is none, a new object named after T is made with a T on it.
  static T* GetInstance() {
    if (!_instance) {
      GameObject* go = GameObject::Create(SimpleTypeName<T>());
      T* created = go->AddComponent<T>();
      // The creation hook normally registers it; keep it even when T's hook did not call the base.
      if (created && !_instance) _instance = created;
    }
    return _instance.get();
  }

  // Creation hook: the first T becomes the instance; every one survives scene loads.
  void Awake() override {
    (void)resetAdded_;
    if (!_instance) _instance = Ref<T>(static_cast<T*>(this));
    if (gameObject()) SceneManager::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
  }

  // Destroyed objects read as null here, so a dead instance is replaced by the next query.
  static inline Ref<T> _instance;

 private:
  static inline const bool resetAdded_ = RunReset::Add("singleton instance", [] { _instance.reset(); });
};

}  // namespace fp
