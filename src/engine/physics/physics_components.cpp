/*
 * Registers the rigid body, collider, character controller and joint types with the component
 * registry, each under a string spelled like its class.
 */
#include "engine/physics/physics_components.h"

#include "engine/object/component_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"

namespace fp {

// Registration happens when this is called, not during static initialisation. The compiler does
// not check that type and string agree, so a copied line with just one of them changed still
// builds.
void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<MeshCollider>("MeshCollider");
  ComponentRegistry::Register<TerrainCollider>("TerrainCollider");
  ComponentRegistry::Register<WheelCollider>("WheelCollider");
  ComponentRegistry::Register<CharacterController>("CharacterController");
  ComponentRegistry::Register<FixedJoint>("FixedJoint");
  ComponentRegistry::Register<HingeJoint>("HingeJoint");
  ComponentRegistry::Register<SpringJoint>("SpringJoint");
  ComponentRegistry::Register<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace fp
