#pragma once
// The component that runs a script's callbacks on a game object.
#include "engine/object/component.h"

namespace fp {

class ScriptedBehaviour : public MonoBehaviour {
 public:
  // Destroys every scripted behaviour on the object and under it (a culled weapon copy drops them).
  static void DestroyAll(GameObject* sceneObject);
};

}  // namespace fp
