#pragma once
// The menus' stage of the two teams (three soldiers each in their skins, the teams' vehicles),
// re-rendered on demand. This holds what the instant-action page relies on so far: the refresh
// after an equipment change and the team sizes shown while the balance slider moves; both are
// empty until the stage is built.
namespace fp {

class GamePreview {
 public:
  static void UpdatePreview() {}
  static void UpdateTeamVisibility(int team0Soldiers, int team1Soldiers) { (void)team0Soldiers, (void)team1Soldiers; }
};

}  // namespace fp
