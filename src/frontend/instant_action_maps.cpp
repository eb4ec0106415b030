/*
 * Runs the match set-up page: Awake hooks the widget listeners, Start fills the mode, skin and
 * configuration lists and then restores earlier choices, and StartGame packs the result for
 * GameManager. SelectMap or FillMapList decides what currentEntries holds, and a map index means a
 * position in that vector. The teams' skins and equipment live in the game manager's session, and
 * the dropdowns are views of it. Because writing a widget can fire its listener, settingBotField
 * and refreshingSkins mark the page's own writes.
 */
#include "frontend/instant_action_maps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "core/serialized_game_info.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/custom_maps_browser.h"
#include "frontend/menus/game_preview.h"
#include "frontend/menus/main_menu.h"
#include "frontend/save_configuration_page.h"
#include "modes/game_mode_base.h"
#include "mods/mod_manager.h"

namespace fp {
namespace {

// A toggle that is not set reads as off, so StartGame also works on a page that lacks some of
// them.
bool IsOn(const Ref<Toggle>& t) { return t && t->isOn(); }
void SetOn(const Ref<Toggle>& t, bool on) {
  if (Toggle* toggle = t.get()) toggle->SetIsOn(on);
}
void SetValue(const Ref<Dropdown>& d, int value) {
  if (Dropdown* dropdown = d.get()) dropdown->SetValue(value);
}

// The dropdown's options, the given texts in order.
void SetOptions(Dropdown* d, const std::vector<std::string>& texts) {
  if (!d) return;
  d->ClearOptions();
  d->AddOptions(texts);
}

// Rounds up: 1.8 gives 2 while 3.0 stays 3, so a fraction of a battalion counts as a whole one.
int CeilToInt(float x) { return static_cast<int>(std::ceil(x)); }

// Null both for a missing prefab and for one without the component, so callers test a single
// pointer.
GameModeBase* ModeOf(GameObject* prefab) { return prefab ? prefab->GetComponent<GameModeBase>() : nullptr; }

// The mode type's name in capitals with spaces ("POINT MATCH"), for modes without a template.
std::string ModeTypeName(GameModeType type) {
  // A value the enum description does not know has no name and is shown as its number.
  const std::string* member = FpDescribeEnum(static_cast<GameModeType*>(nullptr)).NameOf(static_cast<int64_t>(type));
  std::string name;
  for (char c : member ? *member : std::to_string(static_cast<int>(type))) {
    // The empty test keeps the first capital from getting a leading space. The casts matter
    // because isupper and toupper are undefined for negative char values.
    if (std::isupper(static_cast<unsigned char>(c)) && !name.empty()) name += ' ';
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace

// Without a mod the file beside it is not looked for and targetWorkshopItem stays 0.
InstantActionMaps::ConfigurationFileInfo::ConfigurationFileInfo(std::string filePath, ModInformation* mod)
    : path(std::move(filePath)), sourceMod(mod) {
  if (!mod) return;
  // This reads the member path, since the parameter filePath has already been moved from.
  std::ifstream in(path + ".workshopid");
  if (!in) return;
  std::string text;
  in >> text;
  uint32_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The number must fill the whole word: "123" is taken, while "123abc" stops early and
  // "4294967296" overflows uint32_t, so both leave 0.
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) targetWorkshopItem = id;
}

// Each listener holds a Ref to the page and resolves it when called, so a callback that finds no
// page does nothing. Widgets that are not set are skipped.
void InstantActionMaps::Awake() {
  SingletonComponent::Awake();
  Ref<InstantActionMaps> self(this);
  if (InputField* f = botNumberField.get())
    f->onValueChanged.AddListener([self](const std::string& text) {
      if (InstantActionMaps* p = self.get()) p->OnBotCountEdited(text);
    });
  if (Slider* s = balanceSlider.get())
    s->onValueChanged.AddListener([self](float v) {
      if (InstantActionMaps* p = self.get()) p->OnBalanceChanged(v);
    });
  if (Dropdown* d = mapDropdown.get())
    d->onValueChanged.AddListener([self](int i) {
      if (InstantActionMaps* p = self.get()) p->ShowEntryPreview(i);
    });
  if (Dropdown* d = gameConfigDropdown.get())
    d->onValueChanged.AddListener([self](int i) {
      if (InstantActionMaps* p = self.get()) p->LoadGameConfiguration(i);
    });
  // Both skin dropdowns share one handler, which reads the two of them again instead of relying on
  // the index it is given.
  for (const Ref<Dropdown>& skin : skinDropdowns)
    if (Dropdown* d = skin.get())
      d->onValueChanged.AddListener([self](int i) {
        if (InstantActionMaps* p = self.get()) p->OnSkinDropdownChanged(i);
      });
}

void InstantActionMaps::OnEnable() { GamePreview::UpdatePreview(); }

void InstantActionMaps::Start() {
  // The lists that do not depend on the chosen map pack; the map itself comes from the play page.
  FillGameModeList();
  FillSkinLists();
  SetupGameConfigurationPaths();
  GameManager* gm = GameManager::instance.get();
  // Restoring comes last because it selects positions in the lists filled above.
  if (gm && gm->session.hasNonDefaultGameModeParameters) RestoreWidgetsFromParameters();
}

void InstantActionMaps::OnDestroy() {
  SingletonComponent::OnDestroy();
}

// Copies the pack's list into currentEntries. The index is stored unchecked; StartGame tests it
// against the list before use. An unknown pack keeps the list but is still recorded and passed on
// to the actor manager.
void InstantActionMaps::SelectMap(int index, int pack) {
  selectedEntryIndex = index;
  if (pack == 0) currentEntries = robotEntries;
  else if (pack == 1) currentEntries = xiangSuEntries;
  else if (pack == 2) currentEntries = xqdzEntries;
  selectedPack = pack;
  if (ActorManager* actors = ActorManager::instance.get()) actors->SelectAiPrefab(pack);
}

// Splits six battalions by balance and rounds each side up, so the sum can exceed six: 0.5 gives 3
// and 3, while 0.7 gives 1.8 and 4.2, which become 2 and 5.
void InstantActionMaps::BalanceToBattalionCount(float balance, int& team0, int& team1) {
  team0 = CeilToInt((1.0f - balance) * 2.0f * 3.0f);
  team1 = CeilToInt(balance * 2.0f * 3.0f);
}

// Checks the map, the mode and the mode's template before it touches the session's mode flags or
// calls StartLevel, so a refused start leaves those as they were.
bool InstantActionMaps::StartGame(int) {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::Error("StartGame: there is no game manager");
    return false;
  }
  // This must run before the mode dropdown is read below, because it may move that dropdown to the
  // stored mode.
  if (gm->session.hasNonDefaultGameModeParameters) RestoreWidgetsFromParameters();
  const int modeIndex = gameModeDropdown ? gameModeDropdown->value() : 0;
  if (selectedEntryIndex < 0 || selectedEntryIndex >= static_cast<int>(currentEntries.size())) {
    Log::Error("StartGame: map " + std::to_string(selectedEntryIndex) + " is out of range (" +
               std::to_string(currentEntries.size()) + " maps listed)");
    return false;
  }
  if (modeIndex < 0 || modeIndex >= static_cast<int>(gameModes.size())) {
    Log::Error("StartGame: game mode " + std::to_string(modeIndex) + " is out of range (" +
               std::to_string(gameModes.size()) + " modes listed)");
    return false;
  }
  const MapEntry& entry = currentEntries[static_cast<size_t>(selectedEntryIndex)];
  const GameModeType type = gameModes[static_cast<size_t>(modeIndex)];
  // A mode is offered before its template exists; starting it says so instead of starting a
  // match without a mode.
  if (!GameManager::GetGameModePrefab(type)) {
    Log::Error("StartGame: the game mode " + ModeTypeName(type) + " has no template in this build; choose another mode");
    if (MainMenu* menu = MainMenu::instance.get()) menu->ClickCanNotEnter();
    return false;
  }

  // Settings whose widget is not set keep the value a new GameModeParameters starts with.
  GameModeParameters parameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(type);
  Log::Info("Game mode template: " + (parameters.gameModePrefab ? parameters.gameModePrefab->name() : std::string("none")));
  parameters.nightMode = IsOn(nightToggle);
  parameters.playerHasAllWeapons = IsOn(playerHasAllWeaponsToggle);
  parameters.bloodExplosions = IsOn(bloodExplosionsToggle);
  parameters.reverseMode = IsOn(reverseToggle);
  parameters.configFlags = IsOn(configFlagsToggle);
  // Bot count, balance and respawn time come from the map entry, so editing those widgets does not
  // change them.
  parameters.actorCount = entry.suggestedBots;
  parameters.balance = entry.balance;
  BalanceToBattalionCount(entry.balance, parameters.conquestBattalions[0], parameters.conquestBattalions[1]);
  // The respawn and bot fields, the balance slider and the team dropdown do not feed the match.
  parameters.respawnTime = entry.respawnTime;
  if (Dropdown* d = gameLengthDropdown.get()) parameters.gameLength = d->value();
  if (Dropdown* d = mapDropdown.get()) parameters.loadedLevelEntry = d->value();
  // Haunted is played at night whatever the toggle says; this has to follow the toggle's
  // assignment above, which would otherwise overwrite it.
  if (type == GameModeType::Haunted) {
    gm->currentGameMode = GameModeType::Haunted;
    parameters.nightMode = true;
  }
  // These four are copied for every map, so flags from an earlier match do not carry over into
  // this one.
  gm->session.isZombieMode = entry.isZombieMode;
  gm->session.isDifficultZombieMode = entry.isDifficultZombieMode;
  gm->session.isChongziMode = entry.isChongziMode;
  gm->session.isDifficultChongziMode = entry.isDifficultChongziMode;
  GameManager::StartLevel(entry, parameters);
  return true;
}

// Writes the stored parameters back into the widgets. It needs the mode list filled, and it
// changes the stored parameters too, by setting noTurrets.
void InstantActionMaps::RestoreWidgetsFromParameters() {
  GameModeParameters* p = GameManager::GameParameters();
  if (!p) return;
  p->noTurrets = true;
  if (GameModeBase* mode = ModeOf(p->gameModePrefab.get())) {
    // The dropdown position is the mode's position in gameModes; a mode that is not offered leaves
    // the dropdown alone.
    auto it = std::find(gameModes.begin(), gameModes.end(), mode->gameModeType);
    if (it != gameModes.end()) SetValue(gameModeDropdown, static_cast<int>(it - gameModes.begin()));
  }
  // Written without settingBotField, so a change event here counts as an edit. The map selection
  // further down then does not replace the restored count with the entry's suggestion.
  if (InputField* f = botNumberField.get()) f->SetText(std::to_string(p->actorCount));
  if (InputField* f = respawnTimeField.get()) f->SetText(std::to_string(p->respawnTime));
  SetOn(nightToggle, p->nightMode);
  SetOn(reverseToggle, p->reverseMode);
  SetOn(configFlagsToggle, p->configFlags);
  SetOn(playerHasAllWeaponsToggle, p->playerHasAllWeapons);
  SetOn(bloodExplosionsToggle, p->bloodExplosions);
  // A dropdown has no negative position, so team -1 is shown as option 2; teams 0 and 1 map to
  // themselves.
  SetValue(teamDropdown, p->playerTeam == -1 ? 2 : p->playerTeam);
  if (Slider* s = balanceSlider.get()) s->SetValue(0.5f);
  SetValue(gameLengthDropdown, p->gameLength);
  SetValue(mapDropdown, p->loadedLevelEntry);
  RefreshSkinDropdowns();
}

// Rebuilds the dropdown and gameConfigurationPaths together. Two fixed options come first, so path
// n belongs to option n + 2, the offset LoadGameConfiguration takes off again.
void InstantActionMaps::SetupGameConfigurationPaths() {
  const std::string folder = SaveConfigurationPage::GetFolderPath();
  std::vector<std::string> options{LOAD_CONFIGURATION_OPTION, DEFAULT_EQUIPMENT_OPTION};
  gameConfigurationPaths.clear();
  std::vector<ConfigurationFileInfo> files;
  std::error_code ec;
  // The error_code form returns false for a missing or unreadable folder instead of throwing,
  // which leaves just the two fixed options.
  if (std::filesystem::is_directory(folder, ec)) {
    try {
      std::vector<std::string> paths;
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) paths.push_back(e.path().string());
      // The same order on every system: by name.
      std::sort(paths.begin(), paths.end());
      // Entries are made only after the scan and the sort have finished, so an exception during
      // the scan lists no files at all, not a partial set.
      for (std::string& path : paths) files.emplace_back(std::move(path), nullptr);
    } catch (const std::exception& e) {
      Log::Error(std::string("Could not get files from the configuration save directory, exception follows:\n") + e.what());
    }
  }
  const std::string ext = CONFIGURATION_EXTENSION;
  for (ConfigurationFileInfo& file : files) {
    try {
      const std::string& path = file.path;
      // The length test comes first, since a name shorter than the extension would make the
      // subtraction wrap around.
      if (path.size() < ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0) continue;
      std::string label = path;
      // Both separator styles are reduced to one, so the text after the last slash is the file
      // name. With no slash, rfind gives npos, and adding 1 wraps to 0 and keeps the whole text.
      std::replace(label.begin(), label.end(), '\\', '/');
      label = label.substr(label.rfind('/') + 1);
      // Removes the four characters of the extension: "saves/Alpha.dgc" ends up as "Alpha".
      label = label.substr(0, label.size() - 4);
      // The path and its label are added as a pair; skipping one without the other would shift the
      // options after it.
      gameConfigurationPaths.push_back(file);
      options.push_back(label);
    } catch (const std::exception& e) {
      Log::Error("Could not load configuration file " + file.path + ", exception follows:\n" + e.what());
    }
  }
  SetOptions(gameConfigDropdown.get(), options);
}

// Goes to option 0 first, so a name that is not listed leaves the placeholder selected. With equal
// labels the first one wins.
void InstantActionMaps::SelectGameConfiguration(const std::string& name) {
  Dropdown* d = gameConfigDropdown.get();
  if (!d) return;
  d->SetValue(0);
  const auto& options = d->options();
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i].text == name) {
      d->SetValue(static_cast<int>(i));
      return;
    }
}

