/*
 * Keeps a primitive's renderer in step with its level material. Apply moves the subscription to
 * the current material and sets the renderer; a texture change calls the Reapply handler, which
 * runs Apply again.
 */
#include "editor/me_primitive_object.h"

#include <algorithm>

#include "editor/map_editor_material.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/find_objects.h"

namespace fp {

namespace {

// The handler a primitive object puts on its material's texture-changed event; found again by
// its owner when the object takes itself off.
struct Reapply {
  MePrimitiveObject* owner;
  // The destructor sets the shared flag to false, so a leftover copy of the handler does not touch
  // the dead owner.
  std::weak_ptr<bool> alive;
  void operator()() const {
    if (auto a = alive.lock(); a && *a) owner->Apply();
  }
};

}  // namespace

MePrimitiveObject::~MePrimitiveObject() {
  *alive_ = false;
  Unsubscribe();
}

void MePrimitiveObject::Unsubscribe() {
  if (!subscribed_) return;
  auto& handlers = subscribed_->onTextureChanged->handlers;
  std::erase_if(handlers, [this](const std::function<void()>& h) {
    // A std::function cannot be compared with another, so the stored Reapply is taken out to check
    // its owner; handlers of other types give null and stay.
    const Reapply* r = h.target<Reapply>();
    return r && r->owner == this;
  });
  subscribed_.reset();
}

void MePrimitiveObject::Apply() {
  MeshRenderer* renderer = gameObject()->GetComponent<MeshRenderer>();
  if (!material) {
    Unsubscribe();
    if (renderer) renderer->SetSharedMaterial(baseMaterial);
    return;
  }
  // Removing the old handler first leaves one per object, however often Apply runs.
  Unsubscribe();
  material->onTextureChanged->handlers.push_back(Reapply{this, alive_});
  subscribed_ = material;
  if (!renderer) return;
  const Material base = baseMaterial ? *baseMaterial : Material();
  renderer->SetSharedMaterial(material->GetMaterial(base));
}

bool MePrimitiveObject::IsMaterialInUse(const MapEditorMaterial* m) {
  if (!m) return false;
  for (const MePrimitiveObject* p : FindObjectsOfType<MePrimitiveObject>(true))
    if (p && p->material.get() == m) return true;
  return false;
}

}  // namespace fp
