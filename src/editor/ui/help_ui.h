#pragma once
// The help window: a text from the content folder.
#include <string>

#include "editor/ui/window_base.h"
#include "engine/ui/text.h"

namespace fp {

class HelpUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("content", content);
    v("label", label);
  }
  // The help text's file, relative to the content folder.
  std::string content;
  Ref<Text> label;

 protected:
  void OnInitialize() override;
};

}  // namespace fp
