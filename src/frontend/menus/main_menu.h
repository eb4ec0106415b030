#pragma once
// The main menu's page switcher: fifteen numbered pages of the menu scene, one shown at a time,
// with the background, title and back button that go with them; the player's level and rank, the
// visible language, the tips and the ways out of the menu (map editor, cinematic, title, quit).
// Other subsystems open pages by number.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;
class Image;
class Slider;
class Text;

class MainMenu : public SingletonComponent<MainMenu, SingletonRule::LastWins> {
 public:
  static constexpr int PAGE_SPLASH = 0;
  static constexpr int PAGE_MENU = 1;
  static constexpr int PAGE_PLAY = 2;
  static constexpr int PAGE_INSTANT_ACTION = 3;
  static constexpr int PAGE_CAMPAIGN = 4;
  static constexpr int PAGE_OPTIONS = 5;
  static constexpr int PAGE_MODS = 6;
  static constexpr int PAGE_CUSTOM_MAPS = 7;
  static constexpr int PAGE_WEAPON_SWITCH = 8;
  static constexpr int PAGE_VEHICLE_SWITCH = 9;
  static constexpr int PAGE_ROADMAP = 10;
  static constexpr int PAGE_SAVE_GAME_CONFIG = 11;
  static constexpr int PAGE_FEATURED_MODS = 12;
  static constexpr int PAGE_MUTATORS = 13;
  static constexpr int PAGE_MUTATOR_CONFIG = 14;
  static constexpr int PAGE_COUNT = 15;
  // How long the "can't enter" and "change name" tips stay up, in seconds.
  static constexpr float TIP_SECONDS = 1.0f;
  static constexpr const char* MAP_EDITOR_SCENE = "MapEditor/Scenes/MapEditor-generator";
  static constexpr const char* CINEMATIC_SCENE = "Coastline UFO Cinematic";


  Ref<Image> playerRankImage;
  Ref<Text> playerRank;
  Ref<Text> playerNameText;
  Ref<GameObject> goBackButton, notice, cantEnterTip;
  Ref<GameObject> background;
  Ref<GameObject> splash, mainMenu, play, instantAction, campaign, mods, customMaps, weaponSwitch, vehicleSwitch,
      roadmap, saveGameConfig, featuredMods, mutators, mutatorConfig;
  Ref<GameObject> titleImage, backButton;
  // Indexed by page number; the options page (5) is a screen of its own and stays empty.
  std::vector<Ref<GameObject>> pages = std::vector<Ref<GameObject>>(PAGE_COUNT);
  int currentPage = PAGE_SPLASH;
  Ref<Slider> levelSlider;
  Ref<Text> lLevelText, sLevelText;
  bool isMatching = false;
  int sTeam = 0;
  Ref<Text> cnText, enText;
  Ref<GameObject> ChangeNameTips;

  template <class V>
  void Reflect(V& v) {
    v("playerRankImage", playerRankImage);
    v("playerRank", playerRank);
    v("playerNameText", playerNameText);
    v("goBackButton", goBackButton);
    v("notice", notice);
    v("cantEnterTip", cantEnterTip);
    v("background", background);
    v("splash", splash);
    v("mainMenu", mainMenu);
    v("play", play);
    v("instantAction", instantAction);
    v("campaign", campaign);
    v("mods", mods);
    v("customMaps", customMaps);
    v("weaponSwitch", weaponSwitch);
    v("vehicleSwitch", vehicleSwitch);
    v("roadmap", roadmap);
    v("saveGameConfig", saveGameConfig);
    v("featuredMods", featuredMods);
    v("mutators", mutators);
    v("mutatorConfig", mutatorConfig);
    v("titleImage", titleImage);
    v("backButton", backButton);
    v("levelSlider", levelSlider);
    v("lLevelText", lLevelText);
    v("sLevelText", sLevelText);
    v("cnText", cnText);
    v("enText", enText);
    v("ChangeNameTips", ChangeNameTips);
  }

  // The first visit (no game manager yet) brings up the persistent manager object and stays on
  // the splash page; a return from a match opens the play page.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Every page but the splash waits until the content has loaded. Page 5 is the options screen.
  void OpenPageIndex(int page);
  void GoBack();
  // The page GoBack leads to from a page (the weapon switch is applied on its way out).
  static int BackTarget(int page);
  void ChangeBgm(int index);
  void StartAndCancel();
  void StartMapEditor();
  void PlayMovie();
  void GoBackSSSSS();
  void Shutdown();
  void ClickCanNotEnter();
  void ChangeNametips();
  void ChangeNotice(bool show);
  void OpenGoBackButton();
  void CloseGoBackButton();
  void SetupLanguage(const std::string& code);
  void SelectMap(int value) { sTeam = value; }
  // The level, rank and progress widgets from the actor registry.
  void updateLevel();
  // Whether the pages past the splash may be opened (the mod manager's content has loaded).
  static bool ContentLoaded();

 private:
  void ShowPage(int page);
};

}  // namespace fp
