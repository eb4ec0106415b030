#pragma once
// The weapon catalogue. This holds what the game core relies on so far: the entries, the AI's
// weapon tables at match start and the secret weapon unlock. The static entries forward to the
// scene's manager when there is one; both hooks are empty today.
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace fp {

class WeaponManager : public SingletonComponent<WeaponManager, SingletonRule::LastWins> {
 public:
  class WeaponEntry {
   public:
    std::string name;
    bool isAvailableByDefault = true;
  };

  // Every catalogue entry, built-in first, then those of content mods.
  static inline std::vector<std::shared_ptr<WeaponEntry>> allWeapons;

  // The catalogue entries with exactly this name, in catalogue order.
  static std::vector<std::shared_ptr<WeaponEntry>> GetEntriesByName(const std::string& name) {
    std::vector<std::shared_ptr<WeaponEntry>> out;
    for (const auto& e : allWeapons)
      if (e && e->name == name) out.push_back(e);
    return out;
  }

  // The player's first-person arms: the box-men look and the default look; the tracer material.
  std::shared_ptr<Mesh> boxArms;
  std::shared_ptr<Mesh> defaultArms;
  std::shared_ptr<Material> shootLineMaterial;

  // The AI's weapon tables from the entries; empty today.
  static void SetupAiWeaponEntries(const std::vector<std::shared_ptr<WeaponEntry>>& entries) {
    if (WeaponManager* m = instance.get()) m->BuildAiWeaponTables(entries);
  }
  static void UnlockSecretWeapon() {
    if (WeaponManager* m = instance.get()) m->UnlockSecret();
  }

 protected:
  virtual void BuildAiWeaponTables(const std::vector<std::shared_ptr<WeaponEntry>>& entries) { (void)entries; }
  virtual void UnlockSecret() {}
};

}  // namespace fp
