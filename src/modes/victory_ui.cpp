#include "modes/victory_ui.h"

namespace fp {

void VictoryUi::EndGame(int, bool) {
  if (VictoryUi* ui = instance.get()) ui->gameEnded = true;
}

bool VictoryUi::GameHasEnded() {
  VictoryUi* ui = instance.get();
  return ui && ui->gameEnded;
}

void VictoryUi::FadeInVictoryGraphics() {}
void VictoryUi::PeekVictoryGraphics() {}

}  // namespace fp
