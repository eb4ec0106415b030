#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"

namespace fp {

// Animated track links: blend shape 0 of the renderer runs through one link per linkDistance
// metres that the vehicle's body moves along the sample transform's forward direction.
class GeometryTrack : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("renderer", renderer);
    v("speedSampleTransform", speedSampleTransform);
    v("linkDistance", linkDistance);
    v("vehicleRigidbody", vehicleRigidbody);
  }
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  Ref<SkinnedMeshRenderer> renderer;
  Ref<Transform> speedSampleTransform;
  float linkDistance = 0.3f;
  Ref<Rigidbody> vehicleRigidbody;
  float trackSpeed = 0.0f;
  float trackPhase = 0.0f;
};

}  // namespace fp
