#pragma once
// One battalion of a team on the battalion mode's HUD: its ticket count, bright while it fights,
// dim while it waits, crossed out once lost, flashing while its team bleeds tickets.
#include "engine/object/component.h"
#include "engine/runtime/routine.h"

namespace fp {

class GameObject;
class Image;
class Text;

class BattleInfantryPanel : public MonoBehaviour {
 public:
  static constexpr float INACTIVE_ALPHA = 0.25f;
  static constexpr float FLASH_ALPHA = 0.5f;
  static constexpr float FLASH_FADE_TIME = 0.3f;
  static constexpr float ACTIVE_ALPHA = 1.0f;
  // The fade to full alpha when the battalion takes the field.
  static constexpr float ACTIVATE_FADE_TIME = 0.5f;

  void SetTicketCount(int tickets);
  // Fighting: icon and label fade in over 0.5 s; waiting: dimmed at once.
  void SetActive(bool active);
  // Lost: icon and label hidden, the dead marker shown.
  void Die();
  void StartFlashing();
  void StopFlashing();
  // Icon and label cross-fade their alpha to `alpha` over `seconds` of real time.
  void FadePanel(float alpha, float seconds);
  bool IsFlashing() const { return flashing_; }

  Ref<Image> background, icon;
  Ref<Text> label;
  Ref<GameObject> deadObject;

  template <class V>
  void Reflect(V& v) {
    v("background", background);
    v("icon", icon);
    v("label", label);
    v("deadObject", deadObject);
  }

 private:
  Routine Flash();
  RoutineHandle flashRoutine_{};
  bool flashing_ = false;
};

}  // namespace fp
