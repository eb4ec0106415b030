// Material targets and the visual effect components.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "mods/mod_manager.h"
#include "scripting/script_console.h"
#include "support/engine_fixture.h"
#include "weapons/decal_manager.h"
#include "world/blood_particle.h"
#include "world/cycle_blend_shapes.h"
#include "world/material_target.h"
#include "world/particle_color_effect.h"

namespace fp {
namespace {

class EffectTest : public test::EngineTest {
 protected:
  // The two slots start with different colours, red in 0 and green in 1, so a test can tell which
  // slot a component has touched.
  MeshRenderer* TwoMaterialRenderer() {
    auto* r = GameObject::Create("hull")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({Material::Lit(Color::red()), Material::Lit(Color::green())});
    return r;
  }
};

TEST_F(EffectTest, MaterialTargetCachesItsInstanceAndReportsBadSlotsToTheModSink) {
  ScriptConsole* console = GameObject::Create("console")->AddComponent<ScriptConsole>();
  // The flag is static and would outlive this test, so it is switched off again at the end.
  ModManager::testingContentMod = true;  // the sink writes to the console
  MeshRenderer* r = TwoMaterialRenderer();
  const std::shared_ptr<Material> shared1 = r->sharedMaterials()[1];

  MaterialTarget good{r, 1, nullptr};
  EXPECT_TRUE(good.HasTarget());
  std::shared_ptr<Material> m = good.Get();
  ASSERT_TRUE(m);
  EXPECT_NE(m, shared1);  // the renderer's own copy
  // A second Get must return the same instance. A fresh copy on each call would leave earlier
  // holders changing a material that is no longer drawn.
  EXPECT_EQ(good.Get(), m);
  EXPECT_TRUE(m->color() == Color::green());
  auto replacement = Material::Unlit(Color::blue());
  // SetMaterial has to replace both the renderer's slot and the cached instance; otherwise Get
  // would go on returning the old green copy.
  good.SetMaterial(replacement);
  EXPECT_EQ(good.GetSharedMaterial(), replacement);
  EXPECT_EQ(good.Get(), replacement);
  EXPECT_TRUE(console->lines().empty());

  // The renderer has slots 0 and 1 only, so slot 3 is out of range. Both getters then return null
  // instead of reading past the end.
  MaterialTarget bad{r, 3, nullptr};
  EXPECT_FALSE(bad.Get());
  EXPECT_FALSE(bad.GetSharedMaterial());
  MaterialTarget none;
  EXPECT_FALSE(none.HasTarget());
  EXPECT_FALSE(none.Get());
  // One line for each failed lookup: two from the bad slot and one from the empty target.
  // HasTarget only answers and writes nothing.
  EXPECT_EQ(console->lines().size(), 3u);

  // A scroller on the bad slot switches itself off.
  GameObject* go = GameObject::Create("tracks");
  // The component is activated only after its target is set, because it checks the target on
  // activation. No step is needed before it shows as disabled.
  go->SetActive(false);
  auto* broken = go->AddComponent<UvAutoScroll>();
  broken->targetMaterial = bad;
  go->SetActive(true);
  EXPECT_FALSE(broken->enabled());
  ModManager::testingContentMod = false;
}

TEST_F(EffectTest, UvAutoScrollMovesTheMainTextureOffset) {
  MeshRenderer* r = TwoMaterialRenderer();
  GameObject* go = GameObject::Create("belt");
  go->SetActive(false);
  auto* scroll = go->AddComponent<UvAutoScroll>();
  scroll->targetMaterial = MaterialTarget{r, 0, nullptr};
  scroll->speed = Vector2(0.5f, -1.0f);
  go->SetActive(true);
  ASSERT_TRUE(scroll->enabled());
  // Four frames of 0.25 s add up to 1 s, so the offset equals the speed.
  Step(4, 0.25f);
  const Vector2 o = r->sharedMaterials()[0]->mainTextureOffset();
  EXPECT_NEAR(o.x, 0.5f, 1e-5f);
  EXPECT_NEAR(o.y, -1.0f, 1e-5f);
  // SetOffset replaces the scrolled offset and does not add to it: x becomes 0.1, not 0.6.
  scroll->SetOffset(Vector2(0.1f, 0.2f));
  EXPECT_NEAR(r->sharedMaterials()[0]->mainTextureOffset().x, 0.1f, 1e-6f);
}

// Stands in for the decal manager and keeps what each call asked for, so the tests can check the
// position, size and type of a decal without drawing one.
struct RecordingDecals : DecalManager {
  struct Placed {
    Vector3 point;
    float size;
    DecalType type;
  };
  std::vector<Placed> placed;
  void PlaceDecal(const Vector3& point, const Vector3&, float size, DecalType type) override {
    placed.push_back({point, size, type});
  }
};

TEST_F(EffectTest, BloodDropsLeaveTheirTeamsDecalOnStaticGroundOnly) {
  auto* decals = GameObject::Create("decals")->AddComponent<RecordingDecals>();
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));
  // The box is 1 m thick and centred at -0.5, so its top is exactly y = 0, the height expected of
  // the decals below.
  ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
  GameObject* car = GameObject::Create("car");
  car->transform()->SetPosition(Vector3(50, 0.5f, 0));
  car->AddComponent<BoxCollider>()->SetSize(Vector3(4, 1, 4));
  // The Rigidbody is what sets the car apart from the static ground, although it is kinematic and
  // does not move. Its top is at y = 1, under the third drop.
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Step();

