#pragma once
// Keeps the high-quality variant of an object when the Quality option is at least hqLevel (or
// when there are no options yet), else the low-quality variant.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;

class QualitySwitcher : public MonoBehaviour {
 public:
  int hqLevel = 5;
  Ref<GameObject> hqObject;
  Ref<GameObject> lqObject;  // optional
  Ref<GameObject> activeObject;

  template <class V>
  void Reflect(V& v) {
    v("hqLevel", hqLevel);
    v("hqObject", hqObject);
    v("lqObject", lqObject);
  }

  void Awake() override;
};

}  // namespace fp
