#pragma once
// What an editor object shows of its object template: a rendering, a copy of the template kept
// to the components that draw (Strict) or a full copy without colliders, switched between the
// normal look and the look of a placement preview. The template components below (an audio
// source, a point light) carry settings a placed template exposes for editing and apply them when
// they are made and on every change.
#include <optional>
#include <vector>

#include "editor/prefab_renderer_assistant.h"
#include "editor/utils.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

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

}  // namespace fp
