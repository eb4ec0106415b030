/*
 * Drives a two-part progress bar and its status line; both are reset when the window is set up and
 * again when it hides, so the next use starts empty.
 */
#include "editor/ui/progress_ui.h"

#include <algorithm>

#include "editor/map_editor.h"
#include "editor/ui/window_frame.h"
#include "engine/object/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void ProgressUI::SetStatus(const std::string& text) {
  if (statusLabel) statusLabel->SetText(text);
}

void ProgressUI::SetProgress(float value) {
  progress_ = std::clamp(value, 0.0f, 1.0f);
  if (progressElement) progressElement->flexibleWidth = progress_;
  // The two widths sum to 1, so 0.3 done leaves 0.7 for the rest.
  if (unprogressElement) unprogressElement->flexibleWidth = 1.0f - progress_;
}

void ProgressUI::OnInitialize() {
  WindowBase::OnInitialize();
  if (frame && frame->closeButton) frame->closeButton->gameObject()->SetActive(false);
  SetStatus("");
  SetProgress(0.0f);
}

void ProgressUI::OnHide() {
  WindowBase::OnHide();
  SetStatus("");
  SetProgress(0.0f);
}

}  // namespace fp
