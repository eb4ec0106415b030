/*
 * Switches the menu scene between numbered pages and fills the widgets that belong to them. Awake
 * builds the page table and picks the first page; after that, navigation goes through
 * OpenPageIndex, which checks that content has loaded, shows or hides the options screen and
 * leaves the panels to ShowPage. currentPage ties these together: Update, GoBack and the options
 * handling all decide by it, so it must change only once the checks have passed.
 */
#include "frontend/menus/main_menu.h"

#include <algorithm>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "core/manager_object.h"
#include "core/options.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/instant_action_maps.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/menu_helpers.h"
#include "frontend/menus/back_ground_music.h"
#include "frontend/menus/weapon_switch.h"
#include "mods/mod_manager.h"

namespace fp {
namespace {

// Marks the label of the chosen language in SetupLanguage; the other label turns white.
const Color ORANGE(254.0f / 255.0f, 83.0f / 255.0f, 30.0f / 255.0f, 1.0f);

}  // namespace

bool MainMenu::ContentLoaded() { return ModManager::contentLoadingFinished; }

void MainMenu::Awake() {
  SingletonComponent::Awake();
  // Saving the options outside a match comes back to the menu page through this seam.
  Options::openMainMenuPageHook = [](int page) {
    // The menu is looked up when the hook runs and not captured, so a call without a menu does
    // nothing.
    if (MainMenu* menu = MainMenu::instance.get()) menu->OpenPageIndex(page);
  };
  Time::SetTimeScale(1.0f);
  pages = std::vector<Ref<GameObject>>(PAGE_COUNT);
  // The position in this table is the page number, so its order must match the PAGE_ constants.
  // The nullptr at 5 leaves the options page without a panel, as Options draws that one.
  const Ref<GameObject>* byNumber[PAGE_COUNT] = {&splash,     &mainMenu,       &play,         &instantAction, &campaign,
                                                 nullptr,     &mods,           &customMaps,   &weaponSwitch,  &vehicleSwitch,
                                                 &roadmap,    &saveGameConfig, &featuredMods, &mutators,      &mutatorConfig};
  for (int i = 0; i < PAGE_COUNT; ++i)
    if (byNumber[i]) pages[static_cast<size_t>(i)] = *byNumber[i];
  // These names must match the strings given to Invoke, which finds the action by name.
  RegisterInvokable("HideCantEnterTip", [this] { SetActiveIfAny(cantEnterTip, false); });
  RegisterInvokable("HideChangeNameTips", [this] { SetActiveIfAny(ChangeNameTips, false); });
  RegisterInvokable("PlayMusic", [] {});
  if (!GameManager::instance) {
    ManagerObject::Create();
    ShowPage(PAGE_SPLASH);
  } else {
    // Going through OpenPageIndex, and not ShowPage, also fills in the level widgets and the
    // player name.
    OpenPageIndex(PAGE_PLAY);
  }
}

void MainMenu::Start() {
  // The featured-mods panel has nothing to load in this edition; the menu music starts.
  Invoke("PlayMusic", 1.0f);
  ChangeBgm(0);
}

void MainMenu::OnDestroy() {
  // Only the current menu clears the hook. If a newer menu has already taken over instance, the
  // hook is left in place for it. The test runs before the base OnDestroy can affect instance.
  if (instance.get() == this) Options::openMainMenuPageHook = nullptr;
  SingletonComponent::OnDestroy();
}

void MainMenu::Update() {
  // The two branches exclude each other, so an Escape that goes back from the menu page to the
  // splash does not count in the same frame as the key press that leaves the splash.
  if (Input::GetKeyDown(KeyCode::Escape) && currentPage != PAGE_SPLASH && currentPage != PAGE_OPTIONS) {
    GoBack();
  } else if (currentPage == PAGE_SPLASH && Input::anyKeyDown() && ContentLoaded()) {
    OpenPageIndex(PAGE_MENU);
  }
}

void MainMenu::ShowPage(int page) {
  currentPage = page;
  // Hiding every panel first means the previous page need not be known. A page without a panel,
  // such as options, simply leaves all of them hidden.
  for (const Ref<GameObject>& p : pages) SetActiveIfAny(p, false);
  if (page >= 0 && page < PAGE_COUNT) SetActiveIfAny(pages[static_cast<size_t>(page)], true);
  SetActiveIfAny(background, page != PAGE_SPLASH);
  // The title covers pages 0 to 2: splash, menu and play.
  SetActiveIfAny(titleImage, page >= PAGE_SPLASH && page <= PAGE_PLAY);
  SetActiveIfAny(backButton, page != PAGE_SPLASH);
}

void MainMenu::OpenPageIndex(int page) {
  // A request made too early is dropped without a log line and is not repeated later. The splash
  // is exempt because it is the page shown while content loads.
  if (page != PAGE_SPLASH && !ContentLoaded()) return;
  if (page < 0 || page >= PAGE_COUNT) {
    Log::Error("OpenPageIndex: there is no menu page " + std::to_string(page));
    return;
  }
  if (page == PAGE_OPTIONS) Options::Show();
  // currentPage still holds the page being left here, so this has to run before ShowPage
  // overwrites it.
  if (currentPage == PAGE_OPTIONS) Options::Hide();
  ShowPage(page);
  if (page == PAGE_PLAY) {
    updateLevel();
    // A new number is drawn each time the play page opens, so the displayed name does not stay the
    // same between visits.
    if (Text* t = playerNameText.get())
      t->SetText(multiLangConst::GetValue("玩家") + std::to_string(Random::Range(0, 999999)));
  }
}

int MainMenu::BackTarget(int page) {
  switch (page) {
    case PAGE_MENU: return PAGE_SPLASH;
    case PAGE_INSTANT_ACTION:
    case PAGE_CAMPAIGN: return PAGE_PLAY;
    case PAGE_CUSTOM_MAPS:
    case PAGE_WEAPON_SWITCH:
    case PAGE_VEHICLE_SWITCH:
    case PAGE_SAVE_GAME_CONFIG:
    case PAGE_MUTATORS: return PAGE_INSTANT_ACTION;
    case PAGE_MUTATOR_CONFIG: return PAGE_MUTATORS;
    // Covers the play, options, mods, roadmap and featured mods pages. From the mutator
    // configuration, repeated steps back lead through mutators, instant action, play and menu to
    // the splash.
    default: return PAGE_MENU;
  }
}

void MainMenu::GoBack() {
  // Checked here as well as in OpenPageIndex, so the weapon choice is not applied when the page
  // change would be refused.
  if (!ContentLoaded()) return;
  if (currentPage == PAGE_WEAPON_SWITCH)
    if (WeaponSwitch* w = WeaponSwitch::instance.get()) w->Apply();
  OpenPageIndex(BackTarget(currentPage));
}

// The persistent background music player belongs with the menu music; it is not part of this
// edition's content yet, so there is nothing to switch.
void MainMenu::ChangeBgm(int index) {
  if (BackGroundMusic* music = BackGroundMusic::instance.get()) music->ChangeBgm(index);
}

void MainMenu::StartAndCancel() {
  isMatching = false;
  if (InstantActionMaps* page = InstantActionMaps::instance.get()) page->StartGame();
  else Log::Error("StartAndCancel: the menu has no instant-action set-up page");
}

void MainMenu::StartMapEditor() { SceneManager::LoadScene(MAP_EDITOR_SCENE); }
void MainMenu::PlayMovie() { SceneManager::LoadScene(CINEMATIC_SCENE); }
void MainMenu::GoBackSSSSS() { SceneManager::LoadScene(0); }
void MainMenu::Shutdown() { Application::Quit(); }

void MainMenu::ClickCanNotEnter() {
  SetActiveIfAny(cantEnterTip, true);
  Invoke("HideCantEnterTip", TIP_SECONDS);
}

void MainMenu::ChangeNametips() {
  SetActiveIfAny(ChangeNameTips, true);
  Invoke("HideChangeNameTips", TIP_SECONDS);
}

void MainMenu::ChangeNotice(bool show) { SetActiveIfAny(notice, show); }
void MainMenu::OpenGoBackButton() { SetActiveIfAny(goBackButton, true); }
void MainMenu::CloseGoBackButton() { SetActiveIfAny(goBackButton, false); }

void MainMenu::SetupLanguage(const std::string& code) {
  const Color white(1, 1, 1, 1);
  // Any code other than "cn" highlights the English label, while the code itself is passed on
  // unchanged.
  if (Text* t = cnText.get()) t->SetColor(code == "cn" ? ORANGE : white);
  if (Text* t = enText.get()) t->SetColor(code == "cn" ? white : ORANGE);
  GameManager::SetupLanguage(code);
}

void MainMenu::updateLevel() {
  ActorManager* actors = ActorManager::instance.get();
  if (!actors) return;
  const int level = actors->playerLevel;
  if (Text* t = lLevelText.get()) t->SetText("Lv." + std::to_string(level));
  if (Text* t = sLevelText.get()) t->SetText(std::to_string(level));
  // Levels count from 1 and the lists from 0. With ten ranks, level 9 reads index 8, and level 10
  // and above take the last entry. At level 0 the rank and badge keep what they had.
  if (level > 0) {
    const auto& names = actors->militaryRank;
    const auto& badges = actors->militaryRankSprites;
    const bool beyond = level >= static_cast<int>(names.size());
    const size_t at = static_cast<size_t>(level - 1);
    if (Text* t = playerRank.get(); t && !names.empty())
      t->SetText(multiLangConst::GetValue(beyond ? names.back() : names[at]));
    // The badge list may be shorter than the name list: with ten names and eight badges, level 9
    // gives index 8, which is past the end, so the last badge is used.
    if (Image* img = playerRankImage.get(); img && !badges.empty())
      img->sprite = beyond || at >= badges.size() ? badges.back() : badges[at];
  }
  // Progress within the level counts kill points (as the match HUD does), not the level itself.
  if (Slider* s = levelSlider.get(); s && actors->levelExp > 0)
    s->SetValue(static_cast<float>(actors->killNumber % actors->levelExp) / static_cast<float>(actors->levelExp));
}

}  // namespace fp
