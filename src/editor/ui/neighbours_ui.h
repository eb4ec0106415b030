#pragma once
// The neighbour editor, a tab of the level-details window: a top-down picture of the level with a
// button on every capture point and an arrow for every link. Clicking one capture point and then
// another draws a link; clicking an arrow selects its link, whose flags the three toggles edit and
// which the two buttons reverse or delete. The window edits a working copy and writes it back into
// the capture points whenever it is hidden (the save button writes and hides).
#include <map>
#include <memory>
#include <vector>

#include "editor/map_editor.h"
#include "editor/ui/neighbour_link_editor.h"
#include "editor/ui/window_base.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace fp {

class Camera;
class RenderTexture;

class NeighboursUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("minimapImage", minimapImage);
    v("minimapRect", minimapRect);
    v("minimapButton", minimapButton);
    v("buttonContainer", buttonContainer);
    v("toggleContainer", toggleContainer);
    v("neighbourGroup", neighbourGroup);
    v("byLandToggle", byLandToggle);
    v("byWaterToggle", byWaterToggle);
    v("oneWayToggle", oneWayToggle);
    v("reverseLinkButton", reverseLinkButton);
    v("deleteLinkButton", deleteLinkButton);
    v("capturePointButtonPrefab", capturePointButtonPrefab);
    v("saveButton", saveButton);
    v("arrowPrefab", arrowPrefab);
    v("arrowColor", arrowColor);
    v("unidirectionalArrowColor", unidirectionalArrowColor);
    v("renderCamera", renderCamera);
  }

  Ref<RawImage> minimapImage;
  // The picture's rectangle: positions are in its local coordinates, origin at its centre.
  Ref<RectTransform> minimapRect;
  // A click on the picture (not on a button or an arrow) ends a drawing.
  Ref<Button> minimapButton;
  Ref<RectTransform> buttonContainer, toggleContainer;
  Ref<ToggleGroup> neighbourGroup;
  Ref<fp::Toggle> byLandToggle, byWaterToggle, oneWayToggle;
  Ref<Button> reverseLinkButton, deleteLinkButton;
  Ref<Button> capturePointButtonPrefab;
  Ref<Button> saveButton;
  // The arrow template: a toggle whose pivot is its head (the middle of its right edge).
  Ref<fp::Toggle> arrowPrefab;
  // The arrows' tint for two-way and one-way links (and their sprites, when the scene has them).
  Color arrowColor = Color::white();
  Color unidirectionalArrowColor{1.0f, 0.8f, 0.2f, 1.0f};
  std::shared_ptr<Sprite> arrowSprite, unidirectionalArrowSprite;
  // The camera that renders the picture from above (the scene's neighbour camera), into a
  // texture of its own, so the level's minimap camera is never moved by this window.
  Ref<Camera> renderCamera;
  static constexpr int TEXTURE_SIZE = 1024;
  // Puts the camera above the middle of the points, looking straight down, wide enough for all.
  static void FrameCamera(Camera& camera, const std::vector<Vector3>& points);

  NeighbourLinkEditor& links() { return links_; }
  void SaveButtonClicked();
  void CapturePointClicked(MeoCapturePoint* point);
  void MinimapClicked();
  // Where a world position lies on the picture.
  Vector2 MinimapPoint(const Vector3& world) const;
  // The buttons made for the capture points, in their order.
  const std::map<const MeoCapturePoint*, Ref<Button>>& buttons() const { return buttons_; }
  // The scene object shown for an arrow, or null.
  GameObject* ArrowObject(const LinkArrow* arrow) const;

  void Update() override;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void InitializeOnce();
  void Populate();
  // Lays the arrows, toggles and buttons out as the working copy stands.
  void Sync();
  std::shared_ptr<RenderTexture> texture_;
  bool isInitialized_ = false;
  bool syncing_ = false;
  NeighbourLinkEditor links_;
  std::map<const MeoCapturePoint*, Ref<Button>> buttons_;
  std::map<const LinkArrow*, Ref<GameObject>> arrows_;
};

}  // namespace fp
