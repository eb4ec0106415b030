/*
 * Runs the board's life in a scene: Awake fixes the team numbers and collects territories,
 * connections and labels, then Start either applies cachedState or creates it and starts a new
 * campaign. Resource reads and payments go through ResourcesOf into that static state. Payments
 * check first, then subtract, then refresh the labels for the player's team. StartLevelClickable
 * saves the state and fills the game manager's session before the match starts. The arrow helpers
 * at the end place indicators between territories.
 */
#include "campaign/campaign_base.h"

#include <algorithm>
#include <cmath>

#include "campaign/soldier_miniature.h"
#include "campaign/tech_manager.h"
#include "campaign/ui/battalion_label.h"
#include "campaign/ui/resource_label.h"
#include "campaign/ui/tech_tree_ui.h"
#include "core/game_info_container.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/find_objects.h"
#include "frontend/instant_action_maps.h"

namespace fp {

void CampaignBase::Awake() {
  SingletonComponent::Awake();
  playerTeam = std::clamp(playerTeam, 0, 1);
  // The AI team is derived here and replaces any loaded value, so after this line the two numbers
  // are 0 and 1 in some order.
  aiTeam = 1 - playerTeam;
  if (GameManager* gm = GameManager::instance.get()) gm->session.isPlayingCampaign = true;
  levels.clear();
  for (LevelClickable* level : FindObjectsOfTypeInScene<LevelClickable>(gameObject()->scene(), true)) levels.emplace_back(level);
  BuildLevelConnections();
  FindBoardLabels();
}

void CampaignBase::FindBoardLabels() {
  Scene* scene = gameObject()->scene();
  resourceLabels.clear();
  battalionLabels.clear();
  techTreeUis.clear();
  for (ResourceLabel* l : FindObjectsOfTypeInScene<ResourceLabel>(scene, true)) resourceLabels.emplace_back(l);
  for (BattalionLabel* l : FindObjectsOfTypeInScene<BattalionLabel>(scene, true)) battalionLabels.emplace_back(l);
  for (TechTreeUi* t : FindObjectsOfTypeInScene<TechTreeUi>(scene, true)) techTreeUis.emplace_back(t);
}

void CampaignBase::UpdateResourceLabels() {
  for (const Ref<ResourceLabel>& l : resourceLabels)
    if (l) l->UpdateLabel();
  for (const Ref<BattalionLabel>& l : battalionLabels)
    if (l) l->UpdateLabel();
}

void CampaignBase::UpdateTechTreeUis() {
  for (const Ref<TechTreeUi>& t : techTreeUis)
    if (t) t->UpdateState();
}

void CampaignBase::BuildLevelConnections() {
  activeConnections.clear();
  for (const std::shared_ptr<LevelClickableConnection>& c : levelConnections) {
    if (!c || !c->a || !c->b) continue;
    // Plain pointers: levelConnections owns the objects and must keep them as long as this list is
    // in use.
    activeConnections.push_back(c.get());
    c->a->AddConnection(c->b.get(), c.get());
    c->b->AddConnection(c->a.get(), c.get());
  }
  for (LevelClickableConnection* c : activeConnections) {
    if (!levelConnectionPrefab) continue;
    GameObject* indicator = Instantiate(levelConnectionPrefab.get());
    SetArrowTransform(indicator->transform(), c->a.get(), c->b.get());
    c->SetIndicator(indicator);
  }
}

void CampaignBase::Start() {
  if (cachedState) {
    ApplyCampaignState(*cachedState);
    return;
  }
  // The state must exist before StartNewCampaign, because ResetResources finds the stocks through
  // ResourcesOf, which returns null without it and would leave the starting resources unset.
  cachedState = std::make_shared<CampaignState>();
  cachedState->turnNumber = -1;
  StartNewCampaign();
  CacheState(false);
}

void CampaignBase::StartNewCampaign() {
  ResetResources();
  for (const std::string& id : aiTeamAvailableTech) TechManager::UnlockTechId(aiTeam, id);
}

// The pointer leads into cachedState, so it must not be kept beyond a replacement or reset of that
// state.
ConquestTeamResources* CampaignBase::ResourcesOf(int team) {
  CampaignState* state = cachedState.get();
  if (!state || team < 0 || team >= static_cast<int>(state->resources.size())) return nullptr;
  return &state->resources[static_cast<size_t>(team)];
}

void CampaignBase::ResetResources() {
  // Clearing comes first because the starting lists may name only some slots, and the others must
  // not keep old stock. If a list names a type twice, the last amount stands.
  for (int team = 0; team < 2; ++team)
    if (ConquestTeamResources* r = ResourcesOf(team)) r->Clear();
  auto set = [](int team, const std::vector<ResourceAmount>& amounts) {
    ConquestTeamResources* r = ResourcesOf(team);
    if (!r) return;
    for (const ResourceAmount& a : amounts) {
      const size_t slot = static_cast<size_t>(a.type);
      if (slot < r->availableResources.size()) r->availableResources[slot] = a.amount;
    }
  };
  set(playerTeam, playerTeamStartingResources);
  set(aiTeam, aiTeamStartingResources);
}

bool CampaignBase::CanAffordTransaction(int team, ResourceType type, int amount) const {
  // Costs below 1 pass before any look at the resources, so a free item is affordable even without
  // a live state.
  if (amount < 1) return true;
  const ConquestTeamResources* r = ResourcesOf(team);
  const size_t slot = static_cast<size_t>(type);
  return r && slot < r->availableResources.size() && r->availableResources[slot] >= amount;
}

bool CampaignBase::TryTransaction(int team, ResourceType type, int amount) {
  if (!CanAffordTransaction(team, type, amount)) return false;
  ConquestTeamResources* r = ResourcesOf(team);
  const size_t slot = static_cast<size_t>(type);
  // Still needed after the check above, which accepts an amount below 1 without testing state or
  // slot.
  if (!r || slot >= r->availableResources.size()) return false;
  r->availableResources[slot] -= amount;
  if (team == playerTeam) UpdateResourceLabels();
  return true;
}

bool CampaignBase::CanAffordMultiTransaction(int team, const int* amounts, size_t count) const {
  const size_t n = std::min(count, static_cast<size_t>(RESOURCE_SLOTS));
  for (size_t i = 0; i < n; ++i)
    if (!CanAffordTransaction(team, static_cast<ResourceType>(i), amounts[i])) return false;
  return true;
}

bool CampaignBase::TryMultiTransaction(int team, const int* amounts, size_t count) {
  // All slots are tested before one is charged. With costs of 100 and 5 against stocks of 120 and
  // 3, the second slot fails and the first keeps its 120.
  if (!CanAffordMultiTransaction(team, amounts, count)) return false;
  ConquestTeamResources* r = ResourcesOf(team);
  if (!r) return false;
  const size_t n = std::min({count, static_cast<size_t>(RESOURCE_SLOTS), r->availableResources.size()});
  for (size_t i = 0; i < n; ++i) r->availableResources[i] -= amounts[i];
  if (team == playerTeam) UpdateResourceLabels();
  return true;
}

bool CampaignBase::TryUnlockTechTreeEntry(int team, const TechTreeEntry& entry) {
  if (TechManager::IsEntryUnlocked(team, entry)) return true;
  if (!TryMultiTransaction(team, entry.GetResourceTransactionAmount())) return false;
  TechManager::UnlockEntry(team, entry);
  if (team == playerTeam) UpdateTechTreeUis();
  return true;
}

bool CampaignBase::TryBuyNextAiTech() {
  CampaignBase* board = instance.get();
  if (!board || !cachedState || board->aiTeamTechTrees.empty()) return false;
  const std::vector<std::shared_ptr<TechTree>>& trees = board->aiTeamTechTrees;
  const TechTreeEntry* target = cachedState->ai.GetTargetTech(trees);
  // A new target is picked only if there is none or the old one is unlocked. A failed purchase
  // leaves the stored choice as it is, so the AI can go on aiming at it.
  if (!target || TechManager::IsEntryUnlocked(board->aiTeam, *target)) {
    const int count = static_cast<int>(trees.size());
    const int start = Random::Range(0, count);
    const TechTree* tree = nullptr;
    // Visits the trees from a random start, wrapping round: with 3 trees and start 2 the order is
    // 2, 0, 1. It stops at the first tree that is not completed; if there is none, tree holds the
    // last one visited, which may be null.
    for (int i = 0; i < count; ++i) {
      tree = trees[static_cast<size_t>((start + i) % count)].get();
      if (tree && !TechManager::IsTechTreeCompleted(board->aiTeam, *tree)) break;
    }
    target = tree ? tree->GetRandomAvailableEntry(board->aiTeam) : nullptr;
    cachedState->ai.SetTargetTech(target, trees);
  }
  if (!target) return false;
  if (board->TryUnlockTechTreeEntry(board->aiTeam, *target)) {
    Log::Info("AI bought tech " + target->name);
    return true;
  }
  Log::Info("AI could not buy tech " + target->name);
  return false;
}

void CampaignBase::CacheState(bool inBattle) {
  if (cachedState) cachedState->CacheState(*this, inBattle);
}

void CampaignBase::AutoSave(bool inBattle) {
  // The state is refreshed from the board first; otherwise the file would hold the values of the
  // last caching.
  CacheState(inBattle);
  if (cachedState) cachedState->Serialize(CampaignState::GetAutoSavePath());
}

TeamInfo CampaignBase::GetTeamInfo(int team) {
  const std::shared_ptr<CampaignTeamPrefabs>& prefabs = team == playerTeam ? playerTeamPrefabs : aiTeamPrefabs;
  return prefabs ? TechManager::GenerateTeamInfo(team, *prefabs) : TeamInfo();
}

void CampaignBase::UpdateLevelConnections() {
  for (LevelClickableConnection* c : activeConnections) c->UpdateIndicator();
}

// The whole hand-over of a battle to a match lives here, so the way a match is started can change
// in one place.
void CampaignBase::StartLevelClickable(LevelClickable* level) {
  if (!level) return;
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::Error("A campaign battle cannot start: there is no game manager");
    return;
  }
  InstantActionMaps::MapEntry entry;
  entry.name = level->displayName;
  entry.sceneName = level->sceneName;

