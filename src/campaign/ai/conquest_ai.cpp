/*
 * Plays a team's turn as a coroutine that repeats one step until no step is left. NewTurn starts
 * Turn, which buys technologies and then calls TryPlayNextStep with pauses between the calls. A
 * step scores the reachable territories, turns the best one into a queue of moves and plays one of
 * them; currentAction and currentSequence carry the unfinished queue over to the next step. The
 * world state is rebuilt at the start of each step, so pointers into it must not be kept across
 * steps. The coroutines work on this object, which must outlive them.
 */
#include "campaign/ai/conquest_ai.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "campaign/ai/conquest_ai_heuristics.h"
#include "campaign/campaign_base.h"
#include "campaign/conquest_campaign.h"
#include "campaign/level_clickable.h"
#include "engine/runtime/log.h"

namespace fp {

ConquestAi::ConquestAi(ConquestCampaign* c, int team) : campaign(c), team_(team) {
  heuristics = {&ConquestAiHeuristics::GetAttackHQActionScore, &ConquestAiHeuristics::GetControlResourceActionScore,
                &ConquestAiHeuristics::GetRecruitActionScore};
}

// Asks the campaign each time when no team was given, so a later change of its AI team is
// followed.
int ConquestAi::team() const { return team_ < 0 ? campaign->aiTeam : team_; }

void ConquestAi::RefreshWorldState() { worldState = std::make_unique<WorldState>(*campaign, team()); }

void ConquestAi::NewTurn() {
  RefreshWorldState();
  Log::Info("AI Resources:");
  const ConquestTeamResources* r = CampaignBase::ResourcesOf(team());
  for (int i = 0; i < 3; ++i) {
    std::string name = std::to_string(i);
    if (i == 0) name = "Gold";
    else if (i == 1) name = "Research";
    // Shows 0 when the team has no resource record or its list is shorter than three entries.
    const int amount = r && static_cast<size_t>(i) < r->availableResources.size() ? r->availableResources[static_cast<size_t>(i)] : 0;
    Log::Info(name + ": " + std::to_string(amount));
  }
  // Drops any plan left from an earlier turn, since the board has changed since it was made.
  currentAction.reset();
  currentSequence.reset();
  turnRunning_ = true;
  campaign->StartRoutine(Turn());
}

Routine ConquestAi::Turn() {
  co_await BuyTechRoutine();
  co_await ActionRoutine();
}

Routine ConquestAi::BuyTechRoutine() {
  // Only the campaign's own AI team buys here; an AI playing another team goes straight to its
  // moves. At most one technology is bought per frame.
  if (team() != campaign->aiTeam) co_return;
  while (CampaignBase::TryBuyNextAiTech()) co_await Wait::NextFrame();
}

// The delay before the first step and after each later one lets the moves be followed one by one.
// The pause is checked after a step, so the next step waits until the campaign no longer asks for
// it.
Routine ConquestAi::ActionRoutine() {
  co_await Wait::Realtime(STEP_DELAY_SECONDS);
  for (;;) {
    if (!TryPlayNextStep()) {
      EndTurn();
      co_return;
    }
    while (campaign->PauseAiExecution()) co_await Wait::Seconds(PAUSE_POLL_SECONDS);
    co_await Wait::Realtime(STEP_DELAY_SECONDS);
  }
}

void ConquestAi::EndTurn() {
  // Cleared before the campaign is told, so that a turn started from within that call would not
  // have its flag wiped afterwards.
  turnRunning_ = false;
  if (team() == campaign->aiTeam) campaign->EndAiTurn();
  else campaign->EndPlayerTurn();
}

// Returns false when the turn should end: no headquarters, no action scoring above zero, or an
// exception from planning or playing. A new action is chosen only when the last one is finished,
// so a march over several territories is completed before anything else is considered.
bool ConquestAi::TryPlayNextStep() {
  try {
    RefreshWorldState();
    if (!worldState->myHqState) return false;
    if (!currentAction) {
      std::vector<ConquestAction> actions = GenerateActions();
      Log::Info("Available actions: " + std::to_string(actions.size()));
      if (actions.empty() || actions.front().decision.score <= 0.0f) return false;
      // The actions are sorted best first. The chosen one is copied out and erased, which leaves
      // the runner-ups for PlanMoveSequence to weigh against it.
      currentAction = std::make_unique<ConquestAction>(actions.front());
      actions.erase(actions.begin());
      if (currentAction->type == ConquestAction::Type::Recruit) currentSequence.reset();
      else currentSequence = PlanMoveSequence(*currentAction, actions);
    }
    PlayCurrentAction();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, "ConquestAi step");
    currentAction.reset();
    currentSequence.reset();
    return false;
  }
}

