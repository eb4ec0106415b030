/*
 * Shows one resource's stock and gain for the player team, leaving the text as it was when the
 * board, the team's resources or a text is absent.
 */
#include "campaign/ui/resource_label.h"

#include "campaign/conquest_campaign.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

namespace fp {

std::string ResourceLabel::LabelText(ResourceType type, int available, int gain) {
  return ConquestCampaign::GetResourceSpriteTag(type) + " " + std::to_string(available) + "  (+" + std::to_string(gain) + ")";
}

void ResourceLabel::Awake() { labelText = gameObject()->GetComponentInChildren<Text>(true); }

void ResourceLabel::UpdateLabel() {
  const CampaignBase* board = CampaignBase::instance.get();
  const ConquestTeamResources* r = board ? CampaignBase::ResourcesOf(board->playerTeam) : nullptr;
  Text* text = labelText.get();
  const size_t slot = static_cast<size_t>(resourceType);
  // The enum's value is the index into both vectors, so each length is checked before either is
  // read.
  if (!text || !r || slot >= r->availableResources.size() || slot >= r->resourceGain.size()) return;
  text->SetText(LabelText(resourceType, r->availableResources[slot], r->resourceGain[slot]));
}

}  // namespace fp