// Runs as the configuration dropdown's listener. Option 0 is the placeholder and succeeds without
// changing anything or redrawing the preview.
bool InstantActionMaps::LoadGameConfiguration(int option) {
  if (option == 0) return true;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return false;
  if (option == 1) {
    gm->session.teamInfo.LoadOfficial();
  } else {
    // Takes off the two fixed options: option 3 reads gameConfigurationPaths[1].
    const int index = option - 2;
    if (index < 0 || index >= static_cast<int>(gameConfigurationPaths.size())) {
      Log::Error("LoadGameConfiguration: option " + std::to_string(option) + " is out of range");
      return false;
    }
    // A file that cannot be read leaves both teams' equipment as it was.
    SerializedGameInfo info;
    const std::string& path = gameConfigurationPaths[static_cast<size_t>(index)].path;
    if (SerialResult r = SerializedGameInfo::DeserializeFile(path, gm->session.teamInfo, info); !r) {
      Log::Error("Could not load the game configuration: " + r.message());
      return false;
    }
    // The dropdowns are read again from the session's teams, which the file has just filled.
    RefreshSkinDropdowns();
    SetOn(playerHasAllWeaponsToggle, info.playerHasAllWeapons);
  }
  GamePreview::UpdatePreview();
  return true;
}

void InstantActionMaps::SelectedCustomMapEntry(const MapEntry& entry) {
  InstantActionMaps* page = instance.get();
  if (!page) return;
  Dropdown* d = page->mapDropdown.get();
  const int count = static_cast<int>(page->currentEntries.size());
  // The slot is reused only while its index still lies inside the current list; otherwise the
  // entry is appended and the slot moves to the new end.
  if (page->hasCustomEntry && page->customEntryIndex >= 0 && page->customEntryIndex < count) {
    page->currentEntries[static_cast<size_t>(page->customEntryIndex)] = entry;
    if (d && page->customEntryIndex < static_cast<int>(d->options().size())) {
      // The options are copied, changed and set as a whole, which keeps the other labels and their
      // order.
      std::vector<Dropdown::OptionData> options = d->options();
      options[static_cast<size_t>(page->customEntryIndex)].text = entry.name;
      d->SetOptions(std::move(options));
    }
  } else {
    // The slot is the end of the list as it stands (the list may have been replaced by a pack).
    page->customEntryIndex = count;
    page->currentEntries.push_back(entry);
    if (d) d->AddOptions(std::vector<std::string>{entry.name});
    page->hasCustomEntry = true;
  }
  if (d) {
    d->SetValue(0);
    d->SetValue(page->customEntryIndex);
  }
  // Called directly, so the preview is updated even when the page has no map dropdown.
  page->ShowEntryPreview(page->customEntryIndex);
}