std::vector<ConquestAction> ConquestAi::GenerateActions() const {
  std::vector<ConquestAction> actions;
  for (LevelClickable* l : worldState->reachableLevels) actions.push_back(GenerateAction(l));
  RemoveInvalidActions(actions);
  for (ConquestAction& a : actions) a.decision.ClampMinMax();
  // Highest score first, which both the choice of the front action and the early stop in
  // PlanMoveSequence rely on. Equal scores come in no guaranteed order.
  std::sort(actions.begin(), actions.end(), [](const ConquestAction& a, const ConquestAction& b) { return a.decision.score > b.decision.score; });
  return actions;
}

void ConquestAi::RemoveInvalidActions(std::vector<ConquestAction>& actions) const {
  const size_t before = actions.size();
  actions.erase(std::remove_if(actions.begin(), actions.end(), [](const ConquestAction& a) { return !a.IsValid(); }), actions.end());
  if (actions.size() != before) Log::Info("Removed " + std::to_string(before - actions.size()) + " invalid actions");
}

bool ConquestAi::IsUnusableSource(const LevelClickable* level) const {
  return level->owner != team() || !level->HasAnyUntappedSoldiers();
}

// Sources are found by walking outwards from the destination. That walk includes the destination
// itself, so untapped soldiers already standing on an own territory count as available for it.
ConquestAction ConquestAi::GenerateAction(LevelClickable* destination) const {
  ConquestAction action(destination);
  action.GenerateType(*worldState);
  for (LevelClickable* l : GetReachableLevelsFrom(destination))
    if (!IsUnusableSource(l)) action.possibleSources.push_back(l);
  action.allAvailableSoldiersCount = 0;
  for (LevelClickable* s : action.possibleSources) {
    const int n = s->UntappedSoldierCount();
    // Capped at 3, the most an action can send: sources with 2 and 4 soldiers give 3, not 6.
    action.allAvailableSoldiersCount = std::min(action.allAvailableSoldiersCount + n, 3);
    if (n > 0)
      if (const LevelState* st = worldState->GetLevelState(s)) action.minSourceEnemyHQDistance = std::min(action.minSourceEnemyHQDistance, st->enemyHqDistance);
  }
  action.decision = ConquestActionDecisionData::DontCare();
  for (const ActionScoreFunction& f : heuristics) {
    const ConquestActionDecisionData d = f(action, *worldState);
    // A score that needs more soldiers than are available is left out. With 2 available, a result
    // of 80 with a minimum of 3 adds nothing, while one with a minimum of 2 adds its 80.
    if (action.allAvailableSoldiersCount >= d.min) action.decision = ConquestActionDecisionData::Join(action.decision, d);
  }
  return action;
}

std::vector<LevelClickable*> ConquestAi::GetReachableLevelsFrom(LevelClickable* level) {
  return GetReachableLevelsFrom(std::vector<LevelClickable*>{level});
}

// Breadth-first search, so nearer territories come first. The starting levels are always expanded;
// another level is listed once reached, but the search goes on through it only if its moveAgain()
// is true. The `seen` set drops duplicates and stops cycles.
std::vector<LevelClickable*> ConquestAi::GetReachableLevelsFrom(const std::vector<LevelClickable*>& levels) {
  std::vector<LevelClickable*> visited;
  std::set<const LevelClickable*> seen;
  std::vector<LevelClickable*> queue;
  for (LevelClickable* l : levels)
    if (l && seen.insert(l).second) {
      visited.push_back(l);
      queue.push_back(l);
    }
  // Walks by index because the queue grows inside the loop, which could invalidate iterators.
  for (size_t i = 0; i < queue.size(); ++i)
    for (LevelClickable* n : queue[i]->GetConnectedLevels()) {
      if (!n || !seen.insert(n).second) continue;
      visited.push_back(n);
      if (n->moveAgain()) queue.push_back(n);
    }
  return visited;
}

