#pragma once
// The base of the editor's tools. A tool is a component on its own child object of the tool
// manager, enabled only while it is the current tool, so its per-frame work runs only then. It
// keeps its own copy of the editor's selection (none while it is not current) and gives the hooks
// the tools fill in.
#include "editor/selection.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class MapEditor;

// While the current tool carries this marker, the interface shows the properties sidebar.
class IShowPropertiesSidebarUI {
 public:
  virtual ~IShowPropertiesSidebarUI() = default;
};

// While the current tool carries this marker, the interface shows the terrain sidebar.
class IShowTerrainSidebar {
 public:
  virtual ~IShowTerrainSidebar() = default;
};

class AbstractTool : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  // Created disabled; initialised once, on the first of its first frame, Initialize or enabling.
  void Awake() override;
  void Start() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override { OnDeactivate(); }
  void OnDestroy() override;
  void Update() override { OnUpdate(); }

  void Initialize();
  void Activate() { SetEnabled(true); }
  void Deactivate() { SetEnabled(false); }
  bool isInitialized() const { return isInitialized_; }
  const Selection& GetSelection() const { return selection; }

  // Whether clicks and the rubber band may change the selection while this tool is current.
  virtual bool IsSelectionChangeAllowed() const { return true; }

 protected:
  // Subscribes OnSelectionChanged to the editor's selection changes.
  virtual void OnInitialize();
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  // The per-frame hook: drops gone objects from the tool's copy, telling OnSelectionChanged.
  virtual void OnUpdate();
  // The copy follows the editor's selection while the tool is enabled, else it is none.
  virtual void OnSelectionChanged();

  MapEditor* editor() const;

  Selection selection;

 private:
  bool isInitialized_ = false;
  Ref<MapEditor> subscribedEditor_;
  int selectionListener_ = -1;
};

}  // namespace fp
