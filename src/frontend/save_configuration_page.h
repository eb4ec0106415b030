#pragma once
// The configuration page: saves both teams' current equipment and mutators as a named game
// configuration in the configuration folder, and lets the player frame an icon of the team
// preview. A typed name can never reach outside the configuration folder: path separators, "..",
// characters that file systems reserve and reserved device names are replaced, with a message.
#include <string>

#include "core/game_info_container.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/serial/serial_error.h"

namespace fp {

class GameObject;
class InputField;
class Slider;
class Toggle;

class SaveConfigurationPage : public MonoBehaviour {
 public:
  static constexpr const char* DEFAULT_NAME = "MyNewConfig";
  static constexpr const char* EXTENSION = ".dgc";
  static constexpr const char* FILE_EXTENSION = ".dgc";
  static constexpr const char* FILE_DATA_FOLDER = "/GameConfigurations/";
  static constexpr const char* DEFAULT_ICON_HEADER = "A GAME CONFIGURATION";
  static constexpr const char* DEFAULT_ICON_FOOTER = "BY *YOUR NAME HERE*";
  // A copy of a mod's configuration is saved under the option's text with this appended.
  static constexpr const char* COPY_SUFFIX = " copy";
  // Longest file name kept from a typed name, without the extension.
  static constexpr size_t MAX_NAME_LENGTH = 100;

  Ref<InputField> nameField;
  Ref<GameObject> okFeedbackObject;
  Ref<Slider> iconHorizontalSlider, iconVerticalSlider, iconZoomSlider;
  Ref<Toggle> iconHeaderToggle;
  Ref<InputField> iconHeaderInput;
  Ref<Toggle> iconFooterToggle;
  Ref<InputField> iconFooterInput;
  bool settingUp = false;

  template <class V>
  void Reflect(V& v) {
    v("nameField", nameField);
    v("okFeedbackObject", okFeedbackObject);
    v("iconHorizontalSlider", iconHorizontalSlider);
    v("iconVerticalSlider", iconVerticalSlider);
    v("iconZoomSlider", iconZoomSlider);
    v("iconHeaderToggle", iconHeaderToggle);
    v("iconHeaderInput", iconHeaderInput);
    v("iconFooterToggle", iconFooterToggle);
    v("iconFooterInput", iconFooterInput);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Saves under the name field's text (DEFAULT_NAME when empty); on success the feedback shows
  // and the set-up page lists and selects the configuration. False when nothing was written.
  bool Save();
  void OnIconCameraChanged();
  void OnIconUiChanged();
  // Publishing configurations needs the workshop service, which this edition does not have.
  void Upload() {}

  // The persistent data folder + "/GameConfigurations/".
  static std::string GetFolderPath();
  // The plain file name (without extension) for a typed name: DEFAULT_NAME when empty; `message`
  // says what was replaced, empty when the name was kept as typed.
  static std::string SafeConfigurationName(const std::string& typed, std::string* message = nullptr);
  // GetFolderPath() + the safe name + ".dgc".
  static std::string ConfigurationPath(const std::string& typed, std::string* message = nullptr);
  // Saves both teams' equipment, the enabled mutators and the all-weapons switch under the name
  // (the folder is made when missing).
  static SerialResult Save(const std::string& typed, const GameInfoContainer& teams, bool playerHasAllWeapons,
                           std::string* message = nullptr);
};

}  // namespace fp
