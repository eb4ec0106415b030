/*
 * Resolves a hit object to its activator by searching upwards; a null hit gives null.
 */
#include "core/kick_activator.h"

namespace fp::LevelSystem {

KickActivator* KickActivator::Find(GameObject* hit) { return hit ? hit->GetComponentInParent<KickActivator>() : nullptr; }

}  // namespace fp::LevelSystem
