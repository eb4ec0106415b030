/*
 * Keeps the record of one mod: what its folder holds, the texts and state shown on its panel, and
 * whether it is enabled. A record built from a folder path is scanned, given its icon and
 * described in the constructor. A workshop record starts with placeholder texts and no content,
 * and TryLoadContent scans it once an install path is known. The enabled flag lives in the player
 * preferences under a key made from the workshop id or the title. Changes to the texts or the flag
 * are passed on to the attached panel, if there is one.
 */
#include "mods/mod_information.h"

#include "engine/prefs/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/serial/file_bytes.h"
#include "engine/runtime/log.h"
#include "mods/mod_manager.h"
#include "mods/mod_panel.h"
#include "mods/skin_content_mod.h"
#include "mods/vehicle_content_mod.h"

namespace fp {

// The order matters. The title must be set before ReadEnabledFlag, because a folder mod's key
// contains it, and the scan must come before the icon and the description, which both read its
// result.
ModInformation::ModInformation(const std::string& folderPath) : path(folderPath) {
  directoryName = DirectoryNameOf(path);
  title = directoryName;
  enabled = ReadEnabledFlag();
  iconTexture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGB24, false);
  ScanFolder();
  LoadIcon();
  BuildDescription();
}

void ModInformation::LoadIcon() {
  if (!content || !content->HasIconImage()) return;
  if (!iconTexture) iconTexture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGB24, false);
  // The icon is a file of the mod folder: read from the disk, never fetched. A file too large for
  // an icon or not a picture leaves the plain 4 x 4 texture.
  std::error_code ec;
  const auto size = std::filesystem::file_size(content->iconFile, ec);
  if (ec || size > MAX_ICON_BYTES) {
    Log::Warning("The icon of the mod " + title + " cannot be read or is over " + std::to_string(MAX_ICON_BYTES) + " bytes");
    return;
  }
  std::string bytes;
  if (!ReadFileBytes(content->iconFile, bytes)) return;
  iconTexture->LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

ModInformation::~ModInformation() = default;

// The id is set before the flag is read, so the lookup uses the workshop key rather than the title
// key.
std::shared_ptr<ModInformation> ModInformation::ForWorkshopItem(uint64_t id) {
  auto m = std::make_shared<ModInformation>();
  m->workshopItemId = id;
  m->description = "Fetching info...";
  m->title = "Workshop Item #" + std::to_string(id);
  m->enabled = m->ReadEnabledFlag();
  return m;
}

// Both separators work, so "Mods\Tank" and "Mods/Tank" give "Tank". A string without a separator
// comes back whole.
std::string ModInformation::DirectoryNameOf(const std::string& p) {
  std::string s = p;
  for (char& c : s)
    if (c == '\\') c = '/';
  const size_t slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

// A scan works completely or counts as failed. An exception at a later step, such as reading the
// write time of a file that has just vanished, also drops the content already built.
void ModInformation::ScanFolder() {
  try {
    content = std::make_unique<FolderModContent>(path);
    contentError = false;
    if (content->HasAnyContent()) fileCreatedTime = std::filesystem::last_write_time(content->allContent.front());
    maps.clear();
    for (const auto& m : content->GetMaps()) maps.push_back(m.string());
    hasIconImage = content->HasIconImage();
  } catch (const std::exception& e) {
    Log::Exception(e, "scanning the mod folder " + path);
    content.reset();
    contentError = true;
  }
}

// An empty path returns before anything changes, so contentError stays as it was and a fresh
// record still counts as downloading. Title and description are not touched here.
bool ModInformation::TryLoadContent(const std::string& installPath) {
  if (installPath.empty()) return false;
  path = installPath;
  directoryName = DirectoryNameOf(path);
  ScanFolder();
  LoadIcon();
  return content != nullptr;
}

// Custom content plus the files a.map and b.map gives "This mod contains custom game content and 2
// maps: a, b". Without content the earlier description stays.
void ModInformation::BuildDescription() {
  if (!content) return;
  description = "This mod contains ";
  const auto mapFiles = content->GetMaps();
  if (content->HasGameContent()) {
    description += "custom game content";
    if (!mapFiles.empty()) description += " and ";
  }
  if (mapFiles.size() == 1)
    description += "1 map: ";
  else if (mapFiles.size() > 1)
    description += std::to_string(mapFiles.size()) + " maps: ";
  for (size_t i = 0; i < mapFiles.size(); ++i) {
    if (i) description += ", ";
    description += mapFiles[i].stem().string();
  }
}

// A workshop key depends on the id alone, so the title that UpdateInfo brings later does not lose
// the stored choice. A folder mod is tied to its title.
std::string ModInformation::EnabledFlagKey() const {
  return IsWorkshopItem() ? "EnableWMod_" + std::to_string(workshopItemId) : "EnableSMod_" + title;
}

bool ModInformation::ReadEnabledFlag() const {
  const std::string key = EnabledFlagKey();
  return !PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key) != 0;
}

void ModInformation::StoreEnabled(bool value) {
  enabled = value;
  PlayerPrefs::SetInt(EnabledFlagKey(), value ? 1 : 0);
  PlayerPrefs::Save();
  ReapplyPanelState();
}

// Passing null detaches the panel. The pointer is stored first because ReapplyPanelState reads it,
// and the error is shown after the enabled state.
void ModInformation::SetupPanel(ModPanel* panel) {
  modPanel = panel;
  if (!panel) return;
  if (IsWorkshopItem()) {
    panel->SetupWorkshopMod(workshopItemId);
    if (IsDownloadingContent()) panel->ShowLoading();
  } else {
    panel->SetupStagedMod();
  }
  panel->SetText(title, description);
  ReapplyPanelState();
  if (contentError)
    panel->ShowError(IsWorkshopItem() ? "Could not load mod folder. Please exit the game and validate your local files."
                                      : "Could not load mod folder");
  if (content && content->HasIconImage()) panel->SetIconTexture(iconTexture);
}

void ModInformation::ReapplyPanelState() {
  if (ModPanel* p = modPanel.get()) {
    if (enabled) p->ShowEnabled();
    else p->ShowDisabled();
  }
}

void ModInformation::ItemDownloadComplete() {
  if (ModPanel* p = modPanel.get()) p->EndLoading();
}

// The choice is stored even without content, but the manager hears of it only when there is
// content that the change can affect.
void ModInformation::ToggleEnabled() {
  StoreEnabled(!enabled);
  if (content)
    if (ModManager* mm = ModManager::instance.get()) mm->ContentChanged();
}

void ModInformation::UpdateInfo(const std::string& newTitle, const std::string& newDescription) {
  title = newTitle;
  description = newDescription;
  hasWorkshopInfo = true;
  if (ModPanel* p = modPanel.get()) p->SetText(title, description);
}

// Item 42 reads "Workshop mod #42" until UpdateInfo has run, then "Workshop mod #42: Tanks" for
// the title Tanks. The placeholder title never appears here.
std::string ModInformation::ToString() const {
  if (!IsWorkshopItem()) return title;
  std::string s = "Workshop mod #" + std::to_string(workshopItemId);
  if (hasWorkshopInfo) s += ": " + title;
  return s;
}

}  // namespace fp
