#pragma once
// The scoreboard: one row per actor in its team's panel, sorted by score (kills + flags +
// vehicles; deaths do not count), shown while the scoreboard key is held. An actor without a row
// counts nothing.
#include <array>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "modes/scoreboard_actor_entry.h"

namespace fp {

class Actor;

class ScoreboardUi : public SingletonComponent<ScoreboardUi, SingletonRule::LastWins> {
 public:
  enum class ScoreboardType { Scoreboard = 0, Objective = 1, None = 2 };
  static inline ScoreboardType activeScoreboardType = ScoreboardType::Scoreboard;

  template <class V>
  void Reflect(V& v) {
    v("scoreboardEntryPrefab", scoreboardEntryPrefab);
    v("team0Panel", team0Panel);
    v("team1Panel", team1Panel);
    v("canvas", canvas);
  }

  ScoreboardUi() = default;
  // A copy (from a template) starts with no rows.
  ScoreboardUi(const ScoreboardUi& other)
      : SingletonComponent(other),
        scoreboardEntryPrefab(other.scoreboardEntryPrefab),
        team0Panel(other.team0Panel),
        team1Panel(other.team1Panel),
        canvas(other.canvas) {}

  void Awake() override;
  // The canvas shows while the scoreboard key is held and the scoreboard is the active list.
  void Update() override;
  // Lays out the panels whose rows changed since they were last laid out, while the canvas shows.
  void LateUpdate() override;
  void OnDisable() override;

  // Whether the scene's scoreboard is on screen.
  static bool IsOpen();
  // Creates the actor's row on the scene's scoreboard; null when there is no scoreboard. An actor
  // that already has a row keeps it.
  static ScoreboardActorEntry* AddEntryForActor(const Ref<Actor>& actor);
  // The actor's row, or null.
  static ScoreboardActorEntry* GetEntry(const Ref<Actor>& actor);
  // Re-sorts the row's team, highest score first, and moves each row object to its place.
  static void Sort(ScoreboardActorEntry* row);

  // Rows of both teams, highest score first; equal scores keep the order they were made in.
  std::vector<ScoreboardActorEntry*> SortedEntries() const;
  // One team's rows in their shown order.
  std::vector<ScoreboardActorEntry*> TeamEntries(int team) const;

  Ref<GameObject> scoreboardEntryPrefab;
  Ref<RectTransform> team0Panel, team1Panel;
  Ref<Canvas> canvas;

 private:
  // Team 0 and team 1 (rows of no team sit with team 0), in the order the rows were made and in
  // their shown order.
  std::array<std::vector<Ref<ScoreboardActorEntry>>, 2> entriesByTeam, shownByTeam;
  // Panels whose rows were re-sorted since the last layout (kept while the canvas is hidden).
  std::vector<Ref<RectTransform>> panelsToLayout_;
  void LayoutChangedPanels();
};

}  // namespace fp
