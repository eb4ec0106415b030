#pragma once
// The mod manager: the mod list, content bundles and what they register. This holds what the
// rest of the game relies on so far: the sink for exceptions raised by mod content, the switches
// set from the command line and the loaded mutators.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "mods/mod_information.h"
#include "weapons/weapon_manager.h"

namespace fp {

class ActorSkin;
class MutatorConfiguration;

struct MutatorEntry {
  std::string name;
  ModInformation* sourceMod = nullptr;  // none for built-in mutators
  bool isEnabled = false;
  MutatorConfiguration* configuration = nullptr;
  // The object template spawned at match start while the mutator is enabled.
  Ref<GameObject> prefab;
};

class ModManager : public SingletonComponent<ModManager, SingletonRule::FirstKept> {
 public:

  // Sink for exceptions raised by components that may come from mod content. While a content mod
  // is being tested the exception goes to the script console; otherwise it is dropped. Never
  // rethrows: the caller goes on with its step.
  static void HandleModException(const std::exception& e) noexcept;
  // For a failure of unknown type (catch (...)).
  static void HandleModException(std::string_view what) noexcept;
  // Set by the game manager while a content mod is test-played ("-testcontentmod").
  static inline bool testingContentMod = false;

  // The loaded mutators whose isEnabled is set, in load order.
  static std::vector<MutatorEntry*> GetAllEnabledMutators();
  // Instantiates the template of every enabled mutator; one that throws is logged, the rest spawn.
  static void SpawnAllEnabledMutatorPrefabs();

  // The mod whose content bundle added the catalogue entry, or none for built-in entries.
  static ModInformation* GetWeaponEntrySourceMod(const WeaponManager::WeaponEntry* entry);
  // Filled by content loading: catalogue entry -> the mod it came from.
  static inline std::map<const WeaponManager::WeaponEntry*, ModInformation*> weaponEntrySourceMods;

  // The mods whose bundles load at start-up: none (bundles enter through the content-mod test mode).
  static std::vector<ModInformation*> GetActiveMods() {
    return activeModsSource ? activeModsSource() : std::vector<ModInformation*>{};
  }
  // The content mods loaded now, in load order.
  static inline std::vector<std::shared_ptr<ModInformation>> loadedMods;
  // Drops every loaded content mod and what it added to the catalogue.
  static void ClearContentModData();
  // Loads the single content bundle (".dmc") at `path` as a mod of the folder that holds it. A
  // missing or unreadable file gives none, with the reason in `error`; a bundle that fails to load
  // gives the record with its problems in the loading dialog's text (hasLoadErrors set).
  static ModInformation* LoadSingleModContentBundle(const std::string& path, std::string& error);

  // The folder of local mods: the "-modstagingpath" value, else the data folder + "/Mods".
  static std::string ModStagingPath();
  // Rebuilds the mod list; false when a mod's folder scan failed, else the content counter moves.
  bool ReloadMods();
  void SetupModInformationList();
  // Resets the content tables and starts the loading routine with the dialog's bar.
  void ReloadModContent();
  void ContentChanged() { ++contentVersion; }
  // Loads one bundle for `loadingMod`: every problem is a line in the loading dialog. True when
  // the archive and its documents loaded (entries may still have been refused).
  static bool LoadContentBundle(const std::string& path);
  // Prepares a catalogue entry of a bundle; false when it reported a problem.
  static bool PreprocessWeaponEntryPrefab(WeaponManager::WeaponEntry& entry, ModInformation* mod);
  // The bundle a script text came with (by its name in the bundle), none for built-in texts.
  static std::optional<int> GetTextAssetBundleId(const std::string& textAssetName);
  struct BundleTextAsset {
    std::string name;
    std::string text;
    int bundleId = 0;
  };
  static inline std::vector<BundleTextAsset> bundleTextAssets;
  // Forgets the loading state kept between runs (the dialog's texts, the test seams).
  static void ResetStatics();

  // The mod whose bundle loads now, and whether this run reported a problem.
  static inline ModInformation* loadingMod = nullptr;
  static inline bool hasLoadErrors = false;
  // Test seams: the mods whose bundles load at start-up (none unless set), the engine's allocated
  // bytes and the system memory in MB.
  static inline std::function<std::vector<ModInformation*>()> activeModsSource;
  static inline std::function<long long()> allocatedBytesSource;
  static inline std::function<long long()> systemMemoryMbSource;
  static constexpr const char* MEMORY_WARNING =
      "You are loading a lot of heavy mods at one time, so game performance may suffer. You can unsubscribe "
      "from a few mods to solve this issue. Memory in use: {0} MB, Available system memory: {1} MB";

  // A template one loaded mod gives for a spawn type, with that mod.
  struct ModPrefab {
    Ref<GameObject> prefab;
    ModInformation* mod = nullptr;
  };
  // What the loaded mods give for a vehicle or turret type, in load order.
  static std::vector<ModPrefab> GetModVehiclePrefabs(int vehicleType);
  static std::vector<ModPrefab> GetModTurretPrefabs(int turretType);
  // A vehicle or turret template by name (any case): among the built-in templates and those of the
  // loaded mods, the one from `mod` (none: built-in) when there is one, else the last of that name;
  // none, logged, when no template has the name.
  static GameObject* GetVehiclePrefabByName(const std::string& name, const ModInformation* mod = nullptr);
  // The mod a vehicle or turret template or a skin came with; none for built-in content.
  static ModInformation* GetPrefabSourceMod(const GameObject* prefab);
  static ModInformation* GetSkinSourceMod(const ActorSkin* skin);

  // Ends content loading and tells the game manager that all content is there.
  static void FinalizeLoadedModContent();
  static inline bool contentLoadingFinished = false;

  void Awake() override;
  // On the first frame (after every Start, so the command line was read) the mod list is built and,
  // unless a content mod is tested, the loading routine starts; each later frame runs one step of
  // it (two frames per bundle). A content mod under test is finalized when its match starts.
  void Update() override;
  // One step of the loading routine; false once it has finished.
  bool StepLoadingRoutine();
  bool loadingRoutineRunning = false;
  int loadingRoutineSteps = 0;
  void OnDestroy() override;

  // Command-line switches, read when the mod list is built.
  bool noContentMods = false;
  bool noWorkshopMods = false;
  std::string modStagingPathOverride;

  template <class V>
  void Reflect(V& v) {
    v("noContentMods", noContentMods);
    v("noWorkshopMods", noWorkshopMods);
    v("modStagingPathOverride", modStagingPathOverride);
  }

  std::vector<MutatorEntry> loadedMutators;
  // The soldier skins the loaded content brought, in load order.
  std::vector<std::shared_ptr<ActorSkin>> actorSkins;
  // Counts up whenever the loaded content changes, so pages filled from it can tell.
  uint32_t contentVersion = 0;
  // Every known mod, newest first.
  std::vector<std::shared_ptr<ModInformation>> mods;
  std::map<uint64_t, ModInformation*> workshopModsById;

 private:
  bool startedLoading = false;
  struct LoadFile {
    std::string path;
    ModInformation* mod;
  };
  std::vector<LoadFile> loadFiles;
  size_t loadIndex = 0;
  bool loadPending = false;
  void FinishLoadingRoutine();
};

}  // namespace fp
