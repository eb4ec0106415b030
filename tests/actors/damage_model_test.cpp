// The damage base: a plain Hurtable refuses every hit, and the short form reaches the full entry
// never scripted and never explosive, with everything else handed through unchanged.
#include <gtest/gtest.h>

#include "actors/hurtable.h"
#include "recording_hurtable.h"
#include "engine/object/game_object.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class DamageModel : public EngineTest {};

// Both forms are tried, the full one with all its flags on and the short one with both off, so no
// flag can turn a refusal into a hit. Team and magma setting must come through unchanged.
TEST_F(DamageModel, PlainHurtableRefusesEveryHitAndKeepsItsState) {
  auto* h = GameObject::Create("target")->AddComponent<Hurtable>();
  h->team = 1;
  EXPECT_FALSE(h->Damage(nullptr, 50, 20, true, true, true, Vector3(1, 2, 3), Vector3::forward(), Vector3::up(), true));
  EXPECT_FALSE(h->Damage(nullptr, 50, 20, false, false, Vector3(), Vector3::forward(), Vector3()));
  EXPECT_EQ(h->team, 1);
  EXPECT_TRUE(h->canHurtByMagma);
}

TEST_F(DamageModel, ShortFormIsNeverScriptedNorExplosive) {
  auto* h = GameObject::Create("target")->AddComponent<RecordingHurtable>();
  // All four pairs of splash and piercing are sent, so swapping the two on the way to the full
  // form would show in the mixed pairs.
  struct Case {
    bool splash, piercing;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases)
    EXPECT_TRUE(h->Damage(nullptr, 30, 40, c.splash, c.piercing, Vector3(1, 0, 2), Vector3(0, 0, 1), Vector3(0, 5, 0)));
  // The count is asserted first because the loop below indexes the hits; hit i belongs to case i,
  // as they are recorded in the order sent.
  ASSERT_EQ(h->hits.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const Hit& hit = h->hits[i];
    EXPECT_FALSE(hit.scripted);
    EXPECT_FALSE(hit.explosion);
    EXPECT_EQ(hit.source, nullptr);
    EXPECT_EQ(hit.splash, cases[i].splash);
    EXPECT_EQ(hit.piercing, cases[i].piercing);
    EXPECT_FLOAT_EQ(hit.health, 30);
    EXPECT_FLOAT_EQ(hit.balance, 40);
    EXPECT_EQ(hit.point, Vector3(1, 0, 2));
    EXPECT_EQ(hit.direction, Vector3(0, 0, 1));
    EXPECT_EQ(hit.force, Vector3(0, 5, 0));
  }
}

}  // namespace
}  // namespace fp::test
