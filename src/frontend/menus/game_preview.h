#pragma once
// The menus' stage of the two teams (three soldiers each in their skins, the teams' vehicles),
// re-rendered on demand, with an icon camera that frames it for a saved configuration. This holds
// what the menu pages rely on so far: the refresh after an equipment change, the team sizes shown
// while the balance slider moves and the icon camera's controls; all are empty until the stage is
// built.
#include <string>

namespace fp {

class GamePreview {
 public:
  static void UpdatePreview() {}
  static void UpdateTeamVisibility(int team0Soldiers, int team1Soldiers) { (void)team0Soldiers, (void)team1Soldiers; }
  static void SetIconCameraEnabled(bool enabled) { (void)enabled; }
  static void UpdateIconCamera(float horizontal, float vertical, float zoom) { (void)horizontal, (void)vertical, (void)zoom; }
  static void SetupIconUi(bool header, const std::string& headerText, bool footer, const std::string& footerText) {
    (void)header, (void)headerText, (void)footer, (void)footerText;
  }
};

}  // namespace fp
