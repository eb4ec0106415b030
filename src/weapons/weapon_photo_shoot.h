#pragma once
// A developer tool in a scene of its own with one weapon: on start it renders the weapon side-on
// in one flat material with an orthographic camera, passes the picture through a second camera
// that frames it for the weapon catalogue, and writes the result to "weapon_render.png" in the
// working folder.
#include <memory>
#include <string>

#include "engine/math/bounds.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace fp {

class WeaponPhotoShoot : public MonoBehaviour {
 public:
  static constexpr int FIRST_PICTURE_SIZE = 2048;
  static constexpr int DEPTH_BITS = 16;
  static constexpr int PICTURE_HEIGHT = 608;
  static constexpr int PICTURE_WIDTH = 840;
  static constexpr int LARGE_PICTURE_WIDTH = 1760;

  // Wide output picture.
  bool large = false;
  // Framing: smaller values zoom out.
  float sizeMultiplier = 1.0f;
  // The camera beside the component (orthographic, looking along the world x axis); the
  // component's own camera when not set.
  Ref<Camera> camera;
  // Films pass2Quad, which shows the first picture.
  Ref<Camera> pass2Camera;
  Ref<Renderer> pass2Quad;
  // Photographed when the scene holds no weapon.
  Ref<Transform> fallbackTarget;
  // Put on every visible part of the weapon (set by the scene's code; a flat white one when none).
  std::shared_ptr<Material> material;
  // Where the picture goes.
  std::string outputFile = "weapon_render.png";

  // The first camera's orthographic size for a weapon whose bounds reach halfLength along z.
  static float OrthographicSize(float halfLength, float sizeMultiplier);

  void Start() override;

  // What the last start framed and made (for the tool's log and checks).
  Bounds framedBounds;
  std::shared_ptr<RenderTexture> firstPicture, secondPicture;

  template <class V>
  void Reflect(V& v) {
    v("large", large);
    v("sizeMultiplier", sizeMultiplier);
    v("camera", camera);
    v("pass2Camera", pass2Camera);
    v("pass2Quad", pass2Quad);
    v("fallbackTarget", fallbackTarget);
  }

 private:
  Transform* FindTarget();
};

}  // namespace fp
