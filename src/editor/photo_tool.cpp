/*
 * Takes the level's icon picture and drives the overlay around it. OnInitialize looks up the
 * camera, textures and overlay parts, and OnActivate decides whether photos are allowed. OnUpdate
 * then fades the flash and reads Space and the wheel. TakePhoto renders into a texture, reads the
 * pixels back, writes the PNG and starts the flash that later updates fade. Deactivation clears
 * both state flags and hides the overlay.
 */
#include "editor/photo_tool.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <typeinfo>

#include "editor/map_editor.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

std::string PhotoTool::DescriptorIconFilePath() { return MapEditor::descriptorFilePath + ".png"; }

bool PhotoTool::DescriptorHasIconFile() {
  // With an error code passed in, a failed lookup gives false instead of throwing.
  std::error_code ec;
  return MapEditor::HasDescriptorFilePath() && std::filesystem::exists(DescriptorIconFilePath(), ec);
}

Image* PhotoTool::flashImage() const { return flashImage_.get(); }
Text* PhotoTool::hintText() const { return hintText_.get(); }

Camera* PhotoTool::camera() const {
  // Only the tool object's own camera is cached; the editor's is asked for again on each call.
  if (!camera_) camera_ = gameObject()->GetComponent<Camera>();
  if (camera_) return camera_.get();
  MapEditor* e = MapEditor::instance.get();
  return e ? e->GetCamera() : nullptr;
}

void PhotoTool::OnInitialize() {
  camera();
  renderTexture_ = RenderTexture::Create(ICON_WIDTH, ICON_HEIGHT, 24);
  iconTexture_ = Texture2D::Create(ICON_WIDTH, ICON_HEIGHT);
  if (GameObject* c = edgeCanvas.get()) {
    if (Transform* t = c->transform()->FindDeep("Flash")) flashImage_ = t->gameObject()->GetComponent<Image>();
    if (Transform* t = c->transform()->FindDeep("Shutter")) shutterSound_ = t->gameObject()->GetComponent<AudioSource>();
    if (Transform* t = c->transform()->FindDeep("Hint")) hintText_ = t->gameObject()->GetComponent<Text>();
  }
  AbstractTool::OnInitialize();
}

void PhotoTool::SetFlash(const Color& c) {
  if (Image* i = flashImage_.get()) i->SetColor(c);
}

void PhotoTool::OnActivate() {
  // Decided once per activation: OnUpdate relies on this flag and does not look at the file path
  // again.
  canTakePhoto_ = MapEditor::HasDescriptorFilePath();
  if (Text* t = hintText_.get()) t->SetText(canTakePhoto_ ? HINT_TAKE : HINT_SAVE_FIRST);
  if (GameObject* c = edgeCanvas.get()) c->SetActive(true);
  flashing_ = false;
  SetFlash(canTakePhoto_ ? Color(1, 1, 1, 0) : Color(0.5f, 0, 0, 0.4f));
  AbstractTool::OnActivate();
}

void PhotoTool::OnDeactivate() {
  canTakePhoto_ = false;
  flashing_ = false;
  if (GameObject* c = edgeCanvas.get()) c->SetActive(false);
  // A tool that was never initialized leaves the camera's field of view alone.
  if (isInitialized())
    if (Camera* c = camera()) c->fieldOfView = DEFAULT_FIELD_OF_VIEW;
  AbstractTool::OnDeactivate();
}

void PhotoTool::OnUpdate() {
  AbstractTool::OnUpdate();
  if (flashing_) {
    // Unscaled time keeps the fade running while game time is slowed or stopped. At 0.05 s into
    // the 0.2 s flash the alpha is 0.75.
    const float a = 1.0f - (Time::unscaledTime() - flashStart_) / FLASH_SECONDS;
    SetFlash(Color(1, 1, 1, std::max(0.0f, a)));
    if (a <= 0.0f) flashing_ = false;
  }
  if (!canTakePhoto_) return;
  if (Input::GetKeyDown(KeyCode::Space)) TakePhoto();
  if (Camera* c = camera())
    c->fieldOfView = std::clamp(c->fieldOfView - Input::mouseScrollDelta().y, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

void PhotoTool::TakePhoto() {
  Camera* c = camera();
  if (!c) return;
  if (!renderTexture_) renderTexture_ = RenderTexture::Create(ICON_WIDTH, ICON_HEIGHT, 24);
  if (!iconTexture_) iconTexture_ = Texture2D::Create(ICON_WIDTH, ICON_HEIGHT);
  const std::shared_ptr<RenderTexture> previousTarget = c->targetTexture();
  const float fov = c->fieldOfView;
  c->SetTargetTexture(renderTexture_);
  // The icon takes a narrower view than the screen shows: 60 degrees becomes 60 * 0.52 = 31.2.
  c->fieldOfView = fov * PHOTO_FIELD_OF_VIEW_FACTOR;
  c->Render();
  // Target and field of view are put back before any file work, so a failed save leaves the camera
  // as it was.
  c->SetTargetTexture(previousTarget);
  c->fieldOfView = fov;
  if (MapEditor::HasDescriptorFilePath()) {
    try {
      RenderTexture* previous = RenderTexture::active();
      // ReadPixels copies from the active render texture, so the icon's must be active during the
      // read.
      RenderTexture::SetActive(renderTexture_.get());
      iconTexture_->ReadPixels(Rect(0, 0, static_cast<float>(ICON_WIDTH), static_cast<float>(ICON_HEIGHT)), 0, 0);
      iconTexture_->Apply();
      RenderTexture::SetActive(previous);
      const std::vector<uint8_t> png = iconTexture_->EncodeToPNG();
      File::WriteAllBytes(DescriptorIconFilePath(), png);
    } catch (const std::exception& e) {
      const std::string text = std::string(ERROR_TEXT) + typeid(e).name() + ": " + e.what();
      if (MapEditor* ed = editor())
        if (ed->editorUI) ed->editorUI->ShowMessage(text, "Error");
      Log::Error(text);
      return;
    }
  }
  // A call made while photos are not allowed ends here, without sound, flash or message.
  if (!canTakePhoto_) return;
  if (AudioSource* s = shutterSound_.get()) s->Play();
  flashing_ = true;
  flashStart_ = Time::unscaledTime();
  SetFlash(Color(1, 1, 1, 1));
  if (MapEditor* ed = editor())
    if (ed->editorUI) ed->editorUI->ShowSystemMessage(SAVED_MESSAGE);
}

}  // namespace fp
