#pragma once
// Draws its image through the black filter: on its first frame the image's picture is swapped for
// a copy in which black is transparent (each pixel's opacity times its brightest channel), so a
// picture painted on black shows only its light parts. The canvas draws every image with one
// built-in program and an image carries no material of its own, so the filter is applied to the
// picture the image shows at that moment, and to the pictures a language handler on the same
// object gives it later.
#include <memory>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Texture2D;
struct Sprite;

class ChangePic : public MonoBehaviour {
 public:
  // The name the log line gives the program every image is drawn with.
  static constexpr const char* DEFAULT_UI_SHADER = "UI/Default";
  static constexpr const char* FILTER_SHADER = "Tavik/FilterBlack";

  template <class V>
  void Reflect(V&) {}
  // After every component's start, so a picture set when the image's object starts is there.
  void Update() override;

  // The black-filtered copy of a picture's pixels; nothing without a texture.
  static std::shared_ptr<Texture2D> FilterBlack(const Texture2D& source);
  // A sprite over the filtered copy of its texture; a sprite without a texture stays as it is.
  static std::shared_ptr<Sprite> Filtered(const std::shared_ptr<Sprite>& sprite);

  bool applied = false;
};

}  // namespace fp
