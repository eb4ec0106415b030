#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

// Shows "count / maximum" of the player team's battalions in its first text.
class BattalionLabel : public MonoBehaviour {
 public:
  Ref<Text> labelText;
  void Awake() override;
  void UpdateLabel();
};

}  // namespace fp
