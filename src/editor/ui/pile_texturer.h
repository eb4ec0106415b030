#pragma once
// The rule-based splat texturer of a biome: every texture layer's weight comes from the
// terrain's height or slope through a keyframed curve, varied by gradient noise, and is piled
// over the layers below it (they lose what it takes); detail-object densities follow chosen
// layers. It textures the terrains that meet its box: centre its position, size its local scale.
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Terrain;

class PileTexturer : public MonoBehaviour {
 public:
  struct Layer {
    enum class Type { Keep = 0, Set = 1, Slope = 2, Height = 3 };
    Type type = Type::Keep;
    float inputGain = 1.0f;
    AnimationCurve curve;
    float outputGain = 1.0f;
    float outputNoise = 0.0f;
    float noiseFrequency = 10.0f;
    int noiseSeed = 0;
    template <class V>
    void Reflect(V& v) {
      v("type", type);
      v("inputGain", inputGain);
      v("curve", curve);
      v("outputGain", outputGain);
      v("outputNoise", outputNoise);
      v("noiseFrequency", noiseFrequency);
      v("noiseSeed", noiseSeed);
    }
  };
  struct DetailLayer {
    int layerIndex = 0;  // the texture layer whose weight drives it
    AnimationCurve densityCurve;
    float densityMultiplier = 1.0f;
    template <class V>
    void Reflect(V& v) {
      v("layerIndex", layerIndex);
      v("densityCurve", densityCurve);
      v("densityMultiplier", densityMultiplier);
    }
  };

  template <class V>
  void Reflect(V& v) {
    v("layers", layers);
    v("detailLayers", detailLayers);
    v("heightOffset", heightOffset);
  }

  std::vector<Layer> layers;  // one per terrain texture layer, in layer order
  std::vector<DetailLayer> detailLayers;  // the i-th writes the terrain's detail layer i
  float heightOffset = 0.0f;  // added to the scaled height in the Height rule

  // Textures every active terrain of the scene that meets the box.
  void ApplyTexture();
  void ApplyTexture(const std::vector<Terrain*>& terrains);
  // Textures one terrain inside the box (whether it meets the box is not checked).
  void TextureTerrain(Terrain& terrain);

 private:
  bool Intersects(const Terrain& terrain) const;
};

FP_REFLECT_ENUM(PileTexturer::Layer::Type, Keep, Set, Slope, Height)

}  // namespace fp
