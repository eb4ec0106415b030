#pragma once
// Draws a circle, an arc or a filled disc (or sector) in the object's x-z plane: as a line in
// local space, or as a fan mesh when filled. Rebuilt on enabling and whenever a setting changed.
#include <cstddef>
#include <memory>
#include <vector>

#include "editor/i_allow_in_prefab_renderer.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class LineRenderer;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;

class CircleRenderer : public MonoBehaviour, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("pointsPerRevolution", pointsPerRevolution);
    v("radius", radius);
    v("sliceAngle", sliceAngle);
    v("isFilled", isFilled);
    v("color", color);
  }

  int pointsPerRevolution = 64;
  float radius = 1.0f;
  float sliceAngle = 360.0f;  // degrees; negative runs the other way
  bool isFilled = false;
  Color color = Color::white();
  std::shared_ptr<Material> material;

  void Awake() override;
  void OnEnable() override { Rebuild(); }
  void Update() override;
  void Rebuild();

  // The points of the circle for these settings (the last point of a full circle lies on its
  // first), and whether the line closes on itself.
  static std::vector<Vector3> Points(int pointsPerRevolution, float radius, float sliceAngle);
  static bool IsFullCircle(float sliceAngle);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int buildCount() const { return buildCount_; }
  LineRenderer* lineRenderer() const;
  MeshRenderer* meshRenderer() const;

 private:
  size_t SettingsHash() const;

  size_t builtHash_ = 0;
  bool built_ = false;
  int buildCount_ = 0;
  std::shared_ptr<Mesh> mesh_;
  std::vector<int> triangles_;
  std::vector<Vector3> vertices_;
  std::shared_ptr<Material> materialCopy_;
  Ref<MeshFilter> meshFilter_;
  Ref<LineRenderer> lineRenderer_;
  Ref<MeshRenderer> meshRenderer_;
};

}  // namespace fp
