/*
 * Writes the player team's battalion count and the maximum into a child text, found once in Awake;
 * the text changes only when UpdateLabel is called.
 */
#include "campaign/ui/battalion_label.h"

#include "campaign/conquest_campaign.h"
#include "engine/ui/text.h"

namespace fp {

void BattalionLabel::Awake() { labelText = gameObject()->GetComponentInChildren<Text>(true); }

void BattalionLabel::UpdateLabel() {
  const ConquestCampaign* board = ConquestCampaign::instance();
  Text* text = labelText.get();
  if (!board || !text) return;
  text->SetText(std::to_string(board->GetBattalionCountOfTeam(board->playerTeam)) + " / " + std::to_string(board->maxBattalions));
}

}  // namespace fp
