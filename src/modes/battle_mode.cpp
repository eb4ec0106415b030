/*
 * Runs the ticket war between two teams, with index 0 shown as blue and 1 as red in the per-team
 * arrays. Deaths and the Bleed coroutine both take tickets through LoseTicket, which hands an
 * empty battalion to LoseBattalion and from there to a fresh StartBattalion or to Win. Update
 * recounts the flags and keeps bleedingTeam and fastBleed, which Bleed reads between its waits.
 * StartGame must set ticketsPerBattalion and battalions before the first StartBattalion, because
 * counters, caps and panels derive from them.
 */
#include "modes/battle_mode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "modes/battle_flag_panel.h"
#include "modes/battle_infantry_panel.h"
#include "modes/battle_result.h"
#include "modes/mode_rules.h"
#include "modes/spawn_point.h"

namespace fp {

int BattleMode::TicketsForLength(int gameLength) {
  // Clamping keeps the index inside the table at both ends: a length of -1 gives 60 and a length
  // of 5 gives 400.
  const int last = static_cast<int>(ticketsByLength.size()) - 1;
  return ticketsByLength[static_cast<size_t>(std::clamp(gameLength, 0, last))];
}

int BattleMode::ActiveSoldierCap(int battalionsLeft, int actors) {
  const int last = static_cast<int>(activeShare.size()) - 1;
  // Fewer battalions mean a smaller share: with 12 actors, three battalions left allow 12 alive,
  // two allow 9.6 rounded to 10, and the last allows 7.2 rounded to 7.
  const float share = activeShare[static_cast<size_t>(std::clamp(battalionsLeft - 1, 0, last))];
  return static_cast<int>(std::lround(share * static_cast<float>(actors)));
}

int BattleMode::BleedingTeamFor(int blueFlags, int redFlags, bool& fast) {
  // Tested in this order, so equal counts of zero make team 1 bleed fast.
  if (blueFlags >= 2 * redFlags) {
    fast = redFlags == 0;
    return 1;
  }
  if (redFlags >= 2 * blueFlags) {
    fast = blueFlags == 0;
    return 0;
  }
  // Neither side has twice the other's flags, as at 3 to 2, while 4 to 2 already makes team 1
  // bleed slowly. The value of fast is left as it was.
  return -1;
}

void BattleMode::StartGame() {
  GameModeBase::StartGame();
  // Comes before StartBattalion, which takes its cap from the number of actors on each team.
  if (ActorManager* registry = ActorManager::instance.get()) registry->CreateDefaultAiActors(false);
  GameModeParameters* p = GameManager::GameParameters();
  ticketsPerBattalion = TicketsForLength(p ? p->gameLength : 0);
  tickets = {ticketsPerBattalion, ticketsPerBattalion};
  // A copy: the battalions lost here must not change the campaign's own record.
  if (p && p->useConquestRules) battalions = p->conquestBattalions;
  StartBattalion(0);
  StartBattalion(1);
  ShowFlagPanels();
  // A spectator has no loadout to accept, so the 60 s delay starts here. For a player
  // bleedStartTime stays at FLT_MAX, and nobody bleeds, until PlayerAcceptedLoadoutFirstTime sets
  // it.
  if (GameManager::IsSpectating()) bleedStartTime = Time::time() + BLEED_START_DELAY;
  StartRoutine(Bleed());
}

void BattleMode::ShowFlagPanels() {
  flagPanels.clear();
  RectTransform* container = flagPanelContainer.get();
  GameObject* entry = flagPanelPrefab.get();
  ActorManager* registry = ActorManager::instance.get();
  if (!container || !entry || !registry) return;
  // Iterating over a copy keeps the loop valid even if instantiating a panel changes the
  // registry's list.
  const std::vector<Ref<SpawnPoint>> points = registry->spawnPoints;
  for (const Ref<SpawnPoint>& point : points) {
    if (!point) continue;
    GameObject* go = Instantiate(entry, container, false);
    BattleFlagPanel* panel = go ? go->GetComponent<BattleFlagPanel>() : nullptr;
    if (!panel) continue;
    panel->SetSpawn(point.get());
    flagPanels.emplace_back(panel);
  }
}

void BattleMode::PlayerAcceptedLoadoutFirstTime() {
  GameModeBase::PlayerAcceptedLoadoutFirstTime();
  bleedStartTime = Time::time() + BLEED_START_DELAY;
}

BattleInfantryPanel* BattleMode::Panel(int team, int index) const {
  const std::vector<Ref<BattleInfantryPanel>>& panels = team == 0 ? blueInfantryPanels : redInfantryPanels;
  if (index < 0 || index >= static_cast<int>(panels.size())) return nullptr;
  return panels[static_cast<size_t>(index)].get();
}

// With no battalions left the index is -1 and Panel returns null, so callers must test the result.
BattleInfantryPanel* BattleMode::CurrentPanel(int team) const { return Panel(team, battalions[static_cast<size_t>(team)] - 1); }

// Battalions are used up from the highest panel down. With two left, current is 1: panel 0 waits
// with full tickets, panel 1 fights and panel 2 is marked dead. With none left, current is -1 and
// all of them are marked dead.
void BattleMode::RefreshPanels(int team) {
  const int current = battalions[static_cast<size_t>(team)] - 1;
  for (int i = 0; i < BATTALIONS; ++i) {
    BattleInfantryPanel* panel = Panel(team, i);
    if (!panel) continue;
    if (i == current) {
      panel->SetActive(true);
    } else if (i < current) {
      panel->SetActive(false);
      panel->SetTicketCount(ticketsPerBattalion);
    } else {
      panel->Die();
    }
  }
  if (BattleInfantryPanel* panel = CurrentPanel(team)) panel->SetTicketCount(tickets[static_cast<size_t>(team)]);
}

void BattleMode::StartBattalion(int team) {
  const size_t t = static_cast<size_t>(team);
  const int actors = static_cast<int>(ActorManager::ActorsOnTeam(team).size());
  maxActiveSoldiersAllowed[t] = ActiveSoldierCap(battalions[t], actors);
  tickets[t] = ticketsPerBattalion;
  RefreshPanels(team);
}

void BattleMode::LoseTicket(int team) {
  if (team != 0 && team != 1) return;
  if (MatchIsOver()) return;
  const size_t t = static_cast<size_t>(team);
  --tickets[t];
  // The last battalion has no reserves behind it, so no more soldiers may be alive than there are
  // tickets: a cap of 6 drops to 5 when the fifth-last ticket is all that remains above four.
  // Taking the minimum means the cap can only shrink here.
  if (battalions[t] == 1) maxActiveSoldiersAllowed[t] = std::min(maxActiveSoldiersAllowed[t], tickets[t]);
  if (tickets[t] < 1) {
    LoseBattalion(team);
    // The label needs no update on this path, since LoseBattalion refreshes the panels itself.
    return;
  }
  if (BattleInfantryPanel* panel = CurrentPanel(team)) panel->SetTicketCount(tickets[t]);
}

void BattleMode::LoseBattalion(int team) {
  const size_t t = static_cast<size_t>(team);
  battalions[t] = std::max(0, battalions[t] - 1);
  if (battalions[t] < 1) {
    // StartBattalion is not reached on this path, so the panels are refreshed here to show the
    // final loss.
    RefreshPanels(team);
    Win(1 - team);
    return;
  }
  mode_rules::Overlay(mode_rules::TeamName(team) + " LOST A BATTALION", 3.5f);
  StartBattalion(team);
}

void BattleMode::ActorDied(Actor* actor, const Vector3& position, bool silent) {
  GameModeBase::ActorDied(actor, position, silent);
  // Silent deaths cost no ticket.
  if (!actor || silent) return;
  LoseTicket(actor->team);
}

void BattleMode::UpdateFlagCounts() {
  flagCount = {0, 0};
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (sp && (sp->owner == 0 || sp->owner == 1)) ++flagCount[static_cast<size_t>(sp->owner)];
  if (Text* t = blueFlagLabel.get()) t->SetText(std::to_string(flagCount[0]));
  if (Text* t = redFlagLabel.get()) t->SetText(std::to_string(flagCount[1]));
  // Writes fastBleed even when the bleeding team stays the same, so losing the last flag speeds up
  // a bleed already under way.
  const int bleeding = BleedingTeamFor(flagCount[0], flagCount[1], fastBleed);
  // Only a change of team goes further; otherwise the flashing would restart on every frame and
  // never get through its cycle.
  if (bleeding == bleedingTeam) return;
  // The old team is stopped before the new one starts, because both calls write the centre label
  // and the later one must win.
  if (bleedingTeam >= 0) StopBleeding(bleedingTeam);
  bleedingTeam = bleeding;
  if (bleedingTeam >= 0) StartBleeding(bleedingTeam);
}

void BattleMode::Update() { UpdateFlagCounts(); }

void BattleMode::StartBleeding(int team) {
  if (Text* t = centerLabel.get()) t->SetText(team == 1 ? ">" : "<");
  if (BattleInfantryPanel* panel = CurrentPanel(team)) panel->StartFlashing();
}

void BattleMode::StopBleeding(int team) {
  if (Text* t = centerLabel.get()) t->SetText("-");
  if (BattleInfantryPanel* panel = CurrentPanel(team)) {
    panel->StopFlashing();
    panel->FadePanel(BattleInfantryPanel::ACTIVE_ALPHA, BattleInfantryPanel::FLASH_FADE_TIME);
  }
}

Routine BattleMode::Bleed() {
  for (;;) {
    // The interval is chosen before the wait, so a change of speed applies from the next tick. At
    // the fast rate a battalion of 60 tickets lasts about 12 s, at the slow rate 240 s.
    co_await Wait::Seconds(fastBleed ? FAST_BLEED_INTERVAL : SLOW_BLEED_INTERVAL);
    // The team is read after the wait, so the ticket goes to whoever is bleeding now, not to the
    // team that was bleeding when the wait began.
    if (Time::time() > bleedStartTime && bleedingTeam >= 0) LoseTicket(bleedingTeam);
  }
}

bool BattleMode::MatchIsOver() const { return matchEnded || mode_rules::MatchIsOver(); }

void BattleMode::Win(int team) { mode_rules::WinOnce(*this, matchEnded, team, battalions[0], battalions[1]); }

void BattleMode::OnSurrender() {
  const int player = GameManager::PlayerTeam();
  // SetWinner replaces the whole stored result, so it has to come before the battalion counts are
  // recorded.
  BattleResult::SetWinner(1 - player);
  mode_rules::RecordBattalions(1 - player, battalions[0], battalions[1]);
}

}  // namespace fp
