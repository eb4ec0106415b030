/*
 * Binds the names used in scene documents to the service component classes, in one function that
 * has to run before a document naming one of them is loaded.
 */
#include "services/services_components.h"

#include "engine/object/component_registry.h"
#include "engine/object/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/daily_task_panel.h"
#include "services/goods_entry.h"
#include "services/pay_panel.h"
#include "services/shop_panel.h"
#include "services/change_neme_panel.h"
#include "services/ad_mask.h"
#include "services/coin_goods.h"
#include "services/scene_game_login.h"
#include "services/title_continue.h"
#include "services/title_button.h"
#include "services/tips.h"
#include "services/tip.h"
#include "services/task_item.h"
#include "services/panel_switch.h"
#include "services/super_league.h"
#include "services/super_league_entry.h"
#include "services/league_task_row.h"
#include "services/weapon_selected_ad.h"

namespace fp {

// The strings are a contract with the scene data: a class can be renamed freely, but a changed
// string no longer matches the documents that use it. RunForever, DailyTaskManager and
// UmengSDKHost are absent because SceneGameLogin::Start adds them in code.
void RegisterServicesComponents() {
  ComponentRegistry::Register<SceneGameLogin>("SceneGameLogin");
  ComponentRegistry::Register<Tip>("Tip");
  ComponentRegistry::Register<Tips>("Tips");
  ComponentRegistry::Register<TitleButton>("TitleButton");
  ComponentRegistry::Register<TitleContinue>("TitleContinue");
  ComponentRegistry::Register<DailyTaskPanel>("DailyTaskPanel");
  ComponentRegistry::Register<TaskItem>("TaskItem");
  ComponentRegistry::Register<PanelSwitch>("PanelSwitch");
  ComponentRegistry::Register<ShopPanel>("ShopPanel");
  // ShopPanel::Start looks for this component on each copied row and stops building the list when
  // it is missing.
  ComponentRegistry::Register<GoodsEntry>("GoodsEntry");
  ComponentRegistry::Register<CoinGoods>("CoinGoods");
  ComponentRegistry::Register<AdMask>("AdMask");
  // Name and class share this spelling, and documents have to use it exactly.
  ComponentRegistry::Register<ChangeNemePanel>("ChangeNemePanel");
  ComponentRegistry::Register<PayPanel>("PayPanel");
  ComponentRegistry::Register<WeaponSelectedAD>("WeaponSelectedAD");
  ComponentRegistry::Register<SuperLeague>("SuperLeague");
  ComponentRegistry::Register<SuperLeagueEntry>("SuperLeagueEntry");
  ComponentRegistry::Register<LeagueTaskRow>("LeagueTaskRow");
}

}  // namespace fp