// Shows the entry's picture and, until the bot count has been edited, its suggested number of
// bots. An index outside the list is ignored.
void InstantActionMaps::ShowEntryPreview(int index) {
  if (index < 0 || index >= static_cast<int>(currentEntries.size())) return;
  const MapEntry& entry = currentEntries[static_cast<size_t>(index)];
  if (Image* i = image.get()) i->sprite = entry.image;
  if (botCountEdited) return;
  if (InputField* f = botNumberField.get()) {
    // The flag is up only while the page writes the field, so OnBotCountEdited does not take the
    // suggestion for a user's edit.
    settingBotField = true;
    f->SetText(std::to_string(entry.suggestedBots));
    settingBotField = false;
  }
}

void InstantActionMaps::OnBotCountEdited(const std::string&) {
  if (!settingBotField) botCountEdited = true;
}

// Replaces currentEntries with the official list, dropping whatever was in it, and adds the last
// played map again if that was a custom one.
void InstantActionMaps::FillMapList() {
  if (CustomMapsBrowser* browser = customMapsBrowser.get()) browser->SetupCustomMapEntries();
  if (ModManager* mods = ModManager::instance.get()) filledContentVersion = mods->contentVersion;
  Dropdown* d = mapDropdown.get();
  if (d) d->ClearOptions();
  currentEntries = officialEntries;
  hasCustomEntry = false;
  // The custom slot lies just past the official maps: with 8 of them, at positions 0 to 7, it is
  // 8. The push_back below lands exactly there.
  customEntryIndex = static_cast<int>(officialEntries.size());
  int selection = 0;
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->session.hasNonDefaultGameModeParameters) {
    const MapEntry& last = gm->session.lastMapEntry;
    if (last.isCustomMap) {
      currentEntries.push_back(last);
      hasCustomEntry = true;
      selection = customEntryIndex;
    } else {
      // Scene and name must both match, since one scene may serve several entries. Without a match
      // the selection stays 0.
      for (size_t i = 0; i < currentEntries.size(); ++i)
        if (currentEntries[i].sceneName == last.sceneName && currentEntries[i].name == last.name) {
          selection = static_cast<int>(i);
          break;
        }
    }
  }
  if (d) {
    std::vector<std::string> names;
    for (const MapEntry& e : currentEntries) names.push_back(e.name);
    d->AddOptions(names);
    // Set without notifying, because the preview is shown once by the call below, which also
    // covers a page without a dropdown.
    d->SetValueWithoutNotify(selection);
  }
  ShowEntryPreview(selection);
}

