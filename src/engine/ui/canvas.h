#pragma once
// Canvas: the root of a UI. It owns the draw order of the graphics below it, sizes itself to the
// screen (screen-space modes) and builds the draw list a renderer draws. CanvasScaler sets its
// scale factor; GraphicRaycaster lets the event system hit its graphics.
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/draw_list.h"

namespace fp {

class Graphic;
class RectTransform;
struct RaycastResult;

class Canvas : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
    v("sortingLayerID", sortingLayerID);
    v("sortingLayerName", sortingLayerName);
    v("targetDisplay", targetDisplay);
    v("pixelPerfect", pixelPerfect);
    v("overridePixelPerfect", overridePixelPerfect);
    v("referencePixelsPerUnit", referencePixelsPerUnit);
    v("planeDistance", planeDistance);
    v("normalizedSortingGridSize", normalizedSortingGridSize);
    ReflectProperty(v, "scaleFactor", scaleFactor_, [this](float s) { SetScaleFactor(s); });
  }
  Canvas() = default;
  Canvas(const Canvas&) = default;
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher draws on top and is hit first. Nested canvases use it only with overrideSorting.
  int sortingOrder = 0;
  bool overrideSorting = false;
  int sortingLayerID = 0;
  std::string sortingLayerName = "Default";
  int targetDisplay = 0;
  bool pixelPerfect = false;
  bool overridePixelPerfect = false;
  float referencePixelsPerUnit = 100.0f;
  float planeDistance = 100.0f;
  float normalizedSortingGridSize = 0.1f;

  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s);

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Position of this canvas among all canvases in draw order (0 first), -1 when not drawn.
  int renderOrder() const;

  // The graphics drawn by this canvas (nested canvases without overrideSorting included), in draw
  // order: hierarchy order, depth first.
  std::vector<Graphic*> GraphicsInOrder() const;

  // The screen that screen-space canvases fill; the window sets it (default 1920 x 1080).
  static void SetScreenSize(Vector2 size);
  static Vector2 screenSize();

  // Canvases that draw on their own (roots and nested ones with overrideSorting), enabled and
  // live, ordered back to front.
  static std::vector<Canvas*> SortedCanvases();
  // Applies scalers, layout groups, size fitters and anchors of every canvas.
  static void ForceUpdateCanvases();
  // The draw lists of every canvas, back to front (updates the canvases first).
  static std::vector<CanvasDrawList> BuildDrawLists();
  CanvasDrawList BuildDrawList() const;
  // Appends the graphics of this canvas hit by a screen point (any order; depth is draw order).
  void RaycastGraphics(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateRoot();
  float scaleFactor_ = 1.0f;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("referencePixelsPerUnit", referencePixelsPerUnit);
    v("screenDpi", screenDpi);
    v("defaultSpriteDPI", defaultSpriteDPI);
  }
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height, in between blends them logarithmically.
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerUnit = 100.0f;
  // Screen dots per inch for ConstantPhysicalSize (the window may set it); 96 when unknown.
  float screenDpi = 96.0f;
  float defaultSpriteDPI = 96.0f;

  // The scale factor for a screen of this size.
  float ComputeScaleFactor(Vector2 screen) const;
};

// Lets the event system hit this canvas's graphics.
class GraphicRaycaster : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("ignoreReversedGraphics", ignoreReversedGraphics);
  }
  bool ignoreReversedGraphics = true;
  // Adds the graphics of this canvas under the screen point, topmost first.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
FP_REFLECT_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
FP_REFLECT_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

}  // namespace fp
