/*
 * Turns a list of windows into tabs of one window. Initialisation gives each tab a button, a
 * parent and a frame; after that SelectTab makes every change of tab, whether it comes from a
 * button, from showing or from hiding. currentTab_ is the shared state, and the apply button's
 * visibility and click target both follow from it.
 */
#include "editor/ui/tabbed_window.h"

#include "editor/ui/ui_extensions.h"
#include "editor/ui/window_frame.h"
#include "engine/object/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

IApplyButtonWindow* TabbedWindow::currentApplyWindow() const {
  // The cast finds out whether the tab offers applying; a tab without that interface, or no tab,
  // gives null.
  return currentTab_ ? dynamic_cast<IApplyButtonWindow*>(currentTab_.get()) : nullptr;
}

void TabbedWindow::OnInitialize() {
  WindowBase::OnInitialize();
  if (applyButton)
    applyButton->onClick.AddListener([self = Ref<TabbedWindow>(this)] {
      // The handler holds a Ref and tests it, since a click may come after the window is gone. The
      // target is looked up at click time, so one listener serves all tabs.
      if (!self) return;
      if (IApplyButtonWindow* w = self->currentApplyWindow()) w->OnApplyClicked();
    });
  for (auto& tabRef : tabs) {
    WindowBase* tab = tabRef.get();
    if (!tab) continue;
    Text* label = nullptr;
    if (tabListView)
      if (Button* button = tabListView->Add(tab->initialTitle, [self = Ref<TabbedWindow>(this), t = Ref<WindowBase>(tab)] {
            if (self && t) self->SelectTab(t.get());
          }))
        label = UIExtensions::FindLabel(*button->gameObject());
    if (tabContainer) tab->transform()->SetParent(tabContainer.get(), false);
    // Must be set before Hide below, which builds the frame from this template.
    tab->windowPrefab = tabPrefab;
    // Hiding makes the tab's frame; its title then lives on the tab's button, so that SetTitle on
    // a tab relabels its button.
    tab->Hide();
    if (WindowFrame* f = tab->GetFrame()) {
      if (label) f->titleText = Ref<Text>(label);
      f->SetTitle(tab->initialTitle);
    }
    // Without its fitter the tab no longer resizes itself to its content inside the container.
    if (auto* fitter = tab->GetComponent<ContentSizeFitter>()) Object::Destroy(fitter);
  }
}

void TabbedWindow::SelectTab(WindowBase* tab) {
  // All tabs are hidden before one is shown, so two are not left visible together. A null tab
  // leaves none shown and hides the apply button.
  for (auto& t : tabs)
    if (t) t->Hide();
  currentTab_ = Ref<WindowBase>(tab);
  if (tab) tab->Show();
  if (applyButton) applyButton->gameObject()->SetActive(currentApplyWindow() != nullptr);
}

void TabbedWindow::OnShow() {
  WindowBase::OnShow();
  if (applyButton) applyButton->gameObject()->SetActive(false);
  WindowBase* first = nullptr;
  for (auto& t : tabs)
    if (t) {
      first = t.get();
      break;
    }
  // With no usable tab this passes null, which clears the selection.
  SelectTab(first);
}

void TabbedWindow::OnHide() {
  WindowBase::OnHide();
  SelectTab(nullptr);
}

}  // namespace fp
