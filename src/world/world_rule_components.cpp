// The level-rule, lighting, water, physics, transform and procedural components, registered by name so that
// map and template documents can use them.
#include "engine/object/component_registry.h"
#include "world/building.h"
#include "world/cell_block.h"
#include "world/change_emission_at_night.h"
#include "world/constant_force.h"
#include "world/copy_heirarchy.h"
#include "world/copy_rotation.h"
#include "world/death_collider.h"
#include "world/distance_field.h"
#include "world/emission_blink.h"
#include "world/force_height.h"
#include "world/fp_light_intensity.h"
#include "world/geometry_track.h"
#include "world/independent_rotation.h"
#include "world/inherit_delta_position.h"
#include "world/inherit_delta_rotation.h"
#include "world/keep_scale.h"
#include "world/level_bounds.h"
#include "world/level_color_grading.h"
#include "world/lifetime.h"
#include "world/light_flicker.h"
#include "world/move_to_and_set_parent.h"
#include "world/move_to_layer.h"
#include "world/particles_ambient_color.h"
#include "world/paver.h"
#include "world/raycast_to_ground.h"
#include "world/rotate.h"
#include "world/sine_hover.h"
#include "world/spin_when_burning.h"
#include "world/terrain_normal_map_generator.h"
#include "world/terrain_normalmap_generator.h"
#include "world/terrain_texturer.h"
#include "world/water/deactivate_underwater.h"
#include "world/water/poly_water.h"
#include "world/water/splash_move.h"
#include "world/water/splash_spawn_props.h"
#include "world/water/underwater_camera.h"
#include "world/water/water_ripples.h"
#include "world/water_volume.h"
#include "world/wind_direction.h"
#include "world/world_components.h"

namespace fp {

// Binds component types to the string names that level data uses for them, one Register call per
// type. The strings are a contract with the data: a class can be renamed in C++ without touching
// documents as long as its string stays the same, while changing a string breaks the documents
// that use it. The function returns nothing and keeps no state of its own; what it adds goes into
// ComponentRegistry. RegisterWorldComponents calls it, so callers of that function need no second
// call here.
void RegisterWorldRuleComponents() {
  ComponentRegistry::Register<WaterVolume>("WaterVolume");
  ComponentRegistry::Register<WaterRipples>("WaterRipples");
  ComponentRegistry::Register<PolyWater>("PolyWater");
  ComponentRegistry::Register<UnderwaterCamera>("UnderwaterCamera");
  ComponentRegistry::Register<DeactivateUnderwater>("DeactivateUnderwater");
  ComponentRegistry::Register<SplashMove>("SplashMove");
  ComponentRegistry::Register<SplashSpawnProps>("SplashSpawnProps");
  // The template argument picks the C++ type and the string picks the name seen by documents.
  // Nothing ties the two together at compile time, so a new line needs its string checked by eye
  // against the data.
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
  // The type lives in the nested ProceduralCity namespace but is registered under the bare name,
  // so documents write "Building" with no namespace prefix.
  ComponentRegistry::Register<ProceduralCity::Building>("Building");
  // This name and the next differ only in the case of one letter, "map" against "Map", and stand
  // for two separate classes from two separate headers. Merging the lines or changing the case of
  // either string would leave one of the two classes without its name.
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
