#pragma once
// One row of the daily task list: its reward, name and progress, the claim button while the task
// is finished and unclaimed, the "ongoing" mark while it is not finished and the "completed" mark
// once claimed. Redrawn every frame from the task it shows.
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class GameObject;
class Image;
class Text;

class TaskItem : public MonoBehaviour {
 public:
  Ref<Text> rewardNum, taskName, proText;
  Ref<Image> proImage;
  Ref<Button> getButton;
  Ref<GameObject> onGoingObj, compeledObj;
  int taskIndex = -1;
  bool init = false;

  template <class V>
  void Reflect(V& v) {
    v("rewardNum", rewardNum);
    v("taskName", taskName);
    v("proText", proText);
    v("proImage", proImage);
    v("getButton", getButton);
    v("onGoingObj", onGoingObj);
    v("compeledObj", compeledObj);
  }

  // Shows the daily task of that index: its reward "x" + coins and its localised name.
  void Init(int index);
  void Update() override;
};

}  // namespace fp
