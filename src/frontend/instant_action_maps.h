#pragma once
// The instant-action set-up page: it turns the chosen map (picked by pack and index on the play
// page) and the page's widgets into a match's parameters and starts the match through the game
// manager. It also lists the saved game
// configurations and loads one into the two teams' equipment, and keeps the teams' skin choices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_mode_parameters.h"
#include "core/map_entry.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class CustomMapsBrowser;
class Dropdown;
class Image;
class InputField;
class ModInformation;
class Slider;
class Sprite;
class Toggle;

class InstantActionMaps : public SingletonComponent<InstantActionMaps, SingletonRule::LastWins> {
 public:
  // One playable map (its record lives in the core, so every folder can hand it on).
  using MapEntry = fp::MapEntry;

  // One saved game-configuration file.
  struct ConfigurationFileInfo {
    std::string path;
    ModInformation* sourceMod = nullptr;
    uint32_t targetWorkshopItem = 0;
    // With a mod, the workshop item comes from path + ".workshopid" when that holds a uint32.
    ConfigurationFileInfo(std::string path, ModInformation* mod);
  };

  static constexpr const char* LOAD_CONFIGURATION_OPTION = "LOAD CONFIGURATION";
  static constexpr const char* DEFAULT_EQUIPMENT_OPTION = "Default Weapons/Vehicles";
  static constexpr const char* CONFIGURATION_EXTENSION = ".dgc";
  static constexpr const char* DEFAULT_SKIN_OPTION = "Default";


  std::vector<MapEntry> currentEntries;
  std::vector<ConfigurationFileInfo> gameConfigurationPaths;
  Ref<CustomMapsBrowser> customMapsBrowser;
  // The built-in lists: the official one and the play page's packs 1, 0 and 2.
  std::vector<MapEntry> officialEntries;
  std::vector<MapEntry> xiangSuEntries;
  std::vector<MapEntry> robotEntries;
  std::vector<MapEntry> xqdzEntries;
  // The modes offered, in dropdown order.
  std::vector<GameModeType> gameModes;

  Ref<Dropdown> mapDropdown;
  Ref<Dropdown> gameModeDropdown;
  Ref<Image> image;
  Ref<InputField> botNumberField;
  Ref<InputField> respawnTimeField;
  bool settingBotField = false;
  bool botCountEdited = false;
  Ref<Toggle> nightToggle;
  Ref<Toggle> reverseToggle;
  Ref<Toggle> configFlagsToggle;
  Ref<Toggle> playerHasAllWeaponsToggle;
  Ref<Toggle> bloodExplosionsToggle;
  Ref<Dropdown> teamDropdown;
  Ref<Slider> balanceSlider;
  Ref<Image> balanceSliderImage;
  Ref<Dropdown> gameLengthDropdown;
  Ref<Dropdown> gameConfigDropdown;
  Ref<Dropdown> skinDropdowns[2];
  std::shared_ptr<Sprite> defaultBundleSprite;

  uint32_t filledContentVersion = 0;
  int customEntryIndex = 0;
  bool hasCustomEntry = false;
  bool refreshingSkins = false;
  int selectedEntryIndex = 0;
  int selectedPack = 0;

  template <class V>
  void Reflect(V& v) {
    v("officialEntries", officialEntries);
    v("xiangSuEntries", xiangSuEntries);
    v("robotEntries", robotEntries);
    v("xqdzEntries", xqdzEntries);
    v("gameModes", gameModes);
    v("customMapsBrowser", customMapsBrowser);
    v("mapDropdown", mapDropdown);
    v("gameModeDropdown", gameModeDropdown);
    v("image", image);
    v("botNumberField", botNumberField);
    v("respawnTimeField", respawnTimeField);
    v("nightToggle", nightToggle);
    v("reverseToggle", reverseToggle);
    v("configFlagsToggle", configFlagsToggle);
    v("playerHasAllWeaponsToggle", playerHasAllWeaponsToggle);
    v("bloodExplosionsToggle", bloodExplosionsToggle);
    v("teamDropdown", teamDropdown);
    v("balanceSlider", balanceSlider);
    v("balanceSliderImage", balanceSliderImage);
    v("gameLengthDropdown", gameLengthDropdown);
    v("gameConfigDropdown", gameConfigDropdown);
    v("skinDropdown0", skinDropdowns[0]);
    v("skinDropdown1", skinDropdowns[1]);
  }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Picks map `index` of pack 0 (robot), 1 (xiangSu) or 2 (xqdz); another pack keeps the list.
  void SelectMap(int index, int pack);
  // Builds the parameters from the selected entry and the toggles and starts the match. False,
  // with the reason logged, when the selected map or mode is out of range (nothing starts).
  bool StartGame(int unused = 0);
  void RestoreWidgetsFromParameters();

  void SetupGameConfigurationPaths();
  void SelectGameConfiguration(const std::string& name);
  // 0 nothing, 1 the official equipment, n >= 2 the file of entry n - 2. False when the option is
  // out of range or the file cannot be read (the teams then keep their equipment).
  bool LoadGameConfiguration(int option);
  // Puts a custom map into the page's one custom slot (replacing the previous custom map).
  static void SelectedCustomMapEntry(const MapEntry& entry);
  static void BalanceToBattalionCount(float balance, int& team0, int& team1);

  void FillMapList();
  void FillGameModeList();
  void FillSkinLists();
  void RefreshSkinDropdowns();
  void OnSkinDropdownChanged(int value);
  void OnBalanceChanged(float value);
  void ShowEntryPreview(int index);
  void OnBotCountEdited(const std::string& text);
  bool ContentChangedSinceFill() const;
  // A legacy level archive file as a custom entry of the list.
  void AddLegacyLevelEntry(const std::string& file);

 private:
  int listeners_[3] = {-1, -1, -1};
};

}  // namespace fp
