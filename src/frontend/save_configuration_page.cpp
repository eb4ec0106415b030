/*
 * Cleans a typed name into a file name, writes the session's teams under it and drives the icon
 * camera of the team preview. Opening the page fills in a suggested name and default icon settings
 * while a shared flag mutes the listeners, then sends the camera values once. The member Save
 * reads the widgets and hands over to the static Save, which makes the folder and writes the file.
 * The set-up page is refreshed only after a successful write.
 */
#include "frontend/save_configuration_page.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "core/game_manager.h"
#include "core/serialized_game_info.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frontend/instant_action_maps.h"
#include "frontend/menus/game_preview.h"

namespace fp {
namespace {

// Bytes from 0x80 up pass, so the UTF-8 bytes of a Chinese name are kept. The parameter is
// unsigned because as negative chars they would fall under the 0x20 test.
bool Reserved(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

// Names some file systems keep for devices, whatever the extension.
bool IsDeviceName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL") return true;
  // Exactly four characters ending in 1 to 9: "com1" matches, "COM0" and "COM10" do not.
  return name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) && name[3] >= '1' && name[3] <= '9';
}

}  // namespace

std::string SaveConfigurationPage::GetFolderPath() { return Application::persistentDataPath() + FILE_DATA_FOLDER; }

// The order matters: separators are replaced first, then "..", then the ends are trimmed and the
// length cut, and the device and empty tests look at the result. "../x" becomes ".._x" and then
// "__x"; " con " becomes "con" and then "_con".
std::string SaveConfigurationPage::SafeConfigurationName(const std::string& typed, std::string* message) {
  std::string name;
  for (char c : typed) name += Reserved(static_cast<unsigned char>(c)) ? '_' : c;
  // Each ".." becomes "_" (built by appending, so runs of dots cannot form a new "..").
  std::string undotted;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '.' && i + 1 < name.size() && name[i + 1] == '.') {
      undotted += '_';
      // Skips the second dot of the pair, so "a...b" gives "a_.b": one "_" for the first two dots,
      // the third kept.
      ++i;
    } else {
      undotted += name[i];
    }
  }
  name = std::move(undotted);
  // Leading and trailing blanks and dots make hidden or unopenable files on some systems.
  auto keep = [](char c) { return c != ' ' && c != '.'; };
  name.erase(name.begin(), std::find_if(name.begin(), name.end(), keep));
  // base() is the position just after the last kept character; for a name the line above has
  // emptied it equals begin(), and nothing is erased.
  name.erase(std::find_if(name.rbegin(), name.rend(), keep).base(), name.end());
  if (name.size() > MAX_NAME_LENGTH) name.resize(MAX_NAME_LENGTH);
  if (IsDeviceName(name)) name.insert(name.begin(), '_');
  if (name.empty()) name = DEFAULT_NAME;
  if (message) {
    message->clear();
    // An empty field falls back to DEFAULT_NAME without a message, while a field of blanks counts
    // as typed and gets one.
    if (!typed.empty() && name != typed)
      *message = "The configuration name '" + typed + "' was saved as '" + name +
                 "': path separators, '..' and reserved characters are not allowed in a name";
  }
  return name;
}

std::string SaveConfigurationPage::ConfigurationPath(const std::string& typed, std::string* message) {
  return GetFolderPath() + SafeConfigurationName(typed, message) + EXTENSION;
}

SerialResult SaveConfigurationPage::Save(const std::string& typed, const GameInfoContainer& teams,
                                         bool playerHasAllWeapons, std::string* message) {
  std::string changed;
  const std::string path = ConfigurationPath(typed, &changed);
  if (!changed.empty()) Log::Warning(changed);
  if (message) *message = changed;
  std::error_code ec;
  // The error_code overload keeps a file system failure from throwing; ec is not read, so
  // reporting is left to the write below.
  std::filesystem::create_directories(GetFolderPath(), ec);
  SerializedGameInfo info(teams);
  info.playerHasAllWeapons = playerHasAllWeapons;
  SerialResult r = info.WriteToFile(path);
  if (!r) Log::Error("Could not save the configuration: " + r.message());
  return r;
}

