/*
 * Loads neighbour records into a list of links, lets clicks and toggles change that list, and puts
 * it back with WriteLinks; until then the capture points keep their stored records. Reset has to
 * come before Populate, which only appends. A drawn arrow starts as the pending one and is shared
 * with its link once completed. The selection is a plain pointer into the list, so whatever
 * removes a link must also move or clear the selection.
 */
#include "editor/ui/neighbour_link_editor.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/find_objects.h"

namespace fp {

void NeighbourLinkEditor::Reset() {
  if (pendingArrow_) pendingArrow_->Destroy();
  pendingArrow_.reset();
  selectedLink_ = nullptr;
  for (const auto& l : links_)
    if (l->link) l->link->Destroy();
  links_.clear();
  keptRecords_.clear();
  controlsInteractable = false;
}

void NeighbourLinkEditor::Populate(const std::vector<MeoCapturePoint*>& capturePoints, MinimapPoint minimapPoint) {
  capturePoints_ = capturePoints;
  minimapPoint_ = std::move(minimapPoint);
  // A record's other end is looked up among the live capture points (deleted ones included)
  // before it is read, so a record towards a destroyed point is simply dropped.
  std::unordered_set<const MeoCapturePoint*> live;
  for (MeoCapturePoint* p : FindObjectsOfType<MeoCapturePoint>(true)) live.insert(p);
  for (MeoCapturePoint* point : capturePoints_) {
    for (const MeoCapturePoint::Neighbour& record : point->GetNeighbours()) {
      MeoCapturePoint* other = record.capturePointB;
      // The set is searched by address only, so `other` is not dereferenced until it is known to
      // be live.
      if (!other || !live.count(other)) continue;
      if (other->IsDeleted()) {
        keptRecords_.push_back(record);
        continue;
      }
      auto arrow = NewLinkArrow(point);
      arrow->SetEndPoint(ButtonPosition(other));
      arrow->RenderAsPreview(false);
      // Only the same direction counts as a duplicate here: records A to B and B to A give two
      // links, while a second A to B is dropped and the first one's flags stand.
      NeighbourLink* link = AddLink(arrow, other, true);
      if (!link) {
        arrow->Destroy();
        continue;
      }
      link->byLand = record.landConnection;
      link->byWater = record.waterConnection;
      link->oneWay = record.oneWay;
      UpdateArrowSprite(*link);
    }
  }
  // The first link was selected before its flags were read: show them.
  if (selectedLink_) {
    byLandToggle = selectedLink_->byLand;
    byWaterToggle = selectedLink_->byWater;
    oneWayToggle = selectedLink_->oneWay;
  }
}

std::shared_ptr<LinkArrow> NeighbourLinkEditor::NewLinkArrow(MeoCapturePoint* point) {
  return std::make_shared<LinkArrow>(point, ButtonPosition(point));
}

bool NeighbourLinkEditor::LinkExists(const MeoCapturePoint* a, const MeoCapturePoint* b, bool sameDirectionOnly) const {
  for (const auto& l : links_) {
    if (l->from == a && l->to == b) return true;
    if (!sameDirectionOnly && l->from == b && l->to == a) return true;
  }
  return false;
}

NeighbourLink* NeighbourLinkEditor::AddLink(const std::shared_ptr<LinkArrow>& arrow, MeoCapturePoint* to, bool sameDirectionOnly) {
  if (LinkExists(arrow->capturePoint, to, sameDirectionOnly)) return nullptr;
  auto link = std::make_shared<NeighbourLink>();
  link->link = arrow;
  link->from = arrow->capturePoint;
  link->to = to;
  links_.push_back(link);
  // The first link is selected at once, which also turns the controls on.
  if (links_.size() == 1) SelectLink(link.get());
  return link.get();
}

void NeighbourLinkEditor::CapturePointClicked(MeoCapturePoint* point) {
  auto arrow = NewLinkArrow(point);
  arrow->RenderAsPreview(true);
  // Clicking A, B, C in turn makes the links A to B and B to C and leaves a preview starting at C.
  // Clicking the pending arrow's own point, or one already linked with it in either direction,
  // adds nothing: the preview is replaced by a new one from the clicked point.
  if (pendingArrow_ && pendingArrow_->capturePoint != point) {
    pendingArrow_->SetEndPoint(ButtonPosition(point));
    if (AddLink(pendingArrow_, point)) {
      pendingArrow_->RenderAsPreview(false);
      // The link shares the finished arrow, so replacing the pending pointer does not end it.
      pendingArrow_ = arrow;
      return;
    }
  }
  if (pendingArrow_) pendingArrow_->Destroy();
  pendingArrow_ = arrow;
}

void NeighbourLinkEditor::MinimapClicked() {
  if (pendingArrow_) pendingArrow_->Destroy();
  pendingArrow_.reset();
}

void NeighbourLinkEditor::CursorMoved(Vector2 cursor) {
  if (pendingArrow_) pendingArrow_->SetEndPoint(cursor);
}

NeighbourLink* NeighbourLinkEditor::FindLink(const LinkArrow* arrow) const {
  for (const auto& l : links_)
    if (l->link.get() == arrow) return l.get();
  return nullptr;
}

void NeighbourLinkEditor::ArrowClicked(const LinkArrow* arrow) {
  if (NeighbourLink* l = FindLink(arrow)) SelectLink(l);
}

void NeighbourLinkEditor::SelectLink(NeighbourLink* link) {
  if (link == selectedLink_) return;
  controlsInteractable = link != nullptr;
  selectedLink_ = link;
  // The arrows form one exclusive group: only the selected link's arrow is on.
  for (const auto& l : links_)
    if (l->link) l->link->isOn = l.get() == link;
  if (!link) return;
  // Shown only: the link's flags are not written by this.
  byLandToggle = link->byLand;
  byWaterToggle = link->byWater;
  oneWayToggle = link->oneWay;
}

void NeighbourLinkEditor::ReverseButtonClicked() {
  // The flags stay as they are, so a one-way link from A to B becomes one-way from B to A.
  if (selectedLink_) selectedLink_->Reverse();
}

void NeighbourLinkEditor::DeleteButtonClicked() {
  if (selectedLink_) {
    auto it = std::find_if(links_.begin(), links_.end(), [this](const auto& l) { return l.get() == selectedLink_; });
    if (it != links_.end()) {
      if ((*it)->link) (*it)->link->Destroy();
      // The link stays alive until the selection has moved on.
      const std::shared_ptr<NeighbourLink> removed = *it;
      links_.erase(it);
      // The first remaining link takes over the selection; with none left, null turns the controls
      // off.
      SelectLink(links_.empty() ? nullptr : links_.front().get());
    }
    return;
  }
  // With nothing selected, the button deletes nothing and selects the first link instead.
  if (!links_.empty()) SelectLink(links_.front().get());
}

void NeighbourLinkEditor::SetToggles(bool byLand, bool byWater, bool oneWay) {
  byLandToggle = byLand;
  byWaterToggle = byWater;
  oneWayToggle = oneWay;
  // Without a selection only the shown toggle states change.
  if (!selectedLink_) return;
  selectedLink_->byLand = byLand;
  selectedLink_->byWater = byWater;
  selectedLink_->oneWay = oneWay;
  UpdateArrowSprite(*selectedLink_);
}

void NeighbourLinkEditor::UpdateArrowSprite(NeighbourLink& link) {
  if (link.link) link.link->oneWaySprite = link.oneWay;
}

std::vector<std::shared_ptr<LinkArrow>> NeighbourLinkEditor::arrows() const {
  std::vector<std::shared_ptr<LinkArrow>> out;
  for (const auto& l : links_)
    if (l->link) out.push_back(l->link);
  if (pendingArrow_) out.push_back(pendingArrow_);
  return out;
}

void NeighbourLinkEditor::WriteLinks() const {
  const std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();
  const std::unordered_set<const MeoCapturePoint*> saved(points.begin(), points.end());
  // All points are cleared before any link is added, so the records are replaced and a repeated
  // call does not double them.
  for (MeoCapturePoint* p : points) p->ClearNeighbours();
  for (const auto& l : links_)
    if (saved.count(l->from)) l->from->AddNeighbour(l->to, l->byLand, l->byWater, l->oneWay);
  // Kept records are added after the shown links, so they end up last in their point's list.
  for (const MeoCapturePoint::Neighbour& r : keptRecords_)
    if (saved.count(r.capturePointA)) r.capturePointA->AddNeighbour(r.capturePointB, r.landConnection, r.waterConnection, r.oneWay);
}

}  // namespace fp
