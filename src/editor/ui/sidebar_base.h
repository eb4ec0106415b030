#pragma once
// The base of the editor's side panels (hierarchy, properties, terrain): shown or hidden as a
// whole, and collapsible to its header by a toggle button that flips an arrow. A sidebar is
// hidden (own object inactive), shown collapsed (panel inactive, component disabled, so its
// per-frame hook stops) or shown expanded.
#include "editor/map_editor.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace fp {

class MapEditorUI;

class SidebarBase : public MonoBehaviour {
 public:
  SidebarBase() = default;
  SidebarBase(const SidebarBase&) = default;

  template <class V>
  void Reflect(V& v) {
    v("panel", panel);
    v("toggleExpandButton", toggleExpandButton);
    v("expandIndicatorImage", expandIndicatorImage);
  }

  Ref<GameObject> panel;
  Ref<Button> toggleExpandButton;
  Ref<Image> expandIndicatorImage;
  // Set by DoInitialize from the editor controller.
  Ref<MapEditor> editor;
  MapEditorUI* editorUI = nullptr;
  bool isInitialize = false;

  bool IsExpanded() const;
  virtual void Expand();
  virtual void Collapse();
  void Toggle();
  // Deactivates the sidebar's own object.
  virtual void Hide();
  // Activates the sidebar's own object, then initialises once.
  virtual void Show();

  void Start() override { Initialize(); }
  // Runs the per-frame hook while the component is enabled.
  void Update() override { OnUpdate(); }

 protected:
  // Runs DoInitialize once.
  void Initialize();
  // Reads the editor and its interface root; hooks the toggle button.
  virtual void DoInitialize();
  // The per-frame hook; empty here.
  virtual void OnUpdate() {}
};

}  // namespace fp
