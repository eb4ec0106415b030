#pragma once
// Opens the editor on a terrain the new-map generator has just made: the generator's biome
// container, carried into the editor scene, takes the place of the scene's own; its splat layers
// become the level's first materials and the minimap camera frames the whole terrain. One step.
#include <optional>

#include "editor/asset_table.h"
#include "editor/i_scene_constructor.h"
#include "engine/object/object.h"

namespace fp {

class BiomeContainer;

class GeneratedSceneConstructor : public ISceneConstructor {
 public:
  GeneratedSceneConstructor(BiomeContainer* biomeContainer, BiomeAsset biomeAsset);

  void StartSceneConstruction() override;
  std::optional<SceneConstructionProgress> Step() override;
  void EndSceneConstruction() override;

  BiomeContainer* biomeContainer() const { return biomeContainer_.get(); }
  const BiomeAsset& biomeAsset() const { return biomeAsset_; }

 private:
  Ref<BiomeContainer> biomeContainer_;
  BiomeAsset biomeAsset_;
  bool done_ = false;
};

}  // namespace fp
