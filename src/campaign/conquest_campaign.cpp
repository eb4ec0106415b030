/*
 * Runs a two-team conquest board whose turns alternate between the player and the campaign AI.
 * EndPlayerTurn clears the half-built move, untaps the miniatures, gives the AI team its income
 * and wakes the AI; EndAiTurn does the cleanup and opens the next player turn. Both sides move
 * through MoveSoldiers, which either relocates miniatures at once or records an attack and opens
 * the battle panel. ResolveBattleResult later applies the outcome to the recorded attackers and
 * destination, so these two must stay set until then. The player's clicks build up selectedLevels,
 * pickedUpSoldiers and destinationLevel, and CancelMove is the common way to reset them.
 */
#include "campaign/conquest_campaign.h"

#include <algorithm>

#include "campaign/ai/conquest_ai.h"
#include "campaign/ai/conquest_move.h"
#include "campaign/level_clickable.h"
#include "campaign/soldier_miniature.h"
#include "campaign/ui/command_room_main_camera.h"
#include "campaign/ui/level_highlight_panel.h"
#include "campaign/ui/start_battle_ui.h"
#include "engine/input/input.h"
#include "engine/math/geometric_plane.h"
#include "engine/math/random.h"
#include "engine/math/ray.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "core/game_manager.h"
#include "core/multi_lang_const.h"

namespace fp {

namespace {
template <class T>
void Erase(std::vector<Ref<T>>& list, const T* item) {
  // Entries are compared by the pointer they yield, so passing a null item removes the references
  // that no longer yield an object. ResolveBattleResult relies on that.
  list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; }), list.end());
}
}  // namespace

void ConquestCampaign::Awake() {
  CampaignBase::Awake();
  // Panels have to exist before Start, which skips any level without one. A level that already has
  // a panel keeps it.
  for (const Ref<LevelClickable>& l : levels)
    if (l && !l->highlightPanel && levelHighlightPanelPrefab)
      l->CreateHighlightPanel(levelHighlightPanelPrefab.get(), worldMapCanvas ? worldMapCanvas->transform() : nullptr);
  if (arrowPrefab) {
    hoverArrow = Instantiate(arrowPrefab.get());
    hoverArrow->SetName("Hover Arrow");
    // The materials are gathered once here, so SetHoverArrowColor can recolour the whole arrow
    // without searching its children again.
    hoverArrowMaterials.clear();
    for (Renderer* r : hoverArrow->GetComponentsInChildren<Renderer>(true))
      for (const std::shared_ptr<Material>& m : r->materials()) hoverArrowMaterials.push_back(m);
    hoverArrow->SetActive(false);
  }
}

void ConquestCampaign::Start() {
  CampaignBase::Start();
  for (const Ref<LevelClickable>& l : levels) {
    LevelHighlightPanel* panel = l ? l->highlightPanel.get() : nullptr;
    if (!panel) continue;
    // The same commit runs for every panel's button. It needs no level argument because
    // CommitPlayerMove reads destinationLevel.
    Button* button = panel->AddButton("MOVE", [this] { CommitPlayerMove(); });
    if (button) {
      moveButtons[l.get()] = button;
      moveButtonTexts[l.get()] = button->gameObject()->GetComponentInChildren<Text>(true);
      // Hidden until SetDestinationLevel picks this level; CancelMove hides it again.
      button->gameObject()->SetActive(false);
    }
    const std::string info = GetLevelInfoText(l.get());
    if (Text* d = panel->descriptionText.get()) d->SetText(info.empty() ? l->description : l->description + "\n\n" + info);
    panel->UpdateRecruitCount();
    if (IsPlayerTurn()) l->ShowIdleInfo();
    else l->HideInfo();
  }
  if (Button* b = endTurnButton.get()) b->onClick.AddListener([this] { EndPlayerTurn(); });
  UpdateLevelConnections();
  UpdateResourceLabels();
  // The AI must exist before the branches below, because BeginAiTurn skips NewTurn when there is
  // none.
  ai = std::make_shared<ConquestAi>(this);
  // A new campaign gets its first turn with income; a resumed turn (back from a match or a
  // continued campaign) goes on without a second income.
  if (TurnNumber() < 0) {
    if (IsPlayerTurn()) {
      StartPlayerTurn();
    } else {
      StartTeamTurn(aiTeam);
      BeginAiTurn();
    }
  } else if (IsPlayerTurn()) {
    // BeginPlayerTurn is called directly, not StartPlayerTurn, which would advance the turn number
    // and pay income again.
    BeginPlayerTurn();
  } else {
    BeginAiTurn();
  }
}

// ---- The turn cycle ----

int ConquestCampaign::TurnNumber() const { return cachedState ? cachedState->turnNumber : -1; }

