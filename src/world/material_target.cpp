/*
 * Resolves a renderer and slot number to a material, and moves that material's texture offset. The
 * access methods share one check that throws on a bad target, and each catches the exception and
 * passes it to the mod error sink, so callers see null or no change. UvOffset takes its material
 * once in Awake, and the scrolling component builds on it by adding an offset every frame.
 */
#include "world/material_target.h"

#include <stdexcept>
#include <string>

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"

namespace fp {
namespace {

// The renderer of the target, or throws with what is wrong (so the sink gets one message).
Renderer& CheckedRenderer(const MaterialTarget& t, size_t slots) {
  Renderer* r = t.targetRenderer.get();
  if (!r) throw std::runtime_error("Material target has no renderer");
  // Valid slots run from 0 to slots - 1: with two materials, slot 2 throws. The sign is tested
  // before the cast to an unsigned type.
  if (t.materialSlot < 0 || static_cast<size_t>(t.materialSlot) >= slots)
    throw std::out_of_range("Material target slot " + std::to_string(t.materialSlot) + " is out of range: " +
                            r->gameObject()->name() + " has " + std::to_string(slots) + " materials");
  return *r;
}

// Answers 0 without a renderer; CheckedRenderer tests for the renderer first, so the message still
// names the real cause.
size_t SlotCount(const MaterialTarget& t) {
  const Renderer* r = t.targetRenderer.get();
  return r ? r->sharedMaterials().size() : 0;
}

}  // namespace

std::shared_ptr<Material> MaterialTarget::Get() {
  // Only success is cached: after a fault the next call tries again, and reports again if the
  // target is still bad.
  if (cachedMaterial) return cachedMaterial;
  try {
    Renderer& r = CheckedRenderer(*this, SlotCount(*this));
    cachedMaterial = r.materials()[static_cast<size_t>(materialSlot)];
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
    return nullptr;
  }
  return cachedMaterial;
}

std::shared_ptr<Material> MaterialTarget::GetSharedMaterial() const {
  try {
    Renderer& r = CheckedRenderer(*this, SlotCount(*this));
    return r.sharedMaterials()[static_cast<size_t>(materialSlot)];
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
    return nullptr;
  }
}

void MaterialTarget::SetMaterial(std::shared_ptr<Material> m) {
  try {
    Renderer& r = CheckedRenderer(*this, SlotCount(*this));
    // The whole list is copied and written back with one entry replaced, so the other slots keep
    // their materials.
    std::vector<std::shared_ptr<Material>> shared = r.sharedMaterials();
    shared[static_cast<size_t>(materialSlot)] = m;
    r.SetSharedMaterials(std::move(shared));
    // Caching m makes a later Get answer this very material instead of asking the renderer for its
    // instances.
    cachedMaterial = std::move(m);
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

void UvOffset::Awake() {
  material = targetMaterial.Get();
  // Disabling stops per-frame updates such as UvAutoScroll's; direct calls to the offset methods
  // still meet their own null check.
  if (!material) SetEnabled(false);
}

void UvOffset::IncrementOffset(Vector2 delta) {
  if (material) material->SetMainTextureOffset(material->mainTextureOffset() + delta);
}

void UvOffset::SetOffset(Vector2 offset) {
  if (material) material->SetMainTextureOffset(offset);
}

void UvAutoScroll::Update() { IncrementOffset(speed * Time::deltaTime()); }

}  // namespace fp
