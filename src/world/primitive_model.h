#pragma once
// A low-poly part described by data: a primitive mesh in one lit colour. When it wakes it gives
// its object's mesh filter the primitive and its renderer a material of the colour (adding the two
// components when the template has not), so templates build bodies from boxes, capsules and
// spheres without code. Parts of the same colour and glow share one material.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/mesh.h"

namespace fp {

FP_REFLECT_ENUM(PrimitiveType, Sphere, Capsule, Cylinder, Cube, Plane, Quad)

class PrimitiveModel : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("primitive", primitive);
    v("color", color);
    v("emission", emission);
  }

  void Awake() override;
  // What waking does, done to another object: the primitive in its mesh filter, the colour's
  // material in its renderer (each added when missing). A copy of a template that leaves this
  // component out (the map editor's renderings) is given its look this way.
  void ApplyTo(GameObject& target) const;

  PrimitiveType primitive = PrimitiveType::Cube;
  Color color = Color::white();
  // A glow added on top of the lit colour ("_EmissionColor"); black: none.
  Color emission = Color::black();
};

}  // namespace fp
