#pragma once
// The neighbour editor's records: an arrow on the top-down picture (from a capture point's button
// to a point, laid out as a rectangle whose head is at the end point) and a link between two
// capture points with its flags, owning its arrow. Points are in picture coordinates with the
// origin at the picture's centre.
#include <memory>

#include "engine/math/vector2.h"

namespace fp {

class MeoCapturePoint;

struct LinkArrow {
  MeoCapturePoint* capturePoint = nullptr;  // the start
  Vector2 startPoint;
  // The arrow rectangle: its local position is the end point; its width spans to the start; its
  // rotation (degrees about the view axis) turns it from +x onto the start-to-end direction.
  Vector2 rectPosition;
  float rectWidth = 0.0f;
  float rectRotation = 0.0f;
  bool preview = false;   // a preview is neither interactable nor in the way of clicks
  bool isOn = false;      // the arrow's toggle (selected)
  bool oneWaySprite = false;
  bool destroyed = false;

  LinkArrow(MeoCapturePoint* start, Vector2 buttonPosition) : capturePoint(start), startPoint(buttonPosition) { SetEndPoint(buttonPosition); }
  Vector2 GetStartPoint() const { return startPoint; }
  Vector2 GetEndPoint() const { return rectPosition; }
  void SetStartPoint(Vector2 p) {
    startPoint = p;
    SetEndPoint(GetEndPoint());
  }
  void SetEndPoint(Vector2 p);
  void RenderAsPreview(bool asPreview) { preview = asPreview; }
  void Destroy() { destroyed = true; }
};

struct NeighbourLink {
  std::shared_ptr<LinkArrow> link;
  MeoCapturePoint* from = nullptr;
  MeoCapturePoint* to = nullptr;
  bool byLand = true, byWater = true, oneWay = false;

  // Swaps the ends; the arrow turns round and starts at the new `from`.
  void Reverse();
  bool IsSelected() const { return link && link->isOn; }
};

}  // namespace fp