  GameModeParameters parameters;
  parameters.gameModePrefab = gm->defaultGameModePrefab;
  parameters.playerHasAllWeapons = false;
  parameters.playerTeam = playerTeam;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(level->defaultGameMode);
  // This hook runs after the fields are filled, so a derived board can change any of them before
  // StartLevel gets them.
  SetGameParameters(parameters);

  // Recorded before AutoSave, so that the live state already knows the territory being fought over
  // when it is written.
  if (cachedState) cachedState->SaveStartLevelClickable(*level);
  AutoSave(true);

  gm->session.teamInfo = GameInfoContainer(GetTeamInfo(0), GetTeamInfo(1));
  GameManager::StartLevel(entry, parameters);
}

Vector3 CampaignBase::GetLevelRadiusOffsetPoint(const LevelClickable* level, const Vector3& direction) {
  return level->transform()->position() + direction * LevelClickable::RADIUS;
}

void CampaignBase::SetArrowTransform(Transform* t, const LevelClickable* from, const LevelClickable* to) {
  const Vector3 a = from->transform()->position(), b = to->transform()->position();
  const Vector3 d = (b - a).normalized();
  // Both ends are pulled in to the territory rims: centres 10 apart give an arrow of length 10 - 2
  // * RADIUS.
  SetArrowTransformPosition(t, a + d * LevelClickable::RADIUS, b - d * LevelClickable::RADIUS);
}

void CampaignBase::SetArrowTransform(Transform* t, const LevelClickable* from, const Vector3& point) {
  const Vector3 a = from->transform()->position();
  const Vector3 d = (point - a).normalized();
  SetArrowTransformPosition(t, a + d * LevelClickable::RADIUS, point);
}

void CampaignBase::SetArrowTransformPosition(Transform* t, const Vector3& start, const Vector3& end) {
  const Vector3 along = end - start;
  const float length = along.magnitude();
  t->SetPosition(start + Vector3(0.0f, ARROW_HEIGHT, 0.0f));
  // Without a length there is no direction to look along, so the old rotation stays.
  if (length > 0.0f) t->SetRotation(Quaternion::LookRotation(along, Vector3::up()));
  // After the rotation the local z axis runs along the arrow, so the length goes into z, and into
  // y with it, while the width in x stays 1.
  t->SetLocalScale(Vector3(1.0f, length, length));
}

namespace {
// The run's reset drops the live campaign.
const bool kCampaignBaseReset = RunReset::Add("CampaignBase", [] {
  // The state is static and outlives each board, so without this the next run's Start would apply
  // the old campaign instead of starting a new one.
  CampaignBase::cachedState.reset();
});
}  // namespace

}  // namespace fp
