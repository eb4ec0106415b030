#pragma once
// The place tool: puts down new or pasted objects. The objects wait as previews under a
// placeholder that follows the cursor over the terrain or the water; a press puts the placeholder
// at the press point, dragging more than 50 pixels away turns it about the vertical axis, and the
// release places copies of the previews as one undoable placement.
#include <optional>
#include <vector>

#include "editor/abstract_tool.h"
#include "engine/math/vector3.h"

namespace fp {

class MapEditorObject;

class PlaceTool : public AbstractTool, public IShowPropertiesSidebarUI {
 public:
  static constexpr float YAW_DRAG_PIXELS = 50.0f;

  // Holds the previews, keeping the group's layout around its own origin.
  class Placeholder : public MonoBehaviour {
   public:
    template <class V>
    void Reflect(V&) {}
    void OnDestroy() override;
    bool CanPlace() const { return !objects_.empty(); }
    // Destroys the previous previews, then takes the objects as the new ones.
    void SetPreviewObjects(const std::vector<MapEditorObject*>& objects);
    // Copies of the previews, out of the placeholder and shown normally; the previews stay.
    std::vector<MapEditorObject*> PlaceObjects();
    std::vector<MapEditorObject*> previews() const;

   private:
    std::vector<Ref<MapEditorObject>> objects_;
  };

  void SetObjectsToPlace(const std::vector<MapEditorObject*>& objects);
  bool IsSelectionChangeAllowed() const override { return false; }
  Placeholder* placeholder() const { return placeholder_.get(); }

 protected:
  void OnInitialize() override;
  void OnDeactivate() override;
  void OnUpdate() override;

 private:
  Ref<Placeholder> placeholder_;
  Vector3 pressPoint_;
  std::optional<float> yawOffset_;
  bool wasDragging_ = false;
};

}  // namespace fp
