#include "player/touch_button.h"

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

void ShowTouchIndicator(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

void FlipStandingImage(Component& button, bool& flag) {
  if (Transform* child = button.transform()->Find("ZhanLi")) child->gameObject()->SetActive(flag);
  flag = !flag;
}

void TouchAdvertHook(bool& settingOk) {
  // The hook asks the advert service only while it has not answered yes and the game's
  // configuration names a switch; neither exists here, so the answer stays as it was.
  (void)settingOk;
}

}  // namespace fp
