#pragma once
// One mutator: a template spawned at match start while the mutator is enabled, with its typed
// configuration. Built-in mutators sit on the mod manager; content bundles add theirs.
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "mods/mutator_configuration.h"

namespace fp {

class ModInformation;
class Texture2D;

struct MutatorEntry {
  static constexpr const char* TYPE_NAME = "MutatorEntry";
  std::string name = "New Mutator";  // display name and restore key
  std::string description;
  std::shared_ptr<Texture2D> menuImage;  // the browser tile's picture
  Ref<GameObject> mutatorPrefab;         // what the match start instantiates
  MutatorConfiguration configuration;
  ModInformation* sourceMod = nullptr;  // none for built-in mutators
  bool isEnabled = false;

  std::string ToString() const { return "Mutator: " + name; }

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("description", description);
    v("mutatorPrefab", mutatorPrefab);
    v("configuration", configuration);
  }
};

}  // namespace fp
