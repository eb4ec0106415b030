#pragma once
// A window with a status line and a progress bar made of two layout elements side by side whose
// flexible widths are the done and the remaining parts. The user cannot close it; its callers set
// the title, show, update and hide it.
#include <string>

#include "editor/map_editor.h"
#include "editor/ui/window_base.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace fp {


class ProgressUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("statusLabel", statusLabel);
    v("progressElement", progressElement);
    v("unprogressElement", unprogressElement);
    v("editor", editor);
  }

  Ref<Text> statusLabel;
  Ref<LayoutElement> progressElement, unprogressElement;
  Ref<MapEditor> editor;

  void SetStatus(const std::string& text);
  // Clamped to 0..1.
  void SetProgress(float value);
  float progress() const { return progress_; }

 protected:
  void OnInitialize() override;
  void OnHide() override;

 private:
  float progress_ = 0.0f;
};

}  // namespace fp