// Every level is told which team's turn begins, whoever owns it, and then that team alone is paid.
void ConquestCampaign::StartTeamTurn(int team) {
  for (const Ref<LevelClickable>& l : levels)
    if (l) l->OnNewTurn(team);
  CollectIncome(team);
}

void ConquestCampaign::CollectIncome(int team) {
  // The gain is recomputed first, so the income matches the territories held at this moment.
  UpdateResourceGain();
  ConquestTeamResources* r = ResourcesOf(team);
  if (!r) return;
  for (ResourceType type : {ResourceType::Gold, ResourceType::Research}) {
    const size_t i = static_cast<size_t>(type);
    // Both vectors are indexed by the numeric value of the resource type. A type beyond the end of
    // either one is skipped.
    if (i < r->availableResources.size() && i < r->resourceGain.size()) r->availableResources[i] += r->resourceGain[i];
  }
}

// Only StartPlayerTurn calls this, so a player turn and the AI turn after it share one number and
// one phase.
void ConquestCampaign::AdvanceTurnNumber() {
  if (cachedState) ++cachedState->turnNumber;
  UpdatePhaseText();
}

void ConquestCampaign::StartPlayerTurn() {
  AdvanceTurnNumber();
  StartTeamTurn(playerTeam);
  BeginPlayerTurn();
}

// Holds the part of a turn's opening that can be repeated without changing the balance, which is
// why a resumed campaign enters here.
void ConquestCampaign::BeginPlayerTurn() {
  if (cachedState) cachedState->isPlayerTurn = true;
  UpdatePhaseText();
  UpdateResourceLabels();
}

void ConquestCampaign::EndPlayerTurn() {
  // The flag is cleared below, so a second call during the AI's turn ends here and cannot pay the
  // AI team twice.
  if (!IsPlayerTurn()) return;
  // Carried miniatures go back down and the arrows disappear before the turn changes hands.
  CancelMove();
  // GetCurrentTeamIndex derives the acting team from this flag, so it has to change before the AI
  // starts to move and attack.
  if (cachedState) cachedState->isPlayerTurn = false;
  EndTurnCleanup();
  StartTeamTurn(aiTeam);
  BeginAiTurn();
}

void ConquestCampaign::BeginAiTurn() {
  if (ai) ai->NewTurn();
  UpdatePhaseText();
}

void ConquestCampaign::EndAiTurn() {
  EndTurnCleanup();
  StartPlayerTurn();
}

// Untaps the miniatures of both teams, not just those of the team whose turn ends.
void ConquestCampaign::EndTurnCleanup() {
  for (const Ref<LevelClickable>& l : levels) {
    if (!l) continue;
    for (const Ref<SoldierMiniature>& s : l->soldiers)
      if (s) s->SetTapped(false);
    if (l->isMoveAgainTile) l->SetMoveAgainEnabled(false);
  }
}

const ConquestTurnPhase* ConquestCampaign::GetCurrentPhase() const {
  if (turnPhases.empty()) return nullptr;
  const int n = static_cast<int>(turnPhases.size());
  // The double modulo keeps the index in 0 to n - 1 for negative turn numbers too. With 4 phases,
  // turn 5 gives 1, and turn -1 gives (-1 + 4) % 4 = 3.
  const int i = ((TurnNumber() % n) + n) % n;
  return &turnPhases[static_cast<size_t>(i)];
}

std::string ConquestCampaign::PhaseCaption() const {
  if (turnPhases.empty()) return "TURN " + std::to_string(TurnNumber());
  const int n = static_cast<int>(turnPhases.size());
  // Turns count from 0 but the caption's cycles count from 1. With 2 phases, turn 5 reads as cycle
  // 5 / 2 + 1 = 3 with the phase at index 1. GetCurrentPhase cannot return null here, since the
  // empty list was handled above.
  return phaseCycleName + " " + std::to_string(TurnNumber() / n + 1) + " - " + GetCurrentPhase()->name;
}

void ConquestCampaign::UpdatePhaseText() {
  if (Text* t = phaseText.get()) t->SetText(PhaseCaption());
}

bool ConquestCampaign::IsPlayerTurn() const { return cachedState && cachedState->isPlayerTurn; }

void ConquestCampaign::StartNewCampaign() {
  CampaignBase::StartNewCampaign();
  PlaceStartingBattalions();
}

