#pragma once
// Registers the soldiers' component types (the actor, its ragdoll, hit zones, ladders and the two
// controllers) with their reflected fields, so templates and maps make them by name.

namespace fp {

void RegisterActorComponents();

}  // namespace fp
