#pragma once
// The photo tool: frames the level's icon through its camera (the tool object's camera, else the
// editor's) and, on Space, writes a 485 x 300 picture as a PNG beside the open level's file. The
// mouse wheel zooms (field of view 2..90); leaving the tool sets the field of view back to 60.
#include <memory>
#include <string>

#include "editor/abstract_tool.h"
#include "engine/math/color.h"
#include "engine/object/object.h"

namespace fp {

class AudioSource;
class Camera;
class GameObject;
class Image;
class RenderTexture;
class Text;
class Texture2D;

class PhotoTool : public AbstractTool {
 public:
  static constexpr int ICON_WIDTH = 485, ICON_HEIGHT = 300;
  static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f, MIN_FIELD_OF_VIEW = 2.0f, MAX_FIELD_OF_VIEW = 90.0f;
  static constexpr float PHOTO_FIELD_OF_VIEW_FACTOR = 0.52f, FLASH_SECONDS = 0.2f;
  static constexpr const char* HINT_TAKE = "PRESS SPACE TO TAKE PHOTO";
  static constexpr const char* HINT_SAVE_FIRST = "PLEASE SAVE YOUR MAP BEFORE TAKING PHOTO";
  static constexpr const char* SAVED_MESSAGE = "Map icon was saved";
  static constexpr const char* ERROR_TEXT = "An error occurred while trying to save the map icon.\r\n\r\nError:\r\n";

  template <class V>
  void Reflect(V& v) {
    v("edgeCanvas", edgeCanvas);
  }

  // The open level's file path with ".png" appended.
  static std::string DescriptorIconFilePath();
  // The level has a file path and its icon file exists.
  static bool DescriptorHasIconFile();

  // The frame overlay with "Flash" (an image), "Hint" (a text) and "Shutter" (a sound) below it.
  Ref<GameObject> edgeCanvas;

  void TakePhoto();
  bool canTakePhoto() const { return canTakePhoto_; }
  Camera* camera() const;
  Image* flashImage() const;
  Text* hintText() const;
  const std::shared_ptr<Texture2D>& iconTexture() const { return iconTexture_; }

 protected:
  void OnInitialize() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;

 private:
  void SetFlash(const Color& c);

  mutable Ref<Camera> camera_;
  std::shared_ptr<RenderTexture> renderTexture_;
  std::shared_ptr<Texture2D> iconTexture_;
  Ref<Image> flashImage_;
  Ref<AudioSource> shutterSound_;
  Ref<Text> hintText_;
  bool canTakePhoto_ = false;
  bool flashing_ = false;
  float flashStart_ = 0.0f;
};

}  // namespace fp
