#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class Transform;

// The daily task list's claim choice: the single reward, or the doubled one after a rewarded advert.
class DailyTaskPanel : public MonoBehaviour {
 public:
  // One row per task, copied from `taskItemPrefab` (a template with a TaskItem) under `parent`;
  // each row's claim button opens `doublePanel`, whose two buttons claim single or doubled.
  Ref<GameObject> taskItemPrefab;
  Ref<Transform> parent;
  Ref<GameObject> doublePanel;
  Ref<Button> singleButton, doubleButton;
  int selectedTask = -1;

  template <class V>
  void Reflect(V& v) {
    v("taskItemPrefab", taskItemPrefab);
    v("parent", parent);
    v("doublePanel", doublePanel);
    v("singleButton", singleButton);
    v("doubleButton", doubleButton);
  }

  void Awake() override;
  void Start() override;
  void OpenDoublePanel(int index);
  void OnClickSingle();
  void OnClickDouble();
};

}  // namespace fp
