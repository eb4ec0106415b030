#pragma once
// The editor's tool manager: owns the tools (neutral, place, rotate, scale, move, the two terrain
// brushes and the photo tool), keeps exactly one of them current, switches between them and keeps
// the gizmo orientation setting. The interface follows `onToolChanged` to show the properties or
// the terrain sidebar (see the markers in abstract_tool.h); the controller reaches it as its
// IEditorTools.
#include <vector>

#include "core/singleton_component.h"
#include "editor/abstract_tool.h"
#include "editor/map_editor.h"
#include "editor/noop_tool.h"
#include "editor/photo_tool.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace fp {

class MapEditorObject;
class PhotoTool;
class PlaceTool;
class RotateTool;
class ScaleTool;
class TerrainAlphaTool;
class TerrainHeightTool;
class TranslateTool;

// The tools, to name the current one without knowing its class.
enum class ToolKind { None = -1, Noop = 0, Place, Rotate, Scale, Translate, TerrainAlpha, TerrainHeight, Photo };

// The newest one is the instance; it is forgotten when that one goes.
class MeTools : public SingletonComponent<MeTools, SingletonRule::LastWins>, public IEditorTools {
 public:
  enum class Orientation { Global = 0, WithSelection = 1 };

  template <class V>
  void Reflect(V& v) {
    v("photoTool", photoTool);
  }

  // Found in the scene on first use when not yet set, then kept; cleared when it is destroyed.
  static MeTools* Instance();

  Ref<NoopTool> noopTool;
  Ref<PlaceTool> placeTool;
  Ref<RotateTool> rotateTool;
  Ref<ScaleTool> scaleTool;
  Ref<TranslateTool> translateTool;
  Ref<TerrainAlphaTool> terrainAlphaTool;
  Ref<TerrainHeightTool> terrainHeightTool;
  Ref<PhotoTool> photoTool;  // set in the scene; the others are made at start-up
  Event<> onToolChanged, onOrientationChanged;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  AbstractTool* GetCurrent() const { return current_.get(); }
  ToolKind GetCurrentKind() const;
  // A tool is current and it is a T (its class, a base or a marker it carries).
  template <class T>
  bool IsCurrent() const {
    AbstractTool* c = GetCurrent();
    return c && dynamic_cast<const T*>(c) != nullptr;
  }
  void SetOrientation(Orientation o);
  Orientation GetOrientation() const { return orientation_; }

  // Makes the tools when they are not made yet (start-up does it on the first frame).
  void CreateTools();
  void SwitchToNoopTool() override;
  void SwitchToTranslateTool();
  void SwitchToRotateTool();
  void SwitchToScaleTool();
  void SwitchToPlaceTool(const std::vector<MapEditorObject*>& objects);
  void SwitchToTerrainHeightTool();
  void SwitchToTerrainAlphaTool();
  void SwitchToPhotoTool();
  void SwitchTo(ToolKind kind);

  // IEditorTools, for the controller.
  bool IsSelectionChangeAllowed() const override;
  void SwitchToPlaceTool(const std::vector<SelectableObject*>& objects) override;
  bool TryActivateGizmo(const Ray& ray) override;

 private:
  void SetCurrent(AbstractTool* tool);
  template <class T>
  T* Create(const char* name);

  Ref<AbstractTool> current_;
  Orientation orientation_ = Orientation::Global;
  bool created_ = false;
};

}  // namespace fp
