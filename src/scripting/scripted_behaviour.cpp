#include "scripting/scripted_behaviour.h"

namespace fp {

void ScriptedBehaviour::DestroyAll(GameObject* sceneObject) {
  if (!sceneObject) return;
  for (ScriptedBehaviour* behaviour : sceneObject->GetComponentsInChildren<ScriptedBehaviour>(true))
    Object::Destroy(behaviour);
}

}  // namespace fp