  auto drop = [](const Vector3& at, int team) {
    GameObject* go = GameObject::Create("blood");
    go->transform()->SetPosition(at);
    auto* b = go->AddComponent<BloodParticle>();
    b->team = team;
    // The Ref turns false once its object is destroyed, so the test can ask about a drop that no
    // longer exists.
    return Ref<GameObject>(go);
  };
  Ref<GameObject> blue = drop({0, 1, 0}, 0), red = drop({5, 1, 0}, 1), onCar = drop({50, 2, 0}, 1);
  Step(60, 1.0f / 60.0f);
  EXPECT_FALSE(blue);
  EXPECT_FALSE(red);
  EXPECT_FALSE(onCar);  // destroyed on the vehicle, without a decal
  ASSERT_EQ(decals->placed.size(), 2u);
  for (const auto& d : decals->placed) {
    EXPECT_NEAR(d.point.y, 0.0f, 1e-3f);
    EXPECT_GE(d.size, 0.7f);
    EXPECT_LE(d.size, 2.5f);
    // The team 0 drop fell at x = 0 and the team 1 drop at x = 5, so the position tells which team
    // left the decal, whatever order they landed in.
    EXPECT_EQ(d.type, d.point.x < 1.0f ? DecalManager::DecalType::BloodBlue : DecalManager::DecalType::BloodRed);
  }

  // A drop that meets nothing is gone after its 5 s, without a decal.
  Ref<GameObject> falling = drop({500, 1, 500}, 0);
  // x = 500 is far beyond the ground, which ends at x = 50. After 240 frames, or 4 s, the drop
  // must still exist; 70 more bring it to about 5.17 s, past its lifetime.
  Step(4 * 60, 1.0f / 60.0f);
  EXPECT_TRUE(falling);
  Step(70, 1.0f / 60.0f);
  EXPECT_FALSE(falling);
  EXPECT_EQ(decals->placed.size(), 2u);
}

TEST_F(EffectTest, CycleBlendShapesBlendsNeighbouringShapes) {
  struct Case {
    float time;
    int n;
    std::vector<float> weights;
  };
  // The time's whole part picks shape a and its fraction f fades from a to the next shape,
  // wrapping at n. Shape a gets 100 x (1 - f) and the next gets 100 x f. With one shape, a and the
  // next are the same, and the rule for a gives 25, not 75.
  const Case cases[] = {
      {1.25f, 2, {25, 75}},      // a = 1, f = 0.25: shape 1 at 75, shape 0 (the next) at 25
      {0.5f, 3, {50, 50, 0}},
      {2.0f, 3, {0, 0, 100}},
      {0.75f, 1, {25}},          // the same shape twice: the first rule wins
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.n; ++i)
      EXPECT_FLOAT_EQ(CycleBlendShapes::WeightAt(c.time, 1.0f, c.n, i), c.weights[static_cast<size_t>(i)])
          << "t " << c.time << " n " << c.n << " shape " << i;
  // 0.625 x 2 = 1.25, so this is the first case again, reached through the frequency.
  EXPECT_FLOAT_EQ(CycleBlendShapes::WeightAt(0.625f, 2.0f, 2, 1), 75.0f);  // frequency scales time

  auto* skin = GameObject::Create("face")->AddComponent<SkinnedMeshRenderer>();
  auto* cycle = skin->gameObject()->AddComponent<CycleBlendShapes>();
  cycle->nBlendShapes = 2;
  // The first of the five frames is at t = 0, so the last is at 1.0: a = 1 and f = 0, which puts
  // shape 1 at full weight.
  Step(5, 0.25f);  // the frame at t = 1.0
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 100.0f);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 0.0f);
}

TEST_F(EffectTest, SpecialEffectTweensFromTargetBackAndEndsOnTarget) {
  MeshRenderer* unplayedRenderer = TwoMaterialRenderer();
  MeshRenderer* r = TwoMaterialRenderer();
  auto make = [](MeshRenderer* target) {
    auto* fx = target->gameObject()->AddComponent<SpecialEffect>();
    SpecialEffect::MaterialColorTween t;
    t.renderer = target;
    t.targetMaterialIndex = 1;
    t.targetColor = Color::white();
    t.duration = 1.0f;
    fx->colorTweens.push_back(t);
    return fx;
  };
  // Never played, this one is the control: its slot must still be green at the end, so merely
  // having the component changes no colour.
  SpecialEffect* unplayed = make(unplayedRenderer);
  SpecialEffect* fx = make(r);
  Step();
  // The timer takes its length from the tween's duration of 1 s; the test never sets it directly.
  EXPECT_FLOAT_EQ(fx->effectTimer.lifetime, 1.0f);
  fx->Play();
  Step(1, 0.5f);  // the frame it starts in: curve 0, the target colour
  EXPECT_TRUE(r->sharedMaterials()[1]->color() == Color::white());
  Step(1, 0.5f);
  // Half way along the linear curve: between white and green.
  Color mid = r->sharedMaterials()[1]->color();
  // Red falls from 1 in white to 0 in green, so half way it is 0.5. Green is 1 at both ends and
  // must not move at all.
  EXPECT_NEAR(mid.r, 0.5f, 0.05f);
  EXPECT_NEAR(mid.g, 1.0f, 1e-4f);
  // Two more seconds take the effect well past its end. It stops on the target colour and does not
  // return to the material's own green.
  Step(4, 0.5f);
  EXPECT_TRUE(r->sharedMaterials()[1]->color() == Color::white());
  EXPECT_FALSE(fx->wasRunning);
  EXPECT_TRUE(unplayedRenderer->sharedMaterials()[1]->color() == Color::green());
  EXPECT_FALSE(unplayed->wasRunning);
}

}  // namespace
}  // namespace fp
