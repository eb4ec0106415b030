/*
 * Decides anew each frame whether a weapon button shows its mark and what the time text says,
 * looking the weapon up by the name of the button's object.
 */
#include "services/weapon_selected_ad.h"

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "services/config_dyncmic_client.h"
#include "services/pay_panel.h"
#include "services/run_forever.h"
#include "weapons/weapon_manager.h"

namespace fp {

void WeaponSelectedAD::Update() {
  GameObject* m = mark.get();
  if (!m) return;
  const std::string& name = gameObject()->name();
  const WeaponManager::EntryPtr entry = WeaponManager::GetWeaponEntryByName(name);
  auto show = [&](bool on, const std::string& time) {
    m->SetActive(on);
    if (Text* t = timeText.get()) t->SetText(time);
  };
  // The entry test comes first because the later lines dereference entry; a name with no weapon
  // simply hides the mark.
  if (!entry || !ConfigDyncmicClient::ins().EnableADReward || !ConfigDyncmicClient::WillWatchAD(name)) return show(false, "");
  if (!RunForever::IsWeaponUnLock(entry.get())) return show(true, "");
  if (entry->unlockType != WeaponUnlockType::AdTimeLimit) return show(false, "");
  const double left = RunForever::RemainTime(name);
  // Exactly 0 left still counts as running.
  if (left < 0.0) {
    // The rental ran out: the weapon needs its adverts again.
    RunForever::ClearWeaponAD(name);
    return show(true, "");
  }
  show(true, PayPanel::Countdown(left));
}

}  // namespace fp
