/*
 * Links widget events to menu pages through one table from operation names to functions. Awake
 * attaches a listener to each button, toggle or dropdown it finds on its object; the event calls
 * Run, which looks the name up and calls the function with a number and a text. The function finds
 * its page only at that moment, so the table holds no page pointers and pages may come and go
 * between events.
 */
#include "frontend/menus/menu_action.h"

#include <map>

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/campaign_menu.h"
#include "frontend/menus/custom_maps_browser.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/play_panel.h"
#include "frontend/menus/vehicle_switch.h"
#include "frontend/menus/weapon_switch.h"
#include "frontend/save_configuration_page.h"

namespace fp {
namespace {

using Operation = std::function<void(int argument, const std::string& text)>;

// Wraps a function of a page as an Operation. T::instance is read on each call, not when the table
// is built, so f gets the page that is current when the widget fires; without one the call ends in
// a warning.
template <class T, class F>
Operation On(F f) {
  return [f](int argument, const std::string& text) {
    if (T* target = T::instance.get()) f(*target, argument, text);
    else Log::Warning("A menu widget calls an operation of a page that is not there");
  };
}

// The table is built on the first call and shared from then on. Exists and Run both use it, so a
// name that passes the check can also be run.
const std::map<std::string, Operation>& Operations() {
  static const std::map<std::string, Operation> ops{
      {"OpenPage", On<MainMenu>([](MainMenu& m, int page, const std::string&) { m.OpenPageIndex(page); })},
      {"GoBack", On<MainMenu>([](MainMenu& m, int, const std::string&) { m.GoBack(); })},
      {"StartAndCancel", On<MainMenu>([](MainMenu& m, int, const std::string&) { m.StartAndCancel(); })},
      {"StartMapEditor", On<MainMenu>([](MainMenu& m, int, const std::string&) { m.StartMapEditor(); })},
      {"PlayMovie", On<MainMenu>([](MainMenu& m, int, const std::string&) { m.PlayMovie(); })},
      {"GoBackSSSSS", On<MainMenu>([](MainMenu& m, int, const std::string&) { m.GoBackSSSSS(); })},
      {"Shutdown", On<MainMenu>([](MainMenu& m, int, const std::string&) { m.Shutdown(); })},
      {"ClickCanNotEnter", On<MainMenu>([](MainMenu& m, int, const std::string&) { m.ClickCanNotEnter(); })},
      {"SetupLanguage", On<MainMenu>([](MainMenu& m, int, const std::string& code) { m.SetupLanguage(code); })},
      {"SelectRobotLevel", [](int i, const std::string&) {
         // The level operations look up the play page themselves: without a page they do nothing
         // and log nothing, unlike those made by On.
         if (PlayPanel* p = PlayPanel::ins.get()) p->SelectRobotLevel(i);
       }},
      {"SelectXiangSuLevel", [](int i, const std::string&) {
         if (PlayPanel* p = PlayPanel::ins.get()) p->SelectXiangSuLevel(i);
       }},
      {"SelectSpaceLevel", [](int i, const std::string&) {
         if (PlayPanel* p = PlayPanel::ins.get()) p->SelectSpaceLevel(i);
       }},
      {"ContinueConquest", On<CampaignMenu>([](CampaignMenu& c, int, const std::string&) { c.ContinueConquest(); })},
      {"NewConquest", On<CampaignMenu>([](CampaignMenu& c, int, const std::string&) { c.NewConquest(); })},
      {"ConfirmNewConquest", On<CampaignMenu>([](CampaignMenu& c, int, const std::string&) { c.ConfirmNewConquest(); })},
      {"CancelNewConquest", On<CampaignMenu>([](CampaignMenu& c, int, const std::string&) { c.CancelNewConquest(); })},
      {"WeaponSwitch.SetTeam", On<WeaponSwitch>([](WeaponSwitch& w, int s, const std::string&) { w.SetTeam(s); })},
      {"WeaponSwitch.ToggleAll", On<WeaponSwitch>([](WeaponSwitch& w, int, const std::string&) { w.ToggleAll(); })},
      {"VehicleSwitch.ToggleAll", On<VehicleSwitch>([](VehicleSwitch& v, int, const std::string&) { v.ToggleAll(); })},
      {"SaveConfiguration", [](int, const std::string&) {
         // The page is not a singleton here: each one the search finds is saved.
         for (SaveConfigurationPage* p : FindObjectsOfType<SaveConfigurationPage>()) p->Save();
       }},
  };
  return ops;
}

}  // namespace

bool MenuAction::Exists(const std::string& action) { return Operations().count(action) > 0; }

// The result tells only whether the name is in the table. An operation whose page is absent still
// returns true.
bool MenuAction::Run(const std::string& action, int argument, const std::string& text) {
  auto it = Operations().find(action);
  if (it == Operations().end()) {
    Log::Error("A menu widget names the operation '" + action + "', which does not exist");
    return false;
  }
  it->second(argument, text);
  return true;
}

void MenuAction::Awake() {
  // The listeners hold a Ref instead of a raw this, so an event that arrives after this component
  // is gone finds null and does nothing. The fields are read when the event fires, so a later
  // change of action or text takes effect.
  Ref<MenuAction> self(this);
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([self] {
      if (MenuAction* a = self.get()) Run(a->action, a->argument, a->text);
    });
  if (Toggle* t = GetComponent<Toggle>())
    t->onValueChanged.AddListener([self](bool on) {
      // Both directions of the toggle run the operation; the argument field is not used for
      // toggles or dropdowns.
      if (MenuAction* a = self.get()) Run(a->action, on ? 1 : 0, a->text);
    });
  if (Dropdown* d = GetComponent<Dropdown>())
    d->onValueChanged.AddListener([self](int value) {
      if (MenuAction* a = self.get()) Run(a->action, value, a->text);
    });
  // An unknown name is reported on waking, before anyone touches the widget. The listeners stay
  // attached, and each use then logs the error from Run.
  if (!Exists(action)) Log::Error("The menu widget '" + gameObject()->name() + "' names the unknown operation '" + action + "'");
}

}  // namespace fp
