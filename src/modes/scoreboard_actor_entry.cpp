/*
 * Each counter change writes the new number to its own text first, then recomputes the sort score
 * and hands the row to the board, which puts its team back in order. A death also goes through
 * that sort although it leaves the score as it was.
 */
#include "modes/scoreboard_actor_entry.h"

#include <string>

#include "actors/actor.h"
#include "modes/scoreboard_ui.h"

namespace fp {

void ScoreboardActorEntry::Show(Text* t, int value) {
  if (t) t->SetText(std::to_string(value));
}

// Zeroes only the texts; the counters start at 0 as fields and are not touched. If the actor is
// already gone, team keeps its earlier value and the name text stays as it was.
void ScoreboardActorEntry::Bind(const Ref<Actor>& who, bool highlight) {
  actor = who;
  if (Actor* a = who.get()) team = a->team;
  UpdateNameLabel();
  for (Text* t : {kText.get(), dText.get(), fText.get(), vText.get()}) Show(t, 0);
  if (Image* b = background.get()) b->SetEnabled(highlight);
}

void ScoreboardActorEntry::UpdateNameLabel() {
  Actor* a = actor.get();
  if (Text* t = nameText.get(); t && a && a->gameObject()) t->SetText(a->gameObject()->name());
}

void ScoreboardActorEntry::Sort() {
  sortScore = Score();
  ScoreboardUi::Sort(this);
}

void ScoreboardActorEntry::AddKill() {
  Show(kText.get(), ++kills);
  Sort();
}

void ScoreboardActorEntry::SubtractKill() {
  Show(kText.get(), --kills);
  Sort();
}

void ScoreboardActorEntry::AddDeath() {
  Show(dText.get(), ++deaths);
  Sort();
}

void ScoreboardActorEntry::AddVehicle() {
  Show(vText.get(), ++vehicles);
  Sort();
}

void ScoreboardActorEntry::AddFlag() {
  Show(fText.get(), ++flags);
  Sort();
}

}  // namespace fp
