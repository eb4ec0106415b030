#pragma once
// Components and helpers that carry settings for level-building tools (road paving, terrain
// texturing, cell blocks) without behaviour of their own, the integer grid coordinate of cell
// layouts, and the asset-archive path functions.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Mesh;

class TerrainTexturer : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("cliffTextureFalloff", cliffTextureFalloff);
    v("oceanFloor", oceanFloor);
    v("oceanFloorHeight", oceanFloorHeight);
    v("oceanFloorSmear", oceanFloorSmear);
    v("patchy", patchy);
    v("patchiness", patchiness);
    v("patchinessFrequency", patchinessFrequency);
    v("detailAmount", detailAmount);
    v("rubbleAmount", rubbleAmount);
    v("otherDetailChance", otherDetailChance);
  }

  AnimationCurve cliffTextureFalloff;
  bool oceanFloor = false;
  float oceanFloorHeight = 5.0f;
  float oceanFloorSmear = 3.0f;
  bool patchy = false;
  AnimationCurve patchiness;
  float patchinessFrequency = 10.0f;
  int detailAmount = 4;
  float rubbleAmount = 0.1f;
  float otherDetailChance = 0.1f;
};

// A road of the paver: its segments run from `position` to `forwardPosition`, `width` metres wide.
struct PaverRoad {
  struct Segment {
    Vector3 position;
    Vector3 forwardPosition;
    template <class V>
    void Reflect(V& v) {
      v("position", position);
      v("forwardPosition", forwardPosition);
    }
  };
  std::vector<Segment> segments;
  float width = 6.0f;
  template <class V>
  void Reflect(V& v) {
    v("segments", segments);
    v("width", width);
  }
};

// The level's roads. When it wakes on an object with a mesh filter it lays them as one mesh there:
// each segment a flat strip `width` wide between its two points, with a verge of VERGE metres on
// either side whose outer vertices' red is 0 (the pavement's vertices are white), and gives the
// renderer a material of `color`.
class Paver : public MonoBehaviour {
 public:
  static constexpr float VERGE = 0.5f;
  template <class V>
  void Reflect(V& v) {
    v("roads", roads);
    v("color", color);
  }
  void Awake() override;
  // The mesh of the roads, in the space of `toLocal` (world to the mesh's object).
  static std::shared_ptr<Mesh> Lay(const std::vector<PaverRoad>& roads, const Matrix4x4& toLocal);

  std::vector<PaverRoad> roads;
  Color color{0.3f, 0.3f, 0.3f, 1.0f};
};

class CellBlock : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
};

namespace CellBlockUtils {

// An integer grid coordinate. From a vector, and when scaled, each component is rounded to the
// nearest integer, halves to the even one.
struct Coordinate {
  int x = 0, y = 0, z = 0;

  static const Coordinate Zero;

  constexpr Coordinate() = default;
  constexpr Coordinate(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  explicit Coordinate(const Vector3& v);

  fp::Vector3 Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

  Coordinate operator+(const Coordinate& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Coordinate operator-(const Coordinate& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Coordinate operator*(float f) const;
  bool operator==(const Coordinate& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Coordinate& o) const { return !(*this == o); }
  int GetHashCode() const { return x ^ y ^ z; }

  static int ManhattanDistance(const Coordinate& a, const Coordinate& b);
  static float Distance(const Coordinate& a, const Coordinate& b);
};

}  // namespace CellBlockUtils

namespace ABFw::PathTools {

inline constexpr const char* AB_RESOURCES = "AB_Resources";
// The application's data folder.
std::string GetABResourcesPath();
std::string GetPlatformName();
// The persistent data folder + "/" + the platform name.
std::string GetABOutPath();
std::string GetWWWAssetBundlePath();

}  // namespace ABFw::PathTools

}  // namespace fp

template <>
struct std::hash<fp::CellBlockUtils::Coordinate> {
  size_t operator()(const fp::CellBlockUtils::Coordinate& c) const noexcept { return static_cast<size_t>(c.GetHashCode()); }
};
