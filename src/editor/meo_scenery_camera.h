#pragma once
// The editor object of the level's one scenery camera: it cannot be deleted, cloned, placed or
// scaled, and renders into a picture when the scenery camera window asks for one.
#include <memory>

#include "editor/map_editor_object.h"
#include "engine/render/camera.h"

namespace fp {

class RenderTexture;

class MeoSceneryCamera : public MapEditorObject {
 public:
  static constexpr int RENDER_TEXTURE_SIZE = 512;
  static constexpr int RENDER_TEXTURE_DEPTH = 16;
  static constexpr float FAR_CLIP_PLANE = 2000.0f;
  static constexpr float DEPTH = 50.0f;
  static constexpr int HIDDEN_LAYER = 31;

  static MeoSceneryCamera* Create(Transform* parent);
  std::string GetCategoryName() const override { return "Scenery Camera"; }
  MapEditorObject* Clone() override;
  void Delete() override;
  void Undelete() override;
  void Destroy() override;
  // Renders the camera once and disables it again.
  void Render();

  Camera* camera() const { return camera_.get(); }
  const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }

 private:
  Ref<Camera> camera_;
  std::shared_ptr<RenderTexture> renderTexture_;
};

}  // namespace fp
