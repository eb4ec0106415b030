#pragma once
// The component that marks a script attached to a game object. No script host drives it, so it
// runs no callbacks; it is found and removed with its object (DestroyAll).
#include "engine/object/component.h"

namespace fp {

class ScriptedBehaviour : public MonoBehaviour {
 public:
  // Destroys every scripted behaviour on the object and under it (a culled weapon copy drops them).
  static void DestroyAll(GameObject* sceneObject);
};

}  // namespace fp
