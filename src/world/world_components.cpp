#include "world/world_components.h"

#include "engine/object/component_registry.h"
#include "world/heightfield_terrain.h"
#include "world/blood_particle.h"
#include "world/primitive_model.h"
#include "world/speed_limit_zone.h"

namespace fp {

void RegisterWorldComponents() {
  ComponentRegistry::Register<PrimitiveModel>("PrimitiveModel");
  ComponentRegistry::Register<BloodParticle>("BloodParticle");
  ComponentRegistry::Register<HeightfieldTerrain>("HeightfieldTerrain");
  ComponentRegistry::Register<SpeedLimitZone>("SpeedLimitZone");
}

}  // namespace fp
