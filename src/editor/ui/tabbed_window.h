#pragma once
// A window whose tabs are other windows: a row of tab buttons, one tab shown at a time, and an
// apply button shown only for a tab that offers one.
#include <vector>

#include "editor/ui/list_view.h"
#include "editor/ui/window_base.h"
#include "editor/ui/window_frame.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace fp {


// A tab that wants the tabbed window's apply button.
class IApplyButtonWindow {
 public:
  virtual ~IApplyButtonWindow() = default;
  virtual void OnApplyClicked() = 0;
};

class TabbedWindow : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("tabPrefab", tabPrefab);
    v("tabContainer", tabContainer);
    v("tabListView", tabListView);
    v("tabs", tabs);
    v("applyButton", applyButton);
  }

  // The frame template of every tab; its title text becomes the tab's button label.
  Ref<WindowFrame> tabPrefab;
  Ref<RectTransform> tabContainer;
  // The tab buttons, one per tab, labelled with its title.
  Ref<ListView> tabListView;
  // The tabs in order. They stay inactive until this window initialises, since it replaces their
  // frame template before their first use.
  std::vector<Ref<WindowBase>> tabs;
  Ref<Button> applyButton;

  // Shows the window, then the first tab, in order, holding a component of type T (on the tab or
  // below it); with none, the tab Show chose stays.
  template <class T>
  void ShowWithTab() {
    Show();
    for (auto& tab : tabs)
      if (tab && tab->gameObject()->GetComponentInChildren<T>(true)) {
        SelectTab(tab.get());
        return;
      }
  }
  // The shown tab, or null.
  WindowBase* currentTab() const { return currentTab_.get(); }
  IApplyButtonWindow* currentApplyWindow() const;

 protected:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void SelectTab(WindowBase* tab);
  Ref<WindowBase> currentTab_;
};

}  // namespace fp