void SaveConfigurationPage::Awake() {
  // The listeners capture this Ref instead of the raw pointer and test it on each call.
  Ref<SaveConfigurationPage> self(this);
  for (const Ref<Slider>* s : {&iconHorizontalSlider, &iconVerticalSlider, &iconZoomSlider})
    if (Slider* slider = s->get())
      slider->onValueChanged.AddListener([self](float) {
        if (SaveConfigurationPage* p = self.get()) p->OnIconCameraChanged();
      });
  for (const Ref<Toggle>* t : {&iconHeaderToggle, &iconFooterToggle})
    if (Toggle* toggle = t->get())
      toggle->onValueChanged.AddListener([self](bool) {
        if (SaveConfigurationPage* p = self.get()) p->OnIconUiChanged();
      });
  for (const Ref<InputField>* f : {&iconHeaderInput, &iconFooterInput})
    if (InputField* field = f->get())
      field->onValueChanged.AddListener([self](const std::string&) {
        if (SaveConfigurationPage* p = self.get()) p->OnIconUiChanged();
      });
}

void SaveConfigurationPage::OnEnable() {
  if (GameObject* f = okFeedbackObject.get()) f->SetActive(false);
  std::string name = DEFAULT_NAME;
  if (InstantActionMaps* page = InstantActionMaps::instance.get())
    if (Dropdown* d = page->gameConfigDropdown.get(); d && d->value() != 0) {
      const int option = d->value();
      if (option >= 0 && option < static_cast<int>(d->options().size())) name = d->options()[static_cast<size_t>(option)].text;
      // Two options precede the files, so option 2 is gameConfigurationPaths[0]; option 1 gives -1
      // and gets no copy suffix.
      const int file = option - 2;
      if (file >= 0 && file < static_cast<int>(page->gameConfigurationPaths.size()) &&
          page->gameConfigurationPaths[static_cast<size_t>(file)].sourceMod)
        name += COPY_SUFFIX;
    }
  if (InputField* f = nameField.get()) f->SetText(name);
  // Setting the widgets can fire the listeners added in Awake; with the flag up they return at
  // once, so the preview is not driven by half-reset values.
  settingUp = true;
  for (const Ref<Slider>* s : {&iconHorizontalSlider, &iconVerticalSlider, &iconZoomSlider})
    if (Slider* slider = s->get()) slider->SetValue(0.0f);
  if (InputField* f = iconHeaderInput.get()) f->SetText(DEFAULT_ICON_HEADER);
  if (InputField* f = iconFooterInput.get()) f->SetText(DEFAULT_ICON_FOOTER);
  if (Toggle* t = iconHeaderToggle.get()) t->SetIsOn(true);
  if (Toggle* t = iconFooterToggle.get()) t->SetIsOn(true);
  GamePreview::SetIconCameraEnabled(true);
  settingUp = false;
  // Has to come after the flag is cleared, or the handler would return without moving the camera.
  OnIconCameraChanged();
}

void SaveConfigurationPage::OnDisable() { GamePreview::SetIconCameraEnabled(false); }

void SaveConfigurationPage::OnIconCameraChanged() {
  if (settingUp) return;
  auto value = [](const Ref<Slider>& s) { return s ? s->value() : 0.0f; };
  GamePreview::UpdateIconCamera(value(iconHorizontalSlider), value(iconVerticalSlider), value(iconZoomSlider));
}

void SaveConfigurationPage::OnIconUiChanged() {
  if (settingUp) return;
  auto text = [](const Ref<InputField>& f) { return f ? f->text() : std::string(); };
  GamePreview::SetupIconUi(iconHeaderToggle && iconHeaderToggle->isOn(), text(iconHeaderInput),
                           iconFooterToggle && iconFooterToggle->isOn(), text(iconFooterInput));
}

bool SaveConfigurationPage::Save() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::Error("Could not save the configuration: there is no game manager");
    return false;
  }
  const std::string typed = nameField ? nameField->text() : std::string();
  InstantActionMaps* page = InstantActionMaps::instance.get();
  // Without the set-up page or its toggle, the configuration is saved with all weapons allowed.
  const bool allWeapons = page && page->playerHasAllWeaponsToggle ? page->playerHasAllWeaponsToggle->isOn() : true;
  if (!Save(typed, gm->session.teamInfo, allWeapons)) return false;
  if (GameObject* f = okFeedbackObject.get()) f->SetActive(true);
  if (page) {
    // The list is rebuilt before selecting, so that the new file can be found in it. The name is
    // cleaned again because the file carries the cleaned form: "a/b" was written as "a_b".
    page->SetupGameConfigurationPaths();
    page->SelectGameConfiguration(SafeConfigurationName(typed));
  }
  return true;
}

}  // namespace fp
