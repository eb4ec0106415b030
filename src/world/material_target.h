#pragma once
// One material slot of one renderer, named in a template, and the texture-offset components that
// move such a slot's main texture.
#include <memory>

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace fp {

struct MaterialTarget {
  Ref<Renderer> targetRenderer;
  int materialSlot = 0;
  // The renderer's own copy of the slot, taken on the first Get.
  std::shared_ptr<Material> cachedMaterial;

  template <class V>
  void Reflect(V& v) {
    v("targetRenderer", targetRenderer);
    v("materialSlot", materialSlot);
  }

  bool HasTarget() const { return static_cast<bool>(targetRenderer); }
  // The renderer's instance material of the slot (the renderer gets its own copies on the first
  // call); later calls answer the same material. No renderer or a slot out of range: the fault
  // goes to the mod error sink and the answer is null.
  std::shared_ptr<Material> Get();
  // The renderer's shared material of the slot, read fresh; faults as for Get.
  std::shared_ptr<Material> GetSharedMaterial() const;
  // Puts m in the slot of the renderer's shared materials and caches it; faults as for Get.
  void SetMaterial(std::shared_ptr<Material> m);
};

// Moves the main texture offset of one material slot; disables itself when the slot is missing.
class UvOffset : public MonoBehaviour {
 public:
  MaterialTarget targetMaterial;
  std::shared_ptr<Material> material;

  template <class V>
  void Reflect(V& v) {
    v("targetMaterial", targetMaterial);
  }
  // Creation step: takes the slot's material; extended by the track scrollers of vehicles.
  void Awake() override;
  void IncrementOffset(Vector2 delta);
  void SetOffset(Vector2 offset);
};

// Scrolls the main texture by `speed` texture units per second.
class UvAutoScroll : public UvOffset {
 public:
  Vector2 speed;

  template <class V>
  void Reflect(V& v) {
    UvOffset::Reflect(v);
    v("speed", speed);
  }
  void Update() override;
};

}  // namespace fp
