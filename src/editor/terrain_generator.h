#pragma once
// The procedural terrain generator of a biome: a component on the biome's generator object that
// fills the biome container's terrain with rolling land from layered gradient noise. Its seed is
// set before a generation; a generation is stepped once per frame and reports its progress from 0
// to 1: first the heights are computed a band of rows per step, then the apply phase writes them
// with the biome's texture layers and detail prototypes into the terrain (and its collider). The
// terrain's grid is complete once a generation has been applied.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Terrain;

class TerrainGenerator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("seed", seed);
    v("octaves", octaves);
    v("frequency", frequency);
    v("persistence", persistence);
    v("baseHeight", baseHeight);
    v("amplitude", amplitude);
    v("layerTextures", layerTextures);
    v("detailPrototypes", detailPrototypes);
    v("stepsPerGeneration", stepsPerGeneration);
  }

  int seed = 0;
  int octaves = 5;
  float frequency = 3.0f;     // noise cycles across the whole terrain in the first octave
  float persistence = 0.5f;   // each octave's share of the one before
  float baseHeight = 0.05f;   // of the terrain's height, where the land starts
  float amplitude = 0.3f;     // of the terrain's height, the hills' range
  // The texture layers of the generated terrain, content-relative texture files in layer order.
  std::vector<std::string> layerTextures;
  int detailPrototypes = 0;
  int stepsPerGeneration = 8;  // steps of the height phase
  Ref<Terrain> terrain;        // the terrain filled (the container sets it)

  // One generation, stepped once per frame.
  class Generation {
   public:
    Generation(TerrainGenerator& generator, int seed);
    // One step; false once the generation has ended (the terrain is then complete).
    bool MoveNext();
    float Current() const { return progress_; }

   private:
    Ref<TerrainGenerator> generator_;
    int seed_;
    int resolution_ = 0;
    int nextRow_ = 0;
    float offsetX_ = 0, offsetY_ = 0;
    std::vector<std::vector<float>> heights_;  // [y][x], 0..1
    float progress_ = 0.0f;
    bool applied_ = false;
    bool ended_ = false;
  };
  // Starts a generation with the current seed; the terrain's grid is incomplete until it ends.
  std::unique_ptr<Generation> GenerateAsync();
  bool isApplying() const { return applying_; }
  bool IsGridComplete() const { return gridComplete_; }
  // A terrain made without a generation (the container was repopulated) is incomplete.
  void MarkIncomplete() { gridComplete_ = false; }

  // The height 0..1 of the noise at normalised (u, v) for one set of seed offsets.
  float SampleHeight(float u, float v, float offsetX, float offsetY) const;

 private:
  bool applying_ = false;
  bool gridComplete_ = false;
  int generationId_ = 0;
};

}  // namespace fp
