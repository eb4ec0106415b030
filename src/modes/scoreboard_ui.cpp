#include "modes/scoreboard_ui.h"

#include <algorithm>

namespace fp {

void ScoreboardActorEntry::Changed() {
  sortScore = Score();
  if (board_) board_->Sort();
}

void ScoreboardActorEntry::AddKill() {
  ++kills;
  Changed();
}

void ScoreboardActorEntry::SubtractKill() {
  --kills;
  Changed();
}

void ScoreboardActorEntry::AddDeath() { ++deaths; }

void ScoreboardActorEntry::AddVehicle() {
  ++vehicles;
  Changed();
}

void ScoreboardActorEntry::AddFlag() {
  ++flags;
  Changed();
}

ScoreboardActorEntry* ScoreboardUi::GetEntry(const Ref<Actor>& actor) {
  ScoreboardUi* board = instance.get();
  if (!board || !actor.rawSlot()) return nullptr;
  for (auto& e : board->entries_)
    if (e->actor.rawSlot() == actor.rawSlot()) return e.get();
  return nullptr;
}

ScoreboardActorEntry* ScoreboardUi::AddEntryForActor(const Ref<Actor>& actor) {
  ScoreboardUi* board = instance.get();
  if (!board || !actor.rawSlot()) return nullptr;
  if (ScoreboardActorEntry* existing = GetEntry(actor)) return existing;
  board->entries_.push_back(std::make_unique<ScoreboardActorEntry>(board, actor));
  board->Sort();
  return board->entries_.back().get();
}

void ScoreboardUi::Sort() {
  sorted_.clear();
  for (auto& e : entries_) sorted_.push_back(e.get());
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const ScoreboardActorEntry* a, const ScoreboardActorEntry* b) { return a->sortScore > b->sortScore; });
}

}  // namespace fp
