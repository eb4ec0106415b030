#pragma once
// One mod: a local folder of the mod staging folder, the hidden mod of the editor's own maps, the
// folder of a bundle under test, or a workshop item. It owns the scan of its folder, the texts of
// the mods page, the stored enabled flag and, once its bundle loaded, what the bundle supplied.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/object.h"
#include "mods/folder_mod_content.h"

namespace fp {

class ModPanel;
class Texture2D;
class VehicleContentMod;
class SkinContentMod;
class WeaponContentMod;
class MutatorContentMod;

class ModInformation {
 public:
  ModInformation() = default;
  // A folder mod: the title is the folder's name; the folder is scanned at once.
  explicit ModInformation(const std::string& folderPath);
  // A workshop item, before its details and install folder are known.
  static std::shared_ptr<ModInformation> ForWorkshopItem(uint64_t id);
  ~ModInformation();

  std::string path;
  std::string title;
  std::string directoryName;
  std::string description;
  uint64_t workshopItemId = 0;
  std::unique_ptr<FolderModContent> content;
  bool contentError = false;
  bool enabled = true;
  // Last-write time of the first content file in name order; the earliest time when there is none.
  std::filesystem::file_time_type fileCreatedTime = std::filesystem::file_time_type::min();
  bool hideInModList = false;
  int requiredGameVersion = 0;
  bool hasWorkshopInfo = false;

  // What the mod's bundle supplied (set when its bundle loaded; owned below for loaded bundles).
  VehicleContentMod* vehicleContentMod = nullptr;
  SkinContentMod* skinContentMod = nullptr;
  WeaponContentMod* weaponContentMod = nullptr;
  MutatorContentMod* mutatorContentMod = nullptr;
  std::shared_ptr<VehicleContentMod> ownedVehicleContent;
  std::shared_ptr<SkinContentMod> ownedSkinContent;
  // The folder content, once it has been scanned: its map files (full paths) and whether it
  // has an icon picture, which is then in iconTexture.
  bool hasLoadedContent = false;
  std::vector<std::string> maps;
  bool hasIconImage = false;
  std::shared_ptr<Texture2D> iconTexture;

  bool IsWorkshopItem() const { return workshopItemId != 0; }
  bool HasVehicleContentMod() const { return vehicleContentMod != nullptr; }
  bool HasSkinContentMod() const { return skinContentMod != nullptr; }
  bool HasWeaponContentMod() const { return weaponContentMod != nullptr; }
  bool HasLoadedContent() const { return hasLoadedContent || content != nullptr; }
  bool IsDownloadingContent() const { return !content && !contentError; }
  bool IsActive() const { return enabled && content != nullptr; }

  // Scans the folder; a failure is logged and leaves contentError set and no content.
  void ScanFolder();
  // A workshop item whose install folder is known now: the folder is taken and scanned; true
  // when the scan worked.
  bool TryLoadContent(const std::string& installPath);
  // The folder's "icon.png" into iconTexture (left as it is when the file cannot be read).
  void LoadIcon();
  static constexpr uintmax_t MAX_ICON_BYTES = 8u << 20;
  void BuildDescription();
  // "EnableWMod_" + id for a workshop item, else "EnableSMod_" + title.
  std::string EnabledFlagKey() const;
  // A missing key means enabled.
  bool ReadEnabledFlag() const;
  void StoreEnabled(bool value);
  void ToggleEnabled();
  void UpdateInfo(const std::string& newTitle, const std::string& newDescription);
  // The mods page's panel of this record: filled from it, then kept showing its state.
  void SetupPanel(ModPanel* panel);
  void ReapplyPanelState();
  void ItemDownloadComplete();
  Ref<ModPanel> modPanel;
  std::string ToString() const;
  // The last path component after turning "\" into "/" (empty when the path ends in "/").
  static std::string DirectoryNameOf(const std::string& path);
};

}  // namespace fp