void ConquestCampaign::PlaceStartingBattalions() {
  ResetResources();
  for (const Ref<LevelClickable>& l : levels) {
    if (!l || l->defaultOwner == SpawnPoint::Team::Neutral) continue;
    const int team = static_cast<int>(l->defaultOwner);
    l->SetOwner(team);
    // The count is capped at the level's capacity, so a configured 5 places 3. These miniatures
    // appear without the drop animation.
    for (int i = 0; i < std::min(l->startBattalionCount, MAX_SOLDIERS_PER_LEVEL); ++i) InstantiateSoldierMiniature(l.get(), team, false);
  }
  // The player has the first turn of a new campaign; Start reads this flag to choose the branch.
  if (cachedState) cachedState->isPlayerTurn = true;
  UpdateResourceGain();
}

void ConquestCampaign::ApplyCampaignState(CampaignState& state) {
  RestoreBoard(state);
  UpdateResourceGain();
}

void ConquestCampaign::RestoreBoard(CampaignState& state) {
  // The board as it was saved: owners and miniatures, the tapped ones first.
  for (const CampaignState::LevelState& record : state.levels) {
    // Records owned by neither team 0 nor team 1 are skipped, and their level stays as it is.
    if (record.owner < 0 || record.owner > 1) continue;
    for (const Ref<LevelClickable>& l : levels) {
      // Saved records find their level by object name, and the first match wins, so level names
      // must be unique and stable between saves.
      if (!l || l->gameObject()->name() != record.objectName) continue;
      l->SetOwner(record.owner);
      // With 3 saved battalions of which 2 are tapped, the miniatures at i = 0 and 1 are tapped
      // and the one at i = 2 can still move.
      for (int i = 0; i < std::min(record.battalions, MAX_SOLDIERS_PER_LEVEL); ++i)
        if (SoldierMiniature* s = InstantiateSoldierMiniature(l.get(), record.owner, false); s && i < record.tappedBattalions)
          s->SetTapped(true);
      break;
    }
  }
  if (!state.isInBattle) return;
  // Back from a battle's match: the attackers are the first untapped miniature of each saved
  // source, and the match's result (a match left without one is the AI team's win) settles it.
  attackingSoldiers.clear();
  attackDestination.reset();
  for (const Ref<LevelClickable>& l : levels)
    if (l && l->gameObject()->name() == state.battleDestinationLevelClickable) attackDestination = l;
  // The miniatures were created anew above, so the attackers can only be found again through their
  // source levels.
  for (const std::string& name : state.conquestBattleSourceLevelClickables)
    for (const Ref<LevelClickable>& l : levels) {
      if (!l || l->gameObject()->name() != name) continue;
      std::vector<SoldierMiniature*> untapped = l->GetUntappedSoldiers(1);
      if (!untapped.empty()) {
        attackingSoldiers.emplace_back(untapped.front());
        // Tapping the attacker at once takes it out of the next untapped search, so a source named
        // twice supplies two different miniatures.
        untapped.front()->SetTapped(true);
      }
      break;
    }
  if (!BattleResult::HasResult()) BattleResult::SetWinner(aiTeam);
  if (BattleResult::latest) ResolveBattleResult(*BattleResult::latest);
  // The result is removed only after it has been applied, so it cannot be taken for the outcome of
  // a later battle.
  BattleResult::PopResult();
  // The battle is settled: the save no longer names it, so a later load cannot settle it twice.
  state.isInBattle = false;
  state.battleDestinationLevelClickable.clear();
  state.conquestBattleSourceLevelClickables.clear();
  UpdateResourceGain();
  AutoSave(false);
}

int ConquestCampaign::GetBattalionCountOfTeam(int team) const {
  int n = 0;
  for (const Ref<LevelClickable>& l : levels)
    if (l && l->owner == team) n += static_cast<int>(l->soldiers.size());
  return n;
}

// Returns null when the level is missing or full, so callers must check the result before using
// it. Without a prefab a bare object is created, and the component is added if it is absent.
SoldierMiniature* ConquestCampaign::InstantiateSoldierMiniature(LevelClickable* level, int team, bool drop) {
  if (!level || !level->HasEmptySoldierSlot()) return nullptr;
  GameObject* go = soldierMiniaturePrefab ? Instantiate(soldierMiniaturePrefab.get()) : GameObject::Create("Soldier Miniature");
  SoldierMiniature* s = go->GetComponent<SoldierMiniature>();
  if (!s) s = go->AddComponent<SoldierMiniature>();
  s->SetTeam(team);
  s->SetLevel(level);
  s->ResetTransform();
  if (drop) s->PlayDropAnimation(Random::Range(0.6f, 0.8f));
  return s;
}

bool ConquestCampaign::TryRecruit(LevelClickable* level) {
  // The order of the checks matters: the payment comes last, so nothing is spent when the level
  // cannot recruit.
  if (!level || !level->CanRecruit() || !TryTransaction(level->owner, level->recruitCostType, level->recruitCost)) return false;
  level->Recruit();
  UpdateResourceLabels();
  return true;
}

