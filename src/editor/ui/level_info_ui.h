#pragma once
// The level information tab: the level's display name.
#include "editor/ui/window_base.h"
#include "engine/ui/input_field.h"

namespace fp {

class LevelInfoUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("mapNameText", mapNameText);
  }
  Ref<InputField> mapNameText;

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace fp
