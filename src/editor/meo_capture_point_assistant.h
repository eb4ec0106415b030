#pragma once
#include "editor/meo_assistant.h"

namespace fp {

class Renderer;
class Transform;

class MeoCapturePointAssistant : public MeoAssistant {
 public:
  template <class V>
  void Reflect(V& v) {
    v("protectionCircle", protectionCircle);
    v("captureCircle", captureCircle);
    v("floorCircle", floorCircle);
    v("ceilingCircle", ceilingCircle);
  }
  void Awake() override;
  Renderer* GetFlagRenderer();
  // Circles are plain objects here: their scale's x and z are the radius.
  Ref<Transform> protectionCircle, captureCircle, floorCircle, ceilingCircle;

 private:
  Ref<Renderer> flagRenderer_;  // the renderer on the assistant's own object
};

}  // namespace fp