void ConquestCampaign::UpdateResourceGain() {
  for (int team = 0; team < 2; ++team) {
    ConquestTeamResources* r = ResourcesOf(team);
    if (!r) continue;
    // The gain is rebuilt from zero rather than adjusted, so calling this repeatedly or after any
    // change of ownership gives the same correct sum. Two owned levels producing 2 and 3 of one
    // type give 5.
    r->resourceGain.assign(MAX_RESOURCE_INDEX, 0);
    for (const Ref<LevelClickable>& l : levels)
      if (l && l->owner == team)
        for (const LevelClickable::ResourceProduction& p : l->production) {
          const size_t slot = static_cast<size_t>(p.type);
          if (slot < r->resourceGain.size()) r->resourceGain[slot] += p.amount;
        }
  }
}

std::string ConquestCampaign::GetResourceSpriteTag(ResourceType type) {
  return " <sprite index=" + std::to_string(static_cast<int>(type) + 1) + ">";
}

// The amount is accepted but ignored, so the name is the same for one unit and for many.
std::string ConquestCampaign::GetResourceName(ResourceType type, int) {
  switch (type) {
    case ResourceType::Gold: return "Gold";
    case ResourceType::Research: return "Research";
  }
  return "Unknown";
}

// The level must not be null. The result is empty when the level neither recruits nor produces,
// and Start then shows the plain description.
std::string ConquestCampaign::GetLevelInfoText(const LevelClickable* level) const {
  std::string recruit, production;
  if (level->recruitsPerTurn > 0)
    recruit = "Recruits per turn:\n" + LevelHighlightPanel::RecruitLine(level->recruitsPerTurn, level->recruitCost, static_cast<int>(level->recruitCostType));
  if (level->HasAnyResourceProduction()) {
    production = "Production per turn:";
    for (const LevelClickable::ResourceProduction& p : level->production)
      production += "\n" + std::to_string(p.amount) + " " + GetResourceName(p.type, p.amount) + " " + GetResourceSpriteTag(p.type);
  }
  if (!recruit.empty() && !production.empty()) return recruit + "\n\n" + production;
  // At most one of the two texts is non-empty here, so no separator is needed.
  return recruit + production;
}

// ---- Moves and battles ----

void ConquestCampaign::MoveSoldiers(const std::vector<SoldierMiniature*>& soldiers, LevelClickable* destination) {
  // The first entry has to be valid because its team stands for the whole group; later null
  // entries are skipped in the plain move.
  if (soldiers.empty() || !soldiers.front() || !destination) {
    Log::Error("No soldiers were moved");
    return;
  }
  const int team = soldiers.front()->team;
  // A destination that is the mover's own or holds no miniatures is entered without a battle.
  if (destination->owner == team || !destination->HasAnySoldiers()) {
    // The move-again state is read before the next line switches it off, so the bonus serves this
    // one arrival and leaves the arrivals untapped.
    const bool moveAgain = destination->moveAgain();
    destination->SetMoveAgainEnabled(false);
    if (destination->owner != team) {
      destination->SetOwner(team);
      UpdateResourceGain();
      UpdateLevelConnections();
    }
    for (SoldierMiniature* s : soldiers) {
      if (!s) continue;
      // The old level is remembered before the transition changes it, so the miniatures left
      // behind can be reordered.
      LevelClickable* from = s->level.get();
      s->TransitionToLevel(destination, true);
      if (!moveAgain) s->SetTapped(true);
      if (from && from != destination) from->ReorderSoldiers();
    }
    UpdateResourceLabels();
    return;
  }
  // A defended destination moves nobody yet. The attackers stay on their source levels until
  // ResolveBattleResult, and the two counts are kept for SetGameParameters.
  attackingSoldiers.clear();
  for (SoldierMiniature* s : soldiers) attackingSoldiers.emplace_back(s);
  attackDestination = destination;
  attackerBattalionCount = static_cast<int>(soldiers.size());
  defenderBattalionCount = static_cast<int>(destination->soldiers.size());
  StartBattleUi::ShowBattleUi(destination, attackerBattalionCount, IsPlayerTurn(), true);
}

void ConquestCampaign::StartBattle(LevelClickable* level) {
  if (cachedState) {
    std::vector<SoldierMiniature*> attackers;
    for (const Ref<SoldierMiniature>& s : attackingSoldiers)
      if (s) attackers.push_back(s.get());
    // The attackers' sources go into the campaign state before the level starts, because
    // RestoreBoard needs them to rebuild the attack after the match.
    cachedState->SaveConquestAttackSource(attackers);
  }
  StartLevelClickable(level);
}

