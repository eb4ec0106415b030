// A soldier's looks: the skin and accessory records, accessories worn on both bodies and switched
// with the ragdoll, mesh skins on both bodies, and a posed model holding the scene's weapon.
#include <gtest/gtest.h>

#include <memory>

#include "actors/active_raggy.h"
#include "actors/actor_holding.h"
#include "actors/actor_skin.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"
#include "support/soldier_fixture.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

using Looks = SoldierTest;

// Checks how a soldier is dressed and how a posed model takes hold of a weapon. The skin and
// accessory records are tested as plain data first, then put on real soldiers, where the animated
// body and the ragdoll each have their own renderers that must match. Materials supplies distinct
// shared materials, so a comparison of lists proves that the very same objects arrived. Changes to
// renderers are checked at once, while destroyed objects and the weapon hold are checked after a
// frame.
std::vector<std::shared_ptr<Material>> Materials(int n) {
  std::vector<std::shared_ptr<Material>> out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Material>());
  return out;
}

TEST_F(Looks, SkinRecordsHaveTheirDefaultsAndConstructors) {
  ActorSkin skin;
  EXPECT_EQ(skin.name, "New Skin");
  EXPECT_EQ(skin.ToString(), "New Skin");
  // -1 stands for no team material, so a fresh skin has no slot to recolour.
  EXPECT_EQ(skin.characterSkin.teamMaterial, -1);
  EXPECT_EQ(skin.armSkin.mesh, nullptr);
  EXPECT_TRUE(skin.kickLegSkin.materials.empty());
  auto mesh = std::make_shared<Mesh>();
  const auto materials = Materials(2);
  const ActorSkin::MeshSkin meshSkin(mesh, materials, 1);
  EXPECT_EQ(meshSkin.mesh, mesh);
  EXPECT_EQ(meshSkin.materials, materials);
  // With two materials the valid slots are 0 and 1, so 1 is the last that counts and 2 is the
  // first outside.
  EXPECT_TRUE(meshSkin.HasTeamMaterial());
  EXPECT_FALSE(ActorSkin::MeshSkin(mesh, materials, 2).HasTeamMaterial());  // outside the array: none
  EXPECT_FALSE(ActorSkin::MeshSkin(mesh, materials, -1).HasTeamMaterial());
  const ActorAccessory hat(mesh, materials);
  EXPECT_EQ(hat.mesh, mesh);
  EXPECT_EQ(hat.materials, materials);
}

// An accessory is worn on both bodies, shown on the body in use, follows the ragdoll both ways and
// goes with RemoveAccessories: on the built-in soldier (no skinned renderer: a new renderer object
// under each body's root) and on a body with a skinned renderer (a copy of its object).
TEST_F(Looks, AccessoriesAreWornOnBothBodiesAndFollowTheRagdoll) {
  FlatGround();
  for (bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skinned body" : "primitive body");
    Actor* a = SpawnSoldier("Soldier Eagle", Vector3(skinned ? 5.0f : 0.0f, 0, 0));
    ASSERT_NE(a, nullptr);
    ActiveRaggy* raggy = a->ragdoll.get();
    ASSERT_NE(raggy, nullptr);
    Transform* bone = nullptr;
    if (skinned) {
      // Pairs each body's root with the actor field that holds its renderer, so one loop equips
      // both. The ragdoll needs its own renderer because the two bodies are shown in turn.
      for (auto [body, field] : {std::pair{a->animatedRoot.get(), &a->skinnedRenderer},
                                 std::pair{raggy->ragdollObject->transform(), &a->skinnedRendererRagdoll}}) {
        GameObject* go = GameObject::Create("Body Mesh");
        go->transform()->SetParent(body, false);
        // An offset of half a metre marks the object, so the check below can tell that the
        // accessory copied its local position instead of starting at zero.
        go->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
        auto* r = go->AddComponent<SkinnedMeshRenderer>();
        bone = body->GetChild(0);
        r->rootBone = Ref<Transform>(bone);
        *field = Ref<SkinnedMeshRenderer>(r);
      }
    }
    // Guards the first pass: if the built-in soldier had a skinned renderer, both passes would
    // test the same path.
    ASSERT_TRUE(a->skinnedRenderer.get() == nullptr || skinned);
    const ActorAccessory hat(std::make_shared<Mesh>(), Materials(1));
    a->AddAccessory(hat);
    ASSERT_EQ(a->accessoryRenderers.size(), 1u);
    ASSERT_EQ(a->ragdollAccessoryRenderers.size(), 1u);
    auto* worn = dynamic_cast<SkinnedMeshRenderer*>(a->accessoryRenderers[0].get());
    auto* wornRagdoll = dynamic_cast<SkinnedMeshRenderer*>(a->ragdollAccessoryRenderers[0].get());
    ASSERT_TRUE(worn && wornRagdoll);
    EXPECT_EQ(worn->sharedMesh(), hat.mesh);
    EXPECT_EQ(wornRagdoll->sharedMaterials(), hat.materials);
    if (skinned) {
      EXPECT_NE(worn, a->skinnedRenderer.get());
      EXPECT_EQ(worn->transform()->parent(), a->skinnedRenderer->transform()->parent());
      EXPECT_EQ(worn->transform()->localPosition(), Vector3(0, 0.5f, 0));
      // Sharing the body's root bone lets the accessory move with the same skeleton.
      EXPECT_EQ(worn->rootBone.get(), a->skinnedRenderer->rootBone.get());
      // The body renderer was never given a mesh, so null here proves that the accessory's mesh
      // went to the copy and not onto the body.
      EXPECT_EQ(a->skinnedRenderer->sharedMesh(), nullptr);  // the body keeps its own mesh
    } else {
      EXPECT_EQ(worn->transform()->parent(), a->animatedRoot.get());
      EXPECT_EQ(wornRagdoll->transform()->parent(), raggy->ragdollObject->transform());
    }
    EXPECT_TRUE(worn->enabled());
    EXPECT_FALSE(wornRagdoll->enabled());

    // Set by hand so that the switch to the ragdoll has something to clear.
    a->wasFalling = true;
    raggy->Ragdoll(Vector3());
    EXPECT_FALSE(worn->enabled());
    EXPECT_TRUE(wornRagdoll->enabled());
    EXPECT_FALSE(a->wasFalling);  // the ragdoll takes over the fall
    raggy->SwitchToAnimated();
    EXPECT_TRUE(worn->enabled());
    EXPECT_FALSE(wornRagdoll->enabled());

    // The lists are emptied at once, but the renderers go only when a frame has run, so Refs are
    // kept to see them die.
    const Ref<Renderer> wornRef(worn), wornRagdollRef(wornRagdoll);
    a->RemoveAccessories();
    EXPECT_TRUE(a->accessoryRenderers.empty() && a->ragdollAccessoryRenderers.empty());
    Step();
    EXPECT_FALSE(wornRef);
    EXPECT_FALSE(wornRagdollRef);
  }
}

