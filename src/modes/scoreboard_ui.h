#pragma once
// The scoreboard: one row per actor, sorted by score (kills + flags + vehicles; deaths do not
// count). An actor without a row counts nothing.
#include <memory>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class Actor;
class ScoreboardUi;

class ScoreboardActorEntry {
 public:
  ScoreboardActorEntry(ScoreboardUi* board, Ref<Actor> actor) : actor(std::move(actor)), board_(board) {}

  void AddKill();
  void SubtractKill();
  void AddDeath();
  void AddVehicle();
  void AddFlag();
  int Score() const { return kills + flags + vehicles; }

  Ref<Actor> actor;
  int kills = 0;
  int deaths = 0;
  int vehicles = 0;
  int flags = 0;
  // The score the rows are sorted by.
  int sortScore = 0;

 private:
  void Changed();
  ScoreboardUi* board_;
};

class ScoreboardUi : public SingletonComponent<ScoreboardUi, SingletonRule::LastWins> {
 public:
  enum class ScoreboardType { Scoreboard = 0, Objective = 1, None = 2 };
  static inline ScoreboardType activeScoreboardType = ScoreboardType::Scoreboard;

  ScoreboardUi() = default;
  // A copy (from a template) starts with no rows.
  ScoreboardUi(const ScoreboardUi& other) : SingletonComponent(other) {}

  // Creates the actor's row on the scene's scoreboard; null when there is no scoreboard. An actor
  // that already has a row keeps it.
  static ScoreboardActorEntry* AddEntryForActor(const Ref<Actor>& actor);
  // The actor's row, or null.
  static ScoreboardActorEntry* GetEntry(const Ref<Actor>& actor);

  // Rows, highest score first; equal scores keep the order they were made in.
  std::vector<ScoreboardActorEntry*> SortedEntries() const { return sorted_; }
  void Sort();

 private:
  std::vector<std::unique_ptr<ScoreboardActorEntry>> entries_;
  std::vector<ScoreboardActorEntry*> sorted_;
};

}  // namespace fp
