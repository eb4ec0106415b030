#pragma once
// The carrier that takes a scene builder from the scene that asks for it into the scene loaded
// next: a component on an object named "SceneConstructorSettings" that survives exactly one
// scene load and is removed at the following one when no SceneConstructor took it.
#include <memory>
#include <string>

#include "engine/object/component.h"

namespace fp {

class ISceneConstructor;

class SceneConstructorSettings : public MonoBehaviour {
 public:
  static constexpr const char* OBJECT_NAME = "SceneConstructorSettings";

  std::shared_ptr<ISceneConstructor> sceneConstructor;
  std::string sceneToActivate;
  bool persistPending = false;

  // Marks the object to survive the coming scene load (once; a second call does nothing).
  void PersistToNextScene();
  void OnDestroy() override;

 private:
  int listener_ = -1;
};

}  // namespace fp