void ConquestCampaign::SetGameParameters(GameModeParameters& p) {
  p.configFlags = false;
  p.bloodExplosions = false;
  p.playerHasAllWeapons = false;
  p.useConquestRules = true;
  p.balance = 0.5f;
  p.actorCount = 60;
  p.gameLength = 1;
  p.playerTeam = playerTeam;
  p.respawnTime = 10;
  const int attacker = GetCurrentTeamIndex();
  p.reverseMode = attacker == 1;
  const ConquestTurnPhase* phase = GetCurrentPhase();
  p.nightMode = phase && phase->nightTime;
  if (attacker >= 0 && attacker <= 1) {
    // The counts are stored by team index, not by role. If team 1 attacks with 3 against 2, entry
    // 1 becomes 3 and entry 0 becomes 2.
    p.conquestBattalions[static_cast<size_t>(attacker)] = attackerBattalionCount;
    p.conquestBattalions[static_cast<size_t>(1 - attacker)] = defenderBattalionCount;
  }
}

void ConquestCampaign::CarryOutAiMove(const ConquestMove& move) {
  Log::Info("AI Move: " + move.ToString());
  std::vector<SoldierMiniature*> moving;
  for (const ConquestMove::Source& source : move.GetSources()) {
    if (!source.level) continue;
    for (SoldierMiniature* s : source.level->GetUntappedSoldiers(source.count)) {
      // A source that is also the destination means its miniatures stay put: they are tapped in
      // place and take no part in the move.
      if (source.level == move.destination) s->SetTapped(true);
      else moving.push_back(s);
    }
  }
  // A move made up solely of staying miniatures is finished here; MoveSoldiers would log an empty
  // list as an error.
  if (moving.empty()) return;
  Log::Info("Moving soldiers: " + std::to_string(moving.size()));
  MoveSoldiers(moving, move.destination);
}

void ConquestCampaign::OnBattleResolved() { UpdateResourceGain(); }

void ConquestCampaign::OnLevelWasCaptured(LevelClickable*) {
  UpdateResourceGain();
  UpdateLevelConnections();
}

// Plays out the recorded attack by chance and returns only the result. The board changes when that
// result is passed to ResolveBattleResult.
BattleResult ConquestCampaign::AutoBattle() {
  BattleResult result;
  const int t = attackingSoldiers.empty() || !attackingSoldiers.front() ? GetCurrentTeamIndex() : attackingSoldiers.front()->team;
  int a = static_cast<int>(attackingSoldiers.size());
  int d = attackDestination ? static_cast<int>(attackDestination->soldiers.size()) : 0;
  // The AI bonus goes to whichever side the AI is on. When the player attacks it is 16 against 23
  // per battalion; when the AI attacks it is 19 against 20.
  const int attackerHealth = ATTACKER_BATTALION_HEALTH + (t == aiTeam ? AI_HEALTH_BONUS : 0);
  const int defenderHealth = DEFENDER_BATTALION_HEALTH + (t == aiTeam ? 0 : AI_HEALTH_BONUS);
  if (d > 0 && a > 0) {
    int ca = attackerHealth, cd = defenderHealth;
    for (;;) {
      // Each round hits one side at about even odds. The damage equals the striking side's
      // remaining battalions, so numbers help and losses weaken later hits.
      if (Random::Range(0, 1000) > 499) {
        cd -= a;
        if (cd < 1) {
          --d;
          // The next battalion starts at full health and surplus damage is lost. Three attackers
          // need 8 hits to bring down 23 health, and the 24th point does not carry over.
          cd = defenderHealth;
          if (d < 1) break;
        }
      } else {
        ca -= d;
        if (ca < 1) {
          --a;
          ca = attackerHealth;
          if (a < 1) break;
        }
      }
    }
  }
  // The loop ends as soon as one side reaches zero, so both never do. An attack on an empty
  // destination counts as won without a round.
  result.winningTeam = (d < 1) ? t : 1 - t;
  result.gameModeSupportsBattalions = true;
  if (t >= 0 && t <= 1) {
    result.remainingBattalions[static_cast<size_t>(t)] = a;
    result.remainingBattalions[static_cast<size_t>(1 - t)] = d;
  }
  return result;
}

