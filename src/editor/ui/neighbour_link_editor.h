#pragma once
// The neighbour editor's working copy of the capture points' neighbour graph and its drawing
// state: links are drawn by clicking one capture point and then another (each completed link
// continues from the point just reached), selected by their arrows, edited by three flag toggles
// and two buttons, and written back into the capture points in one go.
//
// Records towards a capture point that is deleted (and may come back by undo) are not shown but
// are kept and written back unchanged, and a pair stored in both directions stays two links, so
// opening and closing the editor never loses a stored link.
#include <functional>
#include <memory>
#include <vector>

#include "editor/meo_capture_point.h"
#include "editor/ui/neighbour_link.h"

namespace fp {

class NeighbourLinkEditor {
 public:
  // Where a capture point's button sits on the picture.
  using MinimapPoint = std::function<Vector2(const MeoCapturePoint*)>;

  // No pending arrow, no selected link, no links, the controls off.
  void Reset();
  // Builds the working copy from the given capture points' records (in order), placing buttons
  // and arrows with `minimapPoint`.
  void Populate(const std::vector<MeoCapturePoint*>& capturePoints, MinimapPoint minimapPoint);

  // A click on a capture point's button: starts, completes-and-continues or restarts a drawing.
  void CapturePointClicked(MeoCapturePoint* point);
  // A click on the picture: drops the pending arrow.
  void MinimapClicked();
  // The cursor, in picture coordinates: the pending arrow's end follows it.
  void CursorMoved(Vector2 cursor);
  // A click on an arrow turns its toggle on: its link becomes the selected one.
  void ArrowClicked(const LinkArrow* arrow);

  void SelectLink(NeighbourLink* link);
  void ReverseButtonClicked();
  void DeleteButtonClicked();
  // The user's change of a flag toggle: the selected link takes the three toggles' states.
  void SetToggles(bool byLand, bool byWater, bool oneWay);
  // Every capture point to be saved gets exactly the working copy's records (each link on its
  // `from` point), plus the kept records towards deleted capture points.
  void WriteLinks() const;

  const std::vector<std::shared_ptr<NeighbourLink>>& links() const { return links_; }
  NeighbourLink* selectedLink() const { return selectedLink_; }
  const std::shared_ptr<LinkArrow>& pendingArrow() const { return pendingArrow_; }
  // Every arrow on the picture: the links' and the pending one.
  std::vector<std::shared_ptr<LinkArrow>> arrows() const;
  const std::vector<MeoCapturePoint*>& capturePoints() const { return capturePoints_; }
  Vector2 ButtonPosition(const MeoCapturePoint* point) const { return minimapPoint_ ? minimapPoint_(point) : Vector2(); }

  // The three flag toggles and the reverse and delete buttons: interactable exactly while a link
  // is selected; the toggles show its flags.
  bool controlsInteractable = false;
  bool byLandToggle = false, byWaterToggle = false, oneWayToggle = false;

 private:
  std::shared_ptr<LinkArrow> NewLinkArrow(MeoCapturePoint* point);
  // A new link from the arrow's capture point to `to`, or null when the two are already linked
  // (in either direction, or only in this one when `sameDirectionOnly`).
  NeighbourLink* AddLink(const std::shared_ptr<LinkArrow>& arrow, MeoCapturePoint* to, bool sameDirectionOnly = false);
  bool LinkExists(const MeoCapturePoint* a, const MeoCapturePoint* b, bool sameDirectionOnly) const;
  NeighbourLink* FindLink(const LinkArrow* arrow) const;
  static void UpdateArrowSprite(NeighbourLink& link);

  std::vector<MeoCapturePoint*> capturePoints_;
  MinimapPoint minimapPoint_;
  std::shared_ptr<LinkArrow> pendingArrow_;
  NeighbourLink* selectedLink_ = nullptr;
  std::vector<std::shared_ptr<NeighbourLink>> links_;
  std::vector<MeoCapturePoint::Neighbour> keptRecords_;
};

}  // namespace fp
