#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class Text;

// The update dialog: shown while the profile object says an update is required.
class Tip : public MonoBehaviour {
 public:
  Ref<GameObject> bg;
  Ref<Button> Sure;
  Ref<Text> TipWord;

  template <class V>
  void Reflect(V& v) {
    v("bg", bg);
    v("Sure", Sure);
    v("TipWord", TipWord);
  }

  void Start() override;
  void Update() override;
  void SureBtn();
};

}  // namespace fp
