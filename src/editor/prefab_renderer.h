#pragma once
// What an editor object shows of its object template: a rendering, a copy of the template kept
// to the components that draw (Strict) or a full copy without colliders, switched between the
// normal look and the look of a placement preview. The template components below (an audio
// source, a point light) carry settings a placed template exposes for editing and apply them when
// they are made and on every change.
#include <optional>
#include <string>
#include <vector>

#include "editor/property_provider.h"
#include "editor/utils.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/renderer.h"

namespace fp {

class Material;

// Marks components an editor object's strict rendering keeps.
class IAllowInPrefabRenderer {
 public:
  virtual ~IAllowInPrefabRenderer() = default;
};

class PrefabRendererAssistant : public MonoBehaviour, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("meshRenderer", meshRenderer);
  }
  std::shared_ptr<Material> previewMaterial;
  std::shared_ptr<Material> defaultMaterial;
  Ref<MeshRenderer> meshRenderer;
};

class PrefabRenderer : public MonoBehaviour {
 public:
  enum class RenderMode { Strict = 0, NoColliders = 1 };
  template <class V>
  void Reflect(V&) {}

  // The component types a strict copy keeps, in order (transforms always stay). This engine has
  // no level-of-detail groups, billboard renderers or outline-exclusion markers: their entries
  // match nothing.
  static const std::vector<std::pair<const char*, ComponentTest>>& RenderingComponentTypes();

  // A new rendering of the template under this object, named "Prefab Rendering"; the previous
  // one is destroyed. Throws std::invalid_argument for another mode.
  GameObject* RenderPrefab(const GameObject& original, RenderMode mode);
  // The parts of a template drawn from a primitive description get that look in the copy.
  static void GiveLooksOfParts(const GameObject& original, GameObject& copy);
  void SetRendering(GameObject* rendering);
  void SetLayer(std::optional<int> layer);
  void RenderAsPreview(bool preview);
  bool IsPreview() const { return isPreview; }
  GameObject* rendering() const { return rendering_.get(); }
  PrefabRendererAssistant* assistant() const { return assistant_.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyRenderState();
  Ref<GameObject> rendering_;
  Ref<PrefabRendererAssistant> assistant_;
  bool isPreview = false;
  std::optional<int> layerOverride;
};

// An audio source on its object, set from the editable fields.
class MeAudioSource : public MonoBehaviour, public IPropertyChangeNotify, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("audioClip", audioClip);
    v("volume", volume, Range{0, 1});
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
  }
  std::string audioClip;  // the asset table's GUID of the sound
  float volume = 1.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  void Awake() override { Apply(); }
  void OnPropertyChanged() override { Apply(); }
  void Apply();
};

// A point light on its object, set from the editable fields.
class MeLight : public MonoBehaviour, public IPropertyChangeNotify, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("color", color);
    v("range", range, Range{0, 100});
    v("intensity", intensity, Range{0, 100});
  }
  Color color = Color::white();
  float range = 10.0f;
  float intensity = 1.0f;
  void Awake() override { Apply(); }
  void OnPropertyChanged() override { Apply(); }
  void Apply();
};

}  // namespace fp