// Applies a result to the recorded attack. It must run during the attacking team's turn, because
// the attacker is taken from GetCurrentTeamIndex. The result comes by value since missing
// battalion counts are filled in below.
void ConquestCampaign::ResolveBattleResult(BattleResult result) {
  LevelClickable* level = attackDestination.get();
  const int t = GetCurrentTeamIndex();
  if (!level || t < 0 || t > 1) return;
  const size_t ti = static_cast<size_t>(t), di = static_cast<size_t>(1 - t);
  // Attackers that no longer exist are dropped first, so the counts are right and the loops below
  // can use the entries without checks.
  Erase<SoldierMiniature>(attackingSoldiers, nullptr);
  const int attackers = static_cast<int>(attackingSoldiers.size());
  const int defenders = static_cast<int>(level->soldiers.size());
  // A mode that does not count battalions gives just a winner: that side keeps everyone and the
  // other side loses everyone.
  if (!result.gameModeSupportsBattalions) {
    if (result.winningTeam == t) {
      result.remainingBattalions[ti] = attackers;
      result.remainingBattalions[di] = 0;
    } else {
      result.remainingBattalions[di] = defenders;
      result.remainingBattalions[ti] = 0;
    }
  }
  // Losses are the difference between present and remaining battalions: 3 attackers with 1
  // remaining means the first 2 die. A remaining count above the present one gives no losses and
  // adds no miniatures.
  for (int i = attackers - result.remainingBattalions[ti]; i > 0 && !attackingSoldiers.empty(); --i) {
    SoldierMiniature* s = attackingSoldiers.front().get();
    attackingSoldiers.erase(attackingSoldiers.begin());
    s->Die();
  }
  // The front entry is read afresh each round, so the loop counts on Die taking the miniature out
  // of the level's list.
  for (int i = defenders - result.remainingBattalions[di]; i > 0 && !level->soldiers.empty(); --i) level->soldiers.front()->Die();
  // Winning alone is not enough: the territory changes hands only when no defender is left on it.
  if (result.winningTeam == t && level->soldiers.empty()) {
    level->SetOwner(t);
    for (const Ref<SoldierMiniature>& s : attackingSoldiers) {
      LevelClickable* from = s->level.get();
      s->TransitionToLevel(level, true);
      if (from && from != level) from->ReorderSoldiers();
    }
    UpdateResourceGain();
    UpdateLevelConnections();
  } else {
    level->ReorderSoldiers();
  }
  // Surviving attackers have used up their move whether they won or lost.
  for (const Ref<SoldierMiniature>& s : attackingSoldiers) s->SetTapped(true);
  UpdateResourceGain();
  UpdateResourceLabels();
  attackingSoldiers.clear();
  // With the destination gone, another call returns at its first check and cannot apply a battle
  // twice.
  attackDestination.reset();
}

bool ConquestCampaign::PauseAiExecution() const { return StartBattleUi::IsOpen(); }

// ---- The player's pointer ----

bool ConquestCampaign::LevelIsSelected(const LevelClickable* level) const {
  return std::any_of(selectedLevels.begin(), selectedLevels.end(), [level](const Ref<LevelClickable>& l) { return l.get() == level; });
}

// Further sources are possible only once a destination is chosen, and each must connect to that
// destination, not to the first source.
bool ConquestCampaign::CanSetAdditionalSource(const LevelClickable* level) const {
  return destinationLevel && destinationLevel->HasConnectionTo(level);
}

bool ConquestCampaign::CanSetDestination(const LevelClickable* level) const {
  const LevelClickable* first = FirstSource();
  return first && first->HasConnectionTo(level);
}

int ConquestCampaign::CarryLimit(int team) const {
  const LevelClickable* d = destinationLevel.get();
  // An own destination limits the move to its free room: with 2 of 3 places taken, 1 miniature may
  // be carried, and a full one allows 0.
  if (d && d->owner == team) return MAX_SOLDIERS_PER_LEVEL - static_cast<int>(d->soldiers.size());
  return MAX_SOLDIERS_PER_MOVE;
}

std::string ConquestCampaign::MoveButtonLabel(const LevelClickable* level) const {
  if (level->owner == playerTeam) return multiLangConst::GetValue("移动");
  // The own-level case is tested first. What falls through to the last label includes an AI level
  // that has no miniatures left.
  if (level->owner == aiTeam && level->HasAnySoldiers()) return multiLangConst::GetValue("攻击");
  return multiLangConst::GetValue("占领");
}

