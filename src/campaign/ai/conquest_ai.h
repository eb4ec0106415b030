#pragma once
// The campaign AI: plays one team's turn on the conquest board. It buys technologies while it can,
// then plays steps one second of wall-clock time apart; each step rebuilds the world state, picks
// the best-scoring action when none is under way and carries out one step of it (one recruitment
// or one move). The turn ends when nothing scores above zero, when the team holds no headquarters
// or when a step fails; while the battle start panel is open the AI waits.
#include <functional>
#include <memory>
#include <vector>

#include "campaign/ai/conquest_action.h"
#include "campaign/ai/conquest_move.h"
#include "campaign/ai/world_state.h"
#include "engine/runtime/routine.h"

namespace fp {

class ConquestCampaign;
class LevelClickable;

class ConquestAi {
 public:
  using ActionScoreFunction = std::function<ConquestActionDecisionData(const ConquestAction&, const WorldState&)>;
  static constexpr int CLAIMING_RUNNER_UPS = 6;
  static constexpr float STEP_DELAY_SECONDS = 1.0f;
  static constexpr float PAUSE_POLL_SECONDS = 0.1f;
  static constexpr int MAX_PARENT_LOOKUPS = 10001;

  // The AI of the campaign's AI team; `team` makes it play another team (the turn then ends as
  // the player's turn ends).
  explicit ConquestAi(ConquestCampaign* campaign, int team = -1);

  ConquestCampaign* campaign = nullptr;
  std::unique_ptr<WorldState> worldState;
  std::unique_ptr<ConquestAction> currentAction;
  std::unique_ptr<ConquestMoveSequence> currentSequence;
  std::vector<ActionScoreFunction> heuristics;

  int team() const;
  void NewTurn();
  Routine Turn();
  void EndTurn();
  ConquestAction GenerateAction(LevelClickable* destination) const;
  static std::vector<LevelClickable*> GetReachableLevelsFrom(LevelClickable* level);
  static std::vector<LevelClickable*> GetReachableLevelsFrom(const std::vector<LevelClickable*>& levels);

  // The steps; public so the board's tests can play them one by one.
  bool TryPlayNextStep();
  std::vector<ConquestAction> GenerateActions() const;
  std::unique_ptr<ConquestMoveSequence> PlanMoveSequence(ConquestAction& action, const std::vector<ConquestAction>& runnerUps);
  std::unique_ptr<ConquestMoveSequence> BuildMoveSequence(const ConquestAction& action, const std::vector<ConquestMove::Source>& sources);
  void PlayCurrentAction();
  bool IsUnusableSource(const LevelClickable* level) const;
  // True while the turn's routine runs.
  bool IsTurnRunning() const { return turnRunning_; }

 private:
  Routine BuyTechRoutine();
  Routine ActionRoutine();
  void RemoveInvalidActions(std::vector<ConquestAction>& actions) const;
  void RefreshWorldState();

  int team_ = -1;
  bool turnRunning_ = false;
};

}  // namespace fp
