// The game's component types through the template path: the registry-wide check over every type the
// game's start-up registers, and a quality switcher whose variants are its own children.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_content.h"
#include "core/quality_switcher.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/serial/template_loader.h"
#include "support/engine_fixture.h"
#include "support/engine_template_round_trip.h"

namespace fp {
namespace {

class ComponentReflectionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    holder = GameObject::Create("Holder");
    holder->SetActive(false);  // copies made under it run no callbacks
  }
  GameObject* holder = nullptr;
};

// The registry-wide check, with the game's types registered as the game's start-up does.
TEST_F(ComponentReflectionTest, EveryGameTypeRoundTripsThroughATemplateAndACopy) {
  std::vector<std::string> checked = test::CheckEveryRegisteredTemplateRoundTrip();
  for (const char* name : {"GameManager", "GameEffects", "ModManager", "Options", "OptionToggle", "QualitySwitcher",
                           "ActorManager", "PathfindingManager", "PathfindingBox", "SpawnPoint", "CapturePoint",
                           "PointMatch", "VictoryUi", "VehicleSpawner", "Vehicle", "TimeOfDay", "WaterLevel",
                           "KeelInputPreset", "InputCancasRoot", "InputFire", "SuperKey"})
    EXPECT_NE(std::find(checked.begin(), checked.end(), name), checked.end()) << name << " is not registered";
}

// The case that showed the gap: a switcher whose variants are its own children, from a document.
TEST_F(ComponentReflectionTest, QualitySwitcherCopyPointsAtItsOwnVariants) {
  TemplateLoadResult r = TemplateLoader::LoadText(R"({
    "name": "Tree",
    "components": [ { "type": "QualitySwitcher", "fields": { "hqLevel": 3, "hqObject": "/HQ", "lqObject": "/LQ" } } ],
    "children": [ { "name": "HQ" }, { "name": "LQ" } ] })", "tree.json");
  ASSERT_TRUE(r.ok()) << r.message();
  GameObject* copy = Instantiate(r.templates[0], holder->transform());
  auto* s = copy->GetComponent<QualitySwitcher>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->hqLevel, 3);
  EXPECT_EQ(s->hqObject.get(), copy->transform()->Find("HQ")->gameObject());
  EXPECT_EQ(s->lqObject.get(), copy->transform()->Find("LQ")->gameObject());
}

}  // namespace
}  // namespace fp
