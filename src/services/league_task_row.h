#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;
class Text;

// A league task row (0 primary-weapon kills, 1 explosive kills, 2 play time): its text, the claim
// button once the task is ready and the claimed mark once claimed today.
class LeagueTaskRow : public MonoBehaviour {
 public:
  int task = 0;
  Ref<Text> text;
  Ref<GameObject> receiveBtn, receiveImg;
  float time = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("task", task);
    v("text", text);
    v("receiveBtn", receiveBtn);
    v("receiveImg", receiveImg);
  }

  void OnEnable() override;
  void Update() override;
  void CompleteTask();

 private:
  void Redraw();
};

}  // namespace fp
