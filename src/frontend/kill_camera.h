#pragma once
// The kill camera canvas shown after the player's death: a square picture of the killer, rendered
// once from its own camera into a render texture, with the killer's name and a splat in the
// killer's team colour that zooms and spins in. One per scene (`instance`).
#include <memory>
#include <string>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Actor;
class Camera;
class Canvas;
class RawImage;
class RenderTexture;
class Text;

class KillCamera : public SingletonComponent<KillCamera, SingletonRule::LastWins> {
 public:
  static constexpr int KILL_CAMERA_LAYER = 30;

  template <class V>
  void Reflect(V& v) {
    v("killCamera", killCamera);
    v("killerText", killerText);
    v("infoText", infoText);
    v("killcamImage", killcamImage);
    v("splatImage", splatImage);
    v("canvas", canvas);
  }

  void Awake() override;
  void LateUpdate() override;

  static void Show(Actor* killer, const std::string& info);
  static void ShowSuicide();
  static void Hide() {
    if (KillCamera* k = instance.get()) k->HideCanvas();
  }
  // Renders the killer (its vehicle when seated) once into the picture.
  static void RenderKillCamera(Actor* killer);

  // The picture's side for a screen height: the next power of two of half the height.
  static int RenderTextureSide(int screenHeight);
  // Where the camera stands and looks to frame a target of these bounds, seen from the player.
  struct Framing {
    Vector3 position;
    Vector3 direction;
  };
  static Framing FrameTarget(const Bounds& bounds, const Vector3& playerCenter, bool seatedOrRagdoll,
                             bool parachuteDeployed, float fieldOfView);

  Ref<Camera> killCamera;
  Ref<Text> killerText, infoText;
  Ref<RawImage> killcamImage, splatImage;
  Ref<Canvas> canvas;
  std::shared_ptr<RenderTexture> renderTexture;
  TimedAction showAction{0.6f};
  bool shown = false;
  bool pictureShown = false;

 protected:
  virtual void HideCanvas();
  void SetShown(bool canvasShown, bool picture);
};

}  // namespace fp
