/*
 * Finds the scenery camera at initialisation, shows its render texture whenever the tab is shown,
 * and selects the camera on a button press. Without a camera, showing and selecting both do
 * nothing.
 */
#include "editor/ui/scenery_camera_settings_ui.h"

#include "editor/map_editor.h"
#include "editor/meo_scenery_camera.h"
#include "editor/selection.h"
#include "engine/scene/find_objects.h"
#include "engine/runtime/run_reset.h"

namespace fp {

void SceneryCameraSettingsUI::OnInitialize() {
  // A camera assigned beforehand is kept; otherwise the first one found is used.
  if (!sceneryCamera) {
    const auto found = FindObjectsOfType<MeoSceneryCamera>(true);
    if (!found.empty()) sceneryCamera = found.front();
  }
  if (buttonSelect) buttonSelect->onClick.AddListener([this] { Select(); });
}

void SceneryCameraSettingsUI::OnShow() {
  if (!sceneryCamera) return;
  if (previewImage) previewImage->texture = sceneryCamera->renderTexture();
  sceneryCamera->Render();
}

void SceneryCameraSettingsUI::Select() {
  if (!sceneryCamera || !MapEditor::instance) return;
  // The selection is made before the tool switch, so the move tool starts with the camera already
  // selected.
  if (SelectableObject* s = sceneryCamera->GetSelectableObject()) MapEditor::instance->SetSelection(Selection({s}));
  if (switchToTranslateTool) switchToTranslateTool();
}

namespace {
// The run's reset drops the tool switch the tool manager set.
const bool kSceneryCameraSettingsUIReset = RunReset::Add("SceneryCameraSettingsUI", [] {
  SceneryCameraSettingsUI::switchToTranslateTool = nullptr;
});
}  // namespace

}  // namespace fp
