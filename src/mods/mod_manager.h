#pragma once
// The mod manager: the mod list, content bundles and what they register. This holds what the
// rest of the game relies on so far: the sink for exceptions raised by mod content, the switches
// set from the command line and the loaded mutators.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/serialized_game_info.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "mods/mod_information.h"
#include "mods/mutator_entry.h"
#include "mods/steamworks_wrapper.h"
#include "weapons/weapon_manager.h"

namespace fp {

class ActorSkin;
class ModPage;

class ModManager : public SingletonComponent<ModManager, SingletonRule::FirstKept> {
 public:

  // Sink for exceptions raised by components that may come from mod content. While a content mod
  // is being tested the exception goes to the script console; otherwise it is dropped. Never
  // rethrows: the caller goes on with its step.
  static void HandleModException(const std::exception& e) noexcept;
  // For a failure of unknown type (catch (...)).
  static void HandleModException(std::string_view what) noexcept;
  // An error line for mod authors on the script console (data containers' missing ids).
  static void LogScriptError(const std::string& line) noexcept;
  // Set by the game manager while a content mod is test-played ("-testcontentmod").
  static inline bool testingContentMod = false;

  // The loaded mutators whose isEnabled is set, in load order.
  static std::vector<MutatorEntry*> GetAllEnabledMutators();
  // Instantiates the template of every enabled mutator; one that throws is logged, the rest spawn.
  static void SpawnAllEnabledMutatorPrefabs();
  // Whether the entry is one of the loaded mutators now (pages holding an entry check before use,
  // since a reload of the content replaces the list).
  static bool IsLoadedMutator(const MutatorEntry* mutator);
  // The enabled mutators with their values, as a match session carries them.
  static std::vector<SerializedMutatorInfo> ChosenMutators();
  // The enabled mutators of one mod, as ChosenMutators records them.
  static std::vector<SerializedMutatorInfo> ChosenMutatorsOf(const ModInformation* mod);
  // The match start: the session's mutators (enabled again with their values, every other one
  // disabled) when it carries them, else the enabled ones; then each one's template is spawned.
  static void SpawnSessionMutators(const std::optional<std::vector<SerializedMutatorInfo>>& chosen);
  // The loaded mutator a stored record names: the same name (exact case); the first built-in one
  // of the name ends the search (found when the stored workshop id is 0); a mod's one is found
  // when its mod has the stored workshop id or folder name. None, logged, when nothing matches.
  static MutatorEntry* FindLoadedMutator(const std::string& name, const std::string& sourceDirectory,
                                         uint64_t sourceWorkshopId);
  // Binds the mutator to the scripted behaviours of its template (a no-op until templates carry
  // scripted behaviours that know their mutator).
  static void SetupMutatorPrefabs(MutatorEntry& mutator);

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

  // The workshop: the game manager's workshop client (none in this edition, whose game is never
  // connected to a workshop service, so these run only where a client is given, as in tests).
  static inline SteamworksWrapper* workshop = nullptr;
  // One details query for every workshop mod of the list, answered by HandleWorkshopInfo.
  void QueryWorkshopItemInformation();
  // Outside a match: a new workshop mod record for the item (a panel on a mods page, a details
  // query); the content counter moves when the record has a folder scan.
  void HandleItemSubscribed(uint64_t id);
  // Called with a new mod record so a mods page in the scene can add its panel.
  static inline std::function<void(ModInformation*)> ModPageHook;
  // Outside a match: the mod list is rebuilt.
  void HandleItemUnsubscribed(uint64_t id);
  // The item's mod takes its install folder and scans it; the counter moves when that worked.
  void HandleItemInstalled(uint64_t id);
  // Each result of a known item gives its mod the title and description.
  void HandleWorkshopInfo(bool success, const std::vector<SteamworksWrapper::UGCQueryResult>* results);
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
  // A vehicle or turret template by the name of its Vehicle (any case): among the actor registry's
  // default templates and those of the loaded mods, the one from `mod` (none: built-in) when there
  // is one, else the last of that name; none, logged, when no template has the name.
  static GameObject* GetVehiclePrefabByName(const std::string& name, const ModInformation* mod = nullptr);
  static GameObject* GetTurretPrefabByName(const std::string& name, const ModInformation* mod = nullptr);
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
    v("builtInMutators", builtInMutators);
  }

  // The mutators set on the manager's template, then those the loaded bundles added.
  std::vector<MutatorEntry> builtInMutators;
  // A deque, so entries keep their addresses as bundles add more: scripted behaviours of a
  // mutator's template and the scripts' "Mutator" values point at their entry. Bundle mutators
  // always follow the built-in ones, so dropping them on a reload erases only the tail.
  std::deque<MutatorEntry> loadedMutators;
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