// One click can do two things: first give the level a role as source or destination, then pick up
// a miniature if it is a source. Repeated clicks on a source therefore pick up one more each time.
void ConquestCampaign::OnLevelClicked(LevelClickable* level) {
  if (!level || !IsPlayerTurn()) return;
  const auto carried = [this] { return static_cast<int>(pickedUpSoldiers.size()); };
  if (!LevelIsSelected(level) && level != destinationLevel.get()) {
    // While the first source has no destination yet, a second own level fails this test and falls
    // through to the destination branch. That is how a move between own territories is built.
    const bool source = level->owner == playerTeam && level->HasAnyUntappedSoldiers() &&
                        (selectedLevels.empty() || CanSetAdditionalSource(level));
    if (source) {
      // At the limit, a miniature from another source is put down to make room; if none can be,
      // the click is dropped.
      if (carried() >= CarryLimit(playerTeam) && !SetDownSoldierOnOtherLevel(level)) return;
      SelectLevel(level);
      // The pointer is already over this level and its hover began before anything was selected,
      // so the flag is set here to keep the hover arrow hidden.
      if (selectedLevels.size() == 1 && !destinationLevel) hoveringSelectedLevel = true;
    } else if (ReadyToSetDestination() && CanSetDestination(level)) {
      SetDestinationLevel(level);
    }
  }
  // This also runs for a level selected just above. At the limit, picking up here swaps with a
  // miniature carried from another source.
  if (LevelIsSelected(level) && (carried() < CarryLimit(playerTeam) || SetDownSoldierOnOtherLevel(level)))
    if (SoldierMiniature* s = level->PickUpSoldier()) pickedUpSoldiers.emplace_back(s);
}

bool ConquestCampaign::SetDownSoldierOnOtherLevel(LevelClickable* level) {
  // Iterates over a copy, because putting a miniature down erases from pickedUpSoldiers and may
  // even clear it through CancelMove.
  const std::vector<Ref<SoldierMiniature>> carried = pickedUpSoldiers;
  for (const Ref<SoldierMiniature>& s : carried) {
    LevelClickable* own = s ? s->level.get() : nullptr;
    if (own && own != level && SetDownSoldierForLevel(own)) return true;
  }
  return false;
}

bool ConquestCampaign::SetDownSoldierForLevel(LevelClickable* level) {
  if (!level) return false;
  bool putDown = false;
  if (level->HasAnyPickedUpSoldiers())
    if (SoldierMiniature* s = level->SetDownSoldier()) {
      Erase(pickedUpSoldiers, s);
      putDown = true;
    }
  // Checked even when nothing was put down, so a source does not stay selected without a carried
  // miniature.
  if (!level->HasAnyPickedUpSoldiers()) DeselectLevel(level);
  return putDown;
}

void ConquestCampaign::SelectLevel(LevelClickable* level) {
  if (!LevelIsSelected(level)) selectedLevels.emplace_back(level);
  // Sources chosen before the destination get their arrows later, in SetDestinationLevel.
  if (destinationLevel) AddArrowForLevel(level);
}

void ConquestCampaign::DeselectLevel(LevelClickable* level) {
  if (!LevelIsSelected(level)) return;
  Erase(selectedLevels, level);
  if (auto it = moveArrows.find(level); it != moveArrows.end()) {
    if (GameObject* arrow = it->second.get()) Object::Destroy(arrow);
    moveArrows.erase(it);
  }
  // Without a source the destination has no meaning, so losing the last one ends the whole move.
  if (selectedLevels.empty()) CancelMove();
}

void ConquestCampaign::SetDestinationLevel(LevelClickable* level) {
  destinationLevel = level;
  if (auto it = moveButtons.find(level); it != moveButtons.end() && it->second) it->second->gameObject()->SetActive(true);
  if (auto it = moveButtonTexts.find(level); it != moveButtonTexts.end() && it->second) it->second->SetText(MoveButtonLabel(level));
  level->ShowFocusInfo();
  for (const Ref<LevelClickable>& source : std::vector<Ref<LevelClickable>>(selectedLevels)) AddArrowForLevel(source.get());
  // The destination can lower the limit after the pick-up. Carrying 3 towards an own level that
  // holds 2 leaves a limit of 1, so 2 go back, starting from the levels picked from first.
  const int excess = static_cast<int>(pickedUpSoldiers.size()) - CarryLimit(playerTeam);
  if (excess <= 0) return;
  // Copied because each put-down shortens pickedUpSoldiers. The level decides which of its
  // miniatures goes down, so it need not be the one in this list.
  const std::vector<Ref<SoldierMiniature>> first(pickedUpSoldiers.begin(), pickedUpSoldiers.begin() + excess);
  for (const Ref<SoldierMiniature>& s : first)
    if (s && s->level) SetDownSoldierForLevel(s->level.get());
}

void ConquestCampaign::AddArrowForLevel(LevelClickable* level) {
  // The count check keeps it to one arrow per source, so repeated calls do no harm.
  if (!level || !destinationLevel || !arrowPrefab || moveArrows.count(level)) return;
  GameObject* arrow = Instantiate(arrowPrefab.get());
  arrow->SetName("Move Arrow");
  SetArrowTransform(arrow->transform(), level, destinationLevel.get());
  moveArrows[level] = arrow;
}

