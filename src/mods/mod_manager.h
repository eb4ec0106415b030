#pragma once
// The mod manager: the mod list, content bundles and what they register. This holds what the
// rest of the game relies on so far: the sink for exceptions raised by mod content, the switches
// set from the command line and the loaded mutators.
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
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
  static inline bool& testingContentMod = GameState::Get().testingContentMod;

  // The loaded mutators whose isEnabled is set, in load order.
  static std::vector<MutatorEntry*> GetAllEnabledMutators();
  // Instantiates the template of every enabled mutator; an exception is logged and stops the rest.
  static void SpawnAllEnabledMutatorPrefabs();

  // The mod whose content bundle added the catalogue entry, or none for built-in entries.
  static ModInformation* GetWeaponEntrySourceMod(const WeaponManager::WeaponEntry* entry);
  // Filled by content loading: catalogue entry -> the mod it came from.
  static inline std::map<const WeaponManager::WeaponEntry*, ModInformation*> weaponEntrySourceMods;

  // The mods the player has switched on; this edition has no mod list, so none.
  static std::vector<ModInformation*> GetActiveMods() { return {}; }
  // The content mods loaded now, in load order.
  static inline std::vector<std::shared_ptr<ModInformation>> loadedMods;
  // Drops every loaded content mod and what it added to the catalogue.
  static void ClearContentModData();
  // Loads the single content bundle at `path` (a JSON document) as a mod of its own, reading nothing
  // else. A missing, unreadable or malformed bundle gives none, with the reason in `error`.
  static ModInformation* LoadSingleModContentBundle(const std::string& path, std::string& error);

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
  static inline bool& contentLoadingFinished = GameState::Get().contentLoadingFinished;

  void Awake() override;
  // This edition has no mod folders to load, so content loading ends on the first frame (after
  // every Start, so the command line is read first); a content mod under test is finalized when
  // its match starts instead.
  void Update() override;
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
};

}  // namespace fp
