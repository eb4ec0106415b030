/*
 * Enters the render library's component types in ComponentRegistry, pairing each class with a
 * string name, all in one call that has to be made explicitly.
 */
#include "engine/render/render_components.h"

#include "engine/object/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"
#include "engine/render/text_mesh.h"

namespace fp {

// The name is passed apart from the type, so renaming a class does not change its registered name.
// A type added here needs its header included above.
void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<MeshFilter>("MeshFilter");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
  ComponentRegistry::Register<TextMesh>("TextMesh");
  ComponentRegistry::Register<Terrain>("Terrain");
  ComponentRegistry::Register<ReflectionProbe>("ReflectionProbe");
}

}  // namespace fp
