/*
 * Ties the campaign's component types to name strings in the engine's component registry, then
 * gives the main menu its access to the campaign. That access is four callbacks without captures,
 * so the menu reaches CampaignBase::cachedState and the autosave without holding campaign state
 * itself. They look at the shared state when called, not when registered, so registration may run
 * before a campaign exists.
 */
#include "campaign/campaign_components.h"

#include "campaign/campaign_base.h"
#include "campaign/campaign_state.h"
#include "campaign/conquest_campaign.h"
#include "campaign/level_clickable.h"
#include "campaign/ui/clickable_group_canvas.h"
#include "campaign/ui/clickable_manager.h"
#include "campaign/ui/command_room_camera.h"
#include "campaign/ui/command_room_clickable.h"
#include "campaign/ui/command_room_main_camera.h"
#include "campaign/ui/level_highlight_panel.h"
#include "campaign/ui/resource_label.h"
#include "campaign/ui/battalion_label.h"
#include "campaign/ui/start_battle_ui.h"
#include "campaign/ui/tech_tree_entry_panel.h"
#include "campaign/ui/tech_tree_ui.h"
#include "campaign/soldier_miniature.h"
#include "engine/object/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/campaign_menu.h"

namespace fp {

void RegisterCampaignComponents() {
  // The string is a key independent of the C++ name: renaming the class leaves it as it is.
  ComponentRegistry::Register<CampaignBase>("CampaignBase");
  ComponentRegistry::Register<LevelClickable>("LevelClickable");
  ComponentRegistry::Register<SoldierMiniature>("SoldierMiniature");
  ComponentRegistry::Register<ConquestCampaign>("ConquestCampaign");
  ComponentRegistry::Register<CommandRoomCamera>("CommandRoomCamera");
  ComponentRegistry::Register<CommandRoomPanCamera>("CommandRoomPanCamera");
  ComponentRegistry::Register<CommandRoomSwivelCamera>("CommandRoomSwivelCamera");
  ComponentRegistry::Register<CommandRoomMainCamera>("CommandRoomMainCamera");
  ComponentRegistry::Register<CommandRoomClickable>("CommandRoomClickable");
  ComponentRegistry::Register<CommandRoomClickableCameraTarget>("CommandRoomClickableCameraTarget");
  ComponentRegistry::Register<CommandRoomClickableEvent>("CommandRoomClickableEvent");
  ComponentRegistry::Register<ClickableManager>("ClickableManager");
  ComponentRegistry::Register<ClickableGroupCanvas>("ClickableGroupCanvas");
  ComponentRegistry::Register<LevelHighlightPanel>("LevelHighlightPanel");
  ComponentRegistry::Register<ResourceLabel>("ResourceLabel");
  ComponentRegistry::Register<BattalionLabel>("BattalionLabel");
  ComponentRegistry::Register<StartBattleUi>("StartBattleUi");
  ComponentRegistry::Register<TechTreeUi>("TechTreeUi");
  ComponentRegistry::Register<TechTreeEntryPanel>("TechTreeEntryPanel");
  // The callbacks are matched by position: is a campaign live, is there an autosave, make the
  // autosave the live campaign, drop the live campaign. Loading throws CampaignSaveError on an
  // unreadable save before the assignment happens, so the previous cachedState stays in place.
  CampaignMenu::access = CampaignSaveAccess{
      [] { return CampaignBase::cachedState != nullptr; },
      [] { return CampaignState::AutoSaveFileExists(); },
      [] { CampaignBase::cachedState = CampaignState::DeserializeAutoSave(); },
      [] { CampaignBase::cachedState.reset(); },
  };
}

}  // namespace fp
