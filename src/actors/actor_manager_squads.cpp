// The registry's squad lists and the per-frame driving of squad clusters.
#include <algorithm>

#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "ai/squad_cluster.h"

namespace fp {

// Keeps one squad list per team, 0 or 1, and on each cluster update gives at most one squad of
// each team its turn. A cursor per team carries the turn from call to call, so the cost doesn't
// grow with the number of squads.
void ActorManager::RegisterSquad(Squad* squad) {
  ActorManager* m = instance.get();
  if (!m || !squad || squad->team < 0 || squad->team > 1) return;
  m->squads[static_cast<size_t>(squad->team)].emplace_back(squad);
}

void ActorManager::RemoveSquad(Squad* squad) {
  ActorManager* m = instance.get();
  if (!m || !squad) return;
  for (auto& list : m->squads) std::erase(list, Ref<Squad>(squad));
}

const std::vector<Ref<Squad>>& ActorManager::GetSquadsOnTeam(int team) {
  static const std::vector<Ref<Squad>> none;
  ActorManager* m = instance.get();
  if (!m || team < 0 || team > 1) return none;
  return m->squads[static_cast<size_t>(team)];
}

void ActorManager::UpdateSquadClusters() {
  for (size_t team = 0; team < squads.size(); ++team) {
    std::vector<Ref<Squad>>& list = squads[team];
    // Squads removed with their scene objects are forgotten.
    std::erase_if(list, [](const Ref<Squad>& s) { return !s; });
    if (list.empty()) continue;
    size_t& cursor = squadClusterCursor[team];
    // Removals can leave the cursor past the end, so it wraps before indexing. With three squads
    // the turns go 0, 1, 2, 0.
    if (cursor >= list.size()) cursor = 0;
    Squad* squad = list[cursor++].get();
    if (squad->CanLeadCluster()) squad->CreateHostCluster()->Update();
    else squad->DestroyHostCluster();
  }
}

}  // namespace fp
