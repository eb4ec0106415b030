/*
 * Shows the neighbour graph over a top-down picture of the level and passes the user's input to
 * links_, which holds the real state. Populate renders the picture, places the buttons and loads
 * the links each time the window is shown. After that each handler changes links_ first and then
 * calls Sync, which makes, updates or destroys scene objects until they match. Scene objects are
 * therefore output only: a change made directly to an arrow object lasts until the next Sync.
 * Hiding the window writes the links back.
 */
#include "editor/ui/neighbours_ui.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/utils.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/terrain.h"

namespace fp {

void NeighboursUI::InitializeOnce() {
  // OnShow calls this every time; without the flag each showing would add the listeners again, and
  // one click would then run its handler several times.
  if (isInitialized_) return;
  isInitialized_ = true;
  if (renderCamera) {
    texture_ = RenderTexture::Create(TEXTURE_SIZE, TEXTURE_SIZE, 16);
    renderCamera->SetTargetTexture(texture_);
    // The camera is left disabled because Populate renders it by an explicit call, once per
    // showing.
    renderCamera->SetEnabled(false);
  }
  if (minimapImage) {
    minimapImage->texture = texture_;
    minimapImage->SetColor(Color::white());
  }
  Ref<NeighboursUI> self(this);
  auto flags = [self](bool) {
    if (!self || self->syncing_) return;
    // All three toggles are read together whichever one changed; a missing toggle counts as off.
    self->links_.SetToggles(self->byLandToggle && self->byLandToggle->isOn(), self->byWaterToggle && self->byWaterToggle->isOn(),
                            self->oneWayToggle && self->oneWayToggle->isOn());
    self->Sync();
  };
  for (const Ref<fp::Toggle>& t : {byLandToggle, byWaterToggle, oneWayToggle})
    if (t) t->onValueChanged.AddListener(flags);
  if (reverseLinkButton) reverseLinkButton->onClick.AddListener([self] {
    if (!self) return;
    self->links_.ReverseButtonClicked();
    self->Sync();
  });
  if (deleteLinkButton) deleteLinkButton->onClick.AddListener([self] {
    if (!self) return;
    self->links_.DeleteButtonClicked();
    self->Sync();
  });
  if (saveButton) saveButton->onClick.AddListener([self] {
    if (self) self->SaveButtonClicked();
  });
  if (minimapButton) minimapButton->onClick.AddListener([self] {
    if (self) self->MinimapClicked();
  });
}

void NeighboursUI::OnShow() {
  // The render target has to be in place before Populate renders into it.
  InitializeOnce();
  links_.Reset();
  Populate();
}

// The save button is not the only way edits are stored: hiding writes them as well.
void NeighboursUI::OnHide() { links_.WriteLinks(); }

void NeighboursUI::SaveButtonClicked() {
  links_.WriteLinks();
  Hide();
}

Vector2 NeighboursUI::MinimapPoint(const Vector3& world) const {
  Camera* camera = renderCamera.get();
  if (!camera || !minimapRect) return Vector2();
  const Vector3 v = camera->WorldToViewportPoint(world);
  // The picture's extent measured by its world corners.
  const auto c = minimapRect->GetWorldCorners();
  const Vector2 size(c[2].x - c[0].x, c[2].y - c[0].y);
  // Viewport coordinates run from 0 to 1 and the picture's origin is its centre: on a picture 400
  // wide and high, (0.75, 0.5) becomes (100, 0).
  return Vector2((v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y);
}

void NeighboursUI::FrameCamera(Camera& camera, const std::vector<Vector3>& points) {
  if (points.empty()) return;
  Vector3 lo = points.front(), hi = points.front();
  for (const Vector3& p : points) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  const Vector3 centre = (lo + hi) / 2.0f;
  const float half = std::max(hi.x - lo.x, hi.z - lo.z) / 2.0f;
  // High enough to see everything with a moderate lens; the picture is square.
  const float height = std::max(half * 2.0f, 50.0f);
  Transform* t = camera.transform();
  t->SetPosition(Vector3(centre.x, hi.y + height, centre.z));
  t->SetRotation(Quaternion::Euler(90, 0, 0));
  camera.fieldOfView = 2.0f * std::atan2(std::max(half, 1.0f) * 1.05f, height + (hi.y - lo.y)) * 57.29578f;
  // The far plane is only ever raised, to at least 100 units beyond the lowest point.
  camera.farClipPlane = std::max(camera.farClipPlane, height + (hi.y - lo.y) + 100.0f);
}

void NeighboursUI::Populate() {
  const std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();
  if (renderCamera) {
    // Framed on the terrain's corners and the capture points, then rendered once.
    std::vector<Vector3> framed;
    MapEditorTerrain* terrain = MapEditor::instance ? MapEditor::instance->editorTerrain.get() : nullptr;
    if (terrain && terrain->GetTerrain()) {
      const Vector3 o = terrain->GetTerrain()->transform()->position();
      const float size = static_cast<float>(terrain->GetTerrainSize());
      framed = {o, o + Vector3(size, 0, 0), o + Vector3(0, 0, size), o + Vector3(size, 0, size)};
    }
    for (MeoCapturePoint* p : points) framed.push_back(p->transform()->position());
    // Framing comes before the button places are worked out below, since MinimapPoint projects
    // through this camera.
    FrameCamera(*renderCamera, framed);
    renderCamera->Render();
  }
  for (RectTransform* container : {buttonContainer.get(), toggleContainer.get()}) {
    if (!container) continue;
    // The children are collected first because destroying them while indexing would shift the
    // remaining ones.
    std::vector<GameObject*> children;
    for (int i = 0; i < container->childCount(); ++i) children.push_back(container->GetChild(i)->gameObject());
    for (GameObject* go : children) Object::DestroyImmediate(go);
  }
  // Both maps refer to the objects just destroyed. The arrow map is keyed by address, so a stale
  // entry could also match a new arrow allocated at the same place.
  buttons_.clear();
  arrows_.clear();
  std::map<const MeoCapturePoint*, Vector2> places;
  for (MeoCapturePoint* p : points) places[p] = MinimapPoint(p->transform()->position());
  Ref<NeighboursUI> self(this);
  for (MeoCapturePoint* p : points) {
    // Without a prefab or container there are no buttons, but the links below are still loaded.
    if (!capturePointButtonPrefab || !buttonContainer) break;
    GameObject* go = Instantiate(capturePointButtonPrefab->gameObject(), buttonContainer.get(), false);
    go->SetActive(true);
    go->transform()->SetLocalPosition(Vector3(places[p].x, places[p].y, 0));
    Button* b = go->GetComponent<Button>();
    Ref<MeoCapturePoint> point(p);
    if (b) b->onClick.AddListener([self, point] {
      if (self && point) self->CapturePointClicked(point.get());
    });
    buttons_[p] = Ref<Button>(b);
  }
  // The places are captured by value because links_ keeps this function and calls it for later
  // clicks, after the local map is gone.
  links_.Populate(points, [places](const MeoCapturePoint* p) {
    auto it = places.find(p);
    return it == places.end() ? Vector2() : it->second;
  });
  Sync();
}

void NeighboursUI::CapturePointClicked(MeoCapturePoint* point) {
  links_.CapturePointClicked(point);
  Sync();
}

void NeighboursUI::MinimapClicked() {
  links_.MinimapClicked();
  Sync();
}

GameObject* NeighboursUI::ArrowObject(const LinkArrow* arrow) const {
  auto it = arrows_.find(arrow);
  return it == arrows_.end() ? nullptr : it->second.get();
}

void NeighboursUI::Update() {
  // The arrow objects need a per-frame update only while a preview follows the cursor.
  if (!links_.pendingArrow() || !minimapRect) return;
  const Vector3 mouse = Input::mousePosition();
  links_.CursorMoved(minimapRect->ScreenPointToLocal(Vector2(mouse.x, mouse.y)));
  Sync();
}

void NeighboursUI::Sync() {
  // While this is set the toggle listeners return at once, so changes made here are not taken for
  // the user's and cannot start another Sync.
  syncing_ = true;
  const auto live = links_.arrows();
  // Arrows no longer in the working copy go.
  for (auto it = arrows_.begin(); it != arrows_.end();) {
    bool kept = false;
    // Arrows are matched by identity, so one that moved or was reversed keeps its object.
    for (const auto& a : live) kept = kept || a.get() == it->first;
    if (!kept) {
      if (it->second) Object::DestroyImmediate(it->second.get());
      it = arrows_.erase(it);
    } else {
      ++it;
    }
  }
  Ref<NeighboursUI> self(this);
  for (const auto& arrow : live) {
    GameObject* go = ArrowObject(arrow.get());
    if (!go && arrowPrefab && toggleContainer) {
      go = Instantiate(arrowPrefab->gameObject(), toggleContainer.get(), false);
      go->SetActive(true);
      if (fp::Toggle* t = go->GetComponent<fp::Toggle>()) {
        t->SetIsOnWithoutNotify(false);
        if (neighbourGroup) t->SetGroup(neighbourGroup.get());
        const LinkArrow* key = arrow.get();
        t->onValueChanged.AddListener([self, key](bool on) {
          // Only turning on selects a link; an arrow going off is ignored.
          if (!self || self->syncing_ || !on) return;
          // The key is just compared with the links' arrows, not dereferenced; if no link owns it,
          // the selection stays.
          self->links_.ArrowClicked(key);
          self->Sync();
        });
      }
      arrows_[arrow.get()] = Ref<GameObject>(go);
    }
    if (!go) continue;
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetLocalPosition(Vector3(arrow->GetEndPoint().x, arrow->GetEndPoint().y, 0));
    // Only the length follows the arrow; the thickness stays as it is on the object.
    rect->SetSizeDelta(Vector2(arrow->rectWidth, rect->sizeDelta().y));
    rect->SetLocalRotation(Quaternion::Euler(0, 0, arrow->rectRotation));
    if (fp::Toggle* t = go->GetComponent<fp::Toggle>()) {
      t->SetInteractable(!arrow->preview);
      t->SetIsOnWithoutNotify(arrow->isOn);
    }
    // A preview lets clicks through to what lies below it; every image shows the link's kind.
    for (Image* image : go->GetComponentsInChildren<Image>(false)) {
      image->raycastTarget = !arrow->preview;
      image->SetColor(arrow->oneWaySprite ? unidirectionalArrowColor : arrowColor);
      const auto& sprite = arrow->oneWaySprite ? unidirectionalArrowSprite : arrowSprite;
      if (sprite) image->sprite = sprite;
    }
  }
  for (const Ref<fp::Toggle>& t : {byLandToggle, byWaterToggle, oneWayToggle})
    if (t) t->SetInteractable(links_.controlsInteractable);
  for (const Ref<Button>& b : {reverseLinkButton, deleteLinkButton})
    if (b) b->SetInteractable(links_.controlsInteractable);
  // With no link selected the toggles keep their last states and are merely not interactable.
  if (links_.selectedLink()) {
    if (byLandToggle) byLandToggle->SetIsOnWithoutNotify(links_.byLandToggle);
    if (byWaterToggle) byWaterToggle->SetIsOnWithoutNotify(links_.byWaterToggle);
    if (oneWayToggle) oneWayToggle->SetIsOnWithoutNotify(links_.oneWayToggle);
  }
  syncing_ = false;
}

}  // namespace fp