// Compares with the version FillMapList noted; without a mod manager nothing counts as changed.
bool InstantActionMaps::ContentChangedSinceFill() const {
  ModManager* mods = ModManager::instance.get();
  return mods && mods->contentVersion != filledContentVersion;
}

// Adds to currentEntries alone; the dropdown and the custom slot are left untouched.
void InstantActionMaps::AddLegacyLevelEntry(const std::string& file) {
  MapEntry entry;
  const std::string name = std::filesystem::path(file).filename().string();
  // Cuts a four-character extension such as ".abc", so "island.abc" becomes "island". A name of
  // four characters or fewer gives an empty label.
  entry.name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  entry.sceneName = file;
  entry.isCustomMap = true;
  entry.hasLoadedMetaData = false;
  entry.suggestedBots = 40;
  entry.image = defaultBundleSprite;
  currentEntries.push_back(std::move(entry));
}

void InstantActionMaps::FillGameModeList() {
  std::vector<std::string> names;
  for (GameModeType type : gameModes) {
    GameModeBase* mode = ModeOf(GameManager::GetGameModePrefab(type));
    // A mode without a template, or whose template has no name, is still listed, so dropdown
    // positions match gameModes.
    names.push_back(mode && !mode->gameModeName.empty() ? mode->gameModeName : ModeTypeName(type));
  }
  SetOptions(gameModeDropdown.get(), names);
}