TEST_F(Looks, AModelSkinGoesOnBothBodiesAndWithoutATeamSlotKeepsItsMaterials) {
  Actor* a = Create("Soldier Eagle");
  ASSERT_NE(a, nullptr);
  // The built-in soldier has no skinned renderers, so both fields are filled before the skin is
  // applied.
  for (auto* field : {&a->skinnedRenderer, &a->skinnedRendererRagdoll})
    *field = Ref<SkinnedMeshRenderer>(GameObject::Create("Body Mesh")->AddComponent<SkinnedMeshRenderer>());
  // With slot -1 no material is swapped for a team's, so all three must come back unchanged and in
  // order on both bodies.
  const ActorSkin::MeshSkin look(std::make_shared<Mesh>(), Materials(3), -1);
  a->SetModelSkin(look);
  for (auto* r : {a->skinnedRenderer.get(), a->skinnedRendererRagdoll.get()}) {
    EXPECT_EQ(r->sharedMesh(), look.mesh);
    EXPECT_EQ(r->sharedMaterials(), look.materials);
  }
}

TEST_F(Looks, APosedModelHoldsTheScenesWeaponInItsHand) {
  GameObject* rifle = Instantiate(TemplateLibrary::Find("Automatic Rifle"));
  ASSERT_NE(rifle, nullptr);
  Weapon* weapon = rifle->GetComponent<Weapon>();
  ASSERT_NE(weapon, nullptr);
  // Offset, scale, rotation and pose all get values unlike the defaults, so each check below can
  // only pass if its value was carried over.
  weapon->thirdPersonOffset = Vector3(0.1f, 0.2f, 0.3f);
  weapon->thirdPersonScale = 1.5f;
  weapon->thirdPersonRotation = Vector3(0, 90, 0);
  weapon->configuration.pose = 3;
  // Ten metres from the model, so a rifle found at the hand must have been moved there.
  rifle->transform()->SetPosition(Vector3(10, 0, 0));

  GameObject* model = GameObject::Create("Posed Model");
  auto* animator = model->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(RuntimeAnimatorController::LoadBuiltIn("soldier"));
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(model->transform(), false);
  hand->transform()->SetLocalPosition(Vector3(0.3f, 1.2f, 0));
  // The component is told only which hand to use; it finds the rifle in the scene by itself during
  // the next frame.
  model->AddComponent<ActorHolding>()->parent = Ref<Transform>(hand->transform());
  Step();

  EXPECT_EQ(rifle->transform()->parent(), hand->transform());
  // The rifle's root sits exactly on the hand, without any offset. The third-person offset, scale
  // and rotation go on the child transform checked next.
  EXPECT_EQ(rifle->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(rifle->transform()->localRotation(), Quaternion::identity());
  Transform* tp = weapon->thirdPersonTransform.get();
  ASSERT_NE(tp, nullptr);
  EXPECT_EQ(tp->parent(), rifle->transform());
  EXPECT_EQ(tp->localPosition(), Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(tp->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  // Compared by angle because a rotation rebuilt from Euler angles can differ by rounding.
  EXPECT_LT(Quaternion::Angle(tp->localRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
  // The weapon's pose, the integer 3, reaches the animator as a float parameter.
  EXPECT_FLOAT_EQ(animator->GetFloat("pose type"), 3.0f);
}

}  // namespace
}  // namespace fp::test
