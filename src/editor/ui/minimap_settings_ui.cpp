/*
 * Drives the level's minimap camera from the window's controls and shows its picture. The slider,
 * the move buttons and Center change the camera and set renderPending; Update then draws once for
 * however many changes came since the last draw. That flag is what joins them, so a control that
 * alters the camera has to set it or the picture stays old.
 */
#include "editor/ui/minimap_settings_ui.h"

#include <vector>

#include "editor/map_editor.h"
#include "editor/meo_capture_point.h"
#include "editor/utils.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "frontend/minimap_camera.h"

namespace fp {

namespace {

bool Held(const Ref<Button>& b) { return b && b->currentSelectionState() == Selectable::SelectionState::Pressed; }

}  // namespace

void MinimapSettingsUI::OnInitialize() {
  // A camera assigned beforehand is kept; the shared instance is only the fallback.
  if (!minimapCamera) minimapCamera = MinimapCamera::Instance();
  sliderFov.Bind(fovSlider, nullptr, LevelSettings::FIELD_OF_VIEW);
  sliderFov.onValueChanged = [this](float v) {
    if (minimapCamera && minimapCamera->camera) minimapCamera->camera->fieldOfView = v;
    renderPending = true;
  };
  if (buttonCenter) buttonCenter->onClick.AddListener([this] { Center(true, true); });
  if (buttonCenterTerrain) buttonCenterTerrain->onClick.AddListener([this] { Center(true, false); });
  if (buttonCenterObjects) buttonCenterObjects->onClick.AddListener([this] { Center(false, true); });
  if (minimapImage) {
    if (minimapCamera) minimapImage->texture = minimapCamera->GetTexture();
    minimapImage->SetColor(Color::white());
  }
}

void MinimapSettingsUI::OnShow() {
  if (minimapCamera && minimapCamera->camera) sliderFov.SetValue(minimapCamera->camera->fieldOfView);
  renderPending = true;
}

void MinimapSettingsUI::Center(bool terrain, bool capturePoints) {
  if (!minimapCamera) return;
  std::vector<Vector3> points;
  MapEditorTerrain* t = terrain && MapEditor::instance ? MapEditor::instance->editorTerrain.get() : nullptr;
  if (t) {
    const Vector3 p = t->GetTerrain() ? t->GetTerrain()->transform()->position() : t->transform()->position();
    const float size = static_cast<float>(t->GetTerrainSize());
    // The corners all take the origin's height: origin (0, 5, 0) and size 1000 give (0, 5, 0),
    // (1000, 5, 0), (0, 5, 1000) and (1000, 5, 1000).
    points = {p, p + Vector3(size, 0, 0), p + Vector3(0, 0, size), p + Vector3(size, 0, size)};
  }
  if (capturePoints)
    for (MeoCapturePoint* cp : MapEditorObject::FindObjectsToSave<MeoCapturePoint>()) points.push_back(cp->transform()->position());
  MinimapCameraExtensions::ShowAllPoints(*minimapCamera, points);
  // Framing may have changed the field of view, so the slider is set again from the camera.
  if (minimapCamera->camera) sliderFov.SetValue(minimapCamera->camera->fieldOfView);
  renderPending = true;
}

void MinimapSettingsUI::Update() {
  // While the window is hidden a pending render simply waits.
  if (!minimapCamera || !IsVisible()) return;
  const Vector3 move = LevelSettings::MinimapMove(Held(buttonN), Held(buttonE), Held(buttonS), Held(buttonW), Time::deltaTime());
  if (move != Vector3::zero()) {
    minimapCamera->transform()->SetPosition(minimapCamera->transform()->position() + move);
    renderPending = true;
  }
  if (renderPending) {
    minimapCamera->Render();
    renderPending = false;
  }
}

}  // namespace fp
