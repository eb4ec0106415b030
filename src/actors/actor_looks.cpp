// The actor's looks: accessories worn on both bodies and mesh skins applied to them.
#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"

namespace fp {
namespace {

// One body's copy of the accessory: a copy of the body's skinned renderer object when it has one,
// else a new renderer object under the body's root bound to that root.
Renderer* WearOn(SkinnedMeshRenderer* bodyRenderer, GameObject* bodyRoot, const ActorAccessory& accessory) {
  SkinnedMeshRenderer* worn = nullptr;
  // With a renderer to copy, the accessory inherits the whole renderer object, so it moves with
  // the same skeleton as the body. The local pose is written again after the copy so that it sits
  // exactly over the original under the shared parent.
  if (bodyRenderer) {
    Transform* parent = bodyRenderer->transform()->parent();
    GameObject* copy = Instantiate(bodyRenderer->gameObject(), parent, false);
    copy->transform()->SetLocalPosition(bodyRenderer->transform()->localPosition());
    copy->transform()->SetLocalRotation(bodyRenderer->transform()->localRotation());
    copy->transform()->SetLocalScale(bodyRenderer->transform()->localScale());
    worn = copy->GetComponent<SkinnedMeshRenderer>();
    if (worn) worn->rootBone = bodyRenderer->rootBone;
  } else if (bodyRoot) {
    GameObject* go = GameObject::Create("Accessory");
    go->SetLayer(bodyRoot->layer());
    go->transform()->SetParent(bodyRoot->transform(), false);
    worn = go->AddComponent<SkinnedMeshRenderer>();
    worn->rootBone = Ref<Transform>(bodyRoot->transform());
  }
  // The copied object may carry no skinned renderer of its own, and a body may have neither
  // renderer nor root. Callers take null as "nothing worn here".
  if (!worn) return nullptr;
  worn->SetSharedMesh(accessory.mesh);
  worn->SetSharedMaterials(accessory.materials);
  return worn;
}

}  // namespace

void Actor::AddAccessory(const ActorAccessory& accessory) {
  ActiveRaggy* raggy = ragdoll.get();
  // The animated root is preferred and the raggy's animated object is the fallback, so an actor
  // with only one of them set still gets a body to hang the accessory on.
  GameObject* animatedBody = animatedRoot ? animatedRoot->gameObject() : nullptr;
  GameObject* ragdollBody = raggy ? raggy->ragdollObject.get() : nullptr;
  if (!animatedBody && raggy) animatedBody = raggy->animatedObject.get();
  const bool ragdolled = raggy && raggy->state == ActiveRaggy::State::Ragdoll;
  // Both bodies get their own copy at once, but only the one for the body now in use starts
  // enabled. An actor that is already a ragdoll therefore gets its animated copy disabled, ready
  // for ShowAccessories to swap the two.
  if (Renderer* r = WearOn(skinnedRenderer.get(), animatedBody, accessory)) {
    r->SetEnabled(!ragdolled);
    accessoryRenderers.emplace_back(r);
  }
  if (Renderer* r = WearOn(skinnedRendererRagdoll.get(), ragdollBody, accessory)) {
    r->SetEnabled(ragdolled);
    ragdollAccessoryRenderers.emplace_back(r);
  }
}

void Actor::RemoveAccessories() {
  for (auto* list : {&accessoryRenderers, &ragdollAccessoryRenderers}) {
    for (const Ref<Renderer>& r : *list)
      if (r) Object::Destroy(r->gameObject());
    list->clear();
  }
}

void Actor::SetModelSkin(const ActorSkin::MeshSkin& meshSkin) {
  ActorManager::ApplyOverrideSkinnedMesh(skinnedRenderer.get(), meshSkin, team);
  ActorManager::ApplyOverrideSkinnedMesh(skinnedRendererRagdoll.get(), meshSkin, team);
}

// Exactly one of the two lists is enabled after this call. Entries whose renderer has been
// destroyed read as null and are passed over.
void Actor::ShowAccessories(bool animated) {
  for (const Ref<Renderer>& r : accessoryRenderers)
    if (r) r->SetEnabled(animated);
  for (const Ref<Renderer>& r : ragdollAccessoryRenderers)
    if (r) r->SetEnabled(!animated);
}

}  // namespace fp
