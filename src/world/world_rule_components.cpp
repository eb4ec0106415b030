// The level-rule, lighting, water, physics, transform and procedural components, registered by name so that
// map and template documents can use them.
#include "engine/object/component_registry.h"
#include "world/building.h"
#include "world/change_emission_at_night.h"
#include "world/death_collider.h"
#include "world/distance_field.h"
#include "world/level_bounds.h"
#include "world/level_color_grading.h"
#include "world/level_data_components.h"
#include "world/lighting_components.h"
#include "world/physics_components.h"
#include "world/terrain_normalmap_generator.h"
#include "world/transform_components.h"
#include "world/water/water_effects.h"
#include "world/water_level.h"
#include "world/wind_direction.h"
#include "world/world_components.h"

namespace fp {

void RegisterWorldRuleComponents() {
  ComponentRegistry::Register<WaterVolume>("WaterVolume");
  ComponentRegistry::Register<WaterRipples>("WaterRipples");
  ComponentRegistry::Register<PolyWater>("PolyWater");
  ComponentRegistry::Register<UnderwaterCamera>("UnderwaterCamera");
  ComponentRegistry::Register<DeactivateUnderwater>("DeactivateUnderwater");
  ComponentRegistry::Register<SplashMove>("SplashMove");
  ComponentRegistry::Register<SplashSpawnProps>("SplashSpawnProps");
  ComponentRegistry::Register<LevelBounds>("LevelBounds");
  ComponentRegistry::Register<DistanceField>("DistanceField");
  ComponentRegistry::Register<DeathCollider>("DeathCollider");
  ComponentRegistry::Register<RaycastToGround>("RaycastToGround");
  ComponentRegistry::Register<Rotate>("Rotate");
  ComponentRegistry::Register<SineHover>("SineHover");
  ComponentRegistry::Register<ConstantForce>("ConstantForce");
  ComponentRegistry::Register<ForceHeight>("ForceHeight");
  ComponentRegistry::Register<GeometryTrack>("GeometryTrack");
  ComponentRegistry::Register<IndependentRotation>("IndependentRotation");
  ComponentRegistry::Register<InheritDeltaPosition>("InheritDeltaPosition");
  ComponentRegistry::Register<InheritDeltaRotation>("InheritDeltaRotation");
  ComponentRegistry::Register<CopyHeirarchy>("CopyHeirarchy");
  ComponentRegistry::Register<CopyRotation>("CopyRotation");
  ComponentRegistry::Register<MoveToAndSetParent>("MoveToAndSetParent");
  ComponentRegistry::Register<MoveToLayer>("MoveToLayer");
  ComponentRegistry::Register<KeepScale>("KeepScale");
  ComponentRegistry::Register<SpinWhenBurning>("SpinWhenBurning");
  ComponentRegistry::Register<Lifetime>("Lifetime");
  ComponentRegistry::Register<ProceduralCity::Building>("Building");
  ComponentRegistry::Register<TerrainNormalmapGenerator>("TerrainNormalmapGenerator");
  ComponentRegistry::Register<TerrainNormalMapGenerator>("TerrainNormalMapGenerator");
  ComponentRegistry::Register<TerrainTexturer>("TerrainTexturer");
  ComponentRegistry::Register<Paver>("Paver");
  ComponentRegistry::Register<CellBlock>("CellBlock");
  ComponentRegistry::Register<LevelColorGrading>("LevelColorGrading");
  ComponentRegistry::Register<ChangeEmissionAtNight>("ChangeEmissionAtNight");
  ComponentRegistry::Register<ParticlesAmbientColor>("ParticlesAmbientColor");
  ComponentRegistry::Register<FPLightIntensity>("FPLightIntensity");
  ComponentRegistry::Register<LightFlicker>("LightFlicker");
  ComponentRegistry::Register<EmissionBlink>("EmissionBlink");
  ComponentRegistry::Register<WindDirection>("WindDirection");
}

}  // namespace fp