// Resets the pointer state after a commit as well as on a cancel. It leaves attackingSoldiers and
// attackDestination alone, so a battle that was just opened survives it.
void ConquestCampaign::CancelMove() {
  for (auto& [level, arrow] : moveArrows)
    if (GameObject* go = arrow.get()) Object::Destroy(go);
  moveArrows.clear();
  selectedLevels.clear();
  // The button and panel are looked up through the destination, so they are hidden before it is
  // reset.
  if (LevelClickable* d = destinationLevel.get()) {
    if (auto it = moveButtons.find(d); it != moveButtons.end() && it->second) it->second->gameObject()->SetActive(false);
    d->HideInfo();
  }
  destinationLevel.reset();
  for (const Ref<SoldierMiniature>& s : pickedUpSoldiers)
    if (s) s->SetDown();
  pickedUpSoldiers.clear();
}

// Without a destination nothing moves and the call simply cancels the selection.
void ConquestCampaign::CommitPlayerMove() {
  if (!IsPlayerTurn()) return;
  if (destinationLevel) {
    std::vector<SoldierMiniature*> movers;
    for (const Ref<SoldierMiniature>& s : pickedUpSoldiers)
      if (s) movers.push_back(s.get());
    MoveSoldiers(movers, destinationLevel.get());
  }
  CancelMove();
}

void ConquestCampaign::OnLevelRightClicked(LevelClickable* level) {
  if (IsPlayerTurn() && LevelIsSelected(level)) SetDownSoldierForLevel(level);
}

// Returns true only when there was a selection to cancel, which tells the caller whether the click
// was used.
bool ConquestCampaign::OnNothingRightClicked() {
  if (!IsPlayerTurn() || !HasSelectedAnyLevel()) return false;
  CancelMove();
  return true;
}

void ConquestCampaign::SetHoverArrowColor(const Color& c) {
  for (const std::shared_ptr<Material>& m : hoverArrowMaterials)
    if (m) m->SetColor(c);
}

void ConquestCampaign::OnLevelStartHover(LevelClickable* level) {
  if (!IsPlayerTurn() || !ReadyToSetDestination()) return;
  if (LevelIsSelected(level)) {
    hoveringSelectedLevel = true;
    return;
  }
  if (GameObject* arrow = hoverArrow.get()) SetArrowTransform(arrow->transform(), FirstSource(), level);
  SetHoverArrowColor(CanSetDestination(level) ? HOVER_VALID : HOVER_INVALID);
  // While set, Update leaves the arrow pointing at this level and does not pull it to the pointer.
  hoverArrowOnLevel = true;
}

void ConquestCampaign::OnLevelEndHover(LevelClickable* level) {
  // The destination keeps its focus information when the pointer leaves; other levels fall back to
  // the idle one.
  if (level != destinationLevel.get()) level->ShowIdleInfo();
  if (!IsPlayerTurn()) return;
  SetHoverArrowColor(HOVER_IDLE);
  hoveringSelectedLevel = false;
  hoverArrowOnLevel = false;
}

void ConquestCampaign::OnLevelHoverStay(LevelClickable* level) {
  if (level == destinationLevel.get()) return;
  // The focus information is shown for any hovered level, but the move button belongs to the
  // destination alone.
  if (auto it = moveButtons.find(level); it != moveButtons.end() && it->second) it->second->gameObject()->SetActive(false);
  level->ShowFocusInfo();
}

void ConquestCampaign::Update() {
  if (GameObject* arrow = hoverArrow.get()) {
    const bool active = ReadyToSetDestination() && !hoveringSelectedLevel;
    arrow->SetActive(active);
    const CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get();
    const Camera* cam = main ? main->camera.get() : nullptr;
    if (active && FirstSource() && !hoverArrowOnLevel && cam) {
      const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
      // Off the territories, the arrow ends where the pointer's ray meets a horizontal plane at
      // the first source's height. If the ray misses the plane, the arrow keeps its last position.
      const GeometricPlane table(Vector3::up(), FirstSource()->transform()->position());
      float enter = 0.0f;
      if (table.Raycast(ray, enter)) SetArrowTransform(arrow->transform(), FirstSource(), ray.GetPoint(enter));
    }
  }
  // The turn cannot be ended from the button while sources are selected or the battle panel is
  // open.
  if (Button* b = endTurnButton.get())
    b->gameObject()->SetActive(IsPlayerTurn() && !HasSelectedAnyLevel() && !StartBattleUi::IsOpen());
  if (!IsPlayerTurn()) return;
  if (Input::GetKeyDown(KeyCode::Space)) CommitPlayerMove();
  if (Input::GetKeyDown(KeyCode::Escape)) {
    if (destinationLevel) {
      CancelMove();
    } else {
      // The campaign is saved before the menu is opened, so the current board is what a later load
      // finds.
      AutoSave(false);
      GameManager::ReturnToMenu();
    }
  }
}

}  // namespace fp
