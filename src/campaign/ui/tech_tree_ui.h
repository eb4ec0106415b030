#pragma once
// The tech tree window: the player team's technology tree as a chart of cards joined by arrows from
// each entry's parents. It starts hidden; while shown the command-room camera is locked.
#include <map>
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Button;
class Canvas;
class GameObject;
class RectTransform;
class TechTree;
class TechTreeEntry;
class TechTreeEntryPanel;

class TechTreeUi : public MonoBehaviour {
 public:
  // The tree: set directly, or by the name of a document of the campaign's "techtrees" folder.
  std::shared_ptr<TechTree> techTree;
  std::string techTreeName;
  Ref<RectTransform> panelContainer;
  Ref<GameObject> entryPanelPrefab;
  Ref<GameObject> arrowPrefab;
  Ref<Button> closeButton;
  std::map<const TechTreeEntry*, Ref<TechTreeEntryPanel>> entryPanels;
  Ref<Canvas> treeCanvas;

  template <class V>
  void Reflect(V& v) {
    v("techTreeName", techTreeName);
    v("panelContainer", panelContainer);
    v("entryPanelPrefab", entryPanelPrefab);
    v("arrowPrefab", arrowPrefab);
    v("closeButton", closeButton);
  }

  // "Show" and "Hide" can be called by name (the room's clickables).
  void Awake() override;
  // The chart: cards, then the arrows a frame later; the window hides.
  void Start() override;

  void UpdateState();
  void Show();
  void Hide();
  bool IsShown() const;

 private:
  void CreateEntryPanel(const TechTreeEntry& entry);
  void DrawArrow(const TechTreeEntry& from, const TechTreeEntry& to);
  Routine DrawArrowsRoutine();
};

}  // namespace fp
