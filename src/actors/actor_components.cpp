/*
 * Ties the actor classes to text names in the component registry. One call makes all twelve
 * entries; no component is created here and no state is kept in this code.
 */
#include "actors/actor_components.h"

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_holding.h"
#include "actors/actor_ik.h"
#include "actors/actor_manager.h"
#include "actors/change_skinned_bone_heirarchy.h"
#include "actors/footstep_audio.h"
#include "actors/force_ik.h"
#include "actors/hitbox.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "engine/object/component_registry.h"
#include "frontend/actor_info.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"

namespace fp {

void RegisterActorComponents() {
  // The string is a key separate from the C++ identifier: renaming a class leaves its entry as it
  // was, while editing the string changes the name that data must use to refer to the type.
  ComponentRegistry::Register<Actor>("Actor");
  ComponentRegistry::Register<ActorManager>("ActorManager");
  ComponentRegistry::Register<ActiveRaggy>("ActiveRaggy");
  ComponentRegistry::Register<ActorIk>("ActorIk");
  ComponentRegistry::Register<ForceIk>("ForceIk");
  ComponentRegistry::Register<ActorHolding>("ActorHolding");
  ComponentRegistry::Register<FootstepAudio>("FootstepAudio");
  ComponentRegistry::Register<ChangeSkinnedBoneHeirarchy>("ChangeSkinnedBoneHeirarchy");
  ComponentRegistry::Register<Hitbox>("Hitbox");
  ComponentRegistry::Register<Ladder>("Ladder");
  ComponentRegistry::Register<AiActorController>("AiActorController");
  ComponentRegistry::Register<FpsActorController>("FpsActorController");
}

}  // namespace fp
