/*
 * Registers the world's component types with ComponentRegistry, each as a pair of C++ type and
 * text name, in one function. The text is the link between a name and its class, so it has to stay
 * in step with whatever refers to the component by that name. The function keeps no state of its
 * own and ends by handing over to a second registration function for the rule components.
 */
#include "world/world_components.h"

#include "core/activator.h"
#include "core/kick_activator.h"
#include "engine/object/component_registry.h"
#include "world/audio_volume.h"
#include "world/auto_destroy.h"
#include "world/blood_particle.h"
#include "world/cycle_blend_shapes.h"
#include "world/floating_rigidbody.h"
#include "world/footprints.h"
#include "world/force_particle_seed.h"
#include "world/force_render_queue.h"
#include "world/heightfield_terrain.h"
#include "world/material_color_changer.h"
#include "world/material_target.h"
#include "world/play_audio_after_delay.h"
#include "world/primitive_model.h"
#include "world/random_particle_seed.h"
#include "world/reflection_prober.h"
#include "world/repeat_audio.h"
#include "world/rigidbody_failsafe.h"
#include "world/set_shared_material_default_renderqueue.h"
#include "world/sound_bank.h"
#include "world/particle_color_effect.h"
#include "world/speed_limit_zone.h"
#include "world/speed_sound.h"
#include "world/time_of_day.h"
#include "world/uv_vehicle_track_scroll.h"
#include "world/vertex_red_to_alpha.h"
#include "world/water_level.h"

namespace fp {

// A type can be found by its name only once this has run, so it belongs before any such lookup.
void RegisterWorldComponents() {
  ComponentRegistry::Register<PrimitiveModel>("PrimitiveModel");
  ComponentRegistry::Register<HeightfieldTerrain>("HeightfieldTerrain");
  ComponentRegistry::Register<SpeedLimitZone>("SpeedLimitZone");
  // The name leaves out the LevelSystem qualifier, here and on the next line; elsewhere in the
  // list the text equals the class name.
  ComponentRegistry::Register<LevelSystem::Activator>("Activator");
  ComponentRegistry::Register<LevelSystem::KickActivator>("KickActivator");
  ComponentRegistry::Register<AudioVolume>("AudioVolume");
  ComponentRegistry::Register<RepeatAudio>("RepeatAudio");
  ComponentRegistry::Register<PlayAudioAfterDelay>("PlayAudioAfterDelay");
  ComponentRegistry::Register<SpeedSound>("SpeedSound");
  // UvOffset and UvAutoScroll, like SpecialEffect below, have no include of their own name above;
  // their declarations arrive through the other headers.
  ComponentRegistry::Register<UvOffset>("UvOffset");
  ComponentRegistry::Register<UvAutoScroll>("UvAutoScroll");
  ComponentRegistry::Register<UvVehicleTrackScroll>("UvVehicleTrackScroll");
  ComponentRegistry::Register<BloodParticle>("BloodParticle");
  ComponentRegistry::Register<Footprints>("Footprints");
  ComponentRegistry::Register<SpecialEffect>("SpecialEffect");
  ComponentRegistry::Register<MaterialColorChanger>("MaterialColorChanger");
  ComponentRegistry::Register<ForceRenderQueue>("ForceRenderQueue");
  ComponentRegistry::Register<SetSharedMaterialDefaultRenderqueue>("SetSharedMaterialDefaultRenderqueue");
  ComponentRegistry::Register<RandomParticleSeed>("RandomParticleSeed");
  ComponentRegistry::Register<ForceParticleSeed>("ForceParticleSeed");
  ComponentRegistry::Register<CycleBlendShapes>("CycleBlendShapes");
  ComponentRegistry::Register<VertexRedToAlpha>("VertexRedToAlpha");
  ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
  ComponentRegistry::Register<FloatingRigidbody>("FloatingRigidbody");
  ComponentRegistry::Register<ReflectionProber>("ReflectionProber");
  ComponentRegistry::Register<RigidbodyFailsafe>("RigidbodyFailsafe");
  ComponentRegistry::Register<SoundBank>("SoundBank");
  ComponentRegistry::Register<TimeOfDay>("TimeOfDay");
  // This registers the type only. The static water queries still need an object carrying it, and
  // without an instance they report no water.
  ComponentRegistry::Register<WaterLevel>("WaterLevel");
  RegisterWorldRuleComponents();
}

}  // namespace fp
