#pragma once
// Small shared pieces of the map editor: the physics layers it reserves (Layers) and operations
// on scene objects (Utils): bounds, children, layers and static flags of whole hierarchies,
// copying a template with only some component types kept, cloning component values without
// instancing, and the hexadecimal text of colours. DestroyInGame removes template parts that only
// serve the editor; MinimapCameraExtensions frame the minimap camera.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class Camera;
class CapturePoint;
class MapEditorTerrain;
class GameObject;
class MinimapCamera;
class Transform;

struct Layers {
  static constexpr int SELECTABLE = 26, GIZMO_PART = 27, TERRAIN = 28, PREVIEW = 29;
  static int GetSelectableLayer() { return SELECTABLE; }
  static int GetGizmoPartLayer() { return GIZMO_PART; }
  static int GetTerrainLayer() { return TERRAIN; }
  static int GetPreviewLayer() { return PREVIEW; }
  static int GetSelectableLayerMask() { return GetMask(SELECTABLE); }
  static int GetGizmoPartLayerMask() { return GetMask(GIZMO_PART); }
  static int GetTerrainLayerMask() { return GetMask(TERRAIN); }
  static int GetPreviewLayerMask() { return GetMask(PREVIEW); }
  // 1 << n for n in 0..30; any other n raises "Invalid layer number: " + n.
  static int GetMask(int n);
};

// Whether a component is an instance of some type (a kept or copied type of the operations below).
using ComponentTest = std::function<bool(const Component&)>;
template <class T>
ComponentTest IsA() {
  return [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
}

struct Utils {
  // The bounds of every renderer of the hierarchy; a zero box at the object's position without.
  static Bounds GetBounds(const GameObject& go);
  // The height, in the object's local space, of the lowest point of GetBounds.
  static float GetBottomOffset(const GameObject& go);
  static std::vector<Transform*> GetChildren(const GameObject& go);
  // Every descendant, depth first, each child before its own children; the object excluded.
  static std::vector<Transform*> GetAllChildren(const GameObject& go);
  static void SetChildrenActive(GameObject& go, bool active);
  static void DestroyChildren(GameObject& go);  // at the end of the frame
  static void MoveToLayer(GameObject& go, int layer);
  static void SetStatic(GameObject& go, bool isStatic);
  static void CopyLocalTransform(const Transform& from, Transform& to);
  // A copy of the template under `parent` that keeps only components of the kept types (the
  // transforms always), its staircases built first; with `prune`, children left with nothing
  // but their transform are removed. Nothing of the copy wakes before it is done.
  static GameObject* Instantiate(const GameObject& original, Transform* parent, const std::vector<ComponentTest>& kept, bool prune);
  // A new hierarchy with the source's names, local transforms and copies of the components of
  // the given types, without instancing the source. The excluded properties (a mesh filter's
  // mesh, a renderer's materials, a particle system's random seed) are not copied.
  static GameObject* CloneSceneObject(const GameObject& source, Transform* parent, const std::vector<ComponentTest>& types);
  // "#RRGGBBAA", each component x 255 to the nearest integer (halves to even), upper-case hex.
  static std::string ColorToHex(const Color& c);
  // "#rgb", "#rrggbb" or "#rrggbbaa" (blanks and '#' trimmed); any other length is opaque white,
  // a pair that does not read is logged and left at 255.
  static Color HexToColor(std::string_view text);
};

// Removes its object when it starts outside the map editor.
class DestroyInGame : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Start() override;
};

struct MinimapCameraExtensions {
  // The camera's vertical field of view: 2 x atan2(terrain width / 2, the minimap object's height).
  static void ResizeToIncludeAllTerrain(MinimapCamera& minimap, float terrainWidth);
  // Frames the points on the camera's far plane: moves the camera over their centre (height
  // kept) and opens the field of view to the larger of their extents. Nothing without a point
  // that meets the plane.
  static void ShowAllPoints(MinimapCamera& minimap, const std::vector<Vector3>& points);
  // Frames the terrain's four corners (at the terrain's height), when a terrain is given, and the
  // positions of the given capture points (ShowAllPoints).
  static void AdjustZoomAndPosition(MinimapCamera& minimap, const MapEditorTerrain* terrain,
                                    const std::vector<CapturePoint*>* capturePoints);
};

}  // namespace fp
