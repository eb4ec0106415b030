/*
 * Collects a full replacement bone list first and hands it to the renderer only after the last
 * lookup succeeds, so a failed match never leaves a mix of two skeletons.
 */
#include "actors/change_skinned_bone_heirarchy.h"

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"

namespace fp {

// Direct children are tried before any descent, yet a deep match under the first child still beats
// a shallower one under the second.
Transform* ChangeSkinnedBoneHeirarchy::FindDeepChild(Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  if (Transform* direct = parent->Find(name)) return direct;
  for (int i = 0; i < parent->childCount(); ++i)
    if (Transform* found = FindDeepChild(parent->GetChild(i), name)) return found;
  return nullptr;
}

void ChangeSkinnedBoneHeirarchy::OnEnable() {
  auto* skinned = GetComponent<SkinnedMeshRenderer>();
  if (!skinned) return;
  std::vector<Ref<Transform>> bones(skinned->bones.size());
  Transform* root = transform()->parent();
  for (size_t i = 0; i < skinned->bones.size(); ++i) {
    Transform* bone = skinned->bones[i].get();
    const std::string name = bone && bone->gameObject() ? bone->gameObject()->name() : std::string();
    Log::Info("Matching " + name);
    Transform* match = FindDeepChild(root, name);
    if (!match) {
      Log::Error("Could not match bone " + name);
      return;
    }
    // Each match keeps its bone's index, because the mesh's skin weights refer to bones by
    // position in this list.
    bones[i] = match;
  }
  Log::Info("Bone references updated!");
  skinned->bones = std::move(bones);
}

}  // namespace fp
