#pragma once
// The sanity-check tab: every sanity rule run each time the tab is shown; each failed rule is a
// list entry whose click takes the user to where it can be fixed.
#include <memory>
#include <vector>

#include "editor/ui/level_settings.h"
#include "editor/ui/window_base.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

class SanityCheckUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("textProblemCounter", textProblemCounter);
    v("listViewProblems", listViewProblems);
    v("problemItemPrefab", problemItemPrefab);
  }
  Ref<Text> textProblemCounter;
  // The problem list: one button per failed rule (from problemItemPrefab, labelled by its text).
  Ref<RectTransform> listViewProblems;
  Ref<Button> problemItemPrefab;
  // Shared so the window stays copyable as a component.
  std::vector<std::shared_ptr<ValidationRule>> rules;

 protected:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override {}

 private:
  void Clear();
  std::vector<Ref<GameObject>> items_;
};

}  // namespace fp