// Chooses which sources send soldiers, preferring those that the best runner-ups need least. The
// runner-ups must be sorted best first.
std::unique_ptr<ConquestMoveSequence> ConquestAi::PlanMoveSequence(ConquestAction& action, const std::vector<ConquestAction>& runnerUps) {
  Log::Info("Carrying out action: " + action.ToString());
  action.moves.clear();
  std::map<const LevelClickable*, int> claims;
  for (const Ref<LevelClickable>& l : campaign->levels) claims[l.get()] = 0;
  for (size_t i = 0; i < runnerUps.size() && i < static_cast<size_t>(CLAIMING_RUNNER_UPS); ++i) {
    if (runnerUps[i].decision.score <= 0.0f) break;
    // Each runner-up claims its full maximum on every one of its sources: a territory wanted by
    // two of them with a maximum of 3 has 6 claims and is used after one with 3.
    for (const LevelClickable* s : runnerUps[i].possibleSources) claims[s] += runnerUps[i].decision.max;
  }
  std::vector<LevelClickable*> ordered = action.possibleSources;
  std::stable_sort(ordered.begin(), ordered.end(), [&claims](const LevelClickable* a, const LevelClickable* b) { return claims[a] < claims[b]; });
  int remaining = action.decision.max, total = 0;
  std::vector<ConquestMove::Source> sources;
  for (LevelClickable* s : ordered) {
    if (remaining <= 0) break;
    // With a maximum of 3 and sources holding 2 and 4 untapped soldiers, the first gives 2 and the
    // second 1.
    const int picks = std::min(remaining, s->UntappedSoldierCount());
    Log::Info("Remaining picks = " + std::to_string(remaining));
    Log::Info("Level " + s->displayName + " at dep " + std::to_string(claims[s]) + ": picks=" + std::to_string(picks));
    sources.push_back(ConquestMove::Source{s, picks});
    total += picks;
    remaining = std::max(0, remaining - picks);
  }
  // The exception is caught in TryPlayNextStep, which drops the plan and ends the turn.
  if (total < action.decision.min) throw std::runtime_error("Action could not be carried out, not enough untapped soldiers found.");
  return BuildMoveSequence(action, sources);
}

// Splits each source's path into single hops. For a path A, B, destination with 2 soldiers, it
// queues a move of 2 from A to B, and the shared last move then takes 2 from B.
std::unique_ptr<ConquestMoveSequence> ConquestAi::BuildMoveSequence(const ConquestAction& action, const std::vector<ConquestMove::Source>& sources) {
  std::map<const LevelClickable*, LevelClickable*> parents;
  LevelClickable* destination = action.destination;
  // Afterwards `parents` gives for each level found the next level on the way to the destination.
  worldState->RunDjikstra([destination](LevelClickable* l) { return l == destination; },
                          [&parents](LevelClickable* l, LevelClickable* parent, int) { parents[l] = parent; }, team());
  auto sequence = std::make_unique<ConquestMoveSequence>();
  auto final = std::make_shared<ConquestMove>(destination);
  int lookups = 0;
  for (const ConquestMove::Source& source : sources) {
    LevelClickable* current = source.level;
    while (current != destination) {
      // The count runs over all sources together, so it bounds the whole planning and not just one
      // path.
      if (++lookups > MAX_PARENT_LOOKUPS) throw std::runtime_error("Pathfinding node loop detected!");
      auto it = parents.find(current);
      LevelClickable* parent = it == parents.end() ? nullptr : it->second;
      if (parent == destination) break;
      if (!parent) continue;  // no path: look again until the guard stops the walk
      auto hop = std::make_shared<ConquestMove>(parent);
      hop->AddSource(current, source.count);
      sequence->EnqueueMove(hop);
      current = parent;
    }
    // Here `current` is the last level before the destination, or the source itself when it is
    // adjacent or is the destination.
    final->AddSource(current, source.count);
  }
  // Queued last, so the soldiers of all sources have made their hops before they enter the
  // destination together.
  sequence->EnqueueMove(final);
  return sequence;
}

// Plays a single recruitment or a single move. While moves remain, the action stays current and
// the next step continues it; after the last one both are cleared, so the next step chooses
// afresh.
void ConquestAi::PlayCurrentAction() {
  if (!currentAction) return;
  if (currentAction->type == ConquestAction::Type::Recruit) {
    campaign->TryRecruit(currentAction->destination);
    currentAction.reset();
    return;
  }
  Log::Info("Playing move sequence " + (currentSequence ? currentSequence->ToString() : std::string("none")));
  if (currentSequence && !currentSequence->IsCompleted()) {
    std::shared_ptr<ConquestMove> move = currentSequence->Dequeue();
    campaign->CarryOutAiMove(*move);
    if (!currentSequence->IsCompleted()) return;
  }
  currentAction.reset();
  currentSequence.reset();
}

}  // namespace fp
