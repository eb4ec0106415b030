#pragma once
// The battalion mode: each team fights with up to three battalions of tickets. Every death of a
// soldier costs a ticket, and a team that holds at most half as many flags as the other also
// bleeds tickets over time; a team whose tickets run out loses a battalion and brings in the
// next, and a team that loses its last battalion loses the match. The battalions left go into
// the match result for the campaign.
#include <array>
#include <cfloat>
#include <vector>

#include "engine/runtime/routine.h"
#include "modes/game_mode_base.h"

namespace fp {

class BattleFlagPanel;
class BattleInfantryPanel;
class GameObject;
class RectTransform;
class Text;

class BattleMode : public GameModeBase {
 public:
  static constexpr int BATTALIONS = 3;
  static constexpr float SLOW_BLEED_INTERVAL = 4.0f;
  static constexpr float FAST_BLEED_INTERVAL = 0.2f;
  static constexpr float BLEED_START_DELAY = 60.0f;
  // The share of a team's soldiers that may be alive at once, by battalions left - 1.
  static constexpr std::array<float, 3> activeShare{0.6f, 0.8f, 1.0f};
  // Tickets per battalion by the match's game length 0..3.
  static constexpr std::array<int, 4> ticketsByLength{60, 100, 200, 400};

  void OnSurrender() override;
  void StartGame() override;
  void ActorDied(Actor* actor, const Vector3& position, bool silent) override;
  void PlayerAcceptedLoadoutFirstTime() override;
  // Once per match: the victory screen, the result and the battalions each side keeps.
  void Win(int team) override;
  // The match was won (or the game manager or victory screen ended it).
  bool MatchIsOver() const;
  bool matchEnded = false;
  // Counts the flags and decides who bleeds.
  void Update() override;

  void StartBleeding(int team);
  void StopBleeding(int team);
  // A fresh battalion for the team: its cap on living soldiers, full tickets, its panels.
  void StartBattalion(int team);
  // One ticket of the team gone (a death or a bleed tick); none once the match is over.
  void LoseTicket(int team);
  void LoseBattalion(int team);
  // The flag counts of the level and who bleeds from them.
  void UpdateFlagCounts();

  // Tickets per battalion for a game length (lengths past the table take its last entry).
  static int TicketsForLength(int gameLength);
  // The cap on living soldiers of a team of `actors` with `battalionsLeft` (at least one).
  static int ActiveSoldierCap(int battalionsLeft, int actors);
  // Who bleeds at these flag counts (-1: nobody); `fast` is set when the bleeding team holds none.
  static int BleedingTeamFor(int blueFlags, int redFlags, bool& fast);

  // One flag panel per spawn point of the level, in the registry's order, made from the template
  // under the container when the match starts.
  void ShowFlagPanels();

  // Panel i stands for battalion i + 1.
  std::vector<Ref<BattleInfantryPanel>> blueInfantryPanels, redInfantryPanels;
  Ref<Text> blueFlagLabel, redFlagLabel, centerLabel;
  Ref<GameObject> flagPanelPrefab;
  Ref<RectTransform> flagPanelContainer;
  std::vector<Ref<BattleFlagPanel>> flagPanels;
  std::array<int, 2> battalions{BATTALIONS, BATTALIONS};
  std::array<int, 2> tickets{0, 0};
  int ticketsPerBattalion = 0;
  std::array<int, 2> flagCount{0, 0};
  int bleedingTeam = -1;
  bool fastBleed = false;
  float bleedStartTime = FLT_MAX;

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("blueInfantryPanels", blueInfantryPanels);
    v("redInfantryPanels", redInfantryPanels);
    v("blueFlagLabel", blueFlagLabel);
    v("redFlagLabel", redFlagLabel);
    v("centerLabel", centerLabel);
    v("flagPanelPrefab", flagPanelPrefab);
    v("flagPanelContainer", flagPanelContainer);
  }

 private:
  BattleInfantryPanel* Panel(int team, int index) const;
  BattleInfantryPanel* CurrentPanel(int team) const;
  void RefreshPanels(int team);
  Routine Bleed();
};

}  // namespace fp