// Option 0 is the default skin and option k is actorSkins[k - 1]. A null skin still gets an empty
// label, because leaving it out would shift the ones after it.
void InstantActionMaps::FillSkinLists() {
  std::vector<std::string> names{DEFAULT_SKIN_OPTION};
  if (ModManager* mods = ModManager::instance.get())
    for (const auto& skin : mods->actorSkins) names.push_back(skin ? skin->name : std::string());
  for (const Ref<Dropdown>& d : skinDropdowns) SetOptions(d.get(), names);
}

// Carries the session's skins to the dropdowns, the reverse of OnSkinDropdownChanged. A skin that
// is not in the mod list shows as the default.
void InstantActionMaps::RefreshSkinDropdowns() {
  GameManager* gm = GameManager::instance.get();
  ModManager* mods = ModManager::instance.get();
  // Without this flag, setting team 0's dropdown could run the listener, which reads both
  // dropdowns and would overwrite team 1's skin with its old selection.
  refreshingSkins = true;
  for (int team = 0; team < 2; ++team) {
    // Caught per team, so a failure for one still lets the other be shown and the flag be cleared.
    try {
      Dropdown* d = skinDropdowns[team].get();
      if (!d || !gm) continue;
      int value = 0;
      if (const auto& skin = gm->session.teamInfo.team[static_cast<size_t>(team)].skin; skin && mods) {
        auto it = std::find(mods->actorSkins.begin(), mods->actorSkins.end(), skin);
        if (it != mods->actorSkins.end()) value = 1 + static_cast<int>(it - mods->actorSkins.begin());
      }
      d->SetValue(value);
    } catch (const std::exception& e) {
      Log::Error("Could not show the skin of team " + std::to_string(team) + ": " + e.what());
    }
  }
  refreshingSkins = false;
}

