/*
 * Drives the panel's visibility, its button label, the time scale and the wiping of stored
 * preferences.
 */
#include "player/super_key.h"

#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void SuperKey::Awake() {
  SingletonComponent::Awake();
  gameObject()->SetActive(true);
  if (GameObject* o = obj.get()) o->SetActive(true);
  // The body was just made active, so this toggle closes it and sets the label to OPEN_TEXT.
  OnClickSwitchOpen();
}

void SuperKey::SetIsFastTimeScale(bool v) {
  isFastTimeScale_ = v;
  Time::SetTimeScale(v ? FAST_TIME_SCALE : 1.0f);
}

void SuperKey::OnClickSwitchOpen() {
  GameObject* o = obj.get();
  if (o) o->SetActive(!o->activeSelf());
  // Without a body the panel counts as closed.
  const bool shown = o && o->activeSelf();
  if (Button* b = btn.get())
    if (Text* t = b->GetComponentInChildren<Text>(true)) t->SetText(shown ? CLOSE_TEXT : OPEN_TEXT);
}

void SuperKey::OnClickDelete() {
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
}

}  // namespace fp
