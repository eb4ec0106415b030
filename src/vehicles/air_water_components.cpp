/*
 * Ties the C++ classes for aircraft, boats and walkers, their working parts and their cockpit
 * instruments to string names in the shared component registry. The work is one function that
 * makes a run of template calls and keeps no state of its own. Nothing here runs by itself, so the
 * function has to be called before a component can be looked up under one of these names.
 */
#include "vehicles/air_water_components.h"

#include "engine/object/component_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "vehicles/aircraft_drag.h"
#include "vehicles/animation_driven_vehicle.h"
#include "vehicles/boat.h"
#include "vehicles/control_surface.h"
#include "vehicles/delta_rotation_indicator.h"
#include "vehicles/directional_drag_force.h"
#include "vehicles/arcade_car.h"
#include "vehicles/engine_powered_particles.h"
#include "vehicles/gear_indicator.h"
#include "vehicles/heading_guide.h"
#include "vehicles/helicopter.h"
#include "vehicles/helicopter_hud.h"
#include "vehicles/joystick.h"
#include "vehicles/plane.h"
#include "vehicles/plane_hud.h"
#include "vehicles/roll_guide.h"
#include "vehicles/pitch_roll_guide.h"
#include "vehicles/rotor.h"
#include "vehicles/splash_rotor.h"
#include "vehicles/seat.h"
#include "vehicles/speedometer.h"
#include "vehicles/water_planing.h"
#include "world/sound_bank.h"

namespace fp {

// Each call takes the class as template argument and its name as a separate string. Renaming a
// class therefore leaves the string as it was, and data that uses the old name still matches.
void RegisterAirAndWaterVehicleComponents() {
  ComponentRegistry::Register<Helicopter>("Helicopter");
  ComponentRegistry::Register<Plane>("Plane");
  ComponentRegistry::Register<Boat>("Boat");
  ComponentRegistry::Register<AnimationDrivenVehicle>("AnimationDrivenVehicle");
  // From here on come parts that sit on a vehicle, not vehicles themselves.
  ComponentRegistry::Register<Rotor>("Rotor");
  ComponentRegistry::Register<SplashRotor>("SplashRotor");
  ComponentRegistry::Register<EnginePoweredParticles>("EnginePoweredParticles");
  ComponentRegistry::Register<ControlSurface>("ControlSurface");
  ComponentRegistry::Register<AircraftDrag>("AircraftDrag");
  ComponentRegistry::Register<DirectionalDragForce>("DirectionalDragForce");
  ComponentRegistry::Register<WaterPlaning>("WaterPlaning");
  // Displays and guides for the crew, then the joystick.
  ComponentRegistry::Register<PlaneHud>("PlaneHud");
  ComponentRegistry::Register<HelicopterHud>("HelicopterHud");
  ComponentRegistry::Register<Speedometer>("Speedometer");
  ComponentRegistry::Register<GearIndicator>("GearIndicator");
  ComponentRegistry::Register<HeadingGuide>("HeadingGuide");
  ComponentRegistry::Register<RollGuide>("RollGuide");
  ComponentRegistry::Register<PitchRollGuide>("PitchRollGuide");
  ComponentRegistry::Register<DeltaRotationIndicator>("DeltaRotationIndicator");
  ComponentRegistry::Register<Joystick>("Joystick");
}

}  // namespace fp
