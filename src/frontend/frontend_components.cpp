#include "frontend/frontend_components.h"

#include "engine/object/component_registry.h"
#include "frontend/actor_info.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frontend/ingame_menu_ui.h"
#include "frontend/ingame_ui.h"
#include "frontend/instant_action_maps.h"
#include "frontend/kill_indicator_ui.h"
#include "frontend/localisation/change_lang_buttons.h"
#include "frontend/localisation/multi_lang_handler.h"
#include "frontend/localisation/multi_lang_image_handler.h"
#include "frontend/localisation/notice_panel.h"
#include "frontend/overlay_ui.h"

namespace fp {

void RegisterFrontendComponents() {
  ComponentRegistry::Register<IngameUi>("IngameUi");
  ComponentRegistry::Register<IngameMenuUi>("IngameMenuUi");
  ComponentRegistry::Register<KillIndicator>("KillIndicator");
  ComponentRegistry::Register<KillIfo>("KillIfo");
  ComponentRegistry::Register<KillIfoUi>("KillIfoUi");
  ComponentRegistry::Register<IngameMenuUi>("IngameMenuUi");
  ComponentRegistry::Register<OverlayUi>("OverlayUi");
  ComponentRegistry::Register<ActorInfo>("ActorInfo");
  ComponentRegistry::Register<Jiantou>("Jiantou");
  ComponentRegistry::Register<ChangeLangButtons>("ChangeLangButtons");
  ComponentRegistry::Register<multiLangHandler>("multiLangHandler");
  ComponentRegistry::Register<multiLangImageHandler>("multiLangImageHandler");
  ComponentRegistry::Register<NoticePanel>("NoticePanel");
  ComponentRegistry::Register<InstantActionMaps>("InstantActionMaps");
}

}  // namespace fp