// Writes both teams' skins from their dropdowns, whichever one changed. A missing dropdown leaves
// its team's skin alone.
void InstantActionMaps::OnSkinDropdownChanged(int) {
  if (refreshingSkins) return;
  GameManager* gm = GameManager::instance.get();
  ModManager* mods = ModManager::instance.get();
  if (!gm) return;
  for (int team = 0; team < 2; ++team) {
    Dropdown* d = skinDropdowns[team].get();
    if (!d) continue;
    const int k = d->value();
    std::shared_ptr<ActorSkin> skin;
    // Option 0, or a position past the end of the list, leaves skin null, which stands for the
    // default.
    if (k > 0 && mods && k - 1 < static_cast<int>(mods->actorSkins.size())) skin = mods->actorSkins[static_cast<size_t>(k - 1)];
    gm->session.teamInfo.team[static_cast<size_t>(team)].skin = skin;
  }
  GamePreview::UpdatePreview();
}

void InstantActionMaps::OnBalanceChanged(float value) {
  // Snaps to the middle when close: 0.47 becomes 0.5, while 0.45 stays. The slider is corrected
  // without notifying, so this handler is not entered again.
  if (value != 0.5f && std::fabs(value - 0.5f) < 0.04f) {
    value = 0.5f;
    if (Slider* s = balanceSlider.get()) s->SetValueWithoutNotify(value);
  }
  if (Image* i = balanceSliderImage.get()) {
    const Color white(1, 1, 1, 1);
    // Each half of the slider is stretched to 0..1: 0.25 is halfway from team 0's colour to white,
    // 0.75 halfway from white to team 1's, and 0.5 is pure white.
    i->SetColor(value < 0.5f ? Color::Lerp(ColorScheme::TeamColor(0), white, 2.0f * value)
                             : Color::Lerp(white, ColorScheme::TeamColor(1), 2.0f * value - 1.0f));
  }
  // The same split as BalanceToBattalionCount, so the preview shows the counts that function would
  // give.
  GamePreview::UpdateTeamVisibility(CeilToInt((1.0f - value) * 6.0f), CeilToInt(value * 6.0f));
}

}  // namespace fp
