/*
 * Runs one territory of the campaign board: who stands on it, who owns it, what it may recruit and
 * what its panel shows. Pointer events run the base class's handler first and are then passed to
 * the board, which decides what they mean. Recruiting goes from the panel's button to the board
 * and ends in the territory's own bookkeeping. The order of the soldier list matters, because a
 * miniature's index selects the place it stands on. A new turn refills recruits before the panel
 * is refreshed, as the panel's visibility depends on the count.
 */
#include "campaign/level_clickable.h"

#include "campaign/campaign_base.h"
#include "campaign/conquest_campaign.h"
#include "campaign/soldier_miniature.h"
#include "campaign/ui/level_highlight_panel.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"

namespace fp {

LevelClickableConnection::LevelClickableConnection(LevelClickable* a, LevelClickable* b) : a(a), b(b) {}

void LevelClickableConnection::SetIndicator(GameObject* go) { indicator = go; }

// Changing isEnabled or setting another indicator does not touch the scene by itself, so this has
// to be called afterwards.
void LevelClickableConnection::UpdateIndicator() {
  if (GameObject* go = indicator.get()) go->SetActive(isEnabled);
}

void LevelClickable::Awake() {
  CommandRoomClickable::Awake();
  // Going through the setter also shows the inactive indicator on a move-again tile from the
  // start.
  SetMoveAgainEnabled(false);
}

// Without a template, or with one lacking the panel component, no panel is assigned. That is why
// the other methods test highlightPanel before using it.
void LevelClickable::CreateHighlightPanel(const GameObject* panelTemplate, Transform* parent) {
  if (!panelTemplate) return;
  GameObject* go = Instantiate(panelTemplate, parent);
  go->SetName(gameObject()->name() + " Panel");
  LevelHighlightPanel* panel = go->GetComponent<LevelHighlightPanel>();
  if (!panel) {
    Log::Error("The territory panel template '" + panelTemplate->name() + "' has no LevelHighlightPanel");
    Object::Destroy(go);
    return;
  }
  highlightPanel = panel;
  // The panel is bound to its territory before anything is shown or hidden on it.
  panel->Setup(this);
  panel->Hide();
}

void LevelClickable::ShowIdleInfo() {
  LevelHighlightPanel* panel = highlightPanel.get();
  if (!panel) return;
  const CampaignBase* board = CampaignBase::instance.get();
  if (board && owner == board->playerTeam && remainingRecruits > 0) {
    panel->UpdateRecruitCount();
    panel->ShowRecruit();
  } else {
    panel->Hide();
  }
}

void LevelClickable::ShowFocusInfo() {
  if (LevelHighlightPanel* panel = highlightPanel.get()) panel->ShowFull();
}

void LevelClickable::HideInfo() {
  if (LevelHighlightPanel* panel = highlightPanel.get()) panel->Hide();
}

// Tapped and picked-up miniatures fill a slot too: two on the territory leave room for a third,
// three do not. The recruit cost is not looked at here, and without a conquest board the answer is
// no.
bool LevelClickable::CanRecruit() const {
  const ConquestCampaign* board = ConquestCampaign::instance();
  return remainingRecruits >= 1 && static_cast<int>(soldiers.size()) <= 2 && board &&
         board->GetBattalionCountOfTeam(owner) < board->maxBattalions;
}

// Does not test anything itself, so the caller must have checked CanRecruit first. The count goes
// down before the panel is updated, and the panel is hidden once the last recruit is used.
void LevelClickable::Recruit() {
  --remainingRecruits;
  if (ConquestCampaign* board = ConquestCampaign::instance()) board->InstantiateSoldierMiniature(this, owner, true);
  if (LevelHighlightPanel* panel = highlightPanel.get()) {
    panel->UpdateRecruitCount();
    if (remainingRecruits < 1) panel->Hide();
  }
}

void LevelClickable::OnPlayerWantsToRecruit() {
  ConquestCampaign* board = ConquestCampaign::instance();
  if (board && owner == board->playerTeam) board->TryRecruit(this);
}

void LevelClickable::OnStartHover() {
  CommandRoomClickable::OnStartHover();
  if (CampaignBase* board = CampaignBase::instance.get()) board->OnLevelStartHover(this);
}
void LevelClickable::OnEndHover() {
  CommandRoomClickable::OnEndHover();
  if (CampaignBase* board = CampaignBase::instance.get()) board->OnLevelEndHover(this);
}
void LevelClickable::OnHoverStay() {
  CommandRoomClickable::OnHoverStay();
  if (CampaignBase* board = CampaignBase::instance.get()) board->OnLevelHoverStay(this);
}
void LevelClickable::OnClick() {
  CommandRoomClickable::OnClick();
  if (CampaignBase* board = CampaignBase::instance.get()) board->OnLevelClicked(this);
}
void LevelClickable::OnRightClick() {
  CommandRoomClickable::OnRightClick();
  if (CampaignBase* board = CampaignBase::instance.get()) board->OnLevelRightClicked(this);
}

// Records this side only; the other territory needs its own call to know the way back. The
// connection is kept as a plain pointer, so it must outlive its use here and stay at the same
// address.
void LevelClickable::AddConnection(LevelClickable* other, LevelClickableConnection* connection) {
  connections_.emplace_back(connection, Ref<LevelClickable>(other));
}

std::vector<LevelClickable*> LevelClickable::GetConnectedLevels() const {
  std::vector<LevelClickable*> out;
  for (const auto& [connection, other] : connections_)
    if (other) out.push_back(other.get());
  return out;
}

// Disabled connections are found as well, so a caller that needs a passable one must look at
// isEnabled.
LevelClickableConnection* LevelClickable::GetConnectionTo(const LevelClickable* other) const {
  for (const auto& [connection, level] : connections_)
    if (level.get() == other) return connection;
  return nullptr;
}

// Changes the list only. SoldierMiniature::SetLevel calls it and sets the miniature's own level,
// which keeps both sides in step.
bool LevelClickable::AddSoldier(SoldierMiniature* soldier) {
  if (!HasEmptySoldierSlot()) return false;
  soldiers.emplace_back(soldier);
  return true;
}

// Later miniatures move down one index but keep the place they were given. After removing A from
// A, B, C, B has index 0 and still stands on place 1 until ReorderSoldiers runs.
void LevelClickable::RemoveSoldier(SoldierMiniature* soldier) {
  for (auto it = soldiers.begin(); it != soldiers.end(); ++it)
    if (it->get() == soldier) {
      soldiers.erase(it);
      return;
    }
}

// The miniature's own level is left as it was, and an empty reference at the end of the list comes
// back as null.
SoldierMiniature* LevelClickable::PopSoldier() {
  if (soldiers.empty()) return nullptr;
  SoldierMiniature* last = soldiers.back().get();
  soldiers.pop_back();
  return last;
}

bool LevelClickable::HasAnyPickedUpSoldiers() const {
  for (const Ref<SoldierMiniature>& s : soldiers)
    if (s && s->isPickedUp) return true;
  return false;
}

// Each call lifts one more and leaves it in the list. With three untapped miniatures the calls
// take index 2, 1 and 0, then return null.
SoldierMiniature* LevelClickable::PickUpSoldier() {
  for (auto it = soldiers.rbegin(); it != soldiers.rend(); ++it)
    if (SoldierMiniature* s = it->get(); s && !s->isPickedUp && !s->isTapped) {
      s->PickUp();
      return s;
    }
  return nullptr;
}

SoldierMiniature* LevelClickable::SetDownSoldier() {
  for (auto it = soldiers.rbegin(); it != soldiers.rend(); ++it)
    if (SoldierMiniature* s = it->get(); s && s->isPickedUp) {
      s->SetDown();
      return s;
    }
  return nullptr;
}

int LevelClickable::UntappedSoldierCount() const {
  int n = 0;
  for (const Ref<SoldierMiniature>& s : soldiers)
    if (s && !s->isTapped) ++n;
  return n;
}

std::vector<SoldierMiniature*> LevelClickable::GetUntappedSoldiers(int count) const {
  std::vector<SoldierMiniature*> out;
  for (const Ref<SoldierMiniature>& s : soldiers) {
    // Tested before adding, so a count of zero or less gives an empty list.
    if (static_cast<int>(out.size()) >= count) break;
    if (s && !s->isTapped) out.push_back(s.get());
  }
  return out;
}

void LevelClickable::ReorderSoldiers() {
  std::vector<Ref<SoldierMiniature>> taken = std::move(soldiers);
  // The list must be empty before the miniatures return, because SetLevel refuses a territory that
  // already holds three. Empty references are dropped on the way: A, empty, C becomes A at 0 and C
  // at 1.
  soldiers.clear();
  for (const Ref<SoldierMiniature>& s : taken)
    if (s) s->level.reset();
  for (const Ref<SoldierMiniature>& s : taken)
    if (s) s->TransitionToLevel(this, false);
}

// With two places, the miniature at index 2 wraps to place 0. An empty place reference also falls
// back to the territory's own transform.
Transform* LevelClickable::GetSoldierMiniatureRoot(const SoldierMiniature* soldier) const {
  if (!soldierRootTransforms.empty())
    for (size_t i = 0; i < soldiers.size(); ++i)
      if (soldiers[i].get() == soldier) {
        Transform* root = soldierRootTransforms[i % soldierRootTransforms.size()].get();
        if (root) return root;
        break;
      }
  return transform();
}

void LevelClickable::SetOwner(int team) {
  owner = team;
  for (const auto& [indicator, shownFor] : {std::pair{blueOwnerIndicator, 0}, std::pair{redOwnerIndicator, 1}}) {
    if (GameObject* go = indicator.get()) {
      go->SetActive(showOwnerIndicator && team == shownFor);
      go->SetLayer(CLICKABLE_LAYER);
    }
  }
}

void LevelClickable::OnNewTurn(int team) {
  for (const Ref<SoldierMiniature>& s : soldiers)
    if (s && s->team == team) s->PlayWakeUpAnimation();
  if (owner == team) {
    if (isMoveAgainTile) SetMoveAgainEnabled(true);
    if (recruitsPerTurn > 0) {
      // Refilled rather than added to: with 2 per turn and 1 left over, the new count is 2.
      remainingRecruits = recruitsPerTurn;
      if (LevelHighlightPanel* panel = highlightPanel.get()) panel->UpdateRecruitCount();
    }
  } else {
    remainingRecruits = 0;
  }
  const CampaignBase* board = CampaignBase::instance.get();
  if (board && team == board->playerTeam) ShowIdleInfo();
  else HideInfo();
}

// The flag is stored before the indicators are touched, so an exception from them cannot lose it.
// An ordinary territory that is off shows neither indicator.
void LevelClickable::SetMoveAgainEnabled(bool on) {
  moveAgain_ = on;
  try {
    if (GameObject* go = moveAgainIndicatorActive.get()) go->SetActive(on);
    if (GameObject* go = moveAgainIndicatorInactive.get()) go->SetActive(isMoveAgainTile && !on);
  } catch (const std::exception& e) {
    Log::Exception(e, "Setting a territory's move-again indicator");
  }
}

// Several entries of one type add up: Gold 1, Research 1 and Gold 2 give 3 for Gold.
int LevelClickable::GetProductionAmount(ResourceType type) const {
  int sum = 0;
  for (const ResourceProduction& p : production)
    if (p.type == type) sum += p.amount;
  return sum;
}

}  // namespace fp
