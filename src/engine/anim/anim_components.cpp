/*
 * Registers the two animation component types under the names used to create them.
 */
#include "engine/anim/anim_components.h"

#include "engine/object/component_registry.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"

namespace fp {

void RegisterAnimComponents() {
  ComponentRegistry::Register<Animation>("Animation");
  ComponentRegistry::Register<Animator>("Animator");
}

}  // namespace fp
