/*
 * Hands killer and victim names to a pool of lines taken in turn, borrowing the option check, name
 * colouring and chime from KillIndicatorUi.
 */
#include "frontend/kill_ifo_ui.h"

#include "actors/actor.h"
#include "frontend/kill_indicator_ui.h"

namespace fp {

void KillIfoUi::Awake() {
  SingletonComponent::Awake();
  lines.clear();
  for (KillIfo* line : gameObject()->GetComponentsInChildren<KillIfo>(true)) lines.emplace_back(line);
}

void KillIfoUi::ShowMessage(const std::string& killer, const std::string& victim) {
  KillIfoUi* ui = instance.get();
  if (!ui || !KillIndicatorUi::FeedOn()) return;
  KillIfo* line = KillIndicatorUi::NextLine(ui->lines, ui->index);
  if (!line) return;
  line->Show(killer, victim);
  // The newest line goes last among its siblings, the opposite end from KillIndicatorUi::AddLine.
  line->transform()->SetAsLastSibling();
}

void KillIfoUi::ShowActorMessage(const Actor* killer, const Actor* victim) {
  // ShowMessage checks this too; testing it first avoids building the coloured names while the
  // feed is off.
  if (!KillIndicatorUi::FeedOn()) return;
  ShowMessage(KillIndicatorUi::ColoredName(killer), KillIndicatorUi::ColoredName(victim));
}

void KillIfoUi::PlayKillChime() {
  if (KillIfoUi* ui = instance.get()) KillIndicatorUi::PlayIfOn(ui->ma);
}

void KillIfoUi::Hide() {
  if (KillIfoUi* ui = instance.get())
    for (const Ref<KillIfo>& l : ui->lines)
      if (KillIfo* line = l.get()) line->Hide();
}

}  // namespace fp
