#pragma once
// One flag of the current domination round on the HUD: the flag's colour, a compass edge that
// points towards the flag from the camera, and a blink while the flag changes hands or is fought
// over. The blink is shared with the battalion mode's flag panel.
#include "engine/object/component.h"
#include "engine/runtime/routine.h"

namespace fp {

class CapturePoint;
class Graphic;
class Image;
class SpawnPoint;

class DominationFlagEntry : public MonoBehaviour {
 public:
  // Stores the flag and starts the blink.
  void Initialize(CapturePoint* point);
  void Update() override;

  // Repeats until its component goes: while the flag's pending owner differs from its owner the
  // tint fades between the two team colours, while it is contested between neutral and the
  // owner's colour (0.3 s fades, 0.5 s apart); otherwise it settles on the owner's colour.
  static Routine Blink(Ref<Graphic> graphic, Ref<SpawnPoint> flag);
  // The angle the compass edge turns by: minus the ground-plane angle from `cameraForward` to
  // the direction from `cameraPosition` to `flag`, in degrees.
  static float EdgeAngle(const Vector3& cameraForward, const Vector3& cameraPosition, const Vector3& flag);

  Ref<Image> flagImage, circleEdge;
  Ref<CapturePoint> flag;

  template <class V>
  void Reflect(V& v) {
    v("flagImage", flagImage);
    v("circleEdge", circleEdge);
    v("flag", flag);
  }
};

}  // namespace fp
