#pragma once
// Generated level geometry: ProceduralObject is the base of generated scene objects and puts a
// baked mesh on its object; Building extrudes a footprint polygon into walls `floors` storeys
// high, with openings (windows, doors) cut where its holes cross the walls.
// ProceduralObject stays here: it exists only as Building's base.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "world/procedural_mesh.h"

namespace fp {
class Material;
class Mesh;
}  // namespace fp

namespace fp::ProceduralCity {

class ProceduralObject : public MonoBehaviour {
 public:
  // Logs "Generate " and the object's name.
  virtual void Generate();
  // Shows the mesh on the object's mesh filter, collides with it on its mesh collider and gives
  // its renderer the materials, for each of those the object has.
  virtual void ApplyMesh(const std::shared_ptr<Mesh>& mesh, const std::vector<std::shared_ptr<Material>>& materials);
};

class Building : public ProceduralObject {
 public:
  // An opening: a box (centre, size, Euler rotation, in the building's local space); the wall
  // triangles inside it are cut away.
  struct Hole {
    Vector3 center;
    Vector3 scale = Vector3::one();
    Vector3 rotation;
    template <class V>
    void Reflect(V& v) {
      v("center", center);
      v("scale", scale);
      v("rotation", rotation);
    }
    // Whether a point (building space) lies strictly inside the box.
    bool Contains(const Vector3& p) const;
  };

  template <class V>
  void Reflect(V& v) {
    v("floorHeight", floorHeight);
    v("floors", floors);
    v("vertices", vertices);
    v("holes", holes);
    v("wallColor", wallColor);
    v("generateOnStart", generateOnStart);
  }

  void Start() override;
  void Generate() override;
  // Whether the footprint runs the other way round, so that the walls must be turned to face out.
  static bool ReversedWinding(const std::vector<Vector2>& footprint);

  float floorHeight = 2.5f;
  int floors = 3;
  // The footprint in the x-z plane, in order.
  std::vector<Vector2> vertices;
  // The walls' material; when none is handed over, a lit material of wallColor.
  std::shared_ptr<Material> wallMaterial;
  Color wallColor{0.75f, 0.72f, 0.66f, 1.0f};
  std::vector<Hole> holes;
  // A level document sets it so that the building builds itself when it starts.
  bool generateOnStart = false;
  // The mesh of the latest Generate (with its triangle lists), for inspection.
  std::shared_ptr<ProceduralMesh> lastMesh;
};

}  // namespace fp::ProceduralCity
