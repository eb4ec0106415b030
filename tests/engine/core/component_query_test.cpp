#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// An interface beside the component base, so that its part lies at an offset inside the object.
struct Tagged {
  virtual ~Tagged() = default;
  virtual int tagValue() const = 0;
  int padding[5] = {};
};

class Plain : public MonoBehaviour {};
class Derived : public Plain {};
class WithTag : public MonoBehaviour, public Tagged {
 public:
  int tagValue() const override { return 7; }
};
class DerivedWithTag : public WithTag {};

// Many distinct types, more than a query remembers.
template <int N>
class Many : public MonoBehaviour {};

template <int... N>
void AddMany(GameObject* go, std::integer_sequence<int, N...>) {
  (go->AddComponent<Many<N>>(), ...);
}

class ComponentQueryTest : public test::EngineTest {};

// The queries answer as dynamic_cast does, for exact types, bases, an interface at an offset and
// types that are not asked for, also once more types passed than are remembered, asked again.
TEST_F(ComponentQueryTest, QueriesAnswerAsTheStandardCastForEveryKindOfType) {
  GameObject* go = GameObject::Create("o");
  AddMany(go, std::make_integer_sequence<int, 20>());
  auto* derived = go->AddComponent<Derived>();
  auto* tagged = go->AddComponent<DerivedWithTag>();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (const auto& c : go->components()) {
      EXPECT_EQ(detail::ComponentCast<Plain>(c.get()), dynamic_cast<Plain*>(c.get()));
      EXPECT_EQ(detail::ComponentCast<Tagged>(c.get()), dynamic_cast<Tagged*>(c.get()));
      EXPECT_EQ(detail::ComponentCast<WithTag>(c.get()), dynamic_cast<WithTag*>(c.get()));
      EXPECT_EQ(detail::ComponentCast<Many<3>>(c.get()), dynamic_cast<Many<3>*>(c.get()));
      EXPECT_EQ(detail::ComponentCast<Behaviour>(c.get()), dynamic_cast<Behaviour*>(c.get()));
    }
    EXPECT_EQ(go->GetComponent<Plain>(), derived);
    ASSERT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
    EXPECT_EQ(go->GetComponent<Tagged>()->tagValue(), 7);
    EXPECT_NE(static_cast<void*>(go->GetComponent<Tagged>()), static_cast<void*>(tagged));
    EXPECT_EQ(go->GetComponents<MonoBehaviour>().size(), 22u);
    EXPECT_EQ(go->GetComponent<Many<19>>(), dynamic_cast<Many<19>*>(go->components()[20].get()));
  }
  EXPECT_EQ(detail::ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace fp
