#include "campaign/campaign_components.h"

#include "campaign/campaign_base.h"
#include "campaign/campaign_state.h"
#include "campaign/level_clickable.h"
#include "campaign/soldier_miniature.h"
#include "engine/object/component_registry.h"
#include "frontend/menus/campaign_menu.h"

namespace fp {

void RegisterCampaignComponents() {
  ComponentRegistry::Register<CampaignBase>("CampaignBase");
  ComponentRegistry::Register<LevelClickable>("LevelClickable");
  ComponentRegistry::Register<SoldierMiniature>("SoldierMiniature");
  CampaignMenu::access = CampaignSaveAccess{
      [] { return CampaignBase::cachedState != nullptr; },
      [] { return CampaignState::AutoSaveFileExists(); },
      [] { CampaignBase::cachedState = CampaignState::DeserializeAutoSave(); },
      [] { CampaignBase::cachedState.reset(); },
  };
}

}  // namespace fp
